#pragma once

// The popup menus of browser cells. A popup routine finds the item under
// the press, decides which entries of its menu are sensitive for it and
// the dialog's state, sets them on the menu node and builds the menu. The
// decision is kept apart (bro_popup_rules) so that it is checked without a
// display.

#include "frame/zor_column_window.h"

#include <string>
#include <utility>
#include <vector>

enum class Bro_popup {
    bro_par, bro_act_rec, edi_act_rec, bro_obj, bro_sub_obj, edi_obj, edi_sub_obj, del_obj, del_sub_obj, edi_par,
    cre_par, cre_sub_obj, cre_act_or_obj, cre_recurs_act, cre_recurs_act_no_name, cre_act, cre_enum, cre_actgr,
};

struct Bro_popup_decision {
    const char* menu = nullptr;  // the popup menu node's name
    // Every element of the menu in its order, with its sensitive flag.
    std::vector<std::pair<std::string, bool>> elements;
    bool call_user_callback = false;

    bool sensitive(const std::string& element) const;
};

// The decision for the item of a counted cell (null: no cell counted,
// only the "edit_icon" rule applies).
Bro_popup_decision bro_popup_rules(Bro_popup popup, void* item);

// The popup routines (window, popup widget, x, y) -> the popup widget.
std::intptr_t dui_create_bro_par_popup(Zor_window* window, void* widget, double x, double y);
std::intptr_t dui_create_bro_act_rec_popup(Zor_window* window, void* widget, double x, double y);
std::intptr_t dui_create_edi_act_rec_popup(Zor_window* window, void* widget, double x, double y);
std::intptr_t dui_create_bro_obj_popup(Zor_window* window, void* widget, double x, double y);
std::intptr_t dui_create_bro_sub_obj_popup(Zor_window* window, void* widget, double x, double y);
std::intptr_t dui_create_edi_obj_popup(Zor_window* window, void* widget, double x, double y);
std::intptr_t dui_create_edi_sub_obj_popup(Zor_window* window, void* widget, double x, double y);
std::intptr_t dui_create_del_obj_popup(Zor_window* window, void* widget, double x, double y);
std::intptr_t dui_create_del_sub_obj_popup(Zor_window* window, void* widget, double x, double y);
std::intptr_t dui_create_edi_par_popup(Zor_window* window, void* widget, double x, double y);
std::intptr_t dui_create_cre_par_popup(Zor_window* window, void* widget, double x, double y);
std::intptr_t dui_create_cre_sub_obj_popup(Zor_window* window, void* widget, double x, double y);
std::intptr_t dui_create_cre_act_or_obj_popup(Zor_window* window, void* widget, double x, double y);
std::intptr_t dui_create_cre_recurs_act_popup(Zor_window* window, void* widget, double x, double y);
std::intptr_t dui_create_cre_recurs_act_popup_no_name(Zor_window* window, void* widget, double x, double y);
std::intptr_t dui_create_cre_act_popup(Zor_window* window, void* widget, double x, double y);
std::intptr_t dui_create_cre_enum_popup(Zor_window* window, void* widget, double x, double y);
std::intptr_t dui_create_cre_actgr_popup(Zor_window* window, void* widget, double x, double y);

// Only administrators edit icons: the element's flag, and the implicit bit
// of the icon enumeration (bro_marker_enumeration).
void dui_set_edit_icon_sensitive(zor_node_rec* menu);

// Whether switching the parameter optional leaves another member of its
// sequence mandatory (true outside sequences).
zor_boolean optional_allowed_for_sequence(const zor_node_rec* action, const zor_node_rec* par);
// The parameter lies in a repetition of the action, not in a sequence, and
// its innermost container is a repetition or an alternative.
zor_boolean is_node_in_star(const zor_node_rec* action, const zor_node_rec* par);

class Zor_icon_window;
// The screen position of the working window "win_ww" (0, 0 without one).
void dui_get_default_position(int* x, int* y);
// Manages a ruler's icon window when there is one.
void dui_manage_ruler_icon(Zor_icon_window* window);
