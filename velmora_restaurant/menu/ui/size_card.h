#pragma once

#include <QFrame>
#include <QString>

class QToolButton;

namespace velmora {

class DraftTextField;
class NameTrio;
struct ItemDraft;

// The card of one size of the draft: its names, its price and a remove button. It is bound to the
// size's uid: whatever position the size comes to, the card writes into that size.
class SizeCard : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY(SizeCard)

public:
    SizeCard(ItemDraft& draft, const QString& uid, QWidget* parent = nullptr);

    void refresh(int position, const QString& languageCode, bool enabled);

signals:
    // The size was taken out of the draft.
    void removed();

private:
    ItemDraft& m_draft;
    QString m_uid;
    NameTrio* m_names{nullptr};
    DraftTextField* m_price{nullptr};
    QToolButton* m_remove{nullptr};
};

} // namespace velmora
