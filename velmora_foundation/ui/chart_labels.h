#pragma once

#include <QList>
#include <QRectF>

namespace velmora {

// A chart that paints its own labels along an axis (days, hours, weekdays) tells where it puts
// them, so that whoever checks the screen sees what a reader sees: the first label at the start of
// the chart's reading direction (its layout direction; a chart drawn left to right in every
// language sets it so), the last at its end, each inside the chart.
class ChartLabels
{
public:
    virtual ~ChartLabels() = default;

    // The boxes the labels are drawn in, in the widget's coordinates, in the order of what they
    // label: the first day, hour or weekday first.
    virtual QList<QRectF> labelRects() const = 0;

protected:
    ChartLabels() = default;
    ChartLabels(const ChartLabels&) = default;
    ChartLabels& operator=(const ChartLabels&) = default;
};

} // namespace velmora
