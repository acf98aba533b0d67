#!/usr/bin/env python3
"""Corvane, driven as a user drives it: its first step, a whole design through every step panel to
the bill of materials, and a project saved and loaded again. See driver.py for how the cases run.

    corvane.py --config e2e-config.json CASE    runs one case (exit status 0: passed)
    corvane.py --list                           prints the case names, one a line
"""

import json
import subprocess
import sys
import time
from pathlib import Path

from driver import WAIT, Failure, case, colour_pixels, run_cases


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


def corvane_design(u, s, feedback_seen=None):
    """Every step button to the bill of materials with the parts of the worked design, the loop
    computed and, after the warning its first network draws, the one Propose gives; `feedback_seen`
    gets the feedback panel's window before it is closed."""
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
        s.answer("WARNING")           # that network has too little margin at high line
        u.press("FEED", "PROPOSE")    # a sound one, its loop computed at once: no warning
        feed = u.open["FEED"]
        deadline = time.monotonic() + 10
        while colour_pixels(s, feed, (0, 0, 255), tolerance=40) < 150:   # the Vin min loop, dashed
            if time.monotonic() > deadline:
                raise Failure("the loop at Vin min is not drawn after Propose")
            time.sleep(0.2)
        s.shot("corvane-feed-proposed")
        s.expect_only("new", u.panels["FEED"]["title"])
        if feedback_seen:
            feedback_seen(u.open["FEED"])
    u.step("FEEDBACK", "FEED", loop)
    u.step("SUMMARY", "SUMMARY", lambda: None)


def corvane_exit(s, u, proc):
    """Exit answered No: nothing is saved, and Corvane ends with status 0."""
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
    s.processes = [p for p in s.processes if p[1] is not proc]   # ended as asked


@case
def corvane_whole_design(s):
    """Corvane from its folder carried through every step button to the bill of materials, as a
    user clicks and types: the requirements as delivered (90-265 V rms, 400 V, 100 W), the parts of
    a worked design, the loop computed (a network with too little margin is warned of, Propose
    gives a sound one and both line ends are drawn); then Exit, not saving, ends it with status 0."""
    folder = s.copy_program(settings=None)
    exe = folder / "Corvane" / "Corvane"
    u = CorvaneUser(s, exe)
    proc = s.start(exe, "Corvane")
    u.window("MAIN")
    s.shot("corvane-main")
    corvane_design(u, s)
    corvane_exit(s, u, proc)


def corvane_file(s, u, button, title, path):
    """Save... or Load...: the file dialog takes a typed path and Enter."""
    u.press("MAIN", button)
    dialog = s.window(title)
    s.key(dialog, "ctrl+a")
    s.type(dialog, str(path))
    s.key(dialog, "Return")
    s.gone(dialog)


@case
def corvane_loaded_project(s):
    """A whole design saved, Corvane started again and the project loaded: the feedback panel shows
    the divider's output voltage and the loop graphs as they stood when the design was saved,
    without a button pressed and without a popup."""
    folder = s.copy_program(settings=None)
    exe = folder / "Corvane" / "Corvane"
    u = CorvaneUser(s, exe)
    feed = u.panels["FEED"]
    shown = [corvane_control(feed, n) for n in ("VOUTNOM", "GAIN_GRAPH", "PHASE_GRAPH")]

    def pictures(win):
        return [s.region(win, c["left"], c["top"], c["width"], c["height"]) for c in shown]
    saved = {}
    proc = s.start(exe, "Corvane")
    u.window("MAIN")
    corvane_design(u, s, lambda win: (s.shot("corvane-saved-feedback"), saved.update(pictures=pictures(win))))
    project = s.work / "boost.ini"
    corvane_file(s, u, "SAVE", "Save settings", project)
    s.wait_file(project)
    corvane_exit(s, u, proc)

    proc = s.start(exe, "Corvane")
    u.window("MAIN")
    corvane_file(s, u, "LOAD", "Load settings", project)
    u.open["MAIN"] = s.window("boost.ini")
    u.press("MAIN", "FEEDBACK")
    win = u.window("FEED")
    s.shot("corvane-loaded-feedback")
    s.expect_only("boost.ini", feed["title"])
    loaded = pictures(win)
    for c, before, after in zip(shown, saved["pictures"], loaded):
        if before != after:
            raise Failure(f"the loaded project's {c['name']} differs from the saved design's")
    u.press("FEED", "DONE")
    s.gone(win)
    corvane_exit(s, u, proc)


if __name__ == "__main__":
    sys.exit(run_cases(__doc__.split("\n")[0]))
