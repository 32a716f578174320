#pragma once

#include "velmora_foundation/core/text/localized_text.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmora {

// One line of a kitchen display ticket.
struct KitchenLine
{
    // Addresses the line in line actions.
    qint64 id{0};
    LocalizedText names;
    qint64 quantity{0};
    std::optional<QString> note;
    // "HOT", "COLD", "DRINKS", "DESSERT", "NONE" (no preparation) or any code the server sends.
    QString station{QStringLiteral("HOT")};
    // "NEW", "PREPARING", "DONE" or any status the server sends.
    QString status{QStringLiteral("NEW")};
    // Added to an order that had already gone to the kitchen.
    bool isAddition{false};
    std::optional<QString> sizeName;
    QStringList optionNames;

    // Throws JsonReadError when a text member holds another JSON type or "optionNames" is not a
    // list.
    static KitchenLine fromJson(const QJsonObject& json);

    // A new line starts preparing; any other is done.
    QString nextStatus() const;

    friend bool operator==(const KitchenLine&, const KitchenLine&) = default;
};

} // namespace velmora
