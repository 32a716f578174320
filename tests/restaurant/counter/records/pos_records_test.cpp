/*
 * Checks the counter's records in both directions: orders, shifts and day reports read from the
 * platform's JSON, and carts priced, merged and written as request bodies. Reading is lenient
 * about missing values and about numbers sent as text, but refuses a value of the wrong shape.
 * Small builders make cart lines with known prices, and the expected totals and bodies are worked
 * out from those. Money is in whole minor units throughout, so the tests also fix the direction of
 * rounding and what happens at the ends of the range.
 */
#include "tests/restaurant/counter/records/record_json.h"
#include "velmora_foundation/core/json/json_read_error.h"
#include "velmora_restaurant/counter/domain/cart.h"
#include "velmora_restaurant/counter/domain/pos_order.h"
#include "velmora_restaurant/counter/domain/pos_page_rules.h"
#include "velmora_restaurant/counter/domain/pos_shift.h"
#include "velmora_restaurant/counter/domain/z_report.h"

#include <QJsonDocument>
#include <QtTest>

#include <functional>
#include <limits>

using namespace velmora;
using velmora::test::compact;
using velmora::test::parseObject;
using Reader = velmora::test::RecordReader;

namespace {

// The French name is built from the id, so option o1 appears as "Opt o1" in the held cart's JSON
// further down.
MenuOption option(const char* id, qint64 price)
{
    return {QString::fromLatin1(id), LocalizedText({{"fr", QStringLiteral("Opt %1").arg(id)}}), price};
}

// Pizza 1,250 (or 1,600 large) with 15 % off now; options 100 and 250.
CartLine pizza(int quantity = 1, QList<MenuOption> options = {}, QString note = {}, const char* size = "s1")
{
    CartLine line;
    line.item.id = QStringLiteral("i-pizza");
    line.item.name = LocalizedText({{"ar", QStringLiteral("بيتزا")}, {"fr", QStringLiteral("Pizza")}});
    line.item.discountPercentNow = 15;
    // The size arrives as a C string, so qstrcmp compares the text where == would compare
    // pointers. Any id other than s1 gets the price 1600, while the name stays "Petite".
    line.size = {QString::fromLatin1(size), LocalizedText({{"fr", QStringLiteral("Petite")}}),
                 qstrcmp(size, "s1") == 0 ? 1250 : 1600};
    line.options = std::move(options);
    line.quantity = quantity;
    line.note = std::move(note);
    return line;
}

// A plain line at 1000 a piece with no discount, note or options, which keeps the cart totals
// below easy to work out by hand.
CartLine water(int quantity)
{
    CartLine line;
    line.item.id = QStringLiteral("i-water");
    line.size = {QStringLiteral("w"), {}, 1000};
    line.quantity = quantity;
    return line;
}

} // namespace

class PosRecordsTest : public QObject
{
    Q_OBJECT

private slots:
    // The payload mixes numbers and texts: the id 4711 must become text, while "17" and "126" must
    // become numbers. Its amounts agree with each other: lines of 2126 and 1000 make 3126, less
    // 126 is 3000, and with 1000 paid 2000 is still due.
    void readsAnOpenTabAsTheServerSendsIt()
    {
        const PosOrder order = PosOrder::fromJson(parseObject(R"({
            "id": 4711, "number": "17", "type": "TABLE", "tableLabel": "5", "status": "READY",
            "guestName": null, "note": "sans oignons", "linesTotalMinor": 3126, "discountMinor": "126",
            "totalMinor": 3000, "paidMinor": 1000, "dueMinor": 2000, "paid": false, "changeMinor": 0,
            "placedAt": "2026-12-13T18:30:00Z", "channel": "IN_STORE",
            "lines": [{"id": 31, "itemId": 12, "name": {"ar": "بيتزا", "fr": "Pizza", "en": null, "de": 5},
                       "sizeId": "s1", "optionIds": [3, "o7"], "quantity": 2, "unitPriceMinor": 1063,
                       "totalMinor": 2126, "note": null, "station": "HOT", "kdsStatus": "NEW"},
                      {"id": "32", "name": "x", "quantity": 1, "totalMinor": 1000, "round": "3"}],
            "payments": [{"kind": "SALE", "method": "CARD", "amountMinor": 1000, "label": "Ali",
                          "lineIds": ["31", 32.9, "x"]}]})"));
        QCOMPARE(order.id, QStringLiteral("4711"));
        QCOMPARE(order.number, 17);
        QCOMPARE(order.type, QStringLiteral("TABLE"));
        QCOMPARE(order.tableLabel, QStringLiteral("5"));
        QCOMPARE(order.guestName, std::nullopt);
        QCOMPARE(order.note, QStringLiteral("sans oignons"));
        QCOMPARE(order.discountMinor, 126);
        QCOMPARE(order.dueMinor, 2000);
        // The time is sent in UTC and kept as local time. The next check converts it back, so the
        // test holds in whatever time zone it runs.
        QCOMPARE(order.placedAt->timeSpec(), Qt::LocalTime);
        QCOMPARE(order.placedAt->toUTC(), QDateTime(QDate(2026, 12, 13), QTime(18, 30), Qt::UTC));
        QVERIFY(order.isOpen());
        QCOMPARE(order.lines.size(), 2);
        // A null translation is left out, and the number 5 is kept as the text "5".
        QCOMPARE(order.lines[0].name.values(), (QMap<QString, QString>{{"ar", "بيتزا"}, {"fr", "Pizza"}, {"de", "5"}}));
        // The first line sends no round and gets 1; the second sends the text "3" and gets 3.
        QCOMPARE(order.lines[0].round, 1);
        QCOMPARE(order.lines[1].id, 32);
        // A name sent as plain text instead of an object of languages is read as no name, without
        // an error.
        QVERIFY(order.lines[1].name.isEmpty());
        QCOMPARE(order.lines[1].round, 3);
        QCOMPARE(order.payments.first().method, PayMethod::card);
        QCOMPARE(order.payments.first().label, QStringLiteral("Ali"));
        // Line ids are read as loosely as other numbers: "31" gives 31, 32.9 is cut to 32, and "x"
        // gives 0. The unreadable entry keeps its place in the list.
        QCOMPARE(order.payments.first().lineIds, (QList<qint64>{31, 32, 0}));

        // withChange returns a copy and leaves the order as it was. The order was read with a
        // change of 0, so setting the copy back to 0 must make it equal to the original, which
        // shows that no other field was touched.
        const PosOrder withChange = order.withChange(500);
        QCOMPARE(withChange.changeMinor, 500);
        QCOMPARE(withChange.withChange(0), order);
    }

    // The rows fix the value that stands in for each missing or unusable one: PICKUP, ACCEPTED, 0,
    // unpaid, round 1 and cash.
    void readsMissingAndLooseValues_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("status");
        QTest::addColumn<qint64>("totalMinor");
        QTest::addColumn<bool>("paid");
        QTest::addColumn<bool>("open");
        QTest::addColumn<qint64>("round");
        QTest::addColumn<PayMethod>("method");

        QTest::newRow("nothing sent") << QByteArray(R"({"lines": [{}], "payments": [{}]})") << "PICKUP"
                                      << "ACCEPTED" << qint64(0) << false << true << qint64(1) << PayMethod::cash;
        // A null counts as missing, and a round of 0 is raised to 1.
        QTest::newRow("nulls") << QByteArray(R"({"type": null, "status": null, "totalMinor": null,
                                     "lines": [{"round": 0}], "payments": [{"method": null}]})")
                               << "PICKUP"
                               << "ACCEPTED" << qint64(0) << false << true << qint64(1) << PayMethod::cash;
        // Numbers are accepted as text but flags are not: "true" in quotes leaves the order
        // unpaid. Method codes are matched with their case, so "card" is unknown and falls back to
        // cash.
        QTest::newRow("texts for numbers and flags")
            << QByteArray(R"({"totalMinor": "2500", "paid": "true", "lines": [{"round": "3"}],
                             "payments": [{"method": "card"}]})")
            << "PICKUP"
            << "ACCEPTED" << qint64(2500) << false << true << qint64(3) << PayMethod::cash;
        // A text must be a whole number to count. "12.5" is not cut to 12 but gives 0, and "x"
        // gives round 1.
        QTest::newRow("fraction texts are not numbers")
            << QByteArray(R"({"totalMinor": "12.5", "lines": [{"round": "x"}], "payments": [{"method": "TRANSFER"}]})")
            << "PICKUP"
            << "ACCEPTED" << qint64(0) << false << true << qint64(1) << PayMethod::transfer;
        // Real JSON numbers are cut towards zero, so -12.9 becomes -12 and not -13.
        QTest::newRow("fractions are truncated")
            << QByteArray(R"({"totalMinor": -12.9, "lines": [{"round": 2.7}]})") << "PICKUP"
            << "ACCEPTED" << qint64(-12) << false << true << qint64(2) << PayMethod::cash;
        // An order is open while it is unpaid and neither completed nor cancelled. This row and
        // the next two each break one of these conditions.
        QTest::newRow("paid and ready is not open")
            << QByteArray(R"({"status": "READY", "paid": true})") << "PICKUP"
            << "READY" << qint64(0) << true << false << qint64(1) << PayMethod::cash;
        QTest::newRow("unpaid completed is not open")
            << QByteArray(R"({"type": "TABLE", "status": "COMPLETED"})") << "TABLE"
            << "COMPLETED" << qint64(0) << false << false << qint64(1) << PayMethod::cash;
        QTest::newRow("cancelled is not open")
            << QByteArray(R"({"status": "CANCELLED"})") << "PICKUP"
            << "CANCELLED" << qint64(0) << false << false << qint64(1) << PayMethod::cash;
    }

    void readsMissingAndLooseValues()
    {
        QFETCH(QByteArray, json);
        const PosOrder order = PosOrder::fromJson(parseObject(json.constData()));
        QTEST(order.type, "type");
        QTEST(order.status, "status");
        QTEST(order.totalMinor, "totalMinor");
        QTEST(order.paid, "paid");
        QTEST(order.isOpen(), "open");
        QCOMPARE(order.isCancelled(), order.status == u"CANCELLED");
        // Some rows send no lines or no payments. Their round and method columns are fillers and
        // must not be compared, since first() on an empty list is not allowed.
        if (!order.lines.isEmpty())
            QTEST(order.lines.first().round, "round");
        if (!order.payments.isEmpty())
            QTEST(order.payments.first().method, "method");
    }

    // These rows mark where lenient reading ends. A null or missing field takes its default, but a
    // number for a text, a text for a list or a list for an object makes the record unreadable.
    void rejectsValuesOfTheWrongType_data()
    {
        QTest::addColumn<Reader>("reader");
        QTest::addColumn<QByteArray>("json");

        // The lambdas give the three fromJson functions one common type, so a single column can
        // hold them. The record they read is dropped, because only the failure matters here.
        const Reader order = [](const QJsonObject& json) { PosOrder::fromJson(json); };
        const Reader shift = [](const QJsonObject& json) { PosShift::fromJson(json); };
        const Reader report = [](const QJsonObject& json) { ZReport::fromJson(json); };
        QTest::newRow("order type a number") << order << QByteArray(R"({"type": 1})");
        QTest::newRow("order note an object") << order << QByteArray(R"({"note": {}})");
        QTest::newRow("order lines a text") << order << QByteArray(R"({"lines": "none"})");
        QTest::newRow("order line not an object") << order << QByteArray(R"({"lines": [3]})");
        // Numbers are accepted inside the list of option ids, as the open tab above shows, but a
        // lone text in place of the list is refused.
        QTest::newRow("line options not a list") << order << QByteArray(R"({"lines": [{"optionIds": "o1"}]})");
        QTest::newRow("line station a number") << order << QByteArray(R"({"lines": [{"station": 2}]})");
        QTest::newRow("payment label a number") << order << QByteArray(R"({"payments": [{"label": 2}]})");
        QTest::newRow("payment line ids an object") << order << QByteArray(R"({"payments": [{"lineIds": {}}]})");
        QTest::newRow("shift sales a list") << shift << QByteArray(R"({"salesByMethod": []})");
        QTest::newRow("shift cashier a number") << shift << QByteArray(R"({"cashierName": 4})");
        QTest::newRow("report section a text") << report << QByteArray(R"({"cash": "x"})");
        QTest::newRow("report sales a list") << report << QByteArray(R"({"inStore": {"salesByMethod": [1]}})");
        // An error inside one shift is not skipped: it makes the whole report unreadable.
        QTest::newRow("report shift unreadable") << report << QByteArray(R"({"shifts": [{"salesByMethod": 1}]})");
        QTest::newRow("report shifts an object") << report << QByteArray(R"({"shifts": {}})");
    }

    void rejectsValuesOfTheWrongType() { VM_EXPECT_UNREADABLE(); }

    void readsShiftAndZReport()
    {
        const PosShift shift = PosShift::fromJson(parseObject(R"({
            "id": 9, "cashierName": "Samir", "openedAt": "2026-12-14T08:00:00Z", "closedAt": null,
            "openingFloatMinor": 500000, "expectedMinor": "742500", "countedMinor": null, "differenceMinor": null,
            "salesByMethod": {"CASH": 250000, "CARD": "120000"}, "salesNetMinor": 370000, "refundsMinor": 0,
            "cashMovesInMinor": 0, "cashMovesOutMinor": 7500, "ordersCount": 14, "openTabs": 2})"));
        QCOMPARE(shift.id, QStringLiteral("9"));
        QCOMPARE(shift.expectedMinor, 742500);
        QCOMPARE(shift.salesCashMinor, 250000);
        QCOMPARE(shift.salesCardMinor, 120000);
        // A payment method missing from salesByMethod counts as 0.
        QCOMPARE(shift.salesTransferMinor, 0);
        QCOMPARE(shift.openTabs, 2);
        // Null in place of the whole object also reads as no sales, whereas a list there is
        // refused.
        QCOMPARE(PosShift::fromJson(parseObject(R"({"id": "a", "salesByMethod": null})")).salesCashMinor, 0);

        // The report's nested sections are read into one flat record. The payload is consistent:
        // 1250000 less 25000 of discounts is 1225000, which equals the three methods together, and
        // 1400000 counted against 1402500 expected gives a difference of -2500.
        const ZReport report = ZReport::fromJson(parseObject(R"({
            "date": "2026-12-14",
            "inStore": {"ordersCount": 31, "grossMinor": 1250000, "discountsMinor": 25000, "netMinor": 1225000,
                        "cancelledCount": 2, "voidedLines": 3, "refundsMinor": 4000,
                        "salesByMethod": {"CASH": 900000, "CARD": 300000, "TRANSFER": "25000"}},
            "cash": {"openingMinor": 500000, "movesInMinor": 10000, "movesOutMinor": 7500, "expectedMinor": 1402500,
                     "countedMinor": 1400000, "differenceMinor": -2500, "openShifts": 1},
            "online": {"ordersCount": 12, "totalMinor": 480000},
            "shifts": [{"id": "s1", "salesByMethod": {"CASH": 1}}]})"));
        QCOMPARE(report.date, QStringLiteral("2026-12-14"));
        QCOMPARE(report.ordersCount, 31);
        QCOMPARE(report.netMinor, 1225000);
        QCOMPARE(report.voidedLines, 3);
        QCOMPARE(report.salesTransferMinor, 25000);
        QCOMPARE(report.differenceMinor, -2500);
        QCOMPARE(report.openShifts, 1);
        QCOMPARE(report.onlineTotalMinor, 480000);
        // Sections sent as null leave a report equal to a default one.
        QCOMPARE(ZReport::fromJson(parseObject(R"({"inStore": null, "shifts": null})")), ZReport());
    }

    // The discount is what gets rounded down, in the platform's favour: 15 % of 1250 is 187.5,
    // taken as 187, which leaves 1063. Options are added before the discount, so 1250 + 100 + 250
    // is 1600, and less 240 it is 1360.
    void pricesALineWithItsDiscountRoundedDown()
    {
        QCOMPARE(pizza().listUnitMinor(), 1250);
        QCOMPARE(pizza().unitMinor(), 1063);
        const CartLine dressed = pizza(1, {option("o7", 100), option("o1", 250)});
        QCOMPARE(dressed.listUnitMinor(), 1600);
        QCOMPARE(dressed.unitMinor(), 1360);
        QCOMPARE(water(1).unitMinor(), 1000);
    }

    // Prices come from the platform: an absurd one gives the highest total, never a wrapped one
    // with the wrong sign (and never undefined arithmetic).
    void absurdPricesHoldTheirTotalsAtTheEnd()
    {
        constexpr qint64 highest = std::numeric_limits<qint64>::max();
        // A single option at the highest value already takes the sum past the range once the size
        // price is added, and the quantity of 99 would multiply it further.
        CartLine line = pizza(99, {option("o7", highest), option("o1", highest)});
        QCOMPARE(line.listUnitMinor(), highest);
        QVERIFY(line.unitMinor() > 0);
        Cart cart;
        cart.add(line);
        // The other size keeps this a separate line, so the sum over lines has to hold at the end
        // too, not just the price of one line.
        cart.add(pizza(99, {}, {}, "s2"));
        cart.discount = DiscountDraft::ofPercent(100, {});
        QCOMPARE(cart.linesTotalMinor(), highest);
        // Even at this size a discount of 100 % leaves one unit to pay, as it does for ordinary
        // totals.
        QCOMPARE(cart.discountMinor(), highest - 1);
        QCOMPARE(cart.totalMinor(), 1);
        MenuItem item = line.item;
        item.sizes = {line.size};
        // The lowest price with 200 % off comes to 2^63 exactly, one more than a qint64 can hold,
        // so the tile shows the highest value instead of wrapping to a negative one.
        item.sizes.first().priceMinor = std::numeric_limits<qint64>::min();
        item.discountPercentNow = 200;
        QCOMPARE(tilePriceMinor(item), highest);
    }

    // Lines merge when their signatures are equal. The signature joins item, size, sorted option
    // ids and note, and merging adds the quantities: 1 and 2 make 3.
    void mergesEqualLines()
    {
        Cart cart;
        cart.add(pizza(1, {option("o7", 100), option("o1", 250)}));
        // The same options in another order are the same dish.
        cart.add(pizza(2, {option("o1", 250), option("o7", 100)}));
        QCOMPARE(cart.lines.size(), 1);
        QCOMPARE(cart.lines.first().quantity, 3);
        QCOMPARE(cart.lines.first().signature(), QStringLiteral("i-pizza|s1|[o1, o7]|"));
        // Notes are compared as stored: a trailing blank makes another line.
        cart.add(pizza(1, {}, QStringLiteral("bien cuite")));
        cart.add(pizza(1, {}, QStringLiteral("bien cuite ")));
        cart.add(pizza(1, {}, {}, "s2"));
        // One merged line, two that differ by a trailing blank in the note, and one in the other
        // size.
        QCOMPARE(cart.lines.size(), 4);
        QCOMPARE(pizza().signature(), QStringLiteral("i-pizza|s1|[]|"));

        // A merged line holds at most 99 pieces: 50 and 60 would make 110, and the excess is
        // dropped without starting a second line.
        Cart full;
        full.add(water(50));
        full.add(water(60));
        QCOMPARE(full.lines.first().quantity, 99);
        QCOMPARE(full.count(), 99);
    }

    // A cart with lines never costs less than one unit, so the discount is held at the lines'
    // total less 1. With 1000 in the cart, an amount of 5000 takes off 999.
    void totalsTheCartWithItsDiscount_data()
    {
        QTest::addColumn<QList<int>>("waters");
        QTest::addColumn<std::optional<DiscountDraft>>("discount");
        QTest::addColumn<qint64>("discountMinor");
        QTest::addColumn<qint64>("totalMinor");

        using D = std::optional<DiscountDraft>;
        QTest::newRow("no discount") << QList<int>{2} << D() << qint64(0) << qint64(2000);
        QTest::newRow("percent truncated")
            << QList<int>{1} << D(DiscountDraft::ofPercent(33, {})) << qint64(330) << qint64(670);
        QTest::newRow("percent of 100 leaves one unit")
            << QList<int>{2} << D(DiscountDraft::ofPercent(100, {})) << qint64(1999) << qint64(1);
        QTest::newRow("amount") << QList<int>{1, 2} << D(DiscountDraft::ofAmount(500, {})) << qint64(500)
                                << qint64(2500);
        QTest::newRow("amount beyond the total")
            << QList<int>{1} << D(DiscountDraft::ofAmount(5000, {})) << qint64(999) << qint64(1);
        // With nothing in the cart the discount is 0; the rule of leaving one unit must not turn
        // it into -1.
        QTest::newRow("amount on an empty cart")
            << QList<int>{} << D(DiscountDraft::ofAmount(500, {})) << qint64(0) << qint64(0);
    }

    void totalsTheCartWithItsDiscount()
    {
        QFETCH(QList<int>, waters);
        QFETCH(std::optional<DiscountDraft>, discount);
        Cart cart;
        for (const int quantity : waters) {
            CartLine line = water(quantity);
            // Without a note of its own the second water would merge into the first, and no row
            // would add up two lines.
            line.note = QString::number(quantity); // distinct lines
            cart.add(line);
        }
        cart.discount = discount;
        QTEST(cart.discountMinor(), "discountMinor");
        QTEST(cart.totalMinor(), "totalMinor");
        // Whatever the discount was held at, total and discount together must give the lines'
        // total again.
        QCOMPARE(cart.linesTotalMinor(), cart.totalMinor() + cart.discountMinor());
        QCOMPARE(cart.isEmpty(), waters.isEmpty());
    }

    // The expected cart is a new one with just the type and table set, so guest, note, rush,
    // discount and lines must all be back at their defaults.
    void clearingKeepsTheModeAndTable()
    {
        Cart cart;
        cart.type = QStringLiteral("TABLE");
        cart.tableLabel = QStringLiteral("5");
        cart.guestName = QStringLiteral("Ali");
        cart.note = QStringLiteral("vite");
        cart.rush = true;
        cart.discount = DiscountDraft::ofPercent(10, QStringLiteral("ami"));
        cart.add(water(1));
        cart.clear();
        Cart expected;
        expected.type = QStringLiteral("TABLE");
        expected.tableLabel = QStringLiteral("5");
        QCOMPARE(cart, expected);
    }

    void writesTheRequestBodies()
    {
        // A note of blanks alone is left out of the body. The option ids keep the order in which
        // they were chosen; sorting them is left to the signature.
        CartLine blankNote = pizza(2, {option("o7", 100), option("o1", 250)}, QStringLiteral("   "));
        QCOMPARE(
            compact(blankNote.toApi()),
            compact(parseObject(R"({"itemId": "i-pizza", "sizeId": "s1", "optionIds": ["o7", "o1"], "quantity": 2})")));
        QCOMPARE(compact(water(1).toApi()),
                 compact(parseObject(R"({"itemId": "i-water", "sizeId": "w", "optionIds": [], "quantity": 1})")));
        // The note is trimmed when it is sent, although merging compares it untrimmed.
        QCOMPARE(compact(pizza(1, {}, QStringLiteral(" bien cuite ")).toApi()).contains(R"("note":"bien cuite")"),
                 true);

        QCOMPARE(compact(DiscountDraft::ofPercent(10, QStringLiteral("ami")).toJson()),
                 compact(parseObject(R"({"kind": "PERCENT", "percent": 10, "reason": "ami"})")));
        QCOMPARE(compact(DiscountDraft::ofAmount(500, QStringLiteral("geste")).toJson()),
                 compact(parseObject(R"({"kind": "AMOUNT", "amountMinor": 500, "reason": "geste"})")));

        Cart cart;
        cart.add(pizza(1, {option("o1", 250)}));
        cart.guestName = QStringLiteral("Ali");
        cart.rush = true;
        cart.discount = DiscountDraft::ofAmount(100, QStringLiteral("geste"));
        // A held cart carries the names of item, size and options besides their ids, and writes
        // empty fields as they are. The discount set above is not part of it.
        QCOMPARE(compact(cart.toHoldJson()), compact(parseObject(R"({
            "type": "PICKUP", "tableLabel": "", "guestName": "Ali", "note": "", "rush": true,
            "lines": [{"itemId": "i-pizza", "sizeId": "s1", "optionIds": ["o1"], "quantity": 1,
                       "name": {"ar": "بيتزا", "fr": "Pizza"}, "sizeName": {"fr": "Petite"},
                       "optionNames": [{"fr": "Opt o1"}]}]})")));
        // The order body leaves out the empty table and note as well as the names, and adds the
        // operation key, the discount and the manager's PIN. Prices are not sent in it.
        QCOMPARE(compact(cart.toOrderJson(QStringLiteral("op-k"), QStringLiteral("1234"))), compact(parseObject(R"({
            "opKey": "op-k", "type": "PICKUP", "guestName": "Ali", "rush": true,
            "lines": [{"itemId": "i-pizza", "sizeId": "s1", "optionIds": ["o1"], "quantity": 1}],
            "discount": {"kind": "AMOUNT", "amountMinor": 100, "reason": "geste"}, "managerPin": "1234"})")));

        Cart table;
        table.type = QStringLiteral("TABLE");
        table.tableLabel = QStringLiteral("5");
        table.note = QStringLiteral("fenêtre");
        table.add(water(2));
        // With no PIN, guest, rush or discount, the body has none of those members, not even as
        // null or false.
        QCOMPARE(compact(table.toOrderJson(QStringLiteral("op-t"))), compact(parseObject(R"({
            "opKey": "op-t", "type": "TABLE", "tableLabel": "5", "note": "fenêtre",
            "lines": [{"itemId": "i-water", "sizeId": "w", "optionIds": [], "quantity": 2}]})")));
        // An addition to an order sends just its key and lines; type, table and note are not
        // repeated.
        QCOMPARE(compact(table.toAdditionJson(QStringLiteral("op-a"))), compact(parseObject(R"({
            "opKey": "op-a", "lines": [{"itemId": "i-water", "sizeId": "w", "optionIds": [], "quantity": 2}]})")));
    }

    void namesPayMethods()
    {
        QCOMPARE(toCode(PayMethod::transfer), QStringLiteral("TRANSFER"));
        QCOMPARE(payMethodLabelKey(PayMethod::card), QStringLiteral("method_card"));
        // Codes are matched exactly, so "Cash" gives nothing. The order reader above turns such an
        // unknown method into cash.
        QCOMPARE(fromCode<PayMethod>(u"Cash"), std::nullopt);
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(PosRecordsTest)
#include "pos_records_test.moc"
