// The KEX program of a user-defined action: found beside the action's file
// or generated there from the template, or, for an action that lives only
// inside a model, written from the definition's text to a private
// temporary file (made exclusively, mode 0600, in a directory of its own)
// that is loaded and removed again at once. Procedures are called by name
// with the arguments their kind takes; a missing one is reported and
// counts as true.

#include "basic_core/s_uda_run.h"

#include "basic_core/s_ud_program_files.h"
#include "basic_core/v_uda_rec.h"
#include "basic_records/v_dynstring.h"
#include "basic_records/v_pattern.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_journal.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "file_io/loc_blob.h"
#include "kex/kex_program.h"
#include "kex/kex_symbol.h"
#include "kex/kex_system_types.h"
#include "pcl/pcl.h"
#include "runtime/mes.h"

#include <cstring>
#include <memory>
#include <string>

namespace {

Kex_object_type& reason_type()
{
    static Kex_object_type type("zor_reason");
    return type;
}

// Makes the program area from a file and runs its main part with the path
// as its one argument.
void load_area(Basic_uda_rec* record, const char* path)
{
    auto area = std::make_unique<Kex_program_area>(path);
    if (area->load_status() != 0)
        return;
    const char* argv[] = {path, path};
    area->execute(2, argv);
    record->program = area.release();
}

// Runs the template on the target while "this_action_node" answers the
// action's node; false when the template cannot be read.
bool generate(Basic_uda_rec* record, const char* target)
{
    basic_set_this_action_node(record->node);
    const bool ran = basic_ud_run_script(basic_uda_template_script, target, 0);
    basic_set_this_action_node(nullptr);
    return ran;
}

// An action saved to or loaded from its file: its program is the file of
// the script kind beside it, made from the template the first time.
void load_from_file(Basic_uda_rec* record)
{
    zor_node_rec* kind = basic_kex_blob_kind();
    const int32_t number = record->node->number;
    Zor_value* raw = nullptr;
    loc_get_node_symb_name(&raw, number, kind, nullptr);
    std::unique_ptr<Zor_value> name(raw);
    if (!name)
        return;
    Zor_dynstring local;
    bool loadable = false;
    // The name is that of the file beside the action's: looked for as it is.
    if (loc_exists_zor_blob(true, name.get(), number, kind)) {
        loadable = loc_preread_zor_blob(true, name.get(), number, &local, kind, 1);
    } else {
        Zor_dynstring target;
        if (loc_create_zor_blob(name.get(), &target, kind)) {
            loc_set_access(name.get(), kind, nullptr, 0);
            const bool made = generate(record, target.content());
            loc_unset_access(name.get(), kind, 0);
            if (made && loc_checkin_zor_blob(target.content(), name.get(), kind))
                loadable = loc_preread_zor_blob(true, name.get(), number, &local, kind, 1);
        }
    }
    if (!loadable)
        return;
    loc_set_access(name.get(), kind, nullptr, 1);
    load_area(record, local.content());
    loc_unset_access(name.get(), kind, 1);
    loc_postread_zor_blob(local.content(), name.get(), kind);
}

// An action that lives only inside a model: its text, generated once from
// the template when empty, is written to a private file that is loaded
// and removed at once.
void load_from_text(Basic_uda_rec* record)
{
    if (record->source.is_empty()) {
        Basic_private_file made;
        Zor_dynstring text;
        if (made.path().empty() || !generate(record, made.path().c_str()) ||
            !basic_read_text_file(made.path().c_str(), &text) || text.is_empty())
            return;
        record->source = text;
    }
    Basic_private_file file;
    if (!file.path().empty() && file.write(record->source))
        load_area(record, file.path().c_str());
}

void load_program(Basic_uda_rec* record)
{
    if (record->node == nullptr)
        return;
    if (record->basket != nullptr && !record->basket->file_name.is_empty())
        load_from_file(record);
    else
        load_from_text(record);
}

// The short form of the arguments for the message of a missing procedure.
const char* argument_form(const Basic_uda_call_args& args)
{
    if (args.par != nullptr)
        return args.value != nullptr ? " ( action, par, value ) " : " ( action, par ) ";
    return args.value != nullptr ? " ( action, value ) " : " ( action ) ";
}

void report_missing(const Basic_uda_rec* record, const std::string& procedure, const Basic_uda_call_args& args)
{
    // Only the definition's name is substituted; the rest of the line is
    // the message's own text.
    std::string tail = " : function " + procedure + argument_form(args);
    for (char& c : tail)
        if (c == '%')
            c = '?';
    const std::string text = "UDA  %s  not found in associated KEX file" + tail;
    mes_report_error(basic_application(), 83, MES_WARNING, text.c_str(), dbm_node_name(record->node));
}

bool starts_with(const char* text, const char* prefix) { return std::strncmp(text, prefix, std::strlen(prefix)) == 0; }

}  // namespace

Basic_uda_context& basic_uda_context()
{
    static Basic_uda_context context;
    return context;
}

Basic_uda_rec* basic_uda_record_of(const Zor_action* action)
{
    zor_node_rec* node = action != nullptr ? action->get_node() : nullptr;
    if (node == nullptr || !cdl_node_is_uda_node(node))
        return nullptr;
    return dynamic_cast<Basic_uda_rec*>(basic_ud_definition_of(node));
}

bool basic_uda_call_procedure(Zor_action* action, Basic_uda_rec* record, const char* prefix, const char* suffix,
                              const Basic_uda_call_args& args)
{
    const std::string name = std::string(prefix != nullptr ? prefix : "") + (suffix != nullptr ? suffix : "");
    Basic_uda_keep<Zor_action*> current(basic_uda_context().script_action, action);
    if (record == nullptr)
        return false;
    if (record->program == nullptr)
        load_program(record);
    auto* area = static_cast<Kex_program_area*>(record->program);
    if (area == nullptr)
        return false;

    const zor_boolean journal = dbm_protocol_on();
    dbm_toggle_protocol(false);
    Kex_symbol_rec cells[6];
    int count = 0;
    auto push_action = [&] { kex_return_object(&cells[count++], &kex_zor_action_type, action); };
    auto push_par = [&] { kex_return_object(&cells[count++], &kex_parameter_type, args.par); };
    if (args.par != nullptr) {
        push_action();
        push_par();
        if (args.value != nullptr) {
            pcl_return_value(&cells[count++], args.value, false);
        } else if (starts_with(name.c_str(), "move_cursor_par_") || starts_with(name.c_str(), "drag_cursor_par_")) {
            kex_return_object(&cells[count++], &kex_viewport_window_type, args.viewport);
            kex_return_real(&cells[count++], args.x);
            kex_return_real(&cells[count++], args.y);
            kex_return_object(&cells[count++], &reason_type(), const_cast<Dbm_reason*>(&dbm_cursor_reason));
        } else if (starts_with(name.c_str(), "show_par_")) {
            kex_return_object(&cells[count++], &kex_viewport_window_type, args.viewport);
            kex_return_boolean(&cells[count++], args.on);
            kex_return_object(&cells[count++], &reason_type(), const_cast<void*>(args.reason));
        }
    } else if (args.value != nullptr) {
        push_action();
        pcl_return_value(&cells[count++], args.value, false);
    } else if (name == "suppress_property") {
        kex_return_object(&cells[count++], &kex_zor_object_type, args.object);
        kex_return_object(&cells[count++], &kex_node_type, args.property);
    } else {
        push_action();
    }
    Kex_symbol_rec* pointers[6];
    for (int i = 0; i < count; ++i)
        pointers[i] = &cells[i];
    Kex_symbol_rec answer;
    const int status = area->call_with(name.c_str(), &answer, count, pointers);
    bool result = true;
    if (status != 0) {
        report_missing(record, name, args);
    } else {
        bool flag = false;
        result = kex_read_boolean(answer.deref(), &flag) && flag;
    }
    if (name == "post_action")
        basic_uda_release_program(action);
    dbm_toggle_protocol(journal);
    return result;
}

void basic_uda_release_program(Zor_action* action)
{
    Basic_uda_rec* record = basic_uda_record_of(action);
    if (record == nullptr || record->program == nullptr)
        return;
    delete static_cast<Kex_program_area*>(record->program);
    record->program = nullptr;
}

bool basic_uda_has_program(Zor_action* action, bool flag)
{
    Basic_uda_rec* record = basic_uda_record_of(action);
    return record != nullptr && (flag || record->with_kex);
}

bool basic_uda_node_has_program(Zor_action* action)
{
    if (action == nullptr || !cdl_node_is_uda_node(action->get_node()))
        return false;
    return basic_uda_has_program(action, dbm_node_has_attribute(action->get_node(), att_action_post_action));
}
