#!/usr/bin/env bash
# 50,000 transfer entries imported from .xls (written by our writer) and from .xlsx (the same
# cells written by openpyxl): our import against xlrd 1.2 reading the same files.
# Each import runs in a fresh process so that its peak memory is its own.
set -euo pipefail
build=$1
exe=$build/bench/xlsx/bench_workbook_import
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

"$exe" --write "$work/batch.xls"
/usr/bin/python3 - "$work/batch.xls" "$work/batch.xlsx" <<'PY'
import sys, xlrd, openpyxl
sheet = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)
book = openpyxl.Workbook(write_only=True)
out = book.create_sheet("kx-tool")
for r in range(sheet.nrows):
    out.append(sheet.row_values(r))
book.save(sys.argv[2])
PY

for f in batch.xls batch.xlsx; do
  ours_s=; ours_cpu=
  for run in 1 2 3; do  # best of three, as for xlrd
    ours=$("$exe" "$work/$f")
    echo "$ours"
    wall=$(sed -E 's/.* ([0-9.]+) s \(cpu.*/\1/' <<<"$ours")
    cpu=$(sed -E 's/.*\(cpu ([0-9.]+) s\).*/\1/' <<<"$ours")
    ours_s=$(/usr/bin/python3 -c "print(min(x for x in ($wall, ${ours_s:-1e9})))")
    ours_cpu=$(/usr/bin/python3 -c "print(min(x for x in ($cpu, ${ours_cpu:-1e9})))")
  done
  xlrd_s=$(/usr/bin/python3 - "$work/$f" <<'PY'
import sys, time, xlrd
best = best_cpu = None
for _ in range(3):
    start, start_cpu = time.perf_counter(), time.process_time()
    sheet = xlrd.open_workbook(sys.argv[1], on_demand=True).sheet_by_index(0)
    rows = [sheet.row_values(r) for r in range(sheet.nrows)]
    elapsed, cpu = time.perf_counter() - start, time.process_time() - start_cpu
    best = elapsed if best is None else min(best, elapsed)
    best_cpu = cpu if best_cpu is None else min(best_cpu, cpu)
print(f"{best:.3f} {best_cpu:.3f}")
PY
)
  read -r xlrd_wall xlrd_cpu <<<"$xlrd_s"
  echo "xlrd $f: ${xlrd_wall} s (cpu ${xlrd_cpu} s); speed-up $(/usr/bin/python3 -c "print(f'{$xlrd_wall / max($ours_s, 1e-6):.1f}x wall, {$xlrd_cpu / max($ours_cpu, 1e-6):.1f}x cpu')") (goal: at least 5x)"
done
