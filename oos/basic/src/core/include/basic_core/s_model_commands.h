#pragma once

// The model commands' routines that other parts of the module call: the
// state of a close in progress, the save question of the window manager's
// close, the internal save and the close of a model by a program-made
// "model_close" action.

#include "dbm/dbm_defs.h"

#include <cstdint>

// True while "model_close" runs (set and restored by its EXECUTE).
zor_boolean basic_model_closing();
// True while "close_all" runs its program.
zor_boolean basic_close_all_running();

// Whether the model may be offered for saving: not deleted, reserved for
// write access, named, and for the start-up model "std" only while a
// viewport shows it.
zor_boolean basic_model_is_savable(Zor_object* model);

// The save question of the window manager's close for one model ("Save
// model : %s ? [Yes] [No]"; a failed save offers another file name), and
// for every model of the program (always true). A model that may not be
// saved (basic_model_is_savable) or is a user definition's content is not
// offered.
enum class Basic_save_offer : uint8_t { not_offered, declined, saved, not_saved };
Basic_save_offer basic_offer_model_save(Zor_object* model, const char* comment);
void basic_ask_save_model_on_close(Zor_object* model);
zor_boolean basic_ask_save_all_models();

// The close button of a model's last window (other than a master's): asks
// whether to close the model ("You are just deleting the last window ...")
// and then whether to save it; closes it unless the user cancelled or the
// save asked for failed (the model then stays open with its reservation).
// Whether it was closed.
zor_boolean basic_close_model_of_last_window(Zor_object* model);

// Saves the model under the path given as text with the comment; true when
// it was written (or is read-only), false when the history refused
// (`cancelled` set) or the write failed. The model's reservation settles
// as a save does: a written model is read-only afterwards.
zor_boolean basic_save_model_to_path(Zor_object* model, const char* path, zor_boolean* cancelled,
                                     const char* comment);

// Closes the model through a "model_close" action made by program and
// executed as if the user had entered it; its result.
zor_boolean basic_close_model_by_action(zor_boolean keep_write_access, Zor_object* model, zor_boolean save,
                                        zor_boolean eval, const char* file_name, const char* comment);

// Whether "model_create" may open the scheme (a field of "vp_scheme"): "d2"
// always, the 3D schemes only when the module runs with them, the structure
// scheme only without, "default" never; with report message 56 when not.
zor_boolean basic_vp_scheme_is_allowed(zor_node_rec* field, zor_boolean report);
// The module's start-up switch for the 3D schemes (off unless set).
void basic_set_3d_schemes(zor_boolean on);
