#pragma once

// One action group of the configuration between the schema and a script
// program or a file: a definition built from a script description, the
// group's list of references kept in a file of its own ("actgrp"), or the
// group's own definition (name, attributes, icon) in a configuration file.

#include "basic_values/v_basic_value.h"
#include "basic_records/v_pattern.h"
#include "file_io/fil_output.h"

class Basic_act_grp_rec : public Basic_value {
public:
    BASIC_VALUE_CLASS(Basic_act_grp_rec);

    // A node that can lend its icon to a group: a module icon of a
    // predefined node of the kinds that show icons.
    static bool is_icon_node(const zor_node_rec* node);
    // Takes as icon_node the first other node of the module with the same
    // icon, when the group has a module icon and no icon_node yet.
    void find_icon_node();
    void print(const char* title) const;

    // The record without its frame, as a menu's contents record embeds it,
    // into the stream given.
    zor_boolean write_record(Zor_mif_buffer_class* out);
    zor_boolean read_record(Zor_mif_buffer_class* in, int version);

    zor_node_rec* act_grp = nullptr;
    zor_node_rec* prev_node = nullptr;
    zor_node_rec* menu = nullptr;
    bool is_edit = false;
    bool write_down_list = true;
    zor_node_rec* icon_node = nullptr;
};

// Writes an action group's list of references into its own file.
class act_grp_model_output_class : public Zor_fil_model_output_class {
public:
    act_grp_model_output_class(zor_node_rec* group, const char* path);
    void write_contents() override;

private:
    Basic_act_grp_rec record_;
};
