#pragma once

// The application object of the module "d2con" ("V2.10", application
// number 2522, after "basic", "d23bs" and the structure view), made by the
// module's registration. Its start-up names the program (title, icon,
// colour schemes, configuration names), sets the geometry library's digits
// and builds the module's type lists; every new model gets the module's
// global objects. Every slot of the framework's application is answered
// here, so none reports a missing method.

#include "d2con_values/v_d2con_value.h"
#include "dbm/zor_application.h"

#include <cstdint>

class D2con_application : public Zor_application {
public:
    using Zor_application::Zor_application;
    ~D2con_application() override;

    void INIT() override;
    // The global objects of the new model (d2con_core/s_globals.h).
    void INIT_NEW_FILE() override;
    void INIT_GRAPHICS() override;
    // After a model was read (phase 4) the globals take it over.
    void LOAD_FILE(Zor_basket_rec* basket, zor_node_rec* kind, const char* file_name, int phase,
                   uint8_t application_byte) override;
    void SAVE_FILE(Zor_basket_rec* basket, zor_node_rec* kind, const char* file_name, int phase,
                   uint8_t application_byte) override;
    // The module converts no foreign files.
    zor_boolean CONVERT_FILE(const char* path, char* converted_name, zor_boolean flag) override;
    void CHANGE_BASKET(Zor_basket_rec* basket) override;
    void EXIT() override;
    void CONSISTENCY_CHECK() override;
    void CRASH_HANDLER() override;
    void CHANGE_USER_INTERFACE() override;
    // The module takes its part of a plot (d2con_core/s_plot_options.h)
    // and answers no node event.
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;
};

// The module's application object, none before the registration.
Zor_application* d2con_application();

// The module's start-up steps that need no schema of its own: the
// allocation failure's path, the basic module's group that never becomes
// absolute, the geometry library's digits (INIT runs them first). The
// application icon (d2con_core/s_app_icon.h) and the pick tolerance below
// are the display side's to hand to the frame and the viewports, which it
// does as it is installed.
void d2con_init_module_settings();
// The program's face as the top module gives it: title and name, colour
// schemes, configuration names, model kind. INIT runs them after the
// module's settings, so they replace what the basic module named.
void d2con_init_program_settings();

// The name of the configuration directory (in the user's and the system's
// configuration base) and of the configuration file (".cfg") that the
// module's start-up gives the program.
inline constexpr const char* d2con_config_dir_name = "d2con_config";
inline constexpr const char* d2con_config_file_name = "d2con";

inline constexpr double d2con_pick_tolerance = 0.00001;
inline constexpr uint16_t d2con_geometry_digits = 5;
