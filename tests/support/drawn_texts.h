#pragma once

#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>

#include <functional>

class QPainter;
class QWidget;

namespace velmora::test {

// One run of text as a painter drew it: the characters of the run in their logical order, the box
// its glyphs take (the run's advance across, its ink up and down) and the part of the paper the
// painter let through (its clip; null when it had none), both in the coordinates of what was painted.
struct DrawnText
{
    QString text;
    QRectF box;
    // The height of its baseline: runs of one line share it.
    qreal baseline = 0;
    QRectF clip;
    QFont font;
};

// What `paint` draws with the painter it is given, on paper of `size` at `dpi` dots per inch: every
// run of visible text in the order it was painted (a run of direction marks alone shows nothing).
// Nothing else is kept: no pixels, no shapes.
QList<DrawnText> recordTexts(const QSize& size, int dpi, const std::function<void(QPainter&)>& paint);

// What `widget` itself paints (not its children), in its own coordinates: each run of text of its
// face, a view's visible rows when `widget` is a view's viewport, in painted order.
QList<DrawnText> drawnTexts(QWidget* widget);

// The text of `runs` as read: runs on one baseline make a line, each line's runs in the reading
// order of `rightToLeft`, the lines from the top down, joined by newlines.
QString readText(QList<DrawnText> runs, bool rightToLeft);

} // namespace velmora::test
