#include "velmora_restaurant/menu/ui/groups_editor.h"

#include "velmora_restaurant/menu/domain/item_draft.h"
#include "velmora_restaurant/menu/l10n/item_edit_texts.h"
#include "velmora_restaurant/menu/ui/editor_controls.h"
#include "velmora_restaurant/menu/ui/group_card.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

GroupsEditor::GroupsEditor(ItemDraft& draft, QWidget* parent)
    : QWidget(parent), m_draft(draft), m_column(new QVBoxLayout(this)), m_rows(m_column)
{
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(10);
    m_add = editor_controls::addButton(QString::fromLatin1(addKey), this);
    m_column->addWidget(m_add, 0, Qt::AlignLeading);
    connect(m_add, &QPushButton::clicked, this, [this] {
        if (m_draft.groups.size() >= ItemDraft::maxGroups)
            return;
        m_draft.groups.append(DraftGroup::withOneOption());
        emit changed();
    });
}

void GroupsEditor::refresh(const QString& languageCode, bool enabled)
{
    m_rows.sync(
        rowUids(m_draft.groups),
        [this](const QString& uid) {
            auto* card = new GroupCard(m_draft, uid, this);
            connect(card, &GroupCard::changed, this, &GroupsEditor::changed);
            return card;
        },
        [&](QWidget* card, int position) { static_cast<GroupCard*>(card)->refresh(position, languageCode, enabled); });
    editor_controls::restyleAdd(m_add, item_edit_texts::addGroup.pick(languageCode), languageCode,
                                enabled && m_draft.groups.size() < ItemDraft::maxGroups);
}

} // namespace velmora
