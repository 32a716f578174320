#include "tests/restaurant/kitchen/kitchen_rig.h"
#include "tests/support/figure_sign_side.h"
#include "tests/support/hold_clock.h"
#include "tests/support/memory_preferences.h"
#include "tests/support/screen_kit.h"
#include "tests/support/screens.h"
#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/notice.h"
#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_foundation/ui/withdrawn_veil.h"
#include "velmora_restaurant/kitchen/l10n/kitchen_strings.h"
#include "velmora_restaurant/kitchen/ui/kitchen_column_view.h"
#include "velmora_restaurant/kitchen/ui/kitchen_grouped_view.h"
#include "velmora_restaurant/kitchen/ui/kitchen_page.h"
#include "velmora_restaurant/kitchen/ui/ticket_card.h"
#include "velmora_restaurant/kitchen/ui/ticket_list.h"
#include "velmora_restaurant/printing/data/pos_print_prefs.h"
#include "velmora_restaurant/printing/state/print_queue.h"
#include "velmora_restaurant/printing/state/print_service.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QWindow>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

QCoro::Task<bool> printNothing(QString)
{
    co_return true;
}

// The kitchen display over the fake platform, with a print service whose kitchen tickets are
// counted as they are fetched, in a window of its own.
struct PageRig
{
    KitchenRig rig;
    ThemedScreen screen;
    MemoryPreferences store;
    PosPrintPrefs prefs{&store};
    PrintQueue queue{&printNothing};
    PrintService printing{
        rig.ticketData, QStringLiteral("r1"), &queue,
        PrintService::Sources{[] { return QStringLiteral("fr"); }, [] { return 80; }, [] { return QString(); }},
        QString()};
    std::unique_ptr<KitchenController> kitchen = rig.controller();
    std::unique_ptr<KitchenPage> page;

    explicit PageRig(const QString& code = QStringLiteral("en"), VmBrightness brightness = VmBrightness::light)
        : screen(code, brightness)
    {
        rig.server.on("GET", "/organizations/{org}/receipts/orders/{id}/kitchen-ticket",
                      FakeResponse::error(404, "NOT_FOUND"));
        // The pointer rests off the window, wherever a test before left it: a column under it
        // keeps its cards in place.
        QCursor::setPos(-100, -100);
    }

    KitchenPage& open(int width = 1366, int height = 768, bool canAct = true)
    {
        page = std::make_unique<KitchenPage>(*kitchen, &printing, prefs, screen.locale, canAct, true);
        page->resize(width, height);
        page->show();
        return *page;
    }

    void poll()
    {
        rig.run(kitchen->refresh());
        settle();
    }
    // The page redraws on the next turn of the event loop.
    void settle() const
    {
        while (page && page->rebuildPending())
            QCoreApplication::processEvents();
    }
    template <class W = QWidget> W* find(const QString& key) const { return test::find<W>(page.get(), key); }
    void click(const QString& key) const
    {
        auto* widget = find(key);
        QVERIFY2(widget, qPrintable(key));
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        settle();
    }
};

QJsonObject tableTicket(const QString& id, int number, const QJsonObject& origin, const QJsonValue& label = 5)
{
    QJsonObject ticket = freshTicket(id, number);
    ticket["type"] = "TABLE";
    ticket["tableLabel"] = label.isDouble() ? QString::number(label.toInt()) : label.toString();
    ticket["origin"] = origin;
    return ticket;
}

QJsonObject deliveryTicket(const QString& id, int number, const QJsonObject& delivery)
{
    QJsonObject ticket = freshTicket(id, number, "ONLINE");
    ticket["type"] = "DELIVERY";
    ticket["delivery"] = delivery;
    ticket["customerName"] = "Samir";
    return ticket;
}

} // namespace

class KitchenPageTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR)); }

    void showsColumnsFromNineHundredPixels()
    {
        PageRig t;
        t.rig.tickets = {freshTicket("a", 1), freshTicket("b", 2),
                         kitchenTicketJson("c", 3, {kitchenLineJson(31, "Thé", "PREPARING")})};
        KitchenPage& page = t.open(899, 700);
        QVERIFY(visibleIn(&page, "kds-message"));
        QCOMPARE(textIn(&page, "kds-message"), QStringLiteral("Loading…"));
        t.poll();
        auto* tabs = t.find<QTabBar>("kds-tabs");
        QTRY_VERIFY(tabs->isVisible());
        QCOMPARE(tabs->tabText(0), QStringLiteral("New (2)"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("Preparing (1)"));
        QCOMPARE(tabs->tabText(2), QStringLiteral("Ready (0)"));
        QVERIFY(visibleIn(&page, "ticket-1") && !visibleIn(&page, "ticket-3"));
        tabs->setCurrentIndex(1);
        QVERIFY(visibleIn(&page, "ticket-3") && !visibleIn(&page, "ticket-1"));

        page.resize(900, 700);
        QTRY_VERIFY(!tabs->isVisible());
        for (const char* column : {"kds-col-new", "kds-col-prep", "kds-col-done"})
            QVERIFY(visibleIn(&page, column));
        QVERIFY(visibleIn(&page, "ticket-1") && visibleIn(&page, "ticket-3"));
        QCOMPARE(textIn(&page, "kds-col-new-count"), QStringLiteral("\u20662\u2069"));
    }

    // A full kitchen makes the cards of what shows and a little around it, not one per ticket; the
    // scroll bar spans every ticket, and scrolling shows the right ones, which act by their keys.
    void aFullKitchenMakesOnlyTheCardsInView()
    {
        PageRig t;
        constexpr int kTickets = 200;
        for (int i = 1; i <= kTickets; ++i)
            t.rig.tickets.append(freshTicket(QStringLiteral("o%1").arg(i), i));
        KitchenPage& page = t.open();
        t.poll();
        auto* column = page.findChild<KitchenColumnView*>("kds-col-new");
        QScrollBar* bar = column->list()->verticalScrollBar();
        QCOMPARE(textIn(&page, "kds-col-new-count"), QStringLiteral("\u2066%1\u2069").arg(kTickets));
        // Every ticket shows the same card: the window's worth is the view and half a view on
        // either side, in cards of that height.
        const int step = column->cards().first()->height() + TicketList::spacing;
        const int view = column->list()->viewport()->height();
        const auto windowsWorth = [&] { return 2 * view / step + 2; };
        const auto cardsMade = [&page] { return page.findChildren<TicketCard*>().size(); };
        QVERIFY(column->cards().size() >= view / step);
        QVERIFY(column->cards().size() <= windowsWorth());
        QCOMPARE(cardsMade(), column->cards().size());
        QCOMPARE(bar->maximum(), kTickets * step - TicketList::spacing - view);

        const auto firstInView = [&] {
            for (TicketCard* card : column->cards()) {
                if (card->geometry().bottom() >= 0)
                    return card->ticket().number;
            }
            return qint64(-1);
        };
        // The ticket whose card reaches into the view first, from the list's geometry alone.
        const auto expectedFirst = [&] {
            qint64 ticket = 1;
            while (ticket * step - TicketList::spacing <= bar->value())
                ++ticket;
            return ticket;
        };
        for (const int ticket : {120, 200, 37, 1}) {
            bar->setValue(std::min(bar->maximum(), (ticket - 1) * step));
            QCOMPARE(firstInView(), expectedFirst());
            QVERIFY(visibleIn(&page, QStringLiteral("ticket-%1").arg(ticket)));
            QVERIFY(cardsMade() <= windowsWorth());
            for (TicketCard* card : column->cards())
                QCOMPARE(card->objectName(), QStringLiteral("ticket-%1").arg(card->ticket().number));
        }
        bar->setValue(bar->maximum());
        QVERIFY(!t.find("ticket-1"));
        t.click("ticket-start-200");
        QTRY_COMPARE(t.rig.server.count("POST", "/organizations/r1/kitchen/lines/2000/status"), 1);
    }

    // An answer of thousands of tickets: each column lists what it can show and counts the rest
    // under its list, in the language of the display; the count leaves once the answer shrinks.
    void aFloodedColumnCountsWhatItDoesNotList()
    {
        PageRig t;
        constexpr int kTickets = 3000;
        constexpr int kLeft = kTickets - int(KitchenColumnView::shownAtMost);
        for (int i = 1; i <= kTickets; ++i)
            t.rig.tickets.append(freshTicket(QStringLiteral("o%1").arg(i), i));
        KitchenPage& page = t.open();
        t.poll();
        auto* column = page.findChild<KitchenColumnView*>("kds-col-new");
        QCOMPARE(textIn(&page, "kds-col-new-count"), QStringLiteral("\u2066%1\u2069").arg(kTickets));
        QVERIFY(visibleIn(&page, "kds-col-new-more"));
        QCOMPARE(textIn(&page, "kds-col-new-more"), QStringLiteral("\u2066\u200E+%1\u2069 more tickets").arg(kLeft));
        QVERIFY(!t.find("kds-col-prep-more")->isVisibleTo(&page));
        QCOMPARE(column->list()->tickets().size(), KitchenColumnView::shownAtMost);
        // The cards are the view's worth and half a view on either side, as with a few hundred.
        const int step = column->cards().first()->height() + TicketList::spacing;
        QVERIFY(page.findChildren<TicketCard*>().size() <= 2 * column->list()->viewport()->height() / step + 2);

        // The last ticket listed is reached and acts; none past it has a card.
        QScrollBar* bar = column->list()->verticalScrollBar();
        bar->setValue(bar->maximum());
        QTRY_VERIFY(visibleIn(&page, "ticket-200"));
        QVERIFY(!t.find("ticket-201"));
        t.click("ticket-start-200");
        QTRY_COMPARE(t.rig.server.count("POST", "/organizations/r1/kitchen/lines/2000/status"), 1);

        // Grouped, the one dish names its first tickets and counts the others.
        t.rig.settings["groupSimilarItems"] = true;
        t.poll();
        t.click("kds-group");
        QVERIFY(visibleIn(&page, "kds-grouped"));
        const QString numbers = textIn(&page, "kds-grouped-tickets-0");
        QCOMPARE(numbers.count(u'#'), KitchenGroupedView::numbersShownAtMost);
        QVERIFY(numbers.startsWith(QStringLiteral("\u2066\u200E#1\u2069 \u2066\u200E#2\u2069")));
        QVERIFY2(numbers.endsWith(QStringLiteral(" \u2066\u200E+%1\u2069 more tickets")
                                      .arg(kTickets - KitchenGroupedView::numbersShownAtMost)),
                 qPrintable(numbers.right(40)));
        t.click("kds-group");

        t.rig.tickets = {freshTicket("a", 1), freshTicket("b", 2)};
        t.poll();
        QTRY_COMPARE(textIn(&page, "kds-col-new-count"), QStringLiteral("\u20662\u2069"));
        QVERIFY(!t.find("kds-col-new-more")->isVisibleTo(&page));
        QCOMPARE(column->list()->tickets().size(), 2);
    }

    // The count of the tickets a column does not list, in each language, its number kept left to right
    // with its "+" drawn left of the digits, as a number reads, in an Arabic line too.
    void theCountOfTheRestSpeaksTheDisplaysLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("more");
        QTest::newRow("en") << "en" << QStringLiteral("\u2066\u200E+3\u2069 more tickets");
        QTest::newRow("fr") << "fr" << QStringLiteral("\u2066\u200E+3\u2069 autres tickets");
        QTest::newRow("ar") << "ar" << QStringLiteral("\u2066\u200E+3\u2069 تذاكر أخرى");
    }

    void theCountOfTheRestSpeaksTheDisplaysLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, more);
        PageRig t(language);
        for (int i = 1; i <= int(KitchenColumnView::shownAtMost) + 3; ++i)
            t.rig.tickets.append(freshTicket(QStringLiteral("o%1").arg(i), i));
        KitchenPage& page = t.open();
        t.poll();
        QCOMPARE(textIn(&page, "kds-col-new-more"), more);
        auto* shown = page.findChild<QLabel*>("kds-col-new-more");
        QVERIFY(signDrawnBeforeDigits(shown, shown->text().indexOf(u'+')));
    }

    // The keyboard goes from card to card in the tickets' order, past the cards first made: the
    // focused control scrolls into view and the next ones are made around it.
    void theKeyboardWalksEveryTicket()
    {
        PageRig t;
        // The cards of the next column are made between those of this one.
        for (int i = 1; i <= 40; ++i) {
            t.rig.tickets.append(freshTicket(QStringLiteral("o%1").arg(i), i));
            t.rig.tickets.append(kitchenTicketJson(QStringLiteral("p%1").arg(i), 100 + i,
                                                   {kitchenLineJson(1000 + i, QStringLiteral("Thé"), "PREPARING")}));
        }
        KitchenPage& page = t.open();
        page.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&page));
        t.poll();
        auto* column = page.findChild<KitchenColumnView*>("kds-col-new");
        const qsizetype firstMade = column->cards().size();
        QVERIFY(firstMade < 40);
        t.find("ticket-rush-1")->setFocus(Qt::TabFocusReason);
        // The rush star, "Start" and "Done" of each ticket.
        for (int ticket = 1; ticket <= firstMade + 3; ++ticket) {
            for (const char* control : {"ticket-rush-", "ticket-start-", "ticket-done-"}) {
                QWidget* focused = QApplication::focusWidget();
                QVERIFY(focused);
                QCOMPARE(focused->objectName(), QString::fromLatin1(control) + QString::number(ticket));
                const QRect shown(focused->mapTo(column->list()->viewport(), QPoint(0, 0)), focused->size());
                QVERIFY(column->list()->viewport()->rect().contains(shown));
                QTest::keyClick(focused, Qt::Key_Tab);
            }
        }
        QVERIFY(column->cards().size() < 40);
    }

    // A language or theme switch makes again only the cards in view, in the new language and
    // colours, wherever the list was scrolled to.
    void aSwitchRemakesTheCardsInViewRight()
    {
        PageRig t;
        for (int i = 1; i <= 200; ++i)
            t.rig.tickets.append(freshTicket(QStringLiteral("o%1").arg(i), i));
        KitchenPage& page = t.open();
        t.poll();
        auto* column = page.findChild<KitchenColumnView*>("kds-col-new");
        QScrollBar* bar = column->list()->verticalScrollBar();
        bar->setValue(bar->maximum() / 2);
        const QList<int> shown = [&] {
            QList<int> numbers;
            for (TicketCard* card : column->cards())
                numbers << card->ticket().number;
            return numbers;
        }();
        const QPointer<TicketCard> before = column->cards().first();
        QCOMPARE(textIn(&page, QStringLiteral("ticket-start-%1").arg(shown.first())), QStringLiteral("Start"));

        t.screen.locale.set(QStringLiteral("fr"));
        t.settle();
        QVERIFY(!before);
        QCOMPARE(column->cards().size(), shown.size());
        for (TicketCard* card : column->cards()) {
            QVERIFY(shown.contains(card->ticket().number));
            QCOMPARE(textIn(card, QStringLiteral("ticket-start-%1").arg(card->ticket().number)),
                     QStringLiteral("Démarrer"));
        }
        QCOMPARE(page.findChildren<TicketCard*>().size(), shown.size());

        t.screen.theme.forceBrightness(VmBrightness::dark);
        t.settle();
        const VmColors& dark = vm(&page);
        for (TicketCard* card : column->cards()) {
            auto* number = test::find<QLabel>(card, QStringLiteral("ticket-no-%1").arg(card->ticket().number));
            QVERIFY(number);
            QCOMPARE(number->palette().color(number->foregroundRole()), dark.text);
            QCOMPARE(textIn(card, QStringLiteral("ticket-start-%1").arg(card->ticket().number)),
                     QStringLiteral("Démarrer"));
        }
        QCOMPARE(column->cards().size(), shown.size());
    }

    // The chosen station's chip stands out by its fill, and the chips' fills follow the theme.
    void stationChipsMarkTheChoiceThroughAThemeSwitch()
    {
        // As drawn: above the label, inside the outline.
        const auto fillOf = [](QWidget* chip) {
            return chip->grab().toImage().pixelColor(chip->width() / 2, 3).toRgb();
        };
        PageRig t;
        t.rig.tickets = {freshTicket("a", 1)};
        t.open();
        t.poll();
        t.click("st-DRINKS");
        auto* chosen = t.find<QPushButton>("st-DRINKS");
        auto* other = t.find<QPushButton>("st-all");
        QTRY_VERIFY(chosen->isChecked() && !other->isChecked());
        for (const VmBrightness brightness : {VmBrightness::light, VmBrightness::dark}) {
            t.screen.theme.forceBrightness(brightness);
            t.settle();
            const VmColors& colors = brightness == VmBrightness::dark ? VmColors::dark() : VmColors::light();
            QCOMPARE(fillOf(chosen), colors.brand);
            QCOMPARE(fillOf(other), colors.surface);
        }
    }

    // A station whose name holds "&" shows it as written, with no letter underlined as a shortcut.
    void aStationNameShowsItsAmpersand()
    {
        PageRig t;
        t.open();
        t.poll();
        auto* cold = t.find<QPushButton>("st-COLD");
        QCOMPARE(spokenText(cold), QStringLiteral("Cold & salads"));
        QCOMPARE(textIn(t.page.get(), "st-COLD"), QStringLiteral("Cold & salads"));
        QVERIFY(QKeySequence::mnemonic(cold->text()).isEmpty());
    }

    // Whatever the column is given, its list holds one card per listed ticket and nothing more,
    // in the tickets' order: a list that names one order many times leaves no card behind.
    void aColumnHoldsExactlyTheCardsItLists()
    {
        PageRig t;
        const TicketCard::Guard untapped = [](QCoro::Task<>) {};
        KitchenColumnView column(QStringLiteral("new"), *t.kitchen, untapped, true);
        // Tall enough for every card.
        column.resize(500, 6000);
        column.setVisible(true);
        const KitchenStrings strings(QStringLiteral("en"));
        const auto ticket = [](const char* orderId, int number) {
            KitchenTicket made;
            made.orderId = QString::fromLatin1(orderId);
            made.number = number;
            return made;
        };
        const auto expectCards = [&column](const QList<KitchenTicket>& listed) {
            QTRY_COMPARE(column.cards().size(), listed.size());
            QCOMPARE(column.findChildren<TicketCard*>().size(), listed.size());
            for (qsizetype i = 0; i < listed.size(); ++i)
                QCOMPARE(column.cards().at(i)->ticket().number, listed.at(i).number);
        };
        QList<KitchenTicket> repeated;
        for (int i = 1; i <= 10; ++i)
            repeated << ticket("a", i);
        for (int poll = 0; poll < 3; ++poll) {
            column.show(repeated, repeated.size(), QStringLiteral("New"), strings, false);
            expectCards(repeated);
            if (QTest::currentTestFailed())
                return;
        }
        const QList<KitchenTicket> listed{ticket("c", 3), ticket("a", 1), ticket("b", 2)};
        for (int poll = 0; poll < 3; ++poll) {
            column.show(listed, listed.size(), QStringLiteral("New"), strings, false);
            expectCards(listed);
        }
    }

    // An answer that lists one order many times shows it once, and leaves no card behind when the
    // answers are right again.
    void aRepeatedOrderLeavesNoCardBehind()
    {
        PageRig t;
        for (int i = 1; i <= 12; ++i)
            t.rig.tickets.append(freshTicket("a", i));
        KitchenPage& page = t.open();
        t.poll();
        const auto cardsShown = [&page] { return page.findChildren<TicketCard*>().size(); };
        QTRY_COMPARE(cardsShown(), 1);
        QCOMPARE(textIn(&page, "kds-col-new-count"), QStringLiteral("\u20661\u2069"));
        t.rig.tickets = {freshTicket("a", 1), freshTicket("b", 2), freshTicket("c", 3)};
        for (int poll = 0; poll < 3; ++poll) {
            t.poll();
            QTRY_COMPARE(cardsShown(), 3);
        }
    }

    // The platform counts every wait further at each answer: the cards stay and only their wait
    // chips move on; a ticket that shows something else is made again, alone.
    void aPollThatOnlyMovesTheWaitsKeepsEveryCard()
    {
        PageRig t;
        t.rig.tickets = {freshTicket("a", 1), freshTicket("b", 2),
                         kitchenTicketJson("c", 3, {kitchenLineJson(31, "Thé", "PREPARING")})};
        KitchenPage& page = t.open();
        t.poll();
        const QPointer<TicketCard> first = t.find<TicketCard>("ticket-1");
        const QPointer<TicketCard> second = t.find<TicketCard>("ticket-2");
        const QPointer<TicketCard> third = t.find<TicketCard>("ticket-3");
        QVERIFY(first && second && third);
        QCOMPARE(textIn(&page, "ticket-wait-1"), QStringLiteral("\u20661\u2069 min"));

        for (QJsonValueRef value : t.rig.tickets) {
            QJsonObject ticket = value.toObject();
            ticket["waitSeconds"] = 600;
            ticket["urgency"] = "WARN";
            value = ticket;
        }
        t.poll();
        QVERIFY(first && second && third);
        QCOMPARE(page.findChildren<TicketCard*>().size(), 3);
        QCOMPARE(textIn(&page, "ticket-wait-1"), QStringLiteral("\u206610\u2069 min"));
        QCOMPARE(first->ticket().waitSeconds, 600);

        QJsonObject noted = t.rig.tickets[0].toObject();
        noted["note"] = "Sans oignon";
        t.rig.tickets[0] = noted;
        t.poll();
        QVERIFY(!first && second && third);
        QCOMPARE(textIn(&page, "ticket-note-1"), QStringLiteral("Sans oignon"));
        QCOMPARE(page.findChildren<TicketCard*>().size(), 3);
    }

    void aRefusedDoneBringsTheCardBack()
    {
        PageRig t;
        t.rig.tickets = {freshTicket("a", 1)};
        t.rig.server.holdAll("POST", "/organizations/{org}/kitchen/orders/{id}/done");
        KitchenPage& page = t.open();
        t.poll();
        auto* fresh = t.find("kds-col-new");
        auto* done = t.find("kds-col-done");
        QVERIFY(fresh->findChild<QWidget*>("ticket-1"));
        Notice::resetTestHooks();
        t.click("ticket-done-1");
        // Moved at once...
        QVERIFY(done->findChild<QWidget*>("ticket-1"));
        QVERIFY(!fresh->findChild<QWidget*>("ticket-1"));
        QTRY_COMPARE(t.rig.server.pending().size(), 1);
        t.rig.server.pending().first()->respond(FakeResponse::error(409, "ORDER_CLOSED"));
        // ...and back when refused, with the reason.
        QTRY_COMPARE(Notice::lastText(), QStringLiteral("The order is closed"));
        t.settle();
        QVERIFY(fresh->findChild<QWidget*>("ticket-1"));
        QVERIFY(!done->findChild<QWidget*>("ticket-1"));
        QCOMPARE(Notice::lastKey(), QStringLiteral("pos-snack"));
        Q_UNUSED(page);

        // A lost connection reads as such, whatever the action.
        t.rig.server.on("POST", "/organizations/{org}/kitchen/lines/{id}/status", FakeResponse::closeMidway());
        t.click("kline-10");
        QTRY_COMPARE(Notice::lastText(), QStringLiteral("No connection to the server"));
    }

    // A tap on Start leaves the column under the pointer as it was: the started ticket stays in its
    // place, faded and inert, so the next tap, meant for its star, rushes no other order, while the
    // preparing column, away from the pointer, shows it at once. Once the pointer has left, the
    // new column closes up.
    void aStartedTicketKeepsItsPlaceUnderThePointer()
    {
        HoldClock hand;
        PageRig t;
        t.rig.tickets = {freshTicket("a", 1), freshTicket("b", 2)};
        KitchenPage& page = t.open();
        t.poll();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        settleLayouts(&page);
        QWidget* fresh = t.find("kds-col-new");
        QWidget* preparing = t.find("kds-col-prep");
        const auto at = [&page, fresh](const char* key) {
            auto* widget = fresh->findChild<QWidget*>(QString::fromLatin1(key));
            return widget ? widget->mapTo(&page, widget->rect().center()) : QPoint(-1, -1);
        };
        const QPoint onStart = at("ticket-start-1");
        const QPoint onStar = at("ticket-rush-1");
        const QPoint nextStar = at("ticket-rush-2");
        // What the platform answers once the ticket started.
        t.rig.tickets = {kitchenTicketJson("a", 1, {kitchenLineJson(10, "Chorba", "PREPARING")}), freshTicket("b", 2)};
        QWindow* window = page.windowHandle();
        QTest::mouseMove(&page, onStart);
        QTest::mouseClick(window, Qt::LeftButton, {}, onStart);
        QTRY_COMPARE(t.rig.server.count("POST", "/organizations/r1/kitchen/lines/10/status"), 1);
        QTRY_VERIFY(preparing->findChild<QWidget*>("ticket-1"));
        t.poll();
        settleLayouts(&page);
        auto* started = fresh->findChild<QWidget*>("ticket-1");
        QVERIFY(started && WithdrawnVeil::isWithdrawn(started));
        QCOMPARE(at("ticket-rush-2"), nextStar);

        QTest::mouseClick(window, Qt::LeftButton, {}, onStar);
        t.poll();
        QCOMPARE(t.rig.server.count("POST", "/organizations/r1/kitchen/orders/a/rush") +
                     t.rig.server.count("POST", "/organizations/r1/kitchen/orders/b/rush"),
                 0);

        QTest::mouseMove(&page, QPoint(-20, -20));
        QTRY_VERIFY(!fresh->findChild<QWidget*>("ticket-1"));
        settleLayouts(&page);
        QCOMPARE(at("ticket-rush-2"), onStar);
        QVERIFY(preparing->findChild<QWidget*>("ticket-1"));
    }

    // The band of new tickets comes above the columns while a cook points at the page: it waits,
    // and Done stays where it was aimed at, though the new ticket rings. Once the hand has rested
    // the band shows. Tapped away under the pointer, it leaves its room until the hand rests again.
    void theNewTicketBandMovesNothingUnderThePointer()
    {
        HoldClock hand;
        PageRig t;
        t.rig.tickets = {freshTicket("a", 1)};
        KitchenPage& page = t.open();
        t.poll();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        settleLayouts(&page);
        QWidget* band = t.find("kds-new-banner");
        QWidget* done = t.find("ticket-done-1");
        QVERIFY(band && done && !band->isVisible());
        const auto doneAt = [&page, done] { return done->mapTo(&page, done->rect().center()); };
        const QPoint aim = doneAt();
        QTest::mouseMove(&page, aim);
        QSignalSpy rang(t.kitchen.get(), &KitchenController::ticketsArrived);

        t.rig.tickets = {freshTicket("a", 1), freshTicket("b", 2)};
        t.poll();
        QCOMPARE(rang.size(), 1);
        QCOMPARE(t.kitchen->newArrivals(), 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        settleLayouts(&page);
        QCOMPARE(doneAt(), aim);

        hand.letTheHandRest();
        QTRY_VERIFY(doneAt().y() > aim.y());
        const QRect shown(band->mapTo(&page, QPoint()), band->size());
        QVERIFY(band->isVisible() && shown.top() >= 0 && shown.bottom() < done->mapTo(&page, QPoint()).y());

        // Tapped away with the hand on the pointer (once what moved takes presses again): Done
        // stays put until the hand rests.
        hand.letItSettle();
        const QPoint moved = doneAt();
        QTest::mouseMove(&page, band->mapTo(&page, band->rect().center()));
        QTest::mouseClick(band, Qt::LeftButton);
        t.settle();
        QCOMPARE(t.kitchen->newArrivals(), 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        settleLayouts(&page);
        QCOMPARE(doneAt(), moved);
        hand.letTheHandRest();
        QTRY_COMPARE(doneAt(), aim);
    }

    void cardsSayWhereTheOrderComesFrom_data()
    {
        QTest::addColumn<QJsonObject>("ticket");
        QTest::addColumn<QString>("origin");
        QTest::addColumn<QString>("driver");
        QTest::newRow("guest at table 5")
            << tableTicket("a", 1, {{"kind", "CUSTOMER"}}) << "Customer order from table \u20665\u2069" << QString();
        QTest::newRow("waiter without a name")
            << tableTicket("a", 1, {{"kind", "STAFF"}}) << "Table \u20665\u2069" << QString();
        QTest::newRow("waiter") << tableTicket("a", 1, {{"kind", "STAFF"}, {"staffName", "Nadia"}}, "Terrasse")
                                << "Order from table Terrasse, placed by: Nadia" << QString();
        QTest::newRow("own driver") << deliveryTicket("a", 1, {{"mode", "OWN"}}) << "Delivery  ·  Samir"
                                    << "Restaurant driver";
        QTest::newRow("platform driver to come")
            << deliveryTicket("a", 1, {{"mode", "PLATFORM"}}) << "Delivery  ·  Samir"
            << "Finding driver";
        QTest::newRow("driver known") << deliveryTicket("a", 1, {{"mode", "PLATFORM"}, {"driverName", "Karim"}})
                                      << "Delivery  ·  Samir"
                                      << "Driver: Karim";
    }

    void cardsSayWhereTheOrderComesFrom()
    {
        QFETCH(QJsonObject, ticket);
        PageRig t;
        t.rig.tickets = {ticket};
        KitchenPage& page = t.open();
        t.poll();
        QTEST(textIn(&page, "ticket-origin-1"), "origin");
        QTEST(textIn(&page, "ticket-driver-1"), "driver");
    }

    void doneTicketsOnlyOfferTheirRecall()
    {
        PageRig t;
        QJsonObject recallable = kitchenTicketJson("a", 1, {kitchenLineJson(11, "Thé", "DONE")});
        QJsonObject gone = kitchenTicketJson("b", 2, {kitchenLineJson(21, "Thé", "DONE")});
        gone["canRecall"] = false;
        t.rig.tickets = {recallable, gone};
        KitchenPage& page = t.open();
        t.poll();
        for (const char* key : {"ticket-wait-1", "ticket-rush-1", "ticket-start-1", "ticket-done-1", "ticket-recall-2"})
            QVERIFY2(!visibleIn(&page, key), key);
        QVERIFY(visibleIn(&page, "ticket-recall-1"));
        t.click("kline-11");
        t.click("ticket-recall-1");
        QTRY_COMPARE(t.rig.server.count("POST", "/organizations/r1/kitchen/orders/a/recall"), 1);
        QCOMPARE(t.rig.server.count("POST", "/organizations/r1/kitchen/lines/11/status"), 0);

        // Without the kitchen capability tickets only show.
        PageRig watcher;
        watcher.rig.tickets = {freshTicket("a", 1)};
        KitchenPage& shown = watcher.open(1366, 768, false);
        watcher.poll();
        QVERIFY(visibleIn(&shown, "ticket-wait-1"));
        for (const char* key : {"ticket-rush-1", "ticket-start-1", "ticket-done-1"})
            QVERIFY2(!visibleIn(&shown, key), key);
    }

    void waitsMoveOnBetweenPolls()
    {
        PageRig t;
        t.rig.tickets = {kitchenTicketJson("a", 1, {kitchenLineJson(11, "Chorba")}, "IN_STORE", 59)};
        t.open();
        t.poll();
        QCOMPARE(textIn(t.page.get(), "ticket-wait-1"), QStringLiteral("\u20660\u2069 min"));
        // The page's ticker runs while it shows, on the whole second.
        QVERIFY(t.page->ticker().isRunning());
        // A tick before the repaint interval has passed draws nothing new (59 s + 14 s would read
        // "1 min").
        t.rig.clock.advanceMs(14'000);
        t.page->ticker().tick();
        QCOMPARE(textIn(t.page.get(), "ticket-wait-1"), QStringLiteral("\u20660\u2069 min"));
        t.rig.clock.advanceMs(9 * 60 * 1000 - 14'000);
        t.page->ticker().tick();
        QCOMPARE(textIn(t.page.get(), "ticket-wait-1"), QStringLiteral("\u20669\u2069 min"));
        auto* card = t.find<TicketCard>("ticket-1");
        QCOMPARE(card->ticket().urgency, Urgency::ok);
        QCOMPARE(t.rig.polls(), 1);
    }

    void bandsAndFilters()
    {
        PageRig t;
        t.rig.tickets = {freshTicket("a", 1)};
        KitchenPage& page = t.open();
        t.poll();
        t.rig.tickets.append(freshTicket("b", 2));
        t.poll();
        QVERIFY(visibleIn(&page, "kds-new-banner"));
        QCOMPARE(textIn(&page, "kds-new-text"), QStringLiteral("New order in the kitchen (1)"));
        t.click("kds-new-banner");
        QVERIFY(!visibleIn(&page, "kds-new-banner"));
        QCOMPARE(t.kitchen->newArrivals(), 0);

        // Only counter tickets open: nothing to show online.
        t.click("kds-online-only");
        QCOMPARE(textIn(&page, "kds-message"), QStringLiteral("No orders in the kitchen"));
        t.click("kds-online-only");
        QVERIFY(visibleIn(&page, "ticket-1"));

        // The group chip exists only while the kitchen allows grouping; the switch stays.
        QVERIFY(!visibleIn(&page, "kds-group"));
        t.rig.settings["groupSimilarItems"] = true;
        t.poll();
        t.click("kds-group");
        QVERIFY(visibleIn(&page, "kds-grouped"));
        QCOMPARE(textIn(&page, "kds-grouped-tickets-0"), QStringLiteral("\u2066\u200E#1\u2069 \u2066\u200E#2\u2069"));
        t.rig.settings["groupSimilarItems"] = false;
        t.poll();
        QVERIFY(!visibleIn(&page, "kds-group") && !visibleIn(&page, "kds-grouped"));
        t.rig.settings["groupSimilarItems"] = true;
        t.poll();
        QVERIFY(visibleIn(&page, "kds-grouped"));

        // Stations fetch again with the filter.
        t.click("st-DRINKS");
        QTRY_COMPARE(
            t.rig.server.requests("GET", "/organizations/r1/kitchen/tickets").last().query.queryItemValue("station"),
            QStringLiteral("DRINKS"));
        QVERIFY(t.find<QPushButton>("st-DRINKS")->isChecked());
        QVERIFY(!t.find<QPushButton>("st-all")->isChecked());
        t.click("kds-autoprint");
        QVERIFY(t.prefs.kdsAutoPrint());

        // A platform out of reach shows the band; the tickets stay.
        t.rig.server.on("GET", "/organizations/{org}/kitchen/tickets", FakeResponse::closeMidway());
        t.poll();
        QVERIFY(visibleIn(&page, "kds-offline"));
        QVERIFY(visibleIn(&page, "kds-grouped"));
        QVERIFY(t.store.values.value(PosPrintPrefs::kdsAutoPrintKey).toBool());
    }

    // A dish's name, size and options follow the display's language, also when it changes while
    // the tickets are shown; an option missing in that language falls back to Arabic, then French.
    void dishesFollowTheLanguage()
    {
        PageRig t(QStringLiteral("ar"));
        t.rig.settings["groupSimilarItems"] = true;
        QJsonObject pizza = kitchenLineJson(12, "Pizza", "NEW", "HOT", 2);
        pizza["name"] = QJsonObject{{"ar", "بيتزا"}, {"fr", "Pizza"}, {"en", "Pizza"}};
        pizza["sizeName"] = QJsonObject{{"ar", "صغيرة"}, {"fr", "Petite"}, {"en", "Small"}};
        pizza["optionNames"] = QJsonArray{QJsonObject{{"ar", "فطر"}, {"fr", "Champignons"}, {"en", "Mushrooms"}},
                                          QJsonObject{{"fr", "Olives"}}};
        t.rig.tickets = {kitchenTicketJson("a", 41, {pizza})};
        t.open();
        t.poll();
        const auto details = [&t] {
            auto* label = t.find<QLabel>("kline-details-12");
            return label ? label->text() : QString();
        };
        const auto name = [&t] {
            auto* text = t.find<BidiText>("kline-name-12");
            return text ? text->text() : QString();
        };
        QCOMPARE(details(), QStringLiteral("صغيرة · فطر · Olives"));
        QVERIFY(name().contains(QStringLiteral("بيتزا")));

        t.screen.locale.set(QStringLiteral("fr"));
        t.settle();
        QCOMPARE(details(), QStringLiteral("Petite · Champignons · Olives"));
        QVERIFY(name().contains(QStringLiteral("Pizza")));

        t.screen.locale.set(QStringLiteral("en"));
        t.settle();
        QCOMPARE(details(), QStringLiteral("Small · Mushrooms · Olives"));
        t.click("kds-group");
        auto* grouped = t.find<QLabel>("kds-grouped-details-0");
        QVERIFY(grouped);
        QCOMPARE(grouped->text(), QStringLiteral("Small · Mushrooms · Olives"));
        t.screen.locale.set(QStringLiteral("ar"));
        t.settle();
        grouped = t.find<QLabel>("kds-grouped-details-0");
        QVERIFY(grouped);
        QCOMPARE(grouped->text(), QStringLiteral("صغيرة · فطر · Olives"));
    }

    // The meals in hand in the header take the form of their count in each language.
    void theHeaderCountsTheMealsInHand()
    {
        PageRig t(QStringLiteral("fr"));
        const auto meals = [&t](int count) {
            t.rig.server.on("GET", "/organizations/{org}/kitchen/load",
                            FakeResponse::json(QJsonObject{{"pendingMeals", count}, {"busy", false}}));
            t.poll();
            auto* label = t.find<QLabel>("kds-load");
            return label ? label->text() : QString();
        };
        t.open();
        QCOMPARE(meals(1), QStringLiteral("\u20661\u2069 plat en préparation"));
        t.screen.locale.set(QStringLiteral("ar"));
        t.settle();
        QCOMPARE(meals(2), QStringLiteral("\u20662\u2069 وجبتان قيد التحضير"));
        QCOMPARE(meals(11), QStringLiteral("\u206611\u2069 وجبة قيد التحضير"));
    }

    void screens_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<VmBrightness>("brightness");
        QTest::addColumn<QString>("view");
        for (const char* code : {"ar", "fr"}) {
            for (const char* view : {"columns", "tabs", "grouped"}) {
                QTest::addRow("%s-light-%s", code, view)
                    << QString::fromLatin1(code) << VmBrightness::light << QString::fromLatin1(view);
                QTest::addRow("%s-dark-%s", code, view)
                    << QString::fromLatin1(code) << VmBrightness::dark << QString::fromLatin1(view);
            }
        }
    }

    void screens()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        QFETCH(QString, view);
        PageRig t(code, brightness);
        t.rig.settings["groupSimilarItems"] = true;
        QJsonObject pizza = kitchenLineJson(12, "Pizza", "NEW", "HOT", 2);
        pizza["sizeName"] = QJsonObject{{"ar", "كبيرة"}, {"fr", "Grande"}, {"en", "Large"}};
        pizza["optionNames"] = QJsonArray{QJsonObject{{"ar", "زيتون"}, {"fr", "Olives"}, {"en", "Olives"}},
                                          QJsonObject{{"ar", "جبن"}, {"fr", "Fromage"}, {"en", "Cheese"}}};
        pizza["note"] = "bien cuite";
        QJsonObject addition = kitchenLineJson(13, "Limonade", "NEW", "DRINKS");
        addition["isAddition"] = true;
        QJsonObject table = tableTicket("a", 41, {{"kind", "STAFF"}, {"staffName", "Nadia"}});
        table["lines"] = QJsonArray{kitchenLineJson(11, "Chorba frik", "DONE"), pizza, addition};
        table["note"] = "Sans piment";
        table["rush"] = true;
        table["waitSeconds"] = 1000;
        QJsonObject delivery = deliveryTicket("b", 42, {{"mode", "OWN"}});
        delivery["lines"] = QJsonArray{pizza, kitchenLineJson(21, "Bourek", "PREPARING", "HOT", 3)};
        delivery["column"] = "PREPARING";
        delivery["waitSeconds"] = 500;
        t.rig.tickets = {table, freshTicket("c", 43), delivery,
                         kitchenTicketJson("d", 40, {kitchenLineJson(31, "Thé", "DONE", "DRINKS", 2)})};
        t.rig.tickets.append(freshTicket("e", 44, "ONLINE"));
        KitchenPage& page = t.open(view == u"tabs" ? 800 : 1366, 768);
        t.poll();
        t.rig.tickets.append(freshTicket("f", 45));
        t.poll();
        if (view == u"grouped")
            t.click("kds-group");
        // The tickets, the late table with its rush mark; grouped, the dishes to make.
        if (view == u"grouped") {
            QVERIFY(!visibleIn(&page, "ticket-41"));
        } else {
            for (const char* ticket : {"ticket-41", "ticket-43"})
                QVERIFY2(visibleIn(&page, ticket), ticket);
            QVERIFY(visibleIn(&page, "ticket-rush-41"));
            // A line's note is words in the accent red: it reads on the card, light or dark.
            QStringList faintNotes;
            for (const QString& faint : faintTexts(page.findChild<QWidget*>("ticket-41"))) {
                if (faint.contains(u'\u00AB'))
                    faintNotes << faint;
            }
            QVERIFY2(faintNotes.isEmpty(), qPrintable(faintNotes.join(u'\n')));
        }
        QVERIFY(saveScreen(
            &page,
            QStringLiteral("kitchen_%1_%2_%3").arg(view, code, brightness == VmBrightness::dark ? "dark" : "light")));
    }
};

QTEST_MAIN(KitchenPageTest)
#include "kitchen_page_test.moc"
