/*
 * Answers the stock routes of a fake platform from memory, one Stock per restaurant in m_stock. A
 * request passes the rights check first, then the checks of its body, and only then changes
 * anything, so a refused request leaves materials, settings and stocktakes as they were. Every
 * quantity change made here goes through log, which keeps onHand and the movement history in step.
 * Costs are stored for all and hidden late, when the answer is built for a caller without the cost
 * right. The handlers depend on the three callbacks given to install, and one counter, m_nextId,
 * numbers materials, movements and stocktakes alike.
 */
#include "tools/standin/standin_materials.h"

#include <QRegularExpression>
#include <QUrlQuery>

#include <algorithm>
#include <cmath>

namespace velmora::standin {

using test::FakeResponse;
using test::RecordedRequest;

namespace {

// The upper bound of each quantity read from a request body: opening, minimum, wasted and counted.
constexpr qint64 kMaxQty = 1'000'000'000;
// 2^40 lies well below 2^53, so a JSON number, held as a double, reaches this bound without losing
// a unit.
constexpr qint64 kMaxFactor = qint64(1) << 40;
const QStringList kKinds{"RESOLD", "RAW", "CONSUMABLE", "PREPARED"};
const QStringList kWasteReasons{"EXPIRED", "DAMAGED", "SPILLED", "OTHER"};

// Qt::ISODate writes no milliseconds, and the conversion to UTC makes the text end in Z whatever
// zone the time came in.
QString isoTime(const QDateTime& time)
{
    return time.toUTC().toString(Qt::ISODate);
}

// A whole number of the JSON value inside [low, high]; none for anything else.
std::optional<qint64> wholeIn(const QJsonValue& value, qint64 low, qint64 high)
{
    // A number sent as text, such as "5", is refused here rather than converted; so are null and a
    // missing key.
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    // The range is checked before the cast because casting a double that qint64 cannot hold is
    // undefined. 5.0 passes as 5 and 2.5 fails the floor test; NaN fails it too, being unequal to
    // itself, and infinity fails the range.
    if (number != std::floor(number) || number < double(low) || number > double(high))
        return std::nullopt;
    return qint64(number);
}

FakeResponse invalid(const QString& code, const QString& message)
{
    return FakeResponse::error(400, code, message);
}

} // namespace

// The handlers capture this, so the object has to stay at its address for as long as the platform
// may call them. They look into m_stock at each request, so stock added after this call is served
// as well.
void StandinMaterials::install(test::FakePlatform& platform, UserOf userOf, RoleOf roleOf, LegacyOf legacyOf)
{
    m_userOf = std::move(userOf);
    m_roleOf = std::move(roleOf);
    m_legacyOf = std::move(legacyOf);
    const QString base = QStringLiteral("/organizations/{id}/stock/");
    platform.on("GET", base + "materials", [this](const RecordedRequest& r) { return materials(r); });
    platform.on("POST", base + "materials", [this](const RecordedRequest& r) { return create(r); });
    platform.on("PUT", base + "materials/{material}", [this](const RecordedRequest& r) { return update(r); });
    platform.on("GET", base + "materials/barcode/{code}", [this](const RecordedRequest& r) { return byBarcode(r); });
    platform.on("GET", base + "materials/{material}/movements",
                [this](const RecordedRequest& r) { return movements(r); });
    platform.on("POST", base + "materials/{material}/waste", [this](const RecordedRequest& r) { return waste(r); });
    platform.on("GET", base + "summary", [this](const RecordedRequest& r) { return summary(r); });
    platform.on("GET", base + "settings", [this](const RecordedRequest& r) {
        Rights rights;
        if (auto refusal = refuse(r, rights))
            return *refusal;
        // value() answers a default Stock for a restaurant not yet in the hash, so its settings
        // read as the defaults of the struct and no entry is created by reading.
        return FakeResponse::json(m_stock.value(r.params.value("id")).settings);
    });
    platform.on("PUT", base + "settings", [this](const RecordedRequest& r) { return putSettings(r); });
    platform.on("GET", base + "suppliers", [this](const RecordedRequest& r) {
        Rights rights;
        if (auto refusal = refuse(r, rights))
            return *refusal;
        return FakeResponse::json(QJsonObject{{"items", m_stock.value(r.params.value("id")).suppliers}});
    });
    platform.on("GET", base + "counts", [this](const RecordedRequest& r) {
        Rights rights;
        if (auto refusal = refuse(r, rights))
            return *refusal;
        // A missing or unreadable limit converts to 0, which is out of range and gives 30. Too
        // large a limit is not cut to 100 but also gives 30: "5" yields 5, "250" yields 30.
        const qint64 limit = wholeIn(QJsonValue(r.query.queryItemValue("limit").toDouble()), 1, 100).value_or(30);
        const QJsonArray all = m_stock.value(r.params.value("id")).counts;
        QJsonArray items;
        // New stocktakes are put at the front of the array, so the first rows are the latest ones.
        for (qsizetype i = 0; i < all.size() && i < limit; ++i)
            items.append(countJson(all.at(i).toObject(), rights.cost));
        return FakeResponse::json(QJsonObject{{"items", items}});
    });
    platform.on("POST", base + "counts", [this](const RecordedRequest& r) { return count(r); });
    platform.on("GET", base + "legacy", [this](const RecordedRequest& r) { return legacy(r); });
    platform.on("POST", base + "legacy/migrate", [this](const RecordedRequest& r) { return migrate(r); });
}

// OUT is tested first because a quantity of 0 would also pass the LOW test. With minQty 5, 0 is
// OUT, 5 is LOW and 6 is OK; with minQty 0 a material goes straight from OK to OUT. A negative
// quantity, which move can leave, is OUT.
QString StandinMaterials::levelOf(const Material& material)
{
    if (material.onHand <= 0)
        return QStringLiteral("OUT");
    if (material.onHand <= material.minQty)
        return QStringLiteral("LOW");
    return QStringLiteral("OK");
}

// Both cost keys are present in every answer: they are null when the caller may not see costs and
// also when the material has no known cost, so a reader cannot tell the two apart from this
// object.
QJsonObject StandinMaterials::materialJson(const Material& material, bool withCost)
{
    const auto orNull = [](const std::optional<QString>& text) { return text ? QJsonValue(*text) : QJsonValue(); };
    QJsonValue cost;
    QJsonValue value;
    if (withCost && material.unitCostMicro) {
        cost = *material.unitCostMicro;
        // unitCostMicro is in millionths of a minor unit per base unit; adding half a million
        // before the division rounds a positive value to the nearest minor unit. 3 on hand at
        // 1'500'000 make 4'500'000, plus 500'000 is 5'000'000, so 5.
        value = (material.onHand * *material.unitCostMicro + 500'000) / 1'000'000;
    }
    return QJsonObject{{"id", material.id},
                       {"kind", material.kind},
                       {"name", material.name},
                       {"unit", material.unit},
                       {"purchaseUnit", material.purchaseUnit},
                       {"purchaseFactor", material.purchaseFactor},
                       {"onHand", material.onHand},
                       {"minQty", material.minQty},
                       {"level", levelOf(material)},
                       {"unitCostMicro", cost},
                       {"valueMinor", value},
                       {"barcode", orNull(material.barcode)},
                       {"supplierId", orNull(material.supplierId)}};
}

// Makes no check of its own: a caller that must not go below zero compares with onHand first, as
// waste does. The line copies the unit cost of this moment, so a cost meant to appear on it must
// be set before the call, and later cost changes leave old lines alone.
void StandinMaterials::log(Material& material, const QString& kind, qint64 delta, const QDateTime& at,
                           const std::optional<QString>& reason, const std::optional<QString>& note)
{
    // Comes before the append because qtyAfter is read from onHand: 10 with a delta of -3 logs 7.
    material.onHand += delta;
    // The log answers whole seconds in UTC: kept so, what is read of it matches what was answered.
    material.movements.append(Movement{m_nextId++, kind, delta, material.onHand,
                                       QDateTime::fromSecsSinceEpoch(at.toSecsSinceEpoch(), Qt::UTC), reason, note,
                                       material.unitCostMicro});
}

// Optional fields are left out when they have no value, unlike materialJson, which writes them as
// null.
QJsonObject StandinMaterials::movementJson(const Movement& movement, bool withCost)
{
    QJsonObject json{{"id", movement.id},
                     {"kind", movement.kind},
                     {"delta", movement.delta},
                     {"qtyAfter", movement.qtyAfter},
                     {"at", isoTime(movement.at)}};
    if (movement.reason)
        json.insert("reason", *movement.reason);
    if (movement.note)
        json.insert("note", *movement.note);
    if (withCost && movement.unitCostMicro)
        json.insert("unitCostMicro", *movement.unitCostMicro);
    return json;
}

// A hidden material is treated as absent, so the routes that name a material by id answer 404 for
// it. The pointer leads into the restaurant's list and must not be kept across an append to that
// list. The [] creates an empty stock for an unknown restaurant, which is why this method and its
// callers are not const.
StandinMaterials::Material* StandinMaterials::find(const QString& restaurantId, const QString& materialId)
{
    for (Material& material : m_stock[restaurantId].materials) {
        if (material.id == materialId && material.active)
            return &material;
    }
    return nullptr;
}

// The rights are an out parameter, to be used only when no refusal comes back: a 401 returns
// before they are filled in.
std::optional<FakeResponse> StandinMaterials::refuse(const RecordedRequest& r, Rights& rights) const
{
    const QString user = m_userOf(r.header("authorization"));
    if (user.isEmpty())
        return FakeResponse::error(401, "UNAUTHORIZED", "Sign in first");
    const QString role = m_roleOf(user, r.params.value("id"));
    const bool manager = role == u"OWNER" || role == u"MANAGER";
    // The order is that of the struct: manage, ops, cost. KITCHEN and CASHIER become {false, true,
    // false}, so they read the stock and run operations without seeing costs. Whoever has any
    // right has ops, so testing ops alone finds those with none.
    rights = {manager, manager || role == u"KITCHEN" || role == u"CASHIER", manager};
    if (!rights.ops)
        return FakeResponse::error(403, "FORBIDDEN", "No access to this restaurant's stock");
    return std::nullopt;
}

// For handlers that need a yes or no and not the rights themselves. With `ops` true the second
// test adds nothing, since refuse has already required that right; with false it turns away
// kitchen staff and cashiers.
std::optional<FakeResponse> StandinMaterials::refuseUnless(const RecordedRequest& r, bool ops) const
{
    Rights rights;
    if (auto refusal = refuse(r, rights))
        return refusal;
    if (!(ops ? rights.ops : rights.manage))
        return FakeResponse::error(403, "FORBIDDEN", "Only the owner and managers manage the stock");
    return std::nullopt;
}

// Called directly and not through a route, so no rights are checked, and the quantity may fall
// below zero. A hidden material counts as missing: nothing is logged and the result is false.
bool StandinMaterials::move(const QString& restaurantId, const QString& materialId, const QString& kind, qint64 delta,
                            const QDateTime& at)
{
    Material* material = find(restaurantId, materialId);
    if (material)
        log(*material, kind, delta, at);
    return material != nullptr;
}

// Costs are always included, so a caller answering a user has to remove them where the rights
// demand it, as materials does.
QJsonObject StandinMaterials::listJson(const QString& restaurantId) const
{
    QJsonArray items;
    int low = 0;
    int out = 0;
    for (const Material& material : m_stock.value(restaurantId).materials) {
        if (!material.active)
            continue;
        items.append(materialJson(material, true));
        // Each comparison adds 1 or 0, and levelOf gives one level per material, so a material
        // that is OUT is not counted as LOW too.
        low += levelOf(material) == u"LOW";
        out += levelOf(material) == u"OUT";
    }
    return QJsonObject{{"items", items}, {"summary", QJsonObject{{"low", low}, {"out", out}}}};
}

FakeResponse StandinMaterials::materials(const RecordedRequest& r) const
{
    Rights rights;
    if (auto refusal = refuse(r, rights))
        return *refusal;
    QJsonObject list = listJson(r.params.value("id"));
    // toObject gives a copy, so the stripped materials are gathered in a new array that then
    // replaces the old one. Without the second insert the costs would still go out.
    if (!rights.cost) {
        QJsonArray items;
        for (const QJsonValue& item : list.value("items").toArray()) {
            QJsonObject material = item.toObject();
            // Inserting under an existing key replaces its value, so both keys stay in the answer
            // as null, the same shape materialJson gives without costs.
            material.insert("unitCostMicro", QJsonValue());
            material.insert("valueMinor", QJsonValue());
            items.append(material);
        }
        list.insert("items", items);
    }
    // The three flags tell the client what this user may do; the handlers still check the rights
    // on each request.
    list.insert("canCost", rights.cost);
    list.insert("canManage", rights.manage);
    list.insert("canOps", rights.ops);
    return FakeResponse::json(list);
}

// Needs no cost filtering because the alerts carry quantities only. Each alert raises exactly one
// of the two counters, so low plus out equals the number of alerts.
FakeResponse StandinMaterials::summary(const RecordedRequest& r) const
{
    Rights rights;
    if (auto refusal = refuse(r, rights))
        return *refusal;
    QJsonArray alerts;
    int low = 0;
    int out = 0;
    for (const Material& material : m_stock.value(r.params.value("id")).materials) {
        const QString level = levelOf(material);
        if (!material.active || level == u"OK")
            continue;
        (level == u"OUT" ? out : low) += 1;
        alerts.append(QJsonObject{{"id", material.id},
                                  {"name", material.name},
                                  {"unit", material.unit},
                                  {"onHand", material.onHand},
                                  {"level", level}});
    }
    return FakeResponse::json(QJsonObject{{"low", low}, {"out", out}, {"alerts", alerts}});
}

// Replaces the settings as a whole: all four fields must be present and valid, and any other field
// in the body is dropped.
FakeResponse StandinMaterials::putSettings(const RecordedRequest& r)
{
    if (auto refusal = refuseUnless(r, false))
        return *refusal;
    const QJsonObject body = r.object();
    const std::optional<qint64> cover = wholeIn(body.value("coverDays"), 1, 60);
    const std::optional<qint64> lead = wholeIn(body.value("leadDays"), 0, 30);
    const QString method = body.value("costMethod").toString();
    // !lead asks whether a valid number was found, not whether it is zero, so leadDays 0 is
    // accepted.
    if (!body.value("autoDisable").isBool() || (method != u"AVG" && method != u"LAST") || !cover || !lead)
        return invalid("VALIDATION_ERROR", "autoDisable, costMethod AVG or LAST, coverDays 1-60, leadDays 0-30");
    m_stock[r.params.value("id")].settings = QJsonObject{
        {"autoDisable", body.value("autoDisable")}, {"costMethod", method}, {"coverDays", *cover}, {"leadDays", *lead}};
    return FakeResponse::json(QJsonObject{{"ok", true}});
}

// Shared by create, update and migrate. It looks only at the keys the body has, so a partial
// update is checked for what it changes and a required field must be demanded by the caller.
// `selfId` keeps a material from clashing with itself when it is sent back unchanged; it is empty
// for a new one. The first problem found is the one answered.
std::optional<FakeResponse> StandinMaterials::refuseFields(const QString& restaurantId, const QJsonObject& body,
                                                           const QString& selfId) const
{
    // value() returns a temporary, which binding it to a const reference keeps alive until the
    // method ends.
    const Stock& stock = m_stock.value(restaurantId);
    if (body.contains("name")) {
        // Trimmed before it is measured and compared, as the callers trim it before storing. A
        // value that is not text becomes empty and is answered as NAME_REQUIRED.
        const QString name = body.value("name").toString().trimmed();
        if (name.isEmpty())
            return invalid("NAME_REQUIRED", "A material needs a name");
        if (name.size() > 80)
            return invalid("NAME_TOO_LONG", "At most 80 characters");
        // Case is ignored, so " sugar " clashes with "Sugar". A hidden material no longer holds
        // its name.
        for (const Material& other : stock.materials) {
            if (other.active && other.id != selfId && other.name.compare(name, Qt::CaseInsensitive) == 0)
                return FakeResponse::error(409, "NAME_EXISTS", "A material already has this name");
        }
    }
    if (body.contains("purchaseUnit") && body.value("purchaseUnit").toString().size() > 40)
        return invalid("PURCHASE_UNIT_TOO_LONG", "At most 40 characters");
    // A key that is present with null is refused, since wholeIn takes numbers only; to leave the
    // factor alone, the key is left out. minQty below works the same way.
    if (body.contains("purchaseFactor") && !wholeIn(body.value("purchaseFactor"), 1, kMaxFactor))
        return invalid("FACTOR_INVALID", "A whole number from 1 to 2^40");
    if (body.contains("minQty") && !wholeIn(body.value("minQty"), 0, kMaxQty))
        return invalid("MIN_INVALID", "A whole number from 0 to 1000000000");
    // Three cases are told apart: a text is checked, null or a missing key passes, anything else
    // is refused.
    const QJsonValue barcode = body.value("barcode");
    if (barcode.isString()) {
        // Static, so the pattern is built once and reused by later requests.
        static const QRegularExpression pattern(QStringLiteral("^[0-9A-Za-z./ +-]{3,64}$"));
        if (!pattern.match(barcode.toString()).hasMatch())
            return invalid("BARCODE_INVALID", "3 to 64 letters or digits");
        // Compared exactly, unlike names: "ab1" and "AB1" are two barcodes. A material without a
        // barcode equals no text.
        for (const Material& other : stock.materials) {
            if (other.active && other.id != selfId && other.barcode == barcode.toString())
                return FakeResponse::error(409, "BARCODE_EXISTS", "Another material has this barcode");
        }
    } else if (!barcode.isNull() && !barcode.isUndefined()) {
        return invalid("BARCODE_INVALID", "A text or null");
    }
    const QJsonValue supplier = body.value("supplierId");
    if (supplier.isString()) {
        // JSON values are compared with each other, so a supplier whose stored id were a number
        // would not match the same digits sent as text.
        const bool known = std::any_of(stock.suppliers.cbegin(), stock.suppliers.cend(),
                                       [&](const QJsonValue& s) { return s.toObject().value("id") == supplier; });
        if (!known)
            return invalid("SUPPLIER_NOT_FOUND", "No such supplier");
    }
    return std::nullopt;
}

// The material is built as a local and enters the stock in the last step, after all checks have
// passed.
FakeResponse StandinMaterials::create(const RecordedRequest& r)
{
    if (auto refusal = refuseUnless(r, false))
        return *refusal;
    const QString org = r.params.value("id");
    const QJsonObject body = r.object();
    const QString kind = body.value("kind").toString();
    const QString unit = body.value("unit").toString();
    if (!kKinds.contains(kind))
        return invalid("KIND_INVALID", "RESOLD, RAW, CONSUMABLE or PREPARED");
    if (unit != u"g" && unit != u"ml" && unit != u"pc")
        return invalid("UNIT_INVALID", "g, ml or pc");
    // Grams and millilitres are left to RAW: a RESOLD material in "g" is refused, one in "pc" is
    // accepted.
    if (kind != u"RAW" && unit != u"pc")
        return invalid("UNIT_INVALID", "Only raw materials are weighed or measured");
    // refuseFields skips a name that is not sent, so without this test a material with an empty
    // name could be stored.
    if (!body.contains("name"))
        return invalid("NAME_REQUIRED", "A material needs a name");
    if (auto refusal = refuseFields(org, body, {}))
        return *refusal;
    const QJsonValue openingValue = body.value("openingQty");
    // A missing or null opening quantity means 0, so the optional is empty only when something
    // invalid was sent.
    const std::optional<qint64> opening =
        openingValue.isNull() || openingValue.isUndefined() ? qint64(0) : wholeIn(openingValue, 0, kMaxQty);
    if (!opening)
        return invalid("QTY_INVALID", "A whole number from 0 to 1000000000");
    const QJsonValue priceValue = body.value("openingPriceMinor");
    // The cap also keeps the conversion below in range: 100'000'000 times 1'000'000 is 10^14,
    // which fits in qint64.
    if (!priceValue.isNull() && !priceValue.isUndefined() && !wholeIn(priceValue, 0, 100'000'000))
        return invalid("PRICE_INVALID", "A whole number of minor units or null");

    Material material;
    // The counter also numbers movements, so material ids have gaps: if this one is mat-1, its
    // opening movement takes id 2.
    material.id = QStringLiteral("mat-%1").arg(m_nextId++);
    material.kind = kind;
    material.name = body.value("name").toString().trimmed();
    material.unit = unit;
    material.purchaseUnit = body.value("purchaseUnit").toString().trimmed();
    // The fallback 1 serves only a body without the key, as refuseFields has turned away bad
    // values; one purchase unit then equals one base unit. The same holds for minQty and its 0.
    material.purchaseFactor = wholeIn(body.value("purchaseFactor"), 1, kMaxFactor).value_or(1);
    material.minQty = wholeIn(body.value("minQty"), 0, kMaxQty).value_or(0);
    if (body.value("barcode").isString())
        material.barcode = body.value("barcode").toString();
    if (body.value("supplierId").isString())
        material.supplierId = body.value("supplierId").toString();
    // The price is for one purchase unit and the cost for one base unit, so the factor must be set
    // before this line: 1'200 for a factor of 1000 gives 1'200'000 micro, or 1.2 minor units each.
    // It also comes before the log, so that the opening movement carries the cost.
    if (priceValue.isDouble())
        material.unitCostMicro = qint64(priceValue.toDouble()) * 1'000'000 / material.purchaseFactor;
    // log raises onHand from 0 to the opening quantity, so setting onHand here as well would count
    // it twice. An opening of 0 leaves the history empty.
    if (*opening > 0)
        log(material, "OPENING", *opening, QDateTime::currentDateTimeUtc());
    m_stock[org].materials.append(material);
    return FakeResponse::json(QJsonObject{{"id", material.id}});
}

// Changes only the fields that are sent. All checks come before the first assignment, so a refused
// body does not leave the material half changed.
FakeResponse StandinMaterials::update(const RecordedRequest& r)
{
    if (auto refusal = refuseUnless(r, false))
        return *refusal;
    const QString org = r.params.value("id");
    Material* material = find(org, r.params.value("material"));
    if (!material)
        return FakeResponse::error(404, "MATERIAL_NOT_FOUND", "No such material");
    const QJsonObject body = r.object();
    // Sending the present kind and unit again is accepted. The quantities, the minimum and the
    // logged deltas are bare numbers in that unit, so a new unit would change what they all mean.
    if ((body.contains("kind") && body.value("kind").toString() != material->kind) ||
        (body.contains("unit") && body.value("unit").toString() != material->unit))
        return invalid("UNIT_MISMATCH", "The kind and unit of a material cannot change");
    if (auto refusal = refuseFields(org, body, material->id))
        return *refusal;
    if (body.contains("name"))
        material->name = body.value("name").toString().trimmed();
    if (body.contains("purchaseUnit"))
        material->purchaseUnit = body.value("purchaseUnit").toString().trimmed();
    // The dereference relies on refuseFields having tested the same key with the same bounds;
    // change the two together. The unit cost is per base unit and is not recalculated for the new
    // factor.
    if (body.contains("purchaseFactor"))
        material->purchaseFactor = *wholeIn(body.value("purchaseFactor"), 1, kMaxFactor);
    if (body.contains("minQty"))
        material->minQty = *wholeIn(body.value("minQty"), 0, kMaxQty);
    // A missing key keeps the barcode, while null clears it. The supplier below follows the same
    // rule.
    if (body.contains("barcode"))
        material->barcode =
            body.value("barcode").isString() ? std::optional(body.value("barcode").toString()) : std::nullopt;
    if (body.contains("supplierId"))
        material->supplierId =
            body.value("supplierId").isString() ? std::optional(body.value("supplierId").toString()) : std::nullopt;
    // Only a literal false hides the material, which stays in the list with its history. This
    // route cannot bring it back, because find no longer returns it.
    if (body.value("active") == QJsonValue(false))
        material->active = false;
    return FakeResponse::json(QJsonObject{{"ok", true}});
}

// The code must match exactly, including case. refuseFields keeps a barcode from being given to
// two active materials, so the search ends at the first match.
FakeResponse StandinMaterials::byBarcode(const RecordedRequest& r) const
{
    Rights rights;
    if (auto refusal = refuse(r, rights))
        return *refusal;
    const QString code = r.params.value("code");
    for (const Material& material : m_stock.value(r.params.value("id")).materials) {
        if (material.active && material.barcode == code)
            return FakeResponse::json(materialJson(material, rights.cost));
    }
    return FakeResponse::error(404, "MATERIAL_NOT_FOUND", "No material has this barcode");
}

FakeResponse StandinMaterials::movements(const RecordedRequest& r)
{
    Rights rights;
    if (auto refusal = refuse(r, rights))
        return *refusal;
    const Material* material = find(r.params.value("id"), r.params.value("material"));
    if (!material)
        return FakeResponse::error(404, "MATERIAL_NOT_FOUND", "No such material");
    // As with the stocktakes, a limit outside the range gives the default and not the nearest
    // bound: 500 yields 60, not 200.
    const qint64 limit = wholeIn(QJsonValue(r.query.queryItemValue("limit").toDouble()), 1, 200).value_or(60);
    QJsonArray page; // newest first
    // The log is stored oldest first, so it is read backwards, and the size test ends the walk
    // once the page is full.
    for (auto it = material->movements.crbegin(); it != material->movements.crend() && page.size() < limit; ++it)
        page.append(movementJson(*it, rights.cost));
    return FakeResponse::json(page);
}

// Open to kitchen staff and cashiers too, since it asks for the operations right and not for
// management.
FakeResponse StandinMaterials::waste(const RecordedRequest& r)
{
    if (auto refusal = refuseUnless(r, true))
        return *refusal;
    Material* material = find(r.params.value("id"), r.params.value("material"));
    if (!material)
        return FakeResponse::error(404, "MATERIAL_NOT_FOUND", "No such material");
    const QJsonObject body = r.object();
    const std::optional<qint64> qty = wholeIn(body.value("qty"), 1, kMaxQty);
    const QString reason = body.value("reason").toString();
    const QJsonValue note = body.value("note");
    // The note key has to be there, as a text or null: a missing key is undefined, which isNull
    // does not accept.
    if (!qty || !kWasteReasons.contains(reason) || !(note.isNull() || note.isString()))
        return invalid("VALIDATION_ERROR", "qty 1-1000000000, reason EXPIRED, DAMAGED, SPILLED or OTHER");
    // Wasting exactly what is left is allowed: 5 of 5 brings the quantity to 0 and the level to
    // OUT.
    if (*qty > material->onHand)
        return FakeResponse::error(409, "QTY_ABOVE_STOCK", "Cannot waste more than is in stock");
    // The quantity arrives positive and is negated, because log adds its delta. A note of blanks
    // is stored as none, so the movement is later answered without that key.
    log(*material, "WASTE", -*qty, QDateTime::currentDateTimeUtc(), reason,
        note.isString() && !note.toString().trimmed().isEmpty() ? std::optional(note.toString().trimmed())
                                                                : std::nullopt);
    return FakeResponse::json(QJsonObject{{"ok", true}});
}

// A stocktake as a caller sees it: its value only for those who see costs.
QJsonObject StandinMaterials::countJson(QJsonObject row, bool withCost)
{
    // The row came in by value, so the stored stocktake keeps its value for callers who may see
    // it.
    if (!withCost)
        row.remove(QStringLiteral("diffValueMinor"));
    return row;
}

// Calls refuse rather than refuseUnless because the answer needs the cost right; refuse already
// demands the operations right that a stocktake requires.
FakeResponse StandinMaterials::count(const RecordedRequest& r)
{
    Rights rights;
    if (auto refusal = refuse(r, rights))
        return *refusal;
    const QString org = r.params.value("id");
    const QJsonObject body = r.object();
    // Anything but an array becomes an empty one and is refused below together with an empty list.
    const QJsonArray lines = body.value("lines").toArray();
    const QJsonValue note = body.value("note");
    if (lines.isEmpty() || !(note.isNull() || note.isString()))
        return invalid("VALIDATION_ERROR", "lines: at least one {materialId, counted}; note a text or null");
    // Checked whole before anything moves: a stocktake is taken entirely or not at all.
    QList<std::pair<Material*, qint64>> counted;
    for (const QJsonValue& value : lines) {
        const QJsonObject line = value.toObject();
        // These pointers are kept until the second loop, which holds because nothing is added to
        // the materials in between.
        Material* material = find(org, line.value("materialId").toString());
        const std::optional<qint64> quantity = wholeIn(line.value("counted"), 0, kMaxQty);
        if (!material || !quantity)
            return invalid("VALIDATION_ERROR", "Each line names an active material and a count from 0 to 1000000000");
        // Two lines for one material would both be applied, the later count overriding the first
        // and the history showing two changes for one stocktake.
        if (std::any_of(counted.cbegin(), counted.cend(), [&](const auto& seen) { return seen.first == material; }))
            return invalid("VALIDATION_ERROR", "A material is counted once");
        counted.append({material, *quantity});
    }
    // Taken once, so all movements of the stocktake and its own row carry the same time.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const std::optional<QString> text = note.isString() && !note.toString().trimmed().isEmpty()
                                            ? std::optional(note.toString().trimmed())
                                            : std::nullopt;
    int changed = 0;
    qint64 diffValue = 0;
    for (const auto& [material, quantity] : counted) {
        // The count replaces the quantity, so the movement is the difference: 12 on hand and 9
        // counted logs -3. An exact count logs nothing but is still included in `lines`.
        const qint64 delta = quantity - material->onHand;
        if (delta == 0)
            continue;
        ++changed;
        // Negative for a loss. Each line is cut towards zero before it is added: -3 at 1'500'000
        // is -4'500'000, which gives -4. A material without a known cost adds 0.
        diffValue += delta * material->unitCostMicro.value_or(0) / 1'000'000;
        log(*material, "COUNT", delta, now, std::nullopt, text);
    }
    QJsonObject row{{"id", QStringLiteral("cnt-%1").arg(m_nextId++)},
                    {"at", isoTime(now)},
                    {"lines", counted.size()},
                    {"changed", changed},
                    {"note", text ? QJsonValue(*text) : QJsonValue()},
                    {"diffValueMinor", diffValue}};
    // Stored with its value whoever the caller is; countJson removes it from the answer where
    // needed. Prepending keeps the order the counts route relies on.
    m_stock[org].counts.prepend(row);
    return FakeResponse::json(countJson(row, rights.cost));
}

// Asks the callback anew each time and leaves out what is in `migrated`, so that set is the only
// thing that takes an item off the list.
QJsonArray StandinMaterials::pendingLegacy(const QString& restaurantId) const
{
    QJsonArray pending;
    const QSet<QString> migrated = m_stock.value(restaurantId).migrated;
    for (const QJsonValue& item : m_legacyOf(restaurantId)) {
        if (!migrated.contains(item.toObject().value("itemId").toString()))
            pending.append(item);
    }
    return pending;
}

FakeResponse StandinMaterials::legacy(const RecordedRequest& r) const
{
    Rights rights;
    if (auto refusal = refuse(r, rights))
        return *refusal;
    return FakeResponse::json(QJsonObject{{"pending", pendingLegacy(r.params.value("id"))}});
}

FakeResponse StandinMaterials::migrate(const RecordedRequest& r)
{
    if (auto refusal = refuseUnless(r, false))
        return *refusal;
    const QString org = r.params.value("id");
    // Null or a missing key selects all pending items, whereas an empty list selects none.
    const QJsonValue only = r.object().value("itemIds");
    if (!only.isNull() && !only.isUndefined() && !only.isArray())
        return invalid("VALIDATION_ERROR", "itemIds: null or a list of menu item ids");
    QJsonArray migrated;
    // pendingLegacy returns an array of its own, so marking items as migrated inside the loop does
    // not disturb the walk.
    for (const QJsonValue& value : pendingLegacy(org)) {
        const QJsonObject item = value.toObject();
        const QString itemId = item.value("itemId").toString();
        // Listed ids that are unknown or already moved are passed over without an error, so
        // repeating a request creates nothing twice and answers a count of 0.
        if (only.isArray() && !only.toArray().contains(itemId))
            continue;
        const QJsonValue name = item.value("name");
        // The name is either a plain text or an object by language; there "fr" is used if it is a
        // text, otherwise "ar".
        const QString base = name.isString()
                                 ? name.toString()
                                 : name.toObject().value("fr").toString(name.toObject().value("ar").toString());
        Material material;
        material.id = QStringLiteral("mat-%1").arg(m_nextId++);
        material.kind = QStringLiteral("RESOLD");
        material.unit = QStringLiteral("pc");
        material.name = base;
        bool renamed = false;
        // If "Cola" is taken, "Cola (2)" is tried, then "Cola (3)". The number is added to `base`
        // and not to the last try, so suffixes do not pile up. The bound on n ends the loop even
        // if every try is refused.
        for (int n = 2; n < 100 && refuseFields(org, QJsonObject{{"name", material.name}}, {}); ++n) {
            material.name = QStringLiteral("%1 (%2)").arg(base).arg(n);
            renamed = true;
        }
        material.minQty = qint64(item.value("lowThreshold").toDouble());
        // A missing, zero or negative old quantity opens the material at 0 with no movement. No
        // cost is set, so its cost and value are answered as null.
        const qint64 qty = qint64(item.value("qty").toDouble());
        if (qty > 0)
            log(material, "OPENING", qty, QDateTime::currentDateTimeUtc(), std::nullopt,
                QStringLiteral("Ancien stock de l'article"));
        // Appended inside the loop so that the name check of the next item sees it: two items of
        // the same name in one request get different names.
        m_stock[org].materials.append(material);
        m_stock[org].migrated.insert(itemId);
        // `renamed` tells the client that a suffix was added; keptSoldOut only passes on the
        // item's flag, and nothing here changes the menu item.
        migrated.append(QJsonObject{{"itemId", itemId},
                                    {"materialId", material.id},
                                    {"renamed", renamed},
                                    {"keptSoldOut", item.value("soldOut").toBool()}});
    }
    return FakeResponse::json(QJsonObject{{"migrated", migrated}, {"count", migrated.size()}});
}

} // namespace velmora::standin
