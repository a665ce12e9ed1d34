/*
 * Keeps a table from each linked view to its window, model and viewport type, and separately
 * assigns vis methods to object types for each viewport number. A link is made empty or filled
 * from the view's record, stays until it is forgotten, and loses just its window when that window
 * goes.
 */
#include "basic_display/s_view_links.h"

#include "basic_core/o_view.h"
#include "basic_core/v_view_rec.h"
#include "basic_schema/basic_nodes_objects.h"
#include "basic_schema/basic_nodes_viewports.h"

#include "dbm/cdl_schema.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "dbm/zor_application.h"
#include "dbm/zor_node.h"

#include <unordered_map>

namespace {
// The key is the view's address, so an entry has to be erased before that address can serve
// another object.
std::unordered_map<const Zor_object*, Basic_view_link>& links()
{
    // Never destroyed: views freed at exit still tell the display.
    static auto* table = new std::unordered_map<const Zor_object*, Basic_view_link>;
    return *table;
}

// The first method that refers to the viewport type wins, so the schema's order decides when
// several do.
zor_node_rec* method_for(const zor_node_rec* type, const zor_node_rec* vptype)
{
    for (zor_node_rec* m = cdl_get_vis_methods_of_object(type); m != nullptr; m = m->right)
        for (zor_node_rec* ref = cdl_get_ref_viewporttypes_of_vis_method(m); ref != nullptr; ref = ref->right)
            if (ref->down == vptype)
                return m;
    return nullptr;
}
}  // namespace

// The map does not move its elements when it grows, so the pointer holds until the view is
// forgotten.
Basic_view_link* basic_view_link(const Zor_object* view)
{
    auto it = links().find(view);
    return it != links().end() ? &it->second : nullptr;
}

Basic_view_link& basic_view_link_make(Zor_object* view)
{
    return links()[view];
}

Basic_view_link& basic_view_link_known(Zor_object* view)
{
    // An existing link is returned as it stands, even when the record has changed since.
    if (Basic_view_link* known = basic_view_link(view))
        return *known;
    Basic_view_link& link = basic_view_link_make(view);
    // The record read with the view names its model and its type.
    const Basic_view* v = zor_object_cast<Basic_view>(view, &n_basic_view);
    const Basic_view_rec* record = v != nullptr ? v->record() : nullptr;
    // Without a model in the record, the owner of the view's basket takes its place; a view in no
    // basket gets none.
    link.user = record != nullptr && record->model != nullptr ? record->model
                : view->get_basket() != nullptr                 ? view->get_basket()->get_owner()
                                                                : nullptr;
    link.vptype = record != nullptr && record->vp_type != nullptr ? record->vp_type : &n_basic_x_2d_viewport;
    // The default is written back so that record and link name the same type.
    if (record != nullptr && record->vp_type == nullptr)
        v->record()->vp_type = link.vptype;
    return link;
}

void basic_view_link_forget(const Zor_object* view)
{
    links().erase(view);
}

void basic_view_link_window_gone(const Zor_viewport_window* window)
{
    for (auto& [view, link] : links())
        if (link.window == window) {
            // Link and record both hold the window, so both are cleared, else one would point to a
            // deleted window.
            link.window = nullptr;
            if (const Basic_view* v = zor_object_cast<Basic_view>(const_cast<Zor_object*>(view), &n_basic_view))
                v->record()->window = nullptr;
        }
}

void basic_assign_vis_method(zor_node_rec* type, int viewport, zor_node_rec* vptype)
{
    Zor_object_node_spec* spec = dbm_object_spec(type);
    if (spec == nullptr || viewport < 0 || viewport >= 10)
        return;
    zor_node_rec* method = vptype != nullptr ? method_for(type, vptype) : nullptr;
    spec->vis_methods[viewport] = method;
    // Each viewport has three bits: method present, direct and indirect. Viewport 3 uses bits 3,
    // 13 and 23; a viewport 10 would collide with viewport 0's direct bit, hence the limit above.
    const uint32_t bits = (1u << viewport) | (1u << (10 + viewport)) | (1u << (20 + viewport));
    spec->viewport_bits &= ~bits;
    if (method == nullptr)
        return;
    spec->viewport_bits |= 1u << viewport;
    if ((method->codeset & att_vis_method_direct) != 0)
        spec->viewport_bits |= 1u << (10 + viewport);
    if ((method->codeset & att_vis_method_indirect) != 0)
        spec->viewport_bits |= 1u << (20 + viewport);
}

void basic_assign_vis_methods(int viewport, zor_node_rec* vptype)
{
    Zor_applic_array& apps = glob_applic_array();
    for (int i = 0; i < apps.count(); ++i)
        if (Zor_application* app = apps[i])
            for (zor_node_rec* type = cdl_get_objects_of_application(app->get_root()); type != nullptr;
                 type = type->right)
                basic_assign_vis_method(type, viewport, vptype);
}
