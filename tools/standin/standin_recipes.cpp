/*
 * Keeps, for each restaurant, what its menu uses up: recipe lines per item, packaging rules per
 * material and the items a combo is made of. The routes read and replace these, and each
 * restaurant gets sample data the first time its usage is asked for. When an order is accepted,
 * takenBy turns it into quantities per material and orderAccepted takes from stock what is there,
 * remembering it by order id. A cancellation puts back exactly that remembered amount. Quantities
 * on hand live in StandinMaterials and change only through its move.
 */
#include "tools/standin/standin_recipes.h"

#include "tools/standin/standin_materials.h"
#include "tools/standin/standin_orders.h"

#include <QObject>
#include <QTextStream>

#include <cmath>

namespace velmora::standin {

using test::FakeResponse;
using test::RecordedRequest;

// Named apart from the other route files' helpers: the stand-in's files may be compiled together.
namespace recipe_routes {

// ALL is a rule's fallback for orders whose own type has no rule of its own.
const QStringList kOrderTypes{"ALL", "DELIVERY", "PICKUP", "TABLE"};
constexpr qint64 kMaxQty = 1'000'000'000;
constexpr qint64 kMaxServings = 100'000;
constexpr qint64 kMaxComboCount = 100;

// Accepts a JSON number without a fraction, bounds included. 2.5, the text "2" and a missing key
// give none, which lets callers treat absent and malformed values alike.
std::optional<qint64> whole(const QJsonValue& value, qint64 low, qint64 high)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    // Tested before the conversion, since a double too large for a qint64 has no defined result
    // there.
    if (number != std::floor(number) || number < double(low) || number > double(high))
        return std::nullopt;
    return qint64(number);
}

// Carries the name of the offending field beside the message, so the caller can tell which input
// was refused.
FakeResponse refused(const QString& field, const QString& message)
{
    return FakeResponse::error(400, "VALIDATION_ERROR", message, QJsonObject{{"field", field}});
}

// A text of the value, or none for null; `ok` false for anything else.
std::optional<QString> textOrNull(const QJsonValue& value, bool& ok)
{
    // A missing key counts as null. The caller must look at ok before the result, because none is
    // returned both for null and for a wrong type.
    ok = value.isNull() || value.isUndefined() || value.isString();
    return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}

// Returns JSON values so that putRecipe and putLinks can test with contains whether an id belongs
// to an item.
QJsonArray idsOf(const QJsonArray& choices)
{
    QJsonArray ids;
    for (const QJsonValue& choice : choices)
        ids.append(choice.toObject().value("id"));
    return ids;
}

// Reduces sizes or extras to id and name, leaving out whatever else the menu stores on them.
QJsonArray choicesOf(const QJsonArray& entries)
{
    QJsonArray choices;
    for (const QJsonValue& entry : entries)
        choices.append(QJsonObject{{"id", entry.toObject().value("id")}, {"name", entry.toObject().value("name")}});
    return choices;
}

// Flattens the groups in menu order, so an extra's position runs on across them: after a first
// group of two, index 2 is the first extra of the second group. The optionIndex values in seed
// count this way.
QJsonArray optionsOf(const QJsonObject& item)
{
    QJsonArray options;
    for (const QJsonValue& group : item.value("optionGroups").toArray()) {
        for (const QJsonValue& option : group.toObject().value("options").toArray())
            options.append(option);
    }
    return options;
}

bool isCombo(const QJsonObject& item)
{
    return item.value("kind").toString() == u"COMBO";
}

// Whether `part`, in one of the languages of both names, is found in `whole`.
bool nameWithin(const QJsonValue& part, const QJsonValue& whole)
{
    const QJsonObject parts = part.toObject();
    const QJsonObject wholes = whole.toObject();
    for (auto it = parts.begin(); it != parts.end(); ++it) {
        const QString needle = it.value().toString().trimmed();
        // Blank names are skipped because an empty text is found in any text and would match every
        // item. A language missing from the other name reads as empty and matches nothing.
        // "Frites" is found in "Grandes frites", as case is ignored.
        if (!needle.isEmpty() && wholes.value(it.key()).toString().contains(needle, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace recipe_routes

using namespace recipe_routes;

// Routes and signal handlers capture this object by address, so it must stay in place while the
// platform or the orders can still call it.
void StandinRecipes::install(test::FakePlatform& platform, UserOf userOf, RoleOf roleOf, MenuOf menuOf,
                             StandinMaterials& materials, StandinOrders& orders)
{
    m_userOf = std::move(userOf);
    m_roleOf = std::move(roleOf);
    m_menuOf = std::move(menuOf);
    m_materials = &materials;
    const QString base = QStringLiteral("/organizations/{id}/stock/");
    platform.on("GET", base + "recipes", [this](const RecordedRequest& r) { return recipes(r); });
    platform.on("PUT", base + "recipes/{item}", [this](const RecordedRequest& r) { return putRecipe(r); });
    platform.on("GET", base + "rules", [this](const RecordedRequest& r) { return rules(r); });
    platform.on("PUT", base + "materials/{material}/rules", [this](const RecordedRequest& r) { return putRules(r); });
    platform.on("GET", base + "combos", [this](const RecordedRequest& r) { return combos(r); });
    platform.on("PUT", base + "combos/{item}", [this](const RecordedRequest& r) { return putLinks(r); });
    platform.on("POST", base + "production", [this](const RecordedRequest& r) { return produce(r); });
    // With orders as the context object the connection ends when orders is destroyed; it does not
    // end with this object.
    QObject::connect(
        &orders, &StandinOrders::orderAccepted, &orders,
        [this](const QString& restaurantId, const QJsonObject& order) { orderAccepted(restaurantId, order); });
    QObject::connect(
        &orders, &StandinOrders::orderCancelled, &orders,
        [this](const QString& restaurantId, const QString& orderId) { orderCancelled(restaurantId, orderId); });
}

// None lets the request go on. The role is the one held in the restaurant of the path: kitchen and
// cashier staff pass unless `manage` is set, which leaves owners and managers, and any other role
// is turned away.
std::optional<FakeResponse> StandinRecipes::refuse(const RecordedRequest& r, bool manage, bool ops) const
{
    const QString user = m_userOf(r.header("authorization"));
    if (user.isEmpty())
        return FakeResponse::error(401, "UNAUTHORIZED", "Sign in first");
    const QString role = m_roleOf(user, r.params.value("id"));
    const bool manager = role == u"OWNER" || role == u"MANAGER";
    const bool staff = manager || role == u"KITCHEN" || role == u"CASHIER";
    if (!staff)
        return FakeResponse::error(403, "FORBIDDEN", "No access to this restaurant's stock");
    if ((manage && !manager) || (ops && !staff))
        return FakeResponse::error(403, "FORBIDDEN", "Only the owner and managers manage the stock");
    return std::nullopt;
}

// A snapshot keyed by id: the quantities in it are those at the time of the call and do not follow
// later moves. A material hidden from the list is absent, so callers treat it as unknown.
QHash<QString, QJsonObject> StandinRecipes::materialsOf(const QString& restaurantId) const
{
    QHash<QString, QJsonObject> byId;
    for (const QJsonValue& material : m_materials->listJson(restaurantId).value("items").toArray())
        byId.insert(material.toObject().value("id").toString(), material.toObject());
    return byId;
}

// Reach a restaurant's usage through this method, because it fills in the sample data on first
// use. The flag keeps that to once, so a recipe that was cleared later does not come back.
StandinRecipes::Usage& StandinRecipes::usageOf(const QString& restaurantId)
{
    Usage& usage = m_usage[restaurantId];
    if (!usage.seeded) {
        usage.seeded = true;
        seed(restaurantId, usage);
    }
    return usage;
}

void StandinRecipes::seed(const QString& restaurantId, Usage& usage)
{
    // The samples name materials and dishes in words, while stored usage refers to ids, hence this
    // lookup by name.
    QHash<QString, QString> materialByName;
    for (const QJsonObject& material : materialsOf(restaurantId))
        materialByName.insert(material.value("name").toString(), material.value("id").toString());
    // One sample line: `qty` of the material for `per` servings. A share smaller than one unit is
    // written with a larger `per`, such as 1 egg for 2 burgers.
    struct Use
    {
        const char* material;
        qint64 qty;
        qint64 per = 1;
        int sizeIndex = -1;   // the item's size the line is for, or every size
        int optionIndex = -1; // the extra that triggers it, or always
        bool essential = true;
    };
    struct Dish
    {
        const char* frenchName;
        QList<Use> uses;
    };
    // Lines add up. A Margherita in its third size takes 250 and 150, so 400 of flour, and its
    // first extra adds 40 to the 120 of mozzarella.
    const QList<Dish> dishes{
        {"Pizza Margherita",
         {{"Farine T55", 250},
          {"Mozzarella", 120},
          {"Concentré de tomate", 60},
          {"Huile d'olive", 10, 1, -1, -1, false},
          {"Farine T55", 150, 1, 2},
          {"Mozzarella", 40, 1, -1, 0, false}}},
        {"Pizza au thon", {{"Farine T55", 250}, {"Mozzarella", 100}, {"Thon à l'huile", 80}}},
        {"Burger classique", {{"Viande hachée", 150}, {"Oignons", 30}, {"Œufs", 1, 2}}},
        {"Chorba frik", {{"Frik", 40}, {"Épaule d'agneau", 60}, {"Tomates", 50}, {"Ras el hanout", 150, 100}}},
        {"Couscous à la viande", {{"Couscous moyen", 150}, {"Épaule d'agneau", 200}, {"Pois chiches", 30}}},
        {"Frites", {{"Pommes de terre", 250}, {"Huile de tournesol", 2000, 100}, {"Sel", 2}}},
        {"Soda", {{"Selecto 33 cl", 1}}},
        {"Eau minérale", {{"Eau minérale Ifri 0,5 L", 1}}},
        {"Baklawa", {{"Amandes", 30}, {"Miel", 20}, {"Beurre", 15}}},
    };
    for (const QJsonObject& item : menuOf(restaurantId)) {
        const QString frenchName = item.value("name").toObject().value("fr").toString();
        for (const Dish& dish : dishes) {
            // The French name has to match in full; a menu item with another name simply gets no
            // sample recipe.
            if (frenchName != QString::fromUtf8(dish.frenchName))
                continue;
            const QJsonArray sizes = item.value("sizes").toArray();
            const QJsonArray options = optionsOf(item);
            QJsonArray lines;
            for (const Use& use : dish.uses) {
                const QString material = materialByName.value(QString::fromUtf8(use.material));
                // A material missing from the list drops its line and leaves the rest of the
                // recipe in place.
                if (material.isEmpty())
                    continue;
                // An index of -1 gives null, which takenBy reads as every size, or as a line that
                // needs no extra.
                const auto idAt = [](const QJsonArray& list, int index) {
                    return index >= 0 && index < list.size() ? list.at(index).toObject().value("id") : QJsonValue();
                };
                lines.append(QJsonObject{{"materialId", material},
                                         {"qty", use.qty},
                                         {"perServings", use.per},
                                         {"sizeId", idAt(sizes, use.sizeIndex)},
                                         {"optionId", idAt(options, use.optionIndex)},
                                         {"essential", use.essential}});
            }
            usage.recipes.insert(item.value("id").toString(), lines);
        }
    }
    const auto rule = [](const char* type, qint64 perOrder, qint64 perMeal) {
        return QJsonObject{{"orderType", type}, {"perOrder", perOrder}, {"perMeal", perMeal}};
    };
    // Quantities are per order, then per meal. Napkins show a type of its own beating ALL: a
    // delivery of 3 meals takes 2 + 2 × 3 = 8, a pickup of the same 3 takes 6.
    const QList<std::pair<const char*, QJsonArray>> rules{
        {"Serviettes", {rule("ALL", 0, 2), rule("DELIVERY", 2, 2)}},
        {"Sacs kraft livraison", {rule("DELIVERY", 1, 0)}},
        {"Pailles", {rule("PICKUP", 0, 1)}},
    };
    for (const auto& [name, materialRules] : rules) {
        const QString material = materialByName.value(QString::fromUtf8(name));
        if (!material.isEmpty())
            usage.rules.insert(material, materialRules);
    }
}

// Lists the whole menu, also items without a recipe, which come with an empty list of lines. Sizes
// and extras go along so that a line's ids can be shown by name.
FakeResponse StandinRecipes::recipes(const RecordedRequest& r)
{
    if (auto refusal = refuse(r, false))
        return *refusal;
    const QString restaurantId = r.params.value("id");
    const Usage& usage = usageOf(restaurantId);
    // Each line names its material and unit, also a material hidden since: the list no longer has it.
    QHash<QString, StandinMaterials::Facts> materials;
    for (const StandinMaterials::Facts& facts : m_materials->catalogue(restaurantId, true))
        materials.insert(facts.id, facts);
    QJsonArray items;
    for (const QJsonObject& item : menuOf(restaurantId)) {
        const QString id = item.value("id").toString();
        QJsonArray lines;
        for (const QJsonValue& saved : usage.recipes.value(id)) {
            // A copy: the name and unit are added for the answer only, and the saved line keeps
            // just the id.
            QJsonObject line = saved.toObject();
            const auto material = materials.constFind(line.value("materialId").toString());
            // When even the full catalogue lacks the material, the line is still sent, without
            // name and unit.
            if (material != materials.cend()) {
                line.insert("materialName", material->name);
                line.insert("materialUnit", material->unit);
            }
            lines.append(line);
        }
        items.append(QJsonObject{{"itemId", id},
                                 {"category", item.value("category")},
                                 {"name", item.value("name")},
                                 {"sizes", choicesOf(item.value("sizes").toArray())},
                                 {"options", choicesOf(optionsOf(item))},
                                 {"lines", lines}});
    }
    return FakeResponse::json(QJsonObject{{"items", items}});
}

// Replaces an item's recipe as a whole, so an empty list clears it. The new lines are gathered
// apart and stored only after the last one has passed; a refusal leaves the old recipe in force.
FakeResponse StandinRecipes::putRecipe(const RecordedRequest& r)
{
    if (auto refusal = refuse(r, true))
        return *refusal;
    const QString restaurantId = r.params.value("id");
    const QString itemId = r.params.value("item");
    std::optional<QJsonObject> item;
    for (const QJsonObject& candidate : menuOf(restaurantId)) {
        if (candidate.value("id").toString() == itemId)
            item = candidate;
    }
    if (!item)
        return FakeResponse::error(404, "NOT_FOUND", "No such menu item");
    const QJsonValue body = r.object().value("lines");
    if (!body.isArray())
        return refused("lines", "lines must be a list");
    const QHash<QString, QJsonObject> materials = materialsOf(restaurantId);
    // Sizes and extras are checked against this item alone, so an id from another dish is refused.
    const QJsonArray sizes = idsOf(item->value("sizes").toArray());
    const QJsonArray options = idsOf(optionsOf(*item));
    QJsonArray lines;
    for (const QJsonValue& value : body.toArray()) {
        const QJsonObject line = value.toObject();
        const QString materialId = line.value("materialId").toString();
        // Checked against the visible list, so a line whose material has been hidden must be left
        // out when the recipe is saved again, although recipes still shows it.
        if (!materials.contains(materialId))
            return refused("materialId", "Unknown material");
        const std::optional<qint64> qty = whole(line.value("qty"), 1, kMaxQty);
        const std::optional<qint64> per = whole(line.value("perServings"), 1, kMaxServings);
        // When both are wrong, qty is the field reported.
        if (!qty || !per)
            return refused(qty ? "perServings" : "qty", "Out of bounds");
        bool sizeOk = false;
        bool optionOk = false;
        const std::optional<QString> size = textOrNull(line.value("sizeId"), sizeOk);
        const std::optional<QString> option = textOrNull(line.value("optionId"), optionOk);
        // A null or missing size is fine and makes the line count for every size; the extra below
        // works the same way.
        if (!sizeOk || (size && !sizes.contains(*size)))
            return refused("sizeId", "Not a size of this item");
        if (!optionOk || (option && !options.contains(*option)))
            return refused("optionId", "Not an extra of this item");
        const QJsonValue essential = line.value("essential");
        if (!essential.isBool() && !essential.isUndefined() && !essential.isNull())
            return refused("essential", "essential is true or false");
        // Stored in one shape: missing ids become null, which takenBy tests for, and essential is
        // true unless false was sent.
        lines.append(
            QJsonObject{{"materialId", materialId},
                        {"qty", *qty},
                        {"perServings", *per},
                        {"sizeId", line.value("sizeId").isString() ? line.value("sizeId") : QJsonValue()},
                        {"optionId", line.value("optionId").isString() ? line.value("optionId") : QJsonValue()},
                        {"essential", essential != QJsonValue(false)}});
    }
    usageOf(restaurantId).recipes.insert(itemId, lines);
    return FakeResponse::json(QJsonObject{{"itemId", itemId}, {"lines", lines}});
}

// Flattens the rules into one list, each carrying its material's id. Usage is seeded on the way if
// this is the first request for the restaurant.
FakeResponse StandinRecipes::rules(const RecordedRequest& r)
{
    if (auto refusal = refuse(r, false))
        return *refusal;
    const QString restaurantId = r.params.value("id");
    const Usage& usage = usageOf(restaurantId);
    const QHash<QString, QJsonObject> materials = materialsOf(restaurantId);
    QJsonArray items;
    for (auto it = usage.rules.cbegin(); it != usage.rules.cend(); ++it) {
        // Rules of a hidden material are skipped here but stay stored, so they show again if the
        // material returns to the list.
        if (!materials.contains(it.key()))
            continue;
        for (const QJsonValue& rule : it.value()) {
            QJsonObject withMaterial = rule.toObject();
            withMaterial.insert("materialId", it.key());
            items.append(withMaterial);
        }
    }
    return FakeResponse::json(QJsonObject{{"items", items}});
}

// Replaces the rules of one material together; an empty list removes them. Nothing is stored until
// each rule has passed.
FakeResponse StandinRecipes::putRules(const RecordedRequest& r)
{
    if (auto refusal = refuse(r, true))
        return *refusal;
    const QString restaurantId = r.params.value("id");
    const QString materialId = r.params.value("material");
    if (!materialsOf(restaurantId).contains(materialId))
        return FakeResponse::error(404, "NOT_FOUND", "No such material");
    const QJsonValue body = r.object().value("rules");
    if (!body.isArray())
        return refused("rules", "rules must be a list");
    QJsonArray rules;
    QSet<QString> types;
    for (const QJsonValue& value : body.toArray()) {
        const QJsonObject rule = value.toObject();
        const QString type = rule.value("orderType").toString();
        const std::optional<qint64> perOrder = whole(rule.value("perOrder"), 0, kMaxQty);
        const std::optional<qint64> perMeal = whole(rule.value("perMeal"), 0, kMaxQty);
        // ALL counts as a type of its own, so it may stand beside one rule for DELIVERY, but a
        // second DELIVERY is refused. takenBy can then find at most one rule per type.
        if (!kOrderTypes.contains(type) || types.contains(type))
            return refused("orderType", "One rule per order type");
        // Either amount may be 0 as long as the other is not. To take nothing, leave the rule out.
        if (!perOrder || !perMeal || (*perOrder == 0 && *perMeal == 0))
            return refused("perOrder", "A rule takes something");
        types.insert(type);
        rules.append(QJsonObject{{"orderType", type}, {"perOrder", *perOrder}, {"perMeal", *perMeal}});
    }
    usageOf(restaurantId).rules.insert(materialId, rules);
    return FakeResponse::json(QJsonObject{{"materialId", materialId}, {"rules", rules}});
}

// Shows each combo's saved links beside suggestions worked out from the names of its components.
// Suggestions are computed at each request and stored nowhere; they take effect only when sent
// back through putLinks. Reading this already needs a manager.
FakeResponse StandinRecipes::combos(const RecordedRequest& r)
{
    if (auto refusal = refuse(r, true))
        return *refusal;
    const QString restaurantId = r.params.value("id");
    const Usage& usage = usageOf(restaurantId);
    const QList<QJsonObject> menu = menuOf(restaurantId);
    QHash<QString, QJsonObject> itemsById;
    for (const QJsonObject& item : menu)
        itemsById.insert(item.value("id").toString(), item);
    // Saved links hold only ids, so the name and whether the item has a recipe are looked up now
    // and follow later changes to the menu and recipes.
    const auto described = [&](const QJsonObject& link) {
        QJsonObject shown = link;
        const QString itemId = link.value("itemId").toString();
        shown.insert("name", itemsById.value(itemId).value("name"));
        shown.insert("hasRecipe", !usage.recipes.value(itemId).isEmpty());
        return shown;
    };
    QJsonArray items;
    for (const QJsonObject& combo : menu) {
        if (!isCombo(combo))
            continue;
        QJsonArray components;
        QJsonArray suggestions;
        for (const QJsonValue& value : combo.value("components").toArray()) {
            const QJsonObject component = value.toObject();
            components.append(QJsonObject{{"name", component.value("name")}});
            for (const QJsonObject& item : menu) {
                // Combos are passed over because putLinks would refuse them as parts.
                if (isCombo(item) || !nameWithin(component.value("name"), item.value("name")))
                    continue;
                const QJsonArray sizes = item.value("sizes").toArray();
                // A size is proposed only when the item has exactly one, since otherwise the
                // choice is open. The quantity falls back to 1 when it is missing or below 1.
                suggestions.append(described(
                    QJsonObject{{"itemId", item.value("id")},
                                {"sizeId", sizes.size() == 1 ? sizes.first().toObject().value("id") : QJsonValue()},
                                {"qty", std::max<qint64>(1, component.value("quantity").toInteger(1))}}));
                // The first match in menu order wins, so a component yields at most one
                // suggestion, or none if no name fits.
                break;
            }
        }
        QJsonArray links;
        for (const QJsonValue& link : usage.links.value(combo.value("id").toString()))
            links.append(described(link.toObject()));
        items.append(QJsonObject{{"itemId", combo.value("id")},
                                 {"name", combo.value("name")},
                                 {"components", components},
                                 {"links", links},
                                 {"suggestions", suggestions}});
    }
    return FakeResponse::json(QJsonObject{{"items", items}});
}

// Replaces a combo's links as a whole, storing them only once each has been checked.
FakeResponse StandinRecipes::putLinks(const RecordedRequest& r)
{
    if (auto refusal = refuse(r, true))
        return *refusal;
    const QString restaurantId = r.params.value("id");
    const QString comboId = r.params.value("item");
    QHash<QString, QJsonObject> itemsById;
    for (const QJsonObject& item : menuOf(restaurantId))
        itemsById.insert(item.value("id").toString(), item);
    // An unknown id looks up an empty object, which is no combo either, so both cases give this
    // 404.
    if (!isCombo(itemsById.value(comboId)))
        return FakeResponse::error(404, "NOT_FOUND", "No such combo");
    const QJsonValue body = r.object().value("links");
    if (!body.isArray())
        return refused("links", "links must be a list");
    QJsonArray links;
    for (const QJsonValue& value : body.toArray()) {
        const QJsonObject link = value.toObject();
        const QJsonObject item = itemsById.value(link.value("itemId").toString());
        // Because a combo cannot hold another, takenBy has to open links only one level deep and
        // cannot run in circles.
        if (item.isEmpty() || isCombo(item))
            return refused("itemId", "A combo holds menu items that are not combos");
        bool sizeOk = false;
        const std::optional<QString> size = textOrNull(link.value("sizeId"), sizeOk);
        if (!sizeOk || (size && !idsOf(item.value("sizes").toArray()).contains(*size)))
            return refused("sizeId", "Not a size of this item");
        const std::optional<qint64> qty = whole(link.value("qty"), 1, kMaxComboCount);
        if (!qty)
            return refused("qty", "From 1 to 100");
        links.append(QJsonObject{
            {"itemId", item.value("id")}, {"sizeId", size ? QJsonValue(*size) : QJsonValue()}, {"qty", *qty}});
    }
    usageOf(restaurantId).links.insert(comboId, links);
    return FakeResponse::json(QJsonObject{{"itemId", comboId}, {"links", links}});
}

// Turns raw materials into a prepared one. The request is checked completely, stock included,
// before the first move, so a refusal leaves no half-made batch. Kitchen and cashier staff may do
// this too.
FakeResponse StandinRecipes::produce(const RecordedRequest& r)
{
    if (auto refusal = refuse(r, false, true))
        return *refusal;
    const QString restaurantId = r.params.value("id");
    const QJsonObject body = r.object();
    const QHash<QString, QJsonObject> materials = materialsOf(restaurantId);
    const QString madeId = body.value("materialId").toString();
    // An unknown id has no kind and is refused by the same test.
    if (materials.value(madeId).value("kind").toString() != u"PREPARED")
        return refused("materialId", "Only a prepared meal is produced");
    const std::optional<qint64> made = whole(body.value("qty"), 1, kMaxQty);
    if (!made)
        return refused("qty", "Out of bounds");
    if (!body.value("inputs").isArray())
        return refused("inputs", "inputs must be a list");
    QHash<QString, qint64> used;
    for (const QJsonValue& value : body.value("inputs").toArray()) {
        const QJsonObject input = value.toObject();
        const QString id = input.value("materialId").toString();
        const std::optional<qint64> qty = whole(input.value("qty"), 1, kMaxQty);
        // The meal cannot be its own input, which would take it out and put it in within one
        // batch.
        if (!materials.contains(id) || id == madeId || !qty)
            return refused("inputs", "Each input is another material and a quantity");
        // Repeated inputs are added up before the stock is checked: two inputs of 300 of one
        // material need 600, and are refused when 500 are on hand although each alone would fit.
        used[id] += *qty;
    }
    for (auto it = used.cbegin(); it != used.cend(); ++it) {
        if (materials.value(it.key()).value("onHand").toInteger() < it.value())
            return FakeResponse::error(409, "INSUFFICIENT_STOCK", "Not enough in stock",
                                       QJsonObject{{"materialId", it.key()}});
    }
    // One time for all the moves, so they can be seen as one batch.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (auto it = used.cbegin(); it != used.cend(); ++it)
        m_materials->move(restaurantId, it.key(), "PRODUCE_OUT", -it.value(), now);
    m_materials->move(restaurantId, madeId, "PRODUCE_IN", *made, now);
    return FakeResponse::json(QJsonObject{{"ok", true}});
}

// Works out the full need of an order without looking at stock or moving anything. It adds the
// recipes of the ordered items, those of the items linked to combos, and then the packaging rules.
// The result has one sum per material, whichever of these asked for it.
QHash<QString, qint64> StandinRecipes::takenBy(const QString& restaurantId, const QJsonObject& order)
{
    const Usage& usage = usageOf(restaurantId);
    QHash<QString, qint64> need;
    qint64 meals = 0;
    // Adds what `count` of an item of that size with those extras use.
    const auto use = [&](const QString& itemId, const QJsonValue& sizeId, const QJsonArray& optionIds, qint64 count) {
        for (const QJsonValue& value : usage.recipes.value(itemId)) {
            const QJsonObject line = value.toObject();
            // A line for one size counts only for that size. If the order names no size, just the
            // lines for every size apply.
            if (!line.value("sizeId").isNull() && line.value("sizeId") != sizeId)
                continue;
            if (!line.value("optionId").isNull() && !optionIds.contains(line.value("optionId")))
                continue;
            // At least 1, so the division below cannot be by zero. Adding per - 1 rounds up: 3
            // burgers at 1 egg for 2 give (3 + 1) / 2 = 2 eggs. The rounding is done for each use,
            // so two separate lines of 1 burger also take 2.
            const qint64 per = std::max<qint64>(1, line.value("perServings").toInteger());
            // Rounded up: a part of a gram is a whole gram taken from the shelf.
            need[line.value("materialId").toString()] += (line.value("qty").toInteger() * count + per - 1) / per;
        }
    };
    for (const QJsonValue& value : order.value("lines").toArray()) {
        const QJsonObject line = value.toObject();
        const QString itemId = line.value("itemId").toString();
        // A negative quantity counts as 0, so an order line cannot lower the need of the others.
        const qint64 quantity = std::max<qint64>(0, line.value("quantity").toInteger());
        // Counts ordered lines only: a combo is one meal however many items it is linked to.
        meals += quantity;
        // A combo's own recipe, if it has one, is used in addition to its links.
        use(itemId, line.value("sizeId"), line.value("optionIds").toArray(), quantity);
        for (const QJsonValue& link : usage.links.value(itemId)) {
            const QJsonObject part = link.toObject();
            // Quantities multiply: 2 combos holding 2 drinks each use 4. Extras are not passed on,
            // so recipe lines that depend on one do not apply to the parts of a combo.
            use(part.value("itemId").toString(), part.value("sizeId"), {}, quantity * part.value("qty").toInteger(1));
        }
    }
    const QString type = order.value("type").toString();
    for (auto it = usage.rules.cbegin(); it != usage.rules.cend(); ++it) {
        // Starts empty for each material, so one without a fitting rule adds nothing. ALL is taken
        // only while nothing is chosen, and the order's own type replaces it, so the order in
        // which rules are stored does not matter.
        QJsonObject chosen;
        for (const QJsonValue& rule : it.value()) {
            const QString ruleType = rule.toObject().value("orderType").toString();
            // A rule of the order's own type stands in for the one of all types.
            if (ruleType == type || (ruleType == u"ALL" && chosen.isEmpty()))
                chosen = rule.toObject();
        }
        if (!chosen.isEmpty())
            need[it.key()] += chosen.value("perOrder").toInteger() + chosen.value("perMeal").toInteger() * meals;
    }
    return need;
}

// Takes the order's need from stock and notes what really left the shelf. Materials that are short
// are taken as far as they go; the order is not refused.
void StandinRecipes::orderAccepted(const QString& restaurantId, const QJsonObject& order)
{
    const QString orderId = order.value("id").toString();
    // A repeated signal for the same order must not take its materials twice.
    if (m_takenByOrder.contains(orderId))
        return;
    const QHash<QString, qint64> need = takenBy(restaurantId, order);
    const QHash<QString, QJsonObject> materials = materialsOf(restaurantId);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // Creates the entry even if nothing ends up being taken, so that such an order is also
    // recognised when the signal comes again.
    QHash<QString, qint64>& taken = m_takenByOrder[orderId];
    for (auto it = need.cbegin(); it != need.cend(); ++it) {
        // The shelf cannot give more than it holds; the count will show what was really used.
        const qint64 take =
            std::min(it.value(), std::max<qint64>(0, materials.value(it.key()).value("onHand").toInteger()));
        // With 400 needed and 250 on hand, 250 is taken and noted. A hidden material counts as 0
        // on hand, so it is skipped, and a move that reports failure is not noted either, since
        // the cancellation would otherwise put back stock that never left.
        if (take <= 0 || !m_materials->move(restaurantId, it.key(), "ORDER", -take, now))
            continue;
        taken[it.key()] = take;
    }
    if (!taken.isEmpty())
        QTextStream(stdout) << "standin: order " << orderId << " took " << taken.size() << " materials" << Qt::endl;
}

void StandinRecipes::orderCancelled(const QString& restaurantId, const QString& orderId)
{
    // Removes the entry while reading it, so a second cancellation finds nothing to put back. An
    // order that was not accepted gives an empty list and moves nothing.
    const QHash<QString, qint64> taken = m_takenByOrder.take(orderId);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // Puts back the amounts noted at acceptance rather than working them out again, as recipes and
    // rules may have changed in between.
    for (auto it = taken.cbegin(); it != taken.cend(); ++it)
        m_materials->move(restaurantId, it.key(), "ORDER_RESTORE", it.value(), now);
}

} // namespace velmora::standin
