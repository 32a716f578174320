/*
 * Edits the combo part of an item draft: the switch that makes the item a combo and the list of
 * component cards below it. The switch and the add callback write into the draft, and the widgets
 * catch up when refresh() runs, which reads the draft again and hands the list the current uids
 * with one function to make a card and one to update it. The draft is held by reference and must
 * outlive the section.
 */
#include "velmora_restaurant/menu/ui/combo_section.h"

#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/menu/domain/item_draft.h"
#include "velmora_restaurant/menu/l10n/item_edit_texts.h"
#include "velmora_restaurant/menu/ui/editor_controls.h"
#include "velmora_restaurant/menu/ui/menu_switch.h"
#include "velmora_restaurant/menu/ui/name_trio.h"
#include "velmora_restaurant/menu/ui/row_card.h"
#include "velmora_restaurant/menu/ui/row_list.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace velmora {

ComboSection::ComboSection(ItemDraft& draft, QWidget* parent) : QWidget(parent), m_draft(draft)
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
    m_list = new RowList(
        QString::fromLatin1(addKey),
        [this] {
            // The same limit is passed to the list in refresh(), but that state is only as fresh
            // as the last refresh. Checking the size here as well keeps the draft within
            // maxComponents in between.
            if (m_draft.components.size() < ItemDraft::maxComponents)
                m_draft.components.append(DraftComponent{});
        },
        m_components);
    inner->addWidget(m_list);
    column->addWidget(m_components);

    // clicked comes from the user and not from setChecked(), so the setChecked() in refresh()
    // can't lead back into this handler and emit changed() again.
    connect(m_switch, &QAbstractButton::clicked, this, [this](bool on) {
        m_draft.isCombo = on;
        // Switching off touches only isCombo. With three components, off and on again finds the
        // list not empty and shows the same three rows; only an empty list is given its two blank
        // ones.
        if (on && m_draft.components.isEmpty())
            m_draft.components = {DraftComponent{}, DraftComponent{}};
        emit changed();
    });
    connect(m_list, &RowList::changed, this, &ComboSection::changed);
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
    const auto make = [this](const QString& uid) {
        // The two lambdas below live on in the card after this call. Capturing this local
        // reference by reference binds them to the draft itself, not to the local name, so they
        // stay valid for as long as the draft does.
        ItemDraft& draft = m_draft;
        // Looks the row up by uid on each call instead of keeping a pointer, because adding or
        // removing components can move the elements of the list. The pointers returned hold only
        // until the list next changes, and a uid without a row gives an empty Texts.
        const auto find = [&draft, uid] {
            DraftComponent* part = findRow(draft.components, uid);
            return part ? RowCard::Texts{&part->nameAr, &part->nameFr, &part->nameEn, &part->qty} : RowCard::Texts{};
        };
        const auto remove = [&draft, uid] {
            draft.components.removeIf([&](const DraftComponent& part) { return part.uid == uid; });
        };
        auto* card = new RowCard(QStringLiteral("component-card/") + uid, find, remove, DraftTextField::Mode::digits, 2,
                                 false, m_list);
        // Removal is reported as a change of the list, which the constructor already forwards, so
        // it reaches the owner by the same route as the list's other changes.
        connect(card, &RowCard::removed, m_list, &RowList::changed);
        return card;
    };
    // This lambda refers to locals of the running refresh(), so it may be called only until
    // refresh() returns. The cast holds because make, the one source of widgets for this list,
    // builds nothing but RowCard.
    const auto update = [&](QWidget* widget, int position) {
        auto* card = static_cast<RowCard*>(widget);
        const QString i = QString::number(position);
        // The position follows the language here: "component-name-ar-0".
        card->names()->setKeys(QStringLiteral("component-name-ar-") + i, QStringLiteral("component-name-fr-") + i,
                               QStringLiteral("component-name-en-") + i);
        card->field()->setKey(QStringLiteral("component-qty-") + i);
        card->setRemoveKey(QStringLiteral("remove-component-") + i);
        const QString name = componentName.pick(languageCode);
        card->names()->setLabels(editor_controls::nameLabel(name, nameAr.pick(languageCode)),
                                 editor_controls::nameLabel(name, nameFr.pick(languageCode)),
                                 editor_controls::nameLabel(name, nameEn.pick(languageCode)), languageCode);
        card->field()->setLabel(words::quantity.pick(languageCode), languageCode);
        card->field()->setMaximumWidth(240);
        card->refresh(languageCode, enabled);
    };
    // The last argument turns false once the draft holds maxComponents rows, even while the
    // section as a whole is enabled.
    m_list->refresh(rowUids(m_draft.components), make, update, addComponent.pick(languageCode), languageCode,
                    enabled && m_draft.components.size() < ItemDraft::maxComponents);
}

} // namespace velmora
