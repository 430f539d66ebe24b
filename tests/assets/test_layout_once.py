#!/usr/bin/env python3
"""Every place in the layout tables is written there only: no point (x, y) of
Classes/layout/*.h comes back as a literal pair in the game's scenes, the
review composites or the asset tests, and no such pair is written in two of
those files. A number typed again beside its table would let the art, the hit
boxes and the tests drift apart.

Small pairs (either number under 20: anchors, offsets) and colours (three or
four numbers of 0 to 255 in braces) are left out. The screens that have no
table of their own (the finale, the grown-ups' corner, the studio: their art
restates none of their places) may share a pair with another file by chance;
they still never type a table's point again.

usage: test_layout_once.py SOURCE_ROOT
"""
import glob
import os
import re
import sys
import unittest

ROOT = None
NUM = r"-?\d+(?:\.\d+)?f?"
# two numbers side by side in braces or an argument list, each maybe times a scale
COLOUR = re.compile(r"\{\s*\d{1,3}\s*,\s*\d{1,3}\s*,\s*\d{1,3}\s*(?:,\s*\d{1,3}\s*)?\}")
PAIR = re.compile(r"(?<=[({,])\s*(" + NUM + r")\s*(?:\*\s*\w+\s*)?,\s*(" + NUM + r")\s*(?:\*\s*\w+\s*)?(?=[)},])")


def pairs(path):
    found = {}
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            code = COLOUR.sub(lambda m: "{}" if max(map(int, re.findall(r"\d+", m.group()))) <= 255 else m.group(),
                              line.split("//")[0])
            for m in PAIR.finditer(code):
                x, y = (float(v.rstrip("f")) for v in m.groups())
                if abs(x) >= 20 and abs(y) >= 20:
                    found.setdefault((x, y), n)
    return found


def files(*patterns):
    return sorted({p for pat in patterns for p in glob.glob(os.path.join(ROOT, pat))})


class LayoutOnce(unittest.TestCase):
    def setUp(self):
        self.tables = files("Classes/layout/*.h")
        self.readers = files("Classes/*.cpp", "Classes/*.h", "tools/review/*.cpp", "tools/review/*.h",
                             "tools/review/scenes/*.cpp", "tests/assets/*.cpp", "tests/assets/*.h")
        self.assertTrue(self.tables and self.readers, "no sources under " + ROOT)

    def test_no_table_point_is_typed_again(self):
        points = {}
        for t in self.tables:
            for p, n in pairs(t).items():
                points.setdefault(p, "%s:%d" % (os.path.relpath(t, ROOT), n))
        again = []
        for r in self.readers:
            for p, n in pairs(r).items():
                if p in points:
                    again.append("%s:%d writes %g, %g (%s)" % (os.path.relpath(r, ROOT), n, p[0], p[1], points[p]))
        self.assertEqual(again, [])

    def test_no_pair_is_typed_in_two_files(self):
        seen, twice = {}, []
        untabled = ("FinaleScreen", "GrownUpsCorner", "StudioScreen")
        for r in self.readers:
            if os.path.basename(r).split(".")[0] in untabled:
                continue
            for p, n in pairs(r).items():
                here = "%s:%d" % (os.path.relpath(r, ROOT), n)
                if p in seen:
                    twice.append("%g, %g: %s and %s" % (p[0], p[1], seen[p], here))
                else:
                    seen[p] = here
        self.assertEqual(twice, [])

    def test_a_typed_place_is_found(self):
        # the check itself: a level that types its table's place again is caught
        self.assertIn((177.0, 237.0), pairs_of("    movePot(scaled(177, 237), 0.5f);"))
        self.assertIn((-1177.0, 237.0), pairs_of("{-1177 * scaleX, 237.0f}"))
        self.assertEqual(pairs_of("setAnchorPoint({0.5f, 0}); Vec2(1, 0); setTextColor({255, 255, 255, 255});"), {})


def pairs_of(text):
    import tempfile
    with tempfile.NamedTemporaryFile("w", suffix=".cpp", delete=False) as f:
        f.write(text + "\n")
    try:
        return pairs(f.name)
    finally:
        os.unlink(f.name)


if __name__ == "__main__":
    ROOT = os.path.abspath(sys.argv.pop(1)) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    unittest.main()
