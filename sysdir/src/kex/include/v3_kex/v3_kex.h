#pragma once

// The V3 interpreter: cell setters and getters, groups, the calling
// convention of built-in functions, their registration and error reports,
// object types and program runs.

#include "v3_base/v3_kex_cell.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// ---- Cells ----------------------------------------------------------------
// "True" is the byte 255, "false" 0.
constexpr uint8_t v3_kex_true = 255;

// Setters write the kind and its payload only: the other words mean
// nothing for that kind. (Inline: the evaluator sets a cell at every
// operand.)
inline int32_t v3_kex_set_integer(v3_kex_symbol* cell, int32_t value)
{
    cell->kind = v3_kex_integer;
    cell->integer = value;
    return value;
}
inline void v3_kex_set_real(v3_kex_symbol* cell, double value)
{
    cell->kind = v3_kex_real;
    cell->real = value;
}
inline void v3_kex_set_boolean(v3_kex_symbol* cell, uint8_t flag)
{
    cell->kind = v3_kex_boolean;
    cell->boolean = flag;
}
// The text itself (static or caller-owned), not copied.
inline void v3_kex_set_string(v3_kex_symbol* cell, const char* text)
{
    cell->kind = v3_kex_string;
    cell->text = text ? text : "";
}
inline void v3_kex_set_invalid(v3_kex_symbol* cell) { cell->kind = v3_kex_invalid; }

// The text copied into the run's symbol memory.
void v3_kex_set_string_copy(v3_kex_symbol* cell, const char* text);
void v3_kex_set_string_copy(v3_kex_symbol* cell, const char* text, std::size_t length);
void v3_kex_set_object(v3_kex_symbol* cell, void* auxiliary, const v3_kex_object_type* type, void* data);
void v3_kex_set_empty_group(v3_kex_symbol* cell);
// A date cell over a copy of the nine integers (in symbol memory).
void v3_kex_set_date(v3_kex_symbol* cell, const int32_t (&fields)[9]);

void* v3_kex_object_data(const v3_kex_symbol* cell);
bool v3_kex_get_integer(const v3_kex_symbol* cell, int32_t* value);
bool v3_kex_get_string(const v3_kex_symbol* cell, const char** text);
bool v3_kex_get_group(const v3_kex_symbol* cell, v3_kex_group_link** first);
// Advances to the next link; false when the link was null.
bool v3_kex_group_next(v3_kex_group_link** link);
// Stores the link's element; true when it has the wanted kind (an integer
// also satisfies a wanted real); false for a null link.
bool v3_kex_link_element_of_kind(const v3_kex_group_link* link, int32_t kind, v3_kex_symbol** element);
bool v3_kex_copy_string(const v3_kex_symbol* cell, char* buffer, std::size_t size);
// A copy in the V3 general allocator (v3_mem_release frees it).
bool v3_kex_dup_string(const v3_kex_symbol* cell, char** text);
bool v3_kex_string_index(const v3_kex_symbol* cell, int* index, const char* const* texts, int count);
bool v3_kex_is_dollar(const v3_kex_symbol* cell);
// The kind's name in messages ("invalid", "real", ...).
const char* v3_kex_kind_name(int32_t kind);

// ---- Groups ---------------------------------------------------------------
// Owner marks of a group cell.
enum : int32_t { v3_kex_temporary = 0, v3_kex_held = 1, v3_kex_member = 2 };
// How deep groups may nest.
constexpr int32_t v3_kex_max_nesting = 1000;

void v3_kex_group_append(v3_kex_symbol* group, v3_kex_symbol* element);
void v3_kex_group_append_copy(v3_kex_symbol* group, const v3_kex_symbol* value);
void v3_kex_group_append_object(v3_kex_symbol* group, void* auxiliary, const v3_kex_object_type* type, void* data);
void v3_kex_group_copy(const v3_kex_symbol* source, v3_kex_symbol* target);
void v3_kex_assign(v3_kex_symbol* variable, const v3_kex_symbol* value, bool free_old);
// Returns the group's links (and nested groups' cells) to the run's pools.
void v3_kex_free_group(v3_kex_symbol* group);
// Frees the group when it is temporary (mark 0).
void v3_kex_release_temporary(v3_kex_symbol* group);
struct v3_chunk_pool;
void v3_kex_copy_value_out(const v3_kex_symbol* value, v3_kex_symbol* target, v3_chunk_pool* pool);
int v3_kex_group_count(const v3_kex_symbol* group);

// ---- Conversions and calendar names ---------------------------------------
// Out of range: the run-time error "convert float to int : number too big",
// errno EPERM, and the limit (rounding) or 0 (truncation).
int32_t v3_kex_round_to_integer(double value);
int32_t v3_kex_truncate_to_integer(double value);
int v3_kex_month_number(const char* abbreviation);
const char* v3_kex_month_name(const char* abbreviation);
const char* v3_kex_day_name(const char* abbreviation);

// ---- Readers for the built-ins ------------------------------------------------
// A name (a letter or '$', then letters, digits and '_'; at most size - 1
// kept) after blanks; the cursor moves past it and the blanks after it.
bool v3_kex_parse_name(const char** cursor, char* name, int size);
// A number after blanks: 1 integer, 2 real, 0 none, -1 out of range, -2 an
// exponent overflow.
int v3_kex_parse_number(const char** cursor, int32_t* integer, double* real);
struct v3_rule_node;
// The first child of the node whose "ter" flag is set, or null.
v3_rule_node* v3_rule_first_ter_child(const v3_rule_node* node);

// ---- Value services ---------------------------------------------------------
// Text of a value: width 0 none, negative left-aligned; precision 0 the
// default; format 0 or one of e E f g G x X. Answers the characters
// written or -1.
int v3_kex_format_value(const v3_kex_symbol* value, char* buffer, int width, int precision, char format, int size);
// The value written to the output file (the print statement's rules).
void v3_kex_print_value(const v3_kex_symbol* value, const v3_kex_symbol* width, const v3_kex_symbol* precision,
                        char format);
// Relation codes: 4 <, 5 >, 6 <=, 7 >=, 8 =, 9 !=. Answers -1, 0 or 1; the
// flag cell becomes a boolean when the comparison is valid, else stays
// invalid.
int v3_kex_compare(const v3_kex_symbol* left, const v3_kex_symbol* right, v3_kex_symbol* valid, int relation);
bool v3_kex_equal(const v3_kex_symbol* left, const v3_kex_symbol* right);
bool v3_kex_is_member(const v3_kex_symbol* value, const v3_kex_symbol* group);
// Text to the run's output file (standard output unless redirected).
void v3_kex_write_output(const char* text, std::size_t length);
// Memory of the run's "kex symbol memory" (texts of results).
char* v3_kex_symbol_memory(std::size_t size);

// ---- Errors -----------------------------------------------------------------
// A built-in's error for the running statement: status 0 becomes 1; answers
// the error-response mode (1 = "stop": the run then ends after the
// statement).
int v3_kex_script_error(const char* text);
// A run-time error: status -1 unless already negative.
void v3_kex_runtime_error(const char* message, const char* argument = nullptr);
// The run-time error "<text>:  <kind>[ and <kind> ]".
void v3_kex_type_error(const char* text, const v3_kex_symbol* first, const v3_kex_symbol* second = nullptr);

// ---- Built-in functions -----------------------------------------------------
// function cell (an object of type "standard function" whose data is the
// table entry), argument cells in source order, their count, result cell
// (left unset: the result is invalid).
using v3_kex_builtin = void (*)(v3_kex_symbol* function, v3_kex_symbol* arguments, int count, v3_kex_symbol* result);

// Flags of a table entry. Texts from a model run restricted: only entries
// marked pure (no files, processes, network or session) may be called.
enum : uint32_t { v3_kex_pure = 1 };

struct v3_kex_func_rec {
    const char* name;
    v3_kex_builtin function;
    uint32_t flags = 0;
};

// A table ends with an entry whose name and function are null. Constructing
// one (a static object) prepends it to the process-wide list.
struct v3_kex_function_table {
    v3_kex_function_table(const char* name, const v3_kex_func_rec* table);
    v3_kex_function_table* next = nullptr;
    const char* name;
    const v3_kex_func_rec* table;
};
v3_kex_function_table* v3_kex_function_tables();
// The entry of that name in the registered tables, or null.
const v3_kex_func_rec* v3_kex_find_function(const char* name);

// ---- Object types, attributes, interpreters, symbol sources ---------------
struct v3_kex_varref;
struct v3_kex_attribute;
struct v3_kex_interpreter;
struct v3_kex_shortcut;

using v3_kex_text_function = int (*)(const v3_kex_symbol* object, char* buffer, int size);
using v3_kex_getter = void (*)(v3_kex_symbol* object, const char* rest, v3_kex_symbol* result);
using v3_kex_conversion = void (*)(v3_kex_symbol* object, v3_kex_symbol* result);
using v3_kex_lookup = void (*)(const char* name, v3_kex_symbol* result);

struct v3_kex_object_type {
    explicit v3_kex_object_type(const char* name, v3_kex_text_function text = nullptr);
    v3_kex_object_type* next = nullptr;
    v3_kex_attribute* attributes = nullptr;
    v3_kex_interpreter* interpreters = nullptr;
    v3_kex_shortcut* shortcuts = nullptr;
    const char* name;
    v3_kex_text_function text;
};

struct v3_kex_attribute {
    v3_kex_attribute(const char* pattern, v3_kex_object_type* type, v3_kex_getter getter);
    v3_kex_attribute* next = nullptr;
    const char* pattern;
    v3_kex_getter getter;
    v3_kex_object_type* type;
};

struct v3_kex_shortcut {
    v3_kex_shortcut(v3_kex_object_type* type, v3_kex_conversion conversion);
    v3_kex_object_type* type;
    v3_kex_shortcut* next = nullptr;
    v3_kex_conversion conversion;
};

struct v3_kex_symbol_source {
    v3_kex_symbol_source(const char* name, v3_kex_lookup lookup);
    v3_kex_symbol_source* next = nullptr;
    bool cached;
    const char* name;
    v3_kex_lookup lookup;
};

struct v3_kex_interpreter {
    v3_kex_interpreter(const char* name, v3_kex_builtin dispatch, v3_kex_symbol_source* source,
                       v3_kex_object_type* type);
    v3_kex_interpreter* next_of_type = nullptr;
    v3_kex_interpreter* next = nullptr;
    const char* name;
    v3_kex_builtin dispatch;
    v3_kex_symbol_source* source;
    v3_kex_object_type* type;
    v3_kex_interpreter* pending_next = nullptr;
};

// The object type of the built-in functions ("standard function").
v3_kex_object_type* v3_kex_standard_function_type();
void v3_kex_find_attribute(v3_kex_object_type* type, v3_kex_symbol* object, const char* name,
                           v3_kex_symbol* result);
void v3_kex_get_attribute(v3_kex_symbol* value, const char* name, v3_kex_symbol* result);
// Moves pending registrations into their lists (every run start).
void v3_kex_link_registrations();

// ---- Program runs -----------------------------------------------------------
// Statuses: 0 success, 1 script error, -1 run-time error, -2 syntax error,
// -3 unreadable file; under the read-only start-up nothing runs and the
// answer is -3.
int v3_kex_run_file(const char* file, int argc, const char* const* argv);
// A restricted text runs without files, includes or built-ins that are not
// pure.
int v3_kex_run_text(const char* text, bool restricted = false);
// One query expression; the result is copied into the caller's pool when no
// program runs. Returns 0. In restricted mode only literals, operators,
// named arguments and pure built-ins are allowed; anything else is an error
// and the result invalid.
int v3_kex_evaluate_text(const char* text, v3_kex_symbol* result, v3_chunk_pool* pool, bool restricted = false);
int v3_kex_evaluate_input(const char* text, v3_kex_symbol* result, v3_chunk_pool* pool);
bool v3_kex_is_running();

using v3_kex_prompt_function = void (*)(const char* prompt, char* answer);
using v3_kex_error_display_function = void (*)(const char* file, int line, const char* message,
                                               const char* argument);
v3_kex_prompt_function v3_kex_set_prompt_function(v3_kex_prompt_function function);
v3_kex_error_display_function v3_kex_set_error_display_function(v3_kex_error_display_function function);
void v3_kex_install_dialog_callbacks();

// Run state for built-ins: status (return_code), error-response mode,
// verbose flag, debug break, the translate table, the current program file.
int v3_kex_status();
void v3_kex_set_status(int status);
void v3_kex_set_error_response(int mode);
bool& v3_kex_verbose();
void v3_kex_set_debug_break(const char* format);
unsigned char* v3_kex_translation_table();
const char* v3_kex_current_file();
// Statements a run may execute before it is ended with a run-time error
// (0: no limit); for callers that run texts they cannot trust to end.
void v3_kex_set_statement_limit(long count);
// The longest text a string operator makes; longer results are a run-time
// error.
constexpr std::size_t v3_kex_max_text = std::size_t{1} << 24;

// The current data file (the "file ... input" statement), or null.
struct v3_kex_data_file {
    std::string path;
    std::string text;
    std::size_t position = 0;
    std::vector<std::size_t> line_starts; // built on demand
};
// Moves the read position to the start of line n (from 1); false when the
// text has no such line.
bool v3_kex_data_seek_line(v3_kex_data_file* file, int line);
// The line of the read position (from 1); -1 without a data file.
int v3_kex_data_line(const v3_kex_data_file* file);
v3_kex_data_file* v3_kex_current_data_file();
void v3_kex_unload_data_file();

// Installs the interpreter as the runtime's script runner (v3_scripts.h).
void v3_kex_install_runner();
