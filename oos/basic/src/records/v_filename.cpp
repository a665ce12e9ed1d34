#include "basic_records/v_filename.h"

#include "basic_records/s_value_display.h"
#include "basic_records/v_sys_globals.h"
#include "basic_schema/basic_nodes_values.h"
#include "basic_schema/basic_nodes_enums.h"

#include "dbm/zor_application.h"
#include "dbm/zor_node.h"
#include "file_io/loc_blob.h"
#include "file_io/loc_type_locator.h"
#include "kex/kex_symbol.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"
#include "runtime/mif_buffer.h"
#include "runtime/zor_version.h"

#include <cstring>
#include <map>
#include <string>

namespace {
constexpr const char* model_description = "TARSEL model          (*.mod) ";
constexpr const char* preview_description = "TARSEL Preview Image  (*.mod) ";
constexpr const char* former_model_description = "Quillon Tarsel model  (*.top) ";

// The file name each command used last, kept until the program ends.
std::map<const zor_node_rec*, Basic_filename*>& remembered()
{
    static auto* names = new std::map<const zor_node_rec*, Basic_filename*>;
    return *names;
}
// Set while a remembered name is made or filled, so that it copies
// nothing from itself.
bool remembering = false;

void say(const char* text)
{
    mes_printf("%s", text);
    mes_flush();
}

bool same_text(const Zor_dynstring& a, const char* b)
{
    return a == b;
}

// A text element of the script group, translated as the access reasons are.
const char* reason_code(const char* text)
{
    static const struct {
        const char* word;
        const char* code;
    } reasons[] = {{"write", "w"}, {"read", "r"}, {"append", "a"}, {"overwrite", "o"}};
    for (const auto& r : reasons)
        if (std::strcmp(text, r.word) == 0)
            return r.code;
    return text;
}

zor_node_rec* kind_of(const char* path)
{
    return path != nullptr && path[0] != 0 ? glob_type_locator().get_file_type(path) : nullptr;
}

Basic_filename* as_filename(Kex_symbol_rec* object)
{
    return basic_value_of<Basic_filename>(object);
}

// ---- script properties
void get_data(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (Basic_filename* v = as_filename(object))
        kex_return_string(result, v->full_path());
}

zor_boolean set_data(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    const char* text = nullptr;
    if (Basic_filename* v = as_filename(object); v != nullptr && kex_read_string(value, &text))
        v->set_path(text);
    return true;
}

template <Zor_dynstring Zor_symbolic_name::*member>
void get_part(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (Basic_filename* v = as_filename(object))
        kex_return_string(result, v->*member);
}

template <Zor_dynstring Zor_symbolic_name::*member>
zor_boolean set_part(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    Zor_dynstring text;
    if (Basic_filename* v = as_filename(object); v != nullptr && kex_read_string(value, &text))
        v->*member = text;
    return true;
}

void get_remove_backup(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    Basic_filename* v = as_filename(object);
    if (v == nullptr)
        return;
    kex_init_group_return(result);
    std::string all = v->remove_backup.content();
    if (all.empty())
        return;
    std::size_t start = 0;
    while (true) {
        const std::size_t bar = all.find('|', start);
        basic_store_string(result, all.substr(start, bar - start).c_str());
        if (bar == std::string::npos)
            break;
        start = bar + 1;
    }
}

zor_boolean set_remove_backup(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    Basic_filename* v = as_filename(object);
    const Kex_symbol_rec* cell = value->deref();
    if (v == nullptr || !kex_init_group_read(cell))
        return true;
    Zor_dynstring joined;
    element_pointer at = nullptr;
    for (kex_group_get_first(cell, &at); at != nullptr; kex_group_next(&at)) {
        const char* text = kex_get_string_readonly(at);
        if (text == nullptr)
            continue;
        if (!joined.is_empty())
            joined += "|";
        joined += text;
    }
    v->remove_backup = joined;
    return true;
}

void get_file_types(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    Basic_filename* v = as_filename(object);
    if (v == nullptr)
        return;
    kex_init_group_return(result);
    for (int i = 0; i < v->file_types.count(); ++i) {
        const file_type_entry* e = v->file_types.item(i);
        Kex_symbol_rec one;
        kex_init_group_return(&one);
        basic_store_string(&one, e->description);
        basic_store_string(&one, e->extension);
        basic_store_node(&one, e->action);
        basic_store_node(&one, e->par);
        kex_store_group_symbol(result, &one);
    }
}

zor_boolean set_file_types(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    Basic_filename* v = as_filename(object);
    if (v == nullptr)
        return true;
    v->file_types.destroy_all();
    const Kex_symbol_rec* cell = value->deref();
    element_pointer at = nullptr;
    for (kex_group_get_first(cell, &at); at != nullptr; kex_group_next(&at))
        if (const char* text = kex_get_string_readonly(at)) {
            const file_type_entry entry(text, "", nullptr, nullptr);
            v->file_types.store(&entry, true);
        }
    return true;
}

using F = Basic_filename;
}  // namespace

BASIC_DEFINE_POOL(Basic_filename, "filename")

Basic_filename::Basic_filename()
{
    set_defaults();
    if (remembering)
        return;
    if (zor_node_rec* action = basic_value_display().running_action_node()) {
        auto it = remembered().find(action);
        if (it != remembered().end())
            *this = *it->second;
    }
}

Basic_filename::~Basic_filename()
{
    zor_node_rec* action = remembering ? nullptr : basic_value_display().running_action_node();
    if (action == nullptr)
        return;
    remembering = true;
    Basic_filename*& kept = remembered()[action];
    if (kept == nullptr)
        kept = new Basic_filename;
    *kept = *this;
    remembering = false;
}

Basic_filename& Basic_filename::operator=(const Basic_filename& other)
{
    if (&other == this)
        return *this;
    directory = other.directory;
    basename = other.basename;
    extension = other.extension;
    reason = other.reason;
    file_filter = other.file_filter;
    dir_filter = other.dir_filter;
    preview = other.preview;
    store_backup_button = other.store_backup_button;
    store_backup = other.store_backup;
    remove_backup_button = other.remove_backup_button;
    remove_backup = other.remove_backup;
    version_button = other.version_button;
    version = other.version;
    backuponly = other.backuponly;
    file_desc = other.file_desc;
    file_types.assign(other.file_types);
    return *this;
}

BASIC_MEMBER_COPY(Basic_filename)

void Basic_filename::set_defaults()
{
    directory = ".";
    basename = extension = reason = "";
    file_filter = dir_filter = "*";
    preview = store_backup_button = store_backup = remove_backup_button = false;
    remove_backup = "";
    version_button = backuponly = false;
    version = file_desc = "";
    file_types.destroy_all();
}

zor_boolean Basic_filename::set_all(const char* dir, const char* name, const char* ext, const char* ffilter,
                                    const char* dfilter, const char* io, zor_boolean show_preview)
{
    set_defaults();
    const struct {
        Zor_dynstring* member;
        const char* text;
    } parts[] = {{&directory, dir}, {&basename, name},   {&extension, ext},
                 {&file_filter, ffilter}, {&dir_filter, dfilter}, {&reason, io}};
    for (const auto& p : parts)
        if (p.text != nullptr)
            *p.member = p.text;
    preview = show_preview;
    return preview;
}

void Basic_filename::set_path(const char* path)
{
    const std::string text = path != nullptr ? path : "";
    const std::size_t slash = text.find_last_of("/\\");
    std::string base = text;
    if (slash == std::string::npos)
        directory = ".";
    else {
        directory = slash == 0 ? "/" : text.substr(0, slash).c_str();
        base = text.substr(slash + 1);
    }
    const std::size_t dot = base.find_last_of('.');
    if (dot == std::string::npos || dot == 0)
        extension = "";
    else {
        extension = base.substr(dot + 1).c_str();
        base.resize(dot);
    }
    basename = base.c_str();
}

Zor_dynstring Basic_filename::get_name_with_ext() const
{
    Zor_dynstring name = basename;
    if (!extension.is_empty()) {
        name += ".";
        name += extension;
    }
    return name;
}

Zor_dynstring Basic_filename::full_path() const
{
    // A root directory keeps its one slash ("/x", not "//x").
    Zor_dynstring path = directory;
    if (path != "/" && path != "\\")
        path += "/";
    path += get_name_with_ext();
    return path;
}

void Basic_filename::get_full_name(Zor_dynstring& text) const
{
    text += full_path();
}

Zor_dynstring Basic_filename::get_extended_name() const
{
    Zor_dynstring path = full_path();
    fut_extend_filename(path);
    return path;
}

Basic_filename* Basic_filename::extract_from_symbolic_name(Zor_value* value)
{
    if (value != nullptr && value->get_node() == &n_basic_filename)
        return static_cast<Basic_filename*>(value);
    mes_printf("WARNING: Basic_filename::extract_from_symbolic_name - try to cast wrong value: %s\n",
               value != nullptr ? dbm_node_name(value->get_node()) : "NULL");
    mes_flush();
    return nullptr;
}

void Basic_filename::add_file_type(const char* description, const char* ext, zor_node_rec* action, zor_node_rec* par)
{
    if (description == nullptr || description[0] == 0) {
        say("ERROR: Basic_filename::add_file_type - specified description is null or empty.\n");
        return;
    }
    const file_type_entry entry(description, ext, action, par);
    file_types.store(&entry, true);
}

void Basic_filename::remove_file_type(const char* description)
{
    if (description == nullptr || description[0] == 0) {
        say("ERROR: Basic_filename::remove_file_type - specified description is null or empty.\n");
        return;
    }
    file_types.remove(description);
}

zor_boolean Basic_filename::collect_file_types(zor_boolean for_open)
{
    file_types.destroy_all();
    zor_node_rec* event = for_open ? &n_basic_basic_multi_purpos_file_desc_open : &n_basic_basic_multi_purpos_file_desc_save;
    Zor_applic_array& apps = glob_applic_array();
    for (int i = 0; i < apps.count(); ++i)
        apps[i]->handle_node_event(event, this);
    Basic_sys_globals& settings = glob_system_globals();
    file_types.append_all(for_open ? settings.file_types_open : settings.file_types_save);
    return !file_types.is_empty();
}

zor_boolean Basic_filename::is_for_model_save_as()
{
    const char* model = basic_label_text(282, model_description);
    if (file_desc.is_empty() || same_text(file_desc, model) || !file_types.contains(file_desc))
        return true;
    return kind_of(get_extended_name()) == &n_basic_zor_blob_type_enum_model;
}

zor_boolean Basic_filename::is_for_model_load()
{
    if (same_text(file_desc, basic_label_text(283, preview_description)))
        return false;
    if (file_desc.is_empty() || same_text(file_desc, basic_label_text(282, model_description)) ||
        same_text(file_desc, basic_label_text(292, former_model_description)))
        return true;
    const Zor_dynstring name = get_extended_name();
    if (name.is_empty())
        return false;
    const zor_node_rec* kind = kind_of(name);
    return kind == &n_basic_zor_blob_type_enum_model || kind == &n_basic_zor_blob_type_enum_vek;
}

zor_boolean Basic_filename::save_with_file_type()
{
    if (file_desc.is_empty())
        return false;
    file_type_entry* entry = file_types.find(file_desc);
    if (entry != nullptr && entry->action == nullptr)
        entry->find_action(0);
    if (entry == nullptr || entry->action == nullptr || entry->par == nullptr)
        return false;
    entry->create_action(this);
    return true;
}

zor_boolean Basic_filename::open_with_file_type()
{
    opened_by_application = false;
    if (!file_desc.is_empty()) {
        file_type_entry* entry = file_types.find(file_desc);
        if (entry != nullptr && entry->find_action(1) && entry->par != nullptr) {
            opened_by_application = entry->create_action(this);
            return true;
        }
    }
    zor_node_rec* kind = kind_of(get_extended_name());
    if (kind != &n_basic_zor_blob_type_enum_udot && kind != &n_basic_zor_blob_type_enum_uda)
        return false;
    zor_node_rec* definition = nullptr;
    zor_boolean found = false;
    if (kind->find_user_definition(this, definition, found, true, true) && definition != nullptr) {
        opened_by_application = true;
        if (kind == &n_basic_zor_blob_type_enum_uda)
            basic_value_display().sub_create_action(definition);
        else
            basic_value_display().sub_create_object(definition);
    }
    return true;
}

void Basic_filename::complete_extension()
{
    const Zor_dynstring name = get_extended_name();
    if (!extension.is_empty() || kind_of(name) != nullptr)
        return;
    Zor_dynstring found;
    if (zor_node_rec* kind = loc_find_typed_file(name, &found))
        loc_set_blob_extension(this, kind, true);
}

zor_boolean Basic_filename::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    const Kex_symbol_rec* c = cell->deref();
    if (const char* text = kex_get_string_readonly(c)) {
        set_path(text);
        return true;
    }
    element_pointer at = nullptr;
    const char* text = nullptr;
    if (!kex_group_get_first(c, &at) || !kex_read_string(at, &text))
        return false;
    set_path(text);
    if (!kex_group_next(&at) || !kex_read_string(at, &text))
        return false;
    reason = reason_code(text);
    if (!kex_group_next(&at))
        return true;
    if (!kex_read_string(at, &text))
        return false;
    version = std::strcmp(text, "LATEST") == 0 ? "" : text;
    if (!kex_group_next(&at))
        return true;
    bool flag = false;
    if (!kex_read_boolean(at, &flag))
        return false;
    store_backup = flag;
    if (!kex_group_next(&at))
        return true;
    if (!kex_read_boolean(at, &flag))
        return false;
    if (flag) {
        collect_file_types(true);
        if (extension == "mod")
            file_desc = basic_label_text(282, model_description);
        else
            for (int i = 0; i < file_types.count(); ++i) {
                const file_type_entry* e = file_types.item(i);
                if (e->extension == extension || (e->extension == "x_t" && extension == "xmt_txt")) {
                    file_desc = e->description;
                    break;
                }
            }
    }
    return kex_last_element(at);
}

void Basic_filename::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    Zor_dynstring path = full_path();
    fut_translate_slash(path);
    if (reason.is_empty() || reason == "r" || reason == "w") {
        kex_return_string(cell, path);
        return;
    }
    kex_init_group_return(cell);
    basic_store_string(cell, path);
    basic_store_string(cell, reason);
}

zor_boolean Basic_filename::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    Zor_mif_buffer_class* in = basic_in(input);
    if (in == nullptr)
        return false;
    switch (basic_record_version(input)) {
    case 0: {
        char path[256];
        if (!in->get_string(path, sizeof path))
            return false;
        set_path(path);
        return true;
    }
    case 1:
        return in->get_string(directory) && in->get_string(basename) && in->get_string(extension);
    default:
        return false;
    }
}

zor_boolean Basic_filename::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    Zor_mif_buffer_class* out = basic_out(output);
    return out != nullptr && out->put_string(directory) && out->put_string(basename) && out->put_string(extension);
}

zor_boolean Basic_filename::handle_node_event(zor_node_rec*, void*) { return false; }
BASIC_NODE_OF(Basic_filename, n_basic_filename)
BASIC_COMPARISON(Basic_filename, o.directory == directory && o.basename == basename && o.extension == extension &&
                                     o.file_filter == file_filter && o.dir_filter == dir_filter && o.reason == reason &&
                                     o.preview == preview)

zor_boolean basic_is_for_model_save_as(Zor_value* value)
{
    if (value == nullptr) {
        say("ERROR: wrong call of function Basic_filename::is_for_model_save_as");
        return false;
    }
    auto* name = dynamic_cast<Basic_filename*>(value);
    return name == nullptr || name->is_for_model_save_as();
}

namespace {
zor_boolean open_specific(Zor_value* value, bool save, zor_boolean* opened)
{
    if (opened != nullptr)
        *opened = false;
    if (value == nullptr) {
        say("ERROR: Basic_filename::open_application_specific_file - specified filename is null.\n");
        return false;
    }
    auto* name = dynamic_cast<Basic_filename*>(value);
    if (name == nullptr || (save ? name->is_for_model_save_as() : name->is_for_model_load()))
        return false;
    if (name->get_extended_name().is_empty() || name->basename.is_empty()) {
        say("ERROR: Basic_filename::open_application_specific_file - empty filename.\n");
        return false;
    }
    Basic_sys_globals& settings = glob_system_globals();
    if (save)
        settings.opening_filename = name;
    name->opened_by_application = false;
    const zor_boolean handled = glob_applic_array().send_node_event(
        save ? &n_basic_basic_multi_purpos_save_file : &n_basic_basic_multi_purpos_open_file, name);
    settings.opening_filename = nullptr;
    if (opened != nullptr)
        *opened = handled && name->opened_by_application;
    return handled;
}
}  // namespace

zor_boolean basic_open_application_specific_file_for_save(Zor_value* value)
{
    return open_specific(value, true, nullptr);
}

zor_boolean basic_open_application_specific_file_for_load(Zor_value* value, zor_boolean* opened)
{
    return open_specific(value, false, opened);
}

void Basic_filename::register_class()
{
    basic_record_pool<Basic_filename>("filename");
    basic_register_script_type(
        "Basic_filename",
        {{"data", get_data, set_data},
         {"dir_name", get_part<&Zor_symbolic_name::directory>, set_part<&Zor_symbolic_name::directory>},
         {"file_name", get_part<&Zor_symbolic_name::basename>, set_part<&Zor_symbolic_name::basename>},
         {"file_ext", get_part<&Zor_symbolic_name::extension>, set_part<&Zor_symbolic_name::extension>},
         {"io_reason", get_part<&Zor_symbolic_name::reason>, set_part<&Zor_symbolic_name::reason>},
         {"file_filter", basic_get_text<F, &F::file_filter>, basic_set_text<F, &F::file_filter>},
         {"dir_filter", basic_get_text<F, &F::dir_filter>, basic_set_text<F, &F::dir_filter>},
         {"version", basic_get_text<F, &F::version>, basic_set_text<F, &F::version>},
         {"file_desc", basic_get_text<F, &F::file_desc>, basic_set_text<F, &F::file_desc>},
         {"preview", basic_get_flag<F, &F::preview>, basic_set_flag<F, &F::preview>},
         {"store_backup_button", basic_get_flag<F, &F::store_backup_button>, basic_set_flag<F, &F::store_backup_button>},
         {"store_backup", basic_get_flag<F, &F::store_backup>, basic_set_flag<F, &F::store_backup>},
         {"remove_backup_button", basic_get_flag<F, &F::remove_backup_button>,
          basic_set_flag<F, &F::remove_backup_button>},
         {"version_button", basic_get_flag<F, &F::version_button>, basic_set_flag<F, &F::version_button>},
         {"backuponly", basic_get_flag<F, &F::backuponly>, basic_set_flag<F, &F::backuponly>},
         {"remove_backup", get_remove_backup, set_remove_backup},
         {"file_types", get_file_types, set_file_types}});
    basic_register_filename_functions();
    basic_install_filename_interface();
    static const Zor_version stamp("oos/basic/src/v_filename", __DATE__, __TIME__);
}
