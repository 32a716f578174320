/*
 * Checks how menu items, item types and the menu lookup are read from JSON, written back and
 * queried. The readers are fed raw JSON literals through one parse helper, then fields and derived
 * values such as labels, lowest price and icon key are compared. The rules split in two: some odd
 * input falls back to a default, other input must raise JsonReadError, and separate tests pin each
 * side. A slot ending in _data fills the table that the slot of the same name reads with QFETCH,
 * so each row runs on its own. The type tests share one small catalogue, whose order and entries
 * their rows depend on.
 */
#include "velmora_foundation/core/json/json_read_error.h"
#include "velmora_restaurant/menu/domain/item_type.h"
#include "velmora_restaurant/menu/domain/item_type_icon.h"
#include "velmora_restaurant/menu/domain/menu_item.h"
#include "velmora_restaurant/menu/domain/menu_lookup.h"

#include <QJsonDocument>
#include <QtTest>

using namespace velmora;

namespace {

// A literal that is not a JSON object stops the run here in builds with assertions. Without them,
// object() returns an empty object and the mistake shows up later as missing members.
QJsonObject menuRecordsParse(const char* json)
{
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(json));
    Q_ASSERT(document.isObject());
    return document.object();
}

// Six types picked for the cases below: "tea" has the two-letter alias "te", "other" names no
// icon, and "odd" names an icon outside the known keys. Order matters: readsTypes reads entries by
// index, and the equal-length row in suggestsTypes needs burger to stand before juices.
QList<ItemType> catalogue()
{
    const char* entries[] = {
        R"({"id": "pizza", "name": {"fr": "Pizza", "ar": "بيتزا"}, "icon": "pizza"})",
        R"({"id": "burger", "name": "برغر", "icon": "burger", "aliases": ["hamburger", "burg"]})",
        R"({"id": "juices", "name": {"en": "Juices"}, "icon": "juices", "aliases": ["smoothie"]})",
        R"({"id": "tea", "name": {"en": "Tea"}, "icon": "hot_drinks", "aliases": ["te"]})",
        R"({"id": "other", "name": {"en": "Other"}})",
        R"({"id": "odd", "name": {"en": "Odd"}, "icon": "spaceship"})",
    };
    QList<ItemType> types;
    for (const char* entry : entries)
        types.append(ItemType::fromJson(menuRecordsParse(entry)));
    return types;
}

} // namespace

class MenuRecordsTest : public QObject
{
    Q_OBJECT

private slots:
    void readsAFullItem()
    {
        // The literal mixes well-formed members with odd ones the reader accepts: an empty English
        // name, a number among the images, a fractional position, and plain text where a map of
        // languages could stand.
        const MenuItem item = MenuItem::fromJson(menuRecordsParse(R"({
            "id": "i-1", "category": "Pizzas", "categoryName": {"fr": "Pizzas", "en": "Pizzas", "ar": "بيتزا"},
            "itemType": "pizza", "name": {"ar": "مارغريتا", "fr": "Margherita", "en": ""},
            "description": "طماطم", "images": ["/img/a.jpg", 7], "position": 3.9, "kind": "COMBO",
            "components": [{"name": {"fr": "Frites"}, "quantity": 1}],
            "discount": {"percent": 10, "mode": "TIMED", "from": "2026-01-01T00:00:00Z"},
            "availability": [{"daily": {"from": "11:00", "to": "15:00"}, "weekdays": [0, 5]}],
            "sizes": [{"id": "s1", "name": {"fr": "Petite"}, "priceMinor": 90000},
                      {"id": "s2", "priceMinor": 70000}],
            "optionGroups": [{"id": "g1", "name": {"fr": "Sauces"}, "min": 0, "max": 2,
                              "options": [{"id": "o1", "name": "حار", "priceMinor": 5000}]}],
            "active": false, "soldOut": true, "soldOutUntil": "2026-03-02T04:00:00Z",
            "availableNow": false, "discountPercentNow": 15})"));
        QCOMPARE(item.id, QStringLiteral("i-1"));
        // The label comes from categoryName, not from the raw category "Pizzas".
        QCOMPARE(item.categoryLabel(u"ar"), QStringLiteral("بيتزا"));
        QCOMPARE(item.itemType, QStringLiteral("pizza"));
        // Empty names are dropped: English falls back to Arabic.
        QCOMPARE(item.nameIn(u"en"), QStringLiteral("مارغريتا"));
        QCOMPARE(item.nameIn(u"fr"), QStringLiteral("Margherita"));
        // The description is plain text, so it counts as Arabic and the French request falls back
        // to it.
        QCOMPARE(item.description.pick(u"fr"), QStringLiteral("طماطم"));
        // The number 7 is turned into the text "7"; it is neither dropped nor refused.
        QCOMPARE(item.images, (QStringList{"/img/a.jpg", "7"}));
        // 3.9 is cut to 3, not rounded to 4.
        QCOMPARE(item.position, 3);
        QVERIFY(item.isCombo());
        QCOMPARE(item.components.size(), 1);
        // The discount stays a JSON object, so its members are read by key.
        QCOMPARE(item.discount->value("mode").toString(), QStringLiteral("TIMED"));
        QCOMPARE(item.availability.first().toObject().value("weekdays").toArray().size(), 2);
        QCOMPARE(item.sizes.size(), 2);
        // The lowest of 90000 and 70000 wins, although it belongs to the second size and that size
        // has no name.
        QCOMPARE(item.minPriceMinor(), 70000);
        QCOMPARE(item.optionGroups.first().max, 2);
        QCOMPARE(item.optionGroups.first().options.first().name.pick(u"en"), QStringLiteral("حار"));
        QVERIFY(!item.active && item.soldOut && !item.availableNow);
        QCOMPARE(*item.soldOutUntil, QDateTime(QDate(2026, 3, 2), QTime(4, 0), Qt::UTC));
        // Read from its own member: the discount object in the same item says 10 percent, not 15.
        QCOMPARE(item.discountPercentNow, 15);
    }

    void minimalItemTakesTheDefaults()
    {
        // Null counts as absent here. A text that is no date and a discount that is no object also
        // leave their fields unset instead of failing the item, unlike the wrong types listed in
        // malformedItemsFail_data.
        const MenuItem item = MenuItem::fromJson(menuRecordsParse(R"({"id": "i", "name": "برغر", "category": null,
            "kind": null, "soldOutUntil": "soon", "discount": [1], "images": null})"));
        // QString compares a null and an empty string as equal, so this holds for either.
        QCOMPARE(item.category, QString());
        QCOMPARE(item.kind, QStringLiteral("ITEM"));
        QVERIFY(!item.isCombo());
        // A plain name is the Arabic one, which French falls back to.
        QCOMPARE(item.nameIn(u"fr"), QStringLiteral("برغر"));
        QVERIFY(item.active && !item.soldOut && item.availableNow);
        QVERIFY(!item.soldOutUntil && !item.discount && !item.itemType);
        QVERIFY(item.images.isEmpty() && item.sizes.isEmpty());
        // Without sizes there is no lowest price, and the method answers 0.
        QCOMPARE(item.minPriceMinor(), 0);
    }

    // The rows set categoryName against the raw category: a usable translation wins, and the raw
    // text stands in when there is none.
    void categoryLabel_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("french");
        // No categoryName at all: the category text is taken as Arabic, and French falls back to
        // it.
        QTest::newRow("bare category is the Arabic label") << R"({"id":"i","category":"Plats"})"
                                                           << "Plats";
        // An empty map has nothing to pick from, so the label is the raw text and not an empty
        // string.
        QTest::newRow("empty translations show the raw text") << R"({"id":"i","category":"Plats","categoryName":{}})"
                                                              << "Plats";
        // The raw "x" is ignored once a French translation exists.
        QTest::newRow("translation picked") << R"({"id":"i","category":"x","categoryName":{"fr":"Entrées"}})"
                                            << "Entrées";
        QTest::newRow("null translations fall back to the category")
            << R"({"id":"i","category":"Grill","categoryName":null})"
            << "Grill";
    }
    void categoryLabel()
    {
        QFETCH(QString, json);
        QFETCH(QString, french);
        // The temporary from toUtf8() lives until the end of the full expression, so the pointer
        // stays valid while the text is parsed.
        QCOMPARE(MenuItem::fromJson(menuRecordsParse(json.toUtf8().constData())).categoryLabel(u"fr"), french);
    }

    // Each row spoils one member. The id is required, for the item and for its sizes; the other
    // members here may be left out, but when present they must have the right JSON type.
    void malformedItemsFail_data()
    {
        QTest::addColumn<QString>("json");
        QTest::newRow("id not a text") << R"({"id": 4})";
        QTest::newRow("no id") << R"({"name": "x"})";
        // A text is not converted to a bool, so "yes" fails rather than reading as true.
        QTest::newRow("active not a bool") << R"({"id": "i", "active": "yes"})";
        // Digits inside a text do not count as a number either.
        QTest::newRow("position not a number") << R"({"id": "i", "position": "3"})";
        QTest::newRow("size not an object") << R"({"id": "i", "sizes": [5]})";
        // MenuItem refuses the whole item for this, while MenuLookup leaves such a size out and
        // reads on, as menuLookupShape_data shows.
        QTest::newRow("size without id") << R"({"id": "i", "sizes": [{"priceMinor": 5}]})";
        QTest::newRow("images not a list") << R"({"id": "i", "images": "a.jpg"})";
        QTest::newRow("options not a list") << R"({"id": "i", "optionGroups": [{"id": "g", "options": {}}]})";
        QTest::newRow("availability not a list") << R"({"id": "i", "availability": {}})";
    }
    void malformedItemsFail()
    {
        QFETCH(QString, json);
        // Passes for JsonReadError alone; no exception, or one of an unrelated type, fails the
        // row.
        QVERIFY_THROWS_EXCEPTION(JsonReadError, MenuItem::fromJson(menuRecordsParse(json.toUtf8().constData())));
    }

    void writersOmitEmptyNames()
    {
        // The size has no name, and its JSON must carry no "name" member, not an empty map.
        // QJsonObject equality ignores the order of members, so the order in the literal is free.
        QCOMPARE(MenuSize({"s", {}, 500}).toJson(), menuRecordsParse(R"({"id": "s", "priceMinor": 500})"));
        // A round trip: the group has no name and must not gain one, while its option keeps the
        // French name it came with.
        const MenuGroup group = MenuGroup::fromJson(menuRecordsParse(
            R"({"id": "g", "min": 1, "max": 1, "options": [{"id": "o", "name": {"fr": "Sel"}, "priceMinor": 0}]})"));
        QCOMPARE(group.toJson(), menuRecordsParse(R"({"id": "g", "min": 1, "max": 1,
            "options": [{"id": "o", "name": {"fr": "Sel"}, "priceMinor": 0}]})"));
    }

    // Items 1, 2 and 3 lie in B, A and B. The result is B with items 1 and 3, then A with item 2:
    // groups follow the first item of each category, not the alphabet, and a later item joins its
    // group even when another category stands between.
    void groupsKeepFirstAppearance()
    {
        QList<MenuItem> items;
        // The first pair fixes the element type of the list, and the bare braces after it are
        // converted to that type.
        for (const auto& [id, category] : {std::pair{"1", "B"}, {"2", "A"}, {"3", "B"}}) {
            MenuItem item;
            item.id = id;
            item.category = category;
            items.append(item);
        }
        const QList<MenuCategoryGroup> groups = groupByCategory(items);
        QCOMPARE(groups.size(), 2);
        QCOMPARE(groups[0].category, QStringLiteral("B"));
        QCOMPARE(groups[0].items.size(), 2);
        QCOMPARE(groups[0].items[1].id, QStringLiteral("3"));
        QCOMPARE(groups[1].category, QStringLiteral("A"));
    }

    void readsTypes()
    {
        const QList<ItemType> types = catalogue();
        // Entry 4 has no icon member, and its icon reads as "other".
        QCOMPARE(types[4].icon, QStringLiteral("other"));
        QVERIFY(types[0].aliases.isEmpty());
        // A type's plain name is treated like an item's: Arabic, with French falling back to it.
        QCOMPARE(types[1].name.pick(u"fr"), QStringLiteral("برغر"));
        // Aliases and icon may be left out, but a wrong type in either is an error and not a
        // default.
        QVERIFY_THROWS_EXCEPTION(JsonReadError, ItemType::fromJson(menuRecordsParse(R"({"id": "x", "aliases": "y"})")));
        QVERIFY_THROWS_EXCEPTION(JsonReadError, ItemType::fromJson(menuRecordsParse(R"({"id": "x", "icon": 3})")));
    }

    // Text is trimmed and lower-cased before it is compared with the catalogue. An exact match is
    // enough for any word here; a match inside a longer text has further rules, and an empty
    // expected type means that nothing is suggested.
    void suggestsTypes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("type");
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("blank") << "  \t "
                               << "";
        QTest::newRow("exact, trimmed and lower-cased") << "  PIZZA "
                                                        << "pizza";
        QTest::newRow("exact by a translated name") << "بيتزا"
                                                    << "pizza";
        // "pizzas du chef" equals no name or alias but contains "pizza".
        QTest::newRow("containment") << "Pizzas du chef"
                                     << "pizza";
        // "smoothie" has 8 letters and "burger" 6, so juices wins although burger comes first both
        // in the text and in the catalogue.
        QTest::newRow("longer word wins") << "burger smoothie"
                                          << "juices";
        // Both words have 6 letters, so the tie goes to burger, the earlier catalogue entry,
        // although "juices" comes first in the text.
        QTest::newRow("equal length: catalogue order") << "juices burger"
                                                       << "burger";
        // "te" is an alias of tea, and the whole text equals it.
        QTest::newRow("short word only exactly") << "te"
                                                 << "tea";
        // "stew" contains "te", yet a word that short must not match inside another.
        QTest::newRow("short word never contained") << "stew"
                                                    << "";
        // The text equals both the id and the name of that type, and still nothing is suggested.
        QTest::newRow("other is never suggested") << "other"
                                                  << "";
        QTest::newRow("white space runs collapse") << "ham   burger"
                                                   << "burger";
    }
    void suggestsTypes()
    {
        QFETCH(QString, text);
        QFETCH(QString, type);
        // No suggestion becomes an empty string here, which is how the rows write it.
        QCOMPARE(suggestItemType(text, catalogue()).value_or(QString()), type);
    }

    // A type found in the catalogue gives its own icon. A type not found is tried as an icon key
    // itself, and whatever is no known key ends as "other".
    void iconKeys_data()
    {
        QTest::addColumn<QString>("typeId");
        QTest::addColumn<bool>("withCatalogue");
        QTest::addColumn<QString>("key");
        QTest::newRow("catalogue icon") << "tea" << true << "hot_drinks";
        // "odd" is found, but its icon "spaceship" is no known key.
        QTest::newRow("unknown icon in the catalogue") << "odd" << true << "other";
        // The catalogue has no "salad", but the id is itself an icon key.
        QTest::newRow("missing type that is a key") << "salad" << true << "salad";
        QTest::newRow("missing type with an empty catalogue") << "pizza" << false << "pizza";
        QTest::newRow("missing type that is no key") << "sushi" << true << "other";
        // "Pizza" is not the key "pizza", unlike in suggestsTypes, where case is ignored.
        QTest::newRow("letter case counts") << "Pizza" << false << "other";
    }
    void iconKeys()
    {
        QFETCH(QString, typeId);
        QFETCH(bool, withCatalogue);
        QFETCH(QString, key);
        QCOMPARE(itemTypeIconKey(typeId, withCatalogue ? catalogue() : QList<ItemType>{}), key);
    }

    void glyphsAndPictures()
    {
        // Adding or removing an icon key means changing this count.
        QCOMPARE(itemTypeIconKeys().size(), 26);
        // Seafood and chicken share one glyph name and differ only in the flag, so the comparison
        // must cover both members.
        QCOMPARE(itemTypeIcon(u"seafood"), (TypeGlyph{"set_meal", true}));
        QCOMPARE(itemTypeIcon(u"chicken"), (TypeGlyph{"set_meal", false}));
        // With the capital letter this is no known key, and the general glyph is returned.
        QCOMPARE(itemTypeIcon(u"Pizza"), (TypeGlyph{"restaurant_menu", true}));
        // Trailing slashes of the base are removed, even two of them, so exactly one stands before
        // the path.
        QCOMPARE(itemTypeImageUrl("http://h:1/v1//", "pizza"),
                 QStringLiteral("http://h:1/v1/item-type-images/pizza.webp"));
        QCOMPARE(itemTypeImageUrl("http://h:1/v1", "pizza"), itemTypeImageUrl("http://h:1/v1/", "pizza"));
    }

    void menuLookupNamesItems()
    {
        // The first item holds named, numeric-id and nameless entries, the second has neither
        // sizes nor options, and the third repeats the first one's id with a new size.
        const MenuLookup menu = MenuLookup::fromJson(menuRecordsParse(R"({"items": [
            {"id": "itm-couscous", "name": "كسكس",
             "sizes": [{"id": "sz-portion", "name": {"ar": "حصة", "fr": "Portion"}}, {"id": 2, "name": {"fr": "Grand"}},
                       {"id": "sz-nameless", "name": {}}],
             "optionGroups": [{"id": "g1", "options": [{"id": "opt-lben", "name": {"ar": "لبن", "en": "Buttermilk"}},
                                                      {"id": 7, "name": "حمص"},
                                                      {"id": "opt-empty", "name": ""}]},
                              {"id": "g2"}]},
            {"id": "itm-bare"},
            {"id": "itm-couscous", "sizes": [{"id": "sz-late", "name": "متأخر"}]}
        ]})"));
        const QString item = "itm-couscous";
        // In turn: an option with a name, one whose id is a number in the JSON, one with an empty
        // name, and one the menu does not hold.
        const QStringList optionIds{"opt-lben", "7", "opt-empty", "opt-unknown"};
        QCOMPARE(menu.sizeName(item, "sz-portion", u"fr"), QString("Portion"));
        QCOMPARE(menu.sizeName(item, "sz-portion", u"en"), QString("حصة")); // falls back to Arabic
        // The answer has one entry for each id, in the order asked. An id without a usable name
        // stands for itself, so no option drops out.
        QCOMPARE(menu.optionNames(item, optionIds, u"en"),
                 (QStringList{"Buttermilk", "حمص", "opt-empty", "opt-unknown"}));
        QCOMPARE(menu.optionNames(item, optionIds, u"ar"), (QStringList{"لبن", "حمص", "opt-empty", "opt-unknown"}));

        // A numeric size id is keyed by its text form.
        QCOMPARE(menu.sizeName(item, "2", u"ar"), QString("Grand"));
        // Unlike optionNames, sizeName gives no value when there is no name, and the caller must
        // choose what to show.
        QCOMPARE(menu.sizeName(item, "sz-nameless", u"fr"), std::nullopt);
        QCOMPARE(menu.sizeName(item, "", u"fr"), std::nullopt);
        // A later item with the same id adds to and replaces earlier keys.
        QCOMPARE(menu.sizeName(item, "sz-late", u"fr"), QString("متأخر"));
        // Sizes are looked up under their item, so a size id known for one item is not found
        // through another.
        QCOMPARE(menu.sizeName("itm-other", "sz-portion", u"fr"), std::nullopt);

        QVERIFY(MenuLookup().isEmpty());
        QVERIFY(MenuLookup::fromJson({}).isEmpty());
        // Before the menu arrives, options show as their ids.
        QCOMPARE(MenuLookup().optionNames(item, optionIds, u"fr"), optionIds);
    }

    // An absent or null list makes an empty menu, whereas a list or an entry of the wrong type
    // makes the whole menu unreadable.
    void menuLookupShape_data()
    {
        QTest::addColumn<QByteArray>("menu");
        QTest::addColumn<bool>("readable");
        QTest::newRow("no items") << QByteArray("{}") << true;
        QTest::newRow("null items") << QByteArray(R"({"items": null})") << true;
        // Only this size is skipped; the item around it is still read.
        QTest::newRow("size without id is left out")
            << QByteArray(R"({"items": [{"id": "i", "sizes": [{}]}]})") << true;
        QTest::newRow("items an object") << QByteArray(R"({"items": {}})") << false;
        QTest::newRow("item not an object") << QByteArray(R"({"items": ["i"]})") << false;
        QTest::newRow("item without id") << QByteArray(R"({"items": [{"sizes": []}]})") << false;
        // Size and option ids may be numbers, but an item id must be text.
        QTest::newRow("numeric item id") << QByteArray(R"({"items": [{"id": 3}]})") << false;
        QTest::newRow("sizes not a list") << QByteArray(R"({"items": [{"id": "i", "sizes": {}}]})") << false;
        // Of the non-text ids, a number is accepted and a boolean is refused.
        QTest::newRow("size id boolean") << QByteArray(R"({"items": [{"id": "i", "sizes": [{"id": true}]}]})") << false;
        QTest::newRow("size name number")
            << QByteArray(R"({"items": [{"id": "i", "sizes": [{"id": "s", "name": 1}]}]})") << false;
        QTest::newRow("options not a list")
            << QByteArray(R"({"items": [{"id": "i", "optionGroups": [{"options": "x"}]}]})") << false;
        QTest::newRow("group not an object") << QByteArray(R"({"items": [{"id": "i", "optionGroups": [1]}]})") << false;
    }
    void menuLookupShape()
    {
        QFETCH(QByteArray, menu);
        QFETCH(bool, readable);
        bool read = true;
        // Only JsonReadError counts as unreadable; any other exception escapes and fails the test.
        try {
            // Rows must hold valid JSON, since text that does not parse becomes an empty object,
            // which counts as readable.
            MenuLookup::fromJson(QJsonDocument::fromJson(menu).object());
        } catch (const JsonReadError&) {
            read = false;
        }
        QCOMPARE(read, readable);
    }
};

// Runs without a GUI application, so no display is needed. The moc output is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(MenuRecordsTest)
#include "menu_records_test.moc"
