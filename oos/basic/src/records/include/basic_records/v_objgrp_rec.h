#pragma once

// One object group of the configuration: the definition a script form
// hands over (a name and object types), the complete group with its
// members in the group's own file ("objgrp"), or its state (name,
// attributes, position) in a configuration file.

#include "basic_values/v_basic_value.h"
#include "basic_records/v_pattern.h"
#include "file_io/fil_output.h"

class Basic_objgrp_rec : public Basic_value {
public:
    BASIC_VALUE_CLASS(Basic_objgrp_rec);

    zor_node_rec* obj_grp = nullptr;
    zor_node_rec* previous = nullptr;
    bool is_edit = false;
    bool complete = false;
};

// Writes an object group with its members into its own file.
class obj_grp_model_output_class : public Zor_fil_model_output_class {
public:
    obj_grp_model_output_class(zor_node_rec* group, zor_node_rec* previous, const char* path);
    void write_contents() override;

private:
    Basic_objgrp_rec record_;
};
