#pragma once

#include <QJsonObject>
#include <QString>

namespace velmora {

// A table offered to a waiter taking an order.
struct TableChoice
{
    // What staff call the table and what the order is sent with.
    QString label;
    bool hasOpenTab{false};

    // Throws JsonReadError when "seats" or "openNumber" is not a number or "section" not a text.
    static TableChoice fromJson(const QJsonObject& json);

    friend bool operator==(const TableChoice&, const TableChoice&) = default;
};

} // namespace velmora
