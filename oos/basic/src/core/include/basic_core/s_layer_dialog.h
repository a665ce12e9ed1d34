#pragma once

// What the layer deletion asks the user: the objects that would be lost are
// shown, and the user chooses what happens to the layer's content. The
// display side installs it; the base asks nothing and keeps the mode given.

#include "dbm/dbm_defs.h"
#include "runtime/zor_interfaces.h"

class Basic_layer_dialog_interface {
public:
    static constexpr const char* interface_name = "basic layer dialog";
    static constexpr Zor_interface_need need = Zor_interface_need::optional;
    virtual ~Basic_layer_dialog_interface() = default;

    // The field of "delete_enum" the user chose for the content of the
    // layer; none keeps the mode given.
    virtual zor_node_rec* ask_delete_mode(Zor_object* /*layer*/) { return nullptr; }
};

Basic_layer_dialog_interface& basic_layer_dialog();
// Installs the display side (null puts the base back); answers the one
// installed before.
Basic_layer_dialog_interface* basic_install_layer_dialog(Basic_layer_dialog_interface* dialog, const char* owner);
