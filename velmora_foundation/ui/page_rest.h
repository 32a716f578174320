#pragma once

#include <QEvent>
#include <QPixmap>

#include <functional>

class QPainter;
class QUrl;
class QWidget;

namespace velmora {

// A page whose tab was left a while ago rests: it stays, with everything the user sees and began
// there, and its parts let go of what they make again unseen when it is shown again (a picture
// decoded at its full size where the part keeps what it painted, tiles kept hidden for a scroll).
// A part that holds such things handles the event of `type()`; the others ignore it.
class PageRest
{
public:
    static QEvent::Type type();
    // Tells `page` and every widget in it that it rests, then gives the memory its parts freed back
    // to the system. The pictures and drawings of the pages on screen stay where they are kept.
    static void tell(QWidget* page);
};

// What a picture view of a resting page keeps: what it painted, at the size it had then. The
// picture itself goes, from the view and from the loader's memory; it is read again when the view
// is given another size, once, what was painted standing meanwhile.
class RestedPicture
{
public:
    // A transparent drawing of `view`'s size at its pixel ratio, drawn by `paint`.
    static QPixmap paintedAt(const QWidget* view, const std::function<void(QPainter&)>& paint);

    // Keeps `painted` and lets the loader forget the picture at `address`; the view then lets go of
    // its own copy.
    void rest(QPixmap painted, const QUrl& address);
    // Nothing is kept: the view is not resting, or its picture is back.
    bool isNull() const { return m_painted.isNull(); }
    // Whether a view now of `size` must read its picture again: it rests painted at another size
    // and is not already reading it. A yes counts as the reading started.
    bool needsReload(QSize size);
    // Draws what was kept, stretched over `target`.
    void paint(QPainter& painter, const QRect& target) const;
    // The picture is back, or cannot be had: what was painted goes.
    void clear();

private:
    QPixmap m_painted;
    bool m_reloading{false};
};

} // namespace velmora
