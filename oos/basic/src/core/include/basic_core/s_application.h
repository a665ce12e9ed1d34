#pragma once

// The application object of the module "basic": the first of the
// application array, made by the module's registration with the module's
// name, version and schema. It answers the framework's requests that are
// the module's own; the other operations keep the framework's behaviour.

#include "dbm/zor_application.h"

class Basic_application : public Zor_application {
public:
    using Zor_application::Zor_application;
    ~Basic_application() override;

    // The start-up settings (configuration names, viewport types, model
    // extension, the viewports' resource lines, stored-file kinds).
    void INIT() override;
    // The module's events that the dialog accepts from the start.
    void INIT_GRAPHICS() override;
    // After a file older than file-I/O version 4: the views' layer lists
    // are rebuilt.
    void LOAD_FILE(Zor_basket_rec* basket, zor_node_rec* kind, const char* file_name, int phase,
                   uint8_t application_byte) override;
    // Writes the menus, object groups, last user ruler and system settings
    // into a configuration file, and into a model's content its choice of
    // embedded definitions and the definitions that live only in models.
    void SAVE_FILE(Zor_basket_rec* basket, zor_node_rec* kind, const char* file_name, int mode,
                   uint8_t save_internal) override;
    // The module converts no files.
    zor_boolean CONVERT_FILE(const char* path, char* converted_name, zor_boolean flag) override;
    // "table" (the type locator builds its table of built-in files):
    // registers the module's shipped files; the file dialogs' file types
    // and their open and save; the main window's icons. Every other
    // request: false, so that the next application is asked.
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;
};

// A node that a user definition made at run time (bit 27 of its number).
zor_boolean basic_is_user_defined_node(const zor_node_rec* node);

// Adds the module's file types for opening or saving to a file name;
// false (with a message) when it is no file name.
zor_boolean basic_gen_set_file_descriptions(Zor_value* file_name, zor_boolean for_open);

// Registers the 26 user-definition files the module ships with the type
// locator, each under the unique id of the definition it holds.
void basic_register_locator_table();
