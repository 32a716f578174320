#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace velmora {

class LockedFeatureView;
class PlanController;
class PlanGate;
struct HomeContext;

// The plan's side of the home: the gates of the pages a plan may lock, the locked view with the
// actions this user has, the locked snack of a new lock, the plan page and the agent's help the plan
// screens open. Without a plan controller nothing is gated.
class PlanGates : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(PlanGates)

public:
    // `context` outlives this; its home is the parent.
    explicit PlanGates(HomeContext& context);

    PlanController* plan() const;
    // `page` behind the gate of `feature`; `page` itself when the feature is empty or no plan exists.
    QWidget* gate(const QString& feature, const QString& key, QWidget* page, QWidget* parent);
    // `page`, or the locked view in its place while the plan locks `feature` now.
    QWidget* gated(const QString& feature, QWidget* page);
    // Shows each gated page or its locked view as the plan says now.
    void updateGates();
    LockedFeatureView* lockedView(const QString& feature);

protected:
    // The home showing again announces a lock that came while a page covered it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onPlanChanged();
    void announce();
    bool manages() const;

    HomeContext& m_context;
    QList<PlanGate*> m_gates;
    // The home, watched for showing again: the context goes before the home's last events.
    QWidget* m_home{nullptr};
    // The lock taken from the plan, until the home is seen to announce it.
    std::optional<QString> m_unannounced;
};

} // namespace velmora
