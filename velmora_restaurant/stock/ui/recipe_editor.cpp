/*
 * Edits a copy of an item's recipe as draft lines: m_lines holds what is typed and m_parts the
 * controls that show it, paired by index. A control's signal writes into the draft at its index
 * and, where the unit or the amount may change, calls followLine() to refresh the texts that
 * depend on it. Adding or removing a line goes through rebuildLines(), which makes all the
 * controls again from the drafts. save() walks the same pairs to find the first line that cannot
 * go and the control to point at, then hands the whole list to the controller.
 */
#include "velmora_restaurant/stock/ui/recipe_editor.h"

#include "velmora_foundation/ui/dialog_frame.h"
#include "velmora_foundation/ui/flush_layout.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/stock/domain/stock_quantity.h"
#include "velmora_restaurant/stock/l10n/inv_strings.h"
#include "velmora_restaurant/stock/l10n/stock_texts.h"
#include "velmora_restaurant/stock/state/stock_controller.h"
#include "velmora_restaurant/stock/ui/material_picker.h"
#include "velmora_restaurant/stock/ui/owned_dialog.h"
#include "velmora_restaurant/stock/ui/usage_form_parts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

// With no list loaded the answer is false. The editor asks only while it is being built, so one
// opened before the list is there stays locked even if the list arrives later.
bool managerOf(const StockController& controller)
{
    return controller.list() && controller.list()->canManage;
}

// A drop-down of "none" then the item's sizes or options, showing `value`.
void fillChoices(QComboBox* box, const QString& noneText, const QList<RecipeChoice>& choices,
                 const std::optional<QString>& value, const QString& language)
{
    // Added without data, which is how chosenIn() tells it from a size or an option.
    box->addItem(noneText);
    for (const RecipeChoice& choice : choices)
        box->addItem(choiceLabel(choice, language), choice.id);
    // An id that is not among the choices makes findData() return -1, which is raised to 0, so the
    // box shows the "none" entry instead of being blank.
    box->setCurrentIndex(value ? std::max(0, box->findData(*value)) : 0);
}

std::optional<QString> chosenIn(const QComboBox* box)
{
    const QVariant data = box->currentData();
    return data.isValid() ? std::optional<QString>(data.toString()) : std::nullopt;
}

} // namespace

// The title is built from item before m_item takes it over: the base class is initialised first,
// whatever the order written here.
RecipeEditor::RecipeEditor(StockController& controller, QString language, RecipeItem item, QWidget* parent)
    : StockFormDialog(controller, language,
                      InvStrings(language)(u"rc_title", {{QStringLiteral("name"), item.name.pick(language)}}),
                      QStringLiteral("recipe"), QStringLiteral("recipe-save"),
                      managerOf(controller) ? std::nullopt : std::optional(InvStrings(language)(u"close")), parent),
      m_item(std::move(item)), m_canManage(managerOf(controller))
{
    setObjectName(QString::fromLatin1(testKey));
    for (const RecipeLine& line : m_item.lines)
        m_lines.append(RecipeDraftLine::of(line));
    const InvStrings strings(this->language());
    m_noMaterials = WidgetStyle::label(this, "recipe-no-materials");
    m_noMaterials->setText(strings(u"rc_no_materials"));
    WidgetStyle::setTextStyle(m_noMaterials, vm(this).textMuted, this->language(), VmTextRole::bodyMedium);
    body()->addWidget(m_noMaterials);
    m_linesBox = new QWidget(this);
    body()->addWidget(m_linesBox);
    // Without the right to manage, m_add stays null, so code that touches it has to check first.
    if (m_canManage) {
        m_add = usage_parts::addButton("recipe-add", strings(u"rc_add"), this);
        connect(m_add, &QPushButton::clicked, this, [this] {
            m_lines.append(RecipeDraftLine{});
            rebuildLines();
        });
        body()->addWidget(m_add, 0, Qt::AlignLeading);
    }
    rebuildLines();
}

QList<StockMaterial> RecipeEditor::materials() const
{
    // Read again on every call, so units and hidden materials follow the list as it is now. With
    // the controller gone or no list loaded the result is empty, and every line that names a
    // material then counts as unlisted.
    const StockController* stock = controller();
    return stock && stock->list() ? stock->list()->items : QList<StockMaterial>{};
}

QString RecipeEditor::unitOf(const std::optional<QString>& materialId) const
{
    if (!materialId)
        return QStringLiteral("pc");
    // The list is asked first, so its unit wins over the one that came with the recipe.
    for (const StockMaterial& material : materials()) {
        if (material.id == *materialId)
            return material.unit;
    }
    const RecipeLine* saved = savedLine(*materialId);
    return saved && saved->materialUnit && !saved->materialUnit->isEmpty() ? *saved->materialUnit
                                                                           : QStringLiteral("pc");
}

bool RecipeEditor::unlisted(const std::optional<QString>& materialId) const
{
    // A line with no material chosen yet is not a hidden one; save() leaves it to the draft's own
    // check.
    if (!materialId)
        return false;
    for (const StockMaterial& material : materials()) {
        if (material.id == *materialId)
            return false;
    }
    return true;
}

// Searches the recipe as it came, not the drafts, so the answer does not change while lines are
// edited. The pointer leads into m_item, whose lines this class never changes after construction.
// If a material stands on several lines, the first one answers.
const RecipeLine* RecipeEditor::savedLine(const QString& materialId) const
{
    for (const RecipeLine& line : m_item.lines) {
        if (line.materialId == materialId)
            return &line;
    }
    return nullptr;
}

QString RecipeEditor::savedName(const QString& materialId) const
{
    const RecipeLine* saved = savedLine(materialId);
    return saved && saved->materialName && !saved->materialName->isEmpty() ? *saved->materialName
                                                                           : InvStrings(language())(u"rc_hidden");
}

void RecipeEditor::rebuildLines()
{
    const QList<StockMaterial> listed = materials();
    WidgetStyle::setVisible(m_noMaterials, listed.isEmpty());
    if (m_add)
        WidgetStyle::setEnabled(m_add, !listed.isEmpty());
    // makeLine() appends to this list, so it has to be empty first for entry i to belong to line
    // i.
    m_parts.clear();
    rebuildInBody(m_linesBox, 0, [this, &listed](QVBoxLayout* column) {
        for (int i = 0; i < m_lines.size(); ++i) {
            if (i > 0)
                column->addWidget(usage_parts::divider(m_linesBox));
            column->addWidget(makeLine(i, listed, m_linesBox));
        }
    });
    // makeLine() leaves the quantity caption empty and the switch unset, as both depend on the
    // unit. They are filled in here, once the parts of each line are recorded.
    for (int i = 0; i < m_lines.size(); ++i)
        followLine(i);
}

// Builds the controls of one line from its draft and appends their pointers to m_parts, so it must
// be called in index order. The handlers capture the index and not the draft, since a reference
// into m_lines could dangle once the list grows or shrinks.
QWidget* RecipeEditor::makeLine(int index, const QList<StockMaterial>& listed, QWidget* parent)
{
    const QString& language = this->language();
    const InvStrings strings(language);
    const RecipeDraftLine& line = m_lines.at(index);
    auto* box = new QWidget(parent);
    QVBoxLayout* column = flushColumn(box, 8);

    auto* top = new QHBoxLayout;
    // Another material can bring another unit, and with it another caption, switch and per-meal
    // amount, so a pick refreshes the line.
    auto* picker = new MaterialPicker(
        listed, line.materialId,
        [this, index](const QString& id) {
            m_lines[index].materialId = id;
            followLine(index);
        },
        strings(u"rc_material"), usage_parts::keyed("recipe-material-", index), language, box);
    WidgetStyle::setEnabled(picker->box(), m_canManage);
    LineParts parts;
    parts.material = picker->box();
    top->addWidget(picker, 1);
    if (m_canManage) {
        QToolButton* remove = usage_parts::removeButton(usage_parts::keyed("recipe-remove-", index), language, box);
        connect(remove, &QToolButton::clicked, this, [this, index] {
            m_lines.removeAt(index);
            rebuildLines();
        });
        top->addWidget(remove, 0, Qt::AlignBottom);
    }
    column->addLayout(top);
    // A hidden material is no longer listed: the line still names it, and says what it takes to save.
    if (unlisted(line.materialId)) {
        picker->setUnlistedName(savedName(*line.materialId));
        // Made only for a line that is unlisted when it is built; for the others parts.hidden
        // stays null. Once made, the label is shown or hidden by followLine() as other materials
        // are picked.
        parts.hidden = WidgetStyle::label(box);
        parts.hidden->setObjectName(usage_parts::keyed("recipe-hidden-", index));
        parts.hidden->setWordWrap(true);
        parts.hidden->setText(strings(u"rc_hidden_line", {{QStringLiteral("n"), savedName(*line.materialId)}}));
        WidgetStyle::setTextStyle(parts.hidden, vm(this).error, language, VmTextRole::bodySmall, true);
        column->addWidget(parts.hidden);
    }

    auto* amounts = new QHBoxLayout;
    amounts->setSpacing(12);
    auto* qtyCell = new QVBoxLayout;
    qtyCell->setSpacing(6);
    parts.qtyCaption = DialogFrame::caption(language, QString());
    parts.qtyCaption->setParent(box);
    parts.qtyCaption->setObjectName(usage_parts::keyed("recipe-qty-label-", index));
    qtyCell->addWidget(parts.qtyCaption);
    QLineEdit* qty = usage_parts::numberField(usage_parts::keyed("recipe-qty-", index), line.qty, box);
    qty->setEnabled(m_canManage);
    // textEdited comes from typing alone, so text set by the program is not written back to the
    // draft.
    connect(qty, &QLineEdit::textEdited, this, [this, index](const QString& text) {
        m_lines[index].qty = text;
        followLine(index);
    });
    qtyCell->addWidget(qty);
    parts.qty = qty;
    parts.big =
        usage_parts::addButton(qPrintable(usage_parts::keyed("recipe-big-", index)), strings(u"qty_in_big"), box);
    // The button comes from the helper for "add" buttons; as a switch it carries no icon.
    parts.big->setIcon(QIcon());
    parts.big->setCheckable(true);
    // clicked and not toggled: followLine() calls setChecked() to show the state in force, and
    // toggled would write that back into the draft as if the user had chosen it. The typed text is
    // left alone; only the amount read from it is worked out again.
    connect(parts.big, &QPushButton::clicked, this, [this, index](bool checked) {
        m_lines[index].big = checked;
        followLine(index);
    });
    qtyCell->addWidget(parts.big, 0, Qt::AlignLeading);
    amounts->addLayout(qtyCell, 3);
    QVBoxLayout* perCell = usage_parts::captionedCell(language, strings(u"rc_for"), box);
    QLineEdit* per = usage_parts::numberField(usage_parts::keyed("recipe-per-", index), line.per, box);
    per->setEnabled(m_canManage);
    connect(per, &QLineEdit::textEdited, this, [this, index](const QString& text) {
        m_lines[index].per = text;
        followLine(index);
    });
    perCell->addWidget(per);
    parts.per = per;
    perCell->addStretch();
    amounts->addLayout(perCell, 2);
    column->addLayout(amounts);

    parts.perOne = WidgetStyle::label(box, "recipe-per-one");
    WidgetStyle::setTextStyle(parts.perOne, vm(this).textMuted, language, VmTextRole::bodySmall, true);
    column->addWidget(parts.perOne);
    column->addWidget(makeChoices(index, box));

    auto* essential = new QCheckBox(WidgetStyle::literal(strings(u"rc_essential")), box);
    essential->setObjectName(usage_parts::keyed("recipe-essential-", index));
    // Set before the connection below, so showing the draft's value does not run the handler.
    essential->setChecked(line.essential);
    essential->setEnabled(m_canManage);
    connect(essential, &QCheckBox::toggled, this, [this, index](bool on) { m_lines[index].essential = on; });
    column->addWidget(essential);
    // The list stores a copy, so this has to wait until all the pointers are filled in.
    m_parts.append(parts);
    return box;
}

// Builds the size and option boxes of a line. Neither choice affects the unit or the amount, so
// their handlers write to the draft without calling followLine().
QWidget* RecipeEditor::makeChoices(int index, QWidget* parent)
{
    const QString& language = this->language();
    const InvStrings strings(language);
    const RecipeDraftLine& line = m_lines.at(index);
    auto* row = new QWidget(parent);
    QHBoxLayout* layout = flushRow(row, 12);
    const auto add = [&](const QString& caption, const char* key, const QString& none,
                         const QList<RecipeChoice>& choices, const std::optional<QString>& value) {
        QVBoxLayout* cell = usage_parts::captionedCell(language, caption, row);
        QComboBox* box = usage_parts::choiceBox(usage_parts::keyed(key, index), row);
        fillChoices(box, none, choices, value, language);
        box->setEnabled(m_canManage);
        cell->addWidget(box);
        layout->addLayout(cell, 1);
        return box;
    };
    QComboBox* size = add(strings(u"rc_size"), "recipe-size-", strings(u"rc_all_sizes"), m_item.sizes, line.sizeId);
    // activated comes from the user's choice and not from setCurrentIndex(), so a saved id that
    // the box could not show stays in the draft until something is picked.
    connect(size, &QComboBox::activated, this, [this, index, size] { m_lines[index].sizeId = chosenIn(size); });
    // An item without options gets no box for them, and the draft keeps the optionId it came with.
    if (!m_item.options.isEmpty()) {
        QComboBox* option =
            add(strings(u"rc_option"), "recipe-option-", strings(u"rc_always"), m_item.options, line.optionId);
        connect(option, &QComboBox::activated, this,
                [this, index, option] { m_lines[index].optionId = chosenIn(option); });
    }
    return row;
}

void RecipeEditor::followLine(int index)
{
    // The controls of a line are not recorded between the clear() in rebuildLines() and the end of
    // makeLine(); a call in that time does nothing.
    if (index >= m_parts.size())
        return;
    const InvStrings strings(language());
    const RecipeDraftLine& line = m_lines.at(index);
    const LineParts& parts = m_parts.at(index);
    // Two units are in play. For a material kept in grams with the switch on, unit is grams and
    // shownUnit kilograms: the caption names the unit being typed, while the per-meal amount is
    // computed and written from the base unit.
    const QString unit = unitOf(line.materialId);
    const QString shownUnit = line.bigIn(unit) ? bigUnitOf(unit) : unit;
    if (parts.hidden)
        WidgetStyle::setVisible(parts.hidden, unlisted(line.materialId));
    WidgetStyle::setText(parts.qtyCaption,
                         strings(u"rc_qty") + QStringLiteral(" (") + strings.unit(shownUnit) + QStringLiteral(")"));
    WidgetStyle::setVisible(parts.big, m_canManage && hasBigUnit(unit));
    // A hint to on-screen keyboards: a decimal point only where decimals are read.
    parts.qty->setInputMethodHints(line.bigIn(unit) ? Qt::ImhFormattedNumbersOnly : Qt::ImhDigitsOnly);
    parts.big->setChecked(line.bigIn(unit));
    // When the draft yields no amount the label is hidden, so the text left from the last good
    // amount is not seen.
    const std::optional<qint64> perMeal = line.perMeal(unit);
    WidgetStyle::setVisible(parts.perOne, perMeal.has_value());
    if (perMeal)
        WidgetStyle::setText(parts.perOne,
                             strings(u"rc_per_one", {{QStringLiteral("q"), qtyText(strings, *perMeal, unit)}}));
}

void RecipeEditor::save()
{
    StockController* stock = controller();
    // For someone who may not manage the stock this button reads Close, so pressing it only closes
    // the dialog.
    if (!m_canManage) {
        reject();
        return;
    }
    // With the controller gone there is nowhere to send the recipe; the dialog stays open.
    if (!stock)
        return;
    const InvStrings strings(language());
    // The first line that cannot go, and the field in it to look at.
    for (int i = 0; i < m_lines.size() && i < m_parts.size(); ++i) {
        const RecipeDraftLine& line = m_lines.at(i);
        const LineParts& parts = m_parts.at(i);
        // Tested before the draft's own check: a hidden material still has an id and a unit, so
        // its line could pass there, and it needs its own message in any case.
        if (unlisted(line.materialId)) {
            setOwnError(strings(u"rc_hidden_save"), parts.material);
            return;
        }
        if (const std::optional<RecipeFault> fault = line.fault(unitOf(line.materialId))) {
            // The cast gives the branches a common type, which a combo box and a line edit pointer
            // lack. A fault that is neither the material nor the quantity points at the number of
            // meals.
            QWidget* field = *fault == RecipeFault::material ? static_cast<QWidget*>(parts.material)
                             : *fault == RecipeFault::qty    ? parts.qty
                                                             : parts.per;
            setOwnError(strings(u"invalid_input"), field);
            return;
        }
    }
    // Turns the drafts into lines to save, with the same unit lookup as the check above. A refusal
    // here names no line, so the error is shown without a field to point at.
    const std::optional<QList<RecipeLine>> lines =
        checkedRecipe(m_lines, [this](const std::optional<QString>& id) { return unitOf(id); });
    if (!lines) {
        setOwnError(strings(u"invalid_input"));
        return;
    }
    send(stock->saveRecipe(m_item.itemId, *lines));
}

QCoro::Task<> showRecipeEditor(QWidget* parent, StockController* controller, QString language, RecipeItem item)
{
    return showOwned<RecipeEditor>(parent, controller, std::move(language), std::move(item));
}

} // namespace velmora
