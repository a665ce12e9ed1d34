// Keeping the layer lists of views in step with the layers: flags set on a
// layer reach the views the viewports show, a layer that goes leaves them
// and one that comes is added after its parent.

#include "basic_core/o_user.h"
#include "basic_core/o_view.h"
#include "basic_core/s_view_commands.h"
#include "basic_core/s_view_ui.h"
#include "basic_core/v_view_rec.h"
#include "basic_schema/basic_nodes_objects.h"

#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"

#include <string>
#include <vector>

namespace {
// Viewports are numbered from 0 to 9.
constexpr int viewport_count = 10;

// The views the open viewports show, in viewport order.
std::vector<Basic_view*> shown_views()
{
    std::vector<Basic_view*> views;
    // Viewports without a view are skipped, so an index in the result is not a viewport number:
    // with views only in viewports 0 and 3, index 1 is the view of viewport 3.
    for (int n = 0; n < viewport_count; ++n)
        if (Basic_view* v = basic_shown_view(basic_view_ui().viewport_of_number(n)))
            views.push_back(v);
    return views;
}

// The owner of the model the object belongs to.
Zor_object* model_owner(const Zor_object* object)
{
    // A null object, or a missing basket or model on the way, gives null.
    Zor_basket_rec* basket = object != nullptr ? object->get_basket() : nullptr;
    Zor_basket_rec* model = basket != nullptr ? basket->get_model() : nullptr;
    return model != nullptr ? model->get_owner() : nullptr;
}

// The layer and every layer inside it, in traversal order.
std::vector<Zor_object*> layer_and_sublayers(Zor_object* layer)
{
    std::vector<Zor_object*> layers{layer};
    for (Zor_object* inner : basic_layers_inside(layer))
        layers.push_back(inner);
    return layers;
}

// The view objects of a content, as the framework's traversal gives them.
std::vector<Zor_object*> views_in(Zor_basket_rec* content)
{
    std::vector<Zor_object*> views;
    // The views are gathered into a list first, so callers rename or delete them only after the
    // traversal has ended.
    content->traverse_by_type(
        &n_basic_view, nullptr, true, true, false, true,
        [](Zor_object* o, void* data) { static_cast<std::vector<Zor_object*>*>(data)->push_back(o); }, &views);
    return views;
}

bool hidden_by_default(Zor_object* layer)
{
    // An object that is not a Basic_user carries no such default and counts as not hidden.
    const auto* user = dynamic_cast<Basic_user*>(layer);
    return user != nullptr && user->content()->hidden_default;
}

// Lists the layer and its sublayers in the shown views of the same model. Entries already present
// keep their flags, so adding a layer twice changes nothing the second time.
void add(Basic_user* layer, bool shown)
{
    Zor_object* model = model_owner(layer);
    for (Basic_view* view : shown_views()) {
        objval_access_rec access;
        Basic_view_rec* record = view->get_info(access);
        if (record->model == model)
            for (Zor_object* l : layer_and_sublayers(layer)) {
                if (basic_layer_ring_find(record->layer_spec, l) != nullptr)
                    continue;
                // One value serves for both selectable and visible. A layer hidden by default gets
                // 0 when shown is false and 1 when shown is true; a layer not hidden by default
                // gets 1 in both cases.
                const uint8_t on = shown || !hidden_by_default(l) ? 1 : 0;
                basic_layer_ring_insert(&record->layer_spec, l, on, on);
            }
        // This closes the access opened by get_info, so it also runs for views of other models,
        // whose lists were left alone.
        view->update_info(access, false);
    }
}

// Sets the flags asked for of the user object's entry, or makes one.
void set_entry(Basic_view_rec* record, Zor_object* user, zor_boolean s, zor_boolean v, zor_boolean set_s,
               zor_boolean set_v, bool in_front)
{
    // An existing entry changes only in the flags asked for and keeps its place in the ring,
    // whatever in_front says.
    if (layer_view_entry* e = basic_layer_ring_find(record->layer_spec, user)) {
        if (set_s)
            e->selectable = s ? 1 : 0;
        if (set_v)
            e->visible = v ? 1 : 0;
        return;
    }
    // A flag not asked for starts as 1 in a new entry: with set_s false, set_v true and v false,
    // the entry is selectable but not visible.
    const uint8_t selectable = !set_s || s ? 1 : 0, visible = !set_v || v ? 1 : 0;
    if (!in_front) {
        basic_layer_ring_insert(&record->layer_spec, user, selectable, visible);
        return;
    }
    // The new entry before the old head is the ring's new head.
    layer_view_entry* before_head = basic_layer_ring_append(&record->layer_spec, user, selectable, visible);
    record->layer_spec = before_head;
}
}  // namespace

zor_boolean Basic_view::is_shown() const
{
    // A view counts as shown as long as its record holds a window.
    return record() != nullptr && record()->window != nullptr;
}

void Basic_view::set_model_flags(Zor_object* user, zor_boolean s, zor_boolean v, zor_boolean set_s,
                                 zor_boolean set_v, zor_boolean protocol)
{
    // Only the view's own model is accepted. Its entry, if new, goes to the head of the ring,
    // ahead of the layers.
    if (user == nullptr || user != record()->model)
        return;
    objval_access_rec access;
    set_entry(get_info(access), user, s, v, set_s, set_v, true);
    update_info(access, protocol);
}

void Basic_view::set_layer_flags(Zor_object* layer, zor_boolean s, zor_boolean v, zor_boolean set_s,
                                 zor_boolean set_v, zor_boolean protocol)
{
    objval_access_rec access;
    Basic_view_rec* record = get_info(access);
    // A layer the view already lists is updated whatever model it belongs to; an unlisted one is
    // entered only if it belongs to the view's model. The access is closed in both cases.
    if (basic_layer_ring_find(record->layer_spec, layer) != nullptr || model_owner(layer) == record->model)
        set_entry(record, layer, s, v, set_s, set_v, false);
    update_info(access, protocol);
}

void Basic_user::set_display_flags(zor_boolean selectable, zor_boolean visible)
{
    // The choice is remembered in the content, so views that list this layer later start it with
    // the same visibility. The selectable flag is not remembered here.
    content()->hidden_default = !visible;
    // An object in the global basket is itself a model and sits at the head of the layer lists;
    // one in another basket is treated as a layer.
    const bool model = get_basket() == dbm_global_basket();
    for (Basic_view* view : shown_views()) {
        if (model)
            view->set_model_flags(this, selectable, visible, true, true, false);
        else
            view->set_layer_flags(this, selectable, visible, true, true, false);
    }
}

// Reaches only the views on screen; basic_layer_remove_from_views works on the view objects found
// in the model's content instead.
void Basic_user::remove_from_views()
{
    Zor_object* model = model_owner(this);
    for (Basic_view* view : shown_views()) {
        objval_access_rec access;
        Basic_view_rec* record = view->get_info(access);
        if (record->model == model)
            basic_layer_ring_remove_with_sublayers(&record->layer_spec, this);
        view->update_info(access, false);
    }
}

void Basic_user::add_to_views()
{
    add(this, false);
}

void Basic_user::add_to_views_shown()
{
    add(this, true);
}

void basic_layer_remove_from_views(Zor_object* layer)
{
    Zor_basket_rec* content = layer != nullptr ? layer->get_user_rec() : nullptr;
    Zor_object* model = model_owner(layer);
    Zor_basket_rec* model_content = model != nullptr ? model->get_user_rec() : nullptr;
    // Without a content of its own or a model with a content there is nothing to search, so no
    // view is touched.
    if (content == nullptr || model_content == nullptr)
        return;
    // Both traversals fill this one structure through their data pointer, and both finish before
    // any layer list is changed.
    struct Found {
        std::vector<Zor_object*> views, users;
    } found;
    model_content->traverse_by_type(
        &n_basic_view, nullptr, true, true, false, true,
        [](Zor_object* o, void* data) { static_cast<Found*>(data)->views.push_back(o); }, &found);
    content->traverse_by_type(
        &n_basic_user, nullptr, false, false, true, true,
        [](Zor_object* o, void* data) { static_cast<Found*>(data)->users.push_back(o); }, &found);
    for (Zor_object* o : found.views) {
        Basic_view* view = basic_as_view(o);
        if (view == nullptr)
            continue;
        objval_access_rec access;
        Basic_view_rec* record = view->get_info(access);
        // The user objects found inside the layer's content are taken out one by one before the
        // layer itself, so the nested ones do not depend on the layer still being listed.
        for (Zor_object* user : found.users)
            basic_layer_ring_remove_with_sublayers(&record->layer_spec, user);
        basic_layer_ring_remove_with_sublayers(&record->layer_spec, layer);
        view->update_info(access, false);
    }
}

void basic_layer_adopt_read_views(Zor_object* layer, const std::vector<Zor_object*>& file_views)
{
    Zor_basket_rec* content = layer != nullptr ? layer->get_user_rec() : nullptr;
    if (content == nullptr)
        return;
    // The views that were on screen hand their flags to the target's
    // viewports and go; stored back, they leave the layer for the model.
    for (Zor_object* o : file_views) {
        Basic_view* view = basic_as_view(o);
        if (view == nullptr)
            continue;
        objval_access_rec access;
        // The record is not read here; the access is opened so that update_info can report the
        // view as changed after it has lost its name.
        view->get_info(access);
        view->set_deleted();
        view->set_name(nullptr);
        view->update_info(access, false);
    }
    // The remaining views are looked up only now, after those from the screen have been marked
    // deleted and lost their names.
    const std::vector<Zor_object*> views = views_in(content);
    const std::string layer_name = layer->get_name() != nullptr ? layer->get_name() : "";
    for (Zor_object* view : views) {
        const std::string name = view->get_flag(flag_name) && view->get_name() != nullptr ? view->get_name() : "";
        // Matches exactly "view_f5" to "view_f9". These go together with the unnamed views, while
        // "view_f4" and the eight-character "view_f10" are kept as ordinary names.
        const bool key_view = name.size() == 7 && name.compare(0, 6, "view_f") == 0 && name[6] >= '5' && name[6] <= '9';
        if (name.empty() || key_view)
            view->set_deleted();
        else
            view->set_name((name + "_" + layer_name).c_str());
    }
}

// Pairs the file's views with the shown views of the layer's model by position: the first file
// view gives its flags to the first target, and so on.
void basic_copy_layer_flags_to_views(Zor_object* layer, const std::vector<Zor_object*>& file_views)
{
    Zor_object* model = model_owner(layer);
    std::vector<Basic_view*> targets;
    for (Basic_view* view : shown_views())
        if (view->record()->model == model)
            targets.push_back(view);
    for (Zor_object* inner : basic_layers_inside(layer)) {
        bool listed = false;
        for (std::size_t i = 0; i < file_views.size(); ++i) {
            const Basic_view* source = basic_as_view(file_views[i]);
            const layer_view_entry* e =
                source != nullptr ? basic_layer_ring_find(source->record()->layer_spec, inner) : nullptr;
            if (e == nullptr)
                continue;
            // A layer counts as listed even if its file view has no matching target. With three
            // file views and two targets, a layer found only in the third gets no flags here and
            // is not added below either.
            listed = true;
            if (i < targets.size())
                targets[i]->set_layer_flags(inner, e->selectable != 0, e->visible != 0, true, true, false);
        }
        // A layer that no file view mentions joins the shown views with its own default
        // visibility.
        if (!listed)
            if (auto* user = dynamic_cast<Basic_user*>(inner))
                user->add_to_views();
    }
}

// Brings the model's named views that are not on screen up to date with a new layer. Views on
// screen are skipped here, since add_to_views serves those.
void basic_layer_join_named_views(Zor_object* layer)
{
    Zor_object* model = model_owner(layer);
    Zor_basket_rec* content = model != nullptr ? model->get_user_rec() : nullptr;
    if (content == nullptr)
        return;
    const std::vector<Zor_object*> views = views_in(content);
    const std::vector<Zor_object*> layers = layer_and_sublayers(layer);
    for (Zor_object* o : views) {
        Basic_view* view = basic_as_view(o);
        // The views the layer brought list its layers as their file did.
        if (view == nullptr || view->is_shown() || !o->get_flag(flag_name) || o->deleted_on() ||
            view->record()->model != model || dbm_basket_contains_object(layer->get_user_rec(), o, true))
            continue;
        objval_access_rec access;
        Basic_view_rec* record = view->get_info(access);
        // Only missing layers are inserted, so flags that a named view already stores for a layer
        // survive.
        for (Zor_object* l : layers)
            if (basic_layer_ring_find(record->layer_spec, l) == nullptr) {
                const uint8_t on = hidden_by_default(l) ? 0 : 1;
                basic_layer_ring_insert(&record->layer_spec, l, on, on);
            }
        view->update_info(access, false);
    }
}
