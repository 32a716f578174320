#pragma once

#include <QJsonObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace velmora {

class ApiClient;
class PushTransport;

// The applications that can register a device for push messages.
enum class PushApp {
    restaurant,
};

// The registration state. This build only ever reaches `off`.
enum class PushState {
    off,
};

// Registers this device for push messages of one application while a user is signed in. Inert
// in this build: starting only sets the state to off, so no token is obtained and nothing is
// posted. Every live view is refreshed by polling instead.
class PushRegistrar
{
public:
    // Sends one device registration (a JSON object) to the platform.
    using RegisterOperation = std::function<QCoro::Task<>(QJsonObject)>;

    // `transport` must outlive the registrar.
    PushRegistrar(PushApp app, PushTransport& transport, RegisterOperation registerDevice);

    // The registration operation of the program: posts the object to "/notifications/devices"
    // through `client`, authenticated. `client` must outlive every call.
    static RegisterOperation postingTo(ApiClient& client);

    PushApp app() const { return m_app; }
    PushState state() const { return m_state; }
    std::optional<QString> deviceToken() const { return m_deviceToken; }
    int generation() const { return m_generation; }

    // Sets the state to off and returns it.
    QCoro::Task<PushState> start();
    // Invalidates any registration under way, forgets the token, state off.
    QCoro::Task<> stop();

private:
    PushApp m_app;
    PushTransport& m_transport;
    RegisterOperation m_register;
    PushState m_state{PushState::off};
    std::optional<QString> m_deviceToken;
    int m_generation{0};
};

} // namespace velmora
