/*
 * Sets up a fake stock server for tests of recipes, usage rules and combos. The builders make the
 * JSON of the answers, and UsageRig installs them on the server of its base rig, loads the
 * materials and then the recipes, so a test starts with data in place. The fixtures refer to one
 * another by id, so an id changed in one builder has to change in the others too. A test then
 * clicks through tap, reads what was sent through lastWrite and writes, and reads the error a
 * dialog shows through formError.
 */
#pragma once

#include "tests/restaurant/stock/stock_screen_rig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>

namespace velmora::test {

// The texts are decoded as UTF-8, so the Arabic literals need this file to stay saved in that
// encoding.
inline QJsonObject usageNames(const char* ar, const char* fr, const char* en)
{
    return {{"ar", QString::fromUtf8(ar)}, {"fr", QString::fromUtf8(fr)}, {"en", QString::fromUtf8(en)}};
}

// A menu as the recipes answer lists it: a pizza of three sizes with an extra and two lines, a
// burger of one size without a recipe, a soup, a cola tied to its resold drink, the lunch combo
// (listed as an item too), and a salad whose category comes back after the others.
inline QJsonArray usageRecipes()
{
    // The same English word serves as the name in the three languages, so sizes and options cannot
    // show whether a screen picked the right language; the item names can.
    const auto size = [](const char* id, const char* en) {
        return QJsonObject{{"id", id}, {"name", usageNames(en, en, en)}};
    };
    // The second line fills in the optional keys: 1500 of oil per 100 servings, which is 15 a
    // serving, tied to size "l" and option "cheese" and marked as not essential.
    QJsonObject pizza{{"itemId", "pizza"},
                      {"category", "Pizzas"},
                      {"name", usageNames("بيتزا", "Pizza", "Pizza")},
                      {"sizes", QJsonArray{size("s", "Small"), size("m", "Medium"), size("l", "Large")}},
                      {"options", QJsonArray{size("cheese", "Cheese")}},
                      {"lines", QJsonArray{QJsonObject{{"materialId", "flour"}, {"qty", 250}, {"perServings", 1}},
                                           QJsonObject{{"materialId", "oil"},
                                                       {"qty", 1500},
                                                       {"perServings", 100},
                                                       {"sizeId", "l"},
                                                       {"optionId", "cheese"},
                                                       {"essential", false}}}}};
    // Has no "lines" key at all, rather than an empty list.
    QJsonObject burger{{"itemId", "burger"},
                       {"category", "Sandwiches"},
                       {"name", usageNames("برغر", "Burger", "Burger")},
                       {"sizes", QJsonArray{size("one", "Regular")}}};
    // Its line leaves out perServings, unlike those of the pizza.
    QJsonObject soup{{"itemId", "soup"},
                     {"category", "Dishes"},
                     {"name", usageNames("شوربة", "Chorba", "Soup")},
                     {"sizes", QJsonArray{size("bowl", "Bowl")}},
                     {"lines", QJsonArray{QJsonObject{{"materialId", "rice"}, {"qty", 80}}}}};
    // The item id "cola-item" differs from the material id "cola" on its line, so a mix-up of the
    // two kinds of id shows.
    QJsonObject cola{{"itemId", "cola-item"},
                     {"category", "Drinks"},
                     {"name", usageNames("كولا", "Cola", "Cola")},
                     {"sizes", QJsonArray{size("can", "Can")}},
                     {"lines", QJsonArray{QJsonObject{{"materialId", "cola"}, {"qty", 1}}}}};
    // Shares the id "lunch" with the entry of usageCombos; the two must stay equal for the item to
    // be matched with its combo.
    QJsonObject combo{{"itemId", "lunch"},
                      {"category", "Dishes"},
                      {"name", usageNames("قائمة الغداء", "Menu midi", "Lunch combo")},
                      {"sizes", QJsonArray{size("one", "One")}}};
    // Has neither sizes nor lines.
    QJsonObject salad{{"itemId", "salad"}, {"category", "Pizzas"}, {"name", usageNames("سلطة", "Salade", "Salad")}};
    return {pizza, burger, soup, cola, combo, salad};
}

// The links are left to the test, none by default, while the two suggestions are fixed; the second
// gives no sizeId.
inline QJsonArray usageCombos(const QJsonArray& links = {})
{
    return {QJsonObject{{"itemId", "lunch"},
                        {"name", usageNames("قائمة الغداء", "Menu midi", "Lunch combo")},
                        {"components", QJsonArray{QJsonObject{{"name", usageNames("شوربة", "Chorba", "Soup")}},
                                                  QJsonObject{{"name", usageNames("مشروب", "Boisson", "Drink")}}}},
                        {"links", links},
                        {"suggestions", QJsonArray{QJsonObject{{"itemId", "soup"}, {"sizeId", "bowl"}, {"qty", 1}},
                                                   QJsonObject{{"itemId", "cola-item"}, {"qty", 2}}}}}};
}

// The stock screens' rig with the recipes, rules and combos loaded, and every write taken.
struct UsageRig : StockScreenRig
{
    explicit UsageRig(const QString& code = QStringLiteral("en"), VmBrightness brightness = VmBrightness::light,
                      StockRights rights = {}, const QJsonArray& links = {})
        : StockScreenRig(code, brightness)
    {
        // The answer is set before load() asks for it, and the rights passed in travel with the
        // materials.
        answer(stockListAnswer(restaurantMaterials(), rights));
        load();
        platform.server.on("GET", kStockBase + "recipes", FakeResponse::json(QJsonObject{{"items", usageRecipes()}}));
        // The three rules differ in shape: perMeal alone, perOrder with a perMeal of zero written
        // out, and perOrder alone with no orderType.
        platform.server.on(
            "GET", kStockBase + "rules",
            FakeResponse::json(QJsonObject{
                {"items",
                 QJsonArray{QJsonObject{{"materialId", "napkins"}, {"orderType", "DELIVERY"}, {"perMeal", 3}},
                            QJsonObject{
                                {"materialId", "napkins"}, {"orderType", "CATERING"}, {"perOrder", 20}, {"perMeal", 0}},
                            QJsonObject{{"materialId", "cola"}, {"perOrder", 1}}}}}));
        platform.server.on("GET", kStockBase + "combos",
                           FakeResponse::json(QJsonObject{{"items", usageCombos(links)}}));
        // Writes are answered with an empty object, so a test checks what was sent and not what
        // came back.
        for (const char* path : {"recipes/{id}", "materials/{id}/rules", "combos/{id}"})
            platform.server.on("PUT", kStockBase + path, FakeResponse::json(QJsonObject{}));
        platform.server.on("POST", kStockBase + "production", FakeResponse::json(QJsonObject{}));
        // Comes last, once the routes above are in place; item() reads the list this call loads.
        awaited(stock.loadRecipes());
    }

    const RecipeItem& item(const QString& id) const
    {
        for (const RecipeItem& item : *stock.recipes()) {
            if (item.itemId == id)
                return item;
        }
        // Ends the test program with the id in the message, so a mistyped id stops here and no
        // value has to be returned.
        qFatal("no item %s", qPrintable(id));
    }

    // The body of the last write, or an empty object.
    QJsonObject lastWrite(const QByteArray& method = "PUT") const
    {
        const QList<RecordedRequest> writes = sent(method);
        // last() may not be called on an empty list. An empty object can therefore also mean that
        // nothing was sent; writes() tells the two apart.
        return writes.isEmpty() ? QJsonObject{} : writes.last().object();
    }
    int writes(const QByteArray& method = "PUT") const { return int(sent(method).size()); }
};

// Clicks a control of a row once the row is laid out: rows are made again after each change.
inline void tap(QWidget* root, const QString& key)
{
    // The button is looked up anew at each try, since a pointer kept from an earlier try could
    // belong to a row made again meanwhile. When time runs out the macro records the failure and
    // returns before the click.
    QTRY_VERIFY2(find<QAbstractButton>(root, key) && find<QAbstractButton>(root, key)->isVisibleTo(root) &&
                     !find<QAbstractButton>(root, key)->rect().isEmpty(),
                 qPrintable(key));
    clickOn(root, key);
}

// Gives an empty string when the label is missing or hidden, so text left in a hidden label does
// not count as an error. Visibility is asked relative to the dialog, which need not be on screen
// itself.
inline QString formError(const QWidget* dialog)
{
    const auto* label = dialog->findChild<QLabel*>("stock-form-error");
    return label && label->isVisibleTo(dialog) ? label->text() : QString();
}

} // namespace velmora::test
