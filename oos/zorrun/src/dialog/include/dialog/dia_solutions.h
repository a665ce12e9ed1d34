#pragma once

// The selector of parameter solutions. A parameter whose node has
// att_par_selector has several possible values for the same other inputs
// (the solutions of a construction): the dialog tries each one, shows the
// valid ones highlighted in turn (toggle_event shows the next, after the
// last the first again) and takes the one shown on select_event. While
// creating, the trials run on a temporary copy of the action; while
// editing, on the action itself. A node with att_par_expl_selector takes an
// explicit pick position instead, which the parameter's SELECT interprets.

#include "dbm/dbm_defs.h"

#include <X11/Xlib.h>

#include <unordered_set>

class Zor_window;

// The candidates: copies of the parameter, each holding one value, linked
// through the parameters' own next link; the list owns them.
class Zor_value_par_list {
public:
    Zor_value_par_list() = default;
    ~Zor_value_par_list();
    Zor_value_par_list(const Zor_value_par_list&) = delete;
    Zor_value_par_list& operator=(const Zor_value_par_list&) = delete;

    // Appends a new parameter of par's node holding a copy of v.
    void store(Zor_par* par, Zor_value* v);
    Zor_par* first() { return get_next(nullptr); }
    // The valid element after `actual` (the first for none), wrapping to the
    // start; none when no element is valid.
    Zor_par* get_next(Zor_par* actual);
    // Marks the last element stored as failed when `ok` is false.
    void last_ok(zor_boolean ok);
    zor_boolean is_valid(const Zor_par* element) const { return failed_.count(element) == 0; }

    Zor_par* first_el = nullptr;
    Zor_par* last_el = nullptr;

private:
    std::unordered_set<const Zor_par*> failed_;
};

struct selector_list_client_data_rec {
    Zor_value_par_list* list = nullptr;
    zor_boolean at_least_one_valid_solution = false;
    Zor_par* par = nullptr;
    Zor_action* action = nullptr;
};

// The value of selector parameter `par` of `action`; `act_ok` is cleared
// when editing finds no valid solution. True when a value was chosen or
// nothing had to be chosen.
zor_boolean dia_sor_edit_selector(Zor_action* action, Zor_par* par, zor_boolean from_create, zor_boolean* act_ok);
// The choosing loop on `action` (a temporary copy while creating): `value`
// is the parameter's current value, `save_value` receives the chosen one.
// True when one was taken (or, creating, when there was nothing to take).
zor_boolean dia_sor_edit_selector_dialog(Zor_action* action, Zor_par* par, Zor_value* value, Zor_value* save_value,
                                         zor_boolean from_create, zor_boolean* act_ok);
// Explicit selector: one select click's release position stored at the
// parameter, then the parameter's SELECT; true when a position was stored.
zor_boolean dia_sor_edit_expl_selector_dialog(Zor_action* action, Zor_par* par);
zor_boolean dia_sor_get_pick_and_store_at_par(Zor_par* par);
// Every object parameter is set, and each whose object type has
// att_object_selectable has a stored pick position.
zor_boolean dia_sor_all_selectable_pars_picked(Zor_action* action);
// Shows one solution: the family erased, the value (when given) put into
// the parameter, the family evaluated and drawn again, highlighted when
// asked.
void visualise_value_possibility(Zor_action* actual_act, Zor_par* p, Zor_value* value, zor_boolean highlight);
// The cursor-stack routine while the selector waits: the question arrow in
// the viewport's highlight colour.
void selector_cursor(Zor_window* window, GC gc, void** move, void** drag, void** move_data, void** drag_data,
                     zor_boolean start, void* user_data);
