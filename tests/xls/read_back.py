#!/usr/bin/python3
"""Reads an .xls file with xlrd, or an .xlsx file (a name ending in .xlsx)
with openpyxl -- independent readers -- and prints what it found, one JSON
array per line, for tests to compare with what they wrote:

  ["sheet", index, name, selected]              selected: null for .xlsx with --digest
  ["frozen", sheet, rows, cols]                 only for a frozen pane
  ["defaultWidth", sheet, characters]           .xls only
  ["width", sheet, col, width]                  .xls: COLINFO width, 1/256 character;
                                                .xlsx: the column's width in characters
  ["filter", sheet, ref]                        .xlsx only: the autofilter's range
  ["cell", sheet, row, col, text, format]       every non-empty text cell
  ["not-text", sheet, row, col, value, type]    .xlsx only: a cell that is not a text
  ["digest", sheet, cells, [formats], crc32]    with --digest, instead of cells
  ["name", name, hidden, builtin, sheet, firstRow, lastRow, firstCol, lastCol]   .xls only

usage: read_back.py FILE [--digest]

The cell lines of the two formats are alike, so a model written both ways
must read back with the same ones. --digest summarises the cells (for huge
sheets): their number, the number formats used, and the CRC-32 of the lines
"row<TAB>col<TAB>text<LF>" in row-major order, UTF-8. Exit status 2 when the
reader refuses the file.
"""
import json
import sys
import zlib

import xlrd


def emit(*fields):
    print(json.dumps(list(fields), ensure_ascii=False, separators=(",", ":")))


def read_xlsx(path, digest):
    import openpyxl  # only the .xlsx tests need it

    try:
        # Read-only mode streams a huge sheet; its dimension is taken from
        # the rows themselves (a filter over the whole height widens the
        # one the file states).
        book = openpyxl.load_workbook(path, read_only=digest)
    except Exception as e:  # any refusal is the test's failure, reported
        print("openpyxl: %s: %s" % (type(e).__name__, e), file=sys.stderr)
        return 2
    for i, sh in enumerate(book.worksheets):
        if digest:
            sh.reset_dimensions()
            crc, count, used = 0, 0, set()
            for row in sh.iter_rows():
                parts = []
                for cell in row:
                    if cell.value is None:
                        continue
                    if not isinstance(cell.value, str):
                        emit("not-text", i, cell.row - 1, cell.column - 1, repr(cell.value), cell.data_type)
                        continue
                    count += 1
                    used.add(cell.number_format)
                    parts.append("%d\t%d\t%s\n" % (cell.row - 1, cell.column - 1, cell.value))
                if parts:
                    crc = zlib.crc32("".join(parts).encode("utf-8", "surrogatepass"), crc)
            emit("sheet", i, sh.title, None)
            emit("digest", i, count, sorted(used), crc)
            continue
        emit("sheet", i, sh.title, bool(sh.sheet_view.tabSelected))
        if sh.freeze_panes:
            row, col = openpyxl.utils.cell.coordinate_to_tuple(sh.freeze_panes)
            emit("frozen", i, row - 1, col - 1)
        for key, dim in sorted(sh.column_dimensions.items(), key=lambda kv: kv[1].min or 0):
            if dim.customWidth:
                for c in range(dim.min, dim.max + 1):
                    emit("width", i, c - 1, dim.width)
        if sh.auto_filter.ref:
            emit("filter", i, sh.auto_filter.ref)
        # The cells the sheet holds, in row-major order (iter_rows would make
        # every empty cell of the rectangle up to the last one).
        for _, cell in sorted(sh._cells.items()):
            if cell.value is not None:
                if isinstance(cell.value, str) and cell.data_type == "s":
                    emit("cell", i, cell.row - 1, cell.column - 1, cell.value, cell.number_format)
                else:
                    emit("not-text", i, cell.row - 1, cell.column - 1, repr(cell.value), cell.data_type)
    return 0


def main():
    path = sys.argv[1]
    digest = "--digest" in sys.argv[2:]
    if path.lower().endswith(".xlsx"):
        return read_xlsx(path, digest)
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
