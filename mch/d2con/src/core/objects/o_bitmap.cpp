/*
 * Holds a bitmap object's properties, its answers to node events and the two tests used for
 * picking it. The level object and the options live in the record, which the property methods read
 * and write. Both picking tests first pass through pickable, so a bitmap that is hidden, not
 * evaluated or without a world record is neither inside a rectangle nor near a point.
 */
#include "d2con_core/o_bitmap.h"

#include "d2con_values/s_world_2d_rec.h"

#include "dbm/dbm_defs.h"
#include "dbm/zor_object.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_enums.h"

#include <algorithm>
#include <cmath>

D2con_bitmap::D2con_bitmap(Zor_basket_rec* basket, Zor_action* creator, uint32_t unique_nr, Zor_id* id,
                           zor_node_rec* type)
    : D2con_record_object(basket, creator, unique_nr, id, type)
{
    set_flag(flag_write_value, true);
}

void D2con_bitmap::CHECK_PROPERTY(zor_node_rec*, Zor_object*, const Dbm_reason*, zor_boolean& ok)
{
    ok = true;
}
void D2con_bitmap::CHECK_PROPERTY(zor_node_rec*, Zor_value*, const Dbm_reason*, zor_boolean& ok)
{
    ok = true;
}
void D2con_bitmap::CHECK_PROPERTY(zor_node_rec*, zor_node_rec*, const Dbm_reason*, zor_boolean& ok)
{
    ok = true;
}

void D2con_bitmap::SET_PROPERTY(zor_node_rec* node, Zor_object* content)
{
    if (node == &n_d2con_bitmap_z)
        record()->z_object = content;
}

// The options are copied into the record, so the record does not depend on the caller's value
// afterwards. A value of another type is ignored without a message.
void D2con_bitmap::SET_PROPERTY(zor_node_rec* node, Zor_value* content)
{
    if (node != &n_d2con_bitmap_options)
        return;
    if (auto* options = dynamic_cast<D2con_bitmap_opt*>(content))
        record()->options.COPY(options, 0);
}

zor_boolean D2con_bitmap::GET_PROPERTY(zor_node_rec* node, Zor_object*& content)
{
    if (node != &n_d2con_bitmap_z)
        return false;
    content = record()->z_object;
    return true;
}

// The caller supplies the value to be filled. If it is not a bitmap options value, the answer is
// false and it stays unchanged.
zor_boolean D2con_bitmap::GET_PROPERTY(zor_node_rec* node, Zor_value* content)
{
    auto* options = dynamic_cast<D2con_bitmap_opt*>(content);
    if (node != &n_d2con_bitmap_options || options == nullptr)
        return false;
    options->COPY(&record()->options, 0);
    return true;
}

zor_boolean D2con_bitmap::IS_PROPERTY_SET(zor_node_rec* node)
{
    if (node == &n_d2con_bitmap_z)
        return record()->z_object != nullptr;
    // The options are part of the record itself and so count as set, while the level counts only
    // once an object is stored.
    return node == &n_d2con_bitmap_options;
}

zor_boolean D2con_bitmap::handle_node_event(zor_node_rec* node, void* data)
{
    // Bitmaps are ordered among the area objects.
    if (node == &n_d2con_plane)
        return true;
    if (d2con_z_level_event(node, data, record()->z_object, &n_d2con_bitmap_z))
        return true;
    // With null data the event only asks whether a drawable is offered; the answer is true either
    // way.
    if (node == &n_d2con_d2_multi_purpose_get_drawable) {
        if (data != nullptr)
            *static_cast<g2d_drawable**>(data) = record();
        return true;
    }
    return false;
}

namespace {
constexpr uint32_t hidden_flag = 0x10;

// The record of a bitmap that can be picked: evaluated, not hidden, in a
// world that is not hidden.
const D2con_bitmap_rec* pickable(D2con_bitmap* bitmap)
{
    const D2con_bitmap_rec* r = bitmap != nullptr ? bitmap->record() : nullptr;
    if (r == nullptr || d2con_world_record_of(r->world) == nullptr || !bitmap->is_evaluated_stable() ||
        (r->flags & hidden_flag) != 0)
        return nullptr;
    // Hiding a world hides its bitmaps too. A world that offers no drawable counts as visible.
    const g2d_drawable* world = d2con_object_query_drawable(r->world);
    return world != nullptr && (world->flags & hidden_flag) != 0 ? nullptr : r;
}
}  // namespace

// True only when both corners of the bitmap lie within the window rectangle, borders included.
// With corners at x 10 and 50 and a rectangle from 0 to 40, the larger x fails and the bitmap is
// out. The two rectangle points may come in either order.
bool d2con_bitmap_in_rectangle(D2con_bitmap* bitmap, const D2con_to_window& to_window, const Point& first,
                               const Point& second)
{
    const D2con_bitmap_rec* r = pickable(bitmap);
    Point a, b;
    if (r == nullptr || !to_window || !to_window(r->ref, &a) || !to_window(r->p2, &b))
        return false;
    const auto inside = [&](double v, double l, double h) { return v >= std::min(l, h) && v <= std::max(l, h); };
    return inside(std::min(a.x, b.x), first.x, second.x) && inside(std::max(a.x, b.x), first.x, second.x) &&
           inside(std::min(a.y, b.y), first.y, second.y) && inside(std::max(a.y, b.y), first.y, second.y);
}

double d2con_bitmap_distance(D2con_bitmap* bitmap, double view_x, double view_y)
{
    // Stands for "cannot be picked", large enough to lose against a real distance.
    constexpr double far_away = 1e300;
    const D2con_bitmap_rec* r = pickable(bitmap);
    if (r == nullptr)
        return far_away;
    // Not null here, since pickable has already refused a bitmap without a world record.
    const world_2d_rec* w = d2con_world_record_of(r->world);
    const double cx = r->ref.x + (r->p2.x - r->ref.x) * 0.5;
    const double cy = r->ref.y + (r->p2.y - r->ref.y) * 0.5;
    GDGVector at(view_x, view_y, 0.0);
    w->view_to_intern(&at);
    // The distance goes to the centre, not the edge, and is scaled back from world units. Corners
    // (0,0) and (4,2) give the centre (2,1); a point at (5,5) in the world is 5 away, which at
    // scale 2 returns 10.
    return std::hypot(at.x - cx, at.y - cy) * w->scale;
}
