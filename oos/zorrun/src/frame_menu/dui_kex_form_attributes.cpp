// The script type "kex_form" of value forms built by KEX programs and its
// seven attributes.
#include "frame_menu/dui_kex_form.h"

#include "forms/forms_classes.h"

#include "dbm/cdl_schema.h"
#include "dbm/zor_node.h"
#include "dbm/zor_value.h"
#include "dialog/dia_state.h"
#include "kex/kex_system_types.h"
#include "kex/kex_types.h"
#include "pcl/pcl.h"

#include <Xm/Xm.h>

// Exposes the record of a KEX-built value form to scripts as an object with named attributes. The
// type declared here marks the symbols that carry such a record, and dui_kex_form_of turns a
// symbol back into the record for the getters and setters. The table at the end binds attribute
// names to these functions. A getter that finds no record, or lacks the part it needs, leaves the
// result symbol as it was.
Kex_object_type att_kex_defined_form("kex_form");

kex_form_rec* dui_kex_form_of(const Kex_symbol_rec* cell)
{
    kex_form_rec* rec = nullptr;
    // The symbol is dereferenced first, so a variable that refers to a form works like the form
    // itself; a symbol of another type gives null.
    return cell != nullptr && kex_read_object(cell->deref(), &rec, &att_kex_defined_form) ? rec : nullptr;
}

namespace {

void kex_form_dialog_get_func(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (kex_form_rec* rec = dui_kex_form_of(object); rec != nullptr && rec->form_widget != nullptr)
        *result = rec->form_widget->own_value;
}

void kex_form_combined_get_func(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (kex_form_rec* rec = dui_kex_form_of(object))
        result->set_boolean(rec->combined_parnode != nullptr);
}

void kex_form_par_or_prop_node_get_func(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    kex_form_rec* rec = dui_kex_form_of(object);
    if (rec == nullptr)
        return;
    zor_node_rec* node = rec->combined_parnode;
    // Only combined forms keep a node in the record; for others the node is asked from the
    // dialog's current state.
    if (node == nullptr)
        dia_get_par_prop_or_objval_node(&node);
    if (node != nullptr)
        result->set_object(&kex_node_type, node);
}

void kex_form_ok_get_func(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (kex_form_rec* rec = dui_kex_form_of(object))
        *result = rec->ok_kex_symbol;
}

void kex_form_cancel_get_func(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (kex_form_rec* rec = dui_kex_form_of(object))
        *result = rec->cancel_kex_symbol;
}

// A user-defined value answers the KEX value it holds; any other value is
// the script object of its value class.
void kex_form_data_get_func(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    kex_form_rec* rec = dui_kex_form_of(object);
    if (rec == nullptr || rec->value == nullptr)
        return;
    zor_node_rec* node = rec->value->get_node();
    if (cdl_node_is_udv_node(node)) {
        rec->value->WRITE_TO_SYMBOL(result, &dbm_read_write_for_kex);
        return;
    }
    // The script gets the form's own value, so changes made through this object are part of what
    // OK copies into its event.
    result->set_object(pcl_value_kex_type(node), rec->value);
}

zor_boolean kex_form_data_set_func(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    kex_form_rec* rec = dui_kex_form_of(object);
    // Writes into the record's copy of the value, not the one the form was opened with;
    // kex_form_ok_cb hands the new content on.
    if (rec != nullptr && rec->value != nullptr)
        dbm_read_value_from_symbol(rec->value, value->deref(), &dbm_read_write_for_kex);
    return true;
}

// The widget that holds the OK button: whether it may be resized.
Widget ok_holder(const kex_form_rec* rec)
{
    return rec != nullptr && rec->ok_widget != nullptr && rec->ok_widget->widget != nullptr
               ? XtParent(rec->ok_widget->widget)
               : nullptr;
}

void kex_form_resizable_get_func(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (Widget holder = ok_holder(dui_kex_form_of(object))) {
        // The resource says the opposite of the attribute. Starting from False means that a holder
        // without this resource is answered as resizable.
        Boolean no_resize = False;
        XtVaGetValues(holder, XmNnoResize, &no_resize, nullptr);
        result->set_boolean(!no_resize);
    }
}

zor_boolean kex_form_resizable_set_func(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    bool resizable = false;
    Widget holder = ok_holder(dui_kex_form_of(object));
    // A value that is not a boolean leaves the holder unchanged, so the initial false of resizable
    // is never applied by mistake.
    if (holder != nullptr && kex_read_boolean(value->deref(), &resizable))
        XtVaSetValues(holder, XmNnoResize, resizable ? False : True, nullptr);
    return true;
}

// Entries without a fourth member supply no setter; only "value" and "resizable" have one.
Kex_attrib_decl kex_form_attributes[] = {
    {"dialog", &att_kex_defined_form, kex_form_dialog_get_func},
    {"combined", &att_kex_defined_form, kex_form_combined_get_func},
    {"par_or_prop_node", &att_kex_defined_form, kex_form_par_or_prop_node_get_func},
    {"ok", &att_kex_defined_form, kex_form_ok_get_func},
    {"cancel", &att_kex_defined_form, kex_form_cancel_get_func},
    {"value", &att_kex_defined_form, kex_form_data_get_func, kex_form_data_set_func},
    {"resizable", &att_kex_defined_form, kex_form_resizable_get_func, kex_form_resizable_set_func},
};

} // namespace
