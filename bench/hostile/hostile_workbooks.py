"""Writes the hostile .xlsx workbooks of the bench into the folder given as argument: the
attacks of the hardening review at full size (counts, one long text, ignorable XML, nesting),
the same below the bytes a package may inflate to, so that the other bounds are the ones met,
and a workbook at every bound at once."""
import os
import sys
import zipfile

out = sys.argv[1]
NS = 'xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main" ' \
     'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"'
REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
PKG = "http://schemas.openxmlformats.org/package/2006/relationships"
CHUNK = 1 << 20


def rels(entries):
    body = "".join(f'<Relationship Id="{i}" Type="{t}" Target="{g}"/>' for i, t, g in entries)
    return f'<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="{PKG}">{body}</Relationships>'


def repeated(unit, count):
    """The text unit repeated count times, in pieces of about a megabyte."""
    per_chunk = max(1, CHUNK // len(unit))
    while count > 0:
        n = min(count, per_chunk)
        yield unit * n
        count -= n


def package(name, sheet, strings=None):
    """sheet and strings: lists of text pieces (generators allowed), streamed into their parts;
    no strings gives an empty string table."""
    with zipfile.ZipFile(os.path.join(out, name), "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("[Content_Types].xml", '<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>')
        z.writestr("_rels/.rels", rels([("rId1", REL + "/officeDocument", "xl/workbook.xml")]))
        z.writestr("xl/workbook.xml", f'<?xml version="1.0"?><x:workbook {NS}><x:sheets>'
                                      '<x:sheet name="kx-tool" sheetId="1" r:id="rId1"/></x:sheets></x:workbook>')
        z.writestr("xl/_rels/workbook.xml.rels", rels([("rId1", REL + "/worksheet", "worksheets/sheet1.xml"),
                                                        ("rId2", REL + "/sharedStrings", "sharedStrings.xml")]))
        for part, pieces in (("xl/worksheets/sheet1.xml", sheet), ("xl/sharedStrings.xml", strings or sst())):
            with z.open(part, "w", force_zip64=True) as f:
                for piece in pieces:
                    for text in ([piece] if isinstance(piece, str) else piece):
                        f.write(text.encode())


def sheet(*body):
    return [f'<?xml version="1.0"?><x:worksheet {NS}><x:sheetData>', *body, "</x:sheetData></x:worksheet>"]


def sst(*body):
    return [f'<?xml version="1.0"?><x:sst {NS}>', *body, "</x:sst>"]


A1 = '<x:row r="1"><x:c r="A1" t="s"><x:v>0</x:v></x:c></x:row>'

# The review's attacks at full size.
package("strings_1e8_empty.xlsx", sheet(A1), sst(repeated("<x:si/>", 10 ** 8)))
package("text_1e9_chars.xlsx", sheet(A1), sst("<x:si><x:t>", repeated("a", 10 ** 9), "</x:t></x:si>"))
package("ignorable_1gb.xlsx", sheet(repeated("<x:ignored/>", 10 ** 9 // 12)))
package("nesting_1e6.xlsx", sheet(repeated("<x:a>", 10 ** 6), repeated("</x:a>", 10 ** 6)))
# Below the bytes a package may inflate to (128 MiB): the other bounds meet them.
package("strings_1e7_empty.xlsx", sheet(A1), sst(repeated("<x:si/>", 10 ** 7)))
package("text_1e8_chars.xlsx", sheet(A1), sst("<x:si><x:t>", repeated("a", 10 ** 8), "</x:t></x:si>"))
package("ignorable_120mb.xlsx", sheet(repeated("<x:ignored/>", 120 * 10 ** 6 // 12)))
package("comment_120mb.xlsx", sheet("<!--", repeated(" ", 120 * 10 ** 6), "-->"))
package("cells_past_count.xlsx", sheet('<x:row r="1">', repeated('<x:c r="A1"/>', 2 ** 19 + 1), "</x:row>"))
package("range_a1_to_h65536.xlsx", sheet('<x:row r="1"><x:c r="A1"><x:v>1</x:v></x:c></x:row>'
                                         '<x:row r="65536"><x:c r="H65536"><x:v>1</x:v></x:c></x:row>'))


# At every bound at once, in as few bytes as possible: 2^19 shared strings of 15 characters (just
# under the texts held in all), each used once in the largest used range, 65,536 rows by 8 columns.
def full_rows():
    for r in range(1, 65537):
        cells = "".join(f'<x:c r="{chr(65 + c)}{r}" t="s"><x:v>{(r - 1) * 8 + c}</x:v></x:c>' for c in range(8))
        yield f'<x:row r="{r}">{cells}</x:row>'


package("every_bound.xlsx", sheet(full_rows()), sst(repeated(f"<x:si><x:t>{'a' * 15}</x:t></x:si>", 2 ** 19)))
