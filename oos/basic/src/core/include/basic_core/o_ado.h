#pragma once

// Object types that a KEX program defines at run time (define_kex_object):
// each type node has one object value "val" of a value type the program
// names and one visualisation method "normal", which calls the functions
// "draw_direct", "highlight_direct", "distance" and "is_in_rectangle" of the
// type's KEX file. The file's program is loaded on the first use and kept
// until "delete_program_area" drops it.

#include "basic_core/basic_classes_base.h"
#include "basic_core/s_objval_access.h"
#include "runtime/zor_dynstring.h"

class Kex_program_area;

class Basic_ado : public Basic_object {
public:
    // The type node is both the object's class node and its type.
    Basic_ado(Zor_basket_rec* basket, Zor_action* creator, uint32_t unique_nr, Zor_id* id, zor_node_rec* type);
    ~Basic_ado() override;

    // The value for every object value asked.
    Zor_value* GET_OBJVAL(zor_node_rec* objval_node) override;

    Zor_value* access_val(objval_access_rec& access);
    void update_val(objval_access_rec& access, zor_boolean protocol);
};

class Basic_ado_val : public Basic_objval {};

class Basic_ado_normal : public Basic_vis_method {
public:
    void DRAW_DIRECT(Zor_object* object, zor_boolean highlight, zor_boolean erase, Zor_viewport_window* viewport,
                     void** data) override;
    void HIGHLIGHT_DIRECT(Zor_object* object, zor_boolean erase, Zor_viewport_window* viewport, void** data) override;
    double DISTANCE(Zor_object* object, const zor_pick_coord& at, double best, void** data) override;
    zor_boolean IS_IN_RECTANGLE(Zor_object* object, const zor_pick_coord& first, const zor_pick_coord& second,
                                void** data) override;
};

// A new script-defined type of the name over the value type, drawn by the
// KEX file; none when the arguments do not make one.
zor_node_rec* basic_define_kex_object(const char* name, zor_node_rec* value_type, const char* kex_file);
// Whether the type has a related KEX file; its real file name (empty when
// it has none or the name cannot be resolved).
zor_boolean basic_ado_is_script_defined(const zor_node_rec* type);
Zor_dynstring basic_ado_related_file(const zor_node_rec* type);
// The type's program, loaded and run once on first use; none without one.
Kex_program_area* basic_ado_program(zor_node_rec* type);
// Drops and frees the type's loaded program (the next use loads it again).
void basic_ado_delete_program(zor_node_rec* type);
// The type's related file (a symbolic name of the kind "kex", owned).
void basic_ado_set_related_file(zor_node_rec* type, Zor_value* file_name);

// The built-in table "ado_functions" and the script attributes of
// script-defined types, registered by the module's registration.
void basic_register_ado_scripting();
