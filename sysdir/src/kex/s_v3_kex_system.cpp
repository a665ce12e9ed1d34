// The interpreter's own registrations: the standard function type and its
// interpreter, the system variables, "errmes", and the core built-ins.

#include "s_v3_kex_internal.h"
#include "s_v3_kex_tree.h"

#include "kex/kex_cipher.h"

#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <cstdint>
#include <cstring>
#include <string>

// Static objects register the interpreter's own types, sources and functions through their
// constructors. A function name found in the tables becomes an object that carries its table row,
// and the standard interpreter calls the function in that row. System variables are answered from
// the registration lists, the program arguments and the last error, whose record in the run state
// is used up as errmes is read. The core built-ins start nested program runs and write enciphered
// files, and four of them forward to functions held by other units.
extern v3_kex_builtin v3_kex_builtin_read;
extern v3_kex_builtin v3_kex_builtin_get;
extern v3_kex_builtin v3_kex_builtin_relget;
extern v3_kex_builtin v3_kex_builtin_eval;
const std::vector<std::string>& v3_kex_program_arguments();

namespace {

// ---- errmes -------------------------------------------------------------------

void errmes_text(v3_kex_symbol*, const char*, v3_kex_symbol* r)
{
    V3_kex_state& s = v3_kex_state();
    if (s.error_new) {
        // Reading uses the message up: a second read gives an empty string until another error is
        // reported. Text, line and file are used up separately, so reading one leaves the others.
        s.error_new = false;
        v3_kex_set_string_copy(r, s.error_text.c_str());
    } else {
        v3_kex_set_string(r, "");
    }
}

void errmes_line(v3_kex_symbol*, const char*, v3_kex_symbol* r)
{
    V3_kex_state& s = v3_kex_state();
    // Leaving r alone means no value, because the attribute lookup has already set it invalid.
    if (!s.error_has_line)
        return;
    s.error_has_line = false;
    v3_kex_set_integer(r, s.error_line);
}

void errmes_file(v3_kex_symbol*, const char*, v3_kex_symbol* r)
{
    V3_kex_state& s = v3_kex_state();
    if (s.error_file.empty())
        return;
    // A copy is needed because the source is cleared on the next line.
    v3_kex_set_string_copy(r, s.error_file.c_str());
    s.error_file.clear();
}

v3_kex_object_type errmes_type("errmes record");
v3_kex_attribute errmes_text_attribute("text", &errmes_type, errmes_text);
v3_kex_attribute errmes_line_attribute("line", &errmes_type, errmes_line);
v3_kex_attribute errmes_file_attribute("file", &errmes_type, errmes_file);

// ---- Standard functions --------------------------------------------------------

v3_kex_object_type standard_function_type("standard function");

void table_lookup(const char* name, v3_kex_symbol* r)
{
    // A name found in no table leaves r as it was. The row itself becomes the object's data, which
    // standard_dispatch reads back.
    if (const v3_kex_func_rec* e = v3_kex_find_function(name))
        v3_kex_set_object(r, nullptr, &standard_function_type, const_cast<v3_kex_func_rec*>(e));
}

// The leading underscore marks the source as cached. As it belongs to the standard interpreter,
// linking takes it out of the general source list, so kex_symbol_source_list does not show it.
v3_kex_symbol_source function_tables("_ kex function tables", table_lookup);

void standard_dispatch(v3_kex_symbol* callee, v3_kex_symbol* args, int count, v3_kex_symbol* result)
{
    const auto* entry = static_cast<const v3_kex_func_rec*>(callee->object.data);
    // A row without a function is skipped and the result stays as the caller set it.
    if (entry && entry->function)
        entry->function(callee, args, count, result);
}

v3_kex_interpreter standard_interpreter("kex standard interpreter", standard_dispatch, &function_tables,
                                        &standard_function_type);

// ---- The object types as objects -------------------------------------------------

v3_kex_object_type meta_type("kex_meta_object_type");

void meta_attributes(v3_kex_symbol* object, const char*, v3_kex_symbol* r)
{
    const auto* type = static_cast<const v3_kex_object_type*>(object->object.data);
    v3_kex_set_empty_group(r);
    // Lists patterns as registered, stars included, for this type alone; attributes reached
    // through its shortcuts do not appear.
    for (const v3_kex_attribute* a = type->attributes; a; a = a->next) {
        v3_kex_symbol name;
        v3_kex_set_string(&name, a->pattern);
        v3_kex_group_append_copy(r, &name);
    }
}

void meta_name(v3_kex_symbol* object, const char*, v3_kex_symbol* r)
{
    v3_kex_set_string(r, static_cast<const v3_kex_object_type*>(object->object.data)->name);
}

v3_kex_attribute meta_attributes_attribute("attributes", &meta_type, meta_attributes);
v3_kex_attribute meta_name_attribute("name", &meta_type, meta_name);

void append_string(v3_kex_symbol* group, const char* text)
{
    v3_kex_symbol cell;
    v3_kex_set_string(&cell, text);
    v3_kex_group_append_copy(group, &cell);
}

// An unknown name leaves r untouched. The lists are built anew at each call and so show what is
// registered at that moment.
void system_variable(const char* name, v3_kex_symbol* r)
{
    V3_kex_lists& l = v3_kex_lists();
    const auto& args = v3_kex_program_arguments();
    if (std::strcmp(name, "kex_object_type_list") == 0) {
        v3_kex_set_empty_group(r);
        for (v3_kex_object_type* t = l.types; t; t = t->next)
            v3_kex_group_append_object(r, nullptr, &meta_type, t);
    } else if (std::strcmp(name, "kex_symbol_source_list") == 0) {
        v3_kex_set_empty_group(r);
        for (v3_kex_symbol_source* s = l.sources; s; s = s->next)
            append_string(r, s->name);
    } else if (std::strcmp(name, "kex_function_list") == 0) {
        v3_kex_set_empty_group(r);
        // Uses the same end test as v3_kex_find_function. A name present in two tables is listed
        // twice, though a lookup finds only the newer one.
        for (v3_kex_function_table* t = l.tables; t; t = t->next)
            for (const v3_kex_func_rec* e = t->table; e && (e->name || e->function); ++e)
                if (e->name)
                    append_string(r, e->name);
    } else if (std::strcmp(name, "kex_argument_list") == 0) {
        v3_kex_set_empty_group(r);
        // Entry 0 is the program's own name: for a program p called with a and b the list holds a
        // and b, while kex_arg_0 gives p.
        for (std::size_t i = 1; i < args.size(); ++i)
            append_string(r, args[i].c_str());
    } else if (std::strncmp(name, "kex_arg_", 8) == 0 && name[8]) {
        long n = 0;
        for (const char* p = name + 8; *p; ++p) {
            // Checked before multiplying, so n stays at or below 1000009. A number past the last
            // argument leaves r untouched.
            if (*p < '0' || *p > '9' || n > 100000)
                return;
            n = n * 10 + (*p - '0');
        }
        if (static_cast<std::size_t>(n) < args.size())
            v3_kex_set_string(r, args[static_cast<std::size_t>(n)].c_str());
    } else if (std::strcmp(name, "errmes") == 0) {
        // The data pointer is only a filler: the errmes getters ignore their object and read the
        // run state.
        v3_kex_set_object(r, nullptr, &errmes_type, &errmes_type);
    }
}

v3_kex_symbol_source meta_source("kex_meta_symbol_source", system_variable);

// ---- kex and encrypt ----------------------------------------------------------------

std::string resolved(const char* name)
{
    if (name[0] != '!')
        return name;
    const std::string cur = v3_kex_current_file();
    const std::size_t cut = cur.find_last_of("/\\");
    return cut == std::string::npos ? std::string(name + 1) : cur.substr(0, cut + 1) + (name + 1);
}

void builtin_kex(v3_kex_symbol*, v3_kex_symbol* args, int count, v3_kex_symbol* result)
{
    if (count < 1 || args[0].kind != v3_kex_string) {
        v3_kex_script_error("invalid argument to kex");
        return;
    }
    std::vector<std::string> texts;
    texts.emplace_back(args[0].text);
    // At most 28 arguments follow the name and further ones are dropped. A value that cannot be
    // formatted is passed as an empty string, so the later ones keep their numbers.
    for (int i = 1; i < count && i <= 28; ++i) {
        char text[257];
        if (v3_kex_format_value(&args[i], text, 0, 0, 0, sizeof text) < 0)
            text[0] = 0;
        texts.emplace_back(text);
    }
    // The pointers are taken only when texts is complete, because a growing vector moves its
    // strings and would leave earlier pointers dangling.
    std::vector<const char*> argv;
    for (const std::string& t : texts)
        argv.push_back(t.c_str());
    // Resolved here, while the calling program's file is still current; the new run starts with an
    // empty file name, and a '!' would lose its directory.
    const std::string path = resolved(args[0].text);
    const int status = v3_kex_run_file(path.c_str(), static_cast<int>(argv.size()), argv.data());
    v3_kex_set_integer(result, status);
    // The status is already in the result, so a program that continues after the error can still
    // test for -3.
    if (status == -3)
        v3_kex_runtime_error("cannot open KEX file ", args[0].text);
}

// encrypt(source, result, comment, key): writes the enciphered form.
void builtin_encrypt(v3_kex_symbol*, v3_kex_symbol* args, int count, v3_kex_symbol* result)
{
    if (count != 4 || args[0].kind != v3_kex_string || args[1].kind != v3_kex_string ||
        args[2].kind != v3_kex_string || args[3].kind != v3_kex_string) {
        v3_kex_script_error("bad arguments to encrypt");
        return;
    }
    std::string source;
    if (!v3_kex_read_whole(args[0].text, &source)) {
        // An unreadable source gives false without raising an error; only wrong arguments do that.
        v3_kex_set_boolean(result, 0);
        return;
    }
    // Written beside the target and renamed: a failed write keeps the old file.
    const std::string enciphered = kex_encipher(source, args[2].text, args[3].text);
    // The size is checked before it is narrowed to 32 bits, so a longer text is not written at all
    // and the answer is false.
    const bool written = enciphered.size() <= static_cast<std::size_t>(INT32_MAX) &&
                         fut_write_file(args[1].text, enciphered.data(), static_cast<int32_t>(enciphered.size()));
    v3_kex_set_boolean(result, written ? v3_kex_true : 0);
}

// The first four rows get their functions by index in filled_core_functions, so their order must
// match the numbers there. A null function does not end the table while the row has a name.
const v3_kex_func_rec core_functions[] = {
    {"read", nullptr},
    {"get", nullptr},
    {"relget", nullptr},
    {"eval", nullptr, v3_kex_pure},
    {"kex", builtin_kex},
    {"encrypt", builtin_encrypt},
    {nullptr, nullptr},
};

// The table holds function pointers of other units: fill it once they are
// constructed (static order across units is open).
const v3_kex_func_rec* filled_core_functions()
{
    static v3_kex_func_rec table[std::size(core_functions)];
    static bool done = false;
    if (!done) {
        for (std::size_t i = 0; i < std::size(core_functions); ++i)
            table[i] = core_functions[i];
        // The wrapper reads the other unit's pointer when it is called, not now, because that
        // pointer may not be set yet during static construction.
        table[0].function = [](v3_kex_symbol* f, v3_kex_symbol* a, int n, v3_kex_symbol* r) { v3_kex_builtin_read(f, a, n, r); };
        table[1].function = [](v3_kex_symbol* f, v3_kex_symbol* a, int n, v3_kex_symbol* r) { v3_kex_builtin_get(f, a, n, r); };
        table[2].function = [](v3_kex_symbol* f, v3_kex_symbol* a, int n, v3_kex_symbol* r) { v3_kex_builtin_relget(f, a, n, r); };
        table[3].function = [](v3_kex_symbol* f, v3_kex_symbol* a, int n, v3_kex_symbol* r) { v3_kex_builtin_eval(f, a, n, r); };
        done = true;
    }
    // The table is static because core_table and the function objects keep pointers into it.
    return table;
}

v3_kex_function_table core_table("kex functions", filled_core_functions());

} // namespace

v3_kex_object_type* v3_kex_standard_function_type() { return &standard_function_type; }
