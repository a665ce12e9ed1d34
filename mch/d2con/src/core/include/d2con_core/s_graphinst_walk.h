#pragma once

// The walk over a graphical instance's pattern and what is measured on
// it: the position ids in walk order with the matrix of each, the nearest
// member, the rectangle test and the module's instance transformation.
//
// Walk order: main row j from 0 to count2 - 1 (M := M * step2 for j > 0);
// its positions i from 1 (j = 0) or 0 up to count1 - 1, each i > 0 one
// more step1 from the left; then its further rows k from 0 to 4, starting
// at extra_steps[k] * M with extra_counts[k] positions stepped the same
// way. Position (0, 0), where the members stand, is never visited.

#include "d2con_values/v_graphinst_rec.h"

#include "gdglib/gdg_matrix.h"

#include <cstdint>
#include <functional>

class Zor_object;

// The transformation under which the drawing code places an object: set
// by an instance while it walks its pattern.
struct D2con_instance_transform {
    GDGMatrix matrix = GDGMatrix::identity();
    uint8_t active = 0;
    uint8_t mode = 0;
    uint32_t color = 0x01000000u;
};
D2con_instance_transform& d2con_instance_transform();

// Saves the instance transformation and makes it active (the identity,
// active byte 1, mode 2, and the colour undefined when asked) when it was
// not; the saved one comes back with the guard.
class D2con_instance_transform_guard {
public:
    explicit D2con_instance_transform_guard(bool clear_colour);
    ~D2con_instance_transform_guard();
    D2con_instance_transform_guard(const D2con_instance_transform_guard&) = delete;
    D2con_instance_transform_guard& operator=(const D2con_instance_transform_guard&) = delete;

private:
    D2con_instance_transform saved_;
};

// Which positions the walk visits.
enum class D2con_gi_visit { free, dissolved_by, all };

// Calls `visit` with each position's id and matrix (the product with
// `start`): with `free` the positions in neither list, with
// `dissolved_by` only those dissolved by the action of that number, with
// `all` every position. The walk stops when `visit` answers false; answers
// false then.
bool d2con_graphinst_walk(const D2con_graphinst_rec& record, const GDGMatrix& start, D2con_gi_visit which,
                          int32_t action_number,
                          const std::function<bool(const D2con_gi_el_id&, const GDGMatrix&)>& visit);

// The matrix of one position as the drawing places it; false when the id
// names no position of the pattern (an index not below its count, a
// further row that does not exist, or no index at all).
bool d2con_graphinst_position_matrix(const D2con_graphinst_rec& record, const D2con_gi_el_id& id, GDGMatrix* matrix);

// The rotation angle of a transformation (its decomposition's angle).
double gdg_matrix_rotation_angle(const GDGMatrix& m);
// True unless both matrices are equal within the library's tolerance.
bool gdg_matrix_differs(const GDGMatrix& m, const GDGMatrix& other);
// Whether an instance's own pattern turns or mirrors: its row step; its
// main-row step when it has rows and the step is no identity; the start of
// each further row in use when the first is.
bool d2con_graphinst_turns(const D2con_graphinst_rec& record);

// The smallest distance of a member at a free position, with that
// position and member. `measure` runs while the instance transformation
// holds the position's matrix; a member counts only when `accepts` takes
// it (every member for none).
struct D2con_gi_nearest {
    double distance = 1e300;
    D2con_gi_el_id id = d2con_no_position;
    Zor_object* member = nullptr;
    int member_count = -1;
};
D2con_gi_nearest d2con_graphinst_nearest(D2con_graphinst_rec& record, const std::function<double(Zor_object*)>& measure,
                                         const std::function<bool(Zor_object*)>& accepts);

// Whether every member at every free position is inside (`inside` runs
// under the position's matrix); false for an instance without members or
// without a free position.
bool d2con_graphinst_all_inside(D2con_graphinst_rec& record, const std::function<bool(Zor_object*)>& inside);
