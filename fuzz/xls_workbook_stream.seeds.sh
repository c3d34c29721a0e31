# Seeds for the workbook stream target: the streams taken out of the .xls seeds.
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bash "$(dirname "$0")/xls.seeds.sh" "$work"
/usr/bin/python3 - "$work" "$1" <<'PY'
import os, sys
import xlrd.compdoc
source, target = sys.argv[1:]
for name in os.listdir(source):
    doc = xlrd.compdoc.CompDoc(open(os.path.join(source, name), "rb").read(), logfile=open(os.devnull, "w"))
    for stream in ("Workbook", "Book"):
        data = doc.get_named_stream(stream)
        if data:
            open(os.path.join(target, name + ".stream"), "wb").write(data)
            break
PY
