#pragma once

#include <QDebug>
#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <exception>

namespace velmora {

namespace detail {
QCoro::Task<> runLaunched(QCoro::Task<> task, QPointer<const QObject> owner, bool hasOwner, QString tag);
}

// Lets a started task run without anyone awaiting it ("without waiting"). Its exceptions are
// caught and logged under `tag` (for example "[orders]") instead of vanishing. When `owner` is
// given and is gone by the time the task fails, the failure is not logged: nobody is left to care.
// The task itself must still re-check its own QPointer guard after every co_await.
inline void launchTask(QCoro::Task<> task, const QString& tag, const QObject* owner = nullptr)
{
    detail::runLaunched(std::move(task), QPointer<const QObject>(owner), owner != nullptr, tag);
}

} // namespace velmora
