/*
 * Builds the batch form and sends what was made and what went into it. Both kinds of picker draw
 * on the controller's loaded list, split by whether a material is prepared, and follow() refills
 * them when that list changes. Choices are kept in m_outId and m_rows, quantities in their
 * QtyControllers, and save() reads both, checks them and sends one production. Showing the dialog
 * takes another path when no prepared material is listed.
 */
#include "velmora_restaurant/stock/ui/produce_dialog.h"

#include "velmora_foundation/ui/dialog_frame.h"
#include "velmora_foundation/ui/flush_layout.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/stock/domain/stock_quantity.h"
#include "velmora_restaurant/stock/domain/usage_drafts.h"
#include "velmora_restaurant/stock/l10n/inv_strings.h"
#include "velmora_restaurant/stock/state/stock_controller.h"
#include "velmora_restaurant/stock/ui/material_picker.h"
#include "velmora_restaurant/stock/ui/owned_dialog.h"
#include "velmora_restaurant/stock/ui/qty_controller.h"
#include "velmora_restaurant/stock/ui/qty_input.h"
#include "velmora_restaurant/stock/ui/usage_form_parts.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

// Gives an empty list without a controller or before its list has loaded, so callers see that the
// same way as a list with no match.
QList<StockMaterial> materialsWhere(const StockController* controller, bool prepared)
{
    QList<StockMaterial> found;
    if (!controller || !controller->list())
        return found;
    for (const StockMaterial& material : controller->list()->items) {
        // Comparing the two bools serves both calls: true keeps the prepared materials, false
        // keeps those of the other kinds.
        if ((material.kind == StockKind::prepared) == prepared)
            found.append(material);
    }
    return found;
}

QString unitIn(const QList<StockMaterial>& materials, const QString& id)
{
    for (const StockMaterial& material : materials) {
        if (material.id == id)
            return material.unit;
    }
    // An id that is no longer listed counts in pieces, the unit a new row starts with.
    return QStringLiteral("pc");
}

} // namespace

ProduceDialog::ProduceDialog(StockController& controller, QString language, QWidget* parent)
    : StockFormDialog(controller, language, InvStrings(language)(u"p_title"), QStringLiteral("produce"),
                      QStringLiteral("produce-save"), std::nullopt, parent)
{
    setObjectName(QString::fromLatin1(testKey));
    const InvStrings strings(this->language());
    m_out = new MaterialPicker(
        prepared(), m_outId, [this](const QString& id) { m_outId = id; }, strings(u"p_which"),
        QStringLiteral("produce-out"), this->language(), this);
    body()->addWidget(m_out);
    m_outQty = new QtyController(QString(), this);
    // Meals are whole pieces, whatever unit the prepared material is counted in.
    body()->addWidget(new QtyInput(*m_outQty, QStringLiteral("pc"), strings(u"p_qty"), QStringLiteral("produce-qty"),
                                   this->language(), this));
    QLabel* heading = WidgetStyle::label(this, "produce-inputs");
    heading->setText(strings(u"p_inputs"));
    WidgetStyle::setTextStyle(heading, vm(this).text, this->language(), VmTextRole::titleSmall, true);
    body()->addWidget(heading);
    // The rows get a box of their own, so that rows added later still land above the add button.
    m_rowsBox = new QWidget(this);
    flushColumn(m_rowsBox, 12);
    body()->addWidget(m_rowsBox);
    QPushButton* add = usage_parts::addButton("produce-add-input", strings(u"p_add_input"), this);
    connect(add, &QPushButton::clicked, this, &ProduceDialog::addRow);
    body()->addWidget(add, 0, Qt::AlignLeading);
    // The form opens with one empty row. This must come after m_rowsBox has its layout, which
    // addRow() fills.
    addRow();
}

QList<StockMaterial> ProduceDialog::prepared() const
{
    return materialsWhere(controller(), true);
}

QList<StockMaterial> ProduceDialog::inputs() const
{
    return materialsWhere(controller(), false);
}

void ProduceDialog::addRow()
{
    const InvStrings strings(language());
    // The row's place before it is appended: 0 for the first, 1 for the next. Rows are appended
    // and not removed, so the index stays right for as long as the dialog lives.
    const int index = int(m_rows.size());
    InputRow row;
    row.qty = new QtyController(QString(), this);
    row.picker = new MaterialPicker(
        inputs(), std::nullopt,
        [this, index](const QString& id) {
            m_rows[index].materialId = id;
            m_rows[index].input->setUnit(unitIn(inputs(), id));
        },
        strings(u"p_pick"), QStringLiteral("produce-input-") + QString::number(index), language(), m_rowsBox);
    row.input = new QtyInput(*row.qty, QStringLiteral("pc"), strings(u"w_qty"),
                             QStringLiteral("produce-input-qty-") + QString::number(index), language(), m_rowsBox);
    m_rowsBox->layout()->addWidget(row.picker);
    m_rowsBox->layout()->addWidget(row.input);
    m_rows.append(row);
    settleBody();
}

void ProduceDialog::follow()
{
    StockFormDialog::follow();
    // The lists follow the controller; what was chosen stays chosen while it is listed.
    if (m_out)
        m_out->setMaterials(prepared(), m_outId);
    // Each picker gets its own row's choice back along with the new list.
    for (const InputRow& row : std::as_const(m_rows))
        row.picker->setMaterials(inputs(), row.materialId);
}

void ProduceDialog::save()
{
    StockController* stock = controller();
    if (!stock)
        return;
    // The texts go in as typed, with the row's big() flag beside them; checkedInputs turns them
    // into quantities or refuses them as a whole.
    QList<ProductionDraftRow> drafts;
    for (const InputRow& row : std::as_const(m_rows))
        drafts.append(ProductionDraftRow{row.materialId, row.qty->text(), row.qty->big()});
    const std::optional<QList<ProductionInput>> used = checkedInputs(drafts);
    const std::optional<qint64> meals = parseQty(m_outQty->text(), false);
    // Refused inputs, no meal chosen, an unreadable count and a count below 1, such as 0, all end
    // in the same message, and nothing is sent.
    if (!used || !m_outId || !meals || *meals < 1) {
        setOwnError(InvStrings(language())(u"invalid_input"));
        return;
    }
    send(stock->produce(*m_outId, *meals, *used));
}

QCoro::Task<> showProduceDialog(QWidget* parent, StockController* controller, QString language)
{
    if (!controller)
        co_return;
    // Typed as the base QDialog, so that both branches can end in the same runOwned() call.
    QPointer<QDialog> dialog;
    if (materialsWhere(controller, true).isEmpty()) {
        // Nothing to produce yet: only the way to get there, and Close.
        const InvStrings strings(language);
        dialog = new QDialog(parent);
        dialog->setObjectName(QStringLiteral("produce-none-dialog"));
        const DialogFrame frame = DialogFrame::build(dialog, language, strings(u"p_title"), QString(),
                                                     strings(u"close"), QStringLiteral("produce-none"));
        QLabel* text = WidgetStyle::label(dialog, "produce-none");
        text->setText(strings(u"p_none"));
        frame.content->addWidget(text);
    } else {
        // The language may be moved here because the other branch, which also needs it, has not
        // run.
        dialog = new ProduceDialog(*controller, std::move(language), parent);
    }
    co_await runOwned(dialog);
}

} // namespace velmora
