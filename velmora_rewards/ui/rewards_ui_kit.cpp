/*
 * Builds percent text that keeps its order within right-to-left sentences.
 */
#include "velmora_rewards/ui/rewards_ui_kit.h"

#include "velmora_foundation/core/text/bidi_isolates.h"

namespace velmora::rewards_ui {

QString percentText(const QString& percent)
{
    // Inside the isolate, "%" stays right of the digits.
    return ltrIsolate(QString(percent + QLatin1Char('%')));
}

} // namespace velmora::rewards_ui
