/*
 * Runs posted work in order on one dedicated thread. Work is queued to a context object living on
 * that thread, whose event loop executes it; the shared instance is created on first use.
 */
#include "velmora_restaurant/printing/state/print_worker.h"

#include "velmora_foundation/core/app/application_end.h"
#include "velmora_restaurant/printing/domain/ticket_render.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>

namespace velmora {

PrintWorker& PrintWorker::shared()
{
    static QPointer<PrintWorker> worker;
    if (!worker) {
        worker = new PrintWorker;
        endBeforeApplication(worker);
    }
    return *worker;
}

PrintWorker::PrintWorker()
{
    m_thread.setObjectName(QStringLiteral("velmora-print"));
    m_context = new QObject;
    m_context->moveToThread(&m_thread);
    m_thread.start();
}

void PrintWorker::warmUp()
{
    // Fonts exist only in a graphical application (the program, not every test of it).
    if (m_warm || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    m_warm = true;
    post(&TicketRender::warmUp);
}

PrintWorker::~PrintWorker()
{
    // The loop must have ended before the context is deleted, because until then the thread may
    // still be running work through it.
    m_thread.quit();
    m_thread.wait();
    delete m_context;
}

void PrintWorker::post(std::function<void()> work)
{
    QMetaObject::invokeMethod(m_context, std::move(work), Qt::QueuedConnection);
}

} // namespace velmora
