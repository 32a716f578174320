#pragma once

#include <QJsonObject>
#include <QString>

namespace velmora {

// The outcome of a waiter's table order.
struct TableOrderResult
{
    QString orderId;
    // The kitchen round of the lines: 1 for a new order, more when they joined an open tab.
    qint64 round{1};
    qint64 number{0};
    QString tableLabel;
    // The lines were added to the table's open tab.
    bool joined{false};

    // Throws JsonReadError when "number" is not a number or "round" neither a number nor null.
    static TableOrderResult fromJson(const QJsonObject& json);

    friend bool operator==(const TableOrderResult&, const TableOrderResult&) = default;
};

} // namespace velmora
