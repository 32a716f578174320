#pragma once

#include "velmora_foundation/core/text/localized_text.h"

#include <QJsonObject>
#include <QList>
#include <QString>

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
    // Kept in every language the platform sends, so that the display shows them in the language
    // chosen at the time (a plain text counts as the Arabic one).
    std::optional<LocalizedText> sizeName;
    QList<LocalizedText> optionNames;

    // Throws JsonReadError when a text member holds another JSON type, "sizeName" is neither a
    // text nor an object, or "optionNames" is not a list.
    static KitchenLine fromJson(const QJsonObject& json);

    // A new line starts preparing; any other is done.
    QString nextStatus() const;

    friend bool operator==(const KitchenLine&, const KitchenLine&) = default;
};

} // namespace velmora
