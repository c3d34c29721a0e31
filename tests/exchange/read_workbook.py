"""Reads a workbook we wrote with readers we did not write and prints what they see as JSON:
xlrd for an .xls, openpyxl for an .xlsx (sheets, the selected sheet, every cell's text and
whether every cell of the used range is a text cell or empty, formatted "@", as are the columns
beyond it), gnumeric's ssconvert (the cells as CSV) and, given --libreoffice, LibreOffice (the
cells as CSV, rows without text left out)."""
import csv
import json
import os
import subprocess
import sys
import tempfile


def read_xls(path):
    import xlrd
    book = xlrd.open_workbook(path, formatting_info=True)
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
    return [s.name for s in book.sheets()], sheet.name, all_text, rows


def read_xlsx(path):
    import openpyxl
    book = openpyxl.load_workbook(path)
    sheet = book.active
    written = set(sheet._cells)  # places the file holds a cell for; the others take their column's format
    empty = not written
    cells = [] if empty else list(sheet.iter_rows())
    cells_text = all((c.row, c.column) not in written or (c.number_format == "@" and (c.value is None or c.data_type == "s"))
                     for row in cells for c in row)
    width = 0 if empty else sheet.max_column
    beyond = [d for d in sheet.column_dimensions.values() if d.min <= width + 1 <= d.max]
    all_text = cells_text and len(beyond) == 1 and beyond[0].number_format == "@"
    rows = [["" if c.value is None else c.value for c in row] for row in cells]
    return book.sheetnames, sheet.title, all_text, rows


def csv_rows(target):
    with open(target, encoding="utf-8", newline="") as f:
        return [row for row in csv.reader(f)]


path = sys.argv[1]
sheets, active, all_text, rows = (read_xlsx if path.lower().endswith(".xlsx") else read_xls)(path)
view = {"sheets": sheets, "active": active, "allText": all_text, "rows": rows}
with tempfile.TemporaryDirectory() as folder:
    target = os.path.join(folder, "sheet.csv")
    subprocess.run(["ssconvert", "--export-type=Gnumeric_stf:stf_csv", path, target], check=True,
                   capture_output=True)
    view["ssconvert"] = csv_rows(target)
    if "--libreoffice" in sys.argv:
        subprocess.run(["soffice", "-env:UserInstallation=file://" + os.path.join(folder, "profile"), "--headless",
                        "--convert-to", "csv:Text - txt - csv (StarCalc):44,34,76", "--outdir", folder, path],
                       check=True, capture_output=True)
        name = os.path.splitext(os.path.basename(path))[0] + ".csv"
        view["libreoffice"] = [row for row in csv_rows(os.path.join(folder, name)) if any(row)]
json.dump(view, sys.stdout, ensure_ascii=False)
