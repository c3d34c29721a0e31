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
  ours=$("$exe" "$work/$f")
  echo "$ours"
  ours_s=$(sed -E 's/.* ([0-9.]+) s,.*/\1/' <<<"$ours")
  xlrd_s=$(/usr/bin/python3 - "$work/$f" <<'PY'
import sys, time, xlrd
best = None
for _ in range(3):
    start = time.perf_counter()
    sheet = xlrd.open_workbook(sys.argv[1], on_demand=True).sheet_by_index(0)
    rows = [sheet.row_values(r) for r in range(sheet.nrows)]
    elapsed = time.perf_counter() - start
    best = elapsed if best is None else min(best, elapsed)
print(f"{best:.3f}")
PY
)
  echo "xlrd $f: ${xlrd_s} s; speed-up $(/usr/bin/python3 -c "print(f'{$xlrd_s / max($ours_s, 1e-6):.1f}x')") (goal: at least 5x)"
done
