/*
 * Converts opening-hours windows, each a period with its weekdays, into periods by day for
 * editing, and back. fromWindows() fills a first and a second period per day and keeps further
 * ones in m_extra, which the setters leave alone and toWindows() writes out again. The setters
 * hold to one rule: a day has a second period only while it has a first. merged() joins an edit
 * with hours that changed elsewhere in the meantime.
 */
#include "velmora_restaurant/shop/domain/weekly_hours.h"

#include "velmora_foundation/core/json/json_record_reader.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QSet>

#include <algorithm>

namespace velmora {

namespace {

// Takes the fallback for a missing member and for one that is not a text. The text itself is
// passed on as received, without a check that it is a time.
QString timeOr(const QJsonObject& daily, const char* key, const char* fallback)
{
    const QJsonValue value = daily.value(QLatin1String(key));
    return value.isString() ? value.toString() : QString::fromLatin1(fallback);
}

HoursPeriod periodOf(const QJsonObject& window)
{
    const QJsonValue daily = window.value(QLatin1String("daily"));
    // A window without daily times covers the whole day.
    if (!daily.isObject())
        return {QStringLiteral("00:00"), QStringLiteral("23:59")};
    return {timeOr(daily.toObject(), "from", "00:00"), timeOr(daily.toObject(), "to", "23:59")};
}

QList<int> daysOf(const QJsonObject& window)
{
    const QJsonValue weekdays = window.value(QLatin1String("weekdays"));
    // No list means every day of the week, but an empty list means no day at all, so such a window
    // adds nothing.
    if (!weekdays.isArray())
        return {0, 1, 2, 3, 4, 5, 6};
    QList<int> days;
    for (const QJsonValue& day : weekdays.toArray()) {
        if (day.isDouble())
            days.append(JsonRecordReader::countOf(day));
    }
    return days;
}

} // namespace

bool validWindow(QStringView from, QStringView to)
{
    // Only equal ends are refused. An opening later than the closing passes, so 18:00 to 02:00 is
    // valid.
    return from != to;
}

QString fmt(QTime time)
{
    // Both parts are padded to two digits, 9:05 giving "09:05". toWindows() sorts by characters,
    // where an unpadded "9:00" would come after "10:00".
    return QStringLiteral("%1:%2")
        .arg(time.hour(), 2, 10, QLatin1Char('0'))
        .arg(time.minute(), 2, 10, QLatin1Char('0'));
}

// Accepts "9:05" as well as "09:05"; "24:00" and "09:05:00" give none.
std::optional<QTime> parseHoursTime(QStringView text)
{
    const QList<QStringView> parts = text.split(u':');
    if (parts.size() != 2)
        return std::nullopt;
    bool hourRead = false;
    bool minuteRead = false;
    const int hour = parts[0].toInt(&hourRead);
    const int minute = parts[1].toInt(&minuteRead);
    const QTime time(hour, minute);
    // toInt() gives 0 on failure, so without the two flags "x:30" would pass as 00:30.
    if (!hourRead || !minuteRead || !time.isValid())
        return std::nullopt;
    return time;
}

WeeklyHours WeeklyHours::fromWindows(const QJsonArray& windows)
{
    WeeklyHours hours;
    for (const QJsonValue& value : windows) {
        if (!value.isObject())
            continue;
        const QJsonObject window = value.toObject();
        const HoursPeriod period = periodOf(window);
        for (const int day : daysOf(window)) {
            // The order of the windows decides the places: a day found in 08:00-12:00, 14:00-18:00
            // and 20:00-22:00 gets them as first, second and extra.
            if (!hours.m_first.contains(day))
                hours.m_first.insert(day, period);
            else if (!hours.m_second.contains(day))
                hours.m_second.insert(day, period);
            else
                hours.m_extra.append({day, period});
        }
    }
    return hours;
}

QJsonArray WeeklyHours::toWindows() const
{
    // Days with the same period share one window: days 1 and 2, both 09:00-17:00, come out as a
    // single window with weekdays 1 and 2.
    QMap<QString, QList<int>> daysByPeriod;
    const auto add = [&daysByPeriod](int day, const HoursPeriod& period) {
        QList<int>& days = daysByPeriod[period.from + QLatin1Char('-') + period.to];
        // Keeps a day from being listed twice in a window when two of its periods are equal.
        if (!days.contains(day))
            days.append(day);
    };
    for (auto it = m_first.cbegin(); it != m_first.cend(); ++it) {
        add(it.key(), it.value());
        if (const auto second = m_second.constFind(it.key()); second != m_second.cend())
            add(it.key(), second.value());
    }
    for (const auto& [day, period] : m_extra)
        add(day, period);

    // QMap keeps its keys in character order: the windows come sorted by opening, then closing.
    QJsonArray windows;
    for (auto it = daysByPeriod.begin(); it != daysByPeriod.end(); ++it) {
        // Splits the key at its first dash, which relies on the opening time holding none itself,
        // as in "09:00-17:00".
        const qsizetype dash = it.key().indexOf(QLatin1Char('-'));
        std::sort(it.value().begin(), it.value().end());
        QJsonArray days;
        for (const int day : std::as_const(it.value()))
            days.append(day);
        windows.append(
            QJsonObject{{QStringLiteral("daily"), QJsonObject{{QStringLiteral("from"), it.key().left(dash)},
                                                              {QStringLiteral("to"), it.key().mid(dash + 1)}}},
                        {QStringLiteral("weekdays"), days}});
    }
    return windows;
}

std::optional<HoursPeriod> WeeklyHours::first(int day) const
{
    const auto it = m_first.constFind(day);
    return it == m_first.cend() ? std::nullopt : std::optional(it.value());
}

std::optional<HoursPeriod> WeeklyHours::second(int day) const
{
    const auto it = m_second.constFind(day);
    return it == m_second.cend() ? std::nullopt : std::optional(it.value());
}

void WeeklyHours::setOpen(int day, bool open)
{
    if (open) {
        // Opening a day that is already open keeps its hours; only a closed one gets the default
        // period.
        if (!m_first.contains(day))
            m_first.insert(day, openedDay);
        return;
    }
    // Both go together, since a second period may not remain without a first.
    m_first.remove(day);
    m_second.remove(day);
}

void WeeklyHours::addSecond(int day)
{
    // Does nothing for a closed day.
    if (m_first.contains(day))
        m_second.insert(day, addedSecond);
}

void WeeklyHours::removeSecond(int day)
{
    m_second.remove(day);
}

// Also opens a closed day, as the insert creates a missing entry.
void WeeklyHours::setFirst(int day, const HoursPeriod& period)
{
    m_first.insert(day, period);
}

void WeeklyHours::setSecond(int day, const HoursPeriod& period)
{
    if (m_first.contains(day))
        m_second.insert(day, period);
}

bool WeeklyHours::valid() const
{
    const auto validPeriod = [](const HoursPeriod& p) { return validWindow(p.from, p.to); };
    // A QMap iterator dereferences to the value, so the lambda receives the periods. Empty maps
    // pass, which makes a week closed on every day valid.
    return std::all_of(m_first.cbegin(), m_first.cend(), validPeriod) &&
           std::all_of(m_second.cbegin(), m_second.cend(), validPeriod);
}

WeeklyHours WeeklyHours::merged(const WeeklyHours& drawn, const WeeklyHours& edited, const WeeklyHours& current)
{
    // Collecting the days of the first periods is enough, because no day has a second without one.
    // Days from all three are needed: one the user closed is missing from `edited` but still found
    // in `drawn`.
    QSet<int> days;
    for (const WeeklyHours* hours : {&drawn, &edited, &current}) {
        for (auto it = hours->m_first.cbegin(); it != hours->m_first.cend(); ++it)
            days.insert(it.key());
    }
    WeeklyHours result;
    // No setter touches the extra periods, so the current ones are the newest.
    result.m_extra = current.m_extra;
    for (const int day : std::as_const(days)) {
        // Each day is taken whole from one side. If 09:00-17:00 was drawn and left alone, a
        // current 10:00-18:00 wins; if the user added a second period, both periods come from
        // `edited` and the current hours of that day are not used.
        const bool untouched = edited.first(day) == drawn.first(day) && edited.second(day) == drawn.second(day);
        const WeeklyHours& source = untouched ? current : edited;
        // A day closed in its source is left out of the result, which is how a closing carries
        // over.
        if (const auto first = source.first(day)) {
            result.m_first.insert(day, *first);
            if (const auto second = source.second(day))
                result.m_second.insert(day, *second);
        }
    }
    return result;
}

} // namespace velmora
