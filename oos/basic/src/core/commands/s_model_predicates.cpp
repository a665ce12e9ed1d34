/*
 * Answers yes-or-no and which-object questions about layers by running small predicates over their
 * content. A predicate gets its arguments and leaves its result in a Basic_traverse_search: given
 * goes in, found and count come out. A match also calls dbm_stop_traverse, so each function here
 * that runs a search calls dbm_cancel_stop_traverse before the next one starts. Code that hands
 * these predicates to a traversal of its own has to do the same.
 */
#include "basic_core/s_model_predicates.h"

#include "basic_schema/basic_nodes_objects.h"

#include "dbm/dbm_marker.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_group.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"

#include <vector>

namespace {

// Null both for a null object and for one without the user type flag, so callers need only test
// the result.
Zor_basket_rec* content_of(const Zor_object* object)
{
    return object != nullptr && object->get_flag(flag_user_type) ? object->get_user_rec() : nullptr;
}

// An object counts as a layer only if its content is marked pick_through; other user objects are
// treated as plain objects.
bool is_layer(const Zor_object* object)
{
    const Zor_basket_rec* content = content_of(object);
    return content != nullptr && content->pick_through;
}

void matched(Zor_object* object, void* search)
{
    auto* s = static_cast<Basic_traverse_search*>(search);
    s->found = object;
    ++s->count;
    dbm_stop_traverse();
}

// The predicate on the layer itself, then on every object below it; what
// it found.
Zor_object* search_layer(Zor_object* layer, dbm_object_visit_fn predicate, Zor_object* given = nullptr)
{
    Basic_traverse_search search;
    search.given = given;
    Zor_basket_rec* content = content_of(layer);
    if (content == nullptr)
        return nullptr;
    // Called directly, outside a traversal. A match here skips the walk below but has still raised
    // the stop request, which is why the cancel further down is unconditional.
    predicate(layer, &search);
    if (search.found == nullptr)
        content->traverse_by_type(nullptr, nullptr, true, true, true, true, predicate, &search);
    dbm_cancel_stop_traverse();
    return search.found;
}

}  // namespace

void basic_stop_at_object(Zor_object* object, void* search)
{
    if (object == static_cast<Basic_traverse_search*>(search)->given)
        matched(object, search);
}

void basic_find_layer_of_type(Zor_object* object, void* search)
{
    if (is_layer(object) && dbm_node_has_attribute(object->get_main_type(), att_object_user))
        matched(object, search);
}

void basic_find_locked_layer(Zor_object* object, void* search)
{
    if (is_layer(object) && content_of(object)->locked)
        matched(object, search);
}

// Only the direct owner is compared: an object in a layer nested inside the given one counts as
// outside. Layers themselves are passed over, and an object with no basket is a match.
void basic_find_object_outside_layer(Zor_object* object, void* search)
{
    if (is_layer(object))
        return;
    const Zor_basket_rec* basket = object->get_basket();
    if (basket == nullptr || basket->get_owner() != static_cast<Basic_traverse_search*>(search)->given)
        matched(object, search);
}

void basic_find_active_layer(Zor_object* object, void* search)
{
    const Zor_basket_rec* active = dbm_get_active_basket();
    if (active != nullptr && active->get_owner() == object)
        matched(object, search);
}

// Since the first match stops the walk, count tells none from some and is no total.
void basic_count_first_non_layer(Zor_object* object, void* search)
{
    if (!is_layer(object))
        matched(object, search);
}

void basic_count_first_action(Zor_action*, void* search)
{
    ++static_cast<Basic_traverse_search*>(search)->count;
    dbm_stop_traverse();
}

// A layer is refused if it, or a user object found below it, has external content and its type
// lacks att_object_user. The layer itself is tested first, and the walk is left out once that has
// settled the answer. An object without content is addable.
zor_boolean basic_layer_is_addable(Zor_object* layer)
{
    bool external = false;
    auto test = [](Zor_object* o, void* data) {
        const Zor_basket_rec* content = content_of(o);
        if (content != nullptr && content->external && !dbm_node_has_attribute(o->get_main_type(), att_object_user)) {
            *static_cast<bool*>(data) = true;
            dbm_stop_traverse();
        }
    };
    test(layer, &external);
    if (!external && content_of(layer) != nullptr)
        content_of(layer)->traverse_by_type(&n_basic_user, nullptr, true, true, false, false, test, &external);
    dbm_cancel_stop_traverse();
    return !external;
}

// The layer itself is tested too, so a locked layer without any sublayers gives true.
zor_boolean basic_layer_has_locked_sublayer(Zor_object* layer)
{
    return search_layer(layer, basic_find_locked_layer) != nullptr;
}

zor_boolean basic_layer_has_udo_sublayer(Zor_object* layer)
{
    return search_layer(layer, basic_find_layer_of_type) != nullptr;
}

zor_boolean basic_layer_holds_active_layer(Zor_object* layer)
{
    return search_layer(layer, basic_find_active_layer) != nullptr;
}

// Walks the content only, unlike search_layer: the layer is not compared with the object itself. A
// null object or a layer without content gives false.
zor_boolean basic_layer_holds_object(Zor_object* layer, Zor_object* object)
{
    Basic_traverse_search search;
    search.given = object;
    if (Zor_basket_rec* content = content_of(layer); content != nullptr && object != nullptr)
        content->traverse_by_type(nullptr, nullptr, true, true, true, true, basic_stop_at_object, &search);
    dbm_cancel_stop_traverse();
    return search.found != nullptr;
}

zor_boolean basic_layer_actions_counted(const Zor_object* layer)
{
    return !layer->in_nested_model() && !layer->is_udot_instance();
}

// Works in two passes: any object that is not a layer settles the answer, then the actions of the
// layer and its sublayers are looked at. A layer that holds nothing but layers without counted
// actions is therefore empty, while one counted action in a sublayer is enough to make it
// non-empty.
zor_boolean basic_layer_is_empty(Zor_object* layer)
{
    Zor_basket_rec* content = content_of(layer);
    if (content == nullptr)
        return true;
    Basic_traverse_search objects;
    content->traverse_by_type(nullptr, nullptr, false, false, true, true, basic_count_first_non_layer, &objects);
    dbm_cancel_stop_traverse();
    if (objects.count != 0)
        return false;
    // The actions of L and of every layer below it that count them.
    std::vector<Zor_object*> layers{layer};
    content->traverse_by_type(nullptr, nullptr, true, true, true, true,
                              [](Zor_object* o, void* data) {
                                  if (is_layer(o))
                                      static_cast<std::vector<Zor_object*>*>(data)->push_back(o);
                              },
                              &layers);
    dbm_cancel_stop_traverse();
    for (Zor_object* l : layers) {
        if (!basic_layer_actions_counted(l))
            continue;
        Basic_traverse_search actions;
        // The user record is not null here: the first entry was checked above and the others
        // passed is_layer.
        l->get_user_rec()->traverse_actions(basic_count_first_action, &actions);
        // Needed inside the loop, so that a stop raised for one layer does not reach the next
        // layer's walk.
        dbm_cancel_stop_traverse();
        if (actions.count != 0)
            return false;
    }
    return true;
}

Zor_object* basic_group_member_outside_layer(const Zor_group_rec& group, Zor_object* layer)
{
    Basic_traverse_search search;
    search.given = layer;
    // No traversal runs here, so the stop request has no effect on this loop; found ends it at the
    // first member outside.
    for (int i = 0; i < group.count() && search.found == nullptr; ++i)
        basic_find_object_outside_layer(group.at(i), &search);
    dbm_cancel_stop_traverse();
    return search.found;
}
