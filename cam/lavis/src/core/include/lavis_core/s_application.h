#pragma once

// The application object of the module "lavis", the structure view ("V2.10",
// application number 8046, after "basic"), made by the module's
// registration. INIT installs the structure-information factory;
// INIT_GRAPHICS sets up the display side's lists and strategies and, while
// a KEX program runs or the journal is written, loads the module's
// user-defined files; CHANGE_BASKET refreshes the structure windows'
// elements of the old and new active basket's owners. The module reads and
// writes nothing of its own in model files.

#include "dbm/zor_application.h"

class Lavis_application : public Zor_application {
public:
    using Zor_application::Zor_application;
    ~Lavis_application() override;

    void INIT() override;
    void INIT_NEW_FILE() override;
    void INIT_GRAPHICS() override;
    void LOAD_FILE(Zor_basket_rec* basket, zor_node_rec* kind, const char* file_name, int phase,
                   uint8_t application_byte) override;
    void SAVE_FILE(Zor_basket_rec* basket, zor_node_rec* kind, const char* file_name, int phase,
                   uint8_t application_byte) override;
    zor_boolean CONVERT_FILE(const char* path, char* converted_name, zor_boolean flag) override;
    // Told after every switch of the active basket (the new one).
    void CHANGE_BASKET(Zor_basket_rec* basket) override;
    void EXIT() override;
    void CONSISTENCY_CHECK() override;
    void CRASH_HANDLER() override;
    void CHANGE_USER_INTERFACE() override;
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;
};

// The module's application object, none before the registration.
Zor_application* lavis_application();

// The module's user-defined action "#/lavis/udx/lavis.uda" and view
// "#/lavis/udx/edit_layer.udv", none until loaded.
extern zor_node_rec* lavis_uda_node;
extern zor_node_rec* lavis_edit_layer_udv_node;
// Loads both unless the action is loaded already (the popup's variant also
// takes a definition found loaded).
void lavis_load_user_files(bool popup_variant);
