#include "d2con_core/o_bitmap.h"

#include "d2con_values/s_world_2d_rec.h"

#include "dbm/dbm_defs.h"
#include "dbm/zor_object.h"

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
    return node == &n_d2con_bitmap_options;
}

zor_boolean D2con_bitmap::handle_node_event(zor_node_rec* node, void* data)
{
    // Bitmaps are ordered among the area objects.
    if (node == &n_d2con_plane)
        return true;
    if (node == &n_d2con_d2) {
        if (data != nullptr)
            *static_cast<Zor_object**>(data) = record()->z_object;
        return true;
    }
    if (node == &n_d2con_d2_multi_purpose_z_prop_node) {
        if (data != nullptr)
            *static_cast<zor_node_rec**>(data) = &n_d2con_bitmap_z;
        return true;
    }
    if (node == &n_d2con_d2_multi_purpose_get_drawable) {
        if (data != nullptr)
            *static_cast<g2d_drawable**>(data) = record();
        return true;
    }
    return false;
}

double d2con_bitmap_distance(D2con_bitmap* bitmap, double view_x, double view_y)
{
    constexpr double far_away = 1e300;
    const D2con_bitmap_rec* r = bitmap != nullptr ? bitmap->record() : nullptr;
    const world_2d_rec* w = r != nullptr ? d2con_world_record_of(r->world) : nullptr;
    if (r == nullptr || w == nullptr || !bitmap->is_evaluated_stable() || (r->flags & 0x10) != 0 ||
        (d2con_object_query_drawable(r->world) != nullptr && (d2con_object_query_drawable(r->world)->flags & 0x10)))
        return far_away;
    const double cx = r->ref.x + (r->p2.x - r->ref.x) * 0.5;
    const double cy = r->ref.y + (r->p2.y - r->ref.y) * 0.5;
    GDGVector at(view_x, view_y, 0.0);
    w->view_to_intern(&at);
    return std::hypot(at.x - cx, at.y - cy) * w->scale;
}
