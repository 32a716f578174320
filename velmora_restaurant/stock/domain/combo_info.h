#pragma once

#include "velmora_foundation/core/text/localized_text.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace velmora {

// One link of a combo to a menu item: how many of that item (and size) one combo holds.
struct ComboLinkRow
{
    QString itemId;
    std::optional<QString> sizeId;
    // At least 1.
    qint64 qty{1};

    static ComboLinkRow fromJson(const QJsonObject& json);
    // {"itemId", "sizeId", "qty"}, no size as null.
    QJsonObject toJson() const;

    bool operator==(const ComboLinkRow&) const = default;
};

// One combo meal with its components (names only), its saved links and the server's suggestions.
struct ComboInfo
{
    QString itemId;
    LocalizedText name;
    QList<LocalizedText> components;
    QList<ComboLinkRow> links;
    QList<ComboLinkRow> suggestions;

    static ComboInfo fromJson(const QJsonObject& json);

    bool operator==(const ComboInfo&) const = default;
};

} // namespace velmora
