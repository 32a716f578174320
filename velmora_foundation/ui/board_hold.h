#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <chrono>

class QWidget;

namespace velmora {

class Clock;
class HoverWatch;

// Keeps a board (the order board, a column of the kitchen display) still under the user's
// pointer. While the pointer is over the board, each of its lists (a section's orders, the order
// events, a column's tickets) keeps showing what it showed, in the same places: an item that
// arrives waits, counted, and one that left stays where it was, marked gone (it is shown faded and
// takes no press, since its action no longer applies). So nothing slides under the pointer between
// aiming and clicking. Everything shows as it is once the hold ends (below). Items that stay in
// their list are not held: their changes show at once.
//
// The pointer's presence starts a hold, not its motion (HoverWatch): a board shown under a pointer at
// rest holds too, and where the pointer is, is asked again each time a list would show. A hold lasts
// while a hand is on the pointer: it ends `handRests` after the last move, press, wheel turn or touch
// over the window, even where the pointer still rests on the board (a touch screen leaves the
// pointer where it tapped), and starts again at the next one. When a hold ends with something
// waiting, what then moves takes no press for `settling`: a press already on its way lands on
// nothing rather than on what came under it.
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

    // How long a hold outlasts the hand's last move, press, wheel turn or touch.
    static constexpr std::chrono::milliseconds handRests{std::chrono::seconds(3)};
    // How long what moved when a hold ended takes no press.
    static constexpr std::chrono::milliseconds settling{500};
    // How often a hold looks whether the hand has rested.
    static constexpr std::chrono::milliseconds restCheck{250};

    explicit BoardHold(QObject* parent = nullptr);

    // The time every hold goes by: the machine's, or the one given (tests move it by hand). None:
    // the machine's again.
    static void setClock(const Clock* clock);

    // The pointer over `area` (or over one of its children) holds the board, for as long as both
    // live; the hand's moves, presses, wheel turns and touches over its window keep the hold on.
    void watch(QWidget* area);
    // Whether the board holds now: the pointer is over it and the hand has not rested since. Asked
    // of the pointer itself where an area is watched.
    bool isPointed();
    // The pointer came over the board (a hold starts), or left it.
    void setPointed(bool pointed);
    // The hand moved, pressed, turned the wheel or touched: a hold lasts on, or starts again where
    // the pointer rests on the board.
    void stir();
    // Something of the board waits for the hold to end (show() tells it by itself): once it ends,
    // the board takes no press for a moment.
    void noteWaiting();
    // Whether a press on the board now lands on nothing: what waited showed a moment ago.
    bool isSettling() const;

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
    // The hold ended (the pointer left the board, or the hand rested): what waited is to show.
    void released();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static qint64 nowMs();
    // Ends the hold when the hand rested long enough.
    void checkRest();
    void end();
    bool inArea(const QObject* object) const;
    bool inWindow(const QObject* object) const;

    QPointer<HoverWatch> m_watch;
    QPointer<QWidget> m_area;
    // The pointer is over the board.
    bool m_over{false};
    // It rested there: the hold ended though the pointer stays.
    bool m_rested{false};
    // When the hand last stirred, or the hold started.
    qint64 m_stirredAt{0};
    bool m_waiting{false};
    // Presses on the board before this land on nothing.
    qint64 m_settledAt{0};
    // A press was kept from the board: its release is too.
    bool m_pressKept{false};
    QPointF m_lastMove;
    QTimer m_restTimer;
    QHash<QString, QStringList> m_shown;
};

} // namespace velmora
