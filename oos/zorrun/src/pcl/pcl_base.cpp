// The bindings' script types, error reporters, argument readers and the
// installed routines of the layers above.

#include "pcl/pcl.h"

#include "dbm/cdl_schema.h"
#include "dbm/zor_action.h"
#include "dbm/zor_id.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_value.h"
#include "runtime/fut.h"
#include "runtime/mes.h"
#include "runtime/zor_interfaces.h"
#include "runtime/zor_version.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

namespace {

// Frees the name with delete[] because pcl_return_new_action_identifier allocates it as an array.
// The model object is only referred to by the record, so it is left alone here.
void destroy_action_identifier(void* element)
{
    auto* identifier = static_cast<Pcl_action_identifier*>(element);
    delete[] identifier->protocol_name;
    delete identifier;
}

// The id is handed back through dbm_free_id before the record goes, because the record holds the
// pointer to it.
void destroy_object_identifier(void* element)
{
    auto* identifier = static_cast<Pcl_object_identifier*>(element);
    dbm_free_id(identifier->id);
    delete identifier;
}

// An identifier stands for its object, and for the action that made it.
void identifier_to_object(Kex_symbol_rec* cell, Kex_symbol_rec* out)
{
    Pcl_action_identifier* identifier = pcl_get_action_identifier(cell);
    // An identifier without an object leaves out untouched, so the caller sees no conversion.
    if (identifier != nullptr && identifier->object != nullptr)
        out->set_object(&kex_zor_object_type, identifier->object);
}

void identifier_to_action(Kex_symbol_rec* cell, Kex_symbol_rec* out)
{
    Pcl_action_identifier* identifier = pcl_get_action_identifier(cell);
    if (identifier == nullptr || identifier->object == nullptr)
        return;
    // An object need not have a creating action; in that case out is left as it was, just as for
    // an identifier without an object.
    if (Zor_action* creator = identifier->object->get_is_created_by())
        out->set_object(&kex_zor_action_type, creator);
}

// Serves as destructor for value types that have none of their own; pcl_return_value puts it in
// place when it first hands an owned value to the script.
void delete_value(void* element)
{
    delete static_cast<Zor_value*>(element);
}

Zor_version version("pcl", __DATE__, __TIME__);

}  // namespace

// Registered in this order: the five types, then the two shortcuts.
Kex_object_type pcl_action_node_type("action node");
Kex_object_type pcl_object_node_type("object node");
Kex_object_type pcl_event_node_type("event node");
// Identifiers own their record; the last cell that holds one frees it.
Kex_object_type pcl_action_identifier_type("pcl action identifier", destroy_action_identifier);
Kex_object_type pcl_object_identifier_type("pcl object identifier", destroy_object_identifier);

namespace {
// The shortcuts stand below the identifier types because objects in one source file are
// constructed in the order of their definitions, so the types they point to already exist.
Kex_shortcut identifier_object_shortcut(&pcl_action_identifier_type, identifier_to_object, &kex_zor_object_type);
Kex_shortcut identifier_action_shortcut(&pcl_action_identifier_type, identifier_to_action, &kex_zor_action_type);
}  // namespace

// ---- the interfaces to the layers above ---------------------------------------------------------

Pcl_dialog_interface& pcl_dialog() { return zor_interface_slot<Pcl_dialog_interface>().get(); }
Pcl_frame_interface& pcl_frame() { return zor_interface_slot<Pcl_frame_interface>().get(); }
Pcl_basic_interface& pcl_basic() { return zor_interface_slot<Pcl_basic_interface>().get(); }
Pcl_attribute_interface& pcl_attributes() { return zor_interface_slot<Pcl_attribute_interface>().get(); }

// The four install functions differ only in the interface type, and that type selects the slot.
// They pass on what the slot's install returns, and the accessors above read the same slots.
Pcl_dialog_interface* pcl_install_dialog(Pcl_dialog_interface* dialog, const char* owner)
{
    return zor_interface_slot<Pcl_dialog_interface>().install(dialog, owner);
}

Pcl_frame_interface* pcl_install_frame(Pcl_frame_interface* frame, const char* owner)
{
    return zor_interface_slot<Pcl_frame_interface>().install(frame, owner);
}

Pcl_basic_interface* pcl_install_basic(Pcl_basic_interface* basic, const char* owner)
{
    return zor_interface_slot<Pcl_basic_interface>().install(basic, owner);
}

Pcl_attribute_interface* pcl_install_attributes(Pcl_attribute_interface* attributes, const char* owner)
{
    return zor_interface_slot<Pcl_attribute_interface>().install(attributes, owner);
}

zor_boolean pcl_gui_ready() { return pcl_dialog().gui_ready(); }

namespace {
// The batch behaviour of a function that needs the screen: message 224.
zor_boolean refuse_without_screen(const char* function_name, zor_boolean available)
{
    // Returning false means the caller may go on. In a batch run the answer is a refusal whatever
    // available says; outside batch, a missing screen leads to the same message 224. Callers must
    // stop when they get true, since the error has then already been reported.
    if (!fut_batch && available)
        return false;
    pcl_report_batch(function_name);
    return true;
}
}  // namespace

// gui_ready is asked even in a batch run, because the argument is evaluated before the helper
// tests fut_batch. An implementation must therefore be able to answer it there.
zor_boolean Pcl_dialog_interface::refuses(const char* function_name)
{
    return refuse_without_screen(function_name, gui_ready());
}

zor_boolean Pcl_frame_interface::refuses(const char* function_name)
{
    // A batch run refuses without asking for the screen (which would open
    // a display it never uses).
    return refuse_without_screen(function_name, !fut_batch && has_screen());
}

// Applies the same test as refuses but reports nothing, for code that simply skips its drawing.
zor_boolean Pcl_frame_interface::draws() { return !fut_batch && has_screen(); }

// Without an override the object is still evaluated, so that its state is up to date although
// nothing is drawn here.
void Pcl_frame_interface::draw_object_first_time_if_drawable(Zor_object* object) { object->eval(); }

// The event belongs to this call: the default deletes it, so a caller must not touch it
// afterwards.
void Pcl_frame_interface::post_own_event(Zor_event* event) { delete event; }

// Packs the parts as 0xRRGGBB: 255, 128, 0 gives 0xFF8000. The parts are not masked, so each must
// lie in 0 to 255 to stay within its own byte.
uint32_t Pcl_frame_interface::make_color(int red, int green, int blue)
{
    return (uint32_t(red) << 16) | (uint32_t(green) << 8) | uint32_t(blue);
}

// ---- identifiers ---------------------------------------------------------------------------

void pcl_return_new_action_identifier(Kex_symbol_rec* result, Zor_object* object, uint32_t unique_nr,
                                      const char* protocol_name)
{
    // The new record belongs to the script once it is returned in the cell, and
    // destroy_action_identifier releases it. The object is stored as a plain pointer and is not
    // copied.
    auto* identifier = new Pcl_action_identifier;
    identifier->object = object;
    identifier->unique_nr = unique_nr;
    if (protocol_name != nullptr) {
        std::size_t n = std::strlen(protocol_name);
        // The name is copied, so the caller's string may go away after the call. The extra byte
        // holds the closing zero: "abc" takes four bytes.
        identifier->protocol_name = new char[n + 1];
        std::memcpy(identifier->protocol_name, protocol_name, n + 1);
    }
    kex_return_object(result, 1, &pcl_action_identifier_type, identifier);
}

// Follows cell references and accepts just this one object type, compared by address. The record
// returned still belongs to the script, so callers must not free it or keep it longer than a cell
// holds it.
Pcl_action_identifier* pcl_get_action_identifier(const Kex_symbol_rec* cell)
{
    if (cell == nullptr)
        return nullptr;
    cell = cell->deref();
    if (cell->type() != symbol_object || cell->get_object_type() != &pcl_action_identifier_type)
        return nullptr;
    return static_cast<Pcl_action_identifier*>(cell->get_object_value());
}

// Works like pcl_get_action_identifier, including the borrowed result, but for the other
// identifier type. A cell of the one type gives null from the reader of the other.
Pcl_object_identifier* pcl_get_object_identifier(const Kex_symbol_rec* cell)
{
    if (cell == nullptr)
        return nullptr;
    cell = cell->deref();
    if (cell->type() != symbol_object || cell->get_object_type() != &pcl_object_identifier_type)
        return nullptr;
    return static_cast<Pcl_object_identifier*>(cell->get_object_value());
}

// ---- error reporters -----------------------------------------------------------------------

void pcl_runtime_error(Zor_application* application, int number, int mes_class, const char* text)
{
    kex_builtin_runtime_error(application, number, mes_class, text);
}

// Gives an empty string rather than null for a missing cell, a cell of another type or an entry
// without a name, so callers can append the result directly. The text belongs to the function's
// entry.
const char* pcl_function_name(const Kex_symbol_rec* function_cell)
{
    if (function_cell == nullptr)
        return "";
    const Kex_symbol_rec* cell = function_cell->deref();
    if (cell->type() != symbol_object || cell->get_object_type() != &kex_standard_function_type)
        return "";
    auto* entry = static_cast<const kex_func_rec*>(cell->get_object_value());
    return entry != nullptr && entry->name != nullptr ? entry->name : "";
}

void pcl_function_error(const Kex_symbol_rec* function_cell, const char* text)
{
    // The composed text is kept within 255 characters.
    std::string message = "Function ";
    message += pcl_function_name(function_cell);
    message += " : ";
    // Outside batch the text starts on a line of its own, after the function name and colon.
    if (!fut_batch)
        message += " \n";
    message += text != nullptr ? text : "";
    // The limit covers the prefix as well, so a long text loses its end and the function name at
    // the front is kept.
    if (message.size() > 255)
        message.resize(255);
    kex_command_error(message.c_str(), 999);
}

// The text is cut here and again by pcl_function_error once its prefix is added, so a very long
// list of names can lose the closing "expected."
void pcl_wrong_arguments(const Kex_symbol_rec* function_cell, const char* names)
{
    std::string text = "wrong argument(s): ( ";
    text += names != nullptr ? names : "";
    text += " ) expected.";
    if (text.size() > 255)
        text.resize(255);
    pcl_function_error(function_cell, text.c_str());
}

void pcl_error(int number, const char* text)
{
    pcl_runtime_error(nullptr, number, MES_ERROR, text);
}

// The argument fills the placeholder in text; a null one is replaced by an empty string so that
// the formatting has a string to print.
void pcl_error_arg(int number, int mes_class, const char* text, const char* argument)
{
    kex_command_error(nullptr, number, mes_class, text, argument != nullptr ? argument : "");
}

// The temporary string lives until the end of the whole call expression, so its characters stay
// valid while the other overload reports the error.
void pcl_error_arg(int number, int mes_class, const char* text, int argument)
{
    pcl_error_arg(number, mes_class, text, std::to_string(argument).c_str());
}

void pcl_report_batch(const char* function_name)
{
    pcl_error_arg(224, MES_ERROR, "Function  %s  cannot be called in batch mode", function_name);
}

// ---- argument readers ------------------------------------------------------------------------

Zor_object* pcl_read_object(const Kex_symbol_rec* cell)
{
    if (cell == nullptr)
        return nullptr;
    cell = cell->deref();
    if (cell->type() != symbol_object)
        return nullptr;
    // An identifier settles the answer at once, even when it holds no object: the result is then
    // null and the general conversion below is not tried.
    if (Pcl_action_identifier* identifier = pcl_get_action_identifier(cell))
        return identifier->object;
    Zor_object* object = nullptr;
    if (kex_read_object(cell, &object, &kex_zor_object_type))
        return object;
    return nullptr;
}

// Accepts an action identifier or a plain action cell. True does not promise an action: an
// identifier without an object, or whose object has no creator, sets *action to null and still
// gives its number. On false the outputs are left untouched.
zor_boolean pcl_read_action_reference(const Kex_symbol_rec* cell, uint32_t* unique_nr, Zor_action** action,
                                      const char** protocol_name)
{
    if (cell == nullptr)
        return false;
    cell = cell->deref();
    if (Pcl_action_identifier* identifier = pcl_get_action_identifier(cell)) {
        *action = identifier->object != nullptr ? identifier->object->get_is_created_by() : nullptr;
        *unique_nr = identifier->unique_nr;
        // The name is written only for identifiers. A caller that may get a plain action must set
        // its own starting value, and the string stays the property of the identifier.
        if (protocol_name != nullptr)
            *protocol_name = identifier->protocol_name;
        return true;
    }
    if (cell->type() == symbol_object && cell->get_object_type() == &kex_zor_action_type) {
        auto* found = static_cast<Zor_action*>(cell->get_object_value());
        // A cell of the action type can hold null, and there is no number to read from it then.
        if (found == nullptr)
            return false;
        *action = found;
        *unique_nr = found->get_unique_nr();
        return true;
    }
    return false;
}

// Only the exact one-character string counts; "$a" does not match.
zor_boolean pcl_is_dollar(const Kex_symbol_rec* cell)
{
    if (cell == nullptr)
        return false;
    cell = cell->deref();
    return cell->type() == symbol_string && std::strcmp(cell->get_string_value(), "$") == 0;
}

// A missing argument and one without a value are treated alike, so callers need not test for null
// first.
zor_boolean pcl_is_empty(const Kex_symbol_rec* cell)
{
    return cell == nullptr || cell->deref()->type() == symbol_invalid;
}

zor_node_rec* pcl_read_node(const Kex_symbol_rec* cell)
{
    if (cell == nullptr)
        return nullptr;
    cell = cell->deref();
    if (cell->type() != symbol_object || cell->get_object_type() != &kex_node_type)
        return nullptr;
    return static_cast<zor_node_rec*>(cell->get_object_value());
}

// Walks the object values along their right links and returns the first whose name matches
// exactly, upper and lower case included. Nodes without a name are passed over, since strcmp must
// not get a null.
zor_node_rec* pcl_find_objval_node(zor_node_rec* object_node, const char* name)
{
    if (name == nullptr)
        return nullptr;
    for (zor_node_rec* n = cdl_get_objvals_of_object(object_node); n != nullptr; n = n->right)
        if (n->name != nullptr && std::strcmp(n->name, name) == 0)
            return n;
    return nullptr;
}

zor_boolean pcl_action_suppresses_property(Zor_action* action, Zor_object* object, zor_node_rec* property)
{
    // The order of the tests matters: the action is used only after the null checks, and
    // SUPPRESS_PROP is called only for actions whose node declares the attribute.
    return action != nullptr && object != nullptr &&
           dbm_node_has_attribute(action->get_node(), att_action_suppress_props) &&
           action->SUPPRESS_PROP(property, object);
}

zor_boolean pcl_suppresses_non_effect_property(Zor_action* action, Zor_object* object, zor_node_rec* property)
{
    // The object may be used on the right side without a check, because the call on the left is
    // false for a null object.
    return pcl_action_suppresses_property(action, object, property) && !object->is_effect();
}

Zor_dynstring pcl_symbol_to_text(const Kex_symbol_rec* cell)
{
    if (cell == nullptr || cell->deref()->type() == symbol_invalid)
        return Zor_dynstring("");
    // The printer may take interpreter memory: a temporary area is the
    // active program meanwhile.
    Kex_program_area area;
    // The returned program must go back to reset_temporary_memory, so no return may be added
    // between this line and that call.
    Kex_program_area* previous = area.set_temporary_memory();
    Kex_dyn_textline line;
    line.print_symbol(cell->deref(), 0, 0, 0, 1);
    line.flush_all();
    Zor_dynstring text = line.text();
    area.reset_temporary_memory(previous);
    return text;
}

// Cells holding objects and cells without a value are not plain; a group counts as plain whatever
// its elements are, as they are not looked at.
zor_boolean pcl_is_plain_value_type(int type)
{
    return type == symbol_real || type == symbol_integer || type == symbol_string || type == symbol_group ||
           type == symbol_boolean;
}

// The restriction is set on a local area, so it covers this one evaluation. A null text is
// evaluated as an empty one, and the evaluator's own return code is passed on.
int pcl_evaluate_restricted(const char* text, Kex_symbol_rec* result)
{
    Kex_program_area area;
    area.set_restricted(true);
    return area.kex_evaluate_expression(text != nullptr ? text : "", result, 0, 0, 1);
}

// ---- values as script objects -----------------------------------------------------------------

namespace {

// The type found for a value spec's name, kept until the registry changes:
// it is asked at every attribute access of a model object.
struct Known_value_type {
    const Zor_value_node_spec* spec = nullptr;
    // Compared by address and not by text, which keeps the test cheap; a spec given another name
    // pointer counts as changed.
    const char* name = nullptr;
    Kex_object_type* type = nullptr;
    // The registry's serial at the time of the search. Once the current one differs, the entry is
    // looked up again, because types may have been added or removed.
    unsigned serial = 0;
};
// Each spec has exactly one possible slot. Specs that share a slot push each other out, which
// costs a new search but cannot give a wrong type, since the spec is stored and compared.
Known_value_type known_value_types[64];

// Kept out of line so that the frequent path in pcl_value_kex_type stays small. A search that
// finds nothing is stored too, so a missing type is not searched for again until the registry
// changes.
[[gnu::noinline]] Kex_object_type* find_value_type(Known_value_type& known, const Zor_value_node_spec* spec)
{
    known = Known_value_type{spec, spec->kex_type_name, Kex_object_type::find(spec->kex_type_name),
                             kex_registry_serial()};
    return known.type;
}

} // namespace

Kex_object_type* pcl_value_kex_type(const zor_node_rec* value_node)
{
    if (Zor_value_node_spec* spec = dbm_value_spec(value_node))
        if (spec->kex_type_name != nullptr) {
            // The low four bits of the address are dropped because alignment makes them vary
            // little. Address 0x1230 gives 0x123, which is 291, and so slot 35; 0x1630 gives 355
            // and lands in slot 35 too.
            Known_value_type& k = known_value_types[(reinterpret_cast<std::uintptr_t>(spec) >> 4) % 64];
            Kex_object_type* type = k.type;
            if (k.spec != spec || k.name != spec->kex_type_name || k.serial != kex_registry_serial())
                type = find_value_type(k, spec);
            if (type)
                return type;
        }
    // Reached for a node without a value spec, a spec without a type name, and a name with no
    // registered type.
    return &kex_zor_value_type;
}

// A null value leaves result untouched. The destructor is set on the type, which all values of
// that type share, so the 0 or 1 passed with the cell is what tells a borrowed value from an owned
// one.
void pcl_return_value(Kex_symbol_rec* result, Zor_value* value, zor_boolean owned)
{
    if (value == nullptr)
        return;
    Kex_object_type* type = pcl_value_kex_type(value->get_node());
    // A value the script owns is freed with its last cell.
    if (owned && type->destruct == nullptr)
        type->destruct = delete_value;
    kex_return_object(result, owned ? 1 : 0, type, value);
}

// Tries the general value type first, then the types declared by value nodes, then a conversion.
// The value returned is still the one the cell refers to, so callers must not delete it.
Zor_value* pcl_read_value(const Kex_symbol_rec* cell)
{
    if (cell == nullptr)
        return nullptr;
    cell = cell->deref();
    if (cell->type() != symbol_object)
        return nullptr;
    Kex_object_type* type = cell->get_object_type();
    if (type == &kex_zor_value_type)
        return static_cast<Zor_value*>(cell->get_object_value());
    // A value class's own type: the type some value node declares.
    for (zor_node_rec* node : cdl_configuration_list(2))
        if (Zor_value_node_spec* spec = dbm_value_spec(node))
            if (spec->kex_type_name != nullptr && type->name != nullptr &&
                std::strcmp(spec->kex_type_name, type->name) == 0)
                return static_cast<Zor_value*>(cell->get_object_value());
    // For types that no value node declares, the conversion to the general value type is the last
    // chance.
    Zor_value* value = nullptr;
    if (kex_read_object(cell, &value, &kex_zor_value_type))
        return value;
    return nullptr;
}
