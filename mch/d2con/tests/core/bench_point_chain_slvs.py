#!/usr/bin/env python3
"""Writes a SolveSpace sketch of a chain of N points for the point-chain
benchmark row: each point a fixed distance from the one before, the steps
horizontal and vertical in turn, the first point held where it lies. The
first point is written moved by (0.05, 0) while the others stay where the
unmoved chain had them, so that regenerating the sketch solves the whole
chain again.

  bench_point_chain_slvs.py N FILE
"""
import sys

STEP = 0.2  # the distance between neighbours


def num(v):
    return f"{v:.17g}"


def reference_blocks():
    """The three reference planes and the sketch's own workplane, as a
    sketch in a plane saved by the program has them."""
    blocks = [
        "Group.h.v=00000001\nGroup.type=5000\nGroup.name=#references\nGroup.color=ff000000\n"
        "Group.skipFirst=0\nGroup.predef.swapUV=0\nGroup.predef.negateU=0\nGroup.predef.negateV=0\n"
        "Group.visible=1\nGroup.suppress=0\nGroup.relaxConstraints=0\nGroup.allowRedundant=0\n"
        "Group.allDimsReference=0\nGroup.remap={\n}\nAddGroup",
        "Group.h.v=00000002\nGroup.type=5001\nGroup.order=1\nGroup.name=sketch-in-plane\n"
        "Group.activeWorkplane.v=80020000\nGroup.color=ff000000\nGroup.subtype=6000\nGroup.skipFirst=0\n"
        "Group.predef.q.w=1.00000000000000000000\nGroup.predef.origin.v=00010001\nGroup.predef.swapUV=0\n"
        "Group.predef.negateU=0\nGroup.predef.negateV=0\nGroup.visible=1\nGroup.suppress=0\n"
        "Group.relaxConstraints=0\nGroup.allowRedundant=0\nGroup.allDimsReference=0\nGroup.remap={\n}\nAddGroup",
    ]
    # Normals of the planes xy, yz and zx as quaternions (w, x, y, z).
    normals = {1: (1, 0, 0, 0), 2: (0.5, 0.5, 0.5, 0.5), 3: (0.5, -0.5, -0.5, -0.5)}
    for r, q in normals.items():
        for i in range(3):
            blocks.append(f"Param.h.v.={r:04x}{0x10 + i:04x}\nAddParam")
        for i, v in enumerate(q):
            blocks.append(f"Param.h.v.={r:04x}{0x20 + i:04x}\nParam.val={num(v)}\nAddParam")
    for r in normals:
        blocks.append(f"Request.h.v={r:08x}\nRequest.type=100\nRequest.group.v=00000001\n"
                      "Request.construction=0\nAddRequest")
    for r, (w, x, y, z) in normals.items():
        blocks.append(f"Entity.h.v={r:04x}0000\nEntity.type=10000\nEntity.construction=0\n"
                      f"Entity.point[0].v={r:04x}0001\nEntity.normal.v={r:04x}0020\nEntity.actVisible=1\nAddEntity")
        blocks.append(f"Entity.h.v={r:04x}0001\nEntity.type=2000\nEntity.construction=1\n"
                      "Entity.actVisible=1\nAddEntity")
        blocks.append(f"Entity.h.v={r:04x}0020\nEntity.type=3000\nEntity.construction=0\n"
                      f"Entity.point[0].v={r:04x}0001\nEntity.actNormal.w={num(w)}\nEntity.actNormal.vx={num(x)}\n"
                      f"Entity.actNormal.vy={num(y)}\nEntity.actNormal.vz={num(z)}\nEntity.actVisible=1\nAddEntity")
    blocks += [
        "Entity.h.v=80020000\nEntity.type=10000\nEntity.construction=0\nEntity.point[0].v=80020002\n"
        "Entity.normal.v=80020001\nEntity.actVisible=1\nAddEntity",
        "Entity.h.v=80020001\nEntity.type=3010\nEntity.construction=0\nEntity.point[0].v=80020002\n"
        "Entity.actNormal.w=1.00000000000000000000\nEntity.actVisible=1\nAddEntity",
        "Entity.h.v=80020002\nEntity.type=2012\nEntity.construction=1\nEntity.actVisible=1\nAddEntity",
    ]
    return blocks


def chain(n):
    """The points where the unmoved chain has them: a staircase of steps."""
    x = y = 0.0
    points = []
    for k in range(n):
        points.append((x, y))
        if k % 2 == 0:
            x += STEP
        else:
            y += STEP
    return points


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: bench_point_chain_slvs.py N FILE")
    n = int(sys.argv[1])
    if not 1 <= n <= 0xfff0:
        sys.exit("N must lie between 1 and 65520 (the sketch's request numbers)")
    points = chain(n)
    blocks = reference_blocks()
    first = 4  # the first request number after the reference planes
    for k, (x, y) in enumerate(points):
        r = first + k
        if k == 0:
            x += 0.05
        blocks.append(f"Param.h.v.={r:04x}0010\nParam.val={num(x)}\nAddParam")
        blocks.append(f"Param.h.v.={r:04x}0011\nParam.val={num(y)}\nAddParam")
    for k in range(n):
        blocks.append(f"Request.h.v={first + k:08x}\nRequest.type=101\nRequest.workplane.v=80020000\n"
                      "Request.group.v=00000002\nRequest.construction=0\nAddRequest")
    for k, (x, y) in enumerate(points):
        if k == 0:
            x += 0.05
        blocks.append(f"Entity.h.v={first + k:04x}0000\nEntity.type=2001\nEntity.construction=0\n"
                      f"Entity.workplane.v=80020000\nEntity.actPoint.x={num(x)}\nEntity.actPoint.y={num(y)}\n"
                      "Entity.actVisible=1\nAddEntity")
    c = 1

    def constraint(kind, body):
        nonlocal c
        blocks.append(f"Constraint.h.v={c:08x}\nConstraint.type={kind}\nConstraint.group.v=00000002\n"
                      f"Constraint.workplane.v=80020000\n{body}Constraint.other=0\nConstraint.other2=0\n"
                      "Constraint.reference=0\nAddConstraint")
        c += 1

    constraint(200, f"Constraint.ptA.v={first:04x}0000\n")  # the first point stays where it is
    for k in range(1, n):
        a, b = f"{first + k - 1:04x}0000", f"{first + k:04x}0000"
        constraint(30, f"Constraint.valA={num(STEP)}\nConstraint.ptA.v={a}\nConstraint.ptB.v={b}\n")
        # 80 horizontal, 81 vertical: the step's direction.
        constraint(80 if k % 2 == 1 else 81, f"Constraint.ptA.v={a}\nConstraint.ptB.v={b}\n")
    with open(sys.argv[2], "wb") as f:
        f.write(b"\xb1\xb2\xb3SolveSpaceREVa\n\n\n" + "\n\n".join(blocks).encode() + b"\n\n")


if __name__ == "__main__":
    main()
