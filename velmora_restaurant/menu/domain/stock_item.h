#pragma once

#include "velmora_foundation/core/text/localized_text.h"

#include <QJsonObject>
#include <QString>
#include <QStringView>

#include <optional>

namespace velmora {

// Where a menu item's stock stands, as the platform reports it.
enum class StockStatus { untracked, ok, low, out };

// "OK", "LOW" and "OUT"; any other text (lower case included) reads as untracked.
StockStatus stockStatusFromCode(QStringView code);

// The stock the platform keeps for one menu item: the quantity left (none while the item is not
// tracked), the optional alert level and where it stands.
struct StockItem
{
    QString itemId;
    // The item's raw category text, "" without one.
    QString category;
    LocalizedText name;
    std::optional<int> stockQty;
    std::optional<int> lowThreshold;
    StockStatus status{StockStatus::untracked};

    bool tracked() const { return stockQty.has_value(); }
    // Low or out: an item the staff are warned about.
    bool alerting() const { return status == StockStatus::low || status == StockStatus::out; }

    // Throws JsonReadError when "itemId" is missing or a member has a type the record does not allow.
    static StockItem fromJson(const QJsonObject& json);

    bool operator==(const StockItem&) const = default;
};

} // namespace velmora
