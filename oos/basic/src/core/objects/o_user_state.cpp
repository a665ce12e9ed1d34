// State changes of user objects: a layer takes its contents with it into
// deletion and back, a new name reaches the windows that show the object.

#include "basic_core/o_user.h"
#include "basic_core/s_display.h"
#include "basic_core/s_uda_run.h"

#include "dbm/dbm_hooks.h"
#include "dbm/dbm_services.h"
#include "dbm/zor_application.h"
#include "dbm/zor_basket.h"
#include "runtime/mes.h"
#include "basic_schema/basic_nodes_enums.h"

namespace {
// Whether some application takes the change over (asked in order).
bool handled_by_an_application(zor_node_rec* request, Zor_object* object)
{
    return glob_applic_array().send_node_event(request, object);
}

void delete_layer(Basic_user* layer)
{
    if (handled_by_an_application(&n_basic_delete_enum, layer))
        return;
    Zor_basket_rec* outer = layer->get_basket();
    if (layer->holds_active_model() && outer != nullptr && outer->get_owner() != nullptr)
        dbm_display().set_active_layer(outer->get_owner()->get_user_rec());
    for (Zor_object* o = layer->content()->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o)) {
        if (dbm_node_has_attribute(o->get_main_type(), att_object_drawable))
            basic_display().remove_graphics(o);
        o->set_deleted();
        o->protocol_delete();
    }
    basic_display().layer_left_views(layer);
}

void undo_delete_layer(Basic_user* layer)
{
    if (handled_by_an_application(&n_basic_delete_enum_cancel, layer))
        return;
    basic_display().layer_back_in_views(layer);
    layer->content()->traverse_by_type(
        nullptr, nullptr, true, true, true, true,
        [](Zor_object* o, void*) {
            // As for an object undone by itself: one of a type unloaded
            // since stays deleted.
            if (dbm_ud_type_unloaded(o)) {
                mes_report_error(nullptr, 81, MES_WARNING, "An object cannot be undo_deleted: its type is unloaded");
                return;
            }
            o->set_undeleted();
            if (dbm_node_has_attribute(o->get_main_type(), att_object_drawable))
                basic_display().reeval_or_draw_first_time(o);
            o->protocol_undo_delete();
        },
        nullptr);
}
}  // namespace

void Basic_user::STATE_CHANGE(int signal)
{
    if (signal > local_copy_signal) {
        mes_report_error(dbm_find_application("basic"), 27, 2, "Unrecognised STATE CHANGE signal sent");
        return;
    }
    switch (signal) {
    case delete_signal:
        if (is_layer())
            delete_layer(this);
        break;
    case undo_delete_signal:
        if (is_layer())
            undo_delete_layer(this);
        break;
    case name_change_post_signal:
        basic_display().name_changed(this);
        break;
    case create_signal:
    case close_signal:
    case read_from_file_signal:
        basic_post_edit_notify(signal, this);
        break;
    default:
        break;
    }
}

void basic_post_edit_notify(int signal, Zor_object* object)
{
    const bool settles = signal == create_signal || signal == close_signal || signal == read_from_file_signal;
    if (signal != post_edit_signal && !settles)
        return;
    // A property evaluation of an instance and an execution of a
    // user-defined action still need what they transferred; each gives it
    // back at its own end.
    const Basic_udot_prop_context& property = basic_udot_prop_context();
    const bool in_use = property.udot_template != nullptr || property.user_object != nullptr ||
                        basic_uda_context().definition_model != nullptr;
    if (signal == post_edit_signal || !in_use)
        basic_uda_release_saved_values();
    if (signal == post_edit_signal && object != nullptr)
        dbm_display().object_evaluated(object, "post_edit");
}
