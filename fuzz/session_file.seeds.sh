#!/usr/bin/env bash
# Seeds for the session file target: session files as the program writes them, without the
# closing checksum the target adds. No list, both lists empty, both lists with entries (short
# rows, empty cells, characters outside the basic plane), and a list count past the file.
set -euo pipefail
/usr/bin/python3 - "$1" <<'PY'
import os, struct, sys
out = sys.argv[1]


def text(t):
    units = t.encode("utf-16-le")
    return struct.pack("<I", len(units) // 2) + units


def session(lists, count=None):
    body = b"VLMSESS1" + struct.pack("<I", len(lists) if count is None else count)
    for key, rows in lists:
        body += text(key) + struct.pack("<I", len(rows))
        for row in rows:
            body += struct.pack("<I", len(row)) + b"".join(text(c) for c in row)
    return body


transfer = [["行内转账", "6222020200000001", "张三", "", "", "1.00", "", "货款"],
            ["跨行转账", "6222020200000002", "李四", "102100099996", "某银行", "2.50", "实时", "工资"],
            ["只有一格"], []]
payroll = [["E1", "6222", "王五", "12.00", ""], ["", "", "𠀀", "a\nb", "\t|\""]]
seeds = {
    "no_list": session([]),
    "both_empty": session([("批量转账", []), ("代发工资", [])]),
    "both_lists": session([("批量转账", transfer), ("代发工资", payroll)]),
    "count_past_the_file": session([("批量转账", transfer)], count=3),
}
for name, data in seeds.items():
    open(os.path.join(out, name + ".dat"), "wb").write(data)
PY
