"""How a workbook's first sheet prints, as facts for the peer tests: the print area as xlrd
evaluates the sheet's built-in name, and the page set-up records of the sheet, found in the
"Workbook" stream that xlrd's compound-file reader takes out of the file.

    lines = page_setup_lines(book, path)

Lines: "printarea SHEET R1 R2 C1 C2" (ends exclusive, as xlrd gives them), "fittopage 0|1",
"setup PAPER SCALE FITWIDE FITTALL PORTRAIT VALID", "header JSON", "margin SIDE INCHES" for left,
right, top, bottom, header and footer.
"""
import io
import json
import struct

from xlrd import compdoc

MARGINS = {0x26: "left", 0x27: "right", 0x28: "top", 0x29: "bottom"}


def unicode_string(data):
    """An XLUnicodeString: 16-bit count, flags, then 8- or 16-bit characters."""
    count, flags = struct.unpack_from("<HB", data)
    if flags & 1:
        return data[3:3 + 2 * count].decode("utf-16-le")
    return data[3:3 + count].decode("latin-1")


def sheet_records(path):
    """(type, data) of every record of the first sheet's substream."""
    with open(path, "rb") as f:
        doc = compdoc.CompDoc(f.read(), logfile=io.StringIO())
    stream = doc.get_named_stream("Workbook")
    pos, bofs, out = 0, 0, []
    while pos + 4 <= len(stream):
        kind, size = struct.unpack_from("<HH", stream, pos)
        data = stream[pos + 4:pos + 4 + size]
        pos += 4 + size
        if kind == 0x0809:
            bofs += 1
        elif bofs == 2:
            if kind == 0x000A:
                break
            out.append((kind, data))
    return out


def page_setup_lines(book, path):
    out = []
    for name in book.name_obj_list:
        if name.builtin and name.name == "Print_Area":
            sheet, r1, r2, c1, c2 = name.area2d()
            out.append("printarea %d %d %d %d %d" % (book.sheet_names().index(sheet.name), r1, r2, c1, c2))
    for kind, data in sheet_records(path):
        if kind == 0x0081:
            out.append("fittopage %d" % (struct.unpack_from("<H", data)[0] >> 8 & 1))
        elif kind == 0x0014 and data:
            out.append("header " + json.dumps(unicode_string(data), ensure_ascii=False))
        elif kind in MARGINS:
            out.append("margin %s %r" % (MARGINS[kind], struct.unpack_from("<d", data)[0]))
        elif kind == 0x00A1:
            paper, scale, _, wide, tall, flags = struct.unpack_from("<6H", data)
            header, footer = struct.unpack_from("<2d", data, 16)
            out.append("setup %d %d %d %d %d %d" % (paper, scale, wide, tall, flags >> 1 & 1,
                                                    int(not flags & 0x44)))
            out.append("margin header %r" % header)
            out.append("margin footer %r" % footer)
    return out
