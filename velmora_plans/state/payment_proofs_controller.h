#pragma once

#include "velmora_plans/domain/payment_view.h"
#include "velmora_plans/state/proof_form_controller.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace velmora {

class Clock;
class PaymentProofsApi;

// The payment section's data: the receiving account and the proofs sent. A failed load is not
// reported; it reads as a view without account and without proofs (pay at the agent).
class PaymentProofsController : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(PaymentProofsController)

public:
    // `api` must outlive the controller.
    PaymentProofsController(PaymentProofsApi& api, QString organizationId, QObject* parent = nullptr);

    const QString& organizationId() const { return m_organizationId; }
    bool loading() const { return m_loading; }
    const PaymentView& view() const { return m_view; }

    void load();

    // The form of a new proof to the restaurant's `account`, over the same API; `clock` must
    // outlive it.
    std::unique_ptr<ProofFormController> proofForm(PaymentAccount account, std::optional<qint64> suggestedMinor,
                                                   const Clock& clock) const;

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> doLoad(quint64 generation);

    PaymentProofsApi& m_api;
    QString m_organizationId;
    bool m_loading{false};
    PaymentView m_view;
    quint64 m_generation{0};
};

} // namespace velmora
