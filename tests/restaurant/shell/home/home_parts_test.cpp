/*
 * Qt Test cases for the restaurant home screen: the tab order, the update notice, the order event
 * texts and toasts, the urgent order bar, the countdowns and the strips and navigation around the
 * pages. The update cases run a real controller against a local fake server and read the outcome
 * from its state and from the server's request counts. The widget cases drive real widgets, with
 * time coming from a clock the test moves by hand where seconds matter. Cases with a partner
 * ending in _data run once per row, and the slots build their own controllers and widgets, so what
 * passes between two controllers is only what a case hands to both, such as the preferences.
 */
#include "tests/support/async_test.h"
#include "tests/support/due_timers.h"
#include "tests/support/fake_platform.h"
#include "tests/support/loop_second.h"
#include "tests/support/manual_clock.h"
#include "tests/support/memory_preferences.h"
#include "tests/support/settle.h"
#include "velmora_foundation/core/tasks/second_ticker.h"
#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/board_hold.h"
#include "velmora_foundation/ui/held_column.h"
#include "velmora_restaurant/counter/ui/counter_entry.h"
#include "velmora_restaurant/kitchen/ui/kitchen_entry.h"
#include "velmora_restaurant/menu/ui/menu_entry.h"
#include "velmora_restaurant/orders/l10n/order_event_texts.h"
#include "velmora_restaurant/orders/ui/alert_banners.h"
#include "velmora_restaurant/orders/ui/countdown.h"
#include "velmora_restaurant/orders/ui/orders_entry.h"
#include "velmora_restaurant/shell/state/update_controller.h"
#include "velmora_restaurant/shell/ui/home_features.h"
#include "velmora_restaurant/shell/ui/home_nav.h"
#include "velmora_restaurant/shell/ui/home_tab.h"
#include "velmora_restaurant/tables/ui/tables_entry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QVBoxLayout>

#include <QJsonObject>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

// The event is carried in a test data column, and Qt Test stores columns through the meta-type
// system. The macro has to stand at global scope, ahead of the first addColumn or QFETCH that
// names the type.
Q_DECLARE_METATYPE(velmora::AlertEvent)

namespace {

// Builds an event on a fixed order, number 107, so the expected texts can spell that number out. A
// missing fine and a fine of 0 are different inputs: the first leaves fineMinor empty, the second
// sets it to zero, and the texts tell them apart.
AlertEvent makeEvent(AlertEventKind kind, std::optional<qint64> fine = std::nullopt,
                     std::optional<int> onlineDrivers = std::nullopt, bool driverBlock = false)
{
    AlertEvent e;
    e.kind = kind;
    e.order.id = "o-7";
    e.order.number = "107";
    e.fineMinor = fine;
    // The optional is tested for having a value, not for being non-zero, so a count of 0 still
    // attaches a driver block. With driverBlock alone the block is there but its count stays
    // empty, which is a third case for the texts.
    if (driverBlock || onlineDrivers) {
        OrderDriver driver;
        driver.onlineDrivers = onlineDrivers;
        e.order.driver = driver;
    }
    return e;
}

} // namespace

// Qt Test calls the private slots one by one, in the order they are declared, and feeds a slot
// from the slot of the same name plus _data. Renaming one of such a pair without the other leaves
// the test without its rows.
class HomePartsTest : public QObject
{
    Q_OBJECT

private slots:
    // The features' tabs keep their places: one order in the bar, another in the sidebar, each
    // item labelled in the language.
    void tabsTakeTheirPlaces()
    {
        DestInputs in;
        in.wide = true;
        in.offered = {kPosTab, kTablesTab, kKitchenTab};
        const QList<Dest> bar = destinations(u"en", in);
        QStringList names;
        for (const Dest& dest : bar)
            names << toName(dest.tab);
        // The bar order is also the input of sidebarOrder below. Comparing whole lists catches a
        // tab that is lost or doubled as well as one that is misplaced.
        QCOMPARE(names, (QStringList{"pos", "orders", "tables", "menu", "inventory", "customers", "staff", "kitchen",
                                     "reports", "more"}));
        names.clear();
        for (const Dest& dest : sidebarOrder(bar))
            names << toName(dest.tab);
        QCOMPARE(names, (QStringList{"orders", "pos", "tables", "menu", "inventory", "kitchen", "staff", "customers",
                                     "reports", "more"}));
        // The label is looked up through the tab's position, so this line does not depend on where
        // the point of sale stands in the bar.
        QCOMPARE(bar.value(*indexOf(bar, kPosTab)).label, QStringLiteral("Point of sale"));
        QCOMPARE(destinations(u"fr", in).constLast().label, QStringLiteral("Plus"));
    }

    // The rows presume a running version of 1.0.0: 1.0.0 itself counts as the same and 1.0.1 as
    // newer. Raising the program's version means moving these rows along with it.
    void newerVersions_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("newer");
        QTest::newRow("patch") << "1.0.1" << true;
        QTest::newRow("leading v") << "v1.0.1" << true;
        QTest::newRow("pre-release") << "1.0.1-beta" << true;
        // Blanks around the text and a build suffix do not get in the way: what is compared here
        // is 2.0.0.
        QTest::newRow("build") << " 2.0.0+7 " << true;
        QTest::newRow("same") << "1.0.0" << false;
        QTest::newRow("older") << "0.9.9" << false;
        QTest::newRow("two parts") << "1.0" << false;
        QTest::newRow("four parts") << "1.0.0.1" << false;
        QTest::newRow("not a number") << "1.x.0" << false;
        QTest::newRow("capital V") << "V1.0.1" << false;
    }
    void newerVersions()
    {
        QFETCH(QString, version);
        QFETCH(bool, newer);
        QCOMPARE(UpdateController::isNewerVersion(version), newer);
    }

    void manifestAnswers_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<bool>("shown");
        const QJsonObject good{{"version", "1.2.0"}, {"url", "https://velmora.dz/download"}};
        QTest::newRow("newer over https") << FakeResponse::json(good) << true;
        // Same version as the accepted row, so the scheme of the download url inside the manifest
        // is what decides.
        QTest::newRow("plain http") << FakeResponse::json(
                                           QJsonObject{{"version", "1.2.0"}, {"url", "http://velmora.dz"}})
                                    << false;
        QTest::newRow("204") << FakeResponse::empty(204) << false;
        QTest::newRow("304") << FakeResponse::empty(304) << false;
        // The body is the good manifest, so the status alone must keep the notice hidden.
        QTest::newRow("500") << FakeResponse::json(500, good) << false;
        QTest::newRow("not json") << FakeResponse::raw(200, "<html>") << false;
        QTest::newRow("version not a text")
            << FakeResponse::json(QJsonObject{{"version", 2}, {"url", "https://x"}}) << false;
        // The url here is https, which leaves the equal version as the reason for showing nothing.
        QTest::newRow("same version") << FakeResponse::json(QJsonObject{{"version", "1.0.0"}, {"url", "https://x"}})
                                      << false;
        QTest::newRow("never answers") << FakeResponse::hold() << false;
    }
    void manifestAnswers()
    {
        QFETCH(FakeResponse, answer);
        QFETCH(bool, shown);
        FakePlatform server(nullptr, 0, "");
        server.on("GET", "/latest.json", answer);
        MemoryPreferences prefs;
        UpdateController::Timing timing;
        // The row whose answer is held back ends through this limit. Keeping it at 300 ms lets the
        // awaited check finish quickly, while the other rows are answered at once.
        timing.requestTimeout = std::chrono::milliseconds(300);
        UpdateController updates(QUrl(server.baseUrl() + "/latest.json"), prefs, timing);
        auto checked = start(updates.check());
        // show() is read only after the check has run to its end. Read earlier, the rows that
        // expect false would pass before any answer had been weighed.
        VM_AWAIT(checked);
        QCOMPARE(updates.show(), shown);
        // One check makes one request, whatever the answer: a failure or a timeout is not followed
        // by a retry within the same check.
        QCOMPARE(server.count("GET", "/latest.json"), 1);
    }

    // "Later" hides the version for good, also for the next run; a higher version shows again.
    void laterHoldsAcrossRunsUntilAHigherVersion()
    {
        FakePlatform server(nullptr, 0, "");
        server.on("GET", "/latest.json",
                  FakeResponse::json(QJsonObject{{"version", "1.1.0"}, {"url", "https://velmora.dz/dl"}}));
        MemoryPreferences prefs;
        const QUrl manifest(server.baseUrl() + "/latest.json");
        {
            // The inner scope ends the first controller before the second is built. Only the
            // preferences outlive it, so a version still hidden afterwards must have been read
            // back from them.
            UpdateController updates(manifest, prefs);
            // start() makes a first check on its own; the test does not call check() here.
            updates.start();
            QTRY_VERIFY(updates.show());
            updates.later();
            QVERIFY(!updates.show());
            QCOMPARE(prefs.string(UpdateController::dismissedKey), std::optional<QString>("1.1.0"));
        }
        UpdateController again(manifest, prefs);
        // The spy is attached before start() so that the signal of the first check cannot slip by.
        QSignalSpy checked(&again, &UpdateController::changed);
        again.start();
        // The server counts over both controllers: one request from the first run and one from
        // this one make 2.
        QTRY_COMPARE(server.count("GET", "/latest.json"), 2);
        // Waiting for the signal shows that the answer has been handled, not merely asked for.
        // Without it the next line would pass simply because nothing had arrived yet.
        QTRY_COMPARE(checked.count(), 1);
        QVERIFY(!again.show());
        // Registering the same path again replaces the answer. 1.2.0 is above the dismissed 1.1.0,
        // so the notice comes back although the stored dismissal is still there.
        server.on("GET", "/latest.json",
                  FakeResponse::json(QJsonObject{{"version", "1.2.0"}, {"url", "https://velmora.dz/dl"}}));
        auto next = start(again.check());
        VM_AWAIT(next);
        QVERIFY(again.show());
        QCOMPARE(again.version(), std::optional<QString>("1.2.0"));
    }

    void periodicChecksStopWithDispose()
    {
        FakePlatform server(nullptr, 0, "");
        server.on("GET", "/latest.json", FakeResponse::empty(204));
        MemoryPreferences prefs;
        UpdateController::Timing timing;
        timing.checkEvery = std::chrono::milliseconds(30);
        UpdateController updates(QUrl(server.baseUrl() + "/latest.json"), prefs, timing);
        updates.start();
        // Three requests prove the repetition, since the first could come from start() alone.
        QTRY_VERIFY(server.count("GET", "/latest.json") >= 3);
        updates.dispose();
        // The count is taken after dispose(), so it is the base from which at most one late
        // arrival is allowed.
        const int seen = server.count("GET", "/latest.json");
        // At most the check already on its way may land: a check still armed (every 30 ms) would
        // have fired and landed by now.
        QVERIFY(letDueTimersFire(std::chrono::milliseconds(90)));
        // Waits for a check still under way to end, so that its request is in the count before the
        // last comparison.
        QVERIFY(waitUntilIdle(updates));
        QVERIFY(server.count("GET", "/latest.json") <= seen + 1);
    }

    void eventTexts_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<AlertEvent>("event");
        QTest::addColumn<QString>("text");
        // The number is wrapped in the Unicode isolate marks U+2066 and U+2069, which keep it left
        // to right and in one piece inside right-to-left text. They are part of the expected
        // string, so a text without them fails even though it may look the same.
        const QString n = QStringLiteral("\u2066107\u2069");
        QTest::newRow("no driver, no block")
            << "en" << makeEvent(AlertEventKind::noDriver) << "Order #" + n + ": no driver available";
        // Zero drivers online and three drivers online give different sentences, while an unknown
        // count falls back to the general one, with or without a driver block.
        QTest::newRow("no driver, none online") << "en" << makeEvent(AlertEventKind::noDriver, std::nullopt, 0)
                                                << "Order #" + n + ": no connected driver nearby";
        QTest::newRow("no driver, 3 online") << "en" << makeEvent(AlertEventKind::noDriver, std::nullopt, 3)
                                             << "Order #" + n + ": no driver has accepted yet, still searching";
        QTest::newRow("no driver, block without count")
            << "fr" << makeEvent(AlertEventKind::noDriver, std::nullopt, std::nullopt, true)
            << "Commande n° " + n + " : aucun livreur disponible";
        // No fine at all reads as a plain cancellation, whereas the next row's fine of 0 names the
        // amount and says that it is waived.
        QTest::newRow("missed, fine waived") << "en" << makeEvent(AlertEventKind::orderNoResponse)
                                             << "Order #" + n + " was cancelled because you did not respond in time";
        QTest::newRow("missed, fine 0") << "en" << makeEvent(AlertEventKind::orderNoResponse, 0)
                                        << "You missed order " + n + ". No-response fine: " + money(u"en", 0) +
                                               " (waived during the launch period)";
        // The expected amount goes through money() as well, so this row checks the sentence around
        // the amount and the language, not how money is written.
        QTest::newRow("missed, fine") << "ar" << makeEvent(AlertEventKind::orderNoResponse, 50000)
                                      << "فاتك الطلب " + n + "، غرامة " + money(u"ar", 50000);
        QTest::newRow("cancelled") << "ar" << makeEvent(AlertEventKind::orderCancelled) << "ألغى الزبون الطلب رقم " + n;
        QTest::newRow("returned") << "fr" << makeEvent(AlertEventKind::orderReturned)
                                  << "Commande n° " + n +
                                         " : client absent, l’administration a décidé de vous la rendre. Le livreur "
                                         "la rapporte.";
    }
    void eventTexts()
    {
        QFETCH(QString, language);
        QFETCH(AlertEvent, event);
        QFETCH(QString, text);
        QCOMPARE(OrderEventTexts::eventText(language, event), text);
    }

    // Only a missed order with a fine, an own-delivery question and a returned order have a toast;
    // toasts carry the plain number.
    void eventToasts()
    {
        // The result is an optional: an empty one means that the event has no toast. The number
        // stands in it without isolate marks, unlike in the banner texts above.
        const auto fined = OrderEventTexts::eventNotice(u"en", makeEvent(AlertEventKind::orderNoResponse, 50000));
        QVERIFY(fined);
        QCOMPARE(fined->title, QStringLiteral("You missed order 107"));
        // Only the beginning is compared, because the formatted amount follows it.
        QVERIFY(fined->body.startsWith("You missed order 107, fine "));
        const auto ask = OrderEventTexts::eventNotice(u"fr", makeEvent(AlertEventKind::ownDeliveryAsk));
        QCOMPARE(ask->title, QStringLiteral("Commande sans livreur"));
        QCOMPARE(
            ask->body,
            QStringLiteral("Aucun livreur pour la commande 107. Pouvez-vous la livrer avec votre propre livreur ?"));
        QCOMPARE(OrderEventTexts::eventNotice(u"ar", makeEvent(AlertEventKind::orderReturned))->title,
                 QStringLiteral("طلب مرتجع إليكم"));
        for (AlertEventKind kind : {AlertEventKind::orderLate, AlertEventKind::orderCancelled,
                                    AlertEventKind::orderScheduledSoon, AlertEventKind::noDriver})
            QVERIFY(!OrderEventTexts::eventNotice(u"en", makeEvent(kind)));
        // The kind that had a toast above has none once its fine is missing, so the choice rests
        // on the fine as well as on the kind.
        QVERIFY(!OrderEventTexts::eventNotice(u"en", makeEvent(AlertEventKind::orderNoResponse)));

        Order a;
        a.number = "12";
        Order b;
        b.number = "13";
        // Several new orders share one body, joined by the language's own comma: the Arabic one
        // here, a plain comma and a space in English.
        QCOMPARE(OrderEventTexts::newOrderBody(u"ar", {a, b}), QStringLiteral("طلب رقم 12، طلب رقم 13"));
        QCOMPARE(OrderEventTexts::newOrderBody(u"en", {a, b}), QStringLiteral("Order #12, Order #13"));
        QCOMPARE(OrderEventTexts::newOrderTitle(u"fr"), QStringLiteral("Nouvelle commande"));
    }

    // The bar pulses when first shown and again when a further order arrives after the pulse
    // ended, not while it still pulses; with reduced animations it never pulses.
    void urgentBarPulses()
    {
        // This switch belongs to the whole application, not to one widget, so both parts of the
        // test set it themselves and do not rely on what was left before.
        QApplication::setEffectEnabled(Qt::UI_General, true);
        int opened = 0;
        int stopped = 0;
        UrgentOrderBar bar([&] { ++opened; }, [&] { ++stopped; }, nullptr, 20);
        bar.set("en", 1);
        QVERIFY(bar.isPulsing());
        // The pulse ends through the event loop, which QTRY_VERIFY keeps running while it waits.
        QTRY_VERIFY(!bar.isPulsing());
        QCOMPARE(bar.pulse(), 0.0);
        // The same count again is not a new order. A refresh that repeats 1 must not restart the
        // pulse, while the step from 1 to 2 below does.
        bar.set("en", 1);
        QVERIFY(!bar.isPulsing());
        bar.set("en", 2);
        QVERIFY(bar.isPulsing());
        // A third order arriving right after the second leaves the bar pulsing, and the text still
        // takes the new count at once.
        bar.set("en", 3);
        QVERIFY(bar.isPulsing());
        QCOMPARE(bar.findChild<QLabel*>("urgent-text")->text(),
                 QStringLiteral("\u20663\u2069 new orders waiting — tap to open"));
        bar.findChild<QAbstractButton*>("urgent-stop")->click();
        QCOMPARE(stopped, 1);

        QApplication::setEffectEnabled(Qt::UI_General, false);
        UrgentOrderBar still([] {}, [] {}, nullptr, 20);
        still.set("fr", 1);
        QVERIFY(!still.isPulsing());
    }

    // Covers both edges. 60 s is already urgent while 61 s is not, and the closing text appears at
    // exactly 0. Half a second still reads 00:00 because parts of a second are cut off, not
    // rounded up.
    void countdown_data()
    {
        QTest::addColumn<qint64>("remainingMs");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("urgent");
        QTest::newRow("61 s") << qint64(61000) << "Respond in: \u206601:01\u2069" << false;
        QTest::newRow("60 s") << qint64(60000) << "Respond in: \u206601:00\u2069" << true;
        QTest::newRow("half a second") << qint64(500) << "Respond in: \u206600:00\u2069" << true;
        QTest::newRow("deadline") << qint64(0) << "Response time is up" << true;
        QTest::newRow("past") << qint64(-5000) << "Response time is up" << true;
        // 6,000,000 ms are 6,000 s, or 100 minutes: the minutes grow to three digits and do not
        // turn into hours.
        QTest::newRow("over 99 minutes") << qint64(6000000) << "Respond in: \u2066100:00\u2069" << false;
    }
    void countdown()
    {
        QFETCH(qint64, remainingMs);
        QFETCH(QString, text);
        QFETCH(bool, urgent);
        ManualClock clock;
        LocaleController locale("en");
        SecondTicker ticker(clock);
        Countdown view(&locale, "o-1", clock.now().addMSecs(remainingMs), ticker);
        QCOMPARE(view.objectName(), QStringLiteral("countdown-text-o-1"));
        QCOMPARE(view.text(), text);
        // urgentFor takes its time in microseconds, hence the factor of 1000. The 60 s row passes
        // 60,000,000.
        QCOMPARE(Countdown::urgentFor(remainingMs * 1000), urgent);
        // It follows the clock on the ticker while shown.
        view.show();
        QVERIFY(ticker.isRunning());
        // This puts the clock one second past the deadline in every row. For the row at -5000 the
        // clock moves by -4000 ms, which is still one second after a deadline that lay five
        // seconds back.
        clock.advanceMs(remainingMs + 1000);
        // The tick is given by hand, so the text changes without waiting for a real second.
        ticker.tick();
        QCOMPARE(view.text(), QStringLiteral("Response time is up"));
        view.hide();
        // The ticker gets one more tick after the view is hidden, and must be asleep after it.
        ticker.tick();
        QVERIFY(!ticker.isRunning());
    }

    // Every countdown and timer of a screen ticks together, on a second of the event loop's clock,
    // and the ticker sleeps when none is on screen.
    void tickerWakesOnTheSecond()
    {
        // The clock starts 300 ms into a second on purpose. A ticker aligned to this clock would
        // wait 700 ms, whereas the test asks for a wait that ends on a second of the event loop's
        // own clock.
        ManualClock clock(QDateTime(QDate(2026, 12, 14), QTime(12, 0, 0, 300), Qt::UTC));
        LocaleController locale("en");
        SecondTicker ticker(clock);
        QVERIFY(!ticker.isRunning());
        Countdown first(&locale, "o-1", clock.now().addSecs(90), ticker);
        Countdown second(&locale, "o-2", clock.now().addSecs(30), ticker);
        first.show();
        second.show();
        QVERIFY(ticker.isRunning());
        QVERIFY2(ticker.nextTickInMs() <= 1000 && landsOnLoopSecond(ticker.nextTickInMs()),
                 qPrintable(QString::number(ticker.nextTickInMs())));
        // The clock now reads 12:00:01.000 and the deadlines lie at 12:01:30.300 and 12:00:30.300.
        // That leaves 89.3 s and 29.3 s, shown as 01:29 and 00:29 after a single tick shared by
        // both.
        clock.advanceMs(700);
        ticker.tick();
        QCOMPARE(first.text(), QStringLiteral("Respond in: \u206601:29\u2069"));
        QCOMPARE(second.text(), QStringLiteral("Respond in: \u206600:29\u2069"));
        QVERIFY(ticker.nextTickInMs() <= 1000 && landsOnLoopSecond(ticker.nextTickInMs()));
        // Both views must be hidden before the ticker may stop, since either one in sight would
        // keep it needed.
        first.hide();
        second.hide();
        ticker.tick();
        QVERIFY(!ticker.isRunning());
    }

    // The strips over the pages never grow while a page is held: a strip that arrives meanwhile
    // waits below the foot with no scroll bar drawn over the strips in sight, and shows once the
    // pointer leaves. One that goes meanwhile takes its room with it: no blank band stays. Only
    // strips past the column's limit scroll.
    void stripsHeldUnderThePointer()
    {
        // A strip is a label of fixed height, so the heights expected below are plain sums of 40,
        // with margins and spacing set to 0.
        const auto strip = [](QWidget* content) {
            auto* label = new QLabel(QStringLiteral("strip"), content);
            label->setFixedHeight(40);
            content->layout()->addWidget(label);
        };
        // Declared before the page so that it outlives it: locals are destroyed in reverse order,
        // and the column inside the page was given a pointer to this hold.
        BoardHold hold;
        auto* content = new QWidget;
        auto* layout = new QVBoxLayout(content);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        strip(content);
        QWidget page;
        auto* pageLayout = new QVBoxLayout(&page);
        pageLayout->setContentsMargins(0, 0, 0, 0);
        auto* column = new HeldColumn(content, &hold, &page);
        pageLayout->addWidget(column);
        // The stretch takes up the spare height of the 300 pixel page. Without it the layout could
        // hand that room to the column and its height would say nothing about the strips.
        pageLayout->addStretch();
        page.resize(400, 300);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QTRY_COMPARE(column->height(), 40);
        QScrollBar* bar = column->findChild<QScrollArea*>()->verticalScrollBar();

        hold.setPointed(true);
        strip(content);
        // The content has grown to two strips, which proves that the new one is laid out and only
        // the column is holding back.
        QTRY_COMPARE(content->height(), 80);
        // Delivers the layout requests still queued, so the column has had its chance to grow
        // before its height is read. Otherwise the next check could pass just by coming too early.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCOMPARE(column->height(), 40);
        QVERIFY(!bar->isVisible());

        hold.setPointed(false);
        QTRY_COMPARE(column->height(), 80);
        QVERIFY(!bar->isVisible());

        hold.setPointed(true);
        // Item 1 is the strip added during the hold. Hiding it while the page is held again
        // shrinks the column at once: the hold stops growth, not shrinking.
        QWidget* second = layout->itemAt(1)->widget();
        second->hide();
        QTRY_COMPARE(column->height(), 40);
        // Shown again during the hold, the strip gets its room back after the release.
        second->show();
        hold.setPointed(false);
        QTRY_COMPARE(column->height(), 80);

        // Two strips need 80 but the limit is 60, so the remaining 20 pixels are reached by
        // scrolling and the bar may appear.
        column->setLimit(60);
        QTRY_COMPARE(column->height(), 60);
        QTRY_VERIFY(bar->isVisible());
    }

    // New counts or a new mark on the same tabs redraw the navigation's items; other tabs or
    // another language make them anew.
    void navigationRedrawsItsItemsForNewCounts()
    {
        const QList<Dest> plain{{kOrdersTab, QStringLiteral("Orders"), 0},
                                {kMenuTab, QStringLiteral("Menu"), 0},
                                {kMoreTab, QStringLiteral("More"), 0}};
        QList<Dest> counted = plain;
        counted[1].badge = 3;
        // The sidebar and the floating bar receive the same tabs and the same selection through
        // the helper below, so the reuse rule is checked on both.
        Sidebar side(nullptr);
        FloatingNav floating;
        floating.resize(400, FloatingNav::height);
        const auto set = [&](const QString& language, const QList<Dest>& dests, int selected) {
            side.set(language, QStringLiteral("Dar"), true, dests, selected);
            floating.set(language, dests, selected);
        };
        set(QStringLiteral("en"), plain, 0);
        side.show();
        floating.show();
        QVERIFY(QTest::qWaitForWindowExposed(&side) && QTest::qWaitForWindowExposed(&floating));
        // A QPointer turns null when its object is deleted. That is how the test tells an item
        // that was redrawn from one that was made anew, which a search by name could not show.
        QPointer<QAbstractButton> sideMenu = side.findChild<QAbstractButton*>(QStringLiteral("side-menu"));
        QPointer<QAbstractButton> navMenu = floating.findChild<QAbstractButton*>(QStringLiteral("nav-menu"));
        QVERIFY(sideMenu && navMenu);
        // These pictures of the plain state serve twice: the badge must make a difference to them,
        // and going back to the plain state must match them again.
        const QImage sideBefore = sideMenu->grab().toImage();
        const QImage navBefore = navMenu->grab().toImage();

        set(QStringLiteral("en"), counted, 0);
        QVERIFY(sideMenu && navMenu);
        QVERIFY(sideMenu->grab().toImage() != sideBefore);
        QVERIFY(navMenu->grab().toImage() != navBefore);
        // The mark moves to the tab chosen, on the same items; they still choose their own tab.
        set(QStringLiteral("en"), counted, 1);
        QCOMPARE(sideMenu->accessibleDescription(), QStringLiteral("selected"));
        QCOMPARE(side.findChild<QAbstractButton*>(QStringLiteral("side-orders"))->accessibleDescription(), QString());
        QCOMPARE(navMenu->accessibleDescription(), QStringLiteral("selected"));
        // The signal carries the position in the list that was set, and More stands at index 2.
        // Clicking it after the redraws shows that the kept items still lead to their own tab.
        QSignalSpy chosen(&side, &Sidebar::selected);
        side.findChild<QAbstractButton*>(QStringLiteral("side-more"))->click();
        QCOMPARE(chosen.takeFirst().at(0).toInt(), 2);
        set(QStringLiteral("en"), plain, 0);
        // Back at no badge and the first tab selected, the picture must match the first one
        // exactly, so neither the badge nor the mark leaves a trace.
        QCOMPARE(sideMenu->grab().toImage(), sideBefore);
        QCOMPARE(navMenu->grab().toImage(), navBefore);

        set(QStringLiteral("fr"), plain, 0);
        // The tabs are the same and only the language differs, yet the old items are already gone
        // when set() returns, so pointers to items must not be kept across a language change.
        QVERIFY(!sideMenu && !navMenu);
        sideMenu = side.findChild<QAbstractButton*>(QStringLiteral("side-menu"));
        set(QStringLiteral("fr"), plain.mid(0, 2), 0);
        // The Menu tab is still in the shortened list, but its item is replaced too: a change in
        // the set of tabs rebuilds the whole row, not just the tab that left.
        QVERIFY(!sideMenu);
        QVERIFY(!side.findChild<QAbstractButton*>(QStringLiteral("side-more")));
    }
};

// QTEST_MAIN creates the application object that the widgets need and runs the slots. The moc
// include below it is required because the Q_OBJECT class is defined in a source file and not in a
// header.
QTEST_MAIN(HomePartsTest)
#include "home_parts_test.moc"
