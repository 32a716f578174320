#pragma once

class QWidget;

namespace velmora {

// Keeps `pixels` free at the bottom of `page`'s layout, for the home's floating navigation on
// narrow windows, on top of the bottom margin the page's layout had of its own (0: that margin
// again). A page without a layout is left as it is.
void keepBottomRoom(QWidget* page, int pixels);

} // namespace velmora
