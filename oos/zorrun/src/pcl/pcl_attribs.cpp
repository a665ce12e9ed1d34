// User attributes from scripts. Each changing function exists twice: the
// plain form changes the model and writes no journal, the protocol_ form
// writes only the journal statement, so that a program records what it
// changes as replayable statements.

#include "pcl_builtins.h"
#include "pcl_internal.h"

#include "dbm/dbm_attrib.h"
#include "dbm/zor_object.h"
#include "runtime/mes.h"

#include <cstring>
#include <string>
#include <vector>

// Sets, creates, deletes and copies user attributes of objects for script calls. The setting and
// creating entry points only choose flags; the shared helpers read the cells into an
// Attribute_call, head() taking object and name and tail() the rest, and nothing is stored or
// journalled until that has succeeded. A plain value is turned into text here, while an expression
// is evaluated first and then stored as written, with the type of its result. The journal-only
// flag selects the protocol_ call of the object in place of set_user_attrib(). A store refused by
// a set call comes back through a flag and ends in the loop warning.
void pcl_store_attribute_text(Zor_object* object, const char* name, Zor_object* referenced, zor_boolean* loop,
                              const Kex_symbol_rec* value, zor_boolean journal_only, zor_boolean redraw)
{
    // Cleared before any work, so a journal-only call, which returns early, leaves it false and
    // its caller gives no warning.
    if (loop != nullptr)
        *loop = false;
    Zor_dynstring text;
    if (referenced != nullptr) {
        const char* s = kex_get_string_readonly(value);
        text = s != nullptr ? s : "";
    } else {
        text = pcl_symbol_to_text(value);
    }
    if (journal_only) {
        object->protocol_set_attrib_expr(name, referenced, text.content());
        return;
    }
    // A text over a referenced object is journalled as an expression, whose
    // replay types the attribute by its result: the same type is stored here.
    int16_t type = int16_t(value->deref()->type());
    // With a referenced object the cell holds a string, so its own type would be string even where
    // the expression yields a number. The result's type replaces it only when evaluation succeeds
    // with a plain value; otherwise the string type stays.
    if (referenced != nullptr) {
        Kex_symbol_rec evaluated;
        if (pcl_evaluate_restricted(text.content(), &evaluated) == 0 && pcl_is_plain_value_type(evaluated.type()))
            type = int16_t(evaluated.type());
    }
    zor_boolean refused = false;
    object->set_user_attrib(name, referenced, refused, text.content(), type, redraw, true);
    if (loop != nullptr)
        *loop = refused;
}

namespace {

// The argument forms of the setting functions: object, name, then
// (value | value, boolean | referenced object, string [, boolean]).
struct Attribute_call {
    Zor_object* object = nullptr;
    const char* name = nullptr;
    Zor_object* referenced = nullptr;
    // Points into the caller's argument array, so the record must not outlive that call.
    const Kex_symbol_rec* value = nullptr;
    // Stays true unless the script passes a trailing boolean; it reaches set_user_attrib() as the
    // redraw argument.
    zor_boolean reevaluate = true;
};

// Checks the count before touching the cells, so it has to run ahead of tail(). After success
// object and name are both non-null.
bool head(Kex_symbol_rec* args, int arg_count, Attribute_call& call)
{
    if (arg_count < 2)
        return false;
    call.object = pcl_read_object(&args[0]);
    call.name = kex_get_string_readonly(&args[1]);
    return call.object != nullptr && call.name != nullptr;
}

// `expression`: the value must be a string (an expression) rather than a
// value of an accepted type.
bool value_fits(const Kex_symbol_rec* cell, bool expression)
{
    // The type is taken behind the reference, because an argument cell may refer to another
    // symbol.
    int type = cell->deref()->type();
    return expression ? type == symbol_string : pcl_is_plain_value_type(type);
}

// Needs the full argument count, object and name included. On false the record may be partly
// filled, and callers drop it.
bool tail(Kex_symbol_rec* args, int arg_count, Attribute_call& call, bool expression)
{
    switch (arg_count) {
    case 3:
        call.value = &args[2];
        return value_fits(call.value, expression);
    case 4: {
        Zor_object* referenced = pcl_read_object(&args[2]);
        // Four arguments have two readings, settled by the types: an object followed by a string
        // is the referenced form, anything else is value and boolean. So (obj, "a", other, "x")
        // sets referenced to other and value to "x", while (obj, "a", 5, false) sets value to 5
        // and reevaluate to false.
        if (referenced != nullptr && args[3].deref()->type() == symbol_string) {
            call.referenced = referenced;
            call.value = &args[3];
            return true;
        }
        call.value = &args[2];
        return value_fits(call.value, expression) && kex_read_boolean(&args[3], &call.reevaluate);
    }
    case 5:
        call.referenced = pcl_read_object(&args[2]);
        call.value = &args[3];
        return call.referenced != nullptr && args[3].deref()->type() == symbol_string &&
               kex_read_boolean(&args[4], &call.reevaluate);
    default:
        return false;
    }
}

void report_loop()
{
    pcl_runtime_error(nullptr, 12, MES_WARNING, "The selected object would make a loop");
}

void set_value_attribute(const Attribute_call& call, bool journal_only)
{
    zor_boolean loop = false;
    pcl_store_attribute_text(call.object, call.name, call.referenced, &loop, call.value, journal_only, call.reevaluate);
    if (loop)
        report_loop();
}

// Evaluates an attribute expression; with a referenced object an
// expression that gives no valid value may name one of its attributes.
bool evaluate_expression(const Attribute_call& call, Kex_symbol_rec* result)
{
    // The value must be a string cell, which tail() ensures when called with expression true.
    const char* text = kex_get_string_readonly(call.value);
    if (pcl_evaluate_restricted(text, result) == 0 && pcl_is_plain_value_type(result->type()))
        return true;
    // The first attempt may have left a value of a type that attributes do not accept, so it is
    // cleared before the fallback.
    result->set_invalid();
    if (call.referenced == nullptr)
        return false;
    std::string name = text;
    // "symbol_width" is looked up as "$_width". The minimum of 8 characters demands at least one
    // after the 7-character prefix, so a bare "symbol_" is left as it is.
    if (name.size() >= 8 && name.compare(0, 7, "symbol_") == 0)
        name = "$_" + name.substr(7);
    const char* stored = call.referenced->get_user_attrib(name.c_str());
    if (stored == nullptr)
        return false;
    // What was found is the attribute's stored text, itself an expression, so it needs its own
    // evaluation to give a value and a type.
    if (pcl_evaluate_restricted(stored, result) == 0 && pcl_is_plain_value_type(result->type()))
        return true;
    result->set_invalid();
    return false;
}

void set_expression_attribute(const Attribute_call& call, bool journal_only)
{
    Kex_symbol_rec evaluated;
    // Runs ahead of the journal branch, so an expression without a valid result is not journalled
    // either.
    if (!evaluate_expression(call, &evaluated)) {
        pcl_error(221, "set_attrib_expr : expression result is not valid as attribute");
        return;
    }
    const char* text = kex_get_string_readonly(call.value);
    if (journal_only) {
        call.object->protocol_set_attrib_expr(call.name, call.referenced, text);
        return;
    }
    zor_boolean refused = false;
    // Only the type comes from the evaluation. A text that named an attribute of the referenced
    // object is stored under that name, not as the value found.
    call.object->set_user_attrib(call.name, call.referenced, refused, text, int16_t(evaluated.type()),
                                 call.reevaluate, true);
    if (refused)
        report_loop();
}

void set_attrib(Kex_symbol_rec* args, int arg_count, bool journal_only)
{
    Attribute_call call;
    if (arg_count > 5 || !head(args, arg_count, call) || !tail(args, arg_count, call, false)) {
        pcl_error(151, "set_attrib : argument error : object, string and value expected");
        return;
    }
    set_value_attribute(call, journal_only);
}

void set_attrib_expr(Kex_symbol_rec* args, int arg_count, bool journal_only)
{
    Attribute_call call;
    if (arg_count > 5 || !head(args, arg_count, call) || !tail(args, arg_count, call, true)) {
        pcl_error(152, "set_attrib_expr : argument error : object and 2 strings expected");
        return;
    }
    set_expression_attribute(call, journal_only);
}

void create_attrib(Kex_symbol_rec* args, int arg_count, bool expression)
{
    Attribute_call call;
    if (arg_count > 5 || !head(args, arg_count, call)) {
        pcl_error(150, "create_attrib : argument error : object and string expected");
        return;
    }
    // A null text means the attribute is absent. An existing one is left untouched, which is the
    // difference from the set functions.
    if (call.object->get_user_attrib(call.name) != nullptr) {
        pcl_error(149, "create_attrib : this attribute already exists");
        return;
    }
    if (arg_count == 2) {
        zor_boolean refused = false;
        // The stored text is an expression, so an empty string is written as its two quote
        // characters, not as no text.
        call.object->set_user_attrib(call.name, nullptr, refused, "\"\"", symbol_string, true, true);
        return;
    }
    if (!tail(args, arg_count, call, expression))
        return;
    if (expression)
        set_expression_attribute(call, false);
    else
        set_value_attribute(call, false);
}

}  // namespace

void pcl_set_attrib(Kex_symbol_rec*, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec*)
{
    set_attrib(args, arg_count, false);
}

void pcl_protocol_set_attrib(Kex_symbol_rec*, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec*)
{
    set_attrib(args, arg_count, true);
}

void pcl_create_attrib(Kex_symbol_rec*, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec*)
{
    // The last flag here selects the expression form; in set_attrib() the same position selects
    // journal-only.
    create_attrib(args, arg_count, false);
}

void pcl_set_attrib_expr(Kex_symbol_rec*, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec*)
{
    set_attrib_expr(args, arg_count, false);
}

void pcl_protocol_set_attrib_expr(Kex_symbol_rec*, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec*)
{
    set_attrib_expr(args, arg_count, true);
}

void pcl_create_attrib_expr(Kex_symbol_rec*, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec*)
{
    create_attrib(args, arg_count, true);
}

void pcl_delete_attrib(Kex_symbol_rec*, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec*)
{
    Attribute_call call;
    bool ok = (arg_count == 2 || arg_count == 3) && head(args, arg_count, call);
    if (ok && arg_count == 3)
        ok = kex_read_boolean(&args[2], &call.reevaluate);
    if (!ok) {
        pcl_error(154, "delete_attrib : argument error : object and string expected");
        return;
    }
    // An object without the user attribute flag is passed over silently; that is not an argument
    // error.
    if (call.object->get_flag(flag_user_attrib))
        call.object->delete_user_attrib(call.name, call.reevaluate);
}

void pcl_protocol_delete_attrib(Kex_symbol_rec*, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec*)
{
    Attribute_call call;
    // Takes no boolean, since the journal statement carries only the name.
    if (arg_count != 2 || !head(args, arg_count, call)) {
        pcl_error(154, "delete_attrib : argument error : object and string expected");
        return;
    }
    call.object->protocol_delete_attrib(call.name);
}

void pcl_copy_user_atts(Kex_symbol_rec*, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec*)
{
    // The target comes first, the source second. The count is tested before either cell is read.
    Zor_object* target = arg_count >= 2 ? pcl_read_object(&args[0]) : nullptr;
    Zor_object* source = arg_count >= 2 ? pcl_read_object(&args[1]) : nullptr;
    zor_boolean reevaluate = true;
    bool ok = target != nullptr && source != nullptr && arg_count <= 3;
    if (ok && arg_count == 3)
        ok = kex_read_boolean(&args[2], &reevaluate);
    if (!ok) {
        pcl_error(153, "copy_user_atts : argument error : 2 objects expected");
        return;
    }
    // Taken first: copying onto the source itself changes its list.
    std::vector<Dbm_attrib_entry> entries;
    // The lambda captures nothing and gets the vector through the untyped second argument, which
    // must therefore be the address of exactly this vector type.
    source->traverse_user_attribs([](const Dbm_attrib_entry& e, void* d) {
        static_cast<std::vector<Dbm_attrib_entry>*>(d)->push_back(e);
    }, &entries);
    for (const Dbm_attrib_entry& e : entries) {
        zor_boolean refused = false;
        // Text, referenced object and type are passed on as recorded; expressions are not
        // evaluated here to find a new type.
        target->set_user_attrib(e.name.content(), e.referenced, refused, e.text.content(), e.type, reevaluate, true);
        // The first refusal ends the copy without undoing earlier ones: if the second of three is
        // refused, the first stays on the target and the third is not tried.
        if (refused) {
            report_loop();
            return;
        }
    }
}
