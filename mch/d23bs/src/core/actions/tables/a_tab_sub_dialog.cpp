// What the sub-table asks while the dialog asks for its arguments (a
// script gives them all itself): the rule is read
// for the names it uses, each new argument is named after the next of them,
// the status line prompts for each argument's name and value, a column
// argument is chosen among the source table's columns, and the repetition
// of the arguments ends by itself once every name of the rule is covered.

#include "actions/values/a_value_action.h"

#include "d23bs_core/d23bs_classes_actions_table.h"
#include "d23bs_core/o_blstring.h"
#include "d23bs_core/s_core_interfaces.h"
#include "d23bs_core/o_column_name.h"
#include "d23bs_core/s_create.h"
#include "d23bs_core/s_picked_object.h"
#include "d23bs_core/s_tables.h"
#include "d23bs_schema/d23bs_nodes_objects.h"
#include "d23bs_schema/d23bs_nodes_actions_table.h"
#include "d23bs_values/s_settings.h"
#include "d23bs_values/s_table_file.h"
#include "d23bs_values/s_table_nested.h"

#include "basic_core/s_event_dialog.h"
#include "basic_schema/basic_nodes_events.h"
#include "dbm/dbm_journal.h"
#include "dbm/zor_par.h"
#include "kex/kex_program.h"
#include "runtime/mes.h"

#include <string>
#include <strings.h>

namespace {
// Identifiers seen in the rule at its last scan, and those that matched an
// argument.
int identifiers_seen = 0;
// Compared with identifiers_seen once a value has been given: equal counts mean that each name the
// scan found has its argument, and the repetition ends.
int identifiers_matched = 0;
// The interpreter hands collect_identifier a name and nothing else, so the action travels through
// this variable. It is set just for the duration of a scan.
Zor_action* scanned_action = nullptr;

std::string text_of(Zor_object* object)
{
    if (auto* text = zor_record_of<D23bs_blstring>(object))
        return text->data.content();
    return {};
}

// The old line is cleared first; an empty text therefore serves to remove a prompt.
void status(const std::string& text)
{
    d23bs_settings().show_status("", true);
    if (!text.empty())
        d23bs_settings().show_status(text.c_str(), true);
}

std::string catalogue(int number, const char* text)
{
    return mes_get_catalog_text(d23bs_application(), number, MES_INFO, text);
}

// Head of the argument list, or null when there is no action, no list or no entry yet; the loops
// over the arguments then do nothing.
Zor_par* first_element(Zor_action* action)
{
    Zor_par* star = action != nullptr ? action->find_par(&n_d23bs_tab_sub_args) : nullptr;
    return star != nullptr ? static_cast<Zor_par*>(star->get_content()) : nullptr;
}

// Looks at the direct members of a sequence only; an element of another kind has none and gives
// null.
Zor_par* member(Zor_par* element, const zor_node_rec* node)
{
    for (Zor_par* m = element->kind() == typ_seq ? static_cast<Zor_par*>(element->get_content()) : nullptr; m != nullptr;
         m = m->get_next())
        if (m->get_node() == node)
            return m;
    return nullptr;
}

// Called for each name found in the rule. A name that an argument already bears counts as matched;
// otherwise the first argument still without a name receives it. For "a > b", the first argument
// becomes a (seen 2, matched 1), so the dialog goes on; at the second, a matches and b is filled
// in (2 and 2), so it can end.
int collect_identifier(const char* name)
{
    // The constants need no argument and must not be counted, or the two counts could never become
    // equal. Their letter case is ignored, whereas argument names are compared exactly.
    if (name == nullptr || strcasecmp(name, "pi") == 0 || strcasecmp(name, "e") == 0)
        return 0;
    ++identifiers_seen;
    for (Zor_par* element = first_element(scanned_action); element != nullptr; element = element->get_next()) {
        Zor_par* argname = member(element, &n_d23bs_tab_sub_args_argument_argname);
        if (argname == nullptr)
            continue;
        if (argname->get_object() != nullptr) {
            if (text_of(argname->get_object()) == name) {
                ++identifiers_matched;
                return 0;
            }
            continue;
        }
        Zor_object* made = d23bs_create_object_with_string(&n_d23bs_string, nullptr, 0, name, false, false, true);
        // The name counts as matched only once the parameter has accepted the object; otherwise
        // the counts stay apart and the repetition continues.
        if (made != nullptr && argname->set_object(made)) {
            argname->set_given(true);
            ++identifiers_matched;
        }
        // One name per free argument: the search stops here, and a later name has to find another
        // place.
        return 0;
    }
    return 0;
}

// The name of the argument whose parameter this is: the text of the
// "argname" object before it in the argument.
std::string argument_name(Zor_action* action, const Zor_par* par)
{
    for (Zor_par* element = first_element(action); element != nullptr; element = element->get_next()) {
        Zor_par* argname = member(element, &n_d23bs_tab_sub_args_argument_argname);
        for (Zor_par* m = element->kind() == typ_seq ? static_cast<Zor_par*>(element->get_content()) : nullptr;
             m != nullptr; m = m->get_next()) {
            // The parameter may be a member itself or the branch inside an alternative, depending
            // on which PRE_ACTION asks; both lead to the name of the same argument.
            if (m == par || (m->kind() == typ_alt && m->get_content() == par))
                return argname != nullptr && argname->get_object() != nullptr ? text_of(argname->get_object())
                                                                                : std::string();
        }
    }
    return {};
}

// Without a name there is nothing to ask for, and the status line keeps what it shows.
void prompt_for(Zor_action* action, const Zor_par* par, int number, const char* text)
{
    const std::string name = argument_name(action, par);
    if (!name.empty())
        status(catalogue(number, text) + name);
}

}  // namespace

int d23bs_tab_sub_identifiers_seen() { return identifiers_seen; }
int d23bs_tab_sub_identifiers_matched() { return identifiers_matched; }

// Scans the rule afresh before each argument of the dialog. By then the new argument is expected
// in the list, with its name still free, so that collect_identifier can fill it in; the counts
// left behind are what the value's POST_ACTION tests.
void D23bs_tab_sub_args_argument::PRE_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    if (reason != &dbm_pre_or_post_for_dialog || action == nullptr)
        return;
    // Reset before the rule is looked at: with an empty rule both stay 0, thus equal, and the
    // repetition ends after the first value.
    identifiers_seen = 0;
    identifiers_matched = 0;
    const std::string rule = text_of(action->select_obj_par(&n_d23bs_tab_sub_rule));
    if (rule.empty())
        return;
    // The names are made as the user's own objects would be: no journal of
    // their own, the argument's parameter carries them.
    const bool journal = dbm_protocol_on();
    // The journal state is saved above and put back after the scan, so a journal that was already
    // off stays off.
    dbm_toggle_protocol(false);
    scanned_action = action;
    Kex_program_area area;
    // Restricted as in the execution, so that the rule is read here under the same limits as when
    // it is evaluated.
    area.set_restricted(true);
    // Run for its callbacks alone: the compiled expression is not kept.
    area.kex_precompile_expression(rule.c_str(), kex_precompile_collect, collect_identifier, 0);
    scanned_action = nullptr;
    dbm_toggle_protocol(journal);
}

void D23bs_tab_sub_args_argument_argname::PRE_ACTION(Zor_action*, const Dbm_reason* reason)
{
    if (reason == &dbm_pre_or_post_for_dialog)
        status(catalogue(22, "Name of argument"));
}

// The prompt goes away once a name is there; while it is missing, the request stays visible.
void D23bs_tab_sub_args_argument_argname::POST_ACTION(Zor_action*, const Dbm_reason* reason)
{
    if (reason == &dbm_pre_or_post_for_dialog && is_set())
        status("");
}

void D23bs_tab_sub_args_argument_value::PRE_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    if (reason == &dbm_pre_or_post_for_dialog)
        prompt_for(action, this, 17, "Value argument ");
}

// Ends the repetition on the user's behalf by posting the event that confirms the list. This
// relies on the counts of the scan made before this argument; if names are still open, nothing is
// posted and the next argument is asked for.
void D23bs_tab_sub_args_argument_value::POST_ACTION(Zor_action*, const Dbm_reason* reason)
{
    if (reason != &dbm_pre_or_post_for_dialog)
        return;
    status("");
    if (identifiers_seen == identifiers_matched)
        if (Zor_event* event = dbm_new_event(&n_basic_star_ok_event))
            basic_event_dialog().post_event(event);
}

// Here the parameter is a branch, which argument_name finds as the content of the value
// alternative.
void D23bs_tab_sub_args_argument_value_str::PRE_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    if (reason == &dbm_pre_or_post_for_dialog)
        prompt_for(action, this, 20, "String for ");
}

void D23bs_tab_sub_args_argument_value_ang::PRE_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    if (reason == &dbm_pre_or_post_for_dialog)
        prompt_for(action, this, 19, "Angle for ");
}

void D23bs_tab_sub_args_argument_value_len::PRE_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    if (reason == &dbm_pre_or_post_for_dialog)
        prompt_for(action, this, 18, "Length for ");
}

// Lets the user choose from a list of the source's columns and passes the choice on as a column
// name object. Without a source table just the prompt is shown.
void D23bs_tab_sub_args_argument_value_col::PRE_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    if (reason != &dbm_pre_or_post_for_dialog || action == nullptr)
        return;
    prompt_for(action, this, 21, "Column name for ");
    Zor_object* source = action->select_obj_par(&n_d23bs_tab_sub_table);
    D23bs_table_rec* table = d23bs_table_of_object(source);
    if (table == nullptr)
        return;
    const bool database = D23bs_table_rec::is_database(table->get_storage_type());
    if (database)
        d23bs_load_database_table(source, false);
    // Stays negative when no column is given yet or the given one is not in the table; the chooser
    // then starts at column 0.
    int32_t current = -1;
    if (auto* column = dynamic_cast<D23bs_column_name*>(get_object()))
        current = table->find_column(column->record()->data.content());
    const int chosen = d23bs_dialog().choose_column(source, current < 0 ? 0 : current);
    // The name is copied into a string before clear_contents, and an index outside the columns,
    // such as a negative one, gives an empty name.
    const std::string name = chosen >= 0 && chosen < table->get_colnum() ? table->get_column(chosen)->name : "";
    if (database)
        table->clear_contents();
    // Nothing chosen, or the column that was already set: the parameter keeps its present object.
    if (name.empty() || chosen == current)
        return;
    Zor_object* made = d23bs_create_object_with_string(&n_d23bs_column_name, nullptr, 0, name.c_str(), false, false,
                                                       true);
    if (made == nullptr)
        return;
    made->set_name(name.c_str());
    // The object is not stored in the parameter here but posted as if the user had picked it.
    d23bs_post_picked_object(made);
}
