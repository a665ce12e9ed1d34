#pragma once

// The object types the script language knows from the start.

#include "kex/kex_types.h"

// The script object types that exist from start-up, before any unit
// declares attributes on them. The units that own the elements set the
// printers they need.
extern Kex_object_type kex_program_type;          // "program": the running program
extern Kex_object_type kex_node_type;             // "node_type": a schema node
extern Kex_object_type kex_zor_object_type;       // "Zor_object": a model object
extern Kex_object_type kex_zor_action_type;       // "Zor_action": a model action
extern Kex_object_type kex_zor_value_type;        // "Zor_value": a value record
extern Kex_object_type kex_parameter_type;        // "parameter"
extern Kex_object_type kex_application_type;      // "application"
extern Kex_object_type kex_container_value_type;  // "container_value": a basket
extern Kex_object_type kex_group_value_type;      // "group_value"
extern Kex_object_type kex_world_coord_type;      // "world_coord_type"
extern Kex_object_type kex_viewport_window_type;  // "Zor_viewport_window"
extern Kex_object_type kex_window_type;           // "Window"
extern Kex_object_type kex_gc_type;               // "GC"
extern Kex_object_type kex_display_type;          // "Display"
extern Kex_object_type kex_program_area_type;     // "kex_program": a program area
extern Kex_object_type kex_rgb_list_type;         // "rgb list"
extern Kex_object_type kex_meta_object_type;      // "kex_meta_object_type": an object type

// The interpreter's own types.
extern Kex_object_type kex_standard_function_type; // "standard function": a table entry
extern Kex_object_type kex_errmes_type;            // "errmes record": the last error
extern Kex_object_type kex_file_descriptor_type;   // "file_descriptor": a binary file
