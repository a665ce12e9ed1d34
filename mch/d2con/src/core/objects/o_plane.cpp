/*
 * Gives a plane its three properties, depth, fill colour and fill style, and answers the queries
 * sent to it. The depth is a reference to another object, while colour and style are copied
 * between the record and value objects supplied by the caller. Those value objects are checked by
 * class at run time, and one of the wrong class changes nothing. Events go to the trimming code
 * first and to the shared object events last.
 */
#include "d2con_core/o_plane.h"
#include "services/trims/s_cut_contour.h"

#include "d2con_core/s_globals.h"

#include "basic_records/v_color.h"
#include "basic_schema/basic_nodes_enums.h"
#include "dbm/zor_node.h"

D2con_plane::D2con_plane(Zor_basket_rec* basket, Zor_action* creator, uint32_t unique_nr, Zor_id* id,
                         zor_node_rec* type)
    : D2con_record_object(basket, creator, unique_nr, id, type)
{
    set_flag(flag_write_value, true);
}

void D2con_plane::STATE_CHANGE(int signal)
{
    if (!d2con_known_state_change(signal))
        return;
    // A depth set earlier survives the defaults; just a missing one is filled with the zero
    // length.
    if (signal == default_props_signal && record()->z_object == nullptr)
        set_object_property(d2con_get_zero_length(), &n_d2con_plane_z);
}

void D2con_plane::CHECK_PROPERTY(zor_node_rec*, Zor_object*, const Dbm_reason*, zor_boolean& ok) { ok = true; }
void D2con_plane::CHECK_PROPERTY(zor_node_rec*, Zor_value*, const Dbm_reason*, zor_boolean& ok) { ok = true; }
void D2con_plane::CHECK_PROPERTY(zor_node_rec*, zor_node_rec*, const Dbm_reason*, zor_boolean& ok) { ok = true; }

void D2con_plane::SET_PROPERTY(zor_node_rec* node, Zor_object* content)
{
    if (node == &n_d2con_plane_z)
        record()->z_object = content;
}

void D2con_plane::SET_PROPERTY(zor_node_rec* node, Zor_value* content)
{
    if (node == &n_d2con_plane_fill_color) {
        // Content that is null or of another class fails the cast, and the stored colour stays. No
        // error is reported.
        if (const auto* colour = dynamic_cast<const Basic_color*>(content))
            record()->fill_color = colour->data;
    } else if (node == &n_d2con_plane_fill) {
        if (const auto* fill = dynamic_cast<const D23bs_fillstyle_rec*>(content))
            record()->fill_style.COPY(fill, 0);
    }
}

// A plane has no enumeration properties.
void D2con_plane::SET_PROPERTY(zor_node_rec*, zor_node_rec*) {}
zor_boolean D2con_plane::GET_PROPERTY(zor_node_rec*, zor_node_rec*&) { return false; }

zor_boolean D2con_plane::GET_PROPERTY(zor_node_rec* node, Zor_object*& content)
{
    if (node != &n_d2con_plane_z)
        return false;
    // Null is a possible result together with true; IS_PROPERTY_SET tells whether a depth exists.
    content = record()->z_object;
    return true;
}

zor_boolean D2con_plane::GET_PROPERTY(zor_node_rec* node, Zor_value* content)
{
    if (node == &n_d2con_plane_fill_color) {
        auto* colour = dynamic_cast<Basic_color*>(content);
        if (colour != nullptr)
            colour->data = record()->fill_color;
        // The result tells whether the caller's object could take the colour, so a wrong class
        // gives false although the node is known.
        return colour != nullptr;
    }
    if (node == &n_d2con_plane_fill) {
        auto* fill = dynamic_cast<D23bs_fillstyle_rec*>(content);
        if (fill != nullptr)
            fill->COPY(&record()->fill_style, 0);
        return fill != nullptr;
    }
    return false;
}

zor_boolean D2con_plane::IS_PROPERTY_SET(zor_node_rec* node)
{
    if (node == &n_d2con_plane_z)
        return record()->z_object != nullptr;
    // Both live inside the record and are reported as set whatever they hold, an undefined colour
    // included.
    return node == &n_d2con_plane_fill_color || node == &n_d2con_plane_fill;
}

zor_boolean D2con_plane::handle_node_event(zor_node_rec* node, void* data)
{
    // Trimming gets the first say; an event it answers never reaches the property and depth
    // handling below.
    if (d2con_plane_cut_event(this, node, data))
        return true;
    D2con_plane_rec& plane = *record();
    if (node == &n_basic_basic_multi_purpos_no_uneval) {
        auto* property = static_cast<zor_node_rec*>(data);
        return property == &n_d2con_plane_z || property == &n_d2con_plane_fill || property == &n_d2con_plane_fill_color;
    }
    if (d2con_z_level_event(node, data, plane.z_object, &n_d2con_plane_z))
        return true;
    // Answered by the return value alone, with data left unread. A line returns false for the
    // plane node, which is how the two are told apart.
    if (node == &n_d2con_plane || node == &n_d2con_plane_z)
        return true;
    if (d2con_is_event(node, "box")) {
        // The box is copied out as stored in the record, not computed here.
        if (data != nullptr)
            *static_cast<boxing_rec*>(data) = plane.box;
        return true;
    }
    return d2con_common_object_event(this, &plane, node, data);
}
