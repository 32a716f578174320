/*
 * Drives the restaurant's order detail screen with Qt Test, against a board rig whose server
 * answers from JSON built here. A typical test serves orders, waits for the board and menu to
 * load, opens the screen, then finds widgets by object name and checks their text, visibility or
 * position. Where an action is pressed, the rig's server records the request, and the test
 * compares its body and waits for the screen to follow the reply. An order handed over as a
 * snapshot opens as history, while one known by its id alone is read from the live board. The
 * adjustment dialog's limits are also checked directly, without a rig.
 */
#include "tests/restaurant/finance/screens/ink_span.h"
#include "tests/restaurant/orders/order_card/board_rig.h"
#include "tests/support/drain_events.h"
#include "tests/support/screens.h"
#include "velmora_foundation/core/text/app_l10n.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/ui/navigator.h"
#include "velmora_foundation/ui/notice.h"
#include "velmora_foundation/ui/swap_guard.h"
#include "velmora_restaurant/orders/l10n/order_labels.h"
#include "velmora_restaurant/orders/ui/adjust_dialog.h"
#include "velmora_restaurant/orders/ui/answer_dialogs.h"
#include "velmora_restaurant/orders/ui/order_actions.h"
#include "velmora_restaurant/orders/ui/order_detail_screen.h"
#include "velmora_restaurant/orders/ui/prep_timer.h"
#include "velmora_restaurant/orders/ui/receipt_preview_screen.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QWindow>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// The text as it reads: no direction marks, and the no-break space before a unit as a space.
QString orderDetailPlain(QString text)
{
    // Stripping both kinds of invisible character lets the tests compare with plain literals such
    // as "1300 DA", whatever direction marks the screen puts around names, phone numbers and
    // amounts.
    return withoutMarks(text).replace(QChar(QChar::Nbsp), QLatin1Char(' '));
}

// Accepts null, so the result of a findChild can be passed straight in. Visibility is judged
// relative to the window: a widget counts as shown when neither it nor a parent below the window
// is hidden, even if the window itself is not on screen.
bool orderDetailShown(QWidget* widget)
{
    return widget && widget->isVisibleTo(widget->window());
}

// A missing label reads as an empty string, so a comparison with expected text fails with a
// message instead of crashing, and a wait for non-empty text simply goes on until the label
// appears.
QString textOf(QWidget* screen, const QString& key)
{
    auto* label = screen->findChild<QLabel*>(key);
    return label ? orderDetailPlain(label->text()) : QString();
}

// The value at the end of a money row.
QString rowValue(QWidget* screen, const QString& key)
{
    // An absent row gives an empty string, but a row that exists must contain a label named
    // "value": that inner lookup is used without a null check.
    QWidget* row = screen->findChild<QWidget*>(key);
    return row ? orderDetailPlain(row->findChild<QLabel*>("value")->text()) : QString();
}

// Builds a plain menu line whose total follows from its quantity: line(1, 3) costs 3 x 25000 =
// 75000 minor units, shown as 750 DA. The item id comes from the line id, so two lines with
// different ids are also different items.
QJsonObject line(int lineId, int quantity, const QString& name = "Mhadjeb")
{
    return {{"lineId", lineId},
            {"itemId", "item-" + QString::number(lineId)},
            {"name", QJsonObject{{"ar", "محاجب"}, {"fr", name}, {"en", name}}},
            {"quantity", quantity},
            {"unitPriceMinor", 25000},
            {"totalMinor", 25000 * quantity}};
}

// A delivery being prepared, with everything the screen can show.
QJsonObject fullOrder()
{
    // Size and extras are given as ids without names, so the screen has to look up "Large",
    // "Harissa" and "Lben" in the menu. The total is 2 x 65000 = 130000.
    QJsonObject couscous{
        {"lineId", 1},
        {"itemId", "couscous"},
        {"name", QJsonObject{{"ar", "كسكسي باللحم"}, {"fr", "Couscous à l'agneau"}, {"en", "Lamb couscous"}}},
        {"sizeId", "L"},
        {"optionIds", QJsonArray{"harissa", "lben"}},
        {"note", "Sans oignons"},
        {"quantity", 2},
        {"unitPriceMinor", 65000},
        {"totalMinor", 130000}};
    return with(orderJson("o-01", "ACCEPTED", "DELIVERY"),
                {{"lines", QJsonArray{couscous, line(2, 1)}},
                 {"prepMinutes", 20},
                 {"extraPrepMinutes", 5},
                 {"estimatedReadyAt", kBoardNow.addSecs(15 * 60).toString(Qt::ISODate)},
                 {"customer", QJsonObject{{"name", "Karim Benali"}, {"phone", "+213555123456"}}},
                 {"driver", QJsonObject{{"name", "Yacine"}, {"status", "ASSIGNED"}}},
                 {"delivery", QJsonObject{{"address", QJsonObject{{"text", "12 rue Didouche Mourad, Alger"}}},
                                          {"distanceKm", 3.4}}},
                 {"note", "Sonnez deux fois"},
                 {"subtotalMinor", 155000},
                 {"deliveryFeeMinor", 20000},
                 {"removedMinor", 25000},
                 {"totalMinor", 175000},
                 {"depositCreditMinor", 50000},
                 {"payableMinor", 125000},
                 {"scheduledFor", kBoardNow.addSecs(3600).toString(Qt::ISODate)}});
}

// The ids here must match the itemId, sizeId and optionIds of the couscous line in fullOrder();
// otherwise its size and extras have no names to show.
QJsonObject menuJson()
{
    return {{"items",
             QJsonArray{QJsonObject{
                 {"id", "couscous"},
                 {"sizes", QJsonArray{QJsonObject{
                               {"id", "L"}, {"name", QJsonObject{{"ar", "كبير"}, {"fr", "Grand"}, {"en", "Large"}}}}}},
                 {"optionGroups",
                  QJsonArray{QJsonObject{
                      {"options",
                       QJsonArray{
                           QJsonObject{{"id", "harissa"},
                                       {"name", QJsonObject{{"ar", "هريسة"}, {"fr", "Harissa"}, {"en", "Harissa"}}}},
                           QJsonObject{{"id", "lben"},
                                       {"name", QJsonObject{{"ar", "لبن"}, {"fr", "Lben"}, {"en", "Lben"}}}}}}}}}}}}};
}

// Owns the screen under test and shows it as a window of its own. Declare it after the BoardRig:
// locals are destroyed in reverse order, so the screen then goes before the controller it was
// given.
struct Detail
{
    std::unique_ptr<OrderDetailScreen> screen;
    bool exposed{false};

    // Without a snapshot the screen works from the live order with this id; with one it shows
    // history. The result of the wait is stored rather than checked here, because a failing
    // QVERIFY would return from the constructor and not from the test. Tests that click by
    // position or capture the window check it themselves.
    Detail(BoardRig& rig, const QString& id, std::optional<Order> snapshot = std::nullopt)
        : screen(std::make_unique<OrderDetailScreen>(*rig.orders, rig.locale, id, std::move(snapshot)))
    {
        screen->resize(560, 1100);
        screen->show();
        exposed = QTest::qWaitForWindowExposed(screen.get());
    }

    // Searches all descendants by object name and returns null when there is none. It says nothing
    // about visibility: a hidden widget is still found, so pair it with orderDetailShown() when
    // that matters.
    template <class W = QWidget> W* find(const QString& key) const { return screen->findChild<W*>(key); }
};

// Registers the menu reply before the refresh, then waits up to 10 seconds for the menu to be
// filled in, since line details depend on it. A failed refresh returns false at once without that
// wait, so callers wrap the call in QVERIFY.
bool serveAndLoad(BoardRig& rig, const QJsonArray& orders)
{
    rig.serve(orders);
    rig.server.on("GET", "/organizations/{id}/menu", FakeResponse::json(menuJson()));
    return rig.refresh() && QTest::qWaitFor([&] { return !rig.orders->menu().isEmpty(); }, 10000);
}

} // namespace

// Qt Test runs the private slots as tests, and a slot named with the suffix _data supplies the
// rows for the test of the same name. The column names and types declared there must match the
// QFETCH lines that read them.
class OrderDetailTest : public QObject
{
    Q_OBJECT

private slots:
    // Called before each test function and again before each data row. Notice is reached through
    // static calls, so what one test leaves in it would otherwise be there for the next.
    void init() { Notice::resetTestHooks(); }

    // Called after each test function and data row, also when a check failed and the test returned
    // early.
    void cleanup()
    {
        // The factory is static and outlives the screen, so the one complaintOnlyFromTheHistory()
        // installs has to be taken out again before other tests open a screen.
        OrderDetailScreen::setComplaintButtonFactory({});
        // By now the test's own locals are destroyed. What remains are windows created with new,
        // such as a dialog a click opened or a screen whose test stopped before its delete; left
        // open, they could be picked up by a later search for an open window.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<QDialog*>(w) || qobject_cast<OrderDetailScreen*>(w))
                delete w;
        }
    }

    void liveOrderInFull()
    {
        BoardRig rig;
        QVERIFY(serveAndLoad(rig, {fullOrder()}));
        Detail detail(rig, "o-01");
        QCOMPARE(textOf(detail.screen.get(), "detail-title"), QStringLiteral("Order #1001"));
        QCOMPARE(textOf(detail.screen.get(), "extra-prep-info"), QStringLiteral("5 min added to prep time"));
        QVERIFY(orderDetailShown(detail.find<PrepTimer>("prep-timer-o-01")));
        // The countdown comes from estimatedReadyAt, set 15 x 60 seconds after kBoardNow, and not
        // from adding up the 20 and 5 preparation minutes.
        QCOMPARE(orderDetailPlain(detail.find<PrepTimer>("prep-timer-o-01")->text()), QStringLiteral("15:00"));
        QCOMPARE(textOf(detail.screen.get(), "customer-phone"),
                 QStringLiteral("Customer: Karim Benali · +213555123456"));
        QCOMPARE(textOf(detail.screen.get(), "driver-o-01"), QStringLiteral("Driver: Yacine"));
        QCOMPARE(textOf(detail.screen.get(), "delivery-address"),
                 QStringLiteral("Deliver to: 12 rue Didouche Mourad, Alger"));
        QCOMPARE(textOf(detail.screen.get(), "order-note"), QStringLiteral("Order note: Sonnez deux fois"));
        QVERIFY(detail.find("schedule-tag"));
        // The line with its size, extras and note from the menu.
        QWidget* couscous = detail.find("line-1");
        // The size, extras and note labels are matched by their whole text and not by name, so
        // their order within the line is free. On a mismatch the message lists the texts that were
        // found.
        QStringList texts;
        for (QLabel* label : couscous->findChildren<QLabel*>())
            texts << orderDetailPlain(label->text());
        for (const QString& expected : {QStringLiteral("Size: Large"), QStringLiteral("Extras: Harissa, Lben"),
                                        QStringLiteral("Note: Sans oignons"), QStringLiteral("1300 DA")})
            QVERIFY2(texts.contains(expected), qPrintable(texts.join(" | ")));
        // The money rows.
        QCOMPARE(rowValue(detail.screen.get(), "order-removed"), QStringLiteral("250 DA"));
        QCOMPARE(rowValue(detail.screen.get(), "order-subtotal"), QStringLiteral("1550 DA"));
        QCOMPARE(rowValue(detail.screen.get(), "order-delivery-fee"), QStringLiteral("200 DA"));
        QCOMPARE(rowValue(detail.screen.get(), "order-total"), QStringLiteral("1750 DA"));
        // The credit is stored as a positive 50000 and shown as a deduction, which leads to the
        // next row: 1750 - 500 = 1250 DA.
        QCOMPARE(rowValue(detail.screen.get(), "order-deposit"), QStringLiteral("-500 DA"));
        QCOMPARE(rowValue(detail.screen.get(), "order-payable"), QStringLiteral("1250 DA"));
        // Both lines may lose units; the actions of an accepted order.
        QVERIFY(orderDetailShown(detail.find("adjust-line-1")));
        // This line has a single unit, yet it may go entirely because the couscous would still be
        // left in the order.
        QVERIFY(orderDetailShown(detail.find("adjust-line-2")));
        QCOMPARE(detail.screen->findChild<OrderActions*>()->offer(), OrderActions::Offer::prepare);
        QTest::mouseClick(detail.find<QPushButton>("reprint-receipt"), Qt::LeftButton);
        ReceiptPreviewScreen* preview = nullptr;
        // The assignment sits inside the condition, so each retry searches again until the preview
        // window exists; the extra parentheses mark it as deliberate.
        QTRY_VERIFY((preview = BoardRig::openWindow<ReceiptPreviewScreen>()));
        // Closed here because cleanup() looks for dialogs and detail screens, and
        // extendingMovesNoButton() requires that no preview window is open.
        delete preview;
    }

    void closesWhenTheOrderLeavesTheBoard()
    {
        BoardRig rig;
        QVERIFY(serveAndLoad(rig, {fullOrder()}));
        QWidget board;
        // Held by a QPointer and not by Detail, because this screen is expected to be deleted when
        // it closes. The pointer then turns null, which is what the test waits for, whereas a
        // unique_ptr would delete it a second time.
        QPointer<OrderDetailScreen> detail = new OrderDetailScreen(*rig.orders, rig.locale, "o-01");
        Navigator::push(&board, detail);
        QVERIFY(QTest::qWaitForWindowExposed(detail.data()));
        // The next refresh brings a list without o-01, which is how the screen learns that its
        // order has left the board.
        rig.serve({});
        QVERIFY(rig.refresh());
        QTRY_VERIFY(!detail);
    }

    // Every action the screen offers, pressed on the screen itself: the action changes the
    // controller at once, and the screen rebuilds while the pressed button is still handling its
    // click. The request reaches the platform and the screen follows the order's new state (or
    // goes back to the board when the order leaves it).
    void actionsFromTheScreen_data()
    {
        // In each row the button, dialog and shown columns hold object names, and path is the last
        // part of the action's URL. The body must equal the recorded request exactly, so an extra
        // field fails the row too.
        QTest::addColumn<QJsonObject>("json");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("dialog"); // the dialog the button opens first, if any
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<QJsonObject>("after"); // what the platform changes in the order
        QTest::addColumn<QString>("shown");     // shown once done; empty: the screen closes

        const QJsonObject placed = orderJson("o-01", "PLACED");
        const QJsonObject accepted = orderJson("o-01", "ACCEPTED");
        // Kind OWN is what turns a ready delivery's next step into "out for delivery" followed by
        // "delivered", in place of the hand-over button.
        const QJsonObject ownDriver{{"kind", "OWN"}, {"status", "ASSIGNED"}};
        const QJsonObject ownReady = with(orderJson("o-01", "READY", "DELIVERY"), {{"driver", ownDriver}});
        const QJsonObject onTheWay{{"kind", "OWN"}, {"status", "PICKED_UP"}};
        const QJsonObject ownPickedUp = with(orderJson("o-01", "PICKED_UP", "DELIVERY"), {{"driver", onTheWay}});
        // The test confirms the dialog without touching it, so 20 minutes is the value the dialog
        // itself proposes.
        QTest::newRow("placed: accept") << placed << "accept-button"
                                        << "prep-confirm"
                                        << "accept" << QJsonObject{{"prepMinutes", 20}}
                                        << QJsonObject{{"status", "ACCEPTED"}} << "ready-button";
        // A rejected order leaves the board, so the last column is empty and the screen has to
        // close.
        QTest::newRow("placed: reject") << placed << "reject-button"
                                        << "reject-confirm"
                                        << "reject" << QJsonObject{{"reasonCode", "BUSY"}}
                                        << QJsonObject{{"status", "REJECTED"}} << QString();
        // The request carries the minutes to add, while the order in the reply carries the total
        // added so far. Starting from nothing, both are 5 here.
        QTest::newRow("accepted: +5 min")
            << accepted << "extend-5-o-01" << QString() << "extend-prep" << QJsonObject{{"minutes", 5}}
            << QJsonObject{{"extraPrepMinutes", 5}} << "extra-prep-info";
        QTest::newRow("accepted: +10 min")
            << accepted << "extend-10-o-01" << QString() << "extend-prep" << QJsonObject{{"minutes", 10}}
            << QJsonObject{{"extraPrepMinutes", 10}} << "extra-prep-info";
        QTest::newRow("accepted: ready") << accepted << "ready-button" << QString() << "ready" << QJsonObject()
                                         << QJsonObject{{"status", "READY"}} << "complete-button-o-01";
        QTest::newRow("ready pickup: hand to customer")
            << orderJson("o-01", "READY") << "complete-button-o-01" << QString() << "complete" << QJsonObject()
            << QJsonObject{{"status", "COMPLETED"}} << QString();
        // A table order takes the same button and the same request as a pickup.
        QTest::newRow("ready table order: hand to customer")
            << orderJson("o-01", "READY", "TABLE") << "complete-button-o-01" << QString() << "complete" << QJsonObject()
            << QJsonObject{{"status", "COMPLETED"}} << QString();
        // Both the order's status and its driver's status move on, since the reply has to describe
        // a delivery that is really under way for the "delivered" button to follow.
        QTest::newRow("own delivery ready: out for delivery")
            << ownReady << "own-out-button" << QString() << "own-out" << QJsonObject()
            << QJsonObject{{"status", "PICKED_UP"}, {"driver", onTheWay}} << "own-delivered-button";
        QTest::newRow("own delivery picked up: delivered")
            << ownPickedUp << "own-delivered-button" << QString() << "own-delivered" << QJsonObject()
            << QJsonObject{{"status", "COMPLETED"}} << QString();
    }

    void actionsFromTheScreen()
    {
        QFETCH(QJsonObject, json);
        QFETCH(QString, button);
        QFETCH(QString, dialog);
        QFETCH(QString, path);
        QFETCH(QJsonObject, body);
        QFETCH(QJsonObject, after);
        QFETCH(QString, shown);
        BoardRig rig;
        QVERIFY(serveAndLoad(rig, {json}));
        const QString action = "/orders/o-01/" + path;
        // The changed order is stored in rig.live as well as returned, so the board's list and the
        // action's reply tell the same story. If only the reply changed, a later refresh could
        // bring the old status back.
        rig.server.on("POST", action, [&](const RecordedRequest&) {
            const QJsonObject changed = with(rig.live.at(0).toObject(), after);
            rig.live = {changed};
            return FakeResponse::json(changed);
        });
        QWidget board;
        QPointer<OrderDetailScreen> detail = new OrderDetailScreen(*rig.orders, rig.locale, "o-01");
        Navigator::push(&board, detail);
        detail->resize(560, 1100);
        QVERIFY(QTest::qWaitForWindowExposed(detail.data()));

        // Guarded, so the check after the click can tell whether the button was destroyed while
        // still handling it. QTest delivers the click directly, which means the screen's immediate
        // reaction is over when mouseClick returns.
        QPointer<QPushButton> pressed = detail->findChild<QPushButton*>(button);
        QVERIFY(orderDetailShown(pressed));
        QTest::mouseClick(pressed, Qt::LeftButton);
        // Rebuilt while the button still handled its click, the old body goes on a later turn.
        QVERIFY(pressed);
        if (dialog == "reject-confirm") {
            // The dialog is looked up after mouseClick has returned, so the click handler must
            // open it without blocking: running it with exec() there would hold the test at the
            // click until the dialog closed.
            RejectDialog* reject = nullptr;
            QTRY_VERIFY((reject = BoardRig::openWindow<RejectDialog>()));
            // The reason chosen here has to agree with the reasonCode in the row's expected body.
            QTest::mouseClick(reject->findChild<QRadioButton*>("reject-reason-BUSY"), Qt::LeftButton);
            QTest::mouseClick(reject->findChild<QPushButton*>(dialog), Qt::LeftButton);
        } else if (!dialog.isEmpty()) {
            PrepDialog* prep = nullptr;
            QTRY_VERIFY((prep = BoardRig::openWindow<PrepDialog>()));
            QTest::mouseClick(prep->findChild<QPushButton*>(dialog), Qt::LeftButton);
        }
        // Waiting for exactly one request also makes the following at(0) valid.
        QTRY_COMPARE(rig.server.count("POST", action), 1);
        QCOMPARE(rig.server.requests("POST", action).at(0).object(), body);
        // Nothing further can be checked on a closed screen: the guarded pointer is null from here
        // on.
        if (shown.isEmpty()) {
            QTRY_VERIFY(!detail);
            return;
        }
        // The widget is searched for again at each retry, because the rebuild replaces the body
        // and a pointer taken earlier would belong to the old one.
        QTRY_VERIFY(orderDetailShown(detail->findChild<QWidget*>(shown)));
        // The screen can show the new state before the request has finished. The loop below
        // expects usable buttons, so it has to wait until the order is no longer busy.
        QTRY_VERIFY(!rig.orders->isBusy("o-01"));
        // One body: the one it was rebuilt from is out of the screen, whenever it goes.
        QCOMPARE(detail->findChildren<OrderActions*>().size(), 1);
        // A visible button left disabled after the rebuild would block the next step, so it fails
        // the row by name. Hidden ones are of no concern.
        for (QPushButton* next : detail->findChild<OrderActions*>()->findChildren<QPushButton*>()) {
            if (orderDetailShown(next))
                QVERIFY2(next->isEnabled(), qPrintable(next->objectName()));
        }
        // A QPointer does not own its object. Deleting the screen here ends it before the rig,
        // declared earlier, takes the controller away.
        delete detail;
    }

    // Ready moves neither the receipt's reprint nor the main action: the preparation timer and its
    // line go, the preparation row's room stays, and what comes next (hand over, out for delivery)
    // takes Ready's place; a delivery left to the platform's driver keeps the room too.
    void readyMovesNeitherReprintNorTheMainAction_data()
    {
        QTest::addColumn<QJsonObject>("json");
        QTest::addColumn<QString>("next"); // empty: nothing more to do here
        // These fields give the order a running timer, 15 minutes before its ready time, so there
        // is something to disappear when Ready is pressed.
        const QJsonObject prepared{{"prepMinutes", 20},
                                   {"estimatedReadyAt", kBoardNow.addSecs(15 * 60).toString(Qt::ISODate)}};
        QTest::newRow("pickup") << with(orderJson("o-01", "ACCEPTED"), prepared) << "complete-button-o-01";
        QTest::newRow("own delivery") << with(with(orderJson("o-01", "ACCEPTED", "DELIVERY"), prepared),
                                              {{"driver", QJsonObject{{"kind", "OWN"}, {"status", "ASSIGNED"}}}})
                                      << "own-out-button";
        // No driver of kind OWN is set, so the restaurant has no next step; the empty name skips
        // the last position check and leaves the reprint one.
        QTest::newRow("platform delivery") << with(orderJson("o-01", "ACCEPTED", "DELIVERY"), prepared) << "";
    }
    void readyMovesNeitherReprintNorTheMainAction()
    {
        QFETCH(QJsonObject, json);
        QFETCH(QString, next);
        BoardRig rig;
        QVERIFY(serveAndLoad(rig, {json}));
        rig.server.on("POST", "/orders/o-01/ready", [&rig](const RecordedRequest&) {
            const QJsonObject ready = with(rig.live.at(0).toObject(), {{"status", "READY"}});
            rig.live = {ready};
            return FakeResponse::json(ready);
        });
        Detail detail(rig, "o-01");
        QVERIFY(detail.exposed);
        QWidget* screen = detail.screen.get();
        // Wider and lower than the size Detail gives. The layout has to settle before positions
        // are read, or the later comparison would measure the resize instead of the effect of
        // Ready.
        screen->resize(900, 700);
        settleLayouts(screen);
        // Gives the button's rectangle in screen coordinates. A missing or hidden button gives a
        // default QRect, which is not valid, so the check on both starting rectangles catches it.
        const auto at = [screen](const QString& key) {
            auto* button = screen->findChild<QPushButton*>(key);
            return button && orderDetailShown(button) ? QRect(button->mapTo(screen, QPoint()), button->size())
                                                      : QRect();
        };
        // Looks for timers by type and counts the visible ones only, so a timer that is hidden but
        // still present passes as gone.
        const auto timerShown = [screen] {
            const QList<PrepTimer*> timers = screen->findChildren<PrepTimer*>();
            return std::any_of(timers.cbegin(), timers.cend(),
                               [](PrepTimer* timer) { return orderDetailShown(timer); });
        };
        QVERIFY(timerShown());
        const QRect reprint = at("reprint-receipt");
        const QRect ready = at("ready-button");
        QVERIFY(reprint.isValid() && ready.isValid());
        // The click below goes to a point of the window, so the button has to lie within the 900 x
        // 700 area for the point to reach it.
        QVERIFY(QRect(QPoint(), screen->size()).contains(ready));
        QTest::mouseMove(screen, ready.center());
        // Sent to the window and not to the button, so Qt picks the widget under that point as it
        // would for a real mouse.
        QTest::mouseClick(screen->windowHandle(), Qt::LeftButton, {}, ready.center());
        // The controller's status may change before the reply arrives, so the wait for the request
        // to end comes next, and only then is the layout settled and measured.
        QTRY_COMPARE(rig.orders->find("o-01")->status, OrderStatus::ready);
        QTRY_VERIFY(!rig.orders->isBusy("o-01"));
        settleLayouts(screen);
        QVERIFY(!timerShown());
        QCOMPARE(at("reprint-receipt"), reprint);
        // The corner alone is compared, as the next button has another label and may differ in
        // size. The reprint above must keep its whole rectangle.
        if (!next.isEmpty())
            QCOMPARE(at(next).topLeft(), ready.topLeft());
    }

    // Out for delivery, then Delivered where it stood: the second click of a double-click on the
    // first marks nothing delivered; a click once the new button has been seen does.
    void theNextStepIgnoresADoubleClicksSecondClick()
    {
        BoardRig rig;
        const QJsonObject ownReady = with(orderJson("o-01", "READY", "DELIVERY"),
                                          {{"driver", QJsonObject{{"kind", "OWN"}, {"status", "ASSIGNED"}}}});
        QVERIFY(serveAndLoad(rig, {ownReady}));
        rig.server.on("POST", "/orders/o-01/own-out", [&](const RecordedRequest&) {
            rig.live = {
                with(rig.live.at(0).toObject(),
                     {{"status", "PICKED_UP"}, {"driver", QJsonObject{{"kind", "OWN"}, {"status", "PICKED_UP"}}}})};
            return FakeResponse::json(rig.live.at(0).toObject());
        });
        QWidget board;
        QPointer<OrderDetailScreen> detail = new OrderDetailScreen(*rig.orders, rig.locale, "o-01");
        Navigator::push(&board, detail);
        detail->resize(560, 1100);
        QVERIFY(QTest::qWaitForWindowExposed(detail.data()));

        auto* out = detail->findChild<QPushButton*>("own-out-button");
        QVERIFY(orderDetailShown(out));
        // Taken before the click, because the button may be gone afterwards. The point is in
        // window coordinates so it can be looked up again once the new button is there.
        const QPoint spot = out->mapTo(detail->window(), QPoint(out->width() / 2, out->height() / 2));
        QTest::mouseClick(out, Qt::LeftButton);
        QPushButton* delivered = nullptr;
        QTRY_VERIFY((delivered = detail->findChild<QPushButton*>("own-delivered-button")) &&
                    orderDetailShown(delivered));
        QTRY_VERIFY(delivered->isEnabled());
        // Proves that the second click of a double-click would really land on Delivered; without
        // this, the refusal below would show nothing about the shared position.
        QCOMPARE(detail->window()->childAt(spot), delivered);
        // This click arrives while SwapGuard still pauses the new button. It must leave the button
        // enabled and the order idle, where an accepted click would start a request.
        QTest::mouseClick(delivered, Qt::LeftButton);
        QVERIFY(delivered->isEnabled());
        QVERIFY(!rig.orders->isBusy("o-01"));

        // Once the pause is over the same click counts. The total of one request then covers both
        // clicks, so the first one sent nothing, not even late.
        QTRY_VERIFY(!SwapGuard::isPaused(delivered));
        QTest::mouseClick(delivered, Qt::LeftButton);
        QTRY_COMPARE(rig.server.count("POST", "/orders/o-01/own-delivered"), 1);
        delete detail;
    }

    // Extending the preparation moves no button under the finger: the line that tells of the
    // extension has its room from the start, and the error of a refused extension shows below the
    // buttons. The next tap lands on what was under it: "+10 min" once extended, "+5 min" again
    // once refused; never on the receipt's reprint above them.
    void extendingMovesNoButton_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("next");
        QTest::addColumn<int>("minutes");
        // After a successful extension the second tap aims at "+10 min", and after a refusal at
        // "+5 min" again; the last column is the minutes that second request must carry.
        QTest::newRow("extended") << false << "extend-10-o-01" << 10;
        QTest::newRow("refused") << true << "extend-5-o-01" << 5;
    }
    void extendingMovesNoButton()
    {
        QFETCH(bool, refused);
        QFETCH(QString, next);
        QFETCH(int, minutes);
        BoardRig rig;
        QVERIFY(serveAndLoad(rig, {with(orderJson("o-01", "ACCEPTED"), {{"prepMinutes", 20}})}));
        const QString extend = QStringLiteral("/orders/o-01/extend-prep");
        if (refused) {
            // The refusal leaves rig.live alone, so the order keeps its original preparation time.
            rig.server.on("POST", extend, FakeResponse::error(409, "ORDER_STATE"));
        } else {
            // Adds up as the platform does: a missing extraPrepMinutes reads as 0, so the first
            // tap gives 0 + 5 = 5 and the second 5 + 10 = 15.
            rig.server.on("POST", extend, [&rig](const RecordedRequest& request) {
                QJsonObject order = rig.live.at(0).toObject();
                order["extraPrepMinutes"] = order["extraPrepMinutes"].toInt() + request.object()["minutes"].toInt();
                rig.live = {order};
                return FakeResponse::json(order);
            });
        }
        Detail detail(rig, "o-01");
        QVERIFY(detail.exposed);
        QWidget* screen = detail.screen.get();
        // Gives the centre of a button in screen coordinates. A missing or hidden one gives (-1,
        // -1), a point outside the screen that no visible button's centre should match.
        const auto at = [screen](const QString& key) {
            auto* button = screen->findChild<QPushButton*>(key);
            return button && orderDetailShown(button) ? button->mapTo(screen, button->rect().center()) : QPoint(-1, -1);
        };
        // The three points are read before the first tap and never updated with new positions:
        // both the comparisons and the second tap rely on where the buttons stood at the start.
        const QPoint onFive = at("extend-5-o-01");
        const QPoint onNext = at(next);
        const QPoint onReady = at("ready-button");
        QWindow* window = screen->windowHandle();
        QTest::mouseMove(screen, onFive);
        QTest::mouseClick(window, Qt::LeftButton, {}, onFive);
        QTRY_COMPARE(rig.server.count("POST", extend), 1);
        // Each case waits for its own visible outcome, the error or the extension line, since that
        // is the moment when the layout could shift.
        if (refused)
            QTRY_VERIFY(!textOf(screen, "orders-error").isEmpty());
        else
            QTRY_VERIFY(orderDetailShown(detail.find("extra-prep-info")));
        QTRY_VERIFY(!rig.orders->isBusy("o-01"));
        QCOMPARE(at("extend-5-o-01"), onFive);
        QCOMPARE(at(next), onNext);
        QCOMPARE(at("ready-button"), onReady);

        QTest::mouseMove(screen, onNext);
        // Aims at the old coordinates and lets the window find the widget there. The body of the
        // second request then tells which button was hit.
        QTest::mouseClick(window, Qt::LeftButton, {}, onNext);
        QTRY_COMPARE(rig.server.count("POST", extend), 2);
        QCOMPARE(rig.server.requests("POST", extend).at(1).object(), QJsonObject({{"minutes", minutes}}));
        // The reprint button stands above the extension buttons. Had the layout moved down by a
        // row, the tap could have opened the receipt.
        QVERIFY(!BoardRig::openWindow<ReceiptPreviewScreen>());
    }

    void historyOffersNoChanges()
    {
        BoardRig rig;
        // The board is empty, which for a live screen means closing. The snapshot must not depend
        // on it.
        QVERIFY(serveAndLoad(rig, {}));
        // PLACED is chosen because a live order in that state offers accept, reject and
        // adjustments, so their absence here comes from the history mode and not from the status.
        const Order snapshot = Order::fromJson(with(fullOrder(), {{"status", "PLACED"}}));
        Detail detail(rig, snapshot.id, snapshot);
        QVERIFY(detail.screen->isHistory());
        QCOMPARE(textOf(detail.screen.get(), "detail-title"), QStringLiteral("Order #1001"));
        QVERIFY(!detail.screen->findChild<OrderActions*>());
        QVERIFY(!detail.find("adjust-line-1"));
        QVERIFY(!detail.find("adjust-line-2"));
        // A snapshot stays open whatever the live board holds.
        QVERIFY(rig.refresh());
        // Checks that the screen does not close by itself once the refreshed board's changes have run.
        drainPostedEvents();
        // A live screen would be gone by now, as closesWhenTheOrderLeavesTheBoard() shows, because
        // the refreshed board has no such order.
        QVERIFY(detail.screen->isVisible());
    }

    void complaintOnlyFromTheHistory_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("roles");
        QTest::addColumn<bool>("history");
        QTest::addColumn<bool>("offered");
        // The one full set of conditions: a completed delivery, opened from the history, by a role
        // that may complain. Rows below change a condition and expect no button, apart from the
        // row without roles.
        QTest::newRow("completed delivery, owner") << "COMPLETED"
                                                   << "DELIVERY" << QStringList{"OWNER"} << true << true;
        // An empty role list does not restrict anything; roles_data() expects the same for the
        // money rows.
        QTest::newRow("no roles") << "COMPLETED"
                                  << "DELIVERY" << QStringList() << true << true;
        QTest::newRow("cashier") << "COMPLETED"
                                 << "DELIVERY" << QStringList{"CASHIER"} << true << false;
        QTest::newRow("pickup") << "COMPLETED"
                                << "PICKUP" << QStringList{"MANAGER"} << true << false;
        QTest::newRow("cancelled") << "CANCELLED"
                                   << "DELIVERY" << QStringList{"MANAGER"} << true << false;
        // A live order is still on its way, so the row uses PICKED_UP: a completed one would have
        // left the board.
        QTest::newRow("live") << "PICKED_UP"
                              << "DELIVERY" << QStringList{"OWNER"} << false << false;
    }

    void complaintOnlyFromTheHistory()
    {
        QFETCH(QString, status);
        QFETCH(QString, type);
        QFETCH(QStringList, roles);
        QFETCH(bool, history);
        QFETCH(bool, offered);
        BoardRig rig(QStringLiteral("en"), VmBrightness::light, roles);
        const QJsonObject json = with(orderJson("o-01", status, type), {{"driver", QJsonObject{{"kind", "OWN"}}}});
        // For history rows the board stays empty and the order reaches the screen as a snapshot
        // alone.
        QVERIFY(serveAndLoad(rig, history ? QJsonArray{} : QJsonArray{json}));
        // The factory supplies a plain button named after the order, which makes it visible to the
        // test whether the screen asked for one. The parent passed in owns the button.
        OrderDetailScreen::setComplaintButtonFactory([](OrdersController&, const Order& order, QWidget* parent) {
            auto* button = new QPushButton(QStringLiteral("Report the customer"), parent);
            button->setObjectName(QStringLiteral("complaint-") + order.id);
            return button;
        });
        Detail detail(rig, "o-01", history ? std::optional(Order::fromJson(json)) : std::nullopt);
        // Compares presence with the expected value, so a button that appears where it should not
        // fails just like a missing one.
        QCOMPARE(detail.find("complaint-o-01") != nullptr, offered);
    }

    void roles_data()
    {
        QTest::addColumn<QStringList>("roles");
        // One column covers amounts and adjustments together: a role that may not see money may
        // not remove units either.
        QTest::addColumn<bool>("money");
        QTest::newRow("no roles") << QStringList() << true;
        QTest::newRow("cashier") << QStringList{"CASHIER"} << true;
        QTest::newRow("waiter") << QStringList{"WAITER"} << false;
        QTest::newRow("kitchen") << QStringList{"KITCHEN"} << false;
    }

    void roles()
    {
        QFETCH(QStringList, roles);
        QFETCH(bool, money);
        BoardRig rig(QStringLiteral("en"), VmBrightness::light, roles);
        QVERIFY(serveAndLoad(rig, {fullOrder()}));
        Detail detail(rig, "o-01");
        // These look for the widgets themselves, not their visibility, so for a waiter or the
        // kitchen the amounts must not exist in the screen at all, even hidden.
        QCOMPARE(detail.find("order-total") != nullptr, money);
        QCOMPARE(detail.find("line-total-1") != nullptr, money);
        QCOMPARE(detail.find("adjust-line-1") != nullptr, money);
    }

    // The reprint's printer sits beside its label, first in the reading direction: on the label's
    // right in Arabic, on its left in French, however wide the button.
    void reprintKeepsItsPrinterBesideTheLabel_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("ar") << "ar";
        QTest::newRow("fr") << "fr";
    }
    void reprintKeepsItsPrinterBesideTheLabel()
    {
        QFETCH(QString, code);
        BoardRig rig(code);
        QVERIFY(serveAndLoad(rig, {orderJson("o-01", "READY")}));
        Detail detail(rig, "o-01");
        auto* reprint = detail.find<QPushButton>("reprint-receipt");
        QVERIFY(reprint);
        QTRY_VERIFY(reprint->isVisible());
        // On a narrow button icon and label would be close in any case. The width makes sure an
        // icon left at the button's edge would show up as a large gap.
        QVERIFY(reprint->width() > 300);
        const std::optional<IconAndLabel> drawn = iconAndLabel(reprint, IconName::printer);
        QVERIFY(drawn);
        // True when the icon begins to the right of where the label ends, which must hold for
        // Arabic and not for French. The gap check then rules out touching as well as an icon
        // drifting away from its label.
        QCOMPARE(drawn->icon.first > drawn->label.second, code == u"ar");
        QVERIFY2(drawn->gap() > 0 && drawn->gap() <= 24, qPrintable(QString::number(drawn->gap())));
    }

    void whatShowsForWhichOrder_data()
    {
        QTest::addColumn<QJsonObject>("json");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        const QJsonObject placed = orderJson("o-01", "PLACED");
        // The default order has two lines, so both can be adjusted. The reprint is absent because
        // the order has not been accepted yet.
        QTest::newRow("placed without phone or guest")
            << placed << QStringList{"customer-hidden", "adjust-line-1", "adjust-line-2"}
            << QStringList{"guest-name", "order-deposit", "order-payable", "reprint-receipt"};
        QTest::newRow("placed with a guest")
            << with(placed, {{"guestName", "Amina"}}) << QStringList{"guest-name"} << QStringList{"customer-hidden"};
        // Removing the only unit would leave an empty order, so the line offers no adjustment.
        QTest::newRow("one unit in all: nothing to remove")
            << with(placed, {{"lines", QJsonArray{line(1, 1)}}}) << QStringList{} << QStringList{"adjust-line-1"};
        // Either line may go as long as the other stays, so both offer it, though each has one
        // unit.
        QTest::newRow("two lines of one unit") << with(placed, {{"lines", QJsonArray{line(1, 1), line(2, 1)}}})
                                               << QStringList{"adjust-line-1", "adjust-line-2"} << QStringList{};
        QTest::newRow("ready: no adjustment, a reprint")
            << orderJson("o-01", "READY") << QStringList{"reprint-receipt"} << QStringList{"adjust-line-1"};
        QTest::newRow("rejected")
            << with(placed, {{"status", "REJECTED"}, {"rejectReasonCode", "BUSY"}, {"rejectNote", "Trop de commandes"}})
            << QStringList{"reject-reason-text", "reject-note-text"} << QStringList{"reprint-receipt", "adjust-line-1"};
        // A driver search that was under way when the order was cancelled must no longer show.
        QTest::newRow("cancelled delivery")
            << with(orderJson("o-01", "CANCELLED", "DELIVERY"), {{"driver", QJsonObject{{"status", "SEARCHING"}}}})
            << QStringList{} << QStringList{"driver-o-01", "reprint-receipt"};
        // pickedUpAt is kBoardNow, so the time in the expected sentence can be worked out from the
        // same constant.
        QTest::newRow("picked up by number")
            << with(orderJson("o-01", "PICKED_UP", "DELIVERY"),
                    {{"pickupMethod", "NUMBER"}, {"pickedUpAt", kBoardNow.toString(Qt::ISODate)}})
            << QStringList{"picked-up-by-number", "driver-o-01"} << QStringList{};
    }

    void whatShowsForWhichOrder()
    {
        QFETCH(QJsonObject, json);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        BoardRig rig;
        QVERIFY(serveAndLoad(rig, {}));
        // Shown as live orders would be, whatever the board keeps.
        const Order order = Order::fromJson(json);
        rig.serve({json});
        QVERIFY(rig.refresh());
        // Whether the controller keeps an order depends on its status. One it does not hold is
        // passed as a snapshot, so each row gets a screen with content either way.
        Detail detail(rig, order.id, rig.orders->find(order.id) ? std::nullopt : std::optional(order));
        // History offers no adjustments, so an order opened from a snapshot cannot be expected to
        // have these buttons. The list is the row's own copy, and changing it does not affect
        // other rows.
        if (!rig.orders->find(order.id))
            present.removeAll("adjust-line-1"), present.removeAll("adjust-line-2");
        for (const QString& key : present)
            QVERIFY2(detail.find(key), qPrintable(key));
        for (const QString& key : absent)
            QVERIFY2(!detail.find(key), qPrintable(key));
        // Runs for the rejected row, where the code BUSY must be turned into readable text and the
        // restaurant's note repeated as written.
        if (detail.find("reject-reason-text")) {
            QCOMPARE(textOf(detail.screen.get(), "reject-reason-text"), QStringLiteral("Rejection reason: Very busy"));
            QCOMPARE(textOf(detail.screen.get(), "reject-note-text"),
                     QStringLiteral("Restaurant note: Trop de commandes"));
        }
        // The time is formatted in the machine's local zone, as the screen shows it, so the
        // expected text is computed and not written out.
        if (detail.find("picked-up-by-number"))
            QCOMPARE(textOf(detail.screen.get(), "picked-up-by-number"),
                     QStringLiteral("Picked up by driver VELMORA driver, order #1001 at ") +
                         orderDetailPlain(kBoardNow.toLocalTime().toString("HH:mm")) + QStringLiteral(" (by number)"));
    }

    void adjustALine()
    {
        BoardRig rig;
        QVERIFY(serveAndLoad(rig, {fullOrder()}));
        rig.server.on("POST", "/orders/{id}/adjust", FakeResponse::json(QJsonObject{{"ok", true}}));
        Detail detail(rig, "o-01");
        QTest::mouseClick(detail.find<QToolButton>("adjust-line-1"), Qt::LeftButton);
        AdjustDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = BoardRig::openWindow<AdjustDialog>()));
        // The dialog counts units to remove and starts with the whole line, since the other line
        // would remain: 2 x 650 = 1300 DA. That is also the upper limit, hence the disabled plus.
        QCOMPARE(orderDetailPlain(dialog->findChild<QLabel*>("adjust-qty")->text()), QStringLiteral("2"));
        QCOMPARE(orderDetailPlain(dialog->findChild<QLabel*>("adjust-amount")->text()), QStringLiteral("1300 DA"));
        QVERIFY(!dialog->findChild<QPushButton*>("adjust-plus")->isEnabled());
        // One step down leaves 1 unit to remove, worth 650 DA. It is the lower limit too, as
        // removing nothing is not an adjustment, so minus becomes disabled.
        QTest::mouseClick(dialog->findChild<QPushButton*>("adjust-minus"), Qt::LeftButton);
        QCOMPARE(orderDetailPlain(dialog->findChild<QLabel*>("adjust-amount")->text()), QStringLiteral("650 DA"));
        QVERIFY(!dialog->findChild<QPushButton*>("adjust-minus")->isEnabled());
        QTest::mouseClick(dialog->findChild<QRadioButton*>("adjust-reason-UNAVAILABLE"), Qt::LeftButton);
        // The spaces around the note must not reach the platform: the expected body holds the
        // trimmed text.
        QTest::keyClicks(dialog->findChild<QLineEdit*>("adjust-note"), "  Plus d'agneau ");
        QTest::mouseClick(dialog->findChild<QPushButton*>("adjust-confirm"), Qt::LeftButton);
        QTRY_COMPARE(rig.server.count("POST", "/orders/o-01/adjust"), 1);
        // One of two units goes, so the removal states its quantity. Compare
        // refusedAdjustmentSaysWhy(), where the whole line goes and the field is left out.
        QCOMPARE(rig.server.requests("POST", "/orders/o-01/adjust").at(0).object(),
                 QJsonObject({{"removals", QJsonArray{QJsonObject{{"lineId", 1}, {"quantity", 1}}}},
                              {"reasonCode", "UNAVAILABLE"},
                              {"note", "Plus d'agneau"}}));
        QTRY_COMPARE(Notice::lastText(), QStringLiteral("Order updated."));
    }

    void refusedAdjustmentSaysWhy()
    {
        BoardRig rig;
        QVERIFY(serveAndLoad(rig, {fullOrder()}));
        // The reply is a conflict, meaning the order changed state in the meantime. The code has
        // to come out as a readable sentence, not as ORDER_STATE.
        rig.server.on("POST", "/orders/{id}/adjust", FakeResponse::error(409, "ORDER_STATE"));
        Detail detail(rig, "o-01");
        QTest::mouseClick(detail.find<QToolButton>("adjust-line-2"), Qt::LeftButton);
        AdjustDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = BoardRig::openWindow<AdjustDialog>()));
        // Confirmed as it opened, to show which values the dialog sends when nothing is chosen.
        QTest::mouseClick(dialog->findChild<QPushButton*>("adjust-confirm"), Qt::LeftButton);
        // The whole line goes: no quantity; the reason defaults to out of stock; no blank note.
        QTRY_COMPARE(rig.server.count("POST", "/orders/o-01/adjust"), 1);
        QCOMPARE(rig.server.requests("POST", "/orders/o-01/adjust").at(0).object(),
                 QJsonObject({{"removals", QJsonArray{QJsonObject{{"lineId", 2}}}}, {"reasonCode", "OUT_OF_STOCK"}}));
        // The same sentence is expected twice: in the passing notice and in the error line that
        // stays on the screen.
        const QString why = QStringLiteral("The order status changed, the list was refreshed.");
        QTRY_COMPARE(Notice::lastText(), why);
        QTRY_COMPARE(textOf(detail.screen.get(), "orders-error"), why);
    }

    void adjustLimits_data()
    {
        QTest::addColumn<QJsonArray>("lines");
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("minus");
        QTest::addColumn<bool>("plus");
        QTest::addColumn<QJsonObject>("removal");
        // With no other line, one unit has to stay: of 3 units at most 2 may go. The dialog starts
        // at that limit, so plus is disabled while minus can still go down to 1.
        QTest::newRow("3 of the only line")
            << QJsonArray{line(1, 3)} << 2 << true << false << QJsonObject{{"lineId", 1}, {"quantity", 2}};
        // Of 2 units just 1 may go, so the lower and upper limits meet and neither button is
        // enabled.
        QTest::newRow("2 of the only line")
            << QJsonArray{line(1, 2)} << 1 << false << false << QJsonObject{{"lineId", 1}, {"quantity", 1}};
        // Another line remains, so all 3 units may go. The removal then names the line without a
        // quantity, which stands for the whole of it.
        QTest::newRow("3 with other items")
            << QJsonArray{line(1, 3), line(2, 1)} << 3 << true << false << QJsonObject{{"lineId", 1}};
    }

    void adjustLimits()
    {
        QFETCH(QJsonArray, lines);
        QFETCH(int, start);
        QFETCH(bool, minus);
        QFETCH(bool, plus);
        QFETCH(QJsonObject, removal);
        const Order order = Order::fromJson(with(orderJson("o-01", "PLACED"), {{"lines", lines}}));
        // Built directly from a parsed order, without board or server, as the limits depend on the
        // order's lines alone.
        AdjustDialog dialog(order, order.lines.at(0), QStringLiteral("en"), QString());
        dialog.show();
        QCOMPARE(dialog.quantity(), start);
        QCOMPARE(dialog.findChild<QPushButton*>("adjust-minus")->isEnabled(), minus);
        QCOMPARE(dialog.findChild<QPushButton*>("adjust-plus")->isEnabled(), plus);
        // Reads the body the dialog would send at its starting quantity, so the limits and the
        // request format are checked together.
        QCOMPARE(dialog.choice().toBody().value("removals").toArray().at(0).toObject(), removal);
    }

    // Enter typed at the end of the note does not confirm a removal.
    void adjustNoteEnterDoesNotConfirm()
    {
        const Order order = Order::fromJson(orderJson("o-01", "PLACED"));
        AdjustDialog dialog(order, order.lines.at(0), QStringLiteral("fr"), QString());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* note = dialog.findChild<QLineEdit*>("adjust-note");
        // Focus goes to the note after the window is exposed, so the keys are handled as they
        // would be for someone typing there.
        note->setFocus();
        QTest::keyClicks(note, "Plus d'agneau");
        // In a QDialog an Enter that the field leaves unhandled presses the default button, which
        // here could remove items from a customer's order.
        QTest::keyClick(note, Qt::Key_Return);
        QVERIFY(dialog.isVisible());
        // The result stays 0 until a dialog is accepted. Together with the visibility check, this
        // shows that Enter neither confirmed nor closed it.
        QCOMPARE(dialog.result(), 0);
    }

    // The shared rows supply the code and brightness columns that screens() reads.
    void screens_data() { addScreenRows(); }

    void screens()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        // Language and theme go into the file name, for example "fr_dark", so that captures of
        // different rows do not overwrite each other.
        const QString suffix = code + (brightness == VmBrightness::dark ? "_dark" : "_light");
        BoardRig rig(code, brightness);
        QVERIFY(serveAndLoad(rig, {fullOrder()}));
        {
            // The inner scope ends the detail screen before the dialogs are built and captured.
            Detail detail(rig, "o-01");
            QVERIFY(detail.exposed);
            QCoreApplication::processEvents(); // the layout's pending requests, before the capture
            QVERIFY(saveScreen(detail.screen.get(), "order_detail_" + suffix));
        }
        // A copy of the order, so the dialogs do not depend on the controller keeping its own.
        const Order order = *rig.orders->find("o-01");
        const QString heading = orderHeading(AppL10n::of(code), order, true);
        PrepDialog prep(code, heading);
        RejectDialog reject(code, heading);
        AdjustDialog adjust(order, order.lines.at(0), code, heading);
        // The entry and the click come before the capture, so the picture shows how the dialog
        // responds to 300 minutes and not its opening state.
        QTest::keyClicks(prep.findChild<QLineEdit*>("prep-minutes-field"), "300");
        QTest::mouseClick(prep.findChild<QPushButton*>("prep-confirm"), Qt::LeftButton);
        QTest::mouseClick(reject.findChild<QRadioButton*>("reject-reason-BUSY"), Qt::LeftButton);
        // The list type is written out because the three addresses have different types; a plain
        // braced list could not settle on a common one.
        for (QDialog* dialog : std::initializer_list<QDialog*>{&prep, &reject, &adjust}) {
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            QCoreApplication::processEvents(); // the layout's pending requests, before the capture
            // Dashes in the object name become underscores, so the dialog captures follow the same
            // naming as the detail screen's.
            QVERIFY(saveScreen(dialog, dialog->objectName().replace('-', '_') + "_" + suffix));
        }
    }
};

// Supplies main() with a QApplication, which the widgets need. The .moc file is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(OrderDetailTest)
#include "order_detail_test.moc"
