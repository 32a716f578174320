/*
 * Reads an organization's payment proofs and uploads new ones, with both calls on the same path.
 * view gets the JSON and turns it into a PaymentView; submit gathers the form fields, sends them
 * with the receipt and reads the created proof.
 */
#include "velmora_plans/data/payment_proofs_api.h"

#include "velmora_foundation/core/api/api_client.h"
#include "velmora_foundation/core/api/form_query.h"
#include "velmora_foundation/core/api/organization_path.h"
#include "velmora_foundation/core/json/json_answer.h"

namespace velmora {

QCoro::Task<PaymentView> PaymentProofsApi::view(QString organizationId)
{
    auto call = m_client.getJson(organizationPath(organizationId, u"payment-proofs"));
    const QJsonValue answer = co_await std::move(call);
    co_return readRecord("payment-proofs", &PaymentView::fromJson, requireObject(answer, "payment-proofs"));
}

QCoro::Task<PaymentProof> PaymentProofsApi::submit(QString organizationId, QString method, qint64 amountMinor,
                                                   QString paidOn, QString note, QByteArray bytes, QString fileName)
{
    // The amount travels as plain digits in minor units: 2000000 is sent as "2000000", with no
    // separator or decimal point.
    FormQuery fields{{QStringLiteral("method"), method},
                     {QStringLiteral("amountMinor"), QString::number(amountMinor)},
                     {QStringLiteral("paidOn"), paidOn}};
    // A note of spaces alone adds no field, and " paid " is sent as "paid".
    const QString trimmed = note.trimmed();
    if (!trimmed.isEmpty())
        fields.append({QStringLiteral("note"), trimmed});
    // The file name comes from the user's disk: the client escapes it in the part's header.
    auto call = m_client.uploadFile(organizationPath(organizationId, u"payment-proofs"), std::move(bytes),
                                    std::move(fileName), std::move(fields));
    // The upload already yields an object, so requireObject is not needed here as it is in view.
    const QJsonObject answer = co_await std::move(call);
    co_return readRecord("payment-proofs", &PaymentProof::fromJson, answer);
}

} // namespace velmora
