// Goal seeking: the user names a target (a length, angle, proportion or
// number), the value it should have and a variable that it depends on; the
// variable is changed by the iteration solver until the target has that
// value. In the dialog the iteration already runs when the wanted value is
// given, and the value is asked again, so that several can be tried in a
// row; "oldval" puts the variable back to where it started each time the
// dialog passes it. Angles are wanted in degrees and held in radians.

#include "d23bs_core/d23bs_classes_actions_other.h"
#include "d23bs_core/s_create.h"
#include "d23bs_core/s_iterate.h"
#include "d23bs_core/s_refresh.h"
#include "d23bs_core/s_setting_hooks.h"
#include "d23bs_schema/d23bs_nodes_objects.h"
#include "d23bs_schema/d23bs_nodes_actions_other.h"

#include "basic_records/v_dreal.h"
#include "dbm/dbm_journal.h"
#include "dbm/dbm_modes.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

#include <cstdio>

namespace {

constexpr double pi = 3.141592653589793;

zor_node_rec* const target_branches[] = {&n_d23bs_iterate_setl_l, &n_d23bs_iterate_setl_a, &n_d23bs_iterate_setl_p,
                                         &n_d23bs_iterate_setl_n};
zor_node_rec* const variable_branches[] = {&n_d23bs_iterate_vicl_l, &n_d23bs_iterate_vicl_a,
                                           &n_d23bs_iterate_vicl_p, &n_d23bs_iterate_vicl_n};

// The parameter that an alternative was resolved into.
template <std::size_t N>
Zor_par* branch_par(const Zor_action* action, zor_node_rec* const (&branches)[N])
{
    for (zor_node_rec* branch : branches)
        if (Zor_par* p = action->find_par(branch); p != nullptr && p->get_object() != nullptr)
            return p;
    return nullptr;
}

Zor_object* object_of(Zor_par* par) { return par != nullptr ? par->get_object() : nullptr; }

Basic_dreal* real_par(const Zor_action* action, zor_node_rec* node)
{
    zor_boolean found = false;
    return dynamic_cast<Basic_dreal*>(action->select_value_par(node, found));
}

bool is_angle(const Zor_object* object) { return object != nullptr && object->is_of_type(&n_d23bs_angle); }

// The wanted value as the target holds it.
double held_value(const Zor_object* target, double wanted) { return is_angle(target) ? wanted * pi / 180.0 : wanted; }

}  // namespace

void D23bs_iterate::EXECUTE(zor_boolean& ok)
{
    Zor_par* target = branch_par(this, target_branches);
    Zor_par* variable = branch_par(this, variable_branches);
    const Basic_dreal* wanted = real_par(this, &n_d23bs_iterate_shouldbe);
    if (!ok)
        return;
    if (target == nullptr || variable == nullptr || wanted == nullptr) {
        ok = false;
        return;
    }
    ok = d23bs_iterate_to_value(target, variable, held_value(target->get_object(), wanted->data), nullptr);
    d23bs_update_model();
}

// The proposal: the target's value now, to six significant digits.
void D23bs_iterate_shouldbe::PRE_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    Zor_object* target = action != nullptr ? object_of(branch_par(action, target_branches)) : nullptr;
    if (reason != &dbm_pre_or_post_for_dialog || target == nullptr)
        return;
    target->eval();
    double value = d23bs_round_significant(d23bs_numeric_value(target), 6);
    if (is_angle(target))
        value = value * 180.0 / pi;
    Basic_dreal proposal;
    proposal.data = value;
    action->store_value_par(&proposal, &n_d23bs_iterate_shouldbe);
}

void D23bs_iterate_shouldbe::POST_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    if (action == nullptr || reason != &dbm_pre_or_post_for_dialog || !is_set())
        return;
    Zor_par* target = branch_par(action, target_branches);
    Zor_par* variable = branch_par(action, variable_branches);
    const auto* wanted = dynamic_cast<const Basic_dreal*>(get_value());
    if (target == nullptr || variable == nullptr || wanted == nullptr)
        return;
    if (!dbm_node_has_attribute(target->get_object()->get_main_type(), 2)) {
        char name[64];
        std::snprintf(name, sizeof name, "kex_%4.3f", wanted->data);
        target->get_object()->set_name(name, true);
    }
    d23bs_iterate_to_value(target, variable, held_value(target->get_object(), wanted->data), nullptr);
    d23bs_update_model();
    if (dbm_protocol_on())
        action->protocol_create();
    unset();
}

// Each pass of the dialog starts from the variable's first value.
void D23bs_iterate_oldval::PRE_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    if (action == nullptr || reason != &dbm_pre_or_post_for_dialog)
        return;
    Zor_object* variable = object_of(branch_par(action, variable_branches));
    const auto* old = dynamic_cast<const Basic_dreal*>(get_value());
    if (variable == nullptr || old == nullptr)
        return;
    d23bs_set_object_value(variable, old->data);
    d23bs_update_model();
    if (Zor_object* target = object_of(branch_par(action, target_branches)))
        target->eval();
}

zor_boolean D23bs_iterate_oldval::SKIP(Zor_action*)
{
    Zor_key key;
    if (access_value(key) != nullptr)
        update_value(key);
    return true;
}

// ---- the alternatives' routines in the dialog ----------------------------------------------

namespace {

// Before the variable is asked, the objects that move the target are
// offered for selection.
void variable_pre_action(Zor_par*, Zor_action* action, const Dbm_reason* reason)
{
    if (action == nullptr || reason != &dbm_pre_or_post_for_dialog)
        return;
    if (Zor_object* target = object_of(branch_par(action, target_branches)))
        d23bs_select_influencing_objects(target);
}

// The variable's value when it was chosen, to start every pass from.
void variable_post_action(Zor_par*, Zor_action* action, const Dbm_reason* reason)
{
    if (action == nullptr || reason != &dbm_pre_or_post_for_dialog)
        return;
    Zor_object* variable = object_of(branch_par(action, variable_branches));
    if (variable == nullptr)
        return;
    Basic_dreal old;
    old.data = d23bs_numeric_value(variable);
    action->store_value_par(&old, &n_d23bs_iterate_oldval);
}

// A new target discards the variable chosen for the old one.
void target_post_action(Zor_par*, Zor_action* action, const Dbm_reason* reason)
{
    if (action == nullptr || reason != &dbm_pre_or_post_for_dialog)
        return;
    Zor_par* old = branch_par(action, variable_branches);
    Zor_par* fresh = old != nullptr ? dbm_prepare_par(&n_d23bs_iterate_vicl, false, action) : nullptr;
    if (fresh == nullptr)
        return;
    if (!d23bs_replace_action_par(action, old, fresh))
        delete fresh;
}

}  // namespace

void d23bs_install_iterate_routines()
{
    s_d23bs_iterate_vicl.pre_action = variable_pre_action;
    s_d23bs_iterate_vicl.post_action = variable_post_action;
    s_d23bs_iterate_setl.post_action = target_post_action;
}
