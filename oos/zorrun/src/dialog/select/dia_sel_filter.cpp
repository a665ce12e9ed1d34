// The type filter of a selection: what may be selected at all, what a
// viewport shows, and the matching of objects against it.

#include "select/dia_sel_internal.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_basic_nodes.h"
#include "dbm/zor_application.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_group.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "frame/g_strategy.h"
#include "frame/zor_viewport_window.h"

namespace {

// The type or one of its subclasses, recursively, is selectable.
bool selectable(const zor_node_rec* type, int depth = 0)
{
    if (type == nullptr || depth > 64)
        return false;
    if (dbm_node_has_attribute(type, att_object_selectable))
        return true;
    for (zor_node_rec* sub = cdl_get_has_subclasses_of_object(type); sub != nullptr; sub = sub->right)
        if (selectable(sub->down, depth + 1))
            return true;
    return false;
}

bool is_view(const zor_node_rec* type)
{
    zor_node_rec* view = dbm_basic_object_node("view");
    return view != nullptr && type == view;
}

// The visible subclasses of an invisible type (a visible one is not
// descended further).
void visible_subclasses(Zor_viewport_window* vp, const zor_node_rec* type, zor_node_list_rec** into, int depth = 0)
{
    if (depth > 64)
        return;
    for (zor_node_rec* sub = cdl_get_has_subclasses_of_object(type); sub != nullptr; sub = sub->right) {
        zor_node_rec* t = sub->down; // the entries refer to the subclasses
        if (t == nullptr)
            continue;
        if (is_view(t) || gra_is_type_visible(t, vp))
            dbm_append_to_nodelist(into, t, true);
        else
            visible_subclasses(vp, t, into, depth + 1);
    }
}

} // namespace

zor_node_list_rec* dia_sel_all_object_types()
{
    // The first application's node is the root of the configuration, whose
    // lists hold those of every application.
    zor_node_list_rec* list = nullptr;
    for (zor_node_rec* t : cdl_configuration_list(1))
        dbm_append_to_nodelist(&list, t, false);
    return list;
}

zor_boolean dia_sel_type_matches(Zor_object* object, zor_node_rec* type, const zor_node_list_rec* types)
{
    if (object == nullptr)
        return false;
    if (type == nullptr && types == nullptr)
        return true;
    if (type != nullptr && object->is_of_type(type))
        return true;
    for (const zor_node_list_rec* e = types; e != nullptr; e = e->next)
        if (object->is_of_type(e->ref))
            return true;
    return false;
}

zor_boolean dia_sel_selectable_types(zor_node_rec* type, const zor_node_list_rec* types,
                                     zor_node_rec** selectable_type, zor_node_list_rec** selectable_types)
{
    *selectable_type = selectable(type) ? type : nullptr;
    *selectable_types = nullptr;
    for (const zor_node_list_rec* e = types; e != nullptr; e = e->next)
        if (selectable(e->ref))
            dbm_append_to_nodelist(selectable_types, e->ref, false);
    return *selectable_type != nullptr || *selectable_types != nullptr;
}

zor_boolean dia_sel_visible_types(Zor_viewport_window* viewport, zor_node_rec* type, const zor_node_list_rec* types,
                                  zor_node_rec** visible_type, zor_node_list_rec** visible_types)
{
    *visible_type = nullptr;
    *visible_types = nullptr;
    if (viewport == nullptr)
        return false;
    zor_node_list_rec* list = nullptr;
    auto take = [&](zor_node_rec* t, bool single) {
        if (is_view(t) || gra_is_type_visible(t, viewport)) {
            if (single)
                *visible_type = t;
            else
                dbm_append_to_nodelist(&list, t, true);
        } else {
            visible_subclasses(viewport, t, &list);
        }
    };
    if (type != nullptr)
        take(type, true);
    for (const zor_node_list_rec* e = types; e != nullptr; e = e->next)
        take(e->ref, false);
    if (*visible_type == nullptr && list != nullptr && list->next == nullptr) {
        *visible_type = list->ref;
        dbm_free_nodelist(&list);
    }
    *visible_types = list;
    return *visible_type != nullptr || *visible_types != nullptr;
}

// ---- objects held over a wait ------------------------------------------------

void Sel_held_objects::note(const Zor_group_rec* group)
{
    held_.clear();
    if (group == nullptr)
        return;
    for (int i = 0; i < group->count(); ++i)
        note_object(group->at(i));
}

void Sel_held_objects::note_object(Zor_object* object)
{
    if (object != nullptr)
        held_.push_back({object, object->get_basket(), object->get_unique_nr(), object->get_flag(flag_in_basket)});
}

bool Sel_held_objects::gone(const Held& h) const
{
    // Only the number is looked up: the object itself may be freed.
    // An object not yet entered in its basket (a new, free one) cannot be
    // found by its number: only its basket's end tells it is gone.
    if (dbm_reference_is_dangling(h.basket))
        return true;
    return h.indexed && h.basket->find_object_by_id(h.number, false) != h.object;
}

zor_boolean Sel_held_objects::alive(const Zor_object* object) const
{
    for (const Held& h : held_)
        if (h.object == object)
            return !gone(h);
    return true;
}

zor_boolean Sel_held_objects::drop_gone(Zor_group_rec* group) const
{
    zor_boolean dropped = false;
    for (const Held& h : held_)
        if (gone(h)) {
            // Removal compares pointers only; the object is not touched.
            if (group != nullptr)
                group->remove_object(const_cast<Zor_object*>(h.object));
            dropped = true;
        }
    return dropped;
}
