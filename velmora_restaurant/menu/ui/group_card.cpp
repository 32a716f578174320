/*
 * Edits one option group directly in the shared draft, finding the group by its uid at each use.
 * The constructor fills the fields and connects them, so typed text goes straight into the draft
 * without a changed() signal. Adding or removing an option, or removing the group, alters the
 * draft first and then emits changed(), which asks the owner to call refresh(). That call renames,
 * relabels and enables the controls and brings the option rows in line with the draft.
 */
#include "velmora_restaurant/menu/ui/group_card.h"

#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/menu/domain/item_draft.h"
#include "velmora_restaurant/menu/l10n/item_edit_texts.h"
#include "velmora_restaurant/menu/ui/draft_text_field.h"
#include "velmora_restaurant/menu/ui/editor_controls.h"
#include "velmora_restaurant/menu/ui/name_trio.h"
#include "velmora_restaurant/menu/ui/row_card.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

// m_rows takes the layout made for m_options, which works because the header declares m_options
// before m_rows: members are initialised in the order of declaration, not of this list. The draft
// is held by reference and must outlive the card.
GroupCard::GroupCard(ItemDraft& draft, const QString& uid, QWidget* parent)
    : VmCardFrame(parent), m_draft(draft), m_uid(uid), m_options(new QVBoxLayout), m_rows(m_options)
{
    setObjectName(QStringLiteral("group-card/") + uid);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(10);
    m_names = new NameTrio({}, this);
    column->addWidget(m_names);
    auto* limits = new QHBoxLayout;
    limits->setSpacing(12);
    // At most two digits fit, so 99 is the largest limit that can be typed. The keys stay empty
    // until refresh() knows the position.
    m_min = new DraftTextField({}, DraftTextField::Mode::digits, 2, 1, this);
    m_max = new DraftTextField({}, DraftTextField::Mode::digits, 2, 1, this);
    limits->addWidget(m_min, 1, Qt::AlignBottom);
    limits->addWidget(m_max, 1, Qt::AlignBottom);
    column->addLayout(limits);
    m_options->setSpacing(8);
    column->addLayout(m_options);
    auto* bottom = new QHBoxLayout;
    m_addOption = editor_controls::addButton({}, this);
    m_remove = WidgetStyle::button(nullptr, "text", this);
    bottom->addWidget(m_addOption);
    bottom->addStretch(1);
    bottom->addWidget(m_remove);
    column->addLayout(bottom);

    // The fields are filled before any of them is connected, so the first fill cannot be written
    // back as an edit. refresh() does not copy the names and limits again.
    if (const DraftGroup* group = findRow(m_draft.groups, m_uid)) {
        m_names->setValues(group->nameAr, group->nameFr, group->nameEn);
        m_min->setValue(group->min);
        m_max->setValue(group->max);
    }
    connect(m_names, &NameTrio::edited, this, [this](const QString& ar, const QString& fr, const QString& en) {
        // The group is looked up on every edit instead of being kept as a pointer, since adding or
        // removing groups can move the list's elements. If the group is gone, the edit is dropped.
        if (DraftGroup* group = findRow(m_draft.groups, m_uid)) {
            group->nameAr = ar;
            group->nameFr = fr;
            group->nameEn = en;
        }
    });
    connect(m_min, &DraftTextField::edited, this, [this](const QString& text) {
        // The limit is stored as text just as typed, possibly empty, and is not compared with the
        // other limit here.
        if (DraftGroup* group = findRow(m_draft.groups, m_uid))
            group->min = text;
    });
    connect(m_max, &DraftTextField::edited, this, [this](const QString& text) {
        if (DraftGroup* group = findRow(m_draft.groups, m_uid))
            group->max = text;
    });
    connect(m_addOption, &QPushButton::clicked, this, [this] {
        DraftGroup* group = findRow(m_draft.groups, m_uid);
        // The limit is tested here as well as in refresh(), because the button's enabled state is
        // only as recent as the last refresh.
        if (!group || group->options.size() >= ItemDraft::maxOptions)
            return;
        group->options.append(DraftOption{});
        emit changed();
    });
    connect(m_remove, &QPushButton::clicked, this, [this] {
        // Only the draft changes here; the card does not delete itself. Until its owner takes it
        // away, lookups by m_uid find nothing, and the handlers and refresh() do nothing.
        m_draft.groups.removeIf([this](const DraftGroup& group) { return group.uid == m_uid; });
        emit changed();
    });
}

void GroupCard::refresh(int position, const QString& languageCode, bool enabled)
{
    const DraftGroup* group = findRow(m_draft.groups, m_uid);
    if (!group)
        return;
    // Control names follow the position, while the card's own name and its data follow the uid.
    // When an earlier group goes, the same card stays and its controls are renamed here.
    const QString i = QString::number(position);
    m_names->setKeyPrefix(QStringLiteral("group-name-") + i);
    m_min->setKey(QStringLiteral("group-min-") + i);
    m_max->setKey(QStringLiteral("group-max-") + i);
    m_addOption->setObjectName(QStringLiteral("add-option-") + i);
    m_remove->setObjectName(QStringLiteral("remove-group-") + i);

    editor_controls::setRowLabels(m_names, item_edit_texts::groupName.pick(languageCode), languageCode);
    m_min->setLabel(item_edit_texts::groupMin.pick(languageCode), languageCode);
    m_max->setLabel(item_edit_texts::groupMax.pick(languageCode), languageCode);
    WidgetStyle::setEnabled(m_names, enabled);
    WidgetStyle::setEnabled(m_min, enabled);
    WidgetStyle::setEnabled(m_max, enabled);

    const auto make = [this](const QString& uid) {
        // Both callbacks below are handed to the row and may run long after this call, so they
        // copy the uids and refer only to the draft itself, not to locals of refresh().
        ItemDraft& draft = m_draft;
        const QString groupUid = m_uid;
        // The result points into the draft, so it holds only until the groups or options are next
        // added to or removed from. An option or group that is gone gives an empty Texts.
        const auto find = [&draft, groupUid, uid] {
            DraftGroup* owner = findRow(draft.groups, groupUid);
            DraftOption* option = owner ? findRow(owner->options, uid) : nullptr;
            return option ? RowCard::Texts{&option->nameAr, &option->nameFr, &option->nameEn, &option->price}
                          : RowCard::Texts{};
        };
        const auto remove = [&draft, groupUid, uid] {
            if (DraftGroup* owner = findRow(draft.groups, groupUid))
                owner->options.removeIf([&](const DraftOption& option) { return option.uid == uid; });
        };
        auto* row = new RowCard(QStringLiteral("option-row/") + uid, find, remove, DraftTextField::Mode::decimal, 16,
                                true, this);
        // The row's removal is passed on as the card's own changed(), the same signal that adding
        // an option sends.
        connect(row, &RowCard::removed, this, &GroupCard::changed);
        return row;
    };
    // It captures locals by reference and so must not be kept beyond this call. The cast holds
    // because the rows in m_rows come from `make`, which returns a RowCard.
    const auto update = [&](QWidget* widget, int j) {
        auto* row = static_cast<RowCard*>(widget);
        // For a group at position 2 and an option at position 1 this is "2-1", giving
        // "option-name-2-1" and "option-price-2-1".
        const QString at = i + u'-' + QString::number(j);
        row->names()->setKeyPrefix(QStringLiteral("option-name-") + at);
        row->field()->setKey(QStringLiteral("option-price-") + at);
        row->setRemoveKey(QStringLiteral("remove-option-") + at);
        editor_controls::setRowLabels(row->names(), item_edit_texts::optionName.pick(languageCode), languageCode);
        row->field()->setLabel(item_edit_texts::optionPrice.pick(languageCode), languageCode);
        row->refresh(languageCode, enabled);
    };
    // `group` is read again after this, so neither callback may add or remove groups or options.
    m_rows.sync(rowUids(group->options), make, update);

    editor_controls::restyleAdd(m_addOption, item_edit_texts::addOption.pick(languageCode), languageCode,
                                enabled && group->options.size() < ItemDraft::maxOptions);
    WidgetStyle::setText(m_remove, words::remove.pick(languageCode));
    m_remove->setIcon(Icons::icon(IconName::deleteForever, enabled ? vm(this).error : vm(this).textMuted));
    WidgetStyle::setEnabled(m_remove, enabled);
}

} // namespace velmora
