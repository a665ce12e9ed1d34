// Copying a user object's content: its flags while the owner is new, its
// basket (in memory, or through an in-memory model file), then the values
// of the properties of the node entries both contents have.

#include "basic_core/v_user_rec.h"
#include "basic_core/o_user.h"
#include "basic_core/s_display.h"

#include "basic_core/v_udot_rec.h"
#include "basic_schema/basic_nodes_values.h"

#include "dbm/dbm_marker.h"
#include "dbm/dbm_services.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "dbm/zor_action.h"
#include "runtime/fau.h"

#include <vector>

namespace {

// Whether an action's objects all lie directly in the action's model.
struct Outside_check {
    Zor_basket_rec* model = nullptr;
    bool outside = false;
};

void check_par(Zor_par* par, void* data)
{
    auto* check = static_cast<Outside_check*>(data);
    if (check->outside || !par->is_objectpar())
        return;
    const Zor_object* object = par->get_object();
    if (object != nullptr && !dbm_basket_contains_object(check->model, object, false))
        check->outside = true;
}

// The actions a copy looks at: all, or with the second option only the
// inherited ones.
bool counted(const Zor_action* action, bool option_2) { return !option_2 || action->inherited_on(); }

}  // namespace

void Basic_user_rec::uneval_outside_actions(zor_boolean option_2)
{
    // Unevaluating may change the list: the actions are taken first.
    std::vector<Zor_action*> actions;
    for (Zor_action* a = first_action(); a != nullptr; a = next_action(a))
        actions.push_back(a);
    for (Zor_action* a : actions) {
        if (!counted(a, option_2))
            continue;
        Outside_check check{a->get_model()};
        a->traverse_pars(check_par, &check);
        if (check.outside)
            a->uneval(false);
    }
}

void Basic_user_rec::copy_properties(const Basic_user_rec& source)
{
    for (Node_entry* target = entries_; target != nullptr; target = target->next) {
        const Node_entry* from = source.find_node_entry(target->node);
        if (from == nullptr)
            continue;
        Zor_par* t = target->pars;
        Zor_par* s = from->pars;
        for (; t != nullptr && s != nullptr; t = t->get_next(), s = s->get_next()) {
            if (t->is_valuepar()) {
                Zor_key key;
                if (Zor_value* value = t->access_value(key); value != nullptr && s->get_value() != nullptr) {
                    value->COPY(s->get_value(), 0);
                    value->handle_node_event(&n_basic_udv_ref, get_owner());
                }
                t->update_value(key);
            } else if (t->is_enumpar()) {
                t->set_enum(s->get_enum());
            } else if (t->is_objectpar()) {
                t->set_object(s->get_object());
            }
        }
        if ((t == nullptr) != (s == nullptr))
            fau_severe_error("copy properties : different number of properties");
    }
}

void Basic_user_rec::COPY(const Zor_value* value, int)
{
    const auto* source = dynamic_cast<const Basic_user_rec*>(value);
    if (source == nullptr || source == this)
        return;
    Zor_object* owner = get_owner();
    // The type's definition, of the object that owns the target or else of
    // the one that owns the source.
    const Zor_object* typed = owner != nullptr ? owner : source->get_owner();
    const auto* type = typed != nullptr
                           ? dynamic_cast<const Basic_udot_rec*>(basic_ud_definition_of(typed->get_main_type()))
                           : nullptr;
    // While the owner is new it takes the source's kind; a layer's model
    // is then the one around it (the basket's model follows the flag).
    const bool made = owner != nullptr && owner->first_eval_on();
    if (made) {
        pick_through = source->pick_through;
        hidden_default = source->hidden_default;
    }
    auto* from = const_cast<Basic_user_rec*>(source);
    if (type != nullptr && type->graphical_instance) {
        fau_severe_error("graphical instance not yet implemented");
    } else if (copy_by_file) {
        dbm_copy_basket_by_file(this, from, copy_option_1, copy_option_2, dbm_save_evaluated(), -1);
        if (!source->object_only)
            object_only = false;
    } else {
        // The copied objects carry the marker; what was there before and
        // is not among them must be evaluated again.
        Dbm_scoped_marker marker;
        // What uses objects outside its model in the source is evaluated
        // anew; the copies of the other actions are as evaluated as theirs.
        from->uneval_outside_actions(copy_option_2);
        dbm_copy_basket(this, from, copy_option_1, copy_option_3, copy_option_2, marker.get());
        for (Zor_action* a = first_action(); a != nullptr; a = next_action(a))
            if (const Zor_action* original = from->find_action_by_id(a->get_unique_nr());
                original != nullptr && counted(original, copy_option_2))
                a->set_flag(flag_evaluated, true);
        // What the copy did not reach and waits for an action of its own
        // counts as evaluated to the end, before all of it is invalidated.
        for (Zor_object* o = first_object(); o != nullptr; o = next_object(o))
            if (const Zor_action* pending = o->get_next_pending();
                !o->has_marker(marker.get()) && pending != nullptr && !pending->inherited_on())
                o->set_evaluated();
        for (Zor_object* o = first_object(); o != nullptr; o = next_object(o))
            if (!o->has_marker(marker.get()))
                o->uneval(false);
    }
    // A new object that has become a layer (the result of a user-defined
    // action) joins the views the viewports show, with its sublayers:
    // without an entry there a view draws nothing of it. Its copied
    // members are drawn a first time, as those made in a layer by their
    // own actions are: until then they are neither present nor shown.
    if (made && pick_through)
        if (auto* layer = dynamic_cast<Basic_user*>(owner)) {
            layer->add_to_views();
            traverse_by_type(
                nullptr, nullptr, true, true, true, true,
                [](Zor_object* o, void*) {
                    if (o->first_draw_on() && !o->deleted_on() &&
                        dbm_node_has_attribute(o->get_main_type(), att_object_drawable))
                        basic_display().reeval_or_draw_first_time(o);
                },
                nullptr);
        }
    if (source->entries_ == nullptr)
        return;
    if (entries_ == nullptr)
        for (const Node_entry* e = source->entries_; e != nullptr; e = e->next)
            get_node_entry(e->node);
    copy_properties(*source);
}
