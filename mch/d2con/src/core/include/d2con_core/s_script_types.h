#pragma once

// The script types through which KEX programs receive the module's
// coordinates ("coord_type": a geometry vector, read-only "x", "y", "z")
// and bounding boxes ("box_type": six doubles, read-only "xmin", "ymin",
// "xmax", "ymax"). Releasing a value gives its record back.

#include "gdglib/gdg_vector.h"

struct d2con_box_rec {
    double xmin = 0.0, ymin = 0.0, zmin = 0.0;
    double xmax = 0.0, ymax = 0.0, zmax = 0.0;
};

class Kex_object_type;

// Declares both types and their attributes (once).
void d2con_register_script_types();
Kex_object_type* d2con_coord_type();
Kex_object_type* d2con_box_type();
// The coordinate and box attributes of the circle record's script type
// (once the type is declared).
void d2con_register_circle_script();
