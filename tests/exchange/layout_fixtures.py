"""Writes workbooks in the bank's two layouts, made by other programs (xlwt, openpyxl,
gnumeric's ssconvert), into the folder given as argument, for the import tests."""
import datetime
import os
import subprocess
import sys

import openpyxl
import xlwt

out = sys.argv[1]
HEADERS = ["转账类型", "收款人账号", "收款人名称", "收款行号", "收款行名称", "金额", "转账方式", "付款用途"]


def path(name):
    return os.path.join(out, name)


def xlwt_book(name, rows, active_second=True, start_row=0):
    """rows: lists of cell values (None leaves a cell out); the data sheet is the second and active."""
    book = xlwt.Workbook(encoding="utf-8")
    book.add_sheet("第一张").write(0, 0, "不读这张")
    sheet = book.add_sheet("其他名称")
    date_style = xlwt.easyxf(num_format_str="yyyy-mm-dd")
    for r, row in enumerate(rows):
        for c, value in enumerate(row):
            if value is None:
                continue
            if isinstance(value, datetime.date):
                sheet.write(start_row + r, c, value, date_style)
            else:
                sheet.write(start_row + r, c, value)
    if active_second:
        book.active_sheet = 1
        book.get_sheet(0).set_selected(False)
        sheet.set_selected(True)
    book.save(path(name))


def openpyxl_book(name, rows, start_row=1):
    """rows: lists of cell values (None leaves a cell out, a (value, number format) pair formats it)."""
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = "Sheet"
    for r, row in enumerate(rows):
        for c, value in enumerate(row):
            if isinstance(value, tuple):
                sheet.cell(row=start_row + r, column=c + 1, value=value[0]).number_format = value[1]
            elif value is not None:
                sheet.cell(row=start_row + r, column=c + 1, value=value)
    book.save(path(name))


# Transfer layout
xlwt_book("transfer_xlwt.xls", [
    HEADERS + ["备注列"],
    ["跨行转账", 7, "张三", "102100099996", "中国某某银行", 1234.5, "普通", "货款", "多余"],
    ["行内转账", "6222020000000001", "李四", None, None, "88.00", None, "工资", None],
])
xlwt_book("transfer_date_in_ninth_column.xls", [
    HEADERS + ["日期"],
    ["行内转账", "6222020000000001", "李四", "", "", "1.00", "", "工资", datetime.date(2024, 1, 5)],
])
openpyxl_book("transfer_seven_columns.xlsx", [HEADERS[:7], ["行内转账", "1", "a", "", "", "1.00", ""]])
openpyxl_book("transfer_range_from_row_3.xlsx", [
    HEADERS, ["跨行转账", "6222", "王五", "1021", "某行", "5.00", "实时", "货款"],
    ["行内转账", "6223", "赵六", None, None, 2.999, None, "还款"]], start_row=3)
openpyxl_book("transfer_boolean.xlsx", [HEADERS, ["行内转账", "6222", "王五", "", "", True, "", "货款"]])
# A used range past what a reader fills in: 65,536 rows of 9 columns.
book = openpyxl.Workbook()
book.active["A1"], book.active["I65536"] = "转账类型", "多余"
book.save(path("transfer_range_too_large.xlsx"))
openpyxl_book("transfer_currency.xlsx",
              [HEADERS, ["行内转账", "6222", "王五", "", "", (1234.5, '"¥"#,##0.00'), "", "货款"]])
with open(path("transfer.csv"), "w", encoding="utf-8") as f:
    f.write(",".join(HEADERS) + "\n")
    f.write("跨行转账,A6222,孙七,A102,某行,1234.50,加急,货款\n")
subprocess.run(["ssconvert", "--export-type=Gnumeric_Excel:excel_biff8", path("transfer.csv"),
                path("transfer_ssconvert.xls")], check=True, capture_output=True)

# Payroll layout
xlwt_book("payroll_xlwt.xls", [
    ["1001", "6222020000000001", "张三", "2500.00", "奖金"],
    [1001, "6222020000000002", "张三", 2500, None],
], start_row=1)
openpyxl_book("payroll_header_in_row_1.xlsx", [
    ["员工编号", "账号", "账户", "金额", "备注"],
    ["E1", "6222", "李四", "10.00", ""], ["E2", "6223", "王五", "20.00", "备"]])
openpyxl_book("payroll_range_from_row_4.xlsx", [["E1", "6222", "李四", "10.00", "x"], ["E2", "6223", "王五", "20.00", "y"]],
              start_row=4)
openpyxl_book("payroll_four_columns.xlsx", [[], ["E1", "6222", "李四", "10.00"]])
openpyxl_book("payroll_six_columns.xlsx", [[], ["E1", "6222", "李四", "10.00", "", "多"]])
openpyxl_book("payroll_date.xlsx", [[], ["E1", "6222", "李四", datetime.datetime(2024, 1, 5), "x"]])
openpyxl_book("payroll_accounting.xlsx",
              [[], ["E1", "6222", "李四", (2500, '_("$"* #,##0.00_)_("$"* \\(#,##0.00\\)_("$"* "-"??_)_(@_)'), "x"]])

with open(path("not_a_workbook.xls"), "w", encoding="utf-8") as f:
    f.write("跨行转账|6222|\r\n")
