/*
 * Reads a restaurant's offer request and sends new ones, each in a coroutine that writes its
 * outcome into the controller and then emits changed(). A load asks for the catalog first and the
 * request second; a successful send replaces the request with the platform's answer. The
 * controller may be destroyed during a wait, so both coroutines hold a QPointer and test it after
 * resuming, before they touch a member.
 */
#include "velmora_plans/state/offer_request_controller.h"

#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_plans/data/onboarding_api.h"
#include "velmora_plans/domain/plans_log_tag.h"

#include <QPointer>

namespace velmora {

namespace {
}

OfferRequestController::OfferRequestController(OnboardingApi& api, QString restaurantId, QObject* parent)
    : QObject{parent}, m_api{api}, m_restaurantId{std::move(restaurantId)}
{
}

void OfferRequestController::load()
{
    m_loadFailed = false;
    emit changed();
    launchTask(doLoad(), kPlansLogTag, this);
}

QCoro::Task<> OfferRequestController::doLoad()
{
    const QPointer<OfferRequestController> self(this);
    try {
        auto catalogLoad = m_api.catalog();
        const OfferCatalog catalog = co_await std::move(catalogLoad);
        if (!self)
            co_return;
        auto mineLoad = m_api.mine(m_restaurantId);
        const MyOfferRequest mine = co_await std::move(mineLoad);
        if (!self)
            co_return;
        // Stored once both reads have succeeded: if the second fails, the former catalog and
        // request stay as a pair.
        m_catalog = catalog;
        m_request = mine.request;
    } catch (...) {
        // Any failure, also an answer of the wrong shape: the page offers Retry.
        if (!self)
            co_return;
        m_loadFailed = true;
    }
    emit changed();
}

void OfferRequestController::setPicking(bool picking)
{
    m_picking = picking;
    emit changed();
}

void OfferRequestController::choose(const QString& code)
{
    m_sending = true;
    m_error = SendError::none;
    emit changed();
    launchTask(doChoose(code), kPlansLogTag, this);
}

QCoro::Task<> OfferRequestController::doChoose(QString code)
{
    const QPointer<OfferRequestController> self(this);
    try {
        auto sending = m_api.request(m_restaurantId, code);
        const OfferRequest request = co_await std::move(sending);
        if (!self)
            co_return;
        m_request = request;
        // Picking ends on success alone; after a failure it stays as it was, beside the error.
        m_picking = false;
        m_sending = false;
    } catch (const ApiException& error) {
        if (!self)
            co_return;
        m_sending = false;
        // PLANS_DISABLED has its own error; other API codes, like the other exceptions below,
        // become sendError.
        m_error = error.code() == u"PLANS_DISABLED" ? SendError::disabled : SendError::sendError;
    } catch (...) {
        if (!self)
            co_return;
        m_sending = false;
        m_error = SendError::sendError;
    }
    emit changed();
}

} // namespace velmora
