#pragma once

// Objects of the node "graphinst": a graphical instance, which shows its
// member objects again at every position of a pattern without copies of
// them (see D2con_graphinst_rec), with the depth object "z". Every
// instance's record is written to the model file.
//
// The pattern is walked position by position (s_graphinst_walk.h); the
// drawing, the picking and the rectangle test measure the members under
// the module's instance transformation, which holds the position's matrix
// while the walk stands there and is restored afterwards.

#include "d2con_core/d2con_glue.h"
#include "d2con_core/o_object.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_core/s_graphinst_walk.h"
#include "d2con_values/v_graphinst_rec.h"

#include "runtime/zor_pick_coord.h"

class Zor_viewport_window;

class D2con_graphinst
    : public D2con_record_object<D2con_graphinst_rec, &n_d2con_graphinst, &n_d2con_graphinst_geo> {
public:
    D2con_graphinst(Zor_basket_rec* basket, Zor_action* creator, uint32_t unique_nr, Zor_id* id,
                    zor_node_rec* type);
    Zor_value* GET_OBJVAL(zor_node_rec* objval_node) override;
    void STATE_CHANGE(int signal) override;
    void CHECK_PROPERTY(zor_node_rec* node, Zor_object* content, const Dbm_reason* reason, zor_boolean& ok) override;
    void CHECK_PROPERTY(zor_node_rec* node, Zor_value* content, const Dbm_reason* reason, zor_boolean& ok) override;
    void CHECK_PROPERTY(zor_node_rec* node, zor_node_rec* field, const Dbm_reason* reason, zor_boolean& ok) override;
    void SET_PROPERTY(zor_node_rec* node, Zor_object* content) override;
    void SET_PROPERTY(zor_node_rec* node, Zor_value* content) override;
    void SET_PROPERTY(zor_node_rec* node, zor_node_rec* field) override;
    zor_boolean GET_PROPERTY(zor_node_rec* node, Zor_object*& content) override;
    zor_boolean GET_PROPERTY(zor_node_rec* node, Zor_value* content) override;
    zor_boolean GET_PROPERTY(zor_node_rec* node, zor_node_rec*& field) override;
    zor_boolean IS_PROPERTY_SET(zor_node_rec* node) override;
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;

    D2con_graphinst_rec* access_geo(Zor_key& key) { return access(key); }
    void update_geo(Zor_key& key, zor_boolean record_edit) { update(key, record_edit); }

    // Draws the members at every free position of the pattern under that
    // position's instance transformation, through `draw`: last member first
    // in descending order. After each position the members whose style has
    // a second style are drawn again, `second_style` called with true
    // before and false after. Outside the active basket the members take
    // the instance's colour, or else the colour of the user object whose
    // basket holds it; in the active basket they keep their own.
    void draw_pattern(bool descending, const std::function<void(Zor_object*)>& draw,
                      const std::function<void(bool)>& second_style);

    // The member nearest to a pick (its window position and the view's
    // position under it) and the id of its position; while a selection
    // inside graphical instances is pending only members that its
    // parameter takes count. No member (and seven -1) when none is shown
    // near enough to be measured.
    static Zor_object* nearest_member(D2con_graphinst* instance, const zor_pick_coord& at, D2con_gi_el_id* id);
    // Real copies of the members at each position that the action
    // dissolved (its number stands with the position in the dissolved
    // list): results of the action, transformed by the position's matrix.
    static void dissolve_positions(D2con_graphinst* instance, Zor_action* action);
};


// The parameter node that a pending selection inside graphical instances
// asks for (none when no such selection is pending).
zor_node_rec*& d2con_sel_in_gi_pending();
// Whether the parameter (an object parameter, or an alternative of object
// parameters) takes the member.
bool d2con_gi_parameter_takes(const zor_node_rec* parameter, Zor_object* member);
// The nearest member at a free position for a pick at `at`; the member is
// named only while a selection is pending.
D2con_gi_nearest d2con_graphinst_pick(D2con_graphinst* instance, const zor_pick_coord& at, double aperture);

// The hook of the instance's delete signal: an instance being deleted
// leaves nothing to clean up in the element selection.
void inr_gi_delete_signal();
