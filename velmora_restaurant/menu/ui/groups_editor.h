#pragma once

#include "velmora_restaurant/menu/ui/row_list.h"

namespace velmora {

struct ItemDraft;

// The option groups of the draft: one card per group, bound to it by uid, and "Add group" while
// fewer than twenty. A new group comes with one free option.
class GroupsEditor : public RowList
{
    Q_OBJECT
    Q_DISABLE_COPY(GroupsEditor)

public:
    static constexpr const char* addKey = "add-group";

    explicit GroupsEditor(ItemDraft& draft, QWidget* parent = nullptr);

    void refresh(const QString& languageCode, bool enabled);

private:
    ItemDraft& m_draft;
};

} // namespace velmora
