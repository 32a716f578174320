#include "tests/restaurant/menu/standin_menu_rig.h"
#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_foundation/core/images/image_loader.h"
#include "velmora_foundation/core/images/image_url.h"
#include "velmora_restaurant/menu/data/menu_api.h"
#include "velmora_restaurant/menu/domain/item_type_icon.h"
#include "velmora_restaurant/menu/state/menu_list_controller.h"

#include <QSet>
#include <QTimeZone>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

const QString kStandinMenuRestaurant = kStandinRestaurant;

} // namespace

class StandinMenuTest : public QObject
{
    Q_OBJECT

private slots:
    // Makes sure the built-in menu has enough variety to exercise the screens: both kinds of item,
    // photos, several sizes, options, a running discount and limited hours.
    void servesARealMenu()
    {
        StandinMenuRig rig;
        QVERIFY(rig.signIn());
        const QList<MenuItem> items = rig.run(rig.api.items(kStandinMenuRestaurant));
        QCOMPARE(items.size(), 40);
        QCOMPARE(groupByCategory(items).size(), 6);
        QSet<QString> kinds;
        int photos = 0;
        int typed = 0;
        for (const MenuItem& item : items) {
            kinds.insert(item.kind);
            photos += item.images.isEmpty() ? 0 : 1;
            typed += item.itemType ? 1 : 0;
            QVERIFY(!item.sizes.isEmpty());
            QVERIFY(!item.nameIn(u"fr").isEmpty());
        }
        // Comparing sets shows that both kinds occur and that there is no third.
        QCOMPARE(kinds, (QSet<QString>{"ITEM", "COMBO"}));
        // Lower bounds, so the sample menu can gain photos and types without breaking the test.
        QVERIFY(photos > 5 && typed > 20);
        QVERIFY(std::any_of(items.cbegin(), items.cend(), [](const MenuItem& i) { return i.sizes.size() >= 4; }));
        QVERIFY(std::any_of(items.cbegin(), items.cend(), [](const MenuItem& i) { return !i.optionGroups.isEmpty(); }));
        // No test clock is set here, so the timed discount has to be running at the real time.
        QVERIFY(std::any_of(items.cbegin(), items.cend(), [](const MenuItem& i) {
            return i.discount && i.discount->value("mode") == "TIMED" && i.discountPercentNow == 15;
        }));
        QVERIFY(std::any_of(items.cbegin(), items.cend(), [](const MenuItem& i) { return !i.availability.isEmpty(); }));

        // The photos and the type pictures are real pictures.
        ImageLoader loader({});
        // Safe to dereference, because the count above has shown that some items have photos.
        const MenuItem withPhoto =
            *std::find_if(items.cbegin(), items.cend(), [](const MenuItem& i) { return !i.images.isEmpty(); });
        QVERIFY(!rig.run(loader.load(QUrl(imageUrl(rig.standin.baseUrl(), withPhoto.images.first())))).isNull());
        QVERIFY(!rig.run(loader.load(QUrl(itemTypeImageUrl(rig.standin.baseUrl(), "pizza")))).isNull());
    }

    // The menu follows the clock: the breakfast coffee and the Friday couscous are orderable only
    // in their windows, the timed discount only in its days, and a sold-out "for today" comes back
    // at five the next morning, Algiers time.
    void theMenuFollowsTime()
    {
        StandinMenuRig rig;
        QVERIFY(rig.signIn());
        const QTimeZone algiers("Africa/Algiers");
        // A Friday at eight, then a Saturday at two in the afternoon, this week.
        QDate friday = QDate::currentDate();
        // Qt numbers Monday as 1, so 5 is Friday. The loop stays on today if it is a Friday and
        // otherwise moves ahead, by six days from a Saturday.
        while (friday.dayOfWeek() != 5)
            friday = friday.addDays(1);
        QDateTime now = QDateTime(friday, QTime(8, 0), algiers).toUTC();
        // Captured by reference, so each later assignment to now moves the platform's clock.
        rig.standin.setMenuClock([&now] { return now; });
        // Fetches the menu afresh on every call, because availability, discount and sold-out state
        // are worked out for the clock at that moment. An unknown name gives a default item, so
        // each dish is first checked in the state where its flag is set.
        const auto find = [&rig](const QString& frenchName) {
            for (const MenuItem& item : rig.run(rig.api.items(kStandinMenuRestaurant))) {
                if (item.nameIn(u"fr") == frenchName)
                    return item;
            }
            return MenuItem{};
        };
        QVERIFY(find("Café").availableNow);
        QVERIFY(find("Couscous à la viande").availableNow);
        now = QDateTime(friday.addDays(1), QTime(14, 0), algiers).toUTC();
        QVERIFY(!find("Café").availableNow);
        QVERIFY(!find("Couscous à la viande").availableNow);

        // The timed discount runs from two days before the stand-in started to five days after.
        const QList<MenuItem> all = rig.run(rig.api.items(kStandinMenuRestaurant));
        // Looks at the discount's mode and not its current percentage, since the clock is on
        // Saturday here and the discount may not be running then.
        const auto timed = std::find_if(all.cbegin(), all.cend(), [](const MenuItem& i) {
            return i.discount && i.discount->value("mode") == "TIMED";
        });
        QVERIFY(timed != all.cend());
        const MenuItem discounted = *timed;
        now = QDateTime::currentDateTimeUtc();
        QCOMPARE(find(discounted.nameIn(u"fr")).discountPercentNow, 15);
        // Six days ahead is past the five the discount runs, so the percentage drops to zero
        // though the discount is still on the item.
        now = QDateTime::currentDateTimeUtc().addDays(6);
        QCOMPARE(find(discounted.nameIn(u"fr")).discountPercentNow, 0);

        // Sold out for today at eleven at night: still out at four, back at five.
        now = QDateTime(friday, QTime(23, 0), algiers).toUTC();
        const MenuItem tea = find("Thé à la menthe");
        // Set on Friday at 23:00, "TODAY" lasts past midnight until Saturday 05:00. No further
        // request brings the tea back; only the clock moves.
        QVERIFY(rig.run(rig.api.setSoldOut(kStandinMenuRestaurant, tea.id, true, "TODAY")).soldOut);
        now = QDateTime(friday.addDays(1), QTime(4, 59), algiers).toUTC();
        QVERIFY(find("Thé à la menthe").soldOut);
        // The end itself is excluded: the tea is out at 04:59 and back at 05:00 exactly.
        now = QDateTime(friday.addDays(1), QTime(5, 0), algiers).toUTC();
        QVERIFY(!find("Thé à la menthe").soldOut);
    }

    void catalogueNeedsNoSignIn()
    {
        StandinMenuRig rig;
        const QList<ItemType> types = rig.run(rig.api.itemTypes());
        QVERIFY(types.size() >= 10);
        // The suggestion is found inside a longer, plural category name.
        QCOMPARE(suggestItemType("Pizzas du chef", types), std::optional<QString>("pizza"));
        // The app must know each icon key the platform names; a failure prints the unknown one.
        for (const ItemType& type : types)
            QVERIFY2(itemTypeIconKeys().contains(type.icon), qPrintable(type.icon));
    }

    // Changes the menu through one controller and reads it through a second, which shares nothing
    // with the first but the platform, so what it sees was really stored.
    void keepsEveryChange()
    {
        StandinMenuRig rig;
        QVERIFY(rig.signIn());
        MenuListController menu(rig.api, kStandinMenuRestaurant);
        rig.run(menu.load());
        // Copies, so both keep their ids and values while the controller's list changes below.
        const MenuItem first = menu.items().first();
        const MenuItem second = menu.items()[1];
        QVERIFY(rig.run(menu.setActive(first, false)));
        QVERIFY(rig.run(menu.setSoldOut(second, true, MenuListController::untilToday)));
        // Moves the second item one place up, from index 1 to 0, which pushes the first down to 1.
        QVERIFY(rig.run(menu.move(second, -1)));

        MenuListController again(rig.api, kStandinMenuRestaurant);
        rig.run(again.load());
        QCOMPARE(again.items()[0].id, second.id);
        QVERIFY(again.items()[0].soldOut && again.items()[0].soldOutUntil);
        QCOMPARE(again.items()[1].id, first.id);
        QVERIFY(!again.items()[1].active);
        QVERIFY(rig.run(again.setSoldOut(again.items()[0], false)));
        // Bringing an item back clears its end time as well as the flag.
        QVERIFY(!again.find(second.id)->soldOutUntil);
    }

    // The controller reports the refusal through error() instead of throwing, and the signed-in
    // restaurant keeps its 40 items.
    void otherRestaurantsAreRefused()
    {
        StandinMenuRig rig;
        QVERIFY(rig.signIn());
        MenuListController menu(rig.api, QStringLiteral("org_somebody_else"));
        rig.run(menu.load());
        QCOMPARE(menu.error(), MenuError::forbidden);
        QVERIFY(rig.standin.menuItems(kStandinMenuRestaurant).size() == 40);
    }

    // A large restaurant's menu, to try the screens at its size: every item its own, orderable and
    // named apart, in the menu's own categories.
    void growsToALargeMenu()
    {
        StandinMenuRig rig;
        QVERIFY(rig.signIn());
        // The number is the final size, not an addition: the 40 items become 2000, not 2040.
        rig.standin.growMenu(2000);
        const QList<MenuItem> items = rig.run(rig.api.items(kStandinMenuRestaurant));
        QCOMPARE(items.size(), 2000);
        QSet<QString> ids;
        QSet<QString> names;
        QSet<QString> categories;
        for (const MenuItem& item : items) {
            ids.insert(item.id);
            names.insert(item.name.pick(u"fr"));
            categories.insert(item.category);
            QVERIFY(!item.sizes.isEmpty());
        }
        // A set drops duplicates, so a full count proves that no id or French name repeats.
        QCOMPARE(ids.size(), 2000);
        QCOMPARE(names.size(), 2000);
        // The same six categories as the small menu, so growth makes sections longer and adds
        // none.
        QCOMPARE(categories.size(), 6);
    }
};

QTEST_MAIN(StandinMenuTest)
#include "standin_menu_test.moc"
