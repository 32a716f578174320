#pragma once

#include <QString>

namespace velmora {

// A figure of the estimate that the platform computes as a real (the days a stock lasts, the
// quantity used a day), as the estimate shows it: the whole digits of a whole value, else one
// decimal rounded, with "," as the decimal mark (1.5 -> "1,5", 1.96 -> "2,0", 3 -> "3"), kept left
// to right.
QString estimateRealText(double value);

// "Lasts {n} days" in the language, the days shown as estimateRealText() does and the words agreeing
// with the figure as shown.
QString estimateDaysText(const QString& language, double days);

} // namespace velmora
