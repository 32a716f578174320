#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

namespace velmora {

// Keeps the order board still under the user's pointer. While the pointer is over the board, each
// of its lists (a section's orders, the order events) keeps showing what it showed, in the same
// places: an order that arrives waits, counted, and one that left stays where it was, marked gone
// (it is shown faded and takes no press, since its action no longer applies). So nothing slides
// under the pointer between aiming and clicking. Everything shows as it is once the pointer
// leaves. Items that stay in their list are not held: their changes show at once.
//
// The board's widgets only report the pointer coming and going; the board asks what each list
// shows whenever it rebuilds.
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

    bool isPointed() const { return m_pointed; }
    // The pointer came over the board, or left it.
    void setPointed(bool pointed);

    // What the list named `list` shows now that its items are `wanted` (keys, in the board's order).
    Shown show(const QString& list, const QStringList& wanted);
    // Every list shows its items as they are at its next show(): the board was hidden or laid out
    // anew, so what it showed before is no longer under the pointer.
    void forget();

Q_SIGNALS:
    // The pointer left the board: what waited is to show.
    void released();

private:
    bool m_pointed{false};
    QHash<QString, QStringList> m_shown;
};

} // namespace velmora
