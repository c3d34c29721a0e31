#!/usr/bin/env bash
# Whole commands against the program's own start-up without work (`velmora --help`), on valid
# batches whose every other-bank entry is looked up in the directory the program carries:
#   check of 50,000 entries as .xls (our writer) and as .xlsx (openpyxl's file, the same cells),
#   convert of the same entries from text to .xls (and back, for its memory),
#   check of 25,000 entries that all go to the directory against the same payees with none,
#   and the same check when it first makes the directory's number index,
# and the peak memory of each against peers doing the same with the same file (xlrd, openpyxl,
# xlwt). Whole processes in alternating rounds, medians of ROUNDS (5 unless given).
#   run.sh [--before OLD_BUILD] BUILD [ROUNDS]   OLD_BUILD: a build of an earlier commit, run in
#   the same rounds, for figures before and after a change
set -euo pipefail
before=
if [[ "${1:-}" == --before ]]; then
  before=$2
  shift 2
fi
build=$1
rounds=${2:-5}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
velmora=$build/velmora
data=$work/data
mkdir -m 700 "$data"

# The first check puts the carried directory in the data folder; the batches take their
# clearing numbers and names from it.
printf '行内转账|6222020000000000001|张三|||1.00||货款|\r\n' | iconv -f UTF-8 -t GB18030 >"$work/one.txt"
"$velmora" --data-dir "$data" check "$work/one.txt" >/dev/null 2>&1
/usr/bin/python3 "$here/make_batches.py" "$data/VLM.WDB" "$work"
for name in batch directory same_bank; do
  "$velmora" --data-dir "$data" convert "$work/$name.txt" "$work/$name.xls" >/dev/null
done
/usr/bin/python3 "$here/../support/peers.py" xlsx-from "$work/batch.xls" "$work/batch.xlsx"

/usr/bin/python3 - "$velmora" "$data" "$work" "$here" "$rounds" "${before:+$before/velmora}" <<'PY'
import sys
velmora, data, work, here, rounds, before = sys.argv[1:4] + [sys.argv[4], int(sys.argv[5]), sys.argv[6]]
sys.path[:0] = [here + "/../support"]
from process_pairs import alternate

WORK = {
    "start-up (--help)": ["--help"],
    "check .xls": ["check", work + "/batch.xls"],
    "check .xlsx": ["check", work + "/batch.xlsx"],
    "convert .txt to .xls": ["convert", work + "/batch.txt", work + "/out.xls"],
    "convert .xls to .txt": ["convert", work + "/batch.xls", work + "/out.txt"],
    "check 25,000 looked up": ["check", work + "/directory.xls"],
    "check 25,000 same bank": ["check", work + "/same_bank.xls"],
}
builds = {"": velmora} if not before else {"before: ": before, "": velmora}
peer = lambda *args: ["/usr/bin/python3", here + "/../support/peers.py"] + list(args)
commands = {}
for name, args in WORK.items():
    for label, program in builds.items():
        commands[label + name] = [program, "--data-dir", data] + args
# The first check after the directory changed makes the number index VLM.IDX again.
for label, program in builds.items():
    commands[label + "check 25,000, index made"] = [
        "sh", "-c", 'rm -f "$1/VLM.IDX" && exec "$2" --data-dir "$1" check "$3"', "sh", data, program,
        work + "/directory.xls"]
commands.update({
    "xlrd reads .xls": peer("xlrd", work + "/batch.xls"),
    "xlrd reads .xlsx": peer("xlrd", work + "/batch.xlsx"),
    "openpyxl reads .xlsx": peer("openpyxl", work + "/batch.xlsx"),
    "xlwt writes .xls": peer("xlwt", work + "/batch.txt", work + "/xlwt.xls"),
})
m = alternate(commands, rounds)
print("medians of %d alternating rounds" % rounds)
print("%-24s %8s %8s %9s" % ("", "wall s", "cpu s", "peak MiB"))
for name, f in m.items():
    print("%-24s %8.3f %8.3f %9.1f" % (name, f["wall"], f["cpu"], f["rss"] / 1024))
for label in builds:
    start = m[label + "start-up (--help)"]
    print("%sagainst start-up (wall, cpu):" % label)
    for name, goal in (("check .xls", 2.0), ("check .xlsx", 4.0), ("convert .txt to .xls", 2.5)):
        f = m[label + name]
        print("  %-22s %5.2fx %5.2fx  (goal %.1fx)" % (name, f["wall"] / start["wall"], f["cpu"] / start["cpu"], goal))
    looked, same = m[label + "check 25,000 looked up"], m[label + "check 25,000 same bank"]
    print("  25,000 look-ups cost %+.0f%% wall, %+.0f%% cpu over none (goal at most +30%%)"
          % (100 * (looked["wall"] / same["wall"] - 1), 100 * (looked["cpu"] / same["cpu"] - 1)))
    made = m[label + "check 25,000, index made"]
    print("  the same with the number index made first: %+.0f%% wall, %+.0f%% cpu over none"
          % (100 * (made["wall"] / same["wall"] - 1), 100 * (made["cpu"] / same["cpu"] - 1)))
    print("  peak memory against the peers on the same file:")
    for name, peers in (("check .xls", ["xlrd reads .xls"]), ("check .xlsx", ["xlrd reads .xlsx", "openpyxl reads .xlsx"]),
                        ("convert .txt to .xls", ["xlwt writes .xls"])):
        least = min(peers, key=lambda p: m[p]["rss"])
        print("    %-20s %6.1f MiB against %s %.1f MiB" % (name, m[label + name]["rss"] / 1024, least, m[least]["rss"] / 1024))
PY
