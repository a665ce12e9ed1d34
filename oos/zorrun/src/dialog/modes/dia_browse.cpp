// The browse dialog: groups, types, objects, their actions and parameters,
// looked at without changing the model.

#include "dialog/dia_browse.h"

#include "dialog/dia_create_hooks.h"
#include "dialog/dia_edit_star.h"
#include "dialog/dia_events.h"
#include "dialog/dia_mode_dialogs.h"
#include "dialog/dia_registries.h"
#include "dialog/dia_select.h"
#include "dialog/dia_show.h"
#include "dialog/dia_state.h"
#include "dialog/dia_support.h"
#include "dialog/dia_value.h"
#include "dialog/dia_windows.h"
#include "modes/dia_mode_scopes.h"
#include "modes/dia_type_walk.h"
#include "select/dia_sel_events.h"
#include "select/dia_sel_internal.h"
#include "value/dia_enum_choice.h"
#include "value/dia_value_internal.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_services.h"
#include "dbm/zor_action.h"
#include "dbm/zor_group.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "frame/bro_columns.h"
#include "frame/zor_text_window.h"
#include "runtime/mes.h"
#include "runtime/zor_interfaces.h"

#include <algorithm>

namespace {

// Runs the browse as nested loops: groups, then types and objects, then the actions of one object,
// then parameters or properties, which can lead down into further objects. One pending event
// carries control: dia_get_next_event waits for it or hands back the one still pending,
// dia_accept_event consumes it, and a level that cannot use it returns with it pending for its
// caller. Levels save the mask, state and windows in scope objects, so their declaration order
// matters. Objects are noted in Sel_held_objects before a wait and tested with alive() after it,
// since they may be gone by then.
zor_node_rec* remembered_group = nullptr;
// dia_browse passes the addresses of both variables down, so the next browse starts at the group
// and type where the last one ended. They may outlive the lists they came from; the group is
// therefore looked up by address among the current groups before it is used.
zor_node_rec* remembered_type = nullptr;

// The entry operations: the state reset with the current mode and the
// browse flag set, the quit-browse icon shown; all given back at the end.
class Browse_entry {
public:
    // The savers below are members, so they have stored mask, text, windows and state before this
    // body runs. That is why the quit event may be added to the mask and the state reset here
    // without undoing either by hand.
    Browse_entry()
    {
        if (zor_node_rec* quit = search_event("quit_browse"))
            dia_add_input_mask(quit);
        dia_browse_windows().show_quit_icon(true);
        dia_reset_state(dia_get_mode());
        dia_set_browse_dialog(true);
    }
    // Runs before the members give anything back. dia_has_event is asked first because
    // dia_get_next_event alone would wait for input when nothing is pending. Only a quit event is
    // consumed here, as it has done its work once the browse is left; another event stays pending
    // for the dialog that called the browse.
    ~Browse_entry()
    {
        Zor_event* pending = dia_has_event() ? dia_get_next_event() : nullptr;
        if (pending != nullptr && pending->get_node() == search_event("quit_browse"))
            dia_accept_event();
        dia_browse_windows().show_quit_icon(false);
    }
    Browse_entry(const Browse_entry&) = delete;
    Browse_entry& operator=(const Browse_entry&) = delete;

private:
    // Given back in reverse order: state, windows, text window, mask.
    Dia_mask_saver mask_;
    Dia_text_window_saver text_;
    Dia_windows_saver windows_{true};
    Dia_state_scope state_;
};

// Reports and returns, so a pick that fits nothing leaves the loop that received it running; the
// caller still has to accept the event itself.
void warn(int number, const char* text) { mes_report_error(nullptr, number, MES_WARNING, text); }

// An arrow (or the result icon of the action) in a title window: shown in
// the dialog's own title windows and told to the installed browse windows.
void show_arrow(int window, Dia_browse_windows_interface::Arrow arrow, zor_node_rec* action_node = nullptr)
{
    using Arrow = Dia_browse_windows_interface::Arrow;
    // The installed browse windows are told first and for every kind of arrow, including none.
    // Arrow::result is the one kind that reads action_node, so a caller asking for it has to pass
    // the action's node; the default null is meant for the others.
    dia_browse_windows().show_arrow(window, arrow);
    switch (arrow) {
    case Arrow::none: dia_clear_title_window(window); break;
    case Arrow::up: dia_show_title_marker(window, "arrow_up", dia_event_node("up_event")); break;
    case Arrow::down: dia_show_title_marker(window, "arrow_down", dia_event_node("down_event")); break;
    case Arrow::result: dia_show_title_icon(window, action_node, dia_event_node("result_event"), nullptr); break;
    }
}

// Reads the node an event carries. In spite of the interface method's name it is used here for
// groups, parameters and properties alike, so the result has to be checked against the list that
// is being shown.
zor_node_rec* named(Zor_event* e) { return dia_select_interface().carried_type(e); }

// Looks for properties on the type itself and then, depth first, on the types it is a subclass of.
// A type without properties of its own whose base has some therefore answers true. The depth limit
// and the test for a type listed as its own base keep a circular class graph from recursing
// without end: depths 0 to 64 are examined, 65 answers false.
bool has_properties(const zor_node_rec* type, int depth = 0)
{
    if (type == nullptr || depth > 64)
        return false;
    if (cdl_get_properties_of_object(type) != nullptr)
        return true;
    for (zor_node_rec* b = cdl_get_is_subclass_of_of_object(type); b != nullptr; b = b->right)
        if (b->down != nullptr && b->down != type && has_properties(b->down, depth + 1))
            return true;
    return false;
}

// Copies a list linked by `right` into a vector, in list order; a null start gives an empty
// vector, which the callers use as their "nothing to show" case.
std::vector<zor_node_rec*> chain(zor_node_rec* first)
{
    std::vector<zor_node_rec*> out;
    for (zor_node_rec* n = first; n != nullptr; n = n->right)
        out.push_back(n);
    return out;
}

bool manipulated_by(Zor_object* object, const Zor_action* action)
{
    for (Zor_object_par* p : object->get_is_manip_by())
        if (p != nullptr && p->get_owner() == action)
            return true;
    return false;
}

// The parameter node of the action whose tree holds the node.
zor_node_rec* containing_par(zor_node_rec* action_node, const zor_node_rec* node)
{
    // Picks within a nested parameter are mapped to the top-level parameter that holds them,
    // because browsing starts at that level. Null means the node belongs to none of the action's
    // parameters.
    for (zor_node_rec* p = cdl_get_pars_of_action(action_node); p != nullptr; p = p->right)
        if (dbm_x_subparnode_of_y(node, p))
            return p;
    return nullptr;
}

// Highlights the objects until the next event arrives, then draws them
// normally again (the event stays pending).
void show_until_next_event(Zor_group_rec& shown)
{
    for (int i = 0; i < shown.count(); ++i)
        dia_show_object_before_change(shown.at(i), &dbm_no_reason);
    // The group is noted before the wait and drop_gone shrinks it after the wait, so the second
    // loop, which asks count() anew, touches only objects that still exist. Redrawing before
    // drop_gone could reach an object deleted while the event was awaited.
    Sel_held_objects held;
    held.note(&shown);
    dia_get_next_event();
    held.drop_gone(&shown);
    for (int i = 0; i < shown.count(); ++i)
        dia_show_object_after_change(shown.at(i), &dbm_no_reason);
}

// The type's one object value with input methods that can be typed; none
// when there is none or more than one.
zor_node_rec* typed_objval(const zor_node_rec* type)
{
    zor_node_rec* found = nullptr;
    int count = 0;
    for (zor_node_rec* v = cdl_get_objvals_of_object(type); v != nullptr; v = v->right)
        if (dui_objval_value_is_typed(v->down)) { // down: the objval's value node
            found = v;
            ++count;
        }
    // With two typed values there is no telling which one the text window should show, so a count
    // of 2 answers null just as a count of 0 does.
    return count == 1 ? found : nullptr;
}

// Adapter with the two-argument signature that the object walk calls; objects reached through the
// walk are browsed with definition switched off.
void browse_one(zor_node_rec* type, Zor_object* object) { dia_browse_one_object(type, object, false); }

} // namespace

zor_node_rec* dia_browse_remembered_group() { return remembered_group; }
zor_node_rec* dia_browse_remembered_type() { return remembered_type; }

// Answers a reference, so the callers in this dialog use it without a null test.
Dia_browse_windows_interface& dia_browse_windows() { return zor_interface_slot<Dia_browse_windows_interface>().get(); }
Dia_browse_windows_interface* dia_install_browse_windows(Dia_browse_windows_interface* windows, const char* owner)
{
    return zor_interface_slot<Dia_browse_windows_interface>().install(windows, owner);
}

// ---- entries ----------------------------------------------------------------------------------------

void dia_browse()
{
    // Constructed first so that it is destroyed last: the group loop has given back its own
    // windows and mask before the entry handles a pending quit event.
    Browse_entry entry;
    dia_browse_object_groups(&remembered_group, &remembered_type);
}

void dia_browse_object(Zor_object* object, zor_boolean definition)
{
    if (object == nullptr)
        return;
    // The null test stands before this line, so a call without an object leaves mask, windows and
    // state untouched.
    Browse_entry entry;
    Sel_held_objects held;
    held.note_object(object);
    dia_show_object_before_change(object, &dbm_no_reason);
    dia_browse_one_object(object->get_main_type(), object, definition);
    // The highlight is taken back only from an object that survived the browse; the note made
    // before the first wait is what makes this test possible.
    if (held.alive(object))
        dia_show_object_after_change(object, &dbm_no_reason);
}

// ---- groups, types, objects ---------------------------------------------------------------------------

void dia_browse_object_groups(zor_node_rec** object_group, zor_node_rec** object_type)
{
    if (object_group == nullptr || object_type == nullptr)
        return;
    Dia_state_scope state;
    Dia_mask_saver mask;
    const Dia_windows_saver windows(true);
    const Sel_events ev;
    const std::vector<zor_node_rec*> groups = dia_explicit_object_groups();
    // The caller's group is used only if it is still among the explicit groups, else the first one
    // is taken. An empty list leaves null, and the function returns before the group event is
    // added to the mask.
    zor_node_rec* group = std::find(groups.begin(), groups.end(), *object_group) != groups.end()
                              ? *object_group
                              : (groups.empty() ? nullptr : groups.front());
    if (group == nullptr) {
        // The browse ends at once (no event is waited for).
        warn(30, "No object groups were defined");
        return;
    }
    // From here on a click on a group is accepted as input at deeper levels too, unless they take
    // it out of their mask. They leave it pending, and it is answered after the type walk returns.
    ev.add(Sel_ev::objgr);
    for (;;) {
        dia_state().object_group_node = group;
        *object_group = group;
        dia_mode_windows().show_object_group(group, false);
        const std::vector<zor_node_rec*> types = dia_object_types_of_group(group);
        if (!types.empty()) {
            // The remembered type is highlighted when it is in this group, else the first one.
            // With types {A, B} and B remembered, B is shown; after a change of group the memory
            // is null and the new group's first type is shown.
            dia_mode_windows().show_types(
                types, std::find(types.begin(), types.end(), *object_type) != types.end() ? *object_type : types.front(),
                false, false);
            dia_walk_types_of_group(types, object_type, dia_browse_objects_of_type);
        } else {
            dia_mode_windows().show_types({}, nullptr, false, false);
            warn(31, "No objecttypes were defined in current object group");
        }
        // Reached when the type walk returns. A pending group event starts another round; another
        // event, or none, ends the loop, and what is pending stays so for the caller.
        if (dia_has_event() && ev.is(dia_get_next_event(), Sel_ev::objgr)) {
            zor_node_rec* chosen = named(dia_get_next_event());
            dia_accept_event();
            if (std::find(groups.begin(), groups.end(), chosen) != groups.end()) {
                // The remembered type belongs to the old group, so it is forgotten together with
                // the change. A group that is not in the list keeps both group and type, and the
                // next round shows the same ones again.
                group = chosen;
                *object_type = nullptr;
            } else {
                warn(29, "The object group was not found in the application");
            }
            continue;
        }
        break;
    }
}

// Works in turn with dia_browse_sub_types: each hands the other to its walk as the callback, so
// going down the type tree is a mutual recursion, while browse_one handles a single object.
void dia_browse_objects_of_type(zor_node_rec* type, Zor_object* object)
{
    dia_walk_objects_of_type(type, object, browse_one, dia_browse_sub_types);
}

void dia_browse_sub_types(zor_node_rec* type, Zor_object* object)
{
    dia_walk_sub_types(type, object, dia_browse_objects_of_type);
}

// Sets up a fresh state for one object and starts with the action that created it. It is entered
// again for results and referenced objects, so each level saves the state and mask of the level
// above. The caller does the highlighting of the object.
void dia_browse_one_object(zor_node_rec* type, Zor_object* object, zor_boolean definition)
{
    if (object == nullptr)
        return;
    Dia_mask_saver mask;
    const Sel_events ev;
    ev.add(Sel_ev::cancel);
    Dia_state_scope state;
    dia_state_rec& s = dia_state();
    s.object_node = type;
    s.zor_object = object;
    s.action_node = nullptr;
    s.zor_action = nullptr;
    s.par_kind = dia_par_kind_none;
    s.par_node = nullptr;
    s.current_par = nullptr;
    s.current_value = nullptr;
    // A local variable, so an action chosen in the list is remembered for this visit only; the
    // next visit starts at the creator again.
    Zor_action* action = object->get_is_created_by();
    dia_browse_actions_of_object(type, object, &action, definition);
    if (dia_has_event()) {
        Zor_event* e = dia_get_next_event();
        // Cancel and up are consumed here, which makes one of them leave exactly one level: after
        // browsing a referenced object, up returns to the parameter that led there. Other events
        // stay pending and travel further out.
        if (ev.is(e, Sel_ev::cancel) || e->get_node() == search_event("up_event"))
            dia_accept_event();
    }
}

// ---- the actions of an object -----------------------------------------------------------------------------

namespace {

// The browse of one object's actions: the object, the action shown and the
// events that steer it, shared by the steps of one round.
class Action_browse {
public:
    // The search through the base types is done once here, as the type stays the same for the
    // whole browse; which list is shown is decided anew in each round.
    Action_browse(zor_node_rec* type, Zor_object* object, Zor_action** action, zor_boolean definition)
        : type_(type), object_(object), action_(action), definition_(definition),
          with_properties_(has_properties(type))
    {
    }

    // Returns when the user leaves the object (or it is gone).
    void run()
    {
        // Only these two are enabled from the start. The parameter and result events join the mask
        // in show_action, once there is something to pick.
        for (zor_node_rec* n : {up_, act_rec_})
            dia_add_input_mask(n);
        ev_.add(Sel_ev::show_ancest);
        ev_.add(Sel_ev::show_son);
        ev_.add(Sel_ev::show_par);
        dia_browse_windows().show_actions(object_, *action_);
        held_.note_object(object_);
        if (*action_ != nullptr && dbm_node_has_attribute((*action_)->get_node(), att_action_pre_action))
            (*action_)->PRE_ACTION(&dbm_pre_or_post_for_dialog);
        for (;;) {
            // The state follows the action shown, since choose_action may have changed it in the
            // round before.
            dia_state().zor_action = *action_;
            dia_state().action_node = *action_ != nullptr ? (*action_)->get_node() : nullptr;
            dia_browse_windows().show_pars({}, nullptr);
            const bool created_by = *action_ != nullptr && object_->get_is_created_by() == *action_;
            // Properties stand in for the parameters only under the creating action. For an object
            // whose type has properties, its creator lists the properties, while an action that
            // merely manipulates it lists that action's own parameters.
            lists_properties_ = created_by && with_properties_;
            if (*action_ != nullptr) {
                if (!show_action(created_by))
                    return;
            } else if (with_properties_ || typed_objval(type_) != nullptr) {
                // Without an action the object's values are shown instead. The inner loop runs
                // again while a property event is still to be answered; the alive test stops it
                // from reusing an object that went during the call.
                zor_boolean repeat = false;
                do
                    dia_browse_object_values(type_, object_, definition_, &repeat);
                while (repeat && held_.alive(object_));
            } else {
                // Nothing can be listed, but the round still has to wait here. Otherwise the loop
                // would spin without an event.
                dia_get_next_event();
            }
            if (!held_.alive(object_))
                return;
            // The event was used up while a parameter was browsed, so the next round redraws the
            // lists and waits again.
            if (!dia_has_event())
                continue;
            const Step step = answer(dia_get_next_event());
            // Returns without another use of the object or the action, whereas leaving normally
            // goes on to POST_ACTION below.
            if (step == Step::gone)
                return;
            if (step == Step::leave)
                break;
        }
        if (*action_ != nullptr && dbm_node_has_attribute((*action_)->get_node(), att_action_post_action))
            (*action_)->POST_ACTION(&dbm_pre_or_post_for_dialog);
    }

private:
    enum class Step { again, leave, gone };

    // search_event can yield null for an event that is not defined; the test on n keeps such a
    // missing node from matching an event that has no node either.
    static bool is(Zor_event* e, zor_node_rec* n) { return e != nullptr && n != nullptr && e->get_node() == n; }

    // The action's parameters (or the object's properties) listed; one
    // chosen is browsed. False when the object went meanwhile.
    bool show_action(bool created_by)
    {
        if (created_by && object_->is_effect() && (*action_)->select_result() != nullptr) {
            dia_add_input_mask(result_event_);
            show_arrow(3, Dia_browse_windows_interface::Arrow::result, (*action_)->get_node());
        }
        const std::vector<zor_node_rec*> nodes = lists_properties_
                                                     ? chain(cdl_get_properties_of_object(type_))
                                                     : chain(cdl_get_pars_of_action((*action_)->get_node()));
        if (!nodes.empty()) {
            if (!lists_properties_)
                dia_expand_to_marked_par(*action_);
            dia_browse_windows().show_pars(nodes, nullptr);
            dia_add_input_mask(prop_or_par_);
        }
        // Nothing is accepted when the event is no parameter pick or no list was shown. It stays
        // pending, and run hands it to answer.
        Zor_event* e = dia_get_next_event();
        if (nodes.empty() || !is(e, prop_or_par_))
            return true;
        zor_node_rec* chosen = named(e);
        // The object's highlight is taken off while its parameter is browsed and put on again at
        // the end, if the object is still there.
        dia_show_object_after_change(object_, &dbm_no_reason);
        zor_node_rec* par_node = containing_par((*action_)->get_node(), chosen);
        dia_accept_event();
        if (lists_properties_ && dia_is_property_of_type(chosen, type_)) {
            // An object that keeps its property sequence keeps it;
            // one built here only for the browse goes again.
            const bool temporary = object_->get_master_action() == nullptr;
            // par_of finds properties in the sequence that get_master_action answers, so an object
            // without one needs it built for the duration of the call. The flag is taken before
            // building, because afterwards the sequence would look like the object's own.
            if (temporary)
                object_->build_par_sequence(type_, true);
            zor_boolean changed = false;
            dia_browse_pars(false, object_, *action_, nullptr, type_, chosen, definition_, &changed);
            if (temporary && held_.alive(object_))
                object_->free_par_sequence();
        } else if (par_node != nullptr) {
            zor_boolean changed = false;
            dia_browse_pars(true, object_, *action_, nullptr, (*action_)->get_node(), par_node, definition_,
                            &changed);
        } else {
            warn(15, "The selected parameter was not found for the current action");
        }
        if (!held_.alive(object_))
            return false;
        dia_show_object_before_change(object_, &dbm_no_reason);
        return true;
    }

    // Handles an event that the parameter step did not use. Step::again starts a new round,
    // Step::gone means the object no longer exists, and Step::leave ends the browse with the event
    // still pending.
    Step answer(Zor_event* e)
    {
        if (ev_.is(e, Sel_ev::show_ancest) || ev_.is(e, Sel_ev::show_son))
            return show_family(ev_.is(e, Sel_ev::show_son));
        if (ev_.is(e, Sel_ev::show_par)) {
            dia_accept_event();
            dia_show_related_objects(object_, 1, &dbm_no_reason);
            // The event that ends this display is not accepted; the next round finds it pending
            // and answers it like any other.
            dia_get_next_event();
            if (!held_.alive(object_))
                return Step::gone;
            dia_show_related_objects(object_, 0, &dbm_no_reason);
            return Step::again;
        }
        if (is(e, result_event_) && *action_ != nullptr && (*action_)->select_result() != nullptr)
            return browse_result();
        if (is(e, act_rec_)) {
            choose_action(e);
            return Step::again;
        }
        if (is(e, prop_or_par_)) {
            zor_node_rec* chosen = named(e);
            // A pick that fits the current action is deliberately left pending: the next round's
            // show_action finds it and browses the parameter. One that fits nothing is accepted
            // before the warning, so that it is not met again.
            const bool known = (lists_properties_ && dia_is_property_of_type(chosen, type_)) ||
                               (*action_ != nullptr && containing_par((*action_)->get_node(), chosen) != nullptr);
            if (!known) {
                dia_accept_event();
                warn(15, "The selected parameter was not found for the current action");
            }
            return Step::again;
        }
        return Step::leave;
    }

    // The object's ancestors or family shown until the next event.
    Step show_family(bool sons)
    {
        dia_accept_event();
        dia_show_object_after_change(object_, &dbm_no_reason);
        Zor_group_rec shown;
        if (sons)
            shown.collect_family(object_);
        else
            shown.collect_ancestors_of_object(object_);
        // The object itself is taken out of the group, so that only its relatives are highlighted
        // while it is drawn normally.
        shown.remove_object(object_);
        show_until_next_event(shown);
        if (!held_.alive(object_))
            return Step::gone;
        dia_show_object_before_change(object_, &dbm_no_reason);
        return Step::again;
    }

    // The action's result browsed as an object of its own; "up" comes back.
    Step browse_result()
    {
        dia_accept_event();
        Zor_object* result = (*action_)->select_result();
        // Declared before the windows saver, so on return the windows come back first and the mask
        // last. Selection, text input and title windows 2 to 4 are switched off for the inner
        // browse, leaving up as the way back.
        Dia_mask_saver inner;
        dia_add_input_mask(up_);
        ev_.remove(Sel_ev::select);
        dia_remove_input_mask(search_event("text_event"));
        dia_remove_title_events_from_mask(2);
        const Dia_windows_saver windows(false);
        show_arrow(2, Dia_browse_windows_interface::Arrow::up);
        show_arrow(3, Dia_browse_windows_interface::Arrow::none);
        dia_show_object_after_change(object_, &dbm_no_reason);
        held_.note_object(result);
        dia_show_object_before_change(result, &dbm_no_reason);
        // An up event is consumed inside this call, so after it the loop of the outer object
        // simply goes on.
        dia_browse_one_object(result->get_main_type(), result, definition_);
        if (!held_.alive(object_))
            return Step::gone;
        dia_show_object_after_change(result, &dbm_no_reason);
        dia_show_object_before_change(object_, &dbm_no_reason);
        // The saver restores the dialog's own title windows; this call also tells the installed
        // browse windows that the arrow is gone.
        show_arrow(2, Dia_browse_windows_interface::Arrow::none);
        return Step::again;
    }

    // An action picked in the list: the object's creator or one that
    // manipulates it.
    void choose_action(Zor_event* e)
    {
        Zor_action* chosen = dia_select_interface().carried_action(e);
        Zor_action* next = *action_;
        // A pick without an action is valid only for an object that has no creator. For an object
        // with a creator, null falls through to the warning, and the current action stays.
        if (chosen == nullptr && object_->get_is_created_by() == nullptr)
            next = nullptr;
        else if (chosen != nullptr && (chosen == object_->get_is_created_by() || manipulated_by(object_, chosen)))
            next = chosen;
        else
            warn(19, "The selected action was not found for the current object");
        dia_accept_event();
        // Picking the action already shown changes nothing and saves the redraw.
        if (next != *action_) {
            *action_ = next;
            dia_browse_windows().show_actions(object_, *action_);
        }
    }

    zor_node_rec* type_;
    Zor_object* object_;
    // Points at the caller's variable, so the action chosen last is handed back when the browse
    // ends.
    Zor_action** action_;
    zor_boolean definition_;
    const bool with_properties_;
    // Set by run at the start of each round and read by show_action and answer, which thereby
    // agree on whether a pick means a property or a parameter.
    bool lists_properties_ = false;
    const Sel_events ev_;
    Sel_held_objects held_;
    zor_node_rec* up_ = search_event("up_event");
    zor_node_rec* act_rec_ = search_event("act_rec_event");
    zor_node_rec* prop_or_par_ = search_event("prop_or_par_event");
    zor_node_rec* result_event_ = search_event("result_event");
};

} // namespace

void dia_browse_actions_of_object(zor_node_rec* type, Zor_object* object, Zor_action** action_in_out,
                                  zor_boolean definition)
{
    if (object == nullptr)
        return;
    // Stands in when the caller does not want the chosen action back; the browse then starts
    // without an action.
    Zor_action* unused = nullptr;
    Zor_action** action = action_in_out != nullptr ? action_in_out : &unused;
    Dia_state_scope state;
    Dia_mask_saver mask;
    Action_browse(type, object, action, definition).run();
}

// Shows what can be seen of an object without an action: its properties, or else its single typed
// value. It handles at most one property pick per call and sets repeat when the caller should call
// again.
void dia_browse_object_values(zor_node_rec* type, Zor_object* object, zor_boolean definition, zor_boolean* repeat)
{
    zor_boolean unused = false;
    if (repeat == nullptr)
        repeat = &unused;
    *repeat = false;
    if (object == nullptr)
        return;
    Dia_mask_saver mask;
    zor_node_rec* prop_or_par = search_event("prop_or_par_event");
    if (has_properties(type)) {
        dia_browse_windows().show_pars(chain(cdl_get_properties_of_object(type)), nullptr);
        dia_add_input_mask(prop_or_par);
        // As in show_action, the sequence is built only for an object that has none, and freed
        // below only if it was built here and the object still exists.
        const bool temporary = object->get_master_action() == nullptr;
        if (temporary)
            object->build_par_sequence(type, true);
        Sel_held_objects held;
        held.note_object(object);
        Zor_event* e = dia_get_next_event();
        if (held.alive(object) && e->get_node() == prop_or_par) {
            zor_node_rec* chosen = named(e);
            dia_accept_event();
            if (dia_is_property_of_type(chosen, type)) {
                dia_show_object_after_change(object, &dbm_no_reason);
                zor_boolean changed = false;
                dia_browse_pars(false, object, nullptr, nullptr, type, chosen, definition, &changed);
                if (held.alive(object))
                    dia_show_object_before_change(object, &dbm_no_reason);
            } else {
                warn(16, "The selected property was not found for the current object");
                *repeat = true;
            }
            // dia_browse_pars moves between the type's properties by itself, so a property event
            // left over here is one it could not place. The repeated call finds it pending without
            // waiting and answers it.
            if (dia_has_event() && dia_get_next_event()->get_node() == prop_or_par)
                *repeat = true;
        }
        if (temporary && held.alive(object))
            object->free_par_sequence();
        return;
    }
    zor_node_rec* objval = typed_objval(type);
    // Both conditions are needed again for clearing, so that the text window is emptied only when
    // a prompt was written into it.
    const bool shown = objval != nullptr && glob_win_tw != nullptr;
    if (shown) {
        dia_show_value_prompt(objval->down, object->GET_OBJVAL(objval), false, nullptr, false,
                              nullptr, object, nullptr, false);
        dia_add_input_mask(search_event("text_event"));
    }
    dia_get_next_event();
    if (shown)
        glob_win_tw->clear_text();
}

// ---- parameters ---------------------------------------------------------------------------------------------

namespace {

// Records the parameter in the state and highlights its cell alone.
void record_par(zor_boolean is_par, Zor_par* par, zor_node_rec* node)
{
    // The state and the parameter column change together, so that code reading the state during
    // the next wait sees the parameter that is highlighted.
    dia_state().par_kind = is_par ? dia_par_kind_action : dia_par_kind_property;
    dia_state().par_node = node;
    dia_state().current_par = par;
    dia_browse_windows().show_pars({node}, node);
}

// Finds the parameter that belongs to a node, or null when the object or action has none. Null is
// a normal result: the browse functions still show the node and wait, but have no value or object
// to display.
Zor_par* par_of(Zor_object* object, Zor_action* action, zor_boolean is_par, Zor_par* container, zor_node_rec* node)
{
    // Inside a sequence (a star's element) the members of that very one; an
    // alternative stands in its chain under the node of its branch.
    if (container != nullptr)
        return dia_find_level_par(static_cast<Zor_par*>(container->get_content()), node);
    if (node != nullptr && node->typ == appl_alt_of_par)
        return dia_find_level_par(is_par ? (action != nullptr ? action->get_pars() : nullptr)
                                         : (object != nullptr ? object->get_master_action() : nullptr),
                                  node);
    if (is_par)
        return action != nullptr ? action->find_par(node) : nullptr;
    // Properties hang directly in the object's chain, so they are compared one by one by node;
    // without an object or a sequence the loop does not run at all.
    for (Zor_par* p = object != nullptr ? object->get_master_action() : nullptr; p != nullptr; p = p->get_next())
        if (p->get_node() == node)
            return p;
    return nullptr;
}

} // namespace

// Browses one level of parameters, starting at first_node and moving to a sibling as long as the
// pending event names one. `changed` does not report an edited value: it becomes true when the
// user went down into a referenced object.
void dia_browse_pars(zor_boolean is_par, Zor_object* object, Zor_action* action, Zor_par* container,
                     zor_node_rec* container_node, zor_node_rec* first_node, zor_boolean definition,
                     zor_boolean* changed)
{
    zor_boolean unused = false;
    if (changed == nullptr)
        changed = &unused;
    Dia_state_scope state;
    Dia_mask_saver mask;
    zor_node_rec* prop_or_par = search_event("prop_or_par_event");
    dia_add_input_mask(prop_or_par);
    std::vector<zor_node_rec*> candidates;
    // The siblings depend on the container's kind: parameters of an action, properties of an
    // object type, otherwise the members of a sequence. Without a container the list is empty, and
    // the loop ends after first_node.
    if (container_node != nullptr && container_node->typ == appl_actions_of_application)
        candidates = chain(cdl_get_pars_of_action(container_node));
    else if (container_node != nullptr && container_node->typ == appl_objects_of_application)
        candidates = chain(cdl_get_properties_of_object(container_node));
    else if (container_node != nullptr)
        candidates = chain(cdl_get_pars_of_sequence(container_node));
    zor_node_rec* current = first_node;
    Sel_held_objects held;
    held.note_object(object);
    while (current != nullptr) {
        Zor_par* par = par_of(object, action, is_par, container, current);
        switch (current->typ) {
        case appl_ref_object_of_par: dia_browse_object_par(is_par, object, action, nullptr, par, current, definition, changed); break;
        case appl_ref_value_of_par: dia_browse_value_par(is_par, object, action, nullptr, par, current); break;
        case appl_ref_enum_of_par: dia_browse_enum_par(is_par, object, action, nullptr, par, current); break;
        case appl_any_of_par: dia_browse_any_par(is_par, object, action, nullptr, par, current, definition, changed); break;
        case appl_star_of_par: dia_browse_star_par(is_par, object, action, nullptr, par, current, definition, changed); break;
        case appl_alt_of_par: dia_browse_alt_par(is_par, object, action, container, par, current, definition, changed); break;
        default: {
            record_par(is_par, par, current);
            Zor_event* e = dia_get_next_event();
            // A pick below this parameter is swallowed. One naming the parameter itself stays
            // pending and is matched by the sibling search below, which shows the parameter again.
            if (e->get_node() == prop_or_par && dbm_x_subparnode_of_y(named(e), current) && named(e) != current)
                dia_accept_event();
            break;
        }
        }
        // The object may be null for a plain action browse, so null is not taken as gone.
        if (object != nullptr && !held.alive(object))
            return;
        current = nullptr;
        if (dia_has_event() && dia_get_next_event()->get_node() == prop_or_par) {
            zor_node_rec* chosen = named(dia_get_next_event());
            // A nested pick selects the sibling that holds it. With candidates {A, B} and a node
            // inside B picked, A is passed over and B becomes current. If no sibling matches,
            // current stays null, the loop ends and the event is left for the caller.
            for (zor_node_rec* c : candidates)
                if (dbm_x_subparnode_of_y(chosen, c)) {
                    current = c;
                    dia_accept_event();
                    break;
                }
        }
    }
}

void dia_browse_value_par(zor_boolean is_par, Zor_object* object, Zor_action* action, Zor_par*, Zor_par* par,
                          zor_node_rec* node)
{
    record_par(is_par, par, node);
    zor_node_rec* value_node = node != nullptr ? node->down : nullptr;
    Zor_value* value = par != nullptr ? par->get_value() : nullptr;
    const bool text_window = dbm_node_has_attribute(value_node, att_value_text_window);
    const bool shown = dbm_node_has_attribute(value_node, att_value_show) && par != nullptr;
    Widget form = nullptr;
    // The text window takes precedence over a form, and neither is offered without a value.
    if (value != nullptr) {
        if (text_window)
            dia_show_value_prompt(value_node, value, false, par, is_par, action, object, nullptr, false);
        else if (dia_value_node_has_form(value_node))
            form = dia_create_par_value_form(node, value, par, is_par, action, object);
    }
    if (shown)
        dia_show_par(par, node, is_par, action, object, false, &dbm_no_reason);
    Sel_held_objects held;
    held.note_object(object);
    Zor_event* e = dia_get_next_event();
    if (object != nullptr && !held.alive(object))
        return;
    // The second call with the flag reversed ends the display begun before the wait, hence the
    // same condition on both.
    if (shown)
        dia_show_par(par, node, is_par, action, object, true, &dbm_no_reason);
    if (form != nullptr)
        dia_close_form(form, node);
    // A value given for it is swallowed; the value does not change.
    Zor_value* carried = e->get_node() == search_event("value_event") ? e->get_value() : nullptr;
    // Only a value for this parameter's own value node is swallowed. The wait that follows leaves
    // a new event pending, which the callers use to decide where to go next.
    if (carried != nullptr && value != nullptr && carried->get_node() == value->get_node()) {
        dia_accept_event();
        dia_get_next_event();
    }
    if (text_window && !dbm_node_has_attribute(node, att_par_implicit) && glob_win_tw != nullptr)
        glob_win_tw->clear_text();
}

void dia_browse_enum_par(zor_boolean is_par, Zor_object* object, Zor_action* action, Zor_par*, Zor_par* par,
                         zor_node_rec* node)
{
    record_par(is_par, par, node);
    zor_node_rec* chosen = search_event("enum_event");
    Sel_held_objects held;
    held.note_object(object);
    bool swallowed = false;
    {
        // The block ends the offer first and then restores the mask. Both have to be gone before
        // the second wait below, or a further field could be chosen for a parameter that is no
        // longer offered.
        const Dia_mask_saver mask;
        dia_add_input_mask(chosen);
        const Dia_enum_choice_offer offer(par, node, is_par, action, object);
        Zor_event* e = dia_get_next_event();
        // A field chosen is swallowed; the parameter does not change.
        if (chosen != nullptr && e != nullptr && e->get_node() == chosen) {
            dia_accept_event();
            swallowed = true;
        }
    }
    if (swallowed && (object == nullptr || held.alive(object)))
        dia_get_next_event();
}

// Highlights the referenced object and lets the down event browse it as an object of its own. The
// pointer `changed` must not be null here; dia_browse_pars and dia_browse_star_par replace a null
// before they call.
void dia_browse_object_par(zor_boolean is_par, Zor_object* object, Zor_action* action, Zor_par*, Zor_par* par,
                           zor_node_rec* node, zor_boolean definition, zor_boolean* changed)
{
    record_par(is_par, par, node);
    Zor_object* referenced = par != nullptr ? par->get_object() : nullptr;
    // An empty reference has nothing to go down into, so no arrow is shown, and any event ends the
    // visit.
    if (referenced == nullptr) {
        dia_get_next_event();
        return;
    }
    Zor_object* seen = dbm_object_seen_from(action, action == nullptr ? object : nullptr, referenced);
    // The parameter refers to the very object being browsed, so going down would only enter the
    // same object again.
    if (dbm_node_has_attribute(node, att_par_victim) && referenced == object) {
        warn(40, "This victim parameter can not be browsed");
        dia_browse_windows().show_pars({node}, nullptr);
        dia_get_next_event();
        return;
    }
    Dia_mask_saver mask;
    zor_node_rec* down = search_event("down_event");
    dia_add_input_mask(down);
    show_arrow(3, Dia_browse_windows_interface::Arrow::down);
    Sel_held_objects held;
    held.note_object(object);
    held.note_object(referenced);
    held.note_object(seen);
    bool just_descended = false;
    for (;;) {
        // After a descent into the referenced object itself its highlight was never taken off, so
        // drawing it once more is skipped. After a descent into a different state of it, the
        // highlight was removed and has to come back.
        if (!just_descended)
            dia_show_object_before_change(referenced, &dbm_no_reason);
        just_descended = false;
        const bool related = dbm_node_has_attribute(referenced->get_main_type(), att_object_show);
        if (related)
            dia_show_related_objects(referenced, 0, &dbm_no_reason);
        Zor_event* e = dia_get_next_event();
        if (!held.alive(referenced) || (object != nullptr && !held.alive(object)))
            return;
        if (related)
            dia_show_related_objects(referenced, 1, &dbm_no_reason);
        // Anything but down ends the loop and stays pending. The null test covers an undefined
        // down event, which must not match an event without a node.
        if (e->get_node() != down || down == nullptr)
            break;
        dia_accept_event();
        {
            Dia_mask_saver inner;
            const Dia_windows_saver windows(false);
            show_arrow(2, Dia_browse_windows_interface::Arrow::up);
            show_arrow(3, Dia_browse_windows_interface::Arrow::none);
            // A definition browse follows the reference as stored; otherwise the object as seen
            // from the action, or from the browsed object when there is no action, is used if
            // there is one.
            Zor_object* browsed = definition || seen == nullptr ? referenced : seen;
            if (browsed != referenced) {
                dia_show_object_after_change(referenced, &dbm_no_reason);
                dia_show_object_before_change(browsed, &dbm_no_reason);
            }
            dia_browse_one_object(browsed->get_main_type(), browsed, definition);
            // Checked before any redraw. The return still runs the destructors of the savers, so
            // windows and mask come back even when an object is gone.
            if (!held.alive(referenced) || !held.alive(browsed))
                return;
            if (browsed != referenced)
                dia_show_object_after_change(browsed, &dbm_no_reason);
            else
                just_descended = true;
            if (action != nullptr)
                dia_expand_to_marked_par(action);
            show_arrow(2, Dia_browse_windows_interface::Arrow::none);
            show_arrow(3, Dia_browse_windows_interface::Arrow::down);
        }
        *changed = true;
    }
    dia_show_object_after_change(referenced, &dbm_no_reason);
    show_arrow(3, Dia_browse_windows_interface::Arrow::none);
}

void dia_browse_any_par(zor_boolean is_par, Zor_object* object, Zor_action* action, Zor_par* container,
                        Zor_par* par, zor_node_rec* node, zor_boolean definition, zor_boolean* changed)
{
    // An "any" parameter is treated as an object reference; if it holds no object, the
    // empty-reference branch there shows the node and waits.
    dia_browse_object_par(is_par, object, action, container, par, node, definition, changed);
}

void dia_browse_star_par(zor_boolean is_par, Zor_object* object, Zor_action* action, Zor_par* container,
                         Zor_par* par, zor_node_rec* node, zor_boolean definition, zor_boolean* changed)
{
    zor_boolean unused = false;
    if (changed == nullptr)
        changed = &unused;
    record_par(is_par, par, node);
    Dia_mask_saver mask;
    zor_node_rec* prop_or_par = search_event("prop_or_par_event");
    zor_node_rec* star_next = search_event("star_next_event");
    dia_add_input_mask(prop_or_par);
    dia_add_input_mask(star_next);
    zor_node_rec* element_node = cdl_get_par_of_star(node);
    // The star's content is the chain of its elements; null stands for a star without a parameter
    // or without elements.
    Zor_par* first = par != nullptr ? static_cast<Zor_par*>(par->get_content()) : nullptr;
    Zor_par* current = first;
    Sel_held_objects held;
    held.note_object(object);
    // Set when the user picks something inside the current element, and acted on in the next
    // round. It matters only for sequences and nested stars, since the other kinds are browsed
    // directly.
    bool entered = false;
    do {
        if (current == nullptr || element_node == nullptr) {
            // An empty star still waits, so that the loop condition has an event to look at.
            dia_get_next_event();
        } else {
            switch (element_node->typ) {
            case appl_ref_object_of_par:
                dia_browse_object_par(is_par, object, action, par, current, element_node, definition, changed);
                break;
            case appl_any_of_par:
                dia_browse_any_par(is_par, object, action, par, current, element_node, definition, changed);
                break;
            case appl_ref_value_of_par: dia_browse_value_par(is_par, object, action, par, current, element_node); break;
            case appl_ref_enum_of_par: dia_browse_enum_par(is_par, object, action, par, current, element_node); break;
            case appl_alt_of_par:
                dia_browse_alt_par(is_par, object, action, par, current, element_node, definition, changed);
                break;
            default:
                if (entered) {
                    // An entered sequence or repetition is browsed itself.
                    if (element_node->typ == appl_star_of_par)
                        dia_browse_star_par(is_par, object, action, par, current, element_node, definition, changed);
                    else
                        dia_browse_pars(is_par, object, action, current, element_node,
                                        cdl_get_pars_of_sequence(element_node), definition, changed);
                    // The inner browse has left its own cells in the column, so the star's cell
                    // and its state are put back before the next round.
                    record_par(is_par, par, node);
                    entered = false;
                } else {
                    dia_par_values_before_change(current, element_node, is_par, action, object, false,
                                                 &dbm_no_reason);
                    dia_get_next_event();
                    if (object != nullptr && !held.alive(object))
                        return;
                    dia_par_values_after_change(current, element_node, is_par, action, object, true,
                                                &dbm_no_reason);
                }
                break;
            }
        }
        if (object != nullptr && !held.alive(object))
            return;
        // In a do loop, continue jumps to the condition, which is true without an event; the same
        // element is then shown again.
        if (!dia_has_event())
            continue;
        Zor_event* e = dia_get_next_event();
        zor_node_rec* chosen = named(e);
        // A pick of the star itself is consumed and merely shows the current element again.
        if (e->get_node() == prop_or_par && chosen == node) {
            dia_accept_event();
        } else if (e->get_node() == prop_or_par && current != nullptr && dbm_x_subparnode_of_y(chosen, element_node)) {
            entered = true;
            dia_accept_event();
        } else if (e->get_node() == star_next && (chosen == nullptr || chosen == node)) {
            // On to the next element, after the last back to the first.
            current = current != nullptr && current->get_next() != nullptr ? current->get_next() : first;
            dia_accept_event();
        } else if (e->get_node() == star_next && dbm_x_subparnode_of_y(chosen, node)) {
            dia_accept_event();
        }
    } while (!dia_has_event());
    (void)container;
}
