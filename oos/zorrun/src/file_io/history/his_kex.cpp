// The KEX functions of the file history ("history_standard_functions").

#include "file_io/his_history.h"

#include "file_io/fil_hooks.h"

#include "file_io/loc_blob.h"
#include "file_io/loc_type_locator.h"

#include "dbm/zor_node.h"
#include "kex/kex.h"
#include "runtime/fut.h"
#include "runtime/mes.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

const Kex_symbol_rec* arg(Kex_symbol_rec* args, int i)
{
    return args[i].deref();
}

const char* string_arg(Kex_symbol_rec* args, int argc, int i)
{
    return i < argc ? kex_get_string_readonly(arg(args, i)) : nullptr;
}

void wrong_count(const char* function)
{
    kex_command_error(nullptr, 193, MES_KEX, "wrong argument count to %s", function);
}

// Restores the type test of the history extraction on every way out.
struct Bypass {
    Bypass() { his_type_check_bypass = true; }
    ~Bypass() { his_type_check_bypass = false; }
};

enum class File_check { ok, unreadable, no_model, no_history };

File_check check_file(const char* file, Zor_dynstring& normal, zor_node_rec** type)
{
    normal = file;
    Zor_dynstring n;
    if (fut_normalize_dirname(Zor_dynstring(file), &n, false))
        normal = n;
    *type = nullptr;
    if (!loc_check_file_access(normal, 'r', false))
        return File_check::unreadable;
    int32_t words[4];
    int32_t identification = 0;
    if (!glob_type_locator().is_zor_model(normal, words, &identification, type, true))
        return File_check::no_model;
    if (!Zor_history::is_history_type(*type))
        return File_check::no_history;
    return File_check::ok;
}

void report_check(File_check check, const char* file, zor_node_rec* type)
{
    switch (check) {
    case File_check::unreadable:
        kex_command_error(nullptr, 3, MES_ERROR, "File  %s  cannot be opened for read access", file);
        break;
    case File_check::no_model:
        kex_command_error(nullptr, 240, MES_ERROR, "'%s' is no model file", file);
        break;
    case File_check::no_history:
        kex_command_error(nullptr, 241, MES_ERROR, "Models of type '%s' don't have any file history",
                          dbm_node_name(type));
        break;
    case File_check::ok:
        break;
    }
}

void store_string(Kex_symbol_rec* result, const char* text)
{
    Kex_symbol_rec cell;
    cell.set_string(text);
    kex_store_group_symbol(result, &cell);
}

void get_history(Kex_symbol_rec*, Kex_symbol_rec* args, int argc, Kex_symbol_rec* result)
{
    const char* file = string_arg(args, argc, 0);
    if (argc < 1 || argc > 3 || file == nullptr || *file == 0) {
        wrong_count("get_history()");
        return;
    }
    bool quiet = false;
    int32_t version = 0;
    if (argc > 1)
        kex_read_boolean(arg(args, 1), &quiet);
    if (argc > 2)
        kex_read_integer(arg(args, 2), version);
    Zor_dynstring normal;
    zor_node_rec* type = nullptr;
    const File_check check = check_file(file, normal, &type);
    if (check != File_check::ok) {
        if (!quiet)
            report_check(check, file, type);
        return;
    }
    Zor_string_list list;
    bool ok;
    {
        Bypass bypass;
        ok = glob_zor_history.extract_history_string(normal, list, version);
    }
    if (!ok || list.is_empty()) {
        if (!quiet)
            kex_command_error(nullptr, 242, MES_ERROR,
                              "This model was saved with an Tarsel version\nwhich didn't support the file history "
                              "yet.\nThe history will start with the next saving\nof the model",
                              nullptr);
        return;
    }
    kex_init_group_return(result);
    for (int i = 0; i + 1 < list.number(); ++i)
        store_string(result, list.string(i));
}

void eval_history_entry(Kex_symbol_rec*, Kex_symbol_rec* args, int argc, Kex_symbol_rec* result)
{
    Zor_history_entry entry;
    const char* text = string_arg(args, argc, 0);
    if (argc != 1 || text == nullptr)
        wrong_count("eval_history_entry()");
    else if (std::strchr(text, '[') != nullptr && std::strchr(text, ']') != nullptr)
        entry.set(text);
    kex_init_group_return(result);
    store_string(result, std::to_string(entry.version).c_str());
    for (const Zor_dynstring* field : {&entry.user, &entry.machine, &entry.product_name, &entry.date,
                                       &entry.filename, &entry.comment})
        store_string(result, *field);
}

void get_latest_version_string(Kex_symbol_rec*, Kex_symbol_rec* args, int argc, Kex_symbol_rec* result)
{
    const char* file = string_arg(args, argc, 0);
    if (argc != 1 || file == nullptr || *file == 0) {
        wrong_count("get_latest_version()");
        return;
    }
    Zor_dynstring normal;
    zor_node_rec* type = nullptr;
    if (check_file(file, normal, &type) != File_check::ok)
        return;
    Zor_history_entry latest;
    {
        Bypass bypass;
        glob_zor_history.get_latest_entry(file, &latest);
    }
    kex_return_string(result, latest.entry);
}

void get_backup_version_strings(Kex_symbol_rec*, Kex_symbol_rec* args, int argc, Kex_symbol_rec* result)
{
    kex_init_group_return(result);
    const char* file = string_arg(args, argc, 0);
    if (argc < 1 || argc > 2 || file == nullptr || *file == 0) {
        wrong_count("get_backup_version_strings()");
        return;
    }
    bool quiet = true;
    if (argc > 1)
        kex_read_boolean(arg(args, 1), &quiet);
    Zor_dynstring normal;
    zor_node_rec* type = nullptr;
    const File_check check = check_file(file, normal, &type);
    if (check == File_check::no_history)
        return;
    if (check != File_check::ok) {
        if (!quiet)
            report_check(check, file, type);
        return;
    }
    Bypass bypass;
    Zor_history_entry latest;
    glob_zor_history.get_latest_entry(normal, &latest);
    if (latest.version > 0) {
        latest.comment = "";
        latest.data_to_string(false);
        std::string line = latest.entry.content();
        store_string(result, line.substr(0, line.find('\n')).c_str());
    } else {
        store_string(result, "Latest version");
    }
    int count = 0;
    std::vector<Zor_history_entry> entries;
    if (glob_zor_history.get_header_versions(normal, &count, &entries)) {
        for (Zor_history_entry& e : entries) {
            e.comment = "";
            e.data_to_string(false);
            std::string line = e.entry.content();
            store_string(result, line.substr(0, line.find('\n')).c_str());
        }
    } else {
        for (const Zor_dynstring& text : fil_display().picture_version_strings(normal))
            store_string(result, text);
    }
}

void history_viewer_visible(Kex_symbol_rec*, Kex_symbol_rec*, int, Kex_symbol_rec* result)
{
    kex_return_boolean(result, fil_display().popup_exists());
}

// Also registered as file_show. A batch run has no viewer: nothing is
// shown there and nothing said about it.
void show_history(Kex_symbol_rec*, Kex_symbol_rec* args, int argc, Kex_symbol_rec*)
{
    const char* file = string_arg(args, argc, 0);
    if (argc < 1 || argc > 5 || file == nullptr) {
        wrong_count("show_history()");
        return;
    }
    if (fut_batch)
        return;
    Fil_display_interface& display = fil_display();
    if (*file == 0) {
        display.text_viewer("", nullptr);
        return;
    }
    bool show = true;
    if (argc > 1) {
        bool asked = false;
        kex_read_boolean(arg(args, 1), &asked);
        show = asked || display.popup_exists();
    }
    bool preview = false;
    if (argc > 2)
        kex_read_boolean(arg(args, 2), &preview);
    const char* version = string_arg(args, argc, 3);
    const char* text = string_arg(args, argc, 4);
    if (!show)
        return;
    Zor_dynstring normal(file);
    Zor_dynstring n;
    if (fut_normalize_dirname(normal, &n, false))
        normal = n;
    if (!loc_check_file_access(normal, 'r', false)) {
        display.text_viewer(mes_translate_message(nullptr, 3, MES_ERROR, "File  %s  cannot be opened for read access", file),
                          nullptr);
        return;
    }
    zor_node_rec* type = glob_type_locator().get_file_type(normal);
    const bool table = type != nullptr && type->name != nullptr && std::strcmp(type->name, "table") == 0;
    if (type != nullptr && !table) {
        if (Zor_history::is_history_type(type))
            display.show_history(normal, preview, text != nullptr ? text : "", version != nullptr ? version : "");
        else
            display.text_viewer(mes_translate_message(nullptr, 241, MES_ERROR,
                                                    "Models of type '%s' don't have any file history", dbm_node_name(type)),
                              nullptr);
        return;
    }
    if (display.show_bitmap(normal, text != nullptr ? text : ""))
        return;
    Zor_dynstring own;
    if (glob_zor_history.extract_application_specific_histories(normal, own) && !own.is_empty()) {
        display.text_viewer(own, nullptr);
        return;
    }
    char* content = nullptr;
    int32_t length = 0;
    if (fut_read_file(normal, &content, &length) && length > 0)
        display.text_viewer(content, table ? nullptr : normal.content());
    else
        display.text_viewer(mes_translate_message(nullptr, 240, MES_ERROR, "'%s' is no model file", file), nullptr);
    delete[] content;
}


void bitmap_show(Kex_symbol_rec*, Kex_symbol_rec* args, int argc, Kex_symbol_rec*)
{
    const char* file = string_arg(args, argc, 0);
    if (file == nullptr || fut_batch)
        return;
    Zor_dynstring name(file);
    fut_extend_filename(name);
    const char* text = string_arg(args, argc, 1);
    fil_display().show_bitmap(name, text != nullptr ? text : "");
}

const kex_func_rec history_standard_functions[] = {
    {"get_history", get_history},
    {"eval_history_entry", eval_history_entry},
    {"get_latest_version_string", get_latest_version_string},
    {"get_backup_version_strings", get_backup_version_strings},
    {"history_viewer_visible", history_viewer_visible},
    {"show_history", show_history},
    {"bitmap_show", bitmap_show},
    {"file_show", show_history},
    {nullptr, nullptr},
};

}  // namespace

void his_register_functions()
{
    static Kex_function_table table("history_standard_functions", history_standard_functions);
    (void)table;
}
