#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace velmora {

// A penalty of the statement's period: the fine for a missed order, maybe waived.
struct StatementPenalty
{
    std::optional<qint64> number; // the order's number
    std::optional<QDateTime> at;
    qint64 amountMinor{0};
    bool waived{false};
    std::optional<QString> waiveReason;

    // "kind" only has to be a text. Throws JsonReadError on a member of another type.
    static StatementPenalty fromJson(const QJsonObject& json);

    bool operator==(const StatementPenalty&) const = default;
};

} // namespace velmora
