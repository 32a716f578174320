#!/usr/bin/python3
"""Writes the workbooks the materials import tests read, with real spreadsheet libraries
(python3-xlsxwriter, which keeps texts as shared strings as Excel does, and python3-openpyxl, which
writes them inline). Run once from this folder; the files are committed beside this script."""

import xlsxwriter
from openpyxl import Workbook

FIELDS = ["name", "kind", "unit", "purchaseUnit", "purchaseFactor", "minQty", "barcode", "price", "openingQty"]


def cells():
    """Shared strings, numbers, a line break in a cell, a lone cell at C5, a name opening with a
    quote and holding a comma, and a title holding more commas than the row has tabs."""
    book = xlsxwriter.Workbook("cells.xlsx")
    sheet = book.add_worksheet("Matières")
    sheet.write_row(0, 0, ["Désignation", "Unité", "Prix achat", "Quantité", "Notes, remarques, divers, suite, fin, etc"])
    sheet.write_row(1, 0, ['"Bio" Riz, basmati', "g", 250.5, 1000, "du Pendjab"])
    sheet.write_row(2, 0, ["Huile\nd'olive", "ml", 1200, 3])
    sheet.write_string(4, 2, "seul")
    book.close()


def rows(count, name):
    """The template's nine columns and `count` materials, texts as shared strings."""
    book = xlsxwriter.Workbook(name)
    sheet = book.add_worksheet()
    sheet.write_row(0, 0, FIELDS)
    units = ["g", "ml", "pc"]
    kinds = ["Matières premières", "Consommables", "Revendu"]
    for i in range(count):
        sheet.write_row(i + 1, 0, [f"Matière {i + 1}", kinds[i % 3], units[i % 3], "carton", 12, 100 + i,
                                   f"613{i:010d}", f"{(i % 90) + 10},50", i * 10])
    book.close()


def inline():
    """Texts written inline in their cells, by another library."""
    book = Workbook()
    sheet = book.active
    sheet.append(["الاسم", "الوحدة", "السعر"])
    sheet.append(["طماطم", "غرام", 120])
    book.save("inline.xlsx")


if __name__ == "__main__":
    cells()
    rows(500, "rows500.xlsx")
    rows(501, "rows501.xlsx")
    inline()
