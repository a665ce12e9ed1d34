#pragma once

// Allocation and release of the geometry records.

#include "gdglib/gdg_matrix.h"
#include "gdglib/gdg_records.h"
#include "gdglib/gdg_vector.h"

// Records from the library's five named record pools ("GDGVector",
// "GDGMatrix", "GDGLine", "GDGArc", "GDGElliptic", 100 records a block).
// A new record is default-constructed; Free gives it back.
GDGVector* GDGVectorNew();
GDGMatrix* GDGMatrixNew();
GDGLine* GDGLineNew();
GDGArc* GDGArcNew();
GDGElliptic* GDGEllipticNew();
void GDGVectorFree(GDGVector* record);
void GDGMatrixFree(GDGMatrix* record);
void GDGLineFree(GDGLine* record);
void GDGArcFree(GDGArc* record);
void GDGEllipticFree(GDGElliptic* record);
