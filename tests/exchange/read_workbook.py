"""Reads a workbook we wrote with readers we did not write and prints what they see as JSON:
xlrd (sheets, the selected sheet, every cell's text and whether every cell of the used range
is text-formatted "@") and gnumeric's ssconvert (the cells as CSV)."""
import csv
import json
import os
import subprocess
import sys
import tempfile

import xlrd

book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
sheet = next(s for s in book.sheets() if s.sheet_selected)


def is_text_format(xf_index):
    return book.format_map[book.xf_list[xf_index].format_key].format_str == "@"


cells_text = all(is_text_format(sheet.cell_xf_index(r, c))
                 and sheet.cell_type(r, c) in (xlrd.XL_CELL_TEXT, xlrd.XL_CELL_BLANK, xlrd.XL_CELL_EMPTY)
                 for r in range(sheet.nrows) for c in range(sheet.ncols))
# Cells never written, right of the used range, are text-formatted through the column records.
beyond = sheet.colinfo_map.get(sheet.ncols)
all_text = cells_text and beyond is not None and is_text_format(beyond.xf_index)
rows = [[str(v) for v in sheet.row_values(r)] for r in range(sheet.nrows)]

with tempfile.TemporaryDirectory() as folder:
    target = os.path.join(folder, "sheet.csv")
    subprocess.run(["ssconvert", "--export-type=Gnumeric_stf:stf_csv", sys.argv[1], target], check=True,
                   capture_output=True)
    with open(target, encoding="utf-8", newline="") as f:
        gnumeric_rows = [row for row in csv.reader(f)]

json.dump({"sheets": [s.name for s in book.sheets()], "active": sheet.name, "allText": all_text,
           "rows": rows, "ssconvert": gnumeric_rows}, sys.stdout, ensure_ascii=False)
