#pragma once

// What the witness-line commands take from the cursor while the user moves
// it over a dimension: which witness line is meant and the lengths and the
// angle of a gap or a bend, all in the internal frame of the dimension's
// world. A witness line runs from its base point A (the vertex p3 for the
// angle kinds, else its first point) to its end point B (its second point;
// p4 for line 1 and p5 for line 2 where B falls on A).

#include "v2uru_values/s_measure_data.h"

#include "gdglib/gdg_vector.h"

#include <vector>

struct V2uru_witness_ends {
    GDGVector a;
    GDGVector b;
    // B, or the fallback end where B falls on A.
    GDGVector b_or_fallback;
};

// The ends of witness line nr (1 or 2).
V2uru_witness_ends v2uru_witness_ends(const measure_rec& m, int nr);

// The witness line nearest to q (1 on a tie; 0 when neither has two
// points) and the distance from its base point to q's foot on it.
struct V2uru_witness_choice {
    int nr = 0;
    double len1 = 0.0;
};
V2uru_witness_choice v2uru_witness_nearest(const measure_rec& m, const GDGVector& q);

// A gap: its start is the distance from A to q's foot when the foot lies
// on the witness line, else 0; its length the part of the foot beyond the
// start, along the line (signed). 0 for nr other than 1 and 2.
double v2uru_witness_gap_start(const measure_rec& m, int nr, const GDGVector& q);
double v2uru_witness_gap_length(const measure_rec& m, int nr, double start, const GDGVector& q);

// A bend: the first part's length, up to the dimension line's distance from
// A (false, nothing to store, for nr other than 1 and 2); the crank's
// length along the bent direction (0 while the first part is 0); the crank's
// angle against the witness line and the distance from the bend to q (the
// absolute direction of q from A, and 0, when the first part is 0 on a
// kind that is not an angle).
bool v2uru_witness_bend_start(const measure_rec& m, int nr, const GDGVector& q, double* len1);
double v2uru_witness_bend_length(const measure_rec& m, int nr, double len1, double angle, const GDGVector& q);
struct V2uru_witness_crank {
    double angle = 0.0;
    double len2 = 0.0;
};
V2uru_witness_crank v2uru_witness_bend_angle(const measure_rec& m, int nr, double len1, const GDGVector& q);

// The points of witness line nr that the cursor highlights (internal
// frame) and how they join: a polyline, or pairs (a clipped line drawn in
// pieces between its gaps, for the clip command).
struct V2uru_witness_highlight {
    std::vector<GDGVector> points;
    bool polyline = true;
};
V2uru_witness_highlight v2uru_witness_highlight_points(const measure_rec& m, int nr, bool clip_command);
