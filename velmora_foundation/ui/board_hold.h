#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

class QWidget;

namespace velmora {

class HoverWatch;

// Keeps a board (the order board, a column of the kitchen display) still under the user's
// pointer. While the pointer is over the board, each of its lists (a section's orders, the order
// events, a column's tickets) keeps showing what it showed, in the same places: an item that
// arrives waits, counted, and one that left stays where it was, marked gone (it is shown faded and
// takes no press, since its action no longer applies). So nothing slides under the pointer between
// aiming and clicking. Everything shows as it is once the pointer leaves. Items that stay in their
// list are not held: their changes show at once.
//
// The pointer's presence counts, not its motion (HoverWatch): a board shown under a pointer at rest
// holds too, and where the pointer is, is asked again each time a list would show.
class BoardHold : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(BoardHold)

public:
    // What one list shows.
    struct Shown
    {
        // Top to bottom.
        QStringList keys;
        // Those of `keys` no longer in the list.
        QSet<QString> gone;
        // Items of the list not shown yet.
        qsizetype waiting{0};

        bool operator==(const Shown&) const = default;
    };

    explicit BoardHold(QObject* parent = nullptr);

    // The pointer over `area` (or over one of its children) holds the board, for as long as both
    // live.
    void watch(QWidget* area);
    // Whether the pointer is over the board now: asked of the pointer itself where an area is
    // watched.
    bool isPointed();
    // The pointer came over the board, or left it.
    void setPointed(bool pointed);

    // What the list named `list` shows now that its items are `wanted` (keys, in the board's order).
    Shown show(const QString& list, const QStringList& wanted);
    // The items of a list as it shows them, in the order of `shown`: each as it is now (in `now`),
    // or, for one that left, as it was shown before (in `before`). `keyOf` gives an item's key.
    template <class T, class KeyOf>
    static QList<T> itemsShown(const Shown& shown, const QList<T>& now, const QList<T>& before, KeyOf keyOf)
    {
        QHash<QString, const T*> byKey;
        for (const T& item : before)
            byKey.insert(keyOf(item), &item);
        for (const T& item : now)
            byKey.insert(keyOf(item), &item);
        QList<T> items;
        items.reserve(shown.keys.size());
        for (const QString& key : shown.keys) {
            if (const T* item = byKey.value(key))
                items.append(*item);
        }
        return items;
    }
    // Every list shows its items as they are at its next show(): the board was hidden or laid out
    // anew, so what it showed before is no longer under the pointer.
    void forget();

Q_SIGNALS:
    // The pointer left the board: what waited is to show.
    void released();

private:
    QPointer<HoverWatch> m_watch;
    bool m_pointed{false};
    QHash<QString, QStringList> m_shown;
};

} // namespace velmora
