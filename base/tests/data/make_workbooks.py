#!/usr/bin/python3
"""Writes the workbook fixtures of the reader tests with openpyxl, a writer
other than ours (Debian package python3-openpyxl).

    /usr/bin/python3 base/tests/data/make_workbooks.py

The names and figures are made up. openpyxl stamps the creation time into
docProps/core.xml, so the bytes differ between runs; the cells do not.
"""
import datetime
import os

from openpyxl import Workbook
from openpyxl.utils.datetime import CALENDAR_MAC_1904

HERE = os.path.dirname(os.path.abspath(__file__))


def sample():
    wb = Workbook()
    ws = wb.active
    ws.title = "후원 목록"
    ws.append(["시간", "참여BJ", "후원자", "후원하트", "비율", "확인"])
    ws.append([datetime.datetime(2024, 3, 1, 20, 15, 30), "가나다", "fan01(별빛)", 1000, 0.1234567, True])
    ws.append([datetime.datetime(2024, 3, 1, 21, 0, 0), "라마바", "fan02", 25000, 1.5, False])
    ws.append([datetime.date(2024, 3, 2), "가나다", "줄\n바꿈", 300])
    ws.append([])
    ws.append(["합계", None, None, "=SUM(D2:D4)"])
    for row in range(2, 5):
        ws.cell(row, 1).number_format = "yyyy-mm-dd hh:mm:ss"
        ws.cell(row, 4).number_format = "#,##0"
    ws.merge_cells("A6:C6")
    ws.cell(3, 2).hyperlink = "https://example.com/bj"

    summary = wb.create_sheet("BJ별 합계")
    summary.append(["BJ", "합계"])
    summary.append(["가나다", 1300])
    summary.append(["라마바", 25000])
    wb.save(os.path.join(HERE, "openpyxl_sample.xlsx"))


def mac_dates():
    wb = Workbook()
    wb.epoch = CALENDAR_MAC_1904
    ws = wb.active
    ws.title = "1904"
    ws.append([datetime.datetime(2024, 1, 1, 12, 0, 0), 5])
    wb.save(os.path.join(HERE, "openpyxl_1904.xlsx"))


if __name__ == "__main__":
    sample()
    mac_dates()
