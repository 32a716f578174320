#pragma once

#include "velmora_restaurant/menu/ui/draft_text_field.h"

#include <QString>
#include <QWidget>

#include <functional>

class QToolButton;

namespace velmora {

class NameTrio;

// The card of one named row of the draft (a size, an option, a combo component): its three names,
// one more field (a price or a quantity) and a remove button. It finds its row again on every
// change, by the row's uid, so it writes into that row wherever the row moved; the owner gives the
// keys and labels of the position the row stands at.
class RowCard : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(RowCard)

public:
    // The texts of the row, or none once the row is gone.
    struct Texts
    {
        QString* ar{nullptr};
        QString* fr{nullptr};
        QString* en{nullptr};
        QString* value{nullptr};
    };
    using Find = std::function<Texts()>;

    // `remove` takes the row out of the draft. A boxed card is outlined (an option inside its
    // group); otherwise it is a card of the page.
    RowCard(const QString& key, Find find, std::function<void()> remove, DraftTextField::Mode mode, int maxLength,
            bool boxed, QWidget* parent = nullptr);

    NameTrio* names() const { return m_names; }
    DraftTextField* field() const { return m_field; }
    void setRemoveKey(const QString& key);
    void refresh(const QString& languageCode, bool enabled);

signals:
    void removed();

private:
    Find m_find;
    NameTrio* m_names{nullptr};
    DraftTextField* m_field{nullptr};
    QToolButton* m_remove{nullptr};
};

} // namespace velmora
