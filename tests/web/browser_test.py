#!/usr/bin/python3
"""The browser build played in headless Chromium (SwiftShader's WebGL2), served on loopback.

It checks, as a player in a browser would see it: the splash comes up and the first level's
board is drawn (its colours are in a screenshot of the canvas); a tap through the page's canvas
takes a tile into the tray; a setting changed in the pause window and a won level are still
there after the tab is closed and the page opened again with the same browser profile; the
console shows no error on the way.

usage: browser_test.py WEB_DIR   (WEB_DIR holds index.html, app.js, app.wasm, app.data)
Exits 0 on success; prints what it checked and the frame time it measured."""
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zlib

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what, flush=True)
    if not ok:
        failures.append(what)
    return ok


def png_pixels(data):
    """(width, height, rows of RGB tuples) of an 8-bit, non-interlaced PNG."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    pos, idat, width, height, channels = 8, b"", 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and interlace == 0 and colour in (2, 6)
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        prev = line
    return width, height, rows


def share(rows, colour, tolerance):
    """The share of pixels within tolerance of colour."""
    hits = total = 0
    for row in rows[::3]:
        for p in row[::3]:
            total += 1
            hits += all(abs(p[i] - colour[i]) <= tolerance for i in range(3))
    return hits / max(total, 1)


class Page:
    def __init__(self, url, profile):
        options = webdriver.ChromeOptions()
        for a in ("--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-sandbox",
                  "--window-size=450,800", "--user-data-dir=" + profile, "--autoplay-policy=no-user-gesture-required"):
            options.add_argument(a)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        self.driver.set_script_timeout(30)
        self.logs = []
        self.driver.get(url)
        self.canvas = self.driver.find_element(By.ID, "canvas")

    def ask(self, function, *args):
        """A probe of the game (app/web/WebProbe.cpp), parsed; None before the game runs."""
        script = ("if (typeof Module === 'undefined' || !Module['_' + arguments[0]]) return null;"
                  "try { return Module.ccall(arguments[0], 'string', arguments[1].map(() => 'string'),"
                  " arguments[1]); } catch (e) { return null; }")
        text = self.driver.execute_script(script, function, list(args))
        return json.loads(text) if text is not None else None

    def wait(self, what, seconds):
        end = time.time() + seconds
        while time.time() < end:
            value = what()
            if value:
                return value
            time.sleep(0.1)
        return None

    def state(self):
        return self.ask("voxa_web_state")

    def click_game_point(self, point):
        """Clicks the canvas at a point given in the game's pixels (the canvas's drawing buffer)."""
        size = self.driver.execute_script(
            "var c = arguments[0]; return [c.width, c.height, c.clientWidth, c.clientHeight];", self.canvas)
        x = point[0] * size[2] / size[0] - size[2] / 2
        y = point[1] * size[3] / size[1] - size[3] / 2
        ActionChains(self.driver).move_to_element_with_offset(self.canvas, int(x), int(y)).click().perform()

    def screenshot(self):
        return png_pixels(self.canvas.screenshot_as_png)

    def collect_logs(self):
        self.logs += self.driver.get_log("browser")
        return self.logs

    def close(self):
        """Closes the tab as a player does: a moment after the last change, the page hides."""
        time.sleep(2.0)
        self.collect_logs()
        self.driver.get("about:blank")
        time.sleep(0.5)
        self.driver.quit()


def errors_in(logs):
    bad = []
    for e in logs:
        m = e["message"]
        if e["level"] == "SEVERE" or "[error]" in m:
            bad.append(m)
    return bad


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    web_dir = sys.argv[1]
    size = sum(os.path.getsize(os.path.join(web_dir, f)) for f in ("index.html", "app.js", "app.wasm", "app.data"))
    check(size <= 12_000_000, "the whole download is at most 12 MB: %.2f MB" % (size / 1e6))
    server = subprocess.Popen([sys.executable, os.path.join(ROOT, "scripts", "web-serve"), "--port", "0", "--dir",
                               web_dir], stdout=subprocess.PIPE, text=True, env={**os.environ, "VOXA_WEB_QUIET": "1"})
    profile = tempfile.mkdtemp(prefix="voxa3d-browser-")
    try:
        url = server.stdout.readline().strip()
        check(url.startswith("http://127.0.0.1:"), "the page is served on loopback (%s)" % url)

        # The first visit: a new player.
        page = Page(url, profile)
        splash = page.wait(lambda: page.ask("voxa_web_object_point", "_Stage"), 60)
        check(splash is not None, "the splash comes up")
        level = page.wait(lambda: (s := page.state()) and s["board"] > 0 and s, 60)
        check(bool(level) and level["level"] == 1, "the first level starts: %s" % level)
        time.sleep(1.5)  # the tiles drop in
        w, h, rows = page.screenshot()
        sky, tile = share(rows, (140, 215, 255), 40), share(rows, (238, 228, 205), 28)
        check(sky > 0.2 and tile > 0.02, "the board is drawn: sky %.0f%%, tile faces %.0f%% of %dx%d"
              % (sky * 100, tile * 100, w, h))


        before = page.state()
        point = page.wait(lambda: page.ask("voxa_web_tile_point"), 10)
        check(point is not None, "a tile is in reach of a finger at %s" % point)
        if point is not None:
            page.click_game_point(point)
        after = page.wait(lambda: (s := page.state()) and s["tray"] > before["tray"] and s, 5)
        check(bool(after) and after["board"] == before["board"] - 1,
              "a tap on the canvas takes a tile into the tray: %s -> %s" % (before, after))

        page.close()  # the tab closes
        logs = page.logs

        # The second visit: the game's own careful player plays the first level out,
        # tapping through the same canvas, and goes home; the next level is chosen there
        # with a click on the level button.
        page = Page(url + "?autoplay=60&autoplay-levels=1", profile)
        # A second launch asks for a rating over the home screen: the player closes it.
        rating = page.wait(lambda: page.ask("voxa_web_object_point", "_CloseBtn"), 30)
        check(rating is not None, "the second launch asks for a rating")
        if rating is not None:
            time.sleep(1.0)  # its entry
            page.click_game_point(page.ask("voxa_web_object_point", "_CloseBtn"))
        page.driver.execute_script("return Module.ccall('voxa_web_frame_cost', 'string', [], [])")
        time.sleep(5)  # the board turning and tiles flying: every frame is drawn
        frames, mean, worst = page.driver.execute_script(
            "return Module.ccall('voxa_web_frame_cost', 'string', [], [])").split()
        print("     frames in play in headless Chromium (SwiftShader, %d cores): %s frames, %.1f ms mean, "
              "%.1f ms worst" % (len(os.sched_getaffinity(0)), frames, float(mean), float(worst)), flush=True)
        home = page.wait(lambda: (s := page.state()) and s["level"] == 2 and
                         page.ask("voxa_web_object_point", "_PlayBtn"), 120)
        check(bool(home), "the level is won and the home screen offers the next one")
        if home:
            time.sleep(1.0)  # its entry
            page.click_game_point(page.ask("voxa_web_object_point", "_PlayBtn"))
        second = page.wait(lambda: (s := page.state()) and s["level"] == 2 and s["board"] > 0 and s, 30)
        check(bool(second), "the next level starts: %s" % second)

        # A setting: the sound switch of the pause window.
        pause = page.wait(lambda: page.ask("voxa_web_object_point", "_PauseBtn"), 10)
        check(pause is not None, "the pause button is on screen")
        sound_before = page.state()["sound"]
        if pause is not None:
            page.click_game_point(pause)
            switch = page.wait(lambda: page.ask("voxa_web_object_point", "_SoundBtn"), 10)
            check(switch is not None, "the pause window shows its sound switch")
            if switch is not None:
                time.sleep(0.8)
                page.click_game_point(page.ask("voxa_web_object_point", "_SoundBtn"))
        changed = page.wait(lambda: (s := page.state()) and s["sound"] != sound_before and s, 5)
        if not changed:
            p = page.ask("voxa_web_object_point", "_SoundBtn")
            print("     at the sound switch %s the touch lands on %s" % (p, p and page.ask("voxa_web_hit", "%f,%f" % tuple(p))))
        if not changed and os.environ.get("VOXA_WEB_SHOTS"):
            with open(os.path.join(os.environ["VOXA_WEB_SHOTS"], "sound-switch.png"), "wb") as f:
                f.write(page.canvas.screenshot_as_png)
        check(bool(changed), "the sound switch turns: %s -> %s" % (sound_before, changed and changed["sound"]))
        page.close()  # the tab closes
        logs += page.logs

        # The second visit, same browser profile.
        page = Page(url, profile)
        back = page.wait(lambda: page.ask("voxa_web_object_point", "_PlayBtn") and page.state(), 60)
        check(bool(back) and back["level"] == 2,
              "after the reload the home screen offers the won level's next: %s" % back)
        check(bool(back) and changed and back["sound"] == changed["sound"],
              "after the reload the sound setting is kept: %s" % (back and back["sound"]))
        page.close()
        logs += page.logs
        bad = errors_in(logs)
        check(not bad, "the console shows no error" + ("".join("\n     " + b[:200] for b in bad)))
    finally:
        server.terminate()
        server.wait()
        shutil.rmtree(profile, ignore_errors=True)
    if failures:
        print("browser test: %d check(s) failed" % len(failures))
        return 1
    print("browser test: every check passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
