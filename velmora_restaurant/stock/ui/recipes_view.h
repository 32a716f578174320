#pragma once

#include "velmora_restaurant/stock/domain/combo_info.h"
#include "velmora_restaurant/stock/domain/recipe_item.h"
#include "velmora_restaurant/stock/domain/stock_codes.h"
#include "velmora_restaurant/stock/ui/stock_section_view.h"

#include <QList>
#include <QString>

#include <optional>

namespace velmora {

// What the recipes view draws from.
struct RecipesShown
{
    std::optional<QList<RecipeItem>> recipes;
    QList<ComboInfo> combos;
    bool canManage{false};
    StockError error{StockError::none};
    QString language;
    bool operator==(const RecipesShown&) const = default;
};

// The recipes section of the stock hub: which materials each menu item uses, by category in the
// order the menu gives, with how many lines each recipe has; for managers also the combos and how
// many items each is linked to. A row opens the recipe editor (read-only for those who may not
// manage) or the combo's links. Until the recipes come: a spinner, or the failure with Retry.
class RecipesView : public StockSectionView<RecipesShown>
{
    Q_OBJECT
    Q_DISABLE_COPY(RecipesView)

public:
    static constexpr const char* errorKey = "recipes-error";

    // The controller and the locale must outlive the view.
    RecipesView(StockController& controller, LocaleController& locale, QWidget* parent = nullptr);

private:
    RecipesShown current() const override;
    void draw(const RecipesShown& shown) override;
    QWidget* makeList(const QList<RecipeItem>& recipes, const RecipesShown& shown);
    void openRecipe(const RecipeItem& item);
    void openCombo(const ComboInfo& combo);
};

} // namespace velmora
