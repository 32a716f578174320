/*
 * Loads an organization's payment view and hands out proof forms that send over the same API.
 * load() sets the loading flag, tells listeners and starts a coroutine numbered with the next
 * generation. The coroutine publishes its result only while that number is still the newest.
 */
#include "velmora_plans/state/payment_proofs_controller.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_plans/data/payment_proofs_api.h"
#include "velmora_plans/domain/plans_log_tag.h"

#include <QDebug>
#include <QPointer>

namespace velmora {

namespace {
} // namespace

PaymentProofsController::PaymentProofsController(PaymentProofsApi& api, QString organizationId, QObject* parent)
    : QObject{parent}, m_api{api}, m_organizationId{std::move(organizationId)}
{
}

void PaymentProofsController::load()
{
    m_loading = true;
    emit changed();
    launchTask(doLoad(++m_generation), kPlansLogTag, this);
}

QCoro::Task<> PaymentProofsController::doLoad(quint64 generation)
{
    const QPointer<PaymentProofsController> self(this);
    // Stays default-constructed when the request throws, so a failed load replaces the earlier
    // view.
    PaymentView view;
    try {
        auto reading = m_api.view(m_organizationId);
        view = co_await std::move(reading);
    } catch (const std::exception& e) {
        qDebug().noquote() << kPlansLogTag << QStringLiteral("payment proofs: ") + QString::fromUtf8(e.what());
    }
    // With loads 1 and 2 overlapping, the answer to 1 is dropped whenever it comes, and m_loading
    // stays true until 2 ends. self is tested first because m_generation is a member.
    if (!self || generation != m_generation)
        co_return;
    m_loading = false;
    m_view = std::move(view);
    emit changed();
}

std::unique_ptr<ProofFormController> PaymentProofsController::proofForm(PaymentAccount account,
                                                                        std::optional<qint64> suggestedMinor,
                                                                        const Clock& clock) const
{
    return std::make_unique<ProofFormController>(m_api, m_organizationId, std::move(account), suggestedMinor, clock);
}

} // namespace velmora
