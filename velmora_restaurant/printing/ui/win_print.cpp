/*
 * Turns a device's printable area and resolution into the scale and page split that the print jobs
 * follow.
 */
#include "velmora_restaurant/printing/ui/win_print.h"

#include <algorithm>
#include <cmath>

namespace velmora {

int roundHalfAway(double value)
{
    return int(value < 0 ? -std::floor(-value + 0.5) : std::floor(value + 0.5));
}

PagePlan planPages(int horzRes, int vertRes, int dpi, double printableMm, int bitmapWidth, int bitmapHeight)
{
    PagePlan plan;
    plan.destWidth = roundHalfAway(printableMm / 25.4 * dpi);
    // 72 mm at 203 dpi gives 575 dots. A result of 0 also falls back to the full device width,
    // since a zero `scale` would be divided by below.
    if (plan.destWidth > horzRes || plan.destWidth < 1)
        plan.destWidth = horzRes;
    plan.left = (horzRes - plan.destWidth) / 2;
    plan.scale = double(plan.destWidth) / std::max(1, bitmapWidth);
    const double rows = std::floor(vertRes / plan.scale);
    plan.rowsPerPage = int(std::clamp(rows, 1.0, double(std::max(1, bitmapHeight))));
    return plan;
}

int PagePlan::rowsAt(int firstRow, int bitmapHeight) const
{
    return std::min(rowsPerPage, bitmapHeight - firstRow);
}

int PagePlan::destHeight(int rows) const
{
    return roundHalfAway(scale * rows);
}

} // namespace velmora
