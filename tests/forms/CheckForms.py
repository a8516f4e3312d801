#!/usr/bin/python3
"""Has each markup language's own tool read back the tables Cellquilt writes in it.

Usage: CheckForms.py FORM GENERATOR FOLDER COUNT SEED [PAGE...]

GENERATOR (form_sample_tables) writes COUNT random tables and the tables of the PAGEs in FORM
into one document in FOLDER, with what each table holds (expected.json). The language's tool
reads the document once: pandoc for MediaWiki and Markdown, docutils for reStructuredText,
Asciidoctor for AsciiDoc (each to HTML), LuaLaTeX for LaTeX (its PDF read back by pdftotext).
Each table read back must hold the same texts, blocks and header cells as the table, as far as
the language holds them; a missing tool fails the check."""

import html.parser
import json
import os
import re
import shutil
import subprocess
import sys


def fail(message):
    print("CheckForms: " + message, file=sys.stderr)
    sys.exit(1)


def normalized(text):
    """A cell's text as compared: lines without blanks at their ends, runs of blanks as one,
    empty lines left out."""
    lines = [re.sub(r"[ \t\r\n\u00a0]+", " ", line).strip() for line in text.split("\n")]
    return "\n".join(line for line in lines if line)


class HtmlTables(html.parser.HTMLParser):
    """The tables of an HTML text: caption and rows of cells (tag, rowspan, colspan, text) with
    the row group each row stands in. A table inside a cell is that cell's text."""

    BLOCKS = {"p", "div", "li", "br"}

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.tables = []
        self.depth = 0
        self.cell = None
        self.caption = None
        self.section = "tbody"

    def handle_starttag(self, tag, attrs):
        attributes = dict(attrs)
        if tag == "table":
            self.depth += 1
            if self.depth == 1:
                self.tables.append({"caption": "", "rows": []})
                self.section = "tbody"
            return
        if self.depth != 1:
            return
        table = self.tables[-1]
        if tag in ("thead", "tbody", "tfoot"):
            self.section = tag
        elif tag == "tr":
            table["rows"].append({"section": self.section, "cells": []})
        elif tag in ("td", "th"):
            if not table["rows"]:
                table["rows"].append({"section": self.section, "cells": []})
            self.cell = {"header": tag == "th", "rows": int(attributes.get("rowspan") or 1),
                         "cols": int(attributes.get("colspan") or 1), "text": ""}
            table["rows"][-1]["cells"].append(self.cell)
        elif tag == "caption":
            self.caption = ""
        elif tag in self.BLOCKS:
            self.add("\n")

    def handle_startendtag(self, tag, attrs):
        if tag == "br":
            self.add("\n")
        else:
            self.handle_starttag(tag, attrs)

    def handle_endtag(self, tag):
        if tag == "table":
            self.depth -= 1
            return
        if self.depth != 1:
            return
        if tag in ("td", "th"):
            self.cell = None
        elif tag == "caption":
            self.tables[-1]["caption"] = self.caption
            self.caption = None
        elif tag in self.BLOCKS:
            self.add("\n")

    def handle_data(self, data):
        self.add(re.sub(r"[\r\n]", " ", data))

    def add(self, text):
        if self.depth < 1:
            return
        if self.cell is not None:
            self.cell["text"] += text
        elif self.caption is not None:
            self.caption += text


def laid_out(table):
    """The cells of a table read from HTML as [row, col, rows, cols, header, text], placed as a
    browser places them."""
    taken = set()
    cells = []
    for r, row in enumerate(table["rows"], start=1):
        c = 1
        for cell in row["cells"]:
            while (r, c) in taken:
                c += 1
            for dr in range(cell["rows"]):
                for dc in range(cell["cols"]):
                    taken.add((r + dr, c + dc))
            cells.append([r, c, cell["rows"], cell["cols"], cell["header"],
                          normalized(cell["text"])])
            c += cell["cols"]
    return cells


def run(command, **options):
    if shutil.which(command[0]) is None:
        fail(command[0] + " is not installed (./scripts/setup installs it)")
    done = subprocess.run(command, capture_output=True, **options)
    if done.returncode != 0:
        fail("%s failed (%d):\n%s" % (" ".join(command), done.returncode,
                                      done.stderr.decode(errors="replace")))
    return done


def read_html(text):
    parser = HtmlTables()
    parser.feed(text)
    parser.close()
    return parser.tables


def rows_of(cells):
    rows = {}
    for cell in cells:
        rows.setdefault(cell[0], []).append(cell)
    return [rows[r] for r in sorted(rows)]


def texts_without_trailing_empties(row):
    texts = [cell[5] for cell in row]
    while texts and not texts[-1]:
        texts.pop()
    return texts


def compare_written_cells(number, expected, table):
    """For pandoc's MediaWiki reader (2.17), which takes every written cell as one slot, as many
    slots a row as the first row has cells (it drops the rest and fills short rows with empty
    cells), and the first row as its head when that row begins with a header cell, unless
    every cell of it is empty, when it reads no head: the same texts row by row within those
    slots, and the head."""
    expected_rows = rows_of(expected["cells"])
    got_rows = rows_of(laid_out(table))
    slots = len(expected_rows[0]) if expected_rows else 0
    head_expected = bool(expected_rows) and expected_rows[0][0][4]
    if head_expected and not any(cell[5] for cell in expected_rows[0]):
        expected_rows = expected_rows[1:]
        head_expected = False
    faults = []
    if len(got_rows) != len(expected_rows):
        faults.append("%d rows read, %d written" % (len(got_rows), len(expected_rows)))
    for r, (want, got) in enumerate(zip(expected_rows, got_rows), start=1):
        if texts_without_trailing_empties(want[:slots]) != texts_without_trailing_empties(got):
            faults.append("row %d: %r read, %r written" % (
                r, [cell[5] for cell in got], [cell[5] for cell in want]))
    head_got = bool(table["rows"]) and table["rows"][0]["section"] == "thead"
    if head_expected != head_got:
        faults.append("head row read: %s, written: %s" % (head_got, head_expected))
    return faults


def compare_caption(expected, table):
    if normalized(table["caption"]) != normalized(expected["caption"]):
        return ["caption %r read, %r written" % (table["caption"], expected["caption"])]
    return []


def check_tables(name, expected, tables, compare):
    if len(tables) != len(expected):
        fail("%s: %d tables read back, %d written" % (name, len(tables), len(expected)))
    faults = []
    for number, (want, got) in enumerate(zip(expected, tables), start=1):
        for fault in compare(number, want, got):
            faults.append("table %d: %s" % (number, fault))
    if faults:
        fail("%s read back %d of %d tables differently:\n  %s" % (
            name, len({f.split(":")[0] for f in faults}), len(expected),
            "\n  ".join(faults[:40])))
    print("CheckForms: %s read back all %d tables" % (name, len(expected)))


def check_mediawiki(folder, expected):
    done = run(["pandoc", "-f", "mediawiki", "-t", "html", os.path.join(folder, "tables.wiki")])
    tables = read_html(done.stdout.decode())

    def compare(number, want, got):
        return compare_caption(want, got) + compare_written_cells(number, want, got)

    check_tables("pandoc (MediaWiki)", expected, tables, compare)


def compare_cells(want_cells, got_cells):
    """The same cells at the same places with the same spans, header flags and texts."""
    want = {(cell[0], cell[1]): cell for cell in want_cells}
    got = {(cell[0], cell[1]): cell for cell in got_cells}
    faults = []
    for place in sorted(set(want) | set(got)):
        if want.get(place) != got.get(place):
            faults.append("cell %d,%d: %r read, %r written" % (
                place[1], place[0], got.get(place), want.get(place)))
    return faults


def check_asciidoc(folder, expected):
    done = run(["asciidoctor", "-a", "table-caption!", "-s", "-o", "-",
                os.path.join(folder, "tables.adoc")])
    tables = read_html(done.stdout.decode())

    def compare(number, want, got):
        cells = [list(cell) for cell in want["cells"]]
        # The header row: its cells are all header cells, when none of them reaches below it.
        first = [cell for cell in cells if cell[0] == 1]
        if want["headerRows"] > 0 and all(cell[2] == 1 for cell in first):
            for cell in first:
                cell[4] = True
        return compare_caption(want, got) + compare_cells(cells, laid_out(got))

    check_tables("Asciidoctor", expected, tables, compare)


def check_markdown(folder, expected):
    done = run(["pandoc", "-f", "gfm", "-t", "html", os.path.join(folder, "tables.md")])
    tables = read_html(done.stdout.decode())

    def compare(number, want, got):
        # A pipe table has a slot for every cell: a block's origin holds its text, the cells it
        # covers are empty, and only the first header row is the header.
        width = max(cell[1] + cell[3] - 1 for cell in want["cells"])
        height = max(cell[0] + cell[2] - 1 for cell in want["cells"])
        texts = {(cell[0], cell[1]): cell[5] for cell in want["cells"]}
        head = want["headerRows"] > 0
        # pandoc reads a header row of empty cells (the one written for a table without a
        # header row among them) as no row at all.
        skip = 1 if head and not any(texts.get((1, c)) for c in range(1, width + 1)) else 0
        head = head and not skip
        cells = []
        for r in range(1 + skip, height + 1):
            for c in range(1, width + 1):
                cells.append([r - skip, c, 1, 1, head and r == 1, texts.get((r, c), "")])
        return (["caption %r read" % got["caption"]] if got["caption"] else []) + \
            compare_cells(cells, laid_out(got))

    check_tables("pandoc (Markdown)", expected, tables, compare)


def check_rst(folder, expected):
    python = shutil.which("python3", path="/usr/bin") or "python3"
    script = ("import sys, docutils.core; sys.stdout.write(docutils.core.publish_string("
              "open(sys.argv[1], encoding='utf-8').read(), writer_name='html5', "
              "settings_overrides={'report_level': 2, 'halt_level': 2, "
              "'output_encoding': 'unicode'}))")
    done = run([python, "-c", script, os.path.join(folder, "tables.rst")])
    tables = read_html(done.stdout.decode())

    def compare(number, want, got):
        # Header rows: every cell of them a header cell, as docutils draws them, when rows
        # follow them and no block crosses from them into the body; otherwise none.
        cells = [list(cell) for cell in want["cells"]]
        head = want["headerRows"]
        rows = max(cell[0] + cell[2] - 1 for cell in cells)
        crossed = head >= rows or any(cell[0] <= head < cell[0] + cell[2] - 1 for cell in cells)
        for cell in cells:
            cell[4] = not crossed and cell[0] <= head
        return compare_caption(want, got) + compare_cells(cells, laid_out(got))

    check_tables("docutils (reStructuredText)", expected, tables, compare)


LATEX_PREAMBLE = r"""\documentclass{article}
\usepackage[paperwidth=80cm,paperheight=60cm,margin=1cm]{geometry}
\usepackage{luatexja}
\usepackage{booktabs}
\usepackage{multirow}
\pagestyle{empty}
\begin{document}
"""


def squeezed(text):
    return re.sub(r"\s+", "", text)


def check_latex(folder, expected):
    with open(os.path.join(folder, "tables.tex"), encoding="utf-8") as file:
        tables = file.read()
    with open(os.path.join(folder, "document.tex"), "w", encoding="utf-8") as file:
        file.write(LATEX_PREAMBLE + tables + "\n\\end{document}\n")
    run(["lualatex", "-interaction=nonstopmode", "-halt-on-error", "document.tex"], cwd=folder)
    with open(os.path.join(folder, "document.log"), encoding="utf-8", errors="replace") as file:
        log = file.read()
    overfull = re.findall(r"^Overfull .*$", log, flags=re.M)
    if overfull:
        fail("LuaLaTeX warned of overfull boxes:\n  " + "\n  ".join(overfull[:20]))
    done = run(["pdftotext", "-layout", "-enc", "UTF-8", os.path.join(folder, "document.pdf"),
                "-"])
    pages = done.stdout.decode().split("\f")
    pages = [page for page in pages if page.strip() or len(pages) <= len(expected)]
    pages = pages[:len(expected)] if len(pages) >= len(expected) else pages

    def compare(number, want, page):
        """A PDF keeps no cells: each cell's text stands on the page, and the texts of the
        cells of one row that take a line of their own stand on one line in their order."""
        faults = []
        lines = [squeezed(line) for line in page.split("\n")]
        whole = squeezed(page)
        if want["caption"] and squeezed(want["caption"]) not in whole:
            faults.append("caption %r not on the page" % want["caption"])
        for cell in want["cells"]:
            for line in cell[5].split("\n"):
                if squeezed(line) and squeezed(line) not in whole:
                    faults.append("cell %d,%d: %r not on the page" % (cell[1], cell[0], line))
        for row in rows_of(want["cells"]):
            texts = [squeezed(cell[5]) for cell in row
                     if cell[2] == 1 and "\n" not in cell[5] and squeezed(cell[5])]
            if len(texts) < 2:
                continue
            found = False
            for line in lines:
                at = 0
                for text in texts:
                    at = line.find(text, at)
                    if at < 0:
                        break
                    at += len(text)
                if at >= 0:
                    found = True
                    break
            if not found:
                faults.append("row %d: %r not on one line in order" % (row[0][0], texts))
        return faults

    check_tables("LuaLaTeX and pdftotext", expected, pages, compare)


CHECKS = {
    "asciidoc": check_asciidoc,
    "latex": check_latex,
    "markdown": check_markdown,
    "mediawiki": check_mediawiki,
    "rst": check_rst,
}


def main():
    if len(sys.argv) < 6 or sys.argv[1] not in CHECKS:
        fail("usage: CheckForms.py FORM GENERATOR FOLDER COUNT SEED [PAGE...]")
    form, generator, folder, count, seed = sys.argv[1:6]
    shutil.rmtree(folder, ignore_errors=True)
    run([generator, form, folder, count, seed] + sys.argv[6:])
    with open(os.path.join(folder, "expected.json"), encoding="utf-8") as file:
        expected = json.load(file)
    CHECKS[form](folder, expected)


main()
