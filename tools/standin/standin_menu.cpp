/*
 * Serves a demo restaurant menu, its item types and drawn pictures through handlers registered on
 * a fake platform. Management calls first pass a shared caller check in install, then reach the
 * restaurant's list through menuOf, which builds the demo menu on first use and refreshes its
 * time-dependent members each time. New and replaced items go through ItemCheck before storeItem
 * writes them. Menus, the item counter and the pictures belong to the StandinMenu object, so edits
 * live as long as it does, while finished demo menus are also cached for the whole process.
 */
#include "tools/standin/standin_menu.h"

#include <QBuffer>
#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QLinearGradient>
#include <QMutex>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>
#include <QTimeZone>

#include <algorithm>
#include <optional>

namespace velmora::standin {

using test::FakeResponse;
using test::RecordedRequest;

namespace {

// Builds the three-language object used for item, category, size and option names alike. storeItem
// writes its section labels under the same keys, so the two must stay in step.
QJsonObject names(const QString& ar, const QString& fr, const QString& en)
{
    return {{"ar", ar}, {"fr", fr}, {"en", en}};
}

// One entry of the item type catalogue. The texts are bare pointers, so a row has to be filled
// from literals or other storage that outlives it.
struct TypeRow
{
    const char* id;
    const char* icon;
    // UTF-16, unlike the char texts beside it, so it goes through QString::fromUtf16 before it is
    // sent.
    const char16_t* ar;
    const char* fr;
    const char* en;
    QStringList aliases;
};

// Built once on first use and then shared. ItemCheck accepts exactly the ids listed here and the
// item-types route sends the same rows, so a type added here is both offered and accepted. The ids
// used in timelessMenu must appear here too.
const QList<TypeRow>& typeRows()
{
    static const QList<TypeRow> rows{
        {"pizza", "pizza", u"بيتزا", "Pizza", "Pizza", {"pizzas"}},
        {"burger", "burger", u"برغر", "Burger", "Burger", {"hamburger"}},
        {"sandwich", "sandwich", u"سندويتش", "Sandwich", "Sandwich", {"panini", "casse-croûte"}},
        {"tacos", "tacos", u"تاكوس", "Tacos", "Tacos", {}},
        {"grill", "grill", u"مشويات", "Grillades", "Grill", {"grillade", "brochettes"}},
        {"chicken", "chicken", u"دجاج", "Poulet", "Chicken", {}},
        {"traditional", "traditional", u"أطباق تقليدية", "Plats traditionnels", "Traditional dishes", {"couscous"}},
        {"soup", "soup", u"شوربة", "Soupe", "Soup", {"chorba", "harira"}},
        {"salad", "salad", u"سلطة", "Salade", "Salad", {}},
        {"pasta", "pasta", u"معكرونة", "Pâtes", "Pasta", {}},
        {"sweets", "sweets", u"حلويات", "Desserts", "Sweets", {"gâteau"}},
        {"hot_drinks", "hot_drinks", u"مشروبات ساخنة", "Boissons chaudes", "Hot drinks", {"café", "thé"}},
        {"juices", "juices", u"عصائر", "Jus", "Juices", {"smoothie"}},
        {"cold_drinks", "cold_drinks", u"مشروبات باردة", "Boissons fraîches", "Cold drinks", {"soda"}},
        {"sides", "sides", u"مقبلات", "Accompagnements", "Sides", {"frites"}},
        {"shawarma", "shawarma", u"شاورما", "Chawarma", "Shawarma", {}},
        {"karantika", "karantika", u"كرنتيكة", "Karantika", "Karantika", {"garantita"}},
        {"bourek", "bourek", u"بوراك", "Bourek", "Bourek", {}},
        {"tajines", "tajines", u"طواجن", "Tajines", "Tajines", {"tajine"}},
        {"other", "other", u"أخرى", "Autre", "Other", {}},
    };
    return rows;
}

// A small picture: a soft diagonal gradient in the colour of `seed`, with a plate drawn on it.
QByteArray picture(const QString& seed, const char* format, int side)
{
    // The hue comes from the hash of the seed, brought into 0 to 359, so the same file name gives
    // the same colours on each drawing within a process. The second gradient stop adds 40 and
    // wraps: hue 340 becomes 20.
    const int hue = int(qHash(seed) % 360);
    QImage image(side, side, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient ground(0, 0, side, side);
    ground.setColorAt(0, QColor::fromHsv(hue, 90, 250));
    ground.setColorAt(1, QColor::fromHsv((hue + 40) % 360, 160, 200));
    painter.fillRect(image.rect(), ground);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 220));
    painter.drawEllipse(QRectF(side * 0.18, side * 0.18, side * 0.64, side * 0.64));
    painter.setBrush(QColor::fromHsv(hue, 200, 170));
    painter.drawEllipse(QRectF(side * 0.32, side * 0.32, side * 0.36, side * 0.36));
    // The painter must let go of the image before it is encoded.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Saving fails when Qt has no writer for the format, as when the WebP plugin is absent. PNG is
    // built into Qt and takes its place, so a caller that asked for WebP has to look at the bytes
    // to know what it got.
    if (!image.save(&buffer, format))
        image.save(&buffer, "PNG");
    return bytes;
}

// Turns name and price pairs into size objects. Ids are the item's id and a counter from 1, so
// item "itm_5" with two rows gets "itm_5-s1" and "itm_5-s2". An id therefore follows the row
// order, and a copied item needs its sizes built again.
QJsonArray sizes(const QString& id, const QList<std::pair<QJsonObject, qint64>>& rows)
{
    QJsonArray list;
    int n = 0;
    for (const auto& [name, price] : rows) {
        QJsonObject size{{"id", id + "-s" + QString::number(++n)}, {"priceMinor", price}};
        // An empty name is left out rather than sent as an empty object; this is the case of an
        // item with a single size.
        if (!name.isEmpty())
            size.insert("name", name);
        list.append(size);
    }
    return list;
}

// The usual case: one nameless size, whose id ends in "-s1".
QJsonArray oneSize(const QString& id, qint64 price)
{
    return sizes(id, {{QJsonObject{}, price}});
}

// A section of the demo menu as written in the table below, before it is flattened into separate
// items.
struct Category
{
    // The key is what groups items into a section and what storeItem compares; the label is its
    // translated form and plays no part in the matching.
    QString key;
    QJsonObject label;
    // Item type used if the per-item list in timelessMenu has no entry for a position.
    QString type;
    QList<std::pair<QJsonObject, qint64>> items; // names and base price
};

// The demo menu but for what follows the day (the timed discount, the end of a sold-out day).
QList<QJsonObject> timelessMenu(const QString& restaurantId, int& nextId)
{
    // The order of these rows matters, because later steps address items by their place in the
    // flattened list: pizzas are 0 to 6, sandwiches 7 to 13, dishes 14 to 20, salads 21 to 25,
    // desserts 26 to 31 and drinks 32 to 38. Adding, removing or moving a row means adjusting
    // typeOfItem, the numbered edits below and those in demoMenu.
    const QList<Category> categories{
        {"Pizzas",
         names("بيتزا", "Pizzas", "Pizzas"),
         "pizza",
         {{names("بيتزا مارغريتا", "Pizza Margherita", "Margherita pizza"), 80000},
          {names("بيتزا الخضار", "Pizza végétarienne", "Veggie pizza"), 85000},
          {names("بيتزا التونة", "Pizza au thon", "Tuna pizza"), 90000},
          {names("بيتزا الدجاج", "Pizza au poulet", "Chicken pizza"), 95000},
          {names("بيتزا كاتر فروماج", "Pizza quatre fromages", "Four cheese pizza"), 110000},
          {names("بيتزا الكفتة", "Pizza kefta", "Kefta pizza"), 100000},
          {names("بيتزا السلطان", "Pizza du sultan", "Sultan pizza"), 130000}}},
        {"Sandwichs",
         names("سندويتشات", "Sandwichs", "Sandwiches"),
         "sandwich",
         {{names("شاورما دجاج", "Chawarma poulet", "Chicken shawarma"), 45000},
          {names("برغر كلاسيك", "Burger classique", "Classic burger"), 60000},
          {names("تاكوس مكسيكي", "Tacos mexicain", "Mexican tacos"), 55000},
          {names("سندويتش كبدة", "Sandwich foie", "Liver sandwich"), 40000},
          {names("بانيني جبن", "Panini fromage", "Cheese panini"), 35000},
          {names("سندويتش مرقاز", "Sandwich merguez", "Merguez sandwich"), 45000},
          {names("كرنتيكة", "Karantika", "Karantika"), 10000}}},
        {"Plats",
         names("أطباق", "Plats", "Dishes"),
         "traditional",
         {{names("كسكس باللحم", "Couscous à la viande", "Couscous with lamb"), 120000},
          {names("شوربة فريك", "Chorba frik", "Frik soup"), 35000},
          {names("طاجين زيتون", "Tajine aux olives", "Olive tajine"), 110000},
          {names("بوراك", "Bourek", "Bourek"), 30000},
          {names("دجاج مشوي", "Poulet rôti", "Roast chicken"), 150000},
          {names("مشوي مشكل", "Grillade mixte", "Mixed grill"), 180000},
          {names("معكرونة بالصلصة", "Pâtes sauce tomate", "Pasta in tomato sauce"), 70000}}},
        {"Salades",
         names("سلطات", "Salades", "Salads"),
         "salad",
         {{names("سلطة مشوية", "Salade méchouia", "Grilled salad"), 30000},
          {names("سلطة سيزر", "Salade César", "Caesar salad"), 60000},
          {names("سلطة خضراء", "Salade verte", "Green salad"), 25000},
          {names("بطاطا مقلية", "Frites", "Fries"), 20000},
          {names("حمص", "Houmous", "Hummus"), 30000}}},
        {"Desserts",
         names("حلويات", "Desserts", "Desserts"),
         "sweets",
         {{names("بقلاوة", "Baklawa", "Baklava"), 25000},
          {names("قلب اللوز", "Qalb el louz", "Qalb el louz"), 20000},
          {names("تيراميسو", "Tiramisu", "Tiramisu"), 40000},
          {names("مثلجات", "Glace", "Ice cream"), 30000},
          {names("كريب شوكولا", "Crêpe chocolat", "Chocolate crepe"), 35000},
          {names("زلابية", "Zlabia", "Zlabia"), 15000}}},
        {"Boissons",
         names("مشروبات", "Boissons", "Drinks"),
         "cold_drinks",
         {{names("عصير برتقال", "Jus d'orange", "Orange juice"), 25000},
          {names("ليموناضة", "Citronnade", "Lemonade"), 20000},
          {names("قهوة", "Café", "Coffee"), 12000},
          {names("شاي بالنعناع", "Thé à la menthe", "Mint tea"), 10000},
          {names("مشروب غازي", "Soda", "Soft drink"), 15000},
          {names("ماء معدني", "Eau minérale", "Mineral water"), 5000},
          {names("سموذي فراولة", "Smoothie fraise", "Strawberry smoothie"), 35000}}},
    };
    // One type per item, in the flattened order of the table above, 39 in all. For example entry 7
    // is "shawarma" for the chicken shawarma and entry 13 is "karantika", although both sit in a
    // section whose own type is "sandwich".
    const QStringList typeOfItem{
        "pizza",   "pizza",  "pizza",      "pizza",      "pizza",       "pizza",       "pizza",       "shawarma",
        "burger",  "tacos",  "sandwich",   "sandwich",   "sandwich",    "karantika",   "traditional", "soup",
        "tajines", "bourek", "chicken",    "grill",      "pasta",       "salad",       "salad",       "salad",
        "sides",   "sides",  "sweets",     "sweets",     "sweets",      "other",       "sweets",      "sweets",
        "juices",  "juices", "hot_drinks", "hot_drinks", "cold_drinks", "cold_drinks", "juices"};
    QList<QJsonObject> items;
    // Runs on across categories without starting again, so it is at once the position, the key
    // into typeOfItem and the selector for photos.
    int index = 0;
    for (const Category& category : categories) {
        for (const auto& [name, price] : category.items) {
            // Takes the next number from the caller's counter, so ids go on from one restaurant's
            // menu to the next instead of starting over.
            const QString id = QStringLiteral("itm_%1").arg(nextId++);
            QJsonObject item{{"id", id},
                             {"category", category.key},
                             {"categoryName", category.label},
                             {"name", name},
                             {"description", names("طازج كل يوم", "Frais chaque jour", "Fresh every day")},
                             {"position", index},
                             {"kind", "ITEM"},
                             {"active", true},
                             {"soldOut", false},
                             {"availableNow", true},
                             {"discountPercentNow", 0},
                             {"sizes", oneSize(id, price)}};
            // Every third item has photos; the others show their type's picture.
            if (index % 3 == 0)
                item.insert("images", QJsonArray{QStringLiteral("/v1/menu-photos/%1-%2.png").arg(restaurantId, id)});
            else
                item.insert("itemType", typeOfItem.value(index, category.type));
            items.append(item);
            ++index;
        }
    }
    // Pizzas come in three sizes with toppings to choose.
    for (int i = 0; i < 7; ++i) {
        // A reference into the list, so the inserts below change the menu itself.
        QJsonObject& pizza = items[i];
        // The table's price, read back from the single size made above, becomes the price of the
        // smallest size.
        const qint64 base = pizza.value("sizes").toArray().first().toObject().value("priceMinor").toInteger();
        const QString id = pizza.value("id").toString();
        // Replaces the single size. The Margherita at 80000 becomes 80000, 110000 and 140000, with
        // ids ending in "-s1" to "-s3".
        pizza.insert("sizes", sizes(id, {{names("صغيرة", "Petite", "Small"), base},
                                         {names("متوسطة", "Moyenne", "Medium"), base + 30000},
                                         {names("كبيرة", "Grande", "Large"), base + 60000}}));
        // A minimum of 0 makes the extras optional, and the maximum of 3 equals the number of
        // options. Group and option ids start with the item's id, which keeps them distinct from
        // pizza to pizza.
        pizza.insert(
            "optionGroups",
            QJsonArray{QJsonObject{
                {"id", id + "-g1"},
                {"name", names("إضافات", "Suppléments", "Extras")},
                {"min", 0},
                {"max", 3},
                {"options",
                 QJsonArray{QJsonObject{
                                {"id", id + "-o1"}, {"name", names("جبن", "Fromage", "Cheese")}, {"priceMinor", 10000}},
                            QJsonObject{
                                {"id", id + "-o2"}, {"name", names("زيتون", "Olives", "Olives")}, {"priceMinor", 5000}},
                            QJsonObject{{"id", id + "-o3"},
                                        {"name", names("فطر", "Champignons", "Mushrooms")},
                                        {"priceMinor", 8000}}}}}});
    }
    // The Sultan pizza: four sizes, so "From" the lowest.
    items[6].insert("sizes",
                    sizes(items[6].value("id").toString(), {{names("صغيرة", "Petite", "Small"), 130000},
                                                            {names("متوسطة", "Moyenne", "Medium"), 160000},
                                                            {names("كبيرة", "Grande", "Large"), 190000},
                                                            {names("عائلية", "Familiale", "Family"), 240000}}));
    // A permanent discount on the baklava.
    items[26].insert("discount", QJsonObject{{"percent", 10}, {"mode", "PERMANENT"}});
    // Coffee only in the morning; couscous on Fridays.
    items[34].insert("availability",
                     QJsonArray{QJsonObject{{"daily", QJsonObject{{"from", "06:00"}, {"to", "11:30"}}}}});
    // 5 is Friday in the numbering of QDate::dayOfWeek, where Monday is 1; windowHolds compares
    // against that.
    items[14].insert("availability", QJsonArray{QJsonObject{{"weekdays", QJsonArray{5}}}});
    // One item switched off and one sold out (until tomorrow, which demoMenu sets).
    items[19].insert("active", false);
    // Without an end date the item would stay sold out, since bringToNow releases only those whose
    // "soldOutUntil" is a text.
    items[18].insert("soldOut", true);
    // The lunch combo.
    const QString comboId = QStringLiteral("itm_%1").arg(nextId++);
    // Inserted after all edits by index, because it moves everything from 21 on by one: the
    // baklava goes from 26 to 27 and the coffee from 34 to 35. Places 2 and 18, which demoMenu
    // still addresses, lie before it and keep their meaning.
    items.insert(21,
                 QJsonObject{{"id", comboId},
                             {"category", "Plats"},
                             {"categoryName", names("أطباق", "Plats", "Dishes")},
                             {"name", names("قائمة الغداء", "Menu midi", "Lunch combo")},
                             {"kind", "COMBO"},
                             {"components",
                              QJsonArray{QJsonObject{{"name", names("شوربة", "Chorba", "Soup")}, {"quantity", 1}},
                                         QJsonObject{{"name", names("طاجين", "Tajine", "Tajine")}, {"quantity", 1}},
                                         QJsonObject{{"name", names("مشروب", "Boisson", "Drink")}, {"quantity", 1}}}},
                             {"active", true},
                             {"availableNow", true},
                             {"sizes", oneSize(comboId, 150000)}});
    return items;
}

// The demo menu of a restaurant, its items numbered from `nextId` on. Most of it is the same for
// every stand-in a process builds (tests build one per case): that part is built once per
// restaurant and numbering, and each stand-in gets a copy with the day's dates set.
QList<QJsonObject> demoMenu(const QString& restaurantId, int& nextId)
{
    // A finished menu together with the counter value it left behind, so that a cache hit can have
    // the same effect on the numbering as a build.
    struct Built
    {
        QList<QJsonObject> items;
        int nextId = 0;
    };
    static QMutex mutex;
    static QHash<QString, Built> built; // "restaurant#first id" -> the menu and the id after it
    QList<QJsonObject> items;
    {
        const QMutexLocker lock(&mutex);
        // The first id belongs in the key because the ids are written into the items, their sizes,
        // options and photo paths. The same restaurant numbered from another start is a different
        // menu.
        const QString key = restaurantId + u'#' + QString::number(nextId);
        auto found = built.constFind(key);
        if (found == built.cend()) {
            // A separate counter for the build, so nextId itself is set in one place below, for a
            // hit and a miss alike.
            int next = nextId;
            QList<QJsonObject> menu = timelessMenu(restaurantId, next);
            found = built.insert(key, Built{std::move(menu), next});
        }
        // Copied while the lock is held, since an insert by another thread could invalidate the
        // iterator. The list is implicitly shared, so the copy is cheap until an item is changed.
        items = found->items;
        // Moves the caller's counter past this menu even when nothing was built. A menu starting
        // at 100 uses 100 to 138 for the items and 139 for the combo, and leaves 140; without this
        // the next restaurant would get the same ids.
        nextId = found->nextId;
    }
    // From here on the work is on this call's own copy. The first insert detaches it from the
    // cached list, which therefore holds no dates and does not go stale in a long-running process.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // A timed discount on the tuna pizza, in force this week.
    items[2].insert("discount", QJsonObject{{"percent", 15},
                                            {"mode", "TIMED"},
                                            {"from", now.addDays(-2).toString(Qt::ISODate)},
                                            {"until", now.addDays(5).toString(Qt::ISODate)}});
    // Sold out until tomorrow.
    items[18].insert("soldOutUntil", now.addDays(1).toString(Qt::ISODate));
    return items;
}

// The platform's checks of a created or replaced item: the first broken rule, as the platform
// answers it ("VALIDATION_ERROR" with the member at fault in "details"), or none.
class ItemCheck
{
public:
    // Keeps a reference and no copy, so the body must outlive the checker. A temporary passed here
    // would dangle after the statement; the free function refusal below uses the checker within a
    // single expression.
    explicit ItemCheck(const QJsonObject& body) : m_body(body) {}

    // Runs the checks in a fixed order and returns what the first failing one recorded. Later
    // checks still run after a failure but can't replace it, so the order here decides which field
    // is reported when several are wrong.
    std::optional<FakeResponse> refusal()
    {
        checkText("category", m_body.value("category"), true, 120);
        const QJsonObject name = m_body.value("name").toObject();
        // Only the Arabic name is required. The next line runs over all languages present and
        // tests their type and length.
        checkText("name.ar", name.value("ar"), true, 120);
        checkNames("name", m_body.value("name"), 120);
        checkNames("description", m_body.value("description"), 1000);
        // A missing or null type is accepted; any other value has to equal one of the catalogue's
        // ids.
        const QJsonValue type = m_body.value("itemType");
        if (!type.isUndefined() && !type.isNull()) {
            const QList<TypeRow>& rows = typeRows();
            if (std::none_of(rows.cbegin(), rows.cend(), [&](const TypeRow& row) { return type == row.id; }))
                fail("itemType", "Unknown item type");
        }
        // Has an error code of its own, so it can't go through fail. It ends the checks at once,
        // but an earlier broken rule still takes precedence.
        if (m_body.value("images").toArray().size() > 10)
            return m_failure ? m_failure : FakeResponse::error(400, "TOO_MANY_IMAGES", "At most 10 photos per item");
        checkSizes();
        checkGroups();
        checkCombo();
        checkDiscount();
        checkWindows("availability", m_body.value("availability"));
        return m_failure;
    }

private:
    // Records the first failure and ignores the rest. The checks rely on this: they may go on
    // after a failure, and may test the same field twice, without changing the answer.
    void fail(const QString& field, const QString& message)
    {
        if (!m_failure)
            m_failure = FakeResponse::error(400, "VALIDATION_ERROR", message, QJsonObject{{"field", field}});
    }

    // Tests type first, then presence, then length, with surrounding spaces left out. A required
    // text of blanks counts as missing, while an optional one passes. The length is QString's
    // count of UTF-16 units, so an emoji may count as two.
    void checkText(const QString& field, const QJsonValue& value, bool required, int limit)
    {
        const QString text = value.toString().trimmed();
        if (!value.isUndefined() && !value.isNull() && !value.isString())
            fail(field, field + " must be a text");
        else if (required && text.isEmpty())
            fail(field, field + " is required");
        else if (text.size() > limit)
            fail(field, QStringLiteral("%1 is longer than %2 characters").arg(field).arg(limit));
    }

    // Checks each language present, and none is required. The key goes into the reported field,
    // for instance "description.fr".
    void checkNames(const QString& field, const QJsonValue& value, int limit)
    {
        const QJsonObject names = value.toObject();
        for (auto it = names.begin(); it != names.end(); ++it)
            checkText(field + u'.' + it.key(), it.value(), false, limit);
    }

    // True when at least one language holds more than blanks. Sizes, groups, options and
    // components need a name in some language, whereas the item itself needs the Arabic one.
    bool named(const QJsonValue& value)
    {
        const QJsonObject names = value.toObject();
        return std::any_of(names.begin(), names.end(),
                           [](const QJsonValue& text) { return !text.toString().trimmed().isEmpty(); });
    }

    // JSON numbers are doubles, so wholeness is tested by comparing with the value cut to an
    // integer: 450.5 is refused, 450 passes. The lowest price is a parameter because a size must
    // cost at least 1 while an option may be free.
    void checkPrice(const QString& field, const QJsonValue& value, qint64 lowest)
    {
        const double price = value.toDouble(-1);
        if (!value.isDouble() || price != qint64(price) || price < lowest || price > 100000000)
            fail(field, field + " is not a valid price");
    }

    void checkSizes()
    {
        const QJsonArray sizes = m_body.value("sizes").toArray();
        if (sizes.isEmpty() || sizes.size() > 10)
            fail("sizes", "An item has 1 to 10 sizes");
        for (qsizetype i = 0; i < sizes.size(); ++i) {
            const QString at = QStringLiteral("sizes[%1]").arg(i);
            const QJsonObject size = sizes[i].toObject();
            if (!size.value("id").isString())
                fail(at + ".id", "Each size needs an id");
            // A single size may go without a name, as those made by oneSize do. With two or more
            // the names are what tells them apart.
            if (sizes.size() > 1 && !named(size.value("name")))
                fail(at + ".name", "Name each size when there are several");
            checkNames(at + ".name", size.value("name"), 120);
            checkPrice(at + ".priceMinor", size.value("priceMinor"), 1);
        }
    }

    void checkGroups()
    {
        const QJsonArray groups = m_body.value("optionGroups").toArray();
        if (groups.size() > 20)
            fail("optionGroups", "At most 20 option groups");
        // Declared outside the loop over groups, so an option id has to be unique within the whole
        // item and not just within its group.
        QSet<QString> optionIds;
        for (qsizetype i = 0; i < groups.size(); ++i) {
            const QString at = QStringLiteral("optionGroups[%1]").arg(i);
            const QJsonObject group = groups[i].toObject();
            const QJsonArray options = group.value("options").toArray();
            if (!group.value("id").isString())
                fail(at + ".id", "Each group needs an id");
            if (!named(group.value("name")))
                fail(at + ".name", "Name each group");
            checkNames(at + ".name", group.value("name"), 120);
            if (options.isEmpty() || options.size() > 30)
                fail(at + ".options", "A group has 1 to 30 options");
            // A missing or fractional limit reads as -1 and is refused by the range test. With
            // three options a minimum of 4 is refused because it couldn't be met, while a maximum
            // of 5 passes. Either limit is reported under "max".
            const int min = group.value("min").toInt(-1);
            const int max = group.value("max").toInt(-1);
            if (min < 0 || max < 1 || max > 20 || max < min || min > options.size())
                fail(at + ".max", "Group limits are out of range");
            for (qsizetype j = 0; j < options.size(); ++j) {
                const QString optionAt = at + QStringLiteral(".options[%1]").arg(j);
                const QJsonObject option = options[j].toObject();
                const QString id = option.value("id").toString();
                // A missing id reads as an empty text and is refused together with the duplicates.
                if (id.isEmpty() || optionIds.contains(id))
                    fail(optionAt + ".id", "Option ids must be unique");
                optionIds.insert(id);
                if (!named(option.value("name")))
                    fail(optionAt + ".name", "Name each option");
                checkNames(optionAt + ".name", option.value("name"), 120);
                checkPrice(optionAt + ".priceMinor", option.value("priceMinor"), 0);
            }
        }
    }

    void checkCombo()
    {
        // A body without a kind is an ordinary item; storeItem uses the same default. Components
        // are examined for combos alone.
        const QString kind = m_body.value("kind").toString(QStringLiteral("ITEM"));
        if (kind != u"ITEM" && kind != u"COMBO")
            fail("kind", "kind is ITEM or COMBO");
        if (kind != u"COMBO")
            return;
        const QJsonArray components = m_body.value("components").toArray();
        if (components.size() < 2 || components.size() > 10)
            fail("components", "A combo has 2 to 10 components");
        for (qsizetype i = 0; i < components.size(); ++i) {
            const QString at = QStringLiteral("components[%1]").arg(i);
            const QJsonObject component = components[i].toObject();
            if (!named(component.value("name")))
                fail(at + ".name", "Name each component");
            const int quantity = component.value("quantity").toInt(0);
            if (quantity < 1 || quantity > 20)
                fail(at + ".quantity", "A component's quantity is 1 to 20");
        }
    }

    // A missing or null discount means none and passes. Hours and dates matter for the TIMED mode
    // only, so a permanent discount is done once its percentage has been tested.
    void checkDiscount()
    {
        const QJsonValue value = m_body.value("discount");
        if (value.isUndefined() || value.isNull())
            return;
        const QJsonObject discount = value.toObject();
        // toInt gives the default for anything but a whole number, so 12.5 reads as 0 and is
        // refused like a missing percentage.
        const int percent = discount.value("percent").toInt(0);
        if (percent < 1 || percent > 90)
            fail("discount.percent", "A discount is 1 to 90 %");
        const QString mode = discount.value("mode").toString(QStringLiteral("PERMANENT"));
        if (mode == u"PERMANENT")
            return;
        if (mode != u"TIMED") {
            fail("discount.mode", "mode is PERMANENT or TIMED");
            return;
        }
        const QDateTime from = QDateTime::fromString(discount.value("from").toString(), Qt::ISODateWithMs);
        const QDateTime until = QDateTime::fromString(discount.value("until").toString(), Qt::ISODateWithMs);
        // A period that has already ended is refused, but one that has already begun is fine: from
        // yesterday until tomorrow passes.
        if (!from.isValid() || !until.isValid() || until <= from || until <= QDateTime::currentDateTimeUtc())
            fail("discount.until", "A timed discount needs a start and a later end in the future");
        checkWindows("discount.windows", discount.value("windows"));
    }

    // Shared by an item's availability and a timed discount's windows; the field name passed in
    // keeps their error paths apart. A missing list is valid and means no limit, which is also how
    // windowsHold reads it.
    void checkWindows(const QString& field, const QJsonValue& value)
    {
        // Two-digit hours from 00 to 23 and minutes from 00 to 59, so "9:30" and "24:00" are
        // refused. It is static so the pattern is set up once.
        static const QRegularExpression clock(QStringLiteral("^([01]\\d|2[0-3]):[0-5]\\d$"));
        const QJsonArray windows = value.toArray();
        if (windows.size() > 10)
            fail(field, "At most 10 windows");
        for (qsizetype i = 0; i < windows.size(); ++i) {
            const QString at = field + QStringLiteral("[%1]").arg(i);
            const QJsonObject window = windows[i].toObject();
            const QJsonObject daily = window.value("daily").toObject();
            const QJsonArray days = window.value("weekdays").toArray();
            // Hours alone, days alone or both make a window. Equal times are refused, but an end
            // before the start is allowed and means a span over midnight.
            if (window.contains("daily")) {
                const QString from = daily.value("from").toString();
                const QString to = daily.value("to").toString();
                if (!clock.match(from).hasMatch() || !clock.match(to).hasMatch() || from == to)
                    fail(at + ".daily", "Window times are two different HH:MM times");
            } else if (days.isEmpty()) {
                fail(at, "A window needs hours or days");
            }
            for (const QJsonValue& day : days) {
                if (!day.isDouble() || day.toInt(-1) < 0 || day.toInt(-1) > 6)
                    fail(at + ".weekdays", "Weekdays are 0 to 6");
            }
        }
    }

    // Not owned; see the constructor.
    const QJsonObject& m_body;
    // Empty as long as no rule is broken, and set at most once, by fail.
    std::optional<FakeResponse> m_failure;
};

// Keeps the checker out of the handlers; the temporary and its reference to the body both end with
// this call.
std::optional<FakeResponse> refusal(const QJsonObject& body)
{
    return ItemCheck(body).refusal();
}

// Loaded once and shared, since looking a zone up in the time zone database is costly next to the
// conversions done on every read.
const QTimeZone& algiersZone()
{
    static const QTimeZone zone("Africa/Algiers");
    return zone;
}

// Whether a window {"daily": {"from", "to"}, "weekdays": [1..7, Monday first]} holds the Algiers
// moment; a daily span whose end comes before its start runs past midnight.
bool windowHolds(const QJsonObject& window, const QDateTime& local)
{
    // No days listed means every day. Otherwise the Algiers date decides and not the UTC one:
    // 23:30 UTC on Thursday is already Friday there.
    const QJsonArray weekdays = window.value("weekdays").toArray();
    if (!weekdays.isEmpty() && !weekdays.contains(local.date().dayOfWeek()))
        return false;
    const QJsonObject daily = window.value("daily").toObject();
    if (daily.isEmpty())
        return true;
    const QTime from = QTime::fromString(daily.value("from").toString(), QStringLiteral("HH:mm"));
    const QTime to = QTime::fromString(daily.value("to").toString(), QStringLiteral("HH:mm"));
    // Times that can't be read put no limit on the hours, so the window then depends on its days
    // alone.
    if (!from.isValid() || !to.isValid())
        return true;
    const QTime at = local.time();
    // The start belongs to the window and the end does not: with 06:00 to 11:30 an order at 11:30
    // is too late. For 22:00 to 02:00 the second form applies, and 23:00 and 01:00 both hold while
    // 12:00 does not.
    return from <= to ? (at >= from && at < to) : (at >= from || at < to);
}

// No windows: always.
bool windowsHold(const QJsonValue& windows, const QDateTime& local)
{
    const QJsonArray list = windows.toArray();
    return list.isEmpty() || std::any_of(list.begin(), list.end(),
                                         [&local](const QJsonValue& w) { return windowHolds(w.toObject(), local); });
}

// The item as the platform computes it at `now`: whether it can be ordered now, the discount in
// force now, and a sold-out "until" that has passed given back. `local` is `now` in Algiers.
void bringToNow(QJsonObject& item, const QDateTime& now, const QDateTime& local)
{
    // A null "soldOutUntil" marks an item sold out by hand; it is not a text, so such an item
    // stays sold out until someone switches it back.
    if (item.value("soldOut").toBool() && item.value("soldOutUntil").isString() &&
        QDateTime::fromString(item.value("soldOutUntil").toString(), Qt::ISODateWithMs) <= now) {
        item.insert("soldOut", false);
        item.insert("soldOutUntil", QJsonValue());
    }
    // Covers the opening windows alone. The "active" and "soldOut" switches are separate members
    // and don't affect it.
    item.insert("availableNow", windowsHold(item.value("availability"), local));
    const QJsonObject discount = item.value("discount").toObject();
    // Starts from the stated percentage, which stands as it is for a permanent discount, and is
    // set to 0 when a timed one is not in force. An item without a discount ends up at 0 as well.
    int percent = discount.value("percent").toInt(0);
    if (discount.value("mode").toString() == u"TIMED") {
        const QDateTime from = QDateTime::fromString(discount.value("from").toString(), Qt::ISODateWithMs);
        const QDateTime until = QDateTime::fromString(discount.value("until").toString(), Qt::ISODateWithMs);
        if (!from.isValid() || !until.isValid() || now < from || now >= until ||
            !windowsHold(discount.value("windows"), local))
            percent = 0;
    }
    // Written even when it is 0, so a value computed on an earlier read can't linger after a
    // discount ends.
    item.insert("discountPercentNow", std::max(percent, 0));
}
} // namespace

// The way to a restaurant's menu for all the methods here. The first call for a restaurant builds
// its demo menu and advances m_nextId, so the ids a restaurant gets depend on the order in which
// restaurants are first asked for. It returns a reference to the stored list, so what callers
// change through it is kept.
QList<QJsonObject>& StandinMenu::menuOf(const QString& restaurantId)
{
    auto found = m_menus.find(restaurantId);
    if (found == m_menus.end())
        found = m_menus.insert(restaurantId, demoMenu(restaurantId, m_nextId));
    // Every read sees the menu as it is at this moment.
    const QDateTime now = m_now();
    // Converted once for the whole list, so all items are judged at the same moment.
    const QDateTime local = now.toTimeZone(algiersZone());
    for (QJsonObject& item : *found)
        bringToNow(item, now, local);
    return *found;
}

// The count is the wanted size of the whole menu and not the number of items to add; a menu that
// is already that long stays as it is.
void StandinMenu::growTo(const QString& restaurantId, int count)
{
    QList<QJsonObject>& menu = menuOf(restaurantId);
    // Copies of the plain items: one size, no options, no photo of their own (their type's picture).
    QList<QJsonObject> plain;
    // The originals are gathered before anything is appended, so copies aren't copied in turn
    // within this call. An untouched demo menu yields 19 of them.
    for (const QJsonObject& item : std::as_const(menu)) {
        if (item.value("kind").toString() == u"ITEM" && !item.contains("optionGroups") && item.contains("itemType") &&
            item.value("active").toBool() && !item.contains("availability"))
            plain.append(item);
    }
    // Without this the remainder below would divide by zero, for instance after the owner has
    // replaced or switched off all the plain items.
    if (plain.isEmpty())
        return;
    // Takes the originals in turn. Growing the demo menu of 40 items to 100 makes 60 copies from
    // 19 originals: three full rounds and three more items.
    for (qsizetype made = 0; menu.size() < count; ++made) {
        QJsonObject copy = plain.at(made % plain.size());
        const QString id = QStringLiteral("itm_%1").arg(m_nextId++);
        // The number tells the rounds apart and starts at 2, as the original counts as the first.
        // With 19 originals copies 0 to 18 get "2" and copy 19 gets "3", so the first is "Chicken
        // shawarma 2" in English.
        const QString number = QString::number(made / plain.size() + 2);
        QJsonObject name = copy.value("name").toObject();
        for (auto it = name.begin(); it != name.end(); ++it)
            it.value() = it.value().toString() + u' ' + number;
        copy.insert("id", id);
        copy.insert("name", name);
        copy.insert("position", int(menu.size()));
        copy.insert("soldOut", false);
        // Size ids contain the item's id, so the size is made anew from the copied price;
        // otherwise the copy would share its size id with the original.
        copy.insert("sizes",
                    oneSize(id, copy.value("sizes").toArray().first().toObject().value("priceMinor").toInteger()));
        menu.append(copy);
    }
}

// A snapshot of ids, categories and names; changing the returned list doesn't touch the menu.
QList<StandinMenuItem> StandinMenu::items(const QString& restaurantId)
{
    QList<StandinMenuItem> list;
    for (const QJsonObject& item : menuOf(restaurantId))
        list.append({item.value("id").toString(), item.value("category").toString(), item.value("name")});
    return list;
}

// Finds the item, lets the change act on the stored object and answers with the result. For an
// unknown id the change is not run and the answer is 404.
FakeResponse StandinMenu::answerItem(const QString& restaurantId, const QString& itemId,
                                     const std::function<void(QJsonObject&)>& change)
{
    for (QJsonObject& item : menuOf(restaurantId)) {
        if (item.value("id").toString() == itemId) {
            change(item);
            return FakeResponse::json(item);
        }
    }
    return FakeResponse::error(404, "ITEM_NOT_FOUND", "No such item in this menu");
}

// Writes a body into an item that is already in the menu and returns the stored result. Both
// callers see to that first: the POST handler appends a bare item, the PUT handler looks for the
// id. For an id that isn't there the returned object is empty.
QJsonObject StandinMenu::storeItem(const QString& restaurantId, const QString& itemId, const QJsonObject& body)
{
    QList<QJsonObject>& menu = menuOf(restaurantId);
    const QString category = body.value("category").toString().trimmed();
    // The category's translations are the section's: they come with the body, or stay those of
    // the items already in that section.
    QJsonObject label{{"ar", category}};
    const QJsonObject translations = body.value("categoryI18n").toObject();
    // Tells the two cases apart. With translations the label is built from the body alone and
    // given to the whole section; without them it is taken over from the first other item of the
    // section, or holds just the Arabic entry if there is none.
    const bool translated = body.contains("categoryI18n");
    if (!translated) {
        for (const QJsonObject& other : std::as_const(menu)) {
            if (other.value("category").toString() == category && other.value("id").toString() != itemId) {
                label = other.value("categoryName").toObject();
                break;
            }
        }
    }
    for (const char* language : {"fr", "en"}) {
        if (translated && translations.value(language).isString())
            label.insert(language, translations.value(language));
    }
    QJsonObject stored;
    // Goes through the whole list even after the item is found, since other items of the section
    // may need the new label. Saving one of the "Pizzas" with new translations thus renames the
    // section for all of them.
    for (QJsonObject& item : menu) {
        if (translated && item.value("category").toString() == category)
            item.insert("categoryName", label);
        if (item.value("id").toString() != itemId)
            continue;
        // What the owner edits is replaced as a whole; the switches stay.
        for (const char* member : {"name", "description", "images", "itemType", "discount", "availability",
                                   "components", "optionGroups", "sizes", "kind"})
            item.remove(member);
        // The members removed above come back only if the body has them, so leaving out "discount"
        // ends the discount. The id can't be changed this way, and "categoryI18n" isn't kept
        // because it has already gone into the label.
        for (auto it = body.begin(); it != body.end(); ++it) {
            if (it.key() != u"id" && it.key() != u"categoryI18n")
                item.insert(it.key(), it.value());
        }
        // These three follow the copying loop on purpose: they replace the body's raw category
        // with the trimmed one and fill in the kind if it was left out.
        item.insert("category", category);
        item.insert("categoryName", label);
        item.insert("kind", body.value("kind").toString(QStringLiteral("ITEM")));
        const QDateTime now = m_now();
        // menuOf refreshed the item before the edit, so the computed members still reflect the old
        // discount and windows. Computing them again makes the answer right at once.
        bringToNow(item, now, now.toTimeZone(algiersZone()));
        stored = item;
    }
    QTextStream(stdout) << "standin: menu item " << itemId << " saved for " << restaurantId << Qt::endl;
    return stored;
}

// Registers all menu routes. The handlers capture this object by pointer, so it has to outlive
// their use by the platform. The two callbacks are copied into the shared check, and each guarded
// route holds its own copy of that.
void StandinMenu::install(test::FakePlatform& platform, UserOf userOf, MayUse mayUse)
{
    // The checks every menu-management call shares; `answer` runs for an allowed caller.
    const auto guarded = [userOf, mayUse](const RecordedRequest& r,
                                          const std::function<FakeResponse(const QString&)>& answer) {
        // Sign-in is tested first (401), then the right to the restaurant (403), and both before
        // the handler looks at the body. The answer function runs within this call, which is why
        // handlers may capture the request by reference.
        const QString user = userOf(r.header("authorization"));
        if (user.isEmpty())
            return FakeResponse::error(401, "UNAUTHORIZED", "Sign in first");
        const QString org = r.params.value("org");
        if (!mayUse(user, org))
            return FakeResponse::error(403, "FORBIDDEN", "Not a restaurant of yours");
        return answer(org);
    };

    // The owner's view: items that are switched off, sold out or outside their hours are listed
    // too, with their state in their members.
    platform.on("GET", "/organizations/{org}/menu/manage", [this, guarded](const RecordedRequest& r) {
        return guarded(r, [this](const QString& org) {
            QJsonArray list;
            for (const QJsonObject& item : menuOf(org))
                list.append(item);
            return FakeResponse::json(list);
        });
    });
    platform.on("POST", "/organizations/{org}/menu/items/{item}/active", [this, guarded](const RecordedRequest& r) {
        return guarded(r, [this, &r](const QString& org) {
            // Strictly a JSON boolean: 1 or "true" is refused and a missing member too, so a
            // malformed call can't switch an item off.
            const QJsonValue active = r.object().value("active");
            if (!active.isBool())
                return FakeResponse::error(400, "VALIDATION_ERROR", "active must be true or false");
            return answerItem(org, r.params.value("item"),
                              [active](QJsonObject& item) { item.insert("active", active); });
        });
    });
    platform.on("POST", "/organizations/{org}/menu/items/{item}/sold-out", [this, guarded](const RecordedRequest& r) {
        return guarded(r, [this, &r](const QString& org) {
            const QJsonObject body = r.object();
            if (!body.value("soldOut").isBool())
                return FakeResponse::error(400, "VALIDATION_ERROR", "soldOut must be true or false");
            const bool soldOut = body.value("soldOut").toBool();
            const QString until = body.value("until").toString();
            // The duration matters only when marking an item sold out; a call that puts it back on
            // sale may leave it out.
            if (soldOut && until != u"TODAY" && until != u"MANUAL")
                return FakeResponse::error(400, "VALIDATION_ERROR", "until must be TODAY or MANUAL");
            const QDateTime now = m_now();
            return answerItem(org, r.params.value("item"), [soldOut, until, now](QJsonObject& item) {
                item.insert("soldOut", soldOut);
                if (soldOut && until == u"TODAY") {
                    // Back by itself at the end of the business day: 05:00 Algiers time, the next
                    // morning (or this one, before five).
                    const QDateTime local = now.toTimeZone(algiersZone());
                    // At 23:00 on Monday this gives Tuesday, and at 02:00 on Tuesday also Tuesday.
                    // At 05:00 sharp the new business day has begun, so it gives the day after.
                    const QDate day = local.time() < QTime(5, 0) ? local.date() : local.date().addDays(1);
                    // Five o'clock is taken in Algiers and stored in UTC, an hour earlier, as
                    // 04:00 with a "Z". bringToNow compares it with the clock and puts the item
                    // back on sale.
                    item.insert("soldOutUntil",
                                QDateTime(day, QTime(5, 0), algiersZone()).toUTC().toString(Qt::ISODate));
                } else {
                    // Covers both a manual sell-out and a return to sale. The null also clears the
                    // end left by an earlier TODAY.
                    item.insert("soldOutUntil", QJsonValue());
                }
            });
        });
    });
    platform.on("PUT", "/organizations/{org}/menu/order", [this, guarded](const RecordedRequest& r) {
        return guarded(r, [this, &r](const QString& org) {
            const QJsonArray ids = r.object().value("itemIds").toArray();
            QList<QJsonObject>& menu = menuOf(org);
            if (ids.size() != menu.size())
                return FakeResponse::error(400, "VALIDATION_ERROR", "itemIds must list every item once");
            // The new order is built aside and replaces the menu at the very end, so a call
            // refused halfway for an unknown id leaves the old order as it was.
            QList<QJsonObject> ordered;
            for (const QJsonValue& id : ids) {
                const auto found = std::find_if(menu.cbegin(), menu.cend(),
                                                [&](const QJsonObject& item) { return item.value("id") == id; });
                if (found == menu.cend())
                    return FakeResponse::error(400, "VALIDATION_ERROR", "Unknown item " + id.toString());
                QJsonObject item = *found;
                // The position is written anew from the place in the list, so the stored number
                // and the order agree after the call.
                item.insert("position", int(ordered.size()));
                ordered.append(item);
            }
            menu = ordered;
            return FakeResponse::json(QJsonObject{{"ok", true}});
        });
    });
    platform.on("POST", "/organizations/{org}/menu/items", [this, guarded](const RecordedRequest& r) {
        return guarded(r, [this, &r](const QString& org) {
            const QJsonObject body = r.object();
            // Checked before an id is drawn, so a refused body uses up no number and leaves no
            // bare item behind.
            if (std::optional<FakeResponse> refused = refusal(body))
                return *refused;
            // The members a body need not give. Braced initialisers are evaluated in order, so the
            // id is drawn before menuOf runs: if this call is the first to touch the restaurant,
            // the new item takes number n and the demo items start at n + 1.
            QJsonObject item{{"id", QStringLiteral("itm_%1").arg(m_nextId++)},
                             {"position", int(menuOf(org).size())},
                             {"active", true},
                             {"soldOut", false},
                             {"availableNow", true}};
            // The bare item has to be in the list before storeItem, which only fills in an item it
            // can find by id.
            menuOf(org).append(item);
            return FakeResponse::json(201, storeItem(org, item.value("id").toString(), body));
        });
    });
    platform.on("PUT", "/organizations/{org}/menu/items/{item}", [this, guarded](const RecordedRequest& r) {
        return guarded(r, [this, &r](const QString& org) {
            const QJsonObject body = r.object();
            const QString id = r.params.value("item");
            const QList<QJsonObject>& menu = menuOf(org);
            // Looked up before the body is checked, so an unknown id answers 404 even when the
            // body is faulty too.
            if (std::none_of(menu.cbegin(), menu.cend(),
                             [&](const QJsonObject& item) { return item.value("id") == id; }))
                return FakeResponse::error(404, "ITEM_NOT_FOUND", "No such item in this menu");
            if (std::optional<FakeResponse> refused = refusal(body))
                return *refused;
            return FakeResponse::json(storeItem(org, id, body));
        });
    });

    // The catalogue and the pictures are public.
    platform.on("GET", "/item-types", [](const RecordedRequest&) {
        QJsonArray list;
        for (const TypeRow& row : typeRows())
            list.append(QJsonObject{{"id", row.id},
                                    {"name", names(QString::fromUtf16(row.ar), row.fr, row.en)},
                                    {"icon", row.icon},
                                    {"aliases", QJsonArray::fromStringList(row.aliases)}});
        return FakeResponse::json(list);
    });
    platform.on("GET", "/item-type-images/{file}", [this](const RecordedRequest& r) {
        const QString file = r.params.value("file");
        // Refused before the cache is touched, so other names leave no entry in it.
        if (!file.endsWith(u".webp"))
            return FakeResponse::error(404, "NOT_FOUND", "No such picture");
        // Drawn on the first request and kept under the file name, which is also the seed of its
        // colours. Looking up a new name creates an empty entry, and empty means not drawn yet.
        QByteArray& bytes = m_pictures[file];
        if (bytes.isEmpty())
            bytes = picture(file, "WEBP", 256);
        // WebP files begin with "RIFF". Testing the bytes keeps the content type true when picture
        // had to fall back to PNG, despite the name ending in ".webp".
        return FakeResponse::raw(200, bytes, bytes.startsWith("RIFF") ? "image/webp" : "image/png");
    });
    // Answers any file name with a drawn picture, so a photo path needs no matching item. It
    // shares the cache of the type pictures, with the file name as the key.
    platform.on("GET", "/menu-photos/{file}", [this](const RecordedRequest& r) {
        const QString file = r.params.value("file");
        QByteArray& bytes = m_pictures[file];
        if (bytes.isEmpty())
            bytes = picture(file, "PNG", 480);
        return FakeResponse::raw(200, bytes, "image/png");
    });
}

} // namespace velmora::standin
