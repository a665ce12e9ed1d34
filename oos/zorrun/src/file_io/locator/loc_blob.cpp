// The blob access layer: the operation table and its defaults, the access
// test, the access program, reports, names and the files remembered for a
// number.

#include "file_io/loc_blob.h"

#include "file_io/fil_ud_table.h"
#include "file_io/loc_symb_name.h"
#include "file_io/loc_type_locator.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_models.h"
#include "dbm/nod_manage.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "runtime/fut.h"
#include "runtime/mes.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <unistd.h>
#include <utility>
#include <vector>

// default_set_reason recognises these five objects by their address, so callers must pass one of
// them; a Loc_reason of their own with the text "r" would be ignored. default_get_reason goes the
// other way, from the stored text back to the object.
const Loc_reason loc_reason_read{"r"};
const Loc_reason loc_reason_write{"w"};
const Loc_reason loc_reason_append{"a"};
const Loc_reason loc_reason_overwrite{"o"};
const Loc_reason loc_reason_none{""};

// Declared ahead because default_create, inside the unnamed namespace, uses it before its
// definition further down.
Zor_dynstring join_path(const Zor_dynstring& directory, const char* base);

namespace {
// The mode of the latest run of the access program: 1 for pre-read and check-out, 2 for post-read,
// 3 for create, 4 for check-in, 0 for un-check-out and delete. It is not reset afterwards, and it
// keeps its old value when no program is run.
int access_mode = 0;

Zor_dynstring& model_extension()
{
    // A local static is built on first use, so the extension can be set or asked for while other
    // static objects are still being constructed.
    static Zor_dynstring extension("mod");
    return extension;
}

Zor_symbolic_name* as_name(Zor_value* value)
{
    // Null for a null value as well as for a value of another class; the defaults rely on this
    // instead of testing twice.
    return dynamic_cast<Zor_symbolic_name*>(value);
}

bool named(const zor_node_rec* type, const char* name)
{
    // Kinds are told apart by the name of their node, and a null type simply matches no name, so
    // callers need no test of their own.
    return type != nullptr && type->name != nullptr && std::strcmp(type->name, name) == 0;
}

Zor_dynstring full_name(Zor_value* file_name)
{
    // A value that is no symbolic name yields the empty text, which the access checks then refuse
    // like an absent path.
    Zor_symbolic_name* name = as_name(file_name);
    return name != nullptr ? name->get_full_name() : Zor_dynstring();
}

Zor_dynstring expanded(const char* path)
{
    // Works on a copy: the name keeps its short "#/" or "~/" form, and just the file system calls
    // see the expanded path.
    Zor_dynstring text(path != nullptr ? path : "");
    if (!text.is_empty())
        fut_extend_filename(text);
    return text;
}

// The symbolic names hung on owners, by (type, owner).
std::map<std::pair<const zor_node_rec*, const void*>, std::unique_ptr<Zor_value>>& hung_names()
{
    // The map owns the values. A pointer handed out by default_get_symb_name therefore lives only
    // until the same type and owner get another name or lose theirs.
    static std::map<std::pair<const zor_node_rec*, const void*>, std::unique_ptr<Zor_value>> names;
    return names;
}

bool is_vek_model(const char* path)
{
    // A file shorter than the header (or of another kind) is no such model,
    // which is not an error worth a message.
    if (fut_get_file_size(path) < 12)
        return false;
    // The length goes in as the bytes wanted and comes back as the bytes read, so it is tested
    // again before the comparison of all 12 characters of the mark. The buffer belongs to this
    // function and is released on success and failure alike.
    char* bytes = nullptr;
    int32_t length = 12;
    const bool ok = fut_read_file_part(path, &bytes, 0, &length) && length >= 12 && std::memcmp(bytes, "01 VEK model", 12) == 0;
    delete[] bytes;
    return ok;
}

// ---- the defaults -------------------------------------------------------------------------------

zor_boolean preread_or_checkout(bool checkout, zor_boolean direct, Zor_value* file_name, int32_t number,
                                Zor_dynstring* path, zor_node_rec* type, bool quiet)
{
    // Shared body of pre-read and check-out. Both find the file, ask the access program and test
    // the rights; check-out asks for write access, uses its own refusal message and ends by
    // reserving the file. With `direct` the name itself is the path, otherwise the file is
    // searched by its number with the name as a hint.
    const char access = checkout ? 'w' : 'r';
    const int refusal = checkout ? 166 : 169;
    const char* refusal_text = checkout ? "Model  %s  cannot be reserved for write access"
                                        : "Model  %s  cannot be reserved for read access";
    Zor_symbolic_name* name = as_name(file_name);
    const Zor_dynstring full = full_name(file_name);
    if (!checkout && (named(type, "menu") || named(type, "actgrp") || named(type, "objgrp")) && !full.is_empty()) {
        // Group files named in a configuration directory are taken from
        // this installation's directory of that kind.
        const char first = full[0];
        // "~" stands for the user's configuration directory and "#" for the system's. Just the
        // base name is kept: "~/old/tools.mnu" is looked for as "tools.mnu" directly in the user's
        // directory.
        if (first == '~' || first == '#') {
            const Zor_dynstring dir = loc_config_dir(first == '~');
            const Zor_dynstring candidate = dir + "/" + (name != nullptr ? name->get_full_name() : full).content();
            Zor_dynstring base, directory;
            fut_get_dirname_basename(full, &directory, &base);
            const Zor_dynstring local = dir + "/" + base;
            // The file there is taken only when it is recognised as the very type asked for;
            // otherwise the normal way below goes on with the name unchanged.
            if (glob_type_locator().get_file_type(local) == type) {
                if (path != nullptr)
                    *path = local;
                // The name is rewritten too, so that later steps on the same value work with the
                // file really used.
                if (name != nullptr)
                    name->set_text(local);
                return true;
            }
            (void)candidate;
        }
    }
    // The program sees the name as it is stored, not expanded. Without a type there is no type
    // name to pass, and the program is not asked. A veto is reported only for a direct, not quiet
    // access; a search by number fails without a message here.
    if (type != nullptr && !loc_run_access_program(1, number, full, dbm_node_name(type), checkout ? "checkout" : "preread")) {
        if (direct && !quiet)
            loc_report_message(nullptr, refusal, MES_ERROR, refusal_text, full);
        return false;
    }
    // Reserving is the last step on each way out below, so a file refused by an earlier test is
    // not left reserved. A pre-read needs no reservation and passes at once.
    auto reserve = [&](const Zor_dynstring& found) {
        if (!checkout)
            return true;
        return glob_type_locator().reserve_for_write(found, type, 1, "");
    };
    if (direct) {
        // The path is handed out before the tests, so the caller has it even when the access is
        // refused.
        const Zor_dynstring local = expanded(full);
        if (path != nullptr)
            *path = local;
        if (!loc_check_file_access(local, access, !quiet))
            return false;
        // The locator is not asked about these kinds: a "vek" file is known by the mark at its
        // start, while a "kex" or "help" file is accepted on its name and access rights alone.
        if (named(type, "vek"))
            return is_vek_model(local) && reserve(local);
        if (named(type, "kex") || named(type, "help"))
            return reserve(local);
        // The content decides, not the extension: a file recognised as another type, or as none,
        // is refused even though it can be opened.
        if (glob_type_locator().get_file_type(local) != type) {
            if (!quiet)
                loc_report_message(nullptr, refusal, MES_ERROR, refusal_text, full);
            return false;
        }
        return reserve(local);
    }
    Zor_dynstring found;
    zor_node_rec* found_type = nullptr;
    // The second search runs only when the first finds nothing. It is given no place for a type,
    // so found_type can still be null afterwards, and the type test below lets a null type pass.
    if (glob_type_locator().find_file_by_number(number, found, &found_type, true, true, type, full, access) ||
        loc_search_missing_file(number, file_name, type, access, &found)) {
        if (type != nullptr && found_type != nullptr && found_type != type) {
            loc_report_message(nullptr, refusal, MES_ERROR, refusal_text, found);
            return false;
        }
        // Two forms are kept apart: the caller's path gets the expanded text for opening the file,
        // the symbolic name gets the text as it was found.
        const Zor_dynstring local = expanded(found);
        if (path != nullptr)
            *path = local;
        if (!loc_check_file_access(local, access, true))
            return false;
        // From here on the name points to the place found, even if the reservation that follows
        // fails.
        if (name != nullptr)
            name->set_text(found);
        return reserve(local);
    }
    return false;
}

zor_boolean default_checkout(zor_boolean direct, Zor_value* file_name, int32_t number, Zor_dynstring* path,
                             zor_node_rec* type, void*, void*)
{
    return preread_or_checkout(true, direct, file_name, number, path, type, false);
}

zor_boolean default_preread(zor_boolean direct, Zor_value* file_name, int32_t number, Zor_dynstring* path,
                            zor_node_rec* type, uint8_t quiet, void*)
{
    // Just the value 1 silences the messages; any other value of `quiet` reports as usual.
    return preread_or_checkout(false, direct, file_name, number, path, type, quiet == 1);
}

zor_boolean default_postread(const char*, Zor_value* file_name, zor_node_rec* type, void*)
{
    // The file has already been read, so a veto can no longer stop anything: it is reported and
    // the answer stays true.
    const Zor_dynstring full = full_name(file_name);
    if (!loc_run_access_program(2, 0, full, dbm_node_name(type), "postread"))
        loc_report_message(nullptr, 170, MES_ERROR, "File  %s  cannot be replaced after read access", full);
    return true;
}

zor_boolean release_after(int mode, const char* reason, int refusal, const char* refusal_text, const char* path,
                          Zor_value* file_name, zor_node_rec* type)
{
    // Common end of check-in and un-check-out. The answer tells whether the reservation was
    // released; kinds that cannot be locked have none and answer true.
    const Zor_dynstring full = full_name(file_name);
    // A veto is only reported and the release below still happens, otherwise the file would stay
    // reserved after the work on it has ended.
    if (!loc_run_access_program(mode, 0, full, dbm_node_name(type), reason))
        loc_report_message(nullptr, refusal, MES_ERROR, refusal_text, full);
    if (glob_type_locator().is_lockable_type(type))
        return glob_type_locator().release_reservation(path, type);
    return true;
}

zor_boolean default_uncheckout(const char* path, Zor_value* file_name, zor_node_rec* type, void*)
{
    // Un-check-out shares mode 0 with delete; the program tells them apart by the reason text.
    return release_after(0, "uncheckout", 168, "File  %s  cannot be unreserved", path, file_name, type);
}

zor_boolean default_checkin(const char* path, Zor_value* file_name, zor_node_rec* type, void*)
{
    return release_after(4, "checkin", 167, "File  %s  cannot be replaced after write access", path, file_name, type);
}

zor_boolean default_delete(Zor_value* file_name, zor_node_rec* type, void*)
{
    const Zor_dynstring full = full_name(file_name);
    // Asked before the file is touched, since a deletion cannot be taken back.
    if (!loc_run_access_program(0, 0, full, dbm_node_name(type), "delete")) {
        loc_report_message(nullptr, 172, MES_ERROR, "Model  %s  cannot be deleted", full);
        return false;
    }
    const Zor_dynstring local = expanded(full);
    // A file that is already gone gives a message but counts as deleted, because the state the
    // caller wants is reached.
    if (!loc_check_file_access(local, 'e', true))
        return true;
    // A file that stays is reported: the caller must not believe it gone.
    if (::unlink(local) != 0) {
        loc_report_message(nullptr, 172, MES_ERROR, "Model  %s  cannot be deleted", full);
        return false;
    }
    return true;
}

zor_boolean default_create(Zor_value* file_name, Zor_dynstring* path, zor_node_rec* type, zor_node_rec* owner)
{
    // Prepares a creation without writing the file: it asks the access program, hands out the
    // expanded path and tests that the file could be written or created there. The caller does the
    // writing.
    const Zor_dynstring full = full_name(file_name);
    if (!loc_run_access_program(3, 0, full, dbm_node_name(type), "create")) {
        loc_report_message(nullptr, 171, MES_ERROR, "Model  %s  cannot be created", full);
        return false;
    }
    const Zor_dynstring local = expanded(full);
    if (path != nullptr)
        *path = local;
    if (!loc_check_file_access(local, 'c', true))
        return false;
    // For a user definition with an owner the directory is made known to the location table, so
    // that later searches by number look there as well. The directory is normalised first, and the
    // base name is put back because the table is given the path of a file.
    if ((named(type, "udot") || named(type, "uda")) && owner != nullptr) {
        Zor_dynstring directory, base, physical;
        fut_get_dirname_basename(local, &directory, &base);
        if (fut_normalize_dirname(directory, &physical, true))
            glob_type_locator().add_directory_of_new_file(join_path(physical, base));
    }
    return true;
}

zor_boolean default_exists(zor_boolean direct, Zor_value* file_name, int32_t number, zor_node_rec* type, void*)
{
    // Never reports anything itself in the direct case, which lets default_string_to_symb_name and
    // loc_find_typed_file probe several names in a row. The kinds are recognised by the same rules
    // as in preread_or_checkout.
    if (direct) {
        const Zor_dynstring local = expanded(full_name(file_name));
        if (local.is_empty() || !fut_test_access_rights(local, 'e'))
            return false;
        if (named(type, "vek"))
            return is_vek_model(local);
        if (named(type, "kex") || named(type, "help"))
            return true;
        return glob_type_locator().get_file_type(local) == type;
    }
    Zor_dynstring found;
    zor_node_rec* found_type = nullptr;
    if (!glob_type_locator().find_file_by_number(number, found, &found_type, true, true, type, full_name(file_name), 'r'))
        return false;
    if (type != nullptr && found_type != nullptr && found_type != type)
        return false;
    // The question has a side effect: a file found by its number leaves its place in the name,
    // replacing what the caller had there.
    if (Zor_symbolic_name* name = as_name(file_name))
        name->set_text(found);
    return true;
}

zor_boolean default_string_to_symb_name(Zor_value** file_name, const char* text, zor_node_rec* type, void*)
{
    if (file_name == nullptr)
        return false;
    // While no node for symbolic names is registered the first call gives null; a plain value
    // without node takes its place, so the caller gets a name in either case.
    Zor_value* value = loc_new_symbolic_name(text);
    if (value == nullptr)
        value = new Zor_symbolic_name(text);
    Zor_symbolic_name* name = as_name(value);
    // A model named without extension is completed by trying the disk. With the extension "mod",
    // "part" is tried as "part.mod", then as "part.top" holding a vek model; if neither exists the
    // text is set again, which drops the tried extension and leaves "part".
    if (named(type, "model") && name->extension.is_empty()) {
        name->extension = model_extension();
        // Calls the default directly and not the table, so a module's replacement of the exists
        // operation has no influence on this probing.
        if (!default_exists(true, value, 0, type, nullptr)) {
            name->extension = "top";
            if (!default_exists(true, value, 0, dbm_blob_kind("vek"), nullptr))
                name->set_text(text);
        }
    }
    *file_name = value;
    return true;
}

zor_boolean default_symb_name_to_string(Zor_value* file_name, Zor_dynstring* text, zor_node_rec*, void*)
{
    // Only a missing target is a failure. A value that is no symbolic name gives an empty text and
    // still answers true.
    if (text == nullptr)
        return false;
    *text = full_name(file_name);
    return true;
}

void default_set_extension(Zor_value* file_name, zor_node_rec* type, zor_boolean force, void*)
{
    Zor_symbolic_name* name = as_name(file_name);
    // Null for kinds without a fixed extension, such as "vek" or "help"; the name then stays as it
    // is even with `force`.
    const char* extension = loc_extension_of_type(type);
    if (name != nullptr && extension != nullptr && (name->extension.is_empty() || force))
        name->extension = extension;
}

void default_set_name(Zor_value* file_name, zor_node_rec*, const char* text, zor_boolean force, void*)
{
    // Fills a gap only: a base name that is already there survives unless `force` is set. With
    // `force` a null text clears it.
    if (Zor_symbolic_name* name = as_name(file_name); name != nullptr && (name->basename.is_empty() || force))
        name->basename = text != nullptr ? text : "";
}

void default_set_directory(Zor_value* file_name, zor_node_rec*, const char* directory, zor_boolean force, void*)
{
    // Same rule as for the base name: an existing directory is replaced only with `force`.
    if (Zor_symbolic_name* name = as_name(file_name); name != nullptr && (name->directory.is_empty() || force))
        name->directory = directory != nullptr ? directory : "";
}

void default_get_node_symb_name(Zor_value** file_name, int32_t node_number, zor_node_rec* type, void*)
{
    if (file_name == nullptr)
        return;
    *file_name = nullptr;
    // The result was set to null just before, so each refusal below leaves the caller with null
    // and not with an old pointer.
    zor_node_rec* node = nod_find_node(node_number);
    if (node == nullptr || !named(type, "kex"))
        return;
    // The file of the definition is known from the global table, where it is stored under the node
    // number. A node without entry, or one that is neither of the two definition kinds tested, has
    // no script name.
    const Fil_ud_file_table::Entry* entry = fil_global_ud_table().find(static_cast<uint32_t>(node_number));
    if (entry == nullptr || (!cdl_node_is_uda_node(node) && !cdl_node_is_udv_node(node)))
        return;
    Zor_value* value = loc_new_symbolic_name(entry->name.c_str());
    // The script lies beside the definition under the same base name: "dir/box.uda" gives
    // "dir/box.kex".
    if (Zor_symbolic_name* name = as_name(value))
        name->extension = "kex";
    *file_name = value;
}

void default_set_reason(Zor_value* file_name, zor_node_rec*, const Loc_reason* reason, void*)
{
    Zor_symbolic_name* name = as_name(file_name);
    if (name == nullptr)
        return;
    // Compares addresses, not texts. A reason that is none of the five, null included, changes
    // nothing.
    for (const Loc_reason* r : {&loc_reason_read, &loc_reason_write, &loc_reason_append, &loc_reason_overwrite, &loc_reason_none})
        if (r == reason)
            name->reason = r->text;
}

const Loc_reason* default_get_reason(Zor_value* file_name, void*, void*)
{
    Zor_symbolic_name* name = as_name(file_name);
    // loc_reason_none is left out of the list because it is the answer anyway, for an empty or
    // unknown reason and for a value that is no symbolic name.
    if (name != nullptr)
        for (const Loc_reason* r : {&loc_reason_read, &loc_reason_write, &loc_reason_append, &loc_reason_overwrite})
            if (name->reason == r->text)
                return r;
    return &loc_reason_none;
}

void default_set_symb_name(Zor_value* file_name, zor_node_rec* type, const void* owner)
{
    auto key = std::make_pair(static_cast<const zor_node_rec*>(type), owner);
    // The owner gets a copy, so the caller keeps its own value. The copy is complete before the
    // old one is released, which allows passing in the very value default_get_symb_name returned.
    if (file_name != nullptr) {
        Zor_value* copy = loc_new_symbolic_name("");
        if (copy == nullptr)
            copy = new Zor_symbolic_name;
        copy->COPY(file_name, 0);
        hung_names()[key].reset(copy);
        return;
    }
    // A null name takes the hung name away. For the kinds below the entry in the global table must
    // go as well, or default_get_symb_name would still find the old name there.
    hung_names().erase(key);
    if (named(type, "udot") || named(type, "uda") || named(type, "udv") || named(type, "external_layer")) {
        // The owner is a bare pointer whose class follows from the type: an object for an external
        // layer, a node for the other three. Only the matching one of the two pointers is read, so
        // type and owner must belong together.
        const auto* node = static_cast<const zor_node_rec*>(owner);
        const auto* object = static_cast<const Zor_object*>(owner);
        const uint32_t number = named(type, "external_layer") ? object->get_unique_nr() : static_cast<uint32_t>(node->number);
        fil_global_ud_table().remove(number);
    }
}

Zor_value* default_get_symb_name(zor_node_rec* type, const void* owner)
{
    // A name hung on the owner has precedence over the name in the global table, which is only the
    // fallback. Here too the type decides how the owner pointer is read.
    auto it = hung_names().find(std::make_pair(static_cast<const zor_node_rec*>(type), owner));
    if (it != hung_names().end())
        return it->second.get();
    uint32_t number = 0;
    if (named(type, "udot") || named(type, "uda") || named(type, "udv") || named(type, "menu") ||
        named(type, "actgrp") || named(type, "objgrp"))
        number = static_cast<uint32_t>(static_cast<const zor_node_rec*>(owner)->number);
    else if (named(type, "external_layer"))
        number = static_cast<const Zor_object*>(owner)->get_unique_nr();
    else
        return nullptr;
    const Fil_ud_file_table::Entry* entry = fil_global_ud_table().find(number);
    if (entry == nullptr)
        return nullptr;
    // One value shared by all calls: the pointer returned for a table entry is valid only until
    // the next call that gets this far. A caller that needs two such names at a time has to copy
    // the first.
    static std::unique_ptr<Zor_symbolic_name> scratch;
    scratch = std::make_unique<Zor_symbolic_name>(entry->name.c_str());
    return scratch.get();
}

// The defaults do nothing with access flags and hand back the flag they were given; the two
// entries exist for modules to replace.
int default_set_access(Zor_value*, zor_node_rec*, void*, int flag) { return flag; }
int default_unset_access(Zor_value*, zor_node_rec*, int flag) { return flag; }

zor_boolean default_copy_symb_name(const Zor_value* source, Zor_value* target)
{
    // The classes must be exactly the same, a derived class is refused as well, since COPY is then
    // given a source of its own class.
    if (source == nullptr || target == nullptr || typeid(*source) != typeid(*target))
        return false;
    target->COPY(source, 0);
    return true;
}

Zor_dynstring default_get_blob_name(Zor_value* file_name, void*)
{
    Zor_symbolic_name* name = as_name(file_name);
    return name != nullptr ? name->basename : Zor_dynstring();
}

// Filled by position, so the order must follow the members of Loc_operations. The compiler does
// not notice a swap of check-in, un-check-out and post-read, which have the same signature.
const Loc_operations defaults = {
    default_checkout, default_checkin, default_uncheckout, default_preread, default_postread,
    default_create, default_delete, default_exists, default_string_to_symb_name, default_symb_name_to_string,
    default_set_extension, default_set_name, default_set_directory, default_get_node_symb_name,
    default_set_reason, default_get_reason, default_set_symb_name, default_get_symb_name,
    default_set_access, default_unset_access, default_copy_symb_name, default_get_blob_name,
};
}  // namespace

Zor_dynstring join_path(const Zor_dynstring& directory, const char* base)
{
    // The slash is put in without looking at the directory, which should therefore come without
    // one at its end.
    Zor_dynstring path = directory;
    path += "/";
    path += base;
    return path;
}

Loc_operations& loc_operations()
{
    // A changeable copy: modules overwrite entries here while the defaults stay intact, so a
    // replacement can still call the original through loc_default_operations.
    static Loc_operations table = defaults;
    return table;
}

const Loc_operations& loc_default_operations() { return defaults; }


// A null extension is stored as an empty one.
void loc_set_model_extension(const char* extension) { model_extension() = extension != nullptr ? extension : ""; }
int loc_access_mode() { return access_mode; }

// ---- the table's operations ----------------------------------------------------------------------------

zor_boolean loc_checkout_zor_blob(zor_boolean d, Zor_value* f, int32_t n, Zor_dynstring* p, zor_node_rec* t, void* c, void* c2)
{
    // This and the following functions look the entry up on each call, so a replacement takes
    // effect at once for all callers, also for those that ran before it was installed.
    return loc_operations().checkout_zor_blob(d, f, n, p, t, c, c2);
}
zor_boolean loc_checkin_zor_blob(const char* p, Zor_value* f, zor_node_rec* t, void* c)
{
    return loc_operations().checkin_zor_blob(p, f, t, c);
}
zor_boolean loc_uncheckout_zor_blob(const char* p, Zor_value* f, zor_node_rec* t, void* c)
{
    return loc_operations().uncheckout_zor_blob(p, f, t, c);
}
zor_boolean loc_preread_zor_blob(zor_boolean d, Zor_value* f, int32_t n, Zor_dynstring* p, zor_node_rec* t, uint8_t q, void* c)
{
    return loc_operations().preread_zor_blob(d, f, n, p, t, q, c);
}
zor_boolean loc_postread_zor_blob(const char* p, Zor_value* f, zor_node_rec* t, void* c)
{
    return loc_operations().postread_zor_blob(p, f, t, c);
}
zor_boolean loc_create_zor_blob(Zor_value* f, Zor_dynstring* p, zor_node_rec* t, zor_node_rec* o)
{
    return loc_operations().create_zor_blob(f, p, t, o);
}
zor_boolean loc_delete_zor_blob(Zor_value* f, zor_node_rec* t, void* c) { return loc_operations().delete_zor_blob(f, t, c); }
zor_boolean loc_exists_zor_blob(zor_boolean d, Zor_value* f, int32_t n, zor_node_rec* t, void* c)
{
    return loc_operations().exists_zor_blob(d, f, n, t, c);
}
zor_boolean loc_string_to_symb_name(Zor_value** f, const char* text, zor_node_rec* t, void* c)
{
    return loc_operations().string_to_symb_name(f, text, t, c);
}
zor_boolean loc_symb_name_to_string(Zor_value* f, Zor_dynstring* text, zor_node_rec* t, void* c)
{
    return loc_operations().symb_name_to_string(f, text, t, c);
}
void loc_set_blob_extension(Zor_value* f, zor_node_rec* t, zor_boolean force, void* c)
{
    loc_operations().set_blob_extension(f, t, force, c);
}
void loc_set_blob_name(Zor_value* f, zor_node_rec* t, const char* name, zor_boolean force, void* c)
{
    loc_operations().set_blob_name(f, t, name, force, c);
}
void loc_set_blob_directory(Zor_value* f, zor_node_rec* t, const char* d, zor_boolean force, void* c)
{
    loc_operations().set_blob_directory(f, t, d, force, c);
}
void loc_get_node_symb_name(Zor_value** f, int32_t n, zor_node_rec* t, void* a) { loc_operations().get_node_symb_name(f, n, t, a); }
void loc_set_blob_io_reason(Zor_value* f, zor_node_rec* t, const Loc_reason* r, void* c)
{
    loc_operations().set_blob_io_reason(f, t, r, c);
}
const Loc_reason* loc_get_blob_io_reason(Zor_value* f, void* c, void* c2) { return loc_operations().get_blob_io_reason(f, c, c2); }
void loc_set_symb_name(Zor_value* f, zor_node_rec* t, const void* o) { loc_operations().set_symb_name(f, t, o); }
Zor_value* loc_get_symb_name(zor_node_rec* t, const void* o) { return loc_operations().get_symb_name(t, o); }
int loc_set_access(Zor_value* f, zor_node_rec* t, void* c, int flag) { return loc_operations().set_access(f, t, c, flag); }
int loc_unset_access(Zor_value* f, zor_node_rec* t, int flag) { return loc_operations().unset_access(f, t, flag); }
zor_boolean loc_copy_symb_name(const Zor_value* s, Zor_value* t) { return loc_operations().copy_symb_name(s, t); }
Zor_dynstring loc_get_blob_name(Zor_value* f, void* c) { return loc_operations().get_blob_name(f, c); }

// ---- supporting operations ---------------------------------------------------------------------------

void loc_get_file_access_text(const Zor_object* layer, Zor_dynstring& text)
{
    // Cleared first, so an object that is no layer in a file of its own leaves an empty text and
    // not the caller's old one.
    text = "";
    Zor_basket_rec* inner = layer != nullptr ? layer->get_user_rec() : nullptr;
    if (inner == nullptr || !layer->get_flag(flag_user_type) || !inner->external)
        return;
    // The labels come from the message catalogue; the English text is only the fallback.
    auto label = [&](int number, const char* fallback) {
        text = mes_get_catalog_text(nullptr, number, MES_LABEL, fallback);
    };
    const char* file = inner->file_name.content();
    // The order of the tests matters, as the first that applies gives the label: a missing file
    // would also fail the read test, and a layer loaded read-only is shown as such even if its
    // file could be written.
    if (inner->file_name.is_empty()) {
        // Without a file name, a layer in the same top model as the active one counts as new and
        // unsaved, any other as not loaded.
        if (dbm_same_top_model(inner, dbm_get_active_basket()))
            label(173, "not yet saved");
        else
            label(148, "not loaded");
    } else if (!loc_check_file_access(file, 'e', false)) {
        label(172, "File not found");
    } else if (!loc_check_file_access(file, 'r', false)) {
        label(171, "no read access");
    } else if (inner->read_only) {
        label(136, "Read_only");
    } else if (loc_check_file_access(file, 'w', false)) {
        label(169, "Write access");
    } else {
        label(170, "no write access");
    }
}

zor_boolean loc_check_file_access(const char* path, char mode, zor_boolean report)
{
    // A null or empty path fails without a question to the file system.
    if (path != nullptr && *path != 0 && fut_test_access_rights(path, mode))
        return true;
    if (!report)
        return false;
    // The test used the path as given; the message shows it expanded, so the user sees the real
    // place.
    const Zor_dynstring shown = expanded(path);
    switch (mode) {
    case 'c':
    case 'w':
        loc_report_message(nullptr, 1, MES_ERROR, "File  %s  cannot be opened for write access", shown);
        break;
    case 'e':
        loc_report_message(nullptr, 110, MES_ERROR, "File  %s  does not exist", shown);
        break;
    default:
        loc_report_message(nullptr, 3, MES_ERROR, "File  %s  cannot be opened for read access", shown);
        break;
    }
    return false;
}

void loc_report_message(Zor_application* application, int number, int mes_class, const char* text,
                        const char* argument)
{
    // Reporting to the script is switched off just for this message. The earlier state is put back
    // rather than simply switched on, since the caller may have switched it off already.
    const zor_boolean saved = mes_get_report_to_kex();
    mes_set_report_to_kex(false);
    mes_report_error(application, number, mes_class, text, argument);
    mes_set_report_to_kex(saved);
}

void loc_report_long_message(Zor_application* application, int number, int mes_class, const char* text,
                             const char* argument)
{
    // The catalogue text with its "%s" put in by hand: the argument may be
    // longer than a report's argument.
    std::string shown = mes_get_catalog_text(application, number, mes_class, text);
    // Only the first "%s" is replaced. A catalogue text without one is shown as it is, and the
    // argument is then not seen.
    const auto at = shown.find("%s");
    if (at != std::string::npos)
        shown.replace(at, 2, argument != nullptr ? argument : "");
    // The text is complete at this point, hence no argument.
    mes_message_visualiser(application, number, mes_class, shown.c_str(), nullptr);
}

zor_boolean loc_run_access_program(int mode, int32_t number, const char* path, const char* type_name,
                                   const char* reason)
{
    // Without the option there is nobody to ask, and each access is allowed.
    if (fut_access_program.is_empty())
        return true;
    Zor_dynstring program = fut_access_program;
    fut_extend_filename(program);
    if (!fut_test_access_rights(program, 'r')) {
        Zor_dynstring directory, base;
        fut_get_dirname_basename(fut_access_program, &directory, &base);
        // When the program is not readable where the option says, its base name alone is tried in
        // the user's configuration directory, then in the system's, then in "#/kex.kex/". The
        // first readable file wins.
        const Zor_dynstring candidates[] = {loc_config_dir(true) + "/" + base, loc_config_dir(false) + "/" + base,
                                            expanded(Zor_dynstring("#/kex.kex/") + base)};
        program = "";
        for (const Zor_dynstring& c : candidates)
            if (fut_test_access_rights(c, 'r')) {
                program = c;
                break;
            }
        // A program that is named but cannot be found counts as a veto: after the message the
        // access is refused.
        if (program.is_empty()) {
            loc_report_message(nullptr, 3, MES_ERROR, "File  %s  cannot be opened for read access", fut_access_program);
            return false;
        }
    }
    // Set before the run, because the program may ask for its mode while it is running.
    access_mode = mode;
    char number_text[96] = "";
    // Number 0 means no number and passes an empty argument, so the count of five stays the same.
    // The text for a number has 50 characters: four words of 10, three separators of 2 and two
    // brackets with their blanks.
    if (number != 0) {
        const Zor_ht_key key = loc_key_of_number(number, false);
        std::snprintf(number_text, sizeof number_text, "{ 0x%08x, 0x%08x, 0x%08x, 0x%08x }", static_cast<unsigned>(key.s1),
                      static_cast<unsigned>(key.s2), static_cast<unsigned>(key.s3), static_cast<unsigned>(key.s4));
    }
    // The first argument is the text of the option, not the place where the program was found.
    // Absent texts become empty ones, so no argument is null.
    std::string args[5] = {fut_access_program.content(), path != nullptr ? path : "", number_text,
                           type_name != nullptr ? type_name : "", reason != nullptr ? reason : ""};
    // The strings own writable buffers that live until the call returns, and the list ends with a
    // null pointer that is not counted. Only the result 0 allows the access.
    char* argv[6] = {args[0].data(), args[1].data(), args[2].data(), args[3].data(), args[4].data(), nullptr};
    // The arguments go to the program as they are; no shell sees them.
    return fut_kex_kex(program, 5, argv) == 0;
}

const char* loc_extension_of_type(const zor_node_rec* type)
{
    if (type == nullptr || type->name == nullptr)
        return nullptr;
    // Both configuration kinds share "cfg", so the way back in loc_type_of_extension cannot tell
    // them apart. Kinds missing here have no extension and give null.
    static const std::pair<const char*, const char*> table[] = {
        {"udot", "udo"}, {"uda", "uda"}, {"external_layer", "ext"}, {"kex", "kex"}, {"objgrp", "ogp"},
        {"menu", "mnu"}, {"actgrp", "agp"}, {"user_config", "cfg"}, {"system_config", "cfg"}, {"udv", "udv"},
    };
    // Handled apart from the table because this extension is a setting. The returned text belongs
    // to the setting and must not be kept across a change of it.
    if (std::strcmp(type->name, "model") == 0)
        return model_extension();
    for (const auto& [name, extension] : table)
        if (std::strcmp(type->name, name) == 0)
            return extension;
    return nullptr;
}

zor_node_rec* loc_type_of_extension(const char* extension)
{
    if (extension == nullptr || *extension == 0)
        return nullptr;
    // The first match wins, so the order counts when the model extension is set to one that
    // another kind uses. "system_config" is left out, which makes "cfg" always mean the user's
    // configuration.
    for (const char* name : {"udot", "uda", "model", "external_layer", "kex", "objgrp", "menu", "actgrp", "user_config", "udv"}) {
        zor_node_rec* type = dbm_blob_kind(name);
        // A kind that is not registered comes as a null type, for which the extension is null too;
        // the test below skips it.
        const char* e = loc_extension_of_type(type);
        if (type != nullptr && e != nullptr && std::strcmp(e, extension) == 0)
            return type;
    }
    return nullptr;
}

zor_node_rec* loc_find_typed_file(const char* path, Zor_dynstring* full)
{
    if (full != nullptr)
        *full = path != nullptr ? path : "";
    // The path as given comes first. Only if it is not recognised and has no extension are the
    // extensions of the known kinds tried.
    zor_node_rec* type = glob_type_locator().get_file_type(path);
    if (type != nullptr)
        return type;
    Zor_dynstring extension;
    fut_get_extension(Zor_dynstring(path), &extension);
    // A name that carries an extension is taken literally: nothing is appended to "box.old".
    if (!extension.is_empty())
        return nullptr;
    zor_node_rec* enumeration = dbm_find_node(appl_enums_of_application, "zor_blob_type_enum");
    for (zor_node_rec* f = cdl_get_enum_fields_of_enum(enumeration); f != nullptr; f = f->right) {
        // default_exists accepts these two kinds on mere existence, so a hit would say nothing
        // about the content of the file.
        if (named(f, "kex") || named(f, "help"))
            continue;
        const char* e = loc_extension_of_type(f);
        if (e == nullptr)
            continue;
        // A fresh name per kind, so that no extension of an earlier try remains: "box" is tried as
        // "box.uda" for the kind "uda". The first kind whose file exists and is recognised as that
        // kind wins, in the order of the enumeration.
        Zor_symbolic_name name(path);
        name.extension = e;
        if (default_exists(true, &name, 0, f, nullptr)) {
            // Until a hit the caller's text remains the path as given; now it gets the extension
            // that was found.
            if (full != nullptr)
                *full = name.get_full_name();
            return f;
        }
    }
    return nullptr;
}

Zor_dynstring loc_get_remembered_filename(int32_t number, const char* file_name)
{
    // Starts as true, so the given name is used only when loc_shorten_name declares it usable. A
    // usable name is returned unchanged, not in its shortened form.
    zor_boolean unusable = true;
    loc_shorten_name(file_name, &unusable);
    if (file_name != nullptr && !unusable)
        return file_name;
    Zor_dynstring found;
    bool before_system = true;
    // The global table is asked first, and the active model only when the table has no entry for
    // the number. An entry with an empty name still keeps the model from being searched.
    if (const Fil_ud_file_table::Entry* entry = fil_global_ud_table().find(static_cast<uint32_t>(number))) {
        found = entry->name.c_str();
    } else if (Zor_basket_rec* active = dbm_get_active_basket()) {
        Zor_basket_rec* model = active->get_model();
        Zor_object* object = model != nullptr ? model->find_object_by_id(static_cast<uint32_t>(number), true) : nullptr;
        if (object != nullptr && object->get_user_rec() != nullptr)
            found = object->get_user_rec()->file_name;
    }
    // Last resort is the table of shipped files. Its names are current, so the flag keeps the
    // corrections for moved files below away from them.
    if (found.is_empty()) {
        before_system = false;
        loc_get_system_filename(number, &found);
    }
    // Only names starting with "#", that is in the installation, can mean a shipped file; a user's
    // file with the same base name elsewhere is left alone.
    if (before_system && !found.is_empty() && found[0] == '#') {
        // Shipped files that moved since.
        if (found == "#/lavis/kex/edit_layer.udv")
            found = "#/lavis/udx/edit_layer.udv";
        // These two are recognised by their base name in whatever "#" directory they were:
        // "#/old/mokra_colorudv.udv" becomes "#/d2puf/udx/mokra_colorudv.udv".
        for (const char* moved : {"mokra_colorudv.udv", "mokra_inputudv.udv"}) {
            Zor_dynstring directory, base;
            fut_get_dirname_basename(found, &directory, &base);
            if (base == moved)
                found = Zor_dynstring("#/d2puf/udx/") + moved;
        }
    }
    return found;
}
