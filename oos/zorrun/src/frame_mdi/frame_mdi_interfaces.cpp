// The interfaces this library declares, for the start-up check of a program
// that has it (runtime/zor_interfaces.h).

#include "frame_mdi/zor_mdi_shell_window.h"

namespace {

constexpr Zor_interface_declaration declarations[] = {
    zor_declaration<Frame_mdi_rebuild_interface>(),
};

} // namespace

std::span<const Zor_interface_declaration> frame_mdi_interfaces() { return declarations; }
