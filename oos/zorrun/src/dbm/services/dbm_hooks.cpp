/*
 * Sends evaluation, redraw and layer requests to whichever display and file interfaces sit in
 * their slots. The base display methods here fall back on the object's own evaluation.
 */
#include "dbm/dbm_hooks.h"
#include "records/dbm_eval_state.h"

#include "dbm/dbm_eval_stop.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "runtime/zor_interfaces.h"

void Dbm_display_interface::reeval_object(Zor_object* object) { object->eval(); }

void Dbm_display_interface::uneval_family(Zor_object* object) { object->uneval(true); }

// The stop state is asked before each object, so after a stop the walk goes on but evaluates
// nothing more. Objects go through dbm_display() and not this, so the display in the slot decides
// how each one is evaluated.
void Dbm_display_interface::reeval_family(Zor_object* object)
{
    object->traverse_family(true, false, false,
                            [](Zor_object* o, void*) {
                                if (!dbm_eval_stopped())
                                    dbm_display().reeval_object(o);
                            },
                            nullptr);
}

void Dbm_display_interface::set_active_layer(Zor_basket_rec* basket) { dbm_set_active_basket(basket); }

Dbm_display_interface& dbm_display() { return zor_interface_slot<Dbm_display_interface>().get(); }
Dbm_file_interface& dbm_files() { return zor_interface_slot<Dbm_file_interface>().get(); }

Dbm_display_interface* dbm_install_display(Dbm_display_interface* display, const char* owner)
{
    // The watch bit says whether a display is present, and the other watchers' bits are kept. The
    // serial also goes up when one display replaces another and the bit stays the same.
    dbm_step_watchers = display != nullptr ? dbm_step_watchers | dbm_watch_display
                                           : dbm_step_watchers & ~dbm_watch_display;
    ++dbm_step_words_serial;
    return zor_interface_slot<Dbm_display_interface>().install(display, owner);
}

bool dbm_display_installed() { return zor_interface_slot<Dbm_display_interface>().installed(); }

Dbm_file_interface* dbm_install_files(Dbm_file_interface* files, const char* owner)
{
    return zor_interface_slot<Dbm_file_interface>().install(files, owner);
}

void dbm_show_active_layer(Zor_basket_rec* basket)
{
    // The layer is remembered before the display is told of it.
    dbm_remember_active_layer(basket);
    dbm_display().set_active_layer(basket);
}
