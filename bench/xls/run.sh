#!/usr/bin/env bash
# 50,000 transfer entries: our .xls export against xlwt writing the same cells, and our
# import of that file against xlrd reading it. Argument: the release build folder.
# The exports are compared twice: the time each takes inside its process, and whole
# processes (start-up, making the cells, writing), run in alternating pairs, medians of
# XLS_PAIRS pairs (5 unless set).
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

/usr/bin/python3 - "$here" "$work" "$build/bench/xls/bench_xls" "${XLS_PAIRS:-5}" <<'PY'
import re, shutil, subprocess, sys, time
here, work, bench, pairs = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
sys.path[:0] = [here, here + "/../support"]
import xlrd
from process_pairs import alternate, figure, run
from transfer_cells import rows

ours_path, xlwt_path = work + "/ours.xls", work + "/xlwt.xls"
commands = {"ours": [bench, "export", ours_path],
            "xlwt": ["/usr/bin/python3", here + "/xlwt_export.py", xlwt_path]}

median = alternate(commands, pairs, ("export_seconds", "export_cpu_seconds"))

for name in commands:
    m = median[name]
    print("%s:  export_seconds=%.3f export_cpu_seconds=%.3f whole_process_seconds=%.3f whole_process_cpu_seconds=%.3f "
          "peak_rss_mb=%.0f" % (name, m["export_seconds"], m["export_cpu_seconds"], m["wall"], m["cpu"], m["rss"] / 1024))
o, x = median["ours"], median["xlwt"]
print("export speed-up over xlwt (medians of %d alternating pairs; goal 10x):" % pairs)
print("  in the process: %.1fx wall, %.1fx processor time" % (x["export_seconds"] / o["export_seconds"], x["export_cpu_seconds"] / o["export_cpu_seconds"]))
print("  whole process:  %.1fx wall, %.1fx processor time" % (x["wall"] / o["wall"], x["cpu"] / o["cpu"]))

# The sync to disk inside our export, from a run traced for that call only.
if shutil.which("strace"):
    trace = work + "/strace.txt"
    subprocess.run(["strace", "-f", "--seccomp-bpf", "-T", "-e", "trace=fsync,fdatasync", "-o", trace]
                   + commands["ours"], check=True, stdout=subprocess.PIPE)
    sync = sum(float(t) for t in re.findall(r"<([0-9.]+)>", open(trace).read()))
    print("ours: sync to disk %.3f s of the export (one traced run); export without it about %.3f s wall"
          % (sync, o["export_seconds"] - sync))

data = list(rows(50000))
start, cpu_start = time.perf_counter(), time.process_time()
sheet = xlrd.open_workbook(ours_path).sheet_by_index(0)
cells = [sheet.row_values(r) for r in range(sheet.nrows)]
xlrd_seconds, xlrd_cpu = time.perf_counter() - start, time.process_time() - cpu_start
assert cells == data, "xlrd reads other cells than were written"
xlwt_sheet = xlrd.open_workbook(xlwt_path).sheet_by_index(0)
assert [xlwt_sheet.row_values(r) for r in range(xlwt_sheet.nrows)] == data, "xlwt wrote other cells"

_, _, _, ours_import = run([bench, "import", ours_path])
print("ours:  " + ours_import.strip())
print("xlrd:  import_seconds=%.3f import_cpu_seconds=%.3f" % (xlrd_seconds, xlrd_cpu))
print("import speed-up over xlrd: %.1fx wall, %.1fx processor time (goal 5x)"
      % (xlrd_seconds / figure("import_seconds", ours_import), xlrd_cpu / figure("import_cpu_seconds", ours_import)))
file_bytes = figure("file_bytes", ours_import)
print("import memory: %.1f MB added for a %.1f MB file (%.2fx the file)"
      % (figure("import_added_kb", ours_import) / 1024, file_bytes / 2**20,
         figure("import_added_kb", ours_import) * 1024 / file_bytes))
PY
