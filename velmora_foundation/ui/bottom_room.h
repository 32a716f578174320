#pragma once

class QWidget;

namespace velmora {

// Keeps `pixels` free at the bottom of `page`'s layout, for the home's floating navigation on
// narrow windows, on top of the bottom margin the page's layout had of its own (0: that margin
// again). A page without a layout is left as it is.
void keepBottomRoom(QWidget* page, int pixels);

// Marks `bar` as floating over the foot of its window's pages (the home's navigation on narrow
// windows): while it shows, the window's notices sit above it, as the pages end above it.
void markFloatingFoot(QWidget* bar);
// How much of the foot of `window` the shown floating bars take, from the top of the highest one to
// the window's bottom edge; 0 when none shows.
int floatingFootRoom(const QWidget* window);

} // namespace velmora
