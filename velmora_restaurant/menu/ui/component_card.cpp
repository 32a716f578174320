/*
 * Shows one component of the draft in a card and writes edits back to it. The fields are filled
 * once, in the constructor; after that text flows only from the fields to the draft, and refresh()
 * changes just keys, labels and the enabled state. The remove button deletes the component from
 * the draft and emits removed(), leaving the card itself for its owner to take away.
 */
#include "velmora_restaurant/menu/ui/component_card.h"

#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/menu/domain/item_draft.h"
#include "velmora_restaurant/menu/l10n/item_edit_texts.h"
#include "velmora_restaurant/menu/ui/draft_text_field.h"
#include "velmora_restaurant/menu/ui/editor_controls.h"
#include "velmora_restaurant/menu/ui/name_trio.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora {

ComponentCard::ComponentCard(ItemDraft& draft, const QString& uid, QWidget* parent)
    : QFrame(parent), m_draft(draft), m_uid(uid)
{
    setObjectName(QStringLiteral("component-card/") + uid);
    WidgetStyle::setKind(this, QStringLiteral("card"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(8);
    m_names = new NameTrio({}, this);
    column->addWidget(m_names);
    auto* row = new QHBoxLayout;
    m_qty = new DraftTextField({}, DraftTextField::Mode::digits, 2, 1, this);
    m_qty->setMaximumWidth(220);
    m_remove = editor_controls::removeButton({}, this);
    row->addWidget(m_qty, 1);
    row->addStretch(1);
    row->addWidget(m_remove, 0, Qt::AlignBottom);
    column->addLayout(row);

    // Filling the fields before the edited signals are connected keeps these first values from
    // being written back to the draft. If no component has this uid, the fields keep their initial
    // state.
    if (const DraftComponent* component = findRow(m_draft.components, m_uid)) {
        m_names->setValues(component->nameAr, component->nameFr, component->nameEn);
        m_qty->setValue(component->qty);
    }
    connect(m_names, &NameTrio::edited, this, [this](const QString& ar, const QString& fr, const QString& en) {
        // The component is searched for at each edit, since a stored pointer could dangle once the
        // list grows or shrinks. An edit that arrives after the component was removed finds
        // nothing and is dropped.
        if (DraftComponent* component = findRow(m_draft.components, m_uid)) {
            component->nameAr = ar;
            component->nameFr = fr;
            component->nameEn = en;
        }
    });
    connect(m_qty, &DraftTextField::edited, this, [this](const QString& text) {
        if (DraftComponent* component = findRow(m_draft.components, m_uid))
            component->qty = text;
    });
    connect(m_remove, &QToolButton::clicked, this, [this] {
        // The draft is changed before the signal goes out, so a listener that rebuilds its rows
        // from the draft no longer finds this one.
        m_draft.components.removeIf([this](const DraftComponent& component) { return component.uid == m_uid; });
        emit removed();
    });
}

void ComponentCard::refresh(int position, const QString& languageCode, bool enabled)
{
    // The position goes into the keys only; which component is edited depends on m_uid. When the
    // row at 0 is removed, the card that was at 1 must be refreshed with 0: its quantity key turns
    // from "component-qty-1" into "component-qty-0" while it still edits its own component.
    const QString i = QString::number(position);
    // The keys put the position after the language: "component-name-ar-0".
    m_names->setKeys(QStringLiteral("component-name-ar-") + i, QStringLiteral("component-name-fr-") + i,
                     QStringLiteral("component-name-en-") + i);
    m_qty->setKey(QStringLiteral("component-qty-") + i);
    m_remove->setObjectName(QStringLiteral("remove-component-") + i);
    using namespace item_edit_texts;
    const QString name = componentName.pick(languageCode);
    m_names->setLabels(editor_controls::nameLabel(name, nameAr.pick(languageCode)),
                       editor_controls::nameLabel(name, nameFr.pick(languageCode)),
                       editor_controls::nameLabel(name, nameEn.pick(languageCode)), languageCode);
    m_qty->setLabel(quantity.pick(languageCode), languageCode);
    editor_controls::restyleRemove(m_remove, languageCode, enabled);
    WidgetStyle::setEnabled(m_names, enabled);
    WidgetStyle::setEnabled(m_qty, enabled);
}

} // namespace velmora
