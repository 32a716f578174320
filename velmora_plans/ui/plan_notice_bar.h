#pragma once

#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace velmora {

class LocaleController;
class PlanController;

// The home's plan banner (key "plan-notice-bar"): the plan's first notice as a compact row that
// opens the plan page, or nothing while no plan is known or it has no notice. Follows the plan
// controller and the language.
class PlanNoticeBar : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(PlanNoticeBar)

public:
    static constexpr const char* key = "plan-notice-bar";

    // The controller and the locale must outlive the bar.
    PlanNoticeBar(PlanController& plan, LocaleController& locale, std::function<void()> onOpen,
                  QWidget* parent = nullptr);

    void rebuild();

private:
    PlanController& m_plan;
    LocaleController& m_locale;
    std::function<void()> m_onOpen;
    QVBoxLayout* m_column{nullptr};
};

} // namespace velmora
