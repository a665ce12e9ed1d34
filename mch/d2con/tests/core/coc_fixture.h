#pragma once

// Contours and planes on construction made through the builder from
// described elements, and their shape as text.

#include "dbm/dbm_defs.h"

#include <string>
#include <vector>

class coc_create_contour_plane;
struct GDGVector;

// An element as if picked at (x, y), with its turning flag.
struct Coc_entry {
    double x, y;
    Zor_object* element;
    bool reversed;
};

// One chain of the entries for each of `closed`; the result, none when
// the action did not close.
Zor_object* coc_build(coc_create_contour_plane& builder, const std::vector<std::vector<Coc_entry>>& chains,
                      const std::vector<bool>& closed);

// "(x y)", rounded to three decimals.
std::string coc_at(const GDGVector& v);
// A contour's chains, one a line: the begin points in contour direction,
// then "closed" or "open"; a plane's areas, each with " hole " and the
// chain of each of its holes.
std::string coc_shape_of(Zor_object* contour_or_plane);
// The contour's (plane's) action's name as the builder gives it.
std::string coc_name_of(Zor_action* action);
// The sides of the square from (o, o) to (o + 10, o + 10), each line
// running on 2 past the corners: bottom, right, top, left, in the
// counter-clockwise direction.
std::vector<Zor_object*> coc_square_sides(double o = 0.0);
// Three lines that cut out the triangle (2 2) (8 2) (5 5) inside that
// square at 0.
std::vector<Zor_object*> coc_inner_triangle();
