# Not a test: the anchor of the benchmark rows of copies, a FreeCAD macro run
# by FreeCADCmd. One shape of ARRAY_BASE vertices (a row, each a step from
# the one before) is made and computed first; then only the Draft array of
# ARRAY_COPIES copies of it beside the base (the array's count is the
# copies and the base, as the tool counts) and its recompute are timed. It
# prints "vertexes V array_ms T" (V checked against base * (copies + 1)).
import os
import sys
import time

import FreeCAD
import Draft
import Part

base_n = int(os.environ.get("ARRAY_BASE", "100"))
copies = int(os.environ.get("ARRAY_COPIES", "1000"))

doc = FreeCAD.newDocument("array")
base = doc.addObject("Part::Feature", "Base")
base.Shape = Part.Compound([Part.Vertex(FreeCAD.Vector(i, 0.5 * i, 0)) for i in range(1, base_n + 1)])
doc.recompute()

start = time.perf_counter()
array = Draft.make_ortho_array(base, v_x=FreeCAD.Vector(0, 100, 0), n_x=copies + 1, n_y=1, n_z=1)
doc.recompute()
ms = 1000.0 * (time.perf_counter() - start)

got = len(array.Shape.Vertexes)
if got != base_n * (copies + 1):
    sys.stderr.write("the array holds %d vertexes, not %d\n" % (got, base_n * (copies + 1)))
    sys.exit(1)
print("vertexes %d array_ms %.3f" % (got, ms))
