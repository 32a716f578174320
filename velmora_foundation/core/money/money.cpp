/*
 * Writes amounts in minor units as dinar text and reads typed text back. Both writers split the
 * unsigned magnitude into whole units and cents and put the sign in front themselves. The parser
 * first drops spaces and unifies the decimal mark, then walks once over whole digits, mark and
 * fraction, refusing anything left over.
 */
#include "velmora_foundation/core/money/money.h"

namespace velmora {

namespace {
constexpr char16_t kGroupSeparator = u'\u202F';
constexpr int kMaxWholeDigits = 12;
constexpr int kMaxFractionDigits = 2;

// The absolute value as unsigned, so that the smallest qint64 has one too.
quint64 magnitude(qint64 amount)
{
    return amount < 0 ? 0 - static_cast<quint64>(amount) : static_cast<quint64>(amount);
}

// The digits with U+202F before every group of three counted from the right.
QString group(const QString& digits)
{
    const qsizetype length = digits.size();
    QString out;
    out.reserve(length + length / 3);
    for (qsizetype i = 0; i < length; ++i) {
        // A separator goes where the digits still to come are a multiple of three: "12345" gets it
        // at i = 2. Testing i > 0 keeps it off the front of "123".
        if (i > 0 && (length - i) % 3 == 0)
            out += kGroupSeparator;
        out += digits[i];
    }
    return out;
}

void appendCents(QString& out, quint64 cents, QStringView separator)
{
    if (cents == 0)
        return;
    out += separator;
    // Expects cents below 100. The leading zero matters: 5 cents written as "5" would read back as
    // 50.
    out += QChar(u'0' + char16_t(cents / 10));
    out += QChar(u'0' + char16_t(cents % 10));
}

bool isAsciiDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}
} // namespace

QString formatDinarAmount(qint64 amountMinor, QStringView decimalSeparator)
{
    const quint64 abs = magnitude(amountMinor);
    const quint64 whole = abs / 100;
    const QString digits = QString::number(whole);
    QString out = amountMinor < 0 ? QStringLiteral("-") : QString();
    out += whole < 10000 ? digits : group(digits);
    appendCents(out, abs % 100, decimalSeparator);
    return out;
}

std::optional<qint64> parseDinarToMinor(QStringView text, qint64 maxMinor)
{
    QString cleaned;
    cleaned.reserve(text.size());
    for (QChar c : text.trimmed()) {
        const char16_t u = c.unicode();
        if (u == u' ' || u == u'\u00A0' || u == kGroupSeparator)
            continue;
        // With both marks turned into a point, "1.234,50" becomes "1.234.50" and is refused:
        // neither mark can group digits.
        cleaned += u == u',' ? QChar(u'.') : c;
    }

    qint64 whole = 0;
    qsizetype i = 0;
    for (; i < cleaned.size() && isAsciiDigit(cleaned[i]); ++i) {
        // Tested before the digit is added, so `whole` cannot overflow. Leading zeros count toward
        // the twelve.
        if (i == kMaxWholeDigits)
            return std::nullopt;
        whole = whole * 10 + (cleaned[i].unicode() - u'0');
    }
    // The empty text, "-5" and ",50" stop here, having no leading digit.
    if (i == 0)
        return std::nullopt;

    qint64 cents = 0;
    if (i < cleaned.size()) {
        if (cleaned[i] != u'.')
            return std::nullopt;
        const qsizetype fractionStart = ++i;
        for (; i < cleaned.size() && isAsciiDigit(cleaned[i]); ++i) {
            if (i - fractionStart == kMaxFractionDigits)
                return std::nullopt;
            cents = cents * 10 + (cleaned[i].unicode() - u'0');
        }
        const qsizetype fractionDigits = i - fractionStart;
        // Refuses "5," for its missing digits and "5,5x" for what follows them.
        if (fractionDigits == 0 || i != cleaned.size())
            return std::nullopt;
        if (fractionDigits == 1)
            cents *= 10; // "5" after the point is 50 cents
    }

    // Twelve digits keep this far below the qint64 limit.
    const qint64 amount = whole * 100 + cents;
    if (amount > maxMinor)
        return std::nullopt;
    return amount;
}

QString dinarInputText(qint64 amountMinor)
{
    const quint64 abs = magnitude(amountMinor);
    QString out = amountMinor < 0 ? QStringLiteral("-") : QString();
    out += QString::number(abs / 100);
    appendCents(out, abs % 100, u",");
    return out;
}

} // namespace velmora
