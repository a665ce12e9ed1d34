/*
 * Loads a definition file of one of three kinds and returns its node, or null when a step fails.
 * The file is pre-read to get its path, identified by number and type, and read only if no node
 * with that number is loaded yet. Two scope objects undo the renumber table and the pre-read on
 * every return, so the steps between them can simply leave early.
 */
#include "basic_core/s_ud_load.h"
#include "commands/s_model_support.h"

#include "basic_image/v_image.h"
#include "basic_records/v_ud_fil_tab.h"

#include "dbm/dbm_load_table.h"
#include "dbm/dbm_models.h"
#include "dbm/nod_manage.h"
#include "dbm/zor_node.h"
#include "file_io/loc_blob.h"
#include "file_io/loc_type_locator.h"
#include "runtime/fut.h"
#include "runtime/id_manager.h"
#include "runtime/mes.h"

using namespace basic_cmd;

namespace {

const char* kind_name(Basic_ud_kind kind)
{
    switch (kind) {
    case Basic_ud_kind::uda:
        return "uda";
    case Basic_ud_kind::udot:
        return "udot";
    case Basic_ud_kind::udv:
        break;
    }
    return "udv";
}

// The renumber table of one load: a fresh one while it runs, the previous
// one back whichever way the load ends.
class Load_numbers {
public:
    // Creating the new table hands back the one in force until then, which the destructor passes
    // on so that it is restored.
    Load_numbers() : previous_(dbm_create_renumber_table()) {}
    ~Load_numbers() { dbm_delete_renumber_table(previous_); }
    Load_numbers(const Load_numbers&) = delete;
    Load_numbers& operator=(const Load_numbers&) = delete;

private:
    Dbm_number_table* previous_;
};

// A file pre-read is post-read again, however the load ends.
class Pre_read {
public:
    Pre_read(Zor_value* file_name, zor_node_rec* kind) : file_name_(file_name), kind_(kind)
    {
        ok_ = loc_preread_zor_blob(true, file_name_, 0, &path_, kind_);
    }
    ~Pre_read()
    {
        // Only a pre-read that succeeded has a counterpart to run.
        if (ok_)
            loc_postread_zor_blob(path_, file_name_, kind_);
    }
    Pre_read(const Pre_read&) = delete;
    Pre_read& operator=(const Pre_read&) = delete;
    bool ok() const { return ok_; }
    const Zor_dynstring& path() const { return path_; }

private:
    Zor_value* file_name_;
    zor_node_rec* kind_;
    Zor_dynstring path_;
    bool ok_ = false;
};

void not_a_definition(Basic_ud_kind kind)
{
    switch (kind) {
    case Basic_ud_kind::uda:
        mes_report_error(application(), 45, MES_WARNING, "Selected file is not an UDA");
        break;
    case Basic_ud_kind::udot:
        mes_report_error(application(), 44, MES_WARNING, "Selected file is not an UDOT");
        break;
    case Basic_ud_kind::udv:
        mes_report_error(application(), 88, MES_WARNING, "Selected file is not an UDV");
        break;
    }
}

zor_node_rec* read_file(Basic_ud_kind kind, const char* path)
{
    switch (kind) {
    case Basic_ud_kind::uda:
        return dbm_load_uda_file(path, false);
    case Basic_ud_kind::udot:
        return dbm_load_udot_file(path, false);
    case Basic_ud_kind::udv:
        break;
    }
    return dbm_load_udv_file(path, false);
}

} // namespace

// Returns 0 for a null path or a file the locator does not recognise as a model, and leaves *type
// untouched then. Callers therefore set their variable beforehand.
int32_t basic_ud_file_number(const char* path, zor_node_rec** type)
{
    int32_t words[4] = {};
    int32_t identification = 0;
    zor_node_rec* found = nullptr;
    if (path == nullptr || !glob_type_locator().is_zor_model(path, words, &identification, &found, true))
        return 0;
    if (type != nullptr)
        *type = found;
    return glob_id_manager.make_id(words[0], words[1], words[2], words[3], 255);
}

zor_node_rec* basic_ud_load_file(Basic_ud_kind kind, Zor_value* file_name)
{
    zor_node_rec* kind_node = basic_cmd::kind(kind_name(kind));
    if (file_name == nullptr || kind_node == nullptr)
        return nullptr;
    // Declared before the Pre_read so that it is destroyed after it: the file is post-read first,
    // then the previous renumber table returns.
    Load_numbers numbers;
    // A stored version of a definition file is read from a file of its own.
    if (kind != Basic_ud_kind::udv && !Basic_image::extract_version(file_name))
        return nullptr;
    Pre_read file(file_name, kind_node);
    if (!file.ok() || !loc_check_applications(file.path(), true))
        return nullptr;
    zor_node_rec* type = nullptr;
    const int32_t number = basic_ud_file_number(file.path(), &type);
    // A model file of another kind is no definition of this one either.
    if (number == 0 || type != kind_node) {
        not_a_definition(kind);
        return nullptr;
    }
    // A definition that is already loaded is returned as it stands, without reading the file, so
    // one number does not get a second node.
    if (zor_node_rec* loaded = nod_find_node(number))
        return loaded;
    // Taken only outside batch, for UDAs and UDOTs, while versions are shown. The pre-read by
    // number is ended at once and its path is not used further: the definition is still read from
    // file.path(). If it fails, the load ends.
    if (!fut_batch && kind != Basic_ud_kind::udv && glob_type_locator().get_show_versions()) {
        // The locator takes the place its table gives for the definition.
        Zor_dynstring by_number;
        if (!loc_preread_zor_blob(false, file_name, number, &by_number, kind_node))
            return nullptr;
        loc_postread_zor_blob(by_number, file_name, kind_node);
    }
    // Access is registered just for the read and removed before the result is tested, so a failed
    // read leaves no registration behind.
    loc_set_access(file_name, kind_node, nullptr, 0);
    zor_node_rec* node = read_file(kind, file.path());
    if (node != nullptr) {
        // The table links the node's number to the file name. Whether an entry existed makes no
        // difference here.
        zor_boolean existed = false;
        glob_ud_fil_tab().store(node->number, file_name, &existed);
    }
    loc_unset_access(file_name, kind_node, 0);
    if (node == nullptr) {
        mes_report_error(application(), 99, MES_WARNING, "%s  not loaded",
                         kind == Basic_ud_kind::uda ? "UDA" : kind == Basic_ud_kind::udot ? "UDO" : "UDV");
        return nullptr;
    }
    // Reached only with a loaded node, so a failed load never sets the symbolic name.
    loc_set_symb_name(file_name, kind_node, node);
    return node;
}
