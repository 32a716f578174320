#pragma once

#include "velmora_restaurant/menu/domain/draft_rows.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QSet>
#include <QString>

namespace velmora {

// A time window of an item's availability or of a timed discount: hours of the day ("HH:MM" on
// the 24-hour clock, which may run past midnight) and weekdays (0 = Sunday; none = every day).
struct DraftWindow
{
    QString uid{nextDraftUid()};
    QString from;
    QString to;
    QSet<int> weekdays;

    bool hasHours() const { return !from.isEmpty() || !to.isEmpty(); }
    // Both times empty, or both valid (00:00 to 23:59) and different.
    bool validHours() const;
    bool isEmpty() const { return from.isEmpty() && to.isEmpty() && weekdays.isEmpty(); }
    // The weekdays in ascending order.
    QList<int> sortedWeekdays() const;

    // A value that is not an object reads as an empty window; a "daily" that is not an object as no
    // hours; weekdays that are not numbers are skipped.
    static DraftWindow fromJson(const QJsonValue& raw);
    // {"daily": {"from", "to"}} with hours, "weekdays" with days.
    QJsonObject toJson() const;
};

} // namespace velmora
