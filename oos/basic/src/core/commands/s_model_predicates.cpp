#include "basic_core/s_model_predicates.h"

#include "basic_schema/basic_nodes.h"

#include "dbm/dbm_marker.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"

namespace {

Zor_basket_rec* content_of(const Zor_object* object)
{
    return object != nullptr && object->get_flag(flag_user_type) ? object->get_user_rec() : nullptr;
}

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
