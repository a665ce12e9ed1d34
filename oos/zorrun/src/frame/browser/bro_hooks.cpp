/*
 * Gives the frame code access to the browser through one shared interface slot, and spells out the
 * class name belonging to each browser event. Callers reach whatever the slot holds through
 * frame_browser, and frame_install_browser is how a browser gets into it.
 */
#include "frame/bro_hooks.h"

Frame_browser_interface& frame_browser() { return zor_interface_slot<Frame_browser_interface>().get(); }

Frame_browser_interface* frame_install_browser(Frame_browser_interface* browser, const char* owner)
{
    return zor_interface_slot<Frame_browser_interface>().install(browser, owner);
}

const char* bro_event_class_name(Bro_event event)
{
    // The class names as the basic module spells them (some are cut short).
    switch (event) {
    // These strings have to stay letter for letter as they are: the three ending in "_even" are 24
    // characters long, the longest here, and completing them would give names the basic module
    // does not use.
    case Bro_event::prop_or_par: return "Basic_prop_or_par_event";
    case Bro_event::star_next: return "Basic_star_next_event";
    case Bro_event::star_ok: return "Basic_star_ok_event";
    case Bro_event::enum_field: return "Basic_enum_event";
    case Bro_event::act_rec: return "Basic_act_rec_event";
    case Bro_event::recurs_act: return "Basic_recurs_act_event";
    case Bro_event::act_or_obj: return "Basic_act_or_obj_event";
    case Bro_event::action: return "Basic_action_event";
    case Bro_event::actgr: return "Basic_actgr_event";
    case Bro_event::star_redefine: return "Basic_star_redefine_even";
    case Bro_event::star_insert: return "Basic_star_insert_event";
    case Bro_event::star_append: return "Basic_star_append_event";
    case Bro_event::star_delete: return "Basic_star_delete_event";
    case Bro_event::star_first: return "Basic_star_first_event";
    case Bro_event::star_last: return "Basic_star_last_event";
    case Bro_event::star_prev: return "Basic_star_prev_event";
    case Bro_event::add_object: return "Basic_add_object_event";
    case Bro_event::remove_object: return "Basic_remove_object_even";
    case Bro_event::objgr: return "Basic_objgr_event";
    case Bro_event::menu: return "Basic_menu_event";
    case Bro_event::unhide_menu: return "Basic_unhide_menu_event";
    case Bro_event::unhide_objgrp: return "Basic_unhide_objgrp_even";
    }
    // Reached only by a value that is none of the cases above, so the answer is never null.
    return "?";
}
