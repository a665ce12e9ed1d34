#pragma once

// The basic module's events that the selection dialogs understand, found
// by name among the first application's events (their nodes are the
// module's; the names never change).

#include "dbm/dbm_defs.h"

#include <array>

enum class Sel_ev : int {
    select, toggle, cancel, star_ok, acc, acc_name, name, attr, in_user, deselect,
    obj_rec, group_rec, add_object, remove_object, undo_del_obj, indirect, sin_mod, grp_mod,
    unsel, next, show_ancest, show_son, undo, layer_mvob, delete_all, undo_del_all,
    give_name, show_par, tab, shift_tab, previous, by_group, show_allson, group_cont,
    sons, ancest, objgr, object, base_obj, top_obj, sub_obj, undo_del_mul_obj_typ,
    count
};

// The nodes of every selection event, looked up once by the caller (the
// schema does not change while a dialog runs); a missing node is null.
struct Sel_events {
    std::array<zor_node_rec*, static_cast<int>(Sel_ev::count)> nodes{};
    Sel_events();
    zor_node_rec* operator[](Sel_ev e) const { return nodes[static_cast<int>(e)]; }
    zor_boolean is(const Zor_event* event, Sel_ev e) const;
    void add(Sel_ev e) const;
    void remove(Sel_ev e) const;
};

const char* dia_sel_event_name(Sel_ev e);
