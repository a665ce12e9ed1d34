#pragma once

// The application object of the module "d23bs" ("V2.10", application
// number 4227, after "basic"), made by the module's registration. At every
// new model it makes the module's default objects; the X font path and the
// special font of INIT_GRAPHICS are the dialog's
// (d23bs_core/s_core_interfaces.h). Every slot of the framework's application is
// answered here, so none reports a missing method.

#include "dbm/zor_application.h"

#include <string>

class D23bs_application : public Zor_application {
public:
    using Zor_application::Zor_application;
    ~D23bs_application() override;

    // The save-unevaluated setting, the module's bitmap search path
    // ("XBMLANGPATH"), the output fonts and line styles of every module
    // and the settings of the external processes ("ipc.config").
    void INIT() override;
    // The default objects 1 to 8 of a new model (d23bs_core/s_default_objects.h).
    void INIT_NEW_FILE() override;
    // The display side's start of the graphics; nothing without one.
    void INIT_GRAPHICS() override;
    void LOAD_FILE(Zor_basket_rec* basket, zor_node_rec* kind, const char* file_name, int phase,
                   uint8_t application_byte) override;
    void SAVE_FILE(Zor_basket_rec* basket, zor_node_rec* kind, const char* file_name, int mode,
                   uint8_t application_byte) override;
    zor_boolean CONVERT_FILE(const char* path, char* converted_name, zor_boolean flag) override;
    void CHANGE_BASKET(Zor_basket_rec* basket) override;
    // Closes the partner programs still linked.
    void EXIT() override;
    void CONSISTENCY_CHECK() override;
    void CRASH_HANDLER() override;
    void CHANGE_USER_INTERFACE() override;
    // The module takes part in no node event.
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;
};

// The module's application object, none before the registration.
Zor_application* d23bs_application();

// INIT_GRAPHICS hands over to the dialog's part of the graphics start
// (d23bs_core/s_core_interfaces.h).

// The entry of the bitmap search path that puts the module's bitmap folder
// after what "XBMLANGPATH" held: "XBMLANGPATH=" + old + ":" + folder +
// "/%B", or without an old value "XBMLANGPATH=" + folder + "/%B".
std::string d23bs_bitmap_path_entry(const char* old_value, const char* folder);
