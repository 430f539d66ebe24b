#!/usr/bin/env python3
"""Writes the web site: the page, the game modules, the assets in packs,
the icons, the manifest and the service worker with the site's version.

The assets come from a native build's asset folder; the page's own pictures
(web-*.png) become the site's icons and the page's pictures. The packs are
cut by scene from the scene asset list ("scene-assets.txt"): each file goes
with the first scene in play order that opens it, files no scene is known
to open go in a last pack, and the start screen's sounds (the music) come
in a pack of their own after the main screen's (no sound plays before the
first touch, and the start screen takes none). The pictures in the packs
become lossless WebP under their PNG names (the engine reads both), a
quarter smaller than the best PNG; a picture WebP does not make smaller
stays a PNG, recompressed losslessly (optipng), as the page's own pictures
are. The pack a first visit waits for before its first frame gets the
thorough settings of both (cwebp -z 9, zopflipng), which find a few percent
more at many times the cost, and the smallest wins. The scripts go through
terser (compressed; every name the page, the tests and the modules' callers
use stays), and long texts go deflated. Results are kept by content in a
cache folder, so a second run costs little; files are rewritten only when
their bytes change.
"""
import argparse
import base64
import concurrent.futures
import gzip
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys

PAGE_FILES = ["index.html", "loader.js", "page.js", "page.css", "sw.js", "manifest.webmanifest"]
# the page's pictures, as named in the asset folder and on the site
PAGE_ART = {"web-icon-192.png": "icon-192.png", "web-icon-512.png": "icon-512.png",
            "web-turn-device.png": "turn-device.png", "web-offline.png": "offline.png"}
PAGE_ART_OPTIONAL = {}
SCENE_LIST = "scene-assets.txt"
# The scenes in the order a child meets them (the levels by position).
PLAY_ORDER = ["StartScreen", "MainScreen", "LevelScreen", "Level1", "Level3", "Level2", "Level4", "Level5",
              "Level6", "Level9", "Level9_Pay", "PayBillView", "Level7", "Level8"]
REST = "rest"
# Lossless; -o2 halves the time of -o3 for nearly all of its gain.
OPTIPNG = ["optipng", "-quiet", "-o2", "-strip", "all"]
# Lossless too (the transparent pixels keep their colour); seconds a picture.
ZOPFLIPNG = ["zopflipng", "-y"]
# Lossless (the colour of fully transparent pixels may change, which the
# engine's premultiplied pixels do not show). -m 4 -q 100 finds 2% more
# than -z 6 (-m 4 -q 75) for half as much time again; -z 9 (-m 6 -q 100)
# finds 4% more at six times the cost, most of it in a few pictures.
CWEBP = ["cwebp", "-quiet", "-lossless", "-m", "4", "-q", "100", "-metadata", "none"]
CWEBP_THOROUGH = ["cwebp", "-quiet", "-lossless", "-z", "9", "-metadata", "none"]
# The pack before the first frame: the start screen's. (The main screen's
# comes during the start screen's own seconds; -z 9 would cost it 16
# CPU-seconds a fresh build for 8 KB.)
THOROUGH_PACKS = 1
# And the pictures -z 9 makes a quarter smaller or more (measured on the
# whole set: 150 KB for some 15 CPU-seconds, where all of the rest would
# give 160 KB more for 300). A picture missing here or redrawn costs only
# the time; the smallest still wins.
THOROUGH_PICTURES = {
    "L1_Circle_1.png", "L1_Circle_2.png", "L1_Circle_3.png", "RoundHint.png", "watchvidpopnext.png",
    "l3_ClayPlate_1.png", "watchvidpop.png", "L1_Tray_1.png", "PotterySelling_PopBg.png", "pattern_10.png",
    "pattern_4.png", "FinaleScreen_Frame.png", "pattern_7.png", "Clay_Statue_Statue_3.png", "pattern_9.png",
    "Clay_Statue_Statue_4.png", "L7_PriceDesidePop.png", "L4_Coal_3.png", "L6_PricePop_1.png", "L6_Box_1.png",
    "L3_Table.png", "Clay_Statue_Statue_5.png",
}


# What the page hands a kernel module (page.js, linkKernels).
KERNEL_IMPORTS = {("env", "memory"), ("env", "__stack_pointer")}


def wasm_imports(blob):
    """The (module, name) pairs a WebAssembly module imports."""
    def leb(at):
        value = shift = 0
        while True:
            byte = blob[at]
            at += 1
            value |= (byte & 0x7F) << shift
            shift += 7
            if byte < 0x80:
                return value, at

    def name(at):
        n, at = leb(at)
        return blob[at:at + n].decode(), at + n

    out, at = [], 8
    while at < len(blob):
        section, size_at = blob[at], at + 1
        size, at = leb(size_at)
        end = at + size
        if section == 2:
            count, at = leb(at)
            for _ in range(count):
                module, at = name(at)
                field, at = name(at)
                kind = blob[at]
                at += 1
                if kind == 0:
                    _, at = leb(at)
                elif kind == 1:
                    at += 1
                    flags, at = leb(at + 0)
                    _, at = leb(at)
                    if flags & 1:
                        _, at = leb(at)
                elif kind == 2:
                    flags, at = leb(at)
                    _, at = leb(at)
                    if flags & 1:
                        _, at = leb(at)
                else:
                    at += 2
                out.append((module, field))
        at = end
    return out


def write_if_changed(path, data):
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return
    except OSError:
        pass
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)


def asset_names(folder):
    names = []
    for root, dirs, files in os.walk(folder):
        dirs.sort()
        for f in sorted(files):
            rel = os.path.relpath(os.path.join(root, f), folder).replace(os.sep, "/")
            if rel in PAGE_ART or rel in PAGE_ART_OPTIONAL:
                continue
            names.append(rel)
    return names


def read_scene_list(folder):
    """{scene: [files]} from the scene asset list; empty when there is none."""
    scenes = {}
    try:
        with open(os.path.join(folder, SCENE_LIST), encoding="utf-8") as f:
            for line in f:
                line = line.rstrip("\n")
                if not line or line.startswith("#") or "\t" not in line:
                    continue
                scene, name = line.split("\t", 1)
                scenes.setdefault(scene, []).append(name)
    except OSError:
        print(f"make_site: no {SCENE_LIST} in {folder}: every asset goes in one pack", file=sys.stderr)
    return scenes


def cut_packs(names, scenes):
    """[(pack, [files])] in fetch order, and {scene: [packs it needs]}."""
    order = [s for s in PLAY_ORDER if s in scenes] + sorted(s for s in scenes if s not in PLAY_ORDER)
    present = set(names)
    home = {}
    for scene in order:
        for name in scenes[scene]:
            if name in present and name not in home:
                home[name] = scene
    first = order[0] if order else None
    if first and SCENE_LIST in present:
        home[SCENE_LIST] = first  # the game reads it at launch, to decode ahead
    packs_order = list(order)
    if first and len(order) > 1:
        # The first scene's sounds (the music) in a pack of their own right
        # after the second scene's: nothing of them is heard before a touch.
        sounds = first + "Sounds"
        for name, scene in home.items():
            if scene == first and name.endswith(".mp3"):
                home[name] = sounds
        packs_order.insert(2, sounds)
    packs = {p: [] for p in packs_order + [REST]}
    for name in names:
        packs[home.get(name, REST)].append(name)
    fetch = [(p, files) for p, files in packs.items() if files]
    kept = {p for p, _ in fetch}
    needs = {}
    for scene in order:
        want = []
        for name in scenes[scene]:
            p = home.get(name)
            if p and p not in want:
                want.append(p)
        needs[scene] = [p for p in want if p in kept]
    return fetch, needs


def run_cached(items, cache, jobs, ext):
    """{name: bytes} of each (name, tool, input bytes) run through its tool,
    kept in `cache` by tool and content; a tool that fails gives nothing."""
    os.makedirs(cache, exist_ok=True)
    todo, paths = {}, {}
    for name, tool, data in items:
        key = hashlib.sha256(" ".join(tool).encode() + b"\0" + data).hexdigest()
        path = os.path.join(cache, key + ext)
        paths[name] = path
        if not os.path.isfile(path):
            todo[path] = (tool, data)

    def one(item):
        path, (tool, data) = item
        src, tmp = path + ".in.png", path + ".out" + ext
        with open(src, "wb") as f:
            f.write(data)
        try:
            subprocess.run(tool + [src, "-o", tmp], check=True, stdout=subprocess.DEVNULL)
            os.replace(tmp, path)
        except (OSError, subprocess.CalledProcessError):
            with open(path, "wb"):
                pass  # nothing better; the PNG stays
        finally:
            os.remove(src)

    # the slow ones first, so that they do not finish last alone
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, jobs)) as pool:
        list(pool.map(one, sorted(todo.items(), key=lambda i: i[1][0] is not CWEBP_THOROUGH)))
    out = {}
    for name, path in paths.items():
        with open(path, "rb") as f:
            out[name] = f.read()
    return out


def to_webp(folder, names, cache, jobs, thorough=()):
    """{name: WebP bytes} of the PNGs among `names` that WebP makes smaller
    (those in `thorough` tried at -z 9 as well)."""
    if not shutil.which(CWEBP[0]):
        print(f"make_site: {CWEBP[0]} is missing: the pictures stay PNGs", file=sys.stderr)
        return {}
    thorough = set(thorough)
    items, raw = [], {}
    for name in names:
        if not name.endswith(".png"):
            continue
        with open(os.path.join(folder, name), "rb") as f:
            raw[name] = f.read()
        items.append((name, CWEBP, raw[name]))
        if name in thorough:
            items.append((name + "\0thorough", CWEBP_THOROUGH, raw[name]))
    made = run_cached(items, cache, jobs, ".webp")
    out = {}
    for name in raw:
        tries = [b for b in (made.get(name), made.get(name + "\0thorough")) if b]
        best = min(tries, key=len) if tries else None
        if best and len(best) < len(raw[name]):
            out[name] = best
    return out


def recompress_pngs(folder, names, cache, jobs, thorough=()):
    """{name: bytes} of every file, the PNGs through optipng and those in
    `thorough` through zopflipng as well (by content, cached)."""
    out, keys, todo = {}, {}, {}
    tools = [t for t in (OPTIPNG, ZOPFLIPNG) if shutil.which(t[0])]
    for t in (OPTIPNG, ZOPFLIPNG):
        if t not in tools:
            print(f"make_site: {t[0]} is missing: PNGs go without it", file=sys.stderr)
    os.makedirs(cache, exist_ok=True)
    thorough = set(thorough)
    for name in names:
        with open(os.path.join(folder, name), "rb") as f:
            out[name] = f.read()
        if not name.endswith(".png"):
            continue
        for tool in tools:
            if tool is ZOPFLIPNG and name not in thorough:
                continue
            key = hashlib.sha256(" ".join(tool).encode() + b"\0" + out[name]).hexdigest()
            path = os.path.join(cache, key + ".png")
            keys.setdefault(name, []).append(path)
            if not os.path.isfile(path):
                todo[path] = (tool, out[name])

    def one(item):
        path, (tool, data) = item
        src, tmp = path + ".in.png", path + ".out.png"
        with open(src, "wb") as f:
            f.write(data)
        try:
            args = ["-out", tmp, src] if tool is OPTIPNG else [src, tmp]
            subprocess.run(tool + args, check=True, stdout=subprocess.DEVNULL)
            os.replace(tmp, path)
        except (OSError, subprocess.CalledProcessError):
            shutil.copyfile(src, path)
        finally:
            os.remove(src)

    # the slow ones first, so that they do not finish last alone
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, jobs)) as pool:
        list(pool.map(one, sorted(todo.items(), key=lambda i: i[1][0] is not ZOPFLIPNG)))
    for name, paths in keys.items():
        for path in paths:
            with open(path, "rb") as f:
                small = f.read()
            if len(small) < len(out[name]):
                out[name] = small
    return out


# Long texts go deflated (gzip), under their own names: the game inflates what
# starts with gzip's magic. The licences are a fifth of a megabyte of text,
# the scene list the first pack's largest file after its pictures; the
# fonts' own licence texts ride beside them unread.
DEFLATED = ("licences.txt", SCENE_LIST)
DEFLATED_ENDINGS = ("-LICENSE.txt",)


def deflate_texts(folder, data):
    for name in list(data):
        if name in DEFLATED or name.endswith(DEFLATED_ENDINGS):
            with open(os.path.join(folder, name), "rb") as f:
                data[name] = gzip.compress(f.read(), compresslevel=9, mtime=0)


INLINE_SCRIPT = re.compile(rb"<script>(.*?)</script>", re.S)


def seal_inline_scripts(html):
    """The page with its inline scripts allowed by their hashes in its
    Content-Security-Policy (in place of @INLINE_SCRIPTS@), so that it needs
    no 'unsafe-inline'."""
    hashes = [b"'sha256-" + base64.b64encode(hashlib.sha256(m.group(1)).digest()) + b"'"
              for m in INLINE_SCRIPT.finditer(html)]
    if hashes and b"@INLINE_SCRIPTS@" not in html:
        sys.exit("make_site: the page has inline scripts but no @INLINE_SCRIPTS@ in its policy")
    return html.replace(b"@INLINE_SCRIPTS@", b" ".join(hashes))


# Scripts minified by terser (Debian's node-terser): compressed, the white
# space and comments gone, and the names only a function sees shortened.
# Every global and every field keeps its name (no top level, no properties
# mangled): the page, the tests and the module's glue reach the scripts'
# functions and the Module's fields by name. A quarter off pottery.js.
TERSER_OPTIONS = {"compress": {"passes": 2}, "mangle": {"toplevel": False}, "format": {"comments": False}}
TERSER_NODE = r"""
const { minify } = require('terser');
let input = '';
process.stdin.on('data', (d) => { input += d; });
process.stdin.on('end', async () => {
  const { options, scripts } = JSON.parse(input);
  const out = {};
  for (const [name, code] of Object.entries(scripts)) out[name] = (await minify(code, options)).code;
  process.stdout.write(JSON.stringify(out));
});
"""


def minify_scripts(scripts, cache):
    """{name: bytes} of the scripts through terser (by content, cached); the
    scripts as they are where there is no terser."""
    os.makedirs(cache, exist_ok=True)
    opts = json.dumps(TERSER_OPTIONS, sort_keys=True)
    out, todo, paths = {}, {}, {}
    for name, code in scripts.items():
        key = hashlib.sha256(b"terser\0" + opts.encode() + b"\0" + code).hexdigest()
        paths[name] = os.path.join(cache, key + ".js")
        if os.path.isfile(paths[name]):
            with open(paths[name], "rb") as f:
                out[name] = f.read()
        else:
            todo[name] = code.decode("utf-8")
    if todo:
        env = dict(os.environ)
        env["NODE_PATH"] = os.pathsep.join(p for p in ("/usr/share/nodejs", env.get("NODE_PATH")) if p)
        try:
            run = subprocess.run(["node", "-e", TERSER_NODE], input=json.dumps({"options": TERSER_OPTIONS, "scripts": todo}),
                                 capture_output=True, text=True, check=True, env=env)
            made = json.loads(run.stdout)
        except (OSError, subprocess.CalledProcessError, ValueError) as e:
            detail = getattr(e, "stderr", "") or str(e)
            print(f"make_site: terser did not run ({detail.strip().splitlines()[-1] if detail.strip() else e}): "
                  "the scripts go as they are", file=sys.stderr)
            made = {}
        for name, code in made.items():
            out[name] = code.encode("utf-8")
            write_if_changed(paths[name], out[name])
    return {name: out.get(name, code) for name, code in scripts.items()}


def pack_blob(files, data):
    blob = bytearray()
    index = []
    for rel in files:
        index.append([rel, len(blob), len(data[rel])])
        blob += data[rel]
    return bytes(blob), index


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--page", required=True)
    ap.add_argument("--assets", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--module", action="append", default=[], help="a built .js whose .wasm sits beside it")
    ap.add_argument("--png-cache", help="where recompressed PNGs are kept by content (default: beside --out)")
    ap.add_argument("--jobs", type=int, default=int(os.environ.get("POTTERY_JOBS", "0") or 0) or os.cpu_count())
    a = ap.parse_args()

    if not os.path.isdir(a.assets):
        sys.exit(f"make_site: no asset folder at {a.assets}: build the native game first (./pottery web does)")
    os.makedirs(a.out, exist_ok=True)
    cache = a.png_cache or os.path.join(os.path.dirname(os.path.abspath(a.out)), "png-cache")
    files = {}

    names = asset_names(a.assets)
    art = {}
    for src, site in PAGE_ART.items():
        if not os.path.isfile(os.path.join(a.assets, src)):
            sys.exit(f"make_site: the page picture {src} is missing from {a.assets}")
        art[src] = site
    for src, site in PAGE_ART_OPTIONAL.items():
        if os.path.isfile(os.path.join(a.assets, src)):
            art[src] = site
    fetch, needs = cut_packs(names, read_scene_list(a.assets))
    thorough = [n for _, members in fetch[:THOROUGH_PACKS] for n in members]
    webp = to_webp(a.assets, names, cache, a.jobs, thorough + [n for n in names if n in THOROUGH_PICTURES])
    # PNGs still: the page's own (the browser shows them as files) and those
    # WebP does not shrink
    data = recompress_pngs(a.assets, [n for n in names if n not in webp] + list(art), cache, a.jobs, thorough)
    data.update(webp)
    deflate_texts(a.assets, data)
    for src, site in art.items():
        files[site] = data[src]

    packs = []
    for name, members in fetch:
        blob, index = pack_blob(members, data)
        url = f"packs/{name}.{hashlib.sha256(blob).hexdigest()[:12]}.pack"
        files[url] = blob
        packs.append({"name": name, "url": url, "bytes": len(blob), "files": index})

    for path in a.module:
        base, ext = os.path.splitext(path)
        for ext in (".js", ".wasm") if ext == ".js" else (ext,):
            with open(base + ext, "rb") as f:
                files[os.path.basename(base) + ext] = f.read()
    # The game module and the scalar ones must run where WebAssembly has no
    # SIMD: binaryen's validator, with only the features such browsers have.
    if shutil.which("wasm-opt"):
        for name in [n for n in files if n == "pottery.wasm" or n.endswith("-nosimd.wasm")]:
            check = subprocess.run(["wasm-opt", "--mvp-features", "--enable-mutable-globals", "--enable-sign-ext",
                                    "-", "-o", os.devnull], input=files[name], capture_output=True)
            if check.returncode != 0:
                sys.exit(f"make_site: {name} needs WebAssembly features a browser without SIMD lacks:\n"
                         + check.stderr.decode(errors="replace")[:400])
    else:
        print("make_site: wasm-opt is missing: the modules' features go unchecked", file=sys.stderr)
    # The page gives a kernel module the game's memory and a stack, nothing else.
    for name in [n for n in files if n.startswith("pottery-kernels") and n.endswith(".wasm")]:
        extra = sorted(set(wasm_imports(files[name])) - KERNEL_IMPORTS)
        if extra:
            sys.exit(f"make_site: {name} imports {', '.join('.'.join(i) for i in extra)}, which the page does not give")
    scripts = {os.path.basename(os.path.splitext(js)[0]) + ".js" for js in a.module if js.endswith(".js")}
    for name in PAGE_FILES:
        if name == "sw.js":
            continue
        with open(os.path.join(a.page, name), "rb") as f:
            files[name] = f.read()
        if name.endswith(".js"):
            scripts.add(name)
    # the scripts, minified
    files.update(minify_scripts({n: files[n] for n in sorted(scripts) if n in files}, cache))
    # the page asks for the first pack itself, before its scripts come
    files["index.html"] = seal_inline_scripts(
        files["index.html"].replace(b"@FIRST_PACK@", (packs[0]["url"] if packs else "").encode()))

    # The version changes with any byte of the site, so a visitor's service
    # worker replaces its cache exactly when there is something new.
    with open(os.path.join(a.page, "sw.js"), "rb") as f:
        sw = f.read()
    h = hashlib.sha256(sw)
    for name in sorted(files):
        h.update(name.encode() + b"\0" + hashlib.sha256(files[name]).digest())
    version = h.hexdigest()[:16]
    files["pottery-data.json"] = json.dumps(
        {"version": version, "packs": packs, "scenes": needs, "rest": REST}, separators=(",", ":")).encode()
    sw = sw.replace(b"@VERSION@", version.encode())
    sw = sw.replace(b"@FIRST_PACK@", (packs[0]["url"] if packs else "").encode())
    sw = sw.replace(b"'@PAGE_ART@'", ", ".join(f"'{v}'" for v in art.values()).encode())
    files["sw.js"] = minify_scripts({"sw.js": sw}, cache)["sw.js"]

    for name, blob in files.items():
        os.makedirs(os.path.dirname(os.path.join(a.out, name)), exist_ok=True)
        write_if_changed(os.path.join(a.out, name), blob)
    # nothing stale left from an earlier site
    for root, dirs, present in os.walk(a.out, topdown=False):
        for name in present:
            rel = os.path.relpath(os.path.join(root, name), a.out).replace(os.sep, "/")
            if rel not in files:
                os.remove(os.path.join(root, name))
        for d in dirs:
            p = os.path.join(root, d)
            if not os.listdir(p):
                os.rmdir(p)
    total = sum(p["bytes"] for p in packs)
    print(f"site {version}: {len(names)} assets in {len(packs)} packs, {total} bytes, in {a.out}")
    for p in packs:
        print(f"  {p['name']:<14} {len(p['files']):4d} files {p['bytes']:9d} bytes")


if __name__ == "__main__":
    main()
