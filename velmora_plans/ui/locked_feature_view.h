#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace velmora {

class BidiText;
class LocaleController;
class PlanController;

// What a page whose feature the plan locks shows in its place (key "plan-locked-" + feature): a
// lock, which feature is locked and what opens it, "Unlock all features" (the plan page when the
// home gives it, else the "How do I pay?" dialog) and Retry (forgets the server's refusal and
// loads the plan again). Follows the plan controller and the language.
class LockedFeatureView : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(LockedFeatureView)

public:
    static constexpr const char* keyPrefix = "plan-locked-";
    static constexpr const char* titleKey = "locked-title";
    static constexpr const char* bodyKey = "locked-body";
    static constexpr const char* unlockKey = "locked-unlock";
    static constexpr const char* retryKey = "locked-retry";

    // The controller and the locale must outlive the view.
    LockedFeatureView(QString feature, PlanController& plan, LocaleController& locale, std::function<void()> onOpenPlan,
                      std::function<void()> onAskAgent, QWidget* parent = nullptr);

    const QString& feature() const { return m_feature; }

protected:
    // A view made before it reaches its page (the More page's locked entries) is polished again
    // there: it takes its look anew when shown.
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();
    void unlock();

    QString m_feature;
    PlanController& m_plan;
    LocaleController& m_locale;
    std::function<void()> m_onOpenPlan;
    std::function<void()> m_onAskAgent;
    QLabel* m_lock{nullptr};
    BidiText* m_title{nullptr};
    BidiText* m_body{nullptr};
    QPushButton* m_unlock{nullptr};
    QPushButton* m_retry{nullptr};
};

} // namespace velmora
