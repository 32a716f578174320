/*
 * Turns stored recipe lines, rules and combo links into editable text, and turns typed rows back
 * into values to send. The of() functions fill a draft from a loaded value, and the checked
 * functions parse the drafts again and give up the whole list as soon as one row fails. A recipe
 * draft doesn't hold its material's unit, so callers pass the unit to each function that reads a
 * quantity. Combo rows are checked against a list of choices, which comboChoices() can build from
 * the recipes.
 */
#include "velmora_restaurant/stock/domain/usage_drafts.h"

#include "velmora_restaurant/stock/domain/stock_quantity.h"

#include <QSet>

namespace velmora {

const QStringList kRuleOrderTypes{QStringLiteral("ALL"), QStringLiteral("DELIVERY"), QStringLiteral("PICKUP"),
                                  QStringLiteral("TABLE")};

namespace {

// A combo holds from one to a hundred of each of its items.
constexpr qint64 kMaxComboCount = 100;

} // namespace

QString choiceLabel(const RecipeChoice& choice, QStringView language)
{
    const QString name = choice.name ? choice.name->pick(language) : QString();
    // One test covers both an item without a name and a name whose text comes out empty.
    return name.isEmpty() ? choice.id : name;
}

RecipeDraftLine RecipeDraftLine::of(const RecipeLine& line)
{
    RecipeDraftLine draft;
    draft.materialId = line.materialId;
    draft.sizeId = line.sizeId;
    draft.optionId = line.optionId;
    draft.essential = line.essential;
    // The draft's big switch stays false here, so the number is shown in base units: 1500 grams
    // reads "1500".
    draft.qty = QString::number(line.qty);
    draft.per = QString::number(line.perServings);
    return draft;
}

bool RecipeDraftLine::bigIn(QStringView unit) const
{
    // A line moved to a material in pieces reads pieces, whatever switch it had before.
    return big && hasBigUnit(unit);
}

std::optional<qint64> RecipeDraftLine::quantity(QStringView unit) const
{
    return parseQty(qty, bigIn(unit));
}

std::optional<qint64> RecipeDraftLine::perMeal(QStringView unit) const
{
    const std::optional<qint64> total = quantity(unit);
    const std::optional<qint64> meals = servings();
    if (!total || !meals || *meals < 2 || *total < 0)
        return std::nullopt;
    // Adding one less than the divisor makes the integer division round up: 1000 over 3 meals
    // gives 1002 / 3 = 334.
    return (*total + *meals - 1) / *meals;
}

std::optional<RecipeFault> RecipeDraftLine::fault(QStringView unit) const
{
    const std::optional<qint64> total = quantity(unit);
    const std::optional<qint64> meals = servings();
    if (!materialId)
        return RecipeFault::material;
    if (!total || *total < 1)
        return RecipeFault::qty;
    if (!meals || *meals < 1 || *meals > RecipeLine::maxServings)
        return RecipeFault::servings;
    return std::nullopt;
}

std::optional<RecipeLine> RecipeDraftLine::checked(QStringView unit) const
{
    if (fault(unit))
        return std::nullopt;
    // The dereferences rely on fault() having found nothing for this same unit, which proves that
    // all three values are present.
    return RecipeLine{*materialId, *quantity(unit), *servings(), sizeId, optionId, essential};
}

std::optional<QList<RecipeLine>> checkedRecipe(const QList<RecipeDraftLine>& lines,
                                               const std::function<QString(const std::optional<QString>&)>& unitOf)
{
    QList<RecipeLine> checked;
    for (const RecipeDraftLine& draft : lines) {
        // A draft without a material is passed to unitOf too, so that function must accept an
        // empty optional.
        std::optional<RecipeLine> line = draft.checked(unitOf(draft.materialId));
        if (!line)
            return std::nullopt;
        checked.append(std::move(*line));
    }
    return checked;
}

RuleDraft RuleDraft::of(const ConsumeRule& rule)
{
    // Zero becomes an empty field, which checkedRules() reads back as zero, so a rule with only a
    // per-meal amount survives loading and sending.
    const auto amount = [](qint64 value) { return value < 1 ? QString() : QString::number(value); };
    return RuleDraft{rule.orderType, amount(rule.perOrder), amount(rule.perMeal)};
}

QList<RuleDraft> ruleDrafts(const QList<ConsumeRule>& rules, const QString& materialId)
{
    QList<RuleDraft> rows;
    for (const ConsumeRule& rule : rules) {
        if (rule.materialId == materialId)
            rows.append(RuleDraft::of(rule));
    }
    return rows;
}

std::optional<QString> nextRuleType(const QList<RuleDraft>& rows)
{
    // The list's order decides the offer: with ALL and PICKUP taken, the result is DELIVERY. A row
    // whose type is outside the list blocks none of them.
    for (const QString& type : kRuleOrderTypes) {
        const bool taken =
            std::any_of(rows.cbegin(), rows.cend(), [&type](const RuleDraft& row) { return row.orderType == type; });
        if (!taken)
            return type;
    }
    return std::nullopt;
}

std::optional<QList<ConsumeRule>> checkedRules(const QList<RuleDraft>& rows, const QString& materialId)
{
    // A blank amount counts as zero while unreadable text gives none, so one of a row's two fields
    // may be left empty, but not both.
    const auto amount = [](const QString& text) -> std::optional<qint64> {
        if (text.trimmed().isEmpty())
            return 0;
        return wholeNumber(text);
    };
    QList<ConsumeRule> rules;
    QSet<QString> types;
    for (const RuleDraft& row : rows) {
        const std::optional<qint64> perOrder = amount(row.perOrder);
        const std::optional<qint64> perMeal = amount(row.perMeal);
        if (!perOrder || !perMeal || *perOrder < 0 || *perMeal < 0 || (*perOrder == 0 && *perMeal == 0))
            return std::nullopt;
        rules.append(ConsumeRule{materialId, row.orderType, *perOrder, *perMeal});
    }
    // Checked after every row, so a bad amount and a repeated type read alike.
    for (const ConsumeRule& rule : rules) {
        if (types.contains(rule.orderType))
            return std::nullopt;
        types.insert(rule.orderType);
    }
    return rules;
}

ComboDraftRow ComboDraftRow::of(const ComboLinkRow& link)
{
    return ComboDraftRow{link.itemId, link.sizeId, QString::number(link.qty)};
}

QList<RecipeItem> comboChoices(const QList<RecipeItem>& recipes, const QList<ComboInfo>& combos)
{
    QSet<QString> comboIds;
    for (const ComboInfo& combo : combos)
        comboIds.insert(combo.itemId);
    QList<RecipeItem> choices;
    for (const RecipeItem& item : recipes) {
        if (!comboIds.contains(item.itemId))
            choices.append(item);
    }
    return choices;
}

const RecipeItem* choiceById(const QList<RecipeItem>& choices, const std::optional<QString>& itemId)
{
    if (!itemId)
        return nullptr;
    for (const RecipeItem& item : choices) {
        // The pointer leads into the caller's list, so it holds only while that list lives
        // unchanged; a temporary list would leave it dangling.
        if (item.itemId == *itemId)
            return &item;
    }
    return nullptr;
}

ComboLinksCheck checkedComboLinks(const QList<ComboDraftRow>& rows, const QList<RecipeItem>& choices)
{
    QList<ComboLinkRow> links;
    for (const ComboDraftRow& row : rows) {
        const RecipeItem* item = choiceById(choices, row.itemId);
        const std::optional<qint64> count = wholeNumber(row.qty);
        // A missing size outranks a bad count when the error is chosen: an item of two sizes with
        // no size picked and a count of "0" reports "cb_incomplete".
        const bool sizeMissing = item && item->sizes.size() >= 2 && !row.sizeId;
        if (!item || !count || *count < 1 || *count > kMaxComboCount || sizeMissing)
            return {std::nullopt, QString::fromLatin1(sizeMissing ? "cb_incomplete" : "invalid_input")};
        // An item of one size is linked whole: the platform takes its only size.
        const std::optional<QString> size = item->sizes.size() == 1 ? std::nullopt : row.sizeId;
        links.append(ComboLinkRow{item->itemId, size, *count});
    }
    return {links, QString()};
}

std::optional<QList<ProductionInput>> checkedInputs(const QList<ProductionDraftRow>& rows)
{
    QList<ProductionInput> inputs;
    for (const ProductionDraftRow& row : rows) {
        // Spaces alone count as no quantity. When every row is skipped the result is an empty
        // list, which differs from none.
        if (!row.materialId && row.qty.trimmed().isEmpty())
            continue;
        // No unit is known here, so the row's switch is applied as it stands, without the test
        // that bigIn() makes for recipe lines.
        const std::optional<qint64> qty = parseQty(row.qty, row.big);
        if (!row.materialId || !qty || *qty < 1)
            return std::nullopt;
        inputs.append(ProductionInput{*row.materialId, *qty});
    }
    return inputs;
}

} // namespace velmora
