/*
 * Edits a combo's links as a list of draft rows: the row widgets are built from m_rows, and their
 * signals write back into it by row index. Adding or removing a row, or choosing an item, rebuilds
 * all the row widgets, while picking a size or typing a count only updates the draft. Saving
 * checks the drafts against the items offered at that moment and sends the resulting links through
 * the controller.
 */
#include "velmora_restaurant/stock/ui/combo_links_dialog.h"

#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/ui/flush_layout.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/stock/l10n/inv_strings.h"
#include "velmora_restaurant/stock/state/stock_controller.h"
#include "velmora_restaurant/stock/ui/owned_dialog.h"
#include "velmora_restaurant/stock/ui/usage_form_parts.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

QString componentsText(const ComboInfo& combo, const QString& language)
{
    QStringList names;
    for (const LocalizedText& component : combo.components)
        names.append(component.pick(language));
    return names.join(listSep(language));
}

} // namespace

// The title can still read combo, because the base class is initialized before m_combo takes the
// value over. The body must use m_combo from there on.
ComboLinksDialog::ComboLinksDialog(StockController& controller, QString language, ComboInfo combo, QWidget* parent)
    : StockFormDialog(controller, language,
                      InvStrings(language)(u"cb_title_dialog") + QStringLiteral(" — ") + combo.name.pick(language),
                      QStringLiteral("combo"), QStringLiteral("combo-save"), std::nullopt, parent),
      m_combo(std::move(combo))
{
    setObjectName(QString::fromLatin1(testKey));
    for (const ComboLinkRow& link : m_combo.links)
        m_rows.append(ComboDraftRow::of(link));
    const InvStrings strings(this->language());
    if (!m_combo.components.isEmpty()) {
        QLabel* components = WidgetStyle::label(this, "combo-components");
        components->setText(
            strings(u"cb_components", {{QStringLiteral("c"), componentsText(m_combo, this->language())}}));
        WidgetStyle::setTextStyle(components, vm(this).textMuted, this->language(), VmTextRole::bodyMedium);
        body()->addWidget(components);
    }
    m_suggest = WidgetStyle::button("combo-suggest", "outlined", this);
    WidgetStyle::setText(m_suggest, strings(u"cb_suggest"));
    // The button is visible only while there are no rows, so appending the suggestions cannot
    // repeat a link already listed. The rebuild then hides the button.
    connect(m_suggest, &QPushButton::clicked, this, [this] {
        for (const ComboLinkRow& link : m_combo.suggestions)
            m_rows.append(ComboDraftRow::of(link));
        rebuildRows();
    });
    body()->addWidget(m_suggest, 0, Qt::AlignLeading);
    m_rowsBox = new QWidget(this);
    body()->addWidget(m_rowsBox);
    m_add = usage_parts::addButton("combo-add", strings(u"cb_add"), this);
    connect(m_add, &QPushButton::clicked, this, [this] {
        m_rows.append(ComboDraftRow{});
        rebuildRows();
    });
    body()->addWidget(m_add, 0, Qt::AlignLeading);
    rebuildRows();
}

// Computed anew on each call, so that a rebuild, a choice and a save each see the recipes the
// controller has at that time. The list is empty when the controller is gone or has no recipes.
QList<RecipeItem> ComboLinksDialog::choices() const
{
    const StockController* stock = controller();
    if (!stock || !stock->recipes())
        return {};
    return comboChoices(*stock->recipes(), stock->combos());
}

// The handlers of a row capture its index, so a change in the number of rows has to end here. When
// row 0 of three is removed, the former rows 1 and 2 become 0 and 1 and need handlers with the new
// numbers.
void ComboLinksDialog::rebuildRows()
{
    const QList<RecipeItem> offered = choices();
    WidgetStyle::setVisible(m_suggest, m_rows.isEmpty() && !m_combo.suggestions.isEmpty());
    // With no items to offer, a new row could not be filled in.
    WidgetStyle::setEnabled(m_add, !offered.isEmpty());
    rebuildInBody(m_rowsBox, 0, [this, &offered](QVBoxLayout* column) {
        for (int i = 0; i < m_rows.size(); ++i) {
            column->addWidget(usage_parts::divider(m_rowsBox));
            column->addWidget(makeRow(i, offered, m_rowsBox));
        }
    });
}

QWidget* ComboLinksDialog::makeRow(int index, const QList<RecipeItem>& offered, QWidget* parent)
{
    const QString& language = this->language();
    const InvStrings strings(language);
    const ComboDraftRow& row = m_rows.at(index);
    // Null when the row's item is not among those offered. The box below then shows no choice, but
    // the draft keeps its item id until the user picks another.
    const RecipeItem* item = choiceById(offered, row.itemId);
    auto* box = new QWidget(parent);
    QVBoxLayout* column = flushColumn(box, 8);

    auto* top = new QHBoxLayout;
    QVBoxLayout* itemCell = usage_parts::captionedCell(language, strings(u"cb_item"), box);
    QComboBox* items = usage_parts::choiceBox(usage_parts::keyed("combo-item-", index), box);
    for (const RecipeItem& choice : offered)
        items->addItem(choice.name.pick(language), choice.itemId);
    items->setCurrentIndex(item ? items->findData(item->itemId) : -1);
    connect(items, &QComboBox::activated, this, [this, index, items] {
        const QString id = items->currentData().toString();
        // Fetched again, because the recipes may have changed since this row was built.
        const QList<RecipeItem> offered = choices();
        const RecipeItem* chosen = choiceById(offered, id);
        // The old size belonged to the old item, so both are replaced together. If the new item
        // has only size L, L is set; if it has S and L, or no sizes, the size is cleared.
        m_rows[index].itemId = id;
        // An item of one size takes it; any other leaves the size to choose.
        m_rows[index].sizeId =
            chosen && chosen->sizes.size() == 1 ? std::optional(chosen->sizes.first().id) : std::nullopt;
        rebuildRows();
    });
    itemCell->addWidget(items);
    top->addLayout(itemCell, 1);
    QToolButton* remove = usage_parts::removeButton(usage_parts::keyed("combo-remove-", index), language, box);
    connect(remove, &QToolButton::clicked, this, [this, index] {
        m_rows.removeAt(index);
        rebuildRows();
    });
    top->addWidget(remove, 0, Qt::AlignBottom);
    column->addLayout(top);

    auto* second = new QHBoxLayout;
    second->setSpacing(12);
    // The size box appears from two sizes up, since a single size is set when the item is chosen.
    // Otherwise a stretch fills its room and keeps the count at the trailing edge.
    if (item && item->sizes.size() > 1) {
        QVBoxLayout* sizeCell = usage_parts::captionedCell(language, strings(u"cb_size"), box);
        QComboBox* sizes = usage_parts::choiceBox(usage_parts::keyed("combo-size-", index), box);
        for (const RecipeChoice& size : item->sizes)
            sizes->addItem(choiceLabel(size, language), size.id);
        // An index of -1 leaves the box blank, both when no size is chosen yet and when the item
        // no longer has the chosen one.
        sizes->setCurrentIndex(row.sizeId ? sizes->findData(*row.sizeId) : -1);
        connect(sizes, &QComboBox::activated, this,
                [this, index, sizes] { m_rows[index].sizeId = sizes->currentData().toString(); });
        sizeCell->addWidget(sizes);
        second->addLayout(sizeCell, 1);
    } else {
        second->addStretch(1);
    }
    QVBoxLayout* countCell = usage_parts::captionedCell(language, strings(u"cb_qty"), box);
    QLineEdit* count = usage_parts::numberField(usage_parts::keyed("combo-qty-", index), row.qty, box);
    count->setFixedWidth(110);
    // Only the draft is updated, because a rebuild at each keystroke would replace the field being
    // typed in. The text is kept as typed and is not checked until saving.
    connect(count, &QLineEdit::textEdited, this, [this, index](const QString& text) { m_rows[index].qty = text; });
    countCell->addWidget(count);
    second->addLayout(countCell);
    column->addLayout(second);

    // Without recipe lines the item gives the combo no materials to take, so the row warns about
    // it. An item that was not found gets no warning.
    if (item && item->lines.isEmpty()) {
        QLabel* warning = WidgetStyle::label(box);
        warning->setObjectName(usage_parts::keyed("combo-norecipe-", index));
        warning->setText(strings(u"cb_no_recipe"));
        WidgetStyle::setTextStyle(warning, vm(this).warning, language, VmTextRole::bodyMedium, true);
        column->addWidget(warning);
    }
    return box;
}

void ComboLinksDialog::save()
{
    StockController* stock = controller();
    if (!stock)
        return;
    // The check gives either links or the key of an error text. On an error nothing is sent and
    // the drafts stay as they are, so the user can correct them.
    const ComboLinksCheck check = checkedComboLinks(m_rows, choices());
    if (!check.links) {
        setOwnError(InvStrings(language())(check.errorKey));
        return;
    }
    send(stock->saveComboLinks(m_combo.itemId, *check.links));
}

QCoro::Task<> showComboLinks(QWidget* parent, StockController* controller, QString language, ComboInfo combo)
{
    return showOwned<ComboLinksDialog>(parent, controller, std::move(language), std::move(combo));
}

} // namespace velmora
