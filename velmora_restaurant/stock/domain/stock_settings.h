#pragma once

#include <QJsonObject>
#include <QString>

namespace velmora {

// The restaurant's stock settings; the defaults are what the controller holds before its first load.
struct StockSettings
{
    // Stop menu items when an essential material runs out, and bring them back when restocked
    // (items stopped by hand are never touched).
    bool autoDisable{false};
    // "AVG" (weighted average) or "LAST" (last purchase price).
    QString costMethod{QStringLiteral("AVG")};
    // Days the stock should last after a delivery, and days from order to delivery.
    qint64 coverDays{3};
    qint64 leadDays{1};

    static StockSettings fromJson(const QJsonObject& json);

    bool operator==(const StockSettings&) const = default;
};

} // namespace velmora
