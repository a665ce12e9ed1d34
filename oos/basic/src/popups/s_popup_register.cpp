// The module's popup nodes get their routines and their user entries the
// element callback, once the module is registered.

#include "s_popups.h"

#include "basic_popups/basic_popups.h"

#include "dbm/cdl_schema.h"
#include "dbm/zor_node.h"

#include <Xm/Xm.h>

#include <cstring>

namespace {

// The generic routine of each popup that has no rules of its own.
#define BASIC_GENERIC(popup) \
    void basic_##popup##_sensitivity() { basic_popup_generic(#popup); }
// A sensitivity routine takes no arguments and cannot tell which popup it runs for, so each popup
// needs a function of its own. The macro pastes the name into the identifier and also quotes it:
// cre_menu_popup gives basic_cre_menu_popup_sensitivity, which calls
// basic_popup_generic("cre_menu_popup").
BASIC_GENERIC(cre_menu_popup)
BASIC_GENERIC(cre_actgr_popup)
BASIC_GENERIC(cre_act_or_obj_popup)
BASIC_GENERIC(cre_obj_popup)
BASIC_GENERIC(cre_act_popup)
BASIC_GENERIC(cre_par_popup)
BASIC_GENERIC(cre_enum_popup)
BASIC_GENERIC(cre_recurs_act_popup)
BASIC_GENERIC(temp_menu_popup)
BASIC_GENERIC(del_objgr_popup)
BASIC_GENERIC(del_obj_popup)
BASIC_GENERIC(edi_objgr_popup)
BASIC_GENERIC(edi_obj_popup)
BASIC_GENERIC(edi_par_popup)
BASIC_GENERIC(bro_objgr_popup)
BASIC_GENERIC(bro_obj_popup)
BASIC_GENERIC(bro_act_rec_popup)
BASIC_GENERIC(bro_par_popup)
#undef BASIC_GENERIC

// The creator of "edi_act_rec_popup" sets its entries itself: its routine
// is the module's (empty) hook alone.
void basic_edi_act_rec_popup_sensitivity() {}

struct Routine {
    const char* popup;
    zor_fref_set_sensitivity routine;
};

// basic_popups_register walks this table alone: a popup without a row here gets neither a routine
// nor the element callback from it. The strings have to equal the node names exactly, since
// basic_popup_node compares them with strcmp.
constexpr Routine routines[] = {
    {"select", basic_select_sensitivity},
    {"viewing_2d", basic_viewing_2d_sensitivity},
    {"viewing_3d", basic_viewing_3d_sensitivity},
    {"cre_menu_popup", basic_cre_menu_popup_sensitivity},
    {"cre_actgr_popup", basic_cre_actgr_popup_sensitivity},
    {"cre_act_or_obj_popup", basic_cre_act_or_obj_popup_sensitivity},
    {"cre_obj_popup", basic_cre_obj_popup_sensitivity},
    {"cre_act_popup", basic_cre_act_popup_sensitivity},
    {"cre_par_popup", basic_cre_par_popup_sensitivity},
    {"cre_enum_popup", basic_cre_enum_popup_sensitivity},
    {"cre_recurs_act_popup", basic_cre_recurs_act_popup_sensitivity},
    {"temp_menu_popup", basic_temp_menu_popup_sensitivity},
    {"del_objgr_popup", basic_del_objgr_popup_sensitivity},
    {"del_obj_popup", basic_del_obj_popup_sensitivity},
    {"edi_objgr_popup", basic_edi_objgr_popup_sensitivity},
    {"edi_obj_popup", basic_edi_obj_popup_sensitivity},
    {"edi_act_rec_popup", basic_edi_act_rec_popup_sensitivity},
    {"edi_par_popup", basic_edi_par_popup_sensitivity},
    {"bro_objgr_popup", basic_bro_objgr_popup_sensitivity},
    {"bro_obj_popup", basic_bro_obj_popup_sensitivity},
    {"bro_act_rec_popup", basic_bro_act_rec_popup_sensitivity},
    {"bro_par_popup", basic_bro_par_popup_sensitivity},
};

// A null name matches nothing, so the result is null as for an unknown name.
zor_node_rec* entry_of(zor_node_rec* menu, const char* name)
{
    for (zor_node_rec* e = cdl_get_entries_of_popup_menu(menu); e != nullptr; e = e->right)
        if (e->name != nullptr && name != nullptr && std::strcmp(e->name, name) == 0)
            return e;
    return nullptr;
}

// The button's name is its entry's, its menu's the popup's.
void element_callback(void* widget)
{
    auto* button = static_cast<Widget>(widget);
    const char* popup = XtName(XtParent(button));
    const char* entry = XtName(button);
    // One callback serves the entries of all popups, so the handler is found from the widget names
    // alone. The button therefore has to be a direct child of the widget that bears the popup's
    // name.
    const Basic_popup_handler h = basic_popup_handler_of(popup, entry, entry_of(basic_popup_node(popup), entry));
    // A button whose entry has no handler stays without an activate callback.
    if (h.handler != nullptr)
        XtAddCallback(button, XmNactivateCallback, h.handler, h.data);
}

} // namespace

// Gives a button outside the popup the handler of the "viewing_2d" entry of that name. No entry
// node is looked up, so the handler is chosen from the two names only. The result is true only
// when a callback was added.
zor_boolean basic_attach_viewport_entry(Widget button, const char* entry)
{
    const Basic_popup_handler h = basic_popup_handler_of("viewing_2d", entry, nullptr);
    if (button == nullptr || h.handler == nullptr)
        return false;
    // Xt appends to the callback list, so attaching the same button twice would run the handler
    // twice per activation.
    XtAddCallback(button, XmNactivateCallback, h.handler, h.data);
    return true;
}

// The popup nodes must already be in the configuration list, because they are looked up by name
// here; a popup that yields no menu spec gets no routine.
void basic_popups_register()
{
    for (const Routine& r : routines) {
        zor_node_rec* menu = basic_popup_node(r.popup);
        if (Zor_popup_menu_node_spec* spec = dbm_popup_menu_spec(menu))
            spec->sensitivity_routine = r.routine;
        // Only user action entries get the callback; entries of another type keep the one they
        // have.
        for (zor_node_rec* e = cdl_get_entries_of_popup_menu(menu); e != nullptr; e = e->right)
            if (Zor_popup_element_node_spec* spec = dbm_popup_element_spec(e);
                spec != nullptr && e->typ == appl_user_action_of_popup_element)
                spec->user_callback = element_callback;
    }
}
