#pragma once

// The value behind the dialog that selects objects by name (a script
// form): the model and viewport to choose from, the types that may be
// chosen, and the group that receives the chosen objects. It has no file
// form. The script table "sel_name_standard_functions" belongs to it.

#include "basic_values/v_basic_value.h"
#include "basic_records/v_pattern.h"

#include <memory>

class Zor_group_rec;
struct zor_node_list_rec;

class Basic_sel_name : public Basic_value {
public:
    BASIC_VALUE_CLASS(Basic_sel_name);

    std::unique_ptr<Zor_group_rec> group;
    Zor_object* model = nullptr;
    Zor_viewport_window* viewport = nullptr;
    zor_node_rec* node_type = nullptr;
    // Not owned: a copy refers to the same list.
    zor_node_list_rec* node_list = nullptr;
    bool null_null_is_all = true;
};

// The process-wide switch that "sel_name_preselect_only" answers; nothing
// sets it.
extern zor_boolean basic_sel_name_preselect_only;
