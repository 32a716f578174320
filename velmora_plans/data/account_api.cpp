/*
 * Fetches an organization's account statement for a period: the two dates go out as an ordered
 * form query, and the JSON object that comes back is read into an AccountStatement.
 */
#include "velmora_plans/data/account_api.h"

#include "velmora_foundation/core/api/api_client.h"
#include "velmora_foundation/core/api/form_query.h"
#include "velmora_foundation/core/api/organization_path.h"
#include "velmora_foundation/core/json/json_answer.h"

namespace velmora {

QCoro::Task<AccountStatement> AccountApi::accountStatement(QString organizationId, QString from, QString to)
{
    // Built here rather than by the client, so that "from" comes before "to".
    const FormQuery query{{QStringLiteral("from"), from}, {QStringLiteral("to"), to}};
    auto call = m_client.getJson(withFormQuery(organizationPath(organizationId, u"account-statement"), query));
    const QJsonValue answer = co_await std::move(call);
    // An answer that is not an object stops at requireObject, before fromJson looks at any member.
    co_return readRecord("account-statement", &AccountStatement::fromJson, requireObject(answer, "account-statement"));
}

} // namespace velmora
