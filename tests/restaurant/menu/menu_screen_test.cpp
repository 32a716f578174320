/*
 * Drives the menu screen against the fake platform and checks what it shows and what it sends. A
 * test builds a Screen, changes routes or items if needed, then calls open(), which waits for the
 * first load. After that it clicks widgets found by key, and uses the QTRY macros wherever an
 * answer has to travel through the server and the controller. Price texts and column counts are
 * tested directly, without a screen. Some tests also save pictures of the screen in several sizes,
 * languages and brightnesses.
 */
#include "tests/restaurant/menu/menu_rig.h"
#include "tests/support/screens.h"
#include "velmora_foundation/ui/navigator.h"
#include "velmora_foundation/ui/net_image.h"
#include "velmora_foundation/ui/notice.h"
#include "velmora_foundation/ui/page_rest.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_restaurant/menu/domain/menu_filter.h"
#include "velmora_restaurant/menu/l10n/price_summary.h"
#include "velmora_restaurant/menu/ui/item_edit_screen.h"
#include "velmora_restaurant/menu/ui/item_type_photo.h"
#include "velmora_restaurant/menu/ui/menu_grid.h"
#include "velmora_restaurant/menu/ui/menu_item_card.h"
#include "velmora_restaurant/menu/ui/menu_screen.h"
#include "velmora_restaurant/menu/ui/type_glyph_view.h"

#include <QAbstractButton>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

QJsonObject item(const QString& id, const QString& category, const QString& name, QJsonObject extra = {})
{
    return menuItemJson(id, category, name, std::move(extra));
}

// Two categories with the cases the tab shows differently: a photo, a discount, a combo, a sold-out
// item, a switched-off one, one outside its hours, one of a type, one without sizes.
QJsonArray sampleMenu(const MenuRig* rig = nullptr)
{
    // Without a rig, p1 still has an image address, so it counts as an item with a photo, but the
    // address is not the fake server's.
    const QString photo = rig ? rig->photo("p1.png") : QStringLiteral("http://127.0.0.1:9/none.png");
    return {
        item("p1", "Pizzas", "Margherita", {{"images", QJsonArray{photo}}, {"discountPercentNow", 15}}),
        item("p2", "Pizzas", "Bolognaise", {{"itemType", "pizza"}, {"soldOut", true}}),
        item("p3", "Pizzas", "Burrata", {{"itemType", "other"}, {"active", false}}),
        item("d1", "Boissons", "Citronnade", {{"availableNow", false}, {"description", "menthe fraîche"}}),
        item("d2", "Boissons", "Menu midi", {{"kind", "COMBO"}, {"sizes", QJsonArray{}}}),
    };
}

// Members are destroyed in reverse order, so the widget goes first, before the controller and the
// locale it was given.
struct Screen
{
    ThemedScreen themed;
    MenuRig rig;
    std::unique_ptr<MenuScreen> screen;

    explicit Screen(const QString& language = "en", VmBrightness brightness = VmBrightness::light,
                    std::optional<QJsonArray> items = std::nullopt)
        : themed(language, brightness), rig(items.value_or(QJsonArray{}))
    {
        // The sample's photo address needs the running server, so the rig starts with an empty
        // menu and gets the sample afterwards. Items passed by the caller are served as they are,
        // even an empty array.
        if (!items)
            rig.setItems(sampleMenu(&rig));
    }

    MenuScreen& open(QSize size = {1366, 768})
    {
        screen = std::make_unique<MenuScreen>(rig.menu, &themed.locale);
        screen->resize(size);
        screen->show();
        // QVERIFY returns nothing on failure, which does not fit a method returning a reference,
        // so each check sits in a lambda of its own. A failure is recorded, but open() still goes
        // on.
        [&] { QVERIFY(QTest::qWaitForWindowExposed(screen.get())); }();
        // A load that failed also ends the wait, which lets tests open the screen on an error.
        [&] { QTRY_VERIFY(!rig.menu.loading()); }();
        return *screen;
    }

    template <class W = QWidget> W* at(const QString& key) const { return find<W>(screen.get(), key); }
    bool shows(const QString& key) const { return visibleIn(screen.get(), key); }
    void click(const QString& key) const
    {
        auto* button = at<QAbstractButton>(key);
        // On failure this leaves click() only; the calling test runs on with the failure recorded.
        // A disabled button is found, but click() on it does nothing.
        QVERIFY2(button, qPrintable(key));
        button->click();
    }
    // Ids of the cards not hidden by the screen. Cards scrolled out of sight count too, because
    // isVisibleTo looks at hiding and not at position. The ids are sorted, as the order of child
    // widgets need not be the order on screen, so expected lists must be sorted as well.
    QStringList cards() const
    {
        QStringList ids;
        for (const MenuItemCard* card : screen->findChildren<MenuItemCard*>())
            if (card->isVisibleTo(screen.get()))
                ids.append(card->inputs().item.id);
        ids.sort();
        return ids;
    }
};

MenuItem parsed(const char* json)
{
    return MenuItem::fromJson(QJsonDocument::fromJson(QByteArray(json)).object());
}

} // namespace

// Lets the filter be a test data column. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(velmora::MenuFilter)

class MenuScreenTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the tests, so that text is laid out with the application's fonts.
    void initTestCase() { VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR)); }
    // Runs before every test and every data row, so hooks set by one do not reach the next.
    void init() { Notice::resetTestHooks(); }

    // Prices are in hundredths: 45000 is shown as 450. The expected texts hold invisible
    // characters that keep each amount left to right inside text of either direction.
    void priceLines_data()
    {
        QTest::addColumn<QString>("sizes");
        QTest::addColumn<QString>("english");
        const QString da = QStringLiteral("\u2069\u00A0DA");
        QTest::newRow("none") << "[]"
                              << "";
        // A single size shows its price alone; the name "Big" is left out.
        QTest::newRow("one") << R"([{"id":"a","name":{"en":"Big"},"priceMinor":45000}])"
                             << "\u2066"
                                "450" +
                                    da;
        // Two sizes are listed one by one. "Petite" is the only name the first has, so English
        // uses it, and the second shows just its price. 40000 gives "400" without decimals, 55050
        // gives "550,50".
        QTest::newRow("two, one unnamed")
            << R"([{"id":"a","name":{"fr":"Petite"},"priceMinor":40000},{"id":"b","priceMinor":55050}])"
            << "Petite \u2066"
               "400" +
                   da +
                   " · \u2066"
                   "550,50" +
                   da;
        // With four sizes only the lowest price is shown: 700 is the smallest of the four and
        // gives "From 7", although it is second in the list.
        QTest::newRow("four") << R"([{"id":"a","priceMinor":900},{"id":"b","priceMinor":700},
                                    {"id":"c","priceMinor":800},{"id":"d","priceMinor":1000}])"
                              << "From \u2066"
                                 "7" +
                                     da;
    }
    void priceLines()
    {
        QFETCH(QString, sizes);
        QFETCH(QString, english);
        const MenuItem item = parsed(qPrintable(R"({"id":"i","sizes":)" + sizes + "}"));
        QCOMPARE(priceSummary(item, u"en"), english);
    }

    // The expected ids are in sorted order because cards() sorts. An item must pass both the
    // filter and the query.
    void filtersAndSearch_data()
    {
        QTest::addColumn<MenuFilter>("filter");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("all") << MenuFilter::all << "" << QStringList{"d1", "d2", "p1", "p2", "p3"};
        // The switched-off p3 is neither in stock nor out of stock.
        QTest::newRow("in stock") << MenuFilter::available << "" << QStringList{"d1", "d2", "p1"};
        QTest::newRow("out of stock") << MenuFilter::soldOut << "" << QStringList{"p2"};
        QTest::newRow("discounted") << MenuFilter::discounted << "" << QStringList{"p1"};
        // Only p1 has an image of its own; the picture of a type, as on p2 and p3, does not count
        // as a photo.
        QTest::newRow("no photo") << MenuFilter::noImage << "" << QStringList{"d1", "d2", "p2", "p3"};
        // White space alone does not narrow the list.
        QTest::newRow("blank query") << MenuFilter::all << "   " << QStringList{"d1", "d2", "p1", "p2", "p3"};
        // The screen is in English, yet the French name is searched too, and letter case is
        // ignored.
        QTest::newRow("French name only") << MenuFilter::all << "BURRATA FR" << QStringList{"p3"};
        // Part of the category is enough, and it brings in all the items of that category.
        QTest::newRow("raw category") << MenuFilter::all << "boiss" << QStringList{"d1", "d2"};
        QTest::newRow("description is not searched") << MenuFilter::all << "menthe" << QStringList{};
        // "pizzas" alone would match p1, p2 and p3; the filter drops the sold-out p2 and the
        // switched-off p3.
        QTest::newRow("filter then search") << MenuFilter::available << "pizzas" << QStringList{"p1"};
    }
    void filtersAndSearch()
    {
        QFETCH(MenuFilter, filter);
        QFETCH(QString, query);
        QFETCH(QStringList, shown);
        Screen s;
        s.open();
        s.click("menu-filter-" + menuFilterName(filter));
        QTest::keyClicks(s.at<QLineEdit>("menu-search"), query);
        // Compared without waiting, so filter and search have to act as soon as the key is
        // pressed.
        QCOMPARE(s.cards(), shown);
        QCOMPARE(s.shows("menu-no-results"), shown.isEmpty());
        QCOMPARE(s.screen->filter(), filter);
    }

    void groupsWithHeadersAndBadges()
    {
        Screen s;
        s.open();
        QVERIFY(s.shows("category-Pizzas") && s.shows("category-Boissons"));
        QVERIFY(s.at<QLabel>("category-Pizzas")->text().contains(QStringLiteral("\u20663\u2069 items")));
        // Pizzas stands above Boissons because its items come first in the menu, not by the
        // alphabet.
        QVERIFY(s.at<QLabel>("category-Boissons")->y() > s.at<QLabel>("category-Pizzas")->y());
        QCOMPARE(s.at<QLabel>("discount-chip-p1")->text(), QStringLiteral("15% off"));
        QVERIFY(s.shows("sold-out-chip-p2"));
        QVERIFY(!s.shows("hours-chip-p2"));
        // A switched-off item never shows the hours badge, and its photo is dimmed.
        QVERIFY(!s.shows("hours-chip-p3") && s.shows("photo-dim-p3"));
        // Being outside its hours gives d1 a badge but does not dim its photo; switching an item
        // off does.
        QVERIFY(s.shows("hours-chip-d1") && !s.shows("photo-dim-d1"));
        QCOMPARE(s.at<QLabel>("combo-chip-d2")->text(), QStringLiteral("Combo meal"));
        QVERIFY(s.shows("photo-p1"));
        QCOMPARE(s.at<QAbstractButton>("toggle-p1")->isChecked(), true);
        QCOMPARE(s.at<QAbstractButton>("toggle-p3")->isChecked(), false);
        // The accessible name includes the dish, since the visible word alone would be the same on
        // several cards.
        QCOMPARE(s.at<QWidget>("toggle-label-p1")->accessibleName(), QStringLiteral("Available: Margherita"));
    }

    void placeholders()
    {
        Screen s;
        s.open();
        // Type "other", no photo: the initial inside the type's picture.
        auto* other = s.at<ItemTypePhoto>("type-photo-other");
        QVERIFY(other && other->findChild<QLabel*>("photo-initial-p3"));
        // The initial is taken from the name Burrata.
        QCOMPARE(other->findChild<QLabel*>("photo-initial-p3")->text(), QStringLiteral("B"));
        QVERIFY(other->address().endsWith("/item-type-images/other.webp"));
        // A typed item shows its type's glyph; a combo without type the menu glyph.
        QCOMPARE(s.at<QWidget>("photo-placeholder-p2")->findChild<TypeGlyphView*>()->glyph().name,
                 QStringLiteral("local_pizza"));
        // The rig answers 404 for type pictures, so p2 has the picture widget while its glyph
        // serves as the fallback.
        QVERIFY(s.at<ItemTypePhoto>("type-photo-pizza"));
        QCOMPARE(s.at<QWidget>("photo-placeholder-d2")->findChild<TypeGlyphView*>()->glyph().name,
                 QStringLiteral("restaurant_menu"));
        // No size: an empty price line, and nothing breaks.
        QVERIFY(s.shows("item-d2"));
    }

    // A type's picture on a resting page, given another size, is read again once; when it cannot be
    // had then, the fallback stands, as when it could not be had at first, never the old drawing
    // stretched.
    void aRestingTypePhotoNotHadAgainShowsItsFallback()
    {
        MenuRig rig{QJsonArray{}};
        // Replaces the rig's 404 before the photo is made, so that the first read succeeds.
        rig.server.on("GET", "/item-type-images/{name}",
                      FakeResponse::raw(200, pngBytes(QColor(200, 120, 40)), "image/png"));
        QWidget page;
        auto* fallback = new QLabel(QStringLiteral("P"));
        auto* photo = new ItemTypePhoto(QStringLiteral("pizza"), fallback, &page);
        photo->setGeometry(0, 0, 80, 80);
        page.resize(100, 100);
        page.show();
        QTRY_VERIFY(!photo->image().isNull());
        QVERIFY(!fallback->isVisible());

        // Resting lets go of the drawn image but still counts the photo as loaded; that is what
        // separates this state from a picture that could not be had.
        PageRest::tell(&page);
        QVERIFY(photo->image().isNull() && photo->loaded());
        // From here the picture is refused, so the read set off by the new size must fail.
        rig.server.on("GET", "/item-type-images/{name}", FakeResponse::error(404, "NOT_FOUND"));
        // Two size changes in a row must lead to one new read, not two.
        photo->resize(60, 60);
        photo->resize(70, 70);
        QTRY_VERIFY(fallback->isVisible());
        QVERIFY(!photo->loaded());
        // One read at the start and one after the resizing: the second resize and the refusal add
        // no further request.
        QCOMPARE(rig.server.count("GET", "/item-type-images/pizza.webp"), 2);
    }

    void switchFollowsTheController()
    {
        Screen s;
        s.open();
        s.click("toggle-p1");
        QTRY_COMPARE(s.rig.sent("POST", "/p1/active").size(), 1);
        QCOMPARE(s.rig.sent("POST", "/p1/active").first().object(), (QJsonObject{{"active", false}}));
        // The model changes once the platform has answered, so this has to wait; so does the
        // dimmed photo.
        QTRY_VERIFY(!s.rig.menu.find("p1")->active);
        QTRY_VERIFY(s.shows("photo-dim-p1"));
        QVERIFY(!s.at<QAbstractButton>("toggle-p1")->isChecked());

        // Refused: the switch goes back to what the platform holds, and the error shows.
        s.rig.server.on("POST", "/organizations/{id}/menu/items/{item}/active", FakeResponse::error(403, "FORBIDDEN"));
        // p1 is off by now, so this click asks to switch it on. After the refusal the switch must
        // be off again.
        s.click("toggle-p1");
        QTRY_VERIFY(s.shows("menu-error"));
        QCOMPARE(s.at<QLabel>("menu-error")->text(), QStringLiteral("You are not allowed to do this."));
        QVERIFY(!s.at<QAbstractButton>("toggle-p1")->isChecked());
        // A refusal for lack of rights also takes away the button for adding items.
        QVERIFY(!s.shows("menu-add"));
        // The word beside the switch flips it as well.
        s.rig.server.on("POST", "/organizations/{id}/menu/items/{item}/active",
                        FakeResponse::json(item("d1", "Boissons", "Citronnade", {{"active", false}})));
        // Clicks the label beside the switch, not the switch itself. The route above answers with
        // d1 switched off, whatever was sent.
        QTest::mouseClick(s.at<QWidget>("toggle-label-d1"), Qt::LeftButton, {}, QPoint(80, 10));
        QTRY_VERIFY(!s.rig.menu.find("d1")->active);
    }

    void busyItemCannotBeSwitched()
    {
        Screen s;
        s.open();
        // The request is held without an answer, which keeps p1 busy for as long as the test
        // needs.
        s.rig.server.holdAll("POST", "/organizations/{id}/menu/items/{item}/active");
        s.click("toggle-p1");
        QTRY_VERIFY(!s.at<QAbstractButton>("toggle-p1")->isEnabled());
        // Only the item being switched is locked; the others stay usable.
        QVERIFY(s.at<QAbstractButton>("toggle-d1")->isEnabled());
        QTRY_COMPARE(s.rig.server.pending().size(), 1);
        // The held request is answered by hand, and that answer frees the switch.
        s.rig.server.pending().first()->respond(FakeResponse::json(item("p1", "Pizzas", "Margherita")));
        QTRY_VERIFY(s.at<QAbstractButton>("toggle-p1")->isEnabled());
    }

    void reorderMode()
    {
        Screen s;
        s.open();
        // Filter and query are both set first, so the test can show that reorder mode ignores them
        // and later restores them.
        s.click("menu-filter-soldOut");
        QTest::keyClicks(s.at<QLineEdit>("menu-search"), "bolo");
        QCOMPARE(s.cards(), QStringList{"p2"});
        s.click("menu-reorder");
        // Every item, and the hint in place of the search and the chips.
        QCOMPARE(s.cards().size(), 5);
        QVERIFY(s.shows("menu-reorder-hint") && !s.shows("menu-search") && !s.shows("menu-filter-all"));
        QVERIFY(!s.shows("menu-add") && !s.shows("toggle-p1") && !s.shows("item-open-p1"));
        // The menu runs p1, p2, p3 in Pizzas and d1, d2 in Boissons, and items move only within
        // their category. So p3 cannot go down and d1 cannot go up, although each has a neighbour
        // in the other category.
        QVERIFY(!s.at<QAbstractButton>("move-up-p1")->isEnabled());
        QVERIFY(s.at<QAbstractButton>("move-down-p1")->isEnabled());
        QVERIFY(!s.at<QAbstractButton>("move-down-p3")->isEnabled());
        QVERIFY(!s.at<QAbstractButton>("move-up-d1")->isEnabled());
        QVERIFY(!s.at<QAbstractButton>("move-down-d2")->isEnabled());

        s.click("move-down-p1");
        QTRY_COMPARE(s.rig.sent("PUT", "/menu/order").size(), 1);
        // The request carries the ids of the whole menu, not just the two that changed places or
        // their category.
        QCOMPARE(s.rig.sent("PUT", "/menu/order").first().object().value("itemIds").toArray(),
                 (QJsonArray{"p2", "p1", "p3", "d1", "d2"}));
        // The arrows are checked after the new order has been accepted; p2 is now the first of its
        // category and p1 the second.
        QTRY_VERIFY(!s.rig.menu.reordering());
        QVERIFY(!s.at<QAbstractButton>("move-up-p2")->isEnabled());
        QVERIFY(s.at<QAbstractButton>("move-up-p1")->isEnabled());

        // Leaving reorder mode brings back the earlier filter and query.
        s.click("menu-reorder");
        QCOMPARE(s.cards(), QStringList{"p2"});
        QCOMPARE(s.at<QLineEdit>("menu-search")->text(), QStringLiteral("bolo"));
    }

    void reorderNeedsTwoItems()
    {
        Screen s("en", VmBrightness::light, QJsonArray{item("a", "A", "Alone")});
        s.open();
        QVERIFY(!s.shows("menu-reorder"));
        // This changes only what the server holds; the screen learns of it through the refresh.
        s.rig.setItems(QJsonArray{item("a", "A", "Alone"), item("b", "A", "Other")});
        s.click("menu-refresh");
        QTRY_VERIFY(s.shows("menu-reorder"));
    }

    // Each row answers the first read in a different way. The same label serves all three, with
    // its own text, and only the refusal for lack of rights hides the button for adding items.
    void firstLoadStates_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("add");
        QTest::newRow("empty menu") << FakeResponse::json(QJsonArray{}) << "Le menu est vide. Ajoutez le premier plat."
                                    << true;
        QTest::newRow("failed") << FakeResponse::error(500, "BOOM") << "Impossible de charger le menu." << true;
        QTest::newRow("forbidden") << FakeResponse::error(403, "FORBIDDEN")
                                   << "Vous n'avez pas le droit d'effectuer cette action." << false;
    }
    void firstLoadStates()
    {
        QFETCH(FakeResponse, answer);
        QFETCH(QString, text);
        QFETCH(bool, add);
        Screen s("fr", VmBrightness::light, QJsonArray{});
        // The route is replaced before open(), so that the very first load meets this answer.
        s.rig.server.on("GET", "/organizations/{id}/menu/manage", answer);
        s.open();
        QVERIFY(s.shows("menu-empty"));
        QCOMPARE(s.at<QLabel>("menu-empty")->text(), text);
        QCOMPARE(s.shows("menu-add"), add);
        // Refresh tries again.
        s.rig.server.on("GET", "/organizations/{id}/menu/manage", FakeResponse::json(sampleMenu()));
        s.click("menu-refresh");
        QTRY_VERIFY(s.shows("item-p1"));
        QVERIFY(!s.shows("menu-empty") && !s.shows("menu-error"));
    }

    void editAndAddOpenTheEditor()
    {
        Screen s("fr");
        s.open();
        // The editor is found among the top-level windows, and a hidden one does not count. The
        // cast of nullptr gives both return statements of the lambda the same type.
        const auto opened = [] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (auto* page = qobject_cast<ItemEditScreen*>(window); page && page->isVisible())
                    return page;
            }
            return static_cast<ItemEditScreen*>(nullptr);
        };
        s.click("edit-p1");
        ItemEditScreen* edit = opened();
        QVERIFY(edit);
        QCOMPARE(edit->title(), "Modifier le plat");
        QCOMPARE(find<QLineEdit>(edit, "item-name-ar")->text(), "Margherita");
        Navigator::pop(edit);
        // The first editor has to be gone before the next is opened, or opened() could return the
        // old one.
        QTRY_VERIFY(!opened());
        s.click("menu-add");
        ItemEditScreen* added = opened();
        QVERIFY(added);
        QCOMPARE(added->title(), "Nouveau plat");
        // The form for a new item starts without a category, even though the menu already has two.
        QVERIFY(find<QLineEdit>(added, "item-category")->text().isEmpty());
        Navigator::pop(added);
    }

    // Pins both sides of the lower limit: width 24 gives no column, 25 gives two at once, and a
    // single column does not occur in these rows.
    void columns_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        // The row name is made from the width, so a failure tells which width broke.
        for (const auto& [width, columns] :
             {std::pair{24, 0}, {25, 2}, {400, 2}, {599, 3}, {900, 4}, {1134, 5}, {1400, 7}})
            QTest::addRow("%d", width) << width << columns;
    }
    void columns()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        QCOMPARE(MenuGrid::columnsFor(width), columns);
    }

    // A restaurant scans dozens of items: on a 1366 x 768 counter screen, alone and inside the home
    // (1134 x 720 beside the sidebar), at least two full rows of whole cards are in view at once,
    // each card still wide enough for its availability word.
    void aCounterScreenShowsRowsOfItems_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("screen") << QSize(1366, 768);
        QTest::newRow("home") << QSize(1134, 720);
    }
    void aCounterScreenShowsRowsOfItems()
    {
        QFETCH(QSize, size);
        // Forty items in two categories of twenty, enough to fill more than the rows in view.
        // Numbers are padded to two digits, hence m00.
        QJsonArray many;
        for (int i = 0; i < 40; ++i)
            many.append(item(QString("m%1").arg(i, 2, 10, QChar('0')), i < 20 ? "Pizzas" : "Boissons",
                             QString("Item %1").arg(i)));
        Screen s("fr", VmBrightness::light, many);
        s.open(size);
        QTRY_VERIFY(s.shows("item-m00"));
        QWidget* view = s.at<QScrollArea>("menu-list")->viewport();
        int whole = 0;
        for (const MenuItemCard* card : s.screen->findChildren<MenuItemCard*>()) {
            // The card's rectangle is moved into the coordinates of the viewport, and it counts
            // only if it lies wholly inside. A card cut by the edge is left out.
            const QRect placed(card->mapTo(view, QPoint()), card->size());
            if (card->isVisibleTo(s.screen.get()) && view->rect().contains(placed))
                ++whole;
        }
        const int columns = s.screen->grid()->columns();
        QVERIFY2(columns >= 5, qPrintable(QString::number(columns)));
        // With 5 columns, for example, at least 10 whole cards must be in view. Category headers
        // take their room from the same height.
        QVERIFY2(whole >= 2 * columns, qPrintable(QString::number(whole)));
        QVERIFY(s.screen->grid()->cardWidth() >= 170);
        QVERIFY(saveScreen(s.screen.get(), QStringLiteral("menu-dense-") + QTest::currentDataTag()));
    }

    void cardsAreMadeAsTheyScrollIntoView()
    {
        QJsonArray many;
        // 120 items in six categories of twenty, C0 to C5, with the last item named m119.
        for (int i = 0; i < 120; ++i)
            many.append(
                item(QString("m%1").arg(i, 3, 10, QChar('0')), QString("C%1").arg(i / 20), QString("Item %1").arg(i)));
        Screen s("en", VmBrightness::light, many);
        s.open({900, 700});
        QTRY_VERIFY(s.screen->grid()->cardCount() > 0);
        const int first = s.screen->grid()->cardCount();
        // Fewer than half of the cards may exist before any scrolling.
        QVERIFY2(first < 60, qPrintable(QString::number(first)));
        auto* scroll = s.at<QScrollArea>("menu-list");
        QScrollBar* bar = scroll->verticalScrollBar();
        // The comma expression scrolls to the end again at every try, because the end of the range
        // can move while the grid fills in. One jump made before the wait might stop short of
        // m119.
        QTRY_VERIFY((bar->setValue(bar->maximum()), s.shows("item-m119")));
        QVERIFY(s.screen->grid()->cardCount() > first);
    }

    // The shared rows supply the language code and the brightness that screens() fetches.
    void screens_data() { addScreenRows(); }
    void screens()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        const QString suffix = code + (brightness == VmBrightness::dark ? "-dark" : "-light");
        Screen s(code, brightness);
        s.open({1366, 768});
        // Waits for the photo to arrive, so that the saved picture does not depend on how fast it
        // loads.
        QTRY_COMPARE(s.at<NetImage>("photo-p1")->state(), NetImage::State::loaded);
        QVERIFY(saveScreen(s.screen.get(), "menu-wide-" + suffix));
        s.screen->resize(560, 900);
        QVERIFY(saveScreen(s.screen.get(), "menu-narrow-" + suffix));
        // Narrow, every text still fits its room.
        QVERIFY2(cutTexts(s.screen.get()).isEmpty(), qPrintable(cutTexts(s.screen.get()).join('\n')));
        // Reorder mode is entered while narrow and the screen widened afterwards, so the layout
        // must also follow a resize in this mode.
        s.click("menu-reorder");
        s.screen->resize(1366, 768);
        QVERIFY(saveScreen(s.screen.get(), "menu-reorder-" + suffix));
    }
};

// Creates the full application that widgets need, unlike the guiless main of the record tests.
QTEST_MAIN(MenuScreenTest)
#include "menu_screen_test.moc"
