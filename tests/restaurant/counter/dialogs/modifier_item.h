/*
 * Builds the menu items that the dialog and rule tests share, and reduces chosen options to their
 * ids for comparing. The tests expect exact totals and ids, so prices, ids and the order of sizes
 * and options are part of what they check.
 */
#pragma once

#include "velmora_foundation/core/text/localized_text.h"
#include "velmora_restaurant/menu/domain/menu_item.h"

namespace velmora::test {

// The arguments go Arabic, French, English; swapping two would still compile.
inline LocalizedText names(const char* ar, const char* fr, const char* en)
{
    return LocalizedText({{QStringLiteral("ar"), QString::fromUtf8(ar)},
                          {QStringLiteral("fr"), QString::fromUtf8(fr)},
                          {QStringLiteral("en"), QString::fromUtf8(en)}});
}

inline QStringList optionIds(const QList<MenuOption>& options)
{
    // Keeps the order of the list, so a comparison also checks the order of the options.
    QStringList ids;
    for (const MenuOption& option : options)
        ids.append(option.id);
    return ids;
}

// A sandwich in two sizes (600 and 800 DA) with a sauce to choose (one of two, free) and up to two
// paid extras (cheese 50, egg 30, olives 20 DA).
inline MenuItem sandwich(int discountPercent = 0)
{
    MenuItem item;
    item.id = QStringLiteral("it-1");
    item.name = names("شاورما", "Chawarma", "Shawarma");
    item.discountPercentNow = discountPercent;
    // Prices are in hundredths of a dinar, so 60000 is 600 DA. The first size is the one a choice
    // starts with.
    item.sizes = {{QStringLiteral("s-m"), names("وسط", "Moyenne", "Medium"), 60000},
                  {QStringLiteral("s-l"), names("كبير", "Grande", "Large"), 80000}};
    // The two numbers are the least and the most options to choose.
    MenuGroup sauce{QStringLiteral("sauce"), names("الصلصة", "Sauce", "Sauce"), 1, 1, {}};
    sauce.options = {{QStringLiteral("ketchup"), names("كاتشب", "Ketchup", "Ketchup"), 0},
                     {QStringLiteral("harissa"), names("هريسة", "Harissa", "Harissa"), 0}};
    MenuGroup extra{QStringLiteral("extra"), names("إضافات", "Suppléments", "Extras"), 0, 2, {}};
    extra.options = {{QStringLiteral("cheese"), names("جبن", "Fromage", "Cheese"), 5000},
                     {QStringLiteral("egg"), names("بيض", "Œuf", "Egg"), 3000},
                     {QStringLiteral("olive"), names("زيتون", "Olives", "Olives"), 2000}};
    item.optionGroups = {sauce, extra};
    return item;
}

// A drink sold one way, without options.
inline MenuItem drink()
{
    MenuItem item;
    item.id = QStringLiteral("it-2");
    item.name = names("عصير", "Jus", "Juice");
    item.sizes = {{QStringLiteral("s-1"), LocalizedText(), 25000}};
    return item;
}

} // namespace velmora::test
