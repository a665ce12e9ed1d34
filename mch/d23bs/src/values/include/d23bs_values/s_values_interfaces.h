#pragma once

// What the module's records need of the layers above them: one interface a
// layer, each installed once at start-up (runtime/zor_interfaces.h). Each
// base is what a program without that layer does.

#include "runtime/zor_interfaces.h"

#include <span>

class D23bs_table_rec;
class Zor_object;
struct d23bs_object_key;

// The module's objects and actions (d23bs_core), which its start-up
// installs.
class D23bs_values_core_interface {
public:
    static constexpr const char* interface_name = "d23bs values core";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~D23bs_values_core_interface() = default;
    // The table a table object holds: the record of its first object value
    // when that is a table record.
    virtual D23bs_table_rec* table_of_object(Zor_object* object);
    // The key the object gives; without the objects none gives one.
    virtual bool key_of_object(Zor_object* /*object*/, d23bs_object_key* /*key*/) { return false; }
    // The table of the absolute-table action named `name` copied into
    // `into`; without the actions nothing is found.
    virtual bool absolute_table(const char* /*name*/, D23bs_table_rec* /*into*/) { return false; }
};
D23bs_values_core_interface& d23bs_values_core();
// Null puts the base back; answers the one installed before.
D23bs_values_core_interface* d23bs_install_values_core(D23bs_values_core_interface* core, const char* owner);

// The dialog (d23bs_connect).
class D23bs_values_dialog_interface {
public:
    static constexpr const char* interface_name = "d23bs values dialog";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~D23bs_values_dialog_interface() = default;
    // Asked before a shorter text column cuts texts; true goes on. Where no
    // dialog can be shown the change goes on without asking.
    virtual bool data_loss_question() { return true; }
};
D23bs_values_dialog_interface& d23bs_values_dialog();
D23bs_values_dialog_interface* d23bs_install_values_dialog(D23bs_values_dialog_interface* dialog, const char* owner);

// The interfaces this library declares (runtime/zor_interfaces.h).
std::span<const Zor_interface_declaration> d23bs_values_interfaces();
