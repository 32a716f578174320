#pragma once

#include "velmora_plans/domain/account_statement.h"

#include <QString>

#include <qcoro/qcorotask.h>

namespace velmora {

class ApiClient;

// The restaurant's account statement with the platform. One method per endpoint over the shared
// client; failures are the client's ApiException, an answer of another shape ApiFormatError.
class AccountApi
{
public:
    // `client` must outlive the API.
    explicit AccountApi(ApiClient& client) : m_client{client} {}
    AccountApi(const AccountApi&) = delete;
    AccountApi& operator=(const AccountApi&) = delete;

    // GET /organizations/{id}/account-statement?from=YYYY-MM-DD&to=YYYY-MM-DD.
    QCoro::Task<AccountStatement> accountStatement(QString organizationId, QString from, QString to);

private:
    ApiClient& m_client;
};

} // namespace velmora
