#include "dialog/dia_edit.h"
#include "dialog/dia_delete.h"
#include "dialog/dia_edit_prim.h"
#include "dialog/dia_graphics.h"
#include "dialog/dia_show.h"
#include "dialog/dia_support.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_hold.h"
#include "dbm/dbm_marker.h"
#include "dbm/zor_action.h"
#include "dbm/zor_group.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "dbm/zor_value.h"
#include "frame/g_strategy.h"
#include "runtime/fut.h"

#include <vector>

namespace {

zor_boolean found_flag = false;
void* neutral_reason = const_cast<Dbm_reason*>(&dbm_no_reason);

// A set object parameter whose object no action made.
Zor_object* free_object_of(const Zor_par* par)
{
    if (par == nullptr || !par->is_objectpar() || !par->is_set())
        return nullptr;
    Zor_object* object = par->get_object();
    return object != nullptr && object->get_is_created_by() == nullptr ? object : nullptr;
}

template <class Match>
void restore_free_object(Zor_par* par, void* list, Match match)
{
    Zor_object* object = free_object_of(par);
    auto* woo = static_cast<which_objects_or_objvals*>(list);
    if (object == nullptr || woo == nullptr)
        return;
    for (which_objects_or_objval_el* e = woo->list; e != nullptr; e = e->next)
        if (match(e->par) && e->saved_old_obj != nullptr) {
            dia_copy_objvals(e->saved_old_obj, object, false);
            return;
        }
}

void show_visit(Zor_object* object, void* on)
{
    if (!fut_batch) {
        if (on != nullptr)
            gra_highlight_object_if_drawable(object, &neutral_reason);
        else
            gra_draw_object_if_drawable(object, &neutral_reason);
    }
    found_flag = true;
}

void load_held_property(Zor_par* par, void* data)
{
    auto* object = static_cast<Zor_object*>(data);
    zor_node_rec* node = par->get_node();
    Zor_value* value = nullptr;
    zor_node_rec* field = nullptr;
    Zor_object* content = nullptr;
    if (par->is_valuepar() && dbm_hold_find_value_property(object, node, &value) && value != nullptr) {
        Zor_key key;
        if (Zor_value* target = par->access_value(key)) {
            target->COPY(value, 0);
            par->update_value(key);
        }
    } else if (par->is_enumpar() && dbm_hold_find_enum_property(object, node, &field)) {
        par->set_enum(field);
    } else if (par->is_objectpar() && dbm_hold_find_object_property(object, node, &content)) {
        par->set_object(content);
    }
}

} // namespace

void dia_copy_objvals(Zor_object* source, Zor_object* target, zor_boolean notify)
{
    if (source == nullptr || target == nullptr)
        return;
    for (zor_node_rec* node = cdl_get_objvals_of_object(source->get_main_type()); node != nullptr; node = node->right) {
        Zor_value* from = source->GET_OBJVAL(node);
        if (from == nullptr)
            continue;
        if (!notify) {
            if (Zor_value* to = target->GET_OBJVAL(node))
                to->COPY(from, 0);
            continue;
        }
        Zor_key key;
        if (Zor_value* to = dia_access_objval(target, node, key)) {
            to->COPY(from, 0);
            dia_update_objval(target, node, key, 0);
        }
    }
}

void dia_restore_free_object_by_node_cb(Zor_par* par, void* list)
{
    restore_free_object(par, list, [par](const Zor_par* p) { return p != nullptr && p->get_node() == par->get_node(); });
}

void dia_restore_free_object_cb(Zor_par* par, void* list)
{
    restore_free_object(par, list, [par](const Zor_par* p) { return p == par; });
}

void dia_prepare_property_sequence(Zor_object* object, zor_node_rec* type_node)
{
    if (object == nullptr)
        return;
    object->build_par_sequence(type_node, true);
    if (dbm_hold_is_on())
        object->traverse_par_sequence(load_held_property, object);
}

zor_boolean dia_get_found_flag() { return found_flag; }
void dia_set_found_flag(zor_boolean on) { found_flag = on; }

void dia_show_group(Zor_group_rec* group, zor_boolean on)
{
    if (group == nullptr)
        return;
    void* data = on ? group : nullptr;
    for (int i = 0; i < group->count(); ++i)
        show_visit(group->at(i), data);
}

void dia_show_group_families(Zor_group_rec* group, zor_boolean on)
{
    if (group == nullptr || group->count() == 0)
        return;
    void* data = on ? group : nullptr;
    for (int i = 0; i < group->count(); ++i) {
        show_visit(group->at(i), data);
        group->at(i)->traverse_family(true, false, false, show_visit, data);
    }
}

void dia_remove_action(Zor_action* action)
{
    if (action == nullptr)
        return;
    if (dbm_node_has_attribute(action->get_node(), att_action_manipulator))
        action->protocol_remove_manipulator();
    else
        action->protocol_remove_action();
    std::vector<Zor_object*> products;
    if (Zor_object* result = action->select_result())
        products.push_back(result);
    action->traverse_effects([](Zor_object* e, void* d) { static_cast<std::vector<Zor_object*>*>(d)->push_back(e); },
                             true, &products);
    std::vector<Zor_object*> victims;
    action->traverse_victims([](Zor_action*, Zor_object* v, void* d) { static_cast<std::vector<Zor_object*>*>(d)->push_back(v); },
                             &victims);
    for (Zor_object* p : products)
        dia_signal_pre_delete_create_action(&p);
    dbm_free_action(action, false, false);
    {
        Dbm_scoped_marker marker;
        for (Zor_object* v : victims)
            dia_uneval_object_graphics(v, true, marker.get());
    }
    {
        Dbm_scoped_marker marker;
        for (Zor_object* v : victims)
            dia_reeval_object_graphics(v, false, true, marker.get());
    }
    for (Zor_object* p : products)
        dia_remove_graphics_and_mark_deleted(&p);
}
