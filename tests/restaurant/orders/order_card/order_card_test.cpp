#include "tests/restaurant/orders/order_card/board_rig.h"
#include "tests/support/drain_events.h"
#include "tests/support/figure_sign_side.h"
#include "tests/support/screens.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/ui/elided_text.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/ticking_label.h"
#include "velmora_restaurant/orders/ui/answer_dialogs.h"
#include "velmora_restaurant/orders/ui/card_footer.h"
#include "velmora_restaurant/orders/ui/card_header.h"
#include "velmora_restaurant/orders/ui/countdown.h"
#include "velmora_restaurant/orders/ui/order_actions.h"
#include "velmora_restaurant/orders/ui/order_card.h"
#include "velmora_restaurant/orders/ui/order_detail_screen.h"
#include "velmora_restaurant/orders/ui/order_tag.h"
#include "velmora_restaurant/orders/ui/orders_section.h"
#include "velmora_restaurant/orders/ui/prep_timer.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

QString plain(QString text)
{
    return withoutMarks(text);
}

template <class W> W* child(QWidget* parent, const QString& key)
{
    return parent->findChild<W*>(key);
}

// A widget the user can see and use.
bool shown(QWidget* widget)
{
    return widget && widget->isVisibleTo(widget->window());
}

// `text` without direction marks or spaces of any kind.
QString squeezed(const QString& text)
{
    QString kept;
    for (const QChar c : withoutMarks(text)) {
        if (!c.isSpace())
            kept += c;
    }
    return kept;
}

// The texts `part` draws, as they read on its screen, squeezed. Runs side by side make one line
// whatever their fonts: a number in a larger font keeps the line of the tag beside it.
QString readOn(QWidget* part)
{
    const QList<DrawnText> drawn = drawnTexts(part);
    QList<DrawnText> runs = drawn;
    for (DrawnText& run : runs) {
        for (const DrawnText& beside : drawn) {
            if (beside.box.top() < run.box.bottom() && run.box.top() < beside.box.bottom())
                run.baseline = std::min(run.baseline, beside.baseline);
        }
    }
    return squeezed(readText(runs, part->isRightToLeft()));
}

// A board column of cards for the orders `ids` of the board, in that order, shown like the page
// shows them. Ready when every one of them is on the board and the column is on screen.
struct Column
{
    QWidget page;
    QList<OrderCard*> cards;
    bool ready{true};

    Column(BoardRig& rig, const QStringList& ids, OrderCard::Options options, int width = 380,
           const OrderCard::CountdownFactory& countdown = {})
    {
        page.setAutoFillBackground(true);
        auto* layout = new QVBoxLayout(&page);
        layout->setContentsMargins(12, 12, 12, 12);
        layout->setSpacing(12);
        for (const QString& id : ids) {
            const std::optional<Order> order = rig.orders->find(id);
            if (!order) {
                ready = false;
                continue;
            }
            cards.append(new OrderCard(*rig.orders, rig.locale, rig.ticker, *order, options, countdown));
            layout->addWidget(cards.last());
        }
        layout->addStretch(1);
        page.resize(width, std::max({200, page.sizeHint().height(), layout->totalHeightForWidth(width)}));
        page.show();
        ready = QTest::qWaitForWindowExposed(&page) && ready;
    }

    OrderCard* card(const QString& id) const
    {
        for (OrderCard* c : cards) {
            if (c->order().id == id)
                return c;
        }
        return nullptr;
    }
};

// The widgets painted, and those asked to lay out their content again, while it lives.
struct PaintLog : QObject
{
    QList<const QObject*> painted;
    QList<const QObject*> laidOut;

    PaintLog() { QCoreApplication::instance()->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !painted.contains(watched))
            painted.append(watched);
        if (event->type() == QEvent::LayoutRequest && !laidOut.contains(watched))
            laidOut.append(watched);
        return false;
    }
};

// The widgets of `card` that it does not show, by name (class when unnamed), in alphabetical order.
QString hiddenParts(const OrderCard* card)
{
    QStringList hidden;
    for (const QWidget* part : card->findChildren<QWidget*>()) {
        // A prep timer writes its time once the order has an estimate.
        if (part->parentWidget()->inherits("velmora::PrepTimer"))
            continue;
        if (!part->isVisibleTo(card))
            hidden.append(part->objectName().isEmpty() ? QString::fromLatin1(part->metaObject()->className())
                                                       : part->objectName());
    }
    hidden.sort();
    return hidden.join(QStringLiteral(", "));
}

// The orders of the screens: a new delivery with many lines, a table's order from its QR code with
// a guest and a time, a delivery under way that no driver took, one ready for the restaurant's
// driver and a ready takeaway.
void serveTheScreensOrders(BoardRig& rig)
{
    const QJsonObject longLines = with(orderJson("o-05", "PLACED", "DELIVERY", 30),
                                       {{"delivery", QJsonObject{{"distanceKm", 4.2}}}, {"respondReminded", true}});
    QJsonArray lines = longLines.value("lines").toArray();
    for (int i = 3; i <= 6; ++i)
        lines.append(QJsonObject{{"lineId", i},
                                 {"itemId", "item" + QString::number(i)},
                                 {"name", QJsonObject{{"ar", "بوراك بالجبن"}, {"fr", "Bourek au fromage"}}},
                                 {"quantity", i}});
    rig.serve({with(longLines, {{"lines", lines}}),
               with(orderJson("o-01", "PLACED", "TABLE", 600),
                    {{"tableLabel", "12"},
                     {"source", "QR"},
                     {"guestName", "Amina"},
                     {"scheduledFor", kBoardNow.addSecs(2 * 3600).toString(Qt::ISODate)}}),
               with(orderJson("o-02", "ACCEPTED", "DELIVERY"),
                    {{"estimatedReadyAt", kBoardNow.addSecs(8 * 60).toString(Qt::ISODate)},
                     {"autoAccepted", true},
                     {"driver", QJsonObject{{"status", "NO_DRIVER"}, {"onlineDrivers", 3}}}}),
               with(orderJson("o-03", "READY", "DELIVERY"),
                    {{"driver", QJsonObject{{"kind", "OWN"}, {"status", "SEARCHING"}}}}),
               orderJson("o-04", "READY")});
}

void click(QWidget* widget)
{
    QVERIFY2(widget, "no such control");
    QVERIFY2(widget->isEnabled(), qPrintable(widget->objectName() + " is disabled"));
    QTest::mouseClick(widget, Qt::LeftButton);
}

} // namespace

class OrderCardTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        // Dialogs and opened screens left by a failed test.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<QDialog*>(w) || qobject_cast<OrderDetailScreen*>(w))
                delete w;
        }
    }

    void content_data()
    {
        QTest::addColumn<QJsonObject>("json");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("tag");        // key=text of the header tag
        QTest::addColumn<bool>("ago");           // the age and pay text shows
        QTest::addColumn<QString>("badge");      // the stuck badge, empty: none
        QTest::addColumn<bool>("noDriver");      // the no-driver banner shows
        QTest::addColumn<QString>("driverLine"); // empty: none
        QTest::addColumn<int>("offer");

        const QJsonObject delivery = orderJson("o-01", "READY", "DELIVERY");
        using Offer = OrderActions::Offer;
        QTest::newRow("placed, narrow") << with(orderJson("o-01", "PLACED"), {{"respondReminded", true}}) << false
                                        << "#1001"
                                        << "type-tag-o-01=Pickup" << true << "Waiting for your reply" << false << ""
                                        << int(Offer::answer);
        QTest::newRow("placed with deadline, desk: no age")
            << with(orderJson("o-01", "PLACED", "DELIVERY"),
                    {{"respondBy", kBoardNow.addSecs(120).toString(Qt::ISODate)}})
            << true << "#1001"
            << "source-tag-o-01=Velmora" << false << "" << false << "" << int(Offer::answer);
        QTest::newRow("table without label, desk")
            << orderJson("o-01", "PLACED", "TABLE") << true << "#1001"
            << "source-tag-o-01=In-house" << true << "" << false << "" << int(Offer::answer);
        QTest::newRow("table with label from QR")
            << with(orderJson("o-01", "ACCEPTED", "TABLE"), {{"tableLabel", "T7"}, {"source", "QR"}}) << false
            << "#1001 · Preparing"
            << "table-tag=From table T7" << false << "" << false << "" << int(Offer::prepare);
        QTest::newRow("accepted, desk: number only, late badge")
            << with(orderJson("o-01", "ACCEPTED"), {{"prepLateNotified", true}}) << true << "#1001"
            << "source-tag-o-01=Velmora" << false << "Late" << false << "" << int(Offer::prepare);
        QTest::newRow("accepted delivery without driver")
            << with(orderJson("o-01", "ACCEPTED", "DELIVERY"),
                    {{"driver", QJsonObject{{"status", "NO_DRIVER"}, {"onlineDrivers", 0}}}})
            << false << "#1001 · Preparing"
            << "type-tag-o-01=Delivery" << false << "" << true << "" << int(Offer::prepare);
        QTest::newRow("delivery without driver block: no banner")
            << orderJson("o-01", "ACCEPTED", "DELIVERY") << false << "#1001 · Preparing"
            << "type-tag-o-01=Delivery" << false << "" << false << "" << int(Offer::prepare);
        QTest::newRow("ready platform delivery: driver line, no buttons")
            << with(delivery, {{"driver", QJsonObject{{"name", "Yacine"}, {"status", "ASSIGNED"}}}}) << false << "#1001"
            << "type-tag-o-01=Delivery" << true << "" << false << "Driver: Yacine" << int(Offer::none);
        QTest::newRow("ready own delivery")
            << with(delivery, {{"driver", QJsonObject{{"kind", "OWN"}, {"status", "SEARCHING"}}}}) << false << "#1001"
            << "type-tag-o-01=Delivery" << true << "" << false << "Delivery by the restaurant driver"
            << int(Offer::ownOut);
        QTest::newRow("own driver on the way")
            << with(orderJson("o-01", "PICKED_UP", "DELIVERY"),
                    {{"driver", QJsonObject{{"kind", "OWN"}, {"status", "PICKED_UP"}}}})
            << false << "#1001"
            << "type-tag-o-01=Delivery" << true << "" << false << "On the way with the restaurant driver"
            << int(Offer::ownDelivered);
        QTest::newRow("ready pickup") << orderJson("o-01", "READY") << false << "#1001"
                                      << "type-tag-o-01=Pickup" << true << "" << false << "" << int(Offer::complete);
    }

    void content()
    {
        QFETCH(QJsonObject, json);
        QFETCH(bool, compact);
        QFETCH(QString, number);
        QFETCH(QString, tag);
        QFETCH(bool, ago);
        QFETCH(QString, badge);
        QFETCH(bool, noDriver);
        QFETCH(QString, driverLine);
        QFETCH(int, offer);

        BoardRig rig;
        rig.serve({json});
        QVERIFY(rig.refresh());
        Column column(rig, {"o-01"}, {compact, true});
        QVERIFY(column.ready);
        OrderCard* card = column.card("o-01");
        QVERIFY(card);
        QCOMPARE(card->objectName(), QStringLiteral("order-o-01"));

        // The header draws the number, the tag and the age itself, as one widget.
        auto* header = card->findChild<CardHeader*>();
        QVERIFY(shown(header));
        QCOMPARE(plain(header->number()), number);
        const QStringList tagParts = tag.split('=');
        QCOMPARE(header->tagKey(), tagParts.at(0));
        QCOMPARE(plain(header->tag().text), tagParts.at(1));
        QCOMPARE(header->age(), ago ? QStringLiteral("1 min ago · Cash") : QString());
        QCOMPARE(readOn(header), squeezed(number + tagParts.at(1) + (ago ? "1 min ago · Cash" : "")));
        QVERIFY(!header->isElided());
        auto* stuck = child<OrderTag>(card, "stuck-badge-o-01");
        QCOMPARE(shown(stuck), !badge.isEmpty());
        if (!badge.isEmpty())
            QCOMPARE(stuck->text(), badge);
        QCOMPARE(shown(child<QWidget>(card, "no-driver-o-01")), noDriver);
        if (noDriver) {
            QCOMPARE(child<QLabel>(card, "no-driver-text-o-01")->text(), QStringLiteral("No connected driver nearby"));
            QVERIFY(shown(child<QPushButton>(card, "retry-dispatch-o-01")));
        }
        auto* driver = child<ElidedText>(card, "driver-o-01");
        QCOMPARE(shown(driver), !driverLine.isEmpty());
        if (!driverLine.isEmpty())
            QCOMPARE(driver->text(), driverLine);
        auto* actions = card->findChild<OrderActions*>();
        QCOMPARE(actions ? int(actions->offer()) : int(OrderActions::Offer::none), offer);
        QCOMPARE(shown(actions), offer != int(OrderActions::Offer::none));
        // A new order's bottom line: how far it goes (or how it is paid, at the desk) and its total.
        auto* footer = card->findChild<CardFooter*>();
        QCOMPARE(shown(footer), json.value("status") == "PLACED");
        if (shown(footer)) {
            QCOMPARE(footer->totalKey(), QStringLiteral("total-o-01"));
            QCOMPARE(squeezed(footer->total()), QStringLiteral("1800DA"));
            QVERIFY(!footer->isElided());
            // At the desk, the order's type leads the line.
            QCOMPARE(footer->tagKey(), compact ? QStringLiteral("type-tag-o-01") : QString());
            const QString type = footer->tag() ? footer->tag()->text : QString();
            QCOMPARE(readOn(footer), squeezed(type + footer->text() + footer->total()));
        }
        // Every widget of a card is styled and laid out with it: it holds only those it shows.
        QCOMPARE(hiddenParts(card), QString());
    }

    // Every widget at the end of the header takes its place and its size there, after the age in
    // reading order, on either screen: none is left without room.
    void headerPlacesEveryEndWidget_data()
    {
        QTest::addColumn<bool>("rtl");
        QTest::newRow("left to right") << false;
        QTest::newRow("right to left") << true;
    }

    void headerPlacesEveryEndWidget()
    {
        QFETCH(bool, rtl);
        CardHeader header;
        header.setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
        const QFont font;
        header.setNumber(QStringLiteral("#1001"), font, Qt::black);
        header.setAge(QStringLiteral("1 min ago"), font, Qt::black);
        QList<QWidget*> ends;
        for (const auto slot : {CardHeader::countdownEnd, CardHeader::timerEnd, CardHeader::muteEnd}) {
            auto* end = new QLabel(QStringLiteral("%1:00").arg(int(slot)), &header);
            header.setEndWidget(slot, end);
            ends.append(end);
        }
        header.resize(600, 40);
        header.refit();
        // Past the number and the age, each widget starts past the one before it.
        int reached = header.fontMetrics().horizontalAdvance(QStringLiteral("#1001 1 min ago"));
        for (QWidget* end : std::as_const(ends)) {
            QCOMPARE(end->size(), end->sizeHint());
            const QRect box = end->geometry();
            const int start = rtl ? header.width() - 1 - box.right() : box.left();
            QVERIFY2(start > reached, qPrintable(end->objectName() + QStringLiteral(" at ") + QString::number(start)));
            reached = start + box.width();
        }
    }

    // A part an order brings later (a guest, a late badge, the driver's line) takes its place
    // among those shown, in the card's order; those it no longer needs hide.
    void partsMadeLaterTakeTheirPlace()
    {
        BoardRig rig;
        rig.serve({orderJson("o-01", "PLACED", "DELIVERY")});
        QVERIFY(rig.refresh());
        Column column(rig, {"o-01"}, {false, true});
        QVERIFY(column.ready);
        OrderCard* card = column.card("o-01");
        QVERIFY(!child<QWidget>(card, "guest-o-01"));
        QVERIFY(!child<QWidget>(card, "driver-o-01"));

        rig.serve({with(orderJson("o-01", "READY", "DELIVERY"),
                        {{"guestName", "Amina"},
                         {"driver", QJsonObject{{"name", "Yacine"}, {"status", "ASSIGNED"}}},
                         {"scheduledFor", kBoardNow.addSecs(3600).toString(Qt::ISODate)}})});
        QVERIFY(rig.refresh());
        card->setOrder(*rig.orders->find("o-01"));
        drainPostedEvents();
        QWidget* items = card->findChildren<ElidedText*>().value(0);
        const QList<QWidget*> parts{items, child<QWidget>(card, "guest-o-01"), child<QWidget>(card, "schedule-tag"),
                                    child<QWidget>(card, "driver-o-01")};
        int above = -1;
        for (QWidget* part : parts) {
            QVERIFY(shown(part));
            const int top = part->mapTo(card, QPoint(0, 0)).y();
            QVERIFY2(top > above, qPrintable(part->objectName()));
            above = top;
        }
        // What only the new order showed is out of sight: its answer buttons and their column, its
        // bottom row (the distance and the total), its mute button; the schedule tags hold the
        // automatic acceptance's beside the time.
        QCOMPARE(hiddenParts(card),
                 QStringLiteral("accept-button, auto-accepted-tag, mute-o-01, reject-button, velmora::CardFooter, "
                                "velmora::OrderActions"));
    }

    void itemsGuestAndSchedule()
    {
        BoardRig rig;
        rig.serve({with(orderJson("o-01", "PLACED", "TABLE"),
                        {{"tableLabel", "T3"}, {"guestName", " Amina "}, {"autoAccepted", true}})});
        QVERIFY(rig.refresh());
        Column column(rig, {"o-01"}, {true, false});
        QVERIFY(column.ready);
        OrderCard* card = column.card("o-01");
        auto* items = card->findChildren<ElidedText*>().value(0);
        QCOMPARE(plain(items->text()),
                 QStringLiteral("Table T3 — Lamb couscous\u00A0×\u00A02 · Chorba frik\u00A0×\u00A01"));
        QCOMPARE(child<ElidedText>(card, "guest-o-01")->text(), QStringLiteral("Guest: Amina"));
        QVERIFY(shown(child<OrderTag>(card, "auto-accepted-tag")));
        QVERIFY(!shown(child<OrderTag>(card, "schedule-tag")));
        // Table with a label: no type tag in the bottom row; no total without showTotal.
        auto* footer = card->findChild<CardFooter*>();
        QVERIFY(shown(footer));
        QCOMPARE(footer->tagKey(), QString());
        QCOMPARE(footer->total(), QString());
        QCOMPARE(readOn(footer), QStringLiteral("Cash"));
    }

    void ringingCardIsMarkedUntilMuted()
    {
        BoardRig rig;
        rig.serve({orderJson("o-01", "PLACED"), orderJson("o-02", "PLACED")});
        QVERIFY(rig.refresh());
        Column column(rig, {"o-01", "o-02"}, {false, true});
        QVERIFY(column.ready);
        OrderCard* card = column.card("o-01");
        QCOMPARE(card->borderColor(), std::optional(rig.theme.theme().colors().brand));
        QCOMPARE(card->borderWidth(), 2.0);
        auto* mute = child<QToolButton>(card, "mute-o-01");
        QVERIFY(shown(mute));
        QCOMPARE(mute->toolTip(), QStringLiteral("Mute this order"));
        click(mute);
        QVERIFY(!rig.tracker.pending().contains("o-01"));
        QTRY_VERIFY(!shown(mute));
        QCOMPARE(card->borderColor(), std::nullopt);
        QCOMPARE(card->borderWidth(), 1.0);
        // The other order still rings.
        QVERIFY(shown(child<QToolButton>(column.card("o-02"), "mute-o-02")));
    }

    void tapAcknowledgesAndOpensTheDetail()
    {
        BoardRig rig;
        rig.serve({orderJson("o-01", "PLACED")});
        QVERIFY(rig.refresh());
        Column column(rig, {"o-01"}, {false, true});
        QVERIFY(column.ready);
        OrderCard* card = column.card("o-01");
        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(card->width() / 2, 20));
        QVERIFY(!rig.tracker.pending().contains("o-01"));
        OrderDetailScreen* detail = nullptr;
        QTRY_VERIFY((detail = BoardRig::openWindow<OrderDetailScreen>()));
        QCOMPARE(detail->orderId(), QStringLiteral("o-01"));
        QVERIFY(!detail->isHistory());
        delete detail;
    }

    void acceptWithTheDefaultTwentyMinutes()
    {
        BoardRig rig;
        rig.serve({orderJson("o-01", "PLACED")});
        rig.answerActions("accept", "ACCEPTED");
        QVERIFY(rig.refresh());
        Column column(rig, {"o-01"}, {false, true});
        QVERIFY(column.ready);
        OrderCard* card = column.card("o-01");
        QCOMPARE(child<QPushButton>(card, "accept-button")->text(), QStringLiteral("Accept · 20 min"));
        click(child<QPushButton>(card, "accept-button"));
        PrepDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = BoardRig::openWindow<PrepDialog>()));
        QVERIFY(child<QPushButton>(dialog, "prep-chip-20")->isChecked());
        click(child<QPushButton>(dialog, "prep-confirm"));
        QTRY_COMPARE(rig.server.count("POST", "/orders/o-01/accept"), 1);
        QCOMPARE(rig.server.requests("POST", "/orders/o-01/accept").at(0).object(), QJsonObject({{"prepMinutes", 20}}));
        // The refreshed board turns the card into a preparing one.
        card->setOrder(*rig.orders->find("o-01"));
        QTRY_COMPARE(rig.orders->find("o-01")->status, OrderStatus::accepted);
        card->setOrder(*rig.orders->find("o-01"));
        QVERIFY(shown(child<QPushButton>(card, "ready-button")));
        QVERIFY(!shown(child<QPushButton>(card, "accept-button")));
    }

    // The dialogs that answer a new order name it in their titles, so the answer goes to the order
    // the user meant: its number, its customer and, for those who see money, its total. Cancelled or
    // closed, they send nothing.
    void answerDialogsNameTheOrder_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("roles");
        QTest::addColumn<QString>("prepTitle");
        QTest::addColumn<QString>("rejectTitle");
        const QString order = QStringLiteral("\u2066\u200E#1001\u2069 · \u2068Karim B.\u2069");
        const QString total = QStringLiteral(" · \u20661800\u2069\u00A0");
        QTest::newRow("en") << "en" << QStringList{"OWNER"} << "Preparation time — Order " + order + total + "DA"
                            << "Reject — Order " + order + total + "DA";
        QTest::newRow("fr") << "fr" << QStringList{"MANAGER"}
                            << "Temps de préparation — Commande " + order + total + "DA"
                            << "Refuser — Commande " + order + total + "DA";
        QTest::newRow("ar") << "ar" << QStringList{"CASHIER"}
                            << QStringLiteral("مدة التحضير — الطلب ") + order + total + QStringLiteral("دج")
                            << QStringLiteral("رفض — الطلب ") + order + total + QStringLiteral("دج");
        QTest::newRow("kitchen: no total")
            << "en" << QStringList{"KITCHEN"} << "Preparation time — Order " + order << "Reject — Order " + order;
    }
    void answerDialogsNameTheOrder()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, roles);
        QFETCH(QString, prepTitle);
        QFETCH(QString, rejectTitle);
        BoardRig rig(language, VmBrightness::light, roles);
        rig.serve({with(orderJson("o-01", "PLACED"), {{"customer", QJsonObject{{"name", "Karim B."}}}})});
        QVERIFY(rig.refresh());
        Column column(rig, {"o-01"}, {false, true});
        QVERIFY(column.ready);
        OrderCard* card = column.card("o-01");
        click(child<QPushButton>(card, "accept-button"));
        PrepDialog* prep = nullptr;
        QTRY_VERIFY((prep = BoardRig::openWindow<PrepDialog>()));
        QCOMPARE(prep->windowTitle(), prepTitle);
        // On the dialog, the order is on a line of its own.
        QCOMPARE(child<QLabel>(prep, "prep-title")->text(), prepTitle.replace(QStringLiteral(" — "), "\n"));
        click(child<QPushButton>(prep, "prep-cancel"));
        click(child<QPushButton>(card, "reject-button"));
        RejectDialog* reject = nullptr;
        QTRY_VERIFY((reject = BoardRig::openWindow<RejectDialog>()));
        QCOMPARE(reject->windowTitle(), rejectTitle);
        reject->close();
        QTRY_VERIFY(!BoardRig::openWindow<RejectDialog>());
        // Nothing was sent before the next poll came back.
        QVERIFY(rig.refresh());
        for (const RecordedRequest& request : rig.server.requests())
            QCOMPARE(request.method, QByteArray("GET"));
        QVERIFY(child<QPushButton>(card, "accept-button")->isEnabled());
    }

    // A card whose layout turns compact and back makes its buttons again in the other size, one
    // set at a time, still answering the order. Reject's heights include its 2 px outline.
    void actionsTakeTheSizeOfTheCardsLayout()
    {
        BoardRig rig;
        rig.serve({orderJson("o-01", "PLACED")});
        QVERIFY(rig.refresh());
        Column column(rig, {"o-01"}, {false, true});
        QVERIFY(column.ready);
        OrderCard* card = column.card("o-01");
        const auto heights = [card] {
            const QList<QPushButton*> accept = card->findChildren<QPushButton*>(QStringLiteral("accept-button"));
            const QList<QPushButton*> reject = card->findChildren<QPushButton*>(QStringLiteral("reject-button"));
            if (accept.size() != 1 || reject.size() != 1 || !shown(accept.first()) || !shown(reject.first()))
                return QList<int>{};
            return QList<int>{accept.first()->height(), reject.first()->height()};
        };
        QTRY_COMPARE(heights(), (QList<int>{48, 52}));
        card->setOrder(*rig.orders->find(QStringLiteral("o-01")), {true, true});
        QTRY_COMPARE(heights(), (QList<int>{44, 48}));
        card->setOrder(*rig.orders->find(QStringLiteral("o-01")), {false, true});
        QTRY_COMPARE(heights(), (QList<int>{48, 52}));
        click(child<QPushButton>(card, "reject-button"));
        RejectDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = BoardRig::openWindow<RejectDialog>()));
        dialog->reject();
    }

    void prepDialogChoices()
    {
        BoardRig rig;
        PrepDialog dialog(QStringLiteral("en"), QString());
        dialog.show();
        auto* field = child<QLineEdit>(&dialog, "prep-minutes-field");
        auto* error = child<QLabel>(&dialog, "prep-minutes-error");
        click(child<QPushButton>(&dialog, "prep-chip-45"));
        QVERIFY(child<QPushButton>(&dialog, "prep-chip-45")->isChecked());
        QTest::keyClicks(field, "7");
        for (const int minutes : {10, 15, 20, 30, 45})
            QVERIFY(!child<QPushButton>(&dialog, QStringLiteral("prep-chip-%1").arg(minutes))->isChecked());
        // Only digits go in.
        QTest::keyClicks(field, "a-");
        QCOMPARE(field->text(), QStringLiteral("7"));
        // The field is outlined in the error colour while its number is refused, and no longer
        // once edited.
        const auto outline = [field] { return field->grab().toImage().pixelColor(field->width() / 2, 0); };
        QCOMPARE(outline(), vm(field).outline);
        for (const char* wrong : {"0", "241", "999"}) {
            field->clear();
            QTest::keyClicks(field, wrong);
            click(child<QPushButton>(&dialog, "prep-confirm"));
            QVERIFY2(shown(error), wrong);
            QCOMPARE(error->text(), QStringLiteral("Enter a whole number from 1 to 240."));
            QCOMPARE(outline(), vm(field).error);
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
            QVERIFY(dialog.isVisible());
            QTest::keyClick(field, Qt::Key_Backspace);
            QVERIFY(!shown(error));
            QVERIFY(outline() != vm(field).error);
        }
        field->clear();
        QTest::keyClicks(field, "240");
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.minutes(), 240);
    }

    void rejectWithReasonAndNote()
    {
        BoardRig rig;
        rig.serve({orderJson("o-01", "PLACED")});
        rig.answerActions("reject", "REJECTED");
        QVERIFY(rig.refresh());
        Column column(rig, {"o-01"}, {true, true});
        QVERIFY(column.ready);
        click(child<QPushButton>(column.card("o-01"), "reject-button"));
        RejectDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = BoardRig::openWindow<RejectDialog>()));
        auto* confirm = child<QPushButton>(dialog, "reject-confirm");
        QVERIFY(!confirm->isEnabled());
        click(child<QRadioButton>(dialog, "reject-reason-OUT_OF_STOCK"));
        QVERIFY(confirm->isEnabled());
        auto* note = child<QPlainTextEdit>(dialog, "reject-note");
        note->setPlainText(QString(310, u'x'));
        QCOMPARE(note->toPlainText().size(), 300);
        QCOMPARE(plain(child<QLabel>(dialog, "reject-note-counter")->text()), QStringLiteral("300/300"));
        note->setPlainText(QStringLiteral("  Plus de merguez  "));
        click(confirm);
        QTRY_COMPARE(rig.server.count("POST", "/orders/o-01/reject"), 1);
        QCOMPARE(rig.server.requests("POST", "/orders/o-01/reject").at(0).object(),
                 QJsonObject({{"reasonCode", "OUT_OF_STOCK"}, {"note", "Plus de merguez"}}));
        // The rejected order leaves the board.
        QTRY_VERIFY(!rig.orders->find("o-01"));
    }

    void actions_data()
    {
        QTest::addColumn<QJsonObject>("json");
        QTest::addColumn<QStringList>("roles");
        QTest::addColumn<QString>("button"); // empty: no button for these roles
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonObject>("body");

        const QJsonObject own{{"kind", "OWN"}, {"status", "SEARCHING"}};
        const QJsonObject ownReady = with(orderJson("o-01", "READY", "DELIVERY"), {{"driver", own}});
        const QJsonObject ownOnTheWay = with(orderJson("o-01", "PICKED_UP", "DELIVERY"),
                                             {{"driver", QJsonObject{{"kind", "OWN"}, {"status", "PICKED_UP"}}}});
        const QJsonObject noDriver =
            with(orderJson("o-01", "ACCEPTED", "DELIVERY"), {{"driver", QJsonObject{{"status", "NO_DRIVER"}}}});
        QTest::newRow("ready") << orderJson("o-01", "ACCEPTED") << QStringList() << "ready-button"
                               << "ready" << QJsonObject();
        QTest::newRow("extend 5") << orderJson("o-01", "ACCEPTED") << QStringList{"KITCHEN"} << "extend-5-o-01"
                                  << "extend-prep" << QJsonObject{{"minutes", 5}};
        QTest::newRow("extend 10") << orderJson("o-01", "ACCEPTED") << QStringList() << "extend-10-o-01"
                                   << "extend-prep" << QJsonObject{{"minutes", 10}};
        QTest::newRow("hand over a pickup")
            << orderJson("o-01", "READY") << QStringList{"WAITER"} << "complete-button-o-01"
            << "complete" << QJsonObject();
        QTest::newRow("hand over: not for the kitchen") << orderJson("o-01", "READY") << QStringList{"KITCHEN"} << ""
                                                        << "" << QJsonObject();
        QTest::newRow("own driver out") << ownReady << QStringList{"CASHIER"} << "own-out-button"
                                        << "own-out" << QJsonObject();
        QTest::newRow("own driver out: not for a waiter") << ownReady << QStringList{"WAITER"} << ""
                                                          << "" << QJsonObject();
        QTest::newRow("own driver delivered") << ownOnTheWay << QStringList() << "own-delivered-button"
                                              << "own-delivered" << QJsonObject();
        QTest::newRow("search a driver again") << noDriver << QStringList() << "retry-dispatch-o-01"
                                               << "dispatch" << QJsonObject();
    }

    void actions()
    {
        QFETCH(QJsonObject, json);
        QFETCH(QStringList, roles);
        QFETCH(QString, button);
        QFETCH(QString, path);
        QFETCH(QJsonObject, body);

        BoardRig rig(QStringLiteral("en"), VmBrightness::light, roles);
        rig.serve({json});
        rig.server.on("POST", "/orders/{id}/{action}",
                      [&](const RecordedRequest&) { return FakeResponse::json(json); });
        QVERIFY(rig.refresh());
        Column column(rig, {"o-01"}, {false, true});
        QVERIFY(column.ready);
        OrderCard* card = column.card("o-01");
        if (button.isEmpty()) {
            QVERIFY(!shown(card->findChild<OrderActions*>()));
            return;
        }
        click(child<QPushButton>(card, button));
        const QString action = "/orders/o-01/" + path;
        QTRY_COMPARE(rig.server.count("POST", action), 1);
        QCOMPARE(rig.server.requests("POST", action).at(0).object(), body);
    }

    void busyOrderDisablesAllItsButtons()
    {
        BoardRig rig;
        rig.serve({orderJson("o-01", "ACCEPTED"), orderJson("o-02", "ACCEPTED")});
        rig.server.holdAll("POST", "/orders/{id}/ready");
        QVERIFY(rig.refresh());
        Column column(rig, {"o-01", "o-02"}, {false, true});
        QVERIFY(column.ready);
        OrderCard* busy = column.card("o-01");
        OrderCard* other = column.card("o-02");
        click(child<QPushButton>(busy, "ready-button"));
        QTRY_COMPARE(rig.server.pending().size(), 1);
        for (const QString& key :
             {QStringLiteral("ready-button"), QStringLiteral("extend-5-o-01"), QStringLiteral("extend-10-o-01")})
            QTRY_VERIFY2(!child<QPushButton>(busy, key)->isEnabled(), qPrintable(key));
        for (const QString& key : {QStringLiteral("ready-button"), QStringLiteral("extend-5-o-02")})
            QVERIFY2(child<QPushButton>(other, key)->isEnabled(), qPrintable(key));

        rig.answerActions("ready", "READY");
        rig.server.pending().at(0)->respond(FakeResponse::json(with(orderJson("o-01", "READY"), {})));
        QTRY_VERIFY(child<QPushButton>(busy, "extend-5-o-01")->isEnabled());
        QVERIFY(!rig.orders->isBusy("o-01"));
    }

    void prepTimerFollowsTheClock()
    {
        BoardRig rig;
        rig.serve({with(orderJson("o-01", "ACCEPTED"),
                        {{"estimatedReadyAt", kBoardNow.addSecs(12 * 60 + 5).toString(Qt::ISODate)}}),
                   with(orderJson("o-02", "ACCEPTED"),
                        {{"estimatedReadyAt", kBoardNow.addSecs(8 * 60).toString(Qt::ISODate)}})});
        QVERIFY(rig.refresh());
        Column column(rig, {"o-01", "o-02"}, {false, true});
        QVERIFY(column.ready);
        // Under ten minutes left, the time is written in the error colour from the first frame on.
        const auto ink = [&column](const char* id) {
            return child<PrepTimer>(column.card(id), QStringLiteral("prep-timer-") + id)
                ->findChild<TickingLabel*>()
                ->palette()
                .color(QPalette::WindowText);
        };
        const VmColors& colors = vm(&column.page);
        QCOMPARE(ink("o-01"), colors.text);
        QCOMPARE(ink("o-02"), colors.error);
        auto* timer = child<PrepTimer>(column.card("o-01"), "prep-timer-o-01");
        QVERIFY(shown(timer));
        QVERIFY(timer->isTicking());
        QCOMPARE(plain(timer->text()), QStringLiteral("12:05"));
        QCOMPARE(timer->accessibleName(), QStringLiteral("13 min left"));
        rig.clock.advanceMs((12 * 60 + 6) * 1000);
        rig.ticker.tick();
        QCOMPARE(plain(timer->text()), QStringLiteral("\u221200:01"));
        QVERIFY(timer->isLate());
        column.page.hide();
        QVERIFY(!timer->isTicking());
    }

    // A tick repaints the times that changed and nothing else: not the cards beneath them, not
    // their outlines, not the column. Nor does it lay the cards out again, as it would each second
    // were the times' sizes to travel up the cards' layouts.
    void aTickRepaintsOnlyTheTimes()
    {
        BoardRig rig;
        rig.serve({with(orderJson("o-01", "ACCEPTED"),
                        {{"estimatedReadyAt", kBoardNow.addSecs(12 * 60 + 5).toString(Qt::ISODate)}}),
                   with(orderJson("o-02", "PLACED"), {{"respondBy", kBoardNow.addSecs(200).toString(Qt::ISODate)}})});
        QVERIFY(rig.refresh());
        SecondTicker* ticker = &rig.ticker;
        const auto countdown = [ticker](const Order& placed, QWidget* parent) -> QWidget* {
            return new Countdown(nullptr, placed.id, *placed.respondBy, *ticker, parent);
        };
        Column column(rig, {"o-01", "o-02"}, {false, true}, 420, countdown);
        QVERIFY(column.ready);
        auto* prep = child<PrepTimer>(column.card("o-01"), "prep-timer-o-01")->findChild<TickingLabel*>();
        auto* respond = child<TickingLabel>(column.card("o-02"), "countdown-text-o-02");
        QVERIFY(shown(prep) && shown(respond));

        PaintLog log;
        // The first frame is out of the way before the tick.
        QTRY_VERIFY(log.painted.contains(&column.page) || column.page.isVisible());
        QCoreApplication::processEvents();
        settleLayouts(&column.page);
        log.painted.clear();
        log.laidOut.clear();
        const QString before = respond->text();
        rig.clock.advanceMs(1000);
        rig.ticker.tick();
        QVERIFY(respond->text() != before);
        QTRY_VERIFY(log.painted.contains(prep) && log.painted.contains(respond));
        QCoreApplication::processEvents();
        QStringList others;
        for (const QObject* painted : std::as_const(log.painted)) {
            if (painted != prep && painted != respond)
                others << QString::fromLatin1(painted->metaObject()->className()) + " " + painted->objectName();
        }
        QVERIFY2(others.isEmpty(), qPrintable(others.join(", ")));
        for (OrderCard* card : std::as_const(column.cards)) {
            for (const QWidget* above : {static_cast<QWidget*>(card), card->child()})
                QVERIFY2(!log.laidOut.contains(above), qPrintable(card->objectName()));
        }
    }

    // What the header shows changes with time alone while the card stands on the board: a new
    // order's age grows a digit, then turns into hours; an order in preparation runs late, then
    // hours late. At no width does that give the header another line (which would move every
    // card below).
    void timeKeepsTheCardsHeight_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<QJsonObject>("json");
        QTest::addColumn<QList<int>>("minutes"); // the steps of the clock
        const QJsonObject table =
            with(orderJson("o-01", "PLACED", "TABLE", 9 * 60), {{"tableLabel", "Terrasse 12"}, {"source", "QR"}});
        const QJsonObject preparing = with(orderJson("o-01", "ACCEPTED", "DELIVERY"),
                                           {{"estimatedReadyAt", kBoardNow.addSecs(30).toString(Qt::ISODate)}});
        for (const char* code : {"ar", "fr"}) {
            for (const bool compact : {false, true}) {
                const char* layout = compact ? "desk" : "narrow";
                QTest::addRow("%s %s new", code, layout)
                    << QString::fromLatin1(code) << compact << table << QList<int>{1, 50, 23 * 60};
                QTest::addRow("%s %s preparing", code, layout)
                    << QString::fromLatin1(code) << compact << preparing << QList<int>{1, 120};
            }
        }
    }
    void timeKeepsTheCardsHeight()
    {
        QFETCH(QString, code);
        QFETCH(bool, compact);
        QFETCH(QJsonObject, json);
        QFETCH(QList<int>, minutes);
        BoardRig rig(code);
        rig.serve({json});
        QVERIFY(rig.refresh());
        Column column(rig, {"o-01"}, {compact, true}, 480);
        QVERIFY(column.ready);
        OrderCard* card = column.card("o-01");
        settleLayouts(&column.page);
        const auto heights = [card] {
            QList<int> all;
            for (int width = 240; width <= 460; ++width)
                all.append(card->heightForWidth(width));
            return all;
        };
        const auto timeShown = [card] {
            auto* timer = card->findChild<PrepTimer*>();
            return card->findChild<CardHeader*>()->age() + (timer ? timer->text() : QString());
        };
        const QList<int> first = heights();
        for (const int step : minutes) {
            const QString before = timeShown();
            rig.clock.advanceMs(qint64(step) * 60 * 1000);
            rig.ticker.tick();
            card->rebuild();
            QVERIFY(timeShown() != before);
            settleLayouts(&column.page);
            QCOMPARE(heights(), first);
        }
    }

    void screens_data() { addScreenRows(); }

    // A section's title drops its second part where the room is short and takes it back where there
    // is room again, and follows the language: the same title is not fitted twice for one room.
    void aSectionTitleFitsItsRoom()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* section = new OrdersSection(OrderStatus::ready, &window);
        layout->addWidget(section);
        OrdersSection::Look look;
        look.language = QStringLiteral("en");
        section->set(look, {}, {});
        window.resize(520, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* title = child<QLabel>(section, QStringLiteral("section-READY"));
        const QString full = OrdersSection::title(u"en", OrderStatus::ready);
        QVERIFY(full.contains(QStringLiteral(" · ")));
        QTRY_COMPARE(title->text(), full);

        const QString brief = full.section(QStringLiteral(" · "), 0, 0);
        window.resize(QFontMetrics(title->font()).horizontalAdvance(full) / 2 + 120, 300);
        QTRY_COMPARE(title->text(), brief);
        window.resize(520, 300);
        QTRY_COMPARE(title->text(), full);

        look.language = QStringLiteral("ar");
        section->set(look, {}, {});
        QTRY_COMPARE(title->text(), OrdersSection::title(u"ar", OrderStatus::ready));
        QCOMPARE(title->toolTip(), OrdersSection::title(u"ar", OrderStatus::ready));
    }

    // At any width a column gives them, from the narrowest desk column to a wide window's, every
    // part of the cards reads whole: a part that does not fit its line goes whole to the next.
    void noWidthCutsACard_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("ar") << QStringLiteral("ar");
        QTest::newRow("fr") << QStringLiteral("fr");
    }
    void noWidthCutsACard()
    {
        QFETCH(QString, code);
        BoardRig rig(code, VmBrightness::light);
        serveTheScreensOrders(rig);
        QVERIFY(rig.refresh());
        for (const bool compact : {false, true}) {
            for (int width = 240; width <= 480; width += 4) {
                Column column(rig, {"o-05", "o-01", "o-02", "o-03", "o-04"}, {compact, true}, width);
                QVERIFY(column.ready);
                settleLayouts(&column.page);
                // Painted first: a part that fits its text as it paints tells then whether it did.
                column.page.grab();
                const QStringList cut = cutTexts(&column.page);
                QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("%1 px: %2").arg(width).arg(cut.join(u'\n'))));
            }
        }
    }

    // A count reads with its item: where the card's lines break, "× 3" stays whole beside the item's
    // name, never a "×" ending one line and its number alone on the next ("بيتزا الكفتة ×" above "1").
    void aCountStaysWithItsItem_data() { noWidthCutsACard_data(); }
    void aCountStaysWithItsItem()
    {
        QFETCH(QString, code);
        BoardRig rig(code, VmBrightness::light);
        serveTheScreensOrders(rig);
        QVERIFY(rig.refresh());
        const QChar times(0x00D7);
        int wrapped = 0;
        for (const bool compact : {false, true}) {
            for (int width = 240; width <= 480; width += 4) {
                Column column(rig, {"o-05", "o-01"}, {compact, true}, width);
                QVERIFY(column.ready);
                settleLayouts(&column.page);
                for (OrderCard* card : column.cards) {
                    ElidedText* items = card->findChildren<ElidedText*>().value(0);
                    QVERIFY(items);
                    const QStringList lines =
                        withoutMarks(readText(drawnTexts(items), items->isRightToLeft())).split(u'\n');
                    wrapped += lines.size() > 1 ? 1 : 0;
                    for (QString line : lines) {
                        line = line.trimmed();
                        if (line.endsWith(QChar(0x2026)))
                            line = line.chopped(1).trimmed();
                        QVERIFY2(!line.startsWith(times) && !line.endsWith(times),
                                 qPrintable(QStringLiteral("%1 px: %2").arg(width).arg(lines.join(u'\n'))));
                    }
                }
            }
        }
        QVERIFY(wrapped > 0);
    }

    void screens()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        BoardRig rig(code, brightness);
        serveTheScreensOrders(rig);
        QVERIFY(rig.refresh());
        // The desk's cards as narrow as the board makes them (three columns in a 1180 px window) and
        // in a 1366 px window; the board's cards in a narrow window and at the desk's width.
        const std::pair<bool, int> shapes[] = {{false, 420}, {false, 340}, {true, 294}, {true, 340}};
        for (const auto& [compact, width] : shapes) {
            Column column(rig, {"o-05", "o-01", "o-02", "o-03", "o-04"}, {compact, true}, width);
            QVERIFY(column.ready);
            QCoreApplication::processEvents(); // the layout's pending requests, before the capture
            QVERIFY(saveScreen(&column.page, QStringLiteral("order_cards_%1_%2_%3_%4")
                                                 .arg(compact ? "desk" : "narrow")
                                                 .arg(width)
                                                 .arg(code, brightness == VmBrightness::dark ? "dark" : "light")));
            // The minutes a preparation may be extended by read "+5", not "5+", in an Arabic card too.
            int extensions = 0;
            for (const QPushButton* button : column.page.findChildren<QPushButton*>()) {
                if (!button->objectName().startsWith(QStringLiteral("extend-")) || !button->isVisible())
                    continue;
                ++extensions;
                QVERIFY2(signDrawnBeforeDigits(button), qPrintable(withoutMarks(button->text())));
            }
            QVERIFY(extensions > 0);
        }
    }
};

QTEST_MAIN(OrderCardTest)
#include "order_card_test.moc"
