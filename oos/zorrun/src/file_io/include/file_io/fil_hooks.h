#pragma once

// Where the model file layer calls the layers above it: the basic module's
// value records (the preview image, the user record of a model, the
// user-definition file table, definition records), the dialog and the
// frame. Those layers install their routines at start-up; without them the
// files are still complete model files: the preview image is an empty value
// frame, and what the routines would add is left out.

#include "dbm/dbm_defs.h"

#include <cstdint>

class Fil_ud_file_table;

struct Fil_basic_hooks {
    // The process-wide preview image (the basic module's image value); read
    // into and written from. None: an empty frame of the value node "image"
    // is written and a stored image is read over.
    Zor_value* (*preview_image)() = nullptr;
    // The user record of a model basket as a value, written at the start of
    // a model file; none leaves it out.
    Zor_value* (*user_record_value)(Zor_basket_rec* basket) = nullptr;
    // A new value that holds a copy of the table's entries, for writing
    // (freed by the writer); none leaves the table out.
    Zor_value* (*ud_table_to_value)(const Fil_ud_file_table& table) = nullptr;
    // The entries of a value read at basket level when it is a
    // user-definition file table; false for any other value.
    zor_boolean (*ud_table_from_value)(Zor_value* value, Fil_ud_file_table* table) = nullptr;
    // The file name of the definition record of a user-defined node (empty
    // or none when it has none).
    const char* (*definition_file)(zor_node_rec* node) = nullptr;
    // A view object's layer display settings: detached (true) while a
    // configuration is written, attached again afterwards (false).
    void (*detach_view_display)(Zor_object* view, zor_boolean detach) = nullptr;
    // Resets the per-viewport display records of a basket about to be read
    // (a read asked to reset views); without it display updates are held
    // back during the read instead.
    void (*reset_views)(Zor_basket_rec* basket) = nullptr;
    // Asks for a full redisplay (after a read that failed).
    void (*full_redisplay)() = nullptr;
    // The file-name value node that the system settings value holds; a
    // file-name value of another node read in its place is copied over.
    zor_node_rec* (*settings_node)() = nullptr;
    // The dialog's refresh after a load.
    void (*post_load_refresh)(Zor_basket_rec* basket) = nullptr;
    // The dialog's stop request, polled once per record read.
    zor_boolean (*stop_requested)() = nullptr;
    // Reports whether the running program has a display with a dialog.
    zor_boolean (*has_display)() = nullptr;
};

Fil_basic_hooks& fil_basic_hooks();

// The build identification of the header's build line: the platform name
// left-aligned in nine characters and the build date as YYMMDD. Tests set a
// fixed date.
const char* fil_build_identification();
void fil_set_build_date(const char* yymmdd);
