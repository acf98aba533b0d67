"""Prints what xlrd reads from a workbook, one fact per line, for the codec's peer tests.

    python3 xlrd_dump.py FILE

Lines: "sheets N", "sheet NAME", "cell R C TYPE VALUE", "style R C FONT HEIGHT COLOUR BOLD
HALIGN VALIGN BORDERS(l r t b) BORDERCOLOURS(l r t b) NUMFORMAT", "merge R1 R2 C1 C2" (ends
exclusive), "colwidth C WIDTH", "rowheight R TWIPS CUSTOM", "gridlines 0|1", the page set-up lines of
page_setup.py, and "log TEXT" for every complaint xlrd writes while reading. Texts are JSON
strings.
"""
import io
import json
import sys

import xlrd

from page_setup import page_setup_lines

TYPES = {0: "empty", 1: "text", 2: "number", 3: "date", 4: "bool", 5: "error", 6: "blank"}


def main(path):
    log = io.StringIO()
    book = xlrd.open_workbook(path, formatting_info=True, logfile=log, verbosity=0)
    out = ["sheets %d" % book.nsheets]
    sheet = book.sheet_by_index(0)
    out.append("sheet " + json.dumps(sheet.name, ensure_ascii=False))
    for r in range(sheet.nrows):
        for c in range(sheet.row_len(r)):
            cell = sheet.cell(r, c)
            kind = TYPES[cell.ctype]
            if kind == "empty":
                continue  # no record: xlrd only pads the row
            if kind == "text":
                value = json.dumps(cell.value, ensure_ascii=False)
            elif kind in ("number", "date"):
                value = repr(float(cell.value))
            elif kind in ("bool", "error"):
                value = str(int(cell.value))
            else:
                value = ""
            out.append("cell %d %d %s %s" % (r, c, kind, value))
            xf = book.xf_list[cell.xf_index]
            font = book.font_list[xf.font_index]
            b = xf.border
            out.append("style %d %d %s %d %d %d %d %d %d %d %d %d %d %d %d %d %s" % (
                r, c, json.dumps(font.name, ensure_ascii=False), font.height, font.colour_index,
                int(font.bold), xf.alignment.hor_align, xf.alignment.vert_align,
                b.left_line_style, b.right_line_style, b.top_line_style, b.bottom_line_style,
                b.left_colour_index, b.right_colour_index, b.top_colour_index,
                b.bottom_colour_index,
                json.dumps(book.format_map[xf.format_key].format_str, ensure_ascii=False)))
    for r1, r2, c1, c2 in sheet.merged_cells:
        out.append("merge %d %d %d %d" % (r1, r2, c1, c2))
    for c, info in sorted(sheet.colinfo_map.items()):
        out.append("colwidth %d %d" % (c, info.width))
    for r, info in sorted(sheet.rowinfo_map.items()):
        out.append("rowheight %d %d %d" % (r, info.height, info.height_mismatch))
    out.append("gridlines %d" % int(sheet.show_grid_lines))
    out.extend(page_setup_lines(book, path))
    for line in log.getvalue().splitlines():
        if line.strip():
            out.append("log " + line)
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main(sys.argv[1])
