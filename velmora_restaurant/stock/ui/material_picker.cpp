/*
 * Fills a captioned drop-down with materials and reports the user's pick through a callback. Both
 * the constructor and later updates go through setMaterials, which rebuilds the entries and
 * restores the choice by identifier, with m_filling keeping the callback quiet meanwhile.
 */
#include "velmora_restaurant/stock/ui/material_picker.h"

#include "velmora_foundation/ui/choice_box.h"
#include "velmora_foundation/ui/dialog_frame.h"
#include "velmora_foundation/ui/flush_layout.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

namespace velmora {

MaterialPicker::MaterialPicker(QList<StockMaterial> materials, std::optional<QString> value,
                               std::function<void(const QString& id)> onChanged, const QString& label,
                               const QString& key, QString language, QWidget* parent)
    : QWidget(parent), m_onChanged(std::move(onChanged))
{
    QVBoxLayout* column = flushColumn(this, 6);
    QLabel* caption = DialogFrame::caption(language, label);
    caption->setParent(this);
    column->addWidget(caption);
    m_box = new ChoiceBox(this);
    m_box->setObjectName(key);
    // Long names are cut in the field, never widen the form.
    m_box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_box->setMinimumContentsLength(8);
    m_box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    column->addWidget(m_box);
    connect(m_box, &QComboBox::activated, this, [this](int index) {
        if (!m_filling && index >= 0 && m_onChanged)
            m_onChanged(m_box->itemData(index).toString());
    });
    setMaterials(std::move(materials), std::move(value));
}

void MaterialPicker::setMaterials(QList<StockMaterial> materials, std::optional<QString> value)
{
    m_filling = true;
    m_box->clear();
    // Stays -1, no choice, when there is no value or no material has it. For value "b" in the list
    // a, b, the box holds one entry when b is reached, so the index is 1.
    int chosen = -1;
    for (const StockMaterial& material : materials) {
        if (value && material.id == *value)
            chosen = m_box->count();
        m_box->addItem(material.name, material.id);
    }
    // Set in either case, because a box that was empty selects its first entry by itself when
    // items are added.
    m_box->setCurrentIndex(chosen);
    m_filling = false;
}

void MaterialPicker::setUnlistedName(const QString& name)
{
    // The box shows this text while its index is -1, so it may be set before or after
    // setMaterials.
    m_box->setPlaceholderText(name);
}

std::optional<QString> MaterialPicker::shown() const
{
    // Tested first, so that no choice is told apart from an empty identifier.
    if (m_box->currentIndex() < 0)
        return std::nullopt;
    return m_box->currentData().toString();
}

} // namespace velmora
