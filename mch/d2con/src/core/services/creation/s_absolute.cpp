/*
 * Creates points, lines, circles and other geometry as effects of an action, with coordinates
 * taken from a given record instead of being constructed. Each function obtains its effect from
 * the action, opens the geometry with access_geo, fills it, and closes it with update_geo under
 * the same key. Effects are told apart by semantic number and key objects, so a repeated call can
 * meet an effect that already exists. The store argument decides whether such properties as z and
 * style are written too. On top of this, points are placed on arcs and lines, and a line can be
 * replaced by a copy with new end points.
 */
#include "d2con_core/s_absolute.h"

#include "d2con_core/d2con_glue.h"
#include "d2con_core/o_circle.h"
#include "d2con_core/o_contour.h"
#include "d2con_core/o_ellips.h"
#include "d2con_core/o_line.h"
#include "d2con_core/o_point.h"
#include "d2con_core/o_spline.h"
#include "d2con_core/o_variable.h"
#include "d2con_core/o_world.h"
#include "d2con_core/s_create.h"

#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_values/s_world_2d_rec.h"

#include "d23bs_values/v_styletype_rec.h"

#include "basic_core/s_display.h"

#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"

namespace {

// Gives null when there is no action or no effect of the wanted class, so callers must test the
// result before opening its geometry. The semantic number and the count key objects identify the
// effect within the action.
template <class Object>
Object* effect_of(Zor_action* action, zor_node_rec* type, int16_t semantic_nr, int count, Zor_object* const* keys)
{
    if (action == nullptr)
        return nullptr;
    return zor_cast<Object>(action->create_effect(action->get_basket(), type, semantic_nr, count, keys));
}

}  // namespace

namespace {

// The effect with its geometry from the record; `more` runs while the
// record is open (the properties of a line).
template <class Object, class Record, class More>
Zor_object* absolute(const Record& source, Zor_action* action, zor_node_rec* type, int16_t semantic_nr, bool hide,
                     More more)
{
    auto* object = effect_of<Object>(action, type, semantic_nr, 0, nullptr);
    if (object == nullptr)
        return nullptr;
    Zor_key key;
    // The steps have a fixed order: the geometry is assigned first, then more stores properties
    // while the record is still open, and update_geo closes it with the same key.
    object->access_geo(key)->assign_geometry(source);
    more(object);
    object->update_geo(key, false);
    // hide is passed on in both cases, not just when it is true, because the effect may have
    // existed before this call.
    object->record()->set_flags(d2con_hidden_effect_flag, hide);
    return object;
}

}  // namespace

Zor_object* d2con_create_absolute_point(const D2con_point_rec& source, Zor_action* action, int16_t semantic_nr,
                                        bool hide)
{
    return absolute<D2con_point>(source, action, &n_d2con_point, semantic_nr, hide, [](D2con_point*) {});
}

// With store false only the geometry is written and z, style and end_field are ignored.
// d2con_replace_line_points relies on this to leave the properties of an existing effect alone.
Zor_object* d2con_create_absolute_line(const D2con_line_rec& source, Zor_action* action, Zor_object* z,
                                       Zor_value* style, zor_node_rec* end_field, int16_t semantic_nr, bool store,
                                       bool hide)
{
    return absolute<D2con_line>(source, action, &n_d2con_line, semantic_nr, hide, [&](D2con_line* line) {
        if (!store)
            return;
        d2con_object_store_property(line, z, &n_d2con_line_z);
        d2con_object_store_property(line, style, &n_d2con_line_spec);
        d2con_object_store_property(line, end_field, &n_d2con_line_end);
    });
}

// Note the argument order: axes_field comes before style here, while the line takes style before
// end_field.
Zor_object* d2con_create_absolute_circle(const D2con_cir_rec& source, Zor_action* action, Zor_object* z,
                                         zor_node_rec* axes_field, Zor_value* style, int16_t semantic_nr, bool store,
                                         bool hide)
{
    return absolute<D2con_circle>(source, action, &n_d2con_circle, semantic_nr, hide, [&](D2con_circle* circle) {
        if (!store)
            return;
        d2con_object_store_property(circle, z, &n_d2con_circle_z);
        d2con_object_store_property(circle, axes_field, &n_d2con_circle_axes);
        d2con_object_store_property(circle, style, &n_d2con_circle_spec);
    });
}

Zor_object* d2con_create_absolute_ellips(const D2con_ellips_rec& source, Zor_action* action, Zor_object* z,
                                         zor_node_rec* axes_field, Zor_value* style, int16_t semantic_nr, bool store,
                                         bool hide)
{
    return absolute<D2con_ellips>(source, action, &n_d2con_ellips, semantic_nr, hide, [&](D2con_ellips* ellips) {
        if (!store)
            return;
        d2con_object_store_property(ellips, z, &n_d2con_ellips_z);
        d2con_object_store_property(ellips, axes_field, &n_d2con_ellips_axes);
        d2con_object_store_property(ellips, style, &n_d2con_ellips_spec);
    });
}

Zor_object* d2con_create_absolute_world(const D2con_world_rec& source, Zor_action* action, int16_t semantic_nr,
                                        bool hide)
{
    return absolute<D2con_world>(source, action, &n_d2con_world, semantic_nr, hide, [](D2con_world*) {});
}

Zor_object* d2con_create_absolute_spline(const D2con_spline_rec& source, Zor_action* action, Zor_object* z,
                                         Zor_value* style, int16_t semantic_nr, bool store, bool hide)
{
    return absolute<D2con_spline>(source, action, &n_d2con_spline, semantic_nr, hide, [&](D2con_spline* spline) {
        if (!store)
            return;
        d2con_object_store_property(spline, z, &n_d2con_spline_z);
        d2con_object_store_property(spline, style, &n_d2con_spline_spec);
    });
}

// Does not go through absolute: there is no hide argument, and the hidden flag of the effect is
// not touched. Only z can be stored, again while the record is open.
Zor_object* d2con_create_absolute_contour(const D2con_contour_rec& source, Zor_action* action, Zor_object* z,
                                          int16_t semantic_nr, bool store)
{
    auto* contour = effect_of<D2con_contour>(action, &n_d2con_contour, semantic_nr, 0, nullptr);
    if (contour == nullptr)
        return nullptr;
    Zor_key key;
    contour->access_geo(key)->assign_geometry(source);
    if (store)
        d2con_object_store_property(contour, z, &n_d2con_contour_z);
    contour->update_geo(key, false);
    return contour;
}

Zor_object* d2con_create_absolute_variable(const D2con_var_rec& source, Zor_action* action, int16_t semantic_nr)
{
    auto* variable = effect_of<D2con_variable>(action, &n_d2con_variable, semantic_nr, 0, nullptr);
    if (variable == nullptr)
        return nullptr;
    Zor_key key;
    // The record's copy with its position unmoved.
    variable->access_geo(key)->transform(source, GDGMatrix::identity());
    variable->update_geo(key, false);
    return variable;
}

namespace {

// The point effect of the key at the position and in the world of the
// record.
void place_point(const g2d_drawable& world_of, const GDGVector& at, Zor_object* key_object, Zor_action* action,
                 int16_t semantic_nr, bool hide)
{
    // The object is the key of the effect, so points with the same semantic number but different
    // key objects stay separate effects.
    Zor_object* const keys[] = {key_object};
    auto* point = effect_of<D2con_point>(action, &n_d2con_point, semantic_nr, 1, keys);
    if (point == nullptr)
        return;
    Zor_key key;
    D2con_point_rec* p = point->access_geo(key);
    p->set_point(at);
    // The coordinates come from a record in this world, so the point has to take the same world to
    // lie in the same place.
    p->copy_world(world_of);
    point->update_geo(key, false);
    point->record()->set_flags(d2con_hidden_effect_flag, hide);
}

// Mode 0 is the start, 1 the point at 0.5 and 2 the end. Any other mode gives false and leaves *at
// unset, so the caller must not use it then.
template <class Record>
bool arc_point_at(const Record& arc, int mode, GDGVector* at)
{
    switch (mode) {
    case 0: *at = arc.start_point(); return true;
    case 1: *at = arc.point_at(0.5); return true;
    case 2: *at = arc.end_point(); return true;
    default: return false;
    }
}

}  // namespace

void d2con_create_arc_point(const D2con_cir_rec& arc, Zor_object* key, Zor_action* action, int mode,
                            int16_t semantic_nr, bool hide)
{
    GDGVector at;
    // A full circle has no ends, so it gets no point. The test of arc.arc comes first and the
    // effect is made last, so a refused mode creates nothing either.
    if (arc.arc && arc_point_at(arc, mode, &at))
        place_point(arc, at, key, action, semantic_nr, hide);
}

void d2con_create_ellips_point(const D2con_ellips_rec& arc, Zor_object* key, Zor_action* action, int mode,
                               int16_t semantic_nr, bool hide)
{
    GDGVector at;
    if (arc.arc && arc_point_at(arc, mode, &at))
        place_point(arc, at, key, action, semantic_nr, hide);
}

// Unlike the arc points, the effect is keyed by the action's own result and numbered by mode, so
// the result must exist before this is called. Temporary actions get no points.
void d2con_create_line_point(const D2con_line_rec& line, Zor_action* action, int mode, bool hide)
{
    if (action == nullptr || action->get_flag(flag_temporary))
        return;
    Zor_object* result = action->select_result();
    Zor_object* const keys[] = {result};
    auto* point = effect_of<D2con_point>(action, &n_d2con_point, int16_t(mode), 1, keys);
    if (point == nullptr)
        return;
    Zor_key key;
    D2con_point_rec* p = point->access_geo(key);
    switch (mode) {
    case 0:
        p->set_point(line.start);
        break;
    case 1:
        // The middle is half the sum of both ends: start (0,0) with s_vec (10,4) gives ((0,0) +
        // (10,4)) * 0.5 = (5,2).
        p->set_point((line.start + (line.start + line.s_vec)) * 0.5);
        break;
    case 2:
        p->set_point(line.start + line.s_vec);
        break;
    default:
        break;
    }
    p->copy_world(line);
    point->update_geo(key, false);
    const D2con_line* result_line = dynamic_cast<D2con_line*>(result);
    // Whether the line is limited is read from the action's result, not from the record passed in.
    // The points of an unlimited line are hidden even if hide is false; a result that is no line
    // counts as limited.
    const bool endless = result_line != nullptr && result_line->record()->constr_type == line_rec::not_limited;
    point->record()->set_flags(d2con_hidden_effect_flag, hide || endless);
}

// The point always has semantic number 1, so there is one such place for each key object in an
// action.
void d2con_create_point_at(Zor_object* key_object, Zor_action* action, double x, double y, double z)
{
    if (key_object == nullptr)
        return;
    Zor_object* const keys[] = {key_object};
    auto* point = effect_of<D2con_point>(action, &n_d2con_point, 1, 1, keys);
    // A null action also ends here, because effect_of returns null for it; the later use of action
    // depends on this return.
    if (point == nullptr)
        return;
    Zor_object* world = nullptr;
    // The world comes from the key object's record if that is drawable; otherwise the point gets
    // no world.
    if (auto* object = dynamic_cast<D2con_object*>(key_object))
        if (auto* drawable = dynamic_cast<g2d_drawable*>(object->objval_record()))
            world = drawable->world;
    const auto place = [&](D2con_point* target) {
        Zor_key key;
        D2con_point_rec* p = target->access_geo(key);
        p->set_point(GDGVector(x, y, z));
        p->world = world;
        target->update_geo(key, false);
    };
    place(point);
    // A second effect of the same key (left from an earlier model state)
    // follows and is given up.
    Zor_object* twin = action->find_effect_v(false, 1, 1, keys);
    // The search may find the point just placed, which must stay; only a different object is
    // placed and then deleted.
    if (auto* other = dynamic_cast<D2con_point*>(twin); other != nullptr && other != point) {
        place(other);
        other->set_deleted();
    }
}

// Gives false when there is no action, when the object is not a line, when no new line could be
// made, or when set_two_points refuses the points. In the last case the new line exists all the
// same.
bool d2con_replace_line_points(Zor_action* action, Zor_object* line, int16_t semantic_nr, bool keep_end,
                               const GDGVector& p, const GDGVector& q)
{
    auto* old = dynamic_cast<D2con_line*>(line);
    if (action == nullptr || old == nullptr)
        return false;
    // The line gives way to its copy: its drawing goes before it is hidden.
    if (action->first_exec_on() && !action->get_flag(flag_temporary)) {
        basic_display().remove_graphics(old);
        old->set_deleted();
    }
    D2con_line_rec source;
    source = *old->record();
    D23bs_styletype_rec style;
    Zor_object* z = nullptr;
    zor_node_rec* end = nullptr;
    // A new effect takes the old line's properties; a found one keeps its own.
    const bool store = action->find_effect_v(false, semantic_nr, 0, nullptr) == nullptr;
    if (store) {
        (void)old->GET_PROPERTY(&n_d2con_line_end, end);
        (void)old->GET_PROPERTY(&n_d2con_line_z, z);
        (void)old->GET_PROPERTY(&n_d2con_line_spec, &style);
    }
    auto* made = dynamic_cast<D2con_line*>(
        d2con_create_absolute_line(source, action, z, &style, end, semantic_nr, store, false));
    if (made == nullptr)
        return false;
    Zor_key key;
    D2con_line_rec* rec = made->access_geo(key);
    // The kept end must be read before set_two_points overwrites the record. A line from (0,0)
    // with s_vec (10,0), keep_end and p = (4,0) becomes (4,0) to (10,0), and q is not used.
    const GDGVector to = keep_end ? rec->start + rec->s_vec : q;
    const bool set = rec->set_two_points(p, to);
    // The geometry is closed even if the points were refused, so that the record is not left open.
    made->update_geo(key, false);
    return set;
}
