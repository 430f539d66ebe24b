#!/usr/bin/env python3
"""Writes the fuzz targets' seed corpora into corpus/ (run once; the files are
committed). Small hand-made inputs of every kind each loader meets, plus the
inputs that once broke one, so that every test run replays them."""
import base64, gzip, os, struct, zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)


def put(target, name, data):
    d = os.path.join(HERE, "corpus", target)
    os.makedirs(d, exist_ok=True)
    with open(os.path.join(d, name), "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode())


# --- PNG ---------------------------------------------------------------------
def chunk(t, data):
    return struct.pack(">I", len(data)) + t + data + struct.pack(">I", zlib.crc32(t + data) & 0xFFFFFFFF)


def png(w, h, colour_type, depth, rows, interlace=0, extra=b""):
    ihdr = struct.pack(">IIBBBBB", w, h, depth, colour_type, 0, 0, interlace)
    raw = b"".join(b"\0" + r for r in rows)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + extra + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")


rgba = png(3, 2, 6, 8, [bytes([255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0])] * 2)
put("png", "rgba-3x2.png", rgba)
put("png", "grey-4x4.png", png(4, 4, 0, 8, [bytes([0, 85, 170, 255])] * 4))
put("png", "palette-trns.png", png(2, 2, 3, 8, [b"\0\1", b"\1\0"],
                                      extra=chunk(b"PLTE", b"\xff\0\0\0\0\xff") + chunk(b"tRNS", b"\x80")))
put("png", "rgb16-interlaced.png", png(3, 3, 2, 16, [bytes(18)] * 3, interlace=1))
put("png", "grey-alpha.png", png(8, 1, 4, 8, [bytes(16)]))
# A 231-byte file whose IDAT claims 1.8 GB: the decoder once reserved 2 GiB for it.
bad = bytearray(rgba)
at = 8 + 25
bad[at:at + 4] = struct.pack(">I", 1800000000)
bad += bytes(231 - len(bad)) if len(bad) < 231 else b""
put("png", "idat-claims-1.8GB.png", bytes(bad[:231]) if len(bad) >= 231 else bytes(bad))

# An empty IDAT before the real one: legal, and once a copy from a null buffer.
put("png", "empty-idat-first.png", rgba[:33] + chunk(b"IDAT", b"") + rgba[33:])
# lossless WebP (cwebp -lossless): a predictor image and a packed palette
put("png", "webp-smooth.png", bytes.fromhex("5249464696000000574542505650384c890000002f2480051009802006fc2f5b88e87fda022008ffe31622fa9f6660d0480aa3e37bc5bf650802f614b49114c7eea520805940d0b66d73d9fe1bd4cda66d93b49e8aa75ea13010df5f00acd8607bc701e0c405db371e002f3ed8fe9170f21482e84bbd3d516b0e54d2d51828256a3a1913b5f4d48ab23942196a44dd3c4e543377a3f677dd289a87890000"))
put("png", "webp-palette.png", bytes.fromhex("52494646dc000000574542505650384cd00000002f2c0003101f201048a29c79448100a14496489502d9e424f92f4a0141d175cb05d86e7480faffff3957fa0ff16c5fb27dd5b6677b6dab5665f2560f6d5e735bf4966c33f1fbb888fe0f4333a5256722a5f313d2fd580ecc96ee39047f90f90a18f4bf75935e93e89eabbc3978913d764c65e03b4f697115bf6295842120963660675673e3e8fc8486e613fb1c6fd638926e448d23c0caf541cdd6461fcc9e29f8eae76ae823092372a22a30b9e69a835bd243282c009ebc7bcc91ef1a34080c90c4ddf9095eda6e02469bcf5b914304"))

# --- particle files ----------------------------------------------------------
for name in sorted(os.listdir(os.path.join(ROOT, "assets", "particles"))):
    with open(os.path.join(ROOT, "assets", "particles", name), "rb") as f:
        put("particle", name.replace(" ", "-").replace("(", "").replace(")", ""), f.read())


def plist(entries):
    body = "".join("<key>%s</key>%s" % kv for kv in entries)
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
            '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">\n<plist version="1.0"><dict>%s</dict></plist>\n' % body)


base = [("maxParticles", "<integer>20</integer>"), ("duration", "<real>0.5</real>"),
        ("particleLifespan", "<real>1</real>"), ("speed", "<real>100</real>"),
        ("startParticleSize", "<real>8</real>"), ("emitterType", "<integer>0</integer>")]
put("particle", "embedded-gzip.plist", plist(base + [("textureImageData",
    "<string>%s</string>" % base64.b64encode(gzip.compress(rgba, mtime=0)).decode())]))
put("particle", "embedded-zlib.plist", plist(base + [("textureImageData",
    "<string>%s</string>" % base64.b64encode(zlib.compress(rgba)).decode())]))
put("particle", "embedded-raw-png.plist", plist(base + [("textureImageData",
    "<string>%s</string>" % base64.b64encode(rgba).decode())]))
put("particle", "radial-nested.plist", plist([("emitterType", "<integer>1</integer>"), ("maxRadius", "<real>50</real>"),
    ("rotatePerSecond", "<real>90</real>"), ("nested", "<dict><key>a</key><array><true/><string>x &amp; &#x41;</string></array></dict>"),
    ("textureFileName", "<string>spark.png</string>")]))

# --- key-value store ---------------------------------------------------------
def fnv(s):
    h = 2166136261
    for c in s:
        h = ((h ^ c) * 16777619) & 0xFFFFFFFF
    return h


def store(lines):
    body = b"".join(l + b"\n" for l in lines)
    return b"stage-kv 1\n" + body + b"end %d %08x\n" % (len(lines), fnv(body))


put("store_file", "rectads.kv", store([b"b rectads 0"]))
put("store_file", "every-type.kv", store([b"b rectads 1", b"d ratio 0.98697916666666663", b"i n -42",
                                          b"s name Ann\\sMarie\\f\\v\\t\\n\\r\\\\", b"s \\0 \\0"]))
put("store_file", "bad-checksum.kv", b"stage-kv 1\nb rectads 1\nend 1 00000000\n")
put("store_file", "cut-short.kv", store([b"i n 1", b"i m 2"])[:30])
put("store_roundtrip", "few-sets", bytes(range(0, 256, 3)))
put("store_roundtrip", "white-space-keys", b"\x03x\x0by\x03\x0cAnn\x0cMarie\x05\x00\x01\x02\x7f")

# --- scripts ------------------------------------------------------------------
for name in ("launch_to_main.script", "back_and_exit_popup.script", "level1_playthrough.script"):
    with open(os.path.join(ROOT, "tests", "scripts", name), "rb") as f:
        put("script", name, f.read())
put("script", "every-command.script", """# every command once
wait 0.5
tap 512 379
down 1 2
move 3 4
up 5 6
drag 1 2 3 4 0.25
tapnode playButton
dragnode a b 1
key back
shot out.png
tree out.json
expect-scene MainScreen
expect-node playButton
expect-global whichLevel 1
expect-log Level4 loaded Redirect to level4
expect-sound blub.mp3
expect-host cacheInterstitial
expect-no-sound x.mp3
expect-no-host showMore
expect-prop title text Hello there
expect-prop title opacity 255
expect-file Morvatti.png 100
expect-count exitPopup 1
""")

# Lines that once ran: zero frames for an absurd wait, and an infinite point.
put("script", "absurd-numbers.script", "wait 1e300\n")
put("script", "float-overflow.script", "tap 1e39 2\n")

# --- user-dirs.dirs -------------------------------------------------------------
put("user_dirs", "debian.dirs", """# This file is written by xdg-user-dirs-update
XDG_DESKTOP_DIR="$HOME/Desktop"
XDG_PICTURES_DIR="$HOME/Pictures"
XDG_MUSIC_DIR="$HOME/Music"
""")
put("user_dirs", "odd.dirs", 'XDG_PICTURES_DIR="${HOME}/Bilder/"\nXDG_PICTURES_DIR="/srv/pics\\"q\\\\"\n'
    '  XDG_PICTURES_DIR="relative"\nXDG_PICTURES_DIR="$HOMEless"\nXDG_PICTURES_DIR="/unterminated\n')


# --- fonts: a tiny TrueType face of two glyphs ----------------------------------
def table_checksum(data):
    data += b"\0" * (-len(data) % 4)
    return sum(struct.unpack(">%dI" % (len(data) // 4), data)) & 0xFFFFFFFF


def tiny_font():
    upem = 1000
    # glyph 1: a square from (100, 0) to (600, 700)
    pts = [(100, 0), (100, 700), (600, 700), (600, 0)]
    flags, xs, ys, px, py = b"", b"", b"", 0, 0
    for x, y in pts:
        flags += b"\x01"
        xs += struct.pack(">h", x - px)
        ys += struct.pack(">h", y - py)
        px, py = x, y
    square = struct.pack(">hhhhh", 1, 100, 0, 600, 700) + struct.pack(">H", 3) + struct.pack(">H", 0) + flags + xs + ys
    square += b"\0" * (-len(square) % 2)
    glyf = square
    loca = struct.pack(">HHH", 0, 0, len(square) // 2)  # .notdef empty, then the square
    head = struct.pack(">IIIIHHqqhhhhHHhhh", 0x00010000, 0x00010000, 0, 0x5F0F3CF5, 0, upem, 0, 0,
                       100, 0, 600, 700, 0, 8, 2, 0, 0)
    hhea = struct.pack(">IhhhHhhhhhhhhhhhH", 0x00010000, 800, -200, 0, 700, 0, 100, 600, 1, 0, 0, 0, 0, 0, 0, 0, 2)
    maxp = struct.pack(">IHHHHHHHHHHHHHH", 0x00010000, 2, 4, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0)
    hmtx = struct.pack(">HhHh", 500, 0, 700, 100)
    # cmap format 4: 'A' (65) and 'g' (103) to glyph 1
    segs = [(65, 65, 1 - 65), (103, 103, 1 - 103), (0xFFFF, 0xFFFF, 1)]
    n = len(segs)
    sub = struct.pack(">HHHHHHH", 4, 16 + 8 * n, 0, 2 * n, 4, 1, 2 * n - 4)
    sub += b"".join(struct.pack(">H", e) for _, e, _ in segs) + b"\0\0"
    sub += b"".join(struct.pack(">H", s) for s, _, _ in segs)
    sub += b"".join(struct.pack(">h", d if d < 32768 else d - 65536) for _, _, d in segs)
    sub += b"\0\0" * n
    cmap = struct.pack(">HHHHI", 0, 1, 3, 1, 12) + sub
    post = struct.pack(">IIhhIIIII", 0x00030000, 0, -100, 50, 0, 0, 0, 0, 0)
    name_str = "Tiny".encode("utf-16-be")
    name = struct.pack(">HHH", 0, 1, 18) + struct.pack(">HHHHHH", 3, 1, 0x409, 1, len(name_str), 0) + name_str
    tables = {b"cmap": cmap, b"glyf": glyf, b"head": head, b"hhea": hhea, b"hmtx": hmtx,
              b"loca": loca, b"maxp": maxp, b"name": name, b"post": post}
    tags = sorted(tables)
    out = struct.pack(">IHHHH", 0x00010000, len(tags), 128, 3, len(tags) * 16 - 128)
    offset = 12 + 16 * len(tags)
    dirs, blobs = b"", b""
    for t in tags:
        d = tables[t]
        dirs += t + struct.pack(">III", table_checksum(d), offset, len(d))
        pad = d + b"\0" * (-len(d) % 4)
        blobs += pad
        offset += len(pad)
    return out + dirs + blobs


put("font", "tiny.ttf", tiny_font())
put("font", "not-a-font.ttf", b"OTTO\0\0\0\0 not really")
