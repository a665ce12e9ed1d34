#pragma once

// The geometry library: records and tolerances, vector and matrix algebra,
// solvers, the per-type object operations with their intersections, curves,
// and the stored forms of the records.
#include "gdglib/gdg_array.h"
#include "gdglib/gdg_box.h"
#include "gdglib/gdg_complex.h"
#include "gdglib/gdg_constants.h"
#include "gdglib/gdg_curve.h"
#include "gdglib/gdg_elliptic_length.h"
#include "gdglib/gdg_intersections.h"
#include "gdglib/gdg_io_kex.h"
#include "gdglib/gdg_lists.h"
#include "gdglib/gdg_matrix.h"
#include "gdglib/gdg_matrix_n.h"
#include "gdglib/gdg_memory.h"
#include "gdglib/gdg_object.h"
#include "gdglib/gdg_plane.h"
#include "gdglib/gdg_point_param_list.h"
#include "gdglib/gdg_polynomial.h"
#include "gdglib/gdg_pools.h"
#include "gdglib/gdg_records.h"
#include "gdglib/gdg_solve.h"
#include "gdglib/gdg_tolerance.h"
#include "gdglib/gdg_vector.h"
