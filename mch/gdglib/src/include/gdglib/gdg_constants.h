#pragma once

// The constant vectors and matrices of the geometry library.

#include "gdglib/gdg_matrix.h"
#include "gdglib/gdg_vector.h"

// The library's constant vectors and matrices; results copy them.
inline constexpr GDGVector GDGNullVector{0.0, 0.0, 0.0};
inline constexpr GDGVector GDGXAxis{1.0, 0.0, 0.0};
inline constexpr GDGVector GDGYAxis{0.0, 1.0, 0.0};
inline constexpr GDGVector GDGZAxis{0.0, 0.0, 1.0};
// Result of a projective transformation whose homogeneous weight is zero.
inline constexpr GDGVector GDGUndefinedPoint{1.7976931348623157e308, 1.7976931348623157e308, 1.7976931348623157e308};
inline constexpr GDGMatrix GDGIdentityMatrix = GDGMatrix::identity();
// Result of inverting a singular matrix.
inline constexpr GDGMatrix GDGZeroMatrix{};
