/*
 * Checks a typed points request before it is sent, stopping at the first fault: amount, maximum,
 * then phone for gifts only.
 */
#include "velmora_restaurant/loyalty/domain/points_form.h"

#include "velmora_foundation/core/money/money.h"

namespace velmora {

PointsForm::Checked PointsForm::check(PointsAction action, QStringView amountText, QStringView phoneText,
                                      qint64 maximumMinor)
{
    Checked checked;
    const std::optional<qint64> amount = parseDinarToMinor(amountText);
    if (!amount || *amount <= 0) {
        checked.fault = Fault::badAmount;
        return checked;
    }
    if (*amount > maximumMinor) {
        checked.fault = Fault::aboveMaximum;
        return checked;
    }
    checked.amountMinor = *amount;
    if (action != PointsAction::gift)
        return checked;
    checked.phone = phoneText.trimmed().toString();
    int digits = 0;
    // Only 0 to 9 count, so "+213 555" has six digits; signs and spaces stay in the phone text.
    for (const QChar c : checked.phone)
        digits += c >= u'0' && c <= u'9' ? 1 : 0;
    if (digits < minPhoneDigits)
        checked.fault = Fault::badPhone;
    return checked;
}

// Equal amount and phone give equal keys: 2500 and "0550" make "2500|0550".
QString PointsForm::key(qint64 amountMinor, const QString& phone)
{
    return QString::number(amountMinor) + u'|' + phone;
}

} // namespace velmora
