#pragma once

// The file types the module adds to the file dialogs, and the import and
// export actions of the IGES, DXF and DWG types: user-defined actions of
// the installation ("#v2uru/udx/iges_in.uda" and its kin), loaded when a
// dialog first needs them and kept for the process. Where such a file is
// not installed, the type has no action and the load says so.

#include "dbm/dbm_defs.h"

class file_type_entry;

// One row of the module's file types.
struct V2uru_file_type {
    bool for_open;
    int number;        // text number in set 5 of the basic module's catalogue
    const char* text;  // its default
    const char* pattern;
    zor_node_rec* action;
    bool only_2d;      // only while the 3D mode is off
};

// The rows, in the order they are added.
const V2uru_file_type* v2uru_file_types(int* count);

// Adds the rows of the open (or save) dialog to a file-name value's list;
// false, with "ERROR: wrong call of v2uru_gen_set_file_descriptions.", for
// a value that is none.
zor_boolean v2uru_gen_set_file_descriptions(Zor_value* file_name, zor_boolean for_open);

// Gives an IGES, DXF or DWG entry its import or export action and the
// action's file-name parameter (none when the action file is not there:
// the next call tries again); true for every valid entry, false with
// "ERROR: wrong call of function v2uru_gen_add_filename_actions." for none
// or one without text.
zor_boolean v2uru_gen_add_filename_actions(file_type_entry* entry);

// Loads a user-defined action file ("#" expanded); its node and its
// parameter named "filename". False for a null or empty path; true for
// any other, also when the load failed ("ERROR: v2uru_gen_load_uda -
// failed to load uda '<path>'.").
zor_boolean v2uru_gen_load_uda(const char* path, zor_node_rec** action, zor_node_rec** filename_par);
