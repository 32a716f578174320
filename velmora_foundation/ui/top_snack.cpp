#include "velmora_foundation/ui/top_snack.h"

#include <limits>

namespace velmora {

namespace {
// From the window's top edge to the bar's lower edge.
constexpr int kFromTop = 110;
// A window no higher than this has no room above its foot.
constexpr int kLowWindow = 160;
constexpr int kMargin = 16;
} // namespace

int topSnackBottomMargin(int windowHeight)
{
    return windowHeight > kLowWindow ? windowHeight - kFromTop : kMargin;
}

Notice::Placement topSnackPlacement()
{
    Notice::Placement placement;
    placement.shownMs = kTopSnackMs;
    placement.sideMargin = kMargin;
    placement.maxWidth = std::numeric_limits<int>::max();
    placement.bottomMargin = &topSnackBottomMargin;
    return placement;
}

void showTopSnack(QWidget* context, const QString& text)
{
    Notice::show(context, text, QStringLiteral("pos-snack"), topSnackPlacement());
}

} // namespace velmora
