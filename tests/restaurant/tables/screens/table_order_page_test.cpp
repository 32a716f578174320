/*
 * Works the waiter's order page the way a waiter does: choosing a table, filtering the menu,
 * adding items through the options dialog and sending the order. OrderScreen serves the menu and
 * the tables from a fake platform; open builds the page with its own controller and returns once
 * loading has ended, and add takes one item through the dialog. The tests then read the widgets by
 * object name, or the controller behind the page. The page is given the address of the rig's
 * locale, so it must be destroyed before its OrderScreen, as a local declared after it is.
 */
#include "tests/restaurant/counter/counter_rig.h"
#include "tests/restaurant/menu/menu_fixtures.h"
#include "tests/restaurant/tables/board_fixtures.h"
#include "tests/support/screen_kit.h"
#include "tests/support/screens.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_restaurant/counter/ui/modifier_dialog.h"
#include "velmora_restaurant/menu/ui/item_type_photo.h"
#include "velmora_restaurant/tables/data/table_orders_api.h"
#include "velmora_restaurant/tables/state/table_order_controller.h"
#include "velmora_restaurant/tables/ui/table_order_page.h"

#include <QAbstractButton>
#include <QInputMethodEvent>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// The table menu and tables of "r1" on the fake platform, and a waiter's order page over them.
struct OrderScreen : PlatformRig
{
    ThemedScreen themed;
    TableOrdersApi api{client};
    ManualClock clock;
    // Sent as it stands when the page asks for it, so a test that needs another item has to add it
    // before calling open.
    QJsonArray menu{item("tea", "drinks", "شاي بالنعناع", "Thé à la menthe", "Mint tea"),
                    item("couscous", "mains", "كسكس باللحم", "Couscous à la viande", "Lamb couscous"),
                    item("juice", "drinks", "عصير برتقال", "Jus d'orange", "Orange juice"),
                    item("chorba", "soups", "شوربة فريك", "Chorba frik", "Chorba soup")};

    static QJsonObject item(const QString& id, const QString& category, const QString& ar, const QString& fr,
                            const QString& en)
    {
        return menuItemJson(id, category, ar, {{"name", QJsonObject{{"ar", ar}, {"fr", fr}, {"en", en}}}});
    }
    // Only table 12 has an open tab, and "T3" stands for labels that are not numbers.
    QJsonArray tables{QJsonObject{{"label", "1"}, {"hasOpenTab", false}},
                      QJsonObject{{"label", "12"}, {"hasOpenTab", true}},
                      QJsonObject{{"label", "T3"}, {"hasOpenTab", false}}};

    explicit OrderScreen(const QString& language = QStringLiteral("en"), VmBrightness brightness = VmBrightness::light)
        : PlatformRig(fastCounterTiming()), themed(language, brightness)
    {
        signIn();
        server.on("GET", "/organizations/{org}/table-orders/menu",
                  [this](const RecordedRequest&) { return FakeResponse::json(menu); });
        server.on("GET", "/organizations/{org}/table-orders/tables",
                  [this](const RecordedRequest&) { return FakeResponse::json(tables); });
    }

    // Opens on table 12 unless told otherwise; std::nullopt opens the page with no table chosen.
    std::unique_ptr<TableOrderPage> open(std::optional<QString> table = QStringLiteral("12"))
    {
        // The counter's options sheet, as the counter's entry gives it.
        auto page = std::make_unique<TableOrderPage>(std::make_unique<TableOrderController>(api, "r1", table, clock),
                                                     &themed.locale, &showModifierSheet);
        page->resize(1366, 768);
        page->show();
        // Waits for the loading to end, not for it to succeed, so a page whose load failed is
        // returned too. The function returns a value, which rules out QVERIFY, so a page that
        // never finishes stops the whole run.
        if (!QTest::qWaitFor([&] { return !page->controller().loading(); }, 10000))
            qFatal("the order page did not load");
        return page;
    }

    // Adds the item through the options dialog, as the waiter does, with the note typed there.
    static void add(TableOrderPage& page, const QString& itemId, const QString& note = {})
    {
        find<QPushButton>(&page, "to-item-" + itemId)->click();
        QDialog* dialog = nullptr;
        // The dialog comes up some time after the click. The condition stores it on each try, so
        // the pointer is set once the wait succeeds.
        QVERIFY(QTest::qWaitFor([&] { return (dialog = openDialog()) != nullptr; }, 5000));
        if (!note.isEmpty()) {
            // Typed through the keyboard's input method, as an Arabic keyboard gives its letters.
            QInputMethodEvent typed;
            typed.setCommitString(note);
            QCoreApplication::sendEvent(dialog->findChild<QLineEdit*>("mod-note"), &typed);
        }
        dialog->findChild<QAbstractButton*>("mod-confirm")->click();
        // Waits until the dialog is gone, or the next call could take the closing one for its own.
        QVERIFY(QTest::qWaitFor([&] { return !openDialog(); }, 5000));
    }
};

// Gives the ids of the items on show. They are sorted, so tests compare which items are there and
// not how the tiles are laid out.
QStringList shownItems(const QWidget* page)
{
    QStringList ids;
    for (const QWidget* row : page->findChildren<QPushButton*>(QRegularExpression("^to-item-"))) {
        // Visible relative to the page, so a tile hidden by a filter is left out. The prefix
        // "to-item-" has eight characters, and cutting them turns "to-item-tea" into "tea".
        if (row->isVisibleTo(page))
            ids << row->objectName().mid(8);
    }
    ids.sort();
    return ids;
}

} // namespace

class TableOrderPageTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR)); }

    // An item without a photo shows its type's picture, as the counter's tiles do: the type's id
    // goes through the platform's catalogue to the picture's key. An item of no type keeps the
    // plain one.
    void itemsShowTheirTypePicture()
    {
        OrderScreen screen;
        QJsonObject pizza = OrderScreen::item("pizza", "mains", "بيتزا", "Pizza", "Pizza");
        // The type's id "t-pz" differs from its icon "pizza", so the address checked below can
        // only come out right by way of the catalogue.
        pizza.insert("itemType", "t-pz");
        screen.menu.append(pizza);
        screen.server.on(
            "GET", "/item-types",
            FakeResponse::json(QJsonArray{QJsonObject{{"id", "t-pz"}, {"name", "بيتزا"}, {"icon", "pizza"}}}));
        // The base address is static and shared by all photos, so it is set before the page makes
        // any.
        ItemTypePhoto::setApiBase(screen.server.baseUrl());
        // The picture itself is refused: the test is about the address that is asked for, and the
        // photo must stay visible without an image.
        screen.server.on("GET", "/item-type-images/{name}", FakeResponse::error(404, "NOT_FOUND"));
        auto page = screen.open();
        ItemTypePhoto* photo = nullptr;
        // Looked up again on each try, as the tile may get its photo only after the catalogue has
        // arrived, later than the menu that open waits for.
        QTRY_VERIFY((photo = find<ItemTypePhoto>(page.get(), "type-photo-pizza")) && photo->isVisibleTo(page.get()));
        QCOMPARE(photo->parentWidget(), find<QPushButton>(page.get(), "to-item-pizza"));
        QVERIFY(photo->address().endsWith("/item-type-images/pizza.webp"));
        QVERIFY(!find<QPushButton>(page.get(), "to-item-tea")->findChild<ItemTypePhoto*>());
    }

    void tablesItemsSearchAndCategories()
    {
        OrderScreen screen;
        auto page = screen.open();
        QCOMPARE(textIn(page.get(), "to-table-12"), QStringLiteral("12 · open tab"));
        QVERIFY(find<QPushButton>(page.get(), "to-table-12")->isChecked());
        QVERIFY(!find<QPushButton>(page.get(), "to-table-1")->isChecked());
        QTRY_COMPARE(shownItems(page.get()), (QStringList{"chorba", "couscous", "juice", "tea"}));

        QPointer<QPushButton> drinks = find<QPushButton>(page.get(), "to-cat-drinks");
        drinks->click();
        // The chips are drawn again while the tapped one still handles its tap: the old ones go later.
        QVERIFY(drinks);
        QTRY_COMPARE(shownItems(page.get()), (QStringList{"juice", "tea"}));
        // The chip is looked up again because the tap replaced the row of chips, and the old
        // pointer may be gone.
        QVERIFY(find<QPushButton>(page.get(), "to-cat-drinks")->isChecked());
        // A second tap on the chosen chip keeps it chosen, as the filter stays.
        find<QPushButton>(page.get(), "to-cat-drinks")->click();
        QCoreApplication::processEvents();
        QVERIFY(find<QPushButton>(page.get(), "to-cat-drinks")->isChecked());
        QCOMPARE(shownItems(page.get()), (QStringList{"juice", "tea"}));
        // The category stays on drinks while searching, so the search narrows the chosen category.
        auto* search = find<QLineEdit>(page.get(), "to-search");
        // Capitals find small letters.
        QTest::keyClicks(search, "JUICE");
        QTRY_COMPARE(shownItems(page.get()), (QStringList{"juice"}));
        search->clear();
        QTest::keyClicks(search, "xyz");
        QTRY_COMPARE(shownItems(page.get()), QStringList{});
        // Two taps on the chip that shows everything: the second must not uncheck it and leave the
        // row with no choice.
        find<QPushButton>(page.get(), "to-cat-all")->click();
        find<QPushButton>(page.get(), "to-cat-all")->click();
        QCoreApplication::processEvents();
        QVERIFY(find<QPushButton>(page.get(), "to-cat-all")->isChecked());
        search->clear();
        // A search of blanks only counts as no search, so all four items are shown.
        QTest::keyClicks(search, " ");
        QTRY_COMPARE(shownItems(page.get()).size(), 4);

        // Typing a table number drops the chip.
        QTest::keyClicks(find<QLineEdit>(page.get(), "to-table-number"), "8");
        // The table comes either from a chip or from the number field. Typing "8" unchecks the
        // chip, and tapping a chip afterwards empties the field, so the two never name different
        // tables.
        QTRY_VERIFY(!find<QPushButton>(page.get(), "to-table-12")->isChecked());
        QCOMPARE(page->controller().label(), QStringLiteral("8"));
        find<QPushButton>(page.get(), "to-table-1")->click();
        QTRY_COMPARE(find<QLineEdit>(page.get(), "to-table-number")->text(), QString());
    }

    void linesFromTheOptionsDialogAndTheSendButton()
    {
        OrderScreen screen;
        // Every order sent is refused, which lets the test see the message for this error code and
        // what the page keeps after it.
        screen.server.on("POST", "/organizations/{org}/table-orders", FakeResponse::error(409, "ITEM_UNAVAILABLE"));
        auto page = screen.open(std::nullopt);
        auto* send = find<QPushButton>(page.get(), "to-send");
        QVERIFY(!send->isEnabled());
        QCOMPARE(textIn(page.get(), "to-cart-empty"), QStringLiteral("Tap an item to add it"));
        // The same item is added twice with the same options and no note, which must give one line
        // with quantity 2 and not two lines.
        OrderScreen::add(*page, "tea");
        OrderScreen::add(*page, "tea");
        QTRY_VERIFY(visibleIn(page.get(), "to-line-0"));
        QVERIFY(!visibleIn(page.get(), "to-line-1"));
        QCOMPARE(page->controller().lines().first().quantity, 2);
        // No table yet.
        QVERIFY(!send->isEnabled());
        // Blanks alone are not a table number, so the order still cannot be sent. The "4" that
        // follows is typed behind them and is enough.
        QTest::keyClicks(find<QLineEdit>(page.get(), "to-table-number"), "   ");
        QVERIFY(!send->isEnabled());
        QTest::keyClicks(find<QLineEdit>(page.get(), "to-table-number"), "4");
        QTRY_VERIFY(send->isEnabled());
        send->click();
        QTRY_COMPARE(textIn(page.get(), "to-error"), QStringLiteral("An item is unavailable, refresh"));
        // The order is kept after the refusal, so the waiter can send it again.
        QVERIFY(send->isEnabled());
        // Removing takes the whole line and not one of its two items. The cart is then empty,
        // which disables sending although a table is chosen.
        find<QAbstractButton>(page.get(), "to-remove-0")->click();
        QTRY_VERIFY(!send->isEnabled());
    }

    // A line of the order reads in the screen's direction from its start, the item first, then its
    // count and its note: an Arabic line sat at the left edge and read from the right "3 × شاي", and
    // one with a Latin note read that note first.
    void aLineReadsItemFirst_data() { addLineNoteRows(); }
    void aLineReadsItemFirst()
    {
        QFETCH(QString, code);
        QFETCH(QString, note);
        OrderScreen screen(code);
        auto page = screen.open();
        OrderScreen::add(*page, "couscous", note);
        QTRY_VERIFY(visibleIn(page.get(), "to-line-0"));
        auto* row = find<QWidget>(page.get(), "to-line-0");
        // Takes the first label in the row as the text of the line, so a label put in front of it
        // would be read in its place.
        QLabel* line = row->findChild<QLabel*>();
        QVERIFY(line);
        const bool rightToLeft = code == u"ar";
        QString read = withoutMarks(readText(drawnTexts(line), rightToLeft));
        read.remove(u' ');
        // The names are written without blanks because they were removed from the drawn text.
        // Every language but Arabic is expected to show the French name.
        const QString name = rightToLeft ? QStringLiteral("كسكسباللحم") : QStringLiteral("Couscousàlaviande");
        QVERIFY2(read.startsWith(name + QStringLiteral("×1")), qPrintable(read));
        for (const QString& word : note.split(u' ', Qt::SkipEmptyParts))
            QVERIFY2(read.indexOf(word) > read.indexOf(name), qPrintable(read));
        // The words start at the screen's start: on the right in Arabic.
        QRectF drawn;
        // Joins the boxes of all drawn runs; the first one replaces the empty rectangle, so its
        // zero origin does not count.
        for (const DrawnText& run : drawnTexts(line))
            drawn |= run.box;
        // In a label 400 wide, Arabic words must reach beyond 360, and words read from the left
        // must begin before 40. A label aligned to the wrong side fails even when its words are in
        // the right order.
        QVERIFY2(rightToLeft ? drawn.right() > line->width() * 0.9 : drawn.left() < line->width() * 0.1,
                 qPrintable(QStringLiteral("%1 to %2 of %3").arg(drawn.left()).arg(drawn.right()).arg(line->width())));
    }

    void aFailedLoadOffersARetry()
    {
        OrderScreen screen;
        // Only the menu fails and the tables still load; that alone must give the failure view and
        // its retry button.
        screen.server.on("GET", "/organizations/{org}/table-orders/menu", FakeResponse::error(403, "FORBIDDEN"));
        auto page = screen.open();
        QVERIFY(visibleIn(page.get(), "to-failed"));
        QCOMPARE(textIn(page.get(), "to-failed"), QStringLiteral("No connection to the server"));
        // The handler is replaced before the tap, so the second load succeeds and the items appear
        // on the same page.
        screen.server.on("GET", "/organizations/{org}/table-orders/menu", FakeResponse::json(screen.menu));
        find<QPushButton>(page.get(), "to-retry")->click();
        QTRY_VERIFY(visibleIn(page.get(), "to-item-tea"));
    }

    // The item tiles take their colours from the theme: a switch to dark recolours them.
    void itemTilesFollowTheTheme()
    {
        OrderScreen screen;
        auto page = screen.open();
        // Finds the tile afresh on each call, so it also works if a change of theme replaces the
        // tiles. With no tile it gives an invalid colour, which matches neither theme, and the
        // comparison keeps trying.
        const auto tileFill = [&page] {
            const auto* tile = find<QPushButton>(page.get(), "to-item-tea");
            return tile ? tile->palette().color(QPalette::Button) : QColor();
        };
        QCOMPARE(tileFill(), VmColors::light().surfaceLow);
        // Switched while the page is open, so the tile has to follow a change and not only take
        // its colours when it is built.
        screen.themed.theme.forceBrightness(VmBrightness::dark);
        QTRY_COMPARE(tileFill(), VmColors::dark().surfaceLow);
    }

    void screens_data() { addScreenRows(); }
    void screens()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        OrderScreen screen(code, brightness);
        auto page = screen.open();
        OrderScreen::add(*page, "couscous");
        // The note is set on the controller for the order, not typed into the dialog for a line,
        // and follows the script of the language.
        page->controller().setNote(code == "ar" ? QStringLiteral("بدون بصل") : QStringLiteral("Sans oignons"));
        QTRY_VERIFY(visibleIn(page.get(), "to-line-0"));
        QVERIFY(!visibleIn(page.get(), "to-cart-empty"));
        QVERIFY(saveScreen(page.get(), QStringLiteral("table_order_%1").arg(QTest::currentDataTag())));
    }
};

QTEST_MAIN(TableOrderPageTest)
#include "table_order_page_test.moc"
