#pragma once

#include <QFrame>
#include <QString>

class QToolButton;

namespace velmora {

class DraftTextField;
class NameTrio;
struct ItemDraft;

// One component of a combo: its names, its quantity and a remove button, bound to its uid.
class ComponentCard : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY(ComponentCard)

public:
    ComponentCard(ItemDraft& draft, const QString& uid, QWidget* parent = nullptr);

    void refresh(int position, const QString& languageCode, bool enabled);

signals:
    void removed();

private:
    ItemDraft& m_draft;
    QString m_uid;
    NameTrio* m_names{nullptr};
    DraftTextField* m_qty{nullptr};
    QToolButton* m_remove{nullptr};
};

} // namespace velmora
