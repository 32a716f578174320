/*
 * Checks, without a server, how stock data is read from JSON, how typed counts and adjustments are
 * accepted or refused, and how stock lines are worded. Most tests come in pairs: a function ending
 * in _data fills a table, and the test of the same name fetches one row by column name and makes a
 * single pass over it. The expected values are written out in the rows, so a change of rule shows
 * up as one named row failing. The tests share no state and can run alone or in another order.
 */
#include "tests/support/text_table_check.h"
#include "velmora_foundation/core/json/json_read_error.h"
#include "velmora_restaurant/menu/domain/stock_input.h"
#include "velmora_restaurant/menu/domain/stock_list.h"
#include "velmora_restaurant/menu/l10n/inventory_strings.h"
#include "velmora_restaurant/menu/l10n/menu_texts.h"

#include <QJsonDocument>
#include <QtTest>

using namespace velmora;

// Makes the types known to Qt's meta-type system, which stores the cells of a test table. The
// macro has to stand at global scope, hence the full names.
Q_DECLARE_METATYPE(velmora::StockItem)
Q_DECLARE_METATYPE(velmora::StockList)
Q_DECLARE_METATYPE(std::optional<velmora::stock_input::Count>)
Q_DECLARE_METATYPE(std::optional<int>)

namespace {

// Malformed text, or text that is not an object, gives an empty object and no error.
QJsonObject parse(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// Fills StockItem by position. qty and low have the same type, so swapping them would still
// compile.
StockItem item(QString id, QString category, LocalizedText name, std::optional<int> qty, std::optional<int> low,
               StockStatus status)
{
    return StockItem{std::move(id), std::move(category), std::move(name), qty, low, status};
}

} // namespace

// Qt Test runs the private slots as tests, except those ending in _data, which it calls first to
// get the rows.
class StockRecordsTest : public QObject
{
    Q_OBJECT

private slots:
    void readsItems_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<StockItem>("expected");
        const LocalizedText three({{"ar", QString::fromUtf8("كسكس")}, {"fr", "Couscous"}, {"en", "Couscous"}});
        // 12.9 is read as 12: the fraction is dropped, not rounded to 13. The status is taken as
        // sent, since 12 is above the threshold of 3 and the item is still low.
        QTest::newRow("tracked, low, three languages")
            << QByteArray(R"({"itemId":"i1","category":"Plats","name":{"ar":"كسكس","fr":"Couscous","en":"Couscous"},
                             "stockQty":12.9,"lowThreshold":3,"status":"LOW"})")
            << item("i1", "Plats", three, 12, 3, StockStatus::low);
        // An absent quantity stays std::nullopt and does not become 0, which would mean that none
        // is left.
        QTest::newRow("plain name is Arabic, nulls are absent")
            << QByteArray(R"({"itemId":"i2","category":null,"name":"لبن","stockQty":null,"lowThreshold":null,
                             "status":null})")
            << item("i2", "", LocalizedText({{"ar", QString::fromUtf8("لبن")}}), std::nullopt, std::nullopt,
                    StockStatus::untracked);
        // Status words match by exact case, so "ok" falls back to untracked even though a quantity
        // of 5 is there.
        QTest::newRow("lower-case status is untracked") << QByteArray(R"({"itemId":"i3","stockQty":5,"status":"ok"})")
                                                        << item("i3", "", {}, 5, std::nullopt, StockStatus::untracked);
        // A quantity of 0 does not make the item out by itself; only the status word does.
        QTest::newRow("unknown status, out") << QByteArray(R"({"itemId":"i4","stockQty":0,"status":"GONE"})")
                                             << item("i4", "", {}, 0, std::nullopt, StockStatus::untracked);
        QTest::newRow("out") << QByteArray(R"({"itemId":"i5","stockQty":0,"lowThreshold":2,"status":"OUT"})")
                             << item("i5", "", {}, 0, 2, StockStatus::out);
    }

    void readsItems()
    {
        QFETCH(QByteArray, json);
        QFETCH(StockItem, expected);
        const QJsonDocument document = QJsonDocument::fromJson(json);
        // Stops a malformed row here, before it could be read as an empty object.
        QVERIFY(document.isObject());
        QCOMPARE(StockItem::fromJson(document.object()), expected);
    }

    void anItemWithoutIdIsUnreadable()
    {
        QVERIFY_THROWS_EXCEPTION(JsonReadError, StockItem::fromJson(parse(R"({"name":"x","stockQty":3})")));
        // The id is present here, so it is the quantity that fails: the text "3" is not converted
        // to a number, while null would count as absent.
        QVERIFY_THROWS_EXCEPTION(JsonReadError, StockItem::fromJson(parse(R"({"itemId":"i","stockQty":"3"})")));
    }

    void readsTheList_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("out");
        // The items carry no status, yet low is 2 and out is 1: the summary is read as sent and
        // not counted from the items.
        QTest::newRow("whole") << QByteArray(R"({"items":[{"itemId":"a"},{"itemId":"b"}],"summary":{"low":2,"out":1}})")
                               << 2 << 2 << 1;
        QTest::newRow("no items, no summary") << QByteArray("{}") << 0 << 0 << 0;
        // A summary of the wrong type gives zeros and does not throw, unlike a quantity of the
        // wrong type in an item.
        QTest::newRow("null items, summary not an object")
            << QByteArray(R"({"items":null,"summary":[1,2]})") << 0 << 0 << 0;
        QTest::newRow("summary with nulls and decimals")
            << QByteArray(R"({"items":[],"summary":{"low":null,"out":3.7}})") << 0 << 0 << 3;
    }

    void readsTheList()
    {
        QFETCH(QByteArray, json);
        QFETCH(int, items);
        QFETCH(int, low);
        QFETCH(int, out);
        const StockList list = StockList::fromJson(QJsonDocument::fromJson(json).object());
        QCOMPARE(list.items.size(), items);
        QCOMPARE(list.summary, (StockSummary{low, out}));
    }

    void checksTypedCounts_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("alert");
        QTest::addColumn<std::optional<stock_input::Count>>("expected");
        using C = stock_input::Count;
        // An empty result refuses the whole input. It differs from a Count whose alert is
        // std::nullopt, which is valid input with the alert left blank.
        const std::optional<C> refused;
        QTest::newRow("blanks around, no alert") << " 25 "
                                                 << "  " << std::optional(C{25, std::nullopt});
        // The limit is inclusive: 1000000 passes and 1000001, further down, is refused.
        QTest::newRow("the largest") << "1000000"
                                     << "" << std::optional(C{1000000, std::nullopt});
        // A typed alert of 0 is kept as 0, while a blank alert becomes std::nullopt.
        QTest::newRow("zero left, alert 0") << "0"
                                            << "0" << std::optional(C{0, 0});
        QTest::newRow("explicit plus sign") << "+7"
                                            << "2" << std::optional(C{7, 2});
        QTest::newRow("alert above the quantity is kept") << "3"
                                                          << "10" << std::optional(C{3, 10});
        QTest::newRow("beyond the largest") << "1000001"
                                            << "" << refused;
        QTest::newRow("negative") << "-1"
                                  << "" << refused;
        QTest::newRow("decimal") << "2.5"
                                 << "" << refused;
        QTest::newRow("grouped") << "1,000"
                                 << "" << refused;
        QTest::newRow("blank inside") << "1 0"
                                      << "" << refused;
        QTest::newRow("empty quantity") << ""
                                        << "3" << refused;
        QTest::newRow("a sign alone") << "-"
                                      << "" << refused;
        // Too large for a 32-bit int; it must be refused, not wrapped round or cut down to the
        // limit.
        QTest::newRow("beyond int") << "99999999999"
                                    << "" << refused;
        // A bad alert refuses everything, even though the quantity of 5 is fine by itself.
        QTest::newRow("alert of letters") << "5"
                                          << "abc" << refused;
        QTest::newRow("negative alert") << "5"
                                        << "-2" << refused;
    }

    void checksTypedCounts()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, alert);
        QFETCH(std::optional<stock_input::Count>, expected);
        QCOMPARE(stock_input::count(quantity, alert), expected);
    }

    // The amount is typed without a sign and the waste flag decides the direction: " 4 " as waste
    // gives -4, "3" as restock gives 3.
    void checksTypedAdjustments_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("waste");
        QTest::addColumn<std::optional<int>>("left");
        QTest::addColumn<std::optional<int>>("delta");
        const std::optional<int> refused;
        QTest::newRow("restock") << "3" << false << std::optional(4) << std::optional(3);
        QTest::newRow("restock the largest") << "1000000" << false << std::optional(4) << std::optional(1000000);
        // An adjustment of 0 is refused, although 0 is a valid count.
        QTest::newRow("restock of 0") << "0" << false << std::optional(4) << refused;
        QTest::newRow("restock beyond the largest") << "1000001" << false << std::optional(4) << refused;
        QTest::newRow("waste all that is left") << " 4 " << true << std::optional(4) << std::optional(-4);
        QTest::newRow("waste more than is left") << "5" << true << std::optional(4) << refused;
        // The first refused stands for the quantity left: an untracked item has none, so nothing
        // can be taken from it.
        QTest::newRow("waste of an untracked item") << "1" << true << refused << refused;
        QTest::newRow("letters") << "x" << false << std::optional(4) << refused;
    }

    void checksTypedAdjustments()
    {
        QFETCH(QString, amount);
        QFETCH(bool, waste);
        QFETCH(std::optional<int>, left);
        QFETCH(std::optional<int>, delta);
        QCOMPARE(stock_input::adjustment(amount, waste, left), delta);
    }

    void textsAndLines()
    {
        test::verifyTextTable(inventory_strings::table());
        test::verifyCountWords({inventory_strings::lowCount, inventory_strings::outCount, menu_texts::itemsCount});
        // U+2066 and U+2069 isolate a left-to-right run, which keeps a number in place inside
        // right-to-left text. The summary line must wrap both counts in them.
        const QChar lri(0x2066), pdi(0x2069);
        const auto n = [&](int v) { return lri + QString::number(v) + pdi; };
        QCOMPARE(inventory_strings::summaryLine("en", {2, 0}), n(2) + " low · " + n(0) + " out");
        // In French the word for out follows its own count, "épuisés" for 3 and "épuisé" for 1,
        // while "bas" does not change.
        QCOMPARE(inventory_strings::summaryLine("fr", {1, 3}), n(1) + " bas · " + n(3) + " épuisés");
        QCOMPARE(inventory_strings::summaryLine("fr", {2, 1}), n(2) + " bas · " + n(1) + " épuisé");
        // The board's list: out in words, else what is left (0 when low without a quantity).
        const StockItem lowUntracked = item("a", "", {}, std::nullopt, std::nullopt, StockStatus::low);
        const StockItem out = item("b", "", {}, 0, 2, StockStatus::out);
        const StockItem low = item("c", "", {}, 3, 5, StockStatus::low);
        // These texts carry the number bare, without the isolating marks of the summary line.
        QCOMPARE(inventory_strings::lowStockQuantity("en", lowUntracked), QStringLiteral("0 left"));
        QCOMPARE(inventory_strings::lowStockQuantity("fr", low), QStringLiteral("reste 3"));
        QCOMPARE(inventory_strings::lowStockQuantity("ar", low), QString::fromUtf8("متبقٍ 3"));
        QCOMPARE(inventory_strings::lowStockQuantity("fr", out), QString::fromUtf8("Épuisé"));
    }
};

// Runs on a core application, so no display is needed. The .moc include after it is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(StockRecordsTest)
#include "stock_records_test.moc"
