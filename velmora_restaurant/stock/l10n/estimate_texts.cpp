#include "velmora_restaurant/stock/l10n/estimate_texts.h"

#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_restaurant/stock/l10n/stock_counts.h"

#include <cmath>

namespace velmora {

QString estimateRealText(double value)
{
    // Adding zero turns -0 into 0, which would otherwise show a minus sign.
    const double shown = value + 0.0;
    const bool whole = std::isfinite(shown) && shown == std::trunc(shown);
    QString text = QString::number(shown, 'f', whole ? 0 : 1);
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return ltrIsolate(text);
}

QString estimateDaysText(const QString& language, double days)
{
    // The words follow the figure as it reads: 1,96 shows as 2,0 and takes the form of 2.
    const double shown = std::isfinite(days) && days != std::trunc(days) ? std::round(days * 10) / 10 : days;
    return stock_counts::lastsDays.fillShown(language, shown, estimateRealText(days));
}

} // namespace velmora
