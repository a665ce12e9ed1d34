// The waste-basket's record, its paths and its table file.

#include "basic_records/v_waste_rec.h"

#include "basic_records/v_sys_globals.h"
#include "basic_schema/basic_nodes_values.h"
#include "basic_schema/basic_nodes_enums.h"

#include "file_io/loc_blob.h"
#include "file_io/loc_type_locator.h"
#include "kex/kex_symbol.h"
#include "runtime/fut.h"
#include "runtime/id_manager.h"
#include "runtime/mes.h"
#include "runtime/mif_buffer.h"
#include "runtime/zor_version.h"

#include <cstring>
#include <memory>
#include <sys/stat.h>

namespace {
zor_node_rec* kind()
{
    return &n_basic_zor_blob_type_enum_tmp;
}

// Either kind of slash counts as a separator already there: "/a/b" becomes "/a/b/" and "/a/b/"
// stays as it is. An empty path becomes "/".
void append_separator(Zor_dynstring& path)
{
    const std::size_t n = std::strlen(path);
    if (n == 0 || (path[n - 1] != '/' && path[n - 1] != '\\'))
        path += "/";
}

// The directory, made when missing; empty when it cannot be had.
Zor_dynstring make_waste_dir()
{
    Zor_dynstring directory;
    if (!glob_system_globals().get_config_dir(directory, true) || directory.is_empty()) {
        mes_report_error(basic_application(), 0, MES_ERROR,
                         "The user's configuration directory cannot be set up: the waste-basket cannot be used");
        return Zor_dynstring();
    }
    // The separator must be in place before the name is added, or "wastebasket" would run into the
    // last directory name.
    fut_normalize_dirname(directory, true);
    append_separator(directory);
    directory += "wastebasket";
    if (!fut_test_access_rights(directory, 'r')) {
        Zor_dynstring expanded = directory;
        // Only the copy is expanded, so the returned and reported path keeps its unexpanded form.
        fut_extend_filename(expanded);
        ::mkdir(expanded, 0777);
        // The result of mkdir is not looked at; this second test decides. A directory that another
        // process made in the meantime is therefore accepted too.
        if (!fut_test_access_rights(directory, 'r')) {
            mes_report_error(basic_application(), 0, MES_ERROR,
                             "The waste-basket directory  %s  cannot be read or created", directory.content());
            return Zor_dynstring();
        }
    }
    return directory;
}

// The caller owns the handle. It is null when the conversion leaves no value, so both table
// functions test it before use.
std::unique_ptr<Zor_value> handle_of(const char* path)
{
    Zor_value* name = nullptr;
    loc_string_to_symb_name(&name, path, kind());
    return std::unique_ptr<Zor_value>(name);
}

// Refusing a slash, "." and ".." keeps the name a single entry directly inside a directory.
bool plain_name(const char* name)
{
    return name != nullptr && name[0] != 0 && std::strchr(name, '/') == nullptr && std::strcmp(name, ".") != 0 &&
           std::strcmp(name, "..") != 0;
}
}  // namespace

// An entry is the source, a blank and the stored name; whatever follows a second blank is ignored.
// "a/b.x w12 99" gives the source "a/b.x" and the stored name "w12". A null entry, one without a
// blank or one that begins with a blank fails with both results untouched.
zor_boolean basic_waste_split(const char* entry, Zor_dynstring* source, Zor_dynstring* stored)
{
    const char* blank = entry != nullptr ? std::strchr(entry, ' ') : nullptr;
    if (blank == nullptr || blank == entry)
        return false;
    *source = Zor_dynstring(entry, static_cast<std::size_t>(blank - entry));
    const char* name = blank + 1;
    const char* end = std::strchr(name, ' ');
    *stored = end != nullptr ? Zor_dynstring(name, static_cast<std::size_t>(end - name)) : Zor_dynstring(name);
    // Both results are already set here, so after a false they may hold a refused name. Two blanks
    // in a row give an empty stored name, which fails as well.
    return plain_name(*stored);
}

// The earlier setting is kept and put back by the destructor, so these objects can be nested: an
// inner one ending leaves the reports off for the outer one.
Basic_waste_quiet::Basic_waste_quiet() : saved_(mes_get_report_to_kex())
{
    mes_set_report_to_kex(false);
}

Basic_waste_quiet::~Basic_waste_quiet()
{
    mes_set_report_to_kex(saved_);
}

// ---- the record ------------------------------------------------------------------------------

BASIC_DEFINE_POOL(Basic_waste_rec, "waste_rec")

Basic_waste_rec::Basic_waste_rec() = default;
Basic_waste_rec::~Basic_waste_rec() = default;

Basic_waste_rec& Basic_waste_rec::operator=(const Basic_waste_rec& other)
{
    entries = other.entries;
    return *this;
}

// Only the entries travel: the names and the undo list are the record's own.
BASIC_MEMBER_COPY(Basic_waste_rec)

zor_boolean Basic_waste_rec::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    const Kex_symbol_rec* group = cell->deref();
    if (!kex_init_group_read(group))
        return false;
    // A cell that is no readable group has failed above with the old entries intact. From here on
    // they are gone, and an element that is no string ends the read with the entries before it
    // already stored.
    entries.clear();
    element_pointer at = nullptr;
    for (kex_group_get_first(group, &at); at != nullptr; kex_group_next(&at)) {
        const char* text = kex_get_string_readonly(at);
        if (text == nullptr)
            return false;
        basic_list_add(entries, text);
    }
    return true;
}

void Basic_waste_rec::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    kex_init_group_return(cell);
    for (const Zor_dynstring& e : entries)
        basic_store_string(cell, e);
}

zor_boolean Basic_waste_rec::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    Zor_mif_buffer_class* in = basic_in_version(input, 0);
    if (in == nullptr)
        return false;
    Zor_dynstring text;
    if (!in->get_string(text))
        return false;
    // The file holds all entries as one string made by basic_list_join, so the two functions must
    // agree on the form. The entries are replaced only once the string has been read.
    entries = basic_list_split(text);
    return true;
}

zor_boolean Basic_waste_rec::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    basic_out(output)->put_string(basic_list_join(entries));
    return true;
}

// The order of the entries does not count: {"ab", "cd"} equals {"cd", "ab"}, because both have two
// entries, join to texts of the same length, and each entry of the other record is found in this
// one.
BASIC_NODE_OF(Basic_waste_rec, n_basic_waste_rec)
BASIC_COMPARISON(Basic_waste_rec, entries.size() == o.entries.size() &&
                                      std::strlen(basic_list_join(entries)) == std::strlen(basic_list_join(o.entries)) &&
                                      [&] {
                                          for (const Zor_dynstring& e : o.entries)
                                              if (!basic_list_contains(entries, e))
                                                  return false;
                                          return true;
                                      }())

Basic_waste_rec& basic_waste_basket()
{
    // Made on the first call and never deleted, so the reference stays valid even while static
    // objects are being destroyed at exit.
    static auto* basket = new Basic_waste_rec;
    return *basket;
}

// ---- paths ----------------------------------------------------------------------------------

zor_boolean Basic_waste_rec::get_waste_dir(Zor_dynstring* path)
{
    // Only a success is kept. After a failure the next call tries again, and reports again, so a
    // directory that becomes available later is picked up without a restart.
    static Zor_dynstring cached;
    if (cached.is_empty())
        cached = make_waste_dir();
    *path = cached;
    return !cached.is_empty();
}

zor_boolean Basic_waste_rec::get_table_path(Zor_dynstring* path)
{
    static Zor_dynstring cached;
    if (cached.is_empty()) {
        // Unlike the answer of get_waste_dir, this path is expanded before the file name is added.
        // The copy is a local one, so the cached directory there keeps its own form.
        Zor_dynstring directory = make_waste_dir();
        if (!directory.is_empty()) {
            fut_extend_filename(directory);
            append_separator(directory);
            cached = directory + "wastebasket.lta";
        }
    }
    *path = cached;
    return !cached.is_empty();
}

// ---- the table file ------------------------------------------------------------------------------

zor_boolean Basic_waste_rec::load_table()
{
    // The contents go into the shared basket, not into this object, which only serves as the
    // holder of the access.
    Zor_dynstring path;
    if (!get_table_path(&path))
        return false;
    std::unique_ptr<Zor_value> handle = handle_of(path);
    Zor_dynstring local;
    if (!handle || !loc_preread_zor_blob(true, handle.get(), 0, &local, kind(), 1))
        return false;
    // Each outcome after this point passes through the release of the access and the postread
    // below, so an early return must not be added in between.
    loc_set_access(handle.get(), kind(), this, 0);
    zor_boolean read = false;
    // A file of another kind is never opened for reading; the result stays false and the basket
    // keeps its entries.
    if (glob_type_locator().get_file_kind(path) == kind()) {
        wastebasket_model_input_class input(path);
        input.read_contents();
        read = input.ok();
    }
    loc_unset_access(handle.get(), kind(), 0);
    loc_postread_zor_blob(local, handle.get(), kind());
    return read;
}

zor_boolean Basic_waste_rec::save_table()
{
    Zor_dynstring path;
    if (!get_table_path(&path))
        return false;
    std::unique_ptr<Zor_value> handle = handle_of(path);
    if (!handle)
        return false;
    Zor_dynstring local;
    // The blob is created only when none exists yet; an existing one is written over.
    if (!loc_exists_zor_blob(true, handle.get(), 0, kind()) && !loc_create_zor_blob(handle.get(), &local, kind()))
        return false;
    // All the early returns lie above this line, so the previous nested-write setting is always
    // put back at the end.
    const zor_boolean nested = fil_set_nested_write(true);
    loc_set_access(handle.get(), kind(), this, 0);
    zor_boolean written = false;
    {
        // The inner block ends the life of the output object before the access is given up and the
        // blob is checked in.
        wastebasket_model_output_class output(path);
        output.write_contents();
        written = output.finish();
    }
    loc_unset_access(handle.get(), kind(), 0);
    loc_checkin_zor_blob(path, handle.get(), kind());
    fil_set_nested_write(nested);
    return written;
}

wastebasket_model_output_class::wastebasket_model_output_class(const char* path)
    : Zor_fil_model_output_class(&n_basic_zor_blob_type_enum_tmp, nullptr,
                                 static_cast<uint32_t>(glob_id_manager.new_id()), path, 1, 0, mode_file, 1)
{
}

void wastebasket_model_output_class::write_contents()
{
    // What is written is the shared basket, whichever record save_table was called on.
    if (ok_)
        fil_write_file_value(&basic_waste_basket());
}

wastebasket_model_input_class::wastebasket_model_input_class(const char* path)
    : Zor_fil_model_input_class(&n_basic_zor_blob_type_enum_tmp, nullptr, path, false, source_file, nullptr, true)
{
}

void wastebasket_model_input_class::read_contents()
{
    if (!ok_)
        return;
    Zor_value* read = nullptr;
    // The value is read into a fresh object, so a failed read leaves the basket untouched. On
    // success its entries are copied over and the object is deleted here; deleting null does
    // nothing.
    ok_ = fil_read_next_value(&n_basic_waste_rec, read);
    if (ok_ && read != nullptr)
        basic_waste_basket().COPY(read, 0);
    delete read;
}

void Basic_waste_rec::register_class()
{
    basic_record_pool<Basic_waste_rec>("waste_rec");
    // The first call makes the basket, so it exists before its script functions are registered.
    basic_waste_basket();
    basic_register_waste_scripting(basic_register_script_type("Basic_waste_rec", {}));
    static const Zor_version stamp("oos/basic/src/v_waste_rec", __DATE__, __TIME__);
}
