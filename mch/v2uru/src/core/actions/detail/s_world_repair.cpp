// Boxes in the view frame and the repair of objects without world (see
// v2uru_core/s_world_repair.h).

#include "v2uru_core/s_world_repair.h"

#include "v2uru_core/s_annotation_inputs.h"
#include "v2uru_core/s_application.h"
#include "v2uru_schema/v2uru_nodes_actions_symbol.h"

#include "d2con_core/s_globals.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_values/s_world_2d_rec.h"
#include "d2con_values/v_circle_rec.h"
#include "d2con_values/v_contour_rec.h"
#include "d2con_values/v_ellips_rec.h"
#include "d2con_values/v_line_rec.h"
#include "d2con_values/v_plane_rec.h"
#include "d2con_values/v_point_rec.h"
#include "d2con_values/v_spline_rec.h"
#include "gdglib/gdg_object.h"
#include "gdglib/nurbs/gdg_nurbs.h"

#include "dbm/cdl_schema.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "runtime/fut.h"
#include "runtime/mes.h"
#include "runtime/mes_print.h"

#include <algorithm>
#include <string>

namespace {

// Yields an empty string for a null object, a missing type or a type without name, so the result
// can go to a "%s" unchecked.
const char* type_name_of(const Zor_object* object)
{
    const zor_node_rec* type = object != nullptr ? object->get_main_type() : nullptr;
    return type != nullptr && type->name != nullptr ? type->name : "";
}

// The catalogue text of the module (set, number) with its argument, printed.
void print_message(int number, int set, const char* text, const char* argument)
{
    const char* translated = mes_translate_message(v2uru_application(), number, set, text, argument);
    // The text is passed as an argument and not as the format, so a per cent sign in it, or in an
    // object's name, is printed as it is.
    mes_printf("%s", translated != nullptr ? translated : text);
}

V2uru_box box_of(const GDGBox& b)
{
    return {{b.xmin, b.ymin, b.zmin}, {b.xmax, b.ymax, b.zmax}};
}

V2uru_box box_of(const boxing_rec& b)
{
    return {b.min, b.max};
}

// The box of a geometry in its own frame, by record type.
V2uru_box geometry_box(const D2con_point_rec& r)
{
    // A point has no extent, so both corners are the same.
    return {r.get_point(), r.get_point()};
}

V2uru_box geometry_box(const D2con_line_rec& r)
{
    // The box function is picked from a table by the object's type and works on a GDGObject made
    // from a pointer. The local copy therefore has to live until the box has been taken; circle
    // and ellipse follow the same pattern.
    GDGLine copy = r;
    const GDGObject o = gdg_object_of_line(&copy);
    return box_of(GDGObjectBoundingBox[o.type](&o));
}

V2uru_box geometry_box(const D2con_cir_rec& r)
{
    GDGArc copy = r;
    const GDGObject o = gdg_object_of_arc(&copy);
    return box_of(GDGObjectBoundingBox[o.type](&o));
}

V2uru_box geometry_box(const D2con_ellips_rec& r)
{
    GDGElliptic copy = r;
    const GDGObject o = gdg_object_of_elliptic(&copy);
    return box_of(GDGObjectBoundingBox[o.type](&o));
}

V2uru_box geometry_box(const D2con_spline_rec& r)
{
    return box_of(gdg_nurbs_bounding_box(r));
}

// Both corners from the world's internal frame into the view frame.
void to_view(Zor_object* world, V2uru_box& box)
{
    // Only the two corners are converted, and a turned world can swap their order: turned by 90
    // degrees about the origin, (0, 0) and (10, 5) become (0, 0) and (-5, 10). Users of the box
    // must not take first as the minimum. Without a world record the box stays in its own frame.
    if (const world_2d_rec* w = d2con_world_record_of(world)) {
        w->intern_to_view(&box.first);
        w->intern_to_view(&box.second);
    }
}

// The box of a record whose copy a graphical instance may show transformed;
// the scratch copy is made once per type and kept.
template <class Record>
V2uru_box box_of_shown(Zor_object* object, Record* record)
{
    V2uru_box box = geometry_box(*record);
    // The world is tested again after the repair, because that call only prints a message unless
    // the repair option is on. With no world there is no view frame to convert to, and the box is
    // returned in its own frame.
    if (record->world == nullptr)
        v2uru_repair_world(object);
    if (record->world == nullptr)
        return box;
    // One scratch record exists per record type and is shared by all calls, so what it holds is
    // valid only until the next call for that type. The box is computed from it at once.
    static Record* scratch = new Record();
    const Record* shown = d2con_as_instance_shows(*record, scratch);
    // A pointer other than the record's own means a transformed copy is shown, and the box taken
    // above no longer fits.
    if (shown != record)
        box = geometry_box(*shown);
    // The world of the shown copy goes first, and the record's own is used when the copy has none.
    to_view(shown->world != nullptr ? shown->world : record->world, box);
    return box;
}

template <class Record>
V2uru_box box_of_stored(Zor_object* object, Record* record)
{
    // Contours and planes carry a box in their record, so none is computed from the geometry here.
    V2uru_box box = box_of(record->box);
    if (record->world == nullptr)
        v2uru_repair_world(object);
    to_view(record->world, box);
    return box;
}

// The drawable part of the object's record when it is of a type that
// carries geometry in a world.
g2d_drawable* repairable_geometry(Zor_object* object, const zor_node_rec* type)
{
    // The result is null both for a type not listed here and for a listed type whose record cannot
    // be read. The repair uses it only as a yes or no.
    if (type == &n_d2con_point)
        return v2uru_record_of<D2con_point_rec>(object);
    if (type == &n_d2con_line)
        return v2uru_record_of<D2con_line_rec>(object);
    if (type == &n_d2con_circle)
        return v2uru_record_of<D2con_cir_rec>(object);
    if (type == &n_d2con_ellips)
        return v2uru_record_of<D2con_ellips_rec>(object);
    if (type == &n_d2con_spline)
        return v2uru_record_of<D2con_spline_rec>(object);
    if (type == &n_d2con_contour)
        return v2uru_record_of<D2con_contour_rec>(object);
    if (type == &n_d2con_plane)
        return v2uru_record_of<D2con_plane_rec>(object);
    return nullptr;
}

// The user-object instance that holds the object: the owner of its basket
// when that is not the active one.
Zor_object* holding_instance(Zor_object* object)
{
    Zor_basket_rec* basket = object->get_basket();
    // An object in the active basket, or in none, belongs to no instance.
    if (basket == nullptr || basket == dbm_get_active_basket())
        return nullptr;
    return basket->get_owner();
}

}  // namespace

// Chooses the record by main type. Simple geometry gets a computed box that follows an instance's
// transformation, contours and planes their stored one. A missing world may be repaired on the
// way, so the call can change the object.
V2uru_box get_box_in_world(Zor_object* object)
{
    const zor_node_rec* type = object != nullptr ? object->get_main_type() : nullptr;
    if (type == &n_d2con_point)
        if (auto* r = v2uru_record_of<D2con_point_rec>(object))
            return box_of_shown(object, r);
    if (type == &n_d2con_line)
        if (auto* r = v2uru_record_of<D2con_line_rec>(object))
            return box_of_shown(object, r);
    if (type == &n_d2con_circle)
        if (auto* r = v2uru_record_of<D2con_cir_rec>(object))
            return box_of_shown(object, r);
    if (type == &n_d2con_ellips)
        if (auto* r = v2uru_record_of<D2con_ellips_rec>(object))
            return box_of_shown(object, r);
    if (type == &n_d2con_spline)
        if (auto* r = v2uru_record_of<D2con_spline_rec>(object))
            return box_of_shown(object, r);
    if (type == &n_d2con_contour)
        if (auto* r = v2uru_record_of<D2con_contour_rec>(object))
            return box_of_stored(object, r);
    if (type == &n_d2con_plane)
        if (auto* r = v2uru_record_of<D2con_plane_rec>(object))
            return box_of_stored(object, r);
    // Also reached for a null object and for a known type without a readable record; the caller
    // then gets a value-initialised box and no other sign of failure.
    mes_printf("ERROR: s_detail.c/get_box_in_world() - type '%s' not yet implemented.\n", type_name_of(object));
    return {};
}

// A test in x and y of the view frame; both z values are ignored. The caller passes ordered
// limits, x0 <= x1 and y0 <= y1.
bool v2uru_detail_box_overlaps(double x0, double y0, double, double x1, double y1, double, Zor_object* object)
{
    const V2uru_box b = get_box_in_world(object);
    // Maximum and minimum are taken anew because the corners may come back swapped. The
    // comparisons are strict, so a box that merely touches the limit, such as one ending at x = 0
    // with x0 = 0, counts as overlapping.
    if (std::max(b.first.x, b.second.x) < x0 || std::min(b.first.x, b.second.x) > x1)
        return false;
    if (std::min(b.first.y, b.second.y) > y1 || std::max(b.first.y, b.second.y) < y0)
        return false;
    return true;
}

void v2uru_repair_world(Zor_object* object)
{
    if (object == nullptr) {
        print_message(8, 1,
                      "Object of type  '%s'  with invalid world was detected.\nPlease try to reload model with start "
                      "option '-repair_model'.\n",
                      "unknown");
        return;
    }
    // Without the repair option the object is left unchanged. The holding instance is named first
    // when there is one, since the object's type alone would not tell where it sits.
    if (!fut_repair_model) {
        if (Zor_object* instance = holding_instance(object))
            print_message(2, 2, "Problem with object in user instance  '%s' (invalid world).\n",
                          type_name_of(instance));
        print_message(8, 1,
                      "Object of type  '%s'  with invalid world was detected.\nPlease try to reload model with start "
                      "option '-repair_model'.\n",
                      type_name_of(object));
        return;
    }
    zor_node_rec* type = object->get_main_type();
    if (repairable_geometry(object, type) != nullptr) {
        zor_node_rec* objval = cdl_get_objvals_of_object(type);
        Zor_key key;
        Zor_value* value = objval != nullptr ? object->access_objval(objval, key) : nullptr;
        // The world is checked again on the value opened for writing, and only a null one is
        // replaced, so an object that already has a world keeps it.
        if (auto* geometry = dynamic_cast<g2d_drawable*>(value); geometry != nullptr && geometry->world == nullptr)
            geometry->world = d2con_get_first_world();
        // Closes the access opened above with the same key, even when nothing was changed.
        if (objval != nullptr)
            object->update_objval(objval, key, 0);
    }
    // An object without a name gets one built from its type and a fixed ending, so that the
    // message below has something to identify it by. Existing names are kept.
    if (!object->get_flag(flag_name)) {
        const std::string name = std::string(type_name_of(object)) + "_RepairWorldPtrNull";
        object->set_name(name.c_str());
    }
    print_message(1, 2, "Object with name  '%s'  was repaired (with valid world).\n", object->get_name());
}

bool v2uru_is_name_symbol_action(Zor_action* action)
{
    return action != nullptr && action->get_node() == &n_v2uru_symbol_name;
}
