// The built-in tables of the V3 interpreter, in their entry order. Entries
// marked pure reach no file, process or session: only they may be called
// where a text from a model is evaluated.

#include "s_v3_kexlib_builtins.h"

namespace {

// Each row gives the name used in scripts, the built-in that serves it and its flags. The row of
// nulls ends the array; no length is handed to the table object, so a new entry has to go before
// it. Names that stand only as comments are served by the core's table and just mark their place
// in the order. A flag of 0 also fits functions that change nothing but whose answer depends on
// the process or the clock, such as getenv, wd and date: the same arguments can give different
// results.
const v3_kex_func_rec standard[] = {
    {"empty", v3_kexlib_empty, v3_kex_pure},
    {"search", v3_kexlib_search, 0},
    {"type", v3_kexlib_type, v3_kex_pure},
    // "get": the core's table "kex functions".
    // "relget": the core's table "kex functions".
    {"sqrt", v3_kexlib_sqrt, v3_kex_pure},
    {"exp", v3_kexlib_exp, v3_kex_pure},
    {"sin", v3_kexlib_sin, v3_kex_pure},
    {"cos", v3_kexlib_cos, v3_kex_pure},
    {"tan", v3_kexlib_tan, v3_kex_pure},
    {"asin", v3_kexlib_asin, v3_kex_pure},
    {"acos", v3_kexlib_acos, v3_kex_pure},
    {"atan", v3_kexlib_atan, v3_kex_pure},
    {"atan2", v3_kexlib_atan2, v3_kex_pure},
    {"log", v3_kexlib_log, v3_kex_pure},
    {"ln", v3_kexlib_ln, v3_kex_pure},
    {"abs", v3_kexlib_abs, v3_kex_pure},
    {"min", v3_kexlib_min, v3_kex_pure},
    {"max", v3_kexlib_max, v3_kex_pure},
    {"len", v3_kexlib_len, v3_kex_pure},
    {"real", v3_kexlib_real, v3_kex_pure},
    {"int", v3_kexlib_int, v3_kex_pure},
    {"chr", v3_kexlib_chr, v3_kex_pure},
    // "kex": the core's table "kex functions".
    {"system", v3_kexlib_system, 0},
    // "read": the core's table "kex functions".
    {"date", v3_kexlib_date, 0},
    {"break", v3_kexlib_break, 0},
    {"cd", v3_kexlib_cd, 0},
    {"wd", v3_kexlib_wd, 0},
    {"string", v3_kexlib_string, v3_kex_pure},
    {"close", v3_kexlib_close, 0},
    {"line", v3_kexlib_line, 0},
    {"mod", v3_kexlib_mod, v3_kex_pure},
    {"round", v3_kexlib_round, v3_kex_pure},
    {"prompt", v3_kexlib_prompt, 0},
    {"verbose", v3_kexlib_verbose, 0},
    {"index", v3_kexlib_index, v3_kex_pure},
    {"substr", v3_kexlib_substr, v3_kex_pure},
    // "eval": the core's table "kex functions".
    {"uppercase", v3_kexlib_uppercase, v3_kex_pure},
    {"lowercase", v3_kexlib_lowercase, v3_kex_pure},
    {"parse_keyword", v3_kexlib_parse_keyword, 0},
    {"parse_name", v3_kexlib_parse_name, 0},
    {"parse_number", v3_kexlib_parse_number, 0},
    {"parse_line", v3_kexlib_parse_line, 0},
    {"existf", v3_kexlib_existf, 0},
    {"return_code", v3_kexlib_return_code, 0},
    {"file_access", v3_kexlib_file_access, 0},
    {"error_response", v3_kexlib_error_response, 0},
    {"translation_table", v3_kexlib_translation_table, 0},
    {"translate", v3_kexlib_translate, v3_kex_pure},
    {"getenv", v3_kexlib_getenv, 0},
    // "encrypt": the core's table "kex functions".
    {"existd", v3_kexlib_existd, 0},
    {"pos", v3_kexlib_pos, v3_kex_pure},
    {"rpos", v3_kexlib_rpos, v3_kex_pure},
    {"file_extend", v3_kexlib_file_extend, 0},
    {"file_read", v3_kexlib_file_read, 0},
    {"file_translate_slash", v3_kexlib_file_translate_slash, 0},
    {"file_basename", v3_kexlib_file_basename, 0},
    {"file_dirname", v3_kexlib_file_dirname, 0},
    {"file_get_extension", v3_kexlib_file_get_extension, 0},
    {"file_remove_extension", v3_kexlib_file_remove_extension, 0},
    {"sleep", v3_kexlib_sleep, 0},
    {"rmdir", v3_kexlib_rmdir, 0},
    {"mkdir", v3_kexlib_mkdir, 0},
    {"fcopy", v3_kexlib_fcopy, 0},
    {"file_move", v3_kexlib_file_move, 0},
    {"file_unix_to_win", v3_kexlib_file_unix_to_win, 0},
    {"file_win_to_unix", v3_kexlib_file_win_to_unix, 0},
    {"file_is_unix_file", v3_kexlib_file_is_unix_file, 0},
    {"file_normalize", v3_kexlib_file_normalize, 0},
    {"fremove", v3_kexlib_fremove, 0},
    {nullptr, nullptr, 0},
};

// No row here is marked pure, so none of these functions can be used in a text from a model.
// read_string belongs with them because its answer comes from the installed prompt function and
// not from its arguments.
const v3_kex_func_rec io[] = {
    {"bin_open", v3_kexlib_bin_open, 0},
    {"bin_close", v3_kexlib_bin_close, 0},
    {"bin_write", v3_kexlib_bin_write, 0},
    {"bin_write_short", v3_kexlib_bin_write_short, 0},
    {"bin_write_byte", v3_kexlib_bin_write_byte, 0},
    {"parse_string", v3_kexlib_parse_string, 0},
    {"read_string", v3_kexlib_read_string, 0},
    {"parse_comment", v3_kexlib_parse_comment, 0},
    {"bin_read_int", v3_kexlib_bin_read_int, 0},
    {"bin_read_short", v3_kexlib_bin_read_short, 0},
    {"bin_read_byte", v3_kexlib_bin_read_byte, 0},
    {nullptr, nullptr, 0},
};

// These rows are not pure either: exec starts a program, and the two status functions drive the
// dialog's progress display.
const v3_kex_func_rec sys_[] = {
    {"dir", v3_kexlib_dir, 0},
    {"exec", v3_kexlib_exec, 0},
    {"show_status_percent", v3_kexlib_show_status_percent, 0},
    {"switch_show_activity", v3_kexlib_switch_show_activity, 0},
    {nullptr, nullptr, 0},
};

} // namespace

// Hooks the three arrays above into the interpreter. The table objects are local statics, so they
// are constructed in the order written when control first passes here, later calls skip them, and
// they stay alive until the program exits.
void v3_kexlib_register()
{
    // Constructing a table prepends it to the interpreter's list: once.
    static v3_kex_function_table standard_table("standard functions", standard);
    // As each new table goes to the front, the finished list has the sys functions first, then the
    // io functions, then the standard ones. Moving these lines changes that order.
    static v3_kex_function_table io_table("io functions", io);
    static v3_kex_function_table sys_table("sys functions", sys_);
}

// These three accessors give the first row of an array without going through the interpreter's
// list, so they work before registration too. They return no count: a reader walks the rows until
// it meets the null name.
const v3_kex_func_rec* v3_kexlib_standard_functions() { return standard; }
const v3_kex_func_rec* v3_kexlib_io_functions() { return io; }
const v3_kex_func_rec* v3_kexlib_sys_functions() { return sys_; }
