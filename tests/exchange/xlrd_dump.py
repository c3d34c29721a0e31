"""Prints as JSON what xlrd reads from an .xls file: every sheet with its name, its
selected and shown flags, its cells (kind, value, number format) and the number
format of its column records."""
import json
import sys

import xlrd

KINDS = {xlrd.XL_CELL_TEXT: "text", xlrd.XL_CELL_NUMBER: "number", xlrd.XL_CELL_DATE: "other",
         xlrd.XL_CELL_BOOLEAN: "other", xlrd.XL_CELL_ERROR: "other", xlrd.XL_CELL_BLANK: "empty"}

book = xlrd.open_workbook(sys.argv[1], formatting_info=True)


def format_of(xf_index):
    return book.format_map[book.xf_list[xf_index].format_key].format_str


sheets = []
for sheet in book.sheets():
    cells = []
    for r in range(sheet.nrows):
        for c, cell in enumerate(sheet.row(r)):
            if cell.ctype == xlrd.XL_CELL_EMPTY:
                continue
            value = cell.value if cell.ctype in (xlrd.XL_CELL_TEXT, xlrd.XL_CELL_NUMBER) else None
            cells.append([r + 1, c + 1, KINDS[cell.ctype], value, format_of(cell.xf_index)])
    columns = {str(c): format_of(info.xf_index) for c, info in sheet.colinfo_map.items()}
    sheets.append({"name": sheet.name, "selected": bool(sheet.sheet_selected),
                   "shown": bool(sheet.sheet_visible), "cells": cells, "columnFormats": columns})
json.dump({"sheets": sheets}, sys.stdout, ensure_ascii=False)
