/*
 * Turns changes of the sign-in state into starts and stops of the registrar: sync() compares the
 * predicate with m_started and launches a task only when the two differ.
 */
#include "velmora_push/state/push_session_binding.h"

#include "velmora_auth/state/auth_controller.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_push/state/push_log_tag.h"
#include "velmora_push/state/push_registrar.h"

namespace velmora {

namespace {

QCoro::Task<> startRegistrar(PushRegistrar* registrar)
{
    auto starting = registrar->start();
    co_await std::move(starting);
}

} // namespace

bool PushSessionBinding::signedIn(const AuthController& auth)
{
    return auth.stage() == AuthStage::signedIn;
}

PushSessionBinding::PushSessionBinding(PushRegistrar& registrar, AuthController& auth, Predicate predicate,
                                       QObject* parent)
    : QObject(parent), m_registrar(registrar), m_auth(auth), m_predicate(std::move(predicate))
{
    connect(&m_auth, &AuthController::changed, this, &PushSessionBinding::sync);
    // The signal reports later changes only, so a user already signed in at construction is picked
    // up here.
    sync();
}

void PushSessionBinding::sync()
{
    const bool wanted = m_predicate(m_auth);
    if (wanted && !m_started) {
        // Set before the launch, so a further change signal during the task does not start it
        // twice.
        m_started = true;
        launchTask(startRegistrar(&m_registrar), kPushLogTag, this);
    } else if (!wanted && m_started) {
        m_started = false;
        launchTask(m_registrar.stop(), kPushLogTag, this);
    }
}

} // namespace velmora
