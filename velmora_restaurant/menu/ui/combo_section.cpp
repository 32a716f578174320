#include "velmora_restaurant/menu/ui/combo_section.h"

#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/menu/domain/item_draft.h"
#include "velmora_restaurant/menu/l10n/item_edit_texts.h"
#include "velmora_restaurant/menu/ui/component_card.h"
#include "velmora_restaurant/menu/ui/editor_controls.h"
#include "velmora_restaurant/menu/ui/menu_switch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

ComboSection::ComboSection(ItemDraft& draft, QWidget* parent)
    : QWidget(parent), m_draft(draft), m_cards(new QVBoxLayout), m_rows(m_cards)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto* top = new QHBoxLayout;
    top->setSpacing(12);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_title = WidgetStyle::label(this);
    m_subtitle = WidgetStyle::label(this);
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    m_switch = new MenuSwitch(this);
    m_switch->setObjectName(QString::fromLatin1(switchKey));
    top->addLayout(texts, 1);
    top->addWidget(m_switch, 0, Qt::AlignVCenter);
    column->addLayout(top);

    m_components = new QWidget(this);
    auto* inner = new QVBoxLayout(m_components);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(10);
    m_heading = WidgetStyle::label(m_components);
    inner->addWidget(m_heading);
    m_cards->setSpacing(10);
    inner->addLayout(m_cards);
    m_add = editor_controls::addButton(QString::fromLatin1(addKey), m_components);
    inner->addWidget(m_add, 0, Qt::AlignLeading);
    column->addWidget(m_components);

    connect(m_switch, &QAbstractButton::clicked, this, [this](bool on) {
        m_draft.isCombo = on;
        if (on && m_draft.components.isEmpty())
            m_draft.components = {DraftComponent{}, DraftComponent{}};
        emit changed();
    });
    connect(m_add, &QPushButton::clicked, this, [this] {
        if (m_draft.components.size() >= ItemDraft::maxComponents)
            return;
        m_draft.components.append(DraftComponent{});
        emit changed();
    });
}

void ComboSection::refresh(const QString& languageCode, bool enabled, bool newItem)
{
    using namespace item_edit_texts;
    WidgetStyle::setText(m_title, combo.pick(languageCode));
    WidgetStyle::setTextStyle(m_title, vm(this).text, languageCode, VmTextRole::titleSmall, true);
    WidgetStyle::setText(m_subtitle, comboHint.pick(languageCode));
    editor_controls::styleHint(m_subtitle, languageCode);
    m_switch->setChecked(m_draft.isCombo);
    m_switch->setAccessibleName(combo.pick(languageCode));
    WidgetStyle::setEnabled(m_switch, enabled && newItem);

    WidgetStyle::setVisible(m_components, m_draft.isCombo);
    WidgetStyle::setText(m_heading, components.pick(languageCode));
    editor_controls::styleHeading(m_heading, languageCode);
    m_rows.sync(
        rowUids(m_draft.components),
        [this](const QString& uid) {
            auto* card = new ComponentCard(m_draft, uid, m_components);
            connect(card, &ComponentCard::removed, this, &ComboSection::changed);
            return card;
        },
        [&](QWidget* card, int position) {
            static_cast<ComponentCard*>(card)->refresh(position, languageCode, enabled);
        });
    editor_controls::restyleAdd(m_add, addComponent.pick(languageCode), languageCode,
                                enabled && m_draft.components.size() < ItemDraft::maxComponents);
}

} // namespace velmora
