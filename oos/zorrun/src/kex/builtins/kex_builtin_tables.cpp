// The tables of built-in functions of the interpreter, in table order.

#include "builtins/kex_builtins.h"
#include "evaluation/kex_registry.h"

// Binds the names that scripts call to the C++ functions behind them. KEX_BUILTIN declares the
// functions with one common signature, so that their addresses fit the rows of the kex_func_rec
// tables further down. Four tables group the rows, and kex_register_builtin_tables makes a static
// Kex_function_table from each. A declaration alone gives scripts nothing: a new function needs
// its definition, a declaration here and a row in one of the tables.
KEX_BUILTIN(kex_empty_func);
KEX_BUILTIN(kex_search_func);
KEX_BUILTIN(kex_type_func);
KEX_BUILTIN(kex_get_func);
KEX_BUILTIN(kex_relget_func);
KEX_BUILTIN(kex_sqrt_func);
KEX_BUILTIN(kex_exp_func);
KEX_BUILTIN(kex_sin_func);
KEX_BUILTIN(kex_cos_func);
KEX_BUILTIN(kex_tan_func);
KEX_BUILTIN(kex_asin_func);
KEX_BUILTIN(kex_acos_func);
KEX_BUILTIN(kex_atan_func);
KEX_BUILTIN(kex_atan2_func);
KEX_BUILTIN(kex_log_func);
KEX_BUILTIN(kex_ln_func);
KEX_BUILTIN(kex_abs_func);
KEX_BUILTIN(kex_min_func);
KEX_BUILTIN(kex_max_func);
KEX_BUILTIN(kex_len_func);
KEX_BUILTIN(kex_real_func);
KEX_BUILTIN(kex_int_func);
KEX_BUILTIN(kex_chr_func);
KEX_BUILTIN(kex_kex_func);
// system, like kex above and exec below, turns its further arguments into text with
// kex_argument_text, which cuts the print form to a limit.
KEX_BUILTIN(kex_system_func);
KEX_BUILTIN(kex_read_func);
KEX_BUILTIN(kex_date_func);
KEX_BUILTIN(kex_break_func);
KEX_BUILTIN(kex_cd_func);
KEX_BUILTIN(kex_wd_func);
KEX_BUILTIN(kex_string_func);
KEX_BUILTIN(kex_close_func);
KEX_BUILTIN(kex_line_func);
KEX_BUILTIN(kex_mod_func);
KEX_BUILTIN(kex_round_func);
KEX_BUILTIN(kex_prompt_func);
KEX_BUILTIN(kex_verbose_func);
KEX_BUILTIN(kex_index_func);
KEX_BUILTIN(kex_substr_func);
KEX_BUILTIN(kex_eval_func);
KEX_BUILTIN(kex_uppercase_func);
KEX_BUILTIN(kex_lowercase_func);
KEX_BUILTIN(kex_parse_keyword_func);
KEX_BUILTIN(kex_parse_name_func);
KEX_BUILTIN(kex_parse_number_func);
KEX_BUILTIN(kex_parse_line_func);
KEX_BUILTIN(kex_existf_func);
KEX_BUILTIN(kex_return_code_func);
KEX_BUILTIN(kex_file_access_func);
KEX_BUILTIN(kex_error_response_func);
KEX_BUILTIN(kex_translation_table_func);
KEX_BUILTIN(kex_translate_func);
KEX_BUILTIN(kex_getenv_func);
KEX_BUILTIN(kex_encrypt_func);
KEX_BUILTIN(kex_existd_func);
KEX_BUILTIN(kex_pos_func);
KEX_BUILTIN(kex_rpos_func);
KEX_BUILTIN(kex_file_extend_func);
KEX_BUILTIN(kex_file_read_func);
KEX_BUILTIN(kex_file_translate_slash_func);
KEX_BUILTIN(kex_file_basename_func);
KEX_BUILTIN(kex_file_dirname_func);
KEX_BUILTIN(kex_file_get_extension_func);
KEX_BUILTIN(kex_file_remove_extension_func);
KEX_BUILTIN(kex_sleep_func);
KEX_BUILTIN(kex_rmdir_func);
KEX_BUILTIN(kex_mkdir_func);
KEX_BUILTIN(kex_fcopy_func);
KEX_BUILTIN(kex_file_move_func);
KEX_BUILTIN(kex_file_unix_to_win_func);
KEX_BUILTIN(kex_file_win_to_unix_func);
KEX_BUILTIN(kex_file_is_unix_file_func);
KEX_BUILTIN(kex_file_normalize_func);
KEX_BUILTIN(kex_fremove_func);
// From here to kex_bin_read_byte_func the declarations follow the rows of io_functions; those
// above follow standard_functions.
KEX_BUILTIN(kex_bin_open_func);
KEX_BUILTIN(kex_bin_close_func);
KEX_BUILTIN(kex_bin_write_func);
KEX_BUILTIN(kex_bin_write_short_func);
KEX_BUILTIN(kex_bin_write_byte_func);
// Registered with the io functions, unlike the other parse functions declared above, which are
// rows of the standard table; the same holds for kex_parse_comment_func.
KEX_BUILTIN(kex_parse_string_func);
KEX_BUILTIN(kex_read_string_func);
KEX_BUILTIN(kex_parse_comment_func);
KEX_BUILTIN(kex_bin_read_int_func);
KEX_BUILTIN(kex_bin_read_short_func);
KEX_BUILTIN(kex_bin_read_byte_func);
// From here to kex_switch_show_activity_func the declarations belong to sys_functions, which has
// more rows than functions.
KEX_BUILTIN(kex_dir_func);
KEX_BUILTIN(kex_exec_func);
KEX_BUILTIN(kex_enum_printers_func);
KEX_BUILTIN(kex_enum_forms_func);
// Serves three script names: load_library, free_library and dllcall. kex_builtin_name(self) gives
// the name that was called, so a change to this function touches all three.
KEX_BUILTIN(kex_load_library_func);
KEX_BUILTIN(kex_switch_show_activity_func);
KEX_BUILTIN(kex_open_url_func);

namespace {

// In this table a function's name is the script's name between kex_ and _func, so "relget" is
// kex_relget_func. A called built-in finds its own row through self (see kex_builtin_name), so the
// rows must outlive any call, as these static ones do. The row of two nulls closes the table; new
// rows go above it.
const kex_func_rec standard_functions[] = {
    {"empty", kex_empty_func},
    {"search", kex_search_func},
    {"type", kex_type_func},
    {"get", kex_get_func},
    {"relget", kex_relget_func},
    {"sqrt", kex_sqrt_func},
    {"exp", kex_exp_func},
    {"sin", kex_sin_func},
    {"cos", kex_cos_func},
    {"tan", kex_tan_func},
    {"asin", kex_asin_func},
    {"acos", kex_acos_func},
    {"atan", kex_atan_func},
    {"atan2", kex_atan2_func},
    {"log", kex_log_func},
    {"ln", kex_ln_func},
    {"abs", kex_abs_func},
    {"min", kex_min_func},
    {"max", kex_max_func},
    {"len", kex_len_func},
    {"real", kex_real_func},
    {"int", kex_int_func},
    {"chr", kex_chr_func},
    {"kex", kex_kex_func},
    {"system", kex_system_func},
    {"read", kex_read_func},
    {"date", kex_date_func},
    {"break", kex_break_func},
    {"cd", kex_cd_func},
    {"wd", kex_wd_func},
    {"string", kex_string_func},
    {"close", kex_close_func},
    {"line", kex_line_func},
    {"mod", kex_mod_func},
    {"round", kex_round_func},
    {"prompt", kex_prompt_func},
    {"verbose", kex_verbose_func},
    {"index", kex_index_func},
    {"substr", kex_substr_func},
    {"eval", kex_eval_func},
    {"uppercase", kex_uppercase_func},
    {"lowercase", kex_lowercase_func},
    {"parse_keyword", kex_parse_keyword_func},
    {"parse_name", kex_parse_name_func},
    {"parse_number", kex_parse_number_func},
    {"parse_line", kex_parse_line_func},
    {"existf", kex_existf_func},
    {"return_code", kex_return_code_func},
    {"file_access", kex_file_access_func},
    {"error_response", kex_error_response_func},
    {"translation_table", kex_translation_table_func},
    {"translate", kex_translate_func},
    {"getenv", kex_getenv_func},
    {"encrypt", kex_encrypt_func},
    {"existd", kex_existd_func},
    {"pos", kex_pos_func},
    {"rpos", kex_rpos_func},
    {"file_extend", kex_file_extend_func},
    {"file_read", kex_file_read_func},
    {"file_translate_slash", kex_file_translate_slash_func},
    {"file_basename", kex_file_basename_func},
    {"file_dirname", kex_file_dirname_func},
    {"file_get_extension", kex_file_get_extension_func},
    {"file_remove_extension", kex_file_remove_extension_func},
    {"sleep", kex_sleep_func},
    {"rmdir", kex_rmdir_func},
    {"mkdir", kex_mkdir_func},
    {"fcopy", kex_fcopy_func},
    {"file_move", kex_file_move_func},
    {"file_unix_to_win", kex_file_unix_to_win_func},
    {"file_win_to_unix", kex_file_win_to_unix_func},
    {"file_is_unix_file", kex_file_is_unix_file_func},
    {"file_normalize", kex_file_normalize_func},
    {"fremove", kex_fremove_func},
    {nullptr, nullptr},
};

// Holds the binary file functions together with three that deal with text: parse_string,
// read_string and parse_comment. The closing row of nulls is needed here as well.
const kex_func_rec io_functions[] = {
    {"bin_open", kex_bin_open_func},
    {"bin_close", kex_bin_close_func},
    {"bin_write", kex_bin_write_func},
    {"bin_write_short", kex_bin_write_short_func},
    {"bin_write_byte", kex_bin_write_byte_func},
    {"parse_string", kex_parse_string_func},
    {"read_string", kex_read_string_func},
    {"parse_comment", kex_parse_comment_func},
    {"bin_read_int", kex_bin_read_int_func},
    {"bin_read_short", kex_bin_read_short_func},
    {"bin_read_byte", kex_bin_read_byte_func},
    {nullptr, nullptr},
};

// The Linux forms of the functions that only other platforms carry out
// check their arguments and give no value.
const kex_func_rec sys_functions[] = {
    {"dir", kex_dir_func},
    {"exec", kex_exec_func},
    {"enum_printers", kex_enum_printers_func},
    {"enum_forms", kex_enum_forms_func},
    {"load_library", kex_load_library_func},
    {"free_library", kex_load_library_func},
    {"dllcall", kex_load_library_func},
    {"switch_show_activity", kex_switch_show_activity_func},
    {nullptr, nullptr},
};

// A table of its own even for one row: another function of this kind needs just a row here, and
// the registration below stays as it is.
const kex_func_rec www_functions[] = {
    {"open_url", kex_open_url_func},
    {nullptr, nullptr},
};

} // namespace

// The static tables are constructed when control first passes their declarations, so later calls
// add nothing twice. Nothing is registered at program load: the call has to come before the first
// script that uses these names.
void kex_register_builtin_tables()
{
    // Made on the first call, in this order (the list is newest first).
    static Kex_function_table standard_table("standard functions", standard_functions);
    // The variables are not used again; constructing them is the whole effect, so one that looks
    // unused must not be removed.
    static Kex_function_table io_table("io functions", io_functions);
    static Kex_function_table sys_table("sys functions", sys_functions);
    // Made last, so in a list that is newest first it stands before the other three, with
    // standard_table behind them. Changing the order of these declarations changes the order of
    // the list.
    static Kex_function_table www_table("www functions", www_functions);
}
