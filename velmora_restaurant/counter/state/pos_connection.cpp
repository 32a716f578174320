/*
 * Keeps the connection state the counter's parts share: setReached() turns request outcomes into
 * an online flag, and disposal silences notify() and keeps rearm() from starting a timer again.
 */
#include "velmora_restaurant/counter/state/pos_connection.h"

#include "velmora_foundation/core/api/op_key.h"
#include "velmora_foundation/core/tasks/clock.h"
#include "velmora_foundation/core/tasks/second_timer.h"

#include <QTimer>

#include <utility>

namespace velmora {

PosConnection::PosConnection(PosApi& api, QString restaurantId, const Clock& clock, QObject* parent)
    : QObject{parent}, m_api{api}, m_restaurantId{std::move(restaurantId)}, m_clock{clock}
{
}

void PosConnection::notify()
{
    if (!m_disposed)
        emit changed();
}

void PosConnection::setReached(bool online)
{
    // Only the step from offline to online counts. The flag starts out true, so a first success
    // tells nothing, and neither does a second success in a row.
    const bool back = online && !m_online;
    m_online = online;
    if (back)
        emit answersAgain();
}

QString PosConnection::newKey() const
{
    return newOpKey(m_clock.now());
}

PendingOp PosConnection::operation(const QString& kind, const QString& path, const QJsonObject& body,
                                   const QString& label) const
{
    // The key is copied from the body, so both carry the same one; the body needs its "opKey"
    // before this call.
    return PendingOp{body.value(QStringLiteral("opKey")).toString(),
                     kind,
                     path,
                     body,
                     label,
                     m_clock.now().toLocalTime(),
                     std::nullopt};
}

void PosConnection::rearm(QTimer& timer, std::chrono::milliseconds period)
{
    if (!m_disposed)
        timer.start(onTheSecond(period));
}

} // namespace velmora
