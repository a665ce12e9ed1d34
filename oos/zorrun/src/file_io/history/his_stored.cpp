// The history at save and load: the kept histories of the loaded models and
// the guard that refuses to overwrite a file whose history does not match.

#include "file_io/his_history.h"

#include "file_io/fil_hooks.h"
#include "file_io/loc_blob.h"
#include "locator/loc_file.h"
#include "file_io/loc_symb_name.h"
#include "file_io/loc_type_locator.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_basic_nodes.h"
#include "dbm/dbm_models.h"
#include "dbm/dbm_optional.h"
#include "dbm/zor_action.h"
#include "dbm/zor_application.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "dbm/zor_value.h"
#include "kex/kex_symbol.h"
#include "runtime/fut.h"
#include "runtime/mes.h"
#include "runtime/mes_print.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {
// Gives the form in which file names are compared. A null or empty name gives an empty string, and
// a name that cannot be normalized is used as it stands.
Zor_dynstring normalized(const char* name)
{
    Zor_dynstring result;
    if (name == nullptr || *name == 0)
        return result;
    if (!fut_normalize_dirname(Zor_dynstring(name), &result, false))
        result = name;
    return result;
}

bool lockable(const zor_node_rec* type)
{
    return glob_type_locator().is_lockable_type(type);
}

// Adds no separator of its own, so two lists that differ only in where the text is split compare
// as equal.
std::string joined(const Zor_string_list& list)
{
    std::string text;
    for (int i = 0; i < list.number(); ++i)
        text += list.string(i);
    return text;
}
}  // namespace

// Resetting first means that a null argument leaves its field empty here, whereas in
// update_history it keeps the old value.
void Zor_history::init_history(const char* source, const char* destination, const char* comment_text,
                               const void* user_record)
{
    reset();
    update_history(source, destination, comment_text, user_record);
}

// Null means "keep" for the three texts, while an empty string clears the field. The user record
// has no such rule: it is overwritten even with null, so a caller that changes only the comment
// must pass it again.
void Zor_history::update_history(const char* source, const char* destination, const char* comment_text,
                                 const void* user_record)
{
    if (source != nullptr)
        model_src = source;
    if (destination != nullptr)
        model_dest = destination;
    if (comment_text != nullptr)
        comment = comment_text;
    user_or_node = user_record;
}

// Clears the description of the current save only. The histories kept in stored_ and loaded_ stay,
// as does user_or_node, which the next update_history overwrites.
void Zor_history::reset()
{
    history.make_empty();
    model_src = "";
    model_dest = "";
    comment = "";
}

// Tells whether file_name is the destination noted for the current save. Both noted names are
// normalized in place, so the call changes the object; an empty name matches nothing.
zor_boolean Zor_history::check(const char* file_name)
{
    const Zor_dynstring file = normalized(file_name);
    model_dest = normalized(model_dest);
    model_src = normalized(model_src);
    return !file.is_empty() && model_dest == file;
}

// Leaves the text untouched when the value is no file-name value, so the caller must give it a
// starting content.
void Zor_history::sym_to_string(Zor_value* value, Zor_dynstring& text)
{
    if (loc_is_symbolic_name(value))
        text = loc_symbolic_name_text(value);
}

namespace {
// The text a value holds: the full name of a file-name value, else its
// script form when that is a string.
Zor_dynstring value_text(Zor_value* value)
{
    Zor_dynstring text;
    if (value == nullptr)
        return text;
    if (loc_is_symbolic_name(value))
        return loc_symbolic_name_text(value);
    Kex_symbol_rec cell;
    value->WRITE_TO_SYMBOL(&cell, &dbm_read_write_for_dialog);
    kex_read_string(&cell, text);
    return text;
}

// Writes through the same symbol form and dialog settings that value_text reads with, so that a
// text set here can be read back there.
void set_value_text(Zor_value* value, const char* text)
{
    if (value == nullptr)
        return;
    Kex_symbol_rec cell;
    cell.set_string(text);
    value->READ_FROM_SYMBOL(&cell, &dbm_read_write_for_dialog);
}

// The first object a reference value names.
void take_first(Zor_object** object, void* data)
{
    auto* first = static_cast<Zor_object**>(data);
    if (*first == nullptr && object != nullptr)
        *first = *object;
}
}  // namespace

// The answer is null when the value is null or refers to no object, so callers have to test it.
Zor_object* Fil_basic_interface::referenced_model(Zor_value* value)
{
    Zor_object* first = nullptr;
    if (value != nullptr)
        value->FIND_OBJECT(take_first, &first);
    return first;
}

// Collects source, destination, user record and comment for a save action before the save runs.
// The result is false for an action that is not one of the four, and also when the comment is not
// given; in the second case the other fields have been filled all the same.
zor_boolean Zor_history::input_history(Zor_action* save_action)
{
    // The two tables run in parallel: the index found in actions picks the parameter that names
    // the saved thing. Indices 0 and 1 are layers and models, 2 and 3 user definitions, and the
    // test on which < 2 below depends on that order.
    static const char* const actions[] = {"layer_save_external", "model_save", "udo_save", "uda_save"};
    static const char* const saved_pars[] = {"layer", "model", "name", "name"};
    zor_node_rec* node = save_action != nullptr ? save_action->get_node() : nullptr;
    int which = -1;
    // A null action gives a null node and skips the loop, so it ends in the same error as an
    // unknown action.
    for (int i = 0; i < 4 && node != nullptr; ++i)
        if (dbm_basic_action_node(actions[i]) == node)
            which = i;
    if (which < 0) {
        mes_printf("wrong action node in Zor_history::input_history()\n");
        mes_flush();
        return false;
    }
    // Walks the action's parameter list by its right links and answers null when no parameter has
    // that name.
    auto par_of = [&](const char* name) -> zor_node_rec* {
        for (zor_node_rec* p = cdl_get_pars_of_action(node); p != nullptr; p = p->right)
            if (p->name != nullptr && std::strcmp(p->name, name) == 0)
                return p;
        return nullptr;
    };
    Fil_basic_interface& basic = fil_basic();
    zor_boolean found = false;
    Zor_value* saved_value = save_action->select_value_par(par_of(saved_pars[which]), found);
    Zor_dynstring source;
    const void* user_record = nullptr;
    if (which < 2) {
        // A model or a layer: its user record keeps the name it came from.
        Zor_object* saved = basic.referenced_model(saved_value);
        // Without a user record the source stays empty, and the destination can then come only
        // from the action's file name.
        if (saved != nullptr && saved->get_user_rec() != nullptr) {
            source = saved->get_user_rec()->file_name;
            user_record = saved->get_user_rec();
        }
    } else {
        // A user-defined object or action: its definition record keeps the
        // file name and the model it was defined in.
        zor_node_rec* definition = basic.referenced_definition(saved_value);
        auto* record = definition != nullptr ? static_cast<Zor_user_definition_rec*>(
                                                   dbm_get_info_from_node(definition, glob_udot_or_uda_info_id))
                                             : nullptr;
        // Only a null answer from definition_file falls back to the basket's file name; an empty
        // one is taken as it is.
        if (record != nullptr && record->basket != nullptr) {
            const char* file = basic.definition_file(definition);
            source = file != nullptr ? file : record->basket->file_name.content();
            Zor_object* owner = record->basket->get_owner();
            // The histories are kept under the address of a record. The owner's user record is
            // preferred, and the basket itself stands in when there is no owner or the owner has
            // none.
            user_record = owner != nullptr && owner->get_user_rec() != nullptr ? owner->get_user_rec() : record->basket;
        }
    }
    Zor_dynstring destination;
    sym_to_string(save_action->select_value_par(par_of("fname"), found), destination);
    Zor_dynstring directory, base;
    fut_get_dirname_basename(destination, &directory, &base);
    // A path without a base name, such as one that names just a directory, does not count as a
    // destination.
    if (base.is_empty())
        destination = "";
    if (!source.is_empty())
        destination = source;
    // The comment is passed as null here and added by the update_history call at the end, once it
    // has been asked for.
    init_history(source, destination, nullptr, user_record);

    zor_node_rec* comment_par = par_of("comment");
    Zor_key key;
    Zor_value* comment_value = save_action->access_value_par(comment_par, key, found);
    Zor_dynstring text = value_text(comment_value);
    zor_boolean result = true;
    // When the comment parameter is set as optional for this model, no question is put and the
    // value's present text is used.
    if (!dbm_optional_set_for_model(comment_par, save_action->get_model())) {
        // Cancelling empties the comment, in the action's value too, and makes the result false.
        // The batch display has no one to ask and also answers false, so a save without a dialog
        // gets true only by way of the optional setting above.
        if (!fil_display().ask_comment(&text)) {
            text = "";
            result = false;
        }
        set_value_text(comment_value, text);
    }
    // access_value_par fills the key; if it names a parameter, the changed value has to be handed
    // back to the action.
    if (key.par != nullptr)
        save_action->update_value_par(key);
    // The two nulls keep the source and destination set by init_history.
    update_history(nullptr, nullptr, text, user_record);
    return result;
}

// Decides whether a save to destination may go on, and notes the save in this object if it may.
// The tests run from cheap and certain to costly, and a later one relies on what the earlier ones
// settled: the file type, for example, is asked only for a destination that passed both access
// checks.
zor_boolean Zor_history::check_and_update_history(const void* user_record, const char* source,
                                                  const char* destination, const char* comment_text,
                                                  zor_node_rec* type, const char* message)
{
    // Without a destination, or for a type that has neither a history nor locking, the save passes
    // and nothing is noted.
    if (destination == nullptr || *destination == 0 || (!is_history_type(type) && !lockable(type)))
        return true;
    const Zor_dynstring dest = normalized(destination);
    const Zor_dynstring src = source != nullptr && *source != 0 ? normalized(source) : Zor_dynstring();
    Fil_basic_interface& basic = fil_basic();
    // Saving a model back to its own file first needs the consent of the reservation service,
    // which reports its own messages; a refusal ends the check before any histories are read.
    if (lockable(type) && !src.is_empty() && src == dest && !basic.may_write(dest))
        return false;
    zor_boolean result = true;
    // Even the model's own file is compared, because it may have been saved from elsewhere since
    // it was loaded. Types without a history have nothing to compare and pass.
    if (src == dest) {
        result = is_history_type(type) ? compare_histories(user_record, dest, message) : true;
    } else if (!lockable(type)) {
        // A type that is not locked may go to another file without any comparison.
        result = true;
    } else if (!loc_check_file_access(dest, 'e', false)) {
        result = true;
    } else if (!loc_check_file_access(dest, 'w', true)) {
        result = false;
    } else if (glob_type_locator().get_file_type(dest) == nullptr) {
        // The locator knows no type for this file, so there is no history to compare and the user
        // decides about overwriting it.
        result = check_overwrite_non_zormodels(dest);
    } else if (basic.reserved_by_this_run(dest)) {
        // The message shows the name as the caller gave it, not the normalized one.
        loc_report_message(nullptr, 274, MES_ERROR,
                           "You want to save the file with the name %s.\nThis is not possible because you have "
                           "already \nopened this file for write access in this session.\n",
                           destination);
        result = false;
    } else {
        // When the file is reserved by no one or by the current user, the histories decide. When
        // someone else holds it, is_reserved has the last word and no histories are compared.
        const Zor_dynstring holder = basic.reservation_user(dest);
        if (holder.is_empty() || holder == fut_getlogin())
            result = compare_histories(user_record, dest, message);
        else
            result = !glob_type_locator().is_reserved(dest, fut_getlogin(), nullptr);
    }
    // A refused save leaves the noted source and destination as they were, and so does a passed
    // save of a type that is only lockable.
    if (result && is_history_type(type))
        update_history(src, dest, comment_text, user_record);
    return result;
}

// Compares the history kept since the load with the one now in the file. They must be equal as a
// whole: a file whose history has grown by a single entry is a mismatch, since saving would drop
// that entry. No user record, or no file, means nothing can be lost and gives true.
zor_boolean Zor_history::compare_histories(const void* user_record, const char* file_name, const char* message)
{
    if (user_record == nullptr || !loc_check_file_access(file_name, 'e', false))
        return true;
    Zor_string_list old_list, new_list;
    get_old_history(user_record, old_list);
    extract_history_string(file_name, new_list, 0);
    const std::string old_text = joined(old_list);
    const std::string new_text = joined(new_list);
    // Two empty histories match, but an empty one against a filled one does not.
    if ((old_text.empty() && new_text.empty()) || old_text == new_text)
        return true;
    // The shortened tails serve the message only; the comparison above used the full texts.
    Zor_dynstring old_tail, new_tail;
    compose_history_tail(old_list, old_tail);
    compose_history_tail(new_list, new_tail);
    std::string text = mes_translate_message(nullptr, 275, MES_ERROR,
                                             "File %s\nis not a predecessor of the model you want to save now.\n\n",
                                             file_name);
    text += mes_translate_message(nullptr, 249, MES_ERROR,
                                  "This is the history of the loaded model you want to save now:\n%s\n", old_tail);
    text += mes_translate_message(nullptr, 250, MES_ERROR,
                                  "\nThis is the history of the file you want to save now:\n%s\n", new_tail);
    // A text from the caller replaces the standard closing advice and is not added to it.
    if (message != nullptr)
        text += message;
    else
        text += mes_translate_message(nullptr, 251, MES_ERROR,
                                      "\nCannot save the file with this name. Try with 'save_as', if possible for "
                                      "this file type.\n");
    // The collected text goes in as an argument and not as the format, because a percent sign in a
    // history or file name would otherwise be read as a conversion.
    loc_report_long_message(nullptr, 247, MES_ERROR, "\nHistory mismatch\n________________\n\n%s", text.c_str());
    return false;
}

zor_boolean Zor_history::check_overwrite_non_zormodels(const char* file_name)
{
    Fil_display_interface& display = fil_display();
    // A batch run asks no one, whatever is installed.
    const zor_boolean result =
        fut_batch ? display.Fil_display_interface::ask_overwrite(file_name, nullptr)
                  : display.ask_overwrite(file_name, mes_translate_message(nullptr, 18, MES_QUESTION,
                                                                           "File %s\nalready exists, but is no Tarsel "
                                                                           "model.\n\nOverwrite?\n[     Yes     ] [      "
                                                                           "No      ]",
                                                                           file_name));
    // The reservation record is cleared whatever the answer was.
    fil_basic().clear_reservation(file_name);
    return result;
}

// Appends to out without clearing it, so a caller can put its own text in front.
void Zor_history::compose_mismatch_string(const char* old_text, const char* new_text, Zor_dynstring& out)
{
    const char* old_shown = old_text != nullptr && *old_text != 0
                                ? old_text
                                : mes_translate_message(nullptr, 252, MES_ERROR, "(empty - no file history yet)");
    // The copy is taken before the next translation call, because old_shown may point to that
    // function's own result.
    Zor_dynstring first(old_shown);
    out += mes_translate_message(nullptr, 249, MES_ERROR,
                                 "This is the history of the loaded model you want to save now:\n%s\n", first);
    out += mes_translate_message(nullptr, 250, MES_ERROR, "\nThis is the history of the file you want to save now:\n%s\n",
                                 new_text);
    out += mes_translate_message(nullptr, 256, MES_ERROR, "\nDanger of unintended overwriting.\n");
}

// Keeps the history a file had when it was loaded, under the user record's address. Types without
// a history of their own go to the variant that asks the applications.
void Zor_history::store_history_if_needed(const void* user_record, zor_node_rec* type, const char* file_name,
                                          uint32_t flag)
{
    if (user_record == nullptr)
        return;
    if (!is_history_type(type)) {
        store_application_specific_history_if_needed(user_record, type, file_name, flag);
        return;
    }
    // The first load wins. A second call must not replace the kept history, or a change made to
    // the file in between would no longer show up in compare_histories; update_stored_history is
    // the way to replace it.
    if (stored_.count(user_record) != 0)
        return;
    stored_history_rec record;
    record.user = user_record;
    record.type = type;
    record.file_name = file_name != nullptr ? file_name : "";
    record.flag = flag;
    extract_history_string_encrypted(file_name, record.history);
    // The two maps start out equal and then part: update_stored_history changes stored_ alone, so
    // loaded_ goes on describing the version that was loaded.
    stored_[user_record] = record;
    loaded_[user_record] = record;
    Zor_history_entry check;
    get_last_loaded_version(user_record, &check);
}

// Takes the history as text instead of reading it from a file, and replaces what both maps held
// for this record. For a null record or a type without a history it does nothing, and an older
// entry stays.
void Zor_history::keep_history_text(const void* user_record, zor_node_rec* type, const char* file_name,
                                    const std::string& history_text)
{
    if (user_record == nullptr || !is_history_type(type))
        return;
    remove_history(user_record);
    stored_history_rec record;
    record.user = user_record;
    record.type = type;
    record.file_name = file_name != nullptr ? file_name : "";
    // Encrypted because get_old_history and get_last_loaded_version decrypt what they find in the
    // maps.
    record.history = encrypt(history_text).c_str();
    stored_[user_record] = record;
    loaded_[user_record] = record;
}

// Keeps the applications' answer as plain text and in stored_ only. As loaded_ gets no entry,
// get_last_loaded_version has nothing to find for such a record. If no application answers,
// nothing is kept and a later call asks again.
void Zor_history::store_application_specific_history_if_needed(const void* user_record, zor_node_rec* type,
                                                               const char* file_name, uint32_t flag)
{
    if (user_record == nullptr || stored_.count(user_record) != 0)
        return;
    Zor_dynstring text;
    if (!extract_application_specific_histories(file_name, text))
        return;
    stored_history_rec record;
    record.user = user_record;
    record.type = type;
    record.file_name = file_name != nullptr ? file_name : "";
    record.flag = flag;
    record.history = text;
    stored_[user_record] = record;
}

// Rereads the history from the file and replaces the kept one, making an entry if there was none.
// An empty file name means the record no longer has a file, and its entries are dropped from both
// maps.
void Zor_history::update_stored_history(const void* user_record, zor_node_rec* type, const char* file_name,
                                        uint32_t flag)
{
    if (user_record == nullptr)
        return;
    if (file_name == nullptr || *file_name == 0) {
        remove_history(user_record);
        return;
    }
    stored_history_rec& record = stored_[user_record];
    record.user = user_record;
    record.type = type;
    record.file_name = file_name;
    record.flag = flag;
    extract_history_string_encrypted(file_name, record.history);
}

// Unlike update_stored_history, a missing file name does not remove the entry: with null the
// extraction empties the history and the entry stays.
void Zor_history::update_application_specific_stored_history(const void* user_record, zor_node_rec* type,
                                                             const char* file_name, uint32_t flag)
{
    if (user_record == nullptr)
        return;
    stored_history_rec& record = stored_[user_record];
    record.user = user_record;
    record.type = type;
    record.file_name = file_name != nullptr ? file_name : "";
    record.flag = flag;
    extract_application_specific_histories(file_name, record.history);
}

// The key is a bare address, so an entry left behind would answer for another record placed there
// later. Both maps are cleared together for that reason.
void Zor_history::remove_history(const void* user_record)
{
    stored_.erase(user_record);
    loaded_.erase(user_record);
}

void Zor_history::remove_all_histories()
{
    stored_.clear();
    loaded_.clear();
}

// Says only that an entry exists; its history may be empty.
zor_boolean Zor_history::is_history_stored(const void* user_record) const
{
    return stored_.count(user_record) != 0;
}

// Splits the decrypted history at '|' and drops the header versions. False means no entry, an
// empty history, or nothing left after the header versions; the list is empty in these cases.
zor_boolean Zor_history::get_old_history(const void* user_record, Zor_string_list& list) const
{
    list.make_empty();
    auto it = stored_.find(user_record);
    if (it == stored_.end() || it->second.history.is_empty())
        return false;
    list.init(decrypt(it->second.history.content()).c_str(), '|');
    remove_header_versions(list);
    return !list.is_empty();
}

zor_boolean Zor_history::get_old_history(const void* user_record, Zor_dynstring& text) const
{
    Zor_string_list list;
    const zor_boolean ok = get_old_history(user_record, list);
    text = joined(list).c_str();
    return ok;
}

// Hands out the text just as it is kept. On false the caller's text is left untouched, while an
// entry with an empty history gives true.
zor_boolean Zor_history::get_old_history_encrypted(const void* user_record, Zor_dynstring& text) const
{
    auto it = stored_.find(user_record);
    if (it == stored_.end())
        return false;
    text = it->second.history;
    return true;
}

// The kept text is plain for these types, so the function for encrypted histories can pass it on
// unchanged. Clearing first makes a missing entry read as an empty text.
zor_boolean Zor_history::get_old_application_specific_history(const void* user_record, Zor_dynstring& text) const
{
    text = "";
    return get_old_history_encrypted(user_record, text);
}

// Puts the file name to the applications one after another and joins the answers in the order of
// the application array. False means that none answered.
zor_boolean Zor_history::extract_application_specific_histories(const char* file_name, Zor_dynstring& out)
{
    out = "";
    zor_node_rec* node = dbm_basic_action_node("sho_history");
    if (node == nullptr || file_name == nullptr)
        return false;
    bool answered = false;
    Zor_applic_array& apps = glob_applic_array();
    for (int i = 0; i < apps.count(); ++i) {
        // The string carries the question in and the answer out: an application that has a history
        // for the file replaces the name with it, and an unchanged name means no answer. A fresh
        // copy per round keeps one answer from becoming the next question.
        Zor_dynstring work(file_name);
        apps[i]->handle_node_event(node, &work);
        if (work != file_name) {
            out += work;
            answered = true;
        }
    }
    return answered;
}

// The same comparison as compare_histories, but without a message and with the two histories
// handed back. A missing file counts as unchanged.
zor_boolean Zor_history::has_history_changed(const void* user_record, const char* file_name, zor_node_rec* type,
                                             Zor_dynstring* old_text, Zor_dynstring* new_text)
{
    if (user_record == nullptr || file_name == nullptr || *file_name == 0 || !loc_check_file_access(file_name, 'e', false))
        return false;
    if (!is_history_type(type))
        return has_application_specific_history_changed(user_record, file_name, old_text, new_text);
    Zor_string_list old_list, new_list;
    get_old_history(user_record, old_list);
    extract_history_string(file_name, new_list, 0);
    const std::string a = joined(old_list), b = joined(new_list);
    // The caller's texts are written only when there is a history, so they should be empty before
    // the call.
    if (old_text != nullptr && !old_list.is_empty())
        *old_text = old_list.buffer();
    if (new_text != nullptr && !new_list.is_empty())
        *new_text = new_list.buffer();
    return (!a.empty() || !b.empty()) && a != b;
}

// Both texts are written here even when empty, unlike in has_history_changed, and an unequal pair
// counts as changed even if one side has no history at all.
zor_boolean Zor_history::has_application_specific_history_changed(const void* user_record, const char* file_name,
                                                                  Zor_dynstring* old_text, Zor_dynstring* new_text)
{
    if (user_record == nullptr || file_name == nullptr || *file_name == 0)
        return false;
    Zor_dynstring a, b;
    get_old_application_specific_history(user_record, a);
    Zor_dynstring name(file_name);
    fut_extend_filename(name);
    extract_application_specific_histories(name, b);
    if (old_text != nullptr)
        *old_text = a;
    if (new_text != nullptr)
        *new_text = b;
    return a != b;
}

// Answers from loaded_, not stored_, so updates after a save do not show here. The entry is reset
// before the lookup and stays blank when nothing was kept.
void Zor_history::get_last_loaded_version(const void* user_record, Zor_history_entry* entry) const
{
    if (entry == nullptr)
        return;
    entry->reset();
    if (user_record == nullptr)
        return;
    auto it = loaded_.find(user_record);
    if (it == loaded_.end()) {
        mes_printf("ERROR: Zor_history::get_last_loaded_version - version never loaded??\n");
        mes_flush();
        return;
    }
    const Zor_string_list list(decrypt(it->second.history.content()).c_str(), '|');
    // The wanted string is the third from the end: with five strings it is index 2. Lists of three
    // or fewer leave the entry blank.
    if (list.number() > 3)
        entry->set(list.string(list.number() - 3));
}

// The caller owns the file and gives it to delete_tmpfile when done; null means that none could be
// made.
Zor_file* Zor_history::create_tmpfile()
{
    // The file comes open on the descriptor that made it.
    Zor_dynstring directory;
    fut_get_temp_dir(&directory);
    Zor_dynstring name;
    const int fd = fut_open_temp_file(directory, "", &name);
    if (fd < 0) {
        mes_printf("ERROR: Zor_history::create_tmpfile - no temporary file can be made in %s.\n", directory.content());
        mes_flush();
        return nullptr;
    }
    auto* file = new Zor_file(name);
    // Hands the open descriptor over to the file object, so the file need not be opened a second
    // time by name.
    file->Adopt(fd);
    return file;
}

// Removes the file from disk first, since that needs the object that is deleted next. Null is
// accepted, so a failed create_tmpfile needs no test here.
void Zor_history::delete_tmpfile(Zor_file* file)
{
    if (file == nullptr)
        return;
    file->Remove();
    delete file;
}
