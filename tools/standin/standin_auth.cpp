// Sign-in and identity of the stand-in: one-time codes printed on this console, reverse SMS that
// "arrives" a few seconds after it is asked for, a staff code, emergency sign-in, the current
// user with the trust of their phone number, phone change, account deletion, token refresh and
// sign-out.

#include "tools/standin/standin.h"
#include "tools/standin/standin_phone.h"

#include <QJsonArray>
#include <QRandomGenerator>
#include <QTextStream>
#include <QUrl>
#include <QUuid>

namespace velmora::standin {

using test::FakeResponse;
using test::RecordedRequest;

namespace {

// Counted per phone number, whatever the code was for: a sign-in code sent at second 0 also holds
// back a phone-change code to that number. A request at second 29 gets 429, one at second 30 goes
// through.
constexpr int kResendAfterSeconds = 30;
// verifyOtp compares with "greater than", so a code aged exactly 600 seconds still signs in and
// one aged 601 does not.
constexpr int kCodeValidSeconds = 10 * 60;
// The fifth wrong code itself drops the challenge: four wrong tries answer OTP_INVALID, the fifth
// OTP_LOCKED, and after that even the right code finds nothing.
constexpr int kWrongCodesAllowed = 5;
// Turned into expiresAt when the request is made. The status handlers treat the moment of expiry
// itself as expired, so second 300 is already too late.
constexpr int kReverseValidSeconds = 5 * 60;
// Bounds the accounts emergency sign-in may create for one deviceId while they are still
// UNVERIFIED. With three in place the fourth is refused; confirming one of them frees a slot.
constexpr int kUnverifiedPerDevice = 3;
const QString kSimVerified = QStringLiteral("SIM_VERIFIED");
const QString kUnverified = QStringLiteral("UNVERIFIED");

// One stream serves all messages, built on first use. Lines must end with Qt::endl, which flushes;
// without it a code could sit in the buffer while a tester waits for it.
QTextStream& console()
{
    static QTextStream out(stdout);
    return out;
}

// Id128 gives 32 hex digits without braces or dashes, of which 12 are kept, so shortId("otp-") is
// 16 characters long.
QString shortId(const QString& prefix)
{
    return prefix + QUuid::createUuid().toString(QUuid::Id128).left(12);
}

// Built as text, not as a number, so leading zeros survive: a four-digit code may be 0042, and the
// handlers compare codes as strings.
QString digits(int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += QChar('0' + QRandomGenerator::global()->bounded(10));
    return text;
}

FakeResponse invalidPhone()
{
    return FakeResponse::error(400, "INVALID_PHONE", "Enter an Algerian mobile number (05, 06 or 07)");
}

FakeResponse unauthorized()
{
    return FakeResponse::error(401, "UNAUTHORIZED", "Sign in first");
}

// The platform's receiving numbers, one per operator.
QString receiverOf(const QString& op)
{
    if (op == "OOREDOO")
        return "+213550900100";
    if (op == "DJEZZY")
        return "+213770900300";
    // MOBILIS and any unknown operator end here, so the function always has a number to give.
    // verifySwitch rejects unknown operators before it gets this far.
    return "+213661900200";
}

// Meant for console lines; the JSON answers keep the capital form, which is also what verifySwitch
// expects back.
QString operatorLabel(const QString& op)
{
    return op.left(1) + op.mid(1).toLower();
}

// SMS within one network are the most reliable: the receiver of the sender's own operator.
QString operatorOfPhone(const QString& phone)
{
    if (phone.startsWith("+2135"))
        return "OOREDOO";
    if (phone.startsWith("+2137"))
        return "DJEZZY";
    // Numbers starting with +2136 land here, and so would any other prefix. The result must be one
    // of the three names receiverOf knows.
    return "MOBILIS";
}

// Converted to UTC first, so the text ends in Z and a client in another time zone reads the same
// instant.
QString isoTime(const QDateTime& time)
{
    return time.toUTC().toString(Qt::ISODateWithMs);
}

} // namespace

// The handlers read both flags on each request, so a change counts from the next request on. Codes
// and reverse SMS requests already handed out stay in their maps and can still be completed.
void Standin::setAuthModes(bool reverseSms, bool emergency)
{
    m_reverseSms = reverseSms;
    m_emergency = emergency;
    console() << "standin: verification by " << (reverseSms ? "reverse SMS" : "typed SMS code")
              << (emergency ? ", emergency sign-in active" : "") << Qt::endl;
}

void Standin::installAuthRoutes()
{
    // Accounts come before the routes, so that the first request already finds the demo users.
    seedAccounts();
    // Binds a path to a member function. The stored handler keeps this, so the object must stay
    // alive and in place for as long as the platform can call it.
    const auto route = [this](const QByteArray& method, const QString& path,
                              FakeResponse (Standin::*handler)(const RecordedRequest&)) {
        m_platform.on(method, path, [this, handler](const RecordedRequest& r) { return (this->*handler)(r); });
    };
    // authMethods, me and deletionPreview are const members, and authMethods takes no request, so
    // they do not fit the pointer type that route accepts and are registered through lambdas of
    // their own.
    m_platform.on("GET", "/auth/methods", [this](const RecordedRequest&) { return authMethods(); });
    route("POST", "/auth/otp/request", &Standin::requestOtp);
    route("POST", "/auth/otp/verify", &Standin::verifyOtp);
    route("POST", "/auth/verify/start", &Standin::verifyStart);
    route("POST", "/auth/verify/status", &Standin::verifyStatus);
    route("POST", "/auth/verify/switch", &Standin::verifySwitch);
    route("POST", "/auth/partner-code", &Standin::partnerCode);
    route("POST", "/auth/emergency/start", &Standin::emergencyStart);
    route("POST", "/auth/refresh", &Standin::refresh);
    route("POST", "/auth/logout", &Standin::logout);
    route("POST", "/auth/phone/start", &Standin::phoneStart);
    route("POST", "/auth/phone/confirm", &Standin::phoneConfirm);
    m_platform.on("GET", "/me", [this](const RecordedRequest& r) { return me(r); });
    m_platform.on("POST", "/me/deletion/preview", [this](const RecordedRequest& r) { return deletionPreview(r); });
    route("POST", "/me/deletion/start", &Standin::deletionStart);
    route("POST", "/me/deletion/confirm", &Standin::deletionConfirm);
    route("POST", "/me/deletion/status", &Standin::deletionStatus);
    route("POST", "/me/deletion/finalize", &Standin::deletionFinalize);
    route("POST", "/notifications/devices", &Standin::registerDevice);

    console() << "standin: demo accounts: +213555123456 (owner, number confirmed), +213661987654 (manager, "
                 "number to confirm), +213550111222 (suspended); any other mobile number signs up"
              << Qt::endl;
    console() << "standin: staff of Dar El Bahdja (Alger): +213770100200 (cashier), +213770100300 (waiter), "
                 "+213770100400 (kitchen)"
              << Qt::endl;
    console() << "standin: staff code for the demo accounts: " << m_staffCode << Qt::endl;
}

// The set covers the states the handlers tell apart: a confirmed number, one still to confirm, a
// suspended account and staff. The ids are fixed, unlike those of accounts made at run time, so
// stored sessions can find these accounts again after a restart.
void Standin::seedAccounts()
{
    const auto seed = [this](const QString& id, const QString& phone, const QString& name, const QString& trust,
                             bool suspended) {
        Account account;
        account.id = id;
        account.phone = phone;
        account.name = name;
        account.phoneVerification = trust;
        account.suspended = suspended;
        m_accounts.insert(id, account);
    };
    seed("u-owner", "+213555123456", QString::fromUtf8("Karim Benali"), kSimVerified, false);
    m_accounts["u-owner"].pointsMinor = 125050; // 1250.50 points of rewards
    seed("u-manager", "+213661987654", QString::fromUtf8("Amina Haddad"), kUnverified, false);
    seed("u-suspended", "+213550111222", QString::fromUtf8("Said Merabet"), kSimVerified, true);
    seed("u-cashier", "+213770100200", QString::fromUtf8("Nadia Cherif"), kSimVerified, false);
    seed("u-waiter", "+213770100300", QString::fromUtf8("Yacine Mansouri"), kSimVerified, false);
    seed("u-kitchen", "+213770100400", QString::fromUtf8("Rachid Bouzid"), kSimVerified, false);
}

// ---- accounts and sessions ----

Standin::Account* Standin::accountByPhone(const QString& phone)
{
    // A plain scan, since accounts are keyed by id. An empty phone matches nothing; otherwise a
    // lookup without a number would return whichever account has none. Callers pass the number in
    // normalized form, because the comparison is exact.
    for (auto it = m_accounts.begin(); it != m_accounts.end(); ++it) {
        if (!phone.isEmpty() && it->phone == phone)
            return &it.value();
    }
    return nullptr;
}

// Does not look for an existing account with this number; callers check with accountByPhone first,
// or two accounts would share a phone. The returned reference points into m_accounts and must not
// be used after the entry is removed.
Standin::Account& Standin::createAccount(const QString& phone, const QString& verification)
{
    Account account;
    // Padded to four digits, so a counter at 7 gives u-0007. The counter only goes up here, so the
    // id of a deleted account is not handed out again in the same run.
    account.id = QStringLiteral("u-%1").arg(m_nextAccount++, 4, 10, QChar('0'));
    account.phone = phone;
    account.phoneVerification = verification;
    console() << "standin: new account " << account.id << " for " << phone << Qt::endl;
    return *m_accounts.insert(account.id, account);
}

QString Standin::accountFor(const QString& phone, const QString& name)
{
    // A known account is returned as it is: the name passed in is ignored and the trust of its
    // phone does not change.
    if (const Account* known = accountByPhone(phone))
        return known->id;
    // A member the staff page adds has not confirmed the number yet.
    Account& account = createAccount(phone, kUnverified);
    account.name = name;
    return account.id;
}

// Creates one session as a pair of tokens. m_accessTokens and m_refreshTokens lead from token to
// user, and m_refreshOfAccess ties the two halves together so that logout, refresh and
// revokeSessions can end both. All three maps must be changed together.
QJsonObject Standin::issueTokens(const QString& userId)
{
    const QString access = "sa-" + QUuid::createUuid().toString(QUuid::Id128);
    const QString refresh = "sr-" + QUuid::createUuid().toString(QUuid::Id128);
    m_accessTokens.insert(access, userId);
    m_refreshTokens.insert(refresh, userId);
    m_refreshOfAccess.insert(access, refresh);
    saveSessions();
    return QJsonObject{{"accessToken", access}, {"refreshToken", refresh}};
}

// Call it once the accounts exist: a stored token whose user is not in m_accounts is dropped, and
// the save at the end then writes the file without it. Only refresh tokens are kept, so after a
// restart a client must refresh before its next signed-in call. Returns how many sessions
// survived.
int Standin::keepSessionsIn(const QString& file)
{
    m_sessionFile.emplace(file);
    int kept = 0;
    const QHash<QString, QString> stored = m_sessionFile->load();
    for (auto it = stored.begin(); it != stored.end(); ++it) {
        // The accounts made during an earlier run are gone, and their sessions with them.
        if (m_accounts.contains(it.value())) {
            m_refreshTokens.insert(it.key(), it.value());
            ++kept;
        }
    }
    saveSessions();
    return kept;
}

// Does nothing until keepSessionsIn has named a file. A failed write is only reported on the
// console; the sessions go on working in memory for this run. Call it after every change to
// m_refreshTokens.
void Standin::saveSessions()
{
    if (m_sessionFile && !m_sessionFile->save(m_refreshTokens))
        console() << "standin: cannot write the sessions to " << m_sessionFile->path() << Qt::endl;
}

QString Standin::userForAccessToken(const QByteArray& authorization) const
{
    if (!authorization.startsWith("Bearer "))
        return {};
    // Skips the seven characters of "Bearer " with its space. An unknown or revoked token yields
    // an empty string, the same as a missing header, so callers need a single check.
    return m_accessTokens.value(QString::fromLatin1(authorization.mid(7)));
}

// The common end of every successful sign-in. It does not look at the suspended flag; the sign-in
// handlers test that before they call it.
QJsonObject Standin::sessionFor(const Account& account)
{
    QJsonObject session = issueTokens(account.id);
    session.insert("user", QJsonObject{{"id", account.id}, {"phone", account.phone}});
    return session;
}

// Returns null when the token is unknown or its account is gone. The pointer leads into
// m_accounts, so handlers that delete the account must copy what they still need from it first.
Standin::Account* Standin::caller(const RecordedRequest& r)
{
    const QString id = userForAccessToken(r.header("authorization"));
    auto it = m_accounts.find(id);
    return it == m_accounts.end() ? nullptr : &it.value();
}

// Ends the sessions of one user, except the one whose access token is keepAccess. With keepAccess
// left empty all of them go.
void Standin::revokeSessions(const QString& userId, const QString& keepAccess)
{
    for (auto it = m_accessTokens.begin(); it != m_accessTokens.end();) {
        if (it.value() == userId && it.key() != keepAccess) {
            // The link goes before the erase, while the iterator still gives the key. A link left
            // behind would name an access token that no longer exists.
            m_refreshOfAccess.remove(it.key());
            it = m_accessTokens.erase(it);
        } else {
            ++it;
        }
    }
    // Every refresh token goes too, also those of an earlier run that no access token names yet.
    const QString keepRefresh = m_refreshOfAccess.value(keepAccess);
    for (auto it = m_refreshTokens.begin(); it != m_refreshTokens.end();) {
        // The empty test on keepAccess matters: without a session to keep, keepRefresh is empty as
        // well and must not be taken for a token to spare.
        if (it.value() == userId && (keepAccess.isEmpty() || it.key() != keepRefresh))
            it = m_refreshTokens.erase(it);
        else
            ++it;
    }
    saveSessions();
}

// ---- capabilities, codes and reverse SMS ----

FakeResponse Standin::authMethods() const
{
    // verification and otp both come from m_reverseSms, so the answer offers either the typed code
    // or the reverse SMS, never both, in line with what requestOtp and startChallenge do.
    return FakeResponse::json(QJsonObject{
        {"verification", m_reverseSms ? "reverse_sms" : "otp"},
        {"otp", !m_reverseSms},
        {"google", false},
        {"phoneChange", true},
        {"emergency", QJsonObject{{"active", m_emergency}}},
        {"environment", "development"},
    });
}

// Stores the challenge and prints the code; the answer carries only the challenge id, so the
// tester reads the code from the console. The resend wait is not checked here: requestOtp and
// startChallenge do that before calling.
QJsonObject Standin::sendCode(const QString& phone, const QString& purpose, const QString& userId)
{
    const QString id = shortId("otp-");
    CodeChallenge challenge{phone, digits(6), purpose, userId, QDateTime::currentDateTimeUtc(), 0};
    m_codes.insert(id, challenge);
    // Keyed by phone rather than by challenge, so the wait still holds after the challenge is used
    // up or locked.
    m_lastCodeAt.insert(phone, challenge.issuedAt);
    console() << "standin: SMS code for " << phone << ": " << challenge.code << " (valid 10 min)" << Qt::endl;
    return QJsonObject{
        {"challengeId", id}, {"phone", phone}, {"resendAfterSeconds", kResendAfterSeconds}, {"devSms", true}};
}

// Only builds the answer and stores nothing, which lets startChallenge and verifySwitch share it.
// The request must already be in m_smsRequests under requestId, or the client would poll for
// something unknown.
QJsonObject Standin::reverseChallenge(const QString& requestId, const SmsRequest& sms) const
{
    const QString receiver = receiverOf(sms.op);
    const QString body = "VLM " + sms.code;
    // A space is not allowed in a link, so "VLM 0042" becomes VLM%200042 in the sms: forms. The
    // SMSTO form takes the text as it is.
    const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(body));
    return QJsonObject{
        {"mode", "send_sms"},
        {"requestId", requestId},
        {"pollToken", sms.pollToken},
        {"phone", sms.phone},
        {"receiver", QJsonObject{{"phone", receiver}, {"operator", sms.op}}},
        {"code", sms.code},
        {"smsBody", body},
        {"links", QJsonObject{{"android", "sms:" + receiver + "?body=" + encoded},
                              {"ios", "sms:" + receiver + "&body=" + encoded},
                              {"smsto", "SMSTO:" + receiver + ":" + body}}},
        {"expiresAt", isoTime(sms.expiresAt)},
        {"pollIntervalSeconds", 3},
        {"manualAfterSeconds", 120},
        {"failover", false},
    };
}

// Starts a verification in whichever mode is active. purpose and userId are stored with the
// challenge and decide later what completeVerification does; sign-in passes an empty userId, since
// the account may not exist yet. The mode field, enter_code or send_sms, tells the client which
// answer it got.
FakeResponse Standin::startChallenge(const QString& phone, const QString& purpose, const QString& userId)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    if (!m_reverseSms) {
        const QDateTime last = m_lastCodeAt.value(phone);
        if (last.isValid() && last.secsTo(now) < kResendAfterSeconds)
            return FakeResponse::error(429, "OTP_TOO_SOON", "Wait a little before asking for a new code");
        QJsonObject answer = sendCode(phone, purpose, userId);
        answer.insert("mode", "enter_code");
        return FakeResponse::json(answer);
    }
    SmsRequest sms;
    sms.pollToken = shortId("pt-");
    sms.phone = phone;
    sms.code = digits(4);
    sms.op = operatorOfPhone(phone);
    sms.purpose = purpose;
    sms.userId = userId;
    // createdAt drives the pretended arrival. No SMS is ever received: the status handlers compare
    // the clock with createdAt plus m_smsArrivalSeconds.
    sms.createdAt = now;
    sms.expiresAt = now.addSecs(kReverseValidSeconds);
    const QString requestId = shortId("rq-");
    m_smsRequests.insert(requestId, sms);
    console() << "standin: reverse SMS for " << phone << ": send \"VLM " << sms.code << "\" to " << receiverOf(sms.op)
              << " (" << operatorLabel(sms.op) << "); it arrives " << m_smsArrivalSeconds << " s from now" << Qt::endl;
    return FakeResponse::json(reverseChallenge(requestId, sms));
}

// Carries out what a proven number was asked for. "delete" removes the account, "phone" moves an
// existing account to the new number, and any other purpose signs in, creating the account if
// needed. Null is the normal result of a deletion and also means that the account is gone, so
// callers must not read it as a failure without knowing the purpose.
Standin::Account* Standin::completeVerification(const QString& purpose, const QString& userId, const QString& phone)
{
    if (purpose == "delete") {
        if (!m_accounts.contains(userId))
            return nullptr;
        // Sessions end before the account goes, so no token is left pointing at a missing user.
        // userId is still used for the console line after the removal, so it must not refer to the
        // id inside the account itself.
        revokeSessions(userId);
        m_accounts.remove(userId);
        console() << "standin: account " << userId << " deleted" << Qt::endl;
        return nullptr;
    }
    if (purpose == "phone") {
        auto it = m_accounts.find(userId);
        if (it == m_accounts.end())
            return nullptr;
        it->phone = phone;
        it->phoneVerification = kSimVerified;
        it->phoneReassigned = false;
        // A confirmed number signs out the account's other devices.
        revokeSessions(userId);
        console() << "standin: account " << userId << " now uses " << phone << Qt::endl;
        return &it.value();
    }
    Account* account = accountByPhone(phone);
    if (!account)
        account = &createAccount(phone, kSimVerified);
    else
        account->phoneVerification = kSimVerified; // the SIM itself answered
    return account;
}

FakeResponse Standin::requestOtp(const RecordedRequest& r)
{
    const QString phone = normalizedPhone(r.object().value("phone").toString());
    if (phone.isEmpty())
        return invalidPhone();
    // The number is checked before the mode, so a malformed one answers INVALID_PHONE even while
    // codes are switched off.
    if (m_reverseSms)
        return FakeResponse::error(403, "OTP_DISABLED", "Sign-in by SMS code is off; verify by your own SMS");
    const QDateTime last = m_lastCodeAt.value(phone);
    if (last.isValid() && last.secsTo(QDateTime::currentDateTimeUtc()) < kResendAfterSeconds)
        return FakeResponse::error(429, "OTP_TOO_SOON", "Wait a little before asking for a new code");
    return FakeResponse::json(sendCode(phone, "signin", {}));
}

FakeResponse Standin::verifyOtp(const RecordedRequest& r)
{
    const QJsonObject body = r.object();
    const QString id = body.value("challengeId").toString();
    auto it = m_codes.find(id);
    // Unknown, expired and foreign challenges share one answer. The purpose test keeps a code
    // issued for a phone change or a deletion from opening a session.
    if (it == m_codes.end() || it->purpose != "signin" ||
        it->issuedAt.secsTo(QDateTime::currentDateTimeUtc()) > kCodeValidSeconds)
        return FakeResponse::error(400, "OTP_INVALID", "The code is wrong or has expired");
    if (body.value("code").toString() != it->code) {
        if (++it->wrongAttempts >= kWrongCodesAllowed) {
            m_codes.erase(it);
            return FakeResponse::error(429, "OTP_LOCKED", "Too many wrong codes, ask for a new one later");
        }
        return FakeResponse::error(400, "OTP_INVALID", "The code is wrong or has expired");
    }
    // Copied before the erase, which destroys the challenge that it points to. Erasing makes a
    // correct code good for one sign-in.
    const QString phone = it->phone;
    m_codes.erase(it);
    // A typed code proves the number receives SMS; it does not confirm an unverified one, which
    // takes an SMS from the SIM itself.
    Account* account = accountByPhone(phone);
    if (!account)
        account = &createAccount(phone, kSimVerified);
    if (account->suspended)
        return FakeResponse::error(403, "ACCOUNT_SUSPENDED", "This account is suspended");
    return FakeResponse::json(sessionFor(*account));
}

// Unlike requestOtp it works in both modes, because startChallenge picks the typed code or the
// reverse SMS.
FakeResponse Standin::verifyStart(const RecordedRequest& r)
{
    const QString phone = normalizedPhone(r.object().value("phone").toString());
    if (phone.isEmpty())
        return invalidPhone();
    return startChallenge(phone, "signin", {});
}

// The client polls this until the status is no longer PENDING. The first poll after the arrival
// time does the work and returns the session; nothing happens in the background between polls.
FakeResponse Standin::verifyStatus(const RecordedRequest& r)
{
    const QJsonObject body = r.object();
    auto it = m_smsRequests.find(body.value("requestId").toString());
    // Sign-in and phone change are polled here; account deletion has its own status.
    if (it == m_smsRequests.end() || it->pollToken != body.value("pollToken").toString() || it->purpose == "delete")
        return FakeResponse::error(404, "VERIFICATION_NOT_FOUND", "Unknown verification request");
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // Tested before expiry, so a request that was used keeps answering CONSUMED even after its
    // five minutes have passed.
    if (it->delivered)
        return FakeResponse::json(QJsonObject{{"status", "CONSUMED"}});
    if (now >= it->expiresAt)
        return FakeResponse::json(QJsonObject{{"status", "EXPIRED"}});
    // With an arrival time of 5 seconds, polls at seconds 0 to 4 answer PENDING and the one at
    // second 5 goes on to verify.
    if (it->createdAt.secsTo(now) < m_smsArrivalSeconds)
        return FakeResponse::json(QJsonObject{{"status", "PENDING"}, {"lastMismatch", QJsonValue::Null}});
    // Marked before the account is touched, so one request yields at most one session. A suspended
    // user gets 403 on this poll and CONSUMED on later ones.
    it->delivered = true;
    console() << "standin: SMS \"VLM " << it->code << "\" from " << it->phone << " arrived" << Qt::endl;
    Account* account = completeVerification(it->purpose, it->userId, it->phone);
    // Happens when a phone change was under way and its account was deleted in the meantime.
    if (!account)
        return FakeResponse::json(QJsonObject{{"status", "CONSUMED"}});
    if (account->suspended)
        return FakeResponse::error(403, "ACCOUNT_SUSPENDED", "This account is suspended");
    return FakeResponse::json(QJsonObject{{"status", "VERIFIED"}, {"session", sessionFor(*account)}});
}

// Moves a pending request to another operator's receiver. The caller must show the request id, the
// poll token and the code.
FakeResponse Standin::verifySwitch(const RecordedRequest& r)
{
    const QJsonObject body = r.object();
    const QString requestId = body.value("requestId").toString();
    auto it = m_smsRequests.find(requestId);
    if (it == m_smsRequests.end() || it->pollToken != body.value("pollToken").toString() ||
        it->code != body.value("code").toString() || it->delivered)
        return FakeResponse::error(404, "VERIFICATION_NOT_FOUND", "Unknown verification request");
    const QString op = body.value("operator").toString();
    if (op != "OOREDOO" && op != "MOBILIS" && op != "DJEZZY")
        return FakeResponse::error(400, "VALIDATION_ERROR", "operator must be OOREDOO, MOBILIS or DJEZZY");
    // take removes the old entry, so its id and poll token stop working at once. The code,
    // createdAt and expiresAt travel along: the switch restarts neither the arrival delay nor the
    // validity.
    SmsRequest sms = m_smsRequests.take(requestId);
    sms.op = op;
    sms.pollToken = shortId("pt-");
    const QString newId = shortId("rq-");
    m_smsRequests.insert(newId, sms);
    console() << "standin: reverse SMS for " << sms.phone << " now to " << receiverOf(op) << " (" << operatorLabel(op)
              << ")" << Qt::endl;
    return FakeResponse::json(reverseChallenge(newId, sms));
}

// Signs in to an existing account only, with the staff code printed at start-up. An unknown number
// and a wrong code give the same answer, and no account is created.
FakeResponse Standin::partnerCode(const RecordedRequest& r)
{
    const QJsonObject body = r.object();
    const QString phone = normalizedPhone(body.value("phone").toString());
    if (phone.isEmpty())
        return invalidPhone();
    Account* account = accountByPhone(phone);
    if (!account || body.value("code").toString() != m_staffCode)
        return FakeResponse::error(400, "INVALID_LOGIN_CODE", "Invalid or expired code");
    if (account->suspended)
        return FakeResponse::error(403, "ACCOUNT_SUSPENDED", "This account is suspended");
    return FakeResponse::json(sessionFor(*account));
}

FakeResponse Standin::emergencyStart(const RecordedRequest& r)
{
    if (!m_emergency)
        return FakeResponse::error(403, "EMERGENCY_INACTIVE", "Verification is back: confirm your number by SMS");
    const QJsonObject body = r.object();
    const QString phone = normalizedPhone(body.value("phone").toString());
    if (phone.isEmpty())
        return invalidPhone();
    const QString deviceId = body.value("deviceId").toString();
    Account* account = accountByPhone(phone);
    // A confirmed number must be proven by SMS again, so emergency sign-in refuses it. An existing
    // unconfirmed account passes and gets a session.
    if (account && account->phoneVerification == kSimVerified)
        return FakeResponse::error(409, "PHONE_EXISTS_NEEDS_VERIFICATION", "This number is already registered");
    if (!account) {
        int fromDevice = 0;
        // Each match adds 1. Accounts confirmed since then no longer count, because
        // completeVerification has changed their trust to SIM_VERIFIED.
        for (const Account& a : std::as_const(m_accounts))
            fromDevice += !deviceId.isEmpty() && a.deviceId == deviceId && a.phoneVerification == kUnverified;
        if (fromDevice >= kUnverifiedPerDevice)
            return FakeResponse::error(429, "UNVERIFIED_LIMIT", "Too many unconfirmed accounts from this device");
        account = &createAccount(phone, kUnverified);
        account->deviceId = deviceId;
    }
    if (account->suspended)
        return FakeResponse::error(403, "ACCOUNT_SUSPENDED", "This account is suspended");
    return FakeResponse::json(sessionFor(*account));
}

// ---- the signed-in user ----

FakeResponse Standin::me(const RecordedRequest& r) const
{
    // Looks the account up itself instead of using caller, which returns a modifiable pointer and
    // is not const.
    const auto it = m_accounts.constFind(userForAccessToken(r.header("authorization")));
    if (it == m_accounts.cend())
        return unauthorized();
    return FakeResponse::json(QJsonObject{
        {"id", it->id},
        {"name", it->name},
        {"phone", it->phone.isEmpty() ? QJsonValue() : QJsonValue(it->phone)},
        {"phoneVerification", it->phoneVerification},
        {"phoneReassigned", it->phoneReassigned},
    });
}

FakeResponse Standin::refresh(const RecordedRequest& r)
{
    // A refresh token is good once: the answer carries a new pair, as the platform rotates them.
    const QString token = r.object().value("refreshToken").toString();
    if (token.isEmpty())
        return FakeResponse::error(400, "VALIDATION_ERROR", "refreshToken is required");
    // take reads and removes the token in one step, which is what makes it good for one use. An
    // unknown token comes back as an empty user.
    const QString user = m_refreshTokens.take(token);
    if (user.isEmpty() || !m_accounts.contains(user))
        return FakeResponse::error(401, "INVALID_REFRESH_TOKEN", "Session expired, please sign in again");
    // The access token of the old pair goes with it.
    for (auto it = m_refreshOfAccess.begin(); it != m_refreshOfAccess.end(); ++it) {
        if (it.value() == token) {
            m_accessTokens.remove(it.key());
            m_refreshOfAccess.erase(it);
            break;
        }
    }
    return FakeResponse::json(issueTokens(user));
}

// Ends just the session that sent the request; the user's other devices stay signed in. take hands
// over the paired refresh token and drops the link in one step.
FakeResponse Standin::logout(const RecordedRequest& r)
{
    const QByteArray authorization = r.header("authorization");
    if (userForAccessToken(authorization).isEmpty())
        return unauthorized();
    const QString access = QString::fromLatin1(authorization.mid(7));
    m_accessTokens.remove(access);
    m_refreshTokens.remove(m_refreshOfAccess.take(access));
    saveSessions();
    return FakeResponse::empty(204);
}

// ---- phone change ----

FakeResponse Standin::phoneStart(const RecordedRequest& r)
{
    const Account* account = caller(r);
    if (!account)
        return unauthorized();
    const QString phone = normalizedPhone(r.object().value("phone").toString());
    if (phone.isEmpty())
        return invalidPhone();
    const Account* owner = accountByPhone(phone);
    // Asking for the number the account already has is allowed, which is how an unconfirmed number
    // gets confirmed.
    if (owner && owner->id != account->id)
        return FakeResponse::error(409, "PHONE_IN_USE", "This number is linked to another account");
    return startChallenge(phone, "phone", account->id);
}

FakeResponse Standin::phoneConfirm(const RecordedRequest& r)
{
    const Account* account = caller(r);
    if (!account)
        return unauthorized();
    const QJsonObject body = r.object();
    auto it = m_codes.find(body.value("challengeId").toString());
    // The challenge must belong to the caller as well as to a phone change, so a code requested by
    // one account cannot move another.
    if (it == m_codes.end() || it->purpose != "phone" || it->userId != account->id ||
        body.value("code").toString() != it->code)
        return FakeResponse::error(400, "OTP_INVALID", "Wrong or expired code");
    const QString phone = it->phone;
    m_codes.erase(it);
    // completeVerification revokes all sessions of the account, the caller's too, so the new
    // session has to be issued afterwards. The result is not null here, because caller has just
    // found the account.
    return FakeResponse::json(sessionFor(*completeVerification("phone", account->id, phone)));
}

// ---- account deletion ----

FakeResponse Standin::deletionPreview(const RecordedRequest& r) const
{
    const auto it = m_accounts.constFind(userForAccessToken(r.header("authorization")));
    if (it == m_accounts.cend())
        return unauthorized();
    // Changes nothing. Whole points are rounded down: 125050 minor units show as 1250 points,
    // while forfeitPointsMinor carries the exact figure that the client sends back as
    // acceptPointsLossMinor.
    return FakeResponse::json(QJsonObject{
        {"confirmWith", it->phone.isEmpty() ? "SUPPORT" : "PHONE"},
        {"forfeitPoints", it->pointsMinor / 100},
        {"forfeitPointsMinor", it->pointsMinor},
        {"cancelledApplications", 0},
        {"blockers", QJsonArray()},
    });
}

FakeResponse Standin::deletionStart(const RecordedRequest& r)
{
    const Account* account = caller(r);
    if (!account)
        return unauthorized();
    // The deletion is confirmed through the account's own number, so without one there is nowhere
    // to send a code; the preview answers SUPPORT in that case.
    if (account->phone.isEmpty())
        return FakeResponse::error(400, "PHONE_REQUIRED", "Confirm your phone number first");
    return startChallenge(account->phone, "delete", account->id);
}

FakeResponse Standin::deletionConfirm(const RecordedRequest& r)
{
    const Account* account = caller(r);
    if (!account)
        return unauthorized();
    const QJsonObject body = r.object();
    auto it = m_codes.find(body.value("challengeId").toString());
    if (it == m_codes.end() || it->purpose != "delete" || it->userId != account->id ||
        body.value("code").toString() != it->code)
        return FakeResponse::error(400, "OTP_INVALID", "Wrong or expired code");
    // Copied because the next line destroys the challenge. The copy also outlives the account,
    // which deleteOrAskLoss may remove.
    const QString userId = it->userId;
    m_codes.erase(it);
    return FakeResponse::json(deleteOrAskLoss(userId, body));
}

// The counterpart of verifyStatus for requests with purpose "delete". It needs a signed-in caller
// and returns the outcome of the deletion instead of a session.
FakeResponse Standin::deletionStatus(const RecordedRequest& r)
{
    const Account* account = caller(r);
    if (!account)
        return unauthorized();
    const QJsonObject body = r.object();
    auto it = m_smsRequests.find(body.value("requestId").toString());
    if (it == m_smsRequests.end() || it->pollToken != body.value("pollToken").toString() || it->purpose != "delete" ||
        it->userId != account->id)
        return FakeResponse::error(404, "VERIFICATION_NOT_FOUND", "Unknown verification request");
    const QDateTime now = QDateTime::currentDateTimeUtc();
    if (now >= it->expiresAt)
        return FakeResponse::json(QJsonObject{{"status", "EXPIRED"}});
    if (it->createdAt.secsTo(now) < m_smsArrivalSeconds)
        return FakeResponse::json(QJsonObject{{"status", "PENDING"}});
    const QString userId = it->userId;
    // Erased once the SMS counts as arrived, even if the answer only asks about lost points.
    // Further polls get 404, and the client goes on with the ticket through deletionFinalize.
    m_smsRequests.erase(it);
    return FakeResponse::json(QJsonObject{{"status", "VERIFIED"}, {"result", deleteOrAskLoss(userId, body)}});
}

FakeResponse Standin::deletionFinalize(const RecordedRequest& r)
{
    const Account* account = caller(r);
    if (!account)
        return unauthorized();
    const QString ticket = r.object().value("ticket").toString();
    // An unknown ticket gives an empty string, which differs from every account id made here, so
    // it is refused like a ticket of another user.
    if (m_lossTickets.value(ticket) != account->id)
        return FakeResponse::error(400, "TICKET_INVALID", "This confirmation has expired");
    m_lossTickets.remove(ticket);
    // A copy is needed: account->id lives inside the entry that completeVerification removes, and
    // the id is still read after that.
    const QString userId = account->id;
    completeVerification("delete", userId, {});
    return FakeResponse::json(QJsonObject{{"status", "DELETED"}});
}

// The last step after the code or SMS was accepted. It deletes at once, or hands out a ticket when
// the user has points and has not agreed to lose exactly that many.
QJsonObject Standin::deleteOrAskLoss(const QString& userId, const QJsonObject& body)
{
    const qint64 points = m_accounts.value(userId).pointsMinor;
    // A missing field reads as -1 and never equals a positive balance. With 125050 minor units
    // only the value 125050 deletes directly; an amount from before the balance changed leads to
    // the question again.
    if (points > 0 && body.value("acceptPointsLossMinor").toInteger(-1) != points) {
        const QString ticket = shortId("loss-");
        m_lossTickets.insert(ticket, userId);
        return QJsonObject{{"status", "CONFIRM_POINTS_LOSS"}, {"points", points / 100}, {"ticket", ticket}};
    }
    completeVerification("delete", userId, {});
    return QJsonObject{{"status", "DELETED"}};
}

// ---- push ----

FakeResponse Standin::registerDevice(const RecordedRequest& r)
{
    // The device itself is not stored: a signed-in caller simply gets a fresh id.
    if (!caller(r))
        return unauthorized();
    return FakeResponse::json(201, QJsonObject{{"id", shortId("dev-")}});
}

} // namespace velmora::standin
