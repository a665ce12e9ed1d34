// The interfaces this library declares, for the start-up check of a program
// that has it (runtime/zor_interfaces.h).

#include "basic_image_x/bim_ximage.h"

namespace {

constexpr Zor_interface_declaration declarations[] = {
    zor_declaration<Bim_viewport_interface>(),
};

} // namespace

std::span<const Zor_interface_declaration> basic_image_x_interfaces() { return declarations; }
