#!/usr/bin/env bash
# Seeds for the .xls fuzz targets: the small reader fixtures (xlwt and ssconvert workbooks), and
# copies of one of them asking for large counts: a string table of 2^19 + 1 strings, a cell in
# column 257 and a text of 65,535 characters.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
/usr/bin/python3 "$root/tests/exchange/xls_fixtures.py" "$work"
for f in "$work"/*.xls; do
  if [[ $(stat -c %s "$f") -le 20000 ]]; then cp "$f" "$1/"; fi
done
/usr/bin/python3 - "$work/xlwt_kinds.xls" "$1" <<'PY'
import os, struct, sys
source, out = sys.argv[1:]
data = open(source, "rb").read()


def record_at(record_id):
    """Offset of the data of the first record with this id and a plausible length."""
    at = data.find(struct.pack("<H", record_id))
    while at >= 0:
        length = struct.unpack_from("<H", data, at + 2)[0]
        if 0 < length <= 8224:
            return at + 4
        at = data.find(struct.pack("<H", record_id), at + 1)
    raise SystemExit("record %#x not found" % record_id)


def patched(name, offset, fmt, value):
    copy = bytearray(data)
    struct.pack_into(fmt, copy, offset, value)
    open(os.path.join(out, name), "wb").write(copy)


sst = record_at(0x00FC)
patched("many_shared_strings.xls", sst + 4, "<I", 2 ** 19 + 1)
patched("long_shared_string.xls", sst + 8, "<H", 65535)
patched("column_257.xls", record_at(0x00FD) + 2, "<H", 256)
PY
