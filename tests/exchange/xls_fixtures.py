"""Writes the .xls fixtures of the reader tests into the folder given as argument:
workbooks from xlwt (every cell kind, the second sheet active, a long shared string
table that runs on into CONTINUE records) and from ssconvert (formulas with cached
values, as BIFF8 and as BIFF5, and a tiny workbook kept in the mini stream)."""
import datetime
import os
import sys

import xlwt

from formula_fixture import ssconvert, write_formula_source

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
write_formula_source(path("formulas_source.xlsx"),
                     {"F1": '=""', "C2": datetime.datetime(2024, 1, 5, 12, 30), "D2": False, "E2": 1234.5,
                      "F2": "café"},
                     second_sheet="公式")
for kind, name in (("excel_biff8", "ssconvert_formulas_biff8.xls"), ("excel_biff7", "ssconvert_formulas_biff7.xls")):
    ssconvert(path("formulas_source.xlsx"), path(name), "Gnumeric_Excel:" + kind)

# ssconvert: a workbook small enough for its stream to live in the mini stream.
with open(path("tiny.csv"), "w", encoding="utf-8") as f:
    f.write("a,1\n")
ssconvert(path("tiny.csv"), path("ssconvert_tiny.xls"), "Gnumeric_Excel:excel_biff8")
