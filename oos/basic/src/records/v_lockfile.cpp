/*
 * Stores the reservation of one file in a small lock file beside it. set_path derives the lock
 * file's name, and read and write move the reservation through the model reader and writer classes
 * at the end, which call back into READ_FROM_FILE and WRITE_TO_FILE. An empty user means that
 * there is no reservation, and writing that state deletes the lock file.
 */
#include "basic_records/v_lockfile.h"

#include "basic_schema/basic_nodes_values.h"
#include "basic_schema/basic_nodes_enums.h"

#include "file_io/loc_blob.h"
#include "file_io/loc_type_locator.h"
#include "runtime/fut.h"
#include "runtime/mes.h"
#include "runtime/mif_buffer.h"
#include "runtime/zor_version.h"

#include <memory>

namespace {
zor_node_rec* tmp_kind()
{
    return &n_basic_zor_blob_type_enum_tmp;
}

// The locator call allocates the name and the returned pointer owns it. Callers test for null
// before use.
std::unique_ptr<Zor_value> handle_of(const char* path)
{
    Zor_value* name = nullptr;
    loc_string_to_symb_name(&name, path, tmp_kind());
    return std::unique_ptr<Zor_value>(name);
}

void report_not_writable(const char* lock_path)
{
    mes_report_error(basic_application(), 49, MES_ERROR,
                     "\nSorry, Tarsel must be able to create or write on file:\n%s\n\nReason: the locking "
                     "mechanism, which protects\nagainst unintended overwriting, won't work otherwise.\n\nWay "
                     "out:\n- Change access rights or\n- Open the model read_only.\n",
                     lock_path);
}
}  // namespace

BASIC_DEFINE_POOL(Basic_lockfile, "lockfile")

Basic_lockfile::Basic_lockfile() = default;

Basic_lockfile::Basic_lockfile(const Zor_history_entry& r) : reservation(r)
{
    set_path(r.filename);
}

Basic_lockfile::Basic_lockfile(const char* path)
{
    // The reservation is still empty here. Call read() or set it before write(), which would
    // otherwise delete an existing lock file.
    set_path(path);
}

Basic_lockfile::~Basic_lockfile() = default;

Basic_lockfile& Basic_lockfile::operator=(const Basic_lockfile&) = default;

BASIC_MEMBER_COPY(Basic_lockfile)
BASIC_NO_SYMBOL_FORM(Basic_lockfile)

void Basic_lockfile::set_path(const char* path)
{
    file_path = path;
    fut_normalize_dirname(file_path, false);
    Zor_dynstring directory, base;
    fut_get_dirname_basename(file_path, &directory, &base);
    lock_path = directory;
    // A file "/proj/a.mod" gets the lock file "/proj/.a.mod.lck". The separator is added only
    // where it is missing, as for a file directly under "/".
    if (lock_path.is_empty() || lock_path[lock_path.strlen() - 1] != '/')
        lock_path += "/";
    lock_path += ".";
    lock_path += base;
    lock_path += ".lck";
}

// The result is true in every case, also when no lock file exists or it cannot be read. What
// counts is whether reservation.user is filled afterwards.
zor_boolean Basic_lockfile::read()
{
    std::unique_ptr<Zor_value> handle = handle_of(lock_path);
    Zor_dynstring local;
    if (!handle || !loc_preread_zor_blob(true, handle.get(), 0, &local, tmp_kind(), 1))
        return true;
    loc_set_access(handle.get(), tmp_kind(), nullptr, 0);
    if (glob_type_locator().get_file_kind(lock_path) == tmp_kind()) {
        lockfile_model_input_class input(lock_path);
        input.read_lockfile(this);
    }
    loc_unset_access(handle.get(), tmp_kind(), 0);
    loc_postread_zor_blob(local, handle.get(), tmp_kind());
    return true;
}

zor_boolean Basic_lockfile::write()
{
    std::unique_ptr<Zor_value> handle = handle_of(lock_path);
    if (!handle)
        return false;
    // Removal is checked by looking for the file again; one that is still there is reported, but
    // the result stays true.
    if (reservation.user.is_empty()) {
        if (loc_exists_zor_blob(true, handle.get(), 0, tmp_kind()))
            loc_delete_zor_blob(handle.get(), tmp_kind());
        if (fut_test_access_rights(lock_path, 'e'))
            mes_report_error(basic_application(), 50, MES_ERROR, "Lockfile %s could not be removed.\n", lock_path);
        return true;
    }
    Zor_dynstring local;
    // Creation is tried only if no lock file exists and the access check allows it.
    const bool may_go_on = loc_exists_zor_blob(true, handle.get(), 0, tmp_kind()) ||
                           (loc_check_file_access(lock_path, 'c', false) &&
                            loc_create_zor_blob(handle.get(), &local, tmp_kind()));
    if (!may_go_on) {
        report_not_writable(lock_path);
        return false;
    }
    // The previous setting is kept and put back below, as this write may run inside another one.
    const zor_boolean nested = fil_set_nested_write(true);
    loc_set_access(handle.get(), tmp_kind(), this, 0);
    zor_boolean written = false;
    zor_boolean link = false;
    {
        // The block ends the writer before access is given up and the file is checked in; both
        // results are fetched while it still exists.
        lockfile_model_output_class output(lock_path);
        output.write_lockfile(this);
        written = output.finish();
        link = output.link_refused();
    }
    loc_unset_access(handle.get(), tmp_kind(), 0);
    loc_checkin_zor_blob(lock_path, handle.get(), tmp_kind());
    fil_set_nested_write(nested);
    // A refused link is a different failure, so the advice about access rights is not shown for
    // it.
    if (!written && !link)
        report_not_writable(lock_path);
    return written;
}

zor_boolean Basic_lockfile::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    Zor_mif_buffer_class* in = basic_in_version(input, 0);
    Zor_dynstring text;
    if (in == nullptr || !in->get_string(text))
        return false;
    reservation.set(text);
    // The path in use replaces the stored one, so a lock file moved along with its file names the
    // present place. The text form is then renewed, since WRITE_TO_FILE stores entry and not the
    // single fields.
    reservation.filename = file_path;
    reservation.data_to_string(true);
    return true;
}

zor_boolean Basic_lockfile::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    Zor_mif_buffer_class* out = basic_out(output);
    return out != nullptr && out->put_string(reservation.entry);
}

BASIC_NODE_OF(Basic_lockfile, n_basic_lockfile)
BASIC_STUB_COMPARISON(Basic_lockfile)

void Basic_lockfile::register_class()
{
    basic_record_pool<Basic_lockfile>("lockfile");
    basic_register_script_type("Basic_lockfile", {});
    static const Zor_version stamp("oos/basic/src/v_lockfile", __DATE__, __TIME__);
}

// ---- the lock file's model file ----------------------------------------------------------------

lockfile_model_output_class::lockfile_model_output_class(const char* lock_path)
    : Zor_fil_model_output_class(&n_basic_zor_blob_type_enum_tmp, nullptr, 0, lock_path, 1, 0, mode_shared_file, 1)
{
}

void lockfile_model_output_class::write_lockfile(Basic_lockfile* lockfile)
{
    if (ok_ && lockfile != nullptr)
        fil_write_file_value(lockfile);
}

lockfile_model_input_class::lockfile_model_input_class(const char* lock_path)
    : Zor_fil_model_input_class(&n_basic_zor_blob_type_enum_tmp, nullptr, lock_path, false, source_file, nullptr, true)
{
}

void lockfile_model_input_class::read_lockfile(Basic_lockfile* lockfile)
{
    if (!ok_ || lockfile == nullptr)
        return;
    // Handing in the existing object lets the reader fill it in place, so nothing has to be copied
    // or deleted afterwards.
    Zor_value* value = lockfile;
    ok_ = fil_read_next_value(&n_basic_lockfile, value);
}
