#pragma once

#include <QString>

namespace velmora {

// A range of whole days on the Algiers calendar, both ends included, as "yyyy-MM-dd" texts.
struct DayRange
{
    QString from;
    QString to;

    bool operator==(const DayRange&) const = default;
};

} // namespace velmora
