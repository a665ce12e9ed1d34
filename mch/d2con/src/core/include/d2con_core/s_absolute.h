#pragma once

// Objects whose geometry is set straight from a record, made as effects of
// a running action: an effect is found again by (action, semantic number,
// key objects) on the action's next execution, so that a re-executed action
// updates its effects in place instead of adding new ones.
//
// `hide` is the drawable flag that leaves an effect out of picking by
// distance.

#include "dbm/dbm_defs.h"
#include "gdglib/gdg_vector.h"

#include <cstdint>

class D2con_cir_rec;
class D2con_contour_rec;
class D2con_ellips_rec;
class D2con_line_rec;
class D2con_point_rec;
class D2con_spline_rec;
class D2con_var_rec;
class D2con_world_rec;

// The drawable flag of an effect that picking by distance passes over.
inline constexpr uint32_t d2con_hidden_effect_flag = 0x10;

// The point, line and world effects with that semantic number and no key
// objects, their geometry (and world) taken from the record. With `store`
// the line's "z", "spec" and "end" are stored in that order. None when the
// effect could not be made.
Zor_object* d2con_create_absolute_point(const D2con_point_rec& source, Zor_action* action, int16_t semantic_nr,
                                        bool hide);
Zor_object* d2con_create_absolute_line(const D2con_line_rec& source, Zor_action* action, Zor_object* z,
                                       Zor_value* style, zor_node_rec* end_field, int16_t semantic_nr, bool store,
                                       bool hide);
// The circle and ellipse effects alike; with `store` their "z", "axes"
// and "spec" are stored in that order.
Zor_object* d2con_create_absolute_circle(const D2con_cir_rec& source, Zor_action* action, Zor_object* z,
                                         zor_node_rec* axes_field, Zor_value* style, int16_t semantic_nr, bool store,
                                         bool hide);
Zor_object* d2con_create_absolute_ellips(const D2con_ellips_rec& source, Zor_action* action, Zor_object* z,
                                         zor_node_rec* axes_field, Zor_value* style, int16_t semantic_nr, bool store,
                                         bool hide);
Zor_object* d2con_create_absolute_world(const D2con_world_rec& source, Zor_action* action, int16_t semantic_nr,
                                        bool hide);
// The spline effect (with `store` its "z" and "spec"), the contour effect
// (with `store` its "z") and the variable effect (its name text, value,
// position and world from the record).
Zor_object* d2con_create_absolute_spline(const D2con_spline_rec& source, Zor_action* action, Zor_object* z,
                                         Zor_value* style, int16_t semantic_nr, bool store, bool hide);
Zor_object* d2con_create_absolute_contour(const D2con_contour_rec& source, Zor_action* action, Zor_object* z,
                                          int16_t semantic_nr, bool store);
Zor_object* d2con_create_absolute_variable(const D2con_var_rec& source, Zor_action* action, int16_t semantic_nr);

// The point of a line, as the point effect with semantic number `mode`
// keyed by the action's result: mode 0 the start, 1 the middle, 2 the end;
// another mode leaves the coordinates as they were. Hidden with `hide` or
// when the action's result is an endless line. Nothing for a temporary
// action.
void d2con_create_line_point(const D2con_line_rec& line, Zor_action* action, int mode, bool hide);
// A point of an arc (or elliptic arc) as the point effect with the semantic
// number keyed by `key`: mode 0 its start, 1 the point halfway along it, 2
// its end; hidden with `hide`. Nothing for a full circle or ellipse.
void d2con_create_arc_point(const D2con_cir_rec& arc, Zor_object* key, Zor_action* action, int mode,
                            int16_t semantic_nr, bool hide);
void d2con_create_ellips_point(const D2con_ellips_rec& arc, Zor_object* key, Zor_action* action, int mode,
                               int16_t semantic_nr, bool hide);
// The point effect with semantic number 1 keyed by `key` gets (x, y, z)
// and the world of the key's record; another effect of the key's basket
// with the same key gets the same and is marked deleted.
void d2con_create_point_at(Zor_object* key, Zor_action* action, double x, double y, double z);
// A line that an action replaces by one with changed ends: on the action's
// first execution the old line is marked deleted; the line effect with that
// semantic number takes the old line's geometry and, when it is made,
// its "end", "z" and "spec"; then it runs from p to that geometry's end
// (`keep_end`) or from p to q. False when the two ends coincide.
bool d2con_replace_line_points(Zor_action* action, Zor_object* line, int16_t semantic_nr, bool keep_end,
                               const GDGVector& p, const GDGVector& q);
