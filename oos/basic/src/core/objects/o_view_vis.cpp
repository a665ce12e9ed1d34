// The types and vis methods a view lists, changed by the vis-method records
// and dialogs; each change reaches the viewport through the view's update.

#include "basic_core/o_view.h"
#include "basic_core/s_view_commands.h"
#include "basic_core/v_view_rec.h"
#include "basic_records/s_vis_spec.h"
#include "basic_schema/basic_nodes_objects.h"

#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"

#include <vector>

// Edits the list of types and vis methods in a view's record. Each change runs between get_info,
// which keeps a copy of the old record in the access object, and update_info, which passes that
// copy on as the old state; the list itself is changed in place in between. The free function at
// the end does the same for the views it collects from the global basket.
void Basic_view::replace_vis_method(zor_node_rec* old_method, zor_node_rec* new_method)
{
    objval_access_rec access;
    for (obj_view_entry* e = get_info(access)->vis_meth_spec; e != nullptr; e = e->next)
        if (e->vis_method == old_method)
            e->vis_method = new_method;
    update_info(access, false);
}

void Basic_view::remove_vis_spec(zor_node_rec* type)
{
    objval_access_rec access;
    Basic_view_rec* record = get_info(access);
    if (obj_view_entry* e = basic_vis_spec_find(record->vis_meth_spec, type))
        basic_vis_spec_remove(&record->vis_meth_spec, e);
    update_info(access, false);
}

void Basic_view::set_vis_spec(zor_node_rec* type, zor_node_rec* method)
{
    // Checked before get_info, so a refused type opens no change.
    if (!basic_type_has_vis_method_for(type, record()->vp_type))
        return;
    objval_access_rec access;
    Basic_view_rec* record = get_info(access);
    // An existing entry is overwritten, which keeps a type from being listed twice by this method.
    if (obj_view_entry* e = basic_vis_spec_find(record->vis_meth_spec, type))
        e->vis_method = method;
    else
        basic_vis_spec_append(&record->vis_meth_spec, type, method);
    update_info(access, true);
}

void basic_remove_vis_method_from_views(zor_node_rec* method)
{
    Zor_basket_rec* global = dbm_global_basket();
    if (global == nullptr || method == nullptr)
        return;
    // The views are collected first, so the updates run after the traversal has ended.
    std::vector<Zor_object*> views;
    global->traverse_by_type(
        &n_basic_view, nullptr, true, true, false, true,
        [](Zor_object* o, void* data) { static_cast<std::vector<Zor_object*>*>(data)->push_back(o); }, &views);
    for (Zor_object* o : views) {
        Basic_view* view = basic_as_view(o);
        if (view == nullptr)
            continue;
        objval_access_rec access;
        Basic_view_rec* record = view->get_info(access);
        for (obj_view_entry* e = record->vis_meth_spec; e != nullptr;) {
            // Read before the removal, after which e can no longer be relied on.
            obj_view_entry* next = e->next;
            if (e->vis_method == method)
                basic_vis_spec_remove(&record->vis_meth_spec, e);
            e = next;
        }
        view->update_info(access, false);
    }
}
