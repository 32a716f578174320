/*
 * Feeds short JSON answers to the fromJson readers of the stock records and compares the values
 * that come out, with no server, controller or window involved. The value tests pin down how
 * lenient the readers are: fractions are cut from whole-number fields, absent members take
 * defaults, and some members of the wrong type fall back too. The table at the end pins down where
 * they are strict, running one reader per row through a common function pointer and expecting a
 * JsonReadError. A change to a default or to a reader's strictness therefore shows up in one half
 * or the other.
 */
#include "velmora_foundation/core/json/json_read_error.h"
#include "velmora_restaurant/stock/domain/combo_info.h"
#include "velmora_restaurant/stock/domain/consume_rule.h"
#include "velmora_restaurant/stock/domain/cost_item.h"
#include "velmora_restaurant/stock/domain/count_row.h"
#include "velmora_restaurant/stock/domain/estimate.h"
#include "velmora_restaurant/stock/domain/import_preview.h"
#include "velmora_restaurant/stock/domain/legacy_stock.h"
#include "velmora_restaurant/stock/domain/movement.h"
#include "velmora_restaurant/stock/domain/payables.h"
#include "velmora_restaurant/stock/domain/purchase_detail.h"
#include "velmora_restaurant/stock/domain/purchase_row.h"
#include "velmora_restaurant/stock/domain/recipe_item.h"
#include "velmora_restaurant/stock/domain/reorder_plan.h"
#include "velmora_restaurant/stock/domain/stock_report.h"
#include "velmora_restaurant/stock/domain/supplier.h"
#include "velmora_restaurant/stock/domain/supplier_statement.h"

#include <QJsonDocument>
#include <QtTest>

using namespace velmora;

namespace {

// The literal must be a JSON object. In a build without asserts a mistyped one would come back as
// an empty object, and the test would then be checking defaults instead of the members it spells
// out.
QJsonObject stockAnswer(const QByteArray& json)
{
    const QJsonDocument document = QJsonDocument::fromJson(json);
    Q_ASSERT(document.isObject());
    return document.object();
}

// A record's reader; the test only looks at whether it throws.
using AnswerRead = void (*)(const QJsonObject&);

// A lambda without captures converts to a plain function pointer, so readers of unrelated record
// types fit in one table column. The record itself is dropped.
template <class Record> AnswerRead reader()
{
    return [](const QJsonObject& json) { Record::fromJson(json); };
}

} // namespace

// Lets QTest store the pointer in a data column. The macro has to stand at global scope, outside
// the unnamed namespace, and before the first addColumn or QFETCH of this type.
Q_DECLARE_METATYPE(AnswerRead)

// The records of the purchasing side, the recipes and their use, and the computed views.
class StockAnswersTest : public QObject
{
    Q_OBJECT

private slots:
    void readsThePurchasingSide()
    {
        // The text "no" is not a boolean, so the supplier keeps the default of being active; a
        // real false is respected.
        QCOMPARE(Supplier::fromJson(stockAnswer(R"({"id": "s", "active": "no"})")).active, true);
        QCOMPARE(Supplier::fromJson(stockAnswer(R"({"id": "s", "active": false})")).active, false);

        const PurchaseRow row = PurchaseRow::fromJson(
            stockAnswer(R"({"id": "p", "date": "2026-03-01", "totalMinor": 125000.5, "lines": 3, "dueDate": null})"));
        // 125000.5 loses its fraction and becomes 125000. The null due date reads the same as the
        // members that were not sent: no value, and no error.
        QCOMPARE(row, (PurchaseRow{"p", "2026-03-01", 125000, 3, std::nullopt, std::nullopt, std::nullopt}));

        const Payables payables = Payables::fromJson(stockAnswer(
            R"({"suppliers": [{"id": "s", "name": "Moulin", "balanceMinor": 500, "nextDueDate": "2026-04-01"}],
                "totalMinor": 500, "overdueMinor": 0})"));
        QCOMPARE(payables.suppliers.first().nextDueDate, QStringLiteral("2026-04-01"));

        const SupplierStatement statement = SupplierStatement::fromJson(stockAnswer(
            R"({"supplier": {"name": null}, "balanceMinor": 700,
                "lines": [{"type": "PAYMENT", "creditMinor": 300}, {"id": "p1", "debitMinor": 1000}],
                "open": [{"id": "p1", "remainingMinor": 700, "overdue": 1}]})"));
        // The second line names no type and is taken as a purchase, while the first keeps its
        // PAYMENT.
        QCOMPARE(statement.lines.at(1).type, QStringLiteral("PURCHASE"));
        // The number 1 is not accepted as true, so the invoice does not count as overdue.
        QCOMPARE(statement.open.first().overdue, false);

        const PurchaseDetail detail = PurchaseDetail::fromJson(stockAnswer(
            R"({"id": "p1", "lines": [{"material": "Farine", "unit": "g", "enteredQty": 2, "enteredUnit": "PURCHASE",
                "qtyBase": 50000, "unitPriceMinor": 150000, "totalMinor": 300000}],
                "payments": [{"id": "pay", "amountMinor": 1000}]})"));
        QCOMPARE(detail.lines.first().qtyBase, qint64(50000));
        QCOMPARE(detail.payments.first().amountMinor, qint64(1000));

        const ReorderPlan plan = ReorderPlan::fromJson(stockAnswer(
            R"({"groups": [{"supplierName": null, "lines": [{"materialId": "m", "daysLeft": 1.5}]}], "coverDays": 3})"));
        // These two defaults let the platform send a bare line: no reason means below the minimum,
        // no unit means pieces. Only the material's id is given here besides daysLeft; the table
        // below shows that a line without it is refused.
        QCOMPARE(plan.groups.first().lines.first().reason, QStringLiteral("BELOW_MIN"));
        QCOMPARE(plan.groups.first().lines.first().unit, QStringLiteral("pc"));
        QCOMPARE(plan.coverDays, qint64(3));
    }

    void readsRecipesCombosRulesAndLogs()
    {
        const RecipeItem item = RecipeItem::fromJson(stockAnswer(
            R"({"itemId": "i", "name": "كسكس", "sizes": [{"id": "s1", "name": {"fr": "Grand"}}, {"id": "s2"}],
                "lines": [{"materialId": "m", "qty": 250.9, "perServings": 0, "essential": "no"},
                          {"materialId": "n", "perServings": 250000, "sizeId": "s1", "essential": false}]})"));
        // A name sent as plain text instead of one text per language is returned for French as
        // well.
        QCOMPARE(item.name.pick(u"fr"), QStringLiteral("كسكس"));
        QVERIFY(item.sizes.at(0).name.has_value());
        // A size without a name stays distinguishable from one with an empty name.
        QVERIFY(!item.sizes.at(1).name.has_value());
        // 250.9 is cut to 250, and zero servings are raised to 1. The text "no" is not a boolean,
        // so the line stays essential.
        QCOMPARE(item.lines.at(0), (RecipeLine{"m", 250, 1, std::nullopt, std::nullopt, true}));
        // The other end of the range: 250000 servings are lowered to 100000. The missing quantity
        // becomes 0, and here a real false makes the line not essential.
        QCOMPARE(item.lines.at(1), (RecipeLine{"n", 0, 100000, QStringLiteral("s1"), std::nullopt, false}));
        // Writing back gives the corrected 100000, not the 250000 that was read, and an unset
        // option is written as null instead of being left out. QJsonObject keeps its keys sorted,
        // which makes comparing the exact bytes reliable.
        QCOMPARE(QJsonDocument(item.lines.at(1).toJson()).toJson(QJsonDocument::Compact),
                 QByteArray(R"({"essential":false,"materialId":"n","optionId":null,"perServings":100000,"qty":0,)"
                            R"("sizeId":"s1"})"));

        const ComboInfo combo = ComboInfo::fromJson(stockAnswer(
            R"({"itemId": "c", "components": [{"name": {"fr": "Frites"}}],
                "links": [{"itemId": "i", "qty": 0, "name": "x", "hasRecipe": true}],
                "suggestions": [{"itemId": "j", "sizeId": "s", "qty": 2}]})"));
        QCOMPARE(combo.components.first().pick(u"fr"), QStringLiteral("Frites"));
        // A link's quantity of 0 is raised to 1.
        QCOMPARE(combo.links.first().qty, qint64(1));
        QCOMPARE(combo.suggestions.first(), (ComboLinkRow{"j", QStringLiteral("s"), 2}));

        // A rule that names only its material and a use per meal applies to "ALL", with 0 for the
        // use it does not mention.
        QCOMPARE(ConsumeRule::fromJson(stockAnswer(R"({"materialId": "m", "perMeal": 2})")),
                 (ConsumeRule{"m", "ALL", 0, 2}));

        const Movement movement = Movement::fromJson(stockAnswer(
            R"({"id": 7, "kind": "WASTE", "delta": -250.5, "qtyAfter": 750, "at": "not a time", "orderId": "o"})"));
        // The fraction is cut towards zero, so -250.5 gives -250 and not -251.
        QCOMPARE(movement.delta, qint64(-250));
        // A text that is no valid time leaves the movement without one and does not reject it. A
        // number in the same place is refused, as the table below shows.
        QCOMPARE(movement.at, std::nullopt);
        const Movement timed = Movement::fromJson(stockAnswer(R"({"at": "2026-03-01T10:00:00Z"})"));
        // Compared in UTC so that the result is the same in whatever time zone the test runs; the
        // next check makes sure that the record itself holds local time, ready for display.
        QCOMPARE(timed.at->toUTC(), QDateTime(QDate(2026, 3, 1), QTime(10, 0), Qt::UTC));
        QCOMPARE(timed.at->timeSpec(), Qt::LocalTime);

        const CountRow count = CountRow::fromJson(stockAnswer(R"({"id": "c", "lines": 12, "diffValueMinor": -4500})"));
        QCOMPARE(count.diffValueMinor, qint64(-4500));
        // No difference value is kept apart from a difference of zero.
        QCOMPARE(CountRow::fromJson(stockAnswer(R"({"id": "c"})")).diffValueMinor, std::nullopt);
    }

    void readsTheComputedViews()
    {
        const Estimate estimate = Estimate::fromJson(stockAnswer(
            R"({"salesDays": 14, "items": [{"itemId": "i", "daysLeft": 2.5, "soldOut": "yes", "enoughToday": false,
                "sizes": [{"sizeId": "s", "servings": 4}]}],
                "materials": [{"id": "m", "avgDailyUse": 1250.5, "needsOrder": true}]})"));
        // Days left and average daily use keep their fractions, unlike the amounts and quantities
        // of the other records.
        QCOMPARE(estimate.items.first().daysLeft, 2.5);
        // A text where a boolean belongs reads as not sold out.
        QCOMPARE(estimate.items.first().soldOut, false);
        QCOMPARE(estimate.items.first().enoughToday, false);
        QCOMPARE(estimate.items.first().status, QStringLiteral("OK"));
        QCOMPARE(estimate.materials.first().avgDailyUse, 1250.5);
        // Three states matter here: enough, not enough and not known. A missing member must stay
        // unknown and not turn into false, which is what the item above sends explicitly.
        QCOMPARE(estimate.materials.first().enoughToday, std::nullopt);

        const StockReport report = StockReport::fromJson(stockAnswer(
            R"({"from": "2026-03-01", "stock": {"totalValueMinor": 90000, "lines": [{"name": "Riz", "onHand": 5}]},
                "waste": null, "countDiffs": {"lines": [{"qty": null, "diff": -3}]},
                "dailyCost": [{"day": "2026-03-01", "costMinor": 1200}]})"));
        // The stock line has no qty, so its onHand of 5 fills the common quantity field. The next
        // check does the same with a null qty and a diff of -3, sign included.
        QCOMPARE(report.stockLines.first().qty, qint64(5));
        QCOMPARE(report.diffLines.first().qty, qint64(-3));
        // A section sent as null gives an empty list.
        QVERIFY(report.wasteLines.isEmpty());
        QCOMPARE(report.dailyCost.first(), (DailyCost{"2026-03-01", 1200}));

        const QList<CostItem> costs = parseCosts(stockAnswer(
            R"({"items": [{"itemId": "i", "sizes": [{"sizeId": "s", "costMinor": 300, "marginPercent": 45.7}]}]})"));
        // Cut and not rounded: 45.7 percent gives 45.
        QCOMPARE(costs.first().sizes.first().marginPercent, qint64(45));
        // An answer without items is an empty list of costs, not an error.
        QVERIFY(parseCosts({}).isEmpty());

        const ImportPreview preview = ImportPreview::fromJson(
            stockAnswer(R"({"rows": [{"index": 2, "errors": ["NAME_EXISTS", 4, true], "changes": null}]})"));
        // A row that does not state its status is treated as an error, not as something ready to
        // import.
        QCOMPARE(preview.rows.first().status, QStringLiteral("ERROR"));
        // Error entries that are not texts are turned into texts instead of being dropped, so 4
        // and true stay in the list.
        QCOMPARE(preview.rows.first().errors, (QStringList{"NAME_EXISTS", "4", "true"}));
        QCOMPARE(preview.summary, ImportSummary{});
        QVERIFY(preview.rows.first().changes.isEmpty());
        // What an update overwrites: a field alone, or with its values before and after.
        const ImportPlanRow update = ImportPlanRow::fromJson(stockAnswer(
            R"({"status": "UPDATE", "changes": ["barcode", {"field": "minQty", "from": 10000, "to": "5000"},
                {"field": "purchaseUnit", "from": null, "to": "sac"}]})"));
        // A bare field name has no values at all. In the object form numbers become texts, and
        // null becomes an empty text, so "was empty before" differs from "no values were sent".
        QCOMPARE(update.changes, (QList<ImportChange>{{"barcode", std::nullopt, std::nullopt},
                                                      {"minQty", "10000", "5000"},
                                                      {"purchaseUnit", "", "sac"}}));

        const LegacyOverview legacy = LegacyOverview::fromJson(
            stockAnswer(R"({"pending": [{"itemId": "i", "qty": 12.5, "soldOut": true, "lowThreshold": null}]})"));
        // 12.5 becomes 12, and the null threshold is accepted without an error.
        QCOMPARE(legacy.pending.first().qty, qint64(12));
        QVERIFY(legacy.pending.first().soldOut);
    }

    void countsWhatTheMoveDid()
    {
        // Three rows: one renamed, one kept sold out, and one whose "true" is a text and so is not
        // counted as renamed.
        const QByteArray rows = R"("migrated": [{"renamed": true}, {"keptSoldOut": true}, {"renamed": "true"}])";
        QCOMPARE(LegacyMigrated::fromJson(stockAnswer("{" + rows + "}")), (LegacyMigrated{3, 1, 1}));
        // A count sent by the platform wins over the number of rows, 5 against 3; the other two
        // figures still come from the rows.
        QCOMPARE(LegacyMigrated::fromJson(stockAnswer("{" + rows + R"(, "count": 5})")), (LegacyMigrated{5, 1, 1}));
        QCOMPARE(LegacyMigrated::fromJson({}), (LegacyMigrated{0, 0, 0}));
    }

    // Each row has one thing wrong, and ids needed on the way to it are supplied: the purchase
    // with the numeric due date has its "p", for instance. Otherwise a missing id could raise the
    // expected error and hide that the named member was accepted.
    void refusesMembersOfTheWrongType_data()
    {
        QTest::addColumn<AnswerRead>("read");
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("supplier without id") << reader<Supplier>() << QByteArray(R"({"name": "x"})");
        QTest::newRow("purchase due date a number")
            << reader<PurchaseRow>() << QByteArray(R"({"id": "p", "dueDate": 3})");
        // Numbers are not read out of texts: "5" is refused, although a number with a fraction is
        // accepted and cut.
        QTest::newRow("payables total a text") << reader<Payables>() << QByteArray(R"({"totalMinor": "5"})");
        QTest::newRow("statement supplier a text") << reader<SupplierStatement>() << QByteArray(R"({"supplier": "x"})");
        QTest::newRow("statement lines an object") << reader<SupplierStatement>() << QByteArray(R"({"lines": {}})");
        QTest::newRow("open invoice without id") << reader<SupplierStatement>() << QByteArray(R"({"open": [{}]})");
        QTest::newRow("detail line price a text")
            << reader<PurchaseDetail>() << QByteArray(R"({"id": "p", "lines": [{"unitPriceMinor": "1"}]})");
        QTest::newRow("reorder line without material")
            << reader<ReorderPlan>() << QByteArray(R"({"groups": [{"lines": [{"name": "x"}]}]})");
        QTest::newRow("recipe line without material")
            << reader<RecipeItem>() << QByteArray(R"({"itemId": "i", "lines": [{"qty": 1}]})");
        QTest::newRow("recipe size without id")
            << reader<RecipeItem>() << QByteArray(R"({"itemId": "i", "sizes": [{}]})");
        QTest::newRow("combo link qty a text")
            << reader<ComboInfo>() << QByteArray(R"({"itemId": "c", "links": [{"itemId": "i", "qty": "2"}]})");
        QTest::newRow("rule without material") << reader<ConsumeRule>() << QByteArray(R"({"perOrder": 1})");
        QTest::newRow("movement delta a text") << reader<Movement>() << QByteArray(R"({"delta": "-5"})");
        QTest::newRow("movement id a text") << reader<Movement>() << QByteArray(R"({"id": "7"})");
        QTest::newRow("movement time a number") << reader<Movement>() << QByteArray(R"({"at": 1700000000})");
        QTest::newRow("stocktake without id") << reader<CountRow>() << QByteArray(R"({"lines": 2})");
        QTest::newRow("estimate size without id")
            << reader<Estimate>() << QByteArray(R"({"items": [{"itemId": "i", "sizes": [{"servings": 1}]}]})");
        // Stricter than an item's soldOut, where the same "yes" quietly reads as false. Keep the
        // two apart when changing how booleans are read.
        QTest::newRow("estimate enough a text")
            << reader<Estimate>() << QByteArray(R"({"materials": [{"id": "m", "enoughToday": "yes"}]})");
        // An empty list is refused where a section object belongs, while the null section in the
        // report test above is accepted.
        QTest::newRow("report stock a list") << reader<StockReport>() << QByteArray(R"({"stock": []})");
        QTest::newRow("report quantity a text")
            << reader<StockReport>() << QByteArray(R"({"topConsumed": [{"qty": "5"}]})");
        QTest::newRow("cost size without id")
            << reader<CostItem>() << QByteArray(R"({"itemId": "i", "sizes": [{"costMinor": 1}]})");
        QTest::newRow("import rows an object") << reader<ImportPreview>() << QByteArray(R"({"rows": {}})");
        QTest::newRow("import total a text") << reader<ImportSummary>() << QByteArray(R"({"total": "3"})");
        QTest::newRow("legacy item without id") << reader<LegacyOverview>() << QByteArray(R"({"pending": [{}]})");
        QTest::newRow("legacy threshold a text")
            << reader<LegacyOverview>() << QByteArray(R"({"pending": [{"itemId": "i", "lowThreshold": "2"}]})");
        // Counting the moved rows needs a list; an object is refused and not counted as zero.
        QTest::newRow("moved rows an object") << reader<LegacyMigrated>() << QByteArray(R"({"migrated": {}})");
    }

    void refusesMembersOfTheWrongType()
    {
        QFETCH(AnswerRead, read);
        QFETCH(QByteArray, json);
        // The reader has to be called inside the macro, which catches the exception. It passes
        // only for a JsonReadError or a type derived from it; returning normally or throwing
        // something else fails the row.
        QVERIFY_THROWS_EXCEPTION(JsonReadError, read(stockAnswer(json)));
    }
};

// Reading records needs no display, so this runs on a QCoreApplication alone and works on a
// machine without a window system.
QTEST_GUILESS_MAIN(StockAnswersTest)
#include "stock_answers_test.moc"
