#pragma once

#include "velmora_restaurant/counter/domain/pos_line.h"
#include "velmora_restaurant/counter/domain/pos_payment.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace velmora {

// A counter order as the platform answers it: an open tab or a sale.
struct PosOrder
{
    QString id;
    // Shown after a "#".
    qint64 number{0};
    // "PICKUP" or "TABLE".
    QString type{QStringLiteral("PICKUP")};
    std::optional<QString> tableLabel;
    // "ACCEPTED", "READY", "COMPLETED" or "CANCELLED".
    QString status{QStringLiteral("ACCEPTED")};
    // The name called out at pickup.
    std::optional<QString> guestName;
    std::optional<QString> note;
    qint64 linesTotalMinor{0};
    qint64 discountMinor{0};
    qint64 totalMinor{0};
    qint64 paidMinor{0};
    qint64 dueMinor{0};
    bool paid{false};
    QList<PosLine> lines;
    QList<PosPayment> payments;
    std::optional<QDateTime> placedAt;
    // The change handed back in cash, set on the client by withChange.
    qint64 changeMinor{0};

    // Numbers may come as texts; "paid" is true only for JSON true. Throws JsonReadError when a
    // text member holds another JSON type or a list is not a list of objects.
    static PosOrder fromJson(const QJsonObject& json);

    // An open tab: not paid and still accepted or ready; it takes additions and payments.
    bool isOpen() const;
    bool isCancelled() const { return status == u"CANCELLED"; }
    PosOrder withChange(qint64 change) const;

    friend bool operator==(const PosOrder&, const PosOrder&) = default;
};

} // namespace velmora
