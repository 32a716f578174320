#pragma once

#include <QObject>
#include <QString>

namespace velmora {

// The process-wide channel on which the API client reports a feature the server refused as locked
// by the restaurant's plan. Delivery is synchronous: listeners (connected directly) run inside
// report(), so the caller of the refused request already finds the feature locked when its
// exception reaches it. Nothing is remembered: a listener hears only what is reported while it
// listens.
class PlanLockEvents : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(PlanLockEvents)

public:
    // The one instance, made on first use.
    static PlanLockEvents& instance();

    // Tells every listener of `feature`, refused on the call to `path` (encoded as sent; empty when
    // unknown); the empty feature is ignored.
    void report(const QString& feature, const QString& path = {});

signals:
    void locked(const QString& feature, const QString& path);

private:
    PlanLockEvents() = default;
};

} // namespace velmora
