/*
 * Shifts instants by a fixed hour to and from Algiers time; the shifted values stay labelled UTC,
 * so only their date and time fields count.
 */
#include "tools/standin/standin_calendar.h"

namespace velmora::standin {

namespace {
constexpr qint64 kAlgiersOffsetSeconds = 3600;
} // namespace

QDateTime algiersWallClock(const QDateTime& at)
{
    return at.toUTC().addSecs(kAlgiersOffsetSeconds);
}

QDate algiersDay(const QDateTime& at)
{
    return algiersWallClock(at).date();
}

QDateTime algiersDayStart(QDate day)
{
    return QDateTime(day, QTime(0, 0), Qt::UTC).addSecs(-kAlgiersOffsetSeconds);
}

} // namespace velmora::standin
