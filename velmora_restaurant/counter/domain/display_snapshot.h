#pragma once

#include "velmora_restaurant/counter/domain/display_line.h"
#include "velmora_restaurant/counter/domain/display_stage.h"

#include <QList>
#include <QString>

namespace velmora {

struct Cart;

// What the customer display shows at one moment. The counter publishes it as JSON text and only
// when that text changes.
struct DisplaySnapshot
{
    DisplayStage stage{DisplayStage::idle};
    QString restaurant;
    // The language of the counter's screen when the snapshot was made.
    QString lang{QStringLiteral("ar")};
    // Empty for idle and paid.
    QList<DisplayLine> lines;
    // 0 for idle and paid.
    qint64 discountMinor{0};
    // After the discount; 0 for idle and paid.
    qint64 totalMinor{0};
    // Only for paid.
    qint64 changeMinor{0};

    // The welcome in Arabic with no restaurant name: what a display shows before anything arrives.
    static DisplaySnapshot initial() { return {}; }
    // The cart's lines with their names in `lang` and its totals; idle when the cart is empty.
    static DisplaySnapshot ofCart(const Cart& cart, const QString& restaurant, const QString& lang);
    static DisplaySnapshot paid(const QString& restaurant, const QString& lang, qint64 changeMinor);

    // The keys in this order: "stage", "restaurant", "lang", "lines", "discountMinor",
    // "totalMinor", "changeMinor".
    QJsonObject toJson() const;
    // toJson as compact JSON text with the keys in that order: what is compared and published.
    QString toText() const;

    friend bool operator==(const DisplaySnapshot&, const DisplaySnapshot&) = default;
};

} // namespace velmora
