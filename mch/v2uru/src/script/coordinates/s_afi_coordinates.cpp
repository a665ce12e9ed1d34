// The coordinate functions of the table "d2 functions": vectors and points
// between worlds, and points between a world or a window's view and the
// window.

#include "coordinates/s_afi_coordinates.h"

#include "common/s_afi_common.h"
#include "table/s_afi_functions.h"
#include "v2uru_script/s_afi_display.h"

#include "basic_core/o_view.h"
#include "basic_core/v_view_rec.h"
#include "basic_schema/basic_nodes_objects.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_values/s_world_2d_rec.h"

#include "dbm/zor_object.h"
#include "kex/kex_symbol.h"

#include <cmath>
#include <string>

namespace {

// Converts vectors between 2D worlds, and points between a world or a view and a window. The three
// trans functions share one path: the arguments are read and checked, polar input is made
// cartesian, the worlds' records do the conversion, and the output is made polar on request. The
// two screen functions share a reader that finds the point, an optional world and a window, and
// then leave the mapping to the installed display interface. Worlds are evaluated before their
// records are used, and the result cell is set only at the very end, so a failure leaves it
// untouched.
constexpr double degree = 0.017453292519943295;
constexpr double in_degrees = 57.29577951308232;

const char* const screen_usage = "{real real} <world> <view>";

// The window that shows the view; none.
void* window_of(Zor_object* view)
{
    // Null for an object that is no view, for a view without a record and for one whose record
    // names no window; the caller then looks for another window.
    auto* shown = dynamic_cast<Basic_view*>(view);
    return shown != nullptr && shown->record() != nullptr ? shown->record()->window : nullptr;
}

// The world's record after its evaluation; none for a world that does not
// evaluate.
const world_2d_rec* evaluated_world(Zor_object* world)
{
    if (!afi_is_of(world, n_d2con_world) || !world->eval())
        return nullptr;
    return d2con_world_record_of(world);
}

// With polar input x holds the length and y the angle in degrees. The second record stays null
// unless two worlds are asked for, and both records are borrowed, not owned.
struct Trans_arguments {
    bool in_cartesian = true;
    bool out_cartesian = true;
    const world_2d_rec* first = nullptr;
    const world_2d_rec* second = nullptr;
    double x = 0.0;
    double y = 0.0;
};

// The arguments of trans_world_to_world (two worlds) or trans_to_world and
// trans_from_world; every fault reported here.
bool d2_afi_read_trans_arguments(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, bool two_worlds,
                                 Trans_arguments* out)
{
    // Shifts the positions after the first world: one world allows 2 to 4 arguments with the types
    // at 2 and 3, two worlds allow 3 to 5 with the types at 3 and 4.
    const int w = two_worlds ? 1 : 0;
    const char* usage = two_worlds
                            ? "trans_world_to_world ( { x, y }, <world_from>, <world_to> (, <inputtype>, <outputtype> ) )"
                            : "trans_to/from_world ( { x, y }, <world> (, <inputtype>, <outputtype> ) )";
    // The count is tested first, so the arguments read after it are there, with two worlds also
    // the third.
    if (count < 2 + w || count > 4 + w || !kex_init_group_read(args[0].deref()) ||
        args[1].deref()->type() != symbol_object) {
        afi_wrong_arguments(self, usage);
        return false;
    }
    // The types after the worlds: "carthesian", or polar for any other text.
    bool* types[] = {&out->in_cartesian, &out->out_cartesian};
    for (int i = 0; i < 2; ++i) {
        const int at = w + 2 + i;
        // A type that is not given keeps its default, cartesian.
        if (at >= count)
            break;
        const char* type = kex_get_string_readonly(args[at].deref());
        if (type == nullptr) {
            afi_wrong_arguments(self, usage);
            return false;
        }
        *types[i] = std::string(type) == "carthesian";
    }
    out->first = evaluated_world(afi_object_of(args[1]));
    if (out->first == nullptr) {
        afi_wrong_arguments(self, two_worlds ? "trans_world_to_world: 2nd parameter is no world  or  invalid world"
                                             : "trans_to/from_world: 2nd parameter is no world  or  invalid world");
        return false;
    }
    if (two_worlds) {
        out->second = evaluated_world(afi_object_of(args[2]));
        if (out->second == nullptr) {
            afi_wrong_arguments(self, "trans_world_to_world: 3rd parameter is no world  or  invalid world");
            return false;
        }
    }
    const std::vector<const Kex_symbol_rec*> xy = afi_elements(args[0]);
    // The size test must come before the two elements are indexed; the test above only showed that
    // the argument is a group.
    if (xy.size() != 2 || !kex_read_real(xy[0], &out->x) || !kex_read_real(xy[1], &out->y)) {
        afi_wrong_arguments(self, "trans_to/from_world/world_to_world: 1st parameter {x,y} is invalid");
        return false;
    }
    return true;
}

enum class Trans { from_world, to_world, world_to_world };

void transform(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result, Trans how)
{
    Trans_arguments a;
    if (!d2_afi_read_trans_arguments(self, args, count, how == Trans::world_to_world, &a))
        return;
    double x = a.x, y = a.y;
    // Polar {2, 90} becomes x = 0 and y = 2, up to rounding.
    if (!a.in_cartesian) {
        x = a.x * std::cos(a.y * degree);
        y = a.x * std::sin(a.y * degree);
    }
    double u = 0.0, v = 0.0;
    switch (how) {
    // No origin is added for a single world, so the input is treated as a vector and not as a
    // position.
    case Trans::from_world: a.first->scale_rotate_vector(x, y, &u, &v); break;
    case Trans::to_world: a.first->unscale_rotate_vector(x, y, &u, &v); break;
    case Trans::world_to_world: {
        double p = 0.0, q = 0.0;
        a.first->scale_rotate_vector(x, y, &p, &q);
        // Moves the position from the first origin to the second: with origins at x = 10 and x =
        // 4, a p of 1 becomes 7. This must happen between the two conversions, while p and q
        // belong to neither world's own axes.
        p += a.first->origin.x - a.second->origin.x;
        q += a.first->origin.y - a.second->origin.y;
        a.second->unscale_rotate_vector(p, q, &u, &v);
        break;
    }
    }
    if (!a.out_cartesian) {
        // The vector keeps both components, since u is overwritten before the angle is taken. The
        // pair {0, 2} gives length 2 and angle 90.
        const GDGVector vector(u, v, 0.0);
        u = GDGVectorLength(vector);
        v = GDGVectorAngleXY(vector) * in_degrees;
    }
    *result = afi_group({afi_real(u), afi_real(v)});
}

}  // namespace

// Sets only the pointer that fits the cell and leaves the other alone, so calls for several cells
// add up and a later world or view replaces an earlier one.
bool d2_afi_read_view_or_world(const Kex_symbol_rec& cell, Zor_object** world, Zor_object** view)
{
    Zor_object* object = afi_object_of(cell);
    if (afi_is_of(object, n_basic_view)) {
        *view = object;
        return true;
    }
    if (afi_is_of(object, n_d2con_world)) {
        *world = object;
        return true;
    }
    return false;
}

// On false, x, y, z and the world may already have been written; the window is set only on
// success. z is written only when the point has a number in third place, so the caller must give
// it a start value.
bool d2_afi_read_point_and_window(Kex_symbol_rec*, Kex_symbol_rec* args, int count, double* x, double* y, double* z,
                                  Zor_object** world, void** window)
{
    *world = nullptr;
    if (count < 1 || count > 3 || !kex_init_group_read(args[0].deref()))
        return false;
    const std::vector<const Kex_symbol_rec*> point = afi_elements(args[0]);
    if (point.size() < 2 || point.size() > 3 || !kex_read_real(point[0], x) || !kex_read_real(point[1], y))
        return false;
    Zor_object* view = nullptr;
    // The third element is a number or else a world or view: {1, 2, 5} sets z to 5, while {1, 2,
    // world} leaves z alone and sets the world.
    if (point.size() == 3 && !kex_read_real(point[2], z) && !d2_afi_read_view_or_world(*point[2], world, &view))
        return false;
    for (int i = 1; i < count; ++i)
        if (!d2_afi_read_view_or_world(args[i], world, &view))
            return false;
    V2uru_afi_display_interface& display = v2uru_afi_display();
    // The window of the given view comes first, then the current viewport, then the first of slots
    // 0 to 9 that has one. A view that is not shown therefore does not fail, but falls back to
    // another window.
    void* found = view != nullptr ? window_of(view) : nullptr;
    if (found == nullptr)
        found = display.current_viewport();
    for (int slot = 0; slot < 10 && found == nullptr; ++slot)
        found = display.viewport_slot(slot);
    if (found == nullptr)
        return false;
    *window = found;
    return true;
}

void d2_afi_trans_from_world_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    transform(self, args, count, result, Trans::from_world);
}

void d2_afi_trans_to_world_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    transform(self, args, count, result, Trans::to_world);
}

void d2_afi_trans_world_to_world_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    transform(self, args, count, result, Trans::world_to_world);
}

void d2_afi_world_to_screen_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    double x = 0.0, y = 0.0, z = 0.0, sx = 0.0, sy = 0.0;
    Zor_object* world = nullptr;
    void* window = nullptr;
    if (!d2_afi_read_point_and_window(self, args, count, &x, &y, &z, &world, &window)) {
        afi_wrong_arguments(self, screen_usage);
        return;
    }
    V2uru_afi_display_interface& display = v2uru_afi_display();
    bool converted = false;
    // With a world the point is flat and z is not used; without one, all three coordinates go
    // through the window's view.
    if (world != nullptr) {
        const world_2d_rec* record = evaluated_world(world);
        converted = record != nullptr && display.world_to_window(window, *record, x, y, &sx, &sy);
    } else {
        converted = display.view_to_window(window, x, y, z, &sx, &sy);
    }
    // A conversion that fails is no argument error: nothing is reported here and the result cell
    // stays as it was.
    if (converted)
        *result = afi_group({afi_real(sx), afi_real(sy)});
}

// Here x and y are a position in the window; a z in the point is accepted but not used.
void d2_afi_world_from_screen_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    double x = 0.0, y = 0.0, z = 0.0;
    Zor_object* world = nullptr;
    void* window = nullptr;
    if (!d2_afi_read_point_and_window(self, args, count, &x, &y, &z, &world, &window)) {
        afi_wrong_arguments(self, screen_usage);
        return;
    }
    V2uru_afi_display_interface& display = v2uru_afi_display();
    double wx = 0.0, wy = 0.0, wz = 0.0;
    if (world != nullptr) {
        const world_2d_rec* record = evaluated_world(world);
        if (record == nullptr || !display.window_to_world(window, *record, x, y, &wx, &wy))
            return;
    } else if (!display.window_to_view(window, x, y, &wx, &wy, &wz)) {
        return;
    }
    std::vector<Kex_symbol_rec> values{afi_real(wx), afi_real(wy)};
    // The result has two or three elements: a wz of 2.5 is added, one of 0.000001 is dropped. With
    // a world, wz stays 0, so there are always two.
    if (std::fabs(wz) > 0.00001)
        values.push_back(afi_real(wz));
    *result = afi_group(values);
}
