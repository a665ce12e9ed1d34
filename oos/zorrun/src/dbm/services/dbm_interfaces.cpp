// The interfaces this library declares, for the start-up check of a program
// that has it (runtime/zor_interfaces.h).

#include "dbm/dbm_hooks.h"
#include "dbm/dbm_models.h"
#include "dbm/dbm_value_forms.h"

namespace {

constexpr Zor_interface_declaration declarations[] = {
    zor_declaration<Dbm_display_interface>(),
    zor_declaration<Dbm_file_interface>(),
    zor_declaration<Dbm_basic_interface>(),
    zor_declaration<Dbm_value_forms_interface>(),
};

} // namespace

std::span<const Zor_interface_declaration> dbm_interfaces() { return declarations; }
