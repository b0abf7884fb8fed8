#!/usr/bin/env python3
"""Reads a saved timetable report back and compares it hour by hour with the
timetable the test expects.

Usage: timetable_exports.py FORMAT FILE EXPECTED

FORMAT is pdf, text, csv, html, xlsx or rtf, with "-utf8" or "-1252" after
the three text formats. EXPECTED holds, tab-separated:
  report  single|grid
  days    D
  hours   H             the shown hours of a day
  heading the column headings of the export (the days, or day and hour)
  codes   the subject codes, blank-separated
  cell    timetable-number day row tokens page boxes spans
where tokens are the subject codes expected in that hour (blank-separated,
may be empty), page the 0-based page of the printed cell, boxes the
printed rectangles covering it ("left,top,right,bottom;...", report pixels
from the printable area's top left corner) and spans the marks of the
lessons in the hour that start or end at half past ("(1½-2½)",
blank-separated), which every format but the PDF writes in the cell.

Prints the number of cells compared and of cells that differ, then up to
ten of those.
"""
import csv
import html.parser
import re
import subprocess
import sys

import printed_form

PIXELS_PER_POINT = 96.0 / 72.0
MARGIN = int(10 * 96.0 / 25.4)  # the report's 10 mm margins in report pixels


class TableParser(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.rows, self.row, self.cell = [], None, None

    def handle_starttag(self, tag, attrs):
        # unrtf writes an empty first cell of a row before the row's <tr>:
        # a cell outside a row opens it.
        if tag == "tr":
            if self.row is None:
                self.row = []
        elif tag == "td":
            if self.row is None:
                self.row = []
            self.cell = ""
        elif tag == "br" and self.cell is not None:
            self.cell += "\n"

    def handle_endtag(self, tag):
        if tag == "td" and self.cell is not None:
            self.row.append(self.cell.strip())
            self.cell = None
        elif tag == "tr" and self.row is not None:
            self.rows.append(self.row)
            self.row = None

    def handle_data(self, data):
        if self.cell is not None:
            self.cell += data


def html_rows(text):
    parser = TableParser()
    parser.feed(text)
    return parser.rows


def excel_text(value):
    if value is None:
        return ""
    if isinstance(value, float) and value.is_integer():
        return str(int(value))
    return str(value)


def text_rows(text, heading_words):
    """Splits the aligned text export at the columns of its heading line."""
    lines = text.splitlines()
    for index, line in enumerate(lines):
        starts, at = [], 0
        for word in heading_words:
            found = line.find(word, at)
            if found < 0:
                break
            starts.append(found)
            at = found + len(word)
        if len(starts) == len(heading_words):
            break
    else:
        return []
    bounds = [0] + starts + [None]
    rows = []
    for line in lines:
        rows.append([line[bounds[i]:bounds[i + 1]].strip() for i in range(len(bounds) - 1)])
    return rows


def read_rows(form, path, heading_words):
    encoding = "utf-8" if form.endswith("-utf8") else "cp1252"
    kind = form.split("-")[0]
    if kind == "csv":
        with open(path, encoding=encoding, newline="") as f:
            return [list(r) for r in csv.reader(f)]
    if kind == "html":
        with open(path, encoding=encoding) as f:
            return html_rows(f.read())
    if kind == "text":
        with open(path, encoding=encoding) as f:
            return text_rows(f.read(), heading_words)
    if kind == "xlsx":
        import openpyxl
        sheet = openpyxl.load_workbook(path).active
        return [[excel_text(v) for v in r] for r in sheet.iter_rows(values_only=True)]
    if kind == "rtf":
        out = subprocess.run(["unrtf", "--html", "--nopict", path], capture_output=True, check=True)
        return html_rows(out.stdout.decode("utf-8", "replace"))
    raise SystemExit("unknown format " + form)


def table_cells(rows, report, days, hours, heading):
    """(timetable number, day, row) -> cell text."""
    cells = {}
    if report == "grid":
        number = 0
        # The rows of the timetables follow the row of the column headings
        # (the school's name and the title come before it).
        first = next((i for i, row in enumerate(rows) if len(row) > 1 and row[1] == heading[0]), len(rows))
        for row in rows[first + 1:]:
            if not row or not any(row):
                continue
            for d in range(days):
                for h in range(hours):
                    column = 1 + d * hours + h
                    cells[(number, d, h)] = row[column] if column < len(row) else ""
            number += 1
        return cells
    number, index = 0, 0
    while index < len(rows):
        row = rows[index]
        # A timetable's day headings: an empty corner and the days.
        if len(row) > days and row[0] == "" and row[1:1 + days] == heading[:days]:
            for h in range(hours):
                body = rows[index + 1 + h] if index + 1 + h < len(rows) else []
                for d in range(days):
                    cells[(number, d, h)] = body[1 + d] if 1 + d < len(body) else ""
            number += 1
            index += 1 + hours
        else:
            index += 1
    return cells


def pdf_words(path):
    pages = []
    for words in printed_form.pdf_words(path):
        boxes = []
        for word in words:
            x0, y0, x1, y1 = (v * PIXELS_PER_POINT - MARGIN for v in word[:4])
            boxes.append(((x0 + x1) / 2, (y0 + y1) / 2, word[4]))
        pages.append(boxes)
    return pages


def main():
    form, path, expected_path = sys.argv[1:4]
    report, days, hours, codes, expected = "single", 0, 0, set(), []
    with open(expected_path, encoding="utf-8") as f:
        for line in f:
            fields = line.rstrip("\n").split("\t")
            if fields[0] == "report":
                report = fields[1]
            elif fields[0] == "days":
                days = int(fields[1])
            elif fields[0] == "hours":
                hours = int(fields[1])
            elif fields[0] == "heading":
                heading = fields[1:]
            elif fields[0] == "codes":
                codes = set(fields[1].split())
            elif fields[0] == "cell":
                expected.append((fields[1:] + [""] * 7)[:7])

    def lessons(text):
        return sorted(t for t in re.split(r"[\s/]+", text) if t in codes)

    differ = []
    if form == "pdf":
        pages = pdf_words(path)
        for number, day, row, tokens, page, boxes, spans in expected:
            found = []
            rects = [tuple(float(v) for v in b.split(",")) for b in boxes.split(";") if b]
            for x, y, word in pages[int(page)] if int(page) < len(pages) else []:
                if word in codes and any(l <= x <= r and t <= y <= b for l, t, r, b in rects):
                    found.append(word)
            if sorted(found) != sorted(tokens.split()):
                differ.append((number, day, row, tokens, " ".join(sorted(found))))
    else:
        cells = table_cells(read_rows(form, path, heading), report, days, hours, heading)
        for number, day, row, tokens, page, boxes, spans in expected:
            key = (int(number), int(day), int(row))
            found = lessons(cells[key]) if key in cells else ["<missing>"]
            marks = sorted(set(re.findall(r"\([^()\s]+-[^()\s]+\)", cells.get(key, ""))))
            if found != sorted(tokens.split()) or marks != sorted(set(spans.split())):
                differ.append((number, day, row, " ".join(tokens.split() + spans.split()),
                               " ".join(found + marks)))
    print(len(expected), len(differ))
    for d in differ[:10]:
        print("timetable %s day %s row %s: expected [%s] read [%s]" % d)


if __name__ == "__main__":
    main()
