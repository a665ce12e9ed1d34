#pragma once

// Offset of the object kinds without offset curves.

#include "gdglib/gdg_object.h"

// The offset cell of the object kinds whose offset curves are not computed
// (ellipses, NURBS): reports the refusal on standard error and gives an empty
// object, so such a call never crashes.
GDGObject GDGRefusedOffset(const GDGObject* object, double distance, const GDGVector& normal, bool* grew);
