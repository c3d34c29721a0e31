"""Writes the benchmark batch with openpyxl in its write-only mode, every cell a text in the
"@" format, as our .xlsx export does, and prints the time the writing took. Argument: the
file to write."""
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "xls"))
from openpyxl import Workbook  # noqa: E402
from openpyxl.cell import WriteOnlyCell  # noqa: E402
from transfer_cells import rows  # noqa: E402


def main(path):
    data = list(rows(50000))
    start, cpu_start = time.perf_counter(), time.process_time()
    wb = Workbook(write_only=True)
    ws = wb.create_sheet("kx-tool")
    for row in data:
        cells = []
        for value in row:
            cell = WriteOnlyCell(ws, value=value)
            cell.number_format = "@"
            cells.append(cell)
        ws.append(cells)
    wb.save(path)
    print("export_seconds=%.3f export_cpu_seconds=%.3f"
          % (time.perf_counter() - start, time.process_time() - cpu_start))


if __name__ == "__main__":
    main(sys.argv[1])
