#pragma once

#include "velmora_foundation/ui/titled_page.h"

#include <QPointer>

#include <functional>

class QVBoxLayout;

namespace velmora {

class LocaleController;
class PlanController;

// The plan page (key "my-plan-page"): the current plan with its pay button, the plan's notices,
// the balances and lock date, the gifts, the offers, the trial, the paid features and which of
// them are locked, the payments and the terms. While no plan is known: progress, or the load
// error with Retry. Rebuilt at every change of the plan controller. Its refresh button and F5 read
// the plan again.
class MyPlanPage : public TitledPage
{
    Q_OBJECT
    Q_DISABLE_COPY(MyPlanPage)

public:
    static constexpr const char* key = "my-plan-page";
    static constexpr const char* backKey = "plan-back";
    static constexpr const char* retryKey = "plan-retry";
    static constexpr const char* loadErrorKey = "plan-load-error";
    static constexpr const char* loadingKey = "plan-loading";
    static constexpr const char* refreshKey = "plan-refresh";

    // The controller and the locale must outlive the page. `onBack` closes it (without one, back
    // closes it on its navigator).
    MyPlanPage(PlanController& plan, LocaleController& locale, std::function<void()> onAskAgent,
               std::function<void()> onBack, QWidget* parent = nullptr);

protected:
    void goBack() override;

private:
    void rebuild();
    void fillPlan(const QString& lang);
    void refresh();

    QPointer<PlanController> m_plan;
    LocaleController& m_locale;
    std::function<void()> m_onAskAgent;
    std::function<void()> m_onBack;
    QVBoxLayout* m_column{nullptr};
};

} // namespace velmora
