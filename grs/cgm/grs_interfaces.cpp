// The interfaces this library declares, for the start-up check of a program
// that has it (runtime/zor_interfaces.h).

#include "grs/cgm_generator.h"

namespace {

constexpr Zor_interface_declaration declarations[] = {
    zor_declaration<Cgm_generator>(),
};

} // namespace

std::span<const Zor_interface_declaration> grs_interfaces() { return declarations; }
