/*
 * Decides which entries of a browser popup menu can be chosen for the item that was pressed.
 * bro_popup_rules takes the menu and its entry names from menu_of, starts each entry as on, and
 * then lets the rule function for that kind of menu switch entries off through the shared Rules
 * object. The rules read the browser's current action, object and parameter and its dialog flags,
 * and write their answer to the decision, which the caller then applies. Order matters, because a
 * later set overrides an earlier one.
 */
#include "frame/bro_popups.h"

#include "frame/bro_columns.h"
#include "frame/bro_hooks.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_defs.h"
#include "dbm/dbm_optional.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "runtime/fut.h"

#include <initializer_list>

// An entry that the menu does not have is reported like one that is switched off, so the result
// cannot tell the two apart.
bool Bro_popup_decision::sensitive(const std::string& element) const
{
    for (const auto& [name, on] : elements)
        if (name == element)
            return on;
    return false;
}

namespace {

using Names = std::initializer_list<const char*>;

// Names owns neither its array nor its strings. Keeping it here works because brace initialization
// of this aggregate gives the backing array the lifetime of the Menu; a constructor that stored a
// passed list would leave it dangling.
struct Menu {
    const char* name;
    Names elements;
};

// Several popup kinds share one menu: bro_obj and bro_sub_obj both give bro_obj_popup, and
// obj_rules makes the difference between them. Entry names must be spelled as in the rules, since
// they are matched as text.
const Menu& menu_of(Bro_popup p)
{
    static const Menu bro_par{"bro_par_popup", {"set_prop", "set_par", "select", "edit_icon"}};
    static const Menu bro_act_rec{"bro_act_rec_popup",
                                  {"set_prop", "set_par", "set_obj_result", "select", "show_allsons", "show_sons",
                                   "show_ancestors", "show_environment", "edit_icon"}};
    static const Menu edi_act_rec{"edi_act_rec_popup",
                                  {"redefine", "name", "layer", "delete", "undo_delete", "show_allsons", "show_sons",
                                   "show_ancestors", "show_environment", "remove_action", "remove_manipulator",
                                   "user_attribs", "tooltip", "edit_icon"}};
    static const Menu bro_obj{"bro_obj_popup", {"sub_objects", "top_object", "base_object", "edit_icon"}};
    static const Menu edi_obj{"edi_obj_popup", {"sub_objects", "top_object", "base_object", "edit_icon"}};
    static const Menu del_obj{"del_obj_popup", {"sub_objects", "top_object", "base_object", "edit_icon"}};
    static const Menu edi_par{"edi_par_popup", {"optional_on", "optional_off", "edit_icon"}};
    static const Menu cre_par{"cre_par_popup", {"name", "optional_on", "optional_off", "edit_KEX_file", "edit_icon"}};
    static const Menu cre_obj{"cre_obj_popup",
                              {"sub_objects", "top_object", "base_object", "name", "cancel_action", "tooltip",
                               "edit_icon"}};
    static const Menu cre_act_or_obj{"cre_act_or_obj_popup",
                                     {"sub_objects", "name", "cancel_action", "edit_KEX_file", "tooltip",
                                      "edit_icon"}};
    static const Menu cre_recurs_act{"cre_recurs_act_popup", {"name", "cancel_action", "edit_icon"}};
    static const Menu cre_act{"cre_act_popup", {"edit_icon"}};
    static const Menu cre_enum{"cre_enum_popup", {"edit_icon"}};
    static const Menu cre_actgr{"cre_actgr_popup", {"edit_action_group", "remove_action_group"}};
    switch (p) {
    case Bro_popup::bro_par: return bro_par;
    case Bro_popup::bro_act_rec: return bro_act_rec;
    case Bro_popup::edi_act_rec: return edi_act_rec;
    case Bro_popup::bro_obj: case Bro_popup::bro_sub_obj: return bro_obj;
    case Bro_popup::edi_obj: case Bro_popup::edi_sub_obj: return edi_obj;
    case Bro_popup::del_obj: case Bro_popup::del_sub_obj: return del_obj;
    case Bro_popup::edi_par: return edi_par;
    case Bro_popup::cre_par: return cre_par;
    case Bro_popup::cre_sub_obj: return cre_obj;
    case Bro_popup::cre_act_or_obj: return cre_act_or_obj;
    case Bro_popup::cre_recurs_act: case Bro_popup::cre_recurs_act_no_name: return cre_recurs_act;
    case Bro_popup::cre_act: return cre_act;
    case Bro_popup::cre_enum: return cre_enum;
    case Bro_popup::cre_actgr: return cre_actgr;
    }
    // Reached for a value outside the cases above; the fallback is a menu with edit_icon alone.
    return cre_act;
}

// Edits the decision in place through a reference, so a Rules object must not outlive it.
class Rules {
public:
    Rules(Bro_popup_decision& d) : decision(d) {}
    // A name that the menu lacks matches nothing and is passed over in silence, so a misspelt name
    // in a rule simply has no effect.
    void set(Names names, bool on)
    {
        for (const char* n : names)
            for (auto& e : decision.elements)
                if (e.first == n)
                    e.second = on;
    }
    void off(Names names) { set(names, false); }
    void on(Names names) { set(names, true); }

private:
    Bro_popup_decision& decision;
};

// A null node counts as having no attribute, so callers can pass a current node that may not
// exist.
bool has(const zor_node_rec* n, uint32_t attribute) { return n != nullptr && dbm_node_has_attribute(n, attribute); }
bool has_subclasses(const zor_node_rec* type) { return cdl_get_has_subclasses_of_object(type) != nullptr; }
// The node must not be null. simple_alt_par accepts a narrower set of kinds, without
// appl_any_of_par.
bool object_or_value_par(const zor_node_rec* n)
{
    return n->typ == appl_ref_object_of_par || n->typ == appl_any_of_par || n->typ == appl_ref_value_of_par ||
           n->typ == appl_ref_enum_of_par;
}

Zor_basket_rec* active_model()
{
    Zor_basket_rec* basket = dbm_get_active_basket();
    return basket != nullptr ? basket->get_model() : nullptr;
}

// A parameter is optional either by its own attribute or by a setting held for the active model.
// Without an active model the attribute decides alone.
bool is_optional(zor_node_rec* n)
{
    Zor_basket_rec* model = active_model();
    return has(n, att_par_hatch_optional) || (model != nullptr && dbm_optional_is_set_for_model(n, model));
}

// A current object whose main type is not shown hides the environment.
void environment_rule(Rules& r)
{
    // With no current object the entry stays on. An object without a main type counts as not
    // shown, because has is false for null.
    Zor_object* object = frame_browser().current_object();
    if (object != nullptr && !has(object->get_main_type(), att_object_show))
        r.off({"show_environment"});
}

// The remove entry that fits the action, when it is not locked.
void remove_entry_back(Rules& r, Zor_action* action)
{
    // Callers switch both remove entries off first, so returning here leaves a locked action with
    // neither.
    if (frame_browser().is_lock_action(action))
        return;
    if (has(action->get_node(), att_action_manipulator))
        r.on({"remove_manipulator"});
    else
        r.on({"remove_action"});
}

// At most one of set_prop, set_par and select survives. The first two need the item to be the
// current parameter and exactly one of the two browse reasons to be set; if both are set at once,
// neither branch applies and select_indirect decides.
void bro_par_rules(Rules& r, zor_node_rec* item)
{
    if (item->typ == appl_objvals_of_object) {
        r.off({"set_prop", "set_par", "select"});
        return;
    }
    const Bro_dialog_flags f = frame_browser().dialog_flags();
    zor_node_rec* cur = frame_browser().current_par_node();
    if (item == cur && f.udot_browse_reason == udot_popup_set_prop && f.uda_browse_reason != uda_popup_set_par)
        r.off({"set_par", "select"});
    else if (item == cur && f.udot_browse_reason != udot_popup_set_prop && f.uda_browse_reason == uda_popup_set_par)
        r.off({"set_prop", "select"});
    else if (f.select_indirect)
        r.off({"set_prop", "set_par"});
    else
        r.off({"set_prop", "set_par", "select"});
    // This comes after the choice above and can only take away: a sequence loses set_prop even
    // when the browse reason would allow it, while select keeps its state.
    if (!object_or_value_par(item))
        r.off({"set_prop", "set_par"});
}

// It is not enough that the item is the current action: the current object must also exist and
// have been created by it.
bool created_current_object(Zor_action* item)
{
    Zor_object* object = frame_browser().current_object();
    return item != nullptr && item == frame_browser().current_action() && object != nullptr &&
           object->get_is_created_by() == item;
}

// Of set_prop, set_par, set_obj_result and select at most one survives, chosen by the browse
// reasons or by select_indirect, and only if the item created the current object.
void bro_act_rec_rules(Rules& r, Zor_action* item)
{
    environment_rule(r);
    const Bro_dialog_flags f = frame_browser().dialog_flags();
    const bool same = created_current_object(item);
    const bool prop = f.udot_browse_reason == udot_popup_set_prop;
    if (same && prop && f.uda_browse_reason != uda_popup_set_par && f.uda_browse_reason != uda_popup_set_result_obj)
        r.off({"set_par", "set_obj_result", "select"});
    else if (same && !prop && f.uda_browse_reason == uda_popup_set_par)
        r.off({"set_prop", "set_obj_result", "select"});
    else if (same && !prop && f.uda_browse_reason == uda_popup_set_result_obj)
        r.off({"set_prop", "set_par", "select"});
    else if (same && f.select_indirect)
        r.off({"set_prop", "set_par", "set_obj_result"});
    else {
        // No browse mode fits. The creator of the current object still keeps the sons and
        // ancestors entries; another action loses them too.
        r.off({"set_prop", "set_par", "set_obj_result", "select"});
        if (!same)
            r.off({"show_allsons", "show_sons", "show_ancestors"});
    }
}

// Splits on whether the item created the current object. If it did, entries are taken away one by
// one; if not, only show_environment, edit_icon and perhaps one remove entry can remain.
void edi_act_rec_rules(Rules& r, Zor_action* item)
{
    const Bro_dialog_flags f = frame_browser().dialog_flags();
    Zor_object* object = frame_browser().current_object();
    const bool effect = object != nullptr && object->is_effect();
    // A name forced by the action blocks renaming, unless the current object is an effect.
    if (f.in_set_name || (!effect && has(item->get_node(), att_action_force_name_by_action)))
        r.off({"name"});
    if (f.in_layer)
        r.off({"layer"});
    environment_rule(r);
    if (created_current_object(item)) {
        r.off({"remove_action", "remove_manipulator"});
        remove_entry_back(r, item);
        // delete and undo_delete exclude each other: an object with deleted_on true keeps
        // undo_delete, otherwise delete stays. The object cannot be null here, because
        // created_current_object has checked it.
        if (!object->deleted_on())
            r.off({"undo_delete"});
        else
            r.off({"delete"});
        return;
    }
    // show_environment is not in this list, so the outcome of environment_rule stands.
    r.off({"redefine", "name", "tooltip", "layer", "delete", "undo_delete", "show_allsons", "show_sons",
           "show_ancestors", "user_attribs", "remove_action", "remove_manipulator"});
    // The current action can keep its remove entry even when there is no current object or another
    // action created it.
    if (item == frame_browser().current_action())
        remove_entry_back(r, item);
}

void obj_rules(Rules& r, Bro_popup p, zor_node_rec* item)
{
    const bool plain = p == Bro_popup::bro_obj || p == Bro_popup::edi_obj || p == Bro_popup::del_obj;
    // In the del menus sub_objects needs nothing but subclasses. In the others the item must also
    // be the current object node, so a type with subclasses that is not current loses the entry.
    if (p == Bro_popup::del_obj || p == Bro_popup::del_sub_obj) {
        if (!has_subclasses(item))
            r.off({"sub_objects"});
    } else if (!(item == frame_browser().current_object_node() && has_subclasses(item))) {
        r.off({"sub_objects"});
    }
    // The sub kinds use the same menus but keep these two entries.
    if (plain)
        r.off({"top_object", "base_object"});
}

// optional_on and optional_off are never both left: an optional parameter keeps optional_off, one
// that may become optional keeps optional_on, and one that cannot change keeps neither.
void cre_par_rules(Rules& r, zor_node_rec* item)
{
    const Bro_dialog_flags f = frame_browser().dialog_flags();
    zor_node_rec* act = frame_browser().current_action_node();
    if (f.in_set_name)
        r.off({"name"});
    // Sequences and repetitions are never simple, so they cannot be switched here; an alternative
    // depends on its members.
    const bool simple = object_or_value_par(item) || (item->typ == appl_alt_of_par && simple_alt_par(item));
    // Without a current action the star and sequence tests are skipped. is_optional is asked
    // before the sequence count, so that a full count cannot block switching back: with three
    // members, two of them optional, a third is refused, yet each of the two still offers
    // optional_off.
    if (item->typ == appl_objvals_of_object || has(item, att_par_optional_not_allowed) ||
        (act != nullptr && is_node_in_star(act, item)) || !simple)
        r.off({"optional_on", "optional_off"});
    else if (is_optional(item))
        r.off({"optional_on"});
    else if (act != nullptr && !optional_allowed_for_sequence(act, item))
        r.off({"optional_on", "optional_off"});
    else
        r.off({"optional_off"});
    const bool object_par = item->typ == appl_ref_object_of_par || item->typ == appl_any_of_par;
    if (!(object_par && item == frame_browser().current_par_node()))
        r.off({"name"});
    // The kind is tested first, so item->down is read for value parameters only.
    if (!(item->typ == appl_ref_value_of_par && cdl_node_is_udv_node(item->down)))
        r.off({"edit_KEX_file"});
}

void cre_obj_rules(Rules& r, zor_node_rec* item)
{
    const Bro_dialog_flags f = frame_browser().dialog_flags();
    zor_node_rec* cur = frame_browser().current_object_node();
    if (f.in_set_name)
        r.off({"name"});
    if (f.in_set_tooltip)
        r.off({"tooltip"});
    // This is the one path on which name, tooltip and cancel_action can stay, as the code after it
    // removes them.
    if (item == cur) {
        if (!has_subclasses(item))
            r.off({"sub_objects"});
        return;
    }
    // below is false when there is no current type, so cur is tested separately afterwards. With
    // none, sub_objects depends on subclasses alone and top_object and base_object stay; with one,
    // an item that is not its subclass loses all three.
    const bool below = cur != nullptr && dbm_is_node_x_subclass_of_y(item, cur);
    if (!(has_subclasses(item) && (cur == nullptr || below)))
        r.off({"sub_objects"});
    if (cur != nullptr && !below)
        r.off({"top_object", "base_object"});
    r.off({"name", "tooltip", "cancel_action"});
}

bool is_action(const zor_node_rec* n) { return n->typ == appl_actions_of_application; }

// The item may be an action or an object type, so it is compared with both the current action and
// the current type.
void cre_act_or_obj_rules(Rules& r, zor_node_rec* item)
{
    const Bro_dialog_flags f = frame_browser().dialog_flags();
    // Entries start as on, so this one has to go first and come back for a uda node with a KEX
    // file.
    r.off({"edit_KEX_file"});
    if (cdl_node_is_uda_node(item) && frame_browser().uda_has_kex_file(item))
        r.on({"edit_KEX_file"});
    if (f.in_set_name || (is_action(item) && has(item, att_action_force_name_by_action)))
        r.off({"name"});
    zor_node_rec* cur_type = frame_browser().current_object_node();
    zor_node_rec* cur_action = frame_browser().current_action_node();
    if (item == cur_action) {
        r.off({"sub_objects"});
        // An action without a result object keeps cancel_action but neither name nor tooltip.
        if (cdl_get_result_object_node(item) == nullptr)
            r.off({"name", "tooltip"});
    } else if (item == cur_type) {
        if (!has_subclasses(item))
            r.off({"sub_objects"});
    } else {
        // Here sub_objects needs a type with subclasses and neither a current type nor a current
        // action; once something is current, the other items lose it.
        if (is_action(item) || !has_subclasses(item) || cur_type != nullptr || cur_action != nullptr)
            r.off({"sub_objects"});
        r.off({"name", "tooltip", "cancel_action"});
    }
}

void cre_recurs_act_rules(Rules& r, zor_node_rec* item)
{
    const Bro_dialog_flags f = frame_browser().dialog_flags();
    if (f.in_set_name || (is_action(item) && has(item, att_action_force_name_by_action)))
        r.off({"name"});
    zor_node_rec* cur = frame_browser().current_action_node();
    // With no current action the marker node "abs" stands in for it, so name and cancel_action can
    // stay on that item.
    const bool current = cur != nullptr ? item == cur : item == bro_marker_node("abs");
    if (!current)
        r.off({"name", "cancel_action"});
}

} // namespace

// The item must be a Zor_action for bro_act_rec and edi_act_rec and a node for the other kinds
// that read it; nothing here checks this. A null item is allowed and leaves entries on unless a
// rule that needs no item removes them.
Bro_popup_decision bro_popup_rules(Bro_popup popup, void* item)
{
    const Menu& menu = menu_of(popup);
    Bro_popup_decision d;
    d.menu = menu.name;
    for (const char* e : menu.elements)
        d.elements.emplace_back(e, true);
    Rules r(d);
    auto* node = static_cast<zor_node_rec*>(item);
    auto* action = static_cast<Zor_action*>(item);
    // Rules that hold whatever was pressed.
    switch (popup) {
    case Bro_popup::edi_par: r.off({"optional_on", "optional_off"}); break;
    // This kind has no case in the second switch, so the current action has no say in it.
    case Bro_popup::cre_recurs_act_no_name: r.off({"name", "cancel_action"}); break;
    case Bro_popup::cre_actgr:
        // With no current action group, has is false and both entries go.
        if (!has(frame_browser().current_action_group_node(), att_actiongroup_user))
            r.off({"edit_action_group", "remove_action_group"});
        break;
    default: break;
    }
    if (item != nullptr) {
        switch (popup) {
        case Bro_popup::bro_par: bro_par_rules(r, node); break;
        case Bro_popup::bro_act_rec: bro_act_rec_rules(r, action); break;
        case Bro_popup::edi_act_rec:
            edi_act_rec_rules(r, action);
            d.call_user_callback = true;
            break;
        case Bro_popup::bro_obj: case Bro_popup::bro_sub_obj: case Bro_popup::edi_obj: case Bro_popup::edi_sub_obj:
        case Bro_popup::del_obj: case Bro_popup::del_sub_obj:
            obj_rules(r, popup, node);
            break;
        case Bro_popup::cre_par: cre_par_rules(r, node); break;
        case Bro_popup::cre_sub_obj: cre_obj_rules(r, node); break;
        case Bro_popup::cre_act_or_obj: cre_act_or_obj_rules(r, node); break;
        case Bro_popup::cre_recurs_act: cre_recurs_act_rules(r, node); break;
        default: break;
        }
    }
    // Set last, so no rule can override it. For cre_actgr_popup, which has no such entry, the call
    // changes nothing.
    r.set({"edit_icon"}, fut_admin);
    return d;
}
