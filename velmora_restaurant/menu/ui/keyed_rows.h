#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

class QBoxLayout;
class QWidget;

namespace velmora {

// The cards of a draft's rows in a layout, one per row key (uid): a row that stays keeps its card,
// with its typed text, focus and cursor, wherever it moves; a new row gets a new card; the card of
// a removed row goes. Typed text never passes from one row to another.
class KeyedRows
{
public:
    // Cards go into `layout` from position `first` on.
    explicit KeyedRows(QBoxLayout* layout, int first = 0) : m_layout(layout), m_first(first) {}

    // Shows one card per key, in order: `make` builds a missing one, `update` brings each up to date
    // with its position.
    void sync(const QStringList& keys, const std::function<QWidget*(const QString& key)>& make,
              const std::function<void(QWidget* card, int position)>& update);
    QWidget* card(const QString& key) const { return m_cards.value(key); }

private:
    QBoxLayout* m_layout;
    int m_first;
    QHash<QString, QWidget*> m_cards;
};

} // namespace velmora
