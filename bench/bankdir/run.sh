#!/usr/bin/env bash
# Bank directory: generation time and size of VLM.WDB, size of the compressed
# resource object, and the time of a name search over the whole branch table
# (the lookup dialog's query, which has no index to use).
# Usage: run.sh <release build folder>
set -euo pipefail
build=$1
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

/usr/bin/python3 - "$build/tools/make_bank_directory" "$root/resources/bankdir" "$work/VLM.WDB" \
  "$build/resources/qrc_bank_directory.o" <<'PY'
import os, sqlite3, subprocess, sys, time
generator, sources, output, resource = sys.argv[1:5]
runs = []
for _ in range(3):
    if os.path.exists(output):
        os.remove(output)
    start = time.perf_counter()
    subprocess.run([generator, sources, output], check=True)
    runs.append(time.perf_counter() - start)
print(f"generation: best {min(runs):.2f} s of {len(runs)} runs")
print(f"VLM.WDB: {os.path.getsize(output):,} bytes")
if os.path.exists(resource):
    print(f"compressed resource object: {os.path.getsize(resource):,} bytes")
db = sqlite3.connect(output)
for key in ("%支行%", "%工商银行%北京%", "%鹿城%"):
    start = time.perf_counter()
    rows = db.execute("SELECT * FROM VELM_BRANCH WHERE branch_name LIKE ?;", (key,)).fetchall()
    print(f"branch search {key}: {len(rows):,} rows in {(time.perf_counter() - start) * 1000:.0f} ms")
PY
