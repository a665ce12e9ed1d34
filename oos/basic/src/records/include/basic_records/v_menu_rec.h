#pragma once

// One menu of the configuration: built from a script list or read back as
// one, its entries (with the user-defined action groups they refer to) in
// the menu's own file ("menu"), or its definition (name, attributes,
// position) in a configuration file.

#include "basic_values/v_basic_value.h"
#include "basic_records/v_pattern.h"
#include "file_io/fil_output.h"

class Basic_menu_rec : public Basic_value {
public:
    BASIC_VALUE_CLASS(Basic_menu_rec);

    zor_node_rec* menu = nullptr;
    zor_node_rec* previous = nullptr;
    bool is_edit = false;
    // The contents record (true) or the definition record (false).
    bool full_contents = true;
};

// Writes a menu's contents record into the menu's own file.
class menu_model_output_class : public Zor_fil_model_output_class {
public:
    menu_model_output_class(zor_node_rec* menu, zor_node_rec* previous, const char* path);
    void write_contents() override;

private:
    Basic_menu_rec record_;
};
