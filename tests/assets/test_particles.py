#!/usr/bin/env python3
"""Particle files: each parses as an XML property list, carries every key the
particle system reads with a sensible value, and names a texture that exists.

usage: test_particles.py ASSET_DIR MANIFEST_TSV
"""
import os
import plistlib
import struct
import sys
import unittest

ASSETS = MANIFEST = None

NUMBERS = """maxParticles duration emitterType angle angleVariance speed speedVariance gravityx gravityy
radialAcceleration radialAccelVariance tangentialAcceleration tangentialAccelVariance particleLifespan
particleLifespanVariance startParticleSize startParticleSizeVariance finishParticleSize finishParticleSizeVariance
startColorRed startColorGreen startColorBlue startColorAlpha startColorVarianceRed startColorVarianceGreen
startColorVarianceBlue startColorVarianceAlpha finishColorRed finishColorGreen finishColorBlue finishColorAlpha
finishColorVarianceRed finishColorVarianceGreen finishColorVarianceBlue finishColorVarianceAlpha rotationStart
rotationStartVariance rotationEnd rotationEndVariance sourcePositionx sourcePositiony sourcePositionVariancex
sourcePositionVariancey maxRadius maxRadiusVariance minRadius minRadiusVariance rotatePerSecond
rotatePerSecondVariance blendFuncSource blendFuncDestination""".split()

# GL blend factors: ZERO, ONE, SRC_COLOR .. ONE_MINUS_DST_COLOR, SRC_ALPHA_SATURATE
BLEND = {0, 1, 0x300, 0x301, 0x302, 0x303, 0x304, 0x305, 0x306, 0x307, 0x308}
COLOURS = [k for k in NUMBERS if "Color" in k and "Variance" not in k]


def particle_files():
    with open(MANIFEST) as f:
        rows = [line.rstrip("\n").split("\t") for line in f if not line.startswith("#")]
    return [r[1] for r in rows if r[0] == "particle"]


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


class ParticleFiles(unittest.TestCase):
    def setUp(self):
        self.files = particle_files()

    def test_the_scenes_particle_files_are_there(self):
        for name in ["successStarsParticles.plist", "fireworksParticles.plist", "success (7).plist"]:
            self.assertIn(name, self.files)

    def test_every_key_is_present_with_a_number(self):
        for name in self.files:
            with self.subTest(name):
                with open(os.path.join(ASSETS, name), "rb") as f:
                    p = plistlib.load(f)
                for key in NUMBERS:
                    self.assertIn(key, p, key)
                    self.assertIsInstance(p[key], (int, float), key)
                self.assertIsInstance(p.get("textureFileName"), str)

    def test_values_make_a_visible_burst(self):
        for name in self.files:
            with self.subTest(name):
                with open(os.path.join(ASSETS, name), "rb") as f:
                    p = plistlib.load(f)
                self.assertIn(p["emitterType"], (0, 1))
                self.assertGreater(p["maxParticles"], 0)
                self.assertGreater(p["particleLifespan"], p["particleLifespanVariance"])
                self.assertGreater(p["startParticleSize"], p["startParticleSizeVariance"])
                self.assertGreater(p["startColorAlpha"], 0.5)
                for key in COLOURS:
                    self.assertGreaterEqual(p[key], 0, key)
                    self.assertLessEqual(p[key], 1, key)
                self.assertIn(p["blendFuncSource"], BLEND)
                self.assertIn(p["blendFuncDestination"], BLEND)
                if p["emitterType"] == 0:
                    self.assertGreater(p["speed"], 0)
                else:
                    self.assertGreater(p["maxRadius"], 0)

    def test_textures_exist_and_are_pngs(self):
        for name in self.files:
            with self.subTest(name):
                with open(os.path.join(ASSETS, name), "rb") as f:
                    texture = plistlib.load(f)["textureFileName"]
                size = png_size(os.path.join(ASSETS, texture))
                self.assertIsNotNone(size, texture)
                self.assertGreaterEqual(min(size), 8)


if __name__ == "__main__":
    ASSETS, MANIFEST = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1], verbosity=2)
