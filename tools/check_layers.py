#!/usr/bin/env python3
"""Fails when an include points the wrong way through the layers of the program.

    check_layers.py SOURCE_ROOT WIDGET_HEADER_DIR...

Inside every package, dependencies point one way: ui -> state -> data -> domain, and a record (domain) includes
no text table (l10n), its own package's or another's. A core library
(domain, data, state, l10n, and the foundation's core) never includes a screen or a widget header;
the foundation never includes a feature, no feature includes the shell; and the libraries built from the folders form no cycle.
Between packages (a top folder, or a feature folder of the restaurant; its core and ui count as one), includes only
point down the package order below, and the packages form no cycle. A new package must take its place in the order.
The widget headers are the names found in the given Qt include folders (QtWidgets, QtPrintSupport).
"""

import os
import re
import sys

PACKAGES = ("velmora_foundation", "velmora_restaurant", "velmora_auth", "velmora_plans", "velmora_map",
            "velmora_rewards", "velmora_push")
# The packages from the lowest to the highest: a package includes only packages before it. It follows
# the libraries each package links to in CMake. Printing stands below every feature that prints.
PACKAGE_ORDER = (
    "velmora_foundation",
    "velmora_auth",
    "velmora_map",
    "velmora_push",
    "velmora_rewards",
    "velmora_restaurant/menu",
    "velmora_restaurant/stock",
    "velmora_restaurant/printing",
    "velmora_restaurant/kitchen",
    "velmora_restaurant/counter",
    "velmora_restaurant/shop",
    "velmora_restaurant/orders",
    "velmora_restaurant/tables",
    "velmora_restaurant/team",
    "velmora_restaurant/loyalty",
    "velmora_plans",
    "velmora_restaurant/finance",
    "velmora_restaurant/shell",
)
# The counter is a feature, not a layer the others stand on: what these packages share with it lives
# below it (printing, the kitchen, the foundation) or comes through a link its entry gives, so none of
# them includes the counter, whatever the package order allows.
COUNTER = "velmora_restaurant/counter"
APART_FROM_THE_COUNTER = (
    "velmora_restaurant/kitchen",
    "velmora_restaurant/printing",
    "velmora_restaurant/orders",
    "velmora_restaurant/tables",
)
CORE_LAYERS = ("domain", "data", "state", "l10n", "core")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def unit(path):
    """(library, layer) of a source path relative to the root, or None outside the packages."""
    parts = path.split("/")
    if parts[0] not in PACKAGES or len(parts) < 3:
        return None
    if parts[0] == "velmora_foundation":
        return ("foundation_" + parts[1], parts[1])
    if parts[0] == "velmora_restaurant":
        if len(parts) < 4:
            return None
        feature, layer = parts[1], parts[2]
        if layer == "app":
            return ("app", "app")
        return (feature + ("_ui" if layer == "ui" else "_core"), layer)
    name = parts[0][len("velmora_"):]
    layer = parts[1]
    return (name + ("_ui" if layer == "ui" else "_core"), layer)


def package_of(path):
    """The package of a source path relative to the root, or None outside the packages."""
    parts = path.split("/")
    if parts[0] not in PACKAGES or len(parts) < 2:
        return None
    if parts[0] == "velmora_restaurant":
        return parts[0] + "/" + parts[1] if len(parts) > 2 else None
    return parts[0]


def package_problem(source, header):
    """Why the package of `source` may not include the package of `header`; None when it may."""
    src, inc = package_of(source), package_of(header)
    if src is None or inc is None or src == inc:
        return None
    for package in (src, inc):
        if package not in PACKAGE_ORDER:
            return "package %s has no place in the package order" % package
    if PACKAGE_ORDER.index(inc) > PACKAGE_ORDER.index(src):
        return "package %s includes the higher package %s" % (src, inc)
    return None


def counter_problem(source, header):
    """Why `source` may not include `header` of the counter; None when it may."""
    src = package_of(source)
    if package_of(header) == COUNTER and src in APART_FROM_THE_COUNTER:
        return "package %s includes the counter" % src
    return None


def cycles(edges, describe):
    """One fault for each cycle found through `edges` (node -> set of nodes)."""
    found = []
    state = {}

    def visit(node, trail):
        state[node] = 1
        for nxt in sorted(edges.get(node, ())):
            if state.get(nxt) == 1:
                cycle = trail[trail.index(nxt):] + [nxt] if nxt in trail else [node, nxt]
                found.append(describe + ": " + " -> ".join(cycle))
            elif nxt not in state:
                visit(nxt, trail + [nxt])
        state[node] = 2

    for node in sorted(edges):
        if node not in state:
            visit(node, [node])
    return found


def problem(source, header):
    """Why `source` may not include `header`, both relative to the root; None when it may."""
    src, inc = unit(source), unit(header)
    if src is None or inc is None:
        return None
    src_layer, inc_layer = src[1], inc[1]
    if source.startswith("velmora_foundation/") and not header.startswith("velmora_foundation/"):
        return "the foundation includes a feature"
    if header.startswith("velmora_restaurant/shell/") and not source.startswith("velmora_restaurant/shell/"):
        return "a feature includes the shell"
    if src_layer in CORE_LAYERS and inc_layer == "ui":
        return "a core library includes a screen"
    if src_layer == "domain" and inc_layer in ("data", "state"):
        return "a record includes its " + inc_layer + " layer"
    # Records hold data; their texts are made above them, from the record.
    if src_layer == "domain" and inc_layer == "l10n":
        return "a record includes a text table"
    if src_layer == "data" and inc_layer == "state":
        return "the data layer includes a controller"
    return None


def main():
    root = os.path.abspath(sys.argv[1])
    widget_headers = set()
    for folder in sys.argv[2:]:
        if os.path.isdir(folder):
            widget_headers.update(os.listdir(folder))
    faults = []
    edges = {}
    package_edges = {}
    for package in PACKAGES:
        for folder, _, names in os.walk(os.path.join(root, package)):
            for name in sorted(names):
                if not name.endswith((".h", ".cpp")):
                    continue
                source = os.path.relpath(os.path.join(folder, name), root)
                src = unit(source)
                with open(os.path.join(root, source), encoding="utf-8") as text:
                    for number, line in enumerate(text, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        kind, header = match.groups()
                        where = "%s:%d: %s" % (source, number, header)
                        if kind == "<":
                            base = header.split("/")[-1]
                            if src and src[1] in CORE_LAYERS and (base in widget_headers or
                                                                   header.startswith(("QtWidgets/", "QtPrintSupport/"))):
                                faults.append(where + ": a core library includes a widget header")
                            continue
                        for why in (problem(source, header), package_problem(source, header),
                                    counter_problem(source, header)):
                            if why:
                                faults.append(where + ": " + why)
                        src_package, inc_package = package_of(source), package_of(header)
                        if src_package and inc_package and src_package != inc_package:
                            package_edges.setdefault(src_package, set()).add(inc_package)
                        inc = unit(header)
                        if src and inc and src[0] != inc[0]:
                            edges.setdefault(src[0], set()).add(inc[0])
    faults += cycles(edges, "libraries include each other")
    faults += cycles(package_edges, "packages include each other")
    for fault in faults:
        print(fault)
    if faults:
        print("%d include(s) against the layers" % len(faults))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
