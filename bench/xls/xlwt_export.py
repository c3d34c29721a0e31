"""Writes the benchmark batch with xlwt, every cell a text in the "@" format, as our export
does, and prints the time the writing took. Argument: the file to write."""
import sys
import time

import xlwt
from transfer_cells import rows


def main(path):
    data = list(rows(50000))
    start, cpu_start = time.perf_counter(), time.process_time()
    wb = xlwt.Workbook(encoding="utf-8")
    ws = wb.add_sheet("kx-tool")
    text = xlwt.easyxf(num_format_str="@")
    for r, row in enumerate(data):
        for c, value in enumerate(row):
            ws.write(r, c, value, text)
    wb.save(path)
    print("export_seconds=%.3f export_cpu_seconds=%.3f"
          % (time.perf_counter() - start, time.process_time() - cpu_start))


if __name__ == "__main__":
    main(sys.argv[1])
