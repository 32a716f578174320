/*
 * Keeps a list of option group cards in step with the groups of the draft. refresh() gives the
 * base list the current uids and two callbacks, one that makes a card for a uid and one that
 * updates a card at its position. A change in a card is passed on as a change of the list.
 */
#include "velmora_restaurant/menu/ui/groups_editor.h"

#include "velmora_restaurant/menu/domain/item_draft.h"
#include "velmora_restaurant/menu/l10n/item_edit_texts.h"
#include "velmora_restaurant/menu/ui/group_card.h"

namespace velmora {

GroupsEditor::GroupsEditor(ItemDraft& draft, QWidget* parent)
    : RowList(
          QString::fromLatin1(addKey),
          [&draft] {
              // The base class is built before m_draft, so the callback uses the constructor's
              // reference to the draft. The limit is checked here too, not just through the
              // button's state in refresh().
              if (draft.groups.size() < ItemDraft::maxGroups)
                  draft.groups.append(DraftGroup::withOneOption());
          },
          parent),
      m_draft(draft)
{
}

void GroupsEditor::refresh(const QString& languageCode, bool enabled)
{
    const auto make = [this](const QString& uid) {
        auto* card = new GroupCard(m_draft, uid, this);
        connect(card, &GroupCard::changed, this, &RowList::changed);
        return card;
    };
    const auto update = [&](QWidget* card, int position) {
        static_cast<GroupCard*>(card)->refresh(position, languageCode, enabled);
    };
    RowList::refresh(rowUids(m_draft.groups), make, update, item_edit_texts::addGroup.pick(languageCode), languageCode,
                     enabled && m_draft.groups.size() < ItemDraft::maxGroups);
}

} // namespace velmora
