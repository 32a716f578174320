/*
 * Tracks how many of each menu item a restaurant has left, changed by direct edits, restock or
 * waste adjustments, and orders. The menu, fetched through a callback whenever it is needed,
 * decides which items exist; the stock table only adds quantities to it, and an item without a
 * quantity is untracked. Requests pass the sign-in and membership checks before they reach the
 * stock. Accepting an order records what it actually took, and cancelling it uses that record to
 * give the same amounts back.
 */
#include "tools/standin/standin_inventory.h"

#include <QJsonArray>
#include <QTextStream>

#include <algorithm>
#include <cmath>

namespace velmora::standin {

using test::FakeResponse;
using test::RecordedRequest;

namespace {

// A whole number from 0 to the largest quantity, null (none), or a refusal.
struct Level
{
    // False by default, so an empty Level is a refusal, while ok without a value stands for an
    // accepted null.
    bool ok = false;
    std::optional<int> value;
};

Level levelOf(const QJsonValue& value)
{
    if (value.isNull())
        return {true, std::nullopt};
    if (!value.isDouble())
        return {};
    const double number = value.toDouble();
    // JSON numbers arrive as doubles: 5.0 passes and 5.5 does not. The range is checked before the
    // cast, so the value fits an int.
    if (number != std::floor(number) || number < 0 || number > StandinInventory::maxQuantity)
        return {};
    return {true, static_cast<int>(number)};
}

} // namespace

void StandinInventory::install(test::FakePlatform& platform, UserOf userOf, MayUse mayUse, MenuOf menuOf)
{
    m_userOf = std::move(userOf);
    m_mayUse = std::move(mayUse);
    m_menuOf = std::move(menuOf);
    platform.on("GET", "/organizations/{id}/inventory", [this](const RecordedRequest& r) {
        if (auto refusal = refuse(r))
            return *refusal;
        return FakeResponse::json(listJson(r.params.value("id")));
    });
    platform.on("PUT", "/organizations/{id}/inventory/{item}", [this](const RecordedRequest& r) { return set(r); });
    platform.on("POST", "/organizations/{id}/inventory/{item}/adjust",
                [this](const RecordedRequest& r) { return adjust(r); });
}

// Stores the values as given, without the checks of levelOf, so the caller must keep them between
// 0 and maxQuantity. Returns false, changing nothing, for an item not on the menu.
bool StandinInventory::track(const QString& restaurantId, const QString& itemId, int quantity,
                             std::optional<int> lowThreshold)
{
    Stock* stock = find(restaurantId, itemId);
    if (!stock)
        return false;
    stock->quantity = quantity;
    stock->lowThreshold = lowThreshold;
    return true;
}

StandinInventory::Stock* StandinInventory::find(const QString& restaurantId, const QString& itemId)
{
    const QList<StandinMenuItem> menu = m_menuOf(restaurantId);
    const bool listed =
        std::any_of(menu.cbegin(), menu.cend(), [&](const StandinMenuItem& item) { return item.id == itemId; });
    // The lookup creates an untracked entry on first use, so a non-null result means only that the
    // item is on the menu, and callers must still test its quantity. The pointer goes into a hash:
    // use it before the next insertion.
    return listed ? &m_stock[restaurantId][itemId] : nullptr;
}

QString StandinInventory::statusOf(const Stock& stock)
{
    // Untracked items have an empty status. OUT is tested before LOW, so 0 left is OUT whatever
    // the threshold. The threshold itself counts as low: with 5, a quantity of 5 is LOW and 6 is
    // OK.
    if (!stock.quantity)
        return {};
    if (*stock.quantity <= 0)
        return QStringLiteral("OUT");
    if (stock.lowThreshold && *stock.quantity <= *stock.lowThreshold)
        return QStringLiteral("LOW");
    return QStringLiteral("OK");
}

QJsonObject StandinInventory::listJson(const QString& restaurantId) const
{
    QJsonArray items;
    int low = 0;
    int out = 0;
    const QHash<QString, Stock> stocks = m_stock.value(restaurantId);
    for (const StandinMenuItem& item : m_menuOf(restaurantId)) {
        // An item without an entry gives a default Stock here, so it is listed with nulls and
        // nothing is inserted.
        const Stock stock = stocks.value(item.id);
        const QString status = statusOf(stock);
        low += status == u"LOW";
        out += status == u"OUT";
        items.append(QJsonObject{
            {"itemId", item.id},
            {"category", item.category.isEmpty() ? QJsonValue() : QJsonValue(item.category)},
            {"name", item.name},
            {"stockQty", stock.quantity ? QJsonValue(*stock.quantity) : QJsonValue()},
            {"lowThreshold", stock.lowThreshold ? QJsonValue(*stock.lowThreshold) : QJsonValue()},
            {"status", status.isEmpty() ? QJsonValue() : QJsonValue(status)},
        });
    }
    return QJsonObject{{"items", items}, {"summary", QJsonObject{{"low", low}, {"out", out}}}};
}

QJsonArray StandinInventory::legacyItems(const QString& restaurantId) const
{
    QJsonArray items;
    for (const QJsonValue& value : listJson(restaurantId).value("items").toArray()) {
        const QJsonObject item = value.toObject();
        // Here untracked items are left out instead of being listed with null.
        if (item.value("stockQty").isNull())
            continue;
        items.append(QJsonObject{{"itemId", item.value("itemId")},
                                 {"name", item.value("name")},
                                 {"qty", item.value("stockQty")},
                                 {"lowThreshold", item.value("lowThreshold")},
                                 {"soldOut", item.value("status") == QJsonValue("OUT")}});
    }
    return items;
}

void StandinInventory::orderAccepted(const QString& restaurantId, const QJsonObject& order)
{
    const QString orderId = order.value("id").toString();
    // An order takes stock once, however often its acceptance is reported.
    if (m_takenBy.contains(orderId))
        return;
    // Creates the record before any line is read, so an order that touches no tracked item is also
    // marked as handled.
    QHash<QString, int>& taken = m_takenBy[orderId];
    for (const QJsonValue& value : order.value("lines").toArray()) {
        const QJsonObject line = value.toObject();
        const QString itemId = line.value("itemId").toString();
        Stock* stock = find(restaurantId, itemId);
        if (!stock || !stock->quantity)
            continue;
        // Takes no more than is left and treats a negative quantity as 0. With 3 left and 5
        // ordered it takes and records 3, so a cancellation returns 3 and not 5.
        const int take = std::min(*stock->quantity, std::max(0, line.value("quantity").toInt()));
        *stock->quantity -= take;
        // Summed, because several lines may name the same item.
        taken[itemId] += take;
        if (statusOf(*stock) != u"OK")
            QTextStream(stdout) << "standin: " << itemId << " is " << statusOf(*stock).toLower() << " ("
                                << *stock->quantity << " left)" << Qt::endl;
    }
}

void StandinInventory::orderCancelled(const QString& restaurantId, const QString& orderId)
{
    // Removes the record while reading it, so a second cancellation returns nothing. An unknown
    // order gives an empty record and changes nothing.
    const QHash<QString, int> taken = m_takenBy.take(orderId);
    for (auto it = taken.cbegin(); it != taken.cend(); ++it) {
        Stock* stock = find(restaurantId, it.key());
        // An item no longer tracked gets nothing back.
        if (stock && stock->quantity)
            *stock->quantity = std::min(maxQuantity, *stock->quantity + it.value());
    }
}

std::optional<FakeResponse> StandinInventory::refuse(const RecordedRequest& r) const
{
    const QString user = m_userOf(r.header("authorization"));
    if (user.isEmpty())
        return FakeResponse::error(401, "UNAUTHORIZED", "Sign in first");
    if (!m_mayUse(user, r.params.value("id")))
        return FakeResponse::error(403, "FORBIDDEN", "Not a member of this restaurant");
    return std::nullopt;
}

// On success returns no refusal and leaves stock pointing at the item's entry, which may still be
// untracked. Access is checked before the item, so outsiders get 401 or 403 and not 404.
std::optional<FakeResponse> StandinInventory::refuseChange(const RecordedRequest& r, Stock*& stock)
{
    if (auto refusal = refuse(r))
        return refusal;
    stock = find(r.params.value("id"), r.params.value("item"));
    if (!stock)
        return FakeResponse::error(404, "ITEM_NOT_FOUND", "No such menu item");
    return std::nullopt;
}

FakeResponse StandinInventory::set(const RecordedRequest& r)
{
    Stock* stock = nullptr;
    if (auto refusal = refuseChange(r, stock))
        return *refusal;
    const QJsonObject body = r.object();
    // Presence is tested apart from the value, because null is meaningful here: it stops tracking
    // or removes the alert level.
    if (!body.contains("stockQty") || !body.contains("lowThreshold"))
        return FakeResponse::error(400, "VALIDATION_ERROR", "stockQty and lowThreshold are required");
    // Both are parsed before anything is stored, so a bad threshold leaves the quantity as it was.
    const Level quantity = levelOf(body.value("stockQty"));
    const Level low = levelOf(body.value("lowThreshold"));
    if (!quantity.ok || !low.ok)
        return FakeResponse::error(400, "VALIDATION_ERROR", "Whole numbers from 0 to 1000000, or null");
    stock->quantity = quantity.value;
    // An item no longer tracked keeps no alert level.
    stock->lowThreshold = quantity.value ? low.value : std::nullopt;
    return FakeResponse::json(QJsonObject{{"ok", true}});
}

FakeResponse StandinInventory::adjust(const RecordedRequest& r)
{
    Stock* stock = nullptr;
    if (auto refusal = refuseChange(r, stock))
        return *refusal;
    const QJsonObject body = r.object();
    const QJsonValue deltaValue = body.value("delta");
    const QString reason = body.value("reason").toString();
    // Reads as 0 when delta is missing or not a number; the type test below refuses that case.
    const double delta = deltaValue.toDouble();
    if (!deltaValue.isDouble() || delta != std::floor(delta) || delta == 0 || std::abs(delta) > maxQuantity)
        return FakeResponse::error(400, "VALIDATION_ERROR", "delta is a whole number from 1 to 1000000 either way");
    // The sign must agree with the reason, and any other reason, including a missing one, is
    // refused.
    if ((reason == u"RESTOCK" && delta < 0) || (reason == u"WASTE" && delta > 0) ||
        (reason != u"RESTOCK" && reason != u"WASTE"))
        return FakeResponse::error(400, "VALIDATION_ERROR", "reason is RESTOCK (delta > 0) or WASTE (delta < 0)");
    if (!stock->quantity)
        return FakeResponse::error(409, "NOT_TRACKED", "Track the item before adjusting it");
    // Both terms are at most 1000000 in size, so the sum fits an int. Going below 0 is refused,
    // while going over the top is cut: 999990 + 20 is stored as 1000000.
    const int next = *stock->quantity + static_cast<int>(delta);
    if (next < 0)
        return FakeResponse::error(400, "VALIDATION_ERROR", "Cannot waste more than is left");
    stock->quantity = std::min(maxQuantity, next);
    return FakeResponse::json(QJsonObject{{"ok", true}});
}

} // namespace velmora::standin
