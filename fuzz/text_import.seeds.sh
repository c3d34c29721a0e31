#!/usr/bin/env bash
# Seeds for the text import target; the first byte picks the list (even: payroll, odd: transfer).
# Lines of both lists, GB18030 of two and four bytes, a CR inside a line, bytes GB18030 does not
# hold, a line at the byte limit and one past it.
set -euo pipefail
/usr/bin/python3 - "$1" <<'PY'
import os, sys
out = sys.argv[1]
seeds = {
    "payroll": b"\x00E1|6222|\xd5\xc5\xc8\xfd|1.00||\r\nE2|||||\r\n",
    "transfer": b"\x01\xd0\xd0\xc4\xda\xd7\xaa\xd5\xcb|6222|\xcd\xf5\xce\xe5|1021|x|5.00|\xca\xb5\xca\xb1|y|\r\n",
    "four_bytes_and_euro": b"\x00\x81\x30\x8b\x38\x95\x32\x82\x36|\x80|\xa2\xe3|a\rb||\r\n\r\n",
    "not_gb18030": b"\x00\x81|\xff\xfe|\x81\x30|\x84\x31\xa4\x39|\x81\x30\x81|\r\n",
    "longest_line": b"\x00" + b"\x81\x30\x8b\x38" * 254 + b"xx|||||\r\n",
    "line_too_long": b"\x01" + b"x" * 1100 + b"||||||||\r\n",
    "nul_in_line": b"\x00a|b\x00|c|d|e|\r\n",
}
for name, data in seeds.items():
    open(os.path.join(out, name + ".txt"), "wb").write(data)
PY
