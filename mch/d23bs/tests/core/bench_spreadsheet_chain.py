# Not a test: the anchor of the benchmark rows of length_sum chains, a
# FreeCAD macro run by FreeCADCmd. A spreadsheet chain of CHAIN_CELLS cells
# (the first 1, each other the one before plus 1) is written straight into a
# document file (setting 10^5 cells one by one takes hours), CHAIN_FILE. With
# CHAIN_TIME=1 the file is opened and computed once, then the first cell
# changes and only the recompute is timed: it prints
# "cells N recompute_ms T last V" (V the last cell, checked).
import os
import re
import sys
import time
import zipfile

import FreeCAD

n = int(os.environ.get("CHAIN_CELLS", "10000"))
path = os.environ["CHAIN_FILE"]
rows = 16000  # a sheet has at most 16384 rows: the chain goes on in the next column


def column(c):
    s = ""
    c += 1
    while c:
        c, r = divmod(c - 1, 26)
        s = chr(65 + r) + s
    return s


def cell(k):
    return "%s%d" % (column(k // rows), k % rows + 1)


def make():
    # A sheet of one cell as the program saves it, its cells replaced.
    template = path + ".template.FCStd"
    doc = FreeCAD.newDocument("template")
    sheet = doc.addObject("Spreadsheet::Sheet", "Sheet")
    sheet.set("A1", "1")
    doc.recompute()
    doc.saveAs(template)
    FreeCAD.closeDocument(doc.Name)
    with zipfile.ZipFile(template) as z:
        xml = z.read("Document.xml").decode("utf-8")
    os.remove(template)
    cells = ['<Cell address="%s" content="1" />' % cell(0)]
    cells += ['<Cell address="%s" content="=%s + 1" />' % (cell(k), cell(k - 1)) for k in range(1, n)]
    xml, count = re.subn(r'<Cells Count="1"(.*?)>(.*?<XLinks.*?</XLinks>).*?</Cells>',
                         lambda m: '<Cells Count="%d"%s>%s%s</Cells>' % (n, m.group(1), m.group(2), "".join(cells)),
                         xml, flags=re.S)
    if count != 1:
        print("the program's sheet file is not as expected")
        sys.exit(1)
    with zipfile.ZipFile(path, "w") as z:
        z.writestr("Document.xml", xml)


def recompute():
    doc = FreeCAD.openDocument(path)
    sheet = doc.getObject("Sheet")
    doc.recompute()
    sheet.set(cell(0), "2")
    start = time.perf_counter()
    doc.recompute()
    ms = (time.perf_counter() - start) * 1000.0
    last = sheet.get(cell(n - 1))
    if int(last) != n + 1:
        print("the last cell is %s, not %d" % (last, n + 1))
        sys.exit(1)
    print("cells %d recompute_ms %.3f last %s" % (n, ms, last))


if os.environ.get("CHAIN_TIME") == "1":
    recompute()
else:
    make()
sys.stdout.flush()
