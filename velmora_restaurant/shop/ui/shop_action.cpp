/*
 * Starts a shop action, waits for it in a task of its own and shows a notice if it failed with an
 * error. Success stays silent here.
 */
#include "velmora_restaurant/shop/ui/shop_action.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/notice.h"
#include "velmora_foundation/ui/plan_page_link.h"
#include "velmora_restaurant/shop/domain/shop_log_tag.h"
#include "velmora_restaurant/shop/state/shop_controller.h"
#include "velmora_restaurant/shop/ui/shop_formatting.h"

#include <QPointer>
#include <QWidget>

namespace velmora {

namespace {

// The pointers are held by value and turn null when their objects go, so a late answer with no
// window or shop left ends quietly.
QCoro::Task<> reportFailure(QPointer<QWidget> anchor, QPointer<ShopController> shop, QPointer<LocaleController> locale,
                            QCoro::Task<bool> action)
{
    const bool done = co_await std::move(action);
    // A refusal while another action ran leaves the error at none: nothing to tell.
    if (done || !anchor || !shop || shop->lastError() == ShopError::none)
        co_return;
    const QString language = shopLanguage(locale);
    // The error is read after the wait, since the action sets it. Only planLocked adds the link to
    // the plan page; other errors show their text alone.
    const ShopError error = shop->lastError();
    Notice::show(anchor, shopErrorText(language, error), QStringLiteral("shop-error"),
                 error == ShopError::planLocked ? PlanPageLink::noticeAction(anchor, language) : std::nullopt);
}

} // namespace

void launchShopAction(QWidget* anchor, ShopController& shop, LocaleController* locale,
                      const std::function<QCoro::Task<bool>()>& start)
{
    const QPointer<QWidget> guard(anchor);
    launchTask(reportFailure(guard, &shop, locale, start()), kShopLogTag, anchor);
}

} // namespace velmora
