#pragma once

#include "velmora_plans/domain/partner_plan.h"

#include <QDialog>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace velmora {

// "How do I pay?" (key "plan-pay-dialog"): where and how much to pay, with Close and, when the
// home gives a way to reach the agent, "Ask your agent for help", which closes the dialog first.
class PlanPayDialog : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(PlanPayDialog)

public:
    static constexpr const char* key = "plan-pay-dialog";
    static constexpr const char* bodyKey = "plan-pay-body";
    static constexpr const char* closeKey = "plan-pay-close";
    static constexpr const char* askAgentKey = "plan-ask-agent";
    // The result code of "Ask your agent for help".
    static constexpr int askAgentResult = 2;

    // The least payment is the plan's, or 10000 DA without one.
    PlanPayDialog(const QString& languageCode, bool offersAgent, const std::optional<PartnerPlan>& plan,
                  QWidget* parent = nullptr);
};

// Opens the dialog over `parent` and completes when it closes; runs `onAskAgent` after it when
// that was chosen.
QCoro::Task<> showPlanPayDialog(QWidget* parent, QString languageCode, std::function<void()> onAskAgent,
                                std::optional<PartnerPlan> plan);

} // namespace velmora
