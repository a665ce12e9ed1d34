// Planes cut at the masks of a clip run, and the objects that a model clip
// makes of everything it collected (see s_clip_records.h).

#include "d2con_core/s_clip_records.h"

#include "d2con_core/o_circle.h"
#include "d2con_core/o_ellips.h"
#include "d2con_core/o_line.h"
#include "d2con_core/o_plane.h"
#include "d2con_core/o_variable.h"
#include "d2con_core/s_create.h"
#include "d2con_core/s_globals.h"

#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_values/s_plane_parts.h"
#include "d2con_values/v_circle_rec.h"
#include "d2con_values/v_ellips_rec.h"
#include "d2con_values/v_line_rec.h"
#include "d2con_values/v_plane_rec.h"
#include "d2con_values/v_var_rec.h"

#include "d23bs_values/v_styletype_rec.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "pcl/pcl_hooks.h"

#include <type_traits>

void clip_manager_D2con::clip_plane(const D2con_plane_rec& plane, clip_list& output)
{
    curve_rec* area = curve_rec::alloc();
    curve_rec::from_plane(*this, plane, *area);
    clip_list pieces;
    // The cut comes before the pieces join the mask lists, so the plane is cut by the areas added
    // earlier and not by itself.
    clip_area(area, pieces);
    // The visible pieces are shared with the mask lists, which own them.
    for (clip_list_elem* e = pieces.start; e != nullptr; e = e->nxt)
        static_cast<curve_rec*>(e->src)->orig_plane = const_cast<D2con_plane_rec*>(&plane);
    // Where the pieces go decides whether they cut what follows: clip_curve and clip_area walk
    // area_list alone. A model clip makes planes from both lists.
    if (plane.fill_style.get_hidden())
        add_areas(pieces);
    else
        add_open_areas(pieces);
    for (clip_list_elem* e = pieces.start; e != nullptr; e = e->nxt) {
        // Such a piece stays in the mask lists but gives no record.
        if (e->is_output == 0)
            continue;
        auto* record = new D2con_plane_rec;
        *record = plane;
        // The copied planeparts describe the whole plane. They have to go first, as to_plane sets
        // first_planepart anew without freeing what was there.
        record->release_planeparts();
        curve_rec::to_plane(*this, static_cast<curve_rec*>(e->src), *record, false);
        // Once to_plane has scaled the plane and put it in the run's world, source and target are
        // the same here and the factor is 1.
        convert_plane(*record);
        output.append(record, ISD2con_plane_rec);
    }
    pieces.clear();
}

Zor_object* d2con_clip_create_variable(const D2con_var_rec& record)
{
    clip_manager_D2con& m = globals_d2con_get_clip_manager();
    // Objects are made only in a model clip with a basket to hold them; otherwise the caller gets
    // null.
    if (!m.in_model_clip() || m.get_basket() == nullptr)
        return nullptr;
    auto* variable = dynamic_cast<D2con_variable*>(dbm_create_object(m.get_basket(), &n_d2con_variable));
    if (variable == nullptr)
        return nullptr;
    Zor_key key;
    D2con_var_rec* r = variable->access_geo(key);
    *r = record;
    // Converted from the source record, whose world is still the original one. The full copy above
    // brought the unconverted position, height and world, so all three are overwritten after it.
    D2con_var_rec converted;
    d2con_clip_convert_variable(record, converted);
    r->position = converted.position;
    r->text_height = converted.text_height;
    r->world = m.get_world();
    variable->update_geo(key, false);
    pcl_dialog().close_and_draw_object(variable);
    return variable;
}

namespace {

// Makes one line, circle or ellipse object from a collected record. The caller names the property
// nodes of the type; last and last_value carry the one that differs: no axes for circles and
// ellipses, a limited end for lines.
template <class Object, class Record>
void create_curve(clip_manager_D2con& m, zor_node_rec* type, const Record& source, zor_node_rec* z,
                  zor_node_rec* spec, zor_node_rec* last, zor_node_rec* last_value)
{
    auto* object = dynamic_cast<Object*>(dbm_create_object(m.get_basket(), type));
    if (object == nullptr)
        return;
    Zor_key key;
    auto* r = object->access_geo(key);
    // No conversion is needed: the clip functions have already taken the geometry to the run's
    // world.
    r->assign_geometry(source);
    r->style.assign(source.style);
    static_cast<g2d_drawable&>(*r) = source;
    object->update_geo(key, false);
    D23bs_styletype_rec style;
    style.assign(source.style);
    // Without a z value the object keeps the one it was created with.
    if (m.get_z_value() != nullptr)
        d2con_object_store_property(object, m.get_z_value(), z);
    d2con_object_store_property(object, &style, spec);
    d2con_object_store_property(object, last_value, last);
    // Set in the record after the property stores, so that these values are the last ones written
    // before update_geo.
    if constexpr (!std::is_same_v<Record, D2con_line_rec>)
        object->access_geo(key)->arc = source.arc;
    else
        object->access_geo(key)->constr_type = line_rec::is_limited;
    object->access_geo(key)->world = m.get_world();
    object->update_geo(key, false);
    pcl_dialog().close_and_draw_object(object);
}

void create_planes(clip_manager_D2con& m, clip_list& list)
{
    for (clip_list_elem* e = list.start; e != nullptr; e = e->nxt) {
        const auto* area = static_cast<const curve_rec*>(e->src);
        // orig_plane is read below, so the plane record given to clip_plane has to live until the
        // results are made.
        if (e->is_output == 0 || e->elem_typ != ISGDGCurve_rec || area == nullptr || area->orig_plane == nullptr)
            continue;
        auto* plane = dynamic_cast<D2con_plane*>(dbm_create_object(m.get_basket(), &n_d2con_plane));
        if (plane == nullptr)
            continue;
        Zor_key key;
        D2con_plane_rec* r = plane->access_geo(key);
        *r = *area->orig_plane;
        r->release_planeparts();
        if (m.get_z_value() != nullptr)
            d2con_object_store_property(plane, m.get_z_value(), &n_d2con_plane_z);
        r->world = m.get_world();
        // Passing true makes the contour objects lasting ones. clip_plane passes false, and its
        // contour objects end in the run's temporary list.
        curve_rec::to_plane(m, area, *r, true);
        plane->update_geo(key, false);
        pcl_dialog().close_and_draw_object(plane);
    }
}

}  // namespace

void d2con_clip_create_results()
{
    clip_manager_D2con& m = globals_d2con_get_clip_manager();
    // With no basket nothing can be created, but the collected pieces still have to be freed.
    if (m.get_basket() == nullptr) {
        m.discard_lists();
        m.clear_lists();
        return;
    }
    // The target basket is active while objects are made, and the earlier one is put back
    // afterwards.
    Zor_basket_rec* previous = dbm_set_active_basket(m.get_basket());
    // Splines were collected as line records, so three types cover the curves. Planes are not in
    // this list; they follow from the area lists.
    for (clip_list_elem* e = m.result_list.start; e != nullptr; e = e->nxt) {
        if (e->src == nullptr)
            continue;
        switch (e->elem_typ) {
        case ISD2con_cir_rec:
            create_curve<D2con_circle>(m, &n_d2con_circle, *static_cast<const D2con_cir_rec*>(e->src),
                                       &n_d2con_circle_z, &n_d2con_circle_spec, &n_d2con_circle_axes,
                                       &n_d2con_withaxes_no_axes);
            break;
        case ISD2con_ellips_rec:
            create_curve<D2con_ellips>(m, &n_d2con_ellips, *static_cast<const D2con_ellips_rec*>(e->src),
                                       &n_d2con_ellips_z, &n_d2con_ellips_spec, &n_d2con_ellips_axes,
                                       &n_d2con_withaxes_no_axes);
            break;
        case ISD2con_line_rec:
            create_curve<D2con_line>(m, &n_d2con_line, *static_cast<const D2con_line_rec*>(e->src),
                                     &n_d2con_line_z, &n_d2con_line_spec, &n_d2con_line_end,
                                     &n_d2con_endless_is_limited);
            break;
        default:
            break;
        }
    }
    create_planes(m, m.area_list);
    create_planes(m, m.open_area_list);
    dbm_set_active_basket(previous);
    // The objects hold copies now; what only the lists held goes with them
    // (pieces, records, the areas, the temporary objects of the drawing).
    m.discard_lists();
    // Also frees the window area, which discard_lists leaves alone.
    m.clear_lists();
}

void d2con_clip_model_begin(Zor_basket_rec* into, Zor_action* action)
{
    clip_manager_D2con& m = globals_d2con_get_clip_manager();
    m.set_action(action);
    m.set_active();
    m.alloc_marker();
    m.set_mode(true);
    m.set_basket(into);
    // The zero length and the first world are fetched while the target basket is active. That
    // world is the one all records of the run are converted to.
    Zor_basket_rec* previous = dbm_set_active_basket(into);
    m.set_z_value(d2con_get_zero_length());
    m.set_world(d2con_get_first_world());
    dbm_set_active_basket(previous);
}

void d2con_clip_model_end()
{
    clip_manager_D2con& m = globals_d2con_get_clip_manager();
    // The run ends before the results are made, so point and length conversions now return their
    // input unchanged. convert_plane does not test for a run and still scales the plane's dist.
    // The basket, world and z value set at the start are still needed by the call below.
    m.clear_active();
    m.release_marker();
    d2con_clip_create_results();
}
