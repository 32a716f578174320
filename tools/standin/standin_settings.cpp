/*
 * Serves the category catalogue and lets a signed-in user read and replace a restaurant's delivery
 * settings. A read goes through settingsOf, which gives the stored settings or else a default
 * worked out on the spot, and adds the position from m_locationOf. A write goes through save,
 * which checks the whole body before it stores anything in m_delivery. The stored settings live in
 * memory, so they last as long as this object.
 */
#include "tools/standin/standin_settings.h"

#include <QJsonArray>
#include <QTextStream>

namespace velmora::standin {

using test::FakeResponse;
using test::RecordedRequest;

namespace {

QJsonObject category(const char* id, const char* ar, const char* fr, const char* en)
{
    return QJsonObject{
        {"id", id},
        {"name",
         QJsonObject{{"ar", QString::fromUtf8(ar)}, {"fr", QString::fromUtf8(fr)}, {"en", QString::fromUtf8(en)}}}};
}

// Whole amounts from 0 to 100000000: 25050 passes, 250.5 does not. The bounds are tested before
// the cast, so the value is known to fit a qint64 when it is converted.
bool isAmount(const QJsonValue& value)
{
    return value.isDouble() && value.toDouble() >= 0 && value.toDouble() <= 100000000 &&
           value.toDouble() == qint64(value.toDouble());
}

} // namespace

QJsonArray StandinSettings::categories()
{
    return QJsonArray{
        category("traditional", "مأكولات تقليدية", "Traditionnel", "Traditional"),
        category("grill", "مشاوي", "Grillades", "Grill"),
        category("pizza", "بيتزا", "Pizza", "Pizza"),
        category("fast-food", "أكل سريع", "Restauration rapide", "Fast food"),
        category("seafood", "مأكولات بحرية", "Fruits de mer", "Seafood"),
        category("oriental-pastry", "حلويات شرقية", "Pâtisserie orientale", "Oriental pastry"),
        category("coffee", "قهوة ومشروبات", "Café et boissons", "Coffee and drinks"),
        category("sandwiches", "سندويتشات", "Sandwichs", "Sandwiches"),
        category("healthy", "أكل صحي", "Cuisine saine", "Healthy"),
        // Only a French name: every language shows it.
        QJsonObject{{"id", "creperie"}, {"name", QJsonObject{{"fr", "Crêperie"}}}},
    };
}

// The handlers keep `this`, so this object has to live as long as the platform may call them.
void StandinSettings::install(test::FakePlatform& platform, UserOf userOf, LocationOf locationOf)
{
    m_userOf = std::move(userOf);
    m_locationOf = std::move(locationOf);
    platform.on("GET", "/categories", [](const RecordedRequest&) { return FakeResponse::json(categories()); });
    platform.on("GET", "/organizations/{org}/delivery-settings", [this](const RecordedRequest& r) {
        if (m_userOf(r.header("authorization")).isEmpty())
            return FakeResponse::error(401, "UNAUTHORIZED", "Sign in first");
        const QString org = r.params.value("org");
        QJsonObject answer = settingsOf(org);
        // The position is added to the answer alone and is not part of the stored settings, so a
        // read shows where the restaurant is now.
        answer.insert("location", m_locationOf(org));
        return FakeResponse::json(answer);
    });
    platform.on("PUT", "/organizations/{org}/delivery-settings", [this](const RecordedRequest& r) { return save(r); });
}

QJsonObject StandinSettings::settingsOf(const QString& organizationId) const
{
    // Settings once saved win over the defaults below, even if the restaurant's position changes
    // later.
    if (const auto found = m_delivery.constFind(organizationId); found != m_delivery.cend())
        return *found;
    // A restaurant on the map starts with the platform's drivers; one without a place delivers not.
    const bool located = m_locationOf(organizationId).isObject();
    // This demo restaurant starts with its own drivers, so the OWN form has something to show; its
    // default does not depend on `located`.
    if (organizationId == u"org_dar_el_bahdja")
        return QJsonObject{{"mode", "OWN"},
                           {"ownPricing", QJsonObject{{"type", "FIXED"}, {"feeMinor", 25050}}},
                           {"handoverMode", "RECEIPT_CODE"},
                           {"maxDistanceKm", 7.5}};
    // The default is not stored: until the first save, a restaurant that gains a position moves
    // from NONE to VELMORA by itself.
    return QJsonObject{
        {"mode", located ? "VELMORA" : "NONE"}, {"handoverMode", "RECEIPT_CODE"}, {"maxDistanceKm", QJsonValue::Null}};
}

FakeResponse StandinSettings::save(const RecordedRequest& r)
{
    if (m_userOf(r.header("authorization")).isEmpty())
        return FakeResponse::error(401, "UNAUTHORIZED", "Sign in first");
    const QString org = r.params.value("org");
    const QJsonObject body = r.object();
    const QString mode = body.value("mode").toString();
    if (mode != u"VELMORA" && mode != u"OWN" && mode != u"NONE")
        return FakeResponse::error(400, "VALIDATION_ERROR", "mode is VELMORA, OWN or NONE");
    const QString handover = body.value("handoverMode").toString();
    if (handover != u"RECEIPT_CODE" && handover != u"BY_NUMBER")
        return FakeResponse::error(400, "VALIDATION_ERROR", "handoverMode is RECEIPT_CODE or BY_NUMBER");
    // Built field by field, so unknown fields of the body are dropped. As it replaces the old
    // entry whole, leaving OWN also forgets the earlier ownPricing.
    QJsonObject kept{{"mode", mode}, {"handoverMode", handover}};
    if (mode == u"OWN") {
        const QJsonObject pricing = body.value("ownPricing").toObject();
        const QString type = pricing.value("type").toString();
        // FREE needs no amount, FIXED needs feeMinor, DISTANCE needs both baseMinor and
        // perKmMinor. The pricing object is then kept as sent.
        const bool valid =
            type == u"FREE" || (type == u"FIXED" && isAmount(pricing.value("feeMinor"))) ||
            (type == u"DISTANCE" && isAmount(pricing.value("baseMinor")) && isAmount(pricing.value("perKmMinor")));
        if (!valid)
            return FakeResponse::error(400, "VALIDATION_ERROR", "ownPricing is required for OWN");
        kept.insert("ownPricing", pricing);
    }
    // Fractions are fine here: 7.5 and 100 pass, 0 and 100.5 do not. Absent and null both end up
    // stored as null.
    const QJsonValue distance = body.value("maxDistanceKm");
    if (!distance.isUndefined() && !distance.isNull() &&
        (!distance.isDouble() || distance.toDouble() <= 0 || distance.toDouble() > 100))
        return FakeResponse::error(400, "VALIDATION_ERROR", "maxDistanceKm is above 0 and at most 100, or null");
    kept.insert("maxDistanceKm", distance.isDouble() ? distance : QJsonValue::Null);
    // Tested last, so a malformed body gets its 400 before the missing position gets a 409. NONE
    // is accepted without a position.
    if (mode != u"NONE" && !m_locationOf(org).isObject())
        return FakeResponse::error(409, "LOCATION_REQUIRED", "Set the restaurant's location first");
    m_delivery.insert(org, kept);
    QTextStream(stdout) << "standin: delivery of " << org << " is now " << mode << Qt::endl;
    return FakeResponse::json(kept);
}

} // namespace velmora::standin
