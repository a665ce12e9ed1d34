#pragma once

// Showing what a dialog works on: the object being edited is highlighted
// (and kept in the highlighted-objects group) before it changes and drawn
// normally afterwards; parameters whose values the viewports can show are
// kept in the shown-parameter list and drawn by their node's show control;
// free objects replaced during parameter input keep saved copies so that
// they can be restored or redrawn.

#include "dbm/dbm_defs.h"

class Zor_group_rec;
class Zor_viewport_window;

// The show controls a parameter node stores (zor_fref_par_control), in
// their real signatures: drawn in the viewport's current foreground.
using dia_show_control_par_fn = void (*)(Zor_par* par, Zor_action* action, zor_boolean remove,
                                         Zor_viewport_window* viewport, const Dbm_reason* reason);
using dia_show_control_prop_fn = void (*)(zor_node_rec* node, Zor_object* object, zor_boolean remove,
                                          Zor_viewport_window* viewport, const Dbm_reason* reason);

// ---- the edited object -----------------------------------------------------
Zor_group_rec& dia_highlighted_objects();
// True while one of the two operations below runs.
zor_boolean dia_showing_object();
zor_boolean dia_show_object_before_change(Zor_object* object, const Dbm_reason* reason);
void dia_show_object_after_change(Zor_object* object, const Dbm_reason* reason);
// The parameters and referring properties whose object is `object`: shown
// for switch 0, removed otherwise.
zor_boolean dia_show_related_objects(Zor_object* object, int switch_off, const Dbm_reason* reason);
// Its two visits (data: its record): an object parameter that uses the
// object, an object whose properties may refer to it.
void dia_show_relation_par_cb(Zor_par* par, void* data);
void dia_show_referring_prop_cb(Zor_object* referring, void* data);

// ---- shown parameters ------------------------------------------------------------
struct dia_show_par_rec {
    Zor_par* par = nullptr;
    zor_node_rec* node = nullptr;
    zor_boolean is_par = false;
    Zor_action* action = nullptr;
    Zor_object* object = nullptr;
    const Dbm_reason* reason = nullptr;
    dia_show_par_rec* next = nullptr;
    // An entry that a form's widget shows by its own routine (no parameter
    // control); none for the entries of parameters and properties.
    void* widget = nullptr;
    void (*show_widget)(void* widget, zor_boolean erase, Zor_viewport_window* viewport, void* data) = nullptr;
};
// Shows (or, with `remove`, takes away) one parameter in every viewport of
// the active model; each parameter is listed and drawn at most once.
void dia_show_par(Zor_par* par, zor_node_rec* node, zor_boolean is_par, Zor_action* action, Zor_object* object,
                  zor_boolean remove, const Dbm_reason* reason);
// Walk a parameter and its members: values with att_value_show are shown,
// objects highlighted (before) and drawn normally again (after).
void dia_par_values_before_change(Zor_par* par, zor_node_rec* node, zor_boolean is_par, Zor_action* action,
                                  Zor_object* object, zor_boolean remove, const Dbm_reason* reason);
void dia_par_values_after_change(Zor_par* par, zor_node_rec* node, zor_boolean is_par, Zor_action* action,
                                 Zor_object* object, zor_boolean remove, const Dbm_reason* reason);
const dia_show_par_rec* dia_shown_pars();
// Forgets every shown parameter without drawing (the end of a run, tests).
void dia_clear_shown_pars();

// ---- saved copies of replaced free objects ------------------------------------------
struct which_objects_or_objval_el {
    Zor_par* par = nullptr;
    Zor_object* saved_old_obj = nullptr;
    which_objects_or_objval_el* next = nullptr;
    Zor_object* object = nullptr; // the free object whose values were saved
};
// One record per dialog that replaces objects; every record is also in a
// process-wide chain (nextwoo) from its construction to its destruction.
struct which_objects_or_objvals {
    which_objects_or_objval_el* list = nullptr;
    which_objects_or_objvals* nextwoo = nullptr;

    which_objects_or_objvals();
    ~which_objects_or_objvals();
    which_objects_or_objvals(const which_objects_or_objvals&) = delete;
    which_objects_or_objvals& operator=(const which_objects_or_objvals&) = delete;

    // Puts an entry at the head of the list.
    void add_entry(Zor_par* par, Zor_object* old_object);
    // Frees every saved copy and every entry.
    void free_woo_list();
    zor_boolean is_empty() const { return list == nullptr; }
};
const which_objects_or_objvals* dia_woo_chain();
// Parameter traversal callback (data: the record): a copy of the free
// object of each set object parameter.
void dia_save_free_object_cb(Zor_par* par, void* record);

// ---- the shown-parameter list, one viewport at a time ---------------------------
// The first entry of the list with the object and, by `by_par`, the
// parameter or the widget; none when there is none.
dia_show_par_rec* dia_find_show_par_entry(Zor_par* par, Zor_object* object, zor_boolean by_par, Zor_action* action,
                                          void* widget, dia_show_par_rec* list);
// Unlinks and frees the first entry that dia_find_show_par_entry finds in
// the list; the viewports are left as they are.
void dia_remove_show_par_entry(Zor_par* par, Zor_object* object, zor_boolean by_par, Zor_action* action, void* widget);
// Draws every listed entry again in one viewport (when it shows the active
// model): in the background colour with `erase`, else highlighted.
void dia_refresh_show_par(Zor_viewport_window* viewport, zor_boolean erase, const Dbm_reason* reason);
// Draws again, highlighted, the listed entries not shown for the cursor
// (parameters, properties and those of a form's widget), in one viewport,
// as a redraw draws them: what a redraw of a part of it draws there.
// Drawn again over themselves they stay as they are, where a helper of the
// cursor's exclusive-or pen would be taken off.
void dia_redraw_plain_show_pars(Zor_viewport_window* viewport);
// Draws once more, in one viewport, the entries shown for the cursor
// (dbm_cursor_reason): by exclusive-or, the first call takes them off and
// the second puts them back.
void dia_toggle_cursor_show_pars(Zor_viewport_window* viewport);

// While one lives (a walk that erases and draws many objects, each between
// two toggles), the first toggle in a viewport takes the cursor's entries
// off there and the others do nothing; they go back at the end, or as soon
// as the shown list is drawn or changed otherwise. Scopes nest.
class Dia_cursor_shows_held {
public:
    Dia_cursor_shows_held();
    ~Dia_cursor_shows_held();
    Dia_cursor_shows_held(const Dia_cursor_shows_held&) = delete;
    Dia_cursor_shows_held& operator=(const Dia_cursor_shows_held&) = delete;
};
