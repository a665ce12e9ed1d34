// Between planes and clip areas in a clip run: the plane's boundary taken
// into the run's world, and the visible pieces made into planes again with
// contour objects of their own.

#include "d2con_core/s_clip_manager.h"

#include "d2con_core/o_circle.h"
#include "d2con_core/o_ellips.h"
#include "d2con_core/o_line.h"
#include "d2con_core/s_create.h"
#include "d2con_core/s_graphinst_walk.h"

#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_values/s_contour_order.h"
#include "d2con_values/s_plane_parts.h"
#include "d2con_values/s_world_2d_rec.h"
#include "d2con_values/v_circle_rec.h"
#include "d2con_values/v_ellips_rec.h"
#include "d2con_values/v_line_rec.h"
#include "d2con_values/v_plane_rec.h"

#include "d23bs_values/v_styletype_rec.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"

#include <cmath>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

bool same_point(const GDGVector& a, const GDGVector& b)
{
    return GDGVectorLength(a - b) <= 1e-9;
}

void transform_tree(const clip_manager_D2con& m, Zor_object* source_world, curve_part_rec* part)
{
    for (; part != nullptr; part = part->nxt) {
        if (part->outer_contour != nullptr)
            m.transform_plane_curve(source_world, *part->outer_contour);
        transform_tree(m, source_world, part->inner_contour);
    }
}

}  // namespace

void clip_manager_D2con::transform_plane_curve(Zor_object* source_world, GDGCurve& curve) const
{
    if (!is_active() || curve.count == 0)
        return;
    const world_2d_rec& s = d2con_clip_world_of(source_world);
    const world_2d_rec& t = d2con_clip_world_of(world);
    const bool differ = std::fabs(s.scale - t.scale) > 0.00001 || !same_point(s.origin, s.view_position) ||
                        !same_point(t.origin, t.view_position);
    if (!differ)
        return;
    curve.transform(s.view_matrix);
    curve.transform(t.inverse_view_matrix);
}

void curve_rec::from_plane(const clip_manager_D2con& manager, const D2con_plane_rec& plane, curve_rec& area)
{
    from_plane(static_cast<const plane_rec&>(plane), area);
    transform_tree(manager, plane.world, area.cr_contour);
    area.compute_box(true);
}

// ---- the way back ---------------------------------------------------------------------------

namespace {

// Style, colour, flags and world of the reference object's record.
void style_from(Zor_object* reference, g2d_drawable& drawable, D23bs_styletype_rec& style)
{
    Zor_value* value = d2con_contour_element_value(reference);
    if (const auto* d = dynamic_cast<const g2d_drawable*>(value))
        drawable = *d;
    if (const auto* g = dynamic_cast<const g2d_geometry*>(value))
        style.assign(g->style);
}

struct curve_nodes {
    zor_node_rec* type;
    zor_node_rec* z;
    zor_node_rec* spec;
    // "axes" := "no_axes" for circles and ellipses, "end" := "is_limited" for lines.
    zor_node_rec* last;
    zor_node_rec* last_value;
};

// A line, circle or ellipse object of the geometry in the manager's world,
// styled like the reference object.
template <class Object, class Geometry>
Zor_object* curve_object(clip_manager_D2con& m, const curve_nodes& n, const Geometry& geometry,
                         Zor_object* reference)
{
    Zor_basket_rec* basket = m.get_basket() != nullptr ? m.get_basket() : dbm_get_active_basket();
    auto* object = dynamic_cast<Object*>(dbm_create_object(basket, n.type));
    if (object == nullptr)
        return nullptr;
    D23bs_styletype_rec style;
    Zor_key key;
    auto* r = object->access_geo(key);
    style_from(reference, *r, style);
    static_cast<Geometry&>(*r) = geometry;
    r->style.assign(style);
    if constexpr (std::is_same_v<Geometry, GDGLine>)
        r->constr_type = line_rec::is_limited;
    else
        r->arc = geometry.is_arc();
    r->world = m.get_world();
    object->update_geo(key, false);
    if (m.get_z_value() != nullptr)
        d2con_object_store_property(object, m.get_z_value(), n.z);
    d2con_object_store_property(object, &style, n.spec);
    d2con_object_store_property(object, n.last_value, n.last);
    return object;
}

// The arc or elliptic arc of the object, turned to run counterclockwise.
template <class Geometry>
Geometry counterclockwise(const GDGObject& object)
{
    Geometry g = *static_cast<const Geometry*>(object.geometry);
    if (g.arc_angle < 0) {
        GDGObject turned = object;
        turned.geometry = &g;
        turned.borrowed = true;
        turned.reverse();
    }
    return g;
}

}  // namespace

Zor_object* d2con_clip_create_contour_object(clip_manager_D2con& manager, contourelement_rec* element,
                                             const GDGObject& object, Zor_object* reference, bool results)
{
    static const curve_nodes circle{&n_d2con_circle, &n_d2con_circle_z, &n_d2con_circle_spec,
                                    &n_d2con_circle_axes, &n_d2con_withaxes_no_axes};
    static const curve_nodes ellips{&n_d2con_ellips, &n_d2con_ellips_z, &n_d2con_ellips_spec,
                                    &n_d2con_ellips_axes, &n_d2con_withaxes_no_axes};
    static const curve_nodes line{&n_d2con_line, &n_d2con_line_z, &n_d2con_line_spec, &n_d2con_line_end,
                                  &n_d2con_endless_is_limited};
    Zor_object* made = nullptr;
    if (object.type == GDGARC)
        made = curve_object<D2con_circle>(manager, circle, counterclockwise<GDGArc>(object), reference);
    else if (object.type == GDGELLIPTIC)
        made = curve_object<D2con_ellips>(manager, ellips, counterclockwise<GDGElliptic>(object), reference);
    else if (object.type == GDGLINE)
        made = curve_object<D2con_line>(manager, line, *object.line(), reference);
    if (made == nullptr)
        return nullptr;
    element->el = made;
    element->original = made;
    if (results) {
        made->set_undeleted();
        made->close(true, true);
    } else {
        // Made for one drawing of the run: the run's list of temporary
        // objects is their one owner and frees them at its end.
        made->set_deleted();
        made->close(true, true);
        manager.add_temp_object(made);
    }
    return made;
}

void gdg_curve_make_contour_objects(clip_manager_D2con& manager, const GDGCurve& curve, Zor_object* donor,
                                    planepart_rec* part, bool results)
{
    Zor_object* reference = donor;
    for (uint32_t i = 0; i < curve.count; ++i) {
        GDGObject o = curve.object(i);
        if (o.user != nullptr)
            reference = static_cast<Zor_object*>(o.user);
        auto* element = new contourelement_rec;
        part->append_element(element);
        d2con_clip_create_contour_object(manager, element, o, reference, results);
        GDGObjectDestruct(&o);
    }
}

namespace {

planepart_rec* planepart_of(clip_manager_D2con& m, const curve_part_rec& part, Zor_object* donor, bool results)
{
    auto* node = new planepart_rec;
    node->init();
    if (part.outer_contour != nullptr && part.outer_contour->count > 0) {
        GDGCurve copy = GDGCurveCopy(part.outer_contour);
        // The area was taken where a graphical instance shows the plane; its
        // elements go back where the plane itself lies.
        const D2con_instance_transform& t = d2con_instance_transform();
        if (t.active != 0 && t.mode != 0)
            copy.transform(GDGMatrixInverse(t.matrix));
        gdg_curve_make_contour_objects(m, copy, donor, node, results);
        GDGCurveDestruct(&copy);
    }
    if (node->first_element != nullptr)
        d2con_sort_chain_in_order(node->first_element, false);
    return node;
}

// Siblings become the next planeparts, inner contours the inner ones: first
// the whole chain of siblings, then the inner trees from the last sibling
// back to the first. Only the nesting recurses, so a long chain of
// siblings takes no stack.
void convert_back(clip_manager_D2con& m, const curve_part_rec& part, planepart_rec* node, Zor_object* donor,
                  bool results)
{
    std::vector<std::pair<const curve_part_rec*, planepart_rec*>> chain{{&part, node}};
    for (const curve_part_rec* at = &part; at->nxt != nullptr; at = at->nxt) {
        planepart_rec* sibling = planepart_of(m, *at->nxt, donor, results);
        chain.back().second->nxt = sibling;
        sibling->prv = chain.back().second;
        chain.emplace_back(at->nxt, sibling);
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const curve_part_rec* source = it->first;
        if (source->inner_contour == nullptr)
            continue;
        planepart_rec* inner = planepart_of(m, *source->inner_contour, donor, results);
        it->second->first_inner = inner;
        convert_back(m, *source->inner_contour, inner, donor, results);
    }
}

}  // namespace

void curve_rec::to_plane(clip_manager_D2con& manager, const curve_rec* area, D2con_plane_rec& plane, bool results)
{
    if (area == nullptr || area->cr_contour == nullptr)
        return;
    Zor_object* donor = nullptr;
    const D2con_plane_rec* original = area->orig_plane;
    if (original != nullptr && original->first_planepart != nullptr &&
        original->first_planepart->first_element != nullptr)
        donor = original->first_planepart->first_element->el;
    plane.first_planepart = planepart_of(manager, *area->cr_contour, donor, results);
    convert_back(manager, *area->cr_contour, plane.first_planepart, donor, results);
    plane.sort_nesting();
    plane.update_box(true);
    plane.world = original != nullptr ? original->world : plane.world;
    manager.convert_plane(plane);
    plane.world = manager.get_world();
}
