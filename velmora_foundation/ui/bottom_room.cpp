#include "velmora_foundation/ui/bottom_room.h"

#include <QLayout>
#include <QVariant>
#include <QWidget>

namespace velmora {

namespace {
constexpr const char* kOwnBottom = "vmOwnBottomMargin";
}

void keepBottomRoom(QWidget* page, int pixels)
{
    QLayout* layout = page ? page->layout() : nullptr;
    if (!layout)
        return;
    QMargins margins = layout->contentsMargins();
    if (!page->property(kOwnBottom).isValid())
        page->setProperty(kOwnBottom, margins.bottom());
    const int bottom = page->property(kOwnBottom).toInt() + pixels;
    if (margins.bottom() == bottom)
        return;
    margins.setBottom(bottom);
    layout->setContentsMargins(margins);
}

} // namespace velmora
