// The interfaces this library declares, for the start-up check of a program
// that has it (runtime/zor_interfaces.h).

#include "frame/bro_hooks.h"
#include "frame/frame_hooks.h"
#include "frame/fsc_script.h"
#include "frame/g_strategy.h"
#include "frame/icon_editor.h"
#include "frame/ima_icon_cache.h"
#include "frame/vp_child_frame.h"
#include "frame/vp_hooks.h"
#include "frame/vp_positions.h"
#include "frame/zor_icon_window.h"
#include "frame/vp_tooltip_hooks.h"
#include "frame/win_startup.h"

namespace {

// The template argument alone sets each entry, so an interface missing from this table is not
// among those frame_interfaces reports. The table is built at compile time and so is ready before
// any start-up code runs, whatever the order of static initialisation.
constexpr Zor_interface_declaration declarations[] = {
    zor_declaration<Frame_dialog_interface>(),
    zor_declaration<Frame_settings_interface>(),
    zor_declaration<Frame_icon_texts_interface>(),
    zor_declaration<Frame_deferred_display_interface>(),
    zor_declaration<Frame_program_interface>(),
    zor_declaration<Frame_layout_interface>(),
    zor_declaration<Frame_event_watch_interface>(),
    zor_declaration<Frame_browser_interface>(),
    zor_declaration<Frame_script_interface>(),
    zor_declaration<Frame_strategy_interface>(),
    zor_declaration<Ied_display_interface>(),
    zor_declaration<Ima_pixmap_interface>(),
    zor_declaration<Frame_vp_child_interface>(),
    zor_declaration<Frame_events_interface>(),
    zor_declaration<Frame_view_interface>(),
    zor_declaration<Frame_window_dialog_interface>(),
    zor_declaration<Frame_view_positions_interface>(),
    zor_declaration<Frame_viewport_tooltip_interface>(),
};

} // namespace

// The span only refers to the table and takes its length from the array, so a new entry needs no
// change here. It stays valid for the whole run because the table has static storage.
std::span<const Zor_interface_declaration> frame_interfaces() { return declarations; }
