// A point on a bitmap: dx pixels along the bitmap's x edge and dy pixels
// along its y edge from the corner of its first pixel, counted from the
// other side where the bitmap is shown mirrored. The point lies in the
// bitmap's world and follows the bitmap when it is moved, scaled or turned.

#include "actions/common/a_action.h"

#include "d2con_core/o_bitmap.h"
#include "d2con_core/s_globals.h"

#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_actions_bitmap.h"
#include "d2con_core/d2con_classes_actions_bitmap.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr const char* name_prefix = "point_bitmap";

// The number a name "point_bitmap_<n>" carries, 0 for any other name.
long number_in(const char* name)
{
    const std::size_t n = std::strlen(name_prefix);
    if (name == nullptr || std::strncmp(name, name_prefix, n) != 0 || name[n] != '_' || name[n + 1] == '\0')
        return 0;
    char* end = nullptr;
    const long number = std::strtol(name + n + 1, &end, 10);
    return end != nullptr && *end == '\0' && number > 0 ? number : 0;
}

void highest_number(Zor_object* o, void* data)
{
    long& highest = *static_cast<long*>(data);
    const long n = number_in(o->get_name());
    if (n > highest)
        highest = n;
}

// A point without a name gets the next free "point_bitmap_<n>" of its model.
void give_default_name(Zor_object* point)
{
    const char* name = point->get_name();
    if (point->get_basket() == nullptr || (name != nullptr && *name != '\0'))
        return;
    long highest = 0;
    point->get_basket()->traverse_by_type(&n_d2con_point, nullptr, false, false, true, true, &highest_number,
                                          &highest);
    point->set_name((std::string(name_prefix) + "_" + std::to_string(highest + 1)).c_str());
}

}  // namespace

void D2con_point_bitmap::EXECUTE(zor_boolean& ok)
{
    const D2con_bitmap_rec* b = d2con_drawable_par<D2con_bitmap>(this, &n_d2con_point_bitmap_bitmap, ok);
    const double a = d2con_length_value(select_obj_par(&n_d2con_point_bitmap_dx));
    const double c = d2con_length_value(select_obj_par(&n_d2con_point_bitmap_dy));
    if (!ok || b == nullptr)
        return;
    if (b->width <= 0 || b->height <= 0) {
        ok = false;
        return;
    }
    if (Zor_object* result = select_result())
        give_default_name(result);
    const GDGVector along_x = b->p1 - b->ref;
    const GDGVector along_y = b->p3 - b->ref;
    GDGVector u = along_x * (a / b->width);
    GDGVector v = along_y * (c / b->height);
    if (b->options.mirror_x)
        u = along_x - u;
    if (b->options.mirror_y)
        v = along_y - v;
    d2con_place_point(this, *b, b->ref + u + v);
}
