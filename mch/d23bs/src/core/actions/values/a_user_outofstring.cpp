// A user object whose definition (a user-defined action or object type) is
// named by the text of a string object, so that the definition in use can
// change when the text is constructed again. While the action is filled,
// written or read, its node borrows the parameters and the result type of
// the definition (the definition stack), so that the definition's
// parameters follow the text in scripts, journals and model files. Its
// execution runs the named action on those parameters in a model of its own
// and copies the result's values into the action's result. A text that
// names nothing, or a definition whose parameters differ from those in use,
// is refused (messages 88 to 90) and the previous definition stays.

#include "actions/values/a_value_action.h"

#include "d23bs_core/d23bs_classes_actions_input.h"
#include "d23bs_core/s_user_definition_stack.h"
#include "d23bs_core/s_user_definitions.h"
#include "d23bs_schema/d23bs_nodes_actions_input.h"

#include "basic_core/o_user.h"
#include "basic_core/s_uda_run.h"
#include "dbm/cdl_schema.h"
#include "dbm/dbm_journal.h"
#include "dbm/dbm_models.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "file_io/fil_output.h"
#include "runtime/mes.h"

#include <string>
#include <vector>

namespace {

std::string text_of(const Zor_object* string_object)
{
    const Basic_dynstring* text = zor_record_of<D23bs_blstring>(const_cast<Zor_object*>(string_object));
    return text != nullptr ? text->data.content() : std::string();
}

// The definition in use is the one the text of the action's string named
// when it last executed: the string's text is what the model file and the
// journal keep, so a read model finds the same definition again.
const zor_node_rec* definition_in_use(const Zor_action* action)
{
    if (action == nullptr || action->first_exec_on())
        return nullptr;
    const Zor_object* name = action->select_obj_par(&n_d23bs_user_outofstring_str);
    return name != nullptr ? d23bs_find_user_definition(text_of(name).c_str()) : nullptr;
}

// The definition named by the text, remembered for the action by the last
// execution that used it (a text changed since then names another one).
struct Used {
    Zor_action* action;
    const zor_node_rec* definition;
};
std::vector<Used>& used()
{
    static std::vector<Used> list;
    return list;
}
const zor_node_rec* last_used(const Zor_action* action)
{
    for (const Used& u : used())
        if (u.action == action)
            return u.definition;
    return nullptr;
}
void remember(Zor_action* action, const zor_node_rec* definition)
{
    for (Used& u : used())
        if (u.action == action) {
            u.definition = definition;
            return;
        }
    used().push_back({action, definition});
}

// The stored definition: the one the last execution used; for an action
// read from a file, the one its text names.
const zor_node_rec* stored_definition(const Zor_action* action)
{
    // An action in its first execution has used none (a remembered one
    // belonged to a freed action at the same place).
    if (action == nullptr || action->first_exec_on())
        return nullptr;
    if (const zor_node_rec* d = last_used(action))
        return d;
    return definition_in_use(action);
}

Zor_par* lent_parameters(Zor_action* action)
{
    Zor_par* first = action->get_pars();
    return first != nullptr ? first->get_next() : nullptr;
}

bool holds_parameters_of(Zor_action* action, const zor_node_rec* definition)
{
    Zor_par* p = lent_parameters(action);
    zor_node_rec* n = d23bs_definition_parameters(definition);
    for (; p != nullptr && n != nullptr; p = p->get_next(), n = n->right)
        if (p->get_node() != n)
            return false;
    return p == nullptr && n == nullptr;
}

// Whether the values of the object name an object outside the model: the
// run's own objects go with its model, and a copy must not keep them.
bool refers_outside(Zor_object* object, Zor_basket_rec* model)
{
    auto* user = dynamic_cast<Basic_user*>(object);
    if (user == nullptr || user->content() == nullptr)
        return false;
    struct Search {
        Zor_basket_rec* model;
        bool found = false;
    } search{model};
    user->content()->FIND_OBJECT(
        [](Zor_object** reference, void* data) {
            auto* s = static_cast<Search*>(data);
            if (*reference != nullptr && (*reference)->get_model() != s->model)
                s->found = true;
        },
        &search);
    if (search.found)
        mes_report_error(d23bs_application(), 91, 2, "The result of  %s  refers to objects of its own model",
                         dbm_node_name(object->get_main_type()));
    return search.found;
}

// The model the named actions run in: one for the process, made at the
// first run and hidden, so that a run takes no numbers of the user's models
// (a journal replays to the same numbers however often an action ran).
Zor_object* scratch_model()
{
    static Zor_object* model = nullptr;
    if (model == nullptr) {
        model = dbm_new_model("tmp", "", false, false, nullptr, nullptr);
        if (model != nullptr)
            model->set_flag(flag_deleted, true);
    }
    return model;
}

// The named action made without dialog in the scratch model, given the
// action's lent parameters and closed without journal; its result's values
// go into the result.
bool run_definition(Zor_action* action, zor_node_rec* definition, Zor_object* result)
{
    // The run is no step of the user's: none of it goes into the journal.
    const bool journal = dbm_protocol_on();
    dbm_toggle_protocol(false);
    Zor_basket_rec* active = dbm_get_active_basket();
    Zor_object* model = scratch_model();
    if (model == nullptr) {
        dbm_set_active_basket(active);
        dbm_toggle_protocol(journal);
        return false;
    }
    Zor_action* run = dbm_create_pseudo_interactive_action(model->get_user_rec(), definition);
    bool ok = false;
    if (run != nullptr) {
        if (Zor_par* given = lent_parameters(action))
            given->copy_parlist(run, nullptr, false);
        ok = run->close(true, true);
        ok = ok && run->select_result() != nullptr && !refers_outside(run->select_result(), result->get_model());
        if (ok)
            basic_uda_copy_objvals(run->select_result(), result, 0);
        dbm_free_action(run, true, true);
    }
    dbm_set_active_basket(active);
    dbm_toggle_protocol(journal);
    return ok;
}

}  // namespace

void d23bs_user_outofstring_rebuild_parameters(Zor_action* action, const zor_node_rec* definition)
{
    Zor_par* first = action->get_pars();
    if (first == nullptr)
        return;
    Zor_par* old = first->get_next();
    first->set_next(nullptr);
    Zor_par* head = nullptr;
    Zor_par* tail = nullptr;
    for (zor_node_rec* n = d23bs_definition_parameters(definition); n != nullptr; n = n->right) {
        // An old parameter of the same node keeps its value.
        Zor_par* kept = nullptr;
        for (Zor_par *p = old, *before = nullptr; p != nullptr; before = p, p = p->get_next())
            if (p->get_node() == n) {
                kept = p;
                if (before != nullptr)
                    before->set_next(p->get_next());
                else
                    old = p->get_next();
                kept->set_next(nullptr);
                break;
            }
        if (kept == nullptr)
            kept = dbm_prepare_par(n, true, action);
        if (kept == nullptr)
            continue;
        if (tail != nullptr)
            tail->set_next(kept);
        else
            head = kept;
        tail = kept;
    }
    for (Zor_par* p = old; p != nullptr; p = p->get_next())
        p->release();
    Zor_par::delete_chain(old);
    first->set_next(head);
}

void D23bs_user_outofstring::EXECUTE(zor_boolean& ok)
{
    Zor_object* name = select_obj_par(&n_d23bs_user_outofstring_str);
    if (!ok)
        return;
    auto* result = dynamic_cast<Basic_user*>(select_result());
    if (result == nullptr || name == nullptr) {
        ok = false;
        return;
    }
    const std::string text = text_of(name);
    zor_node_rec* definition = d23bs_find_user_definition(text.c_str());
    const zor_node_rec* previous = stored_definition(this);
    if (definition == nullptr || !d23bs_same_parameter_nodes(definition, previous)) {
        mes_report_error(d23bs_application(), 88, 2, "String  %s  is not a valid UDA/UDOT name", text.c_str());
        ok = false;
        return;
    }
    // Parameters given without the lending (a program filling the action
    // itself) are put into the definition's order.
    if (!holds_parameters_of(this, definition))
        d23bs_user_outofstring_rebuild_parameters(this, definition);
    zor_node_rec* type = d23bs_definition_result_type(definition);
    if (type != nullptr && result->get_main_type() != type)
        result->change_type(type);
    if (definition->typ == appl_actions_of_application && !run_definition(this, definition, result)) {
        ok = false;
        return;
    }
    remember(this, definition);
    name->set_flag(flag_write_value, true);
}

// Filled, written or read, the node carries the definition in use; at the
// first execution there is none until the text is given.
void D23bs_user_outofstring::PRE_ACTION(const Dbm_reason* reason)
{
    Zor_action::PRE_ACTION(reason);
    d23bs_push_user_definition(get_node(), stored_definition(this));
}

void D23bs_user_outofstring::POST_ACTION(const Dbm_reason* reason)
{
    d23bs_pop_user_definition(get_node());
    Zor_action::POST_ACTION(reason);
}

namespace {

// The result's properties, the text and the lent parameters: the order in
// which a script call fills them, so that the statement replays.
void protocol_arguments(Zor_action* action, Zor_object* result)
{
    Dbm_protocol_par_context context;
    context.action = action;
    context.object = result;
    if (result != nullptr)
        for (Zor_par* p = result->get_master_action(); p != nullptr; p = p->get_next())
            dbm_protocol_par(p, &context);
    dbm_protocol_par_list(action->get_pars(), context);
}

void protocol_references(Zor_action* action, Zor_object* result)
{
    if (result != nullptr)
        for (Zor_par* p = result->get_master_action(); p != nullptr; p = p->get_next())
            dbm_protocol_references(p, nullptr);
    action->traverse_pars(dbm_protocol_references, nullptr, false, false);
}

}  // namespace

void D23bs_user_outofstring::protocol_create()
{
    if (!dbm_protocol_on() || get_flag(flag_already_protocolled))
        return;
    if (get_flag(flag_programmed) || !get_flag(flag_must_be_protocolled)) {
        Zor_action::protocol_create();
        return;
    }
    Zor_object* result = select_result();
    protocol_references(this, result);
    dbm_protocol_action_ref(this);
    dbm_protocol_text(" = user_outofstring (");
    protocol_arguments(this, result);
    dbm_protocol_text(")\n");
    set_flag(flag_already_protocolled, true);
    if (result != nullptr)
        result->set_flag(flag_already_protocolled, true);
    dbm_protocol_end_statement();
    if (result != nullptr)
        dbm_protocol_name(result, false);
}

void D23bs_user_outofstring::protocol_edit(Zor_object* object)
{
    if (!dbm_protocol_on())
        return;
    Zor_object* result = select_result();
    if (object != nullptr && object != result) {
        Zor_action::protocol_edit(object);
        return;
    }
    protocol_references(this, result);
    dbm_protocol_text("edit (");
    dbm_protocol_action_ref(this);
    dbm_protocol_text(",");
    protocol_arguments(this, result);
    dbm_protocol_text(")\n");
    dbm_protocol_end_statement();
}

bool d23bs_string_in_dialog = false;

void D23bs_user_outofstring_str::CHECK_PAR(Zor_action* action, const Dbm_reason* reason, zor_boolean& ok)
{
    // A script run is checked when it executes.
    if (reason != &dbm_check_for_dialog)
        return;
    ok = d23bs_user_outofstring_check_name(text_of(get_object()).c_str(), stored_definition(action),
                                           action != nullptr && action->first_exec_on());
}

void D23bs_user_outofstring_str::PRE_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    Zor_object_par::PRE_ACTION(action, reason);
    if (reason == &dbm_pre_or_post_for_dialog)
        d23bs_string_in_dialog = true;
}

// The text given: the node takes the named definition's parameters in place
// of those on top, and the action's parameters follow them (values of the
// same nodes kept), so that a script call's further arguments fill them.
void D23bs_user_outofstring_str::POST_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    if (reason == &dbm_pre_or_post_for_dialog)
        d23bs_string_in_dialog = false;
    Zor_object_par::POST_ACTION(action, reason);
    if (action == nullptr || get_object() == nullptr)
        return;
    const std::string text = text_of(get_object());
    const zor_node_rec* definition = d23bs_find_user_definition(text.c_str());
    const zor_node_rec* stored = stored_definition(action);
    if (definition == nullptr) {
        d23bs_user_outofstring_check_name(text.c_str(), stored, false);
        return;
    }
    if (!d23bs_same_parameter_nodes(definition, stored))
        return;
    d23bs_pop_user_definition(action->get_node());
    d23bs_push_user_definition(action->get_node(), definition);
    if (!holds_parameters_of(action, definition))
        d23bs_user_outofstring_rebuild_parameters(action, definition);
    // A model read holds the action as it last executed: its text names
    // the definition in use, also when the text changes later.
    if (reason == &dbm_pre_or_post_for_io)
        remember(action, definition);
}
