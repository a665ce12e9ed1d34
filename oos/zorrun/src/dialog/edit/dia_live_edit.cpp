/*
 * Edits a value or enumeration parameter in a loop, applying each answer at once and asking again
 * until an event is left pending. The two entry points differ in the dialog they open and in the
 * state class that remembers the content for undo; live_edit drives both. Each pass asks, checks
 * that the model still exists, handles a possible undo, applies the result and then updates the
 * state.
 */
#include "dialog/dia_live_edit.h"
#include "dialog/dia_create_hooks.h"
#include "dialog/dia_edit_prim.h"
#include "dialog/dia_events.h"
#include "dialog/dia_graphics.h"
#include "dialog/dia_par_change.h"
#include "dialog/dia_par_dialogs.h"
#include "dialog/dia_show.h"
#include "dialog/dia_solutions.h"
#include "dialog/dia_state.h"

#include "dbm/dbm_nodelist.h"
#include "dbm/zor_action.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "dbm/zor_value.h"

#include <memory>

namespace {

// What one pass of a loop did.
enum class Pass { nothing, changed, undone };

// The value of a value parameter, or the field of an enumeration one, as
// the undo keeps it.
class Value_state {
public:
    explicit Value_state(Zor_par* par)
    {
        if (Zor_value* v = par->get_value()) {
            // Starts as a fresh value of the same node; it becomes a real earlier state with the
            // first change, before which undo is not allowed.
            before_.reset(dbm_new_value(v->get_node()));
            current_.reset(copy_of(v));
        }
    }
    void restore_before(Zor_par* par) const
    {
        Zor_key key;
        if (before_ != nullptr)
            if (Zor_value* target = par->access_value(key)) {
                target->COPY(before_.get(), 0);
                par->update_value(key);
            }
    }
    void after(Pass pass, Zor_par* par)
    {
        // Example: the value is 5 and 7 is answered, so before_ becomes 5 and current_ 7. An undo
        // puts 5 back into the parameter and current_ becomes 5 too. A pass that did nothing
        // leaves both alone.
        if (pass == Pass::undone)
            current_.reset(copy_of(before_.get()));
        else if (pass == Pass::changed) {
            // The parameter already holds the new answer here, so the earlier content can come
            // only from current_.
            before_ = std::move(current_);
            current_.reset(copy_of(par->get_value()));
        }
    }

private:
    static Zor_value* copy_of(const Zor_value* v)
    {
        // The caller owns the result, which is null if there was nothing to copy.
        if (v == nullptr)
            return nullptr;
        Zor_value* copy = dbm_new_value(v->get_node());
        if (copy != nullptr)
            copy->COPY(v, 0);
        return copy;
    }
    std::unique_ptr<Zor_value> before_, current_;
};

class Enum_state {
public:
    explicit Enum_state(Zor_par* par) : current_(par->get_enum()) {}
    void restore_before(Zor_par* par) const { par->set_enum(before_); }
    void after(Pass pass, Zor_par* par)
    {
        if (pass == Pass::undone)
            current_ = before_;
        else if (pass == Pass::changed) {
            // The same shift as for values, but fields are nodes not owned here, so plain pointers
            // are enough.
            before_ = current_;
            current_ = par->get_enum();
        }
    }

private:
    zor_node_rec* before_ = nullptr;
    zor_node_rec* current_ = nullptr;
};

struct Target {
    zor_boolean action_mode;
    Zor_object* object;
    Zor_action* action;
    Zor_par* par;
    zor_node_rec* node;
};

// Applies what the parameter holds now: through the edit primitives, so
// that the journal, the dependants and hold see it.
void apply(const Target& t)
{
    const zor_boolean family = !dbm_node_has_attribute(t.node, att_par_local_evaluation);
    const bool shown = dbm_node_has_attribute(t.node->down, att_value_show);
    if (t.action_mode) {
        dia_uneval_action_for_edit(t.action, family);
        // This call and the one at the end enclose the re-evaluation and differ in their sixth
        // argument, so both have to depend on the same shown flag.
        if (shown)
            dia_show_par(t.par, t.node, true, t.action, t.object, true, &dbm_no_reason);
        dia_reeval_action_after_edit(t.action, true, family, nullptr);
    } else {
        dia_uneval_object_unless_handled(t.object, t.node);
        if (shown)
            dia_show_par(t.par, t.node, false, t.action, t.object, true, &dbm_no_reason);
        // In object mode the parameter is only a carrier: its content has to reach the object's
        // property before the re-evaluation. In action mode the action owns the parameter and
        // needs no such step.
        if (t.par->is_enumpar())
            dia_set_enum_property(t.object, t.par->get_enum(), t.node);
        else
            dia_set_value_property(t.object, t.par->get_value(), t.node);
        dia_reeval_object_for_par(t.object, t.node);
    }
    if (shown)
        dia_show_par(t.par, t.node, t.action_mode, t.action, t.object, false, &dbm_no_reason);
}

// The loop; `ask` asks the parameter once and answers whether it was
// answered, with `left` set when a selector was left without an answer.
template <class State, class Ask>
void live_edit(const Target& t, Ask ask)
{
    Dia_mask_guard mask;
    zor_node_rec* undo = dia_event_node("undo_event");
    dia_add_input_mask(undo);
    // Taken before the first question, so that even the first answer can be undone.
    State state(t.par);
    dia_highlight_in_column(dia_column_pars, t.node);
    // Has to be set up while the action or object still exists, because asking or fetching an
    // event may remove the model. After gone() neither the parameter nor the target may be
    // touched.
    const Dia_model_watch model(t.action_mode ? t.action->get_basket() : t.object->get_basket());
    bool undo_allowed = false;
    for (;;) {
        bool left = false;
        // An event the asking dialog left pending is no answer, even where
        // it reports a parameter that is already set as answered.
        Pass pass = ask(&left) && !dia_has_event() ? Pass::changed : Pass::nothing;
        if (model.gone())
            return; // the parameter went with its model
        if (dia_has_event() || left) {
            Zor_event* event = dia_get_next_event();
            if (model.gone())
                return;
            // Accepting the undo event uses it up, so the loop can go on asking. Any other event
            // is not accepted here and stays for the caller once the loop ends.
            if (event != nullptr && event->get_node() == undo && undo_allowed) {
                dia_accept_event();
                state.restore_before(t.par);
                pass = Pass::undone;
            }
        }
        if (pass != Pass::nothing)
            apply(t);
        // Has to follow the undo and the answer, since a changed pass copies what the parameter
        // holds now.
        state.after(pass, t.par);
        // Undo reaches back one step: after an undo or an empty pass, a further undo event is not
        // accepted.
        undo_allowed = pass == Pass::changed;
        if (dia_has_event())
            break;
    }
}

// A selector parameter is answered by the solution selector; leaving it
// without a choice ends the pass like an event.
bool ask_selector(Zor_action* action, Zor_par* par, bool* left)
{
    zor_boolean act_ok = true;
    const zor_boolean chosen = dia_sor_edit_selector(action, par, false, &act_ok);
    *left = !chosen;
    // A choice made with act_ok false counts as no answer but not as leaving, so no event is
    // fetched on that account.
    return chosen && act_ok;
}

} // namespace

void dia_edit_value_par(zor_boolean action_mode, Zor_object* object, Zor_action* action, Zor_par* sequence_par,
                        Zor_par* par, zor_node_rec* node)
{
    // Only the owner that fits the mode is required; the other one may be null.
    if (par == nullptr || node == nullptr || (action_mode ? action == nullptr : object == nullptr))
        return;
    const Target target{action_mode, object, action, par, node};
    live_edit<Value_state>(target, [&](bool* left) {
        // The selector is used in action mode only; an object's property goes to the ordinary
        // dialog even if its node has the attribute.
        if (action_mode && dbm_node_has_attribute(node, att_par_selector))
            return ask_selector(action, par, left);
        zor_node_list_rec* draft_nodes = nullptr;
        zor_boolean ok = false;
        dia_value_par_dialog(action_mode, sequence_par, par, node, action, object, nullptr, nullptr, &draft_nodes,
                             nullptr, &ok);
        // Each question gets its own draft list, freed before the next pass whether or not there
        // was an answer.
        dbm_free_nodelist(&draft_nodes);
        return ok;
    });
}

void dia_edit_enum_par(zor_boolean action_mode, Zor_object* object, Zor_action* action, Zor_par* sequence_par,
                       Zor_par* par, zor_node_rec* node)
{
    if (par == nullptr || node == nullptr || (action_mode ? action == nullptr : object == nullptr))
        return;
    const Target target{action_mode, object, action, par, node};
    // Capturing by reference is fine because live_edit runs to its end before this function
    // returns.
    live_edit<Enum_state>(target, [&](bool* left) {
        if (action_mode && dbm_node_has_attribute(node, att_par_selector))
            return ask_selector(action, par, left);
        zor_boolean ok = false;
        dia_enum_par_dialog(action_mode, sequence_par, par, node, action, object, &ok);
        return ok;
    });
}
