/*
 * Fills an editable draft from a stored item and checks a draft against the save rules. fromItem()
 * copies texts and rows into the draft; issues() reads those raw texts, parses the numbers in them
 * and gathers each broken rule once. localizedMap() turns three typed texts into a language map,
 * both for the name checks here and for the item body. buildPayload() converts prices and counts
 * on the strength of an empty issues() list, so loosening a check here lets fallback values such
 * as a zero price reach the body.
 */
#include "velmora_restaurant/menu/domain/item_draft.h"

#include "velmora_foundation/core/money/money.h"

#include <bitset>

namespace velmora {

namespace {

QString langOf(const LocalizedText& text, const char* code)
{
    return text.values().value(QString::fromLatin1(code));
}

// Measures the trimmed text, which is also what localizedMap() keeps, so trailing spaces never
// break a limit. The size counts UTF-16 units: an emoji outside the basic plane counts as two.
bool tooLong(const QString& text, int limit)
{
    return text.trimmed().size() > limit;
}

bool anyTooLong(std::initializer_list<const QString*> texts, int limit = ItemDraft::maxNameLength)
{
    for (const QString* text : texts) {
        if (tooLong(*text, limit))
            return true;
    }
    return false;
}

// A row counts as named once one language has a text that is not blank. The item itself is
// stricter: issues() demands its Arabic name.
bool unnamed(const QString& ar, const QString& fr, const QString& en)
{
    return localizedMap(ar, fr, en).isEmpty();
}

// Spaces around the number are accepted, so " 3 " gives 3. An empty text, "2.5" or a number beyond
// the range of int gives none.
std::optional<int> wholeNumber(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// A window with neither hours nor weekdays is refused here, because validHours() accepts two empty
// times. Weekdays alone are enough.
bool badWindow(const DraftWindow& window)
{
    return window.isEmpty() || !window.validHours();
}

} // namespace

LocalizedText localizedMap(const QString& ar, const QString& fr, const QString& en)
{
    QMap<QString, QString> values;
    const std::pair<const char*, const QString*> entries[] = {{"ar", &ar}, {"fr", &fr}, {"en", &en}};
    for (const auto& [code, text] : entries) {
        if (!text->trimmed().isEmpty())
            values.insert(QString::fromLatin1(code), text->trimmed());
    }
    return LocalizedText(values);
}

DraftInvalid::DraftInvalid() : std::runtime_error("المسودة غير صالحة") {}

ItemDraft ItemDraft::fromItem(const MenuItem& item, const QDateTime& now)
{
    ItemDraft draft;
    draft.category = item.category;
    draft.categoryFr = langOf(item.categoryName, "fr");
    draft.categoryEn = langOf(item.categoryName, "en");
    draft.itemType = item.itemType;
    draft.nameAr = langOf(item.name, "ar");
    draft.nameFr = langOf(item.name, "fr");
    draft.nameEn = langOf(item.name, "en");
    draft.descAr = langOf(item.description, "ar");
    draft.descFr = langOf(item.description, "fr");
    draft.descEn = langOf(item.description, "en");
    // A new draft already holds one default size row; without this it would stay ahead of the
    // stored sizes.
    draft.sizes.clear();
    for (const MenuSize& size : item.sizes)
        draft.sizes.append(DraftSize::fromSize(size));
    for (const MenuGroup& group : item.optionGroups)
        draft.groups.append(DraftGroup::fromGroup(group));
    draft.images = item.images;
    draft.isCombo = item.isCombo();
    // Components are copied whatever isCombo says; issues() and buildPayload() look at them only
    // when it is set.
    for (const QJsonValue& component : item.components)
        draft.components.append(DraftComponent::fromJson(component));
    draft.discount = DraftDiscount::fromRaw(item.discount, now);
    for (const QJsonValue& window : item.availability)
        draft.availability.append(DraftWindow::fromJson(window));
    return draft;
}

QList<DraftIssue> ItemDraft::issues(bool requireType, const QDateTime& now) const
{
    // One bit per issue, so a rule broken by several rows is reported once. The set is sized by
    // windowTime: flagging an enumerator declared after it would make set() throw.
    std::bitset<int(DraftIssue::windowTime) + 1> found;
    const auto flag = [&found](bool broken, DraftIssue issue) {
        if (broken)
            found.set(std::size_t(issue));
    };

    flag(category.trimmed().isEmpty(), DraftIssue::categoryRequired);
    flag(requireType && (!itemType || itemType->isEmpty()), DraftIssue::itemTypeRequired);
    flag(tooLong(category, maxNameLength), DraftIssue::tooLong);
    flag(nameAr.trimmed().isEmpty(), DraftIssue::nameRequired);
    flag(anyTooLong({&categoryFr, &categoryEn, &nameAr, &nameFr, &nameEn}), DraftIssue::tooLong);
    flag(anyTooLong({&descAr, &descFr, &descEn}, maxDescriptionLength), DraftIssue::tooLong);

    flag(sizes.isEmpty(), DraftIssue::sizeNeeded);
    flag(sizes.size() > maxSizes, DraftIssue::tooMany);
    for (const DraftSize& size : sizes) {
        const std::optional<qint64> price = parseDinarToMinor(size.price);
        // A size must cost at least 1 minor unit, while an option's price only has to parse.
        flag(!price || *price < 1, DraftIssue::sizePrice);
        // A single size may stay unnamed; from two sizes on, each needs a name.
        flag(sizes.size() > 1 && unnamed(size.nameAr, size.nameFr, size.nameEn), DraftIssue::sizeName);
        flag(anyTooLong({&size.nameAr, &size.nameFr, &size.nameEn}), DraftIssue::tooLong);
    }

    flag(groups.size() > maxGroups, DraftIssue::tooMany);
    for (const DraftGroup& group : groups) {
        flag(unnamed(group.nameAr, group.nameFr, group.nameEn), DraftIssue::groupName);
        flag(anyTooLong({&group.nameAr, &group.nameFr, &group.nameEn}), DraftIssue::tooLong);
        flag(group.options.isEmpty(), DraftIssue::groupOptions);
        flag(group.options.size() > maxOptions, DraftIssue::tooMany);
        const std::optional<int> min = wholeNumber(group.min);
        const std::optional<int> max = wholeNumber(group.max);
        // The tests for missing numbers come first because the later ones dereference them. With
        // min 2, max 3 and one option the group fails, as 1 < 2; with min 0, max 5 and three
        // options it passes, since max may exceed the number of options.
        flag(!min || !max || *min < 0 || *max < 1 || *max > maxGroupPick || *max < *min || group.options.size() < *min,
             DraftIssue::groupLimits);
        for (const DraftOption& option : group.options) {
            flag(unnamed(option.nameAr, option.nameFr, option.nameEn), DraftIssue::optionName);
            flag(anyTooLong({&option.nameAr, &option.nameFr, &option.nameEn}), DraftIssue::tooLong);
            flag(!parseDinarToMinor(option.price), DraftIssue::optionPrice);
        }
    }

    if (isCombo) {
        flag(components.size() < 2, DraftIssue::componentsNeeded);
        flag(components.size() > maxComponents, DraftIssue::tooMany);
        for (const DraftComponent& component : components) {
            flag(unnamed(component.nameAr, component.nameFr, component.nameEn), DraftIssue::componentName);
            flag(anyTooLong({&component.nameAr, &component.nameFr, &component.nameEn}), DraftIssue::tooLong);
            const std::optional<int> qty = wholeNumber(component.qty);
            flag(!qty || *qty < 1 || *qty > maxComponentQty, DraftIssue::componentQty);
        }
    }

    if (discount.kind != DiscountKind::none)
        flag(!discount.percentValue(), DraftIssue::discountPercent);
    if (discount.kind == DiscountKind::timed) {
        // Both ends must be set before they are compared. A discount whose end equals `now` is
        // already refused.
        flag(!discount.from || !discount.until || *discount.until <= *discount.from || *discount.until <= now,
             DraftIssue::discountDates);
        flag(discount.windows.size() > maxWindows, DraftIssue::tooMany);
        for (const DraftWindow& window : discount.windows)
            flag(badWindow(window), DraftIssue::windowTime);
    }
    flag(availability.size() > maxWindows, DraftIssue::tooMany);
    for (const DraftWindow& window : availability)
        flag(badWindow(window), DraftIssue::windowTime);

    QList<DraftIssue> ordered;
    // Walking the enumerator values gives declaration order whatever the order of the checks
    // above. The walk starts at nameRequired, so an issue declared before it would not be
    // reported.
    for (int issue = int(DraftIssue::nameRequired); issue <= int(DraftIssue::windowTime); ++issue) {
        if (found.test(std::size_t(issue)))
            ordered.append(DraftIssue(issue));
    }
    return ordered;
}

} // namespace velmora
