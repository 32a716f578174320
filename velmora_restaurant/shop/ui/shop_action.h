#pragma once

#include <qcoro/qcorotask.h>

#include <functional>

class QWidget;

namespace velmora {

class LocaleController;
class ShopController;

// Runs a shop action started from a control without waiting for it. When the platform refused
// it or could not be reached, a notice in `anchor`'s window tells why, in the language in force
// then; the control itself follows the shop controller. Pass the control's window as the anchor:
// the control may be rebuilt before the answer comes, even before `start` returns (a task runs
// at once up to its first pause), so the action is made here, once the anchor is known.
void launchShopAction(QWidget* anchor, ShopController& shop, LocaleController* locale,
                      const std::function<QCoro::Task<bool>()>& start);

} // namespace velmora
