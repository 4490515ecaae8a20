#!/usr/bin/python3
"""Reads an .xls file with xlrd (an independent reader) and prints what it
found, one JSON array per line, for tests to compare with what they wrote:

  ["sheet", index, name, selected]
  ["frozen", sheet, rows, cols]                 only for a frozen pane
  ["defaultWidth", sheet, characters]
  ["width", sheet, col, width]                  COLINFO width, 1/256 character
  ["cell", sheet, row, col, text, format]       every non-empty cell
  ["digest", sheet, cells, [formats], crc32]    with --digest, instead of cells
  ["name", name, hidden, builtin, sheet, firstRow, lastRow, firstCol, lastCol]

usage: read_back.py FILE [--digest]

--digest summarises the cells (for huge sheets): their number, the number
formats used, and the CRC-32 of the lines "row<TAB>col<TAB>text<LF>" in
row-major order, UTF-8. Exit status 2 when xlrd refuses the file.
"""
import json
import sys
import zlib

import xlrd


def emit(*fields):
    print(json.dumps(list(fields), ensure_ascii=False, separators=(",", ":")))


def main():
    path = sys.argv[1]
    digest = "--digest" in sys.argv[2:]
    try:
        book = xlrd.open_workbook(path, formatting_info=True, ragged_rows=True)
    except Exception as e:  # any refusal is the test's failure, reported
        print("xlrd: %s: %s" % (type(e).__name__, e), file=sys.stderr)
        return 2

    formats = {}

    def format_of(xf_index):
        if xf_index not in formats:
            formats[xf_index] = book.format_map[book.xf_list[xf_index].format_key].format_str
        return formats[xf_index]

    empty = (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK)
    for i, sh in enumerate(book.sheets()):
        emit("sheet", i, sh.name, bool(sh.sheet_selected))
        if sh.panes_are_frozen:
            emit("frozen", i, sh.horz_split_pos, sh.vert_split_pos)
        emit("defaultWidth", i, sh.defcolwidth)
        for c, info in sorted(sh.colinfo_map.items()):
            emit("width", i, c, info.width)
        if digest:
            crc, count, used = 0, 0, set()
            for r in range(sh.nrows):
                types, values, xfs = sh._cell_types[r], sh._cell_values[r], sh._cell_xf_indexes[r]
                parts = []
                for c in range(len(types)):
                    if types[c] in empty:
                        continue
                    count += 1
                    used.add(format_of(xfs[c]))
                    parts.append("%d\t%d\t%s\n" % (r, c, values[c]))
                if parts:
                    crc = zlib.crc32("".join(parts).encode("utf-8", "surrogatepass"), crc)
            emit("digest", i, count, sorted(used), crc)
        else:
            for r in range(sh.nrows):
                for c in range(sh.row_len(r)):
                    cell = sh.cell(r, c)
                    if cell.ctype not in empty:
                        emit("cell", i, r, c, cell.value, format_of(cell.xf_index))

    for n in book.name_obj_list:
        try:
            sheet, r1, r2, c1, c2 = n.area2d()
            emit("name", n.name, bool(n.hidden), bool(n.builtin), sheet.name, r1, r2 - 1, c1, c2 - 1)
        except Exception as e:
            emit("name", n.name, bool(n.hidden), bool(n.builtin), "error: %s" % e)
    return 0


if __name__ == "__main__":
    sys.exit(main())
