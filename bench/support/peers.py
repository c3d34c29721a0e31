"""What the peer libraries do with a benchmark's files.
    peers.py xlrd FILE            reads every row of the first sheet (.xls or .xlsx)
    peers.py openpyxl FILE.xlsx   the same, openpyxl in read-only mode
    peers.py xlwt TEXT OUT.xls    writes the header and the entries of a GB18030 text batch
    peers.py xlsx-from IN.xls OUT.xlsx   the .xlsx of the same cells, written by openpyxl
"""
import sys

HEADERS = ["转账类型", "收款人账号", "收款人名称", "收款行号", "收款行名称", "金额", "转账方式", "付款用途"]


def xlrd_rows(path):
    import xlrd
    sheet = xlrd.open_workbook(path, on_demand=True).sheet_by_index(0)
    return [sheet.row_values(r) for r in range(sheet.nrows)]


def openpyxl_rows(path):
    import openpyxl
    book = openpyxl.load_workbook(path, read_only=True)
    return [list(row) for row in book.worksheets[0].iter_rows(values_only=True)]


def xlwt_write(text, out):
    import xlwt
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("kx-tool")
    with open(text, encoding="gb18030", newline="") as lines:
        rows = [HEADERS] + [line.rstrip("\r\n").split("|")[:-1] for line in lines]
    for r, row in enumerate(rows):
        for c, cell in enumerate(row):
            sheet.write(r, c, cell)
    book.save(out)


def xlsx_from(source, out):
    import openpyxl
    book = openpyxl.Workbook(write_only=True)
    sheet = book.create_sheet("kx-tool")
    for row in xlrd_rows(source):
        sheet.append(row)
    book.save(out)


if __name__ == "__main__":
    what, args = sys.argv[1], sys.argv[2:]
    if what == "xlrd":
        xlrd_rows(*args)
    elif what == "openpyxl":
        openpyxl_rows(*args)
    elif what == "xlwt":
        xlwt_write(*args)
    else:
        xlsx_from(*args)
