#!/usr/bin/env python3
"""The layer check on small source trees: includes down the package order pass; an include up the
order, a cycle between packages, a record that includes a text table and a package without a place in the order
fail with their message."""

import sys

import script_cases

SCRIPT = sys.argv[1]

# (name, {file: [included headers]}, expected messages; none means the tree passes)
CASES = [
    ("down the order",
     {"velmora_restaurant/counter/state/a.cpp": ["velmora_restaurant/printing/state/queue.h",
                                                 "velmora_foundation/core/text.h"],
      "velmora_restaurant/printing/ui/b.cpp": ["velmora_restaurant/printing/state/queue.h"],
      "velmora_restaurant/printing/state/queue.h": [],
      "velmora_foundation/core/text.h": []},
     []),
    ("printing includes a feature above it",
     {"velmora_restaurant/printing/domain/doc.cpp": ["velmora_restaurant/counter/l10n/texts.h"],
      "velmora_restaurant/counter/l10n/texts.h": []},
     ["package velmora_restaurant/printing includes the higher package velmora_restaurant/counter",
      "package velmora_restaurant/printing includes the counter"]),
    ("the kitchen includes the counter",
     {"velmora_restaurant/kitchen/ui/page.cpp": ["velmora_restaurant/counter/ui/snack.h"],
      "velmora_restaurant/counter/ui/snack.h": []},
     ["package velmora_restaurant/kitchen includes the counter"]),
    ("the tables include the counter, though below them",
     {"velmora_restaurant/tables/ui/order.cpp": ["velmora_restaurant/counter/ui/options.h"],
      "velmora_restaurant/counter/ui/options.h": []},
     ["package velmora_restaurant/tables includes the counter"]),
    ("the orders include the counter, though below them",
     {"velmora_restaurant/orders/state/accept.cpp": ["velmora_restaurant/counter/state/print.h"],
      "velmora_restaurant/counter/state/print.h": []},
     ["package velmora_restaurant/orders includes the counter"]),
    ("two packages include each other",
     {"velmora_restaurant/orders/ui/a.cpp": ["velmora_restaurant/printing/ui/b.h"],
      "velmora_restaurant/printing/ui/b.h": [],
      "velmora_restaurant/printing/state/c.cpp": ["velmora_restaurant/orders/data/d.h"],
      "velmora_restaurant/orders/data/d.h": []},
     ["packages include each other: velmora_restaurant/orders -> velmora_restaurant/printing -> "
      "velmora_restaurant/orders"]),
    ("texts made from a record",
     {"velmora_restaurant/orders/l10n/receipt.cpp": ["velmora_restaurant/orders/domain/order.h"],
      "velmora_restaurant/orders/domain/order.h": []},
     []),
    ("records include text tables",
     {"velmora_restaurant/orders/domain/reason.cpp": ["velmora_restaurant/orders/l10n/texts.h"],
      "velmora_restaurant/orders/l10n/texts.h": [],
      "velmora_rewards/domain/account.cpp": ["velmora_foundation/core/text.h", "velmora_rewards/l10n/strings.h"],
      "velmora_rewards/l10n/strings.h": [],
      "velmora_foundation/core/text.h": []},
     ["velmora_restaurant/orders/domain/reason.cpp:1: velmora_restaurant/orders/l10n/texts.h: a record includes a "
      "text table",
      "velmora_rewards/domain/account.cpp:2: velmora_rewards/l10n/strings.h: a record includes a text table"]),
    ("a package without a place",
     {"velmora_restaurant/reviews/state/a.cpp": ["velmora_restaurant/menu/domain/item.h"],
      "velmora_restaurant/menu/domain/item.h": []},
     ["package velmora_restaurant/reviews has no place in the package order"]),
]


def write(root, files):
    for path, includes in files.items():
        script_cases.write_file(root, path, "".join('#include "%s"\n' % header for header in includes))


if __name__ == "__main__":
    sys.exit(script_cases.run(SCRIPT, CASES, write))
