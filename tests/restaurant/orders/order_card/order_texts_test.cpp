/*
 * Checks the wording a restaurant user reads on an order card, from status labels and driver lines
 * to ages, schedule tags and the preparation timer, along with how typed minutes and reject notes
 * are accepted. Table-driven checks come in pairs: the slot ending in _data fills the rows, and Qt
 * Test then runs the slot of the same name once per row, where QFETCH reads the columns by name.
 * Small builders make orders with just the fields a check needs. Time-dependent texts get a fixed
 * kNow as an argument, so results do not hang on when the test runs.
 */
#include "tests/support/text_table_check.h"
#include "velmora_foundation/core/text/app_l10n.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/core/text/display_text.h"
#include "velmora_restaurant/orders/domain/order.h"
#include "velmora_restaurant/orders/domain/prep_minutes.h"
#include "velmora_restaurant/orders/domain/reject_choice.h"
#include "velmora_restaurant/orders/l10n/alert_texts.h"
#include "velmora_restaurant/orders/l10n/history_texts.h"
#include "velmora_restaurant/orders/l10n/order_card_text.h"
#include "velmora_restaurant/orders/l10n/order_labels.h"

#include <QtTest>

// Lets an Order be stored in a test table column and fetched again by QFETCH. The macro
// specialises a Qt template, so it has to stand at global scope and ahead of its first use.
Q_DECLARE_METATYPE(velmora::Order)

using namespace velmora;

namespace {

// The fixed present for the time checks. Tests shift the other time against it, so a row states
// just the difference.
const QDateTime kNow = QDateTime(QDate(2026, 12, 14), QTime(12, 0), Qt::UTC);

const AppL10n& en()
{
    return AppL10n::of(u"en");
}

// The text as a reader sees it, without the direction marks.
QString orderTextsPlain(const QString& text)
{
    // Once the marks are gone, a comparison says nothing about them. Checks that care about
    // direction compare the raw text or look for the mark separately, as prepTimer does.
    QString result = text;
    return withoutMarks(result);
}

// An empty driver means the order has no driver block at all, which differs from a block whose
// status is noDriver. The status is a parameter because it decides whether a retry is offered: the
// same driver gives true for accepted and false for placed.
Order delivery(std::optional<OrderDriver> driver, OrderStatus status = OrderStatus::accepted)
{
    Order order;
    order.id = QStringLiteral("o-1");
    order.type = OrderType::delivery;
    order.typeCode = QStringLiteral("DELIVERY");
    order.status = status;
    order.driver = std::move(driver);
    return order;
}

// An absent online count is not the same as 0. With noDriver, absent reads "No driver found" while
// 0 reads "No connected driver nearby".
OrderDriver driver(DriverKind kind, DriverStatus status, std::optional<int> online = std::nullopt,
                   std::optional<QString> name = std::nullopt)
{
    OrderDriver d;
    d.kind = kind;
    d.status = status;
    d.onlineDrivers = online;
    d.name = std::move(name);
    return d;
}

// The name exists in Arabic alone, so English card texts built from these lines mix right-to-left
// names with left-to-right numbers. Lines made with the default share lineId 1 and must still be
// listed separately.
OrderLine orderTextsLine(const QString& name, int quantity, qint64 lineId = 1)
{
    OrderLine l;
    l.lineId = lineId;
    l.itemId = QStringLiteral("item-") + name;
    l.name = LocalizedText({{QStringLiteral("ar"), name}});
    l.quantity = quantity;
    return l;
}

} // namespace

// Holds no fields, so the slots pass nothing to one another and can be run singly by name.
class OrderTextsTest : public QObject
{
    Q_OBJECT

private slots:
    void labels()
    {
        QCOMPARE(statusLabel(en(), QStringLiteral("PICKED_UP")), QStringLiteral("Picked up by driver"));
        QCOMPARE(statusLabel(AppL10n::of(u"fr"), QStringLiteral("READY")), QStringLiteral("Prête"));
        QCOMPARE(statusLabel(AppL10n::of(u"ar"), QStringLiteral("CANCELLED")), QStringLiteral("ملغى"));
        // A status code without a label comes back unchanged, so the reader sees the code instead
        // of a blank.
        QCOMPARE(statusLabel(en(), QStringLiteral("ON_HOLD")), QStringLiteral("ON_HOLD"));
        QCOMPARE(payLabel(en(), PaymentMethod::wallet), QStringLiteral("Wallet"));
        QCOMPARE(payLabel(AppL10n::of(u"ar"), PaymentMethod::cash), QStringLiteral("نقداً"));
        QCOMPARE(rejectReasonLabelFor(AppL10n::of(u"fr"), RejectReason::busy), QStringLiteral("Forte affluence"));
        // No error gives an empty text. QString comparison treats null and empty alike, so either
        // would pass.
        QCOMPARE(ordersErrorText(en(), OrdersError::none), QString());
        // The limit named here is the largest value that prepMinutes_data expects to be accepted.
        QCOMPARE(ordersErrorText(en(), OrdersError::extendLimit),
                 QStringLiteral("Prep time reached the 240-minute limit."));
        QCOMPARE(ordersErrorText(AppL10n::of(u"fr"), OrdersError::orderState),
                 QStringLiteral("L'état de la commande a changé, la liste est actualisée."));
    }

    void typeDetailAddsTheTableOnlyToTableOrders()
    {
        Order order;
        order.type = OrderType::table;
        order.typeCode = QStringLiteral("TABLE");
        // A table order with no table label falls back to the bare type name, without a dangling
        // dash.
        QCOMPARE(typeDetail(en(), order), QStringLiteral("Dine-in"));
        order.tableLabel = QStringLiteral("T4");
        QCOMPARE(typeDetail(en(), order), QStringLiteral("Dine-in — Table T4"));
        QCOMPARE(typeDetail(AppL10n::of(u"ar"), order), QStringLiteral("من الطاولة — الطاولة T4"));
        // tableLabel still holds T4 here, so the next check proves that the order type decides
        // whether the table is named, not the presence of a label.
        order.type = OrderType::delivery;
        order.typeCode = QStringLiteral("DELIVERY");
        QCOMPARE(typeDetail(en(), order), QStringLiteral("Delivery"));
    }

    // In these rows the banner follows the online count alone: absent, zero or positive, whatever
    // the driver's kind or status. A retry needs three things together: a platform driver, status
    // noDriver, and an order past placed.
    void driverLine_data()
    {
        // Rows stream their values in the order of these columns, and the types must match. A
        // plain string literal is stored as a QString.
        QTest::addColumn<Order>("order");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("banner");
        QTest::addColumn<bool>("retry");
        using K = DriverKind;
        using S = DriverStatus;
        const QString available = QStringLiteral("No driver available");
        QTest::newRow("no driver block") << delivery(std::nullopt) << "Looking for a driver" << available << false;
        QTest::newRow("platform searching")
            << delivery(driver(K::velmora, S::searching)) << "Looking for a driver" << available << false;
        QTest::newRow("platform, none found, no count")
            << delivery(driver(K::velmora, S::noDriver)) << "No driver found" << available << true;
        QTest::newRow("platform, none found, none online")
            << delivery(driver(K::velmora, S::noDriver, 0)) << "No connected driver nearby"
            << "No connected driver nearby" << true;
        QTest::newRow("platform, none found, 3 online")
            << delivery(driver(K::velmora, S::noDriver, 3), OrderStatus::ready)
            << "No driver has accepted yet, still searching"
            << "No driver has accepted yet, still searching" << true;
        // Same driver as the "no count" row above; the order status is the one difference and
        // turns the retry off.
        QTest::newRow("platform, none found, placed: no retry yet")
            << delivery(driver(K::velmora, S::noDriver), OrderStatus::placed) << "No driver found" << available
            << false;
        QTest::newRow("platform driver without name")
            << delivery(driver(K::velmora, S::other)) << "Driver: VELMORA driver" << available << false;
        // The name wins in the driver line, while the banner still reflects the count of 2.
        QTest::newRow("platform driver named")
            << delivery(driver(K::velmora, S::pickedUp, 2, QStringLiteral("Yacine"))) << "Driver: Yacine"
            << "No driver has accepted yet, still searching" << false;
        QTest::newRow("own, still searching")
            << delivery(driver(K::own, S::searching)) << "Delivery by the restaurant driver" << available << false;
        QTest::newRow("own, no driver: never a retry")
            << delivery(driver(K::own, S::noDriver)) << "Delivery by the restaurant driver" << available << false;
        QTest::newRow("own on the way") << delivery(driver(K::own, S::pickedUp))
                                        << "On the way with the restaurant driver" << available << false;
        // The braces leave the online count absent, not 0, so that the name can be given after it.
        QTest::newRow("own, other status, named") << delivery(driver(K::own, S::other, {}, QStringLiteral("Karim")))
                                                  << "Restaurant driver: Karim" << available << false;
        QTest::newRow("own, other status")
            << delivery(driver(K::own, S::other)) << "Restaurant driver" << available << false;
    }

    void driverLine()
    {
        QFETCH(Order, order);
        QFETCH(QString, line);
        QFETCH(QString, banner);
        QFETCH(bool, retry);
        // The three functions are asked about the same order independently, so a row has a banner
        // text even where its driver line already names a driver.
        QCOMPARE(driverLineText(en(), order), line);
        QCOMPARE(noDriverText(en(), order), banner);
        QCOMPARE(needsDriverRetry(order), retry);
    }

    void countTextsAreComplete()
    {
        test::verifyCountWords({words::orders, alert_texts::urgentWaiting, alert_texts::seconds});
    }

    // The rows sit on both sides of each change of unit, and whole units are rounded down: 3599 s
    // is 59 min, 3600 s is 1 h, and 1439 min is still 23 h.
    void agoText_data()
    {
        QTest::addColumn<qint64>("agoSeconds");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("text");
        // A negative age puts the time 30 s after kNow. It must read as "just now", not as a
        // negative count.
        QTest::newRow("ahead") << qint64(-30) << "en"
                               << "just now";
        QTest::newRow("59 s") << qint64(59) << "en"
                              << "just now";
        QTest::newRow("59 min 59 s") << qint64(3599) << "en"
                                     << "59 min ago";
        QTest::newRow("60 min") << qint64(3600) << "en"
                                << "1 h ago";
        QTest::newRow("1439 min") << qint64(1439 * 60) << "en"
                                  << "23 h ago";
        // The escape takes exactly four hex digits, so this is U+2066, the digit 1, then U+2069.
        // Day counts are expected inside isolates, unlike minutes and hours, and the comparison
        // keeps the marks.
        QTest::newRow("1440 min") << qint64(1440 * 60) << "en"
                                  << "\u20661\u2069 d ago";
        QTest::newRow("fr minutes") << qint64(5 * 60) << "fr"
                                    << "il y a 5 min";
        QTest::newRow("ar hours") << qint64(2 * 3600) << "ar"
                                  << "قبل 2 س";
        // Days take the Arabic forms of their count.
        QTest::newRow("ar 1 day") << qint64(86400) << "ar"
                                  << "قبل \u20661\u2069 يوم";
        QTest::newRow("ar 2 days") << qint64(2 * 86400) << "ar"
                                   << "قبل \u20662\u2069 يومين";
        QTest::newRow("ar 3 days") << qint64(3 * 86400) << "ar"
                                   << "قبل \u20663\u2069 أيام";
        QTest::newRow("ar 11 days") << qint64(11 * 86400) << "ar"
                                    << "قبل \u206611\u2069 يوماً";
        QTest::newRow("fr 2 days") << qint64(2 * 86400) << "fr"
                                   << "il y a \u20662\u2069 j";
    }

    void agoText()
    {
        QFETCH(qint64, agoSeconds);
        QFETCH(QString, code);
        QFETCH(QString, text);
        // The namespace must be spelled out, because inside the class the plain name finds this
        // slot and hides the function. The age is subtracted: 3599 s gives 11:00:01 against noon.
        QCOMPARE(velmora::agoText(AppL10n::of(code), kNow.addSecs(-agoSeconds), kNow), text);
        QCOMPARE(velmora::agoText(AppL10n::of(code), std::nullopt, kNow), QString());
    }

    // One order is filled in step by step, so later checks depend on fields set earlier and the
    // order of the blocks matters.
    void cardTexts()
    {
        Order order;
        order.number = QStringLiteral("1042");
        order.status = OrderStatus::accepted;
        // The last argument set to true drops the status and leaves the number alone.
        QCOMPARE(cardNumberText(en(), order, false), ltrIsolate(u"#1042") + QStringLiteral(" · Preparing"));
        QCOMPARE(cardNumberText(en(), order, true), ltrIsolate(u"#1042"));

        for (int i = 1; i <= 4; ++i)
            order.lines.append(orderTextsLine(QStringLiteral("طبق%1").arg(i), i));
        // The spaces around the multiplication sign are non-breaking, which keeps a quantity on
        // the same line as its sign and name.
        QCOMPARE(orderTextsPlain(cardItemsText(en(), order, false)),
                 QStringLiteral("طبق1\u00A0×\u00A01 · طبق2\u00A0×\u00A02 · طبق3\u00A0×\u00A03 · طبق4\u00A0×\u00A04"));
        // Four lines are listed in full; a fifth is not named but counted, 5 - 4 giving "+1". The
        // suffix check also pins the marks: the name's isolate closes before the sign, and the
        // quantity has its own.
        order.lines.append(orderTextsLine(QStringLiteral("شوربة"), 1));
        QVERIFY(cardItemsText(en(), order, false)
                    .endsWith(QStringLiteral("طبق4") + kPopDirectionalIsolate + QStringLiteral("\u00A0×\u00A0") +
                              ltrIsolate(u"4") + QStringLiteral(" · +1")));
        order.type = OrderType::table;
        order.tableLabel = QStringLiteral("T2");
        QVERIFY(cardItemsText(en(), order, true).startsWith(QStringLiteral("Table T2 — ")));
        QVERIFY(!cardItemsText(en(), order, false).startsWith(QStringLiteral("Table")));

        QCOMPARE(distanceText(en(), order), QString());
        // Rounded to one decimal, 3.26 to 3.3. The number keeps Western digits and a point in
        // Arabic, with the unit outside the isolate.
        order.distanceKm = 3.26;
        QCOMPARE(distanceText(AppL10n::of(u"ar"), order), ltrIsolate(u"3.3") + QStringLiteral(" كم"));

        QVERIFY(!stuckBadgeText(en(), order));
        order.prepLateNotified = true;
        QCOMPARE(stuckBadgeText(en(), order), QStringLiteral("Late"));
        // prepLateNotified stays set, yet a placed order shows no late badge. There the badge
        // depends on respondReminded, set next.
        order.status = OrderStatus::placed;
        QVERIFY(!stuckBadgeText(en(), order));
        order.respondReminded = true;
        QCOMPARE(stuckBadgeText(AppL10n::of(u"fr"), order), QStringLiteral("Attend votre réponse"));
    }

    void scheduleTags()
    {
        Order order;
        QVERIFY(velmora::scheduleTags(en(), order, kNow).isEmpty());
        order.autoAccepted = true;
        order.scheduledFor = kNow.addSecs(3600);
        // The expected text goes through the same clock function, so it holds in whichever time
        // zone the machine uses.
        const QString laterToday = QStringLiteral("Scheduled: ") + velmora::clock(order.scheduledFor);
        auto tags = velmora::scheduleTags(en(), order, kNow);
        // A failed QCOMPARE leaves the slot, so the indexed reads below run only when both tags
        // exist. The scheduled tag comes first.
        QCOMPARE(tags.size(), 2);
        QCOMPARE(tags.at(0).kind, ScheduleTag::Kind::scheduled);
        QCOMPARE(tags.at(0).text, laterToday);
        QCOMPARE(tags.at(1).text, QStringLiteral("Auto-accepted"));
        // Seen on the next day, the day is named too.
        tags = velmora::scheduleTags(AppL10n::of(u"fr"), order, kNow.addDays(1));
        QCOMPARE(orderTextsPlain(tags.at(0).text),
                 QStringLiteral("Planifiée : ") + order.scheduledFor->toLocalTime().toString("dd/MM HH:mm"));
    }

    // Positive values are time left and negative ones lateness. The alarm starts below ten minutes
    // (599 s yes, 600 s no) and stays on when late. Label minutes round up in both directions: 30
    // s left is 1, and 99:59 late is 100.
    void prepTimer_data()
    {
        QTest::addColumn<qint64>("remainingMs");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("late");
        QTest::addColumn<bool>("alarm");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("at the time") << qint64(0) << "00:00" << false << true << 0 << "0 min left";
        QTest::newRow("1 s late") << qint64(-1000) << "\u221200:01" << true << true << 1 << "1 min late";
        // The last lateness still shown as a clock. One second more, 6000 s, switches to whole
        // hours rounded down: 100 min is 1 h and 179 min is 2 h. Time left never switches in these
        // rows, as 150:00 shows.
        QTest::newRow("99:59 late") << qint64(-(99 * 60 + 59) * 1000) << "\u221299:59" << true << true << 100
                                    << "100 min late";
        QTest::newRow("100 min late") << qint64(-6000 * 1000) << "1 h late" << true << true << 100 << "100 min late";
        QTest::newRow("179 min late") << qint64(-179 * 60 * 1000) << "2 h late" << true << true << 179
                                      << "179 min late";
        QTest::newRow("10:00 left") << qint64(600 * 1000) << "10:00" << false << false << 10 << "10 min left";
        QTest::newRow("9:59 left") << qint64(599 * 1000) << "09:59" << false << true << 10 << "10 min left";
        QTest::newRow("150 min left") << qint64(150 * 60 * 1000) << "150:00" << false << false << 150 << "150 min left";
        QTest::newRow("30 s left") << qint64(30 * 1000) << "00:30" << false << true << 1 << "1 min left";
    }

    void prepTimer()
    {
        QFETCH(qint64, remainingMs);
        QFETCH(QString, text);
        QFETCH(bool, late);
        QFETCH(bool, alarm);
        QFETCH(int, minutes);
        QFETCH(QString, spoken);
        const auto shown = prepTimerText(en(), kNow.addMSecs(remainingMs), kNow);
        QVERIFY(shown);
        QCOMPARE(orderTextsPlain(shown->text), text);
        // The comparison above ignores marks, so the left-to-right isolate around the clock is
        // checked here.
        QVERIFY(shown->text.contains(kLeftToRightIsolate));
        QCOMPARE(shown->late, late);
        QCOMPARE(shown->alarm, alarm);
        QCOMPARE(shown->labelMinutes, minutes);
        QCOMPARE(shown->spokenLabel, spoken);
        QVERIFY(!prepTimerText(en(), std::nullopt, kNow));
    }

    // Whole minutes from 1 to 240 are accepted. Surrounding blanks are dropped and leading zeros
    // read as decimal, so 045 is 45, not octal 37. Signs, fractions and non-ASCII digits give
    // none, as does a number too large for an int.
    void prepMinutes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("minutes"); // 0: none
        QTest::newRow("1") << "1" << 1;
        QTest::newRow("240") << "240" << 240;
        QTest::newRow("blanks around") << " 35 " << 35;
        QTest::newRow("leading zeros") << "045" << 45;
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("241") << "241" << 0;
        QTest::newRow("999") << "999" << 0;
        QTest::newRow("sign") << "+5" << 0;
        QTest::newRow("decimal") << "12.5" << 0;
        QTest::newRow("letters") << "abc" << 0;
        QTest::newRow("arabic digits") << "٢٠" << 0;
        QTest::newRow("huge") << "99999999999999" << 0;
        QTest::newRow("empty") << "" << 0;
    }

    void prepMinutes()
    {
        QFETCH(QString, typed);
        QFETCH(int, minutes);
        QCOMPARE(parsePrepMinutes(typed).value_or(0), minutes);
    }

    void rejectChoice()
    {
        // Without a reason there is no choice, even when a note was typed.
        QVERIFY(!buildRejectChoice(std::nullopt, QStringLiteral("note")));
        const auto blank = buildRejectChoice(RejectReason::busy, QStringLiteral("   "));
        QVERIFY(blank);
        QCOMPARE(blank->toBody(), QJsonObject({{"reasonCode", "BUSY"}}));
        // The limit of 300 applies after trimming: 303 typed characters pass here, while 301
        // without blanks fail below.
        const QString full(300, u'x');
        QCOMPARE(buildRejectChoice(RejectReason::other, QStringLiteral("  ") + full + QStringLiteral(" "))->note(),
                 full);
        QVERIFY(!buildRejectChoice(RejectReason::other, full + u'y'));
        // Codes match by exact case, and NO_RESPONSE is not a reason that can be read into this
        // type.
        QVERIFY(!fromCode<RejectReason>(u"closed"));
        QVERIFY(!fromCode<RejectReason>(u"NO_RESPONSE"));
    }
};

// Runs on QCoreApplication, so no display is needed. The include below brings in the moc output,
// which a Q_OBJECT class defined in a source file needs.
QTEST_GUILESS_MAIN(OrderTextsTest)
#include "order_texts_test.moc"
