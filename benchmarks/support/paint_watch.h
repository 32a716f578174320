#pragma once

#include <QObject>
#include <QRegion>

class QWidget;

namespace velmora::bench {

// What the window system really repaints of `root` (the widgets inside it whose paint events come,
// and the part of `root` they cover) and the time its window's frames take to paint, from the
// moment it is made or reset: the figures of a redraw as the user's screen gets it, not of a widget
// painted on request.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(QWidget* root);
    ~PaintWatch() override;

    void reset();
    int widgets() const { return m_widgets; }
    // The share of `root`'s area repainted, 0 to 1, and that part of `root`.
    double share() const;
    const QRegion& region() const { return m_painted; }
    // The time spent painting the window's frames (each update request of its window, whole).
    double frameMs() const { return m_frameMs; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_root;
    int m_widgets{0};
    QRegion m_painted;
    double m_frameMs{0};
    bool m_inFrame{false};
};

// Paints the next frame of `window` now, as the event loop does once the window system asks for
// it: what is posted is delivered (the layouts among it), then the window's update request paints
// what is due, and only that.
void deliverFrame(QWidget* window);

} // namespace velmora::bench
