#!/usr/bin/env python3
"""The shipped programs, driven as a user drives them.

Every case starts its own X server (Xvfb on a free display, found with -displayfd), copies the
built program folder into a temporary folder, prepares System.cfg for the case, starts the real
executable and drives it with xdotool: clicks at the positions the dialog templates give the
controls, keys, typed text. Windows are found by their titles. A screenshot of every state is kept
in <shots>/<case>/ for a reader.

    shipped_programs.py --config e2e-config.json CASE    runs one case (exit status 0: passed)
    shipped_programs.py --list                           prints the case names, one a line

Every wait is bounded; a failure says what it waited for, which windows were on the screen and
where its screenshot is. Standard library only, plus xlrd to read a saved report.

Adding a case: a row in MODULE_CASES for a main-window button that opens one window, or a function
marked @case for a longer flow.
"""

import argparse
import json
import os
import re
import select
import shutil
import signal
import stat
import struct
import subprocess
import sys
import tempfile
import time
import urllib.parse
from pathlib import Path

WAIT = 60.0          # seconds for a window to appear, on a loaded machine
SCREEN = "1280x1024x24"


# ---- The windows the cases meet -------------------------------------------------------------------

class Template:
    """A dialog template: its client size and the rectangles of its controls, in dialog units.
    The pixels per unit are measured on the window itself (its size over the template size), so a
    template font other than 9-pt 宋体 needs no table of its own."""

    def __init__(self, width, height, controls):
        self.width, self.height, self.controls = width, height, controls


# The main window (IDD 102): every button is 54 x 18 units.
MAIN_TITLE = "Volcrest V8.5"
MAIN_DLG = Template(290, 110, {
    label: (x, y, 54, 18) for label, (x, y) in {
        "DC-DC": (13, 19), "反激": (83, 19), "正激": (153, 19), "半桥": (223, 19),
        "半桥谐振": (13, 51), "RCC": (83, 51), "推挽": (153, 51), "全桥": (223, 51),
        "环路补偿": (83, 86), "Kit": (153, 86), "退出(&Q)": (223, 86)}.items()})
# The painted click areas of the main window, in pixels of its client area.
ABOUT_CLICK = (50, 128)
HELP_CLICK = (50, 150)

CHOOSER_TITLE = "请选择使用的界面方式"
MODE_DLG = Template(150, 86, {
    "编辑框界面": (30, 19, 90, 12), "原理图界面": (30, 35, 90, 12),
    "确定": (18, 62, 50, 16), "取消": (82, 62, 50, 16)})

SCHEMATIC_DLG = Template(700, 320, {"返回(&B)": (220, 290, 50, 14), "保存(&S)": (325, 290, 50, 14),
                                     "检查(&K)": (380, 290, 50, 14), "打开(&O)": (435, 290, 50, 14),
                                     "背景(&C)": (634, 290, 50, 14)})
# A spot of the schematic's own background (client pixels) and the colours of its two pictures.
SCHEMATIC_SPOT = (100, 300)
LIGHT_BACKGROUND, CYAN_BACKGROUND = (0xF7, 0xF5, 0xEE), (0xC4, 0xEF, 0xF1)
SCHEMATIC_PWM = "PWM单端反激变换器 Flyback"
SCHEMATIC_RCC = "RCC自激式反激变换器 Ringing choke converter"
REPORT_DIALOG = "设计数据另存为:"
OPEN_DIALOG = "打开设计报告"
CHECKS_TITLE = "设计检查"
EFFICIENCY_CLICK = (20, 112)        # the "η" part of the schematic, client pixels
EFFICIENCY_TITLE = "估计变换器效率"

APP_TITLE = "Volcrest"    # message boxes of the designers and the shell carry the program's name
LAYOUT_NOTICE = "注意"     # "界面文本内未发现结束符 ..." at the first opening with an empty layout file
ABOUT_TITLE = "关于Volcrest"


def edit_box(base):
    """The caption of an edit-box designer with the delivered layout and the built-in formulas."""
    return base + "   <界面:系统   公式:内置>"


RCC_EDIT_BOX = "Ringing Choke Converter  <界面:系统   公式:内置>"   # spaced its own way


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
        self.xdo("type", "--clearmodifiers", "--delay", "20", text, timeout=60)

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

    def pixel(self, win, x, y):
        """The colour (r, g, b) of pixel (x, y) of a window's client area on the screen."""
        ppm = self.screen_ppm()
        m = re.match(rb"P6\s+(\d+)\s+(\d+)\s+(\d+)\s", ppm)
        if not m:
            raise Failure("no screen picture to read a pixel from")
        width, wide = int(m.group(1)), int(m.group(3)) > 255   # 16-bit samples: high byte first
        size = 6 if wide else 3
        at = m.end() + size * ((win.y + y) * width + win.x + x)
        return tuple(ppm[at:at + size:2 if wide else 1])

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


def case(fn):
    CASES[fn.__name__] = fn
    return fn


# The main-window buttons that open one window each: button, System.cfg, the windows that appear
# in order (all but the last are message boxes, answered with Enter), System.cfg bytes afterwards.
# The edit-box designers meet an empty layout file on their first opening in a fresh folder (the
# start-up creates them empty) and say that they completed it.
LOOP_TITLE = "环路补偿 Feedback Loop   <内置算法>"
ESR_LINK_CLICK = (160, 590)    # client pixels of the sheet: the current-mode page's ESR link
GUIDANCE_TITLE = "提示："

MODULE_CASES = {
    "dcdc": ("DC-DC", WELCOMED, [LAYOUT_NOTICE, edit_box("DC-DC变换器")], {}),
    "forward": ("正激", WELCOMED, [LAYOUT_NOTICE, edit_box("正激变换器 Forward")], {}),
    "half_bridge": ("半桥", WELCOMED, [LAYOUT_NOTICE, edit_box("半桥变换器 Half Bridge")], {}),
    "full_bridge": ("全桥", WELCOMED, [LAYOUT_NOTICE, edit_box("全桥变换器 Full Bridge")], {}),
    "push_pull": ("推挽", WELCOMED, [LAYOUT_NOTICE, edit_box("推挽变换器 Push Pull")], {}),
    "flyback_edit_box": ("反激", {0: "@", 1: "0", 3: "1"},
                         [LAYOUT_NOTICE, edit_box("反激变换器 Flyback")], {1: "0"}),
    "rcc_edit_box": ("RCC", {0: "@", 2: "0", 3: "1"},
                     [LAYOUT_NOTICE, RCC_EDIT_BOX], {2: "0"}),
    "flyback_schematic": ("反激", {0: "@", 1: "1", 3: "1", 10: "0"}, [SCHEMATIC_PWM], {5: "0"}),
    "rcc_schematic": ("RCC", {0: "@", 2: "1", 3: "1", 11: "0"}, [SCHEMATIC_RCC], {5: "1"}),
    "kit": ("Kit", WELCOMED, ["Volcrest Kits"], {}),
    "loop": ("环路补偿", WELCOMED, [LOOP_TITLE], {}),
}


def module_case(button, settings, windows, after):
    def run(s):
        main = s.volcrest_in_copy(settings)
        s.click(main, MAIN_DLG, button)
        for title in windows[:-1]:
            s.answer(title)
        s.window(windows[-1])
        s.shot("opened")
        s.expect_only(MAIN_TITLE, windows[-1])
        s.expect_settings(s.folder, after)
    return run


for _name, _row in MODULE_CASES.items():
    CASES["open_" + _name] = module_case(*_row)


@case
def first_start(s):
    """An empty folder: the start-up animation, the welcome countdown, then the main window; the
    settings file and the formula and layout files exist afterwards, and 退出 ends the program."""
    folder = s.copy_program(settings=None)
    proc = s.start(folder / "Volcrest", "Volcrest")
    # The welcome window has no caption: the window system shows the program's name.
    s.window(APP_TITLE, where=lambda w: w.height > 100)
    s.shot("welcome")
    main = s.window(MAIN_TITLE, timeout=WAIT + 9)
    s.shot("main-window")
    s.expect_settings(folder, {0: "@"})
    formulas = sorted(p.name for p in folder.glob("* cfg.txt"))
    layouts = sorted(p.name for p in folder.glob("* Interface.txt"))
    if len(formulas) != 13 or len(layouts) != 7:
        raise Failure(f"start-up made {len(formulas)} formula and {len(layouts)} layout files: "
                      f"{formulas + layouts}")
    s.click(main, MAIN_DLG, "退出(&Q)")
    try:
        status = proc.wait(timeout=WAIT)
    except subprocess.TimeoutExpired:
        raise Failure(f"Volcrest still runs {WAIT:.0f} s after 退出(&Q)")
    if status != 0:
        raise Failure(f"Volcrest ended with status {status} after 退出(&Q)")


@case
def read_only_settings_are_honoured(s):
    """A System.cfg that can only be read: the start says once that settings cannot be saved, and
    what it holds still counts: no welcome, "反激" opens the schematic designer directly with the
    cyan picture; the file stays as it was."""
    stored = {0: "@", 1: "1", 3: "1", 10: "1"}
    folder = s.copy_program(stored)
    (folder / "System.cfg").chmod(0o444)
    s.start(folder / "Volcrest", "Volcrest")
    s.answer(APP_TITLE)   # "文件“System.cfg”只能读取，不能写入：\n设置将不能保存。"
    main = s.window(MAIN_TITLE)
    s.shot("main-window")
    s.expect_only(MAIN_TITLE)
    s.click(main, MAIN_DLG, "反激")
    designer = s.window(SCHEMATIC_PWM)
    s.expect_colour(designer, *SCHEMATIC_SPOT, CYAN_BACKGROUND, "the stored cyan picture")
    s.expect_only(MAIN_TITLE, SCHEMATIC_PWM)
    if (folder / "System.cfg").read_bytes() != settings_bytes(stored):
        raise Failure("the read-only System.cfg was written")


def choose_interface(s, settings, button, radio):
    main = s.volcrest_in_copy(settings)
    s.click(main, MAIN_DLG, button)
    chooser = s.window(CHOOSER_TITLE)
    s.shot("chooser")
    s.click(chooser, MODE_DLG, radio, at="indicator")
    s.click(chooser, MODE_DLG, "确定")
    return chooser


@case
def chooser_flyback_schematic(s):
    """Byte 3 '0' asks; "原理图界面" stores '1', the options hint comes once, the schematic opens."""
    chooser = choose_interface(s, {0: "@", 1: "0", 3: "0", 10: "0"}, "反激", "原理图界面")
    s.answer(APP_TITLE)   # "你可以通过 工具-选项设置 设定默认打开的模块!", before the chooser closes
    s.gone(chooser)
    s.window(SCHEMATIC_PWM)
    s.shot("schematic")
    s.expect_settings(s.folder, {1: "1", 4: "1", 5: "0"})


@case
def chooser_rcc_edit_box(s):
    """RCC with the hint already shown: "编辑框界面" stores '0' and the edit-box RCC designer opens."""
    chooser = choose_interface(s, {0: "@", 3: "0", 4: "1"}, "RCC", "编辑框界面")
    s.gone(chooser)
    s.answer(LAYOUT_NOTICE)
    s.window(RCC_EDIT_BOX)
    s.shot("rcc-designer")
    s.expect_only(MAIN_TITLE, RCC_EDIT_BOX)
    s.expect_settings(s.folder, {2: "0"})


@case
def notice_over_the_main_window(s):
    """A message box raised while its designer is not on screen yet (the layout file's notice at
    the first opening) stands centred over the main window, not at the screen's corner where the
    designer has not appeared."""
    main = s.volcrest_in_copy(WELCOMED)
    s.click(main, MAIN_DLG, "DC-DC")
    box = s.window(LAYOUT_NOTICE)
    s.shot("notice")
    dx = (box.x + box.width / 2) - (main.x + main.width / 2)
    dy = (box.y + box.height / 2) - (main.y + main.height / 2)
    if abs(dx) > 8 or abs(dy) > 8:
        raise Failure(f"the notice {box} is not centred over the main window {main}")
    s.key(box, "Return")
    s.gone(box)
    s.window(edit_box("DC-DC变换器"))


@case
def loop_guidance(s):
    """环路补偿 runs the loop sheet; the ESR link of its first page opens its guidance dialog."""
    main = s.volcrest_in_copy(WELCOMED)
    s.click(main, MAIN_DLG, "环路补偿")
    sheet = s.window(LOOP_TITLE)
    s.click_at(sheet, *ESR_LINK_CLICK)
    s.window(GUIDANCE_TITLE)
    s.shot("guidance")
    s.expect_only(MAIN_TITLE, LOOP_TITLE, GUIDANCE_TITLE)


@case
def about_and_help(s):
    """The painted links: "(A)关于软件" opens the About box, "(H)浏览帮助" hands the help document to
    the desktop's opener."""
    main = s.volcrest_in_copy(WELCOMED)
    s.click_at(main, *ABOUT_CLICK)
    s.answer(ABOUT_TITLE)
    s.click_at(main, *HELP_CLICK)
    s.wait_file(s.opened_record)
    opened = s.opened_record.read_text().split("\n")[0]
    if opened.startswith("file://"):
        opened = urllib.parse.unquote(opened[len("file://"):])
    expected = s.folder / "Volcrest帮助.html"
    if Path(opened) != expected:
        raise Failure(f"the desktop was asked to open {opened!r}, expected {str(expected)!r}")
    s.expect_only(MAIN_TITLE)


@case
def schematic_report(s):
    """The schematic designer's "保存(&S)": the file dialog takes a typed path and Enter, and the
    report it writes is a workbook another reader reads."""
    main = s.volcrest_in_copy({0: "@", 10: "0"})   # no interface bytes: the schematic directly
    s.click(main, MAIN_DLG, "反激")
    designer = s.window(SCHEMATIC_PWM)
    s.shot("schematic")
    s.click(designer, SCHEMATIC_DLG, "保存(&S)")
    dialog = s.window(REPORT_DIALOG)
    s.shot("save-dialog")
    (s.work / "reports").mkdir()
    target = s.work / "reports" / "flyback design.xls"
    s.key(dialog, "ctrl+a")
    s.type(dialog, str(target))
    s.shot("path-typed", settle=0.5)
    s.key(dialog, "Return")
    s.gone(dialog)
    s.wait_file(target)
    s.shot("saved")
    s.expect_only(MAIN_TITLE, SCHEMATIC_PWM)
    check_report(target)


@case
def first_schematic(s):
    """A first start: the new System.cfg chooses the light pictures, so the schematic designer shows
    its picture at once and "背景(&C)" toggles it. Its report, saved under a name typed without an
    extension, becomes an .xls file holding the values the designer shows (0.4, not 0.4000000059...);
    the next save dialog opens in the folder of that report."""
    folder = s.copy_program(settings=None)
    s.start(folder / "Volcrest", "Volcrest")
    main = s.window(MAIN_TITLE, timeout=WAIT + 9)   # after the welcome countdown
    s.expect_settings(folder, {0: "@", 10: "0", 11: "0", 12: "0"})
    s.click(main, MAIN_DLG, "反激")                  # a new file opens the schematic directly
    designer = s.window(SCHEMATIC_PWM)
    s.expect_colour(designer, *SCHEMATIC_SPOT, LIGHT_BACKGROUND, "the light picture")
    s.shot("first-schematic")
    s.click(designer, SCHEMATIC_DLG, "背景(&C)")
    s.expect_colour(designer, *SCHEMATIC_SPOT, CYAN_BACKGROUND, "the cyan picture")
    s.expect_settings(folder, {10: "1"})
    s.shot("cyan")
    s.click(designer, SCHEMATIC_DLG, "背景(&C)")
    s.expect_colour(designer, *SCHEMATIC_SPOT, LIGHT_BACKGROUND, "the light picture again")

    (s.work / "reports").mkdir()
    for typed, saved in ((str(s.work / "reports" / "pfc150w"), s.work / "reports" / "pfc150w.xls"),
                         ("second", s.work / "reports" / "second.xls")):
        s.click(designer, SCHEMATIC_DLG, "保存(&S)")
        dialog = s.window(REPORT_DIALOG)
        s.shot("save-dialog")
        s.key(dialog, "ctrl+a")
        s.type(dialog, typed)
        s.key(dialog, "Return")
        s.gone(dialog)
        s.wait_file(saved)
    s.expect_only(MAIN_TITLE, SCHEMATIC_PWM)
    check_report(s.work / "reports" / "pfc150w.xls")
    import xlrd
    sheet = xlrd.open_workbook(str(s.work / "reports" / "pfc150w.xls")).sheet_by_index(0)
    shown = {(17, 2): 0.4, (29, 2): 0.8, (31, 2): 0.6}   # Dmax, Vdo, Vdf
    wrong = {rc: sheet.cell_value(*rc) for rc, v in shown.items() if sheet.cell_value(*rc) != v}
    if wrong:
        raise Failure(f"report values {wrong}, expected {[shown[rc] for rc in wrong]}")


@case
def schematic_checks_and_reopen(s):
    """"检查(&K)" opens the design checks; "保存" writes them after the table; a report saved, the
    design changed, and the report opened again with "打开(&O)" gives the saved design back (saved
    once more, its table is the first one's); a workbook that is no report is refused by name."""
    main = s.volcrest_in_copy({0: "@", 10: "0"})
    s.click(main, MAIN_DLG, "反激")
    designer = s.window(SCHEMATIC_PWM)
    s.click(designer, SCHEMATIC_DLG, "检查(&K)")
    checks = s.window(CHECKS_TITLE)
    s.shot("checks")
    s.key(checks, "Return")
    s.gone(checks)

    reports = s.work / "reports"
    reports.mkdir()

    def save(name):
        s.click(designer, SCHEMATIC_DLG, "保存(&S)")
        dialog = s.window(REPORT_DIALOG)
        s.key(dialog, "ctrl+a")
        s.type(dialog, str(reports / name))
        s.key(dialog, "Return")
        s.gone(dialog)
        s.wait_file(reports / name)
        return reports / name

    def open_file(path):
        s.click(designer, SCHEMATIC_DLG, "打开(&O)")
        dialog = s.window(OPEN_DIALOG)
        s.shot("open-dialog")
        s.key(dialog, "ctrl+a")
        s.type(dialog, str(path))
        s.key(dialog, "Return")
        s.gone(dialog)

    first = save("first.xls")
    s.click_at(designer, *EFFICIENCY_CLICK)
    efficiency = s.window(EFFICIENCY_TITLE)
    s.key(efficiency, "ctrl+a")
    s.type(efficiency, "90")
    s.key(efficiency, "Return")
    s.gone(efficiency)
    changed = save("changed.xls")
    open_file(first)
    s.shot("reopened")
    again = save("again.xls")
    s.expect_only(MAIN_TITLE, SCHEMATIC_PWM)

    import xlrd
    tables = {}
    for path in (first, changed, again):
        sheet = xlrd.open_workbook(str(path)).sheet_by_index(0)
        tables[path.name] = [[sheet.cell_value(r, c) for c in range(4)] for r in range(8, 59)]
        if sheet.cell_value(61, 0) != "设计检查" or "ReportLayout" not in sheet.col_values(0):
            raise Failure(f"{path.name}: no design checks or saved inputs after the table")
    if tables["changed.xls"][3][2] != 90.0 or tables["first.xls"][3][2] != 80.0:
        raise Failure(f"efficiency rows {tables['first.xls'][3]} / {tables['changed.xls'][3]}")
    if tables["again.xls"] != tables["first.xls"]:
        diff = [(r + 8, a, b) for r, (a, b) in enumerate(zip(tables["first.xls"], tables["again.xls"]))
                if a != b]
        raise Failure(f"the reopened design differs from the saved one: {diff[:5]}")

    open_file(s.folder / "CoreList.xls")
    s.answer(APP_TITLE)
    s.expect_only(MAIN_TITLE, SCHEMATIC_PWM)


@case
def schematic_refuses_a_named_pipe_at_once(s):
    """"打开(&O)" given a named pipe: the designer says at once that it cannot read the file (it
    used to wait for a writer for good) and goes on working: "打开(&O)" opens its dialog again."""
    main = s.volcrest_in_copy({0: "@", 10: "0"})
    s.click(main, MAIN_DLG, "反激")
    designer = s.window(SCHEMATIC_PWM)
    pipe = s.work / "pipe.xls"
    os.mkfifo(pipe)
    s.click(designer, SCHEMATIC_DLG, "打开(&O)")
    dialog = s.window(OPEN_DIALOG)
    s.key(dialog, "ctrl+a")
    s.type(dialog, str(pipe))
    s.key(dialog, "Return")
    s.gone(dialog)
    s.window(APP_TITLE, timeout=10)   # the refusal, promptly
    s.answer(APP_TITLE)
    s.expect_only(MAIN_TITLE, SCHEMATIC_PWM)
    s.click(designer, SCHEMATIC_DLG, "打开(&O)")
    dialog = s.window(OPEN_DIALOG)
    s.key(dialog, "Escape")
    s.gone(dialog)
    s.expect_only(MAIN_TITLE, SCHEMATIC_PWM)
    if not stat.S_ISFIFO(os.stat(pipe).st_mode):
        raise Failure("the named pipe was replaced")


def check_report(path):
    try:
        import xlrd
    except ImportError:
        raise Failure(f"{sys.executable} cannot import xlrd (Debian: python3-xlrd)")
    try:
        book = xlrd.open_workbook(str(path))
    except Exception as e:
        raise Failure(f"xlrd cannot read {path}: {e}")
    if book.sheet_names() != ["Design Report"]:
        raise Failure(f"report sheets {book.sheet_names()}")
    sheet = book.sheet_by_index(0)

    def cell(r, c):
        return sheet.cell_value(r, c) if r < sheet.nrows and c < sheet.ncols else None

    expected = {(2, 1): "Design Report", (4, 0): "Project:", (4, 1): "PWM—12V5A Flyback",
                (4, 3): "Date:", (7, 0): "Item", (7, 4): "Annotate", (8, 0): "VacMin",
                (8, 2): 90.0, (8, 3): "V"}
    wrong = {rc: cell(*rc) for rc, v in expected.items() if cell(*rc) != v}
    if wrong:
        raise Failure(f"report cells {wrong}, expected {[expected[rc] for rc in wrong]}")
    if not re.fullmatch(r"\d{4}-\d{1,2}-\d{1,2} \d{1,2}:\d{1,2}", str(cell(4, 4))):
        raise Failure(f"report date {cell(4, 4)!r}")


# The scheme list, the first page of "Volcrest Kits": its entries one below the other, in client
# pixels of the sheet (rows of 16 pixels from the list's top).
KIT_TITLE = "Volcrest Kits"
SCHEME_ROWS = {"临界模式限峰值BUCK": 0, "LED恒流驱动类": 1, "原边反馈(PSR)": 2, "Corvane单端反激": 3,
               "Corvane升压功率因数校正": 4, "美芯晟MT7930": 5}


def scheme_row(entry):
    return 60, 126 + 16 * SCHEME_ROWS[entry]


# The chip designers: title, template with the box the case types into, and how a box that
# holds no number is told: by leaving it (Tab) in the live designers, by "计算" in the buck's.
CHIP_DESIGNERS = [
    ("美芯晟MT7930", "Volcrest For 美芯晟MT7930 / Auto Processing......",
     Template(496, 275, {"box": (108, 65, 56, 12)}), None),
    ("LED恒流驱动类", "LED恒流驱动计算/Auto Processing...",
     Template(344, 256, {"box": (106, 113, 58, 12)}), None),
    ("Corvane单端反激", "Corvane单级PFC / Auto Processing...",
     Template(500, 332, {"box": (81, 98, 44, 12)}), None),
    ("临界模式限峰值BUCK", "临界模式限峰值LED恒流BUCK",
     Template(316, 162, {"box": (94, 104, 56, 12), "计算": (170, 134, 60, 16)}), "计算"),
]


def open_scheme_list(s, remove_corvane=False):
    folder = s.copy_program(WELCOMED)
    if remove_corvane:
        shutil.rmtree(folder / "Corvane")
    main = s.start_volcrest(folder / "Volcrest")
    s.click(main, MAIN_DLG, "Kit")
    sheet = s.window(KIT_TITLE)
    s.shot("scheme-list")
    return sheet


@case
def scheme_list_designers(s):
    """Kit's scheme list opens each chip designer, which takes what the user types: a number is
    calculated as it is typed, a box left holding no number gives the two messages; Esc hides it."""
    sheet = open_scheme_list(s)
    for entry, title, template, button in CHIP_DESIGNERS:
        s.click_at(sheet, *scheme_row(entry))
        designer = s.window(title)
        s.shot(f"{title}-opened")
        s.click(designer, template, "box")
        s.key(designer, "ctrl+a")
        s.type(designer, "0.5")
        s.shot(f"{title}-typed", settle=0.5)
        s.expect_only(MAIN_TITLE, KIT_TITLE, title)   # typing shows no message
        s.key(designer, "ctrl+a")
        s.type(designer, "x")
        if button:
            s.click(designer, template, button)
        else:
            s.key(designer, "Tab")
        s.answer(APP_TITLE)   # "请键入一个数。"
        s.answer(APP_TITLE)   # the designer's own message
        s.expect_only(MAIN_TITLE, KIT_TITLE, title)
        s.key(designer, "Escape")
        s.gone(designer)


@case
def scheme_list_psr_and_corvane(s):
    """"原边反馈(PSR)" writes '2' at byte 5 and opens the schematic designer as a PSR flyback;
    "Corvane升压功率因数校正" starts Corvane from the program's sub-folder."""
    sheet = open_scheme_list(s)
    s.click_at(sheet, *scheme_row("原边反馈(PSR)"))
    designer = s.window("PSR Flyback 原边反馈型IC")
    s.shot("psr-designer")
    s.expect_settings(s.folder, {5: "2"})
    s.key(designer, "Escape")
    s.gone(designer)
    s.click_at(sheet, *scheme_row("Corvane升压功率因数校正"))
    s.window("new")
    s.shot("corvane")
    s.expect_only(MAIN_TITLE, KIT_TITLE, "new")


@case
def scheme_list_missing_corvane(s):
    """Without its Corvane folder the entry says where the PFC program should be."""
    sheet = open_scheme_list(s, remove_corvane=True)
    s.click_at(sheet, *scheme_row("Corvane升压功率因数校正"))
    s.answer(APP_TITLE)
    s.expect_only(MAIN_TITLE, KIT_TITLE)


def corvane_panels(uir):
    return {p["number"]: p for p in json.loads(Path(uir).read_text())["panels"]}


def click_panel_button(s, win, panel, number):
    c = next(c for c in panel["controls"] if c["number"] == number)
    s.click_at(win, c["left"] + c["width"] // 2, c["top"] + c["height"] // 2)


def corvane_first_step(s, corvane):
    """Corvane shows its main panel ("new"); DESIGN enables the first step, whose panel opens."""
    panels = corvane_panels(corvane.parent / "Corvane.uir")
    s.start(corvane, "Corvane")
    main = s.window("new")
    s.shot("corvane-main")
    click_panel_button(s, main, panels[18], 11)   # DESIGN
    click_panel_button(s, main, panels[18], 12)   # 1  Currents
    s.window(panels[22]["title"])
    s.shot("corvane-currents")


@case
def corvane(s):
    folder = s.copy_program(settings=None)
    corvane_first_step(s, folder / "Corvane" / "Corvane")


def corvane_control(panel, name):
    return next(c for c in panel["controls"] if c.get("name") == name)


class CorvaneUser:
    """Corvane's panels as a user meets them: each found by its title, each control by its name in
    Corvane.uir (its rectangle there is in the window's pixels), fields typed and committed with
    Return, warnings not expected."""

    def __init__(self, s, corvane):
        self.s = s
        self.panels = {p["name"]: p for p in json.loads((corvane.parent / "Corvane.uir").read_text())["panels"]}
        self.open = {}

    def window(self, panel):
        title = "new" if panel == "MAIN" else self.panels[panel]["title"]
        self.open[panel] = self.s.window(title)
        return self.open[panel]

    def press(self, panel, name):
        c = corvane_control(self.panels[panel], name)
        self.s.click_at(self.open[panel], c["left"] + c["width"] // 2, c["top"] + c["height"] // 2)

    def enter(self, panel, name, value):
        self.press(panel, name)
        self.s.key(self.open[panel], "ctrl+a")
        self.s.type(self.open[panel], str(value))
        self.s.key(self.open[panel], "Return")

    def choose(self, panel, name, steps_down):
        """A drop-down list: opened with a click, the item `steps_down` below the first taken."""
        self.press(panel, name)
        for _ in range(steps_down):
            self.s.xdo("key", "Down")
        self.s.xdo("key", "Return")

    def step(self, button, panel, fill, done="DONE"):
        """A step: its main-panel button opens its panel, `fill` enters the parts, Done closes it."""
        self.press("MAIN", button)
        win = self.window(panel)
        fill()
        self.s.shot("corvane-" + panel.lower())
        self.press(panel, done)
        self.s.gone(win)
        self.s.expect_only("new")


@case
def corvane_whole_design(s):
    """Corvane from its folder carried through every step button to the bill of materials, as a
    user clicks and types: the requirements as delivered (90-265 V rms, 400 V, 100 W), the parts of
    a worked design, the loop computed; then Exit, not saving, ends it with status 0."""
    folder = s.copy_program(settings=None)
    exe = folder / "Corvane" / "Corvane"
    u = CorvaneUser(s, exe)
    proc = s.start(exe, "Corvane")
    u.window("MAIN")
    s.shot("corvane-main")
    u.press("MAIN", "DESIGN")
    u.step("CURRENTS", "CURRENTS", lambda: None)
    u.step("SENSE", "SENSE", lambda: u.enter("SENSE", "SINGLE", 400))
    u.step("INDUCTOR", "INDUCTOR", lambda: u.enter("INDUCTOR", "TRUEL", 0.45))

    def mosfet():
        for name, value in (("RON", 400), ("TF", 20), ("CD", 100)):
            u.enter("MOSFET", name, value)
        u.press("MOSFET", "WORST")
    u.step("MOSFET", "MOSFET", mosfet)
    u.step("DIODE", "DIODE", lambda: (u.enter("DIODE", "VF", 1), u.enter("DIODE", "RD", 50)))
    u.step("INCAP", "INCAP", lambda: u.enter("INCAP", "TRUCIN", 560))
    u.step("OUTCAP", "OUTCAP", lambda: u.enter("OUTCAP", "TRUCOUT", 100))
    u.step("MULT", "MULT", lambda: (u.enter("MULT", "RLOWMULT", 12), u.enter("MULT", "TRUERUPMULT", 2000)))
    u.step("ZCD", "ZCD", lambda: (u.enter("ZCD", "ACTR", 10), u.enter("ZCD", "RZCD", 13)))

    def loop():
        u.enter("FEED", "RHEFF", 1000)
        u.enter("FEED", "RLEFF", 6.2893)
        u.choose("FEED", "TOP", 2)   # (R1 + C1) // C2
        for name, value in (("C1", 0.68), ("R1", 100), ("C2", 0.068)):
            u.enter("FEED", name, value)
        u.press("FEED", "COMPUTE")
    u.step("FEEDBACK", "FEED", loop)
    u.step("SUMMARY", "SUMMARY", lambda: None)
    u.press("MAIN", "EXIT")
    question = s.window("WARNING")
    s.shot("corvane-exit")
    s.key(question, "Escape")   # No: nothing is saved
    try:
        status = proc.wait(timeout=WAIT)
    except subprocess.TimeoutExpired:
        raise Failure("Corvane did not end after Exit")
    if status != 0:
        raise Failure(f"Corvane ended with status {status}")


def elf_sections(path):
    """The section names of a 64-bit little-endian ELF file."""
    data = Path(path).read_bytes()
    if data[:4] != b"\x7fELF" or data[4] != 2:
        raise Failure(f"{path} is not a 64-bit ELF file")
    shoff, = struct.unpack_from("<Q", data, 0x28)
    shentsize, shnum, shstrndx = struct.unpack_from("<HHH", data, 0x3A)
    def header(i):
        return struct.unpack_from("<IIQQQQ", data, shoff + i * shentsize)
    strtab = header(shstrndx)
    names = []
    for i in range(shnum):
        off = strtab[4] + header(i)[0]
        names.append(data[off:data.index(b"\0", off)].decode())
    return names


@case
def installed(s):
    """`cmake --install --strip` into a DESTDIR: the programs stripped, the bin/volcrest link in the
    manifest, and the installed Volcrest, started through the link, works in its own folder and
    its Corvane starts from <prefix>/lib/volcrest/Corvane."""
    build = Path(s.config["build"])
    prefix = s.config["prefix"]
    root = s.work / "root"
    # The component name keeps the manifest apart from the one a real `make install` writes.
    manifest = build / "install_manifest_Unspecified.txt"
    env = dict(os.environ, DESTDIR=str(root))
    r = subprocess.run([s.config["cmake"], "--install", str(build), "--strip",
                        "--component", "Unspecified"], env=env, capture_output=True, text=True,
                       timeout=600)
    if r.returncode != 0:
        raise Failure(f"cmake --install failed:\n{r.stdout}{r.stderr}")
    listed = manifest.read_text().split("\n")
    manifest.unlink()
    link = Path(prefix) / "bin" / "volcrest"
    if str(link) not in listed:
        raise Failure(f"{link} is not in the install manifest: {listed}")
    installed_link = root / link.relative_to("/")
    if not installed_link.is_symlink():
        raise Failure(f"{installed_link} is not a link")
    program = installed_link.resolve()
    folder = program.parent
    for exe in (program, folder / "Corvane" / "Corvane"):
        sections = elf_sections(exe)
        if ".symtab" in sections or any(n.startswith(".debug") for n in sections):
            raise Failure(f"{exe} is not stripped: {sections}")
    for f in s.config["data"] + ["Corvane/Corvane.uir"]:
        if not (folder / f).is_file():
            raise Failure(f"{folder / f} was not installed")
    (folder / "System.cfg").write_bytes(settings_bytes(WELCOMED))
    main = s.start_volcrest(installed_link)
    s.click(main, MAIN_DLG, "反激")
    s.window(SCHEMATIC_PWM)
    s.shot("installed-schematic")
    if not (folder / "Flyback Interface.txt").exists():
        raise Failure(f"the installed Volcrest did not work in its own folder {folder}")
    corvane_first_step(s, folder / "Corvane" / "Corvane")


# ---- Main -----------------------------------------------------------------------------------------

def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("case", nargs="?")
    parser.add_argument("--config")
    parser.add_argument("--list", action="store_true")
    args = parser.parse_args()
    if args.list:
        print("\n".join(CASES))
        return 0
    if args.case not in CASES or not args.config:
        parser.error(f"a case ({', '.join(CASES)}) and --config are needed")
    config = json.loads(Path(args.config).read_text())
    # ctest ends a test that runs too long with SIGTERM: the started programs end with it.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(f"{args.case}: terminated"))
    s = Session(args.case, config)
    try:
        s.start_x()
        CASES[args.case](s)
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


if __name__ == "__main__":
    sys.exit(main())
