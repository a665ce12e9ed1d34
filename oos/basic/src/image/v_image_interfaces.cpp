// The interfaces this library declares, for the start-up check of a program
// that has it (runtime/zor_interfaces.h).

#include "basic_image/v_image_filename.h"

namespace {

constexpr Zor_interface_declaration declarations[] = {
    zor_declaration<Basic_filename_interface>(),
};

} // namespace

std::span<const Zor_interface_declaration> basic_image_interfaces() { return declarations; }
