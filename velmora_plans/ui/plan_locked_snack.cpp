/*
 * Words the notice for a locked feature in the given language and passes it to the shared notice
 * widget.
 */
#include "velmora_plans/ui/plan_locked_snack.h"

#include "velmora_foundation/ui/notice.h"
#include "velmora_plans/l10n/plan_strings.h"

namespace velmora {

void showPlanLockedSnack(QWidget* anchor, const QString& languageCode, const QString& feature,
                         std::function<void()> onUnlock)
{
    if (!anchor)
        return;
    const PlanStrings strings = PlanStrings::of(languageCode);
    const QString text = strings.t(u"lockedSnack", {{QStringLiteral("feature"), strings.feature(feature)}});
    std::optional<Notice::Action> action;
    // Without a handler the action stays empty. The handler is moved from here, so it can't be
    // used afterwards.
    if (onUnlock)
        action = Notice::Action{strings.t(u"unlock"), std::move(onUnlock), true};
    Notice::show(anchor, text, QStringLiteral("plan-locked-snack"), std::move(action));
}

} // namespace velmora
