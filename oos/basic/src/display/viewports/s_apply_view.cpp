// A view applied to the viewport that shows it: which object types are
// drawn there with which vis method and in which drawing mode, and which
// layers are visible and selectable, as the per-viewport bits the strategy
// and the picking read.

#include "basic_display/x_viewports.h"

#include "basic_core/o_view.h"
#include "basic_core/v_view_rec.h"
#include "basic_records/s_vis_spec.h"
#include "basic_schema/basic_nodes_tree.h"

#include "dbm/cdl_schema.h"
#include "dbm/zor_application.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "frame/g_strategy.h"
#include "frame/zor_viewport_window.h"

namespace {
// In `viewport_bits`, direct drawing has the bits from 10 and indirect drawing those from 20, so
// viewport 3 uses bits 13 and 23. The two groups stay apart for viewport numbers 0 to 9 only.
constexpr uint32_t direct_bit(int n) { return 1u << (10 + n); }
constexpr uint32_t indirect_bit(int n) { return 1u << (20 + n); }

// Calls `f` for the drawable object types of each loaded application. The `right` link is read
// after the call, so `f` must not unlink the type it gets.
template <class F>
void each_drawable_type(F&& f)
{
    Zor_applic_array& apps = glob_applic_array();
    for (int i = 0; i < apps.count(); ++i)
        if (Zor_application* app = apps[i])
            for (zor_node_rec* type = cdl_get_objects_of_application(app->get_root()); type != nullptr;
                 type = type->right)
                if (dbm_node_has_attribute(type, att_object_drawable))
                    f(type);
}

// Answers -1 for no window or a number out of range. Callers test for this before they shift a bit
// or index `vis_methods`.
int number_of(const Zor_viewport_window* window)
{
    const int n = window != nullptr ? window->get_vp_number() : -1;
    return n >= 0 && n < c_max_viewports ? n : -1;
}

const Basic_view_rec* shown_record(const Zor_viewport_window* window)
{
    const Basic_view* view = window != nullptr ? window->get_corresponding_view() : nullptr;
    return view != nullptr ? view->record() : nullptr;
}

// Same positions as the direct bits, but in another word: this one goes into the `viewport_mask`
// of an owner's content, not into a type's `viewport_bits`.
constexpr uint32_t selectable_bit(int n) { return 1u << (10 + n); }

// Every loaded model and every layer inside one, at any depth.
template <class F>
void each_model_and_layer(F&& f)
{
    if (dbm_global_basket() == nullptr)
        return;
    // The next model is looked up after the callbacks, so `f` must not remove the model it is
    // given.
    for (Zor_object* model = dbm_global_basket()->first_object(); model != nullptr;
         model = Zor_basket_rec::next_object(model)) {
        f(model);
        for (Zor_object* layer : basic_layers_inside(model))
            f(layer);
    }
}
}  // namespace

zor_boolean basic_is_owner_selectable(const Zor_object* owner, const Zor_viewport_window* window)
{
    // A missing owner, an owner without content or an unnumbered window answers false.
    const int n = number_of(window);
    const Zor_basket_rec* content = owner != nullptr ? owner->get_user_rec() : nullptr;
    return n >= 0 && content != nullptr && (content->viewport_mask & selectable_bit(n)) != 0;
}

void basic_set_owner_selectable(Zor_object* owner, const Zor_viewport_window* window, zor_boolean on)
{
    const int n = number_of(window);
    Zor_basket_rec* content = owner != nullptr ? owner->get_user_rec() : nullptr;
    if (n < 0 || content == nullptr)
        return;
    // Only this viewport's bit changes; for viewport 3 that is bit 13, and the owner's state in
    // other viewports stays.
    if (on)
        content->viewport_mask |= selectable_bit(n);
    else
        content->viewport_mask &= ~selectable_bit(n);
}

// Renews selectability alone and leaves visibility as it is. Without a shown view record it
// returns before clearing, so the old bits survive.
void basic_apply_layer_selection_to_viewport(Zor_viewport_window* window)
{
    const Basic_view_rec* record = shown_record(window);
    if (number_of(window) < 0 || record == nullptr)
        return;
    // Everything is switched off first because the ring only switches on: a layer without an entry
    // ends up not selectable.
    each_model_and_layer([&](Zor_object* user) { basic_set_owner_selectable(user, window, false); });
    basic_layer_ring_each(record->layer_spec, [&](layer_view_entry* e) {
        if (e->layer != nullptr && e->selectable != 0)
            basic_set_owner_selectable(e->layer, window, true);
    });
}

// Hides the type in this viewport and gives it the method chosen for the viewport's type.
// basic_apply_vis_spec_to_type may then replace the method and show the type.
void basic_apply_default_vis_method(zor_node_rec* type, Zor_viewport_window* window)
{
    const int n = number_of(window);
    Zor_object_node_spec* spec = dbm_object_spec(type);
    if (n < 0 || spec == nullptr)
        return;
    gra_set_type_not_visible(type, window);
    zor_node_rec* method = basic_choose_vis_method(type, window->get_vptype_node());
    // The slot is written even when no method was found, so a method from an earlier view does not
    // linger.
    spec->vis_methods[n] = method;
    // Both drawing modes are cleared before the method's attributes set them again; a method with
    // both attributes gets both bits.
    spec->viewport_bits &= ~(direct_bit(n) | indirect_bit(n));
    if (method != nullptr && dbm_node_has_attribute(method, att_vis_method_direct))
        spec->viewport_bits |= direct_bit(n);
    if (method != nullptr && dbm_node_has_attribute(method, att_vis_method_indirect))
        spec->viewport_bits |= indirect_bit(n);
}

void basic_apply_default_vis_methods(Zor_viewport_window* window)
{
    each_drawable_type([&](zor_node_rec* type) { basic_apply_default_vis_method(type, window); });
}

// Needs no view record, unlike the selection step above, so it also empties a viewport that shows
// no view.
void basic_clear_layer_bits_of_viewport(Zor_viewport_window* window)
{
    if (number_of(window) < 0)
        return;
    each_model_and_layer([&](Zor_object* user) {
        gra_set_owner_not_visible(user, window);
        basic_set_owner_selectable(user, window, false);
    });
}

void basic_apply_layer_spec_to_viewport(Zor_viewport_window* window)
{
    const Basic_view_rec* record = shown_record(window);
    if (record == nullptr)
        return;
    // Bits are only switched on here, so basic_clear_layer_bits_of_viewport has to run before.
    // Visible and selectable are independent: an entry may set one without the other.
    basic_layer_ring_each(record->layer_spec, [&](layer_view_entry* e) {
        if (e->layer == nullptr)
            return;
        if (e->visible != 0)
            gra_set_owner_visible(e->layer, window);
        if (e->selectable != 0)
            basic_set_owner_selectable(e->layer, window, true);
    });
}

// Lets the view's own entry for the type override the default method and makes the type visible.
// Without a record, a spec or an entry with a method, the state stays untouched.
void basic_apply_vis_spec_to_type(zor_node_rec* type, Zor_viewport_window* window)
{
    const int n = number_of(window);
    const Basic_view_rec* record = shown_record(window);
    Zor_object_node_spec* spec = dbm_object_spec(type);
    if (n < 0 || record == nullptr || record->vis_meth_spec == nullptr || spec == nullptr)
        return;
    const obj_view_entry* entry = basic_vis_spec_find_best(record->vis_meth_spec, type);
    // A hidden type stays invisible from the default step.
    if (entry == nullptr || entry->vis_method == nullptr)
        return;
    zor_node_rec* method = entry->vis_method;
    spec->vis_methods[n] = method;
    gra_set_type_visible(type, window);
    const zor_node_rec* vptype = window->get_vptype_node();
    const bool direct = dbm_node_has_attribute(vptype, att_viewporttype_direct);
    const bool indirect = dbm_node_has_attribute(vptype, att_viewporttype_indirect);
    // A viewport type that offers both modes leaves the choice to the method. Otherwise the
    // viewport type decides and the method's attributes are not asked: direct only gives the
    // direct bit, and a type with neither attribute gets the indirect one.
    if (direct && indirect) {
        if (dbm_node_has_attribute(method, att_vis_method_direct))
            spec->viewport_bits |= direct_bit(n);
        if (dbm_node_has_attribute(method, att_vis_method_indirect))
            spec->viewport_bits |= indirect_bit(n);
    } else {
        spec->viewport_bits |= direct ? direct_bit(n) : indirect_bit(n);
    }
}

void basic_apply_vis_spec_to_viewport(Zor_viewport_window* window)
{
    each_drawable_type([&](zor_node_rec* type) { basic_apply_vis_spec_to_type(type, window); });
}

// For a change to one type: viewports whose view has no usable entry for it keep their state.
void basic_apply_vis_spec_to_type_everywhere(zor_node_rec* type)
{
    for (Zor_viewport_window* vp : glob_viewport_arr)
        if (vp != nullptr)
            basic_apply_vis_spec_to_type(type, vp);
}

// The order matters. The default step hides the types and the clearing step empties the layer
// bits; the two later steps switch on what the view asks for. Run the other way round, the first
// two would wipe out the view's settings. Nothing is redrawn here.
void basic_apply_view_to_viewport(Zor_viewport_window* window)
{
    basic_apply_default_vis_methods(window);
    basic_clear_layer_bits_of_viewport(window);
    basic_apply_layer_spec_to_viewport(window);
    basic_apply_vis_spec_to_viewport(window);
}

void basic_redraw_viewports_of_model(Zor_object* model)
{
    for (Zor_viewport_window* vp : glob_viewport_arr) {
        // Empty slots of the viewport array need no test of their own, since shown_record answers
        // null for them.
        const Basic_view_rec* record = shown_record(vp);
        if (record != nullptr && record->model == model) {
            vp->clear();
            vp->redraw();
        }
    }
}
