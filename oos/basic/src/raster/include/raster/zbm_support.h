#pragma once

// Small routines of the raster images: a colour packed into one integer,
// the second derivatives of a natural cubic spline, clearing colour tables
// and inverting bytes. None of them reports anything.

#include "runtime/zor_types.h"

#include <cstdint>
#include <vector>

// 0x00RRGGBB of the low 8 bits of each component.
int bitmap_pack_rgb(int red, int green, int blue);

// The second derivatives y2 (n entries) of the natural cubic spline through
// the n knots (x[i], y[i]), by tridiagonal elimination; both ends are 0.
// The knots need strictly increasing abscissae; with fewer than 2 knots, or
// abscissae that do not increase, y2 is all zeros.
void bitmap_spline_second_derivatives(const int* x, const int* y, int n, double* y2);

// All 256 bytes of each table become 0.
void bitmap_clear_color_tables(uint8_t* red, uint8_t* green, uint8_t* blue);

// Each of the first n bytes becomes its complement; n of 0 or less changes
// nothing. Always true.
zor_boolean bitmap_invert_bytes(uint8_t* bytes, int n);
