#!/usr/bin/env python3
"""Writes the web site: the page, the game modules, the packed assets, the
icons, the manifest and the service worker with the site's version.

The assets come from a native build's asset folder; the page's own pictures
(web-*.png) become the site's icons and the turn-the-device picture. Files
are rewritten only when their bytes change, so a second run costs little.
"""
import argparse
import hashlib
import json
import os
import shutil
import sys

PAGE_FILES = ["index.html", "page.js", "page.css", "sw.js", "manifest.webmanifest"]
# the page's pictures, as named in the asset folder and on the site
PAGE_ART = {"web-icon-192.png": "icon-192.png", "web-icon-512.png": "icon-512.png",
            "web-turn-device.png": "turn-device.png"}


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


def pack_assets(folder):
    """Every asset file, by its path under the folder, in one blob."""
    names = []
    for root, dirs, files in os.walk(folder):
        dirs.sort()
        for f in sorted(files):
            rel = os.path.relpath(os.path.join(root, f), folder).replace(os.sep, "/")
            if rel in PAGE_ART:
                continue
            names.append(rel)
    blob = bytearray()
    index = []
    for rel in names:
        with open(os.path.join(folder, rel), "rb") as f:
            data = f.read()
        index.append([rel, len(blob), len(data)])
        blob += data
    return bytes(blob), index


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--page", required=True)
    ap.add_argument("--assets", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--module", action="append", default=[], help="a built .js whose .wasm sits beside it")
    a = ap.parse_args()

    if not os.path.isdir(a.assets):
        sys.exit(f"make_site: no asset folder at {a.assets}: build the native game first (./pottery web does)")
    os.makedirs(a.out, exist_ok=True)
    files = {}

    blob, index = pack_assets(a.assets)
    files["pottery.data"] = blob
    for art, site in PAGE_ART.items():
        path = os.path.join(a.assets, art)
        if not os.path.isfile(path):
            sys.exit(f"make_site: the page picture {art} is missing from {a.assets}")
        with open(path, "rb") as f:
            files[site] = f.read()
    for js in a.module:
        base = os.path.splitext(js)[0]
        for ext in (".js", ".wasm"):
            with open(base + ext, "rb") as f:
                files[os.path.basename(base) + ext] = f.read()
    for name in PAGE_FILES:
        if name == "sw.js":
            continue
        with open(os.path.join(a.page, name), "rb") as f:
            files[name] = f.read()

    # The version changes with any byte of the site, so a visitor's service
    # worker replaces its cache exactly when there is something new.
    h = hashlib.sha256()
    for name in sorted(files):
        h.update(name.encode() + b"\0" + hashlib.sha256(files[name]).digest())
    version = h.hexdigest()[:16]
    files["pottery-data.json"] = json.dumps(
        {"version": version, "bytes": len(blob), "files": index}, separators=(",", ":")).encode()
    with open(os.path.join(a.page, "sw.js"), "rb") as f:
        sw = f.read().replace(b"@VERSION@", version.encode())
    files["sw.js"] = sw

    for name, data in files.items():
        write_if_changed(os.path.join(a.out, name), data)
    # nothing stale left from an earlier site
    for name in os.listdir(a.out):
        if name not in files:
            p = os.path.join(a.out, name)
            if os.path.isdir(p):
                shutil.rmtree(p)
            else:
                os.remove(p)
    print(f"site {version}: {len(index)} assets, {len(blob)} bytes of data, in {a.out}")


if __name__ == "__main__":
    main()
