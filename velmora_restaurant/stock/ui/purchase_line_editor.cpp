/*
 * Builds the controls of one purchase line and keeps a private copy of that line in step with
 * them. The picker, the two figures and the unit chips each write their value into m_line first
 * and then hand the index and the whole line to the changed hook, so the receiver can replace its
 * line outright. The remove button reports just the index and leaves the line alone. The unit
 * labels depend on the chosen material and on the material list, so they are set again after
 * either changes.
 */
#include "velmora_restaurant/stock/ui/purchase_line_editor.h"

#include "velmora_foundation/ui/choice_chips.h"
#include "velmora_foundation/ui/flush_layout.h"
#include "velmora_foundation/ui/style_kinds.h"
#include "velmora_restaurant/stock/l10n/inv_strings.h"
#include "velmora_restaurant/stock/ui/material_picker.h"
#include "velmora_restaurant/stock/ui/usage_form_parts.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

// Returns a pointer into `materials`, so it holds only while that list lives and stays unmodified.
// Null means either that no material is chosen or that the chosen id is not in the list.
const StockMaterial* materialOf(const QList<StockMaterial>& materials, const std::optional<QString>& id)
{
    if (!id)
        return nullptr;
    for (const StockMaterial& material : materials) {
        if (material.id == *id)
            return &material;
    }
    return nullptr;
}

} // namespace

PurchaseLineEditor::PurchaseLineEditor(int index, PurchaseDraftLine line, const QList<StockMaterial>& materials,
                                       bool removable, QString language, Hooks hooks, QWidget* parent)
    : QWidget(parent), m_index(index), m_line(std::move(line)), m_materials(materials), m_language(std::move(language)),
      m_hooks(std::move(hooks))
{
    const InvStrings strings(m_language);
    const QString number = QString::number(index);
    QVBoxLayout* column = flushColumn(this, 8);
    auto* divider = new VmDivider(this);
    divider->setFixedHeight(1);
    column->addWidget(divider);

    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    m_picker = new MaterialPicker(
        m_materials, m_line.materialId,
        [this](const QString& id) {
            // The id is stored before the labels are set, because relabelUnits looks the material
            // up through m_line.
            m_line.materialId = id;
            relabelUnits();
            m_hooks.changed(m_index, m_line);
        },
        strings(u"rc_material"), QStringLiteral("purchase-material-") + number, m_language, this);
    top->addWidget(m_picker, 1);
    m_remove = usage_parts::removeButton(QStringLiteral("purchase-remove-") + number, m_language, this, removable);
    connect(m_remove, &QToolButton::clicked, this, [this] { m_hooks.remove(m_index); });
    top->addWidget(m_remove, 0, Qt::AlignBottom);
    column->addLayout(top);

    auto* figures = new QHBoxLayout;
    figures->setSpacing(12);
    const auto field = [&](const QString& caption, const QString& key, const QString& text) {
        QVBoxLayout* cell = usage_parts::captionedCell(m_language, caption, this);
        QLineEdit* edit = usage_parts::numberField(key, text, this);
        cell->addWidget(edit);
        figures->addLayout(cell, 1);
        return edit;
    };
    m_qty = field(strings(u"pu_qty"), QStringLiteral("purchase-qty-") + number, m_line.qty);
    m_price = field(strings(u"pu_price"), QStringLiteral("purchase-price-") + number, m_line.price);
    // Connected after the boxes got their starting text, so filling them in reports no change.
    connect(m_qty, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_line.qty = text;
        m_hooks.changed(m_index, m_line);
    });
    connect(m_price, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_line.price = text;
        m_hooks.changed(m_index, m_line);
    });
    column->addLayout(figures);

    // Index 0 is the purchase unit and index 1 the base unit; the baseUnit tests here and the
    // label order in relabelUnits rely on it. The labels themselves come from the relabelUnits
    // call that ends the constructor.
    m_unit = new ChoiceChips(
        {{QString(), QStringLiteral("PURCHASE")}, {QString(), QStringLiteral("BASE")}}, m_line.baseUnit ? 1 : 0,
        QStringLiteral("purchase-unit-") + number,
        [this](int chosen) {
            m_line.baseUnit = chosen == 1;
            m_unit->setSelected(chosen);
            m_hooks.changed(m_index, m_line);
        },
        this);
    m_unit->setObjectName(QStringLiteral("purchase-unit-") + number);
    column->addWidget(m_unit);
    relabelUnits();
}

void PurchaseLineEditor::setMaterials(const QList<StockMaterial>& materials)
{
    if (materials == m_materials)
        return;
    m_materials = materials;
    // The picker gets the id the line already holds. If the new list lacks that id, it stays in
    // m_line and the unit labels fall back to the general words.
    m_picker->setMaterials(m_materials, m_line.materialId);
    relabelUnits();
}

QWidget* PurchaseLineEditor::field(PurchaseField field) const
{
    switch (field) {
    case PurchaseField::material:
        return m_picker->box();
    case PurchaseField::price:
        return m_price;
    // Any field other than the material and the price leads to the quantity box.
    default:
        return m_qty;
    }
}

// The purchase unit is shown as the material spells it, while the base unit goes through the
// translations. A material with the purchase unit "sack" and the unit "g" gives "sack" and the
// local word for g; with an empty purchase unit, just the first label becomes the general word.
// Needs m_unit to exist.
void PurchaseLineEditor::relabelUnits()
{
    const InvStrings strings(m_language);
    const StockMaterial* material = materialOf(m_materials, m_line.materialId);
    const QString purchase =
        material && !material->purchaseUnit.isEmpty() ? material->purchaseUnit : strings(u"pu_unit_purchase");
    const QString base = material ? strings.unit(material->unit) : strings(u"pu_unit_base");
    m_unit->setLabels({purchase, base});
}

} // namespace velmora
