#!/usr/bin/env python3
"""The game's real window under a virtual X server.

Starts Xvfb on a free display, starts the game with a fresh data folder and
follows its "scene: ..." lines: the start screen hands over to the main
screen; a snapshot of the window must show a picture (many colours) with
soft sky, not black, in the band the banner squeeze leaves at the top; the
window is resized (a wider one shows the picture in its own proportions,
with pale sky beside it) and a click on the play button, at the box the game
reports for it, must open the level select screen; Escape goes home, Escape
on the main screen ends the game. A second start without any sound device
must still run, and print its debug lines only with --verbose. With
--no-display the game must refuse at once, in one line that names
./pottery script.

Exit 77 (skipped) only when Xvfb itself is not installed.
"""

import argparse
import os
import re
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import threading
import time
import zlib

SKIP = 77
SKY = (216, 241, 251)  # the palest sky of the band above the scenes


class Failure(Exception):
    pass


class Game:
    """The game process, its stdout collected line by line."""

    def __init__(self, argv, env):
        self.lines = []
        self.cond = threading.Condition()
        self.proc = subprocess.Popen(argv, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        self.err = []
        self.closed = False  # stdout has ended: no more lines will come
        threading.Thread(target=self._read, args=(self.proc.stdout, self.lines, True), daemon=True).start()
        threading.Thread(target=self._read, args=(self.proc.stderr, self.err, False), daemon=True).start()

    def _read(self, stream, into, is_stdout):
        for line in stream:
            with self.cond:
                into.append(line.rstrip("\n"))
                self.cond.notify_all()
        with self.cond:
            if is_stdout:
                self.closed = True
            self.cond.notify_all()

    def wait_for(self, pattern, timeout, since=0):
        """The index of the first line from `since` on that matches."""
        rx = re.compile(pattern)
        deadline = time.monotonic() + timeout
        with self.cond:
            while True:
                for i in range(since, len(self.lines)):
                    if rx.search(self.lines[i]):
                        return i
                left = deadline - time.monotonic()
                if left <= 0 or self.closed:
                    raise Failure("no line matching %r within %ss; the game said:\n%s\nstderr:\n%s"
                                  % (pattern, timeout, "\n".join(self.tail()), "\n".join(self.err[-20:])))
                self.cond.wait(min(left, 0.2))

    def last(self, pattern):
        rx = re.compile(pattern)
        with self.cond:
            for line in reversed(self.lines):
                m = rx.search(line)
                if m:
                    return m
        return None

    def count(self):
        with self.cond:
            return len(self.lines)

    def tail(self, n=30):
        with self.cond:
            return [l for l in self.lines if not l.startswith("Scene_TAG")][-n:]

    def stop(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()


def run(argv, env, timeout=20):
    r = subprocess.run(argv, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=timeout)
    if r.returncode != 0:
        raise Failure("%s failed (%d): %s" % (" ".join(argv), r.returncode, r.stderr.strip()))
    return r.stdout


def start_xvfb(xvfb):
    """Xvfb picks a free display itself and tells us its number."""
    rfd, wfd = os.pipe()
    proc = subprocess.Popen([xvfb, "-displayfd", str(wfd), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-br"],
                            pass_fds=(wfd,), stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    os.close(wfd)
    number = b""
    deadline = time.monotonic() + 30
    while not number.endswith(b"\n"):
        left = deadline - time.monotonic()
        ready, _, _ = select.select([rfd], [], [], max(left, 0))
        if not ready:
            proc.kill()
            raise Failure("Xvfb did not start within 30 s")
        chunk = os.read(rfd, 16)
        if not chunk:
            proc.wait()
            raise Failure("Xvfb stopped at once: %s" % proc.stderr.read().decode(errors="replace").strip())
        number += chunk
    os.close(rfd)
    return proc, ":" + number.decode().strip()


def read_xwd(path):
    """Width, height and the set of distinct RGB colours of an xwd file."""
    with open(path, "rb") as f:
        data = f.read()
    fields = struct.unpack(">25I", data[:100])
    header_size, _version, _fmt, _depth, width, height = fields[:6]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    rmask, gmask, bmask = fields[14:17]
    ncolors = fields[19]
    if bits_per_pixel != 32:
        raise Failure("unexpected xwd pixel size %d" % bits_per_pixel)
    offset = header_size + ncolors * 12
    order = "<" if byte_order == 0 else ">"
    mask = rmask | gmask | bmask
    colours = set()
    rows = []
    for y in range(height):
        row = data[offset + y * bytes_per_line: offset + y * bytes_per_line + width * 4]
        pixels = struct.unpack(order + "%dI" % width, row)
        colours.update(p & mask for p in pixels)
        rows.append(pixels)

    def shift(m):
        return (m & -m).bit_length() - 1

    return width, height, colours, rows, (rmask, gmask, bmask, shift(rmask), shift(gmask), shift(bmask))


def write_png(path, width, height, rows, masks):
    rmask, gmask, bmask, rs, gs, bs = masks
    raw = bytearray()
    for pixels in rows:
        raw.append(0)
        for p in pixels:
            raw += bytes(((p & rmask) >> rs, (p & gmask) >> gs, (p & bmask) >> bs))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xffffffff)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(bytes(raw), 6)))
        f.write(chunk(b"IEND", b""))


def snapshot(env, window, tmp, out, name):
    xwd = os.path.join(tmp, name + ".xwd")
    run(["xwd", "-id", window, "-silent", "-out", xwd], env)
    width, height, colours, rows, masks = read_xwd(xwd)
    if out:
        write_png(os.path.join(out, name + ".png"), width, height, rows, masks)
    return width, height, len(colours), rows, masks


def rgb(pixel, masks):
    rmask, gmask, bmask, rs, gs, bs = masks
    return ((pixel & rmask) >> rs, (pixel & gmask) >> gs, (pixel & bmask) >> bs)


def click_play(game, env, window):
    """Clicks the play button where the game last drew it, until the level
    select screen opens (the button rolls back and forth, so a click may miss)."""
    for attempt in range(12):
        m = game.last(r"^node playPieces\[2\] (-?\d+) (-?\d+) (\d+) (\d+)$")
        if not m:
            raise Failure("the game never reported where the play button is")
        x, y, w, h = (int(v) for v in m.groups())
        since = game.count()
        run(["xdotool", "mousemove", "--window", window, str(x + w // 2), str(y + h // 2), "click", "1"], env)
        try:
            return game.wait_for(r"^scene: LevelScreen$", 2.5, since)
        except Failure:
            if game.proc.poll() is not None:
                raise
    raise Failure("clicking the play button never opened the level select screen:\n" + "\n".join(game.tail()))


def window_test(args):
    xvfb = shutil.which("Xvfb")
    if not xvfb:
        print("Xvfb is not installed: skipped (./pottery installs it)")
        return SKIP
    for tool in ("xdotool", "xwd"):
        if not shutil.which(tool):
            raise Failure("%s is missing: install the packages in platform/desktop/apt-packages.txt" % tool)

    tmp = tempfile.mkdtemp(prefix="pottery-window-")
    xserver, display = start_xvfb(xvfb)
    games = []
    try:
        env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": os.path.join(tmp, "home"),
            "XDG_DATA_HOME": os.path.join(tmp, "home", "data"),
            "XDG_PICTURES_DIR": os.path.join(tmp, "pictures"),
            "DISPLAY": display,
            "SDL_AUDIODRIVER": "dummy",
        }
        for name in ("ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"):
            if name in os.environ:
                env[name] = os.environ[name]
        data = os.path.join(tmp, "data")
        game = Game([args.game, "--data-dir", data, "--log-scenes", "--log-node", "playPieces[2]"], env)
        games.append(game)

        game.wait_for(r"^scene: StartScreen$", 60)
        found = run(["xdotool", "search", "--sync", "--name", "^Little Potter$"], env, timeout=30).split()
        if not found:
            raise Failure("no window titled Little Potter")
        window = found[0]
        # Without a window manager nobody hands out focus; give it, so the
        # game is in the foreground whatever the pointer does.
        run(["xdotool", "windowfocus", "--sync", window], env)
        geometry = run(["xdotool", "getwindowgeometry", window], env)
        if "1024x758" not in geometry:
            raise Failure("the window is not 1024 x 758:\n" + geometry)

        game.wait_for(r"^scene: MainScreen$", 60)
        game.wait_for(r"^node playPieces\[2\] ", 30)
        time.sleep(2.5)  # let the title pieces fly in before the snapshot
        width, height, colours, rows, masks = snapshot(env, window, tmp, args.out, "main_screen")
        print("main screen snapshot: %dx%d, %d colours" % (width, height, colours))
        if (width, height) != (1024, 758):
            raise Failure("snapshot of %dx%d, expected 1024x758" % (width, height))
        if colours < 8:
            raise Failure("the window shows only %d colour(s): nothing is drawn" % colours)
        # The desktop has no banner: the top band is pale sky, not black.
        top = rgb(rows[0][width // 2], masks)
        if top != SKY:
            raise Failure("the band above the scene is %r, expected the pale sky (216, 241, 251)" % (top,))

        # A wider window: the picture keeps its shape, centred, pale sky beside it.
        since = game.count()
        run(["xdotool", "windowmove", window, "0", "0"], env)  # all of it on the screen, for the snapshot
        run(["xdotool", "windowsize", window, "1200", "600"], env)
        game.wait_for(r"^window: 1200x600$", 20, since)
        time.sleep(0.5)
        width, height, _, rows, masks = snapshot(env, window, tmp, args.out, "wide_window")
        picture = round(600 * 1024 / 758)
        left = (width - picture) // 2
        row = rows[height // 2]
        beside = {rgb(row[x], masks) for x in list(range(0, left - 2)) + list(range(left + picture + 2, width))}
        if beside != {SKY}:
            raise Failure("beside the picture in a 1200x600 window: %r, expected only the pale sky" % (beside,))
        inside = {rgb(row[x], masks) for x in range(left + 4, left + picture - 4)}
        if len(inside) < 8:
            raise Failure("the picture is not where its proportions put it (%d colours there)" % len(inside))

        # The view follows the window: a smaller window still gets its clicks right.
        since = game.count()
        run(["xdotool", "windowsize", window, "800", "600"], env)
        game.wait_for(r"^window: 800x600$", 20, since)
        game.wait_for(r"^node playPieces\[2\] ", 10, since)
        click_play(game, env, window)
        width, height, colours, _, _ = snapshot(env, window, tmp, args.out, "level_select")
        print("level select snapshot: %dx%d, %d colours" % (width, height, colours))

        # Escape is Back: home from the level select screen, then the end.
        since = game.count()
        run(["xdotool", "key", "Escape"], env)
        game.wait_for(r"^scene: MainScreen$", 20, since)
        time.sleep(1.0)  # past the fade, when keys reach the scene again
        run(["xdotool", "key", "Escape"], env)
        try:
            code = game.proc.wait(timeout=20)
        except subprocess.TimeoutExpired:
            raise Failure("Escape on the main screen did not end the game:\n" + "\n".join(game.tail()))
        if code != 0:
            raise Failure("the game ended with %d: %s" % (code, "\n".join(game.err)))
        if any(l.startswith("app: background") for l in game.lines):
            print("note: the window went to the background on the way")
        if not os.path.exists(os.path.join(data, "store.kv")):
            raise Failure("the game wrote nothing into its data folder")
        noise = [l for l in game.lines if l.startswith("Scene_TAG") or l.startswith("host:")]
        if noise:
            raise Failure("debug lines in the window without --verbose: %r" % noise[:3])

        # No sound device at all: the game plays silently.
        mute = dict(env, SDL_AUDIODRIVER="no-such-driver")
        quiet = Game([args.game, "--data-dir", os.path.join(tmp, "data2"), "--log-scenes", "--verbose"], mute)
        games.append(quiet)
        quiet.wait_for(r"^scene: StartScreen$", 60)
        quiet.wait_for(r"^Scene_TAG ", 20)  # --verbose shows the game's debug lines
        quiet.proc.send_signal(signal.SIGTERM)  # the desktop's "close the window"
        code = quiet.proc.wait(timeout=20)
        if code != 0:
            raise Failure("without sound the game ended with %d: %s" % (code, "\n".join(quiet.err)))
        if not any("playing without sound" in l for l in quiet.err):
            raise Failure("no word about the missing sound device: %s" % "\n".join(quiet.err))
        print("ok")
        return 0
    finally:
        for g in games:
            g.stop()
        xserver.terminate()
        try:
            xserver.wait(timeout=10)
        except subprocess.TimeoutExpired:
            xserver.kill()
        shutil.rmtree(tmp, ignore_errors=True)


def no_display_test(args):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
    tmp = tempfile.mkdtemp(prefix="pottery-nodisplay-")
    try:
        env["HOME"] = tmp
        try:
            r = subprocess.run([args.game, "--data-dir", os.path.join(tmp, "data")], env=env, stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE, text=True, timeout=30)
        except subprocess.TimeoutExpired:
            raise Failure("without a display the game hangs")
        lines = r.stderr.splitlines()
        if r.returncode != 3 or len(lines) != 1 or "display" not in lines[0] or "./pottery script" not in lines[0]:
            raise Failure("without a display: exit %d, stderr %r" % (r.returncode, r.stderr))
        print("ok: " + lines[0])
        return 0
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--game", required=True)
    p.add_argument("--out", help="folder for the window snapshots")
    p.add_argument("--no-display", action="store_true")
    args = p.parse_args()
    try:
        return no_display_test(args) if args.no_display else window_test(args)
    except Failure as f:
        print("FAIL: %s" % f, file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main())
