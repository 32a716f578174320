#pragma once

#include <QObject>
#include <QPoint>

#include <functional>

class QWidget;

namespace velmora {

// Tells whether the user's pointer is over a widget (or over one of its children). Its presence
// counts, not its motion: a widget that appears under a pointer at rest (the board at start, the
// board again once a page or a dialog over it closed) is pointed at, for a click may follow at
// once. The pointer counts only where a press would reach the widget: not while a popup or a modal
// dialog is open, nor where another window lies over it, nor over a widget of the window that is
// not inside it. The watch looks again whenever the widget is shown, entered or left, its window
// becomes active or is no longer blocked, the pointer moves over the window, and whenever check()
// is called: before what waits for the pointer is shown, ask where the pointer really is.
class HoverWatch : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(HoverWatch)

public:
    // Watches `area`, which owns the watch; `report` hears each change.
    HoverWatch(QWidget* area, std::function<void(bool over)> report);

    // Asks where the pointer is now; reports a change, and returns whether it is over the area.
    bool check();
    bool isOver() const { return m_over; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether a press at `global` (screen coordinates) would reach the area. `windowHit`: the window
    // system told the area's window of the pointer there, so nothing else lies over it.
    bool reaches(QPoint global, bool windowHit) const;
    void setOver(bool over);

    QWidget* m_area;
    std::function<void(bool over)> m_report;
    bool m_over{false};
};

} // namespace velmora
