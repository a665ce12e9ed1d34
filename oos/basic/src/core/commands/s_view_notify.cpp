// The applications learn of a view that a new viewport or the view dialog
// shows, and a view about to be shown lists the layers its model has now.

#include "basic_core/s_view_commands.h"

#include "basic_core/o_view.h"
#include "basic_core/v_view_rec.h"
#include "basic_schema/basic_nodes_viewports.h"

#include "dbm/zor_application.h"
#include "dbm/zor_object.h"

zor_node_rec* basic_visualisation_request()
{
    return &n_basic_viewing_2d_visualisation;
}

void basic_notify_visualisation(Zor_object* view)
{
    // Every application hears it: an answer does not stop the others.
    Zor_applic_array& applications = glob_applic_array();
    for (int i = 0; i < applications.count(); ++i)
        if (Zor_application* application = applications[i])
            application->handle_node_event(basic_visualisation_request(), view);
}

void basic_view_rebuild_layers(Zor_object* view)
{
    Basic_view* v = basic_as_view(view);
    Basic_view_rec* record = v != nullptr ? v->record() : nullptr;
    if (record != nullptr && record->model != nullptr)
        basic_layer_ring_refresh(&record->layer_spec, record->model);
}
