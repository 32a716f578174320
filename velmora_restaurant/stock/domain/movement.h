#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace velmora {

// One entry of a material's movement log: what changed its quantity, by how much, and what was left.
struct Movement
{
    // "OPENING", "PURCHASE", "ORDER", "WASTE", "COUNT"... as the server names it.
    QString kind;
    // Signed, in base units.
    qint64 delta{0};
    qint64 qtyAfter{0};
    // In local time; none when the server's text is not a time.
    std::optional<QDateTime> at;
    std::optional<QString> reason;
    std::optional<QString> note;

    // "id" and "unitCostMicro" must be numbers, "orderId" a text, when present; none is kept.
    static Movement fromJson(const QJsonObject& json);

    bool operator==(const Movement&) const = default;
};

} // namespace velmora
