/*
 * Fetches the fines through the orders controller and keeps the list for display. load() raises
 * the loading flag and launches doLoad(), which stores the list or the failure; changed() marks
 * both moments. When loads overlap, m_generation tells them apart and the newest alone stores its
 * outcome.
 */
#include "velmora_plans/state/fines_controller.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_plans/domain/plans_log_tag.h"
#include "velmora_restaurant/orders/state/orders_controller.h"

#include <QDebug>
#include <QPointer>

#include <optional>

namespace velmora {

namespace {
} // namespace

FinesController::FinesController(OrdersController& orders, QObject* parent) : QObject{parent}, m_orders{orders} {}

void FinesController::load()
{
    m_loading = true;
    m_failed = false;
    emit changed();
    launchTask(doLoad(++m_generation), kPlansLogTag, this);
}

QCoro::Task<> FinesController::doLoad(quint64 generation)
{
    const QPointer<FinesController> self(this);
    std::optional<QList<RestaurantFine>> fines;
    try {
        auto reading = m_orders.fines();
        fines = co_await std::move(reading);
    } catch (const std::exception& e) {
        qDebug().noquote() << kPlansLogTag << QStringLiteral("fines: ") + QString::fromUtf8(e.what());
    }
    if (!self || generation != m_generation)
        co_return;
    m_loading = false;
    m_failed = !fines;
    // The former list stays readable during a load; a failure replaces it with an empty one.
    m_fines = fines.value_or(QList<RestaurantFine>());
    emit changed();
}

} // namespace velmora
