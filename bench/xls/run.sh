#!/usr/bin/env bash
# 50,000 transfer entries: our .xls export against xlwt writing the same cells, and our
# import of that file against xlrd reading it. Argument: the release build folder.
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

ours_export=$("$build/bench/xls/bench_xls" export "$work/ours.xls")
ours_import=$("$build/bench/xls/bench_xls" import "$work/ours.xls")
echo "ours:  $ours_export"
echo "ours:  $ours_import"

/usr/bin/python3 - "$here" "$work" "$ours_export" "$ours_import" <<'PY'
import re, sys, time
sys.path.insert(0, sys.argv[1])
import xlrd, xlwt
from transfer_cells import rows

work, ours_export, ours_import = sys.argv[2:]
data = list(rows(50000))

start, cpu_start = time.perf_counter(), time.process_time()
wb = xlwt.Workbook(encoding="utf-8")
ws = wb.add_sheet("kx-tool")
text = xlwt.easyxf(num_format_str="@")
for r, row in enumerate(data):
    for c, value in enumerate(row):
        ws.write(r, c, value, text)
wb.save(work + "/xlwt.xls")
xlwt_seconds, xlwt_cpu = time.perf_counter() - start, time.process_time() - cpu_start

start, cpu_start = time.perf_counter(), time.process_time()
sheet = xlrd.open_workbook(work + "/ours.xls").sheet_by_index(0)
cells = [sheet.row_values(r) for r in range(sheet.nrows)]
xlrd_seconds, xlrd_cpu = time.perf_counter() - start, time.process_time() - cpu_start
assert cells == data, "xlrd reads other cells than were written"

def figure(name, text):
    return float(re.search(name + r"=([0-9.]+)", text).group(1))


print("xlwt:  export_seconds=%.3f export_cpu_seconds=%.3f" % (xlwt_seconds, xlwt_cpu))
print("xlrd:  import_seconds=%.3f import_cpu_seconds=%.3f" % (xlrd_seconds, xlrd_cpu))
print("export speed-up over xlwt: %.1fx wall, %.1fx processor time (goal 10x)"
      % (xlwt_seconds / figure("export_seconds", ours_export), xlwt_cpu / figure("export_cpu_seconds", ours_export)))
print("import speed-up over xlrd: %.1fx wall, %.1fx processor time (goal 5x)"
      % (xlrd_seconds / figure("import_seconds", ours_import), xlrd_cpu / figure("import_cpu_seconds", ours_import)))
file_bytes = figure("file_bytes", ours_import)
print("import memory: %.1f MB added for a %.1f MB file (%.2fx the file)"
      % (figure("import_added_kb", ours_import) / 1024, file_bytes / 2**20,
         figure("import_added_kb", ours_import) * 1024 / file_bytes))
PY
