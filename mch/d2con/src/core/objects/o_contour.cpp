/*
 * Manages the level property of a contour, its length and its answers to node events. The level
 * object is the only property; the value and enumeration variants accept nothing and return
 * nothing. Events go to the cut handler first, then to the contour's own answers, and finally to
 * the common object handler.
 */
#include "d2con_core/o_contour.h"
#include "services/trims/s_cut_contour.h"

#include "d2con_core/s_globals.h"

#include "d23bs_schema/d23bs_nodes_actions_other.h"

#include "basic_schema/basic_nodes_enums.h"
#include "dbm/zor_node.h"
#include "gdglib/gdg_curve.h"

#include <cstring>

D2con_contour::D2con_contour(Zor_basket_rec* basket, Zor_action* creator, uint32_t unique_nr, Zor_id* id,
                             zor_node_rec* type)
    : D2con_record_object(basket, creator, unique_nr, id, type)
{
    set_flag(flag_write_value, true);
}

void D2con_contour::STATE_CHANGE(int signal)
{
    if (!d2con_known_state_change(signal))
        return;
    // A contour without a level gets the shared zero length by default. A level that is already
    // set is kept.
    if (signal == default_props_signal && record()->z_object == nullptr)
        set_object_property(d2con_get_zero_length(), &n_d2con_contour_z);
}

// The checks accept any content; the setters decide what is stored.
void D2con_contour::CHECK_PROPERTY(zor_node_rec*, Zor_object*, const Dbm_reason*, zor_boolean& ok) { ok = true; }
void D2con_contour::CHECK_PROPERTY(zor_node_rec*, Zor_value*, const Dbm_reason*, zor_boolean& ok) { ok = true; }
void D2con_contour::CHECK_PROPERTY(zor_node_rec*, zor_node_rec*, const Dbm_reason*, zor_boolean& ok) { ok = true; }

void D2con_contour::SET_PROPERTY(zor_node_rec* node, Zor_object* content)
{
    if (node == &n_d2con_contour_z)
        record()->z_object = content;
}

// A contour has no value or enumeration properties.
void D2con_contour::SET_PROPERTY(zor_node_rec*, Zor_value*) {}
void D2con_contour::SET_PROPERTY(zor_node_rec*, zor_node_rec*) {}
zor_boolean D2con_contour::GET_PROPERTY(zor_node_rec*, Zor_value*) { return false; }
zor_boolean D2con_contour::GET_PROPERTY(zor_node_rec*, zor_node_rec*&) { return false; }

zor_boolean D2con_contour::GET_PROPERTY(zor_node_rec* node, Zor_object*& content)
{
    if (node != &n_d2con_contour_z)
        return false;
    content = record()->z_object;
    return true;
}

zor_boolean D2con_contour::IS_PROPERTY_SET(zor_node_rec* node)
{
    return node == &n_d2con_contour_z && record()->z_object != nullptr;
}

// Adds up the lengths of the linked parts, so parts of 3, 4 and 5 give 12. A contour without parts
// has length 0.
double d2con_contour_length(const contour_rec& contour)
{
    double length = 0.0;
    for (const contourpart_rec* p = contour.first_part; p != nullptr; p = p->nxt) {
        GDGCurve curve = p->make_GDGCurve();
        // An empty curve adds nothing and is not asked for its length.
        if (curve.count > 0)
            length += curve.length();
        // Each curve made in the loop is released here, the empty ones too.
        GDGCurveDestruct(&curve);
    }
    return length;
}

zor_boolean D2con_contour::handle_node_event(zor_node_rec* node, void* data)
{
    if (d2con_contour_cut_event(this, node, data))
        return true;
    D2con_contour_rec& contour = *record();
    // Data is the property node itself and is compared, not read through.
    if (node == &n_basic_basic_multi_purpos_no_uneval)
        return static_cast<zor_node_rec*>(data) == &n_d2con_contour_z;
    if (d2con_z_level_event(node, data, contour.z_object, &n_d2con_contour_z))
        return true;
    if (node == &n_d23bs_iterate_setl) {
        if (data != nullptr)
            *static_cast<double*>(data) = d2con_contour_length(contour);
        return true;
    }
    // Reached only if the level handler above did not accept the event.
    if (node == &n_d2con_contour_z)
        return true;
    if (d2con_is_event(node, "box")) {
        // The box is copied out, so the caller's later changes do not reach the record.
        if (data != nullptr)
            *static_cast<boxing_rec*>(data) = contour.box;
        return true;
    }
    return d2con_common_object_event(this, &contour, node, data);
}
