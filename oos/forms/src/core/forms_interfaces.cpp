// The interfaces this library declares, for the start-up check of a program
// that has it (runtime/zor_interfaces.h).

#include "forms/forms_status_line.h"

namespace {

constexpr Zor_interface_declaration declarations[] = {
    zor_declaration<Forms_status_line_interface>(),
};

} // namespace

std::span<const Zor_interface_declaration> forms_interfaces() { return declarations; }
