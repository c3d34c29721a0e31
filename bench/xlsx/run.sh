#!/usr/bin/env bash
# 50,000 transfer entries imported from .xls (written by our writer) and from .xlsx (the same
# cells written by openpyxl): our import against xlrd 1.2 reading the same files, whole process
# against whole process, in alternating pairs (ours, then xlrd). Gives the medians of wall and
# processor time and of peak resident memory, and our import's own figures (its memory growth
# against the text and against the list it fills), then the least growth any .xls reader could
# reach (memory_floor.py).
#   run.sh BUILD [PAIRS]     PAIRS: pairs of runs per file, 5 unless given
set -euo pipefail
build=$1
pairs=${2:-5}
exe=$build/bench/xlsx/bench_workbook_import
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

"$exe" --write "$work/batch.xls"
peers=$(dirname "$0")/../support/peers.py
/usr/bin/python3 "$peers" xlsx-from "$work/batch.xls" "$work/batch.xlsx"

timed() {  # timed TIMES-FILE COMMAND...: appends "wall user system peak-KB"
  local out=$1
  shift
  /usr/bin/time -f '%e %U %S %M' -a -o "$out" "$@"
}

for f in batch.xls batch.xlsx; do
  for ((i = 0; i < pairs; i++)); do
    timed "$work/ours.$f" "$exe" "$work/$f" >>"$work/ours.$f.out"
    timed "$work/xlrd.$f" /usr/bin/python3 "$peers" xlrd "$work/$f"
  done
  tail -n 1 "$work/ours.$f.out"
  /usr/bin/python3 - "$f" "$work/ours.$f" "$work/xlrd.$f" "$work/ours.$f.out" <<'PY'
import re, statistics, sys
name, ours, xlrd, log = sys.argv[1:]

def medians(path):
    runs = [list(map(float, line.split())) for line in open(path) if line.strip()]
    return (statistics.median(r[0] for r in runs), statistics.median(r[1] + r[2] for r in runs),
            statistics.median(r[3] for r in runs) / 1024)

o, x = medians(ours), medians(xlrd)
for who, m in (("ours", o), ("xlrd", x)):
    print(f"{name} {who}: wall {m[0]:.2f} s, cpu {m[1]:.2f} s, peak {m[2]:.1f} MiB (medians of {sum(1 for _ in open(ours))} runs)")
growth = statistics.median(float(g) for g in re.findall(r"peak memory growth ([0-9.]+) MB", open(log).read()))
print(f"{name}: speed-up {x[0] / o[0]:.1f}x wall, {x[1] / o[1]:.1f}x cpu (goal at least 5x); "
      f"peak {o[2]:.1f} MiB against {x[2]:.1f} MiB (goal below); our median growth {growth:.1f} MB")
PY
done
/usr/bin/python3 "$(dirname "$0")/memory_floor.py" "$work/batch.xls"
