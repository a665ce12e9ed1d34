#pragma once

// The module's side of the file layer (Fil_basic_interface): the model
// image that holds a model's preview, the model's own user record, the
// user-definition file table of model files, the file-name node of the
// settings, the records of the group files (menus, action groups, object
// groups) and of ".udv" files, the rows the locator adds to the user's
// location table, the configuration directories of the settings and the
// reservations of files for writing. The module's
// registration installs it, unless the program installed its own side
// before. A layer above may derive from it (the definition records of
// user-defined actions and object types) and install its subclass after
// the registration.

#include "file_io/fil_hooks.h"

class Basic_file_hooks : public Fil_basic_interface {
public:
    Zor_value* preview_image() override;
    std::vector<int32_t> picture_versions() override;
    Zor_value* user_record_value(Zor_basket_rec* basket) override;
    Zor_value* ud_table_to_value(const Fil_ud_file_table& table) override;
    zor_boolean ud_table_from_value(Zor_value* value, Fil_ud_file_table* table) override;
    zor_node_rec* settings_node() override;
    zor_boolean read_group_record(zor_node_rec* group, zor_node_rec* kind) override;
    zor_node_rec* read_udv_record(uint32_t number, zor_boolean reload, const char* path) override;
    void add_user_row(const char* directory) override;
    zor_boolean config_dir(zor_boolean user, Zor_dynstring& dir) override;

    zor_boolean may_write(const char* path) override;
    zor_boolean reserved_by_this_run(const char* path) override;
    Zor_dynstring reservation_user(const char* path) override;
    void clear_reservation(const char* path) override;
    zor_boolean reservation_record(const char* path, Zor_history_entry* entry) override;
    zor_boolean reserve(const char* path, zor_node_rec* type, int flag, const char* user) override;
    zor_boolean release(const char* path, zor_node_rec* type) override;
    zor_boolean is_reserved(const char* path, const char* user, int* state) override;
    zor_boolean release_all(const char* user) override;
};

// Installs the module's hooks when no side is installed yet.
void basic_install_file_hooks();
