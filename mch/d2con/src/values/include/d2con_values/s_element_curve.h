#pragma once

// The curve of a chain of contour elements, written straight into the
// curve's arrays: every element's geometry copied once into a store that
// the curve's objects borrow from, instead of an object allocated for each
// element and then moved into the curve. The curve is the one that
// appending the elements' objects (make_GDGObject) would give, to the bit:
// the same objects, breakpoints, joins and flags; it must not outlive the
// store's records.

#include "d2con_values/s_geometry_store.h"

#include "gdglib/gdg_curve.h"

struct contourelement_rec;

// The empty curve for a chain without an element of a supported kind.
GDGCurve d2con_element_curve(const contourelement_rec* first, D2con_geometry_store& store);
