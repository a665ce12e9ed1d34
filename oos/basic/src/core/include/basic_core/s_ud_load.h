#pragma once

// Loading a definition file of a user-defined action, object type or value
// type by its file-name value: located and pre-read, its applications
// checked, its header's number looked up (a loaded number answers the
// loaded node, nothing is read), read with access registered, entered in
// the table of definition files and remembered as the node's file. The
// steps that open something close it again on every way out: the file is
// post-read once it was pre-read, and the renumber table of the load is
// deleted and the previous one put back.

#include "dbm/dbm_defs.h"

enum class Basic_ud_kind { uda, udot, udv };

// The definition's node, none when nothing was loaded (with a message
// where the file is not a definition file or could not be read).
zor_node_rec* basic_ud_load_file(Basic_ud_kind kind, Zor_value* file_name);
// The number a definition file's header names and the file's kind, 0 when
// the path names no model file.
int32_t basic_ud_file_number(const char* path, zor_node_rec** type = nullptr);
