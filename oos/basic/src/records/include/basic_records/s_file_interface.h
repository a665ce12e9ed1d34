#pragma once

// The module's value records as the file layer reaches them: the model
// image, the settings' file-name node, the user-definition file table, the
// records of group and definition files, the reservations of files and the
// user's location table. The registration installs it; the module's core
// derives from it for what its objects add (the user record of a model).

#include "file_io/fil_hooks.h"

class Basic_records_file_interface : public Fil_basic_interface {
public:
    Zor_value* preview_image() override;
    Zor_value* ud_table_to_value(const Fil_ud_file_table& table) override;
    zor_boolean ud_table_from_value(Zor_value* value, Fil_ud_file_table* table) override;
    const char* definition_file(zor_node_rec* node) override;
    zor_node_rec* settings_node() override;
    zor_boolean read_definition_record(zor_node_rec* kind, Zor_basket_rec* basket, zor_boolean reload,
                                       void* existing_record, uint32_t file_number) override;
    zor_boolean read_group_record(zor_node_rec* group, zor_node_rec* kind) override;

    zor_boolean may_write(const char* path) override;
    zor_boolean reserved_by_this_run(const char* path) override;
    Zor_dynstring reservation_user(const char* path) override;
    void clear_reservation(const char* path) override;
    zor_boolean reservation_record(const char* path, Zor_history_entry* entry) override;
    zor_boolean reserve(const char* path, zor_node_rec* type, int flag, const char* user) override;
    zor_boolean release(const char* path, zor_node_rec* type) override;
    zor_boolean is_reserved(const char* path, const char* user, int* state) override;
    zor_boolean release_all(const char* user) override;

    void add_user_row(const char* directory) override;
};

void basic_install_record_file_interface();
