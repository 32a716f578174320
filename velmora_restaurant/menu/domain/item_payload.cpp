/*
 * Builds the JSON body that creates or replaces an item. buildPayload() refuses an invalid draft,
 * turns its rows into size and group records, gives new rows unused ids and hands the records to
 * itemPayload() for the shared part. It then replaces the discount, availability, kind and
 * components copied from the base with the draft's own, so those steps must follow that call. The
 * base's position has no field in the draft and passes through as stored.
 */
#include "velmora_restaurant/menu/domain/item_payload.h"

#include "velmora_foundation/core/money/money.h"
#include "velmora_restaurant/menu/domain/item_draft.h"

#include <QJsonArray>
#include <QSet>

namespace velmora {

namespace {

// The first prefix + n (n = 1, 2, ...) that `used` does not hold; it is then taken.
QString fresh(const QString& prefix, QSet<QString>& used)
{
    // With s1 and s3 in use, the first call gives s2 and the next s4. Recording the id in `used`
    // is what keeps two new rows apart.
    for (int n = 1;; ++n) {
        const QString id = prefix + QString::number(n);
        if (!used.contains(id)) {
            used.insert(id);
            return id;
        }
    }
}

} // namespace

QJsonObject itemPayload(const std::optional<MenuItem>& base, const QString& category, const LocalizedText& description,
                        const QList<MenuGroup>& optionGroups, const QStringList& images, const LocalizedText& name,
                        const QList<MenuSize>& sizes, const QDateTime& now)
{
    QJsonObject body{{QStringLiteral("category"), category}, {QStringLiteral("name"), name.toJson()}};
    if (!description.isEmpty())
        body.insert(QStringLiteral("description"), description.toJson());
    if (!images.isEmpty())
        body.insert(QStringLiteral("images"), QJsonArray::fromStringList(images));
    // A body without a base carries no position or kind from here; buildPayload() adds the kind
    // itself for a combo.
    if (base) {
        body.insert(QStringLiteral("position"), base->position);
        body.insert(QStringLiteral("kind"), base->kind);
        if (!base->components.isEmpty())
            body.insert(QStringLiteral("components"), base->components);
        if (const std::optional<QJsonObject> discount = discountForUpdate(base->discount, now))
            body.insert(QStringLiteral("discount"), *discount);
        if (!base->availability.isEmpty())
            body.insert(QStringLiteral("availability"), base->availability);
    }
    // Sizes and option groups are written even when empty, unlike the description and the images.
    QJsonArray sizeList;
    for (const MenuSize& size : sizes)
        sizeList.append(size.toJson());
    body.insert(QStringLiteral("sizes"), sizeList);
    QJsonArray groupList;
    for (const MenuGroup& group : optionGroups)
        groupList.append(group.toJson());
    body.insert(QStringLiteral("optionGroups"), groupList);
    return body;
}

QJsonObject ItemDraft::buildPayload(const std::optional<MenuItem>& base, const QDateTime& now) const
{
    // Past this check every price and count that is used below has parsed and lies in range, so
    // the zero fallbacks of value_or(0) and toInt() do not come into play.
    if (!issues(false, now).isEmpty())
        throw DraftInvalid();

    // The ids already held are gathered before any new one is given out: otherwise a new row
    // placed ahead of a stored s1 would take s1 too. Option ids share one set across all groups,
    // so a new option's id is unused in the whole item, not just in its group.
    QSet<QString> sizeIds, groupIds, optionIds;
    for (const DraftSize& size : sizes) {
        if (size.id)
            sizeIds.insert(*size.id);
    }
    for (const DraftGroup& group : groups) {
        if (group.id)
            groupIds.insert(*group.id);
        for (const DraftOption& option : group.options) {
            if (option.id)
                optionIds.insert(*option.id);
        }
    }

    QList<MenuSize> sizeRecords;
    for (const DraftSize& size : sizes) {
        sizeRecords.append({size.id ? *size.id : fresh(QStringLiteral("s"), sizeIds),
                            localizedMap(size.nameAr, size.nameFr, size.nameEn),
                            parseDinarToMinor(size.price).value_or(0)});
    }
    QList<MenuGroup> groupRecords;
    for (const DraftGroup& group : groups) {
        MenuGroup record{group.id ? *group.id : fresh(QStringLiteral("g"), groupIds),
                         localizedMap(group.nameAr, group.nameFr, group.nameEn),
                         group.min.trimmed().toInt(),
                         group.max.trimmed().toInt(),
                         {}};
        for (const DraftOption& option : group.options) {
            record.options.append({option.id ? *option.id : fresh(QStringLiteral("o"), optionIds),
                                   localizedMap(option.nameAr, option.nameFr, option.nameEn),
                                   parseDinarToMinor(option.price).value_or(0)});
        }
        groupRecords.append(record);
    }

    QJsonObject body = itemPayload(base, category.trimmed(), localizedMap(descAr, descFr, descEn), groupRecords, images,
                                   localizedMap(nameAr, nameFr, nameEn), sizeRecords, now);
    // With no type chosen the key is left out, not sent as null.
    if (itemType && !itemType->isEmpty())
        body.insert(QStringLiteral("itemType"), *itemType);

    const QString fr = categoryFr.trimmed();
    const QString en = categoryEn.trimmed();
    // For a new item one translation is enough to send both languages.
    bool sendTranslations = !fr.isEmpty() || !en.isEmpty();
    if (base) {
        // Moving an item to another category without touching the translations must not hand the
        // old category's translations to the new one.
        const QMap<QString, QString>& stored = base->categoryName.values();
        // In an unchanged category the translations are always sent, so clearing the French text
        // reaches the body as null. After a move they go only if one differs from the stored text:
        // with "Boissons" stored and still in the draft, and the English text unchanged too,
        // nothing is sent.
        sendTranslations = category.trimmed() == base->category || fr != stored.value(QStringLiteral("fr")) ||
                           en != stored.value(QStringLiteral("en"));
    }
    if (sendTranslations) {
        // Both languages go together, and an empty one is sent as JSON null, not as an empty text.
        body.insert(QStringLiteral("categoryI18n"),
                    QJsonObject{{QStringLiteral("fr"), fr.isEmpty() ? QJsonValue() : QJsonValue(fr)},
                                {QStringLiteral("en"), en.isEmpty() ? QJsonValue() : QJsonValue(en)}});
    }

    // itemPayload() copied these from the base. Left in place, a discount or window list removed
    // in the editor would come back, and an item that is no longer a combo would keep its
    // components.
    for (const char* key : {"discount", "availability", "kind", "components"})
        body.remove(QLatin1String(key));
    if (const std::optional<QJsonObject> sent = discount.toJson())
        body.insert(QStringLiteral("discount"), *sent);
    if (!availability.isEmpty()) {
        QJsonArray windows;
        for (const DraftWindow& window : availability)
            windows.append(window.toJson());
        body.insert(QStringLiteral("availability"), windows);
    }
    // An edit states "ITEM" outright, which also turns a former combo back into a plain item; a
    // new plain item leaves the kind out. Either way no components are sent.
    if (!isCombo) {
        if (base)
            body.insert(QStringLiteral("kind"), QStringLiteral("ITEM"));
        return body;
    }
    body.insert(QStringLiteral("kind"), QStringLiteral("COMBO"));
    QJsonArray parts;
    for (const DraftComponent& component : components) {
        parts.append(QJsonObject{
            {QStringLiteral("name"), localizedMap(component.nameAr, component.nameFr, component.nameEn).toJson()},
            {QStringLiteral("quantity"), component.qty.trimmed().toInt()}});
    }
    body.insert(QStringLiteral("components"), parts);
    return body;
}

} // namespace velmora
