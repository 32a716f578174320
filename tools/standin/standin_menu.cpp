#include "tools/standin/standin_menu.h"

#include <QBuffer>
#include <QDateTime>
#include <QImage>
#include <QJsonArray>
#include <QLinearGradient>
#include <QPainter>
#include <QTextStream>
#include <QTimeZone>

namespace velmora::standin {

using test::FakeResponse;
using test::RecordedRequest;

namespace {

QJsonObject names(const QString& ar, const QString& fr, const QString& en)
{
    return {{"ar", ar}, {"fr", fr}, {"en", en}};
}

struct TypeRow
{
    const char* id;
    const char* icon;
    const char16_t* ar;
    const char* fr;
    const char* en;
    QStringList aliases;
};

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
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format))
        image.save(&buffer, "PNG");
    return bytes;
}

QJsonArray sizes(const QString& id, const QList<std::pair<QJsonObject, qint64>>& rows)
{
    QJsonArray list;
    int n = 0;
    for (const auto& [name, price] : rows) {
        QJsonObject size{{"id", id + "-s" + QString::number(++n)}, {"priceMinor", price}};
        if (!name.isEmpty())
            size.insert("name", name);
        list.append(size);
    }
    return list;
}

QJsonArray oneSize(const QString& id, qint64 price)
{
    return sizes(id, {{QJsonObject{}, price}});
}

struct Category
{
    QString key;
    QJsonObject label;
    QString type;
    QList<std::pair<QJsonObject, qint64>> items; // names and base price
};

QList<QJsonObject> demoMenu(const QString& restaurantId, int& nextId)
{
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
    const QStringList typeOfItem{
        "pizza",   "pizza",  "pizza",      "pizza",      "pizza",       "pizza",       "pizza",       "shawarma",
        "burger",  "tacos",  "sandwich",   "sandwich",   "sandwich",    "karantika",   "traditional", "soup",
        "tajines", "bourek", "chicken",    "grill",      "pasta",       "salad",       "salad",       "salad",
        "sides",   "sides",  "sweets",     "sweets",     "sweets",      "other",       "sweets",      "sweets",
        "juices",  "juices", "hot_drinks", "hot_drinks", "cold_drinks", "cold_drinks", "juices"};
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QList<QJsonObject> items;
    int index = 0;
    for (const Category& category : categories) {
        for (const auto& [name, price] : category.items) {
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
        QJsonObject& pizza = items[i];
        const qint64 base = pizza.value("sizes").toArray().first().toObject().value("priceMinor").toInteger();
        const QString id = pizza.value("id").toString();
        pizza.insert("sizes", sizes(id, {{names("صغيرة", "Petite", "Small"), base},
                                         {names("متوسطة", "Moyenne", "Medium"), base + 30000},
                                         {names("كبيرة", "Grande", "Large"), base + 60000}}));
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
    // A timed discount on the tuna pizza, in force this week.
    items[2].insert("discount", QJsonObject{{"percent", 15},
                                            {"mode", "TIMED"},
                                            {"from", now.addDays(-2).toString(Qt::ISODate)},
                                            {"until", now.addDays(5).toString(Qt::ISODate)}});
    items[2].insert("discountPercentNow", 15);
    // A permanent discount on the baklava.
    items[26].insert("discount", QJsonObject{{"percent", 10}, {"mode", "PERMANENT"}});
    items[26].insert("discountPercentNow", 10);
    // Coffee only in the morning; couscous on Fridays.
    items[34].insert("availability",
                     QJsonArray{QJsonObject{{"daily", QJsonObject{{"from", "06:00"}, {"to", "11:30"}}}}});
    items[14].insert("availability", QJsonArray{QJsonObject{{"weekdays", QJsonArray{5}}}});
    const QDateTime algiers = now.toTimeZone(QTimeZone("Africa/Algiers"));
    items[34].insert("availableNow", algiers.time() >= QTime(6, 0) && algiers.time() < QTime(11, 30));
    items[14].insert("availableNow", algiers.date().dayOfWeek() == 5);
    // One item switched off and one sold out until tomorrow.
    items[19].insert("active", false);
    items[18].insert("soldOut", true);
    items[18].insert("soldOutUntil", now.addDays(1).toString(Qt::ISODate));
    // The lunch combo.
    const QString comboId = QStringLiteral("itm_%1").arg(nextId++);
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

} // namespace

QList<QJsonObject>& StandinMenu::menuOf(const QString& restaurantId)
{
    auto found = m_menus.find(restaurantId);
    if (found == m_menus.end())
        found = m_menus.insert(restaurantId, demoMenu(restaurantId, m_nextId));
    return *found;
}

QList<StandinMenuItem> StandinMenu::items(const QString& restaurantId)
{
    QList<StandinMenuItem> list;
    for (const QJsonObject& item : menuOf(restaurantId))
        list.append({item.value("id").toString(), item.value("category").toString(), item.value("name")});
    return list;
}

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

void StandinMenu::install(test::FakePlatform& platform, UserOf userOf, MayUse mayUse)
{
    // The checks every menu-management call shares; `answer` runs for an allowed caller.
    const auto guarded = [userOf, mayUse](const RecordedRequest& r,
                                          const std::function<FakeResponse(const QString&)>& answer) {
        const QString user = userOf(r.header("authorization"));
        if (user.isEmpty())
            return FakeResponse::error(401, "UNAUTHORIZED", "Sign in first");
        const QString org = r.params.value("org");
        if (!mayUse(user, org))
            return FakeResponse::error(403, "FORBIDDEN", "Not a restaurant of yours");
        return answer(org);
    };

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
            if (soldOut && until != u"TODAY" && until != u"MANUAL")
                return FakeResponse::error(400, "VALIDATION_ERROR", "until must be TODAY or MANUAL");
            return answerItem(org, r.params.value("item"), [soldOut, until](QJsonObject& item) {
                item.insert("soldOut", soldOut);
                if (soldOut && until == u"TODAY") {
                    // Back by itself at 05:00 Algiers time the next morning.
                    const QTimeZone algiers("Africa/Algiers");
                    const QDate tomorrow = QDateTime::currentDateTimeUtc().toTimeZone(algiers).date().addDays(1);
                    item.insert("soldOutUntil",
                                QDateTime(tomorrow, QTime(5, 0), algiers).toUTC().toString(Qt::ISODate));
                } else {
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
            QList<QJsonObject> ordered;
            for (const QJsonValue& id : ids) {
                const auto found = std::find_if(menu.cbegin(), menu.cend(),
                                                [&](const QJsonObject& item) { return item.value("id") == id; });
                if (found == menu.cend())
                    return FakeResponse::error(400, "VALIDATION_ERROR", "Unknown item " + id.toString());
                QJsonObject item = *found;
                item.insert("position", int(ordered.size()));
                ordered.append(item);
            }
            menu = ordered;
            return FakeResponse::json(QJsonObject{{"ok", true}});
        });
    });
    platform.on("POST", "/organizations/{org}/menu/items", [this, guarded](const RecordedRequest& r) {
        return guarded(r, [this, &r](const QString& org) {
            QJsonObject item = r.object();
            if (item.value("category").toString().trimmed().isEmpty() || item.value("sizes").toArray().isEmpty())
                return FakeResponse::error(400, "VALIDATION_ERROR", "An item needs a category and at least one size");
            item.insert("id", QStringLiteral("itm_%1").arg(m_nextId++));
            item.insert("position", int(menuOf(org).size()));
            item.insert("availableNow", true);
            item.insert("soldOut", false);
            menuOf(org).append(item);
            return FakeResponse::json(201, item);
        });
    });
    platform.on("PUT", "/organizations/{org}/menu/items/{item}", [this, guarded](const RecordedRequest& r) {
        return guarded(r, [this, &r](const QString& org) {
            const QJsonObject body = r.object();
            return answerItem(org, r.params.value("item"), [&body](QJsonObject& item) {
                for (auto it = body.begin(); it != body.end(); ++it)
                    if (it.key() != u"id")
                        item.insert(it.key(), it.value());
            });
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
        if (!file.endsWith(u".webp"))
            return FakeResponse::error(404, "NOT_FOUND", "No such picture");
        QByteArray& bytes = m_pictures[file];
        if (bytes.isEmpty())
            bytes = picture(file, "WEBP", 256);
        return FakeResponse::raw(200, bytes, bytes.startsWith("RIFF") ? "image/webp" : "image/png");
    });
    platform.on("GET", "/menu-photos/{file}", [this](const RecordedRequest& r) {
        const QString file = r.params.value("file");
        QByteArray& bytes = m_pictures[file];
        if (bytes.isEmpty())
            bytes = picture(file, "PNG", 480);
        return FakeResponse::raw(200, bytes, "image/png");
    });
}

} // namespace velmora::standin
