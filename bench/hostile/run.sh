#!/usr/bin/env bash
# Hostile workbooks, each read in a process of its own as an import reads it, against the bound
# every import must keep: no input file of N bytes takes more than 10 N + 100 MB of memory
# (peak resident size of the process) or more than 5 s. Prints one line per file and the
# number of files over the bound; a plain read of an empty file gives the process's own size.
# CPU seconds (user and system) are printed beside the wall time, which other load on the
# machine lengthens.
set -euo pipefail
build=$1
root=$(cd "$(dirname "$0")/../.." && pwd)
exe=$build/bench/hostile/read_workbook_file
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "writing the hostile workbooks..."
/usr/bin/python3 "$root/tests/exchange/xlsx_fixtures.py" "$work" >/dev/null
/usr/bin/python3 "$root/bench/hostile/hostile_workbooks.py" "$work"
"$exe" --write-strings 33000000 "$work/xls_33e6_empty_strings.xls"
"$exe" --write-largest "$work/xls_every_bound.xls"
: >"$work/empty_file.xls"

over=0
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
printf '%-36s %10s %7s %7s %9s %9s  %s\n' file bytes seconds cpu "peak MiB" "bound MiB" result
for file in "$work"/*.xls "$work"/*.xlsx; do
  bytes=$(stat -c %s "$file")
  result=$(/usr/bin/time -o "$work/usage" -f '%e %U %S %M' "$exe" "$file")
  read -r seconds user system peak_kib <"$work/usage"
  cpu=$(/usr/bin/python3 -c "print($user + $system)")
  bound_kib=$(( (10 * bytes + 100 * 1000 * 1000) / 1024 ))
  mark=""
  if (( peak_kib > bound_kib )) || /usr/bin/python3 -c "import sys; sys.exit(0 if $seconds > 5 else 1)"; then
    mark="  OVER THE BOUND"
    over=$((over + 1))
  fi
  printf '%-36s %10d %7.2f %7.2f %9.1f %9.1f  %s%s\n' "$(basename "$file")" "$bytes" "$seconds" "$cpu" \
    "$(/usr/bin/python3 -c "print($peak_kib / 1024)")" "$(/usr/bin/python3 -c "print($bound_kib / 1024)")" \
    "${result:0:60}" "$mark"
done
echo "files over the bound: $over"
