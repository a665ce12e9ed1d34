#pragma once

// The readers of user-definition files and grouped schema files, and the
// connection of the object system's model-file seams (new models read their
// configurations, user definitions are loaded by file or by number) to the
// model file reader and the location table.
//
// The definition records inside such files (the basic module's records of
// user-defined actions, object types, views and groups) are read by the
// installed Fil_basic_interface; the readers here read the model body and
// hand over.

#include "file_io/fil_input.h"

class uda_model_input_class : public Zor_fil_model_input_class {
public:
    uda_model_input_class(Zor_basket_rec* basket, const char* path, zor_boolean reload, void* existing_record);
    void read(zor_boolean flag, zor_boolean reset_views) override;

protected:
    uda_model_input_class(const char* kind, Zor_basket_rec* basket, const char* path, zor_boolean reload,
                          void* existing_record);

private:
    zor_boolean reload_;
    void* existing_;
};

class udot_model_input_class : public uda_model_input_class {
public:
    udot_model_input_class(Zor_basket_rec* basket, const char* path, zor_boolean reload, void* existing_record);
};

// The readers of files without a target basket: the view definition and
// the three grouped schema files.
class udv_model_input_class : public Zor_fil_model_input_class {
public:
    udv_model_input_class(const char* path, zor_boolean reload);
    void read(zor_boolean flag, zor_boolean reset_views) override;
    zor_node_rec* node() const noexcept { return node_; }

private:
    zor_boolean reload_;
    zor_node_rec* node_ = nullptr;
};

class group_model_input_class : public Zor_fil_model_input_class {
public:
    group_model_input_class(const char* kind, zor_node_rec* group, const char* path);
    void read(zor_boolean flag, zor_boolean reset_views) override;

private:
    zor_node_rec* group_;
};

class obj_grp_model_input_class : public group_model_input_class {
public:
    obj_grp_model_input_class(zor_node_rec* group, const char* path) : group_model_input_class("objgrp", group, path) {}
};
class act_grp_model_input_class : public group_model_input_class {
public:
    act_grp_model_input_class(zor_node_rec* group, const char* path) : group_model_input_class("actgrp", group, path) {}
};
class menu_model_input_class : public group_model_input_class {
public:
    menu_model_input_class(zor_node_rec* group, const char* path) : group_model_input_class("menu", group, path) {}
};

// Installs this layer as the object system's model-file side (Dbm_file_interface).
void fil_connect_object_system();
// The copy of a basket through an in-memory model file
// (Dbm_file_interface::copy_basket_by_file).
zor_boolean fil_copy_basket_by_file(Zor_basket_rec* target, Zor_basket_rec* source, zor_boolean overwrite,
                                    zor_boolean inherited_only, zor_boolean save_evaluated, int marker);
// The name of the configuration files ("<name>.cfg"; "tarsel" unless set).
void fil_set_configuration_name(const char* name);
