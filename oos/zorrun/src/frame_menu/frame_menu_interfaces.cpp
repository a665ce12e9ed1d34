// The interfaces this library declares, for the start-up check of a program
// that has it (runtime/zor_interfaces.h).

#include "frame_menu/dui_menu.h"
#include "frame_menu/quit_hooks.h"

namespace {

constexpr Zor_interface_declaration declarations[] = {
    zor_declaration<Frame_menu_dialog_interface>(),
    zor_declaration<Frame_quit_interface>(),
};

} // namespace

std::span<const Zor_interface_declaration> frame_menu_interfaces() { return declarations; }
