/*
 * Loads a restaurant's help state and sends help requests, one at a time. Both run as coroutines
 * that check the controller still exists before they touch it again. A successful send starts a
 * new load, so the list comes from the server and is not patched locally.
 */
#include "velmora_restaurant/shop/state/help_controller.h"

#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_restaurant/shop/data/help_api.h"
#include "velmora_restaurant/shop/domain/shop_log_tag.h"

#include <QPointer>

namespace velmora {

namespace {
}

HelpController::HelpController(HelpApi& api, QString restaurantId, QObject* parent)
    : QObject{parent}, m_api{api}, m_restaurantId{std::move(restaurantId)}
{
}

bool HelpController::isSendable(const QString& message)
{
    // Spaces around the text do not count: "  ok " trims to 2 characters and is refused, "yes" has
    // 3 and passes.
    return message.trimmed().size() >= minMessageLength;
}

void HelpController::load()
{
    // m_state is left as it is, so the last good answer stays available during the load and after
    // a failure.
    m_loading = true;
    m_loadFailed = false;
    emit changed();
    launchTask(doLoad(++m_generation), kShopLogTag, this);
}

QCoro::Task<> HelpController::doLoad(quint64 generation)
{
    const QPointer<HelpController> self(this);
    std::optional<HelpState> state;
    try {
        auto reading = m_api.load(m_restaurantId);
        state = co_await std::move(reading);
    } catch (...) {
        // Any failure, a refusal or an answer of the wrong shape, shows the same retry.
    }
    if (!self || generation != m_generation)
        co_return;
    m_loading = false;
    m_loadFailed = !state;
    if (state)
        m_state = std::move(state);
    emit changed();
}

void HelpController::send(const QString& topic, const QString& message)
{
    if (m_sending || !isSendable(message))
        return;
    m_sending = true;
    emit changed();
    launchTask(doSend(topic, message.trimmed()), kShopLogTag, this);
}

QCoro::Task<> HelpController::doSend(QString topic, QString message)
{
    const QPointer<HelpController> self(this);
    // Starts as failed, so only a completed call or the one known refusal changes the outcome.
    SendResult result = SendResult::failed;
    try {
        auto sending = m_api.send(m_restaurantId, topic, message);
        co_await std::move(sending);
        result = SendResult::sent;
    } catch (const ApiException& error) {
        if (error.code() == u"TOO_MANY_OPEN")
            result = SendResult::tooManyOpen;
    } catch (...) {
    }
    if (!self)
        co_return;
    // Cleared before the signals, so a listener may send again at once.
    m_sending = false;
    emit changed();
    emit sendFinished(result);
    // Tests the pointer again because a slot connected to either signal may have deleted the
    // controller.
    if (result == SendResult::sent && self)
        load();
}

} // namespace velmora
