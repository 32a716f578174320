/*
 * Works out, at request time, how far a restaurant's stock goes and what to buy. Both routes first
 * pass the materials' refusal check, then needs combines the order use found by dailyUse with the
 * stock on hand into a reason to order. Sharing needs keeps the estimate's needsOrder in step with
 * the lines of the plan. From there the estimate divides stock by recipe lines, while the plan
 * turns shortfalls into purchase units and costs by supplier. Nothing is written here, but install
 * must have set both sources before a request arrives.
 */
#include "tools/standin/standin_estimate.h"

#include "tools/standin/standin_materials.h"
#include "tools/standin/standin_recipes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velmora::standin {

using test::FakeResponse;
using test::RecordedRequest;

// Named apart from the other route files' helpers: the stand-in's files may be compiled together.
namespace estimate_routes {

// The days of use behind the estimate's averages, and behind the plan's.
constexpr int kSalesDays = 7;
// needs also judges WILL_RUN_OUT by this window, so the estimate's needsOrder rests on 14 days
// although its averages use 7.
constexpr int kPlanDays = 14;

// Reals as the platform sends them: two decimals.
double twoDecimals(double value)
{
    return std::round(value * 100) / 100;
}

QJsonValue realOrNull(const std::optional<double>& value)
{
    return value ? QJsonValue(*value) : QJsonValue();
}

int reasonRank(const QString& reason)
{
    return reason == u"OUT" ? 0 : reason == u"WILL_RUN_OUT" ? 1 : 2;
}

} // namespace estimate_routes

// The handlers capture this, so the object must stay at its address for as long as the platform
// can still call them.
void StandinEstimate::install(test::FakePlatform& platform, StandinMaterials& materials, StandinRecipes& recipes)
{
    m_materials = &materials;
    m_recipes = &recipes;
    const QString base = QStringLiteral("/organizations/{id}/stock/");
    platform.on("GET", base + "estimate", [this](const RecordedRequest& r) { return estimate(r); });
    platform.on("GET", base + "reorder", [this](const RecordedRequest& r) { return reorder(r); });
}

// Adds up what orders took, net of what restores gave back, and spreads it over the window. With
// deltas of -300 and -120 from orders and +70 from a restore, taken is 350, or 50 a day over 7
// days. Other kinds of movement don't count. An unknown restaurant gives an empty hash.
QHash<QString, double> StandinEstimate::dailyUse(const QString& restaurantId, int days) const
{
    QHash<QString, double> use;
    const auto stock = m_materials->m_stock.constFind(restaurantId);
    if (stock == m_materials->m_stock.cend())
        return use;
    const QDateTime since = m_now().addDays(-days);
    for (const StandinMaterials::Material& material : stock->materials) {
        qint64 taken = 0;
        // The log is newest first: the window ends at the first older movement.
        for (auto movement = material.movements.crbegin(); movement != material.movements.crend(); ++movement) {
            // Breaking off instead of skipping needs the log to be stored in time order, oldest
            // first: an entry out of order would hide what lies before it.
            if (movement->at < since)
                break;
            if (movement->kind == u"ORDER" || movement->kind == u"ORDER_RESTORE")
                taken -= movement->delta;
        }
        // When more was given back than taken, as when an order from before the window is
        // cancelled inside it, use is zero, not negative. The divisor stays the full window, even
        // for a material with a shorter log.
        use.insert(material.id, double(std::max<qint64>(0, taken)) / days);
    }
    return use;
}

// Inactive and prepared materials get an entry too, with their averages but no reason, which keeps
// them out of the plan.
QHash<QString, StandinEstimate::Need> StandinEstimate::needs(const QString& restaurantId) const
{
    QHash<QString, Need> needs;
    const auto stock = m_materials->m_stock.constFind(restaurantId);
    if (stock == m_materials->m_stock.cend())
        return needs;
    const qint64 leadDays = stock->settings.value("leadDays").toInteger();
    const QHash<QString, double> sales = dailyUse(restaurantId, estimate_routes::kSalesDays);
    const QHash<QString, double> recent = dailyUse(restaurantId, estimate_routes::kPlanDays);
    for (const StandinMaterials::Material& material : stock->materials) {
        Need need{sales.value(material.id), recent.value(material.id), std::nullopt};
        // Prepared meals are made here, not bought.
        if (material.active && material.kind != u"PREPARED") {
            // The first match wins. With 500 on hand, a minimum of 200, a use of 120 a day and 5
            // lead days, the first two tests fail and 500 < 600 gives WILL_RUN_OUT. Stock of
            // exactly the minimum is already BELOW_MIN, and without recent use the last test can't
            // hold.
            if (material.onHand <= 0)
                need.reason = QStringLiteral("OUT");
            else if (material.onHand <= material.minQty)
                need.reason = QStringLiteral("BELOW_MIN");
            else if (need.recentUse > 0 && double(material.onHand) < need.recentUse * double(leadDays))
                need.reason = QStringLiteral("WILL_RUN_OUT");
        }
        needs.insert(material.id, need);
    }
    return needs;
}

// A restaurant without stock is no error here, unlike in reorder: the lookups find nothing, so
// items with a recipe get null servings and the list of materials stays empty.
FakeResponse StandinEstimate::estimate(const RecordedRequest& r) const
{
    if (auto refusal = m_materials->refuseUnless(r, true))
        return *refusal;
    const QString restaurantId = r.params.value("id");
    const QHash<QString, Need> needs = this->needs(restaurantId);
    QHash<QString, const StandinMaterials::Material*> byId;
    QList<const StandinMaterials::Material*> active;
    const auto stock = m_materials->m_stock.constFind(restaurantId);
    if (stock != m_materials->m_stock.cend()) {
        for (const StandinMaterials::Material& material : stock->materials) {
            if (!material.active)
                continue;
            // These pointers reach into the materials' own list, so the stock must not change
            // until the answer is built. Recipe lines naming inactive materials find nothing here
            // and are skipped.
            byId.insert(material.id, &material);
            active.append(&material);
        }
    }
    // No use means no forecast rather than zero days, and would divide by zero. Stock below zero
    // counts as none, so the days can't go negative.
    const auto daysLeft = [&needs](const StandinMaterials::Material& material) -> std::optional<double> {
        const double use = needs.value(material.id).dailyUse;
        if (use <= 0)
            return std::nullopt;
        return estimate_routes::twoDecimals(double(std::max<qint64>(0, material.onHand)) / use);
    };
    const auto shortToday = [&needs](const StandinMaterials::Material& material) {
        const double use = needs.value(material.id).dailyUse;
        return use > 0 && double(material.onHand) < use;
    };

    QJsonArray items;
    const QHash<QString, QJsonArray> recipes = m_recipes->usageOf(restaurantId).recipes;
    for (const QJsonObject& item : m_recipes->menuOf(restaurantId)) {
        const QString itemId = item.value("id").toString();
        const QJsonArray lines = recipes.value(itemId);
        if (lines.isEmpty())
            continue;
        QJsonArray sizes;
        std::optional<qint64> firstServings;
        std::optional<QString> limiting;
        std::optional<double> itemDays;
        bool itemShort = false;
        // Only the first size sets the item's servings, limiting material, days and verdict; later
        // sizes just add their own servings.
        bool first = true;
        for (const QJsonValue& sizeValue : item.value("sizes").toArray()) {
            const QString sizeId = sizeValue.toObject().value("id").toString();
            // What one serving of this size uses of each material, whatever extras are chosen.
            QList<std::pair<const StandinMaterials::Material*, double>> uses;
            for (const QJsonValue& lineValue : lines) {
                const QJsonObject line = lineValue.toObject();
                const QString lineSize = line.value("sizeId").toString();
                if (!line.value("essential").toBool(true) || !line.value("optionId").toString().isEmpty() ||
                    (!lineSize.isEmpty() && lineSize != sizeId))
                    continue;
                const StandinMaterials::Material* material = byId.value(line.value("materialId").toString());
                const qint64 qty = line.value("qty").toInteger();
                if (!material || qty <= 0)
                    continue;
                // A recipe line may cover a batch: 500 for 4 servings is 125 each. The lower bound
                // of 1 keeps a perServings of zero from dividing by zero.
                const double use = double(qty) / double(std::max<qint64>(1, line.value("perServings").toInteger(1)));
                // Lines for the same material must be added up before the stock is divided, or
                // each would claim all of it: 100 and 50 against 600 on hand allow 4 servings, not
                // 6.
                auto same =
                    std::find_if(uses.begin(), uses.end(), [material](const auto& u) { return u.first == material; });
                if (same == uses.end())
                    uses.append({material, use});
                else
                    same->second += use;
            }
            std::optional<qint64> servings;
            const StandinMaterials::Material* limit = nullptr;
            for (const auto& [material, use] : std::as_const(uses)) {
                // Division in floating point can land a hair under a whole number; the small
                // addition makes 11.9999999999 count as 12 while 11.9 stays 11. use is above zero,
                // as lines without a positive qty were skipped.
                const qint64 allows = qint64(std::floor(double(std::max<qint64>(0, material->onHand)) / use + 1e-9));
                // On a tie the material met first stays the limit. Without a line that counts,
                // servings stays unset and is sent as null, not 0.
                if (!servings || allows < *servings) {
                    servings = allows;
                    limit = material;
                }
                if (first) {
                    if (const std::optional<double> days = daysLeft(*material);
                        days && (!itemDays || *days < *itemDays))
                        itemDays = days;
                    itemShort = itemShort || shortToday(*material);
                }
            }
            if (first) {
                firstServings = servings;
                if (limit)
                    limiting = limit->name;
                first = false;
            }
            sizes.append(
                QJsonObject{{"sizeId", sizeId}, {"servings", servings ? QJsonValue(*servings) : QJsonValue()}});
        }
        // An unset firstServings doesn't equal 0, so an item with no measurable line isn't OUT.
        // The item's soldOut switch plays no part in the verdict.
        const QString status = firstServings == 0 ? QStringLiteral("OUT")
                               : itemShort        ? QStringLiteral("SHORT")
                                                  : QStringLiteral("OK");
        // Stays null when the status is OK but no material of the first size has any use to judge
        // by.
        QJsonValue enough;
        if (status != u"OK")
            enough = false;
        else if (itemDays)
            enough = true;
        items.append(QJsonObject{{"itemId", itemId},
                                 {"name", item.value("name")},
                                 {"servings", firstServings ? QJsonValue(*firstServings) : QJsonValue()},
                                 {"limitingName", limiting ? QJsonValue(*limiting) : QJsonValue()},
                                 {"daysLeft", estimate_routes::realOrNull(itemDays)},
                                 {"soldOut", item.value("soldOut").toBool()},
                                 {"status", status},
                                 {"enoughToday", enough},
                                 {"sizes", sizes}});
    }

    // The shortest-lasting first, then those to order that nothing uses lately, then the rest.
    std::stable_sort(active.begin(), active.end(), [&](const auto* a, const auto* b) {
        const double left = daysLeft(*a).value_or(std::numeric_limits<double>::max());
        const double right = daysLeft(*b).value_or(std::numeric_limits<double>::max());
        if (left != right)
            return left < right;
        // Also decides between equal rounded days: true is greater than false, so materials to
        // order come first, and remaining ties keep the stock's order.
        return needs.value(a->id).reason.has_value() > needs.value(b->id).reason.has_value();
    });
    QJsonArray materials;
    for (const StandinMaterials::Material* material : std::as_const(active)) {
        const Need need = needs.value(material->id);
        const QString status = material->onHand <= 0   ? QStringLiteral("OUT")
                               : shortToday(*material) ? QStringLiteral("SHORT")
                                                       : QStringLiteral("OK");
        QJsonValue enough;
        if (need.dailyUse > 0)
            enough = double(material->onHand) >= need.dailyUse;
        materials.append(QJsonObject{{"id", material->id},
                                     {"name", material->name},
                                     {"unit", material->unit},
                                     {"onHand", material->onHand},
                                     {"avgDailyUse", estimate_routes::twoDecimals(need.dailyUse)},
                                     {"daysLeft", estimate_routes::realOrNull(daysLeft(*material))},
                                     {"status", status},
                                     {"enoughToday", enough},
                                     {"needsOrder", need.reason.has_value()}});
    }
    return FakeResponse::json(
        QJsonObject{{"salesDays", estimate_routes::kSalesDays}, {"items", items}, {"materials", materials}});
}

FakeResponse StandinEstimate::reorder(const RecordedRequest& r) const
{
    if (auto refusal = m_materials->refuseUnless(r, false))
        return *refusal;
    const QString restaurantId = r.params.value("id");
    const auto stock = m_materials->m_stock.constFind(restaurantId);
    if (stock == m_materials->m_stock.cend())
        return FakeResponse::error(404, "NOT_FOUND", "No such restaurant");
    const qint64 leadDays = stock->settings.value("leadDays").toInteger();
    const qint64 coverDays = stock->settings.value("coverDays").toInteger();
    const QHash<QString, Need> needs = this->needs(restaurantId);

    struct Group
    {
        QJsonObject supplier; // empty: no preferred supplier
        QList<std::pair<const StandinMaterials::Material*, QString>> lines;
    };
    QHash<QString, QJsonObject> suppliers;
    for (const QJsonValue& supplier : stock->suppliers)
        suppliers.insert(supplier.toObject().value("id").toString(), supplier.toObject());
    QList<Group> groups;
    // A missing supplier id and one not among the suppliers both give an empty object, whose
    // absent id compares equal, so they share one group. A later append may move the groups, so
    // the returned reference must be used at once.
    const auto groupOf = [&groups, &suppliers](const std::optional<QString>& supplierId) -> Group& {
        const QJsonObject supplier = supplierId ? suppliers.value(*supplierId) : QJsonObject();
        for (Group& group : groups) {
            if (group.supplier.value("id") == supplier.value("id"))
                return group;
        }
        groups.append(Group{supplier, {}});
        return groups.last();
    };
    for (const StandinMaterials::Material& material : stock->materials) {
        if (const std::optional<QString> reason = needs.value(material.id).reason)
            groupOf(material.supplierId).lines.append({&material, *reason});
    }
    // Suppliers by name, then what has none; in each, the most urgent first.
    std::sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) {
        if (a.supplier.isEmpty() != b.supplier.isEmpty())
            return b.supplier.isEmpty();
        return a.supplier.value("name").toString().localeAwareCompare(b.supplier.value("name").toString()) < 0;
    });

    QJsonArray answer;
    int count = 0;
    for (Group& group : groups) {
        std::sort(group.lines.begin(), group.lines.end(), [](const auto& a, const auto& b) {
            const int left = estimate_routes::reasonRank(a.second);
            const int right = estimate_routes::reasonRank(b.second);
            return left != right ? left < right : a.first->name.localeAwareCompare(b.first->name) < 0;
        });
        QJsonArray lines;
        qint64 totalMinor = 0;
        int unknownCost = 0;
        for (const auto& [material, reason] : group.lines) {
            // For a minimum of 1000, a use of 150 a day, 2 lead days and 7 cover days, the target
            // is 1000 + 1350 = 2350. With 400 on hand, 1950 are wanted; in purchase units of 500
            // that rounds up to 4 units, or 2000 base units.
            const double use = needs.value(material->id).recentUse;
            // Enough to stay above the minimum through the wait for the delivery and the days after.
            const qint64 target = material->minQty + qint64(std::ceil(use * double(leadDays + coverDays)));
            // Stock exactly at the minimum without recent use leaves nothing missing, yet the
            // material is listed, so the line asks for at least 1.
            const qint64 wanted = std::max<qint64>(1, target - std::max<qint64>(0, material->onHand));
            const bool byUnit = !material->purchaseUnit.isEmpty() && material->purchaseFactor > 0;
            const qint64 units = byUnit ? (wanted + material->purchaseFactor - 1) / material->purchaseFactor : wanted;
            const qint64 qtyBase = byUnit ? units * material->purchaseFactor : wanted;
            QJsonValue cost;
            if (material->unitCostMicro) {
                // The unit cost is in millionths of a minor unit per base unit. Adding half a
                // million rounds halves up: 2000 at 1250 make 2,500,000, which becomes 3. The
                // product is taken in 128 bits because it could outgrow 64 before the division.
                const qint64 minor = qint64((__int128(qtyBase) * *material->unitCostMicro + 500'000) / 1'000'000);
                cost = minor;
                totalMinor += minor;
            } else {
                ++unknownCost;
            }
            lines.append(QJsonObject{
                {"materialId", material->id},
                {"name", material->name},
                {"unit", material->unit},
                {"onHand", material->onHand},
                {"purchaseUnit", material->purchaseUnit},
                {"purchaseFactor", material->purchaseFactor},
                {"reason", reason},
                {"daysLeft",
                 use > 0 ? QJsonValue(estimate_routes::twoDecimals(double(material->onHand) / use)) : QJsonValue()},
                {"suggestedUnits", units},
                {"suggestedQtyBase", qtyBase},
                {"estCostMinor", cost}});
            ++count;
        }
        const bool named = !group.supplier.isEmpty();
        answer.append(QJsonObject{{"supplierId", named ? group.supplier.value("id") : QJsonValue()},
                                  {"supplierName", named ? group.supplier.value("name") : QJsonValue()},
                                  {"supplierPhone", named ? group.supplier.value("phone") : QJsonValue()},
                                  {"totalMinor", totalMinor},
                                  {"unknownCost", unknownCost},
                                  {"lines", lines}});
    }
    return FakeResponse::json(
        QJsonObject{{"groups", answer}, {"count", count}, {"coverDays", coverDays}, {"leadDays", leadDays}});
}

} // namespace velmora::standin
