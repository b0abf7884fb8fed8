#!/usr/bin/env python3
"""Reads the files a report was saved as back for their form: how their
pages are set up and what each printed page holds, where the headings of a
list stand, what each file starts with, and the size of the type.

Usage:
  printed_form.py headings PDF EXPECTED
      EXPECTED holds a line per column, tab-separated: the column's left and
      right edges (report pixels from the printable area's left edge) and the
      words of its heading. Prints the number of columns and of headings not
      found whole inside their column, then those.
  printed_form.py pages XLSX CODE...
      Prints the page set-up (paper, orientation, scale) and the pages a
      spreadsheet prints the first sheet on, one line each: the codes of the
      timetables whose name rows the page holds, and how many pages across it
      takes.
  printed_form.py opening FORMAT FILE
      Prints the first two lines of text of the file (pdf, text, csv, html,
      xlsx, rtf; the three text formats with "-utf8" or "-1252" after them).
  printed_form.py type PDF CODE...
      Prints for each page the median height, in points, of the words that
      are one of the codes.
  printed_form.py html FILE CODE=#rrggbb...
      Prints the headings of the timetables, one line each, then how many
      timetables start a printed page, how many cells start with a subject's
      code and how many of those lack its colour (given after the code).
"""
import csv
import html.parser
import math
import re
import statistics
import subprocess
import sys

PIXELS_PER_POINT = 96.0 / 72.0
MARGIN = 10 * 96.0 / 25.4  # the report's 10 mm margins in report pixels


def pdf_words(path):
    """Per page: (xMin, yMin, xMax, yMax, word), in points."""
    out = subprocess.run(["pdftotext", "-bbox", path, "-"], capture_output=True, check=True)
    pages = []
    for page in re.split(r"<page ", out.stdout.decode("utf-8", "replace"))[1:]:
        words = []
        for m in re.finditer(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>',
                             page):
            words.append(tuple(float(m.group(i)) for i in range(1, 5)) + (html.unescape(m.group(5)),))
        pages.append(words)
    return pages


def headings(pdf, expected_path):
    words = pdf_words(pdf)[0]
    missing = []
    columns = 0
    with open(expected_path, encoding="utf-8") as f:
        for line in f:
            fields = line.rstrip("\n").split("\t")
            left, right, title = float(fields[0]), float(fields[1]), fields[2].split()
            columns += 1
            for word in title:
                inside = [w for w in words if w[4] == word and
                          w[0] * PIXELS_PER_POINT - MARGIN >= left - 0.5 and
                          w[2] * PIXELS_PER_POINT - MARGIN <= right + 0.5]
                if not inside:
                    near = [w[4] for w in words
                            if w[2] * PIXELS_PER_POINT - MARGIN > left and
                            w[0] * PIXELS_PER_POINT - MARGIN < right and w[1] < 200]
                    missing.append("%s in %g-%g: read %s" % (word, left, right, near[:6]))
    print(columns, len(missing))
    for m in missing[:10]:
        print(m)


PAPERS = {9: (210, 297), 8: (297, 420)}  # A4, A3 in millimetres


def pages(xlsx, codes):
    import openpyxl
    from openpyxl.utils import get_column_letter
    sheet = openpyxl.load_workbook(xlsx).active
    setup = sheet.page_setup
    paper = int(setup.paperSize or 0)
    landscape = setup.orientation == "landscape"
    fit = bool(sheet.sheet_properties.pageSetUpPr and sheet.sheet_properties.pageSetUpPr.fitToPage)
    print("paper", paper, setup.orientation, "fit" if fit else "scale %s" % setup.scale)
    short, long = PAPERS.get(paper, (216, 279))
    width_mm, height_mm = (long, short) if landscape else (short, long)
    margins = sheet.page_margins
    printable_w = width_mm / 25.4 * 72 - (margins.left + margins.right) * 72
    printable_h = height_mm / 25.4 * 72 - (margins.top + margins.bottom) * 72
    # Column widths in points: a character of the default type is 7 pixels.
    total_w = 0.0
    for c in range(1, sheet.max_column + 1):
        width = sheet.column_dimensions[get_column_letter(c)].width or 8.43
        total_w += width * 7 * 0.75
    if fit:
        wide = int(setup.fitToWidth or 1)
        scale = min(1.0, wide * printable_w / total_w)
    else:
        scale = (setup.scale or 100) / 100.0
    across = max(1, math.ceil(total_w * scale / printable_w - 1e-9))
    breaks = {b.id for b in sheet.row_breaks.brk}  # a page ends after row id
    merged = {r.min_row for r in sheet.merged_cells.ranges if r.min_col == 2}
    printed, used = [], 0.0
    current = []
    for r in range(1, sheet.max_row + 1):
        height = (sheet.row_dimensions[r].height or 15) * scale
        if current and used + height > printable_h:
            printed.append(current)
            current, used = [], 0.0
        used += height
        current.append(r)
        if r in breaks:
            printed.append(current)
            current, used = [], 0.0
    if current:
        printed.append(current)
    # Columns wider than their texts need (merged cells set no width).
    widened = []
    merged_cells = {(r, c) for rng in sheet.merged_cells.ranges
                    for r in range(rng.min_row, rng.max_row + 1) for c in range(rng.min_col, rng.max_col + 1)}
    for c in range(1, sheet.max_column + 1):
        texts = [len(str(sheet.cell(r, c).value)) for r in range(1, sheet.max_row + 1)
                 if sheet.cell(r, c).value is not None and (r, c) not in merged_cells and c > 1]
        width = sheet.column_dimensions[get_column_letter(c)].width
        if texts and width and width > max(max(texts) + 3, 5):
            widened.append(get_column_letter(c))
    print("widened", " ".join(widened))
    for rows in printed:
        names = [str(sheet.cell(r, 1).value) for r in rows if r in merged and str(sheet.cell(r, 1).value) in codes]
        print("page", across, " ".join(names))


def opening(form, path):
    encoding = "utf-8" if form.endswith("-utf8") else "cp1252"
    kind = form.split("-")[0]
    lines = []
    if kind in ("text", "csv"):
        with open(path, encoding=encoding, newline="") as f:
            rows = list(csv.reader(f)) if kind == "csv" else [[line.rstrip("\r\n")] for line in f]
        lines = [",".join(r) for r in rows]
    elif kind == "html":
        class Texts(html.parser.HTMLParser):
            def __init__(self):
                super().__init__()
                self.texts, self.skip = [], 0

            def handle_starttag(self, tag, attrs):
                self.skip += tag in ("head", "title", "style")

            def handle_endtag(self, tag):
                self.skip -= tag in ("head", "title", "style")

            def handle_data(self, data):
                if not self.skip and data.strip():
                    self.texts.append(data.strip())
        parser = Texts()
        with open(path, encoding=encoding) as f:
            parser.feed(f.read())
        lines = parser.texts
    elif kind == "xlsx":
        import openpyxl
        sheet = openpyxl.load_workbook(path).active
        lines = [" ".join(str(v) for v in row if v is not None) for row in sheet.iter_rows(values_only=True)]
    elif kind == "rtf":
        out = subprocess.run(["unrtf", "--text", "--nopict", path], capture_output=True, check=True)
        lines = [l for l in out.stdout.decode("utf-8", "replace").splitlines()
                 if not l.startswith("###") and not re.fullmatch(r"-+", l.strip())]
    elif kind == "pdf":
        out = subprocess.run(["pdftotext", "-l", "1", path, "-"], capture_output=True, check=True)
        lines = out.stdout.decode("utf-8", "replace").splitlines()
    lines = [l.strip() for l in lines if l.strip()]
    for line in lines[:2]:
        print(line)


def type_size(pdf, codes):
    for words in pdf_words(pdf):
        heights = [w[3] - w[1] for w in words if w[4] in codes]
        print("%.2f" % (statistics.median(heights) if heights else 0))


def html_timetables(path, colours):
    class Timetables(html.parser.HTMLParser):
        def __init__(self):
            super().__init__()
            self.headings, self.breaks, self.cells = [], 0, []
            self.heading = self.cell = None
            self.style = ""

        def handle_starttag(self, tag, attrs):
            attrs = dict(attrs)
            if tag == "h3":
                self.heading = ""
            elif tag == "td":
                self.cell, self.style = "", attrs.get("style") or ""
            if "hoja" in (attrs.get("class") or "").split():
                self.breaks += 1

        def handle_endtag(self, tag):
            if tag == "h3" and self.heading is not None:
                self.headings.append(self.heading.strip())
                self.heading = None
            elif tag == "td" and self.cell is not None:
                self.cells.append((self.cell.strip(), self.style))
                self.cell = None

        def handle_data(self, data):
            if self.heading is not None:
                self.heading += data
            if self.cell is not None:
                self.cell += data

    parser = Timetables()
    with open(path, encoding="cp1252") as f:
        parser.feed(f.read())
    # A page break is asked for in the style sheet of the class.
    with open(path, encoding="cp1252") as f:
        text = f.read()
    breaks = parser.breaks if re.search(r"\.hoja\s*\{[^}]*break-before:\s*page", text) else 0
    coded = wrong = 0
    for cell, style in parser.cells:
        first = cell.split()[0] if cell.split() else ""
        if first not in colours:
            continue
        coded += 1
        found = re.search(r"background-color:\s*(#[0-9a-fA-F]{6})", style)
        if not found or found.group(1).lower() != colours[first]:
            wrong += 1
    for heading in parser.headings:
        print(heading)
    print(breaks, coded, wrong)


def main():
    command = sys.argv[1]
    if command == "headings":
        headings(sys.argv[2], sys.argv[3])
    elif command == "pages":
        pages(sys.argv[2], set(sys.argv[3:]))
    elif command == "opening":
        opening(sys.argv[2], sys.argv[3])
    elif command == "html":
        html_timetables(sys.argv[2], dict(a.split("=", 1) for a in sys.argv[3:]))
    elif command == "type":
        type_size(sys.argv[2], set(sys.argv[3:]))
    else:
        raise SystemExit("unknown command " + command)


if __name__ == "__main__":
    main()
