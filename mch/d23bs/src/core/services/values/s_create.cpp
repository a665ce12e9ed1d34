// Creation of value objects and actions without the dialog.

#include "d23bs_core/s_create.h"

#include "d23bs_core/o_angle.h"
#include "d23bs_core/o_blstring.h"
#include "d23bs_core/o_length.h"
#include "d23bs_core/o_nilprim.h"
#include "d23bs_core/o_number.h"
#include "d23bs_core/o_prop.h"
#include "d23bs_core/o_wcoord.h"
#include "d23bs_schema/d23bs_nodes_objects.h"

#include "dbm/cdl_schema.h"
#include "dbm/zor_action.h"
#include "dbm/zor_application.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "runtime/fau.h"
#include "runtime/id_manager.h"

namespace {

// Writes the record of an object of the class through its keyed access;
// false for an object of another class. What depends on an object that is
// past its first evaluation is evaluated again.
template <class Object, class Write>
bool write(Zor_object* object, Write write_record)
{
    auto* typed = zor_cast<Object>(object);
    if (typed == nullptr)
        return false;
    Zor_key key;
    write_record(*typed->access_val(key));
    typed->update_val(key, false);
    if (!object->first_eval_on())
        object->uneval(true);
    return true;
}

Zor_basket_rec* basket_for(const Zor_action* action, bool in_action_basket)
{
    if (action != nullptr && in_action_basket)
        return action->get_basket();
    return dbm_get_active_basket();
}

Zor_basket_rec* active_model_basket()
{
    Zor_basket_rec* active = dbm_get_active_basket();
    return active != nullptr ? active->get_model() : nullptr;
}

// A new standard object is closed, then marked deleted and named when asked;
// one found again is left as it is.
void finish(Zor_object* object, bool mark_deleted, const char* name)
{
    if (object == nullptr || !object->first_eval_on())
        return;
    d23bs_close_object(object, mark_deleted);
    if (name != nullptr)
        object->set_name(name);
}

}  // namespace

Zor_object* d23bs_new_object(zor_node_rec* type, Zor_action* action, int par_index, bool in_action_basket,
                             bool interactive)
{
    if (action == nullptr && !interactive) {
        fau_severe_error("d23bs/s_create: object illegal parameter combination !");
        return nullptr;
    }
    Zor_basket_rec* basket = basket_for(action, in_action_basket);
    if (interactive)
        return dbm_create_object(basket, type);
    return dbm_new_object(action, basket, type, static_cast<int16_t>(par_index), 0, nullptr);
}

Zor_action* d23bs_create_action(zor_node_rec* action_node, Zor_action* owner, int par_index, bool in_action_basket,
                                bool interactive)
{
    if (owner == nullptr && !interactive) {
        fau_severe_error("d23bs/s_create: action illegal parameter combination !");
        return nullptr;
    }
    Zor_basket_rec* basket = basket_for(owner, in_action_basket);
    if (interactive)
        return dbm_create_pseudo_interactive_action(basket, action_node);
    return dbm_new_action(owner, basket, action_node, static_cast<int16_t>(par_index), 0, nullptr);
}

void d23bs_set_object_value(Zor_object* object, double value)
{
    if (object == nullptr)
        return;
    write<D23bs_angle>(object, [&](D23bs_an_rec& r) { r.set_value(value); })
        || write<D23bs_number>(object, [&](Basic_dreal& r) { r.data = value; })
        || write<D23bs_length>(object, [&](D23bs_len_rec& r) { r.set_value(value); })
        || write<D23bs_prop>(object, [&](D23bs_prop_rec& r) { r.set_value(value); });
}

void d23bs_set_object_value(Zor_object* object, double x, double y, double z)
{
    if (object != nullptr)
        write<D23bs_wcoord>(object, [&](D23bs_coord_rec& r) { r.set_coord({x, y, z}); });
}

void d23bs_set_object_value(Zor_object* object, const char* text)
{
    if (object != nullptr)
        write<D23bs_blstring>(object, [&](Basic_dynstring& r) { r.data = text != nullptr ? text : ""; });
}

void d23bs_close_object(Zor_object* object, bool mark_deleted)
{
    if (object == nullptr)
        return;
    object->close(true, true);
    if (mark_deleted)
        object->set_deleted();
}

Zor_object* d23bs_create_object(zor_node_rec* type, Zor_action* action, int par_index, double x, double y, double z,
                                 bool mark_deleted, bool in_action_basket, bool interactive)
{
    Zor_object* object = d23bs_new_object(type, action, par_index, in_action_basket, interactive);
    if (object == nullptr)
        return nullptr;
    d23bs_set_object_value(object, x, y, z);
    d23bs_close_object(object, mark_deleted);
    return object;
}

Zor_object* d23bs_create_blstring_object(zor_node_rec* type, Zor_action* action, int par_index, const char* text,
                                         bool mark_deleted, bool in_action_basket, bool interactive)
{
    Zor_object* object = d23bs_new_object(type, action, par_index, in_action_basket, interactive);
    if (object == nullptr)
        return nullptr;
    if (type == &n_d23bs_blstring)
        d23bs_set_object_value(object, text);
    d23bs_close_object(object, mark_deleted);
    return object;
}

Zor_object* d23bs_create_object_with_string(zor_node_rec* type, Zor_action* action, int par_index, const char* text,
                                            bool mark_deleted, bool in_action_basket, bool interactive)
{
    Zor_object* object = d23bs_new_object(type, action, par_index, in_action_basket, interactive);
    if (object == nullptr)
        return nullptr;
    // Whatever the type, a record that leads with a text takes it.
    zor_node_rec* objval = cdl_get_objvals_of_object(type);
    if (objval == nullptr && dynamic_cast<D23bs_blstring*>(object) != nullptr)
        objval = &n_d23bs_blstring_val;
    if (objval != nullptr) {
        Zor_key key;
        if (auto* leading = dynamic_cast<Basic_dynstring*>(object->access_objval(objval, key)))
            leading->data = text != nullptr ? text : "";
        object->update_objval(objval, key, 0);
    }
    d23bs_close_object(object, mark_deleted);
    return object;
}

Zor_object* d23bs_create_value_object(zor_node_rec* type, Zor_action* action, int par_index, double value,
                                      bool set_value, bool in_action_basket, bool interactive)
{
    Zor_object* object = d23bs_new_object(type, action, par_index, in_action_basket, interactive);
    if (object != nullptr && set_value)
        d23bs_set_object_value(object, value);
    return object;
}

Zor_object* d23bs_create_number_object(zor_node_rec* type, Zor_action* action, int par_index, double value,
                                       bool in_action_basket, bool interactive)
{
    Zor_object* object = d23bs_create_value_object(type, action, par_index, value, true, in_action_basket, interactive);
    d23bs_close_object(object, false);
    return object;
}

Zor_action* d23bs_find_or_create_action(const Zor_application* source, int32_t number, zor_node_rec* action_node,
                                        bool mark_deleted, const char* name)
{
    Zor_basket_rec* model = active_model_basket();
    if (model == nullptr || action_node == nullptr)
        return nullptr;
    const auto unique = static_cast<uint32_t>(glob_id_manager.make_id_for_object(source, number));
    if (Zor_action* found = model->find_action_by_id(unique))
        return found;
    Zor_action* action = dbm_prepare_action(model, action_node, unique, true, nullptr, false);
    if (action == nullptr)
        return nullptr;
    action->close(false, false);
    if (Zor_object* result = action->select_result()) {
        if (mark_deleted)
            result->set_deleted();
        if (name != nullptr)
            result->set_name(name);
    }
    return action;
}

Zor_object* d23bs_find_or_create_object(const Zor_application* source, int32_t number, zor_node_rec* type,
                                        bool mark_deleted, const char* name)
{
    Zor_basket_rec* model = active_model_basket();
    if (model == nullptr || type == nullptr)
        return nullptr;
    const auto unique = static_cast<uint32_t>(glob_id_manager.make_id_for_object(source, number));
    Zor_object* object = dbm_prepare_object(model, type, unique, nullptr, false, false);
    finish(object, mark_deleted, name);
    return object;
}

Zor_object* d23bs_find_or_create_coord_object(const Zor_application* source, int32_t number, zor_node_rec* type,
                                              bool mark_deleted, const char* name, double x, double y, double z)
{
    Zor_object* object = d23bs_find_or_create_object(source, number, type, mark_deleted, name);
    if (type == &n_d23bs_coord || type == &n_d23bs_wcoord)
        d23bs_set_object_value(object, x, y, z);
    return object;
}

Zor_object* d23bs_find_or_create_string_object(const Zor_application* source, int32_t number, zor_node_rec* type,
                                               const char* text, bool mark_deleted, const char* name)
{
    Zor_object* object = d23bs_find_or_create_object(source, number, type, mark_deleted, name);
    if (type == &n_d23bs_string)
        d23bs_set_object_value(object, text);
    return object;
}

Zor_object* d23bs_find_or_create_value_object(const Zor_application* source, int32_t number, zor_node_rec* type,
                                              double value, bool mark_deleted, const char* name)
{
    Zor_object* object = d23bs_find_or_create_object(source, number, type, mark_deleted, name);
    d23bs_set_object_value(object, value);
    return object;
}

Zor_object* d23bs_create_nilprim_object(Zor_basket_rec* basket)
{
    if (basket == nullptr)
        basket = active_model_basket();
    if (basket == nullptr)
        return nullptr;
    const auto unique =
        static_cast<uint32_t>(glob_id_manager.make_id_for_object(dbm_find_application("d23bs"), 1));
    Zor_object* object = dbm_prepare_object(basket, &n_d23bs_nilprim, unique, nullptr, false, false);
    if (object != nullptr && object->first_eval_on()) {
        if (auto* nil = dynamic_cast<D23bs_nilprim*>(object))
            nil->record()->object = nullptr;
        d23bs_close_object(object, false);
    }
    return object;
}

bool d23bs_replace_action_par(Zor_action* action, Zor_par* old, Zor_par* fresh)
{
    if (action == nullptr || old == nullptr || fresh == nullptr)
        return false;
    Zor_sequence holder;
    holder.set_list(action->get_pars());
    old->release();
    const bool replaced = Zor_sequence::replace_in(&holder, old, fresh, false, true);
    action->set_pars(holder.take_list());
    return replaced;
}
