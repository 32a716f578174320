#!/usr/bin/env python3
"""The feature table check on small trees: a table that matches its tree passes; a piece moved to another
feature or layer, a header that only names the class, a renamed file, a feature without a row and a source
moved without its header fail with their message. A screen that makes its controller (make_unique, new, a
member held by value) fails; one that receives it, a feature's entry that makes it and a ui folder's own
helper of that name pass."""

import sys

import script_cases

SCRIPT = sys.argv[1]
FEATURES = ("orders", "counter", "kitchen", "tables", "menu", "shop", "printing", "plans", "auth", "map",
            "stock", "finance", "team", "loyalty")


def camel(word):
    return word[0].upper() + word[1:]


def base_tree():
    """A tree where every feature has its five pieces in place, and the README row naming them."""
    files = {}
    rows = []
    for feature in FEATURES:
        folder = "velmora_restaurant/" + feature
        name = camel(feature)
        files[folder + "/domain/%s_record.h" % feature] = "struct %sRecord\n{\n};\n" % name
        files[folder + "/data/%s_api.h" % feature] = "class %sApi\n{\n};\n" % name
        files[folder + "/state/%s_controller.h" % feature] = "class %sController : public QObject\n{\n};\n" % name
        files[folder + "/state/%s_controller.cpp" % feature] = "#include \"%s/state/%s_controller.h\"\n" % (folder, feature)
        files[folder + "/ui/%s_page.h" % feature] = "class %sPage : public QWidget\n{\n};\n" % name
        files[folder + "/l10n/%s_texts.h" % feature] = "namespace velmora::%s_texts {\n}\n" % feature
        rows.append("| %s | `%s` | `%sRecord` | `%sApi` | `%sController` | `%sPage` | `%s_texts` |"
                    % (feature, folder, name, name, name, name, feature))
    readme = ["# Program", "", "### Where each feature's pieces are", "",
              "| feature | folder | record | API | controller | screen | texts |", "|---|---|---|---|---|---|---|"]
    readme += rows + ["", "## Next"]
    files["README.md"] = "\n".join(readme) + "\n"
    return files


def moved(files, old, new):
    changed = dict(files)
    changed[new] = changed.pop(old)
    return changed


def added(files, path, text):
    return dict(files, **{path: text})


def replaced(files, path, old, new):
    changed = dict(files)
    changed[path] = changed[path].replace(old, new)
    return changed


BASE = base_tree()
# (name, tree, expected messages; none means the tree passes)
CASES = [
    ("every piece in place", BASE, []),
    ("a piece marked missing", replaced(BASE, "README.md", "`MapApi`", "-"), []),
    ("the API moved to another feature",
     moved(BASE, "velmora_restaurant/kitchen/data/kitchen_api.h", "velmora_restaurant/counter/data/kitchen_api.h"),
     ["kitchen: the API KitchenApi is not in velmora_restaurant/kitchen/data/kitchen_api.h"]),
    ("the controller in the screens' layer",
     moved(BASE, "velmora_restaurant/stock/state/stock_controller.h", "velmora_restaurant/stock/ui/stock_controller.h"),
     ["stock: the controller StockController is not in velmora_restaurant/stock/state/stock_controller.h"]),
    ("a header that only names the class",
     replaced(BASE, "velmora_restaurant/team/ui/team_page.h", "class TeamPage : public QWidget\n{\n};\n",
              "class TeamPage;\n"),
     ["team: velmora_restaurant/team/ui/team_page.h does not declare the screen TeamPage"]),
    ("texts renamed without the table",
     moved(BASE, "velmora_restaurant/orders/l10n/orders_texts.h", "velmora_restaurant/orders/l10n/board_texts.h"),
     ["orders: the texts orders_texts is not in velmora_restaurant/orders/l10n/orders_texts.h"]),
    ("a feature without a row",
     replaced(BASE, "README.md",
              "| loyalty | `velmora_restaurant/loyalty` | `LoyaltyRecord` | `LoyaltyApi` | `LoyaltyController` | "
              "`LoyaltyPage` | `loyalty_texts` |\n", ""),
     ["the feature loyalty has no row"]),
    ("a source moved without its header",
     moved(BASE, "velmora_restaurant/kitchen/state/kitchen_controller.cpp",
           "velmora_restaurant/orders/state/kitchen_controller.cpp"),
     ["velmora_restaurant/orders/state/kitchen_controller.cpp lies apart from its header "
      "velmora_restaurant/kitchen/state/kitchen_controller.h"]),
    ("a source of its own beside no header",
     dict(BASE, **{"velmora_restaurant/stock/l10n/stock_texts_more.cpp": "int more;\n"}), []),
    ("no table", replaced(BASE, "README.md", "### Where each", "### Where all"),
     ["README.md has no section"]),
    ("a screen that makes its controller",
     added(BASE, "velmora_restaurant/orders/ui/orders_page.cpp",
           "OrdersPage::OrdersPage(OrdersApi& api)\n    : m_controller{std::make_unique<OrdersController>(api)}\n"
           "{\n}\n"),
     ["velmora_restaurant/orders/ui/orders_page.cpp makes the controller OrdersController"]),
    ("a tile that makes one with new, over two lines",
     added(BASE, "velmora_restaurant/kitchen/ui/kitchen_tile.cpp",
           "void KitchenTile::open()\n{\n    push(new KitchenPage(new velmora::KitchenController(\n"
           "        m_api, this)));\n}\n"),
     ["velmora_restaurant/kitchen/ui/kitchen_tile.cpp makes the controller KitchenController"]),
    ("a dialog that holds its controller by value",
     added(BASE, "velmora_restaurant/counter/ui/counter_dialog.h",
           "class CounterDialog : public QDialog\n{\n    CounterController m_counter{api};\n};\n"),
     ["velmora_restaurant/counter/ui/counter_dialog.h holds the controller CounterController by value"]),
    ("screens that receive their controllers",
     added(added(BASE, "velmora_restaurant/orders/ui/orders_page.cpp",
                 "// Made by the entry: std::make_unique<OrdersController>(api), never here.\n"
                 "OrdersPage::OrdersPage(std::unique_ptr<OrdersController> controller)\n"
                 "    : m_controller{std::move(controller)}\n{\n}\n"),
           "velmora_restaurant/counter/ui/counter_dialog.h",
           "class CounterDialog : public QDialog\n{\n    std::unique_ptr<CounterController> m_counter;\n"
           "    MenuController& m_menu;\n    QPointer<KitchenController> m_kitchen;\n};\n"),
     []),
    ("a feature's entry that makes its controllers",
     added(BASE, "velmora_restaurant/menu/ui/menu_entry.cpp",
           "auto& menu = session.controllers.own(std::make_unique<MenuController>(*api));\n"), []),
    ("a ui folder's own helper named a controller",
     added(added(BASE, "velmora_restaurant/stock/ui/qty_controller.h",
                 "class QtyController : public QObject\n{\n};\n"),
           "velmora_restaurant/stock/ui/waste_dialog.cpp", "m_qty = new QtyController(QString(), this);\n"),
     []),
]


if __name__ == "__main__":
    sys.exit(script_cases.run(SCRIPT, CASES, script_cases.write_files))
