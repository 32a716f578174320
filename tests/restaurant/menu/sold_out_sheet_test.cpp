/*
 * Drives the sold-out sheet with real clicks, from the quick-action button to the request the fake
 * server records. Each test builds a Board, which seeds a MenuRig with items, opens the sheet
 * through openSheet() and finds rows, switches and labels by object name, with the item id as
 * suffix. The sheet and the tests share the rig's menu controller, so what is drawn and what is
 * held can both be checked. Loads and answers arrive on later event loop turns, so they are
 * awaited before being read.
 */
#include "tests/restaurant/menu/menu_rig.h"
#include "tests/support/screens.h"
#include "tests/support/settle.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_restaurant/menu/ui/sold_out_sheet.h"
#include "velmora_restaurant/shop/data/shop_api.h"
#include "velmora_restaurant/shop/state/shop_controller.h"
#include "velmora_restaurant/shop/ui/quick_actions.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

QJsonArray soldOutSheetSampleMenu()
{
    // One item per state: "a" can be ordered, "b" is switched off, and "c" is sold out with no end
    // given, which is why its label says "until you bring it back".
    return {menuItemJson("a", "Plats", "Couscous"), menuItemJson("b", "Plats", "Chorba", {{"active", false}}),
            menuItemJson("c", "Plats", "Tajine", {{"soldOut", true}})};
}

// The board's quick actions with the shop (no state loaded: the shop buttons stay disabled) and the
// menu of the restaurant.
struct Board
{
    // Declaration order matters: the shop API borrows the rig's client and the controller borrows
    // that API. Destruction runs in reverse, so the window and the actions inside it go before the
    // controllers they use.
    ThemedScreen themed;
    MenuRig rig;
    ShopApi shopApi{rig.client};
    ShopController shop{shopApi, std::chrono::hours(1)};
    QWidget window;
    QuickActions* actions{nullptr};

    explicit Board(const QJsonArray& items = soldOutSheetSampleMenu(), const QString& language = "en",
                   VmBrightness brightness = VmBrightness::light)
        : themed(language, brightness), rig(items)
    {
        // Created before the window is shown, since Qt does not show a child added to a window
        // that is already visible.
        actions = new QuickActions(shop, &rig.menu, false, &themed.locale, &window);
        window.resize(700, 120);
        window.show();
    }

    // An open dialog would outlive its test, also when a failed check returns early. This body
    // runs before the members are destroyed, so dialogs close and their pending events are handled
    // while the menu and shop still exist.
    ~Board()
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QDialog*>(widget))
                dialog->reject();
        QCoreApplication::processEvents();
    }

    // Null when the button is missing or disabled, or when no sheet appears within three seconds,
    // so callers check the result before using it.
    QDialog* openSheet()
    {
        auto* button = actions->findChild<QAbstractButton*>("qa-soldout");
        if (!button || !button->isEnabled())
            return nullptr;
        button->click();
        if (!QTest::qWaitFor([] { return openDialog(SoldOutSheet::testKey) != nullptr; }, 3000))
            return nullptr;
        return openDialog(SoldOutSheet::testKey);
    }

    // Presses near the left edge at half height, for example at (20, 30) on a tile 60 pixels high.
    // The tile must exist already, so tests wait for it to be visible first.
    static void tap(QWidget* tile) { QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(20, tile->height() / 2)); }
};

} // namespace

class SoldOutSheetTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR)); }

    // Follows one item out and back. Both ways use the same endpoint: marking it out sends an
    // "until" of TODAY, bringing it back sends soldOut false with no "until".
    void marksAnItemSoldOutUntilTomorrow()
    {
        Board board;
        // Usable before the shop's state is known, unlike pause and busy mode.
        QVERIFY(!board.actions->findChild<QAbstractButton*>("qa-pause")->isEnabled());
        QCOMPARE(board.actions->findChild<QAbstractButton*>("qa-soldout")->text(), QStringLiteral("Item sold out"));
        QDialog* sheet = board.openSheet();
        QVERIFY(sheet);
        // Opened on an empty menu, the sheet loads it; switched-off items are not listed.
        QTRY_VERIFY(visibleIn(sheet, "soldout-a"));
        QVERIFY(!sheet->findChild<QWidget*>("soldout-b"));
        QCOMPARE(sheet->findChild<QLabel*>("soldout-label-c")->text(),
                 QStringLiteral("Unavailable until you bring it back"));

        Board::tap(sheet->findChild<QWidget*>("soldout-a"));
        QTRY_VERIFY(openDialog("soldout-ask"));
        openDialog("soldout-ask")->findChild<QAbstractButton*>("soldout-today")->click();
        // Waits for the request to be recorded before first() reads it; the click alone does not
        // guarantee it has been sent.
        QTRY_COMPARE(board.rig.sent("POST", "/a/sold-out").size(), 1);
        QCOMPARE(board.rig.sent("POST", "/a/sold-out").first().object(),
                 (QJsonObject{{"soldOut", true}, {"until", "TODAY"}}));
        QTRY_VERIFY(visibleIn(sheet, "soldout-label-a"));
        QCOMPARE(sheet->findChild<QLabel*>("soldout-label-a")->text(), QStringLiteral("Sold out today · back 05:00"));
        QVERIFY(sheet->findChild<QAbstractButton*>("soldout-switch-a")->isChecked());

        // Bringing it back asks nothing.
        sheet->findChild<QAbstractButton*>("soldout-switch-a")->click();
        // The count covers the whole test, so the second request makes two and last() is the new
        // one.
        QTRY_COMPARE(board.rig.sent("POST", "/a/sold-out").size(), 2);
        QVERIFY(!openDialog("soldout-ask"));
        QCOMPARE(board.rig.sent("POST", "/a/sold-out").last().object(), (QJsonObject{{"soldOut", false}}));
        // The request is recorded before its answer is applied, so the controller's flag needs its
        // own wait.
        QTRY_VERIFY(!board.rig.menu.find("a")->soldOut);
    }

    void dismissingTheQuestionChangesNothing()
    {
        Board board;
        QDialog* sheet = board.openSheet();
        // The null check comes first in the condition, so a sheet that never opened fails the wait
        // instead of crashing it.
        QTRY_VERIFY(sheet && visibleIn(sheet, "soldout-a"));
        Board::tap(sheet->findChild<QWidget*>("soldout-a"));
        QTRY_VERIFY(openDialog("soldout-ask"));
        openDialog("soldout-ask")->reject();
        QTRY_VERIFY(!openDialog("soldout-ask"));
        // A check that nothing was sent only counts once posted events have run and no request is
        // under way; otherwise a late one would slip past it.
        drainPostedEvents();
        QCOMPARE(requestsUnderWay(board.rig.client), 0);
        QVERIFY(board.rig.sent("POST", "/sold-out").isEmpty());
        QVERIFY(!sheet->findChild<QAbstractButton*>("soldout-switch-a")->isChecked());
    }

    // Holding the answer keeps the item busy long enough to look at it. Item "c" starts sold out,
    // so its switch sends at once, without the question. After the 403 it is usable again and
    // still sold out.
    void inFlightItemWaitsAndARefusalLeavesIt()
    {
        Board board;
        board.rig.server.holdAll("POST", "/organizations/{id}/menu/items/{item}/sold-out");
        QDialog* sheet = board.openSheet();
        QTRY_VERIFY(sheet && visibleIn(sheet, "soldout-c"));
        // A QPointer turns null when its object is destroyed, which lets the check below tell
        // whether the button survived its own click.
        QPointer<QAbstractButton> pressed = sheet->findChild<QAbstractButton*>("soldout-switch-c");
        pressed->click();
        // Redrawn at once on the busy item while the switch still handled its click: the old row
        // goes on a later turn, and the one found by its key is the new one.
        QVERIFY(pressed);
        QVERIFY(!sheet->findChild<QWidget*>("soldout-c")->isEnabled());
        QVERIFY(sheet->findChild<QWidget*>("soldout-a")->isEnabled());
        QTRY_COMPARE(board.rig.server.pending().size(), 1);
        board.rig.server.pending().first()->respond(FakeResponse::error(403, "FORBIDDEN"));
        QTRY_VERIFY(sheet->findChild<QWidget*>("soldout-c")->isEnabled());
        QVERIFY(sheet->findChild<QAbstractButton*>("soldout-switch-c")->isChecked());
        QCOMPARE(board.rig.menu.error(), MenuError::forbidden);
    }

    void failedLoadSaysTheMenuIsEmpty()
    {
        Board board;
        // Set before the sheet opens, because opening is what starts the load.
        board.rig.server.on("GET", "/organizations/{id}/menu/manage", FakeResponse::error(500, "BOOM"));
        QDialog* sheet = board.openSheet();
        QVERIFY(sheet);
        QTRY_VERIFY(visibleIn(sheet, "soldout-empty"));
        QCOMPARE(sheet->findChild<QLabel*>("soldout-empty")->text(), QStringLiteral("No items in the menu."));
    }

    void screens_data() { addScreenRows(); }
    void screens()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        Board board(soldOutSheetSampleMenu(), code, brightness);
        QDialog* sheet = board.openSheet();
        QTRY_VERIFY(sheet && visibleIn(sheet, "soldout-a"));
        // Makes file names differ per row, so no row overwrites another: "en" in dark gives
        // "menu-soldout-sheet-en-dark".
        const QString suffix = code + (brightness == VmBrightness::dark ? "-dark" : "-light");
        QVERIFY(saveScreen(sheet, "menu-soldout-sheet-" + suffix));
        QVERIFY(saveScreen(&board.window, "menu-quick-actions-" + suffix));
    }
};

QTEST_MAIN(SoldOutSheetTest)
#include "sold_out_sheet_test.moc"
