#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace velmora {

// A range of whole days on the Algiers calendar, both ends included, as "yyyy-MM-dd" texts.
struct DayRange
{
    QString from;
    QString to;

    // The `days` days that end with `last` (1: that day alone).
    static DayRange ending(QDate last, int days);
    // A range the user chose, each missing end taken from the last 7 days ending `today`.
    static DayRange chosen(const std::optional<QString>& from, const std::optional<QString>& to, QDate today);

    bool operator==(const DayRange&) const = default;
};

} // namespace velmora
