#pragma once

class QWidget;

namespace velmora {

// Takes a part of a screen out of its window at once and deletes it on the next turn of the event
// loop. For what a screen rebuilds when a controller changes: the change may come from a click on
// one of the part's own controls, whose handler is still running while the screen rebuilds.
// Hidden and without a parent from here on, the old part is never what a lookup by key finds.
void discardLater(QWidget* widget);

} // namespace velmora
