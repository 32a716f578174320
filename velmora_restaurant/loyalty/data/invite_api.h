#pragma once

#include "velmora_restaurant/loyalty/domain/invite_info.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace velmora {

class ApiClient;

// The restaurant's invitation on the platform (/organizations/{org}/invite): its code and link,
// the counts, and the welcome message. The restaurant id goes into paths as one percent-encoded
// segment. Failures of the exchange reach the caller as the client's ApiException; an answer of
// another shape fails with ApiFormatError.
class InviteApi
{
public:
    // `client` must outlive the API.
    explicit InviteApi(ApiClient& client);

    // GET .../invite.
    QCoro::Task<InviteInfo> info(QString org);
    // GET .../invite/stats.
    QCoro::Task<InviteStats> stats(QString org);
    // PUT .../invite/welcome-message {"message": texts or null}: null drops the restaurant's own
    // message so that the defaults apply again. The answer is the updated invite info.
    QCoro::Task<InviteInfo> setWelcome(QString org, std::optional<WelcomeTexts> message);

private:
    ApiClient& m_client;
};

} // namespace velmora
