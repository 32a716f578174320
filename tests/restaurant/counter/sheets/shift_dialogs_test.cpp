// A cash shift through its dialogs on the stand-in: opened with its float, a cash sale, cash in
// and out, closed with a difference, and the Z report of the day with the same figures, printed.
// Also the shift closed on another device, the dialogs without a connection, and typed amounts.
#include "tests/restaurant/counter/sheets/sheet_rig.h"
#include "tests/support/screens.h"
#include "tests/support/standin_rig.h"
#include "velmora_foundation/core/money/money.h"
#include "velmora_foundation/core/text/display_text.h"
#include "velmora_restaurant/counter/domain/cash_move_input.h"
#include "velmora_restaurant/counter/ui/cash_move_dialog.h"
#include "velmora_restaurant/counter/ui/close_shift_dialog.h"
#include "velmora_restaurant/counter/ui/open_shift_dialog.h"
#include "velmora_restaurant/counter/ui/z_report_dialog.h"

#include <QJsonArray>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

const QString kRestaurant = QStringLiteral("org_dar_el_bahdja");

QString dzd(qint64 minor)
{
    return plain(money(u"en", minor));
}

QColor inkOf(QWidget* root, const QString& key)
{
    return find<QLabel>(root, key)->palette().color(QPalette::WindowText);
}

// The columns free of ink between the scroll bar of `scroll` and the text of `label` beside it,
// read from the picture of `root` from the edge of the scrolled view: what the eye sees, glyphs
// that reach past their advance included.
int roomFromBar(QWidget* root, const QLabel* label, const QScrollArea* scroll)
{
    const QImage picture = root->grab().toImage();
    const QRect line(label->mapTo(root, QPoint()), label->size());
    const QRect view(scroll->viewport()->mapTo(root, QPoint()), scroll->viewport()->size());
    const QRect bar(scroll->verticalScrollBar()->mapTo(root, QPoint()), scroll->verticalScrollBar()->size());
    const QColor ground = screen_checks::groundAndInk(picture, line).first;
    const bool barOnLeft = bar.center().x() < view.center().x();
    const int step = barOnLeft ? 1 : -1;
    const int last = barOnLeft ? line.right() : line.left();
    int room = 0;
    for (int x = barOnLeft ? view.left() : view.right(); x != last + step; x += step, ++room) {
        for (int y = line.top(); y <= line.bottom(); ++y) {
            if (largestDifference(picture.pixelColor(x, y), ground) > 96)
                return room;
        }
    }
    return room;
}

} // namespace

class ShiftDialogsTest : public QObject
{
    Q_OBJECT

    // Sells one drink of the stand-in's menu in cash; its total.
    static qint64 sellInCash(StandinRig& platform, PosApi& api)
    {
        const QList<MenuItem> menu = platform.run(api.menu(kRestaurant));
        const auto drink = std::find_if(menu.cbegin(), menu.cend(), [](const MenuItem& item) {
            return item.category == u"Boissons" && item.availableNow && !item.soldOut;
        });
        const QJsonObject line{{"itemId", drink->id}, {"sizeId", drink->sizes.first().id}, {"quantity", 2}};
        const PosOrder sale = PosOrder::fromJson(platform.run(api.run(
            kRestaurant, "/orders", {{"opKey", "op-sale-1"}, {"type", "PICKUP"}, {"lines", QJsonArray{line}}})));
        platform.run(
            api.run(kRestaurant, PosApi::orderOperationPath(sale.id, u"pay"),
                    {{"opKey", "op-sale-2"},
                     {"payments", QJsonArray{QJsonObject{{"method", "CASH"}, {"amountMinor", sale.totalMinor}}}}}));
        return sale.totalMinor;
    }

private slots:
    void aShiftFromItsOpeningToTheZReport()
    {
        StandinRig platform;
        QVERIFY(platform.signIn());
        SheetRig rig(platform.client, kRestaurant);

        // The morning's shift is counted exactly: no difference, in the success colour.
        auto closing = start(showCloseShift(rig.context(), *rig.counter, "en"));
        QDialog* dialog = waitFor("shift-close-dialog");
        QVERIFY(dialog);
        const PosShift morning = *rig.counter->shift();
        QCOMPARE(shownText(dialog, "shift-close-expected"), dzd(morning.expectedMinor));
        QVERIFY(!find<QPushButton>(dialog, "shift-close-confirm")->isEnabled());
        QVERIFY(shownText(dialog, "shift-close-difference").isEmpty());
        type(dialog, "shift-close-counted", dinarInputText(morning.expectedMinor));
        QCOMPARE(shownText(dialog, "shift-close-difference"), dzd(0));
        QCOMPARE(inkOf(dialog, "shift-close-difference"), vm(dialog).success);
        click(dialog, "shift-close-confirm");
        VM_AWAIT(closing);
        QVERIFY(closing->value && closing->value->has_value());
        QCOMPARE(rig.counter->shift(), std::nullopt);

        // A new shift with its float; one click only however often it is pressed.
        auto opening = start(showOpenShift(rig.context(), *rig.counter, "en"));
        dialog = waitFor("shift-open-dialog");
        QVERIFY(dialog);
        QCOMPARE(find<QLineEdit>(dialog, "shift-open-float")->text(), QStringLiteral("0"));
        type(dialog, "shift-open-float", "1 500");
        QPushButton* confirm = find<QPushButton>(dialog, "shift-open-confirm");
        // Enter in the float opens nothing: the shift opens when the button is pressed.
        QTest::keyClick(find<QLineEdit>(dialog, "shift-open-float"), Qt::Key_Return);
        QVERIFY(confirm->isEnabled());
        QCOMPARE(rig.counter->shift(), std::nullopt);
        QTest::mouseClick(confirm, Qt::LeftButton);
        QVERIFY(!confirm->isEnabled());
        QTest::mouseClick(confirm, Qt::LeftButton);
        VM_AWAIT(opening);
        QCOMPARE(rig.counter->shift()->expectedMinor, 150000);

        const qint64 sale = sellInCash(platform, rig.api);

        // Cash in (a double click moves it once), then cash out with cents.
        auto movingIn = start(showCashMove(rig.context(), *rig.counter, "en"));
        dialog = waitFor("cash-move-dialog");
        QVERIFY(dialog);
        QVERIFY(find<QPushButton>(dialog, "cash-move-out")->isChecked());
        click(dialog, "cash-move-in");
        type(dialog, "cash-move-amount", "200");
        type(dialog, "cash-move-reason", "  Monnaie ");
        confirm = find<QPushButton>(dialog, "cash-move-confirm");
        QTest::mouseClick(confirm, Qt::LeftButton);
        QTest::mouseClick(confirm, Qt::LeftButton);
        VM_AWAIT(movingIn);
        auto movingOut = start(showCashMove(rig.context(), *rig.counter, "en"));
        dialog = waitFor("cash-move-dialog");
        type(dialog, "cash-move-amount", "50,5");
        type(dialog, "cash-move-reason", "Pain");
        click(dialog, "cash-move-confirm");
        VM_AWAIT(movingOut);
        const qint64 expected = 150000 + sale + 20000 - 5050;
        QCOMPARE(rig.counter->shift()->expectedMinor, expected);

        // Counted 50 DA short: the difference in the error colour, and the shift closes.
        closing = start(showCloseShift(rig.context(), *rig.counter, "en"));
        dialog = waitFor("shift-close-dialog");
        QVERIFY(dialog);
        QCOMPARE(shownText(dialog, "shift-close-cash"), dzd(sale));
        type(dialog, "shift-close-counted", dinarInputText(expected - 5000));
        QCOMPARE(shownText(dialog, "shift-close-difference"), dzd(-5000));
        QCOMPARE(inkOf(dialog, "shift-close-difference"), vm(dialog).error);
        // The note is the shift's, not an order's.
        QCOMPARE(shownText(dialog, "shift-close-note-label"), QStringLiteral("Shift note"));
        type(dialog, "shift-close-note", "  short  ");
        click(dialog, "shift-close-confirm");
        VM_AWAIT(closing);
        QVERIFY(closing->value && closing->value->has_value());

        // The day's Z report holds both shifts, and prints as shown.
        auto z = start(showZReport(rig.context(), *rig.counter, rig.printing, "en"));
        dialog = waitFor("z-dialog");
        QVERIFY(dialog);
        QTRY_VERIFY(visibleIn(dialog, "z-difference"));
        QCOMPARE(shownText(dialog, "z-z_opening"), dzd(1000000 + 150000));
        QCOMPARE(shownText(dialog, "z-cash_in"), dzd(20000));
        QCOMPARE(shownText(dialog, "z-cash_out"), dzd(5050));
        QCOMPARE(shownText(dialog, "z-z_counted"), dzd(morning.expectedMinor + expected - 5000));
        QCOMPARE(shownText(dialog, "z-difference"), dzd(-5000));
        QVERIFY(!visibleIn(dialog, "z-open-shifts"));
        click(dialog, "z-print");
        QTRY_COMPARE(rig.printed().size(), 1);
        const QString document = rig.printed().first();
        const QDate day = QDate::fromString(shownText(dialog, "z-date"), QStringLiteral("dd/MM/yyyy"));
        QVERIFY(day.isValid());
        QVERIFY(document.contains(day.toString(Qt::ISODate)));
        QVERIFY(document.contains(formatDinarAmount(5050)));
        QVERIFY(document.contains(formatDinarAmount(-5000)));
        click(dialog, "z-cancel");
        VM_AWAIT(z);
    }

    // The shift closed on another device while the dialog was open: it says so, and the counter
    // learns there is no shift.
    void aShiftClosedElsewhereIsTold()
    {
        StandinRig platform;
        QVERIFY(platform.signIn());
        SheetRig rig(platform.client, kRestaurant);
        auto closing = start(showCloseShift(rig.context(), *rig.counter, "en"));
        QDialog* dialog = waitFor("shift-close-dialog");
        QVERIFY(dialog);
        const PosShift shift = *rig.counter->shift();
        platform.run(rig.api.run(kRestaurant, PosApi::shiftClosePath(shift.id),
                                 {{"opKey", "op-elsewhere"}, {"countedMinor", shift.expectedMinor}}));
        type(dialog, "shift-close-counted", "10");
        click(dialog, "shift-close-confirm");
        QTRY_COMPARE(shownText(dialog, "shift-close-counted-error"), PosStrings("en")(u"shift_none"));
        QTRY_COMPARE(rig.counter->shift(), std::nullopt);
        QVERIFY(!find<QPushButton>(dialog, "shift-close-confirm")->isEnabled());
        click(dialog, "shift-close-cancel");
        VM_AWAIT(closing);
        QCOMPARE(*closing->value, std::nullopt);

        // With no shift left, the close action shows nothing and gives nothing.
        auto again = start(showCloseShift(rig.context(), *rig.counter, "en"));
        VM_AWAIT(again);
        QCOMPARE(*again->value, std::nullopt);
        QVERIFY(!openDialog("shift-close-dialog"));
    }

    // Without a connection the shift dialogs fail at once with the counter's text and keep what
    // was typed; nothing waits to be sent later.
    void offlineDialogsFailWithoutQueuing()
    {
        auto backend = std::make_shared<MemoryBackend>();
        PersistentTokenStore tokens{backend};
        tokens.write(Tokens{"access", "refresh"});
        ApiClient unreachable{QStringLiteral("http://127.0.0.1:1/v1"), tokens};
        SheetRig rig(unreachable, kRestaurant);
        const QString offline = PosStrings("en")(u"err_network");

        auto opening = start(showOpenShift(rig.context(), *rig.counter, "en"));
        QDialog* dialog = waitFor("shift-open-dialog");
        QVERIFY(dialog);
        type(dialog, "shift-open-float", "100");
        click(dialog, "shift-open-confirm");
        QTRY_COMPARE(shownText(dialog, "shift-open-float-error"), offline);
        QCOMPARE(find<QLineEdit>(dialog, "shift-open-float")->text(), QStringLiteral("100"));
        QVERIFY(find<QPushButton>(dialog, "shift-open-confirm")->isEnabled());
        click(dialog, "shift-open-cancel");
        VM_AWAIT(opening);

        auto moving = start(showCashMove(rig.context(), *rig.counter, "en"));
        dialog = waitFor("cash-move-dialog");
        type(dialog, "cash-move-amount", "20");
        type(dialog, "cash-move-reason", "Pain");
        click(dialog, "cash-move-confirm");
        QTRY_COMPARE(shownText(dialog, "cash-move-reason-error"), offline);
        click(dialog, "cash-move-cancel");
        VM_AWAIT(moving);
        QVERIFY(rig.counter->queue().isEmpty());
        QVERIFY(rig.counter->failed().isEmpty());
    }

    // Amounts read as typed, never rounded: digits, at most two decimals, no sign; a cash move
    // needs at least one minor unit and a reason of two characters.
    void typedCashMoves_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<qint64>("minor");
        QTest::newRow("whole dinars") << "200"
                                      << "Pain" << qint64(20000);
        QTest::newRow("a comma and cents") << "12,5"
                                           << "Pain" << qint64(1250);
        QTest::newRow("a point and cents") << "0.01"
                                           << "ab" << qint64(1);
        QTest::newRow("spaces between thousands") << "1 000"
                                                  << "Pain" << qint64(100000);
        QTest::newRow("three decimals are not rounded") << "12,345"
                                                        << "Pain" << qint64(-1);
        QTest::newRow("negative") << "-5"
                                  << "Pain" << qint64(-1);
        QTest::newRow("zero") << "0"
                              << "Pain" << qint64(-1);
        QTest::newRow("letters") << "12a"
                                 << "Pain" << qint64(-1);
        QTest::newRow("a one-letter reason") << "10"
                                             << " a " << qint64(-1);
        QTest::newRow("above the ceiling") << "1000001"
                                           << "Pain" << qint64(-1);
    }

    void typedCashMoves()
    {
        QFETCH(QString, amount);
        QFETCH(QString, reason);
        QFETCH(qint64, minor);
        const std::optional<CashMoveInput> input = CashMoveInput::read("IN", amount, reason);
        QCOMPARE(input ? input->amountMinor : -1, minor);
        if (input)
            QCOMPARE(input->reason, reason.trimmed());
    }

    // An amount that does not read is refused in the dialog itself, with the message, and
    // nothing is sent.
    void unreadableAmountsAreRefusedInPlace()
    {
        StandinRig platform;
        QVERIFY(platform.signIn());
        SheetRig rig(platform.client, kRestaurant, "fr");
        auto moving = start(showCashMove(rig.context(), *rig.counter, "fr"));
        QDialog* dialog = waitFor("cash-move-dialog");
        type(dialog, "cash-move-amount", "12,345");
        type(dialog, "cash-move-reason", "Pain");
        click(dialog, "cash-move-confirm");
        QCOMPARE(shownText(dialog, "cash-move-reason-error"), PosStrings("fr")(u"err_invalid"));
        click(dialog, "cash-move-cancel");
        VM_AWAIT(moving);
        auto opening = start(showOpenShift(rig.context(), *rig.counter, "fr"));
        dialog = waitFor("shift-open-dialog");
        type(dialog, "shift-open-float", "1.999");
        click(dialog, "shift-open-confirm");
        QCOMPARE(shownText(dialog, "shift-open-float-error"), PosStrings("fr")(u"err_invalid"));
        click(dialog, "shift-open-cancel");
        VM_AWAIT(opening);
        const std::optional<PosShift> shift = platform.run(rig.api.currentShift(kRestaurant));
        QCOMPARE(shift->expectedMinor - shift->salesCashMinor, 1000000);
    }

    void screens_data() { addScreenRows(); }

    // The three shift dialogs and the Z report in each language and brightness.
    void screens()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        StandinRig platform;
        QVERIFY(platform.signIn());
        SheetRig rig(platform.client, kRestaurant, code, brightness);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());

        auto closing = start(showCloseShift(rig.context(), *rig.counter, code));
        QDialog* dialog = waitFor("shift-close-dialog");
        QVERIFY(dialog);
        type(dialog, "shift-close-counted", "9 950");
        QVERIFY(saveScreen(dialog, "pos_shift_close_" + tag));
        click(dialog, "shift-close-cancel");
        VM_AWAIT(closing);

        auto opening = start(showOpenShift(rig.context(), *rig.counter, code));
        dialog = waitFor("shift-open-dialog");
        QVERIFY(saveScreen(dialog, "pos_shift_open_" + tag));
        click(dialog, "shift-open-cancel");
        VM_AWAIT(opening);

        auto moving = start(showCashMove(rig.context(), *rig.counter, code));
        dialog = waitFor("cash-move-dialog");
        type(dialog, "cash-move-amount", "0");
        click(dialog, "cash-move-confirm");
        QVERIFY(saveScreen(dialog, "pos_cash_move_" + tag));
        click(dialog, "cash-move-cancel");
        VM_AWAIT(moving);

        auto z = start(showZReport(rig.context(), *rig.counter, rig.printing, code));
        dialog = waitFor("z-dialog");
        QTRY_VERIFY(visibleIn(dialog, "z-difference"));
        QVERIFY(saveScreen(dialog, "pos_z_report_" + tag));
        // The report scrolls in the window; its figures, at the end of their lines, keep clear of
        // the bar in either direction of writing (the bar is on the left in Arabic).
        const auto* scroll = dialog->findChild<QScrollArea*>();
        QVERIFY(scroll->verticalScrollBar()->isVisible());
        for (const char* key : {"z-z_orders", "z-z_gross", "z-z_net", "z-method_cash"}) {
            const int room = roomFromBar(dialog, find<QLabel>(dialog, key), scroll);
            QVERIFY2(room >= 8, qPrintable(QStringLiteral("%1: %2 px from the bar").arg(key).arg(room)));
        }
        click(dialog, "z-cancel");
        VM_AWAIT(z);
    }
};

QTEST_MAIN(ShiftDialogsTest)
#include "shift_dialogs_test.moc"
