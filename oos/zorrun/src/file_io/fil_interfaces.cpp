// The interfaces this library declares, for the start-up check of a program
// that has it (runtime/zor_interfaces.h).

#include "file_io/fil_hooks.h"
#include "file_io/fil_icons.h"

namespace {

constexpr Zor_interface_declaration declarations[] = {
    zor_declaration<Fil_basic_interface>(),
    zor_declaration<Fil_display_interface>(),
    zor_declaration<Fil_icon_interface>(),
};

} // namespace

std::span<const Zor_interface_declaration> file_io_interfaces() { return declarations; }
