#pragma once

#include "velmora_foundation/core/text/localized_text.h"

#include <QJsonObject>
#include <QList>
#include <QString>

namespace velmora {

// One menu item that still has the old per-item stock.
struct LegacyItem
{
    QString itemId;
    LocalizedText name;
    qint64 qty{0};
    // Hidden as sold out now.
    bool soldOut{false};

    // "lowThreshold" must be a number or null; it is not kept.
    static LegacyItem fromJson(const QJsonObject& json);

    bool operator==(const LegacyItem&) const = default;
};

// The items whose old stock has not been moved to materials yet.
struct LegacyOverview
{
    QList<LegacyItem> pending;

    bool hasPending() const { return !pending.isEmpty(); }

    static LegacyOverview fromJson(const QJsonObject& json);

    bool operator==(const LegacyOverview&) const = default;
};

// What the move of the old stock did.
struct LegacyMigrated
{
    qint64 count{0};
    // Items that stay hidden as sold out.
    qint64 keptSoldOutCount{0};
    // Materials that took another name because theirs was taken.
    qint64 renamedCount{0};

    // From the answer of the move: "count", else the number of "migrated" rows.
    static LegacyMigrated fromJson(const QJsonObject& json);

    bool operator==(const LegacyMigrated&) const = default;
};

} // namespace velmora
