// The properties of instances of user-defined object types: the dialog's
// pre and post actions and its show, cursor and draft feedback go to the
// object property or action parameter of the type's template that the
// property stands for, with the template as the active basket and the
// instance's property values handed over first.

#include "basic_core/s_udot_prop.h"

#include "s_ud_forwarding.h"

#include "basic_core/s_ud_forms.h"
#include "basic_core/s_uda_run.h"
#include "basic_core/v_prop_or_par_rec.h"
#include "basic_core/v_ud_definition.h"
#include "basic_core/v_udot_rec.h"

#include "dbm/dbm_nodelist.h"
#include "dbm/zor_action.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "runtime/fau.h"
#include "runtime/zor_pick_coord.h"

#include <string>

namespace {

struct Messages {
    const char* routine;
    bool has_invalid;  // the show routine does nothing with another kind
};

void report(const Messages& m, const char* what) { fau_severe_error((std::string(m.routine) + what).c_str()); }

// What the property node stands for; none after the routine's message.
struct Target {
    zor_node_rec* udot = nullptr;
    prop_or_par_info_rec* info = nullptr;
    Zor_basket_rec* template_content = nullptr;
    bool found = false;
};

Target find_target(const zor_node_rec* prop_node, const Messages& m)
{
    Target t;
    t.udot = basic_udot_node_of_prop_node(prop_node);
    if (t.udot == nullptr) {
        report(m, " --> Unable to find UDOT node from prop node !");
        return t;
    }
    t.info = basic_ud_description_of(prop_node);
    if (t.info == nullptr) {
        report(m, " --> Unable to find info_rec from prop node !");
        return t;
    }
    if (t.info->kind != prop_or_par_obj_prop && t.info->kind != prop_or_par_act_par) {
        if (m.has_invalid)
            report(m, " --> Invalid info_rec for prop node !");
        return t;
    }
    if (auto* record = dynamic_cast<Basic_udot_rec*>(basic_ud_definition_of(t.udot)))
        t.template_content = record->basket;
    t.found = true;
    return t;
}

// The values of the instance's properties of the same type go to their
// targets; `last` (the property the routine is called for) goes last.
void hand_over(Zor_object* user_object, const Target& t, Zor_par* last, const Messages& m)
{
    const std::string missing = std::string(m.routine) + " --> Unable to find info_rec from prop node !";
    basic_ud_transfer_set_pars(user_object != nullptr ? user_object->get_master_action() : nullptr, last, t.udot,
                               missing.c_str());
    if (last != nullptr && last->is_set())
        basic_uda_transfer_par_value(t.info, last, true);
}

const zor_node_rec* node_of(const Zor_par* par) { return par != nullptr ? par->get_node() : nullptr; }

class Basic_user_dummy_prop : public Zor_object_par {
public:
    explicit Basic_user_dummy_prop(zor_node_rec* node) : prop_node_(node) {}

    zor_node_rec* get_node() const override { return prop_node_; }

    void PRE_ACTION(Zor_object* user_object, const Dbm_reason* reason) override
    {
        pre_or_post(user_object, reason, true);
    }
    void POST_ACTION(Zor_object* user_object, const Dbm_reason* reason) override
    {
        pre_or_post(user_object, reason, false);
    }

private:
    void pre_or_post(Zor_object* user_object, const Dbm_reason* reason, bool pre)
    {
        Basic_udot_prop_context& context = basic_udot_prop_context();
        Basic_uda_keep<Zor_object*> keep_object(context.user_object);
        Basic_uda_keep<Zor_basket_rec*> keep_template(context.udot_template);
        if (!basic_dialog_or_kex(reason))
            return;
        if (!pre && !is_set())
            return;
        const Messages m{pre ? "Basic_user_dummy_prop::pre_action_prop" : "Basic_user_dummy_prop::post_action_prop",
                         true};
        Target t = find_target(prop_node_, m);
        if (!t.found)
            return;
        context.user_object = user_object;
        context.udot_template = t.template_content;
        Basic_transfer_scope transfers;
        Basic_active_basket_keep active(t.template_content);
        hand_over(user_object, t, this, m);
        basic_forward_pre_or_post(t.info, reason, pre);
        basic_uda_fetch_par_value(t.info, this);
    }

    zor_node_rec* prop_node_;
};

}  // namespace

Basic_udot_prop_context& basic_udot_prop_context()
{
    static Basic_udot_prop_context context;
    return context;
}

Zor_par* basic_make_user_dummy_prop(zor_node_rec* node) { return new Basic_user_dummy_prop(node); }

void basic_user_dummy_show_control_routine_prop(zor_node_rec* prop_node, Zor_object* user_object,
                                                zor_boolean remove, Zor_viewport_window* viewport,
                                                const Dbm_reason* reason)
{
    const Messages m{"basic_user_dummy_show_control_routine_prop", false};
    Target t = find_target(prop_node, m);
    if (!t.found || user_object == nullptr)
        return;
    Basic_transfer_scope transfers;
    Basic_active_basket_keep active(t.template_content);
    // The instance's properties as a sequence of their own for the
    // duration; its master action comes back at the end.
    Zor_par* master = user_object->get_master_action();
    user_object->set_master_action(nullptr);
    user_object->build_par_sequence(t.udot, false);
    hand_over(user_object, t, nullptr, m);
    basic_forward_show(t.info, remove, viewport, reason);
    user_object->free_par_sequence();
    user_object->set_master_action(master);
}

void basic_user_dummy_cursor_control_routine_prop(Zor_par* par, zor_boolean, Zor_action*, Zor_object* user_object,
                                                  Zor_window* window, _XGC* gc, Basic_prop_cursor_routine* move,
                                                  Basic_prop_cursor_routine* drag, void** move_data,
                                                  void** drag_data, zor_boolean start, const Dbm_reason* reason)
{
    const Messages m{"basic_user_dummy_cursor_control_routine_prop", true};
    Target t = find_target(node_of(par), m);
    if (!t.found)
        return;
    Basic_transfer_scope transfers;
    Basic_active_basket_keep active(t.template_content);
    hand_over(user_object, t, nullptr, m);
    basic_forward_cursor(t.info, window, gc, move, drag, move_data, drag_data, start, reason);
}

void basic_user_dummy_draft_control_routine_prop(Zor_par* par, Zor_object* user_object, zor_viewport_coord* first,
                                                 zor_viewport_coord* second, zor_node_list_rec** draft_nodes,
                                                 zor_boolean* ok)
{
    basic_store_draft_viewport(user_object, first != nullptr ? first->viewport : nullptr);
    const Messages m{"basic_user_dummy_draft_control_routine_prop", true};
    Target t = find_target(node_of(par), m);
    if (!t.found)
        return;
    Basic_transfer_scope transfers;
    Basic_active_basket_keep active(t.template_content);
    hand_over(user_object, t, par, m);
    basic_forward_draft(t.info, first, second, draft_nodes, ok);
    // The draft of an instance's property hands no nodes back.
    if (draft_nodes != nullptr)
        dbm_free_nodelist(draft_nodes);
    basic_uda_fetch_par_value(t.info, par);
}
