#!/usr/bin/env python3
"""Fails when the code asks a text table for a key that the table lacks in Arabic, French or English,
or when a feature's table reads the table of another feature.

    check_texts.py SOURCE_ROOT

A text table read by key is a class of a package's l10n/ folder with `static std::span<const KeyedText>
table()`; its rows are the constant array that table() returns. A key missing from the table shows the
raw key to staff, and a text left empty shows nothing, so every key the code asks must have its three
texts in the table itself. A table may lay the foundation's shared tables beneath its own (the
failures' texts), never another feature's: a feature's screens must not change when another feature
edits its words.

The check reads the sources as written rather than watching a run, so every path counts, also those no
test takes. A key is asked where a table object is called with it:
    strings(u"key")   t.t(u"key")   PosStrings(code)(u"key")   PosStrings::of(locale).plain("key")
where the object is a variable, member or parameter of the table's class, or made on the spot, and where
the table's own accessors call t(u"key") on themselves. The key
is a string literal (u"key", "key", QStringLiteral("key")), either side of a "? :", a variable set from
such a key in the same file, or the call of a function whose returns are such keys. A function that
takes the generic `const LayeredTextTable&` asks its keys of every table its callers hand it. A key
built at run time from a prefix and a code is checked by its prefix: the table must hold rows that start
with it.
"""

import os
import re
import sys

from program_files import program_files

LANGUAGES = ("Arabic", "French", "English")
FOUNDATION = "velmora_foundation"
GENERIC = "LayeredTextTable"
STRING = r'(?:u8|u|U|L)?"(?:[^"\\\n]|\\.)*"'
READERS = ("t", "text", "plain")


def strip_comments(text):
    """The text with its comments blanked (newlines kept, so positions keep their lines)."""
    out = []
    i = 0
    n = len(text)
    while i < n:
        c = text[i]
        if c == '"' or c == "'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(text[i:j + 1])
            i = j + 1
        elif text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


def outside_strings(text, start=0):
    """(index, character, depth) of each character of `text` from `start` that is outside string literals;
    the depth counts the brackets open before it, a closing bracket taking the depth inside it."""
    depth = 0
    i = start
    while i < len(text):
        c = text[i]
        if c == '"':
            i += 1
            while i < len(text) and text[i] != '"':
                i += 2 if text[i] == "\\" else 1
        elif c in "({[":
            depth += 1
            yield i, c, depth
        elif c in ")}]":
            yield i, c, depth
            depth -= 1
        else:
            yield i, c, depth
        i += 1


def closing(text, start):
    """The index just after the bracket that closes the one at `start`, skipping string literals."""
    for i, c, depth in outside_strings(text, start):
        if c in ")}]" and depth == 1:
            return i + 1
    return len(text)


def split_top(text, separator=","):
    """`text` cut at each `separator` that is outside brackets and string literals."""
    parts = []
    last = 0
    for i, c, depth in outside_strings(text):
        if c == separator and depth == 0:
            parts.append(text[last:i])
            last = i + 1
    parts.append(text[last:])
    return [part.strip() for part in parts]


def ternary(expression):
    """The two branches of `c ? a : b` at the top level (b may hold further "? :"), or None."""
    question = None
    nested = 0
    for i, c, depth in outside_strings(expression):
        if depth != 0:
            continue
        if c == "?":
            if question is None:
                question = i
            else:
                nested += 1
        elif c == ":" and question is not None and "::" not in expression[i - 1:i + 2]:
            if nested == 0:
                return expression[question + 1:i], expression[i + 1:]
            nested -= 1
    return None


def literal_text(expression):
    """The text of one or more adjacent string literals, or None when `expression` is anything else."""
    expression = expression.strip()
    pieces = re.findall(STRING, expression)
    if not pieces or re.sub(STRING, "", expression).strip():
        return None
    return "".join(piece[piece.index('"') + 1:-1] for piece in pieces)


def line_of(text, position):
    return text.count("\n", 0, position) + 1


def feature_of(path):
    """The feature of a file: velmora_restaurant/<feature>, or the package (velmora_rewards, velmora_foundation)."""
    parts = path.split("/")
    return "/".join(parts[:2]) if parts[0] == "velmora_restaurant" else parts[0]


class Source:
    def __init__(self, root, path):
        self.path = path
        with open(os.path.join(root, path), encoding="utf-8") as f:
            self.text = strip_comments(f.read())
        self.feature = feature_of(path)


class Table:
    def __init__(self, name, source):
        self.name = name
        self.source = source
        self.rows = {}  # key -> (ar, fr, en); None for a row whose texts are named elsewhere and not found
        self.beneath = []  # (table name or function, feature, rows)


def read_sources(root):
    return {path: Source(root, path) for path in program_files(root)}


def named_texts(sources):
    """Every `UiText NAME{ar, fr, en}` constant by name (also as words::NAME for the shared words)."""
    found = {}
    for source in sources.values():
        for match in re.finditer(r"\bUiText\s+(\w+)\s*\{", source.text):
            body = source.text[match.end() - 1:closing(source.text, match.end() - 1)]
            texts = [literal_text(part) for part in split_top(body[1:-1])]
            if len(texts) == 3 and None not in texts:
                found[match.group(1)] = tuple(texts)
                if source.path.endswith("common_words.h"):
                    found["words::" + match.group(1)] = tuple(texts)
    return found


def array_rows(sources, files, array, texts):
    """The rows of the KeyedText array `array` defined in one of `files`."""
    for path in files:
        source = sources.get(path)
        if not source:
            continue
        name = re.escape(array)
        match = re.search(r"(?:\bKeyedText\s+%s\s*\[\s*\]\s*=?\s*"
                          r"|\bstd::array\s*(?:<\s*KeyedText\s*,\s*\d+\s*>)?\s*%s\s*)\{" % (name, name), source.text)
        if not match:
            continue
        body = source.text[match.end() - 1:closing(source.text, match.end() - 1)][1:-1].strip()
        if body.startswith("{") and closing(body, 0) == len(body):
            body = body[1:-1]  # std::array<KeyedText, n> name{{ rows }}
        rows = {}
        for row in split_top(body):
            row = re.sub(r"^KeyedText\s*", "", row)
            if not row.startswith("{"):
                continue
            parts = split_top(row.strip()[1:-1])
            key = literal_text(parts[0]) if parts else None
            if key is None or len(parts) < 2:
                continue
            value = ",".join(parts[1:]).strip()
            if value.startswith("{"):
                row_texts = [literal_text(part) for part in split_top(value[1:-1])]
                rows[key] = tuple(row_texts) if len(row_texts) == 3 and None not in row_texts else None
            else:
                rows[key] = texts.get(re.sub(r"^velmora::", "", value))
        return rows
    return None


def stem_files(path):
    stem = os.path.splitext(path)[0]
    return [stem + ".h", stem + ".cpp"]


def find_tables(sources):
    """Every table read by key, by class name."""
    texts = named_texts(sources)
    tables = {}
    for source in sources.values():
        if not re.search(r"/l10n/|^velmora_foundation/core/text/", source.path) or not source.path.endswith(".h"):
            continue
        for match in re.finditer(r"static\s+std::span<const\s+KeyedText>\s+table\s*\(\s*\)", source.text):
            classes = [m for m in re.finditer(r"\b(?:class|struct)\s+(\w+)[^;{]*\{", source.text)
                       if m.start() < match.start()]
            if not classes:
                continue
            name = classes[-1].group(1)
            inline = re.match(r"\s*\{\s*return\s+(\w+)\s*;", source.text[match.end():])
            array = inline.group(1) if inline else None
            files = stem_files(source.path)
            if not array:
                cpp = sources.get(files[1])
                defined = cpp and re.search(r"\b%s::table\s*\(\s*\)\s*\{\s*return\s+(\w+)\s*;" % name, cpp.text)
                array = defined.group(1) if defined else None
            rows = array_rows(sources, files, array, texts) if array else None
            if rows is None:
                continue
            table = Table(name, source)
            table.rows = rows
            tables[name] = table
    for table in tables.values():
        for path in stem_files(table.source.path):
            source = sources.get(path)
            layered = source and re.search(r"\b%s\s*\{" % GENERIC, source.text)
            if not layered:
                continue
            arguments = split_top(source.text[layered.end():closing(source.text, layered.end() - 1) - 1])
            shared = arguments[1] if len(arguments) > 2 else ""
            items = split_top(shared[1:-1]) if shared.startswith("{") else [shared]
            for item in items:
                other = re.match(r"(\w+)::table\s*\(\s*\)$", item)
                if other and other.group(1) in tables:
                    below = tables[other.group(1)]
                    table.beneath.append((below.name, below.source.feature, below.rows))
                    continue
                function = re.match(r"(\w+)\s*\(\s*\)$", item)
                if function:
                    for holder in sources.values():
                        defined = re.search(r"\b%s\s*\(\s*\)\s*\{\s*return\s+(\w+)\s*;" % function.group(1),
                                            holder.text)
                        if defined:
                            rows = array_rows(sources, [holder.path], defined.group(1), texts) or {}
                            table.beneath.append((function.group(1) + "()", holder.feature, rows))
                            break
    return tables


def functions_named(sources, name, near):
    """The bodies of the functions called `name` (a qualified name matches its last part): those of the
    file `near`, else of its feature, else of any file."""
    pattern = re.compile(r"\b%s\s*\(" % re.escape(name))
    for chosen in ([sources[near]], [s for s in sources.values() if s.feature == sources[near].feature],
                   list(sources.values())):
        bodies = bodies_of(chosen, pattern)
        if bodies:
            return bodies
    return []


def bodies_of(chosen, pattern):
    bodies = []
    for source in chosen:
        if pattern.search(source.text) is None:
            continue
        for match in pattern.finditer(source.text):
            end = closing(source.text, match.end() - 1)
            after = re.match(r"\s*(?:const\s*)?(?:noexcept\s*)?(?:->\s*[\w:<>]+\s*)?\{", source.text[end:])
            before = source.text[max(0, match.start() - 2):match.start()]
            if after and not before.endswith((".", ">")):
                open_at = end + after.end() - 1
                bodies.append((source.path, source.text[open_at:closing(source.text, open_at)]))
    return bodies


class Resolver:
    """The keys an expression can stand for: literals, both sides of a "? :", a variable set from keys,
    the returns of a function."""

    def __init__(self, sources):
        self.sources = sources
        self.returns = {}

    def keys(self, expression, text, position, near, depth=0):
        expression = expression.strip()
        if depth > 4 or not expression:
            return set()
        while expression.startswith("(") and closing(expression, 0) == len(expression):
            expression = expression[1:-1].strip()
        wrapped = re.match(r"^(?:QStringLiteral|QLatin1String|QLatin1StringView|QStringView|QString|"
                           r"QString::fromLatin1|QString::fromUtf8)\s*[({]", expression)
        if wrapped and closing(expression, wrapped.end() - 1) == len(expression):
            expression = expression[wrapped.end():-1].strip()
        branches = ternary(expression)
        if branches:
            return self.keys(branches[0], text, position, near, depth + 1) | self.keys(branches[1], text, position,
                                                                                     near, depth + 1)
        argued = re.match(r"^(?:QStringLiteral\s*\(\s*)?(%s)\s*\)?\s*\.\s*arg\s*\(" % STRING, expression)
        if argued and "%1" in argued.group(1):
            return {literal_text(argued.group(1)).split("%1")[0] + "*"}
        prefix = re.match(r"^(%s|QStringLiteral\s*\(\s*%s\s*\))\s*\+" % (STRING, STRING), expression)
        if prefix:
            start = self.keys(prefix.group(1), text, position, near, depth + 1)
            return {key + "*" for key in start}
        literal = literal_text(expression)
        if literal is not None:
            return {literal}
        if re.match(r"^[A-Za-z_]\w*$", expression):
            return self.variable(expression, text, position, near, depth)
        listed = re.match(r"^([A-Za-z_]\w*)\s*(?:\[[^\]]*\]|\.\s*\w+)$", expression)
        if listed:
            return self.variable(listed.group(1), text, position, near, depth)
        call = re.match(r"^(?:[\w:]+::|[\w.]+(?:\.|->))?(\w+)\s*\(", expression)
        if call and closing(expression, call.end() - 1) == len(expression):
            return self.function(call.group(1), near, depth)
        return set()

    def variable(self, name, text, position, near, depth):
        before = text[:position]
        places = []
        for pattern, kind in ((r"\b%s\s*(?:\[\s*\])?\s*(?:=(?!=)\s*([^;]+);|\{([^;]+)\}\s*;)", "set"),
                              (r"\bfor\s*\([^;:()]*\b%s\s*:\s*([^;]+?)\)\s*\{?\s*\n", "range"),
                              (r"[(,]\s*(?:const\s+)?[\w:<>]+\s*[*&]?\s*\b%s\s*(?=[,)=])", "parameter")):
            for match in re.finditer(pattern % re.escape(name), before):
                places.append((match.start(), kind, match))
        if not places:
            return set()
        _, kind, match = max(places, key=lambda place: place[0])
        if kind == "set":
            value = match.group(1) or match.group(2)
            if value.strip().startswith("{"):
                return self.listed(value)
            found = self.keys(value, text, match.start(), near, depth + 1)
            return found or self.listed(value)
        if kind == "range":
            value = match.group(1).strip()
            if value.startswith("{"):
                return self.listed(value)
            return self.variable(value, text, match.start(), near, depth + 1) if re.match(r"^\w+$", value) else set()
        return self.parameter(name, text, match.start(), near, depth)

    def listed(self, value):
        """Every literal of a list of keys (or of rows holding one)."""
        return {literal_text(piece) for piece in re.findall(STRING, value)}

    def parameter(self, name, text, position, near, depth):
        """The keys handed to the parameter `name` at the calls, in this file, of the lambda or function
        whose parameter list holds `position`."""
        i = open_before(text, position + 1)
        if i < 0:
            return set()
        parameters = split_top(text[i + 1:closing(text, i) - 1])
        index = next((n for n, parameter in enumerate(parameters) if re.search(r"\b%s\s*(?:=.*)?$" % name,
                                                                                parameter)), None)
        head = text[:i].rstrip()
        callable_name = re.search(r"\b(\w+)\s*=\s*\[[^\]]*\]$", head) or re.search(r"(\w+)$", head)
        if index is None or not callable_name:
            return set()
        found = set()
        for call in re.finditer(r"(?<![\w.>:])%s\s*\(" % callable_name.group(1), text):
            if call.start() <= i <= call.end():
                continue
            arguments = split_top(text[call.end():closing(text, call.end() - 1) - 1])
            if index < len(arguments):
                found |= self.keys(arguments[index], text, call.start(), near, depth + 1)
        return found

    def function(self, name, near, depth):
        if (name, near) in self.returns:
            return self.returns[(name, near)]
        self.returns[(name, near)] = set()
        found = set()
        for holder, body in functions_named(self.sources, name, near):
            for match in re.finditer(r"\breturn\s+([^;]+);", body):
                found |= self.keys(match.group(1), body, match.start(), holder, depth + 1)
        self.returns[(name, near)] = found
        return found


def bindings(source, header, classes):
    """(position, name, class) of every variable, member and parameter of a table class in `source`, the
    members of its header first (position -1)."""
    found = []
    names = "|".join(sorted(classes))
    declaration = re.compile(r"\b(%s)\b\s*(?:const\s*)?&?\s*(\w+)\s*(?=[({=;,)\[])" % names)
    made = re.compile(r"\bauto\s*&?\s*(\w+)\s*=\s*(%s)\b" % names)
    for text, at_start in ((header.text if header else "", True), (source.text, False)):
        for match in declaration.finditer(text):
            if match.group(2) in ("of", "table", "operator") or match.group(2) == match.group(1):
                continue
            found.append((-1 if at_start else match.start(), match.group(2), match.group(1), match.end()))
        for match in made.finditer(text):
            found.append((-1 if at_start else match.start(), match.group(1), match.group(2), match.end()))
    return sorted(found)


def open_before(text, position):
    """The index of the "(" left open before `position`, or -1."""
    depth = 0
    for i in range(position - 1, -1, -1):
        if text[i] == ")":
            depth += 1
        elif text[i] == "(":
            if depth == 0:
                return i
            depth -= 1
    return -1


def enclosing_function(text, position):
    """The name of the function whose parameter list holds `position`."""
    at = open_before(text, position)
    name = re.search(r"(\w+)\s*$", text[:at]) if at >= 0 else None
    return name.group(1) if name else None


def first_argument(text, open_at):
    end = closing(text, open_at)
    arguments = split_top(text[open_at + 1:end - 1])
    return arguments[0] if arguments else ""


def owner_of(bound, name, position):
    """The table bound to `name` at `position` in a source, with where it was bound; None if none is."""
    chosen = None
    for start, bound_name, table, _ in bound:
        if bound_name == name and start <= position:
            chosen = (table, start)
    return chosen


def asks(sources, tables):
    """{class: {key: [where]}} of every key asked of a table, and {generic function: {key: [where]}}."""
    resolver = Resolver(sources)
    classes = set(tables) | {GENERIC}
    asked = {}
    generic = {}
    handed = []  # (function, argument, source path, binding list, position)

    def ask(owner, expression, source, position, store):
        for key in resolver.keys(expression, source.text, position, source.path):
            where = "%s:%d" % (source.path, line_of(source.text, position))
            store.setdefault(owner, {}).setdefault(key, []).append(where)

    for source in sources.values():
        header = sources.get(stem_files(source.path)[0]) if source.path.endswith(".cpp") else None
        bound = bindings(source, header, classes)
        if not bound and not any(name in source.text for name in classes):
            continue
        text = source.text
        declared_at = {end for _, _, _, end in bound}

        names = sorted({name for _, name, _, _ in bound})
        if names:
            call = re.compile(r"(?<![\w.>:])(%s)\s*(?:\.\s*(%s)\s*)?\(" % ("|".join(map(re.escape, names)),
                                                                          "|".join(READERS)))
            for match in call.finditer(text):
                if match.start(1) + len(match.group(1)) in declared_at or match.end() - 1 in declared_at:
                    continue
                found = owner_of(bound, match.group(1), match.start())
                if not found:
                    continue
                table, start = found
                argument = first_argument(text, match.end() - 1)
                if table == GENERIC:
                    function = enclosing_function(text, start) if start >= 0 else None
                    if function:
                        ask(function, argument, source, match.start(), generic)
                else:
                    ask(table, argument, source, match.start(), asked)
        made = re.compile(r"\b(%s)\s*(?:::of\s*)?[({]" % "|".join(sorted(tables)))
        for match in made.finditer(text):
            end = closing(text, match.end() - 1)
            reader = re.match(r"\s*(?:\.\s*(?:%s)\s*)?\(" % "|".join(READERS), text[end:])
            if reader:
                ask(match.group(1), first_argument(text, end + reader.end() - 1), source, match.start(), asked)
        handed.append((source, bound))

    # A table's own accessors (`QString title() const { return t(u"title"); }`) ask it directly.
    own_call = re.compile(r"(?<![\w.>:])(?:%s)\s*\(\s*(?:u?\"|QStringLiteral\s*\()" % "|".join(READERS))
    for name, table in tables.items():
        for path in stem_files(table.source.path):
            source = sources.get(path)
            if not source:
                continue
            for match in own_call.finditer(source.text):
                opened = source.text.index("(", match.start())
                ask(name, first_argument(source.text, opened), source, match.start(), asked)

    # A generic function's keys go to every table its callers hand it, through generic callers too.
    for _ in range(4):
        for source, bound in handed:
            for function in list(generic):
                for match in re.finditer(r"(?<![\w.])%s\s*\(" % re.escape(function), source.text):
                    for argument in split_top(source.text[match.end():closing(source.text, match.end() - 1) - 1]):
                        target = None
                        made = re.match(r"^(\w+)\s*(?:::of\s*)?[({]", argument)
                        if made and made.group(1) in tables:
                            target = (asked, made.group(1))
                        elif re.match(r"^\w+$", argument):
                            found = owner_of(bound, argument, match.start())
                            if found and found[0] == GENERIC:
                                caller = enclosing_function(source.text, found[1]) if found[1] >= 0 else None
                                if caller and caller != function:
                                    target = (generic, caller)
                            elif found:
                                target = (asked, found[0])
                        if target:
                            store, owner = target
                            for key, places in generic[function].items():
                                known = store.setdefault(owner, {}).setdefault(key, [])
                                known += [place for place in places if place not in known]
    return asked


def faults(root):
    sources = read_sources(root)
    tables = find_tables(sources)
    found = []
    for table in sorted(tables.values(), key=lambda t: t.name):
        for name, feature, _ in table.beneath:
            if feature != FOUNDATION and feature != table.source.feature:
                found.append("%s (%s) reads the table of %s (%s) beneath its own"
                             % (table.name, table.source.feature, name, feature))
    every = [(other.name, other.rows) for other in tables.values()]
    every += [(below, rows) for other in tables.values() for below, _, rows in other.beneath if below.endswith("()")]
    for name, keys in sorted(asks(sources, tables).items()):
        table = tables[name]
        own = [table.rows] + [rows for _, feature, rows in table.beneath if feature == FOUNDATION]
        for key, places in sorted(keys.items()):
            for place in places:
                feature = feature_of(place.split(":")[0])
                if feature not in (FOUNDATION, table.source.feature):
                    found.append("%s: %s reads \"%s\" from the table of %s (%s)"
                                 % (place, feature, key, name, table.source.feature))
            where = places[0] + (" and %d more" % (len(places) - 1) if len(places) > 1 else "")
            if key.endswith("*"):
                # A key built from a prefix and a code: the table must hold the prefix's rows itself.
                prefix = key[:-1]
                if not any(row.startswith(prefix) for rows in own for row in rows):
                    elsewhere = sorted({other for other, rows in every if any(row.startswith(prefix) for row in rows)})
                    note = " (found in %s)" % ", ".join(elsewhere) if elsewhere else ""
                    found.append("%s: %s has no key starting \"%s\"%s" % (where, name, prefix, note))
                continue
            holding = [rows for rows in own if key in rows]
            if not holding:
                elsewhere = sorted({other for other, rows in every if key in rows})
                note = " (found in %s)" % ", ".join(elsewhere) if elsewhere else ""
                found.append("%s: %s has no \"%s\"%s" % (where, name, key, note))
                continue
            texts = holding[0][key]
            for language, text in zip(LANGUAGES, texts or ()):
                if not text.strip():
                    found.append("%s: %s has no %s text for \"%s\"" % (where, name, language, key))
    return found


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    found = faults(sys.argv[1])
    for fault in found:
        print(fault)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
