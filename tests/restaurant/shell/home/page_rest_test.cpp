// A tab left for a while rests: its page stays, with the search, the scroll, the sale and what was
// typed, while its pictures at full size and its hidden tiles go; shown again it looks as it did,
// nothing moving under the pointer resting on it.
#include "tests/restaurant/menu/menu_fixtures.h"
#include "tests/restaurant/menu/menu_rig.h"
#include "tests/restaurant/shell/home/home_rig.h"
#include "tests/support/screen_kit.h"
#include "tests/support/screens.h"
#include "velmora_foundation/ui/net_image.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_restaurant/counter/state/pos_controller.h"
#include "velmora_restaurant/counter/ui/pos_item_tile.h"
#include "velmora_restaurant/counter/ui/pos_page.h"
#include "velmora_restaurant/menu/domain/item_type_icon.h"
#include "velmora_restaurant/menu/ui/item_type_photo.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;

namespace {

constexpr int kItems = 80;
// Items with a photo of their own; the others show their type's picture.
constexpr int kPhotos = 3;

// An owner's home whose counter sells a menu of many pictured items, its tabs resting soon after
// they are left.
struct RestRig : HomeRig
{
    QTemporaryDir folder;
    QString typesBase = ItemTypePhoto::apiBase();

    RestRig() : HomeRig(QStringLiteral("fr"))
    {
        setRestaurants({restaurantJson("r-1", QStringLiteral("مطعم الأصالة"), {"OWNER"})});
        dataFolder = folder.path();
        const QStringList types = itemTypeIconKeys();
        QJsonArray menu;
        for (int i = 0; i < kItems; ++i) {
            QJsonObject extra{{"itemType", types.at(i % types.size())}};
            if (i < kPhotos)
                extra.insert("images", QJsonArray{server.baseUrl() + QStringLiteral("/photos/%1.png").arg(i)});
            menu.append(menuItemJson(QStringLiteral("i%1").arg(i), "Plats", QStringLiteral("Plat %1").arg(i), extra));
        }
        serveCounter(menu);
        server.on("GET", "/organizations/{id}/kitchen/settings", FakeResponse::json(QJsonObject{}));
        server.on("GET", "/photos/{name}", FakeResponse::raw(200, pngBytes(QColor(230, 160, 60)), "image/png"));
        server.on("GET", "/item-type-images/{name}",
                  FakeResponse::raw(200, pngBytes(QColor(230, 160, 60)), "image/png"));
        ItemTypePhoto::setApiBase(server.baseUrl());
    }
    ~RestRig() { ItemTypePhoto::setApiBase(typesBase); }

    template <class T = QWidget> T* find(const QString& key) const { return home->findChild<T*>(key); }
};

// The counter's tiles on screen, by item, where they are.
QMap<QString, QRect> tilesShown(QWidget* page)
{
    QMap<QString, QRect> shown;
    for (PosItemTile* tile : page->findChildren<PosItemTile*>()) {
        if (!tile->isHidden() && !tile->objectName().isEmpty())
            shown.insert(tile->item().id, tile->geometry());
    }
    return shown;
}

int tilesHidden(QWidget* page)
{
    const auto tiles = page->findChildren<PosItemTile*>();
    return int(std::count_if(tiles.cbegin(), tiles.cend(), [](const PosItemTile* tile) { return tile->isHidden(); }));
}

// Pictures held at their full size in `page`, and pictures shown (full or as painted).
int picturesHeld(QWidget* page)
{
    int held = 0;
    for (const ItemTypePhoto* photo : page->findChildren<ItemTypePhoto*>())
        held += !photo->image().isNull();
    for (const NetImage* image : page->findChildren<NetImage*>())
        held += !image->image().isNull();
    return held;
}

int picturesShown(QWidget* page)
{
    int shown = 0;
    for (const ItemTypePhoto* photo : page->findChildren<ItemTypePhoto*>())
        shown += photo->isVisibleTo(page) && photo->loaded();
    for (const NetImage* image : page->findChildren<NetImage*>())
        shown += image->isVisibleTo(page) && image->state() == NetImage::State::loaded;
    return shown;
}

} // namespace

class PageRestTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR)); }

    // The counter left for a while lets go of its full-size pictures and hidden tiles, and keeps all
    // the rest; shown again it is the same page, scrolled where it was, with the same search, sale and
    // note, its tiles where they were and painted as they were, the pointer over the same tile.
    void aRestedCounterComesBackAsItWas()
    {
        RestRig rig;
        rig.pageRest = 300ms;
        HomeScreen& home = rig.open();
        QVERIFY(rig.known());
        PosController* counter = home.session().find<PosController>();
        QVERIFY(counter);
        QTRY_VERIFY(!counter->loading());
        QTest::mouseClick(rig.find("side-pos"), Qt::LeftButton);
        const QPointer<PosPage> page = rig.find<PosPage>("pos-page");
        QVERIFY(page);
        QTRY_VERIFY(rig.find("pos-tile-i0") && rig.find("pos-tile-i0")->isVisible());

        // A sale under way, a note and a search typed, the menu scrolled down by the wheel.
        QTest::mouseClick(rig.find("pos-tile-i0"), Qt::LeftButton);
        QTRY_COMPARE(counter->cart().lines.size(), 1);
        QTest::keyClicks(rig.find<QLineEdit>("pos-note"), QStringLiteral("sans sucre"));
        QTest::keyClicks(rig.find<QLineEdit>("pos-search"), QStringLiteral("Plat"));
        QTRY_COMPARE(counter->query(), QStringLiteral("Plat"));
        auto* scroll = qobject_cast<QScrollArea*>(rig.find("pos-grid")->parentWidget()->parentWidget()->parentWidget());
        QVERIFY(scroll);
        for (int notch = 0; notch < 25; ++notch)
            turnWheel(scroll->viewport());
        const int scrolled = scroll->verticalScrollBar()->value();
        QVERIFY(scrolled > scroll->viewport()->height());
        QTRY_VERIFY(tilesHidden(page) > 0);
        QTRY_COMPARE(picturesShown(page), int(tilesShown(page).size()));
        const QMap<QString, QRect> shown = tilesShown(page);
        // The pointer rests on a tile in view.
        QWidget* under = nullptr;
        for (PosItemTile* tile : page->findChildren<PosItemTile*>()) {
            const QRect inView(tile->mapTo(scroll->viewport(), QPoint(0, 0)), tile->size());
            if (!tile->isHidden() && scroll->viewport()->rect().contains(inView))
                under = tile;
        }
        QVERIFY(under);
        const QPoint pointer = under->mapToGlobal(under->rect().center());
        QCursor::setPos(pointer);
        const QPointer<QWidget> pointed = home.childAt(home.mapFromGlobal(pointer));
        QVERIFY(pointed && (pointed == under || under->isAncestorOf(pointed)));
        const QImage before = scroll->viewport()->grab().toImage();

        QTest::mouseClick(rig.find("side-orders"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(picturesHeld(page), 0, 15000);
        QTRY_COMPARE(tilesHidden(page), 0);
        QVERIFY(page);
        QCOMPARE(counter->cart().lines.size(), 1);

        QTest::mouseClick(rig.find("side-pos"), Qt::LeftButton);
        QTRY_VERIFY(page->isVisible());
        QCOMPARE(rig.find<PosPage>("pos-page"), page.data());
        QCOMPARE(scroll->verticalScrollBar()->value(), scrolled);
        QCOMPARE(rig.find<QLineEdit>("pos-search")->text(), QStringLiteral("Plat"));
        QCOMPARE(rig.find<QLineEdit>("pos-note")->text(), QStringLiteral("sans sucre"));
        QCOMPARE(counter->cart().lines.size(), 1);
        QCOMPARE(tilesShown(page), shown);
        QCOMPARE(home.childAt(home.mapFromGlobal(pointer)), pointed.data());
        QCOMPARE(picturesShown(page), int(shown.size()));
        QVERIFY(largestDifference(scroll->viewport()->grab().toImage(), before) <= 2);
    }
};

QTEST_MAIN(PageRestTest)
#include "page_rest_test.moc"
