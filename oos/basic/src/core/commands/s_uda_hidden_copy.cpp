// A result of a user-defined action whose values refer to objects of the
// definition (a group of template objects) would otherwise share them with
// every other instance, and with the definition that the next execution
// changes. It gets a copy of its own: a hidden, deleted user object of the
// user's model, identified by the action and the result, holds a copy of
// the whole definition (every object inherited), and the result's
// references are moved into that copy. Executing the action again finds
// and refills the same holder.

#include "basic_core/s_uda_run.h"

#include "basic_core/v_user_rec.h"
#include "basic_schema/basic_nodes_objects.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_services.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_value.h"

namespace {

// The object values of the object that hold references to objects.
template <class Visit>
void each_reference_value(Zor_object* object, Visit visit)
{
    for (zor_node_rec* n = cdl_get_objvals_of_object(object->get_main_type()); n != nullptr; n = n->right) {
        Zor_value* value = object->GET_OBJVAL(n);
        zor_node_rec* value_class = value != nullptr ? value->get_node() : nullptr;
        if (value_class != nullptr && dbm_node_has_attribute(value_class, att_value_ref_object))
            visit(value);
    }
}

struct Finding {
    Zor_basket_rec* definition = nullptr;
    bool found = false;
};

void note_definition_object(Zor_object** place, void* data)
{
    auto* f = static_cast<Finding*>(data);
    if (*place != nullptr && dbm_basket_contains_object(f->definition, *place, true))
        f->found = true;
}

struct Relinking {
    Zor_basket_rec* definition = nullptr;
    Zor_basket_rec* content = nullptr;
};

void relink_one(Zor_object** place, void* data)
{
    auto* r = static_cast<Relinking*>(data);
    if (*place == nullptr || !dbm_basket_contains_object(r->definition, *place, true))
        return;
    if (Zor_object* copy = r->content->find_counterpart(r->definition, *place))
        *place = copy;
}

}  // namespace

bool basic_uda_refers_to_definition(Zor_object* object, Zor_basket_rec* definition)
{
    if (object == nullptr || definition == nullptr)
        return false;
    Finding f{definition, false};
    each_reference_value(object, [&](Zor_value* value) { value->FIND_OBJECT(note_definition_object, &f); });
    return f.found;
}

void basic_uda_relink_references(Zor_object* object, Zor_basket_rec* definition, Zor_basket_rec* content)
{
    if (object == nullptr || definition == nullptr || content == nullptr)
        return;
    Relinking r{definition, content};
    each_reference_value(object, [&](Zor_value* value) { value->FIND_OBJECT(relink_one, &r); });
}

void basic_uda_copy_definition_for(Zor_action* action, Zor_object* result, Zor_basket_rec* definition)
{
    auto* source = dynamic_cast<Basic_user_rec*>(definition);
    Zor_basket_rec* model = action->get_basket();
    if (source == nullptr || model == nullptr || !basic_uda_refers_to_definition(result, definition))
        return;
    Zor_object* key[] = {result};
    // Found or made, the holder is a product of this execution: one only
    // found would be left as an effect the execution no longer made, and
    // such effects are not written with the model.
    Zor_object* holder = dbm_find_or_create_by_id(action, model, &n_basic_user, 1, 1, key);
    auto* content = dynamic_cast<Basic_user_rec*>(holder != nullptr ? holder->get_user_rec() : nullptr);
    if (content == nullptr)
        return;
    content->object_only = true;
    content->COPY(source, 0);
    content->pick_through = false;
    // The copy holds objects only: what its objects refer to in the
    // definition is taken to their copies, so that the copy stands alone
    // (in a file too, where the definition may get other numbers).
    for (Zor_object* o = content->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o)) {
        o->set_flag(flag_inherited, true);
        basic_uda_relink_references(o, definition, content);
    }
    if (!holder->get_flag(flag_deleted))
        holder->set_deleted();
    basic_uda_relink_references(result, definition, content);
}
