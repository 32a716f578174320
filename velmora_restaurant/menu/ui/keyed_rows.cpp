/*
 * Keeps one card per key in a run of a box layout, starting at m_first, so cards whose key remains
 * are reused and updated rather than made again.
 */
#include "velmora_restaurant/menu/ui/keyed_rows.h"

#include <QBoxLayout>
#include <QWidget>

namespace velmora {

void KeyedRows::sync(const QStringList& keys, const std::function<QWidget*(const QString& key)>& make,
                     const std::function<void(QWidget* card, int position)>& update)
{
    for (auto it = m_cards.begin(); it != m_cards.end();) {
        if (keys.contains(it.key())) {
            ++it;
            continue;
        }
        // Hidden at once, because deleteLater() destroys the card only after control returns to
        // the event loop.
        it.value()->hide();
        it.value()->deleteLater();
        m_layout->removeWidget(it.value());
        it = m_cards.erase(it);
    }
    for (int i = 0; i < keys.size(); ++i) {
        QWidget* card = m_cards.value(keys[i]);
        if (!card) {
            card = make(keys[i]);
            m_cards.insert(keys[i], card);
        }
        // The cards before `i` are already in place, and moving this one leaves them there.
        if (m_layout->indexOf(card) != m_first + i) {
            m_layout->removeWidget(card);
            m_layout->insertWidget(m_first + i, card);
        }
        update(card, i);
        card->show();
    }
}

} // namespace velmora
