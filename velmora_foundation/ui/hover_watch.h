#pragma once

#include <QObject>
#include <QPoint>

#include <functional>

class QWidget;

namespace velmora {

// Tells whether the user points at a widget (or at one of its children): true once the pointer
// moves over it, false when it leaves or the widget is hidden. A widget that appears under a
// pointer at rest (a page shown after sign-in, a tab switched to by the keyboard) is not pointed
// at until the pointer moves: nobody is aiming at what they have not seen yet.
class HoverWatch : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(HoverWatch)

public:
    // Watches `area`, which owns the watch.
    HoverWatch(QWidget* area, std::function<void(bool over)> report);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setOver(bool over);

    QWidget* m_area;
    std::function<void(bool over)> m_report;
    bool m_over{false};
    // Where the pointer was last seen, on the screen.
    QPoint m_restingAt;
};

} // namespace velmora
