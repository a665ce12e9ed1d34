#pragma once

// The chain of point constructions the benchmarks evaluate again, and the
// same chain worked off by the library calls on plain records. Each step
// starts at the point P the step before made:
//
//   A = P + (0.2, 0)        relative to P
//   B = between P and A     at a proportion of 0.5
//   C = B + (0, 0.2)        relative to B
//   D = C + (0.1, 0)        relative to C
//   L1 = line P C, L2 = line A D
//   X = where L1 and L2 cross (P + (0.2, 0.4)), the next step's P

#include "gdglib/gdg_records.h"

#include <vector>

class Zor_object;

inline constexpr double chain_step_a = 0.2, chain_step_c = 0.2, chain_step_d = 0.1, chain_share = 0.5;

// A point relative to another by two lengths, a point between two at a
// proportion, the line through two points: made in the active model and
// evaluated; none when it could not be made.
Zor_object* chain_relative(Zor_object* base, Zor_object* dx, Zor_object* dy);
Zor_object* chain_between(Zor_object* p1, Zor_object* p2, Zor_object* share);
Zor_object* chain_line(Zor_object* p1, Zor_object* p2);

// The lengths and the proportion every step reads.
struct Chain_lengths {
    Zor_object *zero, *a, *c, *d, *share;
};
// New objects of the active model.
Chain_lengths chain_lengths();

// One step's objects, made in that order; a later one none when an earlier
// could not be made, x none whenever one could not.
struct Chain_step {
    Zor_object *a, *b, *c, *d, *l1, *l2, *x;
};
Chain_step chain_step(Zor_object* p, const Chain_lengths& len);

// One step on plain records; its crossing NaN when the lines do not meet.
struct Bare_step {
    GDGVector p, a, b, c, d, x;
    GDGLine l1, l2;
};
// The steps from p, each from the crossing of the one before.
void bare_chain(GDGVector p, std::vector<Bare_step>& steps);
