#pragma once

#include "velmora_restaurant/menu/ui/keyed_rows.h"

#include "velmora_foundation/ui/style_kinds.h"

#include <QFrame>
#include <QString>

class QPushButton;
class QVBoxLayout;

namespace velmora {

class DraftTextField;
class NameTrio;
struct ItemDraft;

// The card of one option group: its names, the fewest and the most options a customer picks, its
// options, "Add option" and "Remove" for the whole group. Bound to the group's uid.
class GroupCard : public VmCardFrame
{
    Q_OBJECT
    Q_DISABLE_COPY(GroupCard)

public:
    GroupCard(ItemDraft& draft, const QString& uid, QWidget* parent = nullptr);

    void refresh(int position, const QString& languageCode, bool enabled);

signals:
    // An option was added or removed, or the group was taken out of the draft.
    void changed();

private:
    ItemDraft& m_draft;
    QString m_uid;
    NameTrio* m_names{nullptr};
    DraftTextField* m_min{nullptr};
    DraftTextField* m_max{nullptr};
    QVBoxLayout* m_options{nullptr};
    KeyedRows m_rows;
    QPushButton* m_addOption{nullptr};
    QPushButton* m_remove{nullptr};
};

} // namespace velmora
