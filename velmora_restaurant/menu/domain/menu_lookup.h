#pragma once

#include "velmora_foundation/core/text/localized_text.h"

#include <QHash>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace velmora {

// The names of the sizes and options of a restaurant's public menu, so order lines (which carry
// ids only) can be shown and printed with names. Keys are the item id, "|" and the size or option
// id. The empty lookup is what there is before the menu has been fetched.
class MenuLookup
{
public:
    MenuLookup() = default;
    MenuLookup(QHash<QString, LocalizedText> sizes, QHash<QString, LocalizedText> options);

    // Walks "items" (each with a required text "id"), their "sizes" and the "options" of their
    // "optionGroups"; a size or option without an "id" is left out. A later entry with the same key
    // replaces an earlier one. Throws JsonReadError when a member has another type.
    static MenuLookup fromJson(const QJsonObject& json);

    // The name of an item's size in a language; none when the size is unknown or its name is empty.
    std::optional<QString> sizeName(const QString& itemId, const QString& sizeId, QStringView languageCode) const;
    // One entry per option id of an item, in the given order: the option's name in the language,
    // or the raw id when the option is unknown or its name is empty.
    QStringList optionNames(const QString& itemId, const QStringList& optionIds, QStringView languageCode) const;

    const QHash<QString, LocalizedText>& sizes() const { return m_sizes; }
    const QHash<QString, LocalizedText>& options() const { return m_options; }
    bool isEmpty() const { return m_sizes.isEmpty() && m_options.isEmpty(); }

    static QString key(const QString& itemId, const QString& id) { return itemId + QLatin1Char('|') + id; }

    friend bool operator==(const MenuLookup&, const MenuLookup&) = default;

private:
    QHash<QString, LocalizedText> m_sizes;
    QHash<QString, LocalizedText> m_options;
};

} // namespace velmora
