#pragma once

#include "velmora_foundation/core/tasks/launch_task.h"

#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <utility>

namespace velmora {

// The latest of the loads an object starts, where a load may begin again while an earlier one
// still runs (a reload after a payment, a quantity that changed): only the answer to the latest
// reaches the object, and none reaches it once it is gone. A member of the object that loads.
class LatestLoad
{
public:
    // Lets `loading` run on behalf of `owner`, its failures logged under `tag`. When it ends, `show`
    // takes its answer, unless `owner` is gone or start was called again meanwhile.
    template <class Owner, class T, class Arg>
    void start(Owner* owner, QCoro::Task<T> loading, void (Owner::*show)(Arg), const QString& tag)
    {
        launchTask(finish(QPointer<Owner>(owner), this, ++m_latest, std::move(loading), show), tag, owner);
    }

private:
    template <class Owner, class T, class Arg>
    static QCoro::Task<> finish(QPointer<Owner> owner, LatestLoad* latest, quint64 number, QCoro::Task<T> loading,
                                void (Owner::*show)(Arg))
    {
        T answer = co_await std::move(loading);
        // `latest` lives in the owner: read only while the owner does.
        if (!owner || latest->m_latest != number)
            co_return;
        (owner.data()->*show)(std::move(answer));
    }

    quint64 m_latest{0};
};

} // namespace velmora
