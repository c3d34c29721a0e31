#!/usr/bin/env bash
# Seeds for the XML target: every XML part of the .xlsx target's seeds up to the fuzzer's
# length, each behind a first byte that picks the size of the pieces it is fed in.
set -euo pipefail
out=$1
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bash "$root/fuzz/xlsx.seeds.sh" "$work"
/usr/bin/python3 - "$work" "$out" <<'PY'
import hashlib, os, sys, zipfile
src, out = sys.argv[1:3]
limit = 32767  # scripts/fuzz's -max_len, less the first byte
seen = set()
for name in sorted(os.listdir(src)):
    path = os.path.join(src, name)
    if not zipfile.is_zipfile(path):
        continue
    with zipfile.ZipFile(path) as z:
        for info in z.infolist():
            if info.file_size > limit or not info.filename.endswith((".xml", ".rels")):
                continue
            try:
                data = z.read(info)
            except Exception:
                continue
            digest = hashlib.sha1(data).hexdigest()
            if digest in seen:
                continue
            seen.add(digest)
            with open(os.path.join(out, digest), "wb") as f:
                f.write(bytes([len(seen) % 16]) + data)
PY
