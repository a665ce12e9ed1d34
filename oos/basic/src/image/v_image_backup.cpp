// Reading the model image of a model file and storing a backup of the file
// on disk among the model image's versions before a save overwrites it.

#include "basic_image/v_image.h"
#include "basic_image/v_image_filename.h"
#include "v_image_internal.h"

#include "file_io/fil_input.h"
#include "dbm/zor_node.h"
#include "file_io/his_entry.h"
#include "file_io/his_history.h"
#include "runtime/compress.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <cstring>

// ---- the model image of a file ------------------------------------------------------------------

zor_boolean basic_image_read_model_image(const char* file_name, const std::string* bytes, zor_boolean uncompress)
{
    Basic_image* m = basic_model_image();
    m->reset();
    m->clear_after_read = false;
    m->no_uncompress = !uncompress;
    m->clear_record_position();
    basic_image_clear_record_read_ok();
    // Only the header and the image are wanted: no basket, and a file newer
    // than this program is read as far as that.
    const zor_boolean saved_accept = accept_newer_files;
    accept_newer_files = true;
    zor_boolean ok = false;
    int32_t io_version = -1;
    {
        const int source = bytes != nullptr ? Zor_fil_model_input_class::source_image
                                            : Zor_fil_model_input_class::source_file;
        Zor_fil_model_input_class reader(nullptr, nullptr, file_name, false, source,
                                         bytes != nullptr ? bytes->data() : nullptr, true,
                                         bytes != nullptr ? static_cast<int32_t>(bytes->size()) : 0);
        accept_newer_files = saved_accept;
        ok = reader.ok();
        io_version = reader.file_version();
    }
    accept_newer_files = saved_accept;
    return ok && io_version > 4 && basic_image_record_read_ok();
}

zor_boolean Basic_image::extract_image(Zor_dynstring& file_name, Basic_value** image, zor_boolean copy,
                                       zor_boolean uncompress, zor_boolean need_pixels)
{
    if (image != nullptr)
        *image = nullptr;
    const Basic_x_errors_off x_errors;
    Zor_dynstring name = file_name;
    fut_extend_filename(name);
    Basic_image* m = basic_model_image();
    zor_boolean ok = basic_image_read_model_image(name, nullptr, uncompress);
    if (ok && need_pixels)
        ok = m->has_8bit_pixels();
    if (ok && image != nullptr) {
        if (copy) {
            auto* result = new Basic_image;
            result->no_static_data = true;
            result->copy(m);
            m->reset();
            *image = result;
        } else {
            *image = m;
        }
    }
    return ok;
}

// ---- history entries ----------------------------------------------------------------------------

void basic_image_latest_entry(const char* file_name, Zor_history_entry* entry)
{
    entry->reset();
    // A file that is not there has no history; asking would only report so.
    if (file_name == nullptr || !fut_test_access_rights(file_name, 'r'))
        return;
    glob_zor_history.get_latest_entry(file_name, entry);
}

zor_boolean basic_image_is_real_entry(const Zor_history_entry& entry)
{
    return entry.version > 0 && !entry.date.is_empty() && !entry.is_dummy_entry();
}

zor_boolean Basic_image::backup_implemented(const char* caller)
{
    const zor_node_rec* node = basic_model_image()->get_node();
    const int nr = node != nullptr ? node->version_nr : 0;
    if (nr == basic_image_node_version)
        return true;
    mes_printf("INTERNAL ERROR: %s - store backup not yet implemented for n_basic_image.version_nr %d\n",
               caller != nullptr ? caller : "", nr);
    mes_flush();
    return false;
}

// ---- backups ---------------------------------------------------------------------------------------

zor_boolean basic_image_splice_record(std::string& file, const Basic_image& image, const char* record,
                                      int record_length)
{
    const int64_t start = image.value_offset;
    const int64_t end = start + image.tmp_value_len;
    if (record == nullptr || record_length != image.tmp_value_len || start < 0 || end > static_cast<int64_t>(file.size()) ||
        image.version_byte_offset < 0 || image.version_byte_offset >= start)
        return false;
    file.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(image.tmp_value_len), record,
                 static_cast<std::size_t>(record_length));
    file[static_cast<std::size_t>(image.version_byte_offset)] = static_cast<char>(basic_image_node_version);
    return true;
}

zor_boolean Basic_image::store_backup_possible(Zor_dynstring& file_name)
{
    Zor_dynstring name = file_name;
    fut_extend_filename(name);
    Zor_history_entry latest;
    basic_image_latest_entry(name, &latest);
    zor_boolean ok = !latest.is_empty() && !latest.is_dummy_entry() && fut_test_access_rights(name, 'r');
    ok = ok && extract_image(name, nullptr, false, false, false);
    ok = ok && basic_model_image()->stored_version == 1 && backup_implemented("Basic_image::store_backup_possible");
    basic_model_image()->reset();
    return ok;
}

namespace {
std::string read_whole_file(const char* name, zor_boolean* ok)
{
    char* text = nullptr;
    int32_t length = 0;
    *ok = fut_read_file(name, &text, &length) && text != nullptr && length >= 0;
    std::string bytes;
    if (*ok)
        bytes.assign(text, static_cast<std::size_t>(length));
    delete[] text;
    return bytes;
}
}  // namespace

zor_boolean Basic_image::store_backup(Zor_dynstring& file_name, Zor_value* options)
{
    Zor_dynstring name = file_name;
    fut_extend_filename(name);
    Zor_value* value = options != nullptr ? basic_filename().extract_from_symbolic_name(options) : nullptr;
    Basic_filename_parts parts;
    // A file not written before has nothing to keep.
    if (value == nullptr || !basic_filename().get_parts(value, &parts) || name.is_empty() ||
        !fut_test_access_rights(name, 'e') || !fut_test_access_rights(name, 'w') ||
        !backup_implemented("Basic_image::store_backup"))
        return false;
    Basic_image* m = basic_model_image();
    if (!extract_image(name, nullptr, false, false, false) || m->stored_version != 1) {
        m->reset();
        return false;
    }

    // The record as it is on disk, in its dummy form: same length, no
    // pixels and no version data.
    m->is_image_dummy = true;
    char* record = nullptr;
    int record_length = 0;
    const zor_boolean written = m->value_to_buffer(&record, &record_length);
    m->is_image_dummy = false;
    if (!written || record_length != m->tmp_value_len) {
        mes_printf("ERROR: Basic_image::store_backup - Basic_image::value_to_buffer failed: value:%lx   len,actual:%d <=> len,ok:%d\n",
                   reinterpret_cast<unsigned long>(record), record_length, m->tmp_value_len);
        mes_flush();
        delete[] record;
        m->reset();
        return false;
    }
    zor_boolean read = false;
    std::string file = read_whole_file(name, &read);
    const zor_boolean spliced = read && basic_image_splice_record(file, *m, record, record_length);
    delete[] record;
    if (!spliced) {
        mes_printf("ERROR: Basic_image::store_backup - fut_read_file_part failed: header:%lx value:%lx tail:%lx\n",
                   static_cast<unsigned long>(read), static_cast<unsigned long>(record_length),
                   static_cast<unsigned long>(read ? file.size() : 0));
        mes_flush();
        m->reset();
        return false;
    }
    char* packed = nullptr;
    int32_t packed_length = 0;
    if (!Zor_compress_tool::compress_buffer(file.data(), static_cast<int32_t>(file.size()), &packed, &packed_length) ||
        packed == nullptr || packed_length <= 0) {
        mes_printf("ERROR: Basic_image::store_backup - compress failed\n");
        mes_flush();
        m->reset();
        return false;
    }

    // The new version: the preview of the file on disk, its history entry
    // and the compressed file; no versions of its own.
    auto* v = new Basic_image;
    v->copy(m);
    v->no_static_data = true;
    v->Basic_image_copy_cdata(m);
    v->data = nullptr;
    v->data_size = 0;
    v->image_versions = nullptr;
    v->nr_image_versions = 0;
    basic_image_latest_entry(name, v->history_entry);
    v->is_image_dummy = false;
    v->version = new char[static_cast<std::size_t>(packed_length)];
    std::memcpy(v->version, packed, static_cast<std::size_t>(packed_length));
    v->len_version = packed_length;

    m->remove_versions(value);
    if (parts.store_backup) {
        auto** versions = new Basic_image*[static_cast<std::size_t>(m->nr_image_versions) + 1];
        versions[0] = v;
        for (int i = 0; i < m->nr_image_versions; ++i)
            versions[i + 1] = m->image_versions[i];
        delete[] m->image_versions;
        m->image_versions = versions;
        ++m->nr_image_versions;
    } else {
        delete v;
    }

    // The model image keeps its versions only; the save gives it a new
    // preview and writes it.
    m->no_static_data = false;
    m->no_uncompress = false;
    m->is_image_dummy = false;
    m->free_old_versions(true, false, false);
    m->release_owned_pixels();
    m->cdata = nullptr;
    m->cdata_size = 0;
    m->data = nullptr;
    m->data_size = 0;
    m->note = "";
    m->history_entry->reset();
    return true;
}
