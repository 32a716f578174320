#pragma once

#include <QFrame>
#include <QString>

class QToolButton;

namespace velmora {

class DraftTextField;
class NameTrio;
struct DraftOption;
struct ItemDraft;

// One option of an option group, in its own outlined box: its names, its surcharge and a remove
// button. Bound to the group's and the option's uids.
class OptionRow : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY(OptionRow)

public:
    OptionRow(ItemDraft& draft, const QString& groupUid, const QString& uid, QWidget* parent = nullptr);

    void refresh(int group, int position, const QString& languageCode, bool enabled);

signals:
    void removed();

private:
    DraftOption* option() const;

    ItemDraft& m_draft;
    QString m_groupUid;
    QString m_uid;
    NameTrio* m_names{nullptr};
    DraftTextField* m_price{nullptr};
    QToolButton* m_remove{nullptr};
};

} // namespace velmora
