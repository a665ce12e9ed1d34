/*
 * Reads definition, group and configuration files for the object system, which reaches this code
 * through one installed interface object. Each of its calls is forwarded to a function here; the
 * reading ones build a short-lived reader on a path, call read() only if construction left it ok,
 * and take success from ok() afterwards. Reading a definition records its number and path in the
 * global user-definition table, and later requests that carry only a number find their file name
 * there, so a group can be read only once its number has an entry. The configuration name is the
 * other shared state and must be set before the configuration is read.
 */
#include "model_file/fil_access.h"
#include "file_io/fil_userdefs.h"

#include "model_file/fil_buffer.h"
#include "model_file/fil_state.h"
#include "file_io/fil_ud_table.h"
#include "file_io/his_history.h"
#include "file_io/loc_blob.h"
#include "file_io/loc_symb_name.h"
#include "file_io/loc_type_locator.h"

#include "dbm/dbm_hooks.h"
#include "file_io/fil_hooks.h"
#include "dbm/dbm_models.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "runtime/fut.h"
#include "runtime/id_manager.h"
#include "runtime/mes_print.h"

#include <memory>

namespace {
// Returned by reference so that the setter below and read_configuration share one string. Being a
// function-local static, it is built on first use and holds the default until a name is set.
Zor_dynstring& configuration_name()
{
    static Zor_dynstring name("tarsel");
    return name;
}

// The conversion hands back its result through a raw pointer that the caller then owns; wrapping
// it at once frees it on each early return. The pointer stays null if the conversion sets nothing,
// which is why callers test it.
std::unique_ptr<Zor_value> name_value(const char* text)
{
    Zor_value* value = nullptr;
    loc_string_to_symb_name(&value, text, nullptr);
    return std::unique_ptr<Zor_value>(value);
}
}  // namespace

void fil_set_configuration_name(const char* name)
{
    // A null name is stored as empty text, so it does not bring the default back.
    configuration_name() = name != nullptr ? name : "";
}

// ---- the readers ---------------------------------------------------------------------------------

uda_model_input_class::uda_model_input_class(Zor_basket_rec* basket, const char* path, zor_boolean reload,
                                             void* existing_record)
    : uda_model_input_class("uda", basket, path, reload, existing_record)
{
}

// The kind is a parameter so that the udot reader can reuse this class, differing only in the blob
// kind that read() later passes on as kind_.
uda_model_input_class::uda_model_input_class(const char* kind, Zor_basket_rec* basket, const char* path,
                                             zor_boolean reload, void* existing_record)
    : Zor_fil_model_input_class(dbm_blob_kind(kind), basket, path, false, source_file, nullptr, true),
      reload_(reload), existing_(existing_record)
{
    // One more record follows the model in these files, and read() fetches it after the base class
    // has finished, so the end of the body must not be taken for the end of the file.
    body_ends_file_ = false;
}

// Works in two stages: the base class reads the model, then the definition record is read from
// where the body stopped. If the first stage fails the second is skipped, since the position in
// the file would mean nothing.
void uda_model_input_class::read(zor_boolean flag, zor_boolean reset_views)
{
    Zor_fil_model_input_class::read(flag, reset_views);
    if (!ok_)
        return;
    // A non-null existing_ is handed on together with the reload flag; identification_ receives
    // the number that read_user_definition stores in the table.
    if (!fil_basic().read_definition_record(kind_, fil_rs().basket, reload_, existing_, identification_)) {
        // The body read well: the record after it is damaged or missing.
        mes_printf("ERROR: file %s: the definition's record after its model cannot be read (file position %d).\n",
                   file_name_.content(), fil_rs().buffer != nullptr ? fil_rs().buffer->get_position() : 0);
        mes_flush();
        // Clearing ok_ keeps read_user_definition from entering a half-read definition in the
        // table.
        ok_ = false;
        return;
    }
    (void)took_every_record();
}

udot_model_input_class::udot_model_input_class(Zor_basket_rec* basket, const char* path, zor_boolean reload,
                                               void* existing_record)
    : uda_model_input_class("udot", basket, path, reload, existing_record)
{
}

udv_model_input_class::udv_model_input_class(const char* path, zor_boolean reload)
    : Zor_fil_model_input_class(dbm_blob_kind("udv"), nullptr, path, false, source_file, nullptr, true),
      reload_(reload)
{
}

// Replaces the base class's read without calling it: the file's content is taken as a single
// record that yields a node. Both flags are therefore ignored.
void udv_model_input_class::read(zor_boolean, zor_boolean)
{
    if (!ok_)
        return;
    node_ = fil_basic().read_udv_record(identification_, reload_, file_name_.content());
    // A null node is the only sign of failure, so ok_ is derived from it.
    ok_ = node_ != nullptr;
}

group_model_input_class::group_model_input_class(const char* kind, zor_node_rec* group, const char* path)
    : Zor_fil_model_input_class(dbm_blob_kind(kind), nullptr, path, false, source_file, nullptr, true), group_(group)
{
}

// Fills the group node given to the constructor rather than making a new one; the base class's
// body reading is not used.
void group_model_input_class::read(zor_boolean, zor_boolean)
{
    if (!ok_)
        return;
    ok_ = fil_basic().read_group_record(group_, kind_);
}

// ---- the object system's seams ----------------------------------------------------------------------

namespace {

// The order matters: find the file, pre-read it to get a local path, set access, read, then undo
// access and pre-read in reverse. Returns before the access call have nothing to undo; after it, a
// failed read still runs through both closing steps.
zor_boolean read_configuration(Zor_basket_rec* model, zor_node_rec* kind)
{
    // Only the kind named "user_config" selects the user's directory; a null kind or another name
    // gives the other one.
    const bool user = kind != nullptr && kind->name != nullptr && std::string(kind->name) == "user_config";
    const Zor_dynstring dir = loc_config_dir(user);
    if (dir.is_empty())
        return false;
    // With the directory /a/b and the default name this gives /a/b/tarsel.cfg.
    const Zor_dynstring path = dir + "/" + configuration_name() + ".cfg";
    std::unique_ptr<Zor_value> name = name_value(path);
    if (!name || !loc_exists_zor_blob(true, name.get(), 0, kind))
        return false;
    Zor_dynstring local;
    if (!loc_preread_zor_blob(true, name.get(), 0, &local, kind, 1))
        return false;
    loc_set_access(name.get(), kind, nullptr, 0);
    zor_boolean ok;
    {
        // The reader works on the local path, not on the symbolic name. The inner block destroys
        // it before access is unset and the local path is handed back, so its result has to be
        // copied out first.
        Zor_fil_model_input_class reader(kind, model, local, false, Zor_fil_model_input_class::source_file, nullptr, true);
        if (reader.ok())
            reader.read(true, false);
        ok = reader.ok();
    }
    loc_unset_access(name.get(), kind, 0);
    loc_postread_zor_blob(local, name.get(), kind);
    return ok;
}

// Both outputs are optional and are left untouched when the file is not recognised as a model.
zor_boolean identify_model_file(const char* path, zor_node_rec** kind, uint32_t* number)
{
    int32_t words[4];
    int32_t identification = 0;
    zor_node_rec* type = nullptr;
    if (!glob_type_locator().is_zor_model(path, words, &identification, &type, true))
        return false;
    if (kind != nullptr)
        *kind = type;
    // The four words read from the file are packed by the id manager into the single number used
    // as a key elsewhere.
    if (number != nullptr)
        *number = static_cast<uint32_t>(glob_id_manager.make_id(words[0], words[1], words[2], words[3]));
    return true;
}

// Opens the given path directly, with no pre-read or access step of its own. Any kind not named
// "udot", including null, is read as a uda.
zor_boolean read_user_definition(Zor_basket_rec* basket, const char* path, zor_node_rec* kind, zor_boolean reload,
                                 void* existing_record, uint32_t* number)
{
    const bool udot = kind != nullptr && kind->name != nullptr && std::string(kind->name) == "udot";
    std::unique_ptr<uda_model_input_class> reader;
    if (udot)
        reader = std::make_unique<udot_model_input_class>(basket, path, reload, existing_record);
    else
        reader = std::make_unique<uda_model_input_class>(basket, path, reload, existing_record);
    if (reader->ok())
        reader->read(true, false);
    // The number is reported even after a failed read, so callers must judge by the return value.
    // Only a successful read with a non-zero number reaches the table, as 0 stands for no
    // identification.
    if (number != nullptr)
        *number = reader->identification();
    // The definition's file is the one it was read from: the name it was
    // saved under, which the file holds, may be a folder it has left.
    if (reader->ok() && reader->identification() != 0)
        fil_global_ud_table().store(reader->identification(), kind, path);
    return reader->ok();
}

zor_node_rec* read_udv_file(const char* path, zor_boolean reload)
{
    udv_model_input_class reader(path, reload);
    if (reader.ok())
        reader.read(true, false);
    // The node is asked for only from a reader that is ok, so null covers both a failed open and a
    // failed record.
    zor_node_rec* node = reader.ok() ? reader.node() : nullptr;
    if (node != nullptr)
        fil_global_ud_table().store(static_cast<uint32_t>(node->number), dbm_blob_kind("udv"), path);
    return node;
}

zor_boolean read_group_file(zor_node_rec* group, zor_node_rec* kind)
{
    if (group == nullptr)
        return false;
    // Unlike name_by_number, this looks in the table alone: a group without an entry there is
    // refused, with no search among the shipped definitions.
    const Fil_ud_file_table::Entry* entry = fil_global_ud_table().find(static_cast<uint32_t>(group->number));
    if (entry == nullptr)
        return false;
    std::unique_ptr<Zor_value> name = name_value(entry->name.c_str());
    Zor_dynstring local;
    if (!name || !loc_preread_zor_blob(false, name.get(), group->number, &local, kind))
        return false;
    zor_boolean ok;
    {
        // The reader needs a kind name, so a null kind falls back to "objgrp". As with the
        // configuration, the reader is gone before the local path is given back.
        group_model_input_class reader(kind != nullptr ? kind->name : "objgrp", group, local);
        if (reader.ok())
            reader.read(true, false);
        ok = reader.ok();
    }
    loc_postread_zor_blob(local, name.get(), kind);
    return ok;
}

// The file name stored under a number in the user-definition file table.
std::unique_ptr<Zor_value> name_by_number(uint32_t number)
{
    // The table comes first, so a definition read from a file takes precedence over a shipped one
    // with the same number.
    const Fil_ud_file_table::Entry* entry = fil_global_ud_table().find(number);
    if (entry != nullptr)
        return name_value(entry->name.c_str());
    // A definition the installation ships is found by the number its
    // module registered it under.
    Zor_dynstring shipped;

    // Number 0 is kept out of the shipped lookup and goes straight to the last return.
    if (number != 0 && loc_get_system_filename(static_cast<int32_t>(number), &shipped))
        return name_value(shipped.content());
    return name_value("");
}

zor_boolean preread_by_number(uint32_t number, zor_node_rec* kind, Zor_dynstring* local_path)
{
    std::unique_ptr<Zor_value> name = name_by_number(number);
    return name && loc_preread_zor_blob(false, name.get(), static_cast<int32_t>(number), local_path, kind);
}

// The name is looked up again from the number, not remembered from the pre-read, so the table
// entry should stay unchanged between the two calls.
void postread_by_number(uint32_t number, zor_node_rec* kind)
{
    if (std::unique_ptr<Zor_value> name = name_by_number(number))
        loc_postread_zor_blob(loc_symbolic_name_text(name.get()), name.get(), kind);
}

// One entry point for both halves of a pair: a call with on set should be matched by one with it
// cleared, for the same number and kind.
void access_by_number(uint32_t number, zor_node_rec* kind, zor_boolean on)
{
    std::unique_ptr<Zor_value> name = name_by_number(number);
    if (!name)
        return;
    if (on)
        loc_set_access(name.get(), kind, nullptr, 0);
    else
        loc_unset_access(name.get(), kind, 0);
}

void attach_file_name_by_number(uint32_t number, zor_node_rec* kind, zor_node_rec* node)
{
    if (std::unique_ptr<Zor_value> name = name_by_number(number))
        loc_set_symb_name(name.get(), kind, node);
}

zor_boolean preread_file_value(Zor_value* file_name, Zor_dynstring* local_path)
{
    Zor_dynstring text;
    loc_symb_name_to_string(file_name, &text, nullptr);
    // The caller supplies no kind here, so the type is worked out from the name's text before the
    // pre-read.
    zor_node_rec* type = loc_find_typed_file(text, nullptr);
    return loc_preread_zor_blob(true, file_name, 0, local_path, type);
}

void postread_file_value(Zor_value* file_name)
{
    loc_postread_zor_blob(loc_symbolic_name_text(file_name), file_name, nullptr);
}

void run_access_program(int mode, uint32_t number, const char* path, const char* kind, const char* reason)
{
    loc_run_access_program(mode, static_cast<int32_t>(number), path, kind, reason);
}

void store_history(Zor_object* model, zor_node_rec* kind, const char* file_name)
{
    if (model == nullptr)
        return;
    // Without a kind the history is stored as that of a plain model.
    glob_zor_history.store_history_if_needed(model->get_user_rec(), kind != nullptr ? kind : dbm_blob_kind("model"),
                                             file_name, 0);
}

}  // namespace

// The object system's model-file side, served by this layer.
class Fil_object_system_files : public Dbm_file_interface {
public:
    zor_boolean connected() override { return true; }
    zor_boolean read_configuration(Zor_basket_rec* model, zor_node_rec* kind) override
    {
        // The leading :: is essential in these forwarders: a bare name would find the member
        // itself and recurse without end.
        return ::read_configuration(model, kind);
    }
    zor_boolean identify_model_file(const char* path, zor_node_rec** kind, uint32_t* number) override
    {
        return ::identify_model_file(path, kind, number);
    }
    zor_boolean read_user_definition(Zor_basket_rec* basket, const char* path, zor_node_rec* kind,
                                     zor_boolean reload, void* existing_record, uint32_t* number) override
    {
        return ::read_user_definition(basket, path, kind, reload, existing_record, number);
    }
    zor_node_rec* read_udv_file(const char* path, zor_boolean reload) override { return ::read_udv_file(path, reload); }
    zor_boolean read_group_file(zor_node_rec* group, zor_node_rec* kind) override
    {
        return ::read_group_file(group, kind);
    }
    zor_boolean preread_by_number(uint32_t number, zor_node_rec* kind, Zor_dynstring* local_path) override
    {
        return ::preread_by_number(number, kind, local_path);
    }
    void postread_by_number(uint32_t number, zor_node_rec* kind) override { ::postread_by_number(number, kind); }
    void access_by_number(uint32_t number, zor_node_rec* kind, zor_boolean on) override
    {
        ::access_by_number(number, kind, on);
    }
    void attach_file_name_by_number(uint32_t number, zor_node_rec* kind, zor_node_rec* node) override
    {
        ::attach_file_name_by_number(number, kind, node);
    }
    zor_boolean preread_file_value(Zor_value* file_name, Zor_dynstring* local_path) override
    {
        return ::preread_file_value(file_name, local_path);
    }
    void postread_file_value(Zor_value* file_name) override { ::postread_file_value(file_name); }
    void run_access_program(int mode, uint32_t number, const char* path, const char* kind, const char* reason) override
    {
        ::run_access_program(mode, number, path, kind, reason);
    }
    void store_history(Zor_object* model, zor_node_rec* kind, const char* file_name) override
    {
        ::store_history(model, kind, file_name);
    }
    zor_boolean copy_basket_by_file(Zor_basket_rec* target, Zor_basket_rec* source, zor_boolean overwrite,
                                    zor_boolean inherited_only, zor_boolean save_evaluated, int marker) override
    {
        // The one request passed straight to another function of the layer, with no helper above.
        return fil_copy_basket_by_file(target, source, overwrite, inherited_only, save_evaluated, marker);
    }
};

void fil_connect_object_system()
{
    fil_install_model_file_access();
    // Static because the object system is given its address and calls it after this function has
    // returned.
    static Fil_object_system_files files;
    dbm_install_files(&files, "file_io");
}
