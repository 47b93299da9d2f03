"""Loads workbooks with openpyxl and compares them with the expectations the
C++ test wrote as JSON. Prints every mismatch; exits 1 when there was one."""
import json
import sys
import warnings

import openpyxl

warnings.simplefilter("ignore")


def check_file(expected, errors):
    path = expected["path"]
    try:
        wb = openpyxl.load_workbook(path)
        values = openpyxl.load_workbook(path, data_only=True)
    except Exception as exc:  # noqa: BLE001 - any failure to load is the finding
        errors.append(f"{path}: does not load: {exc!r}")
        return

    def fail(what):
        errors.append(f"{path}: {what}")

    for cell in expected["cells"]:
        ws, wv = wb[cell["sheet"]], values[cell["sheet"]]
        ref = cell["ref"]
        got, want = wv[ref].value, cell["value"]
        if got != want or (type(got) is bool) != (type(want) is bool):
            fail(f"{ref} value {got!r}, expected {want!r}")
        if ws[ref].data_type != cell["type"]:
            fail(f"{ref} data_type {ws[ref].data_type!r}, expected {cell['type']!r}")
        if cell["formula"] and ws[ref].value != "=" + cell["formula"]:
            fail(f"{ref} formula {ws[ref].value!r}, expected ={cell['formula']}")
        fmt = cell["format"] or "General"
        if ws[ref].number_format != fmt:
            fail(f"{ref} number format {ws[ref].number_format!r}, expected {fmt!r}")
        if bool(ws[ref].font.b) != cell["bold"]:
            fail(f"{ref} bold {ws[ref].font.b!r}, expected {cell['bold']!r}")

    names = [s["name"] for s in expected["sheets"]]
    if wb.sheetnames != names:
        fail(f"sheet names {wb.sheetnames!r}, expected {names!r}")
    for sheet in expected["sheets"]:
        if sheet["name"] not in wb.sheetnames:
            continue
        ws = wb[sheet["name"]]
        merges = sorted(str(r) for r in ws.merged_cells.ranges)
        if merges != sorted(sheet["merges"]):
            fail(f"{sheet['name']} merges {merges!r}, expected {sheet['merges']!r}")
        if (ws.freeze_panes or "") != sheet["freeze"]:
            fail(f"{sheet['name']} freeze {ws.freeze_panes!r}, expected {sheet['freeze']!r}")
        for column, width in sheet["widths"]:
            if abs(ws.column_dimensions[column].width - width) > 1e-9:
                fail(f"{sheet['name']} width of {column} {ws.column_dimensions[column].width!r}, expected {width}")
        for link in sheet["links"]:
            h = ws[link["ref"]].hyperlink
            if h is None:
                fail(f"{sheet['name']}!{link['ref']} has no link")
                continue
            if (h.location or "") != link["location"] or (h.target or "") != link["target"]:
                fail(f"{sheet['name']}!{link['ref']} link {h.location!r}/{h.target!r}, expected {link!r}")
        tab = ws.sheet_properties.tabColor
        if (tab.rgb if tab is not None else "") != sheet["tabColor"]:
            fail(f"{sheet['name']} tab colour {tab!r}, expected {sheet['tabColor']!r}")
        titles = (ws.print_title_rows or "").replace("$", "")
        if titles != sheet["printTitleRows"]:
            fail(f"{sheet['name']} print titles {ws.print_title_rows!r}, expected {sheet['printTitleRows']!r}")
        if sheet["orientation"] and ws.page_setup.orientation != sheet["orientation"]:
            fail(f"{sheet['name']} orientation {ws.page_setup.orientation!r}")


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        files = json.load(f)
    errors = []
    for expected in files:
        check_file(expected, errors)
    for e in errors:
        print(e)
    print(f"checked {len(files)} workbooks, {len(errors)} problems")
    sys.exit(1 if errors else 0)


if __name__ == "__main__":
    main()
