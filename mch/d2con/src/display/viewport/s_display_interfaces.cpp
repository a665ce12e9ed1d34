// The interfaces this library declares, for the start-up check of a program
// that has it (runtime/zor_interfaces.h).

#include "d2con_display/d2con_display.h"
#include "d2con_display/s_sketch_plane.h"

namespace {
constexpr Zor_interface_declaration declarations[] = {
    zor_declaration<D2con_3d_view_interface>(),
};
}  // namespace

std::span<const Zor_interface_declaration> d2con_display_interfaces() { return declarations; }
