// Between planes and clip areas in a clip run: the plane's boundary taken
// into the run's world, and the visible pieces made into planes again with
// contour objects of their own.

#include "d2con_core/s_clip_manager.h"

#include "d2con_core/o_circle.h"
#include "d2con_core/o_ellips.h"
#include "d2con_core/o_line.h"
#include "d2con_core/s_create.h"
#include "d2con_core/s_graphinst_walk.h"

#include "d2con_schema/d2con_nodes.h"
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

namespace {

const world_2d_rec& world_of(Zor_object* world)
{
    // Static because a reference to it is returned; it stands in for an object without a world
    // record.
    static const world_2d_rec plain;
    const world_2d_rec* w = d2con_world_record_of(world);
    return w != nullptr ? *w : plain;
}

bool same_point(const GDGVector& a, const GDGVector& b)
{
    return GDGVectorLength(a - b) <= 1e-9;
}

// Siblings are walked by the loop and inner contours by recursion. A part without an outer contour
// still has its inner contours transformed.
void transform_tree(const clip_manager_D2con& m, Zor_object* source_world, curve_part_rec* part)
{
    for (; part != nullptr; part = part->nxt) {
        if (part->outer_contour != nullptr)
            m.transform_plane_curve(source_world, *part->outer_contour);
        transform_tree(m, source_world, part->inner_contour);
    }
}

}  // namespace

// Changes the curve in place, and leaves it alone when the run is inactive or the curve is empty.
void clip_manager_D2con::transform_plane_curve(Zor_object* source_world, GDGCurve& curve) const
{
    if (!is_active() || curve.count == 0)
        return;
    const world_2d_rec& s = world_of(source_world);
    const world_2d_rec& t = world_of(world);
    // Two worlds of equal scale, each with its origin at its view position, count as the same and
    // the curve keeps its exact coordinates. A scale of 2 against 1, or an origin away from the
    // view position in either world, leads to the transformation.
    const bool differ = std::fabs(s.scale - t.scale) > 0.00001 || !same_point(s.origin, s.view_position) ||
                        !same_point(t.origin, t.view_position);
    if (!differ)
        return;
    // The order matters: the source world's view matrix is applied first, then the inverse view
    // matrix of the run's world. Matrix steps like these do not commute, so swapping them would
    // put the curve elsewhere.
    curve.transform(s.view_matrix);
    curve.transform(t.inverse_view_matrix);
}

void curve_rec::from_plane(const clip_manager_D2con& manager, const D2con_plane_rec& plane, curve_rec& area)
{
    // The cast picks the overload for the plain record, which builds the tree of contours; the
    // steps after it work on that tree.
    from_plane(static_cast<const plane_rec&>(plane), area);
    transform_tree(manager, plane.world, area.cr_contour);
    // The box comes last because the transformation above may have moved or scaled the curves.
    area.compute_box(true);
}

// ---- the way back ---------------------------------------------------------------------------

namespace {

// Gives null when the created object is not of the class asked for, so callers test the result
// before opening its record.
template <class Object, class Record>
Object* new_object(Zor_basket_rec* basket, zor_node_rec* node)
{
    return dynamic_cast<Object*>(dbm_create_object(basket, node));
}

// Style, colour, flags and world of the reference object's record.
void style_from(Zor_object* reference, g2d_drawable& drawable, D23bs_styletype_rec& style)
{
    // The two casts are independent: a value may supply drawable attributes without a style. When
    // neither fits, the record and the style stay as the caller passed them.
    Zor_value* value = d2con_contour_element_value(reference);
    if (const auto* d = dynamic_cast<const g2d_drawable*>(value))
        drawable = *d;
    if (const auto* g = dynamic_cast<const g2d_geometry*>(value))
        style.assign(g->style);
}

}  // namespace

// Makes one circle, ellipse or line object from a piece of a curve and hangs it into the element.
// The record gets the reference's attributes first, then geometry and world; the object is closed
// at the end. A piece of another type, or a failed creation, gives null and leaves the element
// untouched.
Zor_object* d2con_clip_create_contour_object(clip_manager_D2con& manager, contourelement_rec* element,
                                             const GDGObject& object, Zor_object* reference, bool results)
{
    // A run without a basket of its own creates its objects in the active one.
    Zor_basket_rec* basket = manager.get_basket() != nullptr ? manager.get_basket() : dbm_get_active_basket();
    static zor_node_rec* const no_axes = &n_d2con_withaxes_no_axes;
    static zor_node_rec* const limited = &n_d2con_endless_is_limited;
    D23bs_styletype_rec style;
    Zor_object* made = nullptr;
    Zor_key key;
    if (object.type == GDGARC || object.type == GDGELLIPTIC) {
        GDGObject copy = object;
        const bool arc = object.type == GDGARC;
        const double sweep = arc ? object.arc()->arc_angle : object.elliptic()->arc_angle;
        GDGArc a;
        GDGElliptic e;
        if (arc)
            a = *object.arc();
        else
            e = *object.elliptic();
        // A circle object runs counterclockwise.
        if (sweep < 0) {
            // The copy is pointed at the local a or e, so reverse() changes the geometry that is
            // written to the record below. The geometry of the caller's object keeps its
            // direction.
            copy.geometry = arc ? static_cast<void*>(&a) : static_cast<void*>(&e);
            copy.borrowed = true;
            copy.reverse();
        }
        if (arc) {
            auto* circle = new_object<D2con_circle, D2con_cir_rec>(basket, &n_d2con_circle);
            if (circle == nullptr)
                return nullptr;
            // The record is filled between access_geo and update_geo, which share the key.
            D2con_cir_rec* r = circle->access_geo(key);
            style_from(reference, *r, style);
            // Assigning through the base type replaces just the geometric part of the record, so
            // the attributes taken from the reference survive.
            static_cast<GDGArc&>(*r) = a;
            r->style.assign(style);
            r->arc = a.is_arc();
            // Must follow style_from, which may have copied the reference's world into the record;
            // the new object belongs to the run's world.
            r->world = manager.get_world();
            circle->update_geo(key, false);
            if (manager.get_z_value() != nullptr)
                d2con_object_store_property(circle, manager.get_z_value(), &n_d2con_circle_z);
            d2con_object_store_property(circle, &style, &n_d2con_circle_spec);
            d2con_object_store_property(circle, no_axes, &n_d2con_circle_axes);
            made = circle;
        } else {
            auto* ellips = new_object<D2con_ellips, D2con_ellips_rec>(basket, &n_d2con_ellips);
            if (ellips == nullptr)
                return nullptr;
            // The same order as for the circle: attributes, geometry, style, world, then the
            // update and the properties.
            D2con_ellips_rec* r = ellips->access_geo(key);
            style_from(reference, *r, style);
            static_cast<GDGElliptic&>(*r) = e;
            r->style.assign(style);
            r->arc = e.is_arc();
            r->world = manager.get_world();
            ellips->update_geo(key, false);
            if (manager.get_z_value() != nullptr)
                d2con_object_store_property(ellips, manager.get_z_value(), &n_d2con_ellips_z);
            d2con_object_store_property(ellips, &style, &n_d2con_ellips_spec);
            d2con_object_store_property(ellips, no_axes, &n_d2con_ellips_axes);
            made = ellips;
        }
    } else if (object.type == GDGLINE) {
        auto* line = new_object<D2con_line, D2con_line_rec>(basket, &n_d2con_line);
        if (line == nullptr)
            return nullptr;
        D2con_line_rec* r = line->access_geo(key);
        style_from(reference, *r, style);
        static_cast<GDGLine&>(*r) = *object.line();
        r->style.assign(style);
        // The record's construction type and the end property stored below both say that the line
        // is limited, so the two have to be changed together.
        r->constr_type = line_rec::is_limited;
        r->world = manager.get_world();
        line->update_geo(key, false);
        if (manager.get_z_value() != nullptr)
                d2con_object_store_property(line, manager.get_z_value(), &n_d2con_line_z);
        d2con_object_store_property(line, &style, &n_d2con_line_spec);
        d2con_object_store_property(line, limited, &n_d2con_line_end);
        made = line;
    }
    if (made == nullptr)
        return nullptr;
    // A newly made object is its own original, so both pointers name it.
    element->el = made;
    element->original = made;
    if (results) {
        // A result is to outlive the run, so it is closed as an undeleted object and not entered
        // in the temporary list.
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

// Turns each piece of the curve into an element of the part, in curve order. A piece that names
// its source object in user takes its attributes from there, and later pieces without one inherit
// that source. With users null, A, null, B the references are donor, A, A, B.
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
        // The object fetched from the curve is released in each pass; what is kept of it lives in
        // the new contour object.
        GDGObjectDestruct(&o);
    }
}

namespace {

// Returns a node in every case, with no elements when the outer contour is missing or empty, so
// convert_back can link it without a null test.
planepart_rec* planepart_of(clip_manager_D2con& m, const curve_part_rec& part, Zor_object* donor, bool results)
{
    auto* node = new planepart_rec;
    node->init();
    if (part.outer_contour != nullptr && part.outer_contour->count > 0) {
        // The area is read-only here, so the transformation and the making of objects work on a
        // copy that is destroyed afterwards.
        GDGCurve copy = GDGCurveCopy(part.outer_contour);
        // The area was taken where a graphical instance shows the plane; its
        // elements go back where the plane itself lies.
        const D2con_instance_transform& t = d2con_instance_transform();
        if (t.active != 0 && t.mode != 0)
            copy.transform(GDGMatrixInverse(t.matrix));
        gdg_curve_make_contour_objects(m, copy, donor, node, results);
        GDGCurveDestruct(&copy);
    }
    // Sorted after the elements have their objects; an empty node has no chain to sort.
    if (node->first_element != nullptr)
        d2con_sort_chain_in_order(node->first_element, false);
    return node;
}

// Siblings become the next planeparts, inner contours the inner ones.
void convert_back(clip_manager_D2con& m, const curve_part_rec& part, planepart_rec* node, Zor_object* donor,
                  bool results)
{
    // Recursion follows siblings as well as nesting, so its depth grows with the number of sibling
    // areas. For area A with sibling B and inner contour C, B becomes the next part of A and
    // points back to it, while C becomes the first inner part of A. Siblings of C are linked by
    // the call made for C.
    if (part.nxt != nullptr) {
        planepart_rec* sibling = planepart_of(m, *part.nxt, donor, results);
        node->nxt = sibling;
        sibling->prv = node;
        convert_back(m, *part.nxt, sibling, donor, results);
    }
    if (part.inner_contour != nullptr) {
        planepart_rec* inner = planepart_of(m, *part.inner_contour, donor, results);
        node->first_inner = inner;
        convert_back(m, *part.inner_contour, inner, donor, results);
    }
}

}  // namespace

void curve_rec::to_plane(clip_manager_D2con& manager, const curve_rec* area, D2con_plane_rec& plane, bool results)
{
    // Without an area or a contour the plane stays exactly as it was passed.
    if (area == nullptr || area->cr_contour == nullptr)
        return;
    // The donor is the first element of the original plane's first part. It lends its attributes
    // to pieces that come before any piece with a source of its own, and stays null when the
    // original has no elements.
    Zor_object* donor = nullptr;
    const D2con_plane_rec* original = area->orig_plane;
    if (original != nullptr && original->first_planepart != nullptr &&
        original->first_planepart->first_element != nullptr)
        donor = original->first_planepart->first_element->el;
    plane.first_planepart = planepart_of(manager, *area->cr_contour, donor, results);
    convert_back(manager, *area->cr_contour, plane.first_planepart, donor, results);
    // Nesting and box are worked out on the complete tree, so both calls have to follow
    // convert_back.
    plane.sort_nesting();
    plane.update_box(true);
    // convert_plane runs while the plane carries the original's world. The run's world is entered
    // after it, matching the world already set in the new elements; setting it earlier would give
    // convert_plane a different record.
    plane.world = original != nullptr ? original->world : plane.world;
    manager.convert_plane(plane);
    plane.world = manager.get_world();
}
