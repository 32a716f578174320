#pragma once

#include "velmora_foundation/core/restaurant/staff_role.h"
#include "velmora_restaurant/team/domain/staff_member.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>
#include <stdexcept>

namespace velmora {

class ApiClient;
class TokenStore;

// A PIN login answered after the user it was made for signed out or gave way to another: nothing
// was stored.
class SessionChangedError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The staff of a restaurant on the platform (/organizations/{org}/staff) and the PIN login that
// hands the signed-in session over to a member. Ids go into paths as single percent-encoded
// segments. Failures of the exchange reach the caller as the client's ApiException; an answer of
// another shape fails with ApiFormatError.
class StaffApi
{
public:
    // `client` and `store` (the session the client signs its requests with) must outlive the API.
    StaffApi(ApiClient& client, TokenStore& store);

    // GET .../staff: every member, in the platform's order.
    QCoro::Task<QList<StaffMember>> list(QString org);
    // GET .../staff/roster: the members one can switch to by PIN.
    QCoro::Task<QList<StaffMember>> roster(QString org);
    // POST .../staff {"phone", "fullName", "role", "pin"}; "pin" only when not empty.
    QCoro::Task<> add(QString org, QString fullName, QString phone, QString pin, StaffRole role);
    // PUT .../staff/{user} with "role" when given, "fullName" when given, "pin" when not empty; {}
    // when none. The phone of a member is never sent.
    QCoro::Task<> update(QString org, QString userId, std::optional<QString> fullName, QString pin,
                         std::optional<StaffRole> role);
    // DELETE .../staff/{user}.
    QCoro::Task<> remove(QString org, QString userId);
    // POST .../staff/{user}/pin-login {"pin"}, signed with the session in force. The answer's
    // "accessToken" and "refreshToken" must both be texts (the refresh token not empty): then they
    // replace the stored tokens, and the profile becomes {"id": the member, "phone": ""}, written
    // in that order. Any other answer stores nothing, and so does an answer that comes after the
    // signed-in user changed (SessionChangedError). The PIN goes nowhere but the request body.
    QCoro::Task<> pinLogin(QString org, QString userId, QString pin);

private:
    QCoro::Task<QList<StaffMember>> members(QString path);

    ApiClient& m_client;
    TokenStore& m_store;
};

} // namespace velmora
