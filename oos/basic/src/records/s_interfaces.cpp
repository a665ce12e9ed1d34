// The interfaces this library declares, for the start-up check of a program
// that has it (runtime/zor_interfaces.h).

#include "basic_records/s_value_display.h"

namespace {

constexpr Zor_interface_declaration declarations[] = {
    zor_declaration<Basic_value_display_interface>(),
};

} // namespace

std::span<const Zor_interface_declaration> basic_records_interfaces() { return declarations; }
