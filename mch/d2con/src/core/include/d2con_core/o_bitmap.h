#pragma once

// Objects of the node "bitmap": a raster image placed in a world, held in
// their D2con_bitmap_rec. The record is written to the model file with the
// object: it carries the image as read, which the action does not read
// again while its file name stays the same.
//
// Properties: "z" (the z level, a length object) and "options" (a
// D2con_bitmap_opt copied into and out of the record). A bitmap counts as
// an area in the drawing order and is picked by the centre of its frame.

#include "d2con_core/o_object.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_values/s_bitmap_draw.h"
#include "d2con_values/v_bitmap_rec.h"

class D2con_bitmap : public D2con_record_object<D2con_bitmap_rec, &n_d2con_bitmap, &n_d2con_bitmap_geo> {
public:
    D2con_bitmap(Zor_basket_rec* basket, Zor_action* creator, uint32_t unique_nr, Zor_id* id, zor_node_rec* type);
    Zor_value* GET_OBJVAL(zor_node_rec* objval_node) override;
    // No signal changes a bitmap; unknown ones are reported.
    void STATE_CHANGE(int signal) override { (void)d2con_known_state_change(signal); }
    void CHECK_PROPERTY(zor_node_rec* node, Zor_object* content, const Dbm_reason* reason, zor_boolean& ok) override;
    void CHECK_PROPERTY(zor_node_rec* node, Zor_value* content, const Dbm_reason* reason, zor_boolean& ok) override;
    void CHECK_PROPERTY(zor_node_rec* node, zor_node_rec* field, const Dbm_reason* reason, zor_boolean& ok) override;
    void SET_PROPERTY(zor_node_rec* node, Zor_object* content) override;
    void SET_PROPERTY(zor_node_rec* node, Zor_value* content) override;
    // A bitmap has no enumeration property.
    void SET_PROPERTY(zor_node_rec*, zor_node_rec*) override {}
    zor_boolean GET_PROPERTY(zor_node_rec* node, Zor_object*& content) override;
    zor_boolean GET_PROPERTY(zor_node_rec* node, Zor_value* content) override;
    zor_boolean GET_PROPERTY(zor_node_rec*, zor_node_rec*&) override { return false; }
    zor_boolean IS_PROPERTY_SET(zor_node_rec* node) override;
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;

    D2con_bitmap_rec* access_geo(Zor_key& key) { return access(key); }
    void update_geo(Zor_key& key, zor_boolean record_edit) { update(key, record_edit); }
};

// The pick distance of a bitmap: from the pick position (in the view's
// coordinates) to the centre of its frame, in view units; 1e300 for a
// bitmap that is not evaluated, hidden or in a hidden world.
double d2con_bitmap_distance(D2con_bitmap* bitmap, double view_x, double view_y);
// Whether the bitmap lies in the window rectangle of the two corners: the
// window box of its origin and opposite corner (so that a frame of negative
// width or height is tested the same way) inside the rectangle. False for a
// bitmap that is not picked (see above).
bool d2con_bitmap_in_rectangle(D2con_bitmap* bitmap, const D2con_to_window& to_window, const Point& first,
                               const Point& second);
