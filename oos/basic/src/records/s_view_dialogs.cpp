#include "basic_records/s_view_dialogs.h"

#include "dbm/dbm_services.h"

#include <array>

namespace {
int open_views = 0;
int open_vis_methods = 0;
std::array<zor_boolean, 10> closed_by_viewport = {true, true, true, true, true, true, true, true, true, true};
}  // namespace

Basic_view_dialog_counters* basic_view_dialog_counters(const zor_node_rec* vptype)
{
    void* data = nullptr;
    if (vptype == nullptr || !dbm_find_attached_data(vptype, &data))
        return nullptr;
    return static_cast<Basic_view_dialog_counters*>(data);
}

void basic_view_dialog_count(const zor_node_rec* vptype, int views, int vis_methods)
{
    open_views += views;
    open_vis_methods += vis_methods;
    if (vptype == nullptr)
        return;
    Basic_view_dialog_counters* counters = basic_view_dialog_counters(vptype);
    if (counters == nullptr) {
        counters = new Basic_view_dialog_counters;
        dbm_attach_data(vptype, counters);
    }
    counters->views += views;
    counters->vis_methods += vis_methods;
    // Freed only when neither kind of dialog still counts on it.
    if (counters->views <= 0 && counters->vis_methods <= 0) {
        void* data = nullptr;
        dbm_detach_data(vptype, &data);
        delete counters;
    }
}

int basic_view_dialog_count() { return open_views; }
int basic_vis_dialog_count() { return open_vis_methods; }
zor_boolean basic_view_dialogs_idle() { return open_views <= 0 && open_vis_methods <= 0; }

zor_boolean basic_view_dialog_closed(int number)
{
    return number < 0 || number >= static_cast<int>(closed_by_viewport.size()) ||
           closed_by_viewport[static_cast<std::size_t>(number)];
}

void basic_set_view_dialog_closed(int number, zor_boolean closed)
{
    if (number >= 0 && number < static_cast<int>(closed_by_viewport.size()))
        closed_by_viewport[static_cast<std::size_t>(number)] = closed;
}
