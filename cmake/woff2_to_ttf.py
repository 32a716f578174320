"""woff2_to_ttf.py IN.woff2 OUT.ttf

Decodes a WOFF2 font into the plain TrueType file it wraps, so that the program loads its fonts
without decompressing them at every start. Needs fontTools and its Brotli module."""
import sys

from fontTools.ttLib import TTFont


def main(source, target):
    font = TTFont(source)
    font.flavor = None
    font.save(target)


if __name__ == "__main__":
    main(*sys.argv[1:])
