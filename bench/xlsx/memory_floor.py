"""The least memory an .xls import can grow by, whatever the reader does: the workbook's string
table must stay until the last cell is read (any cell may name any entry), and the finished list
holds every text. Prints the sizes of the texts in UTF-8, in UTF-16 (the list's form) and with
each cell in 8 bits where it fits, the string table's own bytes, and the two floors against twice
the UTF-8 text.
    memory_floor.py FILE.xls
"""
import struct
import sys

import xlrd
import xlrd.compdoc

MIB = 1 << 20
SST, CONTINUE = 0x00FC, 0x003C


def string_table_bytes(data):
    stream = xlrd.compdoc.CompDoc(data, logfile=open("/dev/null", "w")).get_named_stream("Workbook")
    total, in_table, at = 0, False, 0
    while at + 4 <= len(stream):
        record, length = struct.unpack_from("<HH", stream, at)
        in_table = record == SST or (record == CONTINUE and in_table)
        total += length + 4 if in_table else 0
        at += 4 + length
    return total


def main(path):
    data = open(path, "rb").read()
    sheet = xlrd.open_workbook(file_contents=data).sheet_by_index(0)
    utf8 = utf16 = narrow = 0
    entries = sheet.nrows - 1  # below the header row
    for r in range(1, sheet.nrows):
        for value in sheet.row_values(r):
            text = value if isinstance(value, str) else f"{value:.2f}"
            utf8 += len(text.encode("utf-8"))
            utf16 += len(text.encode("utf-16-le"))
            narrow += len(text) if all(ord(c) < 256 for c in text) else 2 * len(text)
    table = string_table_bytes(data)
    # Per entry at the least: a 16-bit length per cell and an 8-byte place in the list.
    per_entry = entries * (2 * sheet.ncols + 8)
    print(f"{entries} entries: text {utf8 / MIB:.2f} MiB UTF-8, {utf16 / MIB:.2f} MiB UTF-16, "
          f"{narrow / MIB:.2f} MiB with 8-bit cells where they fit; string table {table / MIB:.2f} MiB")
    for name, text in (("the list in UTF-16", utf16), ("8-bit cells where they fit", narrow)):
        floor = text + per_entry + table
        print(f"floor with {name}: {floor / MIB:.2f} MiB, {floor / utf8:.2f}x the UTF-8 text "
              f"(goal at most 2x: {2 * utf8 / MIB:.2f} MiB)")


if __name__ == "__main__":
    main(sys.argv[1])
