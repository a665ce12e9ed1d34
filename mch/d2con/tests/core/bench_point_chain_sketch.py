# Not a test: FreeCAD's side of the point-chain benchmark row, a macro run
# by FreeCADCmd. A Sketcher sketch of CHAIN_POINTS points, each a fixed
# distance (0.2) from the one before, the steps horizontal and vertical in
# turn, the first point held by its distances from the sketch's origin, is
# made, solved and saved as CHAIN_FILE. With CHAIN_TIME=1 the file is
# opened, the first point's x distance changes by 0.05 and only the
# recompute is timed: it prints "points N recompute_ms T last X" (X the
# last point's x, checked to have moved with the first).
import os
import sys
import time

import FreeCAD
import Part
import Sketcher

n = int(os.environ.get("CHAIN_POINTS", "10000"))
path = os.environ["CHAIN_FILE"]
step = 0.2
move = 0.05


def chain():
    x = y = 0.0
    points = []
    for k in range(n):
        points.append((x, y))
        if k % 2 == 0:
            x += step
        else:
            y += step
    return points


def make():
    doc = FreeCAD.newDocument("chain")
    sketch = doc.addObject("Sketcher::SketchObject", "Chain")
    sketch.addGeometry([Part.Point(FreeCAD.Vector(x, y, 0)) for x, y in chain()], False)
    # The first point's distances from the origin (constraints 0 and 1),
    # then for each neighbour its distance and the step's direction.
    constraints = [Sketcher.Constraint("DistanceX", -1, 1, 0, 1, 0.0),
                   Sketcher.Constraint("DistanceY", -1, 1, 0, 1, 0.0)]
    for k in range(1, n):
        constraints.append(Sketcher.Constraint("Distance", k - 1, 1, k, 1, step))
        constraints.append(Sketcher.Constraint("Horizontal" if k % 2 == 1 else "Vertical", k - 1, 1, k, 1))
    sketch.addConstraint(constraints)
    doc.recompute()
    doc.saveAs(path)


def recompute():
    doc = FreeCAD.openDocument(path)
    sketch = doc.getObject("Chain")
    expected = chain()[-1][0] + move
    sketch.setDatum(0, FreeCAD.Units.Quantity("%.17g mm" % move))
    start = time.perf_counter()
    doc.recompute()
    ms = (time.perf_counter() - start) * 1000.0
    last = sketch.getPoint(n - 1, 1).x
    if abs(last - expected) > 1e-6:
        print("the last point lies at x %.12g, not %.12g" % (last, expected))
        sys.exit(1)
    print("points %d recompute_ms %.3f last %.9f" % (n, ms, last))


if os.environ.get("CHAIN_TIME") == "1":
    recompute()
else:
    make()
sys.stdout.flush()
