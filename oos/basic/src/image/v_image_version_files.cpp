// Opening a stored version of a model file: a file name ending in "@@" and
// a number names the version, which is written into a file of its own
// beside the model (model@@3.mod for version 3 of model.mod).

#include "basic_image/v_image.h"
#include "basic_image/v_image_filename.h"
#include "v_image_internal.h"

#include "dbm/zor_node.h"
#include "file_io/his_entry.h"
#include "runtime/compress.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
zor_boolean exists(const char* path)
{
    return fut_test_access_rights(path, 'e');
}

// A candidate name for the version file is taken when no file has that
// name, or when the file there already holds exactly these bytes (then
// nothing needs writing). A file with other contents may be one the user
// opened and changed: it is never overwritten, the next candidate is tried.
zor_boolean try_version_filename(Basic_filename_parts& copy, const char* candidate, const char* bytes, int length,
                                 zor_boolean* already)
{
    *already = false;
    copy.file_name = candidate;
    Zor_dynstring path = copy.full_path();
    fut_translate_slash(path);
    if (!exists(path))
        return true;
    char* text = nullptr;
    int32_t size = 0;
    const zor_boolean read = fut_read_file(path, &text, &size);
    const zor_boolean same = read && size == length && (length == 0 || std::memcmp(text, bytes, size) == 0);
    delete[] text;
    *already = same;
    return same;
}

// The folder of the version files: the model's own, or the temporary
// folder when the model's cannot be written (`shared` is then set); false
// when neither can be written.
zor_boolean version_directory(const Basic_filename_parts& parts, Zor_dynstring& directory, bool& shared)
{
    shared = false;
    if (parts.file_name.is_empty()) {
        mes_printf("ERROR: Basic_image::compose_version_filename - filename is null\n");
        mes_flush();
        return false;
    }
    directory = parts.dir_name.is_empty() ? Zor_dynstring(".") : parts.dir_name;
    fut_extend_filename(directory);
    if (fut_test_access_rights(directory, 'w'))
        return true;
    Zor_dynstring temp;
    if (!fut_get_temp_dir(&temp) || !fut_test_access_rights(temp, 'w')) {
        mes_printf("ERROR: Basic_image::compose_version_filename - could not find directory to write, neither in\n%s nor in temp dir.\n",
                   parts.dir_name.content());
        mes_flush();
        return false;
    }
    directory = temp;
    shared = true;
    return true;
}

// The candidate names of version `number`'s file, in the order they are tried.
template <class Fn>
zor_boolean each_candidate(const Basic_filename_parts& parts, int number, Fn try_name)
{
    for (int sub = -1; sub <= 99; sub = sub < 0 ? 1 : sub + 1) {
        Zor_dynstring candidate;
        Basic_image::compose_version_name(parts.file_name, number, sub, candidate);
        if (try_name(candidate))
            return true;
    }
    return false;
}

// The parts of the version file's name; false when no name could be found.
zor_boolean find_version_name(const Basic_filename_parts& parts, int number, const char* bytes, int length,
                              zor_boolean* already, Basic_filename_parts* result)
{
    *already = false;
    Zor_dynstring directory;
    bool shared = false;
    if (!version_directory(parts, directory, shared))
        return false;
    Basic_filename_parts copy = parts;
    copy.dir_name = directory;
    copy.version = "";
    return each_candidate(parts, number, [&](const Zor_dynstring& candidate) {
        if (!try_version_filename(copy, candidate, bytes, length, already))
            return false;
        *result = copy;
        return true;
    });
}

// A file of the temporary folder that holds exactly these bytes and is
// ours alone: a regular file of this user with no other name, opened
// without following a link.
bool own_file_holds(const char* path, const std::string& bytes)
{
    const int fd = ::open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat status {};
    bool same = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == ::geteuid() &&
                status.st_nlink == 1 && static_cast<std::size_t>(status.st_size) == bytes.size();
    std::string held(same ? bytes.size() : 0, '\0');
    same = same && fut_read_fully(fd, held.data(), held.size()) == static_cast<int64_t>(held.size());
    ::close(fd);
    return same && held == bytes;
}

// The version file in the shared temporary folder: its name is made
// exclusively (a name another user took, also as a link, is passed over)
// and the file is readable by its owner only. False when every candidate
// name is taken; `written` tells whether the file holds the bytes.
zor_boolean write_in_shared_folder(const Basic_filename_parts& parts, const Zor_dynstring& directory, int number,
                                   const std::string& bytes, zor_boolean* already, bool* written,
                                   Basic_filename_parts* result)
{
    *already = false;
    *written = false;
    Basic_filename_parts copy = parts;
    copy.dir_name = directory;
    copy.version = "";
    const zor_boolean named = each_candidate(parts, number, [&](const Zor_dynstring& candidate) {
        copy.file_name = candidate;
        Zor_dynstring path = copy.full_path();
        fut_translate_slash(path);
        const int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno != EEXIST || !own_file_holds(path, bytes))
                return false;
            *already = true;
            *written = true;
            return true;
        }
        // Through the descriptor the name was made with: whatever takes
        // the name meanwhile gets none of the bytes.
        bool ok = fut_write_all(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
        ok = ::close(fd) == 0 && ok;
        if (!ok)
            ::unlink(path);
        *written = ok;
        return true;
    });
    if (named)
        *result = copy;
    return named;
}
}  // namespace

void Basic_image::compose_version_name(const char* name, int number, int sub, Zor_dynstring& result)
{
    char text[32];
    if (sub < 0)
        std::snprintf(text, sizeof text, "%s%d", "@@", number);
    else
        std::snprintf(text, sizeof text, "%s%d.%d", "@@", number, sub);
    result = (std::string(name != nullptr ? name : "") + text).c_str();
}

zor_boolean Basic_image::compose_version_filename(Zor_value* name, int number, const char* bytes, int length,
                                                  zor_boolean* already)
{
    zor_boolean dummy = false;
    zor_boolean* found_already = already != nullptr ? already : &dummy;
    *found_already = false;
    Basic_filename_parts parts;
    if (name == nullptr || !basic_filename().get_parts(name, &parts)) {
        mes_printf("ERROR: Basic_image::compose_version_filename - filename is null\n");
        mes_flush();
        return false;
    }
    Basic_filename_parts result;
    if (!find_version_name(parts, number, bytes, length, found_already, &result))
        return false;
    result.store_backup = parts.store_backup;
    result.remove_backup = parts.remove_backup;
    basic_filename().set_parts(name, result);
    return true;
}

void Basic_image::select_version(Zor_value* name)
{
    Zor_value* value = name != nullptr ? basic_filename().extract_from_symbolic_name(name) : nullptr;
    Basic_filename_parts parts;
    if (value == nullptr || !basic_filename().get_parts(value, &parts))
        return;
    const std::string file = parts.file_name.content();
    if (file.find("@@") == std::string::npos)
        return;
    basic_filename().resolve_location(parts);
    if (exists(parts.full_path()))
        return;
    const std::size_t at = file.rfind('@');
    if (at == std::string::npos || at < 2 || file[at - 1] != '@' || at + 1 >= file.size())
        return;
    for (std::size_t i = at + 1; i < file.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(file[i])))
            return;
    const std::string digits = file.substr(at + 1);
    const int wanted = std::atoi(digits.c_str());
    if (wanted <= 0 || digits.size() > 9)
        return;
    parts.version = digits.c_str();
    parts.file_name = file.substr(0, at - 1).c_str();
    basic_filename().resolve_location(parts);
    Zor_dynstring base = parts.full_path();

    Zor_dynstring found;
    zor_boolean latest = true;
    Zor_dynstring wanted_text = parts.version;
    if (!fut_test_access_rights(base, 'r') || !find_best_matching_version(base, wanted_text, found, &latest))
        latest = true;
    const int chosen = found.is_empty() ? wanted : std::atoi(found.content());
    if (latest) {
        parts.version = "";
        basic_filename().set_parts(value, parts);
    } else {
        parts.version = found;
        basic_filename().set_parts(value, parts);
        extract_version(value);
    }
    if (!found.is_empty() && chosen != wanted) {
        mes_printf("\nINFO: Selected version [ %d ] does not exist in file %s.\n", wanted, base.content());
        mes_printf("      Taking %s version [ %d ] instead.\n\n",
                   chosen < wanted ? "latest" : latest ? "next higher (= latest)" : "next higher", chosen);
        mes_flush();
    }
}

namespace {

// Every older version that the current file still holds gets its preview
// back from the held copy of the file's image.
void restore_older_previews(Basic_image* e, Basic_image* held)
{
    for (int i = 0; e->image_versions != nullptr && i < e->nr_image_versions; ++i) {
        Basic_image*& v = e->image_versions[i];
        if (v == nullptr)
            continue;
        v->is_image_dummy = true;
        const int n = v->history_entry != nullptr ? v->history_entry->version : 0;
        if (n <= 0) {
            mes_printf("ERROR: Basic_image::extract_version - image_version [%d] contains invalid history_entry\n", i);
            mes_flush();
            continue;
        }
        Basic_image* kept = held->backup(n);
        if (kept == nullptr || kept == held)
            continue;
        delete v;
        v = kept;
        v->no_static_data = true;
        v->is_image_dummy = false;
    }
}

// The image record of the version, written with its previews, replaces the
// one in the version's bytes.
bool splice_preview_record(Basic_image* e, std::string& bytes)
{
    char* record = nullptr;
    int record_length = 0;
    const zor_boolean written = e->value_to_buffer(&record, &record_length);
    e->is_image_dummy = false;
    if (!written || record_length != e->tmp_value_len) {
        mes_printf("ERROR: Basic_image::extract_version -Basic_image::value_to_buffer failed: value_len2:%d  <-->  image->tmp_value_len:%d\n",
                   record_length, e->tmp_value_len);
        mes_flush();
        delete[] record;
        return false;
    }
    const zor_boolean spliced = basic_image_splice_record(bytes, *e, record, record_length);
    delete[] record;
    if (!spliced) {
        mes_printf("ERROR: Basic_image::extract_version - header:%lx value:%lx tail:%lx\n", 0UL,
                   static_cast<unsigned long>(record_length), static_cast<unsigned long>(bytes.size()));
        mes_flush();
        return false;
    }
    return true;
}

// The version's model file: inflated from the current file, its image
// record carrying the version's own preview. The model image is reset
// whatever the outcome.
bool rebuild_version_bytes(const Zor_dynstring& path, int number, std::string& bytes)
{
    Basic_image* m = basic_model_image();
    Zor_dynstring file = path;
    std::unique_ptr<Basic_image> wanted;
    std::unique_ptr<Basic_image> held;
    if (Basic_image::extract_image(file, nullptr, false, false, false)) {
        Basic_image* found = m->backup(number);
        wanted.reset(found != m ? found : nullptr);
        held.reset(new Basic_image);
        held->no_static_data = true;
        held->copy(m);
    }
    if (wanted == nullptr) {
        mes_printf("ERROR: Basic_image::extract_version - file %s does not contain version '%d'.\n", path.content(),
                   number);
        mes_flush();
        m->reset();
        return false;
    }

    // The file of the version, inflated; its model image is read back. The
    // inflated bytes lie in the compression tool's own buffer: copied at
    // once, never freed here.
    char* inflated = nullptr;
    int32_t inflated_length = 0;
    if (wanted->version == nullptr ||
        !Zor_compress_tool::uncompress_buffer(wanted->version, wanted->len_version, &inflated, &inflated_length) ||
        inflated == nullptr || inflated_length <= 0) {
        mes_printf("ERROR: Basic_image::extract_version - uncompress_memory_to_memory failed.\n");
        mes_flush();
        m->reset();
        return false;
    }
    bytes.assign(inflated, static_cast<std::size_t>(inflated_length));
    if (!basic_image_read_model_image(path, &bytes, false) || m->stored_version != 1) {
        mes_printf("ERROR: Basic_image::extract_version - version %d of %s holds no readable model.\n", number,
                   path.content());
        mes_flush();
        m->reset();
        return false;
    }
    Basic_image* e = m;
    if (!e->same_header(wanted.get())) {
        mes_printf("ERROR: Basic_image::extract_version - Basic_image_compare_bitmap_parameters failed\n");
        mes_flush();
        m->reset();
        return false;
    }

    // The version gets its preview back, and every older version that the
    // current file still holds.
    e->no_static_data = true;
    e->no_uncompress = true;
    e->is_image_dummy = false;
    e->Basic_image_copy_cdata(wanted.get());
    e->copy_colormap(wanted.get());
    restore_older_previews(e, held.get());
    const bool spliced = splice_preview_record(e, bytes);
    m->reset();
    return spliced;
}

// The version goes to a file of its own beside the current one, to the
// temporary folder when that folder cannot be written, or to a temporary
// file; the name value then names that file.
zor_boolean write_version_file(Zor_value* name, const Basic_filename_parts& parts, const Zor_dynstring& path,
                               int number, const std::string& bytes)
{
    zor_boolean already = false;
    Basic_filename_parts target;
    Zor_dynstring directory;
    bool in_temp = false;
    const bool writable = version_directory(parts, directory, in_temp);
    const bool shared = writable && in_temp;
    bool shared_written = false;
    zor_boolean named = false;
    if (shared)
        // Nobody else may choose the file behind the name in a folder that
        // everybody writes.
        named = write_in_shared_folder(parts, directory, number, bytes, &already, &shared_written, &target);
    else if (writable)
        named = find_version_name(parts, number, bytes.data(), static_cast<int>(bytes.size()), &already, &target);
    if (!named) {
        // No name free: a temporary file, made exclusively.
        const Zor_dynstring temporary = fut_get_tempnam("tmp");
        if (temporary.is_empty())
            mes_printf("ERROR: Basic_image::extract_version - couldn't find filename for version file.\n");
        target = parts;
        target.set_path(temporary);
        already = false;
    }
    target.version = "";
    target.store_backup = parts.store_backup;
    target.remove_backup = parts.remove_backup;
    const Zor_dynstring target_path = target.full_path();
    if (shared)
        mes_printf("\nINFO: The folder of %s cannot be written: version [ %d ] goes to the temporary folder %s.\n",
                   path.content(), number, directory.content());
    if (already) {
        mes_printf("\nINFO: Version [ %d ] was already extracted to file '%s' .\n\n", number, target_path.content());
    } else if ((named && shared) ? !shared_written
                                 : target_path.is_empty() ||
                                       !fut_write_file(target_path, bytes.data(), static_cast<int32_t>(bytes.size()))) {
        mes_printf("ERROR: Basic_image::extract_version - version [ %d ] could not be written to file '%s'.\n",
                   number, target_path.content());
        mes_flush();
        return false;
    } else {
        mes_printf("\nINFO: Extracted version [ %d ] to file '%s' .\n\n", number, target_path.content());
    }
    mes_flush();
    basic_filename().set_parts(name, target);
    return true;
}

} // namespace

zor_boolean Basic_image::extract_version(Zor_value* name)
{
    if (name == nullptr) {
        mes_printf("ERROR: Basic_image::extract_version - par_fname is null\n");
        mes_flush();
        return false;
    }
    zor_node_rec* expected = basic_filename().filename_node();
    Basic_filename_parts parts;
    if (name->get_node() != expected || !basic_filename().get_parts(name, &parts)) {
        mes_printf("ERROR: Basic_image::extract_version - wrong par_node:\nexpected:%s\nexisting:%s\n",
                   expected != nullptr && expected->name != nullptr ? expected->name : "",
                   name->get_node() != nullptr && name->get_node()->name != nullptr ? name->get_node()->name : "");
        mes_flush();
        return false;
    }
    if (parts.version.is_empty())
        return true;
    const Zor_dynstring path = parts.full_path();
    if (path.is_empty()) {
        mes_printf("ERROR: Basic_image::extract_version - empty filename\n");
        mes_flush();
        return false;
    }
    const int number = std::atoi(parts.version.content());
    Zor_history_entry latest;
    basic_image_latest_entry(path, &latest);
    if (number <= 0 || !basic_image_is_real_entry(latest) || latest.version == number)
        return true;

    std::string bytes;
    if (!rebuild_version_bytes(path, number, bytes))
        return false;
    return write_version_file(name, parts, path, number, bytes);
}
