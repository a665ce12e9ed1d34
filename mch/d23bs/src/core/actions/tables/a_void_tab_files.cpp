// The table commands that move tables between the model and files:
// "tab_sync" reads every external table again, "tab_import" makes an
// internal table from a table file and "tab_export" writes a table (a
// database table through its server) to a file.

#include "actions/tables/s_tab_command_steps.h"

#include "d23bs_core/d23bs_classes_actions_table.h"
#include "d23bs_core/o_tab.h"
#include "d23bs_core/s_application.h"
#include "d23bs_core/s_refresh.h"
#include "d23bs_core/s_tables.h"
#include "d23bs_schema/d23bs_nodes_objects.h"
#include "d23bs_schema/d23bs_nodes_enums.h"
#include "d23bs_schema/d23bs_nodes_actions_table.h"
#include "d23bs_values/s_db_tables.h"
#include "d23bs_values/s_table_file.h"

#include "basic_records/v_filename.h"
#include "dbm/dbm_modes.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_par.h"
#include "file_io/loc_blob.h"
#include "runtime/fut.h"
#include "runtime/mes.h"
#include "runtime/mes_print.h"

#include <memory>
#include <string>

namespace {

// Moves table data between the model and the outside in three ways, with two helpers that fetch a
// file-name parameter and turn it into a path string. Synchronising only marks outside tables
// unevaluated and leaves the reading to one model update. Importing fills a local record from the
// file and hands it to the shared step that makes an internal table. Exporting branches on the
// storage type: a database table arrives as a finished image from its server, while another table
// is copied and written under an entry of the location table. Each failure after the parameters
// are fetched ends in ok being false.
zor_node_rec* table_kind() { return &n_d23bs_zor_blob_type_enum_table; }

Basic_filename* file_par(const Zor_action* action, zor_node_rec* node)
{
    // The flag is not passed on: a missing value and a value of another type both show up as a
    // null pointer, which callers must allow for.
    zor_boolean found = false;
    return dynamic_cast<Basic_filename*>(action->select_value_par(node, found));
}

// A missing name becomes an empty path, so callers need only the one test for an empty string.
std::string extended(const Basic_filename* name) { return name != nullptr ? name->get_extended_name().content() : ""; }

}  // namespace

// ---- tab_sync ---------------------------------------------------------------------------------------

void D23bs_tab_sync::EXECUTE(zor_boolean& ok)
{
    if (!ok)
        return;
    for (Zor_object* object : d23bs_collect_objects_of_type(&n_d23bs_tab, false)) {
        const D23bs_table_rec* table = d23bs_table_of_object(object);
        // An object without a record counts as internal and is left alone, since an internal table
        // has no outside source to read again.
        const uint8_t kind = table != nullptr ? table->get_storage_type() : D23bs_table_rec::intern_storage;
        if (kind == D23bs_table_rec::extern_storage || kind == D23bs_table_rec::marked_storage ||
            D23bs_table_rec::is_database(kind))
            object->uneval(true);
    }
    // Runs once after the loop, when every outside table is already marked, so tables are not
    // brought up to date one by one.
    d23bs_update_model();
}

// ---- tab_import ---------------------------------------------------------------------------------------

void D23bs_tab_import_filenm::PRE_ACTION(Zor_action*, const Dbm_reason* reason)
{
    // Only the dialog presets the extension; for other reasons a stored name stays as it is.
    if (auto* name = dynamic_cast<Basic_filename*>(get_value()); name != nullptr && reason == &dbm_pre_or_post_for_dialog)
        name->file_ext() = "tab";
}

void D23bs_tab_import_filenm::POST_ACTION(Zor_action*, const Dbm_reason*) { (void)is_set(); }

void D23bs_tab_import::EXECUTE(zor_boolean& ok)
{
    Basic_filename* name = file_par(this, &n_d23bs_tab_import_filenm);
    if (!ok)
        return;
    // The empty-path test below also covers a null name, which is why name can be dereferenced at
    // the end without a test of its own.
    const std::string path = extended(name);
    if (path.empty()) {
        ok = false;
        return;
    }
    D23bs_table_rec table;
    table.set_tabname(path.c_str());
    std::vector<table_reference> references;
    std::string fault;
    // Answers up to 2 still count as read: 2 goes on to make the table, 3 reports the fault and
    // stops.
    if (table.read_table_file(&references, &fault) > 2) {
        d23bs_report_table_not_read(path.c_str(), fault);
        ok = false;
        return;
    }
    // References do not stop the import. The warning names just the first one, even when several
    // were found, and the table is still made.
    if (!references.empty())
        mes_report_error(
            d23bs_application(), 78, MES_WARNING,
            "!!!  P A N I C  !!!\nThe table you tried to import contains references to other tables - those were not "
            "imported!!\nOnly one table level could be imported. Subtable '%s' was not imported!!\nPlease edit the "
            "table object created by this action in order to keep your data consistent!!\nOtherwise you risk data "
            "loss!!",
            references.front().path.c_str());
    ok = d23bs_make_internal_table(dbm_get_active_basket(), table, name->file_name().content()) != nullptr;
}

// ---- tab_export ---------------------------------------------------------------------------------------

void D23bs_tab_export_filenm::PRE_ACTION(Zor_action* action, const Dbm_reason*)
{
    d23bs_prepare_table_file_name(action, get_value(), true);
}

namespace {

bool export_database_table(const D23bs_table_rec& table, const std::string& path)
{
    if (!d23bs_connect_table_database(table))
        return false;
    // The whole image is held in memory and the file is written only after the server has answered
    // 1, so a refused export leaves an existing file untouched.
    std::string image;
    if (d23bs_export_database_table(table, &image) != 1) {
        mes_report_error(d23bs_application(), 81, MES_WARNING,
                         "Requested table in database can't be exported from RDBMS.\nNo permission in database or "
                         "empty table or table does no longer exist");
        return false;
    }
    if (!fut_write_file(path.c_str(), image.data(), static_cast<int32_t>(image.size()))) {
        mes_report_error(d23bs_application(), 80, MES_WARNING,
                         "Requested file can't be opened for write access.\nWrong path or no permissions");
        return false;
    }
    mes_printf("database table written on file %s\n", path.c_str());
    return true;
}

// The table written as a table file under the path's name, the file
// reserved in the location table while it is written. A copy is written:
// the table keeps its own name, storage kind and id.
bool export_table(const D23bs_table_rec& table, const std::string& path)
{
    D23bs_table_rec copy(table);
    copy.set_tabname(path.c_str());
    copy.set_storage_type(D23bs_table_rec::extern_storage);
    // Taken from the copy after its name and storage kind are set, so the header is made from the
    // record that is written and not from the caller's.
    const std::string header = d23bs_udt_header(&copy);
    Zor_value* located = nullptr;
    loc_string_to_symb_name(&located, path.c_str(), table_kind());
    // Owns the located value through every return below. The value may stay null; then the
    // location-table steps are skipped and the file is still written.
    std::unique_ptr<Zor_value> held(located);
    if (located != nullptr)
        loc_set_access(located, table_kind(), nullptr, 1);
    const int answer = copy.write_table_file(header.empty() ? nullptr : header.c_str(), path.c_str());
    // Access is given back before the answer is looked at, so the failure path and the success
    // path both leave with it released.
    if (located != nullptr)
        loc_unset_access(located, table_kind(), 1);
    if (answer != 0) {
        // Answer 2 is reported with the target path, other failures with the table's own name, or
        // with empty text if it has none.
        d23bs_report_table_not_written(answer == 2 ? path.c_str() : table.get_tabname() != nullptr ? table.get_tabname() : "",
                                       answer);
        // A failed write ends the reservation with the uncheckout call, a successful one with the
        // checkin call below; exactly one of them runs for a located file.
        if (located != nullptr)
            loc_uncheckout_zor_blob(path.c_str(), located, table_kind());
        return false;
    }
    if (located != nullptr)
        loc_checkin_zor_blob(path.c_str(), located, table_kind());
    mes_printf("table written on file %s\n", path.c_str());
    return true;
}

}  // namespace

void D23bs_tab_export::EXECUTE(zor_boolean& ok)
{
    Basic_filename* name = file_par(this, &n_d23bs_tab_export_filenm);
    Zor_object* object = select_obj_par(&n_d23bs_tab_export_table);
    if (!ok)
        return;
    D23bs_table_rec* table = d23bs_table_of_object(object);
    const std::string path = extended(name);
    if (table == nullptr || path.empty()) {
        ok = false;
        return;
    }
    // The storage type decides who supplies the contents: the server for a database table, the
    // record itself for the others.
    ok = D23bs_table_rec::is_database(table->get_storage_type()) ? export_database_table(*table, path)
                                                                 : export_table(*table, path);
}

// The imported table is in the journal by its own statement, with its
// contents: a replay needs no file.
void D23bs_tab_import::protocol_create() {}
