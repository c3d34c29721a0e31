"""Writes the .xlsx fixtures of the reader tests into the folder given as argument:
workbooks from openpyxl and ssconvert, a hand-assembled package (absolute part names,
prefixed elements, inline and rich strings), and broken packages that must fail cleanly."""
import datetime
import os
import sys
import zipfile

import openpyxl
from openpyxl.styles.numbers import BUILTIN_FORMATS

from formula_fixture import ssconvert, write_formula_source

out = sys.argv[1]


def path(name):
    return os.path.join(out, name)


# openpyxl: the second of two sheets active, used range starting at B3.
wb = openpyxl.Workbook()
wb.active.title = "first"
wb.active["A1"] = "不是这张表"
ws = wb.create_sheet("任意名称")
ws["B3"] = "转账类型"
ws["C3"] = 1234.5
ws["D3"] = datetime.datetime(2024, 1, 5)
ws["E3"] = True
ws["F3"] = "#DIV/0!"
ws["B4"] = "张三"
ws["C4"] = 7
ws["C4"].number_format = "0.00"
ws["D4"] = 45296
ws["D4"].number_format = 'yyyy"年"m"月"d"日"'
ws["E4"] = 12.5
ws["E4"].number_format = '"h"0.00'
ws["F4"] = "=1+2"  # openpyxl stores no cached value
# Currency: a custom code, built-in 7 and accounting 44 (stored by number only), accounting 43 without a symbol.
for column, value, number_format in (("B", 1234.5, '"¥"#,##0.00'), ("C", 7, BUILTIN_FORMATS[7]),
                                     ("D", 2, BUILTIN_FORMATS[44]), ("E", 3, BUILTIN_FORMATS[43])):
    ws[column + "5"] = value
    ws[column + "5"].number_format = number_format
wb.active = 1
wb.save(path("openpyxl_second_active.xlsx"))

# ssconvert: formulas with the cached values gnumeric computes.
write_formula_source(path("formulas_source.xlsx"), {"F1": "#N/A"})
ssconvert(path("formulas_source.xlsx"), path("ssconvert_formulas.xlsx"), "Gnumeric_Excel:xlsx2")

NS = 'xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main" ' \
     'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"'
REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
PKG = "http://schemas.openxmlformats.org/package/2006/relationships"


def rels(entries):
    body = "".join(f'<Relationship Id="{i}" Type="{t}" Target="{g}"/>' for i, t, g in entries)
    return f'<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="{PKG}">{body}</Relationships>'


def sheet(rows_xml):
    return f'<?xml version="1.0" encoding="UTF-8"?><x:worksheet {NS}><x:sheetData>{rows_xml}</x:sheetData></x:worksheet>'


BASE = {
    "[Content_Types].xml": '<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>',
    "_rels/.rels": rels([("rId1", REL + "/officeDocument", "/xl/workbook.xml")]),
    "xl/workbook.xml": f'<?xml version="1.0"?><x:workbook {NS}><x:bookViews><x:workbookView activeTab="1"/>'
                       '</x:bookViews><x:sheets><x:sheet name="other" sheetId="1" r:id="rId1"/>'
                       '<x:sheet name="kx-tool" sheetId="2" r:id="rId2"/></x:sheets></x:workbook>',
    "xl/_rels/workbook.xml.rels": rels([
        ("rId1", REL + "/worksheet", "/xl/worksheets/other.xml"),
        ("rId2", REL + "/worksheet", "/xl/worksheets/data.xml"),
        ("rId3", REL + "/sharedStrings", "/xl/sharedStrings.xml"),
        ("rId4", REL + "/styles", "/xl/styles.xml")]),
    "xl/sharedStrings.xml": f'<?xml version="1.0"?><x:sst {NS}>'
                            '<x:si><x:t>收款人账号</x:t></x:si>'
                            '<x:si><x:r><x:t>富</x:t></x:r><x:r><x:t xml:space="preserve"> 文本 </x:t></x:r>'
                            '<x:rPh sb="0" eb="1"><x:t>フ</x:t></x:rPh></x:si>'
                            '<x:si><x:t>a_x000D_b_x005F_x0041_</x:t></x:si></x:sst>',
    "xl/styles.xml": f'<?xml version="1.0"?><x:styleSheet {NS}><x:numFmts>'
                     '<x:numFmt numFmtId="164" formatCode="[h]:mm"/><x:numFmt numFmtId="165" formatCode="@"/>'
                     '</x:numFmts><x:cellStyleXfs><x:xf numFmtId="14"/></x:cellStyleXfs><x:cellXfs>'
                     '<x:xf numFmtId="0"/><x:xf numFmtId="164"/><x:xf numFmtId="165"/><x:xf numFmtId="31"/>'
                     '</x:cellXfs></x:styleSheet>',
    "xl/worksheets/other.xml": sheet('<x:row r="1"><x:c r="A1" t="s"><x:v>0</x:v></x:c></x:row>'),
    # Cells without references, a row without a number, inline strings and cached formula values.
    "xl/worksheets/data.xml": sheet(
        '<x:row r="2"><x:c t="s"><x:v>0</x:v></x:c><x:c t="s"><x:v> 1 </x:v></x:c><x:c t="s"><x:v>2</x:v></x:c>'
        '<x:c t="inlineStr"><x:is><x:r><x:t>内</x:t></x:r><x:r><x:t>联</x:t></x:r></x:is></x:c></x:row>'
        '<x:row><x:c s="2"><x:v> 42 </x:v></x:c><x:c s="1"><x:v>1.5</x:v></x:c><x:c s="3"><x:v>45296</x:v></x:c>'
        '<x:c t="str"><x:f>A1</x:f><x:v>公式</x:v></x:c><x:c s="9"><x:v>-0.5</x:v></x:c>'
        '<x:c t="n"><x:f>1+1</x:f><x:v>2</x:v></x:c><x:c t="d"><x:v>2024-01-05</x:v></x:c><x:c s="2"/></x:row>'),
}


def package(name, changes=None, drop=()):
    parts = dict(BASE)
    parts.update(changes or {})
    with zipfile.ZipFile(path(name), "w", zipfile.ZIP_DEFLATED) as z:
        for part, text in parts.items():
            if part not in drop:
                z.writestr(part, text)


package("handmade_absolute_names.xlsx")
# The same parts in UTF-16, as a package may hold them; and in UTF-8 marked and with CR LF line ends.
package("handmade_utf16_parts.xlsx", {
    part: text.replace('encoding="UTF-8"', 'encoding="UTF-16"').replace('<?xml version="1.0"?>', '<?xml version="1.0" encoding="UTF-16"?>').encode("utf-16")
    for part, text in BASE.items() if part.startswith("xl/")})
package("handmade_marked_crlf_parts.xlsx", {
    part: b"\xef\xbb\xbf" + text.replace("><", ">\r\n<").encode("utf-8")
    for part, text in BASE.items() if part.startswith("xl/")})
# Rows and the cells of a row out of order, and a place given twice: the last one read holds.
package("cells_out_of_order.xlsx", {"xl/worksheets/data.xml": sheet(
        '<x:row r="3"><x:c r="C3" t="inlineStr"><x:is><x:t>c3</x:t></x:is></x:c><x:c r="A3"><x:v>1</x:v></x:c></x:row>'
        '<x:row r="1"><x:c r="B1"><x:v>5</x:v></x:c><x:c r="B1" t="inlineStr"><x:is><x:t>later</x:t></x:is></x:c>'
        '</x:row>')})
package("no_shared_strings_no_styles.xlsx",
        {"xl/worksheets/data.xml": sheet('<x:row r="1"><x:c r="A1" s="3"><x:v>1</x:v></x:c></x:row>'),
         "xl/_rels/workbook.xml.rels": rels([("rId1", REL + "/worksheet", "worksheets/other.xml"),
                                            ("rId2", REL + "/worksheet", "./worksheets/../worksheets/data.xml")])},
        drop=("xl/sharedStrings.xml", "xl/styles.xml"))

# Packages that must be refused cleanly.
with open(path("not_a_zip.xlsx"), "wb") as f:
    f.write("转账类型,收款人账号\n".encode("utf-8"))
open(path("empty_file.xlsx"), "wb").close()
with open(path("encrypted_compound_file.xlsx"), "wb") as f:
    f.write(bytes.fromhex("D0CF11E0A1B11AE1") + bytes(504))
package("missing_workbook.xlsx", drop=("xl/workbook.xml",))
package("missing_sheet_part.xlsx", drop=("xl/worksheets/data.xml",))
package("truncated_sheet_xml.xlsx", {"xl/worksheets/data.xml": sheet("<x:row r='1'><x:c r='A1'>")[:-40]})
package("entity_expansion.xlsx", {"xl/worksheets/data.xml":
        '<?xml version="1.0"?><!DOCTYPE x [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;">]>'
        f'<x:worksheet {NS}><x:sheetData><x:row r="1"><x:c r="A1" t="inlineStr"><x:is><x:t>&b;</x:t>'
        '</x:is></x:c></x:row></x:sheetData></x:worksheet>'})
package("used_range_too_large.xlsx", {"xl/worksheets/data.xml": sheet(
        '<x:row r="1"><x:c r="A1"><x:v>1</x:v></x:c></x:row>'
        '<x:row r="1048576"><x:c r="XFD1048576"><x:v>1</x:v></x:c></x:row>')})
package("row_beyond_limit.xlsx", {"xl/worksheets/data.xml": sheet('<x:row r="1048577"><x:c><x:v>1</x:v></x:c></x:row>')})
package("bad_cell_reference.xlsx", {"xl/worksheets/data.xml": sheet('<x:row r="1"><x:c r="1A"><x:v>1</x:v></x:c></x:row>')})
package("shared_string_index_out_of_range.xlsx", {"xl/worksheets/data.xml": sheet(
        '<x:row r="1"><x:c r="A1" t="s"><x:v>3</x:v></x:c></x:row>')})
package("bad_number.xlsx", {"xl/worksheets/data.xml": sheet('<x:row r="1"><x:c r="A1"><x:v>1,5</x:v></x:c></x:row>')})
package("no_sheets.xlsx", {"xl/workbook.xml": f'<?xml version="1.0"?><x:workbook {NS}><x:sheets/></x:workbook>'})

# Packages at and past the bounds of what a reader takes in.
def inline_cell(text_xml, reference="A1"):
    return f'<x:row r="1"><x:c r="{reference}" t="inlineStr"><x:is>{text_xml}</x:is></x:c></x:row>'


def shared_strings(items_xml):
    return f'<?xml version="1.0"?><x:sst {NS}>{items_xml}</x:sst>'


A1_SHARED = sheet('<x:row r="1"><x:c r="A1" t="s"><x:v>0</x:v></x:c></x:row>')
package("bound_depth_32.xlsx", {"xl/worksheets/data.xml": sheet(inline_cell("<x:n>" * 26 + "<x:t>deep</x:t>" + "</x:n>" * 26))})
package("past_depth_33.xlsx", {"xl/worksheets/data.xml": sheet(inline_cell("<x:n>" * 27 + "<x:t>deep</x:t>" + "</x:n>" * 27))})
package("past_depth_100000.xlsx", {"xl/worksheets/data.xml": sheet("<x:a>" * 100000 + "</x:a>" * 100000)})
package("past_depth_in_shared_strings.xlsx",
        {"xl/sharedStrings.xml": shared_strings("<x:si>" + "<x:r>" * 40 + "</x:r>" * 40 + "</x:si>")})
package("bound_text_32767.xlsx", {"xl/worksheets/data.xml": A1_SHARED,
                                  "xl/sharedStrings.xml": shared_strings(f"<x:si><x:t>{'中' * 32767}</x:t></x:si>")})
package("bound_text_32767_escaped.xlsx",
        {"xl/worksheets/data.xml": sheet(inline_cell("<x:t>" + "_x0041_" * 32767 + "</x:t>"))})
package("past_text_32768_shared.xlsx", {"xl/worksheets/data.xml": A1_SHARED,
                                        "xl/sharedStrings.xml": shared_strings(f"<x:si><x:t>{'x' * 32768}</x:t></x:si>")})
package("past_text_32768_inline.xlsx", {"xl/worksheets/data.xml": sheet(inline_cell(f"<x:t>{'x' * 32768}</x:t>"))})
package("past_text_32768_formula.xlsx", {"xl/worksheets/data.xml": sheet(
        f'<x:row r="1"><x:c r="A1" t="str"><x:f>A2</x:f><x:v>{"x" * 32768}</x:v></x:c></x:row>')})
package("past_text_raw_bytes.xlsx", {"xl/worksheets/data.xml": sheet(
        f'<x:row r="1"><x:c r="A1"><x:v>{"1" * 300000}</x:v></x:c></x:row>')})
package("past_texts_in_all.xlsx", {"xl/worksheets/data.xml": A1_SHARED,
                                   "xl/sharedStrings.xml": shared_strings(f"<x:si><x:t>{'x' * 32767}</x:t></x:si>" * 257)})
package("past_shared_string_count.xlsx", {"xl/worksheets/data.xml": A1_SHARED,
                                          "xl/sharedStrings.xml": shared_strings("<x:si/>" * (2 ** 19 + 1))})
package("past_cell_count.xlsx", {"xl/worksheets/data.xml": sheet('<x:row r="1">' + '<x:c r="A1"/>' * (2 ** 19 + 1) + "</x:row>")})
package("bound_last_cell.xlsx", {"xl/worksheets/data.xml": sheet('<x:row r="65536"><x:c r="IV65536"><x:v>1</x:v></x:c></x:row>')})
package("past_row_65537.xlsx", {"xl/worksheets/data.xml": sheet('<x:row r="65537"><x:c><x:v>1</x:v></x:c></x:row>')})
package("past_column_257.xlsx", {"xl/worksheets/data.xml": sheet('<x:row r="1"><x:c r="IW1"><x:v>1</x:v></x:c></x:row>')})
package("past_column_257_by_position.xlsx",
        {"xl/worksheets/data.xml": sheet('<x:row r="1">' + "<x:c><x:v>1</x:v></x:c>" * 257 + "</x:row>")})
package("bound_range_8_columns.xlsx", {"xl/worksheets/data.xml": sheet(
        '<x:row r="1"><x:c r="A1"><x:v>1</x:v></x:c></x:row><x:row r="65536"><x:c r="H65536"><x:v>1</x:v></x:c></x:row>')})
package("past_range_9_columns.xlsx", {"xl/worksheets/data.xml": sheet(
        '<x:row r="1"><x:c r="A1"><x:v>1</x:v></x:c></x:row><x:row r="65536"><x:c r="I65536"><x:v>1</x:v></x:c></x:row>')})
package("past_sheet_count.xlsx", {"xl/workbook.xml": f'<?xml version="1.0"?><x:workbook {NS}><x:sheets>'
                                  + '<x:sheet name="s" sheetId="1" r:id="rId2"/>' * 4097 + "</x:sheets></x:workbook>"})
package("past_comment_2mb.xlsx", {"xl/worksheets/data.xml": sheet("<!--" + " " * (2 << 20) + "-->")})
package("past_attribute_2mb.xlsx", {"xl/worksheets/data.xml": sheet(f'<x:row r="1" x="{"a" * (2 << 20)}"/>')})
package("bound_whitespace_2mb.xlsx", {"xl/worksheets/data.xml": sheet(" " * (2 << 20) + inline_cell("<x:t>a</x:t>"))})
package("nul_in_shared_string.xlsx", {"xl/worksheets/data.xml": A1_SHARED,
                                      "xl/sharedStrings.xml": shared_strings("<x:si><x:t>a_x0000_b</x:t></x:si>")})
package("nul_in_inline_string.xlsx", {"xl/worksheets/data.xml": sheet(inline_cell("<x:t>a_x0000_b</x:t>"))})
package("nul_byte_in_xml.xlsx", {"xl/worksheets/data.xml": sheet(inline_cell("<x:t>a\0b</x:t>"))})

# A sheet part that inflates past the bytes a package may inflate to, written in pieces.
package("past_inflated_bytes.xlsx", drop=("xl/worksheets/data.xml",))
with zipfile.ZipFile(path("past_inflated_bytes.xlsx"), "a", zipfile.ZIP_DEFLATED) as z:
    with z.open("xl/worksheets/data.xml", "w", force_zip64=True) as part:
        part.write(sheet("")[:-len("</x:sheetData></x:worksheet>")].encode())
        for _ in range(129):
            part.write(b" " * (1 << 20))
        part.write(b"</x:sheetData></x:worksheet>")

# An entry marked as encrypted (general purpose flag bit 0, in its local and central header).
package("encrypted_entry.xlsx")
with open(path("encrypted_entry.xlsx"), "r+b") as f:
    data = bytearray(f.read())
    for signature, flag_offset in ((b"PK\x03\x04", 6), (b"PK\x01\x02", 8)):
        at = data.find(signature)
        while at >= 0:
            data[at + flag_offset] |= 1
            at = data.find(signature, at + 4)
    f.seek(0)
    f.write(data)
