#!/usr/bin/env bash
# Directory update: the shipped directory written out as the bank's list (121,911 branches,
# "|"-separated GB18030 text), then "velmora directory update" run on it as a whole process
# (read, validate, compare, build, swap), best and median of UPDATE_RUNS (5 unless set); and
# the lookup's query over the branch table before and after, best of 5 each.
# Usage: update.sh <release build folder>
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

/usr/bin/python3 - "$build/velmora" "$build/resources/VLM.WDB" "$work" "${UPDATE_RUNS:-5}" <<'PY'
import os, shutil, sqlite3, statistics, subprocess, sys, time
velmora, shipped, work, runs = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
db = sqlite3.connect(shipped)
banks = dict(db.execute("SELECT bank_no, bank_name FROM VELM_BANK"))
lines = ["行号|行名|总行行号|总行名称|"]
for number, name in db.execute("SELECT branch_no, branch_name FROM VELM_BRANCH"):
    head = number in banks
    lines.append("%s|%s|%s|%s|" % (number, name, number if head else "", banks.get(number, "")))
db.close()
listing = os.path.join(work, "list.txt")
with open(listing, "w", encoding="gb18030", newline="\r\n") as f:
    f.write("\n".join(lines) + "\n")
print("list: %d branches, %d head offices, %d bytes" % (len(lines) - 1, len(banks), os.path.getsize(listing)))

data = os.path.join(work, "data")
times = []
for _ in range(runs):
    shutil.rmtree(data, ignore_errors=True)
    os.makedirs(data)
    shutil.copy(shipped, os.path.join(data, "VLM.WDB"))
    start = time.perf_counter()
    done = subprocess.run([velmora, "directory", "update", listing, "--data-dir", data], capture_output=True, text=True)
    times.append(time.perf_counter() - start)
    if done.returncode != 0:
        sys.exit(done.stderr)
print("directory update, whole process: best %.2f s, median %.2f s of %d runs (goal: under 5 s)"
      % (min(times), statistics.median(times), runs))


def lookup(path, key):
    con = sqlite3.connect(path)
    best = min(timed(con, key) for _ in range(5))
    con.close()
    return best


def timed(con, key):
    start = time.perf_counter()
    con.execute("SELECT * FROM VELM_BRANCH WHERE branch_name LIKE ?;", (key,)).fetchall()
    return time.perf_counter() - start


for key in ("%支行%", "%鹿城%"):
    print("lookup %s: shipped %.1f ms, updated %.1f ms"
          % (key, 1000 * lookup(shipped, key), 1000 * lookup(os.path.join(data, "VLM.WDB"), key)))
PY
