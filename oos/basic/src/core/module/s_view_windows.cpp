/*
 * Routes windows read for views to the innermost live collector, or to the installed view window
 * interface when there is none; collectors nest through outer_, so they must be destroyed in
 * reverse order of construction.
 */
#include "basic_core/s_view_windows.h"

namespace {
Basic_read_view_collector*& innermost()
{
    static Basic_read_view_collector* collector = nullptr;
    return collector;
}
}  // namespace

Basic_view_window_interface& basic_view_windows()
{
    return zor_interface_slot<Basic_view_window_interface>().get();
}

Basic_view_window_interface* basic_install_view_windows(Basic_view_window_interface* windows, const char* owner)
{
    return zor_interface_slot<Basic_view_window_interface>().install(windows, owner);
}

Basic_read_view_collector::Basic_read_view_collector() : outer_(innermost())
{
    innermost() = this;
}

Basic_read_view_collector::~Basic_read_view_collector()
{
    innermost() = outer_;
}

void basic_note_read_view_window(Zor_object* view, const Basic_window_definition& definition)
{
    if (Basic_read_view_collector* collector = innermost()) {
        // A null view is dropped here, while the interface below receives it as it is.
        if (view != nullptr)
            collector->views_.push_back(view);
    } else {
        basic_view_windows().add_read_definition(view, definition);
    }
}
