"""The formula workbook the reader fixtures of both formats have ssconvert compute and write:
the same formulas, texts and numbers, each format adding the cells its own tests ask for."""
import subprocess

import openpyxl

FORMULAS = {
    "A1": "=1+2",
    "B1": '="x"&"y"',
    "C1": "=1/0",
    "D1": "=1>0",
    "E1": "=DATE(2024,1,5)",
    "A2": "中文",
    "B2": "=0.125*2",
}


def write_formula_source(path, extra_cells, second_sheet=None):
    """Writes the formulas and extra_cells with openpyxl; with second_sheet, on a second sheet
    of that name, which is the active one."""
    wb = openpyxl.Workbook()
    ws = wb.active
    if second_sheet:
        wb.active.title = "first"
        wb.active["A1"] = "not this one"
        ws = wb.create_sheet(second_sheet)
    for reference, value in {**FORMULAS, **extra_cells}.items():
        ws[reference] = value
    if second_sheet:
        wb.active = 1
        wb["first"].sheet_view.tabSelected = False
        ws.sheet_view.tabSelected = True
    wb.save(path)


def ssconvert(source, target, export_type):
    subprocess.run(["ssconvert", "--export-type=" + export_type, source, target], check=True, capture_output=True)
