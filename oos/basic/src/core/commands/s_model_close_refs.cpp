#include "commands/s_model_close_refs.h"

#include "basic_core/v_ud_definition.h"
#include "basic_core/v_uda_rec.h"
#include "basic_schema/basic_nodes_tree.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_attrib.h"
#include "dbm/dbm_par_walk.h"
#include "dbm/zor_action.h"
#include "dbm/zor_id.h"
#include "dbm/zor_node.h"
#include "dbm/zor_par.h"
#include "dbm/zor_value.h"

#include <vector>

namespace {

// Only the value classes that say so hold object references.
bool holds_objects(Zor_value* value)
{
    return value != nullptr && dbm_node_has_attribute(value->get_node(), att_value_ref_object);
}

bool in_closed(const Zor_object* object, const Basic_close_redirect* c)
{
    return object != nullptr && dbm_basket_contains_object(c->closed, object, true);
}

// The object of the definition's basket that stands for one of the closed
// model.
Zor_object* counterpart(Zor_object* gone, Basic_close_redirect* c)
{
    Zor_basket_rec* basket = c->definition;
    if (Zor_object* same = basket->find_object_by_id(gone->get_unique_nr(), true))
        return same;
    if (gone->get_id() != nullptr)
        if (Zor_object* same = basket->find_object_by_id_record(gone->get_id(), true))
            return same;
    // Under the same number, so that the next reference to the same object
    // finds this copy.
    Zor_object* copy = dbm_prepare_object(basket, gone->get_main_type(), gone->get_unique_nr(), nullptr, false, false);
    if (copy == nullptr)
        return nullptr;
    // A user object's value is its content, a basket of the closed model:
    // the copy keeps its own empty one.
    if (gone->get_user_rec() == nullptr)
        copy->copy_objvals(gone);
    copy->close(false, true);
    copy->set_deleted();
    // The values copied may name further objects of the closed model.
    basic_close_objval_pass(copy, c);
    return copy;
}

void redirect_par(Zor_par* par, void* data)
{
    auto* c = static_cast<Basic_close_redirect*>(data);
    if (par->is_objectpar()) {
        Zor_object* object = par->get_object();
        if (in_closed(object, c)) {
            // No copy could be made: an unset parameter rather than one
            // naming a freed object.
            if (Zor_object* target = counterpart(object, c))
                par->set_object(target);
            else
                par->unset();
        }
    } else if (Zor_value* value = par->is_valuepar() ? par->get_value() : nullptr; holds_objects(value)) {
        value->FIND_OBJECT(basic_redirect_reference, c);
    }
}

void redirect_pars(Zor_par* first, Basic_close_redirect* c)
{
    Dbm_par_fn_visitor visitor(redirect_par, c);
    dbm_walk_pars(first, visitor);
}

void redirect_attributes(Zor_object* object, Basic_close_redirect* c)
{
    if (!object->get_flag(flag_user_attrib))
        return;
    Zor_attribute_manager* attributes = object->attribute_manager();
    const std::vector<Dbm_attrib_entry>* entries = attributes != nullptr ? attributes->entries(object) : nullptr;
    if (entries == nullptr)
        return;
    dbm_attrib_traversal_raise();
    const std::vector<Dbm_attrib_entry> copy = *entries;
    for (const Dbm_attrib_entry& e : copy)
        if (in_closed(e.referenced, c))
            if (Zor_object* target = counterpart(e.referenced, c)) {
                attributes->set(object, e.name.content(), target, e.text.content(), e.type);
                target->add_relation(object, false);
            }
    dbm_attrib_traversal_lower();
}

void redirect_object(Zor_object* object, Basic_close_redirect* c)
{
    basic_close_objval_pass(object, c);
    redirect_pars(object->get_master_action(), c);
    redirect_attributes(object, c);
    if (Zor_id* id = object->get_id())
        for (uint16_t i = 0; i < id->count; ++i)
            if (in_closed(id->refs()[i].object, c))
                id->refs()[i].object = counterpart(id->refs()[i].object, c);
}

void redirect_definition(Basic_ud_definition* definition, Zor_basket_rec* closed)
{
    Zor_basket_rec* basket = definition->basket;
    // A definition made on the closed model goes with it.
    if (basket == nullptr || basket == closed || (basket->get_owner() != nullptr &&
                                                  dbm_basket_contains_object(closed, basket->get_owner(), true)))
        return;
    Basic_close_redirect c{closed, basket};
    // Taken first: the pass adds copies to the basket.
    std::vector<Zor_object*> objects;
    basket->traverse_by_type(nullptr, nullptr, true, true, true, true,
                             [](Zor_object* o, void* data) { static_cast<std::vector<Zor_object*>*>(data)->push_back(o); },
                             &objects);
    std::vector<Zor_action*> actions;
    basket->traverse_actions([](Zor_action* a, void* data) { static_cast<std::vector<Zor_action*>*>(data)->push_back(a); },
                             &actions, true);
    for (Zor_object* o : objects)
        redirect_object(o, &c);
    for (Zor_action* a : actions)
        redirect_pars(a->get_pars(), &c);
    // An action's result keeps the parameters that become its template's
    // properties.
    if (definition->is_uda())
        if (const Basic_uda_result* result = static_cast<Basic_uda_rec*>(definition)->result())
            redirect_pars(result->master_action, &c);
}

void redirect_definitions_of(zor_node_rec* first, Zor_basket_rec* closed)
{
    for (zor_node_rec* node = first; node != nullptr; node = node->right)
        if (Basic_ud_definition* definition = basic_ud_definition_of(node))
            redirect_definition(definition, closed);
}

}  // namespace

void basic_redirect_reference(Zor_object** reference, void* data)
{
    auto* c = static_cast<Basic_close_redirect*>(data);
    if (reference != nullptr && in_closed(*reference, c))
        *reference = counterpart(*reference, c);
}

void basic_close_objval_pass(Zor_object* object, void* data)
{
    for (zor_node_rec* n = cdl_get_objvals_of_object(object->get_main_type()); n != nullptr; n = n->right) {
        if (!dbm_node_has_attribute(n->down, att_value_ref_object))
            continue;
        if (Zor_value* value = object->GET_OBJVAL(n))
            value->FIND_OBJECT(basic_redirect_reference, data);
    }
}

void basic_close_redirect_definitions(Zor_basket_rec* closed)
{
    if (closed == nullptr)
        return;
    redirect_definitions_of(cdl_get_objects_of_application(&n_basic), closed);
    redirect_definitions_of(cdl_get_actions_of_application(&n_basic), closed);
}
