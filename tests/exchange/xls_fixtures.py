"""Writes the .xls fixtures of the reader tests into the folder given as argument:
workbooks from xlwt (every cell kind, the second sheet active, a long shared string
table that runs on into CONTINUE records) and from ssconvert (formulas with cached
values, as BIFF8 and as BIFF5, and a tiny workbook kept in the mini stream)."""
import datetime
import os
import subprocess
import sys

import openpyxl
import xlwt

out = sys.argv[1]


def path(name):
    return os.path.join(out, name)


def style(number_format):
    s = xlwt.XFStyle()
    s.num_format_str = number_format
    return s


# xlwt: every kind of cell on the second of two sheets, which is the active one;
# the used range starts at B3.
wb = xlwt.Workbook(encoding="utf-8")
first = wb.add_sheet("first")
first.write(0, 0, "不是这张表")
ws = wb.add_sheet("任意名称")
ws.write(2, 1, "转账类型")
ws.write(2, 2, 1234.5)
ws.write(2, 3, datetime.date(2024, 1, 5), style("yyyy-mm-dd"))
ws.write(2, 4, True)
ws.row(2).set_cell_error(5, "#DIV/0!")
ws.write(2, 6, 7)
ws.write(2, 7, None, style("@"))
ws.write(3, 1, "中文 text")
ws.write(3, 2, 7, style("0.00"))
ws.write(3, 3, 12.5, style('"h"0.00'))
ws.write(3, 4, 1.25, style("[h]:mm"))
ws.write(3, 5, 45296, style('yyyy"年"m"月"d"日"'))
ws.write(3, 6, -0.01)
ws.write(3, 7, 123456789012.0)
ws.write(4, 1, "")
ws.write(4, 8, 3, style("@"))
first.set_selected(False)
ws.set_selected(True)
wb.set_active_sheet(1)
wb.save(path("xlwt_kinds.xls"))

# xlwt: currency formats, kept apart because xlrd reads them as plain numbers.
wb = xlwt.Workbook(encoding="utf-8")
ws = wb.add_sheet("货币")
ws.write(0, 0, 1234.5, style('"¥"#,##0.00'))
ws.write(0, 1, 99, style("[$€-407]#,##0.00"))
ws.write(0, 2, 2, style("#,##0.00"))
wb.save(path("xlwt_currency.xls"))

# xlwt: enough strings, wide and narrow, for the shared string table to be cut
# inside strings at CONTINUE boundaries.
wb = xlwt.Workbook(encoding="utf-8")
ws = wb.add_sheet("长表")
for i in range(3000):
    ws.write(i, 0, "%d-%s" % (i, "中文字" * (i % 23)))
    ws.write(i, 1, "latin-%d-%s" % (i, "x" * (i % 97)))
    ws.write(i, 2, "é" * (i % 5) + "账" * (i % 3))
wb.save(path("xlwt_long_strings.xls"))

# ssconvert: formulas with the values gnumeric computes, the second sheet active,
# written as BIFF8 and as BIFF5.
wb = openpyxl.Workbook()
wb.active.title = "first"
wb.active["A1"] = "not this one"
ws = wb.create_sheet("公式")
ws["A1"] = "=1+2"
ws["B1"] = '="x"&"y"'
ws["C1"] = "=1/0"
ws["D1"] = "=1>0"
ws["E1"] = "=DATE(2024,1,5)"
ws["F1"] = '=""'
ws["A2"] = "中文"
ws["B2"] = "=0.125*2"
ws["C2"] = datetime.datetime(2024, 1, 5, 12, 30)
ws["D2"] = False
ws["E2"] = 1234.5
ws["F2"] = "café"
wb.active = 1
wb["first"].sheet_view.tabSelected = False
ws.sheet_view.tabSelected = True
wb.save(path("formulas_source.xlsx"))
for kind, name in (("excel_biff8", "ssconvert_formulas_biff8.xls"), ("excel_biff7", "ssconvert_formulas_biff7.xls")):
    subprocess.run(["ssconvert", "--export-type=Gnumeric_Excel:" + kind, path("formulas_source.xlsx"), path(name)],
                   check=True, capture_output=True)

# ssconvert: a workbook small enough for its stream to live in the mini stream.
with open(path("tiny.csv"), "w", encoding="utf-8") as f:
    f.write("a,1\n")
subprocess.run(["ssconvert", "--export-type=Gnumeric_Excel:excel_biff8", path("tiny.csv"), path("ssconvert_tiny.xls")],
               check=True, capture_output=True)
