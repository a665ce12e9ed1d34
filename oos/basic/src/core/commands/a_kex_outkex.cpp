// The command that runs a KEX program from a file. Its journal brackets
// the statements the program journals itself between a comment line
// before and one after, naming the file.

#include "basic_core/basic_classes_actions_input.h"
#include "basic_records/v_filename.h"
#include "basic_schema/basic_nodes_enums.h"
#include "basic_schema/basic_nodes_actions_input.h"

#include "dbm/dbm_journal.h"
#include "dbm/zor_action.h"
#include "dbm/zor_par.h"
#include "dbm/zor_value.h"
#include "file_io/loc_blob.h"
#include "kex/kex_program.h"
#include "runtime/mes.h"
#include "runtime/zor_dynstring.h"

#include <string>

namespace {

zor_node_rec* kex_kind()
{
    return &n_basic_zor_blob_type_enum_kex;
}

Zor_value* file_of(const Zor_action* action)
{
    zor_boolean found = false;
    return action->select_value_par(&n_basic_kex_outkex_file, found);
}

// The file's full name in double quotes, or the error text in their place.
std::string quoted_file(Zor_value* file)
{
    Zor_dynstring name;
    if (file == nullptr || !loc_symb_name_to_string(file, &name, kex_kind()))
        return "\" ERROR : file not found\n\"";
    return "\"" + std::string(name.content()) + "\"";
}

// While the program runs it is no system program, whoever started the
// command; the flag is as before afterwards.
class User_program_scope {
public:
    User_program_scope() : was_(kex_system_kex_active()) { kex_set_system_kex_active(false); }
    ~User_program_scope() { kex_set_system_kex_active(was_); }
    User_program_scope(const User_program_scope&) = delete;
    User_program_scope& operator=(const User_program_scope&) = delete;

private:
    zor_boolean was_;
};

}  // namespace

void Basic_kex_outkex_file::PRE_ACTION(Zor_action* /*action*/, const Dbm_reason* reason)
{
    if (reason != &dbm_pre_or_post_for_dialog)
        return;
    Zor_key key;
    Zor_value* value = access_value(key);
    if (value != nullptr) {
        loc_set_blob_extension(value, kex_kind(), false);
        loc_set_blob_io_reason(value, kex_kind(), &loc_reason_read);
        if (auto* file = dynamic_cast<Basic_filename*>(value))
            file->preview = true;
    }
    update_value(key);
}

void Basic_kex_outkex::EXECUTE(zor_boolean& ok)
{
    Zor_value* file = file_of(this);
    if (!ok)
        return;
    Zor_dynstring path;
    if (file == nullptr || !loc_preread_zor_blob(true, file, 0, &path, kex_kind())) {
        ok = false;
        return;
    }
    const char* argv[] = {path.content()};
    loc_set_access(file, kex_kind(), nullptr, 0);
    int status = 0;
    {
        User_program_scope scope;
        status = kex_kex(path, 1, argv);
    }
    if (status == -3) {
        mes_report_error(nullptr, 3, 1, "File  %s  cannot be opened for read access", path.content());
        ok = false;
    }
    loc_unset_access(file, kex_kind(), 0);
    loc_postread_zor_blob(path, file, kex_kind());
}

void Basic_kex_outkex::protocol_create()
{
    dbm_protocol_text(
        ("\n// Starting protocol of action : kex_outkex(" + quoted_file(file_of(this)) + ")\n").c_str());
}

void Basic_kex_outkex::POST_ACTION(const Dbm_reason* /*reason*/)
{
    if (first_exec_on())
        return;
    dbm_protocol_text(
        ("// End of protocol of action : kex_outkex(" + quoted_file(file_of(this)) + ")\n\n").c_str());
}

// The program's own statements are its journal; the command adds nothing
// when edited.
void Basic_kex_outkex::protocol_edit(Zor_object* /*object*/) {}
