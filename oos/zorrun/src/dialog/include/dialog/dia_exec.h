#pragma once

// Temporary local actions: copies of an action made in its basket, executed
// with the journal off so that the user sees what a construction would give
// before it is committed, and taken away again afterwards without a trace.
// The solution selector tries its candidates on such copies, and the exec
// cursor evaluates them live under the pointer.
//
// While a copy is executed, dia_sor_get_execcursor_action names it and
// dia_sor_get_execcursor_original_action the action it copies, so that
// module code can tell a preview from a real execution. A copy whose node
// has att_action_pre_action is recorded in glob_zor_heap (under the copy
// and the two keys below, with the copied action as data) from its PRE_ACTION
// until its POST_ACTION at freeing.

#include "dbm/dbm_defs.h"
#include "runtime/mes.h"

class Zor_group_rec;

// The check that an action's parameters are set before a preview: every
// parameter must be set or be `par`; with att_par_execcursor, att_par_draft
// and att_par_force_execcursor together on `par` the parameters after it do
// not count.
struct are_pars_set_client_data_rec {
    zor_boolean ok = true;
    Zor_par* par = nullptr;
    zor_boolean only_remaining_empty_par = false;
    // Internal: the walk has passed `par` and stops.
    zor_boolean stopped = false;

    void set_par(Zor_par* p) { par = p; }
    zor_boolean is_par_set() const { return par != nullptr; }
};
// The parameter visit of the check (data: the record).
void dia_sor_are_pars_set(Zor_par* par, void* record);
// Walks the action's parameters with the record; answers its `ok`.
zor_boolean dia_sor_check_pars_set(Zor_action* action, are_pars_set_client_data_rec* record);

// Previews are no operations of the model and their messages are not the
// user's business: the journal and the message output are switched off for
// a scope and put back on every way out.
class Dia_journal_off {
public:
    Dia_journal_off();
    ~Dia_journal_off();
    Dia_journal_off(const Dia_journal_off&) = delete;
    Dia_journal_off& operator=(const Dia_journal_off&) = delete;

private:
    zor_boolean was_on_;
};
class Dia_messages_off {
public:
    Dia_messages_off();
    ~Dia_messages_off();
    Dia_messages_off(const Dia_messages_off&) = delete;
    Dia_messages_off& operator=(const Dia_messages_off&) = delete;

private:
    message_visualiser saved_ = nullptr;
};

extern const int dia_sor_execcursor_heap_key2;
extern const int dia_sor_execcursor_heap_key3;

Zor_action* dia_sor_get_execcursor_action();
void dia_sor_set_execcursor_action(Zor_action* action);
// None (and the remembered original cleared) while no copy runs.
Zor_action* dia_sor_get_execcursor_original_action();

// A temporary action of the same node in the same basket (its PRE_ACTION
// run), and its freeing (POST_ACTION first).
Zor_action* dia_sor_dbm_create_temporary_action(Zor_action* action);
void dia_sor_dbm_free_action(Zor_action* act, zor_boolean result_too, zor_boolean effects_too);

// A temporary copy of `action`: the result's properties and the parameter
// list copied in; `*par` (a parameter of `action`) becomes its counterpart
// in the copy, and `*value` that counterpart's value. An unset enumeration
// counterpart gets the first field that is not implicit; `obj_group` asks
// for temporary objects in the unset parameters from the first one with
// att_par_force_execcursor on; `obj` goes into an object counterpart. With
// `close_the_action_too` the copy is executed at once. None when no copy
// could be made.
struct dia_sor_execcursor_cl_rec;
Zor_action* dia_sor_local_copy_action(Zor_action* action, Zor_par** par, Zor_value** value, Zor_object* obj,
                                      Zor_group_rec* obj_group, zor_boolean go_on_if_close_failed,
                                      zor_boolean close_the_action_too, dia_sor_execcursor_cl_rec* client_data);
// Executes a temporary (or live) action with the journal off: a first close
// for one never executed, an evaluation otherwise. A failure of an action
// that is still evaluated answers `go_on_if_close_failed`.
zor_boolean dia_sor_close_local_action(Zor_action* act, zor_boolean go_on_if_close_failed,
                                       dia_sor_execcursor_cl_rec* client_data);
// Takes a copy's graphics away, frees it with its products and redraws the
// objects it manipulated.
void dia_sor_restore_after_local_action(Zor_action* local_action, zor_boolean action_was_closed);

// Victims: the objects a manipulating action changes through its
// parameters with att_par_victim.
// Sets `new_obj` into the parameter in place of `old_obj`, taking the new
// one as a victim and giving the old one back.
void dia_sor_exchange_obj_par(Zor_action* act, Zor_par* par, Zor_object* old_obj, Zor_object* new_obj,
                              const Dbm_reason* reason);
// Nothing unless the object exists and the parameter is a victim one;
// taking (uneval_not_show) un-evaluates its graphics and the object, giving
// back re-evaluates and redraws it.
void dia_sor_process_if_victim(Zor_object* obj, Zor_par* parameter, zor_boolean uneval_not_show,
                               const Dbm_reason* reason);
// The object of the action's only victim parameter; none for none or several.
Zor_object* dia_sor_only_one_victim(Zor_action* act);
// Un-evaluates the action, and with `result` its result (or its only
// victim when it has none).
void dia_sor_uneval(Zor_action* action, zor_boolean result);
// Un-evaluates the graphics of the action's victims with their families,
// and the families without their manipulators.
void dia_gra_uneval_victims(Zor_action* act);

// ---- the exec cursor -----------------------------------------------------------------
//
// While a parameter is asked in a viewport, the exec cursor tries what is
// under the pointer as the parameter and executes the action live: a
// temporary copy while the action is created (or when the parameter forces
// one), the action itself while it is edited. Everything is put back at the
// termination; only the final pick is the dialog's.

#include "dialog/dia_show.h"

#include "frame/win_events.h"
#include "pcl/pcl_hooks.h"

#include <memory>

class Zor_viewport_window;

// The last three picks under the cursor, used as a ring (entry 0, then 2,
// then 1): a position examined again gives the same object and verdict.
struct save_pick {
    zor_boolean is_no_son_of = false; // the object may be used for the parameter
    zor_viewport_coord p_release;
    Zor_object* selected_obj = nullptr;
    save_pick* next = nullptr;
};
struct save_n_picks {
    save_pick entries[3];
    save_pick* add_here = nullptr;

    save_n_picks();
    // Forgets the three (none matches any more); the next goes to entry 0.
    void reset();
    void add(const zor_viewport_coord& at, Zor_object* object, zor_boolean allowed);
    // The entry of exactly this position and viewport, or none.
    const save_pick* find(const zor_viewport_coord& at) const;
};
save_n_picks& dia_sor_saved_picks();

// One installed exec cursor; the parameter cursor control makes it, fills
// the first fields and the four saved routines, and frees it.
struct dia_sor_execcursor_cl_rec {
    unsigned is_par_of_action = 0; // bit 0
    Zor_object* object = nullptr;
    Zor_action* action = nullptr;
    Zor_par* par = nullptr;
    zor_fref_cursor_routine drag_cursor = nullptr;
    void* drag_client_data = nullptr;
    zor_fref_cursor_routine move_cursor = nullptr;
    void* move_client_data = nullptr;
    zor_boolean after_move = false;
    Zor_action* local_action = nullptr;
    Zor_par* local_par = nullptr;
    std::unique_ptr<Zor_par> old_par; // a copy of par at the initialisation
    Zor_object* local_result = nullptr;
    zor_boolean ok = false;
    zor_boolean own_cursor = false;
    zor_boolean action_was_closed = false;
    zor_boolean result_has_to_be_restored = false;
    zor_boolean was_deleted = false;
    zor_boolean from_create = false;
    Zor_object* draft_object = nullptr;
    Zor_group_rec* obj_group = nullptr;
    Zor_action* local_action_for_draft = nullptr;
    which_objects_or_objvals local_woo_for_draft;
    Zor_value* save_value = nullptr;
    zor_node_rec* save_enum = nullptr;
    Zor_viewport_window* cvp = nullptr;
    const Dbm_reason* reason_to_use = nullptr;
    zor_boolean icon_cursor = false;
    zor_boolean dia_show_remove = false;
    Zor_group_rec* modif_layer_group[10] = {};
    // The last call drew the live result, at this position: an erase there
    // finds the model as that position makes it.
    zor_boolean drawn = false;
    zor_viewport_coord drawn_at;

    dia_sor_execcursor_cl_rec() = default;
    ~dia_sor_execcursor_cl_rec();
    dia_sor_execcursor_cl_rec(const dia_sor_execcursor_cl_rec&) = delete;
    dia_sor_execcursor_cl_rec& operator=(const dia_sor_execcursor_cl_rec&) = delete;
};

// Initialises (pre) or terminates the exec cursor for the viewport. After
// the initialisation `ok` tells whether it can run.
void dia_sor_execcursor_par_init(dia_sor_execcursor_cl_rec* cursor_cl, Zor_viewport_window* vp, zor_boolean pre);
// The cursor routines (client data: the record): the live execution on
// every draw and erase, and the plain move routine; both end in the routines
// that were in force before.
void dia_sor_execcursor_par(Display* display, Window window, GC gc, zor_dreal x, zor_dreal y, void* client_data);
void dia_sor_movecursor_par(Display* display, Window window, GC gc, zor_dreal x, zor_dreal y, void* client_data);
