#pragma once

#include <QObject>

#include <functional>

namespace velmora {

class AuthController;
class PushRegistrar;

// Keeps the push registrar running exactly while the predicate holds for the sign-in state:
// started when it becomes true, stopped when it becomes false.
class PushSessionBinding : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(PushSessionBinding)

public:
    using Predicate = std::function<bool(const AuthController&)>;

    // True exactly while the sign-in stage is signedIn.
    static bool signedIn(const AuthController& auth);

    // Listens to `auth` and synchronises once at once. `registrar` and `auth` must outlive it.
    PushSessionBinding(PushRegistrar& registrar, AuthController& auth, Predicate predicate = &signedIn,
                       QObject* parent = nullptr);

    bool started() const { return m_started; }

private:
    void sync();

    PushRegistrar& m_registrar;
    AuthController& m_auth;
    Predicate m_predicate;
    bool m_started{false};
};

} // namespace velmora
