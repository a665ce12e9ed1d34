/*
 * Holds the helpers that the drawing objects share: closing a value update, checking signals,
 * answering common events and creating the value record that fits an object's type. An object's
 * event method calls the event helpers one after another until one returns true, which means
 * answered. Where an answer goes through data, its type depends on the event node, so node and
 * data must match. The drawable part of a record is looked up through a cache that lives as long
 * as the program.
 */
#include "d2con_core/o_object.h"
#include "d2con_core/o_vector.h"

#include "d2con_values/v_contour_rec.h"
#include "d2con_values/v_plane_rec.h"

#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_menus.h"
#include "d2con_values/s_drawable.h"
#include "d2con_values/s_world_2d_rec.h"
#include "d2con_values/v_circle_rec.h"
#include "d2con_values/v_copy_rec.h"
#include "d2con_values/v_d2con_value.h"
#include "d2con_values/v_ellips_rec.h"
#include "d2con_values/v_line_rec.h"
#include "d2con_values/v_point_rec.h"
#include "d2con_values/v_spline_rec.h"

#include "basic_schema/basic_nodes_enums.h"
#include "basic_schema/basic_nodes_viewports.h"
#include "dbm/dbm_journal.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "runtime/fau.h"
#include "runtime/mes.h"

#include <cstddef>
#include <cstdio>
#include <string>
#include <typeinfo>
#include <vector>

// Ends an update that was opened with the key. A key for another node is refused with an error,
// and neither the key nor the journal is touched.
zor_boolean d2con_update_objval(Zor_object* object, Zor_key& key, const zor_node_rec* objval_node,
                                zor_boolean record_edit)
{
    if (key.node != objval_node) {
        fau_severe_error("You're updating this objval with the wrong key !");
        return false;
    }
    // Edits during the object's first evaluation are not journalled, even when record_edit is
    // true.
    if (!object->first_eval_on() && record_edit)
        dbm_protocol_edit(object);
    // Clearing the key ends its use: a second update with it fails the node comparison at the top.
    key.node = nullptr;
    key.par = nullptr;
    return true;
}

zor_boolean d2con_known_state_change(int signal)
{
    // Both ends of the range are valid, so 0 and the maximum pass while -1 and maximum + 1 give
    // the warning.
    if (signal >= 0 && signal <= d2con_max_state_change_signal)
        return true;
    mes_report_error(nullptr, 27, MES_WARNING, "Unrecognised STATE CHANGE signal sent");
    return false;
}

namespace {

// The drawable part of a record. A cast across the record's classes is
// asked for every object drawn and takes a climb through the type
// information each time; where the part lies is the same for every record
// of a class, so it is found once a class.
g2d_drawable* drawable_part(Zor_value* record)
{
    // Must come before typeid, which throws when it is applied to a dereferenced null pointer of a
    // polymorphic class.
    if (record == nullptr)
        return nullptr;
    struct Place {
        const std::type_info* type;
        std::ptrdiff_t offset;  // bytes from the record, or none
        bool found;
    };
    static std::vector<Place> places;
    // Dereferencing gives the record's actual class, not Zor_value, and the offset holds for that
    // class alone.
    const std::type_info* type = &typeid(*record);
    auto* base = reinterpret_cast<char*>(record);
    for (const Place& p : places)
        if (p.type == type)
            return p.found ? reinterpret_cast<g2d_drawable*>(base + p.offset) : nullptr;
    g2d_drawable* drawable = dynamic_cast<g2d_drawable*>(record);
    // Failures are stored too, so a class without a drawable part is cast just once. The separate
    // found mark is needed because offset 0 is a valid place. If a record at 1000 has its part at
    // 1016, the offset 16 is kept, and a later record of that class at 5000 yields 5016.
    places.push_back({type, drawable != nullptr ? reinterpret_cast<char*>(drawable) - base : 0, drawable != nullptr});
    return drawable;
}

}  // namespace

zor_boolean d2con_common_object_event(Zor_object*, Zor_value* record, zor_node_rec* node, void* data)
{
    if (node == &n_basic_x_3d_viewport || node == &n_d2con_d2_multi_purpose_transfer_2d_3d)
        return true;
    if (node == &n_d2con_d2_multi_purpose_get_drawable) {
        g2d_drawable* drawable = drawable_part(record);
        // The pointer is stored even when it is null, so the caller's variable is overwritten in
        // the false case as well.
        if (data != nullptr)
            *static_cast<g2d_drawable**>(data) = drawable;
        return drawable != nullptr;
    }
    if (node == &n_basic_basic_multi_purpos_duplicate) {
        // A 16-bit query and the answer byte after it.
        struct Query {
            int16_t code;
            uint8_t answer;
        };
        auto* query = static_cast<Query*>(data);
        // Unlike the other events here, this one needs data: null, or a code other than 1, counts
        // as not answered.
        if (query == nullptr || query->code != 1)
            return false;
        query->answer = 1;
        return true;
    }
    return false;
}

// The two events run in opposite directions: the first writes the event's colour into the
// drawable, the second copies the drawable's colour out. With null data nothing is moved, yet the
// event counts as answered.
bool d2con_colour_event(g2d_drawable& drawable, zor_node_rec* node, void* data)
{
    if (d2con_is_event(node, "inrect_color")) {
        if (data != nullptr)
            drawable.color = static_cast<const D2con_color_event*>(data)->color;
        return true;
    }
    if (d2con_is_event(node, "color")) {
        if (data != nullptr)
            static_cast<D2con_color_event*>(data)->color = drawable.color;
        return true;
    }
    return false;
}

bool d2con_z_level_event(zor_node_rec* node, void* data, Zor_object* z_object, zor_node_rec* z_node)
{
    if (node == &n_d2con_d2) {
        // True does not promise a depth, since the z object handed over may be null.
        if (data != nullptr)
            *static_cast<Zor_object**>(data) = z_object;
        return true;
    }
    if (node == &n_d2con_d2_multi_purpose_z_prop_node) {
        if (data != nullptr)
            *static_cast<zor_node_rec**>(data) = z_node;
        return true;
    }
    return false;
}

// The main type is compared by identity, so it has to be one of the listed nodes itself. The new
// record is kept nowhere here and belongs to the caller.
Zor_value* d2con_set_value(Zor_object* object)
{
    zor_node_rec* type = object != nullptr ? object->get_main_type() : nullptr;
    if (type == &n_d2con_point)
        return new D2con_point_rec;
    if (type == &n_d2con_line)
        return new D2con_line_rec;
    if (type == &n_d2con_circle)
        return new D2con_cir_rec;
    if (type == &n_d2con_world)
        return new D2con_world_rec;
    if (type == &n_d2con_ellips)
        return new D2con_ellips_rec;
    if (type == &n_d2con_spline)
        return new D2con_spline_rec;
    if (type == &n_d2con_vector)
        return new D2con_copy_rec;
    if (type == &n_d2con_contour)
        return new D2con_contour_rec;
    if (type == &n_d2con_plane)
        return new D2con_plane_rec;
    // A null object arrives here too, because its type was taken as null; after the error the
    // caller gets null.
    const std::string text =
        std::string("illegal case in function d2con_set_value (") + (type != nullptr ? type->name : "") + ")";
    fau_severe_error(text.c_str());
    return nullptr;
}
