// The interfaces this library declares, for the start-up check of a program
// that has it (runtime/zor_interfaces.h).

#include "dialog_run/dia_run.h"

namespace {

constexpr Zor_interface_declaration declarations[] = {
    zor_declaration<Dia_run_interface>(),
};

} // namespace

std::span<const Zor_interface_declaration> dialog_run_interfaces() { return declarations; }

int dia_report_missing_interfaces()
{
    zor_declare_interfaces(declarations);
    return zor_report_missing_interfaces();
}
