/*
 * Checks how the stock records are read from the server's JSON: a material, the list of materials
 * with its rights, the overview with its alerts, and the settings. Each test passes a small JSON
 * object to a fromJson() function and compares the resulting record. Two rules run through the
 * tests: a member that is left out takes a default, unless it is a required id, and a member of
 * the wrong JSON type makes the reader throw JsonReadError. The rights in the list are the
 * exception, as a wrong type there simply means no.
 */
#include "velmora_foundation/core/json/json_read_error.h"
#include "velmora_restaurant/stock/domain/stock_material_list.h"
#include "velmora_restaurant/stock/domain/stock_overview.h"
#include "velmora_restaurant/stock/domain/stock_settings.h"

#include <QJsonDocument>
#include <QtTest>

#include <functional>

using namespace velmora;

namespace {

// Broken JSON would give an empty object, and a test could then pass on defaults alone. The
// assertion stops on such a typing mistake in debug builds.
QJsonObject stockRecordsParse(const QByteArray& json)
{
    const QJsonDocument document = QJsonDocument::fromJson(json);
    Q_ASSERT(document.isObject());
    return document.object();
}

// A reader run on one JSON object; the test only looks at whether it throws.
using Read = std::function<void(const QJsonObject&)>;

} // namespace

// Makes the function type known to QMetaType, so that a reader can be a column of test data. The
// macro has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Read)

class StockRecordsTest : public QObject
{
    Q_OBJECT

private slots:
    void readsAFullMaterial()
    {
        // The quantity 12.7 is cut to 12, not rounded to 13. The null valueMinor counts as absent.
        const StockMaterial material = StockMaterial::fromJson(stockRecordsParse(R"({
            "id": "m-1", "kind": "CONSUMABLE", "name": "Serviettes", "unit": "pc", "purchaseUnit": "carton",
            "purchaseFactor": 500, "onHand": 12.7, "minQty": 100, "level": "LOW", "unitCostMicro": 1234,
            "valueMinor": null, "barcode": "6131234567890", "supplierId": "s-2"})"));
        // The records are compared as a whole, so members not set here, such as the one for
        // valueMinor, must still have their defaults after reading.
        StockMaterial expected;
        expected.id = "m-1";
        expected.kind = StockKind::consumable;
        expected.name = "Serviettes";
        expected.unit = "pc";
        expected.purchaseUnit = "carton";
        expected.purchaseFactor = 500;
        expected.onHand = 12;
        expected.minQty = 100;
        expected.level = StockLevel::low;
        expected.unitCostMicro = 1234;
        expected.barcode = QStringLiteral("6131234567890");
        expected.supplierId = QStringLiteral("s-2");
        QCOMPARE(material, expected);
    }

    void fillsTheDefaultsOfAMaterial()
    {
        // A kind of NEW falls back to raw instead of failing the record, whereas a kind that is a
        // number is refused further down.
        const StockMaterial material = StockMaterial::fromJson(stockRecordsParse(R"({"id": "m", "kind": "NEW"})"));
        QCOMPARE(material.kind, StockKind::raw);
        QCOMPARE(material.unit, QStringLiteral("pc"));
        QCOMPARE(material.purchaseFactor, qint64(1));
        QCOMPARE(material.level, StockLevel::ok);
        // A missing cost stays empty instead of becoming 0, so an unknown cost can be told from a
        // cost of nothing.
        QCOMPARE(material.unitCostMicro, std::nullopt);
        QCOMPARE(material.barcode, std::nullopt);
    }

    void clampsThePurchaseFactor_data()
    {
        // The factor is kept as raw JSON text, so that null, 2.9 and 1e30 reach the parser exactly
        // as written.
        QTest::addColumn<QByteArray>("factor");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("missing") << QByteArray("null") << qint64(1);
        QTest::newRow("zero") << QByteArray("0") << qint64(1);
        QTest::newRow("negative") << QByteArray("-4") << qint64(1);
        // Cut to a whole number first, then held between 1 and 2^40: 2.9 gives 2, 0 and -4 give 1.
        QTest::newRow("fraction") << QByteArray("2.9") << qint64(2);
        QTest::newRow("2^40") << QByteArray("1099511627776") << qint64(1099511627776);
        QTest::newRow("2^40 + 1") << QByteArray("1099511627777") << qint64(1099511627776);
        // Converting a double this large to qint64 is undefined in C++, so the reader has to apply
        // the limit before it converts.
        QTest::newRow("beyond 64 bits") << QByteArray("1e30") << qint64(1099511627776);
    }

    void clampsThePurchaseFactor()
    {
        QFETCH(QByteArray, factor);
        QFETCH(qint64, expected);
        const StockMaterial material =
            StockMaterial::fromJson(stockRecordsParse(R"({"id": "m", "purchaseFactor": )" + factor + "}"));
        QCOMPARE(material.purchaseFactor, expected);
    }

    // The server's rights are granted only by the JSON true.
    void readsTheListWithItsRights()
    {
        // The text "true" and the number 1 grant nothing, but they do not fail the list either,
        // unlike wrong types in its other members.
        const StockMaterialList list = StockMaterialList::fromJson(stockRecordsParse(R"({
            "items": [{"id": "a", "barcode": "A 1"}, {"id": "b", "barcode": "a 1"}],
            "summary": {"low": 2, "out": 1}, "canCost": true, "canManage": "true", "canOps": 1})"));
        QCOMPARE(list.items.size(), 2);
        QCOMPARE(list.low, qint64(2));
        QCOMPARE(list.out, qint64(1));
        QVERIFY(list.canCost);
        QVERIFY(!list.canManage);
        QVERIFY(!list.canOps);
        // Barcodes are matched exactly: "a 1" finds b and not a, whose code has a capital letter,
        // and "a1" finds nothing because the space counts. No match is a null pointer, so callers
        // must check before using the result.
        QCOMPARE(list.byBarcode("a 1")->id, QStringLiteral("b"));
        QCOMPARE(list.byBarcode("a1"), nullptr);

        // Without any members the list is empty, its counts are 0 and the cost right is withheld.
        const StockMaterialList empty = StockMaterialList::fromJson({});
        QVERIFY(empty.items.isEmpty());
        QCOMPARE(empty.low, qint64(0));
        QVERIFY(!empty.canCost);
    }

    void readsTheSummaryAndItsAlerts()
    {
        const StockOverview overview = StockOverview::fromJson(stockRecordsParse(R"({
            "low": 1, "out": 1, "alerts": [
                {"id": "a", "name": "Riz", "unit": "g", "onHand": 1500.9, "level": "LOW"},
                {"id": "b", "name": "Huile", "level": "OUT"},
                {"id": "c", "level": "out"}]})"));
        // Only the exact text OUT marks an alert as out, so the lower-case one on c does not. The
        // missing members of b and c become an empty name, the unit pc and the quantity 0, and
        // 1500.9 is cut to 1500.
        QCOMPARE(overview.alerts,
                 (QList<StockAlert>{{"Riz", "g", 1500, false}, {"Huile", "pc", 0, true}, {"", "pc", 0, false}}));
        QCOMPARE(StockOverview::fromJson({}), StockOverview{});
    }

    void readsTheSettings()
    {
        QCOMPARE(StockSettings::fromJson({}), StockSettings{});
        // A coverDays of 0 is a real setting and must be kept, not treated as missing and replaced
        // by a default.
        const StockSettings settings = StockSettings::fromJson(
            stockRecordsParse(R"({"autoDisable": true, "costMethod": "LAST", "coverDays": 0, "leadDays": 4})"));
        QCOMPARE(settings, (StockSettings{true, "LAST", 0, 4}));
    }

    // A member of another JSON type fails the whole record, as a required id that is missing does.
    void refusesMembersOfTheWrongType_data()
    {
        // Each row carries its reader along with the JSON, so a single test body covers all four
        // record types.
        QTest::addColumn<Read>("read");
        QTest::addColumn<QByteArray>("json");
        const Read material = [](const QJsonObject& json) { StockMaterial::fromJson(json); };
        const Read list = [](const QJsonObject& json) { StockMaterialList::fromJson(json); };
        const Read overview = [](const QJsonObject& json) { StockOverview::fromJson(json); };
        const Read settings = [](const QJsonObject& json) { StockSettings::fromJson(json); };
        QTest::newRow("material without id") << material << QByteArray(R"({"name": "x"})");
        QTest::newRow("material id a number") << material << QByteArray(R"({"id": 4})");
        // Numbers sent as text are not converted, even when the text holds a valid number.
        QTest::newRow("quantity a text") << material << QByteArray(R"({"id": "m", "onHand": "12"})");
        QTest::newRow("cost a text") << material << QByteArray(R"({"id": "m", "unitCostMicro": "5"})");
        QTest::newRow("barcode a number") << material << QByteArray(R"({"id": "m", "barcode": 613})");
        QTest::newRow("kind a number") << material << QByteArray(R"({"id": "m", "kind": 2})");
        QTest::newRow("items an object") << list << QByteArray(R"({"items": {}})");
        // One bad entry fails the whole list; it is not skipped, which would quietly hide a
        // material. The alert without an id below fails its overview in the same way.
        QTest::newRow("an item not an object") << list << QByteArray(R"({"items": ["m"]})");
        QTest::newRow("summary a list") << list << QByteArray(R"({"summary": []})");
        QTest::newRow("alerts an object") << overview << QByteArray(R"({"alerts": {}})");
        QTest::newRow("alert without id") << overview << QByteArray(R"({"alerts": [{"name": "x"}]})");
        QTest::newRow("cover days a text") << settings << QByteArray(R"({"coverDays": "3"})");
    }

    void refusesMembersOfTheWrongType()
    {
        QFETCH(Read, read);
        QFETCH(QByteArray, json);
        // Passes only if a JsonReadError is thrown; a reader that returns normally or throws
        // something unrelated fails the row.
        QVERIFY_THROWS_EXCEPTION(JsonReadError, read(stockRecordsParse(json)));
    }
};

// Reading records needs no widgets, so the main function without a GUI application is enough.
QTEST_GUILESS_MAIN(StockRecordsTest)
#include "stock_records_test.moc"
