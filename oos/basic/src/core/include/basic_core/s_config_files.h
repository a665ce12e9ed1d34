#pragma once

// The files of a configuration: the settings file (the optionals and shown
// views of a model, or the whole model), the user-defined object groups,
// action groups and menus of the schema, each in a file of its own in the
// configuration directory, and reading the settings back into the start-up
// model.

#include "dbm/dbm_defs.h"
#include "runtime/zor_interfaces.h"

// What saving a configuration needs of the display: which views the
// viewports show (the others are left out of a settings file), and the
// icon files and icon settings of the frame. The base is the batch
// behaviour: no viewport shows a view, and there are no icons to save.
class Basic_config_ui_interface {
public:
    static constexpr const char* interface_name = "basic configuration ui";
    static constexpr Zor_interface_need need = Zor_interface_need::optional;
    virtual ~Basic_config_ui_interface() = default;

    virtual zor_boolean view_is_shown(Zor_object* /*view*/) { return false; }
    // Saves the icon files of every registered application.
    virtual zor_boolean save_icon_files() { return false; }
    // The icon settings kept across the save and put back after it.
    virtual void keep_icon_settings() {}
    virtual void restore_icon_settings() {}
};

Basic_config_ui_interface& basic_config_ui();
Basic_config_ui_interface* basic_install_config_ui(Basic_config_ui_interface* ui, const char* owner);

// One group or menu of the schema into its file (".ogp", ".agp", ".mnu");
// false when the file could not be reserved, made or written.
zor_boolean basic_save_object_group(zor_node_rec* group, zor_node_rec* previous, const char* path);
zor_boolean basic_save_action_group(zor_node_rec* group, const char* path);
zor_boolean basic_save_menu(zor_node_rec* menu, zor_node_rec* previous, const char* path);

// The settings file of a model: its optionals and the views the viewports
// show, or the whole model; the system's file or the user's.
zor_boolean basic_write_configuration_optionals(const char* path, Zor_basket_rec* model, zor_boolean system,
                                                zor_boolean with_udx);
zor_boolean basic_write_configuration_model(const char* path, Zor_basket_rec* model, zor_boolean system,
                                            zor_boolean with_udx);
// Reads the system's or the user's settings file into the start-up model;
// a missing file is no error.
void basic_reload_configuration(zor_boolean system);
// Removes the user's settings file when there is one.
void basic_delete_user_configuration();
// The converter's rewrite of the user's settings file after a conversion.
void basic_rewrite_user_configuration(zor_boolean* ok);
