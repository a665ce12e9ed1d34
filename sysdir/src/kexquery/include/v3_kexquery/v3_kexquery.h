#pragma once

// The V3 interpreter's view of the model: the creation and command
// functions of the applications' primitives ("point_point_xy(1, 2)"),
// "edit", the name source "top", and the query types over rule nodes
// (node_type), the program object (program_type) and elements
// (common_type, coord_type, terminal_type).

#include "v3_kex/v3_kex.h"

#include "v3_tables/v3_program_state.h"
#include "v3_tables/v3_rule_node.h"

#include <string>

// Registers the object types, their attributes and shortcuts, the symbol
// sources and interpreters, in the order their lookups depend on (once;
// later calls do nothing). The start-up calls it before the first program
// runs.
void v3_kexquery_register();

// Primitives, commands and definitions with the special-script flag
// ("nac") are made, run and edited by their application's own object types
// (whose interpreters it registers) and edit operation. Without them such
// an identifier stays unresolved and "edit" refuses the element.
struct V3_special_script_types {
    const v3_kex_object_type* creation = nullptr;
    const v3_kex_object_type* command = nullptr;
    v3_kex_builtin edit = nullptr;
};
void v3_kex_register_special_script_types(int application, const V3_special_script_types& types);

// The code of the model event whose program is running (1 before reading
// ... 15 after the end), 0 outside one; the model operations set it.
extern int v3_kex_model_event;

// The last element steps' definition nodes, a ring of five written by the
// dialog (most recent at `current`).
struct V3_definition_ring {
    v3_rule_node* slot[5] = {};
    int current = 0;
    void record(v3_rule_node* definition)
    {
        current = (current + 1) % 5;
        slot[current] = definition;
    }
};
V3_definition_ring& v3_definition_ring();


// The object types registered here.
const v3_kex_object_type* v3_node_type();
const v3_kex_object_type* v3_program_type();
const v3_kex_object_type* v3_coord_type();
