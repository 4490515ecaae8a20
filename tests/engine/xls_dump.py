"""Prints what xlrd reads from an .xls file, one fact per line, so that the
end-to-end tests compare readable text:

    sheet <name>
    frozen <rows>
    filter <yes|no>
    width <col> <width in 1/256 characters>
    cell <row> <col> <type> <value as a JSON string>
"""
import json
import sys

import xlrd

book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
sheet = book.sheet_by_index(0)
print("sheet", sheet.name)
print("frozen", sheet.horz_split_pos if sheet.panes_are_frozen else 0)
print("filter", "yes" if any(n.name == "_FilterDatabase" for n in book.name_obj_list) else "no")
for col in sorted(sheet.colinfo_map):
    print("width", col, sheet.colinfo_map[col].width)
for r in range(sheet.nrows):
    for c, cell in enumerate(sheet.row(r)):
        if cell.ctype != xlrd.XL_CELL_EMPTY:
            fmt = book.format_map[book.xf_list[cell.xf_index].format_key].format_str
            kind = "text@" if cell.ctype == xlrd.XL_CELL_TEXT and fmt == "@" else "other"
            print("cell", r, c, kind, json.dumps(cell.value, ensure_ascii=False))
