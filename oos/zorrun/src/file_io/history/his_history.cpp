// The history format: types, scrambling, the block of the model file
// header, extraction from files and the queries on a history.

#include "file_io/his_history.h"

#include "file_io/fil_hooks.h"

#include "locator/loc_model_access.h"
#include "file_io/loc_blob.h"
#include "locator/loc_file.h"
#include "file_io/loc_type_locator.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_models.h"
#include "dbm/zor_node.h"
#include "runtime/fut.h"
#include "runtime/mes.h"
#include "runtime/mes_print.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

Zor_history glob_zor_history;
zor_boolean his_type_check_bypass = false;

namespace {
// The scramble mask, the escape byte and its codes: bytes that would come
// out as 0, as the escape byte or as '#' are written as two bytes.
constexpr unsigned char scramble_mask = 0xA5;
constexpr unsigned char escape_byte = 0x1B;
constexpr char escaped_zero = '1';
constexpr char escaped_escape = '2';
constexpr char escaped_hash = '3';

constexpr const char* marker = "#######";
constexpr int marker_length = 7;
constexpr int32_t history_limit = 24575;

struct History_type {
    const char* name;
    int32_t number;
};
constexpr History_type history_types[] = {
    {"model", 17342}, {"user_config", 17343}, {"udot", 17344}, {"uda", 17345},
    {"external_layer", 17350}, {"udv", 17390}, {"system_config", 17475},
};

Zor_dynstring normalized(const char* name)
{
    Zor_dynstring result;
    if (name == nullptr || *name == 0)
        return result;
    if (!fut_normalize_dirname(Zor_dynstring(name), &result, false))
        result = name;
    return result;
}

Zor_dynstring last_saved_element(const char* file_name)
{
    // Any length of path; as in the entries, a '|' would split the element in two.
    Zor_dynstring element((std::string("\n       last saved as: ") + (file_name != nullptr ? file_name : "")).c_str());
    Zor_history_entry::clean_string(element);
    return element;
}
}  // namespace

Zor_history::Zor_history() = default;
Zor_history::~Zor_history() = default;

// ---- types ------------------------------------------------------------------------------------------

zor_boolean Zor_history::is_history_type(const zor_node_rec* type)
{
    if (type == nullptr)
        return false;
    for (const History_type& t : history_types) {
        if (type->number == t.number)
            return true;
        // Schemas that number the kinds otherwise are known by the node.
        if (type == dbm_blob_kind(t.name))
            return true;
    }
    return false;
}

zor_node_rec* Zor_history::find_blob_type_by_name(const char* name, zor_boolean quiet)
{
    if (name == nullptr || *name == 0) {
        if (!quiet) {
            mes_printf("ERROR: wrong call of Zor_history::find_blob_type_by_name\n");
            mes_flush();
        }
        return nullptr;
    }
    zor_node_rec* enumeration = dbm_find_node(appl_enums_of_application, "zor_blob_type_enum");
    for (zor_node_rec* f = cdl_get_enum_fields_of_enum(enumeration); f != nullptr; f = f->right)
        if (is_history_type(f) && f->name != nullptr && std::strcmp(f->name, name) == 0)
            return f;
    return nullptr;
}

// ---- scrambling -----------------------------------------------------------------------------------

std::string Zor_history::encrypt(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto x = static_cast<unsigned char>(static_cast<unsigned char>(c) ^ scramble_mask);
        if (x == 0) {
            out += static_cast<char>(escape_byte);
            out += escaped_zero;
        } else if (x == escape_byte) {
            out += static_cast<char>(escape_byte);
            out += escaped_escape;
        } else if (x == '#') {
            out += static_cast<char>(escape_byte);
            out += escaped_hash;
        } else {
            out += static_cast<char>(x);
        }
    }
    return out;
}

std::string Zor_history::decrypt(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto x = static_cast<unsigned char>(text[i]);
        if (x == escape_byte && i + 1 < text.size()) {
            const char code = text[i + 1];
            if (code == escaped_zero || code == escaped_escape || code == escaped_hash) {
                x = code == escaped_zero ? 0 : code == escaped_escape ? escape_byte : static_cast<unsigned char>('#');
                ++i;
            }
        }
        out += static_cast<char>(x ^ scramble_mask);
    }
    return out;
}

// ---- elements -------------------------------------------------------------------------------------

void Zor_history::create_header(const char*, zor_node_rec* type, Zor_dynstring& out)
{
    Zor_history_header header(type, nullptr, 0);
    out = header.text();
}

void Zor_history::create_tail(Zor_dynstring& out)
{
    std::string text = "\n";
    text += his_rule;
    text += "\n\n";
    out = text.c_str();
}

void Zor_history::create_one_entry(int32_t version, const char* prompt, const char* file_name, const char* comment,
                                   zor_boolean write_path, Zor_dynstring& out)
{
    Zor_history_entry entry(version, prompt, file_name, comment, write_path);
    out = entry.entry;
    Zor_history_entry::clean_string(out);
}

void Zor_history::create_history(const char* source, const char* destination, const char* comment,
                                 zor_node_rec* type, char** block, int32_t* length, const void* user_record)
{
    if (block != nullptr)
        *block = nullptr;
    if (length != nullptr)
        *length = 0;
    if (!is_history_type(type) || block == nullptr)
        return;
    const Zor_dynstring src = normalized(source);
    const Zor_dynstring dest = normalized(destination);
    Zor_string_list list;
    if (user_record != nullptr)
        get_old_history(user_record, list);
    else
        extract_history_string(dest, list, 0);
    Zor_dynstring last_saved;
    if (list.is_empty()) {
        Zor_dynstring header;
        create_header(dest, type, header);
        list.store(header);
    } else {
        list.remove(list.number() - 1);
        const std::string element = list.string(list.number() - 1);
        const auto blank = element.find_last_of(' ');
        last_saved = (blank == std::string::npos ? element : element.substr(blank + 1)).c_str();
        list.remove(list.number() - 1);
    }
    Zor_dynstring listed = dest;
    Zor_history_entry::clean_string(listed);
    const bool write_path = list.number() == 1 || dest != src || listed != last_saved;
    int32_t version = 1;
    if (list.number() > 1)
        version = Zor_history_entry(list.string(list.number() - 1)).version + 1;
    Zor_dynstring entry;
    create_one_entry(version, "", dest, comment != nullptr ? comment : "", write_path, entry);
    list.store(entry);
    const std::vector<int32_t> pictures = fil_basic().picture_versions();
    set_header_versions(list, pictures.data(), static_cast<int>(pictures.size()));
    if (list.bufferlen() > history_limit) {
        if (mes_verbose)
            mes_printf("INTERNAL ERROR: will be removed in next version\n");
        // The oldest four entries survive as long as possible.
        list.remove_while_longer(5, history_limit - 1, 5);
        if (list.bufferlen() > history_limit) {
            if (mes_verbose)
                mes_printf("INTERNAL ERROR: will be removed in next version\n");
            // The newest entry is kept, whatever its length.
            list.remove_while_longer(1, history_limit - 1, 2);
        }
        mes_flush();
    }
    list.store(last_saved_element(dest));
    Zor_dynstring tail;
    create_tail(tail);
    list.store(tail);
    const std::string scrambled = encrypt(list.buffer());
    const std::size_t n = scrambled.size() + 2 * marker_length;
    char* bytes = new char[n + 1]();
    std::memcpy(bytes, marker, marker_length);
    std::memcpy(bytes + marker_length, scrambled.data(), scrambled.size());
    std::memcpy(bytes + marker_length + scrambled.size(), marker, marker_length);
    *block = bytes;
    if (length != nullptr)
        *length = static_cast<int32_t>(n);
}

// ---- extraction -------------------------------------------------------------------------------------

zor_boolean Zor_history::extract_history_string_encrypted(const char* file_name, Zor_dynstring& out)
{
    out = "";
    if (file_name == nullptr || *file_name == 0)
        return false;
    zor_node_rec* type = nullptr;
    if (!his_type_check_bypass) {
        type = glob_type_locator().get_file_type(file_name);
        if (type == nullptr || !is_history_type(type))
            return false;
    }
    Zor_dynstring name(file_name);
    fut_extend_filename(name);
    const int fd = ::open(name, O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        char first[17];
        const ssize_t got = ::pread(fd, first, 17, 0);
        if (got < 0) {
            mes_printf("can't read from %s\n", name.content());
            mes_flush();
            std::perror("system message");
        }
        if (got == 17 && std::memcmp(first, fil_magic, fil_magic_bytes) == 0) {
            const int32_t header = (static_cast<unsigned char>(first[14]) << 8) | static_cast<unsigned char>(first[15]);
            std::string bytes(static_cast<std::size_t>(header) + fil_identification_bytes, '\0');
            const ssize_t n = ::pread(fd, bytes.data(), bytes.size(), 0);
            bytes.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
            const auto start = bytes.find(marker);
            if (start != std::string::npos) {
                const auto end = bytes.find(marker, start + marker_length);
                if (end != std::string::npos && end > start + marker_length)
                    out = Zor_dynstring(bytes.data() + start + marker_length, end - start - marker_length);
            }
        }
        ::close(fd);
    }
    if (!out.is_empty())
        return true;
    // A file without a history of its own gets a dummy one.
    const Zor_dynstring file = normalized(file_name);
    if (type == nullptr)
        type = glob_type_locator().get_file_type(file_name);
    Zor_string_list list;
    Zor_dynstring element;
    create_header(file, type, element);
    list.store(element);
    char size_line[64];
    std::snprintf(size_line, sizeof size_line, "Size: %d bytes\n", static_cast<int>(fut_get_file_size(file)));
    std::string comment = "No genuine history yet - file was saved with an old version,\nwhich did not yet possess the history feature.\n";
    comment += size_line;
    Zor_history_entry dummy(1, "", file, comment.c_str(), true, "---", "---", "---", "---");
    list.store(dummy.entry);
    list.store(last_saved_element(file));
    create_tail(element);
    list.store(element);
    out = encrypt(list.buffer()).c_str();
    return true;
}

zor_boolean Zor_history::extract_history_string_intern(const char* file_name, Zor_string_list& list)
{
    Zor_dynstring scrambled;
    if (!extract_history_string_encrypted(file_name, scrambled))
        return false;
    list.init(decrypt(scrambled.content()).c_str(), '|');
    remove_header_versions(list);
    return true;
}

zor_boolean Zor_history::extract_history_string(const char* file_name, Zor_string_list& list, int32_t version)
{
    list.make_empty();
    if (version == 0)
        return extract_history_string_intern(file_name, list);
    Zor_string_list all;
    if (!extract_history_string_intern(file_name, all))
        return false;
    int keep = all.number();
    for (int i = all.number() - 1; i > 0; --i)
        if (Zor_history_entry(all.string(i)).version == version && all.string(i)[0] == '[') {
            keep = i + 1;
            break;
        }
    for (int i = 0; i < keep; ++i)
        list.store(all.string(i));
    return true;
}

zor_boolean Zor_history::extract_history_string(const char* file_name, Zor_dynstring& text, int32_t version)
{
    Zor_string_list list;
    text = "";
    if (!extract_history_string(file_name, list, version))
        return false;
    std::string joined;
    for (int i = 0; i < list.number(); ++i)
        joined += list.string(i);
    text = joined.c_str();
    return true;
}

zor_boolean Zor_history::get_latest_entry(const char* file_name, Zor_history_entry* entry)
{
    if (entry != nullptr)
        entry->reset();
    if (file_name == nullptr || *file_name == 0 || entry == nullptr) {
        mes_printf("ERROR: Zor_history::get_latest_entry - wrong parameters: filename:'%s' entry:%lx\n",
                    file_name != nullptr ? file_name : "", reinterpret_cast<unsigned long>(entry));
        mes_flush();
        return false;
    }
    const Zor_dynstring name = normalized(file_name);
    Zor_string_list list;
    if (extract_history_string(name, list, 0) && list.number() > 3) {
        his_filename_only = true;
        entry->set(list.string(list.number() - 3));
        entry->filename = file_name;
        entry->data_to_string(true);
    } else {
        mes_printf("ERROR: Zor_history::get_latest_entry - extract_history_string(%s) failed\n", name.content());
        mes_flush();
    }
    return true;
}

zor_boolean Zor_history::is_latest_entry(const char* file_name, const char* version_text)
{
    const int v = version_text != nullptr ? std::atoi(version_text) : 0;
    if (v <= 0)
        return true;
    Zor_history_entry latest;
    get_latest_entry(file_name, &latest);
    return !(latest.version > 0 && !latest.date.is_empty() && latest.version != v);
}

zor_boolean Zor_history::file_has_history(const char* file_name)
{
    if (file_name == nullptr || *file_name == 0)
        return false;
    Zor_history_entry latest;
    get_latest_entry(file_name, &latest);
    return !latest.is_empty() && !latest.is_dummy_entry();
}

zor_boolean Zor_history::find_version_entry(const Zor_string_list& list, int32_t version, Zor_history_entry* entry)
{
    if (entry != nullptr)
        entry->reset();
    if (list.number() <= 1 || version <= 0)
        return false;
    for (int i = 1; i < list.number(); ++i) {
        Zor_history_entry candidate(list.string(i));
        if (candidate.version == version && !candidate.entry.is_empty()) {
            if (entry != nullptr)
                *entry = candidate;
            return true;
        }
    }
    return false;
}

zor_boolean Zor_history::find_version_entry(const char* history_text, int32_t version, Zor_history_entry* entry)
{
    const Zor_string_list list(history_text, '|');
    return find_version_entry(list, version, entry);
}

void Zor_history::get_header_versions(const Zor_string_list* list, int* count, std::vector<int32_t>* versions)
{
    if (list == nullptr || count == nullptr) {
        mes_printf("ERROR: wrong call of function Zor_history::get_header_versions.\n");
        mes_flush();
        return;
    }
    *count = 0;
    if (versions != nullptr)
        versions->clear();
    if (list->number() == 0)
        return;
    const Zor_history_header header(list->string(0));
    *count = static_cast<int>(header.versions().size());
    if (versions != nullptr)
        *versions = header.versions();
}

zor_boolean Zor_history::get_header_versions(const Zor_string_list* list, int* count,
                                             std::vector<Zor_history_entry>* entries)
{
    std::vector<int32_t> versions;
    get_header_versions(list, count, &versions);
    if (entries != nullptr)
        entries->clear();
    if (list == nullptr || count == nullptr)
        return false;
    if (versions.empty())
        return true;
    if (entries == nullptr)
        return true;
    for (int32_t v : versions) {
        Zor_history_entry e;
        if (!find_version_entry(*list, v, &e)) {
            entries->clear();
            return false;
        }
        entries->push_back(e);
    }
    return true;
}

zor_boolean Zor_history::get_header_versions(const char* file_name, int* count, std::vector<Zor_history_entry>* entries)
{
    Zor_dynstring scrambled;
    if (!extract_history_string_encrypted(file_name, scrambled)) {
        if (count != nullptr)
            *count = 0;
        return false;
    }
    const Zor_string_list list(decrypt(scrambled.content()).c_str(), '|');
    return get_header_versions(&list, count, entries);
}

void Zor_history::set_header_versions(Zor_string_list& list, const int32_t* versions, int count)
{
    if (list.number() == 0)
        return;
    Zor_history_header header(list.string(0));
    header.set_versions(versions, count);
    list.replace(header.text(), 0);
}

void Zor_history::set_header_versions(Zor_dynstring& text, const int32_t* versions, int count)
{
    Zor_string_list list(text, '|');
    set_header_versions(list, versions, count);
    text = list.buffer();
}

zor_boolean Zor_history::revert(Zor_string_list& list)
{
    if (list.number() <= 2)
        return true;
    const int n = list.number();
    const bool closing = std::strstr(list.string(n - 1), his_rule) != nullptr;
    const int last = closing ? n - 2 : n - 1;
    Zor_string_list reverted(nullptr, '|');
    reverted.store(list.string(0), true);
    std::string element = list.string(last);
    if (element.find("last saved as") != std::string::npos) {
        if (!element.empty() && element[0] == '\r')
            element.erase(0, 1);
        if (!element.empty() && element[0] == '\n')
            element.erase(0, 1);
    }
    if (element.empty() || element.back() != '\n')
        element += '\n';
    reverted.store(element.c_str(), true);
    for (int i = last - 1; i >= 1; --i)
        reverted.store(list.string(i), true);
    if (closing)
        reverted.store(list.string(n - 1), true);
    list = reverted;
    return true;
}

void Zor_history::compose_history_tail(const Zor_string_list& list, Zor_dynstring& out)
{
    if (list.is_empty()) {
        out = mes_translate_message(nullptr, 252, MES_ERROR, "(empty - no file history yet)");
        return;
    }
    std::string text = "  ....  \n";
    for (int i = std::max(0, list.number() - 5); i < list.number(); ++i)
        text += list.string(i);
    out = text.c_str();
}

void Zor_history::print_for_debug(const char* title) const
{
    mes_printf("%s:\nmodel_src=%s \nmodel_dest=%s \ncomment=%s\n", title != nullptr ? title : "",
                model_src.content(), model_dest.content(), comment.content());
    mes_flush();
}

zor_boolean Zor_history::get_popup_exists()
{
    return fil_display().popup_exists();
}
