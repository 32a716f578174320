/*
 * Turns the nested menu JSON into two flat hash tables, one of size names and one of option names,
 * and answers name queries from them. Parsing fills local tables and hands them to the constructor
 * at the end, so an exception halfway leaves no half-filled lookup behind. The queries build their
 * keys with the same key() that parsing used, so a change to the key format reaches both sides at
 * once.
 */
#include "velmora_restaurant/menu/domain/menu_lookup.h"

#include "velmora_foundation/core/json/json_record_reader.h"

namespace velmora {

namespace {

// The "id" of a size or an option as text; none without one (no order line can name it).
std::optional<QString> idOf(const JsonRecordReader& in)
{
    if (!in.has("id"))
        return std::nullopt;
    return in.textForm("id");
}

} // namespace

MenuLookup::MenuLookup(QHash<QString, LocalizedText> sizes, QHash<QString, LocalizedText> options)
    : m_sizes{std::move(sizes)}, m_options{std::move(options)}
{
}

MenuLookup MenuLookup::fromJson(const QJsonObject& json)
{
    QHash<QString, LocalizedText> sizes;
    QHash<QString, LocalizedText> options;
    const JsonRecordReader menu(json, QStringLiteral("menu"));
    for (const QJsonObject& itemJson : menu.objects("items")) {
        const JsonRecordReader item(itemJson, QStringLiteral("menu item"));
        const QString itemId = item.requiredText("id");
        for (const QJsonObject& sizeJson : item.objects("sizes")) {
            const JsonRecordReader size(sizeJson, QStringLiteral("menu size"));
            // The name is read before the id is checked, so it goes through the reader even for a
            // size that is then left out.
            const LocalizedText name = size.localizedText("name");
            if (const std::optional<QString> id = idOf(size))
                sizes.insert(key(itemId, *id), name);
        }
        for (const QJsonObject& groupJson : item.objects("optionGroups")) {
            const JsonRecordReader group(groupJson, QStringLiteral("menu option group"));
            for (const QJsonObject& optionJson : group.objects("options")) {
                const JsonRecordReader option(optionJson, QStringLiteral("menu option"));
                const LocalizedText name = option.localizedText("name");
                // The group takes no part in the key: option "3" in two groups of item "7" gives
                // "7|3" both times, and the later name wins.
                if (const std::optional<QString> id = idOf(option))
                    options.insert(key(itemId, *id), name);
            }
        }
    }
    return MenuLookup(std::move(sizes), std::move(options));
}

std::optional<QString> MenuLookup::sizeName(const QString& itemId, const QString& sizeId,
                                            QStringView languageCode) const
{
    const auto found = m_sizes.constFind(key(itemId, sizeId));
    if (found == m_sizes.constEnd())
        return std::nullopt;
    const QString name = found->pick(languageCode);
    // A known size with an empty name is reported like an unknown one, so the caller needs a
    // single fallback.
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

QStringList MenuLookup::optionNames(const QString& itemId, const QStringList& optionIds, QStringView languageCode) const
{
    QStringList names;
    names.reserve(optionIds.size());
    for (const QString& optionId : optionIds) {
        const auto found = m_options.constFind(key(itemId, optionId));
        // An unknown option and an empty name both end as an empty string here, so the next line
        // covers both and the result keeps one entry per id.
        const QString name = found == m_options.constEnd() ? QString() : found->pick(languageCode);
        names.append(name.isEmpty() ? optionId : name);
    }
    return names;
}

} // namespace velmora
