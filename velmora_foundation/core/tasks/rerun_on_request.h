#pragma once

#include "velmora_foundation/core/tasks/shared_operation.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace velmora {

// A reload that runs once at a time. Asked while it runs, it runs once more after that run, however
// often it was asked meanwhile: each caller waits for a run that started after it asked, so it sees
// what changed before it asked, while a burst of changes costs two runs, not one each, and an older
// answer never lands after a newer one. Nothing more runs once `owner` is gone; `run` is called
// only while it lives. `tag` names the area in the log.
class RerunOnRequest
{
public:
    RerunOnRequest(QObject* owner, std::function<QCoro::Task<>()> run, QString tag);
    RerunOnRequest(const RerunOnRequest&) = delete;
    RerunOnRequest& operator=(const RerunOnRequest&) = delete;

    // Ends when a run that started after this call has ended; throws what that run threw.
    QCoro::Task<> request();
    // A run is under way.
    bool running() const { return m_state->running.has_value(); }

private:
    struct State
    {
        QPointer<QObject> owner;
        std::function<QCoro::Task<>()> run;
        // The run under way, and the one asked for meanwhile.
        std::optional<SharedOperation<>> running;
        std::optional<SharedOperation<>> next;
    };
    static QCoro::Task<> drive(std::shared_ptr<State> state);

    std::shared_ptr<State> m_state;
    QString m_tag;
};

} // namespace velmora
