/*
 * Keeps the push state and builds, through postingTo(), the operation that posts a device object
 * by way of a weakly held client; start() and stop() only set fields and finish without waiting.
 */
#include "velmora_push/state/push_registrar.h"

#include "velmora_foundation/core/api/api_client.h"

#include <QPointer>

namespace velmora {

namespace {

QCoro::Task<> postDevice(QPointer<ApiClient> client, QJsonObject body)
{
    // The QPointer is null once the client is deleted; the call then ends quietly, with nothing
    // posted.
    if (!client)
        co_return;
    auto posting = client->postJson(QStringLiteral("/notifications/devices"), QJsonValue(body), true);
    co_await std::move(posting);
}

} // namespace

PushRegistrar::PushRegistrar(PushApp app, PushTransport& transport, RegisterOperation registerDevice)
    : m_app(app), m_transport(transport), m_register(std::move(registerDevice))
{
}

PushRegistrar::RegisterOperation PushRegistrar::postingTo(ApiClient& client)
{
    QPointer<ApiClient> guarded(&client);
    return [guarded](QJsonObject body) { return postDevice(guarded, std::move(body)); };
}

QCoro::Task<PushState> PushRegistrar::start()
{
    // Off in this build: no token is asked of the transport and nothing is registered.
    m_state = PushState::off;
    co_return m_state;
}

QCoro::Task<> PushRegistrar::stop()
{
    ++m_generation;
    m_deviceToken.reset();
    m_state = PushState::off;
    co_return;
}

} // namespace velmora
