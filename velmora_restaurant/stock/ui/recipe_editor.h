#pragma once

#include "velmora_restaurant/stock/domain/recipe_item.h"
#include "velmora_restaurant/stock/domain/stock_material.h"
#include "velmora_restaurant/stock/domain/usage_drafts.h"
#include "velmora_restaurant/stock/ui/stock_form_dialog.h"

#include <QList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace velmora {

// "Recipe: <item>": the materials one sale of a menu item uses, one line each with its quantity for
// a number of meals (typed in g or ml, or in kg or L), the size it is limited to, the extra that
// triggers it and whether running out stops the item. Saving replaces the whole recipe. Those who
// may not manage the stock see the same lines with every control locked and Close in place of Save.
// The lines are copied when the dialog opens; reloads meanwhile leave them as typed.
class RecipeEditor : public StockFormDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(RecipeEditor)

public:
    static constexpr const char* testKey = "recipe-editor";

    RecipeEditor(StockController& controller, QString language, RecipeItem item, QWidget* parent = nullptr);

    const QList<RecipeDraftLine>& lines() const { return m_lines; }
    bool editable() const { return m_canManage; }

protected:
    void save() override;

private:
    // The controls of a line that follow what is typed in it, and those a refusal points at.
    struct LineParts
    {
        QComboBox* material{nullptr};
        QLabel* hidden{nullptr};
        QLabel* qtyCaption{nullptr};
        QLineEdit* qty{nullptr};
        QPushButton* big{nullptr};
        QLineEdit* per{nullptr};
        QLabel* perOne{nullptr};
    };

    QList<StockMaterial> materials() const;
    // The unit of a listed material, else the one the recipe came with, else pieces.
    QString unitOf(const std::optional<QString>& materialId) const;
    // Whether a line names a material the loaded list no longer holds: one that was hidden.
    bool unlisted(const std::optional<QString>& materialId) const;
    // The name the recipe came with for a material, or "Hidden material".
    QString savedName(const QString& materialId) const;
    const RecipeLine* savedLine(const QString& materialId) const;
    // Makes every line again: after a line is added or removed.
    void rebuildLines();
    QWidget* makeLine(int index, const QList<StockMaterial>& materials, QWidget* parent);
    QWidget* makeChoices(int index, QWidget* parent);
    // The unit, the kg/L switch and the per-meal text of a line after a change in it.
    void followLine(int index);

    RecipeItem m_item;
    bool m_canManage{false};
    QList<RecipeDraftLine> m_lines;
    QList<LineParts> m_parts;
    QWidget* m_linesBox{nullptr};
    QLabel* m_noMaterials{nullptr};
    QPushButton* m_add{nullptr};
};

// Opens the recipe of `item` over `parent` and completes when it closes.
QCoro::Task<> showRecipeEditor(QWidget* parent, StockController* controller, QString language, RecipeItem item);

} // namespace velmora
