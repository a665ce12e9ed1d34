#pragma once

// Borrowed objects over a caller's record for the span of one computation.
// The record is only read through them; the const_cast never leads to a write.

#include "ops/gdg_ops.h"

inline GDGObject gdg_borrow(const GDGLine& line) { return GDGLineConstruct(const_cast<GDGLine*>(&line), nullptr); }
inline GDGObject gdg_borrow(const GDGArc& arc) { return GDGArcConstruct(const_cast<GDGArc*>(&arc), nullptr); }
inline GDGObject gdg_borrow(const GDGElliptic& ellipse)
{
    return GDGEllipticConstruct(const_cast<GDGElliptic*>(&ellipse), nullptr);
}
