#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace velmora {

// The snack bar (key "plan-locked-snack") saying that the plan locks `feature`. With `onUnlock` it
// carries "Unlock all features" and stays until used or closed; without, it hides by itself.
// Nothing happens without a window to show it in.
void showPlanLockedSnack(QWidget* anchor, const QString& languageCode, const QString& feature,
                         std::function<void()> onUnlock);

} // namespace velmora
