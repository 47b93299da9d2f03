"""Writes operators' own settlement workbooks with openpyxl, as a spreadsheet
program would, from the JSON the C++ test gives: a list of
{"path", "sheets": [{"name", "rows": [[cell, ...], ...]}]}; a cell is a
string, a number or null. Texts beginning with "=" stay texts."""
import json
import sys

import openpyxl


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        books = json.load(f)
    for book in books:
        wb = openpyxl.Workbook()
        wb.remove(wb.active)
        for sheet in book["sheets"]:
            ws = wb.create_sheet(sheet["name"])
            for r, row in enumerate(sheet["rows"], start=1):
                for c, value in enumerate(row, start=1):
                    if value is None:
                        continue
                    cell = ws.cell(row=r, column=c, value=value)
                    if isinstance(value, str) and value.startswith("="):
                        cell.data_type = "s"
        wb.save(book["path"])
    print(f"wrote {len(books)} workbooks")


if __name__ == "__main__":
    main()
