"""Prints what xlrd reads from a design report, one fact per line, for the report tests.

    python3 read_report.py FILE

Lines: "sheet NAME", "cell R C TYPE VALUE FONTCOLOUR" (TYPE text, number or blank; VALUE a JSON
string or a number), "merge R1 R2 C1 C2" (ends exclusive), "colwidth C WIDTH" (1/256 of a
character), "rowheight R TWIPS", "gridlines 0|1", "font R C NAME HEIGHT COLOUR" for the
title and the first heading, "xf R C HALIGN VALIGN BORDERS(l r t b) COLOURS(l r t b) FORMAT"
for a few cells of each cell format, and how the sheet prints (the lines of
tests/xls/page_setup.py).
"""
import json
import os
import sys

import xlrd

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "xls"))
from page_setup import page_setup_lines  # noqa: E402


def main(path):
    book = xlrd.open_workbook(path, formatting_info=True)
    sheet = book.sheet_by_index(0)
    out = ["sheets %d" % book.nsheets, "sheet " + json.dumps(sheet.name, ensure_ascii=False)]
    for r in range(sheet.nrows):
        for c in range(sheet.row_len(r)):
            cell = sheet.cell(r, c)
            font = book.font_list[book.xf_list[cell.xf_index].font_index]
            if cell.ctype == xlrd.XL_CELL_TEXT:
                value = "text " + json.dumps(cell.value, ensure_ascii=False)
            elif cell.ctype == xlrd.XL_CELL_NUMBER:
                value = "number " + repr(float(cell.value))
            elif cell.ctype == xlrd.XL_CELL_BLANK:
                value = "blank -"
            else:
                continue
            out.append("cell %d %d %s %d" % (r, c, value, font.colour_index))
            if (r, c) in ((2, 1), (7, 0)):
                out.append("font %d %d %s %d %d" % (r, c, json.dumps(font.name), font.height,
                                                    font.colour_index))
            if (r, c) in ((2, 1), (4, 0), (8, 0), (8, 4), (16, 4)):
                xf = book.xf_list[cell.xf_index]
                b = xf.border
                out.append("xf %d %d %d %d %d %d %d %d %d %d %d %d %s" % (
                    r, c, xf.alignment.hor_align, xf.alignment.vert_align,
                    b.left_line_style, b.right_line_style, b.top_line_style, b.bottom_line_style,
                    b.left_colour_index, b.right_colour_index, b.top_colour_index,
                    b.bottom_colour_index,
                    json.dumps(book.format_map[xf.format_key].format_str, ensure_ascii=False)))
    for r1, r2, c1, c2 in sheet.merged_cells:
        out.append("merge %d %d %d %d" % (r1, r2, c1, c2))
    for c, info in sorted(sheet.colinfo_map.items()):
        out.append("colwidth %d %d" % (c, info.width))
    for r, info in sorted(sheet.rowinfo_map.items()):
        out.append("rowheight %d %d" % (r, info.height))
    out.append("gridlines %d" % int(sheet.show_grid_lines))
    out.extend(page_setup_lines(book, path))
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main(sys.argv[1])
