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
import os, re, statistics, subprocess, sys, time
here, work, bench, pairs = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
sys.path.insert(0, os.path.join(here, "..", "xls"))
import openpyxl
from transfer_cells import rows

ours_path, peer_path = work + "/ours.xlsx", work + "/openpyxl.xlsx"
commands = {"ours": [bench, "export", ours_path],
            "openpyxl": ["/usr/bin/python3", here + "/openpyxl_export.py", peer_path]}


def figure(name, text):
    return float(re.search(name + r"=([0-9.]+)", text).group(1))


def run(command):
    start = time.perf_counter()
    child = subprocess.Popen(command, stdout=subprocess.PIPE, text=True)
    out = child.stdout.read()
    _, status, usage = os.wait4(child.pid, 0)
    if status != 0:
        sys.exit("failed: %s" % " ".join(command))
    return time.perf_counter() - start, usage.ru_utime + usage.ru_stime, usage.ru_maxrss, out


seen = {name: {"wall": [], "cpu": [], "rss": [], "in_wall": [], "in_cpu": []} for name in commands}
for _ in range(pairs):
    for name, command in commands.items():
        wall, cpu, rss, out = run(command)
        for key, value in (("wall", wall), ("cpu", cpu), ("rss", rss), ("in_wall", figure("export_seconds", out)),
                           ("in_cpu", figure("export_cpu_seconds", out))):
            seen[name][key].append(value)
median = {name: {k: statistics.median(v) for k, v in s.items()} for name, s in seen.items()}
for name in commands:
    m = median[name]
    print("%s: export_seconds=%.3f export_cpu_seconds=%.3f whole_process_seconds=%.3f "
          "whole_process_cpu_seconds=%.3f peak_rss_mb=%.0f file_bytes=%d"
          % (name, m["in_wall"], m["in_cpu"], m["wall"], m["cpu"], m["rss"] / 1024,
             os.path.getsize(ours_path if name == "ours" else peer_path)))
o, p = median["ours"], median["openpyxl"]
print("speed-up over openpyxl (medians of %d alternating pairs):" % pairs)
print("  in the process: %.1fx wall, %.1fx processor time" % (p["in_wall"] / o["in_wall"], p["in_cpu"] / o["in_cpu"]))
print("  whole process:  %.1fx wall, %.1fx processor time" % (p["wall"] / o["wall"], p["cpu"] / o["cpu"]))

data = list(rows(50000))
for name, path in (("ours", ours_path), ("openpyxl", peer_path)):
    sheet = openpyxl.load_workbook(path, read_only=True).active
    cells = [[c.value for c in row] for row in sheet.iter_rows()]
    assert cells == data, name + ": openpyxl reads other cells than were written"
    assert all(isinstance(v, str) for row in cells for v in row), name + ": a cell is not a string"
print("openpyxl reads every cell of both files back as the same string")
PY
