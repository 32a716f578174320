/*
 * Checks how the platform's kitchen JSON becomes records and how those records then behave.
 * Answers go through a record's fromJson and the result is compared field by field, including what
 * missing, null and odd values turn into. Other tests build tickets and lines by hand to check the
 * column rules and the comparison that ignores the wait, and settings are also copied with changes
 * and written back as JSON. The last test hands the readers values of a type they must refuse.
 * Each test makes its own data, so the order of the tests does not matter.
 */
#include "tests/restaurant/counter/records/record_json.h"
#include "velmora_foundation/core/json/json_read_error.h"
#include "velmora_restaurant/kitchen/domain/grouped_item.h"
#include "velmora_restaurant/kitchen/domain/kitchen_load.h"
#include "velmora_restaurant/kitchen/domain/kitchen_settings.h"
#include "velmora_restaurant/kitchen/domain/kitchen_tickets.h"
#include "velmora_restaurant/kitchen/domain/station_item.h"

#include <QJsonDocument>
#include <QtTest>

#include <functional>

using namespace velmora;
using velmora::test::compact;
using velmora::test::parseObject;
using Reader = velmora::test::RecordReader;

namespace {

// Sets only the status, so a test on columns or status steps depends on nothing else in the line;
// the other members keep their defaults.
KitchenLine lineIn(const char* status)
{
    KitchenLine line;
    line.status = QString::fromLatin1(status);
    return line;
}

// Turns localized texts into plain strings for one language, in the order of the list, so a
// comparison also checks the order of the options.
QStringList picked(const QList<LocalizedText>& names, const char* language)
{
    QStringList texts;
    for (const LocalizedText& name : names)
        texts << name.pick(QString::fromLatin1(language));
    return texts;
}

} // namespace

class KitchenRecordsTest : public QObject
{
    Q_OBJECT

private slots:
    void readsTheKitchenTickets()
    {
        // The first ticket is nearly complete but carries some values in another JSON form, such
        // as a number as text. The second has wrong forms and gaps that must end in defaults
        // instead of failing the whole answer.
        const KitchenTickets answer = KitchenTickets::fromJson(parseObject(R"({
            "settings": {"warnMinutes": 10.8, "lateMinutes": null, "groupSimilarItems": true, "kitchenMode": "PRINT_ONLY"},
            "tickets": [
              {"orderId": 88, "number": "12", "channel": "ONLINE", "type": "DELIVERY", "tableLabel": null,
               "origin": {"kind": "CUSTOMER"}, "guestName": "Ali", "customerName": "Ali B.", "note": "vite",
               "rush": true, "column": "PREPARING", "urgency": "WARN", "waitSeconds": 90.7,
               "placedAt": "2026-12-14T11:00:00Z", "scheduledFor": "not a time",
               "delivery": {"mode": "OWN", "status": "ASSIGNED", "driverName": "Karim"}, "canRecall": false,
               "lines": [{"id": "5", "name": {"fr": "Pizza", "en": null}, "quantity": 2, "note": null,
                          "status": "PREPARING", "isAddition": true, "sizeName": "L", "optionNames": ["olives", 3]}]},
              {"orderId": "o-2", "origin": "CUSTOMER", "rush": "true", "column": "preparing", "waitSeconds": "x",
               "delivery": "OWN", "lines": [{}]}]})"));
        QVERIFY(answer.groupSimilar);
        QCOMPARE(answer.kitchenMode, QStringLiteral("PRINT_ONLY"));
        // Fractions are cut, not rounded: 10.8 minutes become 10, not 11.
        QCOMPARE(answer.warnMinutes, 10);
        // A null threshold counts as a missing one and leaves the default of 15; it does not
        // become 0.
        QCOMPARE(answer.lateMinutes, 15);
        QCOMPARE(answer.tickets.size(), 2);

        const KitchenTicket& full = answer.tickets[0];
        // Ids and numbers are read in either form: the id 88 becomes the text "88", and the number
        // "12" below becomes the integer 12.
        QCOMPARE(full.orderId, QStringLiteral("88"));
        QCOMPARE(full.number, 12);
        QCOMPARE(full.channel, QStringLiteral("ONLINE"));
        QVERIFY(full.fromCustomer);
        QCOMPARE(full.staffName, std::nullopt);
        QCOMPARE(full.column, KitchenColumn::preparing);
        QCOMPARE(full.urgency, Urgency::warn);
        QCOMPARE(full.waitSeconds, 90);
        // Compared in UTC so that the result does not depend on the time zone of the machine
        // running the test.
        QCOMPARE(full.placedAt->toUTC(), QDateTime(QDate(2026, 12, 14), QTime(11, 0), Qt::UTC));
        // A time that cannot be parsed leaves the member without a value; the ticket is still
        // read.
        QCOMPARE(full.scheduledFor, std::nullopt);
        QCOMPARE(full.driverName, QStringLiteral("Karim"));
        // One line marked isAddition is enough for the ticket to have additions.
        QVERIFY(full.hasAdditions());
        const KitchenLine& line = full.lines.first();
        QCOMPARE(line.id, 5);
        // The null English name leaves no entry at all, so the map holds French alone and a later
        // pick can fall back to a language that has text.
        QCOMPARE(line.names.values(), (QMap<QString, QString>{{"fr", "Pizza"}}));
        // The line names no station, which puts it at HOT.
        QCOMPARE(line.station, QStringLiteral("HOT"));
        QCOMPARE(line.sizeName->pick(u"fr"), QStringLiteral("L"));
        // A number among the options is read as its text, so 3 becomes "3" and keeps its place in
        // the list.
        QCOMPARE(picked(line.optionNames, "fr"), (QStringList{"olives", "3"}));

        const KitchenTicket& bare = answer.tickets[1];
        QCOMPARE(bare.channel, QStringLiteral("IN_STORE"));
        QCOMPARE(bare.type, QStringLiteral("PICKUP"));
        // The origin counts only as an object with its kind, and rush only as a JSON boolean: the
        // plain text "CUSTOMER" and the text "true" both read as false.
        QVERIFY(!bare.fromCustomer && !bare.rush);
        // Column codes are compared exactly.
        QCOMPARE(bare.column, KitchenColumn::fresh);
        // A wait that is no number at all reads as 0.
        QCOMPARE(bare.waitSeconds, 0);
        // A delivery given as a text instead of an object is treated as no delivery details.
        QCOMPARE(bare.deliveryMode, std::nullopt);
        // An empty line object is kept as a line and starts as NEW, so it still shows up as work
        // to do.
        QCOMPARE(bare.lines.first().status, QStringLiteral("NEW"));
        QVERIFY(!bare.hasAdditions());

        // An answer without settings or tickets must equal a default-constructed record, which
        // ties the reader's defaults to those of the type.
        const KitchenTickets empty = KitchenTickets::fromJson(parseObject(R"({"tickets": []})"));
        QCOMPARE(empty, KitchenTickets());
    }

    // An order has one ticket: a later ticket of an order already listed (also by its number form)
    // is left out and counted; tickets without an order id all stay.
    // A platform's absurd thresholds and waits are held where read: the display works in seconds
    // and adds the time since the answer, which would pass the range of qint64.
    void absurdFiguresAreHeldWhereRead()
    {
        // 9e18 still fits a qint64, whose largest value is about 9.22e18, so the number alone can
        // be held. Turned from minutes into seconds it would be multiplied by 60 and overflow,
        // hence the limits at reading.
        const KitchenTickets answer = KitchenTickets::fromJson(QJsonDocument::fromJson(R"({
            "settings": {"warnMinutes": 9e18, "lateMinutes": -9e18},
            "tickets": [{"orderId": "a", "waitSeconds": 9e18}, {"orderId": "b", "waitSeconds": -9e18}]})")
                                                                   .object());
        QCOMPARE(answer.warnMinutes, KitchenTickets::maxMinutes);
        // Thresholds stop at 0 on the low side, while the waits below are held to the same
        // distance on both sides and may stay negative.
        QCOMPARE(answer.lateMinutes, 0);
        QCOMPARE(answer.tickets.at(0).waitSeconds, KitchenTicket::maxWaitSeconds);
        QCOMPARE(answer.tickets.at(1).waitSeconds, -KitchenTicket::maxWaitSeconds);
    }

    void keepsOneTicketPerOrder()
    {
        // Number 3 repeats order "a", 5 repeats order 7 in its text form and 8 repeats "a" again,
        // which makes three repeats. Numbers 6 and 7 have no order id and must not be taken for
        // repeats of each other.
        const KitchenTickets answer = KitchenTickets::fromJson(parseObject(R"({"tickets": [
            {"orderId": "a", "number": 1, "waitSeconds": 60}, {"orderId": "b", "number": 2},
            {"orderId": "a", "number": 3, "waitSeconds": 90}, {"orderId": 7, "number": 4},
            {"orderId": "7", "number": 5}, {"number": 6}, {"number": 7}, {"orderId": "a", "number": 8}]})"));
        QList<qint64> numbers;
        for (const KitchenTicket& ticket : answer.tickets)
            numbers << ticket.number;
        QCOMPARE(numbers, (QList<qint64>{1, 2, 4, 6, 7}));
        // The first ticket of an order wins whole: its wait of 60 is not replaced by the 90 of the
        // later one.
        QCOMPARE(answer.tickets.first().waitSeconds, 60);
        QCOMPARE(answer.repeatedOrders, 3);
    }

    // Only the wait and the urgency drawn from it move on between answers of an unchanged order.
    void aTicketStaysTheSameWhileOnlyItsWaitMovesOn()
    {
        KitchenTicket shown;
        shown.orderId = QStringLiteral("a");
        shown.lines = {lineIn("NEW")};
        shown.waitSeconds = 60;
        KitchenTicket later = shown;
        // Wait and urgency change together here, because a longer wait can raise the urgency
        // without anything in the order having changed.
        later.waitSeconds = 64;
        later.urgency = Urgency::warn;
        QVERIFY(shown.sameApartFromWait(later));
        later.lines = {lineIn("PREPARING")};
        QVERIFY(!shown.sameApartFromWait(later));
        // Starts again from the shown ticket, so that rush is the one difference left and the
        // lines changed above cannot cause the result.
        later = shown;
        later.rush = true;
        QVERIFY(!shown.sameApartFromWait(later));
    }

    void movesTicketsBetweenColumns()
    {
        // One finished line among new ones already means preparing, although no line has the
        // status PREPARING.
        QCOMPARE(columnOfLines({lineIn("NEW"), lineIn("DONE")}), KitchenColumn::preparing);
        QCOMPARE(columnOfLines({lineIn("NEW"), lineIn("NEW")}), KitchenColumn::fresh);
        QCOMPARE(columnOfLines({lineIn("DONE"), lineIn("DONE")}), KitchenColumn::done);
        // With no lines nothing is left to prepare, so an empty list gives done and not fresh.
        QCOMPARE(columnOfLines({}), KitchenColumn::done);
        QCOMPARE(lineIn("NEW").nextStatus(), QStringLiteral("PREPARING"));
        QCOMPARE(lineIn("PREPARING").nextStatus(), QStringLiteral("DONE"));
        // DONE is the last step and returns itself, so asking for the next status again does no
        // harm.
        QCOMPARE(lineIn("DONE").nextStatus(), QStringLiteral("DONE"));

        KitchenTicket late;
        late.urgency = Urgency::late;
        // Moving to done clears the urgency, since a finished ticket is no longer late, and allows
        // the recall; moving back to preparing below takes the recall away again.
        const KitchenTicket done = late.copyWithLines({lineIn("DONE")}, KitchenColumn::done);
        QCOMPARE(done.urgency, Urgency::ok);
        QVERIFY(done.canRecall);
        const KitchenTicket back = done.copyWithLines({lineIn("PREPARING")}, KitchenColumn::preparing);
        QVERIFY(!back.canRecall);
        QCOMPARE(back.lines.first().status, QStringLiteral("PREPARING"));
    }

    void groupsTheSameDishesOfWaitingTickets()
    {
        // The expected sums are 2 + 1 + 3 = 6 for the large pizza and 1 + 2 = 3 for the tea, whose
        // 4 finished portions are left out. The pizza of ticket 12 has a French name only and
        // still joins those of ticket 11, as the display language is French.
        const QList<KitchenTicket> tickets = KitchenTickets::fromJson(parseObject(R"({"tickets": [
            {"number": 11, "lines": [
                {"name": {"ar": "بيتزا", "fr": "Pizza"}, "quantity": 2, "sizeName": "L", "optionNames": ["olives", "fromage"]},
                {"name": {"ar": "شاي"}, "quantity": 1},
                {"name": {"ar": "بيتزا", "fr": "Pizza"}, "quantity": 1, "sizeName": "L", "optionNames": ["fromage", "olives"],
                 "note": "bien cuite", "station": "COLD"}]},
            {"number": 12, "lines": [
                {"name": {"fr": "Pizza"}, "quantity": 3, "sizeName": "L", "optionNames": ["fromage", "olives"]},
                {"name": {"ar": "شاي"}, "quantity": 4, "status": "DONE"},
                {"name": {"ar": "بيتزا"}, "quantity": 1, "optionNames": ["fromage", "olives"]},
                {"name": {"ar": "شاي"}, "quantity": 2}]}]})"))
                                                 .tickets;
        const QList<GroupedItem> rows = groupSimilar(tickets, u"fr");
        QCOMPARE(rows.size(), 3);
        // Options in any order, notes and stations aside; one ticket's number listed once.
        QCOMPARE(rows[0].quantity, 6);
        QCOMPARE(rows[0].ticketNumbers, (QList<qint64>{11, 12}));
        // The options are shown in the order of the first line seen, even though the lines merged
        // into it list them the other way round.
        QCOMPARE(picked(rows[0].optionNames, "fr"), (QStringList{"olives", "fromage"}));
        QCOMPARE(rows[0].sizeName->pick(u"fr"), QStringLiteral("L"));
        // A dish without a French name merges on its Arabic one; done lines add nothing.
        QCOMPARE(rows[1].names.values().value("ar"), QStringLiteral("شاي"));
        QCOMPARE(rows[1].quantity, 3);
        QCOMPARE(rows[1].ticketNumbers, (QList<qint64>{11, 12}));
        // Without a size it is another dish; equal quantities keep their first-seen order.
        QCOMPARE(rows[2].sizeName, std::nullopt);
        QCOMPARE(rows[2].quantity, 1);
        QVERIFY(groupSimilar({}, u"ar").isEmpty());
    }

    // Sizes and options come in every language the platform has (or as one text, the Arabic one)
    // and are shown in the language of the display, else Arabic, French, English; dishes group on
    // what the display shows.
    void sizesAndOptionsFollowTheDisplaysLanguage_data()
    {
        // The rows column is the number of groups expected from two tickets whose dishes differ in
        // the French and English size texts only. "Olives" exists in French alone and so appears
        // in each language, as does the option given as one text.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("rows");
        QTest::newRow("ar") << "ar"
                            << "صغيرة" << QStringList{"فطر", "Olives", "حار"} << 1;
        // In French the sizes read "Petite" and "Mini", which makes two rows; in Arabic both read
        // the same, and the dishes merge into one.
        QTest::newRow("fr") << "fr"
                            << "Petite" << QStringList{"Champignons", "Olives", "حار"} << 2;
        QTest::newRow("en") << "en"
                            << "Small" << QStringList{"Mushrooms", "Olives", "حار"} << 2;
    }

    void sizesAndOptionsFollowTheDisplaysLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, size);
        QFETCH(QStringList, options);
        QFETCH(int, rows);
        const QList<KitchenTicket> tickets = KitchenTickets::fromJson(parseObject(R"({"tickets": [
            {"number": 11, "lines": [
                {"name": {"ar": "بيتزا", "fr": "Pizza"}, "quantity": 1,
                 "sizeName": {"ar": "صغيرة", "fr": "Petite", "en": "Small"},
                 "optionNames": [{"ar": "فطر", "fr": "Champignons", "en": "Mushrooms"}, {"fr": "Olives"}, "حار"]}]},
            {"number": 12, "lines": [
                {"name": {"ar": "بيتزا", "fr": "Pizza"}, "quantity": 2,
                 "sizeName": {"ar": "صغيرة", "fr": "Mini", "en": "Mini"},
                 "optionNames": [{"ar": "فطر", "fr": "Champignons", "en": "Mushrooms"}, {"fr": "Olives"}, "حار"]}]}]})"))
                                                 .tickets;
        const KitchenLine& line = tickets.first().lines.first();
        QCOMPARE(line.sizeName->pick(language), size);
        QCOMPARE(picked(line.optionNames, qPrintable(language)), options);
        // The two sizes read the same in Arabic only.
        QCOMPARE(groupSimilar(tickets, language).size(), rows);
    }

    void readsLoadAndStationItems()
    {
        // The suggested 25.5 minutes are cut to 25, and the extra activeTickets does not disturb
        // the reading.
        QCOMPARE(KitchenLoad::fromJson(parseObject(R"({"pendingMeals": 7, "suggestedPrepMinutes": 25.5, "busy": true,
                                                 "activeTickets": 3})")),
                 (KitchenLoad{7, 25, true}));
        const StationItem item = StationItem::fromJson(parseObject(R"({"id": 4, "name": {"ar": "شاي"}})"));
        QCOMPARE(item.id, QStringLiteral("4"));
        QCOMPARE(item.category, QString());
        QCOMPARE(item.station, QStringLiteral("HOT"));
    }

    void readsSettingsWithTheirDefaults()
    {
        QCOMPARE(KitchenSettings::fromJson({}), KitchenSettings());
        // Null is treated like a missing member at each level, in the nested settings and beside
        // them, so the result equals the defaults.
        const KitchenSettings nulls = KitchenSettings::fromJson(parseObject(R"({
            "settings": {"maxCashierDiscountPercent": null, "copies": null, "footer": null},
            "numbering": {"reset": "DAILY"}, "kitchenMode": null, "notifyWaiterReady": null})"));
        QCOMPARE(nulls, KitchenSettings());

        const KitchenSettings read = KitchenSettings::fromJson(parseObject(R"({
            "settings": {"maxCashierDiscountPercent": "25", "maxCashierDiscountAmountMinor": 50000,
                         "kitchenCapacity": 0, "baseMinutes": 20, "warnMinutes": "x", "lateMinutes": 40,
                         "maxConcurrentOnline": 3, "copies": {"sale": 2, "kitchen": 0},
                         "showLogo": "true", "footer": "Merci", "groupSimilarItems": true},
            "numbering": {"reset": "CONTINUOUS", "dayStartHour": 6},
            "kitchenMode": "PRINT_ONLY", "notifyWaiterReady": "false"})"));
        // Numbers given as text are accepted in the settings record, so "25" reads as 25.
        QCOMPARE(read.maxCashierDiscountPercent, 25);
        QCOMPARE(read.maxCashierDiscountAmountMinor, 50000);
        // Present values are taken as they are, never clamped or defaulted.
        QCOMPARE(read.kitchenCapacity, 0);
        // The text "x" is present but no number, and gives 0; the default is kept for missing or
        // null values.
        QCOMPARE(read.warnMinutes, 0);
        QCOMPARE(read.saleCopies, 2);
        QCOMPARE(read.kitchenCopies, 0);
        // Defaults apply to each member of the copies object separately: delivery is missing
        // beside sale and kitchen and stays at 1.
        QCOMPARE(read.deliveryCopies, 1);
        // Only a JSON boolean counts. The text "true" leaves the logo off, and the text "false"
        // leaves notifyWaiterReady on below, while a real false does switch it off.
        QVERIFY(!read.showLogo);
        QCOMPARE(read.footer, QStringLiteral("Merci"));
        QVERIFY(read.groupSimilarItems);
        QVERIFY(read.numberingContinuous);
        QCOMPARE(read.dayStartHour, 6);
        QVERIFY(read.printOnly());
        QVERIFY(read.notifyWaiterReady);
        QVERIFY(!KitchenSettings::fromJson(parseObject(R"({"notifyWaiterReady": false})")).notifyWaiterReady);
        // The mode is compared with its exact case, so "print_only" is not the print-only mode.
        QVERIFY(!KitchenSettings::fromJson(parseObject(R"({"kitchenMode": "print_only"})")).printOnly());

        // The body to send is flat: kitchenMode and notifyWaiterReady stand beside the other
        // settings, and the numbering is absent. The three copies are written together, including
        // the delivery default that was never read.
        QCOMPARE(compact(read.toSettingsJson()),
                 compact(parseObject(R"({"maxCashierDiscountPercent": 25, "maxCashierDiscountAmountMinor": 50000,
                    "kitchenCapacity": 0, "baseMinutes": 20, "warnMinutes": 0, "lateMinutes": 40,
                    "maxConcurrentOnline": 3, "copies": {"sale": 2, "kitchen": 0, "delivery": 1},
                    "showLogo": false, "footer": "Merci", "groupSimilarItems": true, "kitchenMode": "PRINT_ONLY",
                    "notifyWaiterReady": true})")));

        // Members left unset in the changes keep the value of the source. Setting
        // numberingContinuous to false must still count as a change, as false is a value and not
        // the absence of one.
        KitchenSettings::Changes changes;
        changes.kitchenMode = QStringLiteral("KDS");
        changes.numberingContinuous = false;
        changes.showLogo = true;
        const KitchenSettings changed = read.copyWith(changes);
        QCOMPARE(changed.kitchenMode, QStringLiteral("KDS"));
        QVERIFY(!changed.numberingContinuous && changed.showLogo);
        QCOMPARE(changed.groupSimilarItems, read.groupSimilarItems);
        QCOMPARE(changed.footer, read.footer);
        QCOMPARE(read.copyWith({}), read);
    }

    void rejectsValuesOfTheWrongType_data()
    {
        QTest::addColumn<Reader>("reader");
        QTest::addColumn<QByteArray>("json");

        // The records are dropped because only the reading itself is under test: it has to fail
        // before a record is returned.
        const Reader tickets = [](const QJsonObject& json) { KitchenTickets::fromJson(json); };
        const Reader station = [](const QJsonObject& json) { StationItem::fromJson(json); };
        const Reader settings = [](const QJsonObject& json) { KitchenSettings::fromJson(json); };
        QTest::newRow("ticket lines a text") << tickets << QByteArray(R"({"tickets": [{"lines": "none"}]})");
        QTest::newRow("tickets an object") << tickets << QByteArray(R"({"tickets": {}})");
        QTest::newRow("ticket not an object") << tickets << QByteArray(R"({"tickets": [1]})");
        QTest::newRow("settings a list") << tickets << QByteArray(R"({"settings": []})");
        // The tickets answer is stricter here than the settings record, which accepts a number
        // written as text.
        QTest::newRow("warn minutes a text") << tickets << QByteArray(R"({"settings": {"warnMinutes": "8"}})");
        QTest::newRow("ticket channel a number") << tickets << QByteArray(R"({"tickets": [{"channel": 1}]})");
        // Inside an origin object a wrong type is an error, while an origin that is no object at
        // all is tolerated, as the ticket with the plain text "CUSTOMER" shows.
        QTest::newRow("staff name a number") << tickets << QByteArray(R"({"tickets": [{"origin": {"staffName": 1}}]})");
        QTest::newRow("driver a list") << tickets << QByteArray(R"({"tickets": [{"delivery": {"driverName": []}}]})");
        QTest::newRow("line note a number") << tickets << QByteArray(R"({"tickets": [{"lines": [{"note": 1}]}]})");
        // A size must be a text or an object of languages; the leniency for a number applies to
        // the entries of the options list, not to the size.
        QTest::newRow("size name a number") << tickets << QByteArray(R"({"tickets": [{"lines": [{"sizeName": 1}]}]})");
        QTest::newRow("size name a list") << tickets << QByteArray(R"({"tickets": [{"lines": [{"sizeName": []}]}]})");
        QTest::newRow("option names a text")
            << tickets << QByteArray(R"({"tickets": [{"lines": [{"optionNames": "x"}]}]})");
        QTest::newRow("station a number") << station << QByteArray(R"({"station": 2})");
        QTest::newRow("settings record a list") << settings << QByteArray(R"({"settings": []})");
        QTest::newRow("settings record footer a number") << settings << QByteArray(R"({"settings": {"footer": 1}})");
    }

    // Qt Test runs this once for each row added by the matching _data slot, so another wrong value
    // needs just another row.
    void rejectsValuesOfTheWrongType() { VM_EXPECT_UNREADABLE(); }
};

// Runs without a GUI application, so no display is needed. The moc include below is required
// because a class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(KitchenRecordsTest)
#include "kitchen_records_test.moc"
