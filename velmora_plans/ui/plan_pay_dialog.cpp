/*
 * Shows how and how much to pay for a plan, in a dialog run as a coroutine. The constructor fills
 * a shared dialog frame with one body text and gives the ask-agent button a result code of its
 * own. showPlanPayDialog opens the dialog, waits for that code and then calls the caller's
 * function. The dialog deletes itself on closing, so after the wait only the integer result is
 * used.
 */
#include "velmora_plans/ui/plan_pay_dialog.h"

#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/dialog_frame.h"
#include "velmora_foundation/ui/run_dialog.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_plans/domain/plan_format.h"
#include "velmora_plans/l10n/plan_strings.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

PlanPayDialog::PlanPayDialog(const QString& languageCode, bool offersAgent, const std::optional<PartnerPlan>& plan,
                             QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QString::fromLatin1(key));
    const PlanStrings strings = PlanStrings::of(languageCode);
    const qint64 min = plan ? plan->minPaymentMinor() : PartnerPlan::defaultMinPaymentMinor;
    DialogFrameOptions options;
    // The click handler below closes the dialog with askAgentResult instead. Qt's own codes are 0
    // for Rejected and 1 for Accepted, so 2 cannot be taken for either.
    options.confirmAccepts = false;
    options.confirmKey = QString::fromLatin1(askAgentKey);
    DialogFrame frame =
        DialogFrame::build(this, languageCode, strings.t(u"howToPay"), strings.t(u"close"),
                           offersAgent ? strings.t(u"askAgent") : QString(), QStringLiteral("plan-pay"), options);
    frame.content->addWidget(WidgetStyle::bidiText(
        this, strings.t(u"payBody", {{QStringLiteral("min"), PlanFormat::standard().money(languageCode, min)}}),
        vm(this).text, languageCode, VmTextRole::bodyMedium, false, QString::fromLatin1(bodyKey)));
    if (frame.cancel)
        frame.cancel->setObjectName(QString::fromLatin1(closeKey));
    if (frame.confirm) {
        frame.confirm->setVisible(offersAgent);
        connect(frame.confirm, &QPushButton::clicked, this, [this] { done(askAgentResult); });
    }
}

// The parameters are taken by value because the coroutine outlives the call: `onAskAgent` must
// still exist when the dialog closes, long after the caller's own variables may be gone.
QCoro::Task<> showPlanPayDialog(QWidget* parent, QString languageCode, std::function<void()> onAskAgent,
                                std::optional<PartnerPlan> plan)
{
    QPointer<PlanPayDialog> dialog = new PlanPayDialog(languageCode, bool(onAskAgent), plan, parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto shown = runDialog(dialog);
    const int result = co_await std::move(shown);
    if (result == PlanPayDialog::askAgentResult && onAskAgent)
        onAskAgent();
}

} // namespace velmora
