#pragma once

// Registration lists of the V3 interpreter, shared by its units.

#include "s_v3_kex_state.h"

struct V3_kex_lists {
    v3_kex_object_type* types = nullptr;
    v3_kex_symbol_source* sources = nullptr;
    v3_kex_interpreter* interpreters = nullptr;
    v3_kex_function_table* tables = nullptr;
    v3_kex_attribute* pending_attributes = nullptr;
    v3_kex_shortcut* pending_shortcuts = nullptr;
    v3_kex_interpreter* pending_interpreters = nullptr;
};
V3_kex_lists& v3_kex_lists();
