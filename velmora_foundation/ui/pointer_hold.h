#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QWidget>

class QTimer;
class QWindow;

namespace velmora {

// Whether the user is pointing at an area of the screen, so that what the area shows may wait
// before it moves: a card or an entry must not slide away between the moment the user aims and the
// moment they click. The pointer holds the area while a button is down on it, or for a short while
// after it last moved over it (a pointer left to rest does not hold the area for good). The owner
// holds such changes while isHeld() and applies them on released(): the pointer left the area, or
// rested long enough.
class PointerHold : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(PointerHold)

public:
    static constexpr int restMs = 1500;

    // Watches `area`, which owns the hold.
    explicit PointerHold(QWidget* area, int rest = restMs);

    bool isHeld() const;

signals:
    void released();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool pointerInside() const;
    void watchWindow();
    void release();

    QPointer<QWidget> m_area;
    QPointer<QWindow> m_window;
    QTimer* m_rest;
    QElapsedTimer m_sinceMove;
    QPointF m_pointer;
    bool m_known{false};
    bool m_pressed{false};
    bool m_wasHeld{false};
};

} // namespace velmora
