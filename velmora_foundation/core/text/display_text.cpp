/*
 * Builds the short texts that screens show for amounts, times, days, day ranges and order types.
 * Figures are formatted first and then isolated, so that they keep their order inside Arabic text;
 * units and range arrows stay outside the isolate. The day functions meet in plainDayText(), which
 * adds no marks, so that dayTimeText() can isolate a day and its time as one piece.
 */
#include "velmora_foundation/core/text/display_text.h"

#include "velmora_foundation/core/money/currency_unit.h"
#include "velmora_foundation/core/money/money.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/core/text/text_table.h"

#include <QLocale>
#include <QRegularExpression>

#include <array>

namespace velmora {

namespace {
// The size is written by hand: a row beyond it does not compile, so raise it together with a new
// order type.
constexpr std::array<KeyedText, 3> kOrderTypes{{
    {u"PICKUP", words::pickup},
    {u"TABLE", words::dineIn},
    {u"DELIVERY", words::delivery},
}};
} // namespace

QString money(QStringView languageCode, qint64 amountMinor)
{
    // A no-break space: a line that runs out of room takes the whole amount to the next line
    // instead of leaving the unit alone on it.
    return ltrIsolate(formatDinarAmount(amountMinor)) + kUnitJoin + currencyUnit(languageCode);
}

QString signedMoney(QStringView languageCode, qint64 amountMinor)
{
    // No ltrIsolate() here: signedFigure() returns the figure already isolated, with its sign
    // inside the marks.
    return signedFigure(amountMinor, formatDinarAmount(amountMinor)) + kUnitJoin + currencyUnit(languageCode);
}

// Fixed English patterns, so digits are ASCII and hours run 00 to 23 whatever the system locale.
QString localTimeText(const std::optional<QDateTime>& time, const QString& pattern)
{
    // The test for a value comes first, since reading an empty optional is undefined.
    if (!time || !time->isValid())
        return {};
    // Times travel in UTC and are shown on the machine's clock.
    return ltrIsolate(QLocale(QLocale::English, QLocale::UnitedStates).toString(time->toLocalTime(), pattern));
}

QString clock(const std::optional<QDateTime>& time)
{
    return localTimeText(time, QStringLiteral("HH:mm"));
}

QString dateTimeText(const std::optional<QDateTime>& time)
{
    // Case matters in the pattern: "MM" is the month and "mm" the minutes, so 5 March at 14:07
    // reads "05/03 14:07".
    return localTimeText(time, QStringLiteral("dd/MM HH:mm"));
}

namespace {

// The day as dayText() writes it, without marks: "dd/MM/yyyy".
QString plainDayText(const QDate& day)
{
    if (!day.isValid())
        return {};
    // Day and month are padded to two digits and the year to four, so 5 March 2024 gives
    // "05/03/2024".
    return QStringLiteral("%1/%2/%3")
        .arg(day.day(), 2, 10, QLatin1Char('0'))
        .arg(day.month(), 2, 10, QLatin1Char('0'))
        .arg(day.year(), 4, 10, QLatin1Char('0'));
}

} // namespace

QString dayText(const QDate& day)
{
    return day.isValid() ? ltrIsolate(plainDayText(day)) : QString();
}

namespace {

QString rangeOf(QStringView languageCode, const QString& from, const QString& to)
{
    // Bidirectional layout reorders the days but does not mirror an arrow character, so the arrow
    // has to be chosen by language. An invalid day leaves its side empty and the arrow is still
    // written.
    const QString arrow = languageCode == u"ar" ? QStringLiteral(" \u2190 ") : QStringLiteral(" \u2192 ");
    return from + arrow + to;
}

} // namespace

QString dayRangeText(QStringView languageCode, const QDate& from, const QDate& to)
{
    return rangeOf(languageCode, dayText(from), dayText(to));
}

QString dayRangeText(QStringView languageCode, QStringView isoFrom, QStringView isoTo)
{
    return rangeOf(languageCode, dayText(isoFrom), dayText(isoTo));
}

QString dayTimeText(const std::optional<QDateTime>& time)
{
    if (!time || !time->isValid())
        return {};
    // Converted before the day is taken: 23:30 UTC on 31 December is 00:30 on 1 January on a clock
    // one hour ahead, so both the day and the year differ.
    const QDateTime local = time->toLocalTime();
    return ltrIsolate(plainDayText(local.date()) + u' ' +
                      QLocale(QLocale::English, QLocale::UnitedStates).toString(local.time(), QStringLiteral("HH:mm")));
}

std::optional<QString> isoDayFromInput(QStringView typed)
{
    // Compiled once, on the first call. The anchored pattern must cover the whole text, so
    // "2024-03-05x" gives no value, while "2024-13-45" passes.
    static const QRegularExpression iso(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{4}-[0-9]{2}-[0-9]{2}")));
    const QString text = typed.trimmed().toString();
    if (!iso.match(text).hasMatch())
        return std::nullopt;
    return text;
}

QString dayText(QStringView isoDay)
{
    if (isoDay.isEmpty())
        return {};
    const QDate day = QDate::fromString(isoDay.toString(), Qt::ISODate);
    // The length test keeps a longer text such as "2024-03-05T10:00" whole instead of cutting it
    // down to its day.
    return day.isValid() && isoDay.size() == 10 ? dayText(day) : ltrIsolate(isoDay);
}

QString listSep(QStringView languageCode)
{
    return languageCode == u"ar" ? QStringLiteral("، ") : QStringLiteral(", ");
}

QString typeLabel(QStringView languageCode, const QString& code)
{
    const UiText* text = findText(kOrderTypes, code);
    return text ? text->pick(languageCode) : code;
}

} // namespace velmora
