#pragma once

// Conversion of vectors to and from script lists.

#include "gdglib/gdg_matrix.h"
#include "gdglib/gdg_vector.h"

class Kex_symbol_rec;

// The KEX group (x, y) or (x, y, z) of a vector. The vector is first cleaned
// in place (components below 1e-6 become 0); z is listed when the program's
// three-dimensional switch is on or |z| > 0.00001.
void gdg_vector_to_kex_list(GDGVector& v, Kex_symbol_rec* result);
// True, and v set, when the cell is a group of exactly 2 or 3 reals (z = 0 for 2).
bool gdg_vector_from_kex_list(GDGVector& v, const Kex_symbol_rec* cell);
