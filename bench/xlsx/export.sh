#!/usr/bin/env bash
# 50,000 transfer entries written as .xlsx: our export (libxlsxwriter, constant memory, the
# bench_xls program given an .xlsx name) against openpyxl's write-only mode writing the same
# cells, as whole processes in alternating pairs (XLSX_PAIRS, 5 unless set), medians; the
# time inside each process too. Both files are read back by openpyxl and compared.
# Argument: the release build folder.
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

/usr/bin/python3 - "$here" "$work" "$build/bench/xls/bench_xls" "${XLSX_PAIRS:-5}" <<'PY'
import os, sys
here, work, bench, pairs = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
sys.path[:0] = [here + "/../xls", here + "/../support"]
import openpyxl
from process_pairs import alternate
from transfer_cells import rows

ours_path, peer_path = work + "/ours.xlsx", work + "/openpyxl.xlsx"
commands = {"ours": [bench, "export", ours_path],
            "openpyxl": ["/usr/bin/python3", here + "/openpyxl_export.py", peer_path]}

median = alternate(commands, pairs, ("export_seconds", "export_cpu_seconds"))
for name in commands:
    m = median[name]
    print("%s: export_seconds=%.3f export_cpu_seconds=%.3f whole_process_seconds=%.3f "
          "whole_process_cpu_seconds=%.3f peak_rss_mb=%.0f file_bytes=%d"
          % (name, m["export_seconds"], m["export_cpu_seconds"], m["wall"], m["cpu"], m["rss"] / 1024,
             os.path.getsize(ours_path if name == "ours" else peer_path)))
o, p = median["ours"], median["openpyxl"]
print("speed-up over openpyxl (medians of %d alternating pairs):" % pairs)
print("  in the process: %.1fx wall, %.1fx processor time" % (p["export_seconds"] / o["export_seconds"], p["export_cpu_seconds"] / o["export_cpu_seconds"]))
print("  whole process:  %.1fx wall, %.1fx processor time" % (p["wall"] / o["wall"], p["cpu"] / o["cpu"]))

data = list(rows(50000))
for name, path in (("ours", ours_path), ("openpyxl", peer_path)):
    sheet = openpyxl.load_workbook(path, read_only=True).active
    cells = [[c.value for c in row] for row in sheet.iter_rows()]
    assert cells == data, name + ": openpyxl reads other cells than were written"
    assert all(isinstance(v, str) for row in cells for v in row), name + ": a cell is not a string"
print("openpyxl reads every cell of both files back as the same string")
PY
