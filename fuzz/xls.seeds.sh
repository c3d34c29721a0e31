# Seeds for the .xls fuzz targets: the small reader fixtures (xlwt and ssconvert workbooks).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
/usr/bin/python3 "$root/tests/exchange/xls_fixtures.py" "$work"
for f in "$work"/*.xls; do
  if [[ $(stat -c %s "$f") -le 20000 ]]; then cp "$f" "$1/"; fi
done
