#pragma once

// The application object of the module "v2uru" ("V2.10", application
// number 3919, after "d2con", "basic", "d23bs" and the structure view),
// made by the module's registration. Its start-up names the viewport types
// of the program's viewport schemes, hands the annotation types to the
// construction module's lists, extends the icon path, installs the
// module's hooks into the construction and base value modules and reads the
// linked-mode options; the display side's start-up loads the part type. It
// answers the basic module's hooks for the file types of the file dialogs,
// the file-name actions, printing, cut, copy, paste and zoom, and converts
// models of the former generation through the converter program.

#include "dbm/zor_application.h"

#include <cstdint>
#include <string>

class V2uru_application : public Zor_application {
public:
    using Zor_application::Zor_application;
    ~V2uru_application() override;

    void INIT() override;
    void INIT_NEW_FILE() override;
    void INIT_GRAPHICS() override;
    void LOAD_FILE(Zor_basket_rec* basket, zor_node_rec* kind, const char* file_name, int phase,
                   uint8_t application_byte) override;
    // In linked mode the first save tells the master (once a process).
    void SAVE_FILE(Zor_basket_rec* basket, zor_node_rec* kind, const char* file_name, int phase,
                   uint8_t application_byte) override;
    // A model of the former generation, converted by the converter program
    // (v2uru_core/s_convert.h).
    zor_boolean CONVERT_FILE(const char* path, char* converted_name, zor_boolean skip) override;
    void CHANGE_BASKET(Zor_basket_rec* basket) override;
    void EXIT() override;
    void CONSISTENCY_CHECK() override;
    void CRASH_HANDLER() override;
    void CHANGE_USER_INTERFACE() override;
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;
};

// The module's application object, none before the registration.
Zor_application* v2uru_application();

// The start-up hook that the converter program also calls; it does nothing.
void v2uru_gen_user_init();

// The icon directory of the module ("#/v2uru/bitmaps", expanded) added to
// XBMLANGPATH as "<dir>/%B", behind the value it had; once a process.
void v2uru_extend_icon_path();
// The value XBMLANGPATH gets: "<directory>/%B", behind `old` and a ":"
// when the variable was set (old not null).
std::string v2uru_icon_path(const char* old, const char* directory);

// The part type: the user-defined object type of "#/v2uru/udx/part.udo",
// none until the display's start-up loaded it (a missing or unreadable
// file leaves it unset, without a message, and a later start-up tries
// again).
zor_node_rec* v2uru_part_type();
void v2uru_load_part_type();
// Registers the module's shipped user-definition files with the ids their
// definitions carry in the location service's table of system files.
void v2uru_register_locator_table();
