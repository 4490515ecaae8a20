"""The openpyxl peer: reads CP932 comma-separated data and writes an .xlsx in
openpyxl's write-only mode (row by row, as the converter's writer does),
every cell a text cell with the number format "@".

    peers_openpyxl.py INPUT OUTPUT
"""
import csv
import sys

from openpyxl import Workbook
from openpyxl.cell import WriteOnlyCell

book = Workbook(write_only=True)
sheet = book.create_sheet("Sheet1")
with open(sys.argv[1], encoding="cp932", newline="") as source:
    for record in csv.reader(source):
        row = []
        for value in record:
            cell = WriteOnlyCell(sheet, value=value if value else None)
            cell.number_format = "@"
            row.append(cell)
        sheet.append(row)
book.save(sys.argv[2])
