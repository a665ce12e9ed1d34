#pragma once

// Picking single positions of graphical instances in a 2D viewport: the
// pick routines of the position parameters of "sel_in_gi",
// "graphinst_eledel" and "graphinst_elediss" (the member nearest the click,
// its position id, a feedback point and the position highlighted), their
// show routines, the highlighting of one position, and the clean-up of a
// command's feedback.

#include "dbm/dbm_defs.h"

class D2con_gi_el_id_rec;
class D2con_graphinst;
class Zor_viewport_window;
struct zor_viewport_coord;

// Draws the members of the instance at the position the current id names
// (every member, or only the picked one while a "sel_in_gi" pick is shown).
void inr_gi_draw_el_id(D2con_graphinst* instance, zor_boolean highlight, zor_boolean erase,
                       Zor_viewport_window* window);

// The pick routines: `click` is the pick in window coordinates. `changed`
// is cleared when the click's window is no 2D viewport.
void inr_gi_elt_el_id__draft_par(D2con_gi_el_id_rec* value, Zor_action* action, const zor_viewport_coord& click,
                                 zor_boolean* changed);
void inr_gi_del_elt_st_el_id__draft_par(D2con_gi_el_id_rec* value, Zor_action* action,
                                        const zor_viewport_coord& click, zor_boolean* changed);
// The show routines of the position parameters.
void inr_gi_diss_elt_st_el_id__show_par(const D2con_gi_el_id_rec* value, Zor_action* action, zor_boolean erase,
                                        Zor_viewport_window* window);
void inr_gi_del_elt_st_el_id__show_par(const D2con_gi_el_id_rec* value, Zor_action* action, zor_boolean erase,
                                       Zor_viewport_window* window);

// The feedback points shown so far.
int d2con_gi_feedback_count();

// The routines in the dialog's forms, for the parameters' controls: the
// value is opened, passed and closed, and a pick counts as a change.
struct zor_node_list_rec;
void d2con_gi_elt_draft_par(Zor_par* par, Zor_action* action, zor_viewport_coord* first,
                            zor_viewport_coord* second, zor_node_list_rec** draft_nodes, zor_boolean* ok);
void d2con_gi_del_draft_par(Zor_par* par, Zor_action* action, zor_viewport_coord* first,
                            zor_viewport_coord* second, zor_node_list_rec** draft_nodes, zor_boolean* ok);
void d2con_gi_diss_show_par(Zor_par* par, Zor_action* action, zor_boolean remove, Zor_viewport_window* window,
                            const Dbm_reason* reason);
void d2con_gi_del_show_par(Zor_par* par, Zor_action* action, zor_boolean remove, Zor_viewport_window* window,
                           const Dbm_reason* reason);

// Takes the feedback of the picks inside instances off (the selection
// state's clean-up asks for it first).
void d2con_clear_graphinst_feedback();
