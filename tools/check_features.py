#!/usr/bin/env python3
"""Fails when the README's table of where each feature's pieces are no longer matches the tree, or a
source lies apart from its header.

    check_features.py SOURCE_ROOT

A newcomer finds a feature's record, API class, controller, screen and texts with one guess: the
README's table names them, and each lives in its feature's folder, in the layer that holds its kind
(domain/, data/, state/, ui/, l10n/), in the file named after it in snake case. Every feature of the
program has a row. A cell of "-" says the piece does not exist (its calls are handed in by the host).

A source lies beside its header: a .cpp of the program's libraries (the velmora_* folders) whose
header of the same name is found only in another folder was moved without it, and the header's
folder no longer tells where the code is.

A screen receives its controller: the feature's entry (its *_entry files, which make the controllers
of one restaurant and of the pages it opens) or a maker of the state layer makes it and hands it in.
No other source under a ui/ folder makes one (make_unique or make_shared of it, new of it) or holds
one by value in a header. The controllers are the classes named ...Controller declared outside the
ui/ folders; a ui folder's own helper of that name (a form field's typed text) is the widget's state.
"""

import os
import re
import sys

from program_files import program_files

# The features a row must exist for; "team (staff)" and "team (reviews)" both count for "team".
FEATURES = ("orders", "counter", "kitchen", "tables", "menu", "shop", "printing", "plans", "auth", "map",
            "stock", "finance", "team", "loyalty")
# The columns after the feature and its folder, with the layer each piece lives in.
PIECES = (("record", "domain"), ("API", "data"), ("controller", "state"), ("screen", "ui"), ("texts", "l10n"))
HEADING = "### Where each feature's pieces are"
NAME = re.compile(r"^`([A-Za-z_][A-Za-z0-9_]*)`$")


def snake(name):
    """The file name of a class or namespace: PosApi -> pos_api, orders_texts -> orders_texts."""
    return re.sub(r"(?<=[a-z0-9])(?=[A-Z])", "_", name).lower()


def rows(readme):
    """The table's rows under the heading, as lists of cells; None when the heading is missing."""
    lines = readme.splitlines()
    if HEADING not in lines:
        return None
    found = []
    for line in lines[lines.index(HEADING) + 1:]:
        if line.startswith("#"):
            break
        if not line.startswith("|") or set(line.replace("|", "").strip()) <= set("-: "):
            continue
        found.append([cell.strip() for cell in line.strip().strip("|").split("|")])
    return found[1:]  # the first row is the header


def declares(path, name):
    """Whether the header at `path` defines the class, struct or namespace `name`."""
    pattern = re.compile(r"^\s*(?:(?:class|struct)\s+%s\b(?![^;{]*;)|namespace\s+(?:velmora::)?%s\s*\{)"
                         % (re.escape(name), re.escape(name)), re.M)
    with open(path, encoding="utf-8") as text:
        return bool(pattern.search(text.read()))


def sources_apart(root):
    """The program's sources whose header of the same name lies only in other folders."""
    headers = {}
    sources = []
    for path in program_files(root):
        stem, extension = os.path.splitext(os.path.basename(path))
        if extension == ".h":
            headers.setdefault(stem, []).append(path)
        else:
            sources.append(path)
    faults = []
    for source in sorted(sources):
        stem = os.path.splitext(os.path.basename(source))[0]
        found = headers.get(stem, [])
        if found and not any(os.path.dirname(header) == os.path.dirname(source) for header in found):
            faults.append("%s lies apart from its header %s" % (source, " or ".join(sorted(found))))
    return faults


CONTROLLER_CLASS = re.compile(r"^\s*class\s+(\w+Controller)\b(?![^;{]*;)", re.M)
MAKES = re.compile(r"\bmake_(?:unique|shared)\s*<\s*(?:[\w:]*::)?(\w+Controller)\s*>"
                   r"|\bnew\s+(?:[\w:]*::)?(\w+Controller)\s*[({]")
HOLDS = re.compile(r"^\s*(?:(?:const|mutable)\s+)*(?:std::optional<\s*)?(?:[\w:]*::)?(\w+Controller)\s*>?"
                   r"\s+\w+\s*(?:\{[^};]*\})?\s*[;=]", re.M)
COMMENTS = re.compile(r"//[^\n]*|/\*.*?\*/", re.S)
ENTRY = re.compile(r"_entry\.(?:h|cpp)$")


def in_ui(path):
    return "ui" in path.split(os.sep)[:-1]


def screens_making_controllers(root):
    """The places where a source under a ui/ folder, other than a feature's entry, makes a controller."""
    files = program_files(root)
    texts = {}
    for path in files:
        with open(os.path.join(root, path), encoding="utf-8") as text:
            texts[path] = COMMENTS.sub("", text.read())
    controllers = set()
    for path in files:
        if path.endswith(".h") and not in_ui(path):
            controllers.update(CONTROLLER_CLASS.findall(texts[path]))
    faults = []
    for path in files:
        if not in_ui(path) or ENTRY.search(path):
            continue
        made = [a or b for a, b in MAKES.findall(texts[path])]
        held = HOLDS.findall(texts[path]) if path.endswith(".h") else []
        for name in sorted(set(made) & controllers):
            faults.append("%s makes the controller %s: its owner or its feature's state makes it and hands it in"
                          % (path, name))
        for name in sorted(set(held) & controllers):
            faults.append("%s holds the controller %s by value: the screen receives it, by reference or "
                          "std::unique_ptr" % (path, name))
    return faults


def problems(root):
    with open(os.path.join(root, "README.md"), encoding="utf-8") as text:
        table = rows(text.read())
    if table is None:
        return ["README.md has no section \"%s\"" % HEADING]
    faults = []
    covered = set()
    for cells in table:
        if len(cells) != 2 + len(PIECES):
            faults.append("row %r: %d cells, expected %d" % (cells[0], len(cells), 2 + len(PIECES)))
            continue
        feature, folder = cells[0], cells[1].strip("`").rstrip("/")
        covered.add(feature.split(" (")[0])
        if not os.path.isdir(os.path.join(root, folder)):
            faults.append("%s: no folder %s" % (feature, folder))
            continue
        for (piece, layer), cell in zip(PIECES, cells[2:]):
            if cell == "-":
                continue
            match = NAME.match(cell)
            if not match:
                faults.append("%s: the %s cell %r is not one name in backticks" % (feature, piece, cell))
                continue
            name = match.group(1)
            header = os.path.join(folder, layer, snake(name) + ".h")
            if not os.path.isfile(os.path.join(root, header)):
                faults.append("%s: the %s %s is not in %s" % (feature, piece, name, header))
            elif not declares(os.path.join(root, header), name):
                faults.append("%s: %s does not declare the %s %s" % (feature, header, piece, name))
    for feature in FEATURES:
        if feature not in covered:
            faults.append("the feature %s has no row" % feature)
    return faults + sources_apart(root) + screens_making_controllers(root)


def main():
    faults = problems(os.path.abspath(sys.argv[1]))
    for fault in faults:
        print(fault)
    if faults:
        print("%d place(s) where the features' pieces are not where the README, their headers and their layers say"
              % len(faults))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
