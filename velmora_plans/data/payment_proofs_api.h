#pragma once

#include "velmora_plans/domain/payment_proof.h"
#include "velmora_plans/domain/payment_view.h"

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

namespace velmora {

class ApiClient;

// The proofs of transfers to the platform: the receiving account with the proofs sent, and the
// upload of a new proof. Failures are the client's ApiException, an answer of another shape
// ApiFormatError.
class PaymentProofsApi
{
public:
    // `client` must outlive the API.
    explicit PaymentProofsApi(ApiClient& client) : m_client{client} {}
    PaymentProofsApi(const PaymentProofsApi&) = delete;
    PaymentProofsApi& operator=(const PaymentProofsApi&) = delete;

    // GET /organizations/{id}/payment-proofs.
    QCoro::Task<PaymentView> view(QString organizationId);
    // A multipart POST to the same path: "method", "amountMinor" (decimal digits), "paidOn"
    // (YYYY-MM-DD) and, when the trimmed note is not blank, "note", in that order; then the
    // receipt's bytes as the part "file" under its own name. One attempt. The created proof.
    QCoro::Task<PaymentProof> submit(QString organizationId, QString method, qint64 amountMinor, QString paidOn,
                                     QString note, QByteArray bytes, QString fileName);

private:
    ApiClient& m_client;
};

} // namespace velmora
