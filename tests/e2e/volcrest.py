#!/usr/bin/env python3
"""Volcrest, driven as a user drives it: the main window's buttons, the interface chooser, the
designers, the schematic designer's report, checks, waveforms and core adviser, the loop sheet,
the tools sheet's scheme list, and an installed copy. See driver.py for how the cases run.

    volcrest.py --config e2e-config.json CASE    runs one case (exit status 0: passed)
    volcrest.py --list                           prints the case names, one a line
"""

import os
import re
import shutil
import stat
import struct
import subprocess
import sys
import time
import urllib.parse
from pathlib import Path

from driver import (MAIN_TITLE, WAIT, WELCOMED, Failure, Template, case, colour_pixels, register,
                    run_cases, settings_bytes)
from corvane import corvane_first_step


# ---- The windows the cases meet -------------------------------------------------------------------

# The main window (IDD 102): every button is 54 x 18 units.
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

SCHEMATIC_DLG = Template(700, 320, {"波形(&W)": (165, 290, 50, 14), "返回(&B)": (220, 290, 50, 14),
                                     "保存(&S)": (325, 290, 50, 14), "检查(&K)": (380, 290, 50, 14),
                                     "打开(&O)": (435, 290, 50, 14), "背景(&C)": (634, 290, 50, 14)})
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
TRANSFORMER_CLICK = (700, 25)       # the "Transformer" part
TRANSFORMER_TITLE = "变压器参数"
TRANSFORMER_DLG = Template(280, 200, {"磁芯推荐": (196, 52, 56, 16), "确定": (82, 178, 50, 14)})
WAVES_TITLE = "波形与损耗预算"
WAVES_DLG = Template(780, 470, {"高压端": (88, 6, 96, 12), "导出SPICE(&N)": (8, 450, 70, 14),
                                "取消": (718, 450, 50, 14)})
SPICE_DIALOG = "导出SPICE网表"
ADVISER_TITLE = "磁芯推荐"
ADVISER_DLG = Template(600, 330, {"确定": (236, 310, 50, 14)})

APP_TITLE = "Volcrest"    # message boxes of the designers and the shell carry the program's name
LAYOUT_NOTICE = "注意"     # "界面文本内未发现结束符 ..." at the first opening with an empty layout file
RCC_DLG = Template(332, 282, {"变压器参数": (169, 104, 157, 96)})   # its result group box
ABOUT_TITLE = "关于Volcrest"


def edit_box(base):
    """The caption of an edit-box designer with the delivered layout and the built-in formulas."""
    return base + "   <界面:系统   公式:内置>"


RCC_EDIT_BOX = "Ringing Choke Converter  <界面:系统   公式:内置>"   # spaced its own way


# ---- Cases ----------------------------------------------------------------------------------------

# The main-window buttons that open one window each: button, System.cfg, the windows that appear
# in order (all but the last are message boxes, answered with Enter), System.cfg bytes afterwards.
# In a fresh folder the start-up creates the layout files with their end marker, so the edit-box
# designers open without a notice.
LOOP_TITLE = "环路补偿 Feedback Loop   <内置算法>"
ESR_LINK_CLICK = (160, 590)    # client pixels of the sheet: the current-mode page's ESR link
GUIDANCE_TITLE = "提示："

MODULE_CASES = {
    "dcdc": ("DC-DC", WELCOMED, [edit_box("DC-DC变换器")], {}),
    "forward": ("正激", WELCOMED, [edit_box("正激变换器 Forward")], {}),
    "half_bridge": ("半桥", WELCOMED, [edit_box("半桥变换器 Half Bridge")], {}),
    "full_bridge": ("全桥", WELCOMED, [edit_box("全桥变换器 Full Bridge")], {}),
    "push_pull": ("推挽", WELCOMED, [edit_box("推挽变换器 Push Pull")], {}),
    "flyback_edit_box": ("反激", {0: "@", 1: "0", 3: "1"},
                         [edit_box("反激变换器 Flyback")], {1: "0"}),
    "rcc_edit_box": ("RCC", {0: "@", 2: "0", 3: "1"},
                     [RCC_EDIT_BOX], {2: "0"}),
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
    register("open_" + _name, module_case(*_row))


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
    expect_start_files(folder)
    s.click(main, MAIN_DLG, "退出(&Q)")
    try:
        status = proc.wait(timeout=WAIT)
    except subprocess.TimeoutExpired:
        raise Failure(f"Volcrest still runs {WAIT:.0f} s after 退出(&Q)")
    if status != 0:
        raise Failure(f"Volcrest ended with status {status} after 退出(&Q)")


def expect_start_files(folder):
    """The thirteen formula and seven layout files a first start creates, each holding the end
    marker '#' alone: the built-in formulas and labels."""
    formulas = sorted(folder.glob("* cfg.txt"))
    layouts = sorted(folder.glob("* Interface.txt"))
    if len(formulas) != 13 or len(layouts) != 7:
        raise Failure(f"start-up made {len(formulas)} formula and {len(layouts)} layout files: "
                      f"{[p.name for p in formulas + layouts]}")
    unmarked = [p.name for p in formulas + layouts if p.read_bytes() != b"#"]
    if unmarked:
        raise Failure(f"start-up files without their end marker alone: {unmarked}")


@case
def first_calculation(s):
    """A new working folder: the edit-box RCC designer opens without a notice and its first
    calculation (Enter, the default button 计算(&C)) shows the results of the built-in formulas,
    with no warning box about the formula file."""
    main = s.volcrest_in_copy({0: "@", 2: "0", 3: "1"})
    expect_start_files(s.folder)
    s.click(main, MAIN_DLG, "RCC")
    rcc = s.window(RCC_EDIT_BOX)
    s.shot("opened")
    s.expect_only(MAIN_TITLE, RCC_EDIT_BOX)
    empty = s.control_pixels(rcc, RCC_DLG, "变压器参数")
    s.key(rcc, "Return")
    # Eleven results of several digits each change about 1000 pixels of the empty boxes; the
    # zeros of a run thrown away change about 170.
    deadline = time.monotonic() + WAIT
    while sum(a != b for a, b in zip(empty, s.control_pixels(rcc, RCC_DLG, "变压器参数"))) < 500:
        if any(w.title == LAYOUT_NOTICE for w in s.visible()):
            raise Failure("the first calculation showed a notice")
        if time.monotonic() > deadline:
            raise Failure(f"waited {WAIT:.0f} s for the results of the first calculation")
        time.sleep(0.2)
    s.shot("calculated")
    s.expect_only(MAIN_TITLE, RCC_EDIT_BOX)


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
    s.window(RCC_EDIT_BOX)
    s.shot("rcc-designer")
    s.expect_only(MAIN_TITLE, RCC_EDIT_BOX)
    s.expect_settings(s.folder, {2: "0"})


@case
def notice_over_the_main_window(s):
    """A message box raised while its designer is not on screen yet (the notice of an empty layout
    file, as an older installation left them, at the first opening) stands centred over the main
    window, not at the screen's corner where the designer has not appeared."""
    folder = s.copy_program(WELCOMED)
    (folder / "DC-DC Interface.txt").write_bytes(b"")
    main = s.start_volcrest(folder / "Volcrest")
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


# The forward designer: the chosen core's Ae box, the verification button and the red line below
# the buttons.
FORWARD_TITLE = edit_box("正激变换器 Forward")
FORWARD_DLG = Template(430, 282, {"Ae": (225, 202, 36, 12), "验证(&R)": (61, 182, 38, 15),
                                  "line": (5, 202, 135, 74)})


@case
def designer_domain_line(s):
    """正激: a negative core area is named in red below the buttons after 验证(&R), with no message
    box; a sound area takes the line away again."""
    folder = s.copy_program(WELCOMED)
    for name in ("正激变换器 cfg.txt", "Forward Interface.txt"):   # built-in formulas and labels
        (folder / name).write_bytes(b"#")
    main = s.start_volcrest(folder / "Volcrest")
    s.click(main, MAIN_DLG, "正激")
    fwd = s.window(FORWARD_TITLE)
    s.expect_red(fwd, FORWARD_DLG, "line", False, "the line before any calculation")
    for area, red in (("-50", True), ("100", False)):
        s.click(fwd, FORWARD_DLG, "Ae")
        s.key(fwd, "ctrl+a")
        s.type(fwd, area)
        s.click(fwd, FORWARD_DLG, "验证(&R)")
        s.expect_red(fwd, FORWARD_DLG, "line", red, f"the line after Ae = {area}")
        s.shot(f"Ae-{area}")
        s.expect_only(MAIN_TITLE, FORWARD_TITLE)


# The loop pages inside the sheet: their client origin in the sheet's client pixels, and their
# template's 1.5 pixels a dialog unit; the tabs of the second and third page.
LOOP_PAGE_ORIGIN = (10, 38)
LOOP_TABS = {"type2": (223, 20), "type3": (370, 20)}
BODE_TITLES = {"current": "波特图 - 电流模式控制环路补偿", "type2": "波特图 - 电压模式Ⅱ型补偿网络",
               "type3": "波特图 - 电压模式Ⅲ型补偿网络"}
BODE_CLOSE = (601, 582)   # "关闭" of the Bode window, client pixels
BODE_LOOP_GREEN = (0, 140, 0)


def click_page(s, sheet, x, y, w, h):
    """Clicks the centre of a page control given in dialog units."""
    ox, oy = LOOP_PAGE_ORIGIN
    s.click_at(sheet, round((x + w / 2) * 1.5) + ox, round((y + h / 2) * 1.5) + oy)


def expect_bode(s, title, label):
    """The page's Bode window is on the screen with its loop drawn (the loop's green curve)."""
    bode = s.window(title)
    s.xdo("windowraise", bode.wid)
    s.shot(label)
    deadline = time.monotonic() + 10
    while colour_pixels(s, bode, BODE_LOOP_GREEN) < 300:
        if time.monotonic() > deadline:
            raise Failure(f"{title}: the loop's curve is not drawn")
        time.sleep(0.2)
    return bode


@case
def loop_bode(s):
    """Each loop page's 计算 opens the Bode window of the loop its components make, with the loop
    drawn; 关闭 hides it and the page's 波特图 brings it back."""
    main = s.volcrest_in_copy(WELCOMED)
    s.click(main, MAIN_DLG, "环路补偿")
    sheet = s.window(LOOP_TITLE)
    click_page(s, sheet, 183, 250, 70, 18)               # 计算(&C) of the current-mode page
    bode = expect_bode(s, BODE_TITLES["current"], "current-mode")
    s.click_at(bode, *BODE_CLOSE)
    s.gone(bode)
    click_page(s, sheet, 214, 358, 70, 16)               # 波特图(&B)
    expect_bode(s, BODE_TITLES["current"], "current-mode-again")
    s.click_at(sheet, *LOOP_TABS["type2"])
    click_page(s, sheet, 50, 410, 60, 16)                # step 2
    time.sleep(1.5)                                      # its processing window closes itself
    click_page(s, sheet, 255, 130, 70, 18)               # step 4
    expect_bode(s, BODE_TITLES["type2"], "type2")
    s.click_at(sheet, *LOOP_TABS["type3"])
    click_page(s, sheet, 122, 258, 70, 18)
    expect_bode(s, BODE_TITLES["type3"], "type3")
    s.expect_only(MAIN_TITLE, LOOP_TITLE, *BODE_TITLES.values())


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
def schematic_waveforms_and_adviser(s):
    """"波形(&W)" opens the waveforms with the loss budget, at both line ends; "导出SPICE(&N)" writes a
    netlist that ngspice runs as it stands. "磁芯推荐" in the transformer dialog ranks the cores; its
    first core, confirmed there and in the dialog, is the core the saved report names, with the
    Ae and Le of the core list."""
    main = s.volcrest_in_copy({0: "@", 10: "0"})
    s.click(main, MAIN_DLG, "反激")
    designer = s.window(SCHEMATIC_PWM)
    s.click(designer, SCHEMATIC_DLG, "波形(&W)")
    waves = s.window(WAVES_TITLE)
    s.shot("waveforms-low")
    s.click(waves, WAVES_DLG, "高压端", at="indicator")
    s.shot("waveforms-high")
    s.click(waves, WAVES_DLG, "导出SPICE(&N)")
    dialog = s.window(SPICE_DIALOG)
    (s.work / "spice").mkdir()
    netlist = s.work / "spice" / "stage.cir"
    s.key(dialog, "ctrl+a")
    s.type(dialog, str(netlist))
    s.key(dialog, "Return")
    s.gone(dialog)
    s.wait_file(netlist)
    s.click(waves, WAVES_DLG, "取消")
    s.gone(waves)
    text = netlist.read_text()
    if "at the highest DC input" not in text or not text.rstrip().endswith(".end"):
        raise Failure(f"the exported netlist is not the high line's stage: {text[:200]!r}")
    if shutil.which("ngspice"):
        raw = s.work / "spice" / "stage.raw"
        r = subprocess.run(["ngspice", "-b", "-r", str(raw), str(netlist)], cwd=s.work / "spice",
                           env=s.env(), capture_output=True, text=True, timeout=120)
        if r.returncode != 0 or not raw.exists():
            raise Failure(f"ngspice did not run the exported netlist: {r.stdout[-500:]} {r.stderr[-500:]}")

    s.click_at(designer, *TRANSFORMER_CLICK)
    transformer = s.window(TRANSFORMER_TITLE)
    s.click(transformer, TRANSFORMER_DLG, "磁芯推荐")
    adviser = s.window(ADVISER_TITLE)
    s.shot("adviser")
    s.click(adviser, ADVISER_DLG, "确定")      # its first core is selected
    s.gone(adviser)
    s.shot("transformer-with-advised-core")
    s.click(transformer, TRANSFORMER_DLG, "确定")
    s.gone(transformer)
    s.shot("designer-with-advised-core")

    report = s.work / "advised.xls"
    s.click(designer, SCHEMATIC_DLG, "保存(&S)")
    dialog = s.window(REPORT_DIALOG)
    s.key(dialog, "ctrl+a")
    s.type(dialog, str(report))
    s.key(dialog, "Return")
    s.gone(dialog)
    s.wait_file(report)
    s.expect_only(MAIN_TITLE, SCHEMATIC_PWM)

    import xlrd
    sheet = xlrd.open_workbook(str(report)).sheet_by_index(0)
    rows = {}   # the first row of each key: the table's, not the saved inputs'
    for r in range(sheet.nrows):
        if sheet.ncols > 2 and isinstance(sheet.cell_value(r, 0), str):
            rows.setdefault(sheet.cell_value(r, 0), sheet.cell_value(r, 2))
    model = rows.get("CoreModel")
    if not model or rows.get("CoreType") != model:
        raise Failure(f"the report names no core from the list: CoreType {rows.get('CoreType')!r}, "
                      f"CoreModel {model!r}")
    listed = xlrd.open_workbook(str(s.folder / "CoreList.xls")).sheet_by_index(0)
    found = [r for r in range(listed.nrows) if listed.cell_value(r, 0) == model]
    if not found or (listed.cell_value(found[0], 4), listed.cell_value(found[0], 7)) != (rows["Ae"], rows["Le"]):
        raise Failure(f"{model}: the report's Ae {rows.get('Ae')} and Le {rows.get('Le')} are not the list's")
    if "损耗预算" not in sheet.col_values(0):
        raise Failure("the report has no loss budget")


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
     Template(344, 278, {"box": (106, 113, 58, 12)}), None),
    ("Corvane单端反激", "Corvane单级PFC / Auto Processing...",
     Template(500, 352, {"box": (81, 98, 44, 12)}), None),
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


if __name__ == "__main__":
    sys.exit(run_cases(__doc__.split("\n")[0]))
