#pragma once

#include "velmora_plans/domain/payment_view.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

namespace velmora {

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

    PaymentProofsApi& api() const { return m_api; }
    const QString& organizationId() const { return m_organizationId; }
    bool loading() const { return m_loading; }
    const PaymentView& view() const { return m_view; }

    void load();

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
