#!/usr/bin/python3
"""Writes, with nothing but the zip module, the workbooks whose shape no spreadsheet library makes on
request. Run once from this folder; the files are committed beside this script."""

import zipfile

MAIN = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
PKG = "http://schemas.openxmlformats.org/package/2006/relationships"
SHEET_TYPE = "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"


def sheet(rows):
    """A worksheet of inline strings, one list of texts a row."""
    body = []
    for r, cells in enumerate(rows, start=1):
        parts = "".join(f'<c r="{chr(65 + c)}{r}" t="inlineStr"><is><t>{text}</t></is></c>'
                        for c, text in enumerate(cells))
        body.append(f'<row r="{r}">{parts}</row>')
    return f'<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="{MAIN}"><sheetData>{"".join(body)}</sheetData></worksheet>'


def workbook(name, sheets):
    """A workbook whose sheets are `sheets` (title, rows), in that order."""
    with zipfile.ZipFile(name, "w", zipfile.ZIP_DEFLATED) as book:
        overrides = "".join(f'<Override PartName="/xl/worksheets/sheet{i}.xml" ContentType="{SHEET_TYPE}"/>'
                            for i in range(1, len(sheets) + 1))
        book.writestr("[Content_Types].xml",
                      '<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/'
                      'package/2006/content-types"><Default Extension="rels" ContentType="application/'
                      'vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType='
                      '"application/xml"/><Override PartName="/xl/workbook.xml" ContentType="application/'
                      'vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>' + overrides + '</Types>')
        book.writestr("_rels/.rels",
                      f'<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="{PKG}"><Relationship Id="r1" '
                      f'Type="{REL}/officeDocument" Target="xl/workbook.xml"/></Relationships>')
        titles = "".join(f'<sheet name="{title}" sheetId="{i}" r:id="r{i}"/>'
                         for i, (title, _) in enumerate(sheets, start=1))
        book.writestr("xl/workbook.xml",
                      f'<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="{MAIN}" xmlns:r="{REL}">'
                      f'<sheets>{titles}</sheets></workbook>')
        links = "".join(f'<Relationship Id="r{i}" Type="{REL}/worksheet" Target="worksheets/sheet{i}.xml"/>'
                        for i in range(1, len(sheets) + 1))
        book.writestr("xl/_rels/workbook.xml.rels",
                      f'<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="{PKG}">{links}</Relationships>')
        for i, (_, rows) in enumerate(sheets, start=1):
            book.writestr(f"xl/worksheets/sheet{i}.xml", sheet(rows))


if __name__ == "__main__":
    # A summary sheet left empty in front of the one holding the table.
    workbook("empty_first_sheet.xlsx", [("Résumé", []), ("Stock", [["Nom", "Unité"], ["Riz", "g"]])])
