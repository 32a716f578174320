/*
 * Page margins and floating bars are handled through dynamic properties set on the widgets
 * themselves, so nothing is stored here. One function rewrites a page's bottom margin; another
 * searches a window for marked bars and measures what they cover.
 */
#include "velmora_foundation/ui/bottom_room.h"

#include <QLayout>
#include <QPoint>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace velmora {

namespace {
constexpr const char* kOwnBottom = "vmOwnBottomMargin";
constexpr const char* kFloatingFoot = "vmFloatingFoot";
} // namespace

void keepBottomRoom(QWidget* page, int pixels)
{
    QLayout* layout = page ? page->layout() : nullptr;
    if (!layout)
        return;
    QMargins margins = layout->contentsMargins();
    // Stored on the first call only, or repeated calls would add up: 12 of its own plus 60 gives
    // 72 each time.
    if (!page->property(kOwnBottom).isValid())
        page->setProperty(kOwnBottom, margins.bottom());
    const int bottom = page->property(kOwnBottom).toInt() + pixels;
    if (margins.bottom() == bottom)
        return;
    margins.setBottom(bottom);
    layout->setContentsMargins(margins);
}

void markFloatingFoot(QWidget* bar)
{
    bar->setProperty(kFloatingFoot, true);
}

int floatingFootRoom(const QWidget* window)
{
    int room = 0;
    for (const QWidget* bar : window->findChildren<QWidget*>()) {
        if (!bar->property(kFloatingFoot).toBool() || !bar->isVisibleTo(window))
            continue;
        // A bar whose top is at 740 in a window 800 high takes 60.
        room = std::max(room, window->height() - bar->mapTo(window, QPoint(0, 0)).y());
    }
    return room;
}

} // namespace velmora
