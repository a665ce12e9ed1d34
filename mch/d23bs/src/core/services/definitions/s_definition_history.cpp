// A definition started over its saved files continues their histories: its
// new masters keep the histories those files had, so that saving them there
// is not refused as a stranger's. The journal keeps the history itself
// ("ud_master_history"), not the file's name: a replay over the same files
// saves over them as the run did, in a folder without them it writes them
// anew with the same history, and over files saved again since it is
// refused ("History mismatch") and leaves them as they are.

#include "d23bs_core/s_definition_history.h"

#include "basic_core/v_user_rec.h"

#include "dbm/dbm_journal.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "file_io/his_history.h"
#include "kex/kex_error.h"
#include "kex/kex_symbol.h"
#include "kex/kex_system_types.h"
#include "kex/kex_types.h"

#include <string>

namespace {

// ud_master_history (master, kind, history) as the journal writes it.
void journal_history(Zor_basket_rec* master, zor_node_rec* kind)
{
    Zor_object* owner = master->get_owner();
    Zor_dynstring scrambled;
    if (!dbm_protocol_on() || owner == nullptr || !glob_zor_history.get_old_history_encrypted(master, scrambled))
        return;
    owner->protocol_reference();
    const std::string history = Zor_history::decrypt(scrambled.content() != nullptr ? scrambled.content() : "");
    dbm_protocol_text(("ud_master_history (" + dbm_object_variable(owner) + ", ").c_str());
    dbm_protocol_quoted(dbm_node_name(kind));
    dbm_protocol_text(", ");
    dbm_protocol_quoted(history.c_str());
    dbm_protocol_text(")\n");
    dbm_protocol_end_statement();
}

void ud_master_history(Kex_symbol_rec*, Kex_symbol_rec* args, int count, Kex_symbol_rec*)
{
    Zor_object* owner = nullptr;
    const char* kind_name = count == 3 ? kex_get_string_readonly(args[1].deref()) : nullptr;
    const char* history = count == 3 ? kex_get_string_readonly(args[2].deref()) : nullptr;
    zor_node_rec* kind = kind_name != nullptr ? Zor_history::find_blob_type_by_name(kind_name, true) : nullptr;
    if (count == 3)
        kex_read_object(args[0].deref(), &owner, &kex_zor_object_type);
    Zor_basket_rec* master = owner != nullptr && owner->get_flag(flag_user_type) ? owner->get_user_rec() : nullptr;
    // Only a definition's master: any other model keeps the history its
    // own file gave it. (The kept history is keyed by the basket itself.)
    const auto* content = dynamic_cast<const Basic_user_rec*>(master);
    if (content == nullptr || !content->user_def_basket)
        master = nullptr;
    if (master == nullptr || kind == nullptr || history == nullptr) {
        kex_command_error("ERROR: KEX function 'ud_master_history':\n       Syntax: ud_master_history "
                          "(Zor_object:definition master, string:file kind, string:history)",
                          999);
        return;
    }
    glob_zor_history.keep_history_text(master, kind, "", history);
    journal_history(master, kind);
}

const kex_func_rec definition_history_functions[] = {
    {"ud_master_history", ud_master_history},
    {nullptr, nullptr},
};

Kex_function_table definition_history_table("d23bs definition history", definition_history_functions);

}  // namespace

void d23bs_continue_file_history(Zor_basket_rec* master, zor_node_rec* kind, const char* file)
{
    if (master == nullptr || kind == nullptr || file == nullptr || *file == 0)
        return;
    glob_zor_history.remove_history(master);
    glob_zor_history.store_history_if_needed(master, kind, file, 0);
    journal_history(master, kind);
}
