#pragma once

#include "velmora_restaurant/stock/domain/combo_info.h"
#include "velmora_restaurant/stock/domain/recipe_item.h"
#include "velmora_restaurant/stock/domain/stock_codes.h"

#include "velmora_restaurant/stock/ui/section_states.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace velmora {

class LocaleController;
class StockController;
class StockMessage;

// The recipes section of the stock hub: which materials each menu item uses, by category in the
// order the menu gives, with how many lines each recipe has; for managers also the combos and how
// many items each is linked to. A row opens the recipe editor (read-only for those who may not
// manage) or the combo's links. Until the recipes come: a spinner, or the failure with Retry. The
// view keeps nothing of its own: it draws again from the controller whenever what it shows changed.
class RecipesView : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(RecipesView)

public:
    static constexpr const char* errorKey = "recipes-error";

    // The controller and the locale must outlive the view.
    RecipesView(StockController& controller, LocaleController& locale, QWidget* parent = nullptr);

    void rebuild();

private:
    // What the list was last drawn from: a change elsewhere in the controller redraws nothing.
    struct Shown
    {
        std::optional<QList<RecipeItem>> recipes;
        QList<ComboInfo> combos;
        bool canManage{false};
        StockError error{StockError::none};
        QString language;
        bool operator==(const Shown&) const = default;
    };

    QWidget* makeList(const QList<RecipeItem>& recipes, const Shown& shown);
    void openRecipe(const RecipeItem& item);
    void openCombo(const ComboInfo& combo);

    QPointer<StockController> m_controller;
    LocaleController& m_locale;
    std::optional<Shown> m_shown;
    SectionStates m_section;
};

} // namespace velmora
