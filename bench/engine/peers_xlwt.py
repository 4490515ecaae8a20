"""The xlwt peer: reads CP932 comma-separated data and writes an .xls with
every cell as text (number format "@"), as the converter does.

    peers_xlwt.py INPUT OUTPUT
"""
import csv
import sys

import xlwt

book = xlwt.Workbook(encoding="utf-8")
sheet = book.add_sheet("Sheet1")
text = xlwt.easyxf(num_format_str="@")
with open(sys.argv[1], encoding="cp932", newline="") as source:
    for r, record in enumerate(csv.reader(source)):
        row = sheet.row(r)
        for c, value in enumerate(record):
            if value:
                row.write(c, value, text)
        if r % 1000 == 999:
            sheet.flush_row_data()
book.save(sys.argv[2])
