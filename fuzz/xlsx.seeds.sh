#!/usr/bin/env bash
# Seeds for the .xlsx target: the reader tests' fixtures, stored uncompressed so that
# mutations reach the XML inside rather than only the deflate streams.
set -euo pipefail
out=$1
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
/usr/bin/python3 "$root/tests/exchange/xlsx_fixtures.py" "$work"
/usr/bin/python3 - "$work" "$out" <<'PY'
import os, sys, zipfile
src, out = sys.argv[1:3]
for name in sorted(os.listdir(src)):
    path = os.path.join(src, name)
    if not zipfile.is_zipfile(path):
        continue
    with zipfile.ZipFile(path) as z, zipfile.ZipFile(os.path.join(out, name), "w", zipfile.ZIP_STORED) as w:
        for info in z.infolist():
            w.writestr(info.filename, z.read(info.filename))
PY
