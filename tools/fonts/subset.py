#!/usr/bin/env python3
"""Writes a font cut down to the characters the game can draw with it: every
character in the game's code and data (folders or files), and printable
ASCII and Latin-1 as a margin (for names and numbers made at run time). Outlines, hinting, metrics
and layout tables of the kept glyphs go over unchanged, so text is drawn
exactly as with the whole font.
  subset.py SRC OUT TEXT_DIR_OR_FILE...
"""
import os
import sys

from fontTools import subset

TEXT_FILES = (".cpp", ".h", ".txt", ".json", ".plist", ".md")


def characters(dirs):
    chars = set(range(0x20, 0x7F)) | set(range(0xA0, 0x100))
    paths = []
    for d in dirs:
        if os.path.isfile(d):
            paths.append(d)
        for root, _, files in os.walk(d):
            paths += [os.path.join(root, f) for f in files if f.endswith(TEXT_FILES)]
    for p in paths:
        with open(p, encoding="utf-8", errors="ignore") as t:
            chars.update(ord(c) for c in t.read() if ord(c) >= 0x20 and c != "\ufeff")
    return chars


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    src, out, dirs = sys.argv[1], sys.argv[2], sys.argv[3:]
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.legacy_kern = True
    options.notdef_outline = True
    options.glyph_names = True
    options.drop_tables = ["FFTM"]  # a font editor's time stamps, nothing drawn
    options.recalc_timestamp = False
    font = subset.load_font(src, options)
    s = subset.Subsetter(options)
    s.populate(unicodes=characters(dirs))
    s.subset(font)
    tmp = out + ".tmp"
    subset.save_font(font, tmp, options)
    os.replace(tmp, out)


if __name__ == "__main__":
    main()
