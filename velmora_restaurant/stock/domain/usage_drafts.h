#pragma once

#include "velmora_foundation/core/text/whole_number.h"
#include "velmora_restaurant/stock/domain/combo_info.h"
#include "velmora_restaurant/stock/domain/consume_rule.h"
#include "velmora_restaurant/stock/domain/recipe_item.h"
#include "velmora_restaurant/stock/domain/stock_lines.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <optional>

namespace velmora {

// What the recipe, rules, combo and production forms hold while the user types, and the checks that
// turn it into what is sent. Every quantity ends as whole base units; a form sends nothing unless
// every row passes.

// The label of an item's size or option: its name in `language`, else its id.
QString choiceLabel(const RecipeChoice& choice, QStringView language);

// The part of a recipe line that stops it from being sent.
enum class RecipeFault {
    material,
    qty,
    servings,
};

// One line of the recipe editor as typed.
struct RecipeDraftLine
{
    std::optional<QString> materialId;
    std::optional<QString> sizeId;
    std::optional<QString> optionId;
    bool essential{true};
    // The quantity is typed in kilograms or litres; counts only for a line in grams or millilitres.
    bool big{false};
    QString qty;
    QString per{QStringLiteral("1")};

    static RecipeDraftLine of(const RecipeLine& line);
    // Whether the quantity is read in kilograms or litres for a material in `unit`.
    bool bigIn(QStringView unit) const;
    std::optional<qint64> quantity(QStringView unit) const;
    std::optional<qint64> servings() const { return wholeNumber(per); }
    // The quantity of one meal, rounded up; none when servings are below 2 or anything is unreadable.
    std::optional<qint64> perMeal(QStringView unit) const;
    // The first part that is missing or out of bounds, or none when the line can be sent.
    std::optional<RecipeFault> fault(QStringView unit) const;
    // The line as sent, or none when it is incomplete or out of bounds.
    std::optional<RecipeLine> checked(QStringView unit) const;
};

// Every line checked, in order, or none at the first bad one. `unitOf` gives a material's unit.
std::optional<QList<RecipeLine>> checkedRecipe(const QList<RecipeDraftLine>& lines,
                                               const std::function<QString(const std::optional<QString>&)>& unitOf);

// The order types a rule may name, in the order they are offered.
extern const QStringList kRuleOrderTypes;

// One rule of the consumption rules form as typed. A type the platform sent that is none of the
// four is kept as it came.
struct RuleDraft
{
    QString orderType{QStringLiteral("ALL")};
    QString perOrder;
    QString perMeal;

    static RuleDraft of(const ConsumeRule& rule);
};

// The rows of a material's loaded rules, in order.
QList<RuleDraft> ruleDrafts(const QList<ConsumeRule>& rules, const QString& materialId);
// The first type no row has yet, or none when all four are taken.
std::optional<QString> nextRuleType(const QList<RuleDraft>& rows);
// Every row as a rule, or none when a row is bad (an amount unreadable or negative, or both zero)
// or two rows share a type.
std::optional<QList<ConsumeRule>> checkedRules(const QList<RuleDraft>& rows, const QString& materialId);

// One row of the combo links form as typed.
struct ComboDraftRow
{
    std::optional<QString> itemId;
    std::optional<QString> sizeId;
    QString qty{QStringLiteral("1")};

    static ComboDraftRow of(const ComboLinkRow& link);
};

// The items a combo may hold: the recipes' items that are not combos themselves, in order.
QList<RecipeItem> comboChoices(const QList<RecipeItem>& recipes, const QList<ComboInfo>& combos);
// The first item of `choices` with this id, or null.
const RecipeItem* choiceById(const QList<RecipeItem>& choices, const std::optional<QString>& itemId);

// The links to send, or the key of the text that says why not ("cb_incomplete" when the first bad
// row's item has several sizes and none is chosen, else "invalid_input").
struct ComboLinksCheck
{
    std::optional<QList<ComboLinkRow>> links;
    QString errorKey;
};
ComboLinksCheck checkedComboLinks(const QList<ComboDraftRow>& rows, const QList<RecipeItem>& choices);

// One row of the materials a production batch used, as typed.
struct ProductionDraftRow
{
    std::optional<QString> materialId;
    QString qty;
    bool big{false};
};

// The inputs to send: untouched rows (no material, no quantity) are left out; none when a row has
// a quantity without a material, a material without a quantity, or less than one base unit.
std::optional<QList<ProductionInput>> checkedInputs(const QList<ProductionDraftRow>& rows);

} // namespace velmora
