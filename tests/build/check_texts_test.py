#!/usr/bin/env python3
"""The text check on small trees: keys asked of a table that holds them pass, in every way the code asks
them; a key missing from the table, a key without one of its three texts, a key read from another
feature's table beneath or from another feature's code, and a key built from a prefix the table has no row
of fail with their message."""

import sys

import script_cases

SCRIPT = sys.argv[1]

WORDS = """namespace velmora::words {
inline constexpr UiText save{u"حفظ", u"Enregistrer", u"Save"};
}
"""
FAILURES = """namespace velmora {
namespace {
constexpr KeyedText kActionFailTable[] = {
    {u"err_network", {u"لا اتصال", u"Pas de connexion", u"No connection"}},
};
}
std::span<const KeyedText> actionFailTexts()
{
    return kActionFailTable;
}
}
"""


def table(name, rows, beneath="actionFailTexts()"):
    """A feature table class: its header and its source with `rows` (key -> texts or a word's name)."""
    header = "class %s : public LayeredTextTable\n{\npublic:\n    explicit %s(const QString& code);\n" \
             "    static std::span<const KeyedText> table();\n};\n" % (name, name)
    lines = []
    for key, texts in rows.items():
        value = texts if isinstance(texts, str) else "{%s}" % ", ".join('u"%s"' % text for text in texts)
        lines.append('    {u"%s", %s},' % (key, value))
    source = ("namespace {\n// Key -> Arabic, French, English.\nconstexpr KeyedText kRows[] = {\n%s\n};\n}\n"
              "%s::%s(const QString& code) : LayeredTextTable{kRows, %s, code} {}\n"
              "std::span<const KeyedText> %s::table()\n{\n    return kRows;\n}\n"
              % ("\n".join(lines), name, name, beneath, name))
    return header, source


def tree(counter_rows=None, counter_beneath="actionFailTexts()", screen=None, kitchen_screen=None):
    """A counter and a kitchen, each with its table and a screen asking keys of it."""
    counter_rows = counter_rows or {
        "pay": ("ادفع", "Payer", "Pay"),
        "table_n": ("طاولة {t}", "Table {t}", "Table {t}"),
        "status_open": ("مفتوح", "Ouvert", "Open"),
        "save": "words::save",
    }
    kitchen_rows = {"bump": ("تم", "Fini", "Bump"), "rush": ("عاجل", "Urgent", "Rush")}
    files = {
        "velmora_foundation/core/text/common_words.h": WORDS,
        "velmora_foundation/core/text/action_fail_text.cpp": FAILURES,
    }
    for folder, name, rows, beneath in (("counter", "PosStrings", counter_rows, counter_beneath),
                                        ("kitchen", "KitchenStrings", kitchen_rows, "actionFailTexts()")):
        header, source = table(name, rows, beneath)
        stem = "velmora_restaurant/%s/l10n/%s" % (folder, "pos_strings" if folder == "counter" else "kitchen_strings")
        files[stem + ".h"] = header
        files[stem + ".cpp"] = source
    files["velmora_restaurant/counter/ui/pos_page.cpp"] = screen or """
namespace {
QStringView labelKey(bool paying)
{
    return paying ? u"pay" : u"save";
}
}
void PosPage::rebuild(const QString& language)
{
    const PosStrings strings(language);
    m_pay->setText(strings(labelKey(m_paying)));
    m_table->setText(PosStrings(language)(QStringLiteral("table_n"), {{"t", "4"}}));
    m_status->setText(strings(QStringLiteral("status_") + m_status));
    m_error->setText(strings(u"err_network"));
    const auto row = [&](QStringView key) { m_rows->add(strings(key)); };
    row(u"save");
}
"""
    files["velmora_restaurant/kitchen/ui/ticket_card.cpp"] = kitchen_screen or """
void TicketCard::build(const KitchenStrings& strings)
{
    m_bump->setText(strings(u"bump"));
    for (const char16_t* key : {u"rush"})
        m_marks->add(strings.plain(key));
}
"""
    return files


def asking(line):
    """The counter's screen asking one more key, written as `line`."""
    return tree(screen="void PosPage::rebuild(const QString& language)\n{\n    const PosStrings strings(language);\n"
                       "    %s\n}\n" % line)


def with_accessor(key):
    """The counter's table with an accessor of its own asking `key`."""
    files = tree()
    header = "velmora_restaurant/counter/l10n/pos_strings.h"
    files[header] = files[header].replace("};\n", "    QString title() const { return t(u\"%s\"); }\n};\n" % key)
    return files


CASES = [
    ("every key in its table", tree(), []),
    ("a key asked but missing", asking('m_title->setText(strings(u"title"));'),
     ['velmora_restaurant/counter/ui/pos_page.cpp:4: PosStrings has no "title"']),
    ("a key the kitchen's table holds",
     asking('m_rush->setText(strings(u"rush"));'),
     ['PosStrings has no "rush" (found in KitchenStrings)']),
    ("a table's accessor asking a key it holds", with_accessor("pay"), []),
    ("a table's accessor asking a key it lacks", with_accessor("title"),
     ['velmora_restaurant/counter/l10n/pos_strings.h:6: PosStrings has no "title"']),
    ("a key returned by a function",
     asking('m_ready->setText(strings(readyKey()));\n}\nQStringView readyKey()\n{\n    return u"ready";'),
     ['PosStrings has no "ready"']),
    ("a key missing in one language",
     tree(counter_rows={"pay": ("ادفع", "", "Pay"), "table_n": ("طاولة {t}", "Table {t}", "Table {t}"),
                        "status_open": ("مفتوح", "Ouvert", "Open"), "save": "words::save"}),
     ['PosStrings has no French text for "pay"']),
    ("a key from a prefix without rows",
     tree(counter_rows={"pay": ("ادفع", "Payer", "Pay"), "table_n": ("طاولة {t}", "Table {t}", "Table {t}"),
                        "save": "words::save"}),
     ['PosStrings has no key starting "status_"']),
    ("another feature's table beneath",
     tree(counter_beneath="{KitchenStrings::table(), actionFailTexts()}"),
     ["PosStrings (velmora_restaurant/counter) reads the table of KitchenStrings (velmora_restaurant/kitchen)"]),
    ("a key read from another feature's table by its code",
     tree(kitchen_screen='void TicketCard::build(const QString& language)\n{\n'
                         '    m_pay->setText(PosStrings(language)(u"pay"));\n}\n'),
     ['velmora_restaurant/kitchen/ui/ticket_card.cpp:3: velmora_restaurant/kitchen reads "pay" from the table of '
      'PosStrings (velmora_restaurant/counter)']),
]


if __name__ == "__main__":
    sys.exit(script_cases.run(SCRIPT, CASES, script_cases.write_files))
