#!/usr/bin/env python3
"""The driver of the end-to-end cases: the shipped programs, driven as a user drives them.

Every case starts its own X server (Xvfb on a free display, found with -displayfd), copies the
built program folder into a temporary folder, prepares System.cfg for the case, starts the real
executable and drives it with xdotool: clicks at the positions the dialog templates give the
controls, keys, typed text. Windows are found by their titles. A screenshot of every state is kept
in <shots>/<case>/ for a reader. Every wait is bounded; a failure says what it waited for, which
windows were on the screen and where its screenshot is. Standard library only, plus xlrd to read
a saved report.

The cases live in one file per program, volcrest.py and corvane.py, each run the same way:

    volcrest.py --config e2e-config.json CASE    runs one case (exit status 0: passed)
    volcrest.py --list                           prints the case names, one a line

Adding a case: a function marked @case in the program's file (for Volcrest's main-window buttons
that open one window each, a row in volcrest.py's MODULE_CASES).
"""

import argparse
import json
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

WAIT = 60.0          # seconds for a window to appear, on a loaded machine
SCREEN = "1280x1024x24"


class Template:
    """A dialog template: its client size and the rectangles of its controls, in dialog units.
    The pixels per unit are measured on the window itself (its size over the template size), so a
    template font other than 9-pt 宋体 needs no table of its own."""

    def __init__(self, width, height, controls):
        self.width, self.height, self.controls = width, height, controls

    def pixels(self, win, label):
        """The rectangle (x, y, w, h) of a control in the client pixels of its window `win`."""
        x, y, w, h = self.controls[label]
        ux, uy = win.width / self.width, win.height / self.height
        return round(x * ux), round(y * uy), round(w * ux), round(h * uy)


class ScreenPicture:
    """One screenshot (a PPM image), read by pixel or by row, as (r, g, b) of 8 bits."""

    def __init__(self, ppm):
        m = re.match(rb"P6\s+(\d+)\s+(\d+)\s+(\d+)\s", ppm)
        if not m:
            raise Failure("no screen picture to read pixels from")
        self.ppm, self.start, self.width = ppm, m.end(), int(m.group(1))
        self.wide = int(m.group(3)) > 255          # 16-bit samples: high byte first
        self.size = 6 if self.wide else 3

    def colour(self, x, y):
        at = self.start + self.size * (y * self.width + x)
        return tuple(self.ppm[at:at + self.size:2 if self.wide else 1])

    def row(self, x, y, w):
        """The bytes r, g, b, r, g, b, ... of `w` pixels from (x, y)."""
        at = self.start + self.size * (y * self.width + x)
        line = self.ppm[at:at + self.size * w]
        return bytes(line[::2] if self.wide else line)


# The main window's title: Volcrest has started when it shows.
MAIN_TITLE = "Volcrest V8.5"


# System.cfg bytes by position; positions in between are 0, as the program's own writes leave them.
def settings_bytes(values):
    if not values:
        return b""
    out = bytearray(max(values) + 1)
    for pos, ch in values.items():
        out[pos] = ord(ch)
    return bytes(out)


WELCOMED = {0: "@"}   # the welcome countdown has run before: the case is not about it


# ---- The harness ----------------------------------------------------------------------------------

class Failure(Exception):
    pass


class Window:
    def __init__(self, wid, title, x, y, width, height):
        self.wid, self.title = wid, title
        self.x, self.y, self.width, self.height = x, y, width, height

    def __repr__(self):
        return f"'{self.title}' {self.width}x{self.height} at {self.x},{self.y}"


class Session:
    def __init__(self, name, config):
        self.name = name
        self.config = config
        self.work = Path(tempfile.mkdtemp(prefix=f"volcrest-e2e-{name}-"))
        self.home = self.work / "home"
        self.shots = Path(config["shots"]) / name
        shutil.rmtree(self.shots, ignore_errors=True)
        self.shots.mkdir(parents=True)
        self.shot_count = 0
        self.processes = []     # (what, Popen, log path)
        self.xvfb = None
        self.display = None
        self.opened_record = self.work / "opened.txt"
        self.folder = None      # the program folder of the case
        self.prepare_home()
        self.lsan = self.lsan_options()

    # -- environment

    def prepare_home(self):
        """A home of its own: the programs' settings, caches and the file dialog's history stay in
        the temporary folder, and "opening" a document runs a recorder instead of a viewer."""
        for d in (".config", ".local/share/applications", ".cache", "run"):
            (self.home / d).mkdir(parents=True, exist_ok=True)
        (self.home / "run").chmod(0o700)
        recorder = self.work / "open-recorder"
        recorder.write_text('#!/bin/sh\nprintf \'%s\\n\' "$@" >> "$E2E_OPENED"\n')
        recorder.chmod(0o755)
        (self.home / ".local/share/applications/e2e-recorder.desktop").write_text(
            "[Desktop Entry]\nType=Application\nName=recorder\n"
            f"Exec={recorder} %f\nMimeType=text/html;\n")
        (self.home / ".config/mimeapps.list").write_text(
            "[Default Applications]\ntext/html=e2e-recorder.desktop\n")
        self.recorder = recorder

    def env(self):
        env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": str(self.home),
            "XDG_CONFIG_HOME": str(self.home / ".config"),
            "XDG_DATA_HOME": str(self.home / ".local/share"),
            "XDG_CACHE_HOME": str(self.home / ".cache"),
            "XDG_RUNTIME_DIR": str(self.home / "run"),
            "LANG": "C.UTF-8",
            "LC_ALL": "C.UTF-8",
            "QT_QPA_PLATFORM": "xcb",
            "BROWSER": str(self.recorder),
            "E2E_OPENED": str(self.opened_record),
        }
        if self.display is not None:
            env["DISPLAY"] = f":{self.display}"
        for key in ("ASAN_OPTIONS", "UBSAN_OPTIONS"):
            if key in os.environ:
                env[key] = os.environ[key]
        env["LSAN_OPTIONS"] = self.lsan
        return env

    def lsan_options(self):
        """Under a real X server the programs also load D-Bus, whose own one-time allocations
        LeakSanitizer reports when a sanitizer build ends: they join the suite's suppressions
        (LeakSanitizer reads one file, the last one named). Ignored by a build without it."""
        options, suppressions = [], ""
        for option in re.split(r"[:\s]+", os.environ.get("LSAN_OPTIONS", "")):
            if option.startswith("suppressions="):
                suppressions = Path(option.split("=", 1)[1]).read_text()
            elif option:
                options.append(option)
        combined = self.work / "lsan.supp"
        combined.write_text(suppressions + "\nleak:libdbus-1.so\n")
        return ":".join(options + [f"suppressions={combined}"])

    def start_x(self):
        if shutil.which("Xvfb") is None or shutil.which("xdotool") is None:
            raise Failure("Xvfb and xdotool are needed (scripts/setup-deps installs xvfb and xdotool)")
        read_end, write_end = os.pipe()
        log = open(self.work / "xvfb.log", "wb")
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", SCREEN, "-nolisten", "tcp",
             "-noreset"],
            pass_fds=(write_end,), stdout=log, stderr=log, start_new_session=True)
        os.close(write_end)
        text = b""
        deadline = time.monotonic() + WAIT
        while not text.endswith(b"\n"):
            left = deadline - time.monotonic()
            ready, _, _ = select.select([read_end], [], [], max(left, 0))
            chunk = os.read(read_end, 64) if ready else b""
            if not chunk:
                os.close(read_end)
                raise Failure(f"waited {WAIT:.0f} s for Xvfb to report its display; its log: "
                              f"{self.work / 'xvfb.log'}")
            text += chunk
        os.close(read_end)
        self.display = int(text.strip())

    def close(self):
        for _, proc, _ in self.processes:
            stop(proc)
        if self.xvfb is not None:
            stop(self.xvfb)

    # -- the programs

    def copy_program(self, settings=None):
        """The built program folder as it is delivered: Volcrest, its data files and Corvane in its
        sub-folder. Nothing a run left in the build tree (settings, formula files) comes along.
        `settings` (bytes by position) becomes its System.cfg; None leaves it to the program."""
        dest = self.folder = self.work / "bin"
        (dest / "Corvane").mkdir(parents=True)
        shutil.copy2(self.config["program"], dest)
        for name in self.config["data"]:
            (dest / name).parent.mkdir(parents=True, exist_ok=True)
            shutil.copy2(Path(self.config["folder"]) / name, dest / name)
        corvane = Path(self.config["corvane"])
        shutil.copy2(corvane, dest / "Corvane")
        for f in ["Corvane.uir"] + sorted(p.name for p in corvane.parent.glob("*.svg")):
            shutil.copy2(corvane.parent / f, dest / "Corvane")
        if settings is not None:
            (dest / "System.cfg").write_bytes(settings_bytes(settings))
        return dest

    def start(self, program, what):
        """Starts a program from the user's home folder, as a desktop would."""
        log = self.work / f"{what}.log"
        proc = subprocess.Popen([str(program)], cwd=self.home, env=self.env(),
                                stdout=open(log, "wb"), stderr=subprocess.STDOUT,
                                start_new_session=True)
        self.processes.append((what, proc, log))
        return proc

    def start_volcrest(self, program):
        """Starts Volcrest; returns its main window once it is shown."""
        self.start(program, "Volcrest")
        main = self.window(MAIN_TITLE)
        self.shot("main-window")
        return main

    def volcrest_in_copy(self, settings):
        """Volcrest from a fresh copy of the program folder with this System.cfg."""
        return self.start_volcrest(self.copy_program(settings) / "Volcrest")

    def check_running(self):
        """A program that ends while the case waits for one of its windows has failed the case."""
        for what, proc, log in self.processes:
            if proc.poll() is not None:
                raise Failure(f"{what} ended with status {proc.returncode}; its output: {log}")

    # -- X

    def xdo(self, *args, timeout=30.0, check=True):
        try:
            r = subprocess.run(["xdotool", *args], env=self.env(), capture_output=True,
                               text=True, timeout=timeout)
        except subprocess.TimeoutExpired:
            raise Failure(f"xdotool {' '.join(args)} did not finish in {timeout:.0f} s")
        if check and r.returncode != 0:
            raise Failure(f"xdotool {' '.join(args)} failed: {r.stderr.strip()}")
        return r

    def visible(self):
        """The windows on the screen with their titles. A window without a caption of its own
        carries the program's name in _NET_WM_NAME only, which `xdotool search --name` does not
        see, so the titles are compared here."""
        r = self.xdo("search", "--onlyvisible", "--name", ".*", check=False)
        out = []
        for wid in r.stdout.split():
            g = self.xdo("getwindowgeometry", "--shell", wid, check=False)
            n = self.xdo("getwindowname", wid, check=False)
            if g.returncode != 0 or n.returncode != 0:
                continue   # gone meanwhile
            geo = dict(line.split("=", 1) for line in g.stdout.split() if "=" in line)
            out.append(Window(wid, n.stdout.rstrip("\n"), int(geo["X"]), int(geo["Y"]),
                              int(geo["WIDTH"]), int(geo["HEIGHT"])))
        return [w for w in out if w.title]   # the root window has no name

    def window(self, title, where=None, timeout=WAIT):
        """Waits for a visible window with exactly this title (and the `where` test, if given)."""
        deadline = time.monotonic() + timeout
        while True:
            self.check_running()
            found = [w for w in self.visible() if w.title == title and (where is None or where(w))]
            if found:
                return found[-1]
            if time.monotonic() > deadline:
                raise Failure(f"waited {timeout:.0f} s for a window titled '{title}'")
            time.sleep(0.1)

    def gone(self, win, timeout=WAIT):
        deadline = time.monotonic() + timeout
        while any(w.wid == win.wid for w in self.visible()):
            self.check_running()
            if time.monotonic() > deadline:
                raise Failure(f"waited {timeout:.0f} s for {win} to close")
            time.sleep(0.1)

    def click_at(self, win, x, y):
        """A left click at pixel (x, y) of a window's client area, the window raised first."""
        self.xdo("windowraise", win.wid)
        self.xdo("mousemove", "--window", win.wid, "--sync", str(x), str(y))
        self.xdo("click", "1")

    def click(self, win, template, label, at="centre"):
        """Clicks a control of a dialog template: at its centre, or at its indicator (the left end,
        where a radio button or check box has its circle or box)."""
        x, y, w, h = template.controls[label]
        ux, uy = win.width / template.width, win.height / template.height
        cx = x + (h / 2 if at == "indicator" else w / 2)
        self.click_at(win, round(cx * ux), round((y + h / 2) * uy))

    def key(self, win, *keys):
        self.xdo("windowfocus", "--sync", win.wid)
        self.xdo("key", "--clearmodifiers", *keys)

    def type(self, win, text):
        self.xdo("windowfocus", "--sync", win.wid)
        self.xdo("type", "--clearmodifiers", "--delay", "20", "--", text, timeout=60)

    def answer(self, title):
        """A message box: waits for it, keeps its picture and presses Enter (its OK button)."""
        box = self.window(title)
        self.shot("message-" + title)
        self.key(box, "Return")
        self.gone(box)

    def screen_ppm(self):
        r = subprocess.run(["import", "-window", "root", "ppm:-"], env=self.env(),
                           capture_output=True, timeout=60)
        return r.stdout if r.returncode == 0 else b""

    def shot(self, label, settle=3.0):
        """Keeps a screenshot of the screen once it has stopped changing (at most `settle` s)."""
        self.shot_count += 1
        safe = re.sub(r"[^\w.-]+", "-", label).strip("-")
        path = self.shots / f"{self.shot_count:02d}-{safe}.png"
        last, deadline = None, time.monotonic() + settle
        while True:
            now = self.screen_ppm()
            if now == last or time.monotonic() > deadline:
                break
            last = now
            time.sleep(0.05)
        subprocess.run(["convert", "ppm:-", str(path)], input=now, capture_output=True,
                       timeout=60)
        return path

    def screen_reader(self):
        """A function giving the colour (r, g, b) of a screen pixel, from one screenshot."""
        return ScreenPicture(self.screen_ppm()).colour

    def pixel(self, win, x, y):
        """The colour (r, g, b) of pixel (x, y) of a window's client area on the screen."""
        return self.screen_reader()(win.x + x, win.y + y)

    def control_pixels(self, win, template, label):
        """The colours of the pixels a control of a dialog template covers on the screen."""
        x, y, w, h = template.pixels(win, label)
        colour = self.screen_reader()
        return [colour(win.x + px, win.y + py) for py in range(y, y + h) for px in range(x, x + w)]

    def region(self, win, x, y, w, h):
        """The pixels of a rectangle of a window's client area, row after row, as r, g, b bytes."""
        picture = ScreenPicture(self.screen_ppm())
        return b"".join(picture.row(win.x + x, row, w) for row in range(win.y + y, win.y + y + h))

    def red_pixels(self, win, template, label):
        """How many pixels of a template control's rectangle are red text (the red line)."""
        px = self.region(win, *template.pixels(win, label))
        return sum(1 for i in range(0, len(px), 3) if px[i] > 170 and px[i + 1] < 100 and px[i + 2] < 100)

    def expect_red(self, win, template, label, present, what):
        deadline = time.monotonic() + 10
        while True:
            n = self.red_pixels(win, template, label)
            if (n > 20) == present:
                return
            if time.monotonic() > deadline:
                raise Failure(f"{what}: {n} red pixels in {label} of {win}, expected "
                              f"{'some' if present else 'none'}")
            time.sleep(0.2)

    def expect_colour(self, win, x, y, colour, what):
        deadline = time.monotonic() + 10
        while True:
            got = self.pixel(win, x, y)
            if all(abs(a - b) <= 4 for a, b in zip(got, colour)):
                return
            if time.monotonic() > deadline:
                raise Failure(f"{what}: pixel {x},{y} of {win} is {got}, expected {colour}")
            time.sleep(0.2)

    def wait_file(self, path, timeout=WAIT):
        deadline = time.monotonic() + timeout
        while not (path.exists() and path.stat().st_size > 0):
            self.check_running()
            if time.monotonic() > deadline:
                raise Failure(f"waited {timeout:.0f} s for the file {path}")
            time.sleep(0.1)

    def expect_settings(self, folder, expected):
        data = (folder / "System.cfg").read_bytes()
        for pos, ch in expected.items():
            got = chr(data[pos]) if pos < len(data) else "(beyond the end)"
            if got != ch:
                raise Failure(f"System.cfg byte {pos} is {got!r}, expected {ch!r}")

    def expect_only(self, *titles):
        """No other window (a stray message box) is on the screen."""
        extra = [w for w in self.visible() if w.title not in titles]
        if extra:
            raise Failure(f"unexpected windows on the screen: {extra}")

    def report_failure(self, message):
        try:
            path = self.shot("failure", settle=0.5)
            windows = self.visible() if self.display is not None else []
        except Exception as e:   # the X server itself may be what failed
            path, windows = f"(no screenshot: {e})", []
        print(f"FAILED {self.name}: {message}", file=sys.stderr)
        print(f"  windows on the screen: {windows}", file=sys.stderr)
        print(f"  screenshot: {path}", file=sys.stderr)
        for what, proc, log in self.processes:
            status = proc.poll()
            print(f"  {what}: {'running' if status is None else f'ended with {status}'}, "
                  f"output {log}", file=sys.stderr)
            tail = log.read_text(errors="replace")[-2000:] if log.exists() else ""
            for line in tail.splitlines()[-15:]:
                print("    | " + line, file=sys.stderr)
        print(f"  work folder kept: {self.work}", file=sys.stderr)


def stop(proc):
    """Ends a started process and what it started (its own session), by its id."""
    if proc.poll() is not None:
        return
    try:
        os.killpg(proc.pid, signal.SIGTERM)
        proc.wait(timeout=10)
    except (ProcessLookupError, subprocess.TimeoutExpired):
        try:
            os.killpg(proc.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        proc.wait()


# ---- Cases ----------------------------------------------------------------------------------------

CASES = {}


def register(name, fn):
    """Adds a case under `name`; it belongs to the program file that defines `fn`."""
    CASES[name] = fn
    return fn


def case(fn):
    """Marks a case of the program file that defines it, under the function's name."""
    return register(fn.__name__, fn)


def colour_pixels(s, win, colour, tolerance=24):
    """How many pixels of a window's area on the screen are near `colour`."""
    px = s.region(win, 0, 0, win.width, win.height)
    return sum(1 for i in range(0, len(px), 3)
               if all(abs(px[i + k] - colour[k]) <= tolerance for k in range(3)))


# ---- Main -----------------------------------------------------------------------------------------

def run_cases(description):
    """The command line of a program's case file: the cases defined in the running script."""
    own = {name: fn for name, fn in CASES.items() if fn.__module__ == "__main__"}
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("case", nargs="?")
    parser.add_argument("--config")
    parser.add_argument("--list", action="store_true")
    args = parser.parse_args()
    if args.list:
        print("\n".join(own))
        return 0
    if args.case not in own or not args.config:
        parser.error(f"a case ({', '.join(own)}) and --config are needed")
    config = json.loads(Path(args.config).read_text())
    # ctest ends a test that runs too long with SIGTERM: the started programs end with it.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(f"{args.case}: terminated"))
    s = Session(args.case, config)
    try:
        s.start_x()
        own[args.case](s)
    except Failure as e:
        s.report_failure(str(e))
        return 1
    except Exception as e:
        s.report_failure(f"{type(e).__name__}: {e}")
        raise
    finally:
        s.close()
    shutil.rmtree(s.work, ignore_errors=True)
    print(f"passed {args.case}; screenshots in {s.shots}")
    return 0
