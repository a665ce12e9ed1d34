// Values, objects and optionals from scripts: free values and objects,
// copying values, asking the user for a value, the optionals of parameter
// nodes (the script's and the model's), property suppression, drawn-in
// tests and finding effects by their identity.

#include "pcl_builtins.h"
#include "pcl_internal.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_basic_nodes.h"
#include "dbm/dbm_journal.h"
#include "dbm/dbm_optional.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_id.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_value.h"
#include "runtime/fut.h"
#include "runtime/mes.h"
#include "runtime/mes_print.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// ---- the script optionals ---------------------------------------------------------------------

namespace {

// Gives scripts free values and objects, interactive input of a value, and the optionals of
// parameter nodes. An optional can live at two levels: in the object system for the model, or in a
// table here, keyed by model and node, for the script. Setting and clearing can address either
// level or both and write one journal statement; reading asks for one level, and the script level
// falls back to the stored system configuration. Each table entry owns its value, while its object
// and enum field are borrowed pointers. The rest tests property suppression and drawing, and finds
// effects by identity.
struct Script_optional {
    Zor_object* object = nullptr;
    std::unique_ptr<Zor_value> value;
    zor_node_rec* field = nullptr;
};

using Script_key = std::pair<const Zor_basket_rec*, const zor_node_rec*>;

// Built on first use, so code that runs during static initialisation can call it whatever the
// order of the units. A null model is a valid key and has entries of its own.
std::map<Script_key, Script_optional>& script_optionals()
{
    static std::map<Script_key, Script_optional> table;
    return table;
}

// Null means that the script set nothing for this node in this model. The pointer stays good while
// other entries come and go, since map elements do not move, and ends when its own entry is erased
// or the table cleared.
Script_optional* script_optional(zor_node_rec* node, Zor_basket_rec* model)
{
    auto it = script_optionals().find(Script_key(model, node));
    return it != script_optionals().end() ? &it->second : nullptr;
}

// The four node kinds that can carry an optional. The callers test this first, so their later code
// can tell object, value and enum apart by typ. The node must not be null.
bool parameter_kind(const zor_node_rec* node)
{
    return node->typ == appl_ref_object_of_par || node->typ == appl_ref_value_of_par ||
           node->typ == appl_ref_enum_of_par || node->typ == appl_any_of_par;
}

// A stored system-configuration optional of the node.
bool system_optional_stored(zor_node_rec* node)
{
    // An optional may be stored as object, value or enum field, so all three stores are asked and
    // one hit is enough. No model is passed: the answer holds for the node alone.
    return dbm_find_optional_object(dbm_optional_level_system, node) != nullptr ||
           dbm_find_optional_value(dbm_optional_level_system, node) != nullptr ||
           dbm_find_optional_enum(dbm_optional_level_system, node) != nullptr;
}

// The script's own entry counts for the given model, the system configuration for every model.
// Either makes the optional count as set.
bool script_optional_on(zor_node_rec* node, Zor_basket_rec* model)
{
    return script_optional(node, model) != nullptr || system_optional_stored(node);
}

// "model" selects the model's optional; anything else the script's.
bool asks_for_model(const Kex_symbol_rec* args, int arg_count, int index)
{
    // A missing argument, or one that is not a string, counts as not "model"; the empty text
    // stands in because strcmp must not get a null.
    return arg_count > index && std::strcmp(kex_get_string_readonly(&args[index]) != nullptr
                                                ? kex_get_string_readonly(&args[index]) : "", "model") == 0;
}

// Returns an empty text instead of null, so that callers can compare the answer with strcmp
// straight away.
const char* selector(const Kex_symbol_rec* args, int arg_count, int index)
{
    if (arg_count <= index)
        return "";
    const char* s = kex_get_string_readonly(&args[index]);
    return s != nullptr ? s : "";
}

}  // namespace

// Each out pointer may be null if the caller does not need that part, and on false none is
// written. The value stays owned by the table: it is gone once the optional is set again, switched
// off or forgotten.
zor_boolean pcl_script_optional(zor_node_rec* node, Zor_basket_rec* model, Zor_object** object, Zor_value** value,
                                zor_node_rec** field)
{
    Script_optional* o = script_optional(node, model);
    if (o == nullptr)
        return false;
    if (object != nullptr)
        *object = o->object;
    if (value != nullptr)
        *value = o->value.get();
    if (field != nullptr)
        *field = o->field;
    return true;
}

// Destroys the values that the entries own; the objects and enum fields they point to are left
// alone.
void pcl_forget_script_optionals()
{
    script_optionals().clear();
}

// ---- free values and objects -----------------------------------------------------------------

void pcl_copy_value(Kex_symbol_rec*, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec* result)
{
    static const char syntax[] = "\n       Syntax: copy_value ( <Zor_value dest>, <Zor_value src> )";
    // With fewer than two arguments both pointers stay null, so one test covers missing and
    // unreadable values.
    Zor_value* destination = arg_count >= 2 ? pcl_read_value(&args[0]) : nullptr;
    Zor_value* source = arg_count >= 2 ? pcl_read_value(&args[1]) : nullptr;
    if (destination == nullptr || source == nullptr) {
        kex_command_error((std::string("ERROR: KEX-function copy_value - wrong arguments.") + syntax).c_str(), 999);
        kex_return_boolean(result, false);
        return;
    }
    // Types are equal when both values hang on the very same node; a node of the same name
    // elsewhere does not count.
    if (destination->get_node() != source->get_node()) {
        kex_command_error((std::string("ERROR: KEX-function copy_value - source and destination values must be of same type.") +
                           syntax).c_str(), 999);
        kex_return_boolean(result, false);
        return;
    }
    destination->COPY(source, 0);
    kex_return_boolean(result, true);
}

void pcl_new_value(Kex_symbol_rec*, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec* result)
{
    static const char usage_data[] = "\n       Syntax: new_value ( <node>, \\[ <value data> ] )";
    static const char usage_contents[] = "\n       Syntax: new_value ( <node>, \\[ <contents> ] )";
    static const char usage_tail[] =
        "\n                node_type <node>: type of the value\n                \\[value data]: contents of the value";
    auto report = [&](const char* text, const char* usage) {
        kex_command_error((std::string(text) + usage + usage_tail).c_str(), 999);
    };
    zor_node_rec* node = arg_count >= 1 ? pcl_read_node(&args[0]) : nullptr;
    if (node == nullptr) {
        report("ERROR: KEX-function new_value - first argument must be a value node.", usage_data);
        return;
    }
    // The node was readable but is of another kind, which gets a message of its own.
    if (node->typ != appl_values_of_application) {
        report("ERROR: KEX-function new_value - specified node is not a value node.", usage_contents);
        return;
    }
    Zor_value* value = dbm_new_value(node);
    if (value == nullptr)
        return;
    // Until it is handed over the value belongs to this function, so a failed read must delete it.
    // Without a second argument it goes out as dbm_new_value made it.
    if (arg_count >= 2 && !dbm_read_value_from_symbol(value, &args[1], &dbm_read_write_for_kex)) {
        delete value;
        report("ERROR: KEX-function new_value - failed to read the specified value data.", usage_contents);
        return;
    }
    // The last argument passes ownership to the script; value must not be deleted after this.
    pcl_return_value(result, value, true);
}

void pcl_new_object(Kex_symbol_rec*, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec* result)
{
    static const char usage[] = "\n       Syntax: new_object ( <node> )\n                node_type <node>: type of the object";
    zor_node_rec* node = arg_count >= 1 ? pcl_read_node(&args[0]) : nullptr;
    if (node == nullptr) {
        kex_command_error((std::string("ERROR: KEX-function new_object - first argument must be a object node.") + usage).c_str(), 999);
        return;
    }
    if (node->typ != appl_objects_of_application) {
        kex_command_error((std::string("ERROR: KEX-function new_object - specified node is not an object node.") + usage).c_str(), 999);
        return;
    }
    // The object is created in the basket that is active at the time of the call, so the script
    // has to choose its layer beforehand.
    Zor_object* object = dbm_create_object(dbm_get_active_basket(), node);
    if (object == nullptr) {
        kex_command_error((std::string("ERROR: KEX-function new_object - failed to create the object.") + usage).c_str(), 999);
        return;
    }
    object->close(true, true);
    kex_return_object(result, &kex_zor_object_type, object);
}

// ---- optionals ---------------------------------------------------------------------------------

void pcl_optional_set(Kex_symbol_rec*, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec* result)
{
    // A wrong argument count or a first argument that is not a node returns without a message and
    // leaves the result untouched, whereas a node of a wrong kind answers false.
    zor_node_rec* node = arg_count >= 1 && arg_count <= 2 ? pcl_read_node(&args[0]) : nullptr;
    if (node == nullptr)
        return;
    if (!parameter_kind(node)) {
        kex_return_boolean(result, false);
        return;
    }
    Zor_basket_rec* model = pcl_active_model();
    bool set = asks_for_model(args, arg_count, 1) ? dbm_optional_set_for_model(node, model)
                                                   : script_optional_on(node, model);
    kex_return_boolean(result, set);
}

void pcl_get_optional(Kex_symbol_rec*, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec* result)
{
    zor_node_rec* node = arg_count >= 1 && arg_count <= 3 ? pcl_read_node(&args[0]) : nullptr;
    if (node == nullptr) {
        pcl_error(162, "get_optional : argument error : 'node' expected");
        return;
    }
    // The second argument chooses the level: "model" asks the object system, anything else the
    // script's table and the system configuration.
    bool model_level = asks_for_model(args, arg_count, 1);
    bool report = true;
    // A third argument of false silences the "not set" message at the end. One that is not a
    // boolean is ignored, and the message stays on.
    if (arg_count >= 3) {
        bool flag = true;
        if (kex_read_boolean(&args[2], flag))
            report = flag;
    }
    if (!parameter_kind(node))
        return;
    Zor_basket_rec* model = pcl_active_model();
    Dbm_optional_found found;
    bool have = false;
    if (model_level) {
        have = dbm_optional_set_for_model(node, model, &found);
    } else if (script_optional_on(node, model)) {
        Script_optional* own = script_optional(node, model);
        // The script's own entry hides the system configuration completely; the two are not mixed.
        if (own != nullptr) {
            found.object = own->object;
            found.value = own->value.get();
            found.field = own->field;
        } else {
            // A stored system object just shows that there is one; the object to answer is then
            // fetched for this model and may be null. In that case have is true, yet the switch
            // below reports the optional as not set, because it tests the pointer too.
            found.object = dbm_find_optional_object(dbm_optional_level_system, node);
            if (found.object != nullptr)
                found.object = dbm_system_cfg_optional_object_set(node, model);
            found.value = dbm_find_optional_value(dbm_optional_level_system, node);
            found.field = dbm_find_optional_enum(dbm_optional_level_system, node);
        }
        have = true;
    }
    switch (node->typ) {
    case appl_ref_object_of_par:
    case appl_any_of_par:
        if (have && found.object != nullptr) {
            kex_return_object(result, &kex_zor_object_type, found.object);
            return;
        }
        break;
    case appl_ref_value_of_par:
        if (have && found.value != nullptr) {
            result->set_invalid();
            // The script gets the data of the value, not a handle, so changing the answer leaves
            // the stored optional as it is.
            found.value->WRITE_TO_SYMBOL(result, &dbm_read_write_for_kex);
            return;
        }
        break;
    case appl_ref_enum_of_par: {
        zor_node_rec* field = have ? found.field : nullptr;
        // At model level an enum has a second source: if no field was found and the node has the
        // model-optional attribute, the model itself is asked.
        if (field == nullptr && model_level && dbm_node_has_attribute(node, att_par_model_optional))
            dbm_model_enum_optional(model, node, &field);
        if (field != nullptr) {
            kex_return_object(result, &kex_node_type, field);
            return;
        }
        break;
    }
    default:
        return;
    }
    // Reached by the cases that found nothing of their kind.
    if (report)
        pcl_error_arg(163, MES_ERROR, "get_optional : optional is not set for %s", dbm_node_name(node));
}

namespace {

// The optional that the second argument of set_optional_on names, as it
// will be stored; false when it does not fit the node.
struct Optional_argument {
    Zor_object* object = nullptr;
    // Holds a value built from script data for as long as the argument lives; it stays empty if
    // the script passed a handle.
    std::unique_ptr<Zor_value> own_value;
    // Points to own_value or to the script's own value, so users read this one and need not know
    // which. It must not be deleted through this pointer.
    Zor_value* value = nullptr;
    zor_node_rec* field = nullptr;
};

// The kind of the node decides how the argument is read. On success the matching pointer of out is
// set and the others remain null, which lets the callers find the kind by testing for null.
bool read_optional(zor_node_rec* node, Kex_symbol_rec* arg, Optional_argument& out)
{
    switch (node->typ) {
    case appl_ref_object_of_par: {
        Zor_object* object = nullptr;
        // A node below the parameter restricts the type of the object; without one, any object
        // will do.
        if (!kex_read_object(arg, &object, &kex_zor_object_type) || (node->down != nullptr && !object->is_of_type(node->down)))
            return false;
        out.object = object;
        return true;
    }
    case appl_any_of_par: {
        Zor_object* object = nullptr;
        if (!kex_read_object(arg, &object, &kex_zor_object_type))
            return false;
        out.object = object;
        return true;
    }
    case appl_ref_value_of_par: {
        // The argument is first tried as data for a new value of the wanted type. If that fails,
        // the half-read value is dropped and the argument is tried as a handle, whose type must be
        // exactly the wanted node.
        out.own_value.reset(dbm_new_value(node->down));
        if (out.own_value && dbm_read_value_from_symbol(out.own_value.get(), arg, &dbm_read_write_for_kex)) {
            out.value = out.own_value.get();
            return true;
        }
        out.own_value.reset();
        Zor_value* handle = pcl_read_value(arg);
        if (handle == nullptr || handle->get_node() != node->down)
            return false;
        out.value = handle;
        return true;
    }
    case appl_ref_enum_of_par: {
        const char* name = kex_get_string_readonly(arg);
        // An enum field may be given by its name or as a node. Only the name is used from a node,
        // so the field stored is always one from the parameter's own enumeration.
        if (name == nullptr)
            if (zor_node_rec* given = pcl_read_node(arg))
                name = given->name;
        if (name == nullptr)
            return false;
        for (zor_node_rec* f = cdl_get_enum_fields_of_enum(node->down); f != nullptr; f = f->right)
            if (f->name != nullptr && std::strcmp(f->name, name) == 0) {
                out.field = f;
                return true;
            }
        return false;
    }
    default:
        return false;
    }
}

// Writes the call as a script statement that repeats it on replay. The selector goes in only if
// the caller named one level; null stands for both.
void journal_optional(zor_node_rec* node, const Optional_argument& optional, const char* only)
{
    if (!dbm_protocol_on())
        return;
    // Variables are bound before the statement begins.
    if (optional.object != nullptr)
        optional.object->protocol_reference();
    Kex_textline& line = *dbm_protocol_line();
    line.add("set_optional_on (");
    line.add(dbm_node_path(node).c_str());
    line.add(", ");
    if (optional.object != nullptr)
        line.add(dbm_object_variable(optional.object).c_str());
    else if (optional.value != nullptr)
        Zor_value::protocol_value(optional.value);
    else if (optional.field != nullptr)
        line.add(dbm_kex_quote(optional.field->name).c_str());
    if (only != nullptr) {
        line.add(", \"");
        line.add(only);
        line.add("\"");
    }
    line.add(")\n");
    dbm_protocol_end_statement();
}

}  // namespace

void pcl_set_optional_on(Kex_symbol_rec*, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec*)
{
    zor_node_rec* node = arg_count >= 2 && arg_count <= 3 ? pcl_read_node(&args[0]) : nullptr;
    if (node == nullptr) {
        pcl_error(156, "set_optional_on : argument error : 'node' and 'value'/'enum'/'object' expected");
        return;
    }
    if (!parameter_kind(node))
        return;
    // "kex" sets the script's table alone, "model" the model alone. Any other text, or no third
    // argument, leaves both flags false, and both levels are set.
    const char* which = selector(args, arg_count, 2);
    bool script_only = std::strcmp(which, "kex") == 0;
    bool model_only = std::strcmp(which, "model") == 0;
    Optional_argument optional;
    // Reading comes before any change, so an argument that does not fit leaves both levels as they
    // were.
    if (!read_optional(node, &args[1], optional)) {
        pcl_error(155, "set_optional_on : argument error : invalid second argument");
        return;
    }
    Zor_basket_rec* model = pcl_active_model();
    if (!script_only) {
        if (optional.object != nullptr)
            dbm_set_optional_object(node, optional.object, dbm_optional_level_model, model);
        else if (optional.value != nullptr)
            dbm_set_optional_value(node, optional.value, dbm_optional_level_model, model);
        else
            dbm_add_optional_enum(node, optional.field, dbm_optional_level_model, model);
    }
    if (!model_only) {
        // Creates the entry or reuses an existing one. All three members are written, so nothing
        // of an earlier optional survives.
        Script_optional& own = script_optionals()[Script_key(model, node)];
        own.object = optional.object;
        own.field = optional.field;
        own.value.reset();
        if (optional.value != nullptr) {
            // The table needs its own copy: optional.value points either to a value that dies with
            // this function or to one the script holds and may change later.
            own.value.reset(dbm_new_value(optional.value->get_node()));
            if (own.value)
                own.value->COPY(optional.value, 0);
        }
    }
    journal_optional(node, optional, script_only ? "kex" : model_only ? "model" : nullptr);
}

void pcl_set_optional_off(Kex_symbol_rec*, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec*)
{
    zor_node_rec* node = arg_count >= 1 && arg_count <= 2 ? pcl_read_node(&args[0]) : nullptr;
    if (node == nullptr) {
        pcl_error(157, "set_optional_off : argument error : 'node' expected");
        return;
    }
    const char* which = selector(args, arg_count, 1);
    bool script_only = std::strcmp(which, "kex") == 0;
    bool model_only = std::strcmp(which, "model") == 0;
    Zor_basket_rec* model = pcl_active_model();
    std::vector<zor_node_rec*> nodes;
    // A node for an alternative stands for all parameters in it, which are switched off one by
    // one; any other node stands for itself.
    if (node->typ == appl_alt_of_par)
        for (zor_node_rec* n = cdl_get_pars_of_alt(node); n != nullptr; n = n->right)
            nodes.push_back(n);
    else
        nodes.push_back(node);
    // The object system's own statement would name another selector: this
    // function writes the statement itself.
    zor_boolean journal = dbm_protocol_on();
    for (zor_node_rec* n : nodes) {
        if (!model_only)
            script_optionals().erase(Script_key(model, n));
        // Without an active model there is nothing to clear in the object system, but script
        // entries kept under the null model have already been erased above.
        if (!script_only && model != nullptr) {
            dbm_toggle_protocol(false);
            dbm_set_optional_off(n, model, false);
            // Goes back to the state saved before the loop, not simply to on, so a journal that
            // was off stays off.
            dbm_toggle_protocol(journal);
        }
    }
    // One statement for the node as the script gave it: an alternative with three parameters gives
    // one line, not three.
    if (journal) {
        Kex_textline& line = *dbm_protocol_line();
        line.add("set_optional_off (");
        line.add(dbm_node_path(node).c_str());
        if (script_only)
            line.add(", \"kex\"");
        else if (model_only)
            line.add(", \"model\"");
        line.add(")\n");
        dbm_protocol_end_statement();
    }
}

// ---- asking for a value --------------------------------------------------------------------------

namespace {

// Value types that the dialog does not offer for input, known by name. A node without a name is
// not refused.
bool refused_node(const zor_node_rec* node)
{
    for (const char* name : {"attrib_value", "udot_rec", "uda_rec", "vis_meth_rec"})
        if (node->name != nullptr && std::strcmp(node->name, name) == 0)
            return true;
    return false;
}

void read_value_in_batch(zor_node_rec* node, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec* result)
{
    // Checked before anything is printed or read, so a refused call takes no line from the input.
    if (!dbm_node_has_attribute(node, att_value_text_window)) {
        pcl_error(95, "read_value : no textinput possible for this value");
        return;
    }
    std::string prompt = std::string(dbm_node_name(node)) + " : ";
    if (arg_count == 2) {
        // The old value goes through a real value of the type and back into a cell. This proves
        // that it fits, and the prompt shows it in the form in which the type writes it.
        std::unique_ptr<Zor_value> old(dbm_new_value(node));
        if (!old || !dbm_read_value_from_symbol(old.get(), &args[1], &dbm_read_write_for_kex)) {
            pcl_error(93, "read_value : invalid old value");
            return;
        }
        Kex_symbol_rec cell;
        old->WRITE_TO_SYMBOL(&cell, &dbm_read_write_for_kex);
        prompt += pcl_symbol_to_text(&cell).content();
        prompt += "\n? : ";
    }
    mes_print(prompt.c_str());
    mes_flush();
    // Room for 1000 characters, the newline and the closing zero. A line of 1001 characters or
    // more arrives without its newline and is cut to 1000.
    char line[1002];
    std::string input;
    if (std::fgets(line, sizeof line, stdin) != nullptr) {
        input = line;
        if (input.size() > 1000)
            input.resize(1000);
        // Takes off "\r" as well, so lines with Windows endings give the same expression.
        while (!input.empty() && (input.back() == '\n' || input.back() == '\r'))
            input.pop_back();
        // The rest of a longer line is not input for the next read.
        if (std::strchr(line, '\n') == nullptr)
            for (int c = std::getchar(); c != EOF && c != '\n'; c = std::getchar()) {
            }
    }
    // The input is evaluated as a script expression and not taken as plain text; a status of 0
    // means success. At the end of the input the expression is empty.
    Kex_program_area area;
    int status = area.kex_evaluate_expression(input.c_str(), result, 0, 0, 0);
    bool ok = status == 0;
    if (ok) {
        // This value serves as a test and is then thrown away: the script receives the result of
        // the expression as evaluated.
        std::unique_ptr<Zor_value> check(dbm_new_value(node));
        ok = check && dbm_read_value_from_symbol(check.get(), result, &dbm_read_write_for_kex);
    }
    if (!ok) {
        // The evaluation may already have filled the result, so it is cleared before the error is
        // reported.
        result->set_invalid();
        pcl_error(92, "read_value : invalid input");
    }
}

void read_value_in_dialog(zor_node_rec* node, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec* result)
{
    if (refused_node(node)) {
        pcl_error(91, "read_value : not possible for this node");
        return;
    }
    Zor_value* value = nullptr;
    // Tells whether value was made here and must be deleted here, or belongs to the script.
    bool own = true;
    // An object cell must be a handle to a value, and the dialog then works on that very value.
    // Other data is read into a new value of the type.
    if (arg_count >= 2 && args[1].deref()->type() == symbol_object) {
        value = pcl_read_value(&args[1]);
        if (value == nullptr) {
            pcl_error(93, "read_value : invalid old value");
            return;
        }
        own = false;
    } else {
        value = dbm_new_value(node);
        if (value == nullptr)
            return;
        if (arg_count >= 2 && !dbm_read_value_from_symbol(value, &args[1], &dbm_read_write_for_kex)) {
            delete value;
            pcl_error(93, "read_value : invalid old value");
            return;
        }
    }
    const char* title = arg_count == 3 && kex_get_string_readonly(&args[2]) != nullptr ? kex_get_string_readonly(&args[2])
                                                                                        : "Value";
    if (pcl_dialog().select_simple_value(node, value, title, arg_count == 3)) {
        result->set_invalid();
        value->WRITE_TO_SYMBOL(result, &dbm_read_write_for_kex);
        // A type that cannot be written as script data leaves the cell invalid, and the script
        // gets a handle instead. own goes along, so a value made here changes owner, and the
        // return skips the deletion below.
        if (result->type() == symbol_invalid) {
            pcl_return_value(result, value, own);
            return;
        }
    }
    if (own)
        delete value;
}

}  // namespace

void pcl_read_value_fn(Kex_symbol_rec*, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec* result)
{
    zor_node_rec* node = arg_count >= 1 && arg_count <= 3 ? pcl_read_node(&args[0]) : nullptr;
    if (node == nullptr) {
        pcl_error(96, "read_value : argument error");
        return;
    }
    if (node->typ != appl_values_of_application) {
        pcl_error(91, "read_value : not possible for this node");
        return;
    }
    // The batch test comes first, so a batch run reads from standard input whatever the state of
    // the windows.
    if (fut_batch) {
        read_value_in_batch(node, args, arg_count, result);
        return;
    }
    if (pcl_gui_ready()) {
        read_value_in_dialog(node, args, arg_count, result);
        return;
    }
    pcl_error(94, "read_value : dialog manager is not active");
}

// ---- suppressed properties, drawn objects, effects ------------------------------------------------

void pcl_test_property_suppressed(Kex_symbol_rec*, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec* result)
{
    zor_node_rec* action_node = arg_count >= 2 ? pcl_read_node(&args[0]) : nullptr;
    zor_node_rec* property = arg_count >= 2 ? pcl_read_node(&args[1]) : nullptr;
    Zor_object* given = nullptr;
    bool ok = action_node != nullptr && property != nullptr && (arg_count == 2 || arg_count == 3);
    if (ok && arg_count == 3)
        ok = kex_read_object(&args[2], &given, &kex_zor_object_type);
    if (!ok) {
        pcl_error_arg(205, MES_ERROR, "Invalid parameter type : %s", "test_property_suppressed");
        return;
    }
    // Without this attribute the action suppresses nothing, so the answer is false and no action
    // has to be built.
    if (!dbm_node_has_attribute(action_node, att_action_suppress_props)) {
        kex_return_boolean(result, false);
        return;
    }
    // The question can be put only to an action, so one is made for the test and freed at the end.
    // An object given as third argument takes the place of the action's own result; with neither,
    // the result stays unset.
    Zor_action* action = dbm_create_temporary_action(dbm_get_active_basket(), action_node);
    if (action == nullptr)
        return;
    Zor_object* object = given != nullptr ? given : action->select_result();
    if (object != nullptr)
        kex_return_boolean(result, pcl_action_suppresses_property(action, object, property));
    dbm_free_action(action, true, true);
}

void pcl_drawn_in_viewport(Kex_symbol_rec*, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec* result)
{
    if (arg_count != 2)
        return;
    Zor_object* object = pcl_read_object(&args[0]);
    Zor_object* view = nullptr;
    zor_node_rec* view_node = dbm_basic_object_node("view");
    // The second argument must be an object of the basic type "view"; anything else ends the call
    // silently without an answer.
    if (object == nullptr || !kex_read_object(&args[1], &view, &kex_zor_object_type) || view_node == nullptr ||
        !view->is_of_type(view_node))
        return;
    // The frame is asked just for objects whose main type is drawable; for others the answer is
    // false without that call.
    bool shown = dbm_node_has_attribute(object->get_main_type(), att_object_drawable) &&
                 pcl_frame().is_drawn_in_viewport(object, view);
    kex_return_boolean(result, shown);
}

void pcl_search_effect(Kex_symbol_rec*, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec* result)
{
    Pcl_object_identifier* identifier = arg_count == 1 ? pcl_get_object_identifier(&args[0]) : nullptr;
    if (identifier == nullptr || identifier->owner == nullptr)
        return;
    // The search runs in the model of the identifier's owner, not in the owner itself, so an
    // effect in another layer of the model can be found. If any step gives null, the result stays
    // untouched.
    Zor_basket_rec* model = identifier->owner->get_model();
    Zor_object* found = model != nullptr ? model->find_object_by_id_record(identifier->id, true) : nullptr;
    if (found != nullptr)
        kex_return_object(result, &kex_zor_object_type, found);
}
