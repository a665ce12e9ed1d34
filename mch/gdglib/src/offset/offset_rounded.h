#pragma once

// Which way the rounded offset is made (for its tests).

#include "gdglib/gdg_curve.h"

// Whether gdg_curve_offset_rounded makes this source's rounded offset in its
// one pass rather than by the offset and then the rounding.
bool gdg_offset_rounded_in_one_pass(const GDGCurve& source, double distance, double first_radius, double second_radius);
