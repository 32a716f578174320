/*
 * Reads a discount's time window from JSON, checks its hours and writes it back. Hours and
 * weekdays are separate parts, each written only when set, so a window with neither becomes an
 * empty object. Parts of the wrong type are left empty or skipped while reading.
 */
#include "velmora_restaurant/menu/domain/draft_window.h"

#include "velmora_foundation/core/json/json_record_reader.h"
#include "velmora_foundation/core/text/clock_time.h"

#include <QJsonArray>

#include <algorithm>

namespace velmora {

namespace {

// A number is kept as its text, 9 as "9"; null, booleans, arrays and objects become "".
QString windowTextForm(const QJsonValue& value)
{
    return value.isString() ? value.toString() : value.isDouble() ? QString::number(value.toDouble()) : QString();
}

} // namespace

bool DraftWindow::validHours() const
{
    if (from.isEmpty() && to.isEmpty())
        return true;
    // One hour alone is invalid, and so are equal hours. The order is not tested, so 22:00 to
    // 02:00 passes.
    return isClockTime(from) && isClockTime(to) && from != to;
}

QList<int> DraftWindow::sortedWeekdays() const
{
    QList<int> days(weekdays.cbegin(), weekdays.cend());
    std::sort(days.begin(), days.end());
    return days;
}

DraftWindow DraftWindow::fromJson(const QJsonValue& raw)
{
    const QJsonObject object = raw.toObject();
    DraftWindow window;
    const QJsonObject daily = object.value(QStringLiteral("daily")).toObject();
    window.from = windowTextForm(daily.value(QStringLiteral("from")));
    window.to = windowTextForm(daily.value(QStringLiteral("to")));
    for (const QJsonValue& day : object.value(QStringLiteral("weekdays")).toArray()) {
        // Days that are not numbers are dropped without failing the window.
        if (day.isDouble())
            window.weekdays.insert(JsonRecordReader::countOf(day));
    }
    return window;
}

QJsonObject DraftWindow::toJson() const
{
    QJsonObject json;
    if (hasHours())
        json.insert(QStringLiteral("daily"), QJsonObject{{QStringLiteral("from"), from}, {QStringLiteral("to"), to}});
    if (!weekdays.isEmpty()) {
        QJsonArray days;
        for (int day : sortedWeekdays())
            days.append(day);
        json.insert(QStringLiteral("weekdays"), days);
    }
    return json;
}

} // namespace velmora
