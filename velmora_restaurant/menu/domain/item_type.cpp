/*
 * Reads item types from JSON and guesses a type from a category text. fromJson() stores the id,
 * names and aliases as normalised matchWords, and suggestItemType() normalises its text with the
 * same helper; the two sides match only while both use it. Exact matches are tried over all types
 * before any partial one.
 */
#include "velmora_restaurant/menu/domain/item_type.h"

#include "velmora_foundation/core/json/json_record_reader.h"

namespace velmora {

namespace {

// Trims, reduces inner runs of white space to one space and lower-cases: "  Ice   Cream " becomes
// "ice cream".
QString normalised(const QString& text)
{
    return text.simplified().toLower();
}

} // namespace

ItemType ItemType::fromJson(const QJsonObject& json)
{
    const JsonRecordReader read(json, QStringLiteral("item type"));
    ItemType type;
    type.id = read.requiredText("id");
    type.name = LocalizedText::parse(read.value("name"));
    type.icon = read.text("icon", QStringLiteral("other"));
    for (const QJsonValue& alias : read.list("aliases"))
        type.aliases.append(JsonRecordReader::textOf(alias).value_or(alias.toVariant().toString()));

    QStringList words{type.id};
    // The raw value is read again because a name may be one text or an object of texts; entries
    // that are not texts are skipped.
    const QJsonValue name = read.value("name");
    if (name.isString()) {
        words.append(name.toString());
    } else if (name.isObject()) {
        const QJsonObject names = name.toObject();
        // QJsonObject sorts its keys; the order among one type's words never changes which type
        // a text suggests.
        for (const QString& key : names.keys())
            if (names.value(key).isString())
                words.append(names.value(key).toString());
    }
    words.append(type.aliases);
    for (const QString& word : words) {
        const QString w = normalised(word);
        if (!w.isEmpty())
            type.matchWords.append(w);
    }
    return type;
}

std::optional<QString> suggestItemType(const QString& text, const QList<ItemType>& types)
{
    const QString wanted = normalised(text);
    if (wanted.isEmpty())
        return std::nullopt;
    for (const ItemType& type : types) {
        if (type.id != u"other" && type.matchWords.contains(wanted))
            return type.id;
    }
    std::optional<QString> best;
    qsizetype bestLength = 0;
    for (const ItemType& type : types) {
        if (type.id == u"other")
            continue;
        for (const QString& word : type.matchWords) {
            // The strict comparison keeps the earlier type on a tie. For "ice cream cups", the
            // word "ice cream" (9) beats "ice" (3). Shorter words than three characters could
            // occur inside unrelated ones.
            if (word.size() >= 3 && word.size() > bestLength && wanted.contains(word)) {
                bestLength = word.size();
                best = type.id;
            }
        }
    }
    return best;
}

} // namespace velmora
