/*
 * Keeps lists of file types, each pairing a description and extension with the action that handles
 * such a file and the parameter that receives its name. An entry fills in what it was not given:
 * the extension comes from the description, the action from an event sent to the applications, and
 * the parameter from a search of the action's parameters. create_action then wraps a file name as
 * a value or object and runs the action by one of two routes, depending on whether the remaining
 * parameters already have optional settings in the active model. The lists own copies of their
 * entries and match them by description. Two script functions at the end add and remove entries
 * through the system globals.
 */
#include "basic_records/v_filename_types.h"

#include "basic_records/s_value_display.h"
#include "basic_records/v_dynstring.h"
#include "basic_records/v_filename.h"
#include "basic_records/v_sys_globals.h"
#include "basic_schema/basic_nodes_values.h"
#include "basic_schema/basic_nodes_enums.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_models.h"
#include "dbm/dbm_nodelist.h"
#include "dbm/dbm_optional.h"
#include "dbm/zor_action.h"
#include "dbm/zor_application.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "kex/kex_error.h"
#include "kex/kex_symbol.h"
#include "kex/kex_system_types.h"
#include "kex/kex_types.h"
#include "runtime/mes_print.h"

#include <cstring>

namespace {
void say(const char* text)
{
    mes_printf("%s", text);
    mes_flush();
}

// Null both when no basket is active and when the active one yields no model.
Zor_basket_rec* active_model()
{
    Zor_basket_rec* active = dbm_get_active_basket();
    return active != nullptr ? active->get_model() : nullptr;
}

// The value nodes that hold file names, asked of the applications once.
zor_node_list_rec*& filename_nodes()
{
    // Handed out by reference so that find_par can pass its address to the event, which fills it
    // in.
    static zor_node_list_rec* nodes = nullptr;
    return nodes;
}
bool& filename_nodes_asked()
{
    // Kept apart from the list pointer, so that an answer of no nodes is remembered too and the
    // event is not sent again.
    static bool asked = false;
    return asked;
}

// Matches by node identity and looks at value parameters only; the first match in parameter order
// wins.
zor_node_rec* first_par_with_value(zor_node_rec* action, const zor_node_rec* value_node)
{
    for (zor_node_rec* p = cdl_get_pars_of_action(action); p != nullptr; p = p->right)
        if (p->typ == appl_ref_value_of_par && p->down == value_node)
            return p;
    return nullptr;
}
}  // namespace

// ---- entries ------------------------------------------------------------------------------------

file_type_entry::file_type_entry(const char* desc, const char* ext, zor_node_rec* action_node, zor_node_rec* par_node)
    : description(desc), extension(ext), action(action_node), par(par_node)
{
    // An extension given by the caller takes precedence over the one in the description.
    if (extension.is_empty())
        extension = file_ext_from_desc(description);
    if (extension.is_empty())
        say("ERROR: file_type_entry::file_type_entry - could not derive extension from file description.\n");
    // A parameter given by the caller is kept; the search runs only when there is an action to
    // search.
    if (action != nullptr && par == nullptr)
        find_par();
}

// Takes the text between the last dot and the closing bracket. For "STEP (*.stp)" the dot is at
// index 7 and the bracket at 11, so 11 - 7 - 1 = 3 characters give "stp". With several patterns
// the last one counts: "(*.stp *.step)" gives "step".
Zor_dynstring file_type_entry::file_ext_from_desc(const char* desc)
{
    if (desc == nullptr)
        return Zor_dynstring();
    // No dot, or a dot as the very first character, yields an empty result.
    const char* dot = std::strrchr(desc, '.');
    if (dot == nullptr || dot == desc)
        return Zor_dynstring();
    const char* close = std::strrchr(desc, ')');
    // A bracket before the dot does not end the extension: "Part (old) *.prt" runs to the end of
    // the string and gives "prt".
    const char* end = close != nullptr && close > dot ? close : desc + std::strlen(desc);
    return Zor_dynstring(dot + 1, static_cast<std::size_t>(end - dot - 1));
}

// Tries three sources in falling order of preference: a symbolic name value, a file name value,
// then any node the applications have declared to hold file names. par stays null if none fits.
void file_type_entry::find_par()
{
    if (par != nullptr || action == nullptr)
        return;
    par = first_par_with_value(action, &n_basic_symbolic_name);
    if (par == nullptr)
        par = first_par_with_value(action, &n_basic_filename);
    if (par != nullptr)
        return;
    if (!filename_nodes_asked()) {
        // Set before the event goes out, so the question is asked once per program run whatever
        // comes back.
        filename_nodes_asked() = true;
        glob_applic_array().send_node_event(&n_basic_basic_multi_purpos_filename_nodes, &filename_nodes());
    }
    // Unlike the first two searches this does not test the parameter type, so an object parameter
    // can be chosen here; create_action handles both kinds.
    for (zor_node_rec* p = cdl_get_pars_of_action(action); p != nullptr && par == nullptr; p = p->right)
        if (p->down != nullptr && dbm_node_in_nodelist(p->down, filename_nodes(), false))
            par = p;
}

// The entry itself is the event argument: a receiver reads the request from it and stores its
// answer in action. Success is therefore judged by action afterwards, not by a return value. An
// entry that already has an action returns at once and keeps its for_open.
zor_boolean file_type_entry::find_action(int open)
{
    if (action != nullptr)
        return true;
    if (description.is_empty()) {
        say("ERROR: wrong call of function file_type_entry::find_action.\n");
        return false;
    }
    // Must be set before the event is sent, because the entry carries it to the receivers.
    for_open = open;
    glob_applic_array().send_node_event(&n_basic_basic_multi_purpos_filename_action, this);
    if (action != nullptr && par == nullptr)
        find_par();
    return action != nullptr;
}

// True when each parameter other than par has an optional setting for the active model, so the
// file name is the only input still needed. One other parameter without a setting is enough for
// false.
zor_boolean file_type_entry::has_only_one_par() const
{
    if (action == nullptr || par == nullptr) {
        say("ERROR: wrong call of file_type_entry::has_only_one_par.\n");
        return true;
    }
    for (zor_node_rec* p = cdl_get_pars_of_action(action); p != nullptr; p = p->right)
        if (p != par && !dbm_optional_set_for_model(p, active_model()))
            return false;
    return true;
}

// The caller takes over the new value; create_action passes it on to the routine that runs the
// action, which deletes it.
Zor_value* file_type_entry::create_value_par(Zor_value* file_name) const
{
    if (par == nullptr || file_name == nullptr) {
        say("ERROR: wrong call of file_type_entry::create_value_par.\n");
        return nullptr;
    }
    // A symbolic name parameter is served with a file name value, since that is the node type that
    // can be copied from file_name.
    zor_node_rec* node = par->down == &n_basic_symbolic_name ? &n_basic_filename : par->down;
    Zor_value* value = dbm_new_value(node);
    if (value == nullptr)
        return nullptr;
    if (node == &n_basic_filename)
        value->COPY(file_name, 0);
    else
        mes_printf("ERROR: Basic_filename::create_value_par - not yet implemented: value_node:%s\n", dbm_node_name(node));
    return value;
}

Zor_object* file_type_entry::create_object_par(Zor_value* file_name) const
{
    // The cast gives null for a null pointer as well as for a value of another type, so the one
    // test below covers both.
    auto* name = dynamic_cast<Basic_filename*>(file_name);
    if (par == nullptr || name == nullptr || par->down == nullptr) {
        say("ERROR: wrong call of file_type_entry::create_object_par.\n");
        return nullptr;
    }
    Zor_basket_rec* model = active_model();
    Zor_object* object = model != nullptr ? dbm_create_object(model, par->down) : nullptr;
    if (object == nullptr)
        return nullptr;
    if (auto* text = dynamic_cast<Basic_dynstring*>(object->GET_OBJVAL(nullptr)))
        text->data = name->get_full_name();
    else
        say("ERROR: file_type_entry::create_object_par - only value type 'Basic_dynstring' implemented.\n");
    object->close(false, true);
    object->set_name("my_string");
    return object;
}

// Wraps the file name to suit the type of par, then picks the route. The checks here also satisfy
// the preconditions of both routes.
zor_boolean file_type_entry::create_action(Zor_value* file_name) const
{
    if (action == nullptr || par == nullptr || file_name == nullptr) {
        say("ERROR: wrong call of function file_type_entry::create_action.\n");
        return false;
    }
    Zor_value* value = nullptr;
    Zor_object* object = nullptr;
    if (par->typ == appl_ref_value_of_par)
        value = create_value_par(file_name);
    else if (par->typ == appl_ref_object_of_par)
        object = create_object_par(file_name);
    else {
        mes_printf("ERROR: file_type_entry::create_action - parameter type not yet implemented: %s typ:%d\n",
                   dbm_node_name(par), par->typ);
        return false;
    }
    // From here on exactly one of the two is set, and both routes use that to tell the cases
    // apart.
    if (value == nullptr && object == nullptr)
        return false;
    // If everything else is covered by optionals, the action can be built and closed directly.
    // Otherwise the file name is preset as an optional and the action is created through the value
    // display, with other parameters still open.
    return has_only_one_par() ? create_pseudo_interactive_action(value, object) : create_tmp_action(value, object);
}

// Builds the action, puts the file name into par and fills each other parameter from its optional
// setting, then closes it. The result is that of close_action, or false if no action could be
// made.
zor_boolean file_type_entry::create_pseudo_interactive_action(Zor_value* value, Zor_object* object) const
{
    if (action == nullptr || par == nullptr || (value == nullptr && object == nullptr)) {
        say("ERROR: wrong call of function file_type_entry::create_pseudo_interactive_action.\n");
        return false;
    }
    Zor_basket_rec* model = active_model();
    Zor_action* made = dbm_create_pseudo_interactive_action(model, action);
    zor_boolean result = false;
    if (made != nullptr) {
        for (Zor_par* p = made->get_pars(); p != nullptr; p = p->get_next()) {
            zor_node_rec* node = p->get_node();
            if (node == par) {
                if (p->is_valuepar() && value != nullptr) {
                    // The value is changed in place: access_value supplies the held value and a
                    // key, and the same key goes back to update_value after the copy.
                    Zor_key key;
                    if (Zor_value* held = p->access_value(key)) {
                        held->COPY(value, 0);
                        p->update_value(key);
                    }
                } else {
                    if (p->is_objectpar())
                        say("ERROR: file_type_entry::create_pseudo_interactive_action - not yet implemented: par is object par.\n");
                    p->set_object(object);
                }
                continue;
            }
            // Declared inside the loop so that nothing found for one parameter carries over to the
            // next.
            Dbm_optional_found found;
            // The call both tests for a setting and fills found. When coming from create_action,
            // has_only_one_par has already made the same test, so the error concerns other
            // callers.
            if (!dbm_optional_set_for_model(node, model, &found)) {
                mes_printf("ERROR: file_type_entry::create_pseudo_interactive_action - all parameters, with the "
                           "exception of 'par', must be optional (current par:%s)\n",
                           dbm_node_name(node));
                continue;
            }
            if (node->typ == appl_ref_value_of_par && found.value != nullptr) {
                Zor_key key;
                if (Zor_value* held = p->access_value(key)) {
                    held->COPY(found.value, 0);
                    p->update_value(key);
                }
            } else if (node->typ == appl_ref_enum_of_par)
                p->set_enum(found.field);
            else if (node->typ == appl_ref_object_of_par)
                p->set_object(found.object);
            else
                mes_printf("ERROR: file_type_entry::create_pseudo_interactive_action - unexpected type of optional "
                           "parameter:%d\n",
                           node->typ);
        }
        result = basic_value_display().close_action(made, dbm_node_has_attribute(action, att_action_post_action));
    }
    // Released only now because the loop above copies from it; deleting null is harmless when an
    // object was passed.
    delete value;
    if (object != nullptr && dbm_node_has_attribute(action, att_action_drop))
        dbm_free_object(object, 0);
    return result;
}

// Presets the file name as a model-level optional of par, runs the action, then puts the earlier
// setting back. The value is deleted here, as in the other route.
zor_boolean file_type_entry::create_tmp_action(Zor_value* value, Zor_object* object) const
{
    if (action == nullptr || par == nullptr || (value == nullptr && object == nullptr)) {
        say("ERROR: wrong call of function file_type_entry::create_tmp_action.\n");
        return false;
    }
    Zor_basket_rec* model = active_model();
    Dbm_optional_found earlier;
    const bool had = dbm_optional_set_for_model(par, model, &earlier);
    // The old value is copied before the optional is overwritten, so that restoring it does not
    // depend on what earlier.value points to by then.
    std::unique_ptr<Zor_value> kept(earlier.value != nullptr ? dbm_new_value(earlier.value->get_node()) : nullptr);
    if (kept)
        kept->COPY(earlier.value, 0);
    Zor_object* kept_object = earlier.object;
    if (value != nullptr)
        dbm_set_optional_value(par, value, dbm_optional_level_model, model);
    else
        dbm_set_optional_object(par, object, dbm_optional_level_model, model);
    // Has to run between setting and restoring the optional, as that is how the file name reaches
    // the action.
    const zor_boolean result = basic_value_display().sub_create_action(action);
    // Three cases: no earlier setting is switched off again, an earlier value is restored from the
    // copy, and otherwise the earlier object is set back.
    if (!had)
        dbm_set_optional_off(par, model, false);
    else if (kept)
        dbm_set_optional_value(par, kept.get(), dbm_optional_level_model, model);
    else
        dbm_set_optional_object(par, kept_object, dbm_optional_level_model, model);
    delete value;
    return result;
}

void file_type_entry::print(const char* prefix, const file_type_entry* next) const
{
    // Missing parts print as NULL, -1 or 1. has_only_one_par is called only with both action and
    // par present, because it would otherwise print an error of its own. Of next only the address
    // is shown.
    mes_printf("%s: '%s'   '%s'   act:%s  par:%s par->typ:%d only_one:%d  next:%lx\n",
               prefix != nullptr ? prefix : "file_type_entry", description.content(), extension.content(),
               action != nullptr ? dbm_node_name(action) : "NULL", par != nullptr ? dbm_node_name(par) : "NULL",
               par != nullptr ? par->typ : -1, action != nullptr && par != nullptr ? int(has_only_one_par()) : 1,
               static_cast<unsigned long>(reinterpret_cast<uintptr_t>(next)));
}

// Compares nodes by identity and leaves out for_open.
bool file_type_entry::operator==(const file_type_entry& other) const
{
    return description == other.description && extension == other.extension && action == other.action &&
           par == other.par;
}

// ---- lists --------------------------------------------------------------------------------------

file_type_entry* file_type_list::find(const char* description) const
{
    // The pointer returned belongs to the list. It survives added entries, since each entry has
    // its own allocation, but not the removal of that entry.
    for (const auto& e : entries_)
        if (description != nullptr && e->description == description)
            return e.get();
    return nullptr;
}

// Out-of-range indexes give null, which print relies on when it asks for the entry after the last.
file_type_entry* file_type_list::item(int i) const
{
    return i >= 0 && i < count() ? entries_[static_cast<std::size_t>(i)].get() : nullptr;
}

// Stores a copy, so the caller keeps its entry. With check set, an entry whose description is
// already present is skipped and the existing one stays unchanged; without it duplicates are
// possible.
void file_type_list::store(const file_type_entry* entry, zor_boolean check)
{
    if (entry == nullptr || entry->description.is_empty()) {
        say("ERROR: file_type_list::store - file_type_entry is null or empty.\n");
        return;
    }
    if (check && contains(entry->description))
        return;
    entries_.push_back(std::make_unique<file_type_entry>(*entry));
}

// Removes the first match only; false means that nothing was removed.
zor_boolean file_type_list::remove(const char* description)
{
    if (description == nullptr || description[0] == 0) {
        say("ERROR: file_type_list::remove - specified description is empty or null.\n");
        return false;
    }
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
        if ((*it)->description == description) {
            entries_.erase(it);
            return true;
        }
    return false;
}

// Overwrites each matching entry in place, so positions are kept. Without a match the list stays
// as it is; the new entry is not added.
void file_type_list::replace(const char* old_description, const file_type_entry* entry)
{
    if (old_description == nullptr || old_description[0] == 0) {
        say("ERROR: file_type_list::replace - specified old description is empty or null.\n");
        return;
    }
    if (entry == nullptr || entry->description.is_empty()) {
        say("ERROR: file_type_list::replace - specified new description is empty or null.\n");
        return;
    }
    for (auto& e : entries_)
        if (e->description == old_description)
            *e = *entry;
}

// On equal descriptions the entry already here wins: [A, B] with [B, C] appended becomes [A, B,
// C].
void file_type_list::append_all(const file_type_list& other)
{
    if (&other == this)
        return;
    for (const auto& e : other.entries_)
        store(e.get(), true);
}

void file_type_list::assign(const file_type_list& other)
{
    // Without this test, assigning a list to itself would empty it before the copy.
    if (&other == this)
        return;
    destroy_all();
    append_all(other);
}

// Compares descriptions only and keeps this list's own entries, with their extension and action:
// [A, B, C] with [B, D] leaves [B].
void file_type_list::intersect(const file_type_list& other)
{
    if (is_empty())
        return;
    if (other.is_empty()) {
        destroy_all();
        return;
    }
    std::erase_if(entries_, [&](const auto& e) { return !other.contains(e->description); });
}

void file_type_list::subtract(const file_type_list& other)
{
    if (is_empty() || other.is_empty())
        return;
    // Handled separately because erase_if moves entries while its condition searches other, which
    // here would be the same list.
    if (&other == this) {
        destroy_all();
        return;
    }
    std::erase_if(entries_, [&](const auto& e) { return other.contains(e->description); });
}

// Order matters: the same entries in a different sequence compare as unequal.
bool file_type_list::operator==(const file_type_list& other) const
{
    if (count() != other.count())
        return false;
    for (int i = 0; i < count(); ++i)
        if (!(*item(i) == *other.item(i)))
            return false;
    return true;
}

void file_type_list::print(const char* title) const
{
    mes_printf("\n---- %s --- %d entries --\n", title != nullptr ? title : "Contents", count());
    for (int i = 0; i < count(); ++i)
        item(i)->print(">> ", item(i + 1));
}

// ---- the script table ----------------------------------------------------------------------------

namespace {
bool non_empty_string(const Kex_symbol_rec* cell, const char** text)
{
    // The text is looked at only after a successful read, as the pointer may not be set otherwise.
    return kex_read_string(cell, text) && (*text)[0] != 0;
}

bool for_opening(const char* mode)
{
    return std::strcmp(mode, "R") == 0 || std::strcmp(mode, "r") == 0;
}

// Arguments are mode and description, then optionally extension, action and parameter. Only the
// first two are required; an optional one that cannot be read is treated as not given.
void add_file_type(Kex_symbol_rec*, Kex_symbol_rec* args, int count, Kex_symbol_rec*)
{
    const char* mode = nullptr;
    const char* description = nullptr;
    if (count < 2 || !non_empty_string(&args[0], &mode) || !non_empty_string(&args[1], &description)) {
        kex_command_error("ERROR: KEX function 'add_file_type':\nwrong parameters.", 999);
        return;
    }
    const char* extension = "";
    if (count > 2 && !kex_read_string(&args[2], &extension))
        extension = "";
    zor_node_rec* action = nullptr;
    zor_node_rec* par = nullptr;
    // Reset after a failed read, so that no partial result reaches the entry.
    if (count > 3 && !basic_read_node(&args[3], &action))
        action = nullptr;
    if (count > 4 && !basic_read_node(&args[4], &par))
        par = nullptr;
    // The constructor fills the gaps, for example searching for the parameter when only an action
    // was given.
    const file_type_entry entry(description, extension, action, par);
    glob_system_globals().add_file_type(&entry, for_opening(mode));
}

// Takes exactly two arguments, while add_file_type accepts more. The mode selects the same side as
// it does there: "R" or "r" for opening, other text for the opposite.
void remove_file_type(Kex_symbol_rec*, Kex_symbol_rec* args, int count, Kex_symbol_rec*)
{
    const char* mode = nullptr;
    const char* description = nullptr;
    if (count != 2 || !non_empty_string(&args[0], &mode) || !non_empty_string(&args[1], &description)) {
        kex_command_error("ERROR: KEX function 'remove_file_type':\nwrong parameters.", 999);
        return;
    }
    glob_system_globals().remove_file_type(description, for_opening(mode));
}

// The row of nulls marks the end, as the table is passed on without a count.
const kex_func_rec filename_functions[] = {
    {"add_file_type", add_file_type},
    {"remove_file_type", remove_file_type},
    {nullptr, nullptr},
};
}  // namespace

void basic_register_filename_functions()
{
    // Being static, the table is built on the first call and lasts until the program ends; further
    // calls do nothing.
    static Kex_function_table table("filename_standard_functions", filename_functions);
}
