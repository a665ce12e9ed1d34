/*
 * Keeps the depth of a pattern instance as an object property, finds the member nearest to a
 * picked point, and turns positions of the pattern into copies. Both pick functions run the same
 * nearest search over the instance's record and read one shared pending selection, which narrows
 * the members they accept. Dissolving opens the record with a key, walks the positions, copies the
 * members at each one and closes the record with the same key.
 */
#include "d2con_core/o_graphinst.h"

#include "d2con_core/o_vector.h"
#include "d2con_core/s_graphinst_walk.h"
#include "services/copies/s_graphinst_copy.h"

#include "basic_core/s_display.h"
#include "dbm/zor_action.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"

D2con_graphinst::D2con_graphinst(Zor_basket_rec* basket, Zor_action* creator, uint32_t unique_nr, Zor_id* id,
                                 zor_node_rec* type)
    : D2con_record_object(basket, creator, unique_nr, id, type)
{
    set_flag(flag_write_value, true);
}

void inr_gi_delete_signal() {}

void D2con_graphinst::STATE_CHANGE(int signal)
{
    if (!d2con_known_state_change(signal))
        return;
    if (signal == delete_signal)
        inr_gi_delete_signal();
}

void D2con_graphinst::CHECK_PROPERTY(zor_node_rec*, Zor_object*, const Dbm_reason*, zor_boolean& ok) { ok = true; }
void D2con_graphinst::CHECK_PROPERTY(zor_node_rec*, Zor_value*, const Dbm_reason*, zor_boolean& ok) { ok = true; }
void D2con_graphinst::CHECK_PROPERTY(zor_node_rec*, zor_node_rec*, const Dbm_reason*, zor_boolean& ok) { ok = true; }

void D2con_graphinst::SET_PROPERTY(zor_node_rec* node, Zor_object* content)
{
    if (node == &n_d2con_graphinst_z)
        record()->z_object = content;
}

// The depth is the instance's only property.
void D2con_graphinst::SET_PROPERTY(zor_node_rec*, Zor_value*) {}
void D2con_graphinst::SET_PROPERTY(zor_node_rec*, zor_node_rec*) {}
zor_boolean D2con_graphinst::GET_PROPERTY(zor_node_rec*, Zor_value*) { return false; }
zor_boolean D2con_graphinst::GET_PROPERTY(zor_node_rec*, zor_node_rec*&) { return false; }

// True says that the node is the depth, not that a depth exists: content may come back null, and
// IS_PROPERTY_SET tells the two cases apart. For another node content is left as it was.
zor_boolean D2con_graphinst::GET_PROPERTY(zor_node_rec* node, Zor_object*& content)
{
    if (node != &n_d2con_graphinst_z)
        return false;
    content = record()->z_object;
    return true;
}

zor_boolean D2con_graphinst::IS_PROPERTY_SET(zor_node_rec* node)
{
    return node == &n_d2con_graphinst_z && record()->z_object != nullptr;
}

zor_boolean D2con_graphinst::handle_node_event(zor_node_rec* node, void* data)
{
    D2con_graphinst_rec& r = *record();
    // The depth queries come first, and the colour events see just what those leave unanswered.
    // The record itself serves as the drawable whose colour is read or set.
    if (d2con_z_level_event(node, data, r.z_object, &n_d2con_graphinst_z))
        return true;
    return d2con_colour_event(r, node, data);
}

// ---- picking -----------------------------------------------------------------------------------

zor_node_rec*& d2con_sel_in_gi_pending()
{
    // Handed out by reference, so a caller starts or ends a selection by assigning to it. Null
    // means that none is pending, and the value outlives the call.
    static zor_node_rec* pending = nullptr;
    return pending;
}

bool d2con_gi_parameter_takes(const zor_node_rec* parameter, Zor_object* member)
{
    if (parameter == nullptr || member == nullptr)
        return false;
    // A reference parameter with no type below it takes no member.
    if (parameter->typ == appl_ref_object_of_par)
        return parameter->down != nullptr && member->is_of_type(parameter->down);
    if (parameter->typ != appl_alt_of_par)
        return false;
    // Alternatives hang below each other, and the parameters of one hang to the right of its
    // header, which is not itself tested. With a circle under the first header and a line under
    // the second, a line member fails in the first row and is accepted in the second.
    for (const zor_node_rec* header = parameter->down; header != nullptr; header = header->down)
        for (const zor_node_rec* p = header->right; p != nullptr; p = p->right)
            if (p->typ == appl_ref_object_of_par && p->down != nullptr && member->is_of_type(p->down))
                return true;
    return false;
}

// The instance must not be null here, unlike in nearest_member; DISTANCE checks it before calling.
D2con_gi_nearest d2con_graphinst_pick(D2con_graphinst* instance, const zor_pick_coord& at, double aperture)
{
    const zor_node_rec* pending = d2con_sel_in_gi_pending();
    D2con_gi_nearest best = d2con_graphinst_nearest(
        *instance->record(), [&](Zor_object* member) { return basic_distance(member, at, aperture, nullptr); },
        [&](Zor_object* member) { return pending == nullptr || d2con_gi_parameter_takes(pending, member); });
    // Only a pending selection names the member it found.
    if (pending == nullptr)
        best.member = nullptr;
    return best;
}

Zor_object* D2con_graphinst::nearest_member(D2con_graphinst* instance, const zor_pick_coord& at, D2con_gi_el_id* id)
{
    *id = d2con_no_position;
    if (instance == nullptr)
        return nullptr;
    const zor_node_rec* pending = d2con_sel_in_gi_pending();
    // The limit of 1e300 stands for no aperture, so a member far from the click still counts. The
    // same number marks the case where nothing was hit.
    const D2con_gi_nearest best = d2con_graphinst_nearest(
        *instance->record(), [&](Zor_object* member) { return basic_distance(member, at, 1e300, nullptr); },
        [&](Zor_object* member) { return pending == nullptr || d2con_gi_parameter_takes(pending, member); });
    // Nothing drawn near the click: no position.
    if (best.member == nullptr || best.distance >= 1e300)
        return nullptr;
    *id = best.id;
    return best.member;
}

// ---- dissolving ------------------------------------------------------------------------------------

void D2con_graphinst::dissolve_positions(D2con_graphinst* instance, Zor_action* action)
{
    if (instance == nullptr || action == nullptr)
        return;
    Zor_key key;
    D2con_graphinst_rec* r = instance->access_geo(key);
    const bool any = r->valued_count > 0;
    D2con_gi_copier copier(action, r->world);
    if (any) {
        // The list is taken once, before copying starts, and serves every visited position: 3
        // members at 4 positions give 12 calls of copy.
        const std::vector<Zor_object*> members = r->member_list();
        d2con_graphinst_walk(*r, GDGMatrix::identity(), D2con_gi_visit::dissolved_by,
                             static_cast<int32_t>(action->get_unique_nr()),
                             [&](const D2con_gi_el_id&, const GDGMatrix& m) {
                                 for (Zor_object* member : members)
                                     copier.copy(member, m);
                                 return true;
                             });
    }
    // Reached with or without copies, because access_geo has already opened the record under this
    // key.
    instance->update_geo(key, false);
}
