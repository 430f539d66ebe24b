#!/usr/bin/env python3
"""Every generated asset is one the game can open. A file that no
play-through opens (it is not in the scene asset list) must still be named by
the code: a string literal equal to it, a printf pattern that makes it
("L4_Ready_%d.png"), or a literal stem that the code numbers
("L2_Pot" + n + "_" + k + ".png"). A file nothing names is made and shipped
for nothing (the site carries every asset).

The files are those the build's manifest lists (a file left in the asset
folder by an older build is not one it makes). Left out: a font's licence
beside it (kept there for the font's licence, not for the game).

usage: test_opened_by_code.py ASSET_DIR MANIFEST SOURCE_ROOT
"""
import os
import re
import sys
import unittest

ASSETS = MANIFEST = ROOT = None
SOURCES = ("Classes", "engine", "app", "platform")
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"|\'([^\'\\\n]*)\'')
PRINTF = re.compile(r"%0?\d*[di]")


def literals_of(text):
    return {a or b for a, b in LITERAL.findall(text)}


def code_literals(root):
    found = set()
    for top in SOURCES:
        for base, _, files in os.walk(os.path.join(root, top)):
            for f in files:
                if f.endswith((".cpp", ".h", ".js", ".mjs", ".py")):
                    with open(os.path.join(base, f), encoding="utf-8", errors="replace") as src:
                        found |= literals_of(src.read())
    return found


def named(name, literals):
    """Whether some literal names the file, as the game would build its name."""
    stem, ext = os.path.splitext(os.path.basename(name))
    if name in literals or os.path.basename(name) in literals:
        return True
    # a system font is asked for by its name alone ("Arial Bold")
    if name.startswith("system-fonts/") and stem in literals:
        return True
    for lit in literals:
        if "%" in lit and PRINTF.search(lit):
            pattern = "".join(r"\d+" if PRINTF.fullmatch(p) else re.escape(p) for p in re.split(r"(%0?\d*[di])", lit))
            if re.fullmatch(pattern, name):
                return True
        elif len(lit) >= 3 and name.startswith(lit) and re.fullmatch(r"[\d_]*", name[len(lit):-len(ext) or None]):
            return True
    return False


def unnamed(names, opened, literals):
    return sorted(n for n in names if n not in opened and not named(n, literals))


class OpenedByCode(unittest.TestCase):
    def test_every_asset_no_play_through_opens_is_named_by_the_code(self):
        opened = set()
        with open(MANIFEST, encoding="utf-8") as f:
            names = [n for n in f.read().splitlines() if n and not n.endswith("-LICENSE.txt")]
        with open(os.path.join(ASSETS, "scene-assets.txt"), encoding="utf-8") as f:
            for line in f:
                if "\t" in line and not line.startswith("#"):
                    opened.add(line.rstrip("\n").split("\t", 1)[1])
        self.assertGreater(len(opened), 300)
        self.assertEqual(unnamed(names, opened, code_literals(ROOT)), [])

    def test_the_ways_code_names_a_file(self):
        literals = literals_of('add("L1_Bg.png"); formatted("L4_Ready_%d.png", n); '
                               'std::string pot = "L2_Pot" + std::to_string(n) + "_"; font("Arial Bold");')
        cases = [
            ("L1_Bg.png", True),
            ("L4_Ready_12.png", True),
            ("L4_Ready_x.png", False),
            ("L2_Pot3_5.png", True),
            ("L2_PotRim.png", False),
            ("system-fonts/Arial Bold.ttf", True),
            ("fruit.plist", False),
        ]
        for name, want in cases:
            with self.subTest(name):
                self.assertEqual(named(name, literals), want)


if __name__ == "__main__":
    ASSETS = os.path.abspath(sys.argv.pop(1))
    MANIFEST = os.path.abspath(sys.argv.pop(1))
    ROOT = os.path.abspath(sys.argv.pop(1))
    unittest.main()
