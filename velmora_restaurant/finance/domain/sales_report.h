#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace velmora {

// The sales of a date range as the platform counts them, period by period (a day or a week), with
// the range's totals and its best-selling items.
struct SalesReport
{
    // One day or one week of the range.
    struct Period
    {
        QString start;
        int ordersCount{0};
        qint64 salesMinor{0};
        int deliveryOrders{0};
        int pickupOrders{0};
        int tableOrders{0};

        static Period fromJson(const QJsonObject& json);
        bool operator==(const Period&) const = default;
    };

    struct Totals
    {
        int ordersCount{0};
        qint64 salesMinor{0};
        std::optional<qint64> avgOrderMinor;
        int rejectedCount{0};
        int cancelledCount{0};

        static Totals fromJson(const QJsonObject& json);
        bool operator==(const Totals&) const = default;
    };

    struct TopItem
    {
        // Language code and name: every text entry, empty ones too.
        QList<std::pair<QString, QString>> names;
        int quantity{0};
        qint64 totalMinor{0};

        // The name in that language, else Arabic, French, English, else the empty text.
        QString nameIn(const QString& languageCode) const;
        static TopItem fromJson(const QJsonObject& json);
        bool operator==(const TopItem&) const = default;
    };

    QString from;
    QString to;
    QString group{QStringLiteral("day")};
    QList<Period> periods;
    Totals totals;
    QList<TopItem> topItems;

    static SalesReport fromJson(const QJsonObject& json);
    bool operator==(const SalesReport&) const = default;
};

} // namespace velmora
