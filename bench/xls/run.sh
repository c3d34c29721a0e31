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
import os, re, shutil, statistics, subprocess, sys, time
here, work, bench, pairs = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
sys.path.insert(0, here)
import xlrd
from transfer_cells import rows

ours_path, xlwt_path = work + "/ours.xls", work + "/xlwt.xls"
commands = {"ours": [bench, "export", ours_path],
            "xlwt": ["/usr/bin/python3", here + "/xlwt_export.py", xlwt_path]}


def figure(name, text):
    return float(re.search(name + r"=([0-9.]+)", text).group(1))


def run(command):
    """Whole-process wall and processor time of one run, and what it printed."""
    start = time.perf_counter()
    child = subprocess.Popen(command, stdout=subprocess.PIPE, text=True)
    out = child.stdout.read()
    _, status, usage = os.wait4(child.pid, 0)
    wall = time.perf_counter() - start
    if status != 0:
        sys.exit("failed: %s" % " ".join(command))
    return wall, usage.ru_utime + usage.ru_stime, out


seen = {name: {"wall": [], "cpu": [], "in_wall": [], "in_cpu": []} for name in commands}
for _ in range(pairs):
    for name, command in commands.items():
        wall, cpu, out = run(command)
        seen[name]["wall"].append(wall)
        seen[name]["cpu"].append(cpu)
        seen[name]["in_wall"].append(figure("export_seconds", out))
        seen[name]["in_cpu"].append(figure("export_cpu_seconds", out))
median = {name: {k: statistics.median(v) for k, v in s.items()} for name, s in seen.items()}

for name in commands:
    m = median[name]
    print("%s:  export_seconds=%.3f export_cpu_seconds=%.3f whole_process_seconds=%.3f whole_process_cpu_seconds=%.3f"
          % (name, m["in_wall"], m["in_cpu"], m["wall"], m["cpu"]))
o, x = median["ours"], median["xlwt"]
print("export speed-up over xlwt (medians of %d alternating pairs; goal 10x):" % pairs)
print("  in the process: %.1fx wall, %.1fx processor time" % (x["in_wall"] / o["in_wall"], x["in_cpu"] / o["in_cpu"]))
print("  whole process:  %.1fx wall, %.1fx processor time" % (x["wall"] / o["wall"], x["cpu"] / o["cpu"]))

# The sync to disk inside our export, from a run traced for that call only.
if shutil.which("strace"):
    trace = work + "/strace.txt"
    subprocess.run(["strace", "-f", "--seccomp-bpf", "-T", "-e", "trace=fsync,fdatasync", "-o", trace]
                   + commands["ours"], check=True, stdout=subprocess.PIPE)
    sync = sum(float(t) for t in re.findall(r"<([0-9.]+)>", open(trace).read()))
    print("ours: sync to disk %.3f s of the export (one traced run); export without it about %.3f s wall"
          % (sync, o["in_wall"] - sync))

data = list(rows(50000))
start, cpu_start = time.perf_counter(), time.process_time()
sheet = xlrd.open_workbook(ours_path).sheet_by_index(0)
cells = [sheet.row_values(r) for r in range(sheet.nrows)]
xlrd_seconds, xlrd_cpu = time.perf_counter() - start, time.process_time() - cpu_start
assert cells == data, "xlrd reads other cells than were written"
xlwt_sheet = xlrd.open_workbook(xlwt_path).sheet_by_index(0)
assert [xlwt_sheet.row_values(r) for r in range(xlwt_sheet.nrows)] == data, "xlwt wrote other cells"

_, _, ours_import = run([bench, "import", ours_path])
print("ours:  " + ours_import.strip())
print("xlrd:  import_seconds=%.3f import_cpu_seconds=%.3f" % (xlrd_seconds, xlrd_cpu))
print("import speed-up over xlrd: %.1fx wall, %.1fx processor time (goal 5x)"
      % (xlrd_seconds / figure("import_seconds", ours_import), xlrd_cpu / figure("import_cpu_seconds", ours_import)))
file_bytes = figure("file_bytes", ours_import)
print("import memory: %.1f MB added for a %.1f MB file (%.2fx the file)"
      % (figure("import_added_kb", ours_import) / 1024, file_bytes / 2**20,
         figure("import_added_kb", ours_import) * 1024 / file_bytes))
PY
