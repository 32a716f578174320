#!/usr/bin/env python3
"""Fails when an include points the wrong way through the layers of the program.

    check_layers.py SOURCE_ROOT WIDGET_HEADER_DIR...

Inside every package, dependencies point one way: ui -> state -> data -> domain. A core library
(domain, data, state, l10n, and the foundation's core) never includes a screen or a widget header;
the foundation never includes a feature, no feature includes the shell; and the libraries built from the folders form no cycle.
The widget headers are the names found in the given Qt include folders (QtWidgets, QtPrintSupport).
"""

import os
import re
import sys

PACKAGES = ("velmora_foundation", "velmora_restaurant", "velmora_auth", "velmora_plans", "velmora_map",
            "velmora_rewards", "velmora_push")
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
    parts = path.split("/")
    if parts[0] == "velmora_restaurant" and len(parts) > 1:
        return parts[0] + "/" + parts[1]
    return parts[0]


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
                        why = problem(source, header)
                        if why:
                            faults.append(where + ": " + why)
                        inc = unit(header)
                        if src and inc and src[0] != inc[0]:
                            edges.setdefault(src[0], set()).add(inc[0])
    # No cycle among the libraries.
    state = {}

    def visit(node, trail):
        state[node] = 1
        for nxt in sorted(edges.get(node, ())):
            if state.get(nxt) == 1:
                cycle = trail[trail.index(nxt):] + [nxt] if nxt in trail else [node, nxt]
                faults.append("libraries include each other: " + " -> ".join(cycle))
            elif nxt not in state:
                visit(nxt, trail + [nxt])
        state[node] = 2

    for node in sorted(edges):
        if node not in state:
            visit(node, [node])
    for fault in faults:
        print(fault)
    if faults:
        print("%d include(s) against the layers" % len(faults))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
