#pragma once

#include "velmora_restaurant/finance/domain/channels.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <array>
#include <optional>
#include <utility>

namespace velmora {

// The answer of the finance analytics: channels, best and least sold items, categories, the peak
// hours and weekdays, cancellation and rejection rates, and the preparation time.
struct Analytics
{
    // One item's sales.
    struct ItemStat
    {
        // Language code and name; only text entries are kept.
        QList<std::pair<QString, QString>> names;
        int quantity{0};
        qint64 salesMinor{0};
        qint64 discountMinor{0};
        std::optional<qint64> profitMinor;

        // The name in that language, else Arabic, French, English, else the first name sent.
        QString nameIn(const QString& languageCode) const;
        static ItemStat fromJson(const QJsonObject& json);
        bool operator==(const ItemStat&) const = default;
    };

    struct CategoryStat
    {
        QString category{QStringLiteral("\u2014")};
        int quantity{0};
        qint64 salesMinor{0};
        std::optional<qint64> profitMinor;

        static CategoryStat fromJson(const QJsonObject& json);
        bool operator==(const CategoryStat&) const = default;
    };

    struct Rates
    {
        int placedCount{0};
        int rejectedCount{0};
        int cancelledCount{0};
        int noResponseCount{0};
        std::optional<qint64> rejectionBp;
        std::optional<qint64> cancellationBp;

        static Rates fromJson(const QJsonObject& json);
        bool operator==(const Rates&) const = default;
    };

    QString from;
    QString to;
    bool canSeeProfit{false};
    Channels channels;
    QList<ItemStat> topItems;
    QList<ItemStat> leastSold;
    QList<CategoryStat> categories;
    // Order counts by position: hours 0 to 23, weekdays in the server's order, and the heat
    // matrix (row = weekday, column = hour). Missing places are 0.
    std::array<int, 24> hours{};
    std::array<int, 7> weekdays{};
    std::array<std::array<int, 24>, 7> matrix{};
    Rates rates;
    std::optional<int> prepAvgMinutes;
    int prepSamples{0};

    static Analytics fromJson(const QJsonObject& json);
    bool operator==(const Analytics&) const = default;
};

} // namespace velmora
