/*
 * Plays the onboarding side of the platform from three in-memory stores: registrations, offer
 * requests and map positions. A registration starts as PENDING_REVIEW, and a timer later makes it
 * ACTIVE and hands it to StandinOrders, which runs it as a live restaurant from then on. An offer
 * request has no timer: reading it moves it on, by the time passed since it was created. The
 * stores meet there, because a paid request ends well or badly by whether the restaurant has a
 * position at that moment. The routes answer once install has been given the function that turns
 * an authorization header into a user id.
 */
#include "tools/standin/standin_onboarding.h"

#include "tools/standin/standin_orders.h"

#include <QJsonArray>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace velmora::standin {

using test::FakeResponse;
using test::RecordedRequest;

namespace {

// Written in UTC with milliseconds because offerRequest parses createdAt back in the same format
// to measure the wait; a change here has to be made there too.
QString iso(const QDateTime& time)
{
    return time.toUTC().toString(Qt::ISODateWithMs);
}

// A fresh stream for one message. The caller ends it with Qt::endl, which flushes, so the line
// shows at once even when stdout is a pipe.
QTextStream console()
{
    return QTextStream(stdout);
}

FakeResponse signInFirst()
{
    return FakeResponse::error(401, "UNAUTHORIZED", "Sign in first");
}

// Algeria's bounding box, roughly: what the platform accepts as a restaurant's position.
bool insideAlgeria(double lat, double lng)
{
    // Both ends count as inside. Swapped coordinates are caught for Algiers: 36.7538, 3.0588
    // passes, while 3.0588, 36.7538 fails on the first comparison.
    return lat >= 18.9 && lat <= 37.2 && lng >= -8.7 && lng <= 12.0;
}

// The seat of a few wilayas, to warn about a pin dropped far from the registered wilaya.
const QHash<QString, std::pair<double, double>> kWilayaSeats{
    {"16", {36.7538, 3.0588}}, {"31", {35.6971, -0.6308}}, {"25", {36.3650, 6.6147}},
    {"19", {36.1898, 5.4108}}, {"09", {36.4703, 2.8277}},  {"23", {36.9000, 7.7667}},
    {"15", {36.7169, 4.0497}}, {"06", {36.7509, 5.0567}},  {"13", {34.8783, -1.3150}},
};

} // namespace

// The orders object is kept by reference and must outlive this one. Because org_saveurs_oran gets
// no position here, its delivery mode reads NONE and a paid offer request of its own ends REJECTED
// until setLocation has stored one.
StandinOnboarding::StandinOnboarding(StandinOrders& orders, QObject* parent) : QObject(parent), m_orders(orders)
{
    // The demo restaurant in Algiers is on the map; the one in Oran is not yet.
    m_locations.insert("org_dar_el_bahdja",
                       QJsonObject{{"lat", 36.7654},
                                   {"lng", 3.0471},
                                   {"address", QString::fromUtf8("12 Rue Didouche Mourad, Alger Centre")}});
}

// The handlers capture this object, so it has to live as long as the platform may still call them.
void StandinOnboarding::install(test::FakePlatform& platform, UserOf userOf)
{
    // Set before the routes exist: the handlers that need a user call it unguarded, and an empty
    // std::function throws when called.
    m_userOf = std::move(userOf);
    platform.on("GET", "/organizations/mine", [this](const RecordedRequest& r) { return mine(r); });
    platform.on("POST", "/organizations", [this](const RecordedRequest& r) { return registerOrganization(r); });
    // The catalogue is answered without looking at who asks, unlike the other routes here.
    platform.on("GET", "/plan-offers", [this](const RecordedRequest& r) {
        return FakeResponse::json(catalog(r.query.queryItemValue("kind")));
    });
    platform.on("GET", "/organizations/{org}/offer-request",
                [this](const RecordedRequest& r) { return offerRequest(r); });
    platform.on("POST", "/organizations/{org}/offer-request",
                [this](const RecordedRequest& r) { return sendOfferRequest(r); });
    platform.on("PUT", "/organizations/{org}/location", [this](const RecordedRequest& r) { return setLocation(r); });
    platform.on("GET", "/organizations/{org}/delivery-settings",
                [this](const RecordedRequest& r) { return deliverySettings(r); });
}

// The switch for plans shows in "enabled" alone; the list of offers is the same either way. A
// request without a kind counts as one for a restaurant.
QJsonObject StandinOnboarding::catalog(const QString& kind) const
{
    QJsonArray offers;
    // The result of offer() is used unchecked, so a code added to this list needs its own branch
    // there first.
    for (const char* code : {"PLAN_20000", "PLAN_10000", "FREE"})
        offers.append(*offer(QString::fromLatin1(code)));
    return QJsonObject{{"enabled", !m_plansDisabled},
                       {"applies", kind.isEmpty() || kind == u"RESTAURANT"},
                       {"kind", kind},
                       {"offers", offers},
                       {"paymentValidityMonths", 24},
                       {"giftValidityMonths", 12}};
}

// Amounts are in hundredths of a dinar, so 20 000 DA is 2000000. The match is exact, and no value
// means an unknown code, which is how the routes test what a client sent; a missing code arrives
// as an empty string and fails the same way.
std::optional<QJsonObject> StandinOnboarding::offer(const QString& code) const
{
    // 20 000 DA doubled by a 20 000 DA gift; 10 000 DA without gift; free.
    if (code == u"PLAN_20000")
        return QJsonObject{{"code", code}, {"amountMinor", 2000000}, {"giftMinor", 2000000}};
    if (code == u"PLAN_10000")
        return QJsonObject{{"code", code}, {"amountMinor", 1000000}, {"giftMinor", 0}};
    if (code == u"FREE")
        return QJsonObject{{"code", code}, {"amountMinor", 0}, {"giftMinor", 0}};
    return std::nullopt;
}

// Registrations stay in the list after approval, so the first loop finds a registered restaurant
// before and after it goes live. The demo restaurants have no registration and are found through
// the orders object, which lists the restaurants where the user has a role.
bool StandinOnboarding::owns(const QString& userId, const QString& organizationId) const
{
    for (const Registration& registration : m_registrations) {
        if (registration.id == organizationId && registration.userId == userId)
            return true;
    }
    const QJsonArray active = m_orders.restaurantsOf(userId);
    return std::any_of(active.begin(), active.end(), [&](const QJsonValue& entry) {
        return entry.toObject().value("id").toString() == organizationId;
    });
}

FakeResponse StandinOnboarding::mine(const RecordedRequest& r) const
{
    const QString user = m_userOf(r.header("authorization"));
    if (user.isEmpty())
        return signInFirst();
    QJsonArray organizations = m_orders.restaurantsOf(user);
    for (const Registration& registration : m_registrations) {
        // An approved registration is already in the list that came from the orders object, so
        // adding it again here would show the restaurant twice.
        if (registration.userId != user || registration.status == u"ACTIVE")
            continue;
        organizations.append(QJsonObject{{"id", registration.id},
                                         {"kind", "RESTAURANT"},
                                         {"displayName", registration.displayName},
                                         {"wilayaCode", registration.wilayaCode},
                                         {"status", registration.status},
                                         {"myRoles", QJsonArray{"OWNER"}}});
    }
    return FakeResponse::json(organizations);
}

// Nothing is stored until the checks have passed, so a refused registration uses up no id and
// leaves no offer request behind.
FakeResponse StandinOnboarding::registerOrganization(const RecordedRequest& r)
{
    const QString user = m_userOf(r.header("authorization"));
    if (user.isEmpty())
        return signInFirst();
    const QJsonObject body = r.object();
    // Trimmed before its length is tested, so a name of one letter padded with spaces is still too
    // short.
    const QString name = body.value("displayName").toString().trimmed();
    const QString wilaya = body.value("wilayaCode").toString();
    // Two characters are required because the codes are kept with their leading zero: "09" passes,
    // "9" fails on its length, and "59" fails on the range. Text that is no number converts to 0
    // and fails too.
    const bool wilayaOk = wilaya.size() == 2 && wilaya.toInt() >= 1 && wilaya.toInt() <= 58;
    if (body.value("kind").toString() != u"RESTAURANT" || name.size() < 2 || name.size() > 120 || !wilayaOk)
        return FakeResponse::error(400, "VALIDATION_ERROR",
                                   "kind RESTAURANT, a displayName of 2 to 120 characters and a wilayaCode 01-58");
    // The offer is optional, but one that is present must be known here already, because
    // newOfferRequest takes its terms without checking.
    if (body.contains("offer") && !offer(body.value("offer").toString()))
        return FakeResponse::error(400, "UNKNOWN_OFFER", "No such offer");
    // Approved registrations no longer count. With a limit of 3, a fourth is refused until one of
    // the first three is approved.
    const auto pending = std::count_if(m_registrations.cbegin(), m_registrations.cend(), [&](const Registration& reg) {
        return reg.userId == user && reg.status == u"PENDING_REVIEW";
    });
    if (pending >= maxPending)
        return FakeResponse::error(409, "TOO_MANY_PENDING", "Too many registrations under review");

    const QString id = QStringLiteral("org_new_%1").arg(m_nextOrganization++);
    // Stored before the offer request is made, which looks the name and wilaya up in this list.
    m_registrations.append(Registration{id, user, name, wilaya, QStringLiteral("PENDING_REVIEW")});
    if (body.contains("offer"))
        newOfferRequest(id, body.value("offer").toString());
    console() << "standin: registration " << id << " \"" << name << "\" (wilaya " << wilaya
              << ") under review; approved in " << m_approvalMs / 1000 << " s" << Qt::endl;
    // The id is captured by value because the timer fires long after this call has returned.
    // Passing this object as context drops the timer if the object is destroyed first. The delay
    // is fixed here, so a later setApprovalDelay leaves registrations already waiting as they are.
    QTimer::singleShot(m_approvalMs, this, [this, id] { approve(id); });
    return FakeResponse::json(201, QJsonObject{{"id", id},
                                               {"kind", "RESTAURANT"},
                                               {"displayName", name},
                                               {"wilayaCode", wilaya},
                                               {"status", "PENDING_REVIEW"}});
}

// Acts on a registration still under review and on nothing else, so a second call for the same id
// cannot add the restaurant twice.
void StandinOnboarding::approve(const QString& organizationId)
{
    for (Registration& registration : m_registrations) {
        if (registration.id != organizationId || registration.status != u"PENDING_REVIEW")
            continue;
        registration.status = QStringLiteral("ACTIVE");
        m_orders.addRestaurant(registration.id,
                               QJsonObject{{"id", registration.id},
                                           {"kind", "RESTAURANT"},
                                           {"status", "ACTIVE"},
                                           {"displayName", registration.displayName},
                                           {"wilayaCode", registration.wilayaCode}},
                               registration.userId);
        console() << "standin: registration " << organizationId << " approved" << Qt::endl;
    }
}

// The code must be one that offer() knows; both callers check it first. An organization holds one
// request, so a new one replaces the old.
QJsonObject StandinOnboarding::newOfferRequest(const QString& organizationId, const QString& code)
{
    const QJsonObject terms = *offer(code);
    const QString now = iso(QDateTime::currentDateTimeUtc());
    QString name;
    QString wilaya;
    // A demo restaurant has no registration, so both texts stay empty and are sent as null below.
    for (const Registration& registration : std::as_const(m_registrations)) {
        if (registration.id == organizationId) {
            name = registration.displayName;
            wilaya = registration.wilayaCode;
        }
    }
    QJsonObject request{
        {"id", QStringLiteral("ofr_%1").arg(m_nextRequest++)},
        {"organizationId", organizationId},
        {"offer", code},
        {"amountMinor", terms.value("amountMinor")},
        {"giftMinor", terms.value("giftMinor")},
        {"status", "NEW"},
        {"note", QJsonValue::Null},
        {"rejectReason", QJsonValue::Null},
        {"charged", false},
        {"createdAt", now},
        {"updatedAt", now},
        {"organization", QJsonObject{{"displayName", name.isEmpty() ? QJsonValue() : QJsonValue(name)},
                                     {"kind", "RESTAURANT"},
                                     {"wilayaCode", wilaya.isEmpty() ? QJsonValue() : QJsonValue(wilaya)},
                                     {"status", "PENDING_REVIEW"},
                                     {"hasAgent", true}}}};
    // Replacing a request also starts its wait again, since the new one carries a new createdAt.
    m_requests.insert(organizationId, request);
    return request;
}

// Signing in is checked before ownership. An organization that does not exist gets the same 403 as
// one belonging to somebody else.
std::optional<FakeResponse> StandinOnboarding::refusal(const RecordedRequest& r) const
{
    const QString user = m_userOf(r.header("authorization"));
    if (user.isEmpty())
        return signInFirst();
    if (!owns(user, r.params.value("org")))
        return FakeResponse::error(403, "FORBIDDEN", "Not an organization of yours");
    return std::nullopt;
}

// Reading is what moves a request on, one step at most per call. With a delay of 30 s, a request
// first read after 70 s answers CONTACTED, and the next read settles it.
FakeResponse StandinOnboarding::offerRequest(const RecordedRequest& r)
{
    if (std::optional<FakeResponse> refused = refusal(r))
        return *refused;
    const QString org = r.params.value("org");
    // Tested first because the lookup with [] below would otherwise store an empty request for
    // this organization.
    if (!m_requests.contains(org))
        return FakeResponse::json(QJsonObject{{"enabled", !m_plansDisabled}, {"request", QJsonValue::Null}});
    // An agent calls about a paid request a while after it arrives, and settles it as long again
    // after: the balance is topped up, unless the restaurant has no place on the map to visit.
    QJsonObject& request = m_requests[org];
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const qint64 waited = QDateTime::fromString(request.value("createdAt").toString(), Qt::ISODateWithMs).msecsTo(now);
    const QString status = request.value("status").toString();
    // A request for the free plan costs nothing to collect, so it stays NEW however long it waits.
    const bool paid = request.value("offer").toString() != u"FREE";
    // Both waits are measured from createdAt, not from the contact: with 30000 ms the contact is
    // due at 30 s and the settlement at 60 s. The doubled delay is computed in 64 bits so that a
    // very long one cannot overflow.
    if (paid && status == u"NEW" && waited >= m_agentMs) {
        request.insert("status", "CONTACTED");
        request.insert("updatedAt", iso(now));
    } else if (paid && status == u"CONTACTED" && waited >= 2 * qint64(m_agentMs)) {
        // The position is looked up at this moment, so one set after the request was sent, but
        // before it is settled, still leads to CHARGED.
        request.insert("status", m_locations.contains(org) ? "CHARGED" : "REJECTED");
        request.insert("updatedAt", iso(now));
        console() << "standin: offer request of " << org << " " << request.value("status").toString() << Qt::endl;
    }
    return FakeResponse::json(QJsonObject{{"enabled", !m_plansDisabled}, {"request", request}});
}

FakeResponse StandinOnboarding::sendOfferRequest(const RecordedRequest& r)
{
    if (std::optional<FakeResponse> refused = refusal(r))
        return *refused;
    const QString org = r.params.value("org");
    if (m_plansDisabled)
        return FakeResponse::error(409, "PLANS_DISABLED", "Plans are switched off");
    const QString code = r.object().value("offer").toString();
    if (!offer(code))
        return FakeResponse::error(400, "UNKNOWN_OFFER", "No such offer");
    console() << "standin: offer request " << code << " for " << org << Qt::endl;
    return FakeResponse::json(newOfferRequest(org, code));
}

FakeResponse StandinOnboarding::setLocation(const RecordedRequest& r)
{
    if (std::optional<FakeResponse> refused = refusal(r))
        return *refused;
    const QString org = r.params.value("org");
    const QJsonObject body = r.object();
    if (!body.value("lat").isDouble() || !body.value("lng").isDouble())
        return FakeResponse::error(400, "VALIDATION_ERROR", "lat and lng are numbers");
    const double lat = body.value("lat").toDouble();
    const double lng = body.value("lng").toDouble();
    // Has to come before the test of the country's bounds, which 0, 0 fails as well, or this more
    // precise error would never be given.
    if (lat == 0 && lng == 0)
        return FakeResponse::error(400, "LOCATION_ZERO", "The position is 0, 0");
    if (!insideAlgeria(lat, lng))
        return FakeResponse::error(400, "LOCATION_OUTSIDE_ALGERIA", "The position is outside Algeria");
    // Stored before the distance is looked at: a pin far from the wilaya is accepted and merely
    // earns a warning.
    m_locations.insert(org, QJsonObject{{"lat", lat}, {"lng", lng}, {"address", body.value("address").toString()}});
    QJsonObject answer{{"ok", true}, {"location", m_locations.value(org)}};
    for (const Registration& registration : std::as_const(m_registrations)) {
        // The distance is taken in plain degrees. A pin in Oran (35.6971, -0.6308) for a shop
        // registered in wilaya 16 is about 3.84 away and gives the warning. A wilaya missing from
        // the table gives none, and neither does a demo restaurant, which has no registration.
        const auto seat = kWilayaSeats.constFind(registration.wilayaCode);
        // About 80 km from the wilaya's seat: the pin is probably not on the shop.
        if (registration.id == org && seat != kWilayaSeats.cend() &&
            std::hypot(lat - seat->first, lng - seat->second) > 0.75)
            answer.insert("warning", "OUTSIDE_WILAYA");
    }
    console() << "standin: location of " << org << " set to " << lat << ", " << lng << Qt::endl;
    return FakeResponse::json(answer);
}

FakeResponse StandinOnboarding::deliverySettings(const RecordedRequest& r) const
{
    if (std::optional<FakeResponse> refused = refusal(r))
        return *refused;
    const QString org = r.params.value("org");
    // The position alone decides the mode, so delivery turns from NONE to VELMORA as soon as
    // setLocation succeeds.
    const bool located = m_locations.contains(org);
    return FakeResponse::json(QJsonObject{{"mode", located ? "VELMORA" : "NONE"},
                                          {"handoverMode", "RECEIPT_CODE"},
                                          {"maxDistanceKm", QJsonValue::Null},
                                          {"location", located ? QJsonValue(m_locations.value(org)) : QJsonValue()}});
}

} // namespace velmora::standin
