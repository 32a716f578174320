// The orders sheet (cards, their actions and what a failed action tells), the holds sheet, and the
// Z report dialog's failures, on the fake platform.
#include "tests/restaurant/counter/counter_rig.h"
#include "tests/restaurant/counter/sheets/sheet_rig.h"
#include "tests/restaurant/printing/tickets/ticket_data.h"
#include "tests/support/screens.h"
#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/ui/date_picker_dialog.h"
#include "velmora_foundation/ui/elided_text.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_restaurant/counter/domain/hold_summary.h"
#include "velmora_restaurant/counter/domain/tab_action.h"
#include "velmora_restaurant/counter/l10n/order_title.h"
#include "velmora_restaurant/counter/ui/holds_sheet.h"
#include "velmora_restaurant/counter/ui/orders_sheet.h"
#include "velmora_restaurant/counter/ui/z_report_dialog.h"

#include <QCalendarWidget>
#include <QJsonArray>
#include <QToolButton>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// kPos and kReceipts are route patterns, with placeholders in braces, for registering the fake
// platform's answers. kAsked is the same counter path with its organisation filled in, for looking
// up the requests that were recorded. Receipts live beside the counter's paths, not under them.
const QString kPos = QStringLiteral("/organizations/{org}/pos");
const QString kReceipts = QStringLiteral("/organizations/{org}/receipts/orders/{id}");
// The paths the counter of restaurant "r1" asks.
const QString kAsked = QStringLiteral("/organizations/r1/pos");

// A payment that ends at once.
QCoro::Task<> noWork()
{
    // Without a co_return the function would be no coroutine and would leave its end without
    // giving back a task.
    co_return;
}

// Amounts are in minor units and the money fields follow from `paid` and `total`, so they agree
// with each other. With the default total, 15000 paid leaves 30000 due and "paid" false; 45000
// paid leaves 0 due and "paid" true.
QJsonObject order(const QString& id, int number, const QString& status, qint64 paid, qint64 total = 45000)
{
    QJsonObject json = posOrderJson(id, number);
    json.insert("status", status);
    json.insert("totalMinor", total);
    json.insert("paidMinor", paid);
    json.insert("dueMinor", total - paid);
    json.insert("paid", paid >= total);
    json.insert("guestName", "Yacine");
    json.insert("placedAt", "2026-12-14T11:05:00Z");
    // The two lines add up to the default total: 30000 + 15000 = 45000. The second has an Arabic
    // name alone, so a card in English has to fall back to Arabic for it.
    json.insert(
        "lines",
        QJsonArray{
            QJsonObject{
                {"id", 1}, {"name", QJsonObject{{"en", "Tea"}, {"ar", "شاي"}}}, {"quantity", 2}, {"totalMinor", 30000}},
            QJsonObject{{"id", 2}, {"name", QJsonObject{{"ar", "بيتزا"}}}, {"quantity", 1}, {"totalMinor", 15000}}});
    return json;
}

// The figures agree: 60000 in cash and 40000 by card make the gross of 100000, and the opening
// 500000 plus the cash sales makes the expected 560000. The date is the caller's, so a report can
// be tied to the day it was asked for.
QJsonObject zJson(const QString& date)
{
    return {{"date", date},
            {"inStore", QJsonObject{{"ordersCount", 4},
                                    {"grossMinor", 100000},
                                    {"salesByMethod", QJsonObject{{"CASH", 60000}, {"CARD", 40000}}}}},
            {"cash", QJsonObject{{"openingMinor", 500000}, {"expectedMinor", 560000}, {"openShifts", 1}}},
            {"online", QJsonObject{{"ordersCount", 2}, {"totalMinor", 9000}}}};
}

// Turns the actions into their codes and keeps their order, so a comparison checks the order of
// the buttons as well as which ones there are, and a failure prints readable text.
QStringList codes(const QList<TabAction>& actions)
{
    QStringList shown;
    for (const TabAction action : actions)
        shown.append(toCode(action));
    return shown;
}

} // namespace

// Each private slot is a test, and a slot ending in _data fills the rows for the one it is named
// after. Tests that open a dialog build a CounterRig first and a SheetRig on its client, start the
// dialog, act on it, close it, and await its task before these locals go out of scope.
class PosSheetsTest : public QObject
{
    Q_OBJECT

private slots:
    // Which buttons a card offers follows the order, the user's role and the kitchen's mode.
    void cardActions_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<qint64>("paid");
        QTest::addColumn<bool>("mayTakePayment");
        QTest::addColumn<bool>("printOnly");
        QTest::addColumn<QStringList>("actions");
        // The full set for an unpaid order, less "ready". Two rows share it for different reasons:
        // one order is ready already, the other is still being prepared but by a kitchen that
        // works on screen.
        const QStringList unpaid{"add", "pay", "reprint", "kitchen", "cancel"};
        QTest::newRow("an unpaid ready order is never marked ready") << "READY" << qint64(0) << true << true << unpaid;
        QTest::newRow("preparing, the kitchen on paper")
            << "ACCEPTED" << qint64(0) << true << true
            << QStringList{"add", "pay", "ready", "reprint", "kitchen", "cancel"};
        QTest::newRow("preparing, the kitchen on screen") << "ACCEPTED" << qint64(0) << true << false << unpaid;
        // Differs from the paper kitchen's row above in the right to take payments alone, and
        // loses both "pay" and "ready" by it.
        QTest::newRow("without the right to take payments")
            << "ACCEPTED" << qint64(0) << false << true << QStringList{"add", "reprint", "kitchen", "cancel"};
        // 45000 is the default total of order(), so nothing is due: "add" and "pay" go, while
        // "cancel" stays.
        QTest::newRow("paid in full") << "READY" << qint64(45000) << true << false
                                      << QStringList{"reprint", "kitchen", "cancel"};
        QTest::newRow("cancelled") << "CANCELLED" << qint64(0) << true << true << QStringList{"reprint", "kitchen"};
    }

    void cardActions()
    {
        QFETCH(QString, status);
        QFETCH(qint64, paid);
        QFETCH(bool, mayTakePayment);
        QFETCH(bool, printOnly);
        QFETCH(QStringList, actions);
        // The order is read from JSON as the platform would send it, so the row's status and
        // amounts pass through PosOrder's own reader before the actions are chosen.
        const PosOrder shown = PosOrder::fromJson(order("o1", 12, status, paid));
        QCOMPARE(codes(tabActions(shown, mayTakePayment, printOnly)), actions);
    }

    void titlesAndHolds()
    {
        const PosStrings fr("fr");
        // The three titles go from most to least specific: a table order shows its table, a pickup
        // shows the guest's name, and a pickup without a name ends after the number.
        PosOrder table = PosOrder::fromJson(posOrderJson("o1", 12, "TABLE", "4"));
        QCOMPARE(plain(orderTitle(fr, table)), QStringLiteral("Commande #12 · Table 4"));
        PosOrder pickup = PosOrder::fromJson(order("o2", 7, "READY", 0));
        QCOMPARE(plain(orderTitle(fr, pickup)), QStringLiteral("Commande #7 · Yacine"));
        pickup.guestName.reset();
        QCOMPARE(plain(orderTitle(fr, pickup)), QStringLiteral("Commande #7"));

        // The number 31 becomes the text "31", and the two lines are bare numbers, which is enough
        // because a summary counts the lines without reading them.
        QCOMPARE(
            HoldSummary::of({{"id", 31}, {"label", "Table 2"}, {"cart", QJsonObject{{"lines", QJsonArray{1, 2}}}}}),
            (HoldSummary{"31", "Table 2", 2}));
        // A label sent as a number is read as text, and a cart without lines counts 0. In the next
        // case the label and the cart are both absent, which gives an empty label and 0 instead of
        // a failure.
        QCOMPARE(HoldSummary::of({{"id", "h1"}, {"label", 5}, {"cart", QJsonObject{}}}), (HoldSummary{"h1", "5", 0}));
        QCOMPARE(HoldSummary::of({{"id", "h2"}}), (HoldSummary{"h2", "", 0}));
    }

    // The open tabs as cards: what is due shows only once something was paid and the order is
    // not cancelled, in red while something is left to pay; "Addition" closes the sheet and
    // chooses the tab, "Pay" leaves it open.
    void openTabsShowTheirState()
    {
        // One tab for each case of the due amount: 12 has nothing paid, 13 has 15000 of 45000
        // paid, 14 is cancelled after a part payment, and 15 is paid in full.
        CounterRig platform;
        platform.tabs = {order("o1", 12, "ACCEPTED", 0), order("o2", 13, "READY", 15000),
                         order("o3", 14, "CANCELLED", 15000), order("o4", 15, "READY", 45000)};
        SheetRig rig(platform.client, "r1");
        auto loading = platform.run(rig.counter->refreshTabs());
        // Both lists are filled by the callbacks through references, so they have to live until
        // the sheet's task has ended.
        QList<int> added;
        QList<int> paid;
        auto sheet = start(showOrdersSheet(
            rig.context(), *rig.counter, true, [&](const PosOrder& o) { added.append(int(o.number)); },
            [&](PosOrder o) {
                // The callback notes the order and hands back a task that is already done, so the
                // sheet goes on as after a finished payment.
                paid.append(int(o.number));
                return noWork();
            },
            rig.printing, false, false, "en"));
        QDialog* shown = waitFor("orders-sheet");
        QVERIFY(shown);
        QCOMPARE(shownText(shown, "orders-title"), QStringLiteral("Open tabs"));
        QVERIFY(!visibleIn(shown, "order-due-12"));
        QCOMPARE(shownText(shown, "order-due-13"), QStringLiteral("Due: ") + plain(money(u"en", 30000)));
        QCOMPARE(find<QLabel>(shown, "order-due-13")->palette().color(QPalette::WindowText), QColor(0xFFD93A2B));
        QVERIFY(!visibleIn(shown, "order-due-14"));
        // Paid in full: nothing left is no alarm.
        QCOMPARE(shownText(shown, "order-due-15"), QStringLiteral("Due: ") + plain(money(u"en", 0)));
        // The same label as on tab 13, but in the theme's ordinary text colour, since 45000 -
        // 45000 leaves 0.
        QCOMPARE(find<QLabel>(shown, "order-due-15")->palette().color(QPalette::WindowText), vm(shown).text);
        QCOMPARE(plain(find<ElidedText>(shown, "order-lines-12")->text()), QStringLiteral("2× Tea  ·  1× بيتزا"));
        QVERIFY(!visibleIn(shown, "act-cancel-14"));

        // "Pay" has to be tried before "Addition", which closes the sheet and takes the other
        // buttons with it. Awaiting the sheet after the second click is itself the check that it
        // closed.
        click(shown, "act-pay-13");
        QCOMPARE(paid, QList<int>{13});
        QVERIFY(shown->isVisible());
        click(shown, "act-add-12");
        VM_AWAIT(sheet);
        QCOMPARE(added, QList<int>{12});
    }

    // A payment made from today's orders reloads them: the paid order no longer offers "Pay" nor
    // shows what was due.
    void todayReloadsAfterAPayment()
    {
        CounterRig platform;
        // The sheet opens on today's orders, which it loads by itself, so this test makes no
        // refreshTabs() call. That keeps the count of requests below down to the sheet's own.
        platform.tabs = {order("o2", 13, "READY", 0)};
        SheetRig rig(platform.client, "r1");
        auto sheet = start(showOrdersSheet(
            rig.context(), *rig.counter, true, {},
            [&platform](PosOrder) {
                // The platform's answer changes during the payment, before the task is handed
                // back, so the reload that follows finds order 13 with 45000 paid and nothing due.
                platform.tabs = {order("o2", 13, "READY", 45000)};
                return noWork();
            },
            rig.printing, false, true, "en"));
        QDialog* shown = waitFor("orders-sheet");
        QVERIFY(shown);
        QVERIFY(visibleIn(shown, "act-pay-13"));
        click(shown, "act-pay-13");
        QTRY_VERIFY(!visibleIn(shown, "act-pay-13"));
        // One request loaded the list for the opening and one reloaded it after the payment. A
        // sheet that merely hid the button would stop at one.
        QCOMPARE(platform.server.requests("GET", kAsked + "/orders").size(), 2);
        QTest::mouseClick(find<QToolButton>(shown, "orders-close"), Qt::LeftButton);
        VM_AWAIT(sheet);
    }

    // A card's lines name each item in the interface language or in Arabic, never in a third
    // language, and take two lines at most, the second cut with an ellipsis.
    void orderCardLinesAreInTheLanguageOrArabicOnTwoLines_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("first");
        // The item has French and English names but no Arabic one, so in Arabic the quantity
        // stands with no name after it, rather than with a name in another language.
        QTest::newRow("ar") << "ar" << QStringLiteral("1× ");
        QTest::newRow("fr") << "fr" << QStringLiteral("1× Soupe");
        QTest::newRow("en") << "en" << QStringLiteral("1× شوربة");
    }
    void orderCardLinesAreInTheLanguageOrArabicOnTwoLines()
    {
        QFETCH(QString, language);
        QFETCH(QString, first);
        CounterRig platform;
        QJsonObject many = order("o1", 12, "ACCEPTED", 0);
        // The first item decides what the rows check, as its names differ by language. The items
        // added after it have all three names and serve to fill the text.
        QJsonArray lines{QJsonObject{
            {"id", 1}, {"name", QJsonObject{{"fr", "Soupe"}, {"en", "Soup"}}}, {"quantity", 1}, {"totalMinor", 100}}};
        // With its first set of names the item would be found in English as "Soup". Here it has
        // Arabic and French instead, so the fallback must pick the Arabic name and pass over the
        // French one.
        if (language == "en")
            lines[0] = QJsonObject{{"id", 1},
                                   {"name", QJsonObject{{"ar", "شوربة"}, {"fr", "Soupe"}}},
                                   {"quantity", 1},
                                   {"totalMinor", 100}};
        // Ids 2 to 29 add 28 items to the first, 29 in all, so that the text overflows two lines
        // and has to be cut.
        for (int id = 2; id < 30; ++id)
            lines.append(QJsonObject{
                {"id", id},
                {"name",
                 QJsonObject{{"ar", "طبق اليوم الكبير"}, {"fr", "Grand plat du jour"}, {"en", "Big dish of the day"}}},
                {"quantity", 1},
                {"totalMinor", 100}});
        // Inserting under an existing key replaces its value, so the two lines that order() wrote
        // are gone. The order's total is left as it was, since this test looks at the names alone.
        many.insert("lines", lines);
        platform.tabs = {many};
        SheetRig rig(platform.client, "r1", language);
        platform.run(rig.counter->refreshTabs());
        auto sheet =
            start(showOrdersSheet(rig.context(), *rig.counter, true, {}, {}, rig.printing, false, false, language));
        QDialog* shown = waitFor("orders-sheet");
        QVERIFY(shown);
        auto* text = find<ElidedText>(shown, "order-lines-12");
        QVERIFY(text);
        // Cuts the text at the separator between items and takes the first piece. The separator
        // includes its two spaces on both sides, so the piece for Arabic keeps the single space
        // after its "×".
        QCOMPARE(plain(text->text()).section(QStringLiteral("  ·  "), 0, 0), first);
        QTRY_VERIFY(text->isElided());
        // Two lines, a little taller where an Arabic name is drawn in its own font: never a third.
        QVERIFY(text->height() < 3 * QFontMetrics(text->font()).lineSpacing());
        QTest::mouseClick(find<QToolButton>(shown, "orders-close"), Qt::LeftButton);
        VM_AWAIT(sheet);
    }

    // Today's orders are loaded before the sheet opens; an empty day says so.
    void todayIsLoadedFirst()
    {
        // No tabs are given to the platform, so today's list comes back empty.
        CounterRig platform;
        SheetRig rig(platform.client, "r1", "fr");
        auto sheet = start(showOrdersSheet(rig.context(), *rig.counter, true, {}, {}, rig.printing, false, true, "fr"));
        QDialog* shown = waitFor("orders-sheet");
        QVERIFY(shown);
        const QList<RecordedRequest> asked = platform.server.requests("GET", kAsked + "/orders");
        // Nothing has been pressed yet and the request is already recorded, so the list was asked
        // for before the sheet appeared, and once.
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().query.queryItemValue("scope"), QStringLiteral("today"));
        QCOMPARE(shownText(shown, "orders-empty"), PosStrings("fr")(u"today_empty"));
        QTest::mouseClick(find<QToolButton>(shown, "orders-close"), Qt::LeftButton);
        VM_AWAIT(sheet);
    }

    // A reprint or a kitchen ticket that cannot be had tells why, and one that can goes to the
    // printer.
    void printingTellsWhatWentWrong_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("path");
        QTest::addColumn<FakeResponse>("answer");
        // "told" is the key of the text the notice must show. An empty key marks the row where the
        // printing succeeds, and the test takes its other branch for it.
        QTest::addColumn<QString>("told");
        QTest::newRow("reprint without a connection")
            << "act-reprint-12" << kReceipts << FakeResponse::closeMidway() << "err_network";
        QTest::newRow("reprint not allowed")
            << "act-reprint-12" << kReceipts << FakeResponse::error(403, "FORBIDDEN") << "err_forbidden";
        // A kitchen ticket is asked for under the order's receipt path, so this row answers a
        // longer route than the reprints do.
        QTest::newRow("kitchen ticket, server fault")
            << "act-kitchen-12" << kReceipts + "/kitchen-ticket" << FakeResponse::error(500, "BOOM") << "err_generic";
        QTest::newRow("reprint printed") << "act-reprint-12" << kReceipts << FakeResponse::json(saleReceiptData())
                                         << QString();
    }

    void printingTellsWhatWentWrong()
    {
        QFETCH(QString, button);
        QFETCH(QString, path);
        QFETCH(FakeResponse, answer);
        QFETCH(QString, told);
        CounterRig platform;
        platform.tabs = {order("o1", 12, "ACCEPTED", 0)};
        platform.server.on("GET", path, answer);
        SheetRig rig(platform.client, "r1");
        platform.run(rig.counter->refreshTabs());
        auto sheet =
            start(showOrdersSheet(rig.context(), *rig.counter, true, {}, {}, rig.printing, false, false, "en"));
        QDialog* shown = waitFor("orders-sheet");
        QVERIFY(shown);
        click(shown, qPrintable(button));
        // The two outcomes exclude each other: a printed document comes with no notice, and a
        // notice comes with an untouched printer. The second branch checks the whole log, not just
        // printed(), so other entries would fail it too.
        if (told.isEmpty()) {
            QTRY_COMPARE(rig.printed().size(), 1);
            QVERIFY(Notice::lastText().isEmpty());
        } else {
            QTRY_COMPARE(Notice::lastText(), PosStrings("en")(told));
            QVERIFY(rig.printer.log.isEmpty());
        }
        shown->reject();
        VM_AWAIT(sheet);
    }

    // Cancelling asks the reason, then a manager's PIN when the platform wants one, and sends
    // again with it; today's list is reloaded after. A refusal for another reason is told in the
    // sheet, with no PIN asked for.
    void cancellingAsksAReasonThenAManager_data()
    {
        QTest::addColumn<QString>("refusal");
        QTest::newRow("a manager's approval") << "MANAGER_APPROVAL_REQUIRED";
        QTest::newRow("a refund needed first") << "REFUND_NEEDED";
    }
    void cancellingAsksAReasonThenAManager()
    {
        QFETCH(QString, refusal);
        // Chooses both the status the platform refuses with, 403 or 409, and the path the test
        // follows after the reason is confirmed.
        const bool approval = refusal == "MANAGER_APPROVAL_REQUIRED";
        CounterRig platform;
        // Part of the price is paid, 15000 of 45000, which is why the reason dialog is expected to
        // show its hint about a refund.
        platform.tabs = {order("o1", 12, "READY", 15000)};
        QList<QJsonObject> bodies;
        // Keeps the body of each attempt and refuses those without a PIN. With approval wanted,
        // the first attempt fails and the second, which carries "managerPin", gets the cancelled
        // order back.
        platform.server.on("POST", kPos + "/orders/{id}/cancel", [&](const RecordedRequest& r) {
            bodies.append(r.object());
            if (!r.object().contains("managerPin"))
                return FakeResponse::error(approval ? 403 : 409, refusal);
            return FakeResponse::json(order("o1", 12, "CANCELLED", 15000));
        });
        SheetRig rig(platform.client, "r1");
        auto sheet = start(showOrdersSheet(rig.context(), *rig.counter, true, {}, {}, rig.printing, false, true, "en"));
        QDialog* shown = waitFor("orders-sheet");
        QVERIFY(shown);
        click(shown, "act-cancel-12");
        QDialog* reason = waitFor("reason-dialog");
        QVERIFY(reason);
        QCOMPARE(shownText(reason, "reason-hint"), PosStrings("en")(u"cancel_refund_hint"));
        type(reason, "reason-field", "Client parti");
        click(reason, "reason-confirm");
        if (!approval) {
            QTRY_COMPARE(Notice::lastText(), PosStrings("en")(u"err_refund_needed"));
            // One body means the refusal ended the matter: the cancellation was not sent again.
            QCOMPARE(bodies.size(), 1);
            QVERIFY(!openDialog<QDialog>("pin-dialog"));
            shown->reject();
            VM_AWAIT(sheet);
            return;
        }
        QDialog* pin = waitFor("pin-dialog");
        QVERIFY(pin);
        type(pin, "pin-field", "1234");
        click(pin, "pin-confirm");
        // The first body is the refused attempt and the second the one with the PIN. The reason
        // must be in the second as well, so the user types it once.
        QTRY_COMPARE(bodies.size(), 2);
        QCOMPARE(bodies.last().value("reason").toString(), QStringLiteral("Client parti"));
        QCOMPARE(bodies.last().value("managerPin").toString(), QStringLiteral("1234"));
        // The tabs and today's orders are both reloaded.
        QTRY_COMPARE(platform.server.count("GET", kAsked + "/orders"), 3);
        // Of the three requests, the first came from opening the sheet and two followed the
        // cancellation. The last of them has to be the one for today, the list this sheet shows.
        QCOMPARE(platform.server.requests("GET", kAsked + "/orders").last().query.queryItemValue("scope"),
                 QStringLiteral("today"));
        shown->reject();
        VM_AWAIT(sheet);
    }

    // The Z report tells why it cannot be shown, and cannot be printed then.
    void zReportTellsWhyItIsMissing_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("told");
        // A 403 has its own text here, "mgr_only", where a refused reprint in the orders sheet
        // gives "err_forbidden".
        QTest::newRow("a cashier") << FakeResponse::error(403, "FORBIDDEN") << "mgr_only";
        QTest::newRow("no connection") << FakeResponse::closeMidway() << "err_network";
        QTest::newRow("a fault of the server") << FakeResponse::error(500, "BOOM") << "err_generic";
    }

    void zReportTellsWhyItIsMissing()
    {
        QFETCH(FakeResponse, answer);
        QFETCH(QString, told);
        CounterRig platform;
        platform.server.on("GET", kPos + "/z-report", answer);
        SheetRig rig(platform.client, "r1");
        auto z = start(showZReport(rig.context(), *rig.counter, rig.printing, "en"));
        QDialog* dialog = waitFor("z-dialog");
        QVERIFY(dialog);
        // The dialog appears before its report has been answered, so the error is waited for. With
        // no report loaded, the print button must stay disabled.
        QTRY_COMPARE(shownText(dialog, "z-error"), PosStrings("en")(told));
        QVERIFY(!find<QPushButton>(dialog, "z-print")->isEnabled());
        click(dialog, "z-cancel");
        VM_AWAIT(z);
    }

    // A chosen day is loaded, shown and printed: not today's.
    void zReportOfAChosenDay()
    {
        CounterRig platform;
        // The report carries back the date it was asked for, so the day on screen and on paper
        // shows which request it came from.
        platform.server.on("GET", kPos + "/z-report", [](const RecordedRequest& r) {
            return FakeResponse::json(zJson(r.query.queryItemValue("date", QUrl::FullyDecoded)));
        });
        SheetRig rig(platform.client, "r1", "fr");
        auto z = start(showZReport(rig.context(), *rig.counter, rig.printing, "fr"));
        QDialog* dialog = waitFor("z-dialog");
        // The report the dialog opens with has to be in place first; another day is chosen after
        // that.
        QTRY_VERIFY(visibleIn(dialog, "z-z_orders"));
        QCOMPARE(shownText(dialog, "z-open-shifts"), plain(PosStrings("fr")(u"z_open_shifts", {{"n", "1"}})));
        QCOMPARE(shownText(dialog, "z-z_online"), QStringLiteral("2 · ") + plain(money(u"fr", 9000)));
        click(dialog, "z-load");
        auto* picker = waitFor<DatePickerDialog>(DatePickerDialog::key);
        QVERIFY(picker);
        // A day in the past that differs from today, so that a dialog which ignored the choice
        // would fail the checks below.
        const QDate day = QDate::currentDate().addDays(-3);
        picker->calendar()->setSelectedDate(day);
        click(picker, DatePickerDialog::okKey);
        // Printing has to wait until the chosen day is on screen, or the report loaded at the
        // opening could be the one printed.
        QTRY_COMPARE(shownText(dialog, "z-date"), day.toString(QStringLiteral("dd/MM/yyyy")));
        click(dialog, "z-print");
        QTRY_COMPARE(rig.printed().size(), 1);
        const QList<RecordedRequest> asked = platform.server.requests("GET", kAsked + "/z-report");
        QCOMPARE(asked.last().query.queryItemValue("date"), day.toString(Qt::ISODate));
        QVERIFY(rig.printed().first().contains(day.toString(Qt::ISODate)));
        click(dialog, "z-cancel");
        VM_AWAIT(z);
    }

    // A held cart comes back into the cart; lines no longer on the menu are told. A refused
    // resume is told and the list reloaded.
    void holdsResume()
    {
        CounterRig platform;
        // Two lines of the same shape: the first is expected back in the cart, the second names an
        // item that is not on the menu.
        const QJsonObject line{{"itemId", "pizza"}, {"sizeId", "pizza-s"}, {"quantity", 1}};
        const QJsonObject gone{{"itemId", "gone"}, {"sizeId", "gone-s"}, {"quantity", 1}};
        // One hold has a number as its id and the other a text. Both must work in the keys of the
        // buttons and in the path of the request, as "7" and "h8".
        platform.server.on(
            "GET", kPos + "/holds",
            FakeResponse::json(
                QJsonArray{QJsonObject{{"id", 7},
                                       {"label", "Table 2"},
                                       {"cart", QJsonObject{{"type", "PICKUP"}, {"lines", QJsonArray{line, gone}}}}},
                           QJsonObject{{"id", "h8"}, {"label", "Sans lignes"}, {"cart", QJsonObject{}}}}));
        platform.server.on("POST", kPos + "/holds/7/take",
                           FakeResponse::json(QJsonObject{{"cart", QJsonObject{{"lines", QJsonArray{line, gone}}}}}));
        platform.server.on("POST", kPos + "/holds/h8/take", FakeResponse::error(409, "HOLD_TAKEN"));
        SheetRig rig(platform.client, "r1");
        // The counter is fully started here, not just given its tabs, since resuming a hold has to
        // tell the lines still on the menu from the others.
        platform.run(rig.counter->start());

        auto sheet = start(showHoldsSheet(rig.context(), *rig.counter, "en"));
        QDialog* shown = waitFor("holds-sheet");
        QVERIFY(shown);
        QCOMPARE(shownText(shown, "hold-lines-7"), QStringLiteral("2"));
        QCOMPARE(shownText(shown, "hold-lines-h8"), QStringLiteral("0"));
        // Counted once the sheet is open, so that the check below sees a reload caused by the
        // refusal and not the loads made before it.
        const int loads = platform.server.count("GET", kAsked + "/holds");
        click(shown, "resume-h8");
        QTRY_COMPARE(Notice::lastText(), PosStrings("en")(u"err_generic"));
        QTRY_VERIFY(platform.server.count("GET", kAsked + "/holds") > loads);
        QVERIFY(shown->isVisible());

        // The reloaded list is drawn again; its rows show on the next turn of the event loop.
        QTRY_VERIFY(visible(shown, "resume-7"));
        // A successful resume closes the sheet, unlike the refused one. Of the two lines taken,
        // one reaches the cart and the other is counted in the notice.
        click(shown, "resume-7");
        VM_AWAIT(sheet);
        QCOMPARE(rig.counter->cart().lines.size(), 1);
        QTRY_COMPARE(plain(Notice::lastText()), QStringLiteral("1 item no longer on the menu was skipped"));
    }

    void screens_data() { addScreenRows(); }

    // Both sheets in each language and brightness.
    void screens()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        // The row's name ends the name of each picture, so the languages and brightnesses do not
        // overwrite one another.
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        CounterRig platform;
        platform.tabs = {order("o1", 12, "ACCEPTED", 0), order("o2", 13, "READY", 15000),
                         order("o3", 14, "COMPLETED", 45000), order("o4", 15, "CANCELLED", 0)};
        // The lines are empty objects, as the sheet shows how many there are and nothing of what
        // they hold. The second hold has none.
        platform.server.on("GET", kPos + "/holds",
                           FakeResponse::json(QJsonArray{
                               QJsonObject{{"id", 7},
                                           {"label", "Table 2"},
                                           {"cart", QJsonObject{{"lines", QJsonArray{QJsonObject{}, QJsonObject{}}}}}},
                               QJsonObject{{"id", 8}, {"label", "Karim"}, {"cart", QJsonObject{}}}}));
        SheetRig rig(platform.client, "r1", code, brightness);
        platform.run(rig.counter->refreshTabs());

        auto orders =
            start(showOrdersSheet(rig.context(), *rig.counter, true, {}, {}, rig.printing, true, false, code));
        QDialog* shown = waitFor("orders-sheet");
        QVERIFY(shown);
        QVERIFY(saveScreen(shown, "pos_orders_sheet_" + tag));
        // The first sheet is closed and its task awaited before the next one opens, so each
        // picture is taken with one sheet open.
        shown->reject();
        VM_AWAIT(orders);

        auto holds = start(showHoldsSheet(rig.context(), *rig.counter, code));
        shown = waitFor("holds-sheet");
        QVERIFY(shown);
        QVERIFY(saveScreen(shown, "pos_holds_sheet_" + tag));
        shown->reject();
        VM_AWAIT(holds);
    }
};

// Supplies main() with the application object that widgets need. The .moc include after it is
// required because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(PosSheetsTest)
#include "pos_sheets_test.moc"
