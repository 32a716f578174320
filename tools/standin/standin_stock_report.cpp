/*
 * Turns the materials' ledgers and the recipes into two JSON answers, worked out afresh for each
 * request and kept nowhere. install has to run first, since the handlers rely on the callbacks and
 * pointers it stores. Both handlers pass through refuse before they read any figures. The report
 * then walks each material's movements once and fills all its lists on the way, while the costs
 * walk menu items, sizes and recipe lines. Unit costs are in millionths of a minor unit: the
 * report rounds each movement to the nearest minor unit, the costs round up once per size.
 */
#include "tools/standin/standin_stock_report.h"

#include "tools/standin/standin_materials.h"
#include "tools/standin/standin_recipes.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QMap>
#include <QUrlQuery>

#include <algorithm>

namespace velmora::standin {

using test::FakeResponse;
using test::RecordedRequest;

namespace {

constexpr int kTopConsumed = 10;
constexpr qint64 kLongestPeriodDays = 366;

// The value of `qty` base units at `unitCostMicro`, to the nearest minor unit.
qint64 valueOf(qint64 qty, std::optional<qint64> unitCostMicro)
{
    // An unknown price is worth 0: the quantity still shows in its line, but adds nothing to the
    // totals.
    if (!unitCostMicro)
        return 0;
    const qint64 micro = qty * *unitCostMicro;
    // Division truncates toward zero, so half a unit is first added away from zero: 1'500'000
    // gives 2 and -1'500'000 gives -2. A loss and an equal gain therefore cancel out.
    return (micro >= 0 ? micro + 500'000 : micro - 500'000) / 1'000'000;
}

// The day of a movement on the Algiers calendar (UTC + 1 h all year).
QDate dayOf(const StandinMaterials::Movement& movement)
{
    // A movement at 23:30 UTC on 1 March counts for 2 March. An invalid time gives an invalid
    // date, which the report skips.
    return movement.at.isValid() ? movement.at.toUTC().addSecs(3600).date() : QDate();
}

QDate dayParam(const RecordedRequest& r, const char* name)
{
    const QString text = r.query.queryItemValue(QString::fromLatin1(name));
    // Ten characters is the length of yyyy-MM-dd. A missing parameter gives an invalid date too,
    // which the report answers with 400.
    return text.size() == 10 ? QDate::fromString(text, Qt::ISODate) : QDate();
}

// The quantity's key is passed in because the lists name it differently: onHand, qty or diff.
QJsonObject line(const StandinMaterials::Ledger& material, const char* qtyKey, qint64 qty, qint64 valueMinor)
{
    return {{"name", material.name},
            {"unit", material.unit},
            {QString::fromLatin1(qtyKey), qty},
            {"valueMinor", valueMinor}};
}

} // namespace

void StandinStockReport::install(test::FakePlatform& platform, UserOf userOf, RoleOf roleOf, MenuOf menuOf,
                                 StandinMaterials& materials, StandinRecipes& recipes)
{
    m_userOf = std::move(userOf);
    m_roleOf = std::move(roleOf);
    m_menuOf = std::move(menuOf);
    m_materials = &materials;
    m_recipes = &recipes;
    const QString base = QStringLiteral("/organizations/{id}/stock/");
    // The handlers capture this, so the object must stay alive and in place as long as the
    // platform can call them.
    platform.on("GET", base + "reports", [this](const RecordedRequest& r) { return report(r); });
    platform.on("GET", base + "costs", [this](const RecordedRequest& r) { return costs(r); });
}

// An empty result lets the request go on. The role is asked for the restaurant in the path, after
// the user is known.
std::optional<FakeResponse> StandinStockReport::refuse(const RecordedRequest& r) const
{
    const QString user = m_userOf(r.header("authorization"));
    if (user.isEmpty())
        return FakeResponse::error(401, "UNAUTHORIZED", "Sign in first");
    const QString role = m_roleOf(user, r.params.value("id"));
    if (role != u"OWNER" && role != u"MANAGER")
        return FakeResponse::error(403, "FORBIDDEN", "Costs and reports are for the owner and managers");
    return std::nullopt;
}

FakeResponse StandinStockReport::report(const RecordedRequest& r) const
{
    if (auto refusal = refuse(r))
        return *refusal;
    const QDate from = dayParam(r, "from");
    const QDate to = dayParam(r, "to");
    // Both end days count, so daysTo is one less than the length: 2024-01-01 to 2024-12-31 gives
    // 365 and passes, one day more gives 366 and is refused.
    if (!from.isValid() || !to.isValid() || from > to || from.daysTo(to) >= kLongestPeriodDays)
        return FakeResponse::error(400, "VALIDATION_ERROR", "from and to: yyyy-MM-dd, from first, a year at most");

    const QHash<QString, StandinMaterials::Ledger> materials = m_materials->ledgers(r.params.value("id"));
    QList<QString> ids = materials.keys();
    // A hash has no order of its own; sorting the ids by name settles the order of the stock,
    // waste and difference lines.
    std::sort(ids.begin(), ids.end(), [&materials](const QString& a, const QString& b) {
        return materials.value(a).name.localeAwareCompare(materials.value(b).name) < 0;
    });

    QJsonArray stockLines;
    qint64 stockValue = 0;
    QJsonArray wasteLines;
    qint64 wasteValue = 0;
    QJsonArray diffLines;
    qint64 shortage = 0;
    qint64 surplus = 0;
    QMap<QDate, qint64> daily;
    // Every day starts at 0, so a day without orders still appears in the answer, and the map
    // keeps the days in date order.
    for (QDate day = from; day <= to; day = day.addDays(1))
        daily.insert(day, 0);
    struct Used
    {
        QString id;
        qint64 qty = 0;
        qint64 value = 0;
    };
    QList<Used> used;

    for (const QString& id : ids) {
        // value() returns a copy, which the const reference keeps alive through the loop body.
        const StandinMaterials::Ledger& material = materials.value(id);
        // The stock's value uses the present quantity and price, whatever the period asked for.
        const qint64 value = valueOf(material.onHand, material.unitCostMicro);
        stockLines.append(line(material, "onHand", material.onHand, value));
        stockValue += value;

        QMap<QString, std::pair<qint64, qint64>> wasted; // reason -> qty, value
        qint64 diff = 0;
        qint64 diffValue = 0;
        Used use{id};
        for (const StandinMaterials::Movement& movement : material.movements) {
            const QDate day = dayOf(movement);
            if (!day.isValid() || day < from || day > to)
                continue;
            const QString& kind = movement.kind;
            const qint64 delta = movement.delta;
            // The price recorded with the movement comes first, so a later price change leaves its
            // value alone; the material's present price stands in where none was recorded.
            const std::optional<qint64> cost = movement.unitCostMicro ? movement.unitCostMicro : material.unitCostMicro;
            if (kind == u"WASTE") {
                // A reason met for the first time starts from a zeroed pair. Waste lowers the
                // stock, so a delta of -300 adds 300 to the quantity.
                auto& [qty, worth] = wasted[movement.reason.value_or(QStringLiteral("OTHER"))];
                qty += -delta;
                worth += valueOf(-delta, cost);
            } else if (kind == u"COUNT") {
                diff += delta;
                // Shortage and surplus are gathered per movement, before differences cancel:
                // counts worth -50 and 30 give a shortage of 50 and a surplus of 30, while the
                // material's line shows -20.
                const qint64 worth = valueOf(delta, cost);
                diffValue += worth;
                (worth < 0 ? shortage : surplus) += worth < 0 ? -worth : worth;
            } else if (kind == u"ORDER" || kind == u"ORDER_RESTORE") {
                // A positive delta takes use back: -200 and then 50 leave 150 used. It is booked
                // on its own day, so a day's cost can fall below zero.
                const qint64 worth = valueOf(-delta, cost);
                use.qty += -delta;
                use.value += worth;
                daily[day] += worth;
            }
        }
        for (auto it = wasted.cbegin(); it != wasted.cend(); ++it) {
            QJsonObject waste = line(material, "qty", it.value().first, it.value().second);
            waste.insert("reason", it.key());
            wasteLines.append(waste);
            wasteValue += it.value().second;
        }
        // Quantities can cancel while values do not, when two counts were made at different
        // prices; such a line is kept.
        if (diff != 0 || diffValue != 0)
            diffLines.append(line(material, "diff", diff, diffValue));
        // A material whose use was fully taken back is not ranked, though its movements stay in
        // the daily cost.
        if (use.qty > 0)
            used.append(use);
    }

    // Ranked by value, since quantities in different units cannot be compared.
    std::sort(used.begin(), used.end(), [](const Used& a, const Used& b) { return a.value > b.value; });
    QJsonArray top;
    for (qsizetype i = 0; i < used.size() && i < kTopConsumed; ++i)
        top.append(line(materials.value(used[i].id), "qty", used[i].qty, used[i].value));
    QJsonArray dailyCost;
    for (auto it = daily.cbegin(); it != daily.cend(); ++it)
        dailyCost.append(QJsonObject{{"day", it.key().toString(Qt::ISODate)}, {"costMinor", it.value()}});

    return FakeResponse::json(QJsonObject{
        {"from", from.toString(Qt::ISODate)},
        {"to", to.toString(Qt::ISODate)},
        {"stock", QJsonObject{{"totalValueMinor", stockValue}, {"lines", stockLines}}},
        {"waste", QJsonObject{{"totalValueMinor", wasteValue}, {"lines", wasteLines}}},
        {"countDiffs", QJsonObject{{"shortageMinor", shortage}, {"surplusMinor", surplus}, {"lines", diffLines}}},
        {"topConsumed", top},
        {"dailyCost", dailyCost},
    });
}

FakeResponse StandinStockReport::costs(const RecordedRequest& r) const
{
    if (auto refusal = refuse(r))
        return *refusal;
    const QString restaurantId = r.params.value("id");
    const QHash<QString, StandinMaterials::Ledger> materials = m_materials->ledgers(restaurantId);
    const QHash<QString, QJsonArray> recipes = m_recipes->recipesOf(restaurantId);
    QJsonArray items;
    for (const QJsonObject& item : m_menuOf(restaurantId)) {
        const QString itemId = item.value("id").toString();
        const QJsonArray lines = recipes.value(itemId);
        // An item without a recipe is left out rather than shown with a cost of 0.
        if (lines.isEmpty())
            continue;
        QJsonArray sizes;
        for (const QJsonValue& sizeValue : item.value("sizes").toArray()) {
            const QJsonObject size = sizeValue.toObject();
            qint64 costMicro = 0;
            bool incomplete = false;
            for (const QJsonValue& lineValue : lines) {
                // isNull holds for a JSON null but not for a missing key, so a line must carry
                // both optionId and sizeId as null to count for every size.
                const QJsonObject recipeLine = lineValue.toObject();
                // The extras are chosen by the guest: the size's own cost leaves them out.
                if (!recipeLine.value("optionId").isNull())
                    continue;
                if (!recipeLine.value("sizeId").isNull() && recipeLine.value("sizeId") != size.value("id"))
                    continue;
                const auto material = materials.constFind(recipeLine.value("materialId").toString());
                if (material == materials.cend() || !material->unitCostMicro) {
                    // The cost then covers the remaining lines, and the flag tells the reader that
                    // something is missing from it.
                    incomplete = true;
                    continue;
                }
                // A missing perServings reads as 0; the floor of 1 keeps the division below
                // defined.
                const qint64 per = std::max<qint64>(1, recipeLine.value("perServings").toInteger());
                // Multiplying before dividing keeps the precision: 500 units at 200'000 for 4
                // servings give 25'000'000, which is 25 minor units.
                costMicro += recipeLine.value("qty").toInteger() * *material->unitCostMicro / per;
            }
            // Rounds up, unlike valueOf: 25'000'001 gives 26, while 25'000'000 stays 25.
            const qint64 cost = (costMicro + 999'999) / 1'000'000;
            QJsonObject figures{
                {"sizeId", size.value("id").toString()}, {"costMinor", cost}, {"incomplete", incomplete}};
            // A size without a numeric price gets its cost but no price or margin.
            if (size.value("priceMinor").isDouble()) {
                const qint64 price = size.value("priceMinor").toInteger();
                figures.insert("priceMinor", price);
                figures.insert("marginMinor", price - cost);
                // A price of 0 has no percentage and would divide by zero. The result is cut to a
                // whole number: price 1000 and cost 333 give 66.
                if (price > 0)
                    figures.insert("marginPercent", (price - cost) * 100 / price);
            }
            sizes.append(figures);
        }
        items.append(QJsonObject{{"itemId", itemId}, {"name", item.value("name")}, {"sizes", sizes}});
    }
    return FakeResponse::json(QJsonObject{{"items", items}});
}

} // namespace velmora::standin
