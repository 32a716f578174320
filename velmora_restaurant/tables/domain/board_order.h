#pragma once

#include "velmora_restaurant/tables/domain/board_line.h"
#include "velmora_restaurant/tables/domain/table_origin.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace velmora {

// An order running at a table of the table board.
struct BoardOrder
{
    QString orderId;
    qint64 number{0};
    // The platform order status as sent: "PLACED", "ACCEPTED", "READY" or other.
    QString status;
    // Whole minutes the order has waited, as the server counts them.
    qint64 minutes{0};
    TableOrigin origin;
    QList<BoardLine> lines;
    // The user id of the staff member who entered the order.
    std::optional<QString> placedById;

    // Throws JsonReadError when a member holds another JSON type than the board allows.
    static BoardOrder fromJson(const QJsonObject& json);

    // A customer's order that waits for the restaurant to accept it.
    bool awaitingAccept() const { return status == u"PLACED" && origin.fromCustomer; }

    friend bool operator==(const BoardOrder&, const BoardOrder&) = default;
};

} // namespace velmora
