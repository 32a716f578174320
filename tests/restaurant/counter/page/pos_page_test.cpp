#include "tests/restaurant/counter/page/pos_page_rig.h"
#include "tests/support/hold_clock.h"
#include "tests/support/screens.h"
#include "tests/support/settle.h"
#include "tests/support/timed_keys.h"
#include "velmora_foundation/core/platform/freed_memory.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/ui/held_column.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/counter/domain/pos_page_rules.h"
#include "velmora_restaurant/counter/l10n/pos_counts.h"
#include "velmora_restaurant/counter/l10n/pos_strings.h"
#include "velmora_restaurant/counter/state/pos_outbox.h"
#include "velmora_restaurant/counter/ui/discount_dialog.h"
#include "velmora_restaurant/counter/ui/hold_label_dialog.h"
#include "velmora_restaurant/counter/ui/manager_pin_dialog.h"
#include "velmora_restaurant/counter/ui/modifier_dialog.h"
#include "velmora_restaurant/counter/ui/paid_dialog.h"
#include "velmora_restaurant/counter/ui/pay_dialog.h"
#include "velmora_restaurant/counter/ui/pos_cart_bar.h"
#include "velmora_restaurant/counter/ui/pos_cart_line_row.h"
#include "velmora_restaurant/counter/ui/pos_cart_panel.h"
#include "velmora_restaurant/counter/ui/pos_cart_sheet.h"
#include "velmora_restaurant/counter/ui/pos_item_tile.h"

#include <QMap>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// Where a widget stands in its window each time it or one of the widgets holding it moved.
class PlaceLog : public QObject
{
public:
    explicit PlaceLog(QWidget* widget) : m_widget(widget), m_last(widget->mapTo(widget->window(), QPoint()))
    {
        for (QWidget* holder = widget; holder && !holder->isWindow(); holder = holder->parentWidget())
            holder->installEventFilter(this);
    }

    QList<QPoint> places;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Move)
            return false;
        // A holder may move while the widget keeps its place in the window (one that moves back
        // by as much): only a new place counts.
        const QPoint place = m_widget->mapTo(m_widget->window(), QPoint());
        if (place != m_last)
            places.append(place);
        m_last = place;
        return false;
    }

private:
    QWidget* m_widget;
    QPoint m_last;
};

// A payment of order #7 that the platform keeps answering 503: tried as often as it is tried at
// once, it keeps failing and its strip shows.
void payUntilItKeepsFailing(PageRig& rig)
{
    rig.failure = FakeResponse::error(503, "UNAVAILABLE");
    rig.run(rig.pos->pay(openOrder("t1", 7), cashPayment(1000)));
    QVERIFY(!rig.shown("pos-stuck"));
    for (int replay = 0; replay < PosOutbox::triesAtOnce; ++replay)
        rig.run(rig.pos->flush());
    QCOMPARE(rig.postedKeys().size(), PosOutbox::triesAtOnce);
    QTRY_VERIFY(rig.shown("pos-stuck"));
}

// A menu of `count` items, "<prefix>0" onwards, a hundred to a category ("<prefix>-0" onwards).
QJsonArray menuOf(const QString& prefix, int count)
{
    QJsonArray menu;
    for (int index = 0; index < count; ++index)
        menu.append(menuItemJson(prefix + QString::number(index), prefix + u'-' + QString::number(index / 100),
                                 prefix + QString::number(index)));
    return menu;
}

// The scroll area that holds the counter's tiles.
QScrollArea* tileScroll(const PageRig& rig)
{
    QWidget* grid = rig.find("pos-grid");
    QScrollArea* scroll = nullptr;
    for (QWidget* up = grid ? grid->parentWidget() : nullptr; up && !scroll; up = up->parentWidget())
        scroll = qobject_cast<QScrollArea*>(up);
    return scroll;
}

} // namespace

class PosPageTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR)); }
    // What a tile shows and whether it sells: the price less the discount of the moment, the
    // reason it cannot be sold, and an item without sizes that can never become a line.
    void tileRules_data()
    {
        QTest::addColumn<QJsonObject>("extra");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<bool>("sellable");
        const QJsonArray thousand{QJsonObject{{"id", "s"}, {"priceMinor", 1000}}};
        QTest::newRow("15% off") << QJsonObject{{"sizes", thousand}, {"discountPercentNow", 15}} << money(u"en", 850)
                                 << ltrIsolate(u"-15%") << true;
        QTest::newRow("33% off rounds down the discount")
            << QJsonObject{{"sizes", thousand}, {"discountPercentNow", 33}} << money(u"en", 670) << ltrIsolate(u"-33%")
            << true;
        QTest::newRow("no discount") << QJsonObject{{"sizes", thousand}} << money(u"en", 1000) << "" << true;
        QTest::newRow("sold out and not available now reads sold out")
            << QJsonObject{{"sizes", thousand}, {"soldOut", true}, {"availableNow", false}} << "Sold out"
            << "" << false;
        QTest::newRow("not available now")
            << QJsonObject{{"sizes", thousand}, {"availableNow", false}} << "Not available now"
            << "" << false;
        QTest::newRow("no sizes") << QJsonObject{{"sizes", QJsonArray{}}} << "Not available now"
                                  << "" << false;
    }
    void tileRules()
    {
        QFETCH(QJsonObject, extra);
        QFETCH(QString, second);
        QFETCH(QString, badge);
        QFETCH(bool, sellable);
        PageRig rig;
        rig.menu = QJsonArray{menuItemJson("dish", "mains", "طبق", extra)};
        auto reloaded = rig.run(rig.pos->start());
        auto* tile = rig.find<PosItemTile>("pos-tile-dish");
        QVERIFY(tile);
        QCOMPARE(tile->priceText(), second);
        QCOMPARE(tile->badgeText(), badge);
        QCOMPARE(tile->isEnabled(), sellable);
        rig.tapTile("dish");
        QCOMPARE(rig.pos->cart().lines.size(), sellable ? 1 : 0);
    }

    // A tile's discount badge is words in the accent red: it reads on the dark tile too.
    void aTileDiscountReadsInTheDark()
    {
        PageRig rig({.language = QStringLiteral("ar"), .brightness = VmBrightness::dark});
        const QJsonArray thousand{QJsonObject{{"id", "s"}, {"priceMinor", 1000}}};
        rig.menu = QJsonArray{menuItemJson("dish", "mains", "طبق", {{"sizes", thousand}, {"discountPercentNow", 15}})};
        auto reloaded = rig.run(rig.pos->start());
        auto* tile = rig.find<PosItemTile>("pos-tile-dish");
        QVERIFY(tile);
        const QList<DrawnText> runs = drawnTexts(tile);
        const auto badge =
            std::find_if(runs.cbegin(), runs.cend(), [](const DrawnText& run) { return run.text.contains(u"15%"); });
        QVERIFY(badge != runs.cend());
        const QString faint = faintArea(tile, badge->box.toAlignedRect());
        QVERIFY2(faint.isEmpty(), qPrintable(faint));
    }

    // One size and nothing to choose goes straight into the cart; two sizes or a group with
    // options need the modifier dialog.
    void directLineOnlyWhenNothingToChoose()
    {
        const auto item = [](QJsonObject extra) { return MenuItem::fromJson(menuItemJson("x", "c", "x", extra)); };
        QVERIFY(directLine(item({})));
        QVERIFY(directLine(
            item({{"optionGroups",
                   QJsonArray{QJsonObject{{"id", "g"}, {"min", 0}, {"max", 2}, {"options", QJsonArray{}}}}}})));
        QVERIFY(!directLine(
            item({{"optionGroups",
                   QJsonArray{QJsonObject{
                       {"id", "g"}, {"min", 0}, {"max", 1}, {"options", QJsonArray{QJsonObject{{"id", "o"}}}}}}}})));
        QVERIFY(!directLine(MenuItem::fromJson(twoSizeItemJson())));
    }

    // "Send & pay" shows its "&", with no letter underlined as a shortcut.
    void sendAndPayShowsItsAmpersand()
    {
        PageRig rig;
        rig.tapTile("tea");
        QTRY_VERIFY(rig.shown("pos-pay"));
        auto* pay = rig.find<QPushButton>("pos-pay");
        QVERIFY2(spokenText(pay).startsWith(QStringLiteral("Send & pay · ")), qPrintable(spokenText(pay)));
        QCOMPARE(textIn(rig.page.get(), "pos-pay"), spokenText(pay));
        QVERIFY(QKeySequence::mnemonic(pay->text()).isEmpty());
    }

    // 899 pixels: the menu alone with the cart bar; 900: the cart panel beside it, 400 wide.
    void layoutFollowsTheWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("panel");
        QTest::newRow("899") << 899 << false;
        QTest::newRow("900") << 900 << true;
    }
    void layoutFollowsTheWidth()
    {
        QFETCH(int, width);
        QFETCH(bool, panel);
        PageRig rig({.size = QSize(width, 700)});
        rig.tapTile("tea");
        QCOMPARE(rig.shown("pos-cart"), panel);
        QCOMPARE(rig.shown("pos-cart-bar"), !panel);
        if (panel) {
            QCOMPARE(rig.find("pos-cart")->width(), PosCartPanel::width);
        } else {
            auto* bar = rig.find<PosCartBar>("pos-cart-bar");
            QCOMPARE(bar->count(), 1);
            QCOMPARE(bar->title(), QString("Current order"));
        }
        // Crossing the line keeps the cart.
        rig.page->resize(panel ? 899 : 900, 700);
        QTRY_COMPARE(rig.shown("pos-cart"), !panel);
        QCOMPARE(rig.pos->cart().lines.size(), 1);
    }

    // On a narrow window the bar opens the cart as a sheet: sending closes the sheet first.
    void theNarrowCartSheetSends()
    {
        PageRig rig({.size = QSize(899, 700)});
        rig.tapTile("tea");
        rig.click("pos-cart-bar");
        PosCartSheet* sheet = nullptr;
        QTRY_VERIFY((sheet = openDialog<PosCartSheet>()));
        QCOMPARE(sheet->findChild<QLabel*>("pos-line-qty")->text(), QString("1"));
        sheet->findChild<QToolButton*>("pos-line-plus")->click();
        QTRY_COMPARE(sheet->findChild<QLabel*>("pos-line-qty")->text(), QString("2"));
        sheet->findChild<QPushButton*>("pos-send")->click();
        QTRY_VERIFY(!openDialog<PosCartSheet>());
        QTRY_COMPARE(rig.postedKeys().size(), 1);
    }

    // Sending from the keyboard: F8 sends the cart once, the sale is confirmed with its number,
    // the cart and its fields empty, and the kitchen ticket prints once, without a round.
    void f8SendsAndPrintsTheKitchenTicketOnce()
    {
        PageRig rig;
        rig.prefs.setAutoKitchen(true);
        rig.tapTile("tea");
        rig.tapTile("tea");
        QCOMPARE(rig.pos->cart().lines.value(0).quantity, 2);
        auto* guest = rig.find<QLineEdit>("pos-guest");
        QTest::keyClicks(guest, "Amina ");
        QCOMPARE(guest->text(), QString("Amina ")); // the space being typed stays
        QCOMPARE(rig.pos->cart().guestName, QString("Amina"));
        rig.key(Qt::Key_F8);
        QTRY_COMPARE(Notice::lastText(), QString("Sent — order \u2066\u200E#100\u2069"));
        QCOMPARE(rig.postedKeys().size(), 1);
        QVERIFY(rig.pos->cart().isEmpty());
        QCOMPARE(guest->text(), QString());
        QTRY_COMPARE(rig.printed(), PageRig::kitchenCopies);
        QCOMPARE(rig.kitchenAsks(), QStringList{QString()});
    }

    // An item with sizes goes through the modifier dialog: the chosen size becomes the cart line,
    // named with its size in the row; "Send & pay" would offer the line's price.
    void aSaleWithAModifier()
    {
        PageRig rig({.language = QStringLiteral("fr")});
        rig.tapTile("pizza");
        QDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = openDialog<ModifierDialog>()));
        dialog->findChild<QPushButton*>("mod-size-pizza-l")->click();
        dialog->findChild<QPushButton*>("mod-confirm")->click();
        QTRY_COMPARE(rig.pos->cart().lines.size(), 1);
        QCOMPARE(rig.pos->cart().lines[0].size.id, QString("pizza-l"));
        QCOMPARE(textIn(rig.find("pos-line-0"), "pos-line-details"), QString("Grande"));
        QCOMPARE(textIn(rig.page.get(), "pos-pay"), "Envoyer et encaisser · " + money(u"fr", 100000));
        // Going back adds nothing.
        rig.tapTile("pizza");
        QTRY_VERIFY((dialog = openDialog<ModifierDialog>()));
        dialog->findChild<QPushButton*>("mod-cancel")->click();
        QTRY_VERIFY(!openDialog<ModifierDialog>());
        QCOMPARE(rig.pos->cart().count(), 1);
    }

    // F9 sends the cart and opens the payment: cash with change pays the order in full, the receipt
    // prints once by itself and once more for each "Print receipt", and the paid dialog gives the
    // change until "New order".
    void sendAndPayInCashWithChange()
    {
        PageRig rig;
        rig.prefs.setAutoReceipt(true);
        rig.payInFull();
        rig.tapTile("tea");
        rig.key(Qt::Key_F9);
        PayDialog* pay = nullptr;
        QTRY_VERIFY((pay = openDialog<PayDialog>()));
        auto* tendered = pay->findChild<QLineEdit*>(PayDialog::tenderedKey);
        tendered->clear();
        QTest::keyClicks(tendered, "500");
        pay->findChild<QPushButton*>("pay-confirm")->click();
        PaidDialog* paid = nullptr;
        QTRY_VERIFY((paid = openDialog<PaidDialog>()));
        QCOMPARE(paid->findChild<QLabel*>(PaidDialog::changeKey)->text(), "Change due: " + money(u"en", 5000));
        QTRY_COMPARE(rig.receiptAsks(), 1);
        paid->findChild<QPushButton*>(PaidDialog::printKey)->click();
        QTRY_COMPARE(rig.receiptAsks(), 2);
        QVERIFY(paid->isVisible());
        paid->findChild<QPushButton*>("paid-confirm")->click();
        QTRY_VERIFY(!openDialog<PaidDialog>());
        QVERIFY(rig.pos->cart().isEmpty());
    }

    // A discount beyond the cashier's limit: the platform asks for a manager, a wrong PIN asks
    // again with its line, leaving keeps the cart and its discount; the right PIN sends it.
    void aDiscountRefusedThenApprovedWithTheManagerPin()
    {
        PageRig rig;
        QStringList pins;
        rig.server.on("POST", "/organizations/{org}/pos/orders", [&](const RecordedRequest& request) {
            const QString pin = request.object().value("managerPin").toString();
            pins.append(pin);
            if (pin.isEmpty())
                return FakeResponse::error(403, "MANAGER_APPROVAL_REQUIRED");
            if (pin != "1234")
                return FakeResponse::error(403, "INVALID_MANAGER_PIN");
            return FakeResponse::json(posOrderJson("o5", 105));
        });
        rig.tapTile("tea");
        rig.key(Qt::Key_F7);
        DiscountDialog* discount = nullptr;
        QTRY_VERIFY((discount = openDialog<DiscountDialog>()));
        QTest::keyClicks(discount->findChild<QLineEdit*>("discount-value"), "50");
        QTest::keyClicks(discount->findChild<QLineEdit*>("discount-reason"), "ami");
        discount->findChild<QPushButton*>("discount-confirm")->click();
        QTRY_VERIFY(rig.pos->cart().discount.has_value());
        QCOMPARE(*rig.pos->cart().discount->percent, 50);

        const auto answerPin = [](const QString& pin) {
            ManagerPinDialog* dialog = nullptr;
            QTRY_VERIFY((dialog = openDialog<ManagerPinDialog>()));
            QTest::keyClicks(dialog->findChild<QLineEdit*>("pin-field"), pin);
            dialog->findChild<QPushButton*>("pin-confirm")->click();
            QTRY_VERIFY(!dialog->isVisible());
        };
        rig.key(Qt::Key_F8);
        answerPin("9999");
        ManagerPinDialog* again = nullptr;
        QTRY_VERIFY((again = openDialog<ManagerPinDialog>()));
        QTRY_VERIFY(visibleIn(again, "pin-wrong"));
        again->findChild<QPushButton*>("pin-cancel")->click();
        QTRY_VERIFY(!rig.page->sending());
        QCOMPARE(rig.pos->cart().lines.size(), 1);
        QVERIFY(rig.pos->cart().discount.has_value());

        rig.key(Qt::Key_F8);
        answerPin("1234");
        QTRY_COMPARE(Notice::lastText(), QString("Sent — order \u2066\u200E#105\u2069"));
        QVERIFY(rig.pos->cart().isEmpty());
        QCOMPARE(pins, (QStringList{"", "9999", "", "1234"}));
    }

    // A discount ticks its button without widening it: Rush, Hold and Clear beside it stay under
    // the finger, in a language written either way; the discount's line in the accent red reads on
    // the cart, light or dark.
    void aDiscountMovesNoActionOfTheCart_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<VmBrightness>("brightness");
        QTest::newRow("ar") << QStringLiteral("ar") << VmBrightness::light;
        QTest::newRow("ar-dark") << QStringLiteral("ar") << VmBrightness::dark;
        QTest::newRow("fr") << QStringLiteral("fr") << VmBrightness::light;
    }
    void aDiscountMovesNoActionOfTheCart()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        PageRig rig({.language = code, .brightness = brightness});
        rig.tapTile("tea");
        const QStringList keys{"pos-discount", "pos-rush", "pos-hold", "pos-clear"};
        settleLayouts(rig.page.get());
        QList<QRect> before;
        for (const QString& key : keys)
            before << QRect(rig.find(key)->mapToGlobal(QPoint()), rig.find(key)->size());

        rig.key(Qt::Key_F7);
        DiscountDialog* discount = nullptr;
        QTRY_VERIFY((discount = openDialog<DiscountDialog>()));
        QTest::keyClicks(discount->findChild<QLineEdit*>("discount-value"), "10");
        QTest::keyClicks(discount->findChild<QLineEdit*>("discount-reason"), "ami");
        discount->findChild<QPushButton*>("discount-confirm")->click();
        QTRY_VERIFY(rig.find<QPushButton>("pos-discount")->text().endsWith(u"✓"));
        settleLayouts(rig.page.get());
        for (int i = 0; i < keys.size(); ++i) {
            QWidget* button = rig.find(keys[i]);
            QCOMPARE(QRect(button->mapToGlobal(QPoint()), button->size()), before[i]);
            QVERIFY2(!screen_checks::isCut(button, static_cast<QPushButton*>(button)->text()), qPrintable(keys[i]));
        }
        // The note's placeholder is a hint, paler by design.
        const QStringList faint = faintTexts(rig.find("pos-discount-amount")->parentWidget(), 4.5, {"pos-note"});
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join(u'\n')));
    }

    // F6 holds the cart under a label: the cart empties and the hold is counted on its button.
    void holdTheCart()
    {
        PageRig rig;
        QJsonArray holds;
        rig.server.on("POST", "/organizations/{org}/pos/holds", [&](const RecordedRequest& request) {
            holds.append(QJsonObject{
                {"id", "h1"}, {"label", request.object().value("label")}, {"cart", request.object().value("cart")}});
            return FakeResponse::json(holds.last().toObject());
        });
        rig.server.on("GET", "/organizations/{org}/pos/holds",
                      [&](const RecordedRequest&) { return FakeResponse::json(holds); });
        rig.tapTile("tea");
        rig.key(Qt::Key_F6);
        HoldLabelDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = openDialog<HoldLabelDialog>()));
        QTest::keyClicks(dialog->findChild<QLineEdit*>("hold-field"), "Karim");
        dialog->findChild<QPushButton*>("hold-confirm")->click();
        QTRY_VERIFY(rig.pos->cart().isEmpty());
        QTRY_COMPARE(textIn(rig.page.get(), "pos-holds-badge"), QString("1"));
        QVERIFY(rig.shown("pos-holds-badge"));
        QCOMPARE(holds.first().toObject().value("label").toString(), QString("Karim"));
    }

    // An addition to a tab prints the kitchen ticket of its round: the highest of the order's
    // lines. The open tabs' button opens their sheet.
    void anAdditionPrintsItsRound()
    {
        PageRig rig;
        rig.prefs.setAutoKitchen(true);
        QJsonObject tab = posOrderJson("t1", 7, "TABLE", "5");
        QJsonArray lines;
        for (int round : {1, 2, 3})
            lines.append(
                QJsonObject{{"id", round}, {"name", "شاي"}, {"quantity", 1}, {"totalMinor", 45000}, {"round", round}});
        tab.insert("lines", lines);
        rig.server.on("POST", "/organizations/{org}/pos/orders/{id}/lines", FakeResponse::json(tab));
        rig.pos->openTab(PosOrder::fromJson(posOrderJson("t1", 7, "TABLE", "5")));
        rig.tapTile("tea");
        rig.key(Qt::Key_F8);
        QTRY_COMPARE(rig.kitchenAsks(), QStringList{"round=3"});

        rig.click("pos-tabs");
        QTRY_VERIFY(openDialog(QStringLiteral("orders-sheet")));
        openDialog(QStringLiteral("orders-sheet"))->close();
    }

    // A second press while the first send waits for the platform sends nothing more.
    void aDoubleClickSendsOneOrder()
    {
        PageRig rig;
        rig.tapTile("tea");
        rig.server.on("POST", "/organizations/{org}/pos/orders",
                      FakeResponse::json(posOrderJson("o9", 109)).after(150));
        auto* send = rig.find<QPushButton>("pos-send");
        send->click();
        QVERIFY(rig.page->sending());
        QVERIFY(!send->isEnabled());
        send->click();
        rig.key(Qt::Key_F8);
        QTRY_VERIFY(!rig.page->sending());
        QVERIFY(waitUntilIdle(rig.client)); // a second post would be under way
        int posts = 0;
        for (const RecordedRequest& request : rig.server.requests())
            posts += request.method == "POST" ? 1 : 0;
        QCOMPARE(posts, 1);
    }

    // No answer: the sale waits on disk, the page says so, the strips show offline and the count;
    // back online, the replay sends it, the page confirms it and prints its kitchen ticket once.
    void offlineSaleIsKeptThenSentAndPrintedOnce()
    {
        PageRig rig;
        rig.prefs.setAutoKitchen(true);
        rig.failure = FakeResponse::closeMidway();
        rig.tapTile("tea");
        rig.key(Qt::Key_F8);
        QTRY_COMPARE(Notice::lastText(), QString("Offline: saved, will be sent automatically"));
        QVERIFY(rig.shown("pos-offline"));
        QVERIFY(rig.shown("pos-pending"));
        QCOMPARE(textIn(rig.find("pos-pending"), "pos-banner-text"),
                 QString("\u20661\u2069 operation waiting to sync"));
        rig.failure.reset();
        auto replay = rig.run(rig.pos->flush());
        QTRY_COMPARE(Notice::lastText(), QString("Sent — order \u2066\u200E#100\u2069"));
        QTRY_VERIFY(!rig.shown("pos-pending"));
        QTRY_COMPARE(rig.printed(), PageRig::kitchenCopies);
        auto again = rig.run(rig.pos->flush());
        // A second ticket would be asked for, then printed.
        QVERIFY(waitUntilIdle(rig.client));
        QTRY_VERIFY(!rig.queue->running());
        QCOMPARE(rig.printed(), PageRig::kitchenCopies);
        QCOMPARE(rig.kitchenAsks().size(), 1);
    }

    // A sale the platform does not answer in time is saved for later at once: the cashier is told
    // so (the platform is slow, not gone: the counter still says it is online), rings the next
    // customer into a new cart and can send it, while the first sale's post is still out; its late
    // answer confirms it and prints its ticket once, and nothing is sent twice.
    void aHangingSaleIsSavedAndTheNextCartGoesOn()
    {
        using namespace std::chrono_literals;
        PageRig rig({.answerWait = 200ms});
        rig.prefs.setAutoKitchen(true);
        rig.holdNewOrders();
        rig.tapTile("tea");
        auto* guest = rig.find<QLineEdit>("pos-guest");
        QTest::keyClicks(guest, "FLK10");
        rig.key(Qt::Key_F8);
        QTRY_COMPARE(Notice::lastText(),
                     QString("The server is not answering in time: saved, will be sent automatically"));
        QVERIFY(!rig.shown("pos-offline"));
        QCOMPARE(rig.server.pending().size(), 1);
        QVERIFY(!rig.page->sending());
        QVERIFY(rig.shown("pos-pending"));
        QCOMPARE(guest->text(), QString());
        QTest::keyClicks(guest, "FLK11");
        rig.tapTile("tea");
        QCOMPARE(guest->text(), QString("FLK11"));
        QVERIFY(rig.find("pos-send")->isEnabled());

        rig.releaseNewOrders();
        QTRY_COMPARE(Notice::lastText(), QString("Sent — order \u2066\u200E#100\u2069"));
        QTRY_VERIFY(!rig.shown("pos-pending"));
        QTRY_COMPARE(rig.printed(), PageRig::kitchenCopies);
        QCOMPARE(rig.pos->cart().guestName, QString("FLK11"));
        auto replay = rig.run(rig.pos->flush());
        QCOMPARE(rig.server.count("POST", "/organizations/r1/pos/orders"), 1);
        QCOMPARE(rig.kitchenAsks().size(), 1);
    }

    // The notice of a platform too slow to answer lies over the cart's totals, never over what a
    // finger may press next: the counter's top buttons, the tiles, the cart's fields and buttons.
    void theSlowPlatformsNoticeCoversNoControl_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QSize>("size");
        QTest::newRow("en-1366") << QStringLiteral("en") << QSize(1366, 768);
        QTest::newRow("ar-1366") << QStringLiteral("ar") << QSize(1366, 768);
        QTest::newRow("fr-900") << QStringLiteral("fr") << QSize(900, 700);
    }
    void theSlowPlatformsNoticeCoversNoControl()
    {
        using namespace std::chrono_literals;
        QFETCH(QString, code);
        QFETCH(QSize, size);
        PageRig rig({.language = code, .size = size, .answerWait = 200ms});
        rig.holdNewOrders();
        rig.tapTile("tea");
        rig.key(Qt::Key_F8);
        QWidget* bar = nullptr;
        QTRY_VERIFY((bar = rig.page->findChild<QWidget*>("pos-snack")) && bar->isVisible());
        QVERIFY(Notice::lastText().contains(PosStrings(code)(u"queued_slow")));
        settleLayouts(rig.page.get());
        const QRect covered(bar->mapTo(rig.page.get(), QPoint()), bar->size());
        QVERIFY(rig.page->rect().contains(covered));
        QStringList under;
        for (QWidget* control : rig.page->findChildren<QWidget*>()) {
            const bool pressable = qobject_cast<QAbstractButton*>(control) || qobject_cast<QLineEdit*>(control) ||
                                   qobject_cast<PosItemTile*>(control);
            if (!pressable || bar->isAncestorOf(control) || !control->isVisible())
                continue;
            if (covered.intersects(QRect(control->mapTo(rig.page.get(), QPoint()), control->size())))
                under << (control->objectName().isEmpty() ? control->metaObject()->className() : control->objectName());
        }
        QVERIFY2(under.isEmpty(), qPrintable(under.join(", ")));
        rig.releaseNewOrders();
        QTRY_VERIFY(!rig.shown("pos-pending"));
    }

    // A send that waits for the manager's approval and gets no answer waits in its strip: the next
    // customer goes into a new cart at once; Cancel keeps the cart beside it, to be resumed into an
    // empty cart whole.
    void aSendAwaitingApprovalWaitsInItsStrip_data() { addScreenRows(); }
    void aSendAwaitingApprovalWaitsInItsStrip()
    {
        using namespace std::chrono_literals;
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        PageRig rig({.language = code, .brightness = brightness, .answerWait = 200ms});
        // The platform asks for a manager, then does not answer.
        rig.server.on("POST", "/organizations/{org}/pos/orders", [](const RecordedRequest& request) {
            return request.object().contains("managerPin") ? FakeResponse::hold()
                                                           : FakeResponse::error(403, "MANAGER_APPROVAL_REQUIRED");
        });
        rig.tapTile("tea");
        rig.pos->setDiscount(DiscountDraft::ofPercent(50, QStringLiteral("ami")));
        auto* guest = rig.find<QLineEdit>("pos-guest");
        QTest::keyClicks(guest, "FLK10");
        rig.key(Qt::Key_F8);
        ManagerPinDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = openDialog<ManagerPinDialog>()));
        QTest::keyClicks(dialog->findChild<QLineEdit*>("pin-field"), "1234");
        dialog->findChild<QPushButton*>("pin-confirm")->click();
        QTRY_VERIFY(rig.shown("pos-aside-0"));
        QVERIFY(textIn(rig.find("pos-aside-0"), "pos-banner-text").contains("FLK10"));
        QTRY_VERIFY(!rig.page->sending());
        QVERIFY(rig.shown("pos-aside-0"));
        QCOMPARE(guest->text(), QString());
        QTest::keyClicks(guest, "FLK11");
        rig.tapTile("tea");
        QCOMPARE(guest->text(), QString("FLK11"));
        QCOMPARE(rig.pos->cart().count(), 1);
        QVERIFY(rig.find("pos-send")->isEnabled());
        QVERIFY(saveScreen(rig.page.get(), QStringLiteral("pos-page-waiting-") + QTest::currentDataTag()));

        rig.find("pos-aside-0")->findChild<QPushButton*>("pos-aside-cancel")->click();
        auto* resume = rig.find("pos-aside-0")->findChild<QPushButton*>("pos-aside-back");
        QVERIFY(resume && resume->isVisible());
        QVERIFY(!resume->isEnabled());
        QCOMPARE(rig.pos->cart().guestName, QString("FLK11"));
        rig.click("pos-clear");
        QVERIFY(resume->isEnabled());
        QVERIFY(saveScreen(rig.page.get(), QStringLiteral("pos-page-not-sent-") + QTest::currentDataTag()));
        resume->click();
        QVERIFY(!rig.shown("pos-aside-0"));
        QCOMPARE(guest->text(), QString("FLK10"));
        QCOMPARE(rig.pos->cart().count(), 1);
        QVERIFY(rig.pos->cart().discount);
    }

    // The platform's late refusal of a cart set aside brings it back into the empty cart: the
    // cashier reads why, or, when the platform wants a manager, is asked the PIN at once, as when
    // it answers in time.
    void aLateRefusalBringsTheCartBack()
    {
        using namespace std::chrono_literals;
        PageRig rig({.answerWait = 200ms});
        rig.holdNewOrders();
        const auto sendAside = [&rig] {
            rig.tapTile("tea");
            rig.pos->setDiscount(DiscountDraft::ofPercent(50, QStringLiteral("ami")));
            QTest::keyClicks(rig.find<QLineEdit>("pos-guest"), "FLK10");
            rig.key(Qt::Key_F8);
            QTRY_VERIFY(rig.shown("pos-aside-0"));
            QVERIFY(rig.pos->cart().isEmpty());
            QTRY_VERIFY(!rig.page->sending());
        };
        sendAside();
        rig.server.pending().first()->respond(FakeResponse::error(409, "ITEM_UNAVAILABLE"));
        QTRY_COMPARE(Notice::lastText(), QString("Item unavailable or invalid selection"));
        QVERIFY(!rig.shown("pos-aside-0"));
        QCOMPARE(rig.find<QLineEdit>("pos-guest")->text(), QString("FLK10"));
        QVERIFY(rig.pos->cart().discount);

        rig.pos->clearCart();
        rig.find<QLineEdit>("pos-guest")->clear();
        sendAside();
        rig.server.pending().last()->respond(FakeResponse::error(403, "MANAGER_APPROVAL_REQUIRED"));
        ManagerPinDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = openDialog<ManagerPinDialog>()));
        QCOMPARE(rig.find<QLineEdit>("pos-guest")->text(), QString("FLK10"));
        QTest::keyClicks(dialog->findChild<QLineEdit*>("pin-field"), "1234");
        dialog->findChild<QPushButton*>("pin-confirm")->click();
        // Held on the same connection as the answered ones, so the last held.
        QTRY_COMPARE(rig.server.count("POST", "/organizations/r1/pos/orders"), 3);
        QCOMPARE(rig.server.pending().last()->request().object().value("managerPin").toString(), QString("1234"));
        rig.server.pending().last()->respond(FakeResponse::json(posOrderJson("o5", 105)));
        QTRY_COMPARE(Notice::lastText(), QString("Sent — order \u2066\u200E#105\u2069"));
        QVERIFY(rig.pos->cart().isEmpty());
    }

    // Send & pay of a discounted cart on a platform slower than the counter's wait: the emptied
    // cart shows in its strip at once; the manager's PIN is asked when the platform asks for it, and
    // the payment opens once the platform made the order, then pays it.
    void aDiscountedSendAndPayOnASlowPlatformTakesThePayment()
    {
        using namespace std::chrono_literals;
        PageRig rig({.answerWait = 200ms});
        rig.payInFull();
        rig.server.on("POST", "/organizations/{org}/pos/orders", [&rig](const RecordedRequest& request) {
            const FakeResponse answer = request.object().contains("managerPin")
                                            ? rig.operation(request)
                                            : FakeResponse::error(403, "MANAGER_APPROVAL_REQUIRED");
            return answer.after(600);
        });
        rig.tapTile("tea");
        rig.tapTile("tea");
        rig.pos->setDiscount(DiscountDraft::ofPercent(20, QStringLiteral("ami")));
        rig.key(Qt::Key_F9);
        QVERIFY(rig.pos->cart().isEmpty());
        QVERIFY(rig.page->sending());
        QVERIFY(rig.shown("pos-aside-0"));
        QTRY_VERIFY(!rig.page->sending());
        QVERIFY(rig.shown("pos-aside-0"));

        ManagerPinDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = openDialog<ManagerPinDialog>()));
        QCOMPARE(rig.pos->cart().count(), 2);
        QTest::keyClicks(dialog->findChild<QLineEdit*>("pin-field"), "1234");
        dialog->findChild<QPushButton*>("pin-confirm")->click();
        QTRY_VERIFY(rig.shown("pos-aside-0"));
        QVERIFY(rig.pos->cart().isEmpty());

        PayDialog* pay = nullptr;
        QTRY_VERIFY((pay = openDialog<PayDialog>()));
        QVERIFY(!rig.shown("pos-aside-0"));
        pay->findChild<QPushButton*>("pay-confirm")->click();
        QTRY_VERIFY(openDialog<PaidDialog>());
        QCOMPARE(rig.server.count("POST", "/organizations/r1/pos/orders/o1/pay"), 1);
        openDialog<PaidDialog>()->findChild<QPushButton*>("paid-confirm")->click();
        QTRY_VERIFY(!openDialog<PaidDialog>());
    }

    // A send set aside on a slow platform outlives the page it was made on: when the platform
    // answers after the page went, the next page tells the cashier how it ended, as a page that
    // could not ask would (the order to be paid from the open tabs, or why the cart came back).
    void aSendAnsweredAfterThePageWentIsToldOnTheNextPage_data()
    {
        QTest::addColumn<bool>("thenPay");
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("told");
        const FakeResponse taken;
        QTest::newRow("made, its payment to follow")
            << true << taken << QString("Sent — order \u2066\u200E#100\u2069. Take its payment from Open tabs");
        QTest::newRow("refused") << false << FakeResponse::error(409, "ITEM_UNAVAILABLE")
                                 << QString("Item unavailable or invalid selection");
    }
    void aSendAnsweredAfterThePageWentIsToldOnTheNextPage()
    {
        using namespace std::chrono_literals;
        QFETCH(bool, thenPay);
        QFETCH(FakeResponse, answer);
        QFETCH(QString, told);
        PageRig rig({.answerWait = 200ms});
        rig.holdNewOrders();
        rig.tapTile("tea");
        rig.pos->setDiscount(DiscountDraft::ofPercent(50, QStringLiteral("ami")));
        rig.key(thenPay ? Qt::Key_F9 : Qt::Key_F8);
        QTRY_VERIFY(rig.shown("pos-aside-0"));
        QTRY_VERIFY(!rig.page->sending());

        rig.page.reset();
        if (thenPay)
            rig.releaseNewOrders();
        else
            rig.server.pending().first()->respond(answer);
        QTRY_VERIFY(rig.pos->setAside().isEmpty());
        QCOMPARE(rig.taken.size(), thenPay ? 1 : 0);
        QVERIFY(Notice::lastText() != told);

        rig.reopen();
        QTRY_COMPARE(Notice::lastText(), told);
        QVERIFY(!openDialog<PayDialog>());
        QCOMPARE(rig.pos->cart().isEmpty(), thenPay);
    }

    // A cart that comes back refused while another tab is shown says why once the counter shows again.
    void aRefusalWhileAnotherTabIsShownIsToldWhenTheCounterShows()
    {
        using namespace std::chrono_literals;
        PageRig rig({.answerWait = 200ms});
        rig.holdNewOrders();
        rig.tapTile("tea");
        // A discount sends it directly, so that the platform's refusal comes back to the cart.
        rig.pos->setDiscount(DiscountDraft::ofPercent(50, QStringLiteral("ami")));
        rig.key(Qt::Key_F8);
        QTRY_VERIFY(rig.shown("pos-aside-0"));
        QTRY_VERIFY(!rig.page->sending());
        rig.page->hide();
        rig.server.pending().first()->respond(FakeResponse::error(409, "ITEM_UNAVAILABLE"));
        QTRY_VERIFY(rig.pos->setAside().isEmpty());
        const QString told = QStringLiteral("Item unavailable or invalid selection");
        QVERIFY(Notice::lastText() != told);
        rig.page->show();
        QTRY_COMPARE(Notice::lastText(), told);
    }

    // A page that goes while one of the sale's questions is open leaves the sale free: on the next
    // page a send and pay set aside on a slow platform opens its payment once the order is made.
    void aPageGoneDuringAQuestionLeavesTheSaleFree_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<bool>("approval");
        QTest::addColumn<QString>("question");
        QTest::newRow("payment") << Qt::Key_F9 << false << QString(PayDialog::staticMetaObject.className());
        QTest::newRow("manager's PIN") << Qt::Key_F8 << true << QString(ManagerPinDialog::staticMetaObject.className());
        QTest::newRow("hold label") << Qt::Key_F6 << false << QString(HoldLabelDialog::staticMetaObject.className());
    }
    void aPageGoneDuringAQuestionLeavesTheSaleFree()
    {
        using namespace std::chrono_literals;
        QFETCH(Qt::Key, key);
        QFETCH(bool, approval);
        QFETCH(QString, question);
        PageRig rig({.answerWait = 200ms});
        rig.payInFull();
        // The first send is answered at once (or asks for a manager); the next ones late.
        int posts = 0;
        rig.server.on("POST", "/organizations/{org}/pos/orders", [&](const RecordedRequest& request) {
            if (++posts == 1 && approval)
                return FakeResponse::error(403, "MANAGER_APPROVAL_REQUIRED");
            return rig.operation(request).after(posts == 1 ? 0 : 600);
        });
        rig.tapTile("tea");
        rig.key(key);
        QTRY_VERIFY(openDialog() && question == openDialog()->metaObject()->className());

        rig.page.reset();
        QTRY_VERIFY(!openDialog());
        rig.reopen();
        QTRY_VERIFY(!rig.page->sending() && !rig.page->holding());
        rig.pos->clearCart();
        rig.tapTile("tea");
        rig.pos->setDiscount(DiscountDraft::ofPercent(50, QStringLiteral("ami")));
        rig.key(Qt::Key_F9);
        QTRY_VERIFY(rig.shown("pos-aside-0"));
        PayDialog* pay = nullptr;
        QTRY_VERIFY((pay = openDialog<PayDialog>()));
        QCOMPARE(pay->parentWidget(), rig.page.get());
        pay->findChild<QPushButton*>("pay-confirm")->click();
        QTRY_VERIFY(openDialog<PaidDialog>());
        openDialog<PaidDialog>()->findChild<QPushButton*>("paid-confirm")->click();
        QTRY_VERIFY(!openDialog<PaidDialog>());
    }

    // The strips above the tiles never move them while the pointer is over them: the strip of a
    // sale waiting for the platform takes its room once the pointer has left the tiles, and gives it
    // back once the pointer left them again.
    void theStripsNeverMoveTheTilesUnderThePointer()
    {
        using namespace std::chrono_literals;
        HoldClock hand;
        PageRig rig({.answerWait = 200ms});
        QVERIFY(QTest::qWaitForWindowExposed(rig.page.get()));
        drainPostedEvents();
        QWidget* tile = rig.find("pos-tile-tea");
        const auto place = [tile] { return tile->mapTo(tile->window(), QPoint()); };
        // The pointer is over what it points at before the next tap or key, as a hand's would be.
        const auto pointAt = [](QWidget* widget) {
            QCursor::setPos(widget->mapToGlobal(widget->rect().center()));
            drainPostedEvents();
        };
        const QPoint top = place();
        PlaceLog moves(tile);

        pointAt(tile);
        rig.holdNewOrders();
        rig.tapTile("tea");
        rig.key(Qt::Key_F8);
        QTRY_VERIFY(!rig.page->sending());
        QVERIFY(rig.pos->queue().size() == 1 && rig.server.pending().size() == 1);
        drainPostedEvents();
        QCOMPARE(moves.places, QList<QPoint>());

        // Away from the tiles, the strip shows whole above them.
        pointAt(rig.find("pos-send"));
        QTRY_VERIFY(place().y() > top.y());
        const QPoint below = place();
        QWidget* strip = rig.find("pos-pending");
        QVERIFY(strip->isVisible());
        QCOMPARE(strip->mapTo(tile->window(), QPoint(0, strip->height())).y() <= below.y(), true);

        // Back over the tiles, the sale is taken and its strip goes: the tile stays.
        moves.places.clear();
        pointAt(tile);
        rig.releaseNewOrders();
        QTRY_VERIFY(rig.pos->queue().isEmpty());
        QTRY_VERIFY(!rig.shown("pos-pending"));
        drainPostedEvents();
        QCOMPARE(moves.places, QList<QPoint>());
        QCOMPARE(place(), below);

        pointAt(rig.find("pos-send"));
        QTRY_COMPARE(place(), top);
    }

    // Offline is never held: with the pointer resting on the tiles, a sale that finds no platform
    // shows the offline strip whole above them at once.
    void theOfflineStripShowsAtOnceUnderTheRestingPointer()
    {
        HoldClock hand;
        PageRig rig;
        QVERIFY(QTest::qWaitForWindowExposed(rig.page.get()));
        drainPostedEvents();
        QWidget* tile = rig.find("pos-tile-tea");
        QCursor::setPos(tile->mapToGlobal(tile->rect().center()));
        drainPostedEvents();
        rig.failure = FakeResponse::closeMidway();
        rig.tapTile("tea");
        rig.key(Qt::Key_F8);
        QTRY_VERIFY(rig.shown("pos-offline"));
        QWidget* offline = rig.find("pos-offline");
        auto* column = offline->parentWidget();
        while (column && !qobject_cast<HeldColumn*>(column))
            column = column->parentWidget();
        QVERIFY(column);
        QTRY_VERIFY(offline->mapTo(column, QPoint(0, offline->height())).y() <= column->height());
    }

    // A strip that goes gives its room back at once, not on a later turn of the loop: a dialog
    // opened in the same turn (the manager's PIN asked as a cart comes back) pictures the page below
    // it as it is.
    void aStripThatGoesGivesItsRoomBackAtOnce()
    {
        using namespace std::chrono_literals;
        PageRig rig({.answerWait = 200ms});
        QVERIFY(QTest::qWaitForWindowExposed(rig.page.get()));
        drainPostedEvents();
        rig.holdNewOrders();
        QWidget* search = rig.find("pos-search");
        const auto place = [search] { return search->mapTo(search->window(), QPoint()); };
        const QPoint top = place();
        rig.tapTile("tea");
        rig.pos->setDiscount(DiscountDraft::ofPercent(50, QStringLiteral("ami")));
        QWidget* send = rig.find("pos-send");
        QCursor::setPos(send->mapToGlobal(send->rect().center()));
        drainPostedEvents();
        rig.key(Qt::Key_F8);
        QTRY_VERIFY(!rig.page->sending());
        QTRY_VERIFY(place().y() > top.y());
        rig.pos->stopWaiting(rig.pos->setAside().first().key);
        QCOMPARE(rig.pos->cart().count(), 1);
        QCOMPARE(place(), top);
    }

    // A queued sale the platform refuses is never reported as saved: the cashier reads the
    // refusal, and its strip shows the code until dismissed.
    void aRefusedSaleIsNeverReportedSaved()
    {
        PageRig rig;
        rig.failure = FakeResponse::error(409, "ORDER_CLOSED");
        rig.tapTile("tea");
        rig.click("pos-send");
        QTRY_COMPARE(Notice::lastText(), QString("The order is closed"));
        QVERIFY(rig.shown("pos-failed-0"));
        QCOMPARE(textIn(rig.find("pos-failed-0"), "pos-banner-text"),
                 QString("An operation was rejected (ORDER_CLOSED). Review and redo it"));
        QVERIFY(waitUntilIdle(rig.client)); // nothing is sent again, so nothing else is told
        QCOMPARE(Notice::lastText(), QString("The order is closed"));
        rig.find("pos-failed-0")->findChild<QPushButton*>("pos-failed-dismiss")->click();
        QVERIFY(!rig.shown("pos-failed-0"));
        QVERIFY(rig.pos->failed().isEmpty());
    }

    // A sale that cannot be saved on this computer: the strips never claim operations are saved
    // and say why they cannot be; the send that fails too tells that the sale was neither sent nor
    // saved, and why, and leaves the cart as it was, to be sent again.
    void aSaleThatCannotBeSavedStaysInTheCart_data() { addScreenRows(); }
    void aSaleThatCannotBeSavedStaysInTheCart()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        PageRig rig({.language = code, .brightness = brightness, .queueFile = QueueFile::unwritable});
        const PosStrings strings(code);
        const QString reason = strings(u"store_not_writable");
        QVERIFY(rig.shown("pos-unsaved"));
        QCOMPARE(textIn(rig.find("pos-unsaved"), "pos-banner-text"), strings(u"unsaved_banner", {{"r", reason}}));
        QVERIFY(saveScreen(rig.page.get(), QStringLiteral("pos-page-unsaved-") + QTest::currentDataTag()));
        rig.failure = FakeResponse::closeMidway();
        rig.tapTile("tea");
        auto* guest = rig.find<QLineEdit>("pos-guest");
        QTest::keyClicks(guest, "FLK10");
        rig.key(Qt::Key_F8);
        QTRY_COMPARE(Notice::lastText(),
                     strings(u"not_sent_not_saved", {{"r", reason}, {"e", strings(u"err_network")}}));
        if (code == "fr")
            QCOMPARE(Notice::lastText(),
                     QString("Ni enregistré sur cet ordinateur (le dossier est protégé en écriture) ni envoyé : "
                             "Pas de connexion au serveur"));
        QTRY_VERIFY(!rig.page->sending());
        QCOMPARE(guest->text(), QString("FLK10"));
        QCOMPARE(rig.pos->cart().count(), 1);
        QVERIFY(rig.find("pos-send")->isEnabled());
        QVERIFY(rig.shown("pos-offline"));
        QCOMPARE(textIn(rig.find("pos-offline"), "pos-banner-text"), strings(u"offline_unsaved", {{"r", reason}}));
        QVERIFY(!rig.shown("pos-unsaved"));
        QVERIFY(!rig.shown("pos-pending"));
        QVERIFY(saveScreen(rig.page.get(), QStringLiteral("pos-page-not-saved-") + QTest::currentDataTag()));
    }

    // Operations that keep failing without a refusal show in one strip, however many they are: their
    // number, the time the oldest was made and why its last attempt failed, in the cashier's words
    // and never as the answer's code; the tiles below stay where they are. The strip opens their
    // list, where the cashier can stop sending each; one stopped is kept to be checked and redone
    // until dismissed.
    void operationsThatKeepFailingShowInOneStrip_data() { addScreenRows(); }
    void operationsThatKeepFailingShowInOneStrip()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        PageRig rig({.language = code, .brightness = brightness});
        const PosStrings strings(code);
        payUntilItKeepsFailing(rig);
        if (QTest::currentTestFailed())
            return;
        const PendingOp op = rig.pos->queue().first();
        const QString oneText = textIn(rig.find("pos-stuck"), "pos-banner-text");
        QCOMPARE(oneText, pos_counts::syncStuck.fill(
                              code, 1, {{"h", ltrIsolate(clock(op.at))}, {"e", strings(u"err_generic")}}));
        QVERIFY(!oneText.contains("UNAVAILABLE"));
        if (code == "en")
            QCOMPARE(
                oneText,
                QString("1 operation still not sent since \u2066%1\u2069: Something went wrong").arg(clock(op.at)));

        // Five more keep failing: still one strip, and nothing below it moves.
        QWidget* tile = rig.find("pos-tile-tea");
        const QPoint tileAt = tile->mapTo(tile->window(), QPoint());
        for (int sale = 0; sale < 5; ++sale)
            rig.run(rig.pos->pay(openOrder(QStringLiteral("t%1").arg(sale + 10), sale + 10), cashPayment(1000)));
        const auto stuck = [&rig] {
            return std::count_if(rig.pos->queue().cbegin(), rig.pos->queue().cend(), &PosOutbox::keepsFailing);
        };
        // Each replay tries what its wait lets go; the waits between tries pass on the clock.
        for (int replay = 0; replay < 100 && stuck() < 6; ++replay) {
            rig.clock.advanceMs(60000);
            rig.run(rig.pos->flush());
        }
        QCOMPARE(stuck(), 6);
        QTRY_COMPARE(
            textIn(rig.find("pos-stuck"), "pos-banner-text"),
            pos_counts::syncStuck.fill(code, 6, {{"h", ltrIsolate(clock(op.at))}, {"e", strings(u"err_generic")}}));
        drainPostedEvents();
        QCOMPARE(tile->mapTo(tile->window(), QPoint()), tileAt);
        QVERIFY(!rig.find("pos-stuck-1"));

        rig.find("pos-stuck")->findChild<QPushButton*>("pos-stuck-open")->click();
        QTRY_VERIFY(openDialog("pos-stuck-list"));
        QDialog* list = openDialog("pos-stuck-list");
        QTRY_VERIFY(list->findChild<QWidget*>("pos-stuck-5"));
        QCOMPARE(textIn(list->findChild<QWidget*>("pos-stuck-0"), "pos-stuck-text"),
                 strings(u"sync_stuck",
                         {{"h", ltrIsolate(clock(op.at))}, {"e", strings(u"err_generic")}, {"t", ltrIsolate(u"#7")}}));
        QVERIFY(saveScreen(list, QStringLiteral("pos-stuck-list-") + QTest::currentDataTag()));
        QVERIFY(saveScreen(rig.page.get(), QStringLiteral("pos-page-stuck-") + QTest::currentDataTag()));
        // The later ones are stopped too, so that the list empties and closes by itself.
        for (int index = 5; index >= 1; --index)
            list->findChild<QWidget*>(QStringLiteral("pos-stuck-%1").arg(index))
                ->findChild<QPushButton*>("pos-stuck-stop")
                ->click();
        QTRY_COMPARE(rig.pos->queue().size(), 1);
        QTRY_VERIFY(list->findChild<QWidget*>("pos-stuck-0") && !list->findChild<QWidget*>("pos-stuck-1"));
        list->findChild<QWidget*>("pos-stuck-0")->findChild<QPushButton*>("pos-stuck-stop")->click();
        QTRY_VERIFY(!openDialog("pos-stuck-list"));
        QTRY_VERIFY(rig.shown("pos-failed-0"));
        QVERIFY(!rig.shown("pos-stuck"));
        QVERIFY(rig.pos->queue().isEmpty());
        const int firstFailed = int(rig.pos->failed().size()) - 1;
        QCOMPARE(textIn(rig.find(QStringLiteral("pos-failed-%1").arg(firstFailed)), "pos-banner-text"),
                 strings(u"sync_not_sent", {{"e", strings(u"err_generic")}, {"t", ltrIsolate(u"#7")}}));
    }

    // An operation stopped from the list is told until dismissed, and is never sent again.
    void aStoppedOperationIsKeptUntilDismissed_data() { addScreenRows(); }
    void aStoppedOperationIsKeptUntilDismissed()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        PageRig rig({.language = code, .brightness = brightness});
        const PosStrings strings(code);
        payUntilItKeepsFailing(rig);
        if (QTest::currentTestFailed())
            return;
        rig.find("pos-stuck")->findChild<QPushButton*>("pos-stuck-open")->click();
        QTRY_VERIFY(openDialog("pos-stuck-list"));
        QTRY_VERIFY(openDialog("pos-stuck-list")->findChild<QWidget*>("pos-stuck-0"));
        QDialog* list = openDialog("pos-stuck-list");
        list->findChild<QWidget*>("pos-stuck-0")->findChild<QPushButton*>("pos-stuck-stop")->click();
        QTRY_VERIFY(!openDialog("pos-stuck-list"));
        QTRY_VERIFY(rig.shown("pos-failed-0"));
        QVERIFY(!rig.shown("pos-stuck"));
        QVERIFY(rig.pos->queue().isEmpty());
        QCOMPARE(textIn(rig.find("pos-failed-0"), "pos-banner-text"),
                 strings(u"sync_not_sent", {{"e", strings(u"err_generic")}, {"t", ltrIsolate(u"#7")}}));
        if (code == "fr")
            QCOMPARE(textIn(rig.find("pos-failed-0"), "pos-banner-text"),
                     QString("Non envoyée (Une erreur est survenue) — \u2066\u200E#7\u2069. Vérifiez si la plateforme "
                             "l’a reçue, sinon refaites-la"));
        rig.failure.reset();
        rig.run(rig.pos->flush());
        QCOMPARE(rig.postedKeys().size(), PosOutbox::triesAtOnce);
        rig.find("pos-failed-0")->findChild<QPushButton*>("pos-failed-dismiss")->click();
        QVERIFY(!rig.shown("pos-failed-0"));
    }

    // Operations another user left waiting on this computer are told with their count.
    void anotherUsersWaitingOperationsAreTold_data() { addScreenRows(); }
    void anotherUsersWaitingOperationsAreTold()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        PageRig rig({.language = code, .brightness = brightness});
        QVERIFY(!rig.shown("pos-others"));
        QList<PendingOp> theirs;
        for (const QString key : {"k1", "k2"})
            theirs.append(
                {key, PendingOp::pay, "/orders/t1/pay", QJsonObject{{"opKey", key}}, "#7", rig.clock.now(), {}});
        QVERIFY(rig.store("r1", "u2")->save(theirs));
        rig.run(rig.pos->flush());
        QTRY_VERIFY(rig.shown("pos-others"));
        // Two: the Arabic dual, its verbs agreeing.
        QCOMPARE(textIn(rig.find("pos-others"), "pos-banner-text"),
                 code == "ar"
                     ? QString("\u20662\u2069 عمليتان لمستخدم آخر تنتظران على هذا الحاسوب، وتُرسلان عند دخوله")
                     : QString("\u20662\u2069 opérations d’un autre utilisateur attendent sur cet ordinateur ; "
                               "elles partent quand il se connecte"));
        QVERIFY(saveScreen(rig.page.get(), QStringLiteral("pos-page-others-") + QTest::currentDataTag()));
    }

    // Stored operations that do not read are told when the counter opens: how many and the file
    // their text was kept in, which holds it, until the cashier dismisses the strip.
    void aDamagedQueueIsToldAtStart_data() { addScreenRows(); }
    void aDamagedQueueIsToldAtStart()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        const QByteArray text = "[42]";
        PageRig rig({.language = code, .brightness = brightness, .storedQueue = text});
        const std::optional<PosQueueDamage> damage = rig.pos->queueDamage();
        QVERIFY(damage);
        QFile kept(damage->keptAside);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), text);
        QVERIFY(rig.shown("pos-unread"));
        const QString shown = textIn(rig.find("pos-unread"), "pos-banner-text");
        QCOMPARE(shown, PosStrings(code)(u"queue_unread_one", {{"f", ltrIsolate(damage->keptAside)}}));
        QVERIFY(shown.contains(damage->keptAside));
        QVERIFY(saveScreen(rig.page.get(), QStringLiteral("pos-page-unread-") + QTest::currentDataTag()));
        rig.find("pos-unread")->findChild<QPushButton*>("pos-unread-dismiss")->click();
        QVERIFY(!rig.shown("pos-unread"));
        QVERIFY(!rig.pos->queueDamage());
    }

    // A search shows the matching tiles in the menu's order, each with its sold-out or discount mark,
    // the same tile widgets again, and the empty text when nothing matches. It changes only the
    // menu: the bar and the cart are not restyled, laid out or repainted, whatever is typed.
    void searchChangesOnlyTheMenu()
    {
        PageRig rig;
        const QJsonArray sizes{QJsonObject{{"id", "s"}, {"priceMinor", 1000}}};
        rig.menu = QJsonArray{
            menuItemJson("tea", "drinks", "شاي", {{"name", QJsonObject{{"ar", "شاي"}, {"en", "Tea"}}}}),
            twoSizeItemJson(),
            menuItemJson("iced", "drinks", "شاي مثلج",
                         {{"name", QJsonObject{{"ar", "شاي مثلج"}, {"en", "Iced tea"}}},
                          {"sizes", sizes},
                          {"discountPercentNow", 10}}),
            menuItemJson("mint", "drinks", "شاي بالنعناع",
                         {{"name", QJsonObject{{"ar", "شاي بالنعناع"}, {"en", "Mint tea"}}}, {"soldOut", true}})};
        auto reloaded = rig.run(rig.pos->start());
        // Painted whole once, with the search field in focus, before anything is counted.
        auto* search = rig.find<QLineEdit>("pos-search");
        search->setFocus();
        QVERIFY(QTest::qWaitForWindowExposed(rig.page.get()));
        drainPostedEvents();
        rig.page->repaint();
        const QStringList ids{"tea", "pizza", "iced", "mint"};
        QHash<QString, PosItemTile*> tiles;
        for (const QString& id : ids)
            tiles.insert(id, rig.find<PosItemTile>(QStringLiteral("pos-tile-") + id));
        QVERIFY(!tiles.values().contains(nullptr));

        // Whatever the bar and the cart receive while the cashier types.
        struct Touches : QObject
        {
            int count{0};
            bool eventFilter(QObject*, QEvent* event) override
            {
                const QEvent::Type type = event->type();
                count += type == QEvent::StyleChange || type == QEvent::Polish || type == QEvent::LayoutRequest ||
                                 type == QEvent::Paint
                             ? 1
                             : 0;
                return false;
            }
        } touches;
        for (const char* key : {"pos-top-bar", "pos-cart"}) {
            QWidget* part = rig.find(QString::fromLatin1(key));
            QVERIFY2(part, key);
            part->installEventFilter(&touches);
            for (QWidget* inside : part->findChildren<QWidget*>())
                inside->installEventFilter(&touches);
        }

        QTest::keyClicks(search, "tea");
        drainPostedEvents();
        QList<PosItemTile*> shown;
        for (const QString& id : ids) {
            QCOMPARE(rig.find<PosItemTile>(QStringLiteral("pos-tile-") + id), tiles.value(id));
            if (tiles.value(id)->isVisible())
                shown.append(tiles.value(id));
        }
        QCOMPARE(shown, (QList<PosItemTile*>{tiles["tea"], tiles["iced"], tiles["mint"]}));
        // In the menu's order along the row.
        QVERIFY(tiles["tea"]->x() < tiles["iced"]->x() && tiles["iced"]->x() < tiles["mint"]->x());
        QCOMPARE(tiles["iced"]->badgeText(), ltrIsolate(u"-10%"));
        QCOMPARE(tiles["mint"]->priceText(), QString("Sold out"));
        QVERIFY(!tiles["mint"]->isEnabled());
        QVERIFY(!rig.shown("pos-menu-empty"));

        QTest::keyClicks(search, "x");
        drainPostedEvents();
        QVERIFY(rig.shown("pos-menu-empty"));
        QVERIFY(!rig.find<QLabel>("pos-menu-empty")->text().isEmpty());
        for (int letters = 0; letters < 4; ++letters)
            QTest::keyClick(search, Qt::Key_Backspace);
        drainPostedEvents();
        for (const QString& id : ids)
            QVERIFY2(tiles.value(id)->isVisible(), qPrintable(id));
        QCOMPARE(touches.count, 0);
        // A change of the cart still reaches the cart.
        rig.tapTile("tea");
        drainPostedEvents();
        QVERIFY(touches.count > 0);
    }

    // The keys act alone only: with Ctrl, Shift, Alt or Meta held they do nothing; F9 needs the
    // right to take payments, F8 and F9 a ready cart; Esc empties the search, F2 goes to it.
    void keysActAloneAndOnlyWhenAllowed()
    {
        PageRig rig({.canTakePayment = false});
        rig.tapTile("tea");
        for (Qt::KeyboardModifier held : {Qt::ControlModifier, Qt::ShiftModifier, Qt::AltModifier, Qt::MetaModifier}) {
            rig.key(Qt::Key_F8, held);
            rig.key(Qt::Key_F9, held);
        }
        rig.key(Qt::Key_F9);
        drainPostedEvents();
        QCOMPARE(requestsUnderWay(rig.client), 0);
        QVERIFY(rig.postedKeys().isEmpty());
        QVERIFY(!rig.shown("pos-pay"));
        // A table order without its table is not ready.
        rig.click("pos-type-table");
        rig.key(Qt::Key_F8);
        drainPostedEvents();
        QCOMPARE(requestsUnderWay(rig.client), 0);
        QVERIFY(rig.postedKeys().isEmpty());
        QVERIFY(!rig.find("pos-send")->isEnabled());

        rig.key(Qt::Key_F2);
        auto* search = rig.find<QLineEdit>("pos-search");
        QVERIFY(search->hasFocus());
        QTest::keyClicks(search, "te");
        QCOMPARE(rig.pos->query(), QString("te"));
        QTest::keyClick(search, Qt::Key_Escape);
        QCOMPARE(search->text(), QString());
        QCOMPARE(rig.pos->query(), QString());
    }

    // A code read while the cursor is in the table or the note searches by it, as one read into
    // the search does; the field keeps what the cashier typed.
    void aReadersBurstInACartFieldSearches()
    {
        PageRig rig;
        auto reloaded = rig.run(rig.pos->start());
        drainPostedEvents();
        rig.click("pos-type-table");
        auto* table = rig.find<QLineEdit>("pos-table");
        table->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(table->hasFocus());
        TimedKeys keys(rig.page.get());
        keys.type("12");
        keys.scan("6134001504619");
        QCOMPARE(table->text(), QString("12"));
        QCOMPARE(rig.pos->cart().tableLabel, QString("12"));
        QCOMPARE(rig.find<QLineEdit>("pos-search")->text(), QString("6134001504619"));
        QCOMPARE(rig.pos->query(), QString("6134001504619"));

        // Read into the search itself, the code is typed there as it always was.
        auto* search = rig.find<QLineEdit>("pos-search");
        search->clear();
        search->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(search->hasFocus());
        keys.scan("5449000000996");
        QCOMPARE(search->text(), QString("5449000000996"));
        QCOMPARE(rig.pos->query(), QString("5449000000996"));
        QCOMPARE(table->text(), QString("12"));
    }

    // The counter tab with a filled cart, and with the outbox's strips (offline, waiting, refused),
    // in Arabic and French, light and dark: every text whole at 1366x768.
    // A search that leaves one screen of tiles keeps every tile as wide as it was: the grid's scroll
    // bar keeps its room, drawn empty, so the tiles are neither laid out nor their pictures drawn
    // anew at another width.
    void aSearchKeepsTheTilesWidth_data() { addScreenRows(); }
    void aSearchKeepsTheTilesWidth()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        PageRig rig({.language = code, .brightness = brightness});
        QJsonArray menu;
        for (int index = 0; index < 40; ++index) {
            const QString arabic = QStringLiteral("طبق %1").arg(index);
            menu.append(
                menuItemJson(QStringLiteral("dish%1").arg(index), "mains", arabic,
                             {{"name", QJsonObject{{"ar", arabic}, {"fr", QStringLiteral("Plat %1").arg(index)}}},
                              {"discountPercentNow", index % 7 == 0 ? 10 : 0},
                              {"soldOut", index % 11 == 0}}));
        }
        rig.menu = menu;
        auto reloaded = rig.run(rig.pos->start());
        drainPostedEvents();
        QWidget* grid = rig.find("pos-grid");
        QVERIFY(grid);
        QScrollArea* scroll = tileScroll(rig);
        QVERIFY(scroll);
        QScrollBar* bar = scroll->verticalScrollBar();
        auto* tile = rig.find<PosItemTile>("pos-tile-dish12");
        QVERIFY(tile && tile->isVisible());
        QVERIFY(bar->isVisible() && bar->maximum() > 0);
        const int tileWidth = tile->width();
        const int gridWidth = grid->width();
        QVERIFY(saveScreen(rig.page.get(), QStringLiteral("pos-page-many-") + QTest::currentDataTag()));

        QTest::keyClicks(rig.find<QLineEdit>("pos-search"), "12");
        drainPostedEvents();
        QCOMPARE(tile->width(), tileWidth);
        QCOMPARE(grid->width(), gridWidth);
        QCOMPARE(bar->maximum(), 0);
        QVERIFY(bar->isVisible());
        QVERIFY(tile->isVisible());
        QVERIFY(!rig.find<PosItemTile>("pos-tile-dish11")->isVisible());
        QVERIFY(saveScreen(rig.page.get(), QStringLiteral("pos-page-narrowed-") + QTest::currentDataTag()));
    }

    // A long menu has tiles only near what the grid shows: the end of the list is reached with the
    // keys of its scroll bar, its last tile is made then and adds its item, and when the menu comes
    // back short the tiles and the category chips of the items that went are freed, and the memory
    // the long menu took is given back to the system.
    void aLongMenuMakesTilesOnlyNearTheView()
    {
        PageRig rig;
        rig.menu = menuOf(QStringLiteral("dish"), 2000);
        auto reloaded = rig.run(rig.pos->start());
        drainPostedEvents();
        const auto tiles = [&rig] { return rig.page->findChildren<PosItemTile*>().size(); };
        QVERIFY(rig.find<PosItemTile>("pos-tile-dish0"));
        QVERIFY2(tiles() < 300, qPrintable(QString::number(tiles())));
        QVERIFY(!rig.find("pos-tile-dish1999"));

        QScrollArea* scroll = tileScroll(rig);
        QVERIFY(scroll);
        QTest::keyClick(scroll->verticalScrollBar(), Qt::Key_End);
        drainPostedEvents();
        QTRY_VERIFY(rig.shown("pos-tile-dish1999"));
        QVERIFY2(tiles() < 300, qPrintable(QString::number(tiles())));
        rig.tapTile("dish1999");
        QCOMPARE(rig.pos->cart().lines.size(), 1);
        QCOMPARE(rig.pos->cart().lines.value(0).item.id, QString("dish1999"));

        QTRY_VERIFY(!FreedMemory::pending());
        const int givenBack = FreedMemory::givenBack();
        rig.menu = menuOf(QStringLiteral("soup"), 39);
        auto shortened = rig.run(rig.pos->start());
        drainPostedEvents();
        QTRY_COMPARE(FreedMemory::givenBack(), givenBack + 1);
        // Still at the end of the list, now the short one's.
        QTRY_VERIFY(rig.shown("pos-tile-soup38"));
        for (PosItemTile* tile : rig.page->findChildren<PosItemTile*>())
            QVERIFY2(tile->item().id.startsWith(u"soup"), qPrintable(tile->item().id));
        // So are the chips of its twenty categories: "All" and the soups' one are left.
        QStringList chips;
        for (QAbstractButton* chip : rig.page->findChildren<QAbstractButton*>()) {
            if (chip->objectName().startsWith(u"pos-cat-"))
                chips.append(chip->objectName());
        }
        chips.sort();
        QCOMPARE(chips, (QStringList{"pos-cat-all", "pos-cat-soup-0"}));
    }

    // A menu of ninety categories in Arabic has its chips made over a few turns, each with its
    // category's name; a reload that renames one category changes that chip alone: the others keep
    // their texts, and one before it its place under the resting pointer.
    void aRenamedCategoryChangesOnlyItsChip()
    {
        PageRig rig({.language = QStringLiteral("ar")});
        const auto menuRenaming = [](const QString& fifth) {
            QJsonArray menu;
            for (int index = 0; index < 90; ++index) {
                const QString name = index == 5 && !fifth.isEmpty() ? fifth : QStringLiteral("قسم %1").arg(index);
                menu.append(menuItemJson(QStringLiteral("dish%1").arg(index), QStringLiteral("c%1").arg(index), {},
                                         {{"categoryName", QJsonObject{{"ar", name}, {"fr", "Rayon"}}}}));
            }
            return menu;
        };
        const auto chipTexts = [&rig] {
            QMap<QString, QString> texts;
            for (QAbstractButton* chip : rig.page->findChildren<QAbstractButton*>()) {
                if (chip->objectName().startsWith(u"pos-cat-"))
                    texts.insert(chip->objectName(), WidgetStyle::shownText(chip));
            }
            return texts;
        };
        rig.menu = menuRenaming({});
        auto loaded = rig.run(rig.pos->start());
        QTRY_VERIFY(rig.find("pos-cat-c89"));
        drainPostedEvents();
        QMap<QString, QString> texts = chipTexts();
        QCOMPARE(texts.size(), 91);
        QCOMPARE(texts.value("pos-cat-all"), PosStrings(QStringLiteral("ar"))(u"all_cats"));
        QCOMPARE(texts.value("pos-cat-c5"), QStringLiteral("قسم 5"));
        QCOMPARE(texts.value("pos-cat-c89"), QStringLiteral("قسم 89"));

        auto* resting = rig.find<QAbstractButton>("pos-cat-c2");
        QCursor::setPos(resting->mapToGlobal(resting->rect().center()));
        const QPoint place = resting->mapTo(resting->window(), QPoint());
        rig.menu = menuRenaming(QStringLiteral("الشوربات"));
        auto reloaded = rig.run(rig.pos->start());
        drainPostedEvents();
        texts.insert("pos-cat-c5", QStringLiteral("الشوربات"));
        QCOMPARE(chipTexts(), texts);
        QCOMPARE(resting->mapTo(resting->window(), QPoint()), place);
    }

    // The row of the next line is made while the counter is idle, not by the tap that adds the line:
    // that tap only fills the row and shows it.
    void aNewLineTakesARowMadeBeforehand()
    {
        PageRig rig;
        rig.menu.append(menuItemJson("coffee", "drinks", "قهوة"));
        auto reloaded = rig.run(rig.pos->start());
        rig.tapTile("tea");
        drainPostedEvents();
        QWidget* holder = rig.find("pos-line-0")->parentWidget();
        struct Births : QObject
        {
            int count{0};
            bool eventFilter(QObject*, QEvent* event) override
            {
                count += event->type() == QEvent::ChildAdded ? 1 : 0;
                return false;
            }
        } births;
        holder->installEventFilter(&births);
        rig.tapTile("coffee");
        QCOMPARE(births.count, 0);
        QVERIFY(rig.shown("pos-line-1"));
        drainPostedEvents();
        QCOMPARE(births.count, 1);
        QVERIFY(!rig.shown("pos-line-2"));
        // The row made beforehand waits hidden: the cart shows its two lines, no empty third.
        int shownRows = 0;
        for (const auto* row : holder->findChildren<PosCartLineRow*>(Qt::FindDirectChildrenOnly))
            shownRows += row->isVisible() ? 1 : 0;
        QCOMPARE(shownRows, 2);
        holder->removeEventFilter(&births);
    }

    void screens_data() { addScreenRows(); }
    void screens()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        PageRig rig({.language = code, .brightness = brightness, .isManager = true});
        rig.pos->setType("TABLE");
        rig.tapTile("tea");
        rig.tapTile("tea");
        CartLine large = *directLine(MenuItem::fromJson(menuItemJson("tea", "drinks")));
        large.item = rig.pos->menu()[1];
        large.size = large.item.sizes[1];
        large.note = QStringLiteral("sans oignons");
        rig.pos->addLine(large);
        QTest::keyClicks(rig.find<QLineEdit>("pos-table"), "12");
        rig.pos->setDiscount(DiscountDraft::ofPercent(10, QStringLiteral("fidèle")));
        QVERIFY(saveScreen(rig.page.get(), QStringLiteral("pos-page-cart-") + QTest::currentDataTag()));

        rig.pos->clearCart();
        rig.failure = FakeResponse::error(409, "ORDER_CLOSED");
        rig.tapTile("tea");
        rig.key(Qt::Key_F8);
        QTRY_VERIFY(rig.shown("pos-failed-0"));
        rig.failure = FakeResponse::closeMidway();
        rig.tapTile("tea");
        // The refused send is over (its strip shows before it ends): the next one is taken.
        QTRY_VERIFY(rig.find<QPushButton>("pos-send")->isEnabled());
        rig.key(Qt::Key_F8);
        QTRY_VERIFY(rig.shown("pos-offline"));
        QVERIFY(rig.shown("pos-pending"));
        QVERIFY(saveScreen(rig.page.get(), QStringLiteral("pos-page-offline-") + QTest::currentDataTag()));
    }

    // At 1366x768, the size of most counters' screens, the cart keeps room for its lines: with five
    // lines, a discount and a call-out name, at least four whole rows are in view with their amounts,
    // each line added comes into view, and the call-out field is whole. Inside the home the page is
    // 1134x720 (its sidebar and one strip above it).
    void theCartKeepsItsLinesInView_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QSize>("size");
        for (const char* code : {"ar", "fr"}) {
            QTest::addRow("%s-page", code) << QString::fromLatin1(code) << QSize(1366, 768);
            QTest::addRow("%s-home", code) << QString::fromLatin1(code) << QSize(1134, 720);
        }
    }
    void theCartKeepsItsLinesInView()
    {
        QFETCH(QString, code);
        QFETCH(QSize, size);
        PageRig rig({.language = code, .isManager = true, .size = size});
        // Dishes with sizes, as most counters sell: each row names its size under the dish.
        const auto line = [](const QString& id, const QString& name) {
            const QJsonArray sizes{QJsonObject{{"id", id + "-s"},
                                               {"name", QJsonObject{{"ar", "صغيرة"}, {"fr", "Petite"}}},
                                               {"priceMinor", 80000}},
                                   QJsonObject{{"id", id + "-l"},
                                               {"name", QJsonObject{{"ar", "كبيرة"}, {"fr", "Grande"}}},
                                               {"priceMinor", 140000}}};
            CartLine made = *directLine(MenuItem::fromJson(menuItemJson("tea", "drinks")));
            made.item = MenuItem::fromJson(menuItemJson(id, "mains", name, {{"sizes", sizes}}));
            made.size = made.item.sizes[1];
            return made;
        };
        const QList<CartLine> lines{line("margherita", "بيتزا مارغريتا"), line("veggie", "بيتزا الخضار"),
                                    line("tuna", "بيتزا التونة"), line("chicken", "بيتزا الدجاج"),
                                    line("kefta", "بيتزا الكفتة")};
        QTest::keyClicks(rig.find<QLineEdit>("pos-guest"), "Amina");
        auto* scroll = rig.find<PosCartPanel>("pos-cart")->findChild<QScrollArea*>();
        QVERIFY(scroll);
        QWidget* viewport = scroll->viewport();
        const auto whole = [viewport](const QWidget* row) {
            return row && row->isVisible() &&
                   viewport->rect().contains(QRect(row->mapTo(viewport, QPoint()), row->size()));
        };
        for (int index = 0; index < lines.size(); ++index) {
            rig.pos->addLine(lines[index]);
            const QString key = QStringLiteral("pos-line-%1").arg(index);
            QTRY_VERIFY2(whole(rig.find(key)), qPrintable(key));
        }
        // The discount's row takes room from the lines: the newest stays in view.
        rig.pos->setDiscount(DiscountDraft::ofPercent(10, QStringLiteral("fidèle")));
        QTRY_VERIFY(rig.shown("pos-discount-amount"));
        // The discount reads as the pay dialog and the receipt write it: the sign inside the amount.
        QCOMPARE(rig.find<QLabel>("pos-discount-amount")->text(), money(code, -rig.pos->cart().discountMinor()));
        QTRY_VERIFY(whole(rig.find("pos-line-4")));
        QVERIFY(saveScreen(rig.page.get(), QStringLiteral("pos-page-lines-") + QTest::currentDataTag()));
        QStringList shown;
        for (int index = 0; index < lines.size(); ++index) {
            QWidget* row = rig.find(QStringLiteral("pos-line-%1").arg(index));
            if (!whole(row))
                continue;
            auto* amount = row->findChild<QLabel*>("pos-line-amount");
            QVERIFY(amount->isVisible());
            QVERIFY2(!screen_checks::isCut(amount, amount->text()), qPrintable(amount->text()));
            shown.append(amount->text());
        }
        QVERIFY2(shown.size() >= 4, qPrintable(shown.join(" | ")));
        auto* guest = rig.find<QLineEdit>("pos-guest");
        QVERIFY(!screen_checks::isCut(guest, guest->text()));
        QVERIFY(guest->height() >= guest->minimumSizeHint().height());
    }

    // With a tab chosen the panel adds to it: its title, "Cancel adding" and nothing else in the
    // header, and the send button names the addition.
    void aChosenTabChangesThePanel()
    {
        PageRig rig;
        rig.pos->openTab(PosOrder::fromJson(posOrderJson("t1", 7, "TABLE", "5")));
        QCOMPARE(textIn(rig.page.get(), "pos-cart-title"),
                 QString("Adding to Order \u2066\u200E#7\u2069 · Table \u20665\u2069"));
        QVERIFY(rig.shown("pos-cancel-tab"));
        QVERIFY(rig.shown("pos-cart-empty"));
        QVERIFY(!rig.shown("pos-type-table"));
        rig.tapTile("tea");
        QCOMPARE(textIn(rig.page.get(), "pos-send"), QString("Send addition to kitchen"));
        QVERIFY(!rig.shown("pos-pay"));
        QVERIFY(!rig.shown("pos-hold"));
        rig.click("pos-cancel-tab");
        QVERIFY(!rig.pos->activeTab());
    }
};

QTEST_MAIN(PosPageTest)
#include "pos_page_test.moc"
