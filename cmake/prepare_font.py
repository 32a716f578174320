"""prepare_font.py IN.woff2 OUT.ttf [MORE.woff2 ...]

Decodes a WOFF2 font into the plain TrueType file it wraps, so that the program loads its fonts
without decompressing them at every start; merges into it the other subsets of the same typeface
and weight given after OUT (the web packages split a typeface by script, and a family split over
two files is one Qt draws from only one of them); and adds the characters the program writes
between letters that the web subsets leave out. Without them Qt looks for each one in the system's fonts
and loads a fallback font at every size that shows an amount or a right-to-left sentence with a
number in it. Needs fontTools and its Brotli module."""
import io
import sys

from fontTools.merge import Merger
from fontTools.ttLib import TTFont
from fontTools.ttLib.tables._g_l_y_f import Glyph

# Invisible controls, drawn as nothing and taking no room: the combining grapheme joiner (the
# program's text widget ends each left-to-right piece with one), the Arabic letter mark, zero-width
# space, non-joiner and joiner, the left-to-right and right-to-left marks, the embeddings and
# overrides, the word joiner, the isolates and the byte order mark.
INVISIBLE = [0x034F, 0x061C, 0x200B, 0x200C, 0x200D, 0x200E, 0x200F, *range(0x202A, 0x202F), 0x2060,
             *range(0x2066, 0x206A), 0xFEFF]
# The narrow no-break space that groups the digits of amounts: a sixth of the em, the thin space of
# the usual type scale, as wide as the fallback font drew it.
NARROW_NO_BREAK_SPACE = 0x202F


def add_blank(font, codepoint, advance):
    """Maps `codepoint` to a new empty glyph `advance` units wide, unless the font has it."""
    cmaps = [table for table in font["cmap"].tables if table.isUnicode()]
    if not cmaps or any(codepoint in table.cmap for table in cmaps):
        return
    order = font.getGlyphOrder()
    name = "uni%04X" % codepoint
    while name in order:
        name += ".blank"
    font["glyf"][name] = Glyph()
    if name not in order:
        order.append(name)
    font.setGlyphOrder(order)
    font["hmtx"][name] = (advance, 0)
    for table in cmaps:
        if table.format != 4 or codepoint <= 0xFFFF:
            table.cmap[codepoint] = name


def decoded(source):
    """The TrueType file a WOFF2 file wraps, in memory."""
    font = TTFont(source)
    font.flavor = None
    data = io.BytesIO()
    font.save(data)
    data.seek(0)
    return data


def main(source, target, *subsets):
    if subsets:
        font = Merger().merge([decoded(path) for path in (source, *subsets)])
    else:
        font = TTFont(source)
    font.flavor = None
    if "glyf" in font:
        for codepoint in INVISIBLE:
            add_blank(font, codepoint, 0)
        add_blank(font, NARROW_NO_BREAK_SPACE, font["head"].unitsPerEm // 6)
        font["OS/2"].updateFirstAndLastCharIndex(font)
    font.save(target)


if __name__ == "__main__":
    main(*sys.argv[1:])
