#pragma once

#include <QJsonArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringView>
#include <QTime>

#include <optional>
#include <utility>

namespace velmora {

// One opening period of a day: "HH:MM" texts as the platform keeps them. Closing may come before
// opening: the period then runs past midnight.
struct HoursPeriod
{
    QString from;
    QString to;

    bool operator==(const HoursPeriod&) const = default;
};

// A period is valid when it opens and closes at different times.
bool validWindow(QStringView from, QStringView to);
// "HH:MM", both parts padded with "0".
QString fmt(QTime time);
// The time an "H:M" text names; none when the text is not two whole numbers of a time of day.
std::optional<QTime> parseHoursTime(QStringView text);

// The editable form of the restaurant's weekly opening hours: up to two periods a day (days are
// numbered 0 = Sunday to 6 = Saturday, but any number the platform sends is kept), and the further
// periods the platform holds, which are never shown and written back as they were read.
class WeeklyHours
{
public:
    // The periods a day is given when it is switched on, and when a second one is added.
    static inline const HoursPeriod openedDay{QStringLiteral("09:00"), QStringLiteral("23:00")};
    static inline const HoursPeriod addedSecond{QStringLiteral("18:00"), QStringLiteral("23:00")};

    // Reads the "openingHours" windows: a window without "daily" runs all day, one without
    // "weekdays" applies to every day; a day's third and later periods become extra windows.
    // Entries that are not objects, and values of the wrong kind, are skipped.
    static WeeklyHours fromWindows(const QJsonArray& windows);
    // One window per distinct period, sorted by opening then closing time, each listing its days
    // once in ascending order.
    QJsonArray toWindows() const;

    bool isOpen(int day) const { return m_first.contains(day); }
    std::optional<HoursPeriod> first(int day) const;
    std::optional<HoursPeriod> second(int day) const;
    const QList<std::pair<int, HoursPeriod>>& extraWindows() const { return m_extra; }

    // Switching a day on gives it `openedDay`; switching it off drops its two periods (its extra
    // windows stay).
    void setOpen(int day, bool open);
    // Nothing for a closed day: a day has a second period only while it has a first.
    void addSecond(int day);
    void removeSecond(int day);
    void setFirst(int day, const HoursPeriod& period);
    void setSecond(int day, const HoursPeriod& period);

    // Every first and second period is a valid window; extra windows are not checked.
    bool valid() const;

    // The week to write when `edited` was made from `drawn` and the platform now holds `current`:
    // each day the user did not change takes its periods from `current`, and the extra windows
    // are `current`'s, so a change made elsewhere in the meantime survives.
    static WeeklyHours merged(const WeeklyHours& drawn, const WeeklyHours& edited, const WeeklyHours& current);

    bool operator==(const WeeklyHours&) const = default;

private:
    QMap<int, HoursPeriod> m_first;
    QMap<int, HoursPeriod> m_second;
    QList<std::pair<int, HoursPeriod>> m_extra;
};

} // namespace velmora
