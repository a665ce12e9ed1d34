// The interfaces this library declares, for the start-up check of a program
// that has it (runtime/zor_interfaces.h).

#include "kex/kex_host.h"
#include "kex/kex_types.h"

namespace {

constexpr Zor_interface_declaration declarations[] = {
    zor_declaration<Kex_host_interface>(),
    zor_declaration<Kex_table_provider_interface>(),
};

} // namespace

std::span<const Zor_interface_declaration> kex_interfaces() { return declarations; }
