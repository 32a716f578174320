#pragma once

#include "velmora_foundation/ui/theme/vm_colors.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdlib>

namespace velmora::test {

// What lies beside a chart's line where it crosses the chart's marks (a net line over sales bars).
struct LineCrossings
{
    // How many columns of the picture the line crosses a mark in.
    int columns = 0;
    // The colours that lie beside the line there, each that reads below the least contrast asked,
    // as "line #rrggbb on #rrggbb (r:1) in n of m places".
    QStringList faint;
};

namespace line_checks {

// Whether `pixel` is `colour`, as antialiasing leaves a pixel the stroke covers whole.
inline bool isColour(QRgb pixel, const QColor& colour)
{
    constexpr int kTolerance = 8;
    return std::abs(qRed(pixel) - colour.red()) <= kTolerance &&
           std::abs(qGreen(pixel) - colour.green()) <= kTolerance &&
           std::abs(qBlue(pixel) - colour.blue()) <= kTolerance;
}

} // namespace line_checks

// Where a line drawn in `line` crosses marks drawn in `mark` in `image` (as the user sees it, on its
// card), the contrast between the line and what lies right beside it: the mark itself when the line
// is drawn straight on it, the card when a gap or halo parts them. Column by column: a run of the
// line's colour with the mark's colour a few pixels above and below it is a crossing, and the
// colours two pixels past the run's ends, past the run's antialiased edge, are what lies beside
// the line. A colour found in at least a fifth of the places that reads below `minimum` is faint.
inline LineCrossings lineCrossings(const QImage& picture, const QColor& line, const QColor& mark, double minimum = 3.0)
{
    // How far from the line a mark it crosses may start: its width, a gap and an antialiased edge.
    constexpr int kReach = 8;
    constexpr int kBeside = 2;
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const auto markWithin = [&](int x, int from, int step) {
        for (int i = 1; i <= kReach; ++i) {
            const int y = from + step * i;
            if (y < 0 || y >= image.height())
                return false;
            if (line_checks::isColour(image.pixel(x, y), mark))
                return true;
        }
        return false;
    };
    LineCrossings found;
    QHash<QRgb, int> beside;
    int places = 0;
    for (int x = 0; x < image.width(); ++x) {
        bool crossed = false;
        for (int y = 0; y < image.height(); ++y) {
            if (!line_checks::isColour(image.pixel(x, y), line))
                continue;
            const int start = y;
            while (y + 1 < image.height() && line_checks::isColour(image.pixel(x, y + 1), line))
                ++y;
            const int end = y;
            if (!markWithin(x, start, -1) || !markWithin(x, end, 1))
                continue;
            crossed = true;
            for (const int at : {start - kBeside, end + kBeside}) {
                if (at >= 0 && at < image.height()) {
                    ++beside[image.pixel(x, at) | 0xFF000000u];
                    ++places;
                }
            }
        }
        found.columns += crossed ? 1 : 0;
    }
    for (auto it = beside.cbegin(); it != beside.cend(); ++it) {
        const double ratio = VmColors::contrastRatio(line, QColor(it.key()));
        if (it.value() * 5 >= places && ratio < minimum) {
            found.faint.append(QStringLiteral("line %1 on %2 (%3:1) in %4 of %5 places")
                                   .arg(line.name(), QColor(it.key()).name())
                                   .arg(ratio, 0, 'f', 2)
                                   .arg(it.value())
                                   .arg(places));
        }
    }
    return found;
}

} // namespace velmora::test
