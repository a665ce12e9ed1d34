// The interfaces this library declares, for the start-up check of a program
// that has it (runtime/zor_interfaces.h).

#include "frame_main/dui_function_keys.h"
#include "frame_main/dui_layout.h"

namespace {

constexpr Zor_interface_declaration declarations[] = {
    zor_declaration<Frame_main_settings_interface>(),
    zor_declaration<Frame_function_keys_interface>(),
};

} // namespace

std::span<const Zor_interface_declaration> frame_main_interfaces() { return declarations; }
