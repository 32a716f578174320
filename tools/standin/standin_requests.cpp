/*
 * Serves a restaurant's profile change requests and help requests from memory, behind one shared
 * access check. A restaurant's state is created on first use and then kept, with its lists newest
 * first. No timer runs here: each handler that passes the access check first settles whatever has
 * waited long enough, then reads or changes the state, so a status moves on when a request
 * arrives. Profile requests are limited to one pending at a time and change the current values
 * once approved, while several help requests may be open together. Both kinds draw their ids from
 * the same counter.
 */
#include "tools/standin/standin_requests.h"

#include <QRegularExpression>

#include <algorithm>

namespace velmora::standin {

using test::FakeResponse;
using test::RecordedRequest;

namespace {

// The restaurant with this id starts with a filled profile, past requests and an agent; other ids
// get the plain starting data.
const QString kDarElBahdja = QStringLiteral("org_dar_el_bahdja");
// The body keys a profile request may change. Other keys in the body are ignored rather than
// refused.
const QStringList kProfileKeys{"displayName", "displayNameFr", "displayNameEn", "address", "phone"};
// Matched exactly and with case, so "menu" or a missing topic is refused.
const QStringList kTopics{"MENU", "DOCUMENTS", "ACCOUNT", "BALANCE", "ORDERS", "OTHER"};

// Milliseconds are kept because timeOf() reads this text back to measure a request's age against
// limits in milliseconds.
QString iso(const QDateTime& time)
{
    return time.toUTC().toString(Qt::ISODateWithMs);
}

QDateTime timeOf(const QJsonObject& json, const char* key)
{
    return QDateTime::fromString(json.value(QLatin1String(key)).toString(), Qt::ISODateWithMs);
}

// Takes an optional plus, a digit, then 5 to 19 digits or spaces. "+213 21 63 45 90" passes: after
// the plus and the first digit come 14 such characters. Empty text fails, so a phone that is set
// can't be cleared through a request.
bool isPhone(const QString& text)
{
    static const QRegularExpression phone(QStringLiteral("^\\+?[0-9][0-9 ]{5,19}$"));
    return phone.match(text).hasMatch();
}

FakeResponse bad(const QString& code, const QString& message)
{
    return FakeResponse::error(400, code, message);
}

} // namespace

// Must run before the first request, since refuse() and profileOf() use what is stored here. The
// routes capture this object and m_orders keeps a plain pointer, so both must live as long as the
// platform may call the routes.
void StandinRequests::install(test::FakePlatform& platform, UserOf userOf, const StandinOrders& orders)
{
    m_userOf = std::move(userOf);
    m_orders = &orders;
    platform.on("GET", "/organizations/{id}/profile-requests",
                [this](const RecordedRequest& r) { return profileRequests(r); });
    platform.on("POST", "/organizations/{id}/profile-requests",
                [this](const RecordedRequest& r) { return submitProfileRequest(r); });
    platform.on("DELETE", "/organizations/{id}/profile-requests/{request}",
                [this](const RecordedRequest& r) { return cancelProfileRequest(r); });
    platform.on("GET", "/organizations/{id}/help-requests",
                [this](const RecordedRequest& r) { return helpRequests(r); });
    platform.on("POST", "/organizations/{id}/help-requests",
                [this](const RecordedRequest& r) { return sendHelpRequest(r); });
}

// Returns the error to send, or nothing when the caller may go on. An unknown user gets 401 before
// membership is looked at; a known user without access to the restaurant gets 403. Handlers call
// it before touching any state, so a refused call creates no profile or help entry.
std::optional<FakeResponse> StandinRequests::refuse(const RecordedRequest& r) const
{
    const QString user = m_userOf(r.header("authorization"));
    if (user.isEmpty())
        return FakeResponse::error(401, "UNAUTHORIZED", "Sign in first");
    if (!m_orders->mayUse(user, r.params.value("id")))
        return FakeResponse::error(403, "FORBIDDEN", "Not a member of this restaurant");
    return std::nullopt;
}

// Returns the stored profile itself, so changes made through the reference last. The names are
// copied from the orders' restaurant on first use; later approvals change this copy and are not
// written back there.
StandinRequests::Profile& StandinRequests::profileOf(const QString& restaurantId)
{
    auto it = m_profiles.find(restaurantId);
    if (it != m_profiles.end())
        return it.value();
    const QJsonObject restaurant = m_orders->restaurant(restaurantId);
    // A translation missing here leaves its key out of the profile, because QJsonObject drops
    // undefined values; address and phone start as explicit nulls instead.
    const QJsonObject names = restaurant.value("displayNameI18n").toObject();
    Profile profile;
    profile.current = QJsonObject{{"displayName", restaurant.value("displayName").toString()},
                                  {"displayNameFr", names.value("fr")},
                                  {"displayNameEn", names.value("en")},
                                  {"address", QJsonValue::Null},
                                  {"phone", QJsonValue::Null}};
    const QDateTime now = QDateTime::currentDateTimeUtc();
    if (restaurantId == kDarElBahdja) {
        profile.current.insert("address", QString::fromUtf8("12 شارع ديدوش مراد، الجزائر الوسطى"));
        profile.current.insert("phone", "+213 21 63 45 90");
        // Two decisions from last month: the newest first, as the platform lists them.
        profile.requests.append(QJsonObject{{"id", "pr-seed-2"},
                                            {"changes", QJsonObject{{"phone", "+213 21 63 45 90"}}},
                                            {"previous", QJsonObject{{"phone", "+213 21 63 45 00"}}},
                                            {"status", "APPROVED"},
                                            {"reviewReason", QJsonValue::Null},
                                            {"createdAt", iso(now.addDays(-12))}});
        profile.requests.append(
            QJsonObject{{"id", "pr-seed-1"},
                        {"changes", QJsonObject{{"displayNameFr", "Dar El Bahdja Gourmet"}}},
                        {"previous", QJsonObject{{"displayNameFr", "Dar El Bahdja"}}},
                        {"status", "REJECTED"},
                        {"reviewReason", QString::fromUtf8("الاسم لا يطابق السجل التجاري / The name does not match the "
                                                           "commercial register")},
                        {"createdAt", iso(now.addDays(-30))}});
    } else {
        profile.current.insert("address", "Boulevard de la Soummam, Oran");
    }
    return m_profiles.insert(restaurantId, profile).value();
}

// Settles the pending request once it is at least m_decisionMs old; a younger one stays as it is.
// m_decided counts across restaurants, so the first two decisions approve and the third declines,
// whichever restaurants they belong to. Cancelled requests don't count.
void StandinRequests::decide(Profile& profile, const QDateTime& now)
{
    if (profile.pendingId.isEmpty())
        return;
    // Iterates by reference so that the new status is written into the stored list.
    for (QJsonObject& request : profile.requests) {
        if (request.value("id").toString() != profile.pendingId)
            continue;
        if (timeOf(request, "createdAt").msecsTo(now) < m_decisionMs)
            return;
        // Every third decision is a refusal, with the administration's reason.
        const bool declined = ++m_decided % 3 == 0;
        request.insert("status", declined ? "REJECTED" : "APPROVED");
        if (declined) {
            request.insert("reviewReason", QString::fromUtf8("أرسل لنا صورة السجل التجاري / Send us a photo of the "
                                                             "commercial register"));
        } else {
            // Only the changed keys are copied, so the other current values stay. After a refusal
            // the profile is left untouched.
            const QJsonObject changes = request.value("changes").toObject();
            for (auto it = changes.begin(); it != changes.end(); ++it)
                profile.current.insert(it.key(), it.value());
        }
        // Cleared for both outcomes; otherwise the restaurant could never submit again.
        profile.pendingId.clear();
        return;
    }
}

FakeResponse StandinRequests::profileRequests(const RecordedRequest& r)
{
    if (auto refusal = refuse(r))
        return *refusal;
    Profile& profile = profileOf(r.params.value("id"));
    // Settled before the answer is built, so that "current", the request's status and "pending"
    // agree with each other.
    decide(profile, QDateTime::currentDateTimeUtc());
    QJsonArray requests;
    for (const QJsonObject& request : std::as_const(profile.requests))
        requests.append(request);
    return FakeResponse::json(QJsonObject{
        {"current", profile.current},
        {"requests", requests},
        {"pending", profile.pendingId.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(profile.pendingId)}});
}

// Keeps just the fields that differ from the current values, checks those, and stores them as the
// one pending request with the values they would replace.
FakeResponse StandinRequests::submitProfileRequest(const RecordedRequest& r)
{
    if (auto refusal = refuse(r))
        return *refusal;
    Profile& profile = profileOf(r.params.value("id"));
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // Comes before the pending check, so an overdue request no longer blocks a new one, and before
    // the comparison below, so that it runs against values just approved.
    decide(profile, now);
    if (!profile.pendingId.isEmpty())
        return FakeResponse::error(409, "REQUEST_PENDING", "A request already awaits a decision");
    const QJsonObject body = r.object();
    QJsonObject changes;
    QJsonObject previous;
    for (const QString& key : kProfileKeys) {
        const QJsonValue value = body.value(key);
        // A key left out means no change, while an explicit null is not a text and is refused.
        if (value.isUndefined())
            continue;
        if (!value.isString())
            return bad("VALIDATION_ERROR", key + " must be a text");
        const QString text = value.toString().trimmed();
        // A current null reads as empty text, so sending "" for an address that was never set
        // counts as no change.
        if (text == profile.current.value(key).toString())
            continue;
        changes.insert(key, text);
        previous.insert(key, profile.current.value(key));
    }
    if (changes.isEmpty())
        return bad("NO_CHANGES", "Nothing differs from the current values");
    if (changes.contains("phone") && !isPhone(changes.value("phone").toString()))
        return bad("INVALID_PHONE", "Not a phone number");
    // A field that isn't among the changes has length 0 here, hence the contains() checks below:
    // without them a request for the phone alone would fail the minimum of 2 for the name. The
    // French and English names have no minimum and may be emptied.
    const qsizetype name = changes.value("displayName").toString().size();
    const qsizetype address = changes.value("address").toString().size();
    if ((changes.contains("displayName") && (name < 2 || name > 80)) ||
        (changes.contains("address") && (address < 5 || address > 200)) ||
        changes.value("displayNameFr").toString().size() > 80 || changes.value("displayNameEn").toString().size() > 80)
        return bad("VALIDATION_ERROR", "name 2-80, address 5-200 characters");
    // The counter also numbers help requests, so pr-4 may be followed by hr-5. The seeded ids
    // contain "seed" and can't clash with these.
    const QString id = QStringLiteral("pr-%1").arg(m_next++);
    profile.requests.prepend(QJsonObject{{"id", id},
                                         {"changes", changes},
                                         {"previous", previous},
                                         {"status", "PENDING"},
                                         {"reviewReason", QJsonValue::Null},
                                         {"createdAt", iso(now)}});
    // Must equal the id stored in the list, as decide() and cancelProfileRequest() find the
    // request through it.
    profile.pendingId = id;
    return FakeResponse::json(201, QJsonObject{{"id", id}});
}

FakeResponse StandinRequests::cancelProfileRequest(const RecordedRequest& r)
{
    if (auto refusal = refuse(r))
        return *refusal;
    Profile& profile = profileOf(r.params.value("id"));
    // A request that has come due is decided first, so cancelling it too late gives 409 and an
    // approval stands.
    decide(profile, QDateTime::currentDateTimeUtc());
    const QString requestId = r.params.value("request");
    for (QJsonObject& request : profile.requests) {
        if (request.value("id").toString() != requestId)
            continue;
        // Reached for a request that exists but is settled; an id not in this restaurant's list
        // falls through to 404.
        if (requestId != profile.pendingId)
            return FakeResponse::error(409, "NOT_PENDING", "The request was already decided or cancelled");
        request.insert("status", "CANCELLED");
        profile.pendingId.clear();
        return FakeResponse::empty(204);
    }
    return FakeResponse::error(404, "NOT_FOUND", "No such request");
}

// Works like profileOf(): the first call fills the entry, and later calls return the same stored
// one.
StandinRequests::Help& StandinRequests::helpOf(const QString& restaurantId)
{
    auto it = m_help.find(restaurantId);
    if (it != m_help.end())
        return it.value();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    Help help;
    if (restaurantId == kDarElBahdja) {
        help.agent = QJsonObject{{"name", "Karim Benali"}};
        help.support = QJsonObject{{"source", "AGENT"},
                                   {"agentName", "Karim Benali"},
                                   {"phone", "+213 555 12 34 56"},
                                   {"whatsapp", "https://wa.me/213555123456"}};
        help.requests.append(QJsonObject{{"id", "hr-seed-2"},
                                         {"topic", "BALANCE"},
                                         {"message", QString::fromUtf8("كيف أشحن رصيد العمولات؟")},
                                         {"status", "RESOLVED"},
                                         {"response", QString::fromUtf8("أرسلت لك الطريقة على واتساب.")},
                                         {"createdAt", iso(now.addDays(-3))}});
        help.requests.append(QJsonObject{{"id", "hr-seed-1"},
                                         {"topic", "MENU"},
                                         {"message", "Ajouter les photos des nouveaux plats"},
                                         {"status", "RESOLVED"},
                                         {"response", "C'est fait, les photos sont en ligne."},
                                         {"createdAt", iso(now.addDays(-9))}});
    } else {
        // Null rather than an object: answer() tests this to choose between the agent's reply and
        // the administration's.
        help.agent = QJsonValue::Null;
        help.support = QJsonObject{{"source", "PLATFORM"},
                                   {"agentName", QJsonValue::Null},
                                   {"phone", "+213 23 45 67 89"},
                                   {"whatsapp", "https://api.whatsapp.com/send?phone=21323456789"}};
    }
    return m_help.insert(restaurantId, help).value();
}

// Resolves each open request that is at least m_answerMs old. Unlike decide() it goes through the
// whole list, since several can be open, and it has no refusals. Requests already resolved keep
// their response.
void StandinRequests::answer(Help& help, const QDateTime& now)
{
    for (QJsonObject& request : help.requests) {
        if (request.value("status").toString() != u"OPEN" || timeOf(request, "createdAt").msecsTo(now) < m_answerMs)
            continue;
        request.insert("status", "RESOLVED");
        request.insert("response",
                       help.agent.isObject()
                           ? QString::fromUtf8("تواصلت معك، راجع هاتفك. / I called you back, check your phone.")
                           : QString::fromUtf8("عالجت الإدارة طلبك. / The admin team handled your request."));
    }
}

FakeResponse StandinRequests::helpRequests(const RecordedRequest& r)
{
    if (auto refusal = refuse(r))
        return *refusal;
    Help& help = helpOf(r.params.value("id"));
    answer(help, QDateTime::currentDateTimeUtc());
    QJsonArray requests;
    for (const QJsonObject& request : std::as_const(help.requests))
        requests.append(request);
    return FakeResponse::json(QJsonObject{{"agent", help.agent}, {"requests", requests}, {"support", help.support}});
}

FakeResponse StandinRequests::sendHelpRequest(const RecordedRequest& r)
{
    if (auto refusal = refuse(r))
        return *refusal;
    Help& help = helpOf(r.params.value("id"));
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // Overdue requests are resolved first so that they don't count towards the limit on open ones
    // below.
    answer(help, now);
    const QJsonObject body = r.object();
    const QString topic = body.value("topic").toString();
    const QString message = body.value("message").toString().trimmed();
    if (!kTopics.contains(topic))
        return bad("VALIDATION_ERROR", "unknown topic");
    // Measured after trimming, so " ok " counts as 2 characters and is refused.
    if (message.size() < 3 || message.size() > 1000)
        return bad("VALIDATION_ERROR", "message 3-1000 characters");
    const auto open = std::count_if(help.requests.cbegin(), help.requests.cend(), [](const QJsonObject& request) {
        return request.value("status").toString() == u"OPEN";
    });
    // Checked before the new request is added, so the number open never goes past
    // maxOpenHelpRequests. An invalid topic or message gets its 400 even when the limit is
    // reached.
    if (open >= maxOpenHelpRequests)
        return FakeResponse::error(429, "TOO_MANY_OPEN", "Too many open requests");
    const QString id = QStringLiteral("hr-%1").arg(m_next++);
    help.requests.prepend(QJsonObject{{"id", id},
                                      {"topic", topic},
                                      {"message", message},
                                      {"status", "OPEN"},
                                      {"response", QJsonValue::Null},
                                      {"createdAt", iso(now)}});
    return FakeResponse::json(201, QJsonObject{{"id", id}});
}

} // namespace velmora::standin
