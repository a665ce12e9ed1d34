// The frame's event loops show every event to the widget layer: the pointer
// record and the tooltip manager follow it there as in the layer's own loops.
#include "forms/forms_events.h"
#include "forms/forms_tooltip.h"

#include "frame/frame_hooks.h"
#include "runtime/zor_version.h"

// The file's stamp in the source-version list.
static const Zor_version source_version(__FILE__, __DATE__, __TIME__);

namespace {

class Tooltip_watch : public Frame_event_watch_interface {
public:
    void watch_event(XEvent* event) override
    {
        for_store_cursor_position(event);
        Forms_Tooltip::pick_and_show_tooltip(event);
    }
};

} // namespace

void for_watch_frame_events(const char* owner)
{
    static Tooltip_watch watch;
    frame_install_event_watch(&watch, owner);
}
