// The object types that exist from start-up, the interpreter's own symbol
// source (its system variables) and the attributes of its own types.

#include "kex/kex_system_types.h"
#include "kex/kex_error.h"
#include "evaluation/kex_eval.h"
#include "evaluation/kex_registry.h"
#include "evaluation/kex_run.h"

#include "runtime/fut.h"
#include "runtime/mes.h"
#include "runtime/zor_script_interface.h"

#include <cstring>
#include <string>

// Lets scripts inspect the interpreter: its types, symbol sources, functions, program arguments
// and last error. The globals link themselves in as they are constructed: types and the symbol
// source go straight into their lists, while attributes wait until link_all() hands them to their
// type. meta_lookup() fills the result cell for a system variable, and attribute reads on the
// objects it gives out go to the errmes and meta getters. The errmes getters share state kept in
// kex_current_run. The last part connects the runtime to the interpreter through the script
// interface.
Kex_object_type kex_program_type("program");
Kex_object_type kex_node_type("node_type");
Kex_object_type kex_zor_object_type("Zor_object");
Kex_object_type kex_zor_action_type("Zor_action");
Kex_object_type kex_zor_value_type("Zor_value");
Kex_object_type kex_parameter_type("parameter");
Kex_object_type kex_application_type("application");
Kex_object_type kex_container_value_type("container_value");
Kex_object_type kex_group_value_type("group_value");
Kex_object_type kex_world_coord_type("world_coord_type");
Kex_object_type kex_viewport_window_type("Zor_viewport_window");
Kex_object_type kex_window_type("Window");
Kex_object_type kex_gc_type("GC");
Kex_object_type kex_display_type("Display");
Kex_object_type kex_program_area_type("kex_program");
Kex_object_type kex_rgb_list_type("rgb list");
Kex_object_type kex_meta_object_type("kex_meta_object_type");
Kex_object_type kex_standard_function_type("standard function");
Kex_object_type kex_errmes_type("errmes record");
Kex_object_type kex_file_descriptor_type("file_descriptor");

void kex_register_builtin_tables();

namespace {

// ---- System variables -----------------------------------------------------------------

const std::vector<std::string>* program_arguments()
{
    // Null when nothing runs or the run has no program, so callers test the pointer before
    // touching an argument. The vector still belongs to the program.
    Kex_run* run = kex_current_run;
    return run && run->program ? &run->program->args : nullptr;
}

// Argument i of the running program: the object given there, else its text.
void argument_cell(std::size_t i, Kex_symbol_rec* result)
{
    // Nothing is checked here: callers must have got a non-null program_arguments() and compared i
    // with its size. arg_objects may be shorter than args, hence its own bound test.
    const Kex_program_data& program = *kex_current_run->program;
    if (i < program.arg_objects.size() && program.arg_objects[i].type() == symbol_object)
        result->set_object(program.arg_objects[i].get_object_type(), program.arg_objects[i].get_object_value());
    else
        result->set_string(program.args[i].c_str());
}

// A name that matches nothing leaves result as it came. The types, sources and tables link
// themselves in at the head of their lists, so the walks meet the newest first.
void meta_lookup(const char* name, Kex_symbol_rec* result)
{
    // A listing names everything the program has, the tables it holds back
    // included.
    if (std::strcmp(name, "kex_object_type_list") == 0 || std::strcmp(name, "kex_symbol_source_list") == 0 ||
        std::strcmp(name, "kex_function_list") == 0)
        kex_provide_tables();
    if (std::strcmp(name, "kex_object_type_list") == 0) {
        result->set_group();
        for (Kex_object_type* t = object_type_list; t; t = t->nxt)
            kex_store_group_object(result, 0, &kex_meta_object_type, static_cast<void*>(t));
    } else if (std::strcmp(name, "kex_symbol_source_list") == 0) {
        result->set_group();
        Kex_symbol_rec cell;
        for (Kex_symbol_source* s = kex_symbol_source_list; s; s = s->nxt) {
            cell.set_string(s->name);
            kex_store_group_symbol(result, &cell);
        }
    } else if (std::strcmp(name, "kex_function_list") == 0) {
        result->set_group();
        Kex_symbol_rec cell;
        // A name defined by several tables is stored once for each of them. An entry with a null
        // name ends a table, and a null table counts as empty.
        for (Kex_function_table* t = kex_function_table_list; t; t = t->nxt)
            for (const kex_func_rec* e = t->table; e && e->name; ++e) {
                cell.set_static_string(e->name);
                kex_store_group_symbol(result, &cell);
            }
    } else if (std::strcmp(name, "kex_argument_list") == 0) {
        result->set_group();
        Kex_symbol_rec cell;
        // Starts at 1, so args[0] is left out here though kex_arg_0 still reads it. Without a
        // running program the group stays empty.
        if (auto* args = program_arguments())
            for (std::size_t i = 1; i < args->size(); ++i) {
                argument_cell(i, &cell);
                kex_store_group_symbol(result, &cell);
            }
    } else if (std::strncmp(name, "kex_arg_", 8) == 0) {
        const char* digits = name + 8;
        if (!*digits)
            return;
        long n = 0;
        for (const char* p = digits; *p; ++p) {
            // The limit is tested before the multiplication, so n ends at 10000009 at most and
            // fits a 32-bit long. For kex_arg_12, n goes 0, 1, 12.
            if (*p < '0' || *p > '9' || n > 1000000)
                return;
            n = n * 10 + (*p - '0');
        }
        auto* args = program_arguments();
        if (args && static_cast<std::size_t>(n) < args->size())
            argument_cell(static_cast<std::size_t>(n), result);
    } else if (std::strcmp(name, "errmes") == 0) {
        // The errmes getters ignore the object and read the current run. The type's own address
        // serves as a value because kex_read_object() refuses a null one.
        result->set_object(&kex_errmes_type, static_cast<void*>(&kex_errmes_type), false);
    }
}

Kex_symbol_source meta_source("kex_meta_symbol_source", meta_lookup);

// ---- errmes: the last error; text, line and file are used up by reading ----------------

void errmes_text(Kex_symbol_rec*, const char*, Kex_symbol_rec* result)
{
    Kex_run* run = kex_current_run;
    // Clearing last_new makes a second read of the same error give an empty string, not an unset
    // cell.
    if (run && run->last_new) {
        run->last_new = false;
        result->set_string(run->last_text.c_str());
    } else {
        result->set_string("");
    }
}

void errmes_number(Kex_symbol_rec*, const char*, Kex_symbol_rec* result)
{
    if (Kex_run* run = kex_current_run)
        result->set_integer(run->last_number);
}

void errmes_line(Kex_symbol_rec*, const char*, Kex_symbol_rec* result)
{
    Kex_run* run = kex_current_run;
    // Bit 1 of last_line_asked marks the line as read and bit 2 the file, so neither uses up the
    // other: from 0, reading the line gives 1 and then the file 3. An error without a file name
    // yields neither.
    if (!run || run->last_file.empty() || (run->last_line_asked & 1))
        return;
    run->last_line_asked |= 1;
    result->set_integer(run->last_line);
}

void errmes_file(Kex_symbol_rec*, const char*, Kex_symbol_rec* result)
{
    Kex_run* run = kex_current_run;
    if (!run || run->last_file.empty() || (run->last_line_asked & 2))
        return;
    run->last_line_asked |= 2;
    result->set_string(run->last_file.c_str());
}

// link_all() appends attributes in construction order, so the order of these declarations is the
// order in which meta_attributes() lists them.
Kex_attrib_decl errmes_text_decl("text", &kex_errmes_type, errmes_text);
Kex_attrib_decl errmes_number_decl("number", &kex_errmes_type, errmes_number);
Kex_attrib_decl errmes_line_decl("line", &kex_errmes_type, errmes_line);
Kex_attrib_decl errmes_file_decl("file", &kex_errmes_type, errmes_file);

// ---- kex_meta_object_type: an object type's name and attribute names ------------------------

void meta_name(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (auto* type = static_cast<Kex_object_type*>(object->get_object_value()))
        result->set_static_string(type->name);
}

// Shows only what link_all() has put on the type itself: pending declarations and attributes of
// base classes do not appear.
void meta_attributes(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    auto* type = static_cast<Kex_object_type*>(object->get_object_value());
    if (!type)
        return;
    result->set_group();
    Kex_symbol_rec cell;
    for (Kex_attrib_decl* a = type->attribs; a; a = a->nxt) {
        cell.set_static_string(a->name);
        kex_store_group_symbol(result, &cell);
    }
}

Kex_attrib_decl meta_attributes_decl("attributes", &kex_meta_object_type, meta_attributes);
Kex_attrib_decl meta_name_decl("name", &kex_meta_object_type, meta_name);

// ---- The runtime's script interface --------------------------------------------------------

class Kex_runtime_script : public Zor_script_interface {
public:
    int run_file(const char* path, int argc, char** argv) override { return kex_kex(path, argc, argv); }
    zor_boolean take_report(Zor_application* application, int number, int mes_class, const char* text) override
    {
        kex_runtime_error(application, number, mes_class, text);
        return true;
    }
};

void install_runtime_script()
{
    // A local static is constructed on the first call, so this also works when a static
    // constructor elsewhere gets here before this file's globals exist. The pointer handed over
    // stays valid after the call.
    static Kex_runtime_script script;
    zor_install_script(&script, "kex");
}

// Installed with the interpreter's tables, before main.
struct Runtime_script_installer {
    Runtime_script_installer() { install_runtime_script(); }
};

Runtime_script_installer runtime_script_installer;

} // namespace

void kex_link_builtin_units()
{
    // The interpreter's own tables, registered before the first program runs,
    // and its installer of the runtime's script interface.
    static bool done = false;
    if (done)
        return;
    // Set before the calls below: the Kex_function_table constructor calls this function, so a
    // table built during registration would otherwise start the registration again.
    done = true;
    kex_register_builtin_tables();
    install_runtime_script();
}
