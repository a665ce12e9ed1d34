// The command that changes the standard library directory, and the repair
// of the location tables' entries that depend on it.

#include "basic_core/a_std_library.h"
#include "basic_core/basic_classes_actions_configure.h"
#include "basic_records/v_dir_name.h"
#include "basic_records/v_loc_table.h"
#include "basic_schema/basic_nodes_actions_configure.h"

#include "dbm/zor_action.h"
#include "dbm/zor_application.h"
#include "dbm/zor_par.h"
#include "dbm/zor_value.h"
#include "file_io/loc_blob.h"
#include "runtime/fut.h"
#include "runtime/mes.h"
#include "runtime/zor_dynstring.h"

#include <string>

namespace {

Zor_application* basic_app()
{
    return dbm_find_application("basic");
}

std::string translated(int number, int level, const char* text, const char* argument = nullptr)
{
    const char* t = mes_translate_message(basic_app(), number, level, text, argument);
    return t != nullptr ? t : "";
}

// Removes every spelling of a directory from the table: as given and with
// or without a trailing separator.
void remove_spellings(Basic_loc_table& table, const Zor_dynstring& directory)
{
    std::string bare = directory.content();
    while (!bare.empty() && (bare.back() == '/' || bare.back() == '\\'))
        bare.pop_back();
    for (const std::string& spelling : {bare, bare + "/", bare + "\\"})
        if (!spelling.empty())
            table.remove_directory(spelling.c_str());
}

// Both name one directory, however written ("lib/", "lib/sub/..").
bool same_directory(const Zor_dynstring& a, const Zor_dynstring& b)
{
    if (fut_same_path(a, b))
        return true;
    Zor_dynstring na;
    Zor_dynstring nb;
    Zor_dynstring ea(a);
    Zor_dynstring eb(b);
    fut_extend_filename(ea);
    fut_extend_filename(eb);
    return fut_normalize_dirname(ea, &na, true) && fut_normalize_dirname(eb, &nb, true) && na == nb;
}

}  // namespace

void basic_set_standard_library(const char* old_path, const char* new_path, zor_boolean* user_changed,
                                zor_boolean* system_changed)
{
    const zor_boolean user = user_loc_table().fix_library_entries(old_path, new_path);
    const zor_boolean system = system_loc_table().fix_library_entries(old_path, new_path);
    fut_set_lib(new_path);
    Zor_dynstring expanded("+");
    fut_extend_filename(expanded);
    Zor_dynstring normalised;
    if (!fut_normalize_dirname(expanded, &normalised, true))
        normalised = expanded;
    Basic_loc_table& table = user_loc_table();
    table.remove_directory("+");
    remove_spellings(table, expanded);
    remove_spellings(table, normalised);
    table.append_directory("+", false);
    if (user_changed != nullptr)
        *user_changed = user;
    if (system_changed != nullptr)
        *system_changed = system;
}

// In the dialog: refuses an empty path, one that begins with "+" and a
// directory that cannot be read. A script's path is always taken.
void Basic_set_std_library_directory::CHECK_PAR(Zor_action* /*action*/, const Dbm_reason* reason, zor_boolean& ok)
{
    if (reason != &dbm_check_for_dialog)
        return;
    Zor_key key;
    auto* value = dynamic_cast<Basic_dir_name*>(access_value(key));
    const Zor_dynstring text = value != nullptr ? value->data : Zor_dynstring();
    update_value(key);
    if (text.is_empty() || text[0] == '+') {
        mes_report_error(basic_app(), 46, 1, "Can't set empty or recursive standard library path %s", text.content());
        ok = false;
        return;
    }
    ok = loc_check_file_access(text, 'r', true);
}

void Basic_set_std_library_directory::PRE_ACTION(Zor_action* /*action*/, const Dbm_reason* reason)
{
    if (reason != &dbm_pre_or_post_for_dialog)
        return;
    Zor_key key;
    if (auto* value = dynamic_cast<Basic_dir_name*>(access_value(key))) {
        value->data = fut_get_lib();
        value->normalise = true;
    }
    update_value(key);
}

void Basic_set_std_library::EXECUTE(zor_boolean& ok)
{
    zor_boolean found = false;
    auto* directory = dynamic_cast<Basic_dir_name*>(select_value_par(&n_basic_set_std_library_directory, found));
    if (!ok)
        return;
    // A script's path is not checked before: "+" for "+" would make the
    // library its own prefix.
    if (directory == nullptr || directory->data.is_empty() || directory->data[0] == '+') {
        mes_report_error(basic_app(), 46, 1, "Can't set empty or recursive standard library path %s",
                         directory != nullptr ? directory->data.content() : "");
        ok = false;
        return;
    }
    const Zor_dynstring old_path(fut_get_lib());
    const char first = directory->data[0];
    if (first != '/' && first != '\\' && first != '#' && first != '~') {
        Zor_dynstring absolute;
        if (fut_normalize_dirname(directory->data, &absolute, true))
            directory->data = absolute;
    }
    if (same_directory(old_path, directory->data))
        return;
    zor_boolean user = false;
    zor_boolean system = false;
    basic_set_standard_library(old_path, directory->data, &user, &system);
    std::string notice;
    const std::pair<bool, std::string> tables[] = {{user != 0, translated(213, 5, "user")},
                                                   {system != 0, translated(214, 5, "system")}};
    for (const auto& [changed, word] : tables) {
        if (!changed)
            continue;
        notice += translated(107, 2,
                             "\nThe System changed paths in your file locator table / %s because '+' was changed.\n",
                             word.c_str());
        notice += translated(108, 2, "Please check the new settings. You can save them via 'update locator' / %s\n",
                             word.c_str());
        notice += translated(109, 2, "or via 'save config' / %s.\n", word.c_str());
    }
    mes_report_error(basic_app(), 106, 2,
                     "Please save your configuration,\notherwise you will loose your setting '+' when you load a "
                     "new model.\n%s\n",
                     notice.c_str());
}
