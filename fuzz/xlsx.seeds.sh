#!/usr/bin/env bash
# Seeds for the .xlsx target: the reader tests' fixtures, the hostile ones included (deep
# nesting, large counts, long texts). Stored uncompressed where that stays small, so that
# mutations reach the XML inside rather than only the deflate streams; kept deflated otherwise.
set -euo pipefail
out=$1
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
/usr/bin/python3 "$root/tests/exchange/xlsx_fixtures.py" "$work"
/usr/bin/python3 - "$work" "$out" <<'PY'
import io, os, shutil, sys, zipfile
src, out = sys.argv[1:3]
limit = 32768  # scripts/fuzz's -max_len
for name in sorted(os.listdir(src)):
    path = os.path.join(src, name)
    if not zipfile.is_zipfile(path):
        continue
    stored = io.BytesIO()
    restored = True
    try:
        with zipfile.ZipFile(path) as z, zipfile.ZipFile(stored, "w", zipfile.ZIP_STORED) as w:
            for info in z.infolist():
                if info.file_size > limit:
                    restored = False
                    break
                w.writestr(info.filename, z.read(info.filename))
    except RuntimeError:  # an encrypted entry
        restored = False
    if restored and stored.tell() <= limit:
        with open(os.path.join(out, name), "wb") as f:
            f.write(stored.getvalue())
    elif os.path.getsize(path) <= limit:
        shutil.copy(path, os.path.join(out, name))
PY
