/*
 * Opens the popup menu for a press in a browser window and answers questions about parameter
 * structure that the menu rules ask. Each dui_create routine calls run, which finds the pressed
 * item, gets a decision from bro_popup_rules, writes it to the menu node and then creates the
 * popup. optional_allowed_for_sequence and is_node_in_star both rest on container_path, which
 * tells them what encloses a parameter.
 */
#include "frame/bro_popups.h"

#include "frame/bro_columns.h"
#include "frame/bro_hooks.h"
#include "frame/win_startup.h"
#include "frame/zor_icon_window.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_defs.h"
#include "dbm/dbm_optional.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "runtime/fut.h"
#include "runtime/zor_round.h"

#include <vector>

namespace {

// The rules of these two menus read the item as a Zor_action. Another menu of that sort must be
// added here, or pressed_item will drop its actions.
bool wants_action(Bro_popup p) { return p == Bro_popup::bro_act_rec || p == Bro_popup::edi_act_rec; }

// The item of the cell under the press, when the window is a column and
// the cell is filled; the item must be of the kind the menu's rules read.
void* pressed_item(Bro_popup p, Zor_window* window, double x, double y)
{
    // The class name test is what makes the static_cast below valid.
    if (window == nullptr || !window->is_a("Zor_column_window"))
        return nullptr;
    auto* column = static_cast<Zor_column_window*>(window);
    const int pos = column->cell_index_at(zor_round_to_int(x), zor_round_to_int(y));
    if (!column->is_filled_cell(pos))
        return nullptr;
    // A popup is no click on a closing marker.
    const zor_boolean star_b = click_on_star_b;
    zor_column_type type = zor_column_type_invalid;
    void* item = column->get_cell_object(pos, &type);
    // Decoding the cell can raise this shared flag, and post_or_star would then take it for a real
    // click, so the old value is put back.
    click_on_star_b = star_b;
    // bro_popup_rules casts the bare pointer unchecked, so a mismatch must become null here. An
    // action pressed under a node menu, for example, is treated as no item.
    if (item == nullptr || (type == zor_column_type_action) != wants_action(p))
        return nullptr;
    return item;
}

// A press that hits no item still opens the menu, with the decision for null. The user callback
// comes after the built-in settings and before popup_create, so it runs on a menu node that is
// already filled in.
std::intptr_t run(Bro_popup p, Zor_window* window, double x, double y)
{
    const Bro_popup_decision d = bro_popup_rules(p, pressed_item(p, window, x, y));
    zor_node_rec* menu = dbm_find_node(appl_popup_menus_of_application, d.menu);
    // edit_icon is kept out of the loop because its own function also updates the marker
    // enumeration. A menu without that entry leaves the enumeration alone.
    bool edit_icon = false;
    for (const auto& [name, on] : d.elements) {
        if (name == "edit_icon")
            edit_icon = true;
        else
            frame_browser().popup_set_sensitive(menu, name.c_str(), on);
    }
    if (edit_icon)
        dui_set_edit_icon_sensitive(menu);
    if (d.call_user_callback)
        frame_browser().popup_call_user_callback(menu);
    Widget parent = window != nullptr ? window->get_widget() : nullptr;
    return reinterpret_cast<std::intptr_t>(frame_browser().popup_create(menu, parent));
}

} // namespace

// The enumeration's bit 0x1 is the inverse of the menu entry: with fut_admin true the entry is on
// and the bit is given false.
void dui_set_edit_icon_sensitive(zor_node_rec* menu)
{
    frame_browser().popup_set_sensitive(menu, "edit_icon", fut_admin);
    if (zor_node_rec* icons = bro_marker_enumeration())
        dbm_node_set_attribute(icons, 0x1, !fut_admin);
}

// The routines share one signature and differ only in the kind they pass on; the unnamed pointer
// is ignored.
#define BRO_POPUP_ROUTINE(routine, kind)                                           \
    std::intptr_t routine(Zor_window* window, void*, double x, double y)           \
    {                                                                              \
        return run(Bro_popup::kind, window, x, y);                                 \
    }

BRO_POPUP_ROUTINE(dui_create_bro_par_popup, bro_par)
BRO_POPUP_ROUTINE(dui_create_bro_act_rec_popup, bro_act_rec)
BRO_POPUP_ROUTINE(dui_create_edi_act_rec_popup, edi_act_rec)
BRO_POPUP_ROUTINE(dui_create_bro_obj_popup, bro_obj)
BRO_POPUP_ROUTINE(dui_create_bro_sub_obj_popup, bro_sub_obj)
BRO_POPUP_ROUTINE(dui_create_edi_obj_popup, edi_obj)
BRO_POPUP_ROUTINE(dui_create_edi_sub_obj_popup, edi_sub_obj)
BRO_POPUP_ROUTINE(dui_create_del_obj_popup, del_obj)
BRO_POPUP_ROUTINE(dui_create_del_sub_obj_popup, del_sub_obj)
BRO_POPUP_ROUTINE(dui_create_edi_par_popup, edi_par)
BRO_POPUP_ROUTINE(dui_create_cre_par_popup, cre_par)
BRO_POPUP_ROUTINE(dui_create_cre_sub_obj_popup, cre_sub_obj)
BRO_POPUP_ROUTINE(dui_create_cre_act_or_obj_popup, cre_act_or_obj)
BRO_POPUP_ROUTINE(dui_create_cre_recurs_act_popup, cre_recurs_act)
BRO_POPUP_ROUTINE(dui_create_cre_recurs_act_popup_no_name, cre_recurs_act_no_name)
BRO_POPUP_ROUTINE(dui_create_cre_act_popup, cre_act)
BRO_POPUP_ROUTINE(dui_create_cre_enum_popup, cre_enum)
BRO_POPUP_ROUTINE(dui_create_cre_actgr_popup, cre_actgr)

#undef BRO_POPUP_ROUTINE

namespace {

// The path of containers (sequences, repetitions, alternatives) from the
// action's parameters down to the parameter; false when it is not there.
bool container_path(const zor_node_rec* chain, const zor_node_rec* par, std::vector<const zor_node_rec*>& path)
{
    // Searches depth first. On success path holds the enclosing containers from outermost to
    // innermost, without par itself: a parameter in a sequence in a repetition gives repetition,
    // sequence, and one at the top level gives an empty path.
    for (const zor_node_rec* n = chain; n != nullptr; n = n->right) {
        if (n == par)
            return true;
        if (n->typ == appl_sequence_of_par || n->typ == appl_star_of_par || n->typ == appl_alt_of_par) {
            path.push_back(n);
            // A schema deeper than this is broken; the walk must end.
            if (path.size() < 64 && container_path(cdl_list_first(n, 1), par, path))
                return true;
            // Undoes the push after a failed branch, so path never keeps a container that does not
            // enclose par.
            path.pop_back();
        }
    }
    return false;
}

} // namespace

// Only the innermost container counts. A parameter that is not found, is at the top level or lies
// directly in a repetition or alternative is not restricted.
zor_boolean optional_allowed_for_sequence(const zor_node_rec* action, const zor_node_rec* par)
{
    std::vector<const zor_node_rec*> path;
    if (!container_path(cdl_get_pars_of_action(action), par, path) || path.empty() ||
        path.back()->typ != appl_sequence_of_par)
        return true;
    Zor_basket_rec* model = nullptr;
    if (Zor_basket_rec* basket = dbm_get_active_basket())
        model = basket->get_model();
    // The count includes par, which cre_par_rules has already found not to be optional. With three
    // members and one optional, 3 - 1 is 2 and the change is allowed; with two optional, 3 - 2 is
    // 1 and par is the last mandatory one.
    int seq = 0, opt = 0;
    for (zor_node_rec* m = cdl_get_pars_of_sequence(path.back()); m != nullptr; m = m->right) {
        ++seq;
        if (dbm_node_has_attribute(m, att_par_hatch_optional) ||
            (model != nullptr && dbm_optional_is_set_for_model(m, model)))
            ++opt;
    }
    // At least one other member must stay mandatory.
    return seq - opt > 1;
}

// True for a parameter in a repetition with no sequence anywhere on its path. A repetition holding
// an alternative holding the parameter gives true; a sequence between them makes it false.
zor_boolean is_node_in_star(const zor_node_rec* action, const zor_node_rec* par)
{
    std::vector<const zor_node_rec*> path;
    if (!container_path(cdl_get_pars_of_action(action), par, path) || path.empty())
        return false;
    bool in_star = false, in_sequence = false;
    for (const zor_node_rec* c : path) {
        in_star = in_star || c->typ == appl_star_of_par;
        in_sequence = in_sequence || c->typ == appl_sequence_of_par;
    }
    const int innermost = path.back()->typ;
    return in_star && !in_sequence && (innermost == appl_star_of_par || innermost == appl_alt_of_par);
}

void dui_get_default_position(int* x, int* y)
{
    *x = 0;
    *y = 0;
    // Both coordinates stay 0 when no window is found.
    Widget ww = glob_app_shell != nullptr ? XtNameToWidget(glob_app_shell, "*win_ww") : nullptr;
    if (Zor_window* window = Zor_window::find_by_widget(ww))
        window->get_screen_position(x, y);
}

void dui_manage_ruler_icon(Zor_icon_window* window)
{
    if (window != nullptr)
        window->manage(true);
}
