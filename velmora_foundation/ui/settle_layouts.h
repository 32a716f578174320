#pragma once

namespace velmora {

// Lays out now everything that showing or changing widgets asked to lay out later, so that the
// next frame shows the final places and sizes. A layout that settles may change what its parent's
// layout or a scrolling view around it needs, which asks that one to settle in turn, one level of
// widgets a round: rounds run until one settles nothing more.
void settleLayouts();

} // namespace velmora
