#pragma once

#include <QJsonObject>
#include <QString>

namespace velmora {

// One recent rewards payment of the partner.
struct RewardsOperation
{
    // "FOOD", "FOOD_DELIVERY", "DRIVE" or "STAY"; "" when absent.
    QString sector;
    qint64 amountMinor{0};
    qint64 bonusMinor{0};
    bool bonusCapped{false};
    // "HELD" (waiting for the service to complete), "SETTLED" (received) or "RETURNED" (cancelled,
    // back to the customer); "" when absent.
    QString status;

    // Throws RewardsReadError for a value of the wrong JSON type.
    static RewardsOperation fromJson(const QJsonObject& json);

    friend bool operator==(const RewardsOperation&, const RewardsOperation&) = default;
};

} // namespace velmora
