#pragma once

#include "velmora_foundation/ui/shown_page_stack.h"

#include <QPointer>
#include <QString>

#include <functional>

namespace velmora {

class LockedFeatureView;
class PlanController;

// A home page behind the plan: the page itself, or the locked view of its feature while the plan
// controller says the feature is locked. The page stays alive (and its controller keeps running)
// while it is hidden, asking for no room.
class PlanGate : public ShownPageStack
{
    Q_OBJECT
    Q_DISABLE_COPY(PlanGate)

public:
    // Makes the locked view of a feature with the home's actions of the moment.
    using MakeLockedView = std::function<LockedFeatureView*(const QString& feature)>;

    // `plan` may be null (no gate then) and must outlive the gate.
    PlanGate(QString feature, QWidget* page, PlanController* plan, MakeLockedView makeLocked,
             QWidget* parent = nullptr);

    QWidget* page() const { return m_page; }
    bool showsLock() const { return m_locked != nullptr; }
    // Shows the page or the locked view as the plan says now. `actionsKey` names the actions the
    // locked view was made with: a view made for other actions is made again.
    void update(const QString& actionsKey);

private:
    QString m_feature;
    QWidget* m_page;
    QPointer<PlanController> m_plan;
    MakeLockedView m_makeLocked;
    LockedFeatureView* m_locked{nullptr};
    QString m_lockedFor;
};

} // namespace velmora
