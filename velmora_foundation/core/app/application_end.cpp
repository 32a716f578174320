#include "velmora_foundation/core/app/application_end.h"

#include <QCoreApplication>
#include <QList>
#include <QPointer>

#include <utility>

namespace velmora {

namespace {

QList<QPointer<QObject>>& ending()
{
    static QList<QPointer<QObject>> objects;
    return objects;
}

void endAll()
{
    QList<QPointer<QObject>> objects = std::exchange(ending(), {});
    while (!objects.isEmpty())
        delete objects.takeLast().data();
}

} // namespace

void endBeforeApplication(QObject* object)
{
    // Once per application: its end runs the routine and forgets it.
    if (ending().isEmpty())
        qAddPostRoutine(endAll);
    ending().append(object);
}

} // namespace velmora
