#pragma once

#include "velmora_restaurant/menu/ui/keyed_rows.h"

#include <QWidget>

class QPushButton;
class QVBoxLayout;

namespace velmora {

struct ItemDraft;

// The option groups of the draft: one card per group, bound to it by uid, and "Add group" while
// fewer than twenty. A new group comes with one free option.
class GroupsEditor : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(GroupsEditor)

public:
    static constexpr const char* addKey = "add-group";

    explicit GroupsEditor(ItemDraft& draft, QWidget* parent = nullptr);

    void refresh(const QString& languageCode, bool enabled);

signals:
    // A group or an option was added or removed.
    void changed();

private:
    ItemDraft& m_draft;
    QVBoxLayout* m_column{nullptr};
    KeyedRows m_rows;
    QPushButton* m_add{nullptr};
};

} // namespace velmora
