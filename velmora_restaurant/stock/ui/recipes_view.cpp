/*
 * Shows the recipes section as a page of cards, with combos first for those who manage the stock
 * and then the items by category. current() gathers all that the page depends on into one value,
 * and draw() turns that value into either a waiting or error state or a new page from makeList().
 * Combo rows are made at once, recipe rows by a callback as the page is scrolled, so that callback
 * holds its own copies of what it needs. A click on a row opens its dialog as a task.
 */
#include "velmora_restaurant/stock/ui/recipes_view.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/flush_layout.h"
#include "velmora_foundation/ui/lazy_rows.h"
#include "velmora_foundation/ui/section_title.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/vm_card.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/stock/domain/stock_log_tag.h"
#include "velmora_restaurant/stock/l10n/inv_strings.h"
#include "velmora_restaurant/stock/l10n/stock_counts.h"
#include "velmora_restaurant/stock/state/stock_controller.h"
#include "velmora_restaurant/stock/ui/combo_links_dialog.h"
#include "velmora_restaurant/stock/ui/recipe_editor.h"
#include "velmora_restaurant/stock/ui/recipe_row.h"
#include "velmora_restaurant/stock/ui/section_states.h"
#include "velmora_restaurant/stock/ui/stock_view_frame.h"

#include <QHash>
#include <QVBoxLayout>

#include <memory>

namespace velmora {

namespace {

// A card for a column of rows, each parted from the one before.
std::pair<VmCard*, QVBoxLayout*> emptyCard(QWidget* parent)
{
    auto* holder = new QWidget;
    QVBoxLayout* column = flushColumn(holder, 0);
    return {VmCard::ofRows(holder, parent), column};
}

void addRow(QVBoxLayout* card, RecipeRow* row)
{
    // Counted before the row goes in: the first row sees 0 and gets no line above it.
    row->setDivided(card->count() > 0);
    card->addWidget(row);
}

// The recipes by category, the categories in the order they first come and each one's items in the
// list's order.
QList<RecipeItem> byCategory(const QList<RecipeItem>& recipes)
{
    // Maps a category to its place in groups. Items 1, 2 and 3 of categories A, B and A give the
    // groups [1, 3] and [2], so the result is 1, 3, 2. makeList() needs each category in one run,
    // as it begins a new card wherever the category changes.
    QHash<QString, int> groupOf;
    QList<QList<RecipeItem>> groups;
    for (const RecipeItem& item : recipes) {
        const auto found = groupOf.constFind(item.category);
        if (found != groupOf.constEnd()) {
            groups[*found].append(item);
            continue;
        }
        // The size before the append is the index the new group is about to get.
        groupOf.insert(item.category, int(groups.size()));
        groups.append({item});
    }
    QList<RecipeItem> ordered;
    ordered.reserve(recipes.size());
    for (const QList<RecipeItem>& group : std::as_const(groups))
        ordered.append(group);
    return ordered;
}

} // namespace

RecipesView::RecipesView(StockController& controller, LocaleController& locale, QWidget* parent)
    : StockSectionView(controller, locale, QStringLiteral("recipes"), parent)
{
    rebuild();
}

RecipesShown RecipesView::current() const
{
    const std::optional<StockMaterialList>& list = m_controller->list();
    // With no list loaded canManage is false, so the page is drawn as for someone who may only
    // look.
    return {m_controller->recipes(), m_controller->combos(), list && list->canManage, m_controller->error(),
            m_locale.locale()};
}

void RecipesView::draw(const RecipesShown& shown)
{
    // Recipes that are unset are still awaited or have failed; a loaded but empty list goes on to
    // makeList().
    if (!shown.recipes) {
        showAwaitedStock(m_section, shown.error, m_controller->recipesComing(), shown.language, errorKey, m_controller,
                         &StockController::loadRecipes);
        return;
    }
    m_section.showContent(makeList(*shown.recipes, shown));
}

QWidget* RecipesView::makeList(const QList<RecipeItem>& recipes, const RecipesShown& shown)
{
    const QString& language = shown.language;
    const InvStrings strings(language);
    const VmColors& colors = vm(this);
    auto* page = new QWidget;
    QVBoxLayout* column = stockViewColumn(page);
    for (const char* key : {"rc_hint", "rc_resold_link"}) {
        addNoteLine(column, key, strings(QString::fromLatin1(key)), colors.textMuted, language, VmTextRole::bodySmall);
    }

    if (shown.canManage && !shown.combos.isEmpty()) {
        column->addWidget(new SectionTitle(strings(u"cb_title"), language, page));
        addNoteLine(column, "cb_hint", strings(u"cb_hint"), colors.textMuted, language, VmTextRole::bodySmall);
        auto [card, rows] = emptyCard(page);
        for (const ComboInfo& combo : shown.combos) {
            const bool linked = !combo.links.isEmpty();
            auto* row = new RecipeRow(combo.name.pick(language),
                                      linked ? stock_counts::comboLinks.fill(language, combo.links.size())
                                             : strings(u"cb_unlinked"),
                                      linked ? colors.textMuted : colors.warning, IconName::edit, language);
            row->setObjectName(QStringLiteral("combo-") + combo.itemId);
            // The handler copies combo, since the loop's reference will not last until a click.
            connect(row, &QAbstractButton::clicked, this, [this, combo] { openCombo(combo); });
            addRow(rows, row);
        }
        column->addWidget(card);
    }

    // Has to be in place before the first category, which goes in at count() - 1, just ahead of
    // it. In a column of 3 entries the title lands at index 2 and the card at 3, and the stretch
    // moves to 4.
    column->addStretch();
    // Made as the list is scrolled, each category's title and card before its first item: a long
    // list never holds the window.
    const QList<RecipeItem> ordered = byCategory(recipes);
    const bool canManage = shown.canManage;
    // The card of the category last begun.
    auto categoryRows = std::make_shared<QPointer<QVBoxLayout>>();
    // The callback runs after this method has returned, so it captures copies and not shown.
    // categoryRows is shared because it must carry the current card from one call to the next.
    // Rows have to be made in order from 0, as each joins the card begun by an earlier one.
    auto* lazy = new LazyRows(page, [this, page, column, ordered, canManage, language, categoryRows](int index) {
        const InvStrings strings(language);
        const VmColors& colors = vm(this);
        const RecipeItem& item = ordered[index];
        // Comparing with the item before is enough, since byCategory() has put equal categories
        // side by side.
        if (index == 0 || ordered[index - 1].category != item.category) {
            auto* title = new SectionTitle(item.category, language, page);
            title->setObjectName(QStringLiteral("recipe-category"));
            auto [card, rows] = emptyCard(page);
            // Before the stretch that closes the column.
            column->insertWidget(column->count() - 1, title);
            column->insertWidget(column->count() - 1, card);
            *categoryRows = rows;
        }
        const bool has = !item.lines.isEmpty();
        // The row opens the recipe for everyone; the icon tells those who can edit it from those
        // who can only read it. An item without lines stands out in the warning colour.
        auto* row = new RecipeRow(item.name.pick(language),
                                  has ? stock_counts::materials.fill(language, item.lines.size()) : strings(u"rc_none"),
                                  has ? colors.textMuted : colors.warning,
                                  canManage ? IconName::edit : IconName::chevron, language);
        row->setObjectName(QStringLiteral("recipe-") + item.itemId);
        connect(row, &QAbstractButton::clicked, this, [this, item] { openRecipe(item); });
        addRow(*categoryRows, row);
    });
    lazy->setCount(int(ordered.size()));
    return page;
}

void RecipesView::openRecipe(const RecipeItem& item)
{
    // The language is read at the click, and the dialog gets its own copy of the item, so it does
    // not depend on this page staying as drawn.
    launchTask(showRecipeEditor(this, m_controller.data(), m_locale.locale(), item), kStockLogTag, this);
}

void RecipesView::openCombo(const ComboInfo& combo)
{
    launchTask(showComboLinks(this, m_controller.data(), m_locale.locale(), combo), kStockLogTag, this);
}

} // namespace velmora
