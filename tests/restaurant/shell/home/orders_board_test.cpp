#include "tests/restaurant/orders/orders/order_poll_fixture.h"
#include "tests/restaurant/shell/home/home_rig.h"
#include "tests/support/drain_events.h"
#include "tests/support/hold_clock.h"
#include "tests/support/screens.h"
#include "velmora_foundation/core/tasks/second_ticker.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/toolkit_language.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_restaurant/orders/state/alert_controller.h"
#include "velmora_restaurant/orders/state/orders_controller.h"
#include "velmora_restaurant/orders/ui/order_card.h"
#include "velmora_restaurant/orders/ui/order_detail_screen.h"
#include "velmora_restaurant/orders/ui/orders_page.h"
#include "velmora_restaurant/shell/ui/home_nav.h"
#include "velmora_restaurant/shop/state/shop_controller.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QHash>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QWindow>
#include <QtTest>

#include <algorithm>
#include <optional>

using namespace velmora;
using namespace velmora::test;

namespace {

// The live orders of the fake platform, changed by the order actions the way the platform does.
struct LiveOrders
{
    QJsonArray orders;

    void install(FakePlatform& server)
    {
        server.on("GET", "/organizations/{id}/orders",
                  [this](const RecordedRequest&) { return FakeResponse::json(orders); });
        auto move = [this](const QString& id, const QString& status) {
            for (int i = 0; i < orders.size(); ++i) {
                QJsonObject order = orders[i].toObject();
                if (order["id"].toString() == id) {
                    order["status"] = status;
                    orders[i] = order;
                    return FakeResponse::json(order);
                }
            }
            return FakeResponse::error(404, "NOT_FOUND");
        };
        server.on("POST", "/orders/{id}/accept",
                  [move](const RecordedRequest& r) { return move(r.params["id"], "ACCEPTED"); });
        server.on("POST", "/orders/{id}/reject",
                  [move](const RecordedRequest& r) { return move(r.params["id"], "REJECTED"); });
        server.on("POST", "/orders/{id}/ready",
                  [move](const RecordedRequest& r) { return move(r.params["id"], "READY"); });
        server.on("POST", "/orders/{id}/complete", [this](const RecordedRequest& r) {
            for (int i = 0; i < orders.size(); ++i) {
                if (orders[i].toObject()["id"].toString() == r.params["id"]) {
                    orders.removeAt(i);
                    break;
                }
            }
            return FakeResponse::empty(204);
        });
    }
};

QDialog* openDialog(const QString& key)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == key && widget->isVisible())
            return qobject_cast<QDialog*>(widget);
    }
    return nullptr;
}

OrderCard* cardOf(QWidget* page, const QString& orderId)
{
    for (OrderCard* card : page->findChildren<OrderCard*>()) {
        if (card->order().id == orderId)
            return card;
    }
    return nullptr;
}

QString sectionCount(QWidget* page, const char* status)
{
    return withoutMarks(page->findChild<QLabel*>(QStringLiteral("section-count-") + status)->text());
}

// What each section shows, top to bottom: the ids of its visible cards as wide as the section,
// and of the controller's orders of that status, side by side.
QString sectionsShown(QWidget* page, const OrdersController& orders)
{
    QStringList lines;
    for (const OrderStatus status : {OrderStatus::placed, OrderStatus::accepted, OrderStatus::ready}) {
        auto* section = page->findChild<QWidget*>(QStringLiteral("orders-section-") + toCode(status));
        QList<OrderCard*> cards = section->findChildren<OrderCard*>(Qt::FindDirectChildrenOnly);
        std::sort(cards.begin(), cards.end(), [](OrderCard* a, OrderCard* b) { return a->y() < b->y(); });
        QStringList shown;
        for (OrderCard* card : cards) {
            if (card->isVisible() && card->width() == section->width())
                shown << card->order().id;
        }
        QStringList expected;
        for (const Order& order : orders.byStatus(status))
            expected << order.id;
        lines << toCode(status) + QStringLiteral(": ") + shown.join(u',') + QStringLiteral(" / ") + expected.join(u',');
    }
    return lines.join(u'\n');
}

// Every section of sectionsShown() shows all its orders, in order.
bool sectionsComplete(const QString& shown)
{
    for (const QString& line : shown.split(u'\n')) {
        const QStringList halves = line.mid(line.indexOf(u':') + 1).split(QStringLiteral(" / "));
        if (halves.size() != 2 || halves[0].trimmed() != halves[1].trimmed())
            return false;
    }
    return true;
}

QString sectionsExpected(std::initializer_list<const char*> placed, std::initializer_list<const char*> accepted,
                         std::initializer_list<const char*> ready)
{
    QStringList lines;
    const std::array<std::pair<const char*, std::initializer_list<const char*>>, 3> sections{
        {{"PLACED", placed}, {"ACCEPTED", accepted}, {"READY", ready}}};
    for (const auto& [code, ids] : sections) {
        QStringList list;
        for (const char* id : ids)
            list << QString::fromLatin1(id);
        lines << QString::fromLatin1(code) + QStringLiteral(": ") + list.join(u',') + QStringLiteral(" / ") +
                     list.join(u',');
    }
    return lines.join(u'\n');
}

// The detail screen a card opened: with no navigator above the board it opens as a window.
struct BoardWindows
{
    static OrderDetailScreen* detail()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* screen = qobject_cast<OrderDetailScreen*>(widget); screen && screen->isVisible())
                return screen;
        }
        return nullptr;
    }
};

} // namespace

class OrdersBoardTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR)); }

    // An order goes through the board: accepted with 20 minutes, marked ready and handed over;
    // another is rejected with a reason.
    void ordersMoveThroughTheBoard()
    {
        HomeRig rig;
        LiveOrders live;
        live.orders = {orderJson("o-1", "101", "PLACED"), orderJson("o-2", "102", "PLACED"),
                       orderJson("o-3", "103", "ACCEPTED")};
        live.install(rig.server);
        HomeScreen& home = rig.open({1400, 900});
        QVERIFY(rig.known());
        auto* page = home.findChild<OrdersPage*>();
        QTRY_COMPARE(sectionCount(page, "PLACED"), QStringLiteral("2"));
        QCOMPARE(sectionCount(page, "ACCEPTED"), QStringLiteral("1"));
        QCOMPARE(sectionCount(page, "READY"), QStringLiteral("0"));
        QVERIFY(page->findChild<QLabel*>("empty-READY")->isVisible());

        // Accept with 20 minutes.
        cardOf(page, "o-1")->findChild<QAbstractButton*>("accept-button")->click();
        QDialog* prep = nullptr;
        QTRY_VERIFY((prep = openDialog("prep-dialog")));
        prep->findChild<QAbstractButton*>("prep-chip-20")->click();
        prep->findChild<QAbstractButton*>("prep-confirm")->click();
        QTRY_COMPARE(rig.server.count("POST", "/orders/o-1/accept"), 1);
        QCOMPARE(rig.server.requests("POST", "/orders/o-1/accept").first().object()["prepMinutes"].toInt(), 20);
        QTRY_COMPARE(sectionCount(page, "ACCEPTED"), QStringLiteral("2"));

        // Reject with a reason.
        cardOf(page, "o-2")->findChild<QAbstractButton*>("reject-button")->click();
        QDialog* reject = nullptr;
        QTRY_VERIFY((reject = openDialog("reject-dialog")));
        reject->findChild<QAbstractButton*>("reject-reason-BUSY")->click();
        reject->findChild<QAbstractButton*>("reject-confirm")->click();
        QTRY_COMPARE(rig.server.count("POST", "/orders/o-2/reject"), 1);
        QCOMPARE(rig.server.requests("POST", "/orders/o-2/reject").first().object()["reasonCode"].toString(),
                 QStringLiteral("BUSY"));
        QTRY_COMPARE(sectionCount(page, "PLACED"), QStringLiteral("0"));
        QVERIFY(page->findChild<QLabel*>("empty-PLACED")->isVisible());

        // Ready, then handed over.
        cardOf(page, "o-3")->findChild<QAbstractButton*>("ready-button")->click();
        QTRY_COMPARE(rig.server.count("POST", "/orders/o-3/ready"), 1);
        QTRY_COMPARE(sectionCount(page, "READY"), QStringLiteral("1"));
        QAbstractButton* handOver = nullptr;
        QTRY_VERIFY((handOver = cardOf(page, "o-3")->findChild<QAbstractButton*>("complete-button-o-3")));
        handOver->click();
        QTRY_COMPARE(rig.server.count("POST", "/orders/o-3/complete"), 1);
        QTRY_VERIFY(!cardOf(page, "o-3"));
        QCOMPARE(sectionCount(page, "ACCEPTED"), QStringLiteral("1"));
    }

    // Each section shows its orders in the controller's order, every card on screen at the
    // section's width, after the first build and after polls that add, move and remove orders.
    void sectionsShowTheOrdersInOrder()
    {
        HomeRig rig;
        LiveOrders live;
        live.orders = {orderJson("o-1", "101", "PLACED"), orderJson("o-2", "102", "PLACED"),
                       orderJson("o-3", "103", "ACCEPTED"), orderJson("o-4", "104", "ACCEPTED"),
                       orderJson("o-5", "105", "READY")};
        live.install(rig.server);
        HomeScreen& home = rig.open({1400, 900});
        QVERIFY(rig.known());
        auto* page = home.findChild<OrdersPage*>();
        QTRY_VERIFY(cardOf(page, "o-5"));
        QTRY_VERIFY(!home.rebuildPending());
        QTRY_COMPARE(sectionsShown(page, home.orders()), sectionsExpected({"o-1", "o-2"}, {"o-3", "o-4"}, {"o-5"}));

        QJsonObject moved = live.orders[2].toObject();
        moved["status"] = "READY";
        live.orders[2] = moved;
        live.orders.removeAt(3);
        live.orders.prepend(orderJson("o-0", "100", "PLACED"));
        live.orders.append(orderJson("o-6", "106", "ACCEPTED"));
        QTRY_VERIFY(cardOf(page, "o-6"));
        QTRY_VERIFY(!home.rebuildPending());
        QTRY_COMPARE(sectionsShown(page, home.orders()),
                     sectionsExpected({"o-0", "o-1", "o-2"}, {"o-6"}, {"o-3", "o-5"}));
    }

    // A rebuild that brings nothing new to the board (another answer of the home) lays none of its
    // sections out again.
    void aRebuildWithNothingNewLaysNothingOut()
    {
        HomeRig rig;
        LiveOrders live;
        live.orders = {orderJson("o-1", "101", "PLACED"), orderJson("o-2", "102", "ACCEPTED"),
                       orderJson("o-3", "103", "READY")};
        live.install(rig.server);
        HomeScreen& home = rig.open({1400, 900});
        QVERIFY(rig.known());
        auto* page = home.findChild<OrdersPage*>();
        QTRY_VERIFY(cardOf(page, "o-3"));
        QTRY_VERIFY(!home.rebuildPending());
        drainPostedEvents();

        struct LayoutRequests : QObject
        {
            int count = 0;
            bool eventFilter(QObject*, QEvent* event) override
            {
                count += event->type() == QEvent::LayoutRequest ? 1 : 0;
                return false;
            }
        } requests;
        for (const char* status : {"PLACED", "ACCEPTED", "READY"})
            page->findChild<QWidget*>(QStringLiteral("orders-section-") + status)->installEventFilter(&requests);
        page->rebuild();
        drainPostedEvents();
        QCOMPARE(requests.count, 0);
        QCOMPARE(sectionsShown(page, home.orders()), sectionsExpected({"o-1"}, {"o-2"}, {"o-3"}));
    }

    // A long section makes its first cards at once and the others as the board scrolls to them;
    // its count tells every order from the start.
    void cardsAreMadeAsTheBoardScrolls()
    {
        HomeRig rig;
        QJsonArray orders;
        for (int i = 0; i < 40; ++i)
            orders.append(
                orderJson(QStringLiteral("o-%1").arg(i, 2, 10, QLatin1Char('0')), QString::number(100 + i), "PLACED"));
        rig.setOrders(orders);
        HomeScreen& home = rig.open({1400, 900});
        QVERIFY(rig.known());
        auto* page = home.findChild<OrdersPage*>();
        QTRY_COMPARE(sectionCount(page, "PLACED"), QStringLiteral("40"));
        QTRY_VERIFY(!home.rebuildPending());
        auto* section = page->findChild<QWidget*>(QStringLiteral("orders-section-PLACED"));
        QTRY_VERIFY(section->isVisible());
        const QList<OrderCard*> made = section->findChildren<OrderCard*>();
        QVERIFY2(made.size() > 0 && made.size() < 40, qPrintable(QString::number(made.size())));
        QScrollArea* scroll = nullptr;
        for (QWidget* up = section; up && !scroll; up = up->parentWidget())
            scroll = qobject_cast<QScrollArea*>(up);
        QVERIFY(scroll);
        // The cards made at first fill the section's view: none is missing from the first screen.
        int lowest = 0;
        for (OrderCard* card : made)
            lowest = std::max(lowest, card->mapTo(scroll->viewport(), QPoint(0, card->height())).y());
        QVERIFY2(lowest >= scroll->viewport()->height(),
                 qPrintable(QStringLiteral("%1 < %2").arg(lowest).arg(scroll->viewport()->height())));
        QScrollBar* bar = scroll->verticalScrollBar();
        QTRY_VERIFY((bar->setValue(bar->maximum()), section->findChildren<OrderCard*>().size() == 40));
        QString shown;
        QTRY_VERIFY2(sectionsComplete(shown = sectionsShown(page, home.orders())), qPrintable(shown));
    }

    // The board's first frame holds the cards its views show, and a card or two below each: the
    // others are made after it, below, while the pointer rests on a card; nothing of that frame
    // moves when they come, in the wide board's columns and in the narrow board's one list.
    void cardsBelowTheViewComeAfterTheFirstFrame_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("wide") << 1400;
        QTest::newRow("narrow") << 900;
    }

    void cardsBelowTheViewComeAfterTheFirstFrame()
    {
        QFETCH(int, width);
        HomeRig rig;
        QJsonArray orders;
        for (int i = 0; i < 60; ++i) {
            const char* status = i % 3 == 0 ? "PLACED" : i % 3 == 1 ? "ACCEPTED" : "READY";
            orders.append(
                orderJson(QStringLiteral("o-%1").arg(i, 2, 10, QLatin1Char('0')), QString::number(100 + i), status));
        }
        rig.setOrders(orders);

        // At the first paint of a card: where each card made stands in the window, and how many lie
        // wholly below their view.
        struct FirstFrame : QObject
        {
            QWidget* root = nullptr;
            std::optional<QHash<QString, QRect>> places;
            int below = 0;
            bool eventFilter(QObject* watched, QEvent* event) override
            {
                if (event->type() != QEvent::Paint || places || !watched->inherits("velmora::OrderCard"))
                    return false;
                places.emplace();
                for (OrderCard* card : root->findChildren<OrderCard*>()) {
                    places->insert(card->order().id, QRect(card->mapTo(root, QPoint()), card->size()));
                    QScrollArea* scroll = nullptr;
                    for (QWidget* up = card; up && !scroll; up = up->parentWidget())
                        scroll = qobject_cast<QScrollArea*>(up);
                    below += card->mapTo(scroll->viewport(), QPoint()).y() >= scroll->viewport()->height() ? 1 : 0;
                }
                return false;
            }
        } first;
        QCoreApplication::instance()->installEventFilter(&first);
        HomeScreen& home = rig.open({width, 800});
        first.root = &home;
        QVERIFY(rig.known());
        QTRY_VERIFY(first.places);
        QCoreApplication::instance()->removeEventFilter(&first);
        auto* page = home.findChild<OrdersPage*>();
        const int views = width >= OrdersPage::wideFrom ? 3 : 1;
        QVERIFY2(first.below <= 2 * views, qPrintable(QStringLiteral("%1 cards below").arg(first.below)));
        // The pointer rests on the first card shown.
        OrderCard* aimed = cardOf(page, "o-00");
        QVERIFY(aimed);
        QTest::mouseMove(aimed, aimed->rect().center());

        QTRY_VERIFY(page->findChildren<OrderCard*>().size() > first.places->size());
        QTRY_VERIFY(!home.rebuildPending());
        drainPostedEvents();
        QStringList moved;
        for (auto at = first.places->cbegin(); at != first.places->cend(); ++at) {
            OrderCard* card = cardOf(page, at.key());
            if (!card || QRect(card->mapTo(&home, QPoint()), card->size()) != at.value())
                moved << at.key();
        }
        QVERIFY2(moved.isEmpty(), qPrintable(moved.join(u',')));
    }

    // While a new order rings the New header carries the Stop chip; the sound status is on its
    // own line then, and in the narrow header otherwise.
    void stopChipAndSoundStatus()
    {
        HomeRig rig;
        rig.setOrders({orderJson("o-1", "101", "PLACED")});
        HomeScreen& home = rig.open({900, 800});
        QVERIFY(rig.known());
        auto* page = home.findChild<OrdersPage*>();
        QAbstractButton* stop = nullptr;
        QTRY_VERIFY((stop = page->findChild<QAbstractButton*>("stop-alert")));
        QVERIFY(page->findChild<QWidget*>("sound-status"));
        stop->click();
        QTRY_VERIFY(!page->findChild<QAbstractButton*>("stop-alert"));
        QVERIFY(page->findChild<QWidget*>("sound-status"));
        QVERIFY(page->findChild<QAbstractButton*>("test-sound"));
    }

    void errorBannerClearsWithConfirm()
    {
        HomeRig rig;
        LiveOrders live;
        live.orders = {orderJson("o-1", "101", "ACCEPTED")};
        live.install(rig.server);
        rig.server.on("POST", "/orders/{id}/ready", FakeResponse::error(409, "ORDER_STATE"));
        // No timed poll meanwhile: a successful one clears the error by itself.
        rig.ordersTiming = {std::chrono::seconds(60), std::chrono::seconds(60)};
        HomeScreen& home = rig.open({900, 800});
        QVERIFY(rig.known());
        auto* page = home.findChild<OrdersPage*>();
        QTRY_VERIFY(cardOf(page, "o-1"));
        cardOf(page, "o-1")->findChild<QAbstractButton*>("ready-button")->click();
        auto* banner = page->findChild<QWidget*>("orders-error-banner");
        QTRY_VERIFY(banner->isVisible());
        QVERIFY(!page->findChild<QLabel*>("orders-error")->text().isEmpty());
        // The board keeps showing the orders under the banner.
        QVERIFY(cardOf(page, "o-1"));
        page->findChild<QAbstractButton*>("orders-error-confirm")->click();
        QTRY_VERIFY(!banner->isVisible());
    }

    // A board that comes under a pointer at rest is aimed at as much as one the pointer moved over:
    // once the window shows again (a page over it closed) or a dialog over it closed, the card
    // under the pointer stays where it is while an order arrives above it, and the board shows
    // the new order once the pointer leaves. The pointer is put there while nothing of the board
    // can see it.
    void aBoardUnderARestingPointerHoldsStill_data()
    {
        QTest::addColumn<bool>("dialog");
        QTest::newRow("shown again") << false;
        QTest::newRow("a dialog over it closed") << true;
    }
    void aBoardUnderARestingPointerHoldsStill()
    {
        HoldClock hand;
        QFETCH(bool, dialog);
        HomeRig rig;
        LiveOrders live;
        live.orders = {orderJson("o-1", "101", "PLACED")};
        live.install(rig.server);
        HomeScreen& home = rig.open({900, 800});
        QVERIFY(rig.known());
        auto* page = home.findChild<OrdersPage*>();
        QTRY_VERIFY(cardOf(page, "o-1"));
        QTRY_VERIFY(!home.rebuildPending());
        QVERIFY(QTest::qWaitForWindowExposed(&home));
        settleLayouts(&home);
        OrderCard* card = cardOf(page, "o-1");
        const QRect at(card->mapTo(&home, QPoint()), card->size());
        const QPoint rest = home.mapToGlobal(at.center());
        if (dialog) {
            QDialog over(&home);
            over.resize(200, 100);
            over.open();
            QVERIFY(QTest::qWaitForWindowExposed(&over));
            QCursor::setPos(rest);
            QCoreApplication::processEvents();
            over.close();
        } else {
            home.hide();
            QCursor::setPos(rest);
            QCoreApplication::processEvents();
            home.show();
            QVERIFY(QTest::qWaitForWindowExposed(&home));
        }

        live.orders = {orderJson("o-0", "100", "PLACED"), orderJson("o-1", "101", "PLACED")};
        QTRY_VERIFY(home.orders().find("o-0"));
        QTRY_VERIFY(!home.rebuildPending());
        settleLayouts(&home);
        QVERIFY(!cardOf(page, "o-0"));
        QCOMPARE(cardOf(page, "o-1"), card);
        QCOMPARE(QRect(card->mapTo(&home, QPoint()), card->size()), at);
        QVERIFY(page->findChild<QWidget*>("section-waiting-PLACED")->isVisible());

        QTest::mouseMove(&home, QPoint(-20, -20));
        QTRY_COMPARE(sectionsShown(page, home.orders()), sectionsExpected({"o-0", "o-1"}, {}, {}));
    }

    // A board that appears under a pointer at rest while it loads shows its first orders at once:
    // the pointer rested on a board with nothing on it yet. Orders that come after them wait.
    void theFirstOrdersShowUnderARestingPointer()
    {
        HomeRig rig;
        LiveOrders live;
        live.orders = {orderJson("o-1", "101", "PLACED")};
        live.install(rig.server);
        rig.server.holdAll("GET", "/organizations/{id}/orders");
        HomeScreen& home = rig.open({900, 800});
        QVERIFY(QTest::qWaitForWindowExposed(&home));
        QTRY_VERIFY(!rig.server.pending().isEmpty());
        // The orders are asked for before the restaurant is known, and its pages made.
        OrdersPage* page = nullptr;
        QTRY_VERIFY((page = home.findChild<OrdersPage*>()) && page->isVisible());
        QCursor::setPos(page->mapToGlobal(page->rect().center()));
        drainPostedEvents();
        for (const auto& reply : rig.server.pending())
            reply->respond(FakeResponse::json(live.orders));
        QTRY_VERIFY(cardOf(page, "o-1"));
        QTRY_VERIFY(!home.rebuildPending());
        QVERIFY(!page->findChild<QWidget*>("section-waiting-PLACED")->isVisible());
    }

    // While the user aims at an order's Accept, a new order arriving on top, another order leaving
    // and the banner of its cancellation move nothing under the pointer, however long it rests:
    // the press lands on the order aimed at, which the dialog names, and the order that left takes
    // no press. The counts do not wait. Once the pointer has left, the board shows everything in
    // the platform's order. Pointer events go through the window, as the user's do. Nothing rings
    // when the pointer comes: the new order's ringing would move the sound status of the narrow
    // board onto a line of its own, above the cards.
    void cardsHoldStillUnderTheAimingPointer_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("wide") << QSize(1400, 900);
        QTest::newRow("narrow") << QSize(900, 1000);
    }
    void cardsHoldStillUnderTheAimingPointer()
    {
        HoldClock hand;
        QFETCH(QSize, size);
        HomeRig rig;
        LiveOrders live;
        live.orders = {orderJson("o-1", "101", "PLACED"), orderJson("o-2", "102", "PLACED")};
        live.install(rig.server);
        HomeScreen& home = rig.open(size);
        QVERIFY(rig.known());
        auto* page = home.findChild<OrdersPage*>();
        QTRY_VERIFY(cardOf(page, "o-2"));
        // The shop's header and figures in place first.
        QTRY_VERIFY_WITH_TIMEOUT(home.shop()->today().has_value(), 15000);
        home.alerts().stop();
        QTRY_VERIFY(!page->findChild<QAbstractButton*>("stop-alert"));
        QTRY_VERIFY(!home.rebuildPending());
        QVERIFY(QTest::qWaitForWindowExposed(&home));
        settleLayouts(&home);
        QWindow* window = home.windowHandle();
        OrderCard* aimed = cardOf(page, "o-2");
        OrderCard* leaving = cardOf(page, "o-1");
        const QRect aimedAt(aimed->mapTo(&home, QPoint()), aimed->size());
        const QRect leavingAt(leaving->mapTo(&home, QPoint()), leaving->size());
        auto* accept = aimed->findChild<QAbstractButton*>("accept-button");
        const QPoint aim = accept->mapTo(&home, accept->rect().center());
        QTest::mouseMove(&home, aim);

        QJsonObject cancelled = live.orders[0].toObject();
        cancelled["status"] = "CANCELLED";
        QJsonObject later = live.orders[1].toObject();
        const QDateTime respondBy = kHomeNow.addSecs(600);
        later["respondBy"] = respondBy.toString(Qt::ISODate);
        live.orders = {orderJson("o-0", "100", "PLACED"), cancelled, later};
        QTRY_VERIFY(home.orders().find("o-0") && !home.orders().find("o-1"));
        QTRY_VERIFY(!home.rebuildPending());
        const auto held = [&] {
            settleLayouts(&home);
            QVERIFY(!cardOf(page, "o-0"));
            QCOMPARE(cardOf(page, "o-1"), leaving);
            QVERIFY(!leaving->isEnabled());
            QCOMPARE(QRect(leaving->mapTo(&home, QPoint()), leaving->size()), leavingAt);
            QCOMPARE(QRect(aimed->mapTo(&home, QPoint()), aimed->size()), aimedAt);
            QVERIFY(accept->rect().contains(accept->mapFrom(&home, aim)));
            QVERIFY(!page->findChild<QWidget*>("orders-events")->isVisible());
        };
        held();
        if (QTest::currentTestFailed())
            return;
        // The counts and the ringing tell at once; the card aimed at shows the poll's version of its
        // order.
        QCOMPARE(sectionCount(page, "PLACED"), QStringLiteral("2"));
        QVERIFY(page->findChild<QAbstractButton*>("stop-alert"));
        QCOMPARE(textIn(page, "section-waiting-PLACED"), QStringLiteral("\u2066\u200E+1\u2069 waiting"));
        QCOMPARE(aimed->order().respondBy, respondBy);
        QCOMPARE(home.orders().events().size(), 1);

        // However many polls land while the hand is on the pointer, and the cards' clocks tick twice.
        const qsizetype polls = rig.server.count("GET", "/organizations/r-1/orders");
        QSignalSpy ticks(&page->ticker(), &SecondTicker::ticked);
        QTRY_VERIFY_WITH_TIMEOUT(
            rig.server.count("GET", "/organizations/r-1/orders") >= polls + 20 && ticks.size() >= 2, 30000);
        QTRY_VERIFY(!home.rebuildPending());
        held();
        if (QTest::currentTestFailed())
            return;

        // The order that left takes no press.
        const QPoint onLeaving = leaving->findChild<QAbstractButton*>("accept-button")->mapTo(&home, QPoint(10, 10));
        QTest::mouseMove(&home, onLeaving);
        QTest::mousePress(window, Qt::LeftButton, {}, onLeaving);
        QTest::mouseRelease(window, Qt::LeftButton, {}, onLeaving);
        QCoreApplication::processEvents();
        QVERIFY(!openDialog("prep-dialog"));
        QVERIFY(!BoardWindows::detail());

        // The press lands on the order aimed at, which the dialog names with its total.
        QTest::mouseMove(&home, aim);
        held();
        if (QTest::currentTestFailed())
            return;
        QTest::mousePress(window, Qt::LeftButton, {}, aim);
        QTest::mouseRelease(window, Qt::LeftButton, {}, aim);
        QDialog* prep = nullptr;
        QTRY_VERIFY((prep = openDialog("prep-dialog")));
        const QString title = prep->windowTitle();
        QVERIFY2(title.contains(QStringLiteral("\u2066\u200E#102\u2069")) && title.contains(QStringLiteral("2500")),
                 qPrintable(title));
        prep->findChild<QAbstractButton*>("prep-confirm")->click();
        QTRY_COMPARE(rig.server.count("POST", "/orders/o-2/accept"), 1);
        QCOMPARE(rig.server.count("POST", "/orders/o-0/accept") + rig.server.count("POST", "/orders/o-1/accept"), 0);

        // Off the board, what waited shows.
        QTest::mouseMove(&home, QPoint(-20, -20));
        QTRY_COMPARE(sectionsShown(page, home.orders()), sectionsExpected({"o-0"}, {"o-2"}, {}));
        QVERIFY(!cardOf(page, "o-1"));
        QVERIFY(!page->findChild<QWidget*>("section-waiting-PLACED")->isVisible());
        QTRY_VERIFY(page->findChild<QWidget*>("orders-events")->isVisible());
        QVERIFY(page->findChild<QLabel*>("event-orderCancelled-o-1"));
    }

    // On a touch screen the pointer stays where the last tap left it, here on the empty New column.
    // Orders that arrive under it ring and are counted, and the column tells how many wait instead
    // of saying it has none. Once the hand has rested a few seconds the hold ends though the
    // pointer stays, and the orders show; a press in the next half second lands on nothing, one
    // after it opens the order under it.
    void aHoldEndsOnceTheHandRests()
    {
        HoldClock hand;
        HomeRig rig;
        LiveOrders live;
        live.orders = {orderJson("o-1", "101", "ACCEPTED")};
        live.install(rig.server);
        HomeScreen& home = rig.open({1400, 900});
        QVERIFY(rig.known());
        auto* page = home.findChild<OrdersPage*>();
        QTRY_VERIFY(cardOf(page, "o-1"));
        QTRY_VERIFY(!home.rebuildPending());
        QVERIFY(QTest::qWaitForWindowExposed(&home));
        settleLayouts(&home);
        QWindow* window = home.windowHandle();
        auto* empty = page->findChild<QLabel*>("empty-PLACED");
        QVERIFY(empty->isVisible());
        const QPoint tap = empty->mapTo(&home, empty->rect().center());
        QCursor::setPos(home.mapToGlobal(tap));
        QTest::mouseMove(window, tap);
        QTest::mouseClick(window, Qt::LeftButton, {}, tap);
        rig.alerts.sound().played.clear();

        live.orders = {orderJson("o-2", "102", "PLACED"), orderJson("o-3", "103", "PLACED"),
                       orderJson("o-1", "101", "ACCEPTED")};
        QTRY_VERIFY(home.orders().find("o-3"));
        QTRY_VERIFY(!home.rebuildPending());
        settleLayouts(&home);
        QVERIFY(!cardOf(page, "o-2") && !cardOf(page, "o-3"));
        QCOMPARE(sectionCount(page, "PLACED"), QStringLiteral("2"));
        QVERIFY(empty->isVisible());
        QCOMPARE(withoutMarks(empty->text()), QStringLiteral("+2 waiting"));
        QTRY_VERIFY(rig.alerts.sound().played.contains(AlertTone::newOrder));

        hand.letTheHandRest();
        QTRY_COMPARE(sectionsShown(page, home.orders()), sectionsExpected({"o-2", "o-3"}, {"o-1"}, {}));
        QVERIFY(!empty->isVisible());
        settleLayouts(&home);
        OrderCard* card = cardOf(page, "o-2");
        const QPoint onCard = card->mapTo(&home, QPoint(card->width() / 2, 12));
        QTest::mouseClick(window, Qt::LeftButton, {}, onCard);
        QCoreApplication::processEvents();
        QVERIFY(!BoardWindows::detail());
        hand.letItSettle();
        QTest::mouseClick(window, Qt::LeftButton, {}, onCard);
        OrderDetailScreen* detail = nullptr;
        QTRY_VERIFY((detail = BoardWindows::detail()));
        QVERIFY(detail->findChild<QLabel*>("detail-title")->text().contains("102"));
        delete detail;
    }

    // A card opens on the release of a press made on it, also when a rebuild moved it meanwhile;
    // a release on a card the press was not made on opens nothing.
    void aTapBelongsToTheCardPressed()
    {
        HomeRig rig;
        LiveOrders live;
        live.orders = {orderJson("o-1", "101", "ACCEPTED"), orderJson("o-2", "102", "ACCEPTED")};
        live.install(rig.server);
        HomeScreen& home = rig.open({1400, 900});
        QVERIFY(rig.known());
        auto* page = home.findChild<OrdersPage*>();
        QTRY_VERIFY(cardOf(page, "o-2"));
        QVERIFY(QTest::qWaitForWindowExposed(&home));
        QTRY_VERIFY(!home.rebuildPending());
        settleLayouts(&home);
        QWindow* window = home.windowHandle();
        OrderCard* first = cardOf(page, "o-1");
        OrderCard* second = cardOf(page, "o-2");
        const QPoint onFirst = first->mapTo(&home, QPoint(first->width() / 2, 12));
        const QPoint onSecond = second->mapTo(&home, QPoint(second->width() / 2, 12));
        // Pressed on the first, released on the second: neither opens.
        QTest::mousePress(window, Qt::LeftButton, {}, onFirst);
        QTest::mouseMove(window, onSecond);
        QTest::mouseRelease(window, Qt::LeftButton, {}, onSecond);
        QVERIFY(!BoardWindows::detail());
        // Pressed on the second, which then moves away: the release opens the second.
        QTest::mousePress(window, Qt::LeftButton, {}, onSecond);
        second->move(second->pos() + QPoint(0, second->height() + 40));
        QTest::mouseRelease(window, Qt::LeftButton, {}, onSecond);
        OrderDetailScreen* detail = nullptr;
        QTRY_VERIFY((detail = BoardWindows::detail()));
        QCOMPARE(detail->findChild<QLabel*>("detail-title")->text().contains("102"), true);
        delete detail;
    }

    // At every width the board takes (its three columns from the narrowest wide window on, its one
    // column below that), no text of it is cut, in any language: the order cards' headers among
    // them, with a table's long label, a new order's age and an order in preparation.
    void nothingCutAtTheBoardsWidths_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("width");
        for (const char* code : {"ar", "fr", "en"}) {
            for (const int width : {HomeScreen::wideFrom, 1366, 900})
                QTest::addRow("%s-%d", code, width) << QString::fromLatin1(code) << width;
        }
    }
    void nothingCutAtTheBoardsWidths()
    {
        QFETCH(QString, code);
        QFETCH(int, width);
        ThemedHomeRig rig(code, VmBrightness::light);
        QJsonObject table = orderJson("o-table", "4190", "PLACED");
        table.remove("respondBy");
        table.insert("type", "TABLE");
        table.insert("tableLabel", "Terrasse 12");
        table.insert("source", "QR");
        table.insert("placedAt", kHomeNow.addSecs(-10 * 60).toString(Qt::ISODate));
        QJsonObject preparing = orderJson("o-preparing", "4191", "ACCEPTED");
        preparing.insert("type", "DELIVERY");
        preparing.insert("estimatedReadyAt", kHomeNow.addSecs(12 * 60).toString(Qt::ISODate));
        QJsonArray poll{table, preparing};
        for (const QJsonValue& order : demoOrderPoll(kHomeNow, 10))
            poll.append(order);
        rig.setOrders(poll);
        HomeScreen& home = rig.open({width, 768});
        QVERIFY(rig.known());
        auto* page = home.findChild<OrdersPage*>();
        QTRY_VERIFY(cardOf(page, "o-table") && cardOf(page, "o-preparing"));
        QTRY_VERIFY_WITH_TIMEOUT(home.shop()->today().has_value(), 15000);
        QTRY_VERIFY(!home.rebuildPending());
        QVERIFY(QTest::qWaitForWindowExposed(&home));
        QCOMPARE(page->isWide(), width >= HomeScreen::wideFrom);
        QVERIFY(saveScreen(&home, QStringLiteral("home_orders_%1_%2").arg(width).arg(code)));
    }

    // At 900 px the floating navigation lies over the bottom of the board: every new order's
    // Reject button, scrolled just into view as the user brings it up, stands above the bar.
    void theFloatingBarCoversNoCardsButtons_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("ar") << "ar";
        QTest::newRow("fr") << "fr";
    }
    void theFloatingBarCoversNoCardsButtons()
    {
        QFETCH(QString, code);
        ThemedHomeRig rig(code, VmBrightness::light);
        rig.setOrders({orderJson("o-1", "101", "PLACED"), orderJson("o-2", "102", "PLACED"),
                       orderJson("o-3", "103", "PLACED"), orderJson("o-4", "104", "PLACED"),
                       orderJson("o-5", "105", "ACCEPTED")});
        HomeScreen& home = rig.open({900, 700});
        QVERIFY(rig.known());
        auto* page = home.findChild<OrdersPage*>();
        QTRY_VERIFY(!page->findChildren<OrderCard*>().isEmpty());
        QTRY_VERIFY(!home.rebuildPending());
        // The cards are where the layouts put them.
        settleLayouts(&home);
        QVERIFY(!page->isWide());
        auto* bar = home.findChild<FloatingNav*>();
        QVERIFY(bar->isVisible());
        const QRect barArea(bar->mapTo(&home, QPoint()), bar->size());
        auto* scroll = page->findChild<QScrollArea*>();
        const QList<QAbstractButton*> rejects = page->findChildren<QAbstractButton*>(QStringLiteral("reject-button"));
        QCOMPARE(rejects.size(), 4);
        for (QAbstractButton* reject : rejects) {
            scroll->ensureWidgetVisible(reject, 0, 0);
            QCoreApplication::processEvents();
            const QRect shown(reject->mapTo(&home, QPoint()), reject->size());
            QVERIFY2(home.rect().contains(shown), qPrintable(reject->parentWidget()->objectName()));
            // Its last row may touch the bar's first: the view ends where the bar begins.
            QVERIFY2(shown.bottom() <= barArea.top(), qPrintable(QStringLiteral("%1,%2 %3x%4 under the bar at %5")
                                                                     .arg(shown.x())
                                                                     .arg(shown.y())
                                                                     .arg(shown.width())
                                                                     .arg(shown.height())
                                                                     .arg(barArea.y())));
        }
        QVERIFY(saveScreen(&home, QStringLiteral("home_orders_900_") + code));
    }

    void screens_data() { addScreenRows(); }
    void screens()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        ThemedHomeRig rig(code, brightness);
        rig.setRestaurants({restaurantJson("r-1", QStringLiteral("مطعم الأصالة"), {"OWNER"}, "Restaurant El Assala"),
                            restaurantJson("r-2", QStringLiteral("بيتزا الجزائر"), {"OWNER"}, "Pizza d'Alger")});
        rig.setOrders(demoOrderPoll(kHomeNow, 10));
        for (const QSize size : {QSize(1440, 900), QSize(820, 900)}) {
            HomeScreen& home = rig.open(size);
            QVERIFY(rig.known());
            auto* page = home.findChild<OrdersPage*>();
            QTRY_VERIFY(!page->findChildren<OrderCard*>().isEmpty());
            QTRY_VERIFY(page->findChild<QAbstractButton*>("stop-alert"));
            const QString form = size.width() >= 1180 ? QStringLiteral("wide") : QStringLiteral("narrow");
            // The side bar's title is one line, cut with an ellipsis when the name is longer: by design.
            QVERIFY(saveScreen(&home, QStringLiteral("home_orders_%1_%2").arg(form, QTest::currentDataTag()),
                               {"side-title"}));

            // Pointed at: a new order waits, counted, and the order that left stays faded.
            const QList<Order> placed = home.orders().byStatus(OrderStatus::placed);
            const QList<Order> preparing = home.orders().byStatus(OrderStatus::accepted);
            QVERIFY(!placed.isEmpty() && !preparing.isEmpty());
            OrderCard* aimed = cardOf(page, placed.first().id);
            QTest::mouseMove(&home, aimed->mapTo(&home, QPoint(aimed->width() / 2, 12)));
            QJsonArray poll{orderJson("o-new", "120", "PLACED")};
            for (const QJsonValue& order : demoOrderPoll(kHomeNow, 10)) {
                QJsonObject changed = order.toObject();
                if (changed["id"].toString() == preparing.first().id)
                    changed["status"] = "CANCELLED";
                poll.append(changed);
            }
            rig.setOrders(poll);
            QTRY_VERIFY(home.orders().find("o-new"));
            QTRY_VERIFY(!home.rebuildPending());
            QVERIFY(!cardOf(page, "o-new"));
            QVERIFY(saveScreen(&home, QStringLiteral("home_orders_held_%1_%2").arg(form, QTest::currentDataTag()),
                               {"side-title"}));
            rig.home.reset();
            rig.setOrders(demoOrderPoll(kHomeNow, 10));
        }
    }
};

QTEST_MAIN(OrdersBoardTest)
#include "orders_board_test.moc"
