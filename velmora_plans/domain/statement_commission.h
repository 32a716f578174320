#pragma once

#include <QDateTime>
#include <QJsonObject>

#include <optional>

namespace velmora {

// The commission the platform charged on one order of the statement's period.
struct StatementCommission
{
    std::optional<qint64> number; // the order's number
    std::optional<QDateTime> at;
    std::optional<qint64> orderMinor; // the order's amount
    qint64 commissionMinor{0};

    // Throws JsonReadError on a member of another type than these.
    static StatementCommission fromJson(const QJsonObject& json);

    bool operator==(const StatementCommission&) const = default;
};

} // namespace velmora
