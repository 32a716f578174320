#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

namespace velmora {

// One material at level low or out, as the orders page lists it.
struct StockAlert
{
    QString name;
    QString unit{QStringLiteral("pc")};
    qint64 onHand{0};
    bool isOut{false};

    // Needs a text "id" (not kept).
    static StockAlert fromJson(const QJsonObject& json);

    bool operator==(const StockAlert&) const = default;
};

// The stock summary: how many materials are low and out, and which.
struct StockOverview
{
    qint64 low{0};
    qint64 out{0};
    QList<StockAlert> alerts;

    static StockOverview fromJson(const QJsonObject& json);

    bool operator==(const StockOverview&) const = default;
};

} // namespace velmora
