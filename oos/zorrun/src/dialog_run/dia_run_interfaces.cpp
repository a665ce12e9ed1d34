// The interfaces this library declares, for the start-up check of a program
// that has it (runtime/zor_interfaces.h).

#include "dialog_run/dia_run.h"

#include "runtime/mes_print.h"

namespace {

constexpr Zor_interface_declaration declarations[] = {
    zor_declaration<Dia_run_interface>(),
};

} // namespace

std::span<const Zor_interface_declaration> dialog_run_interfaces() { return declarations; }

int dia_report_missing_interfaces(zor_boolean fault)
{
    zor_declare_interfaces(declarations);
    if (!fault)
        return zor_report_missing_interfaces();
    const std::vector<std::string> missing = zor_missing_interfaces();
    for (const std::string& name : missing)
        mes_printf("ERROR: the interface  %s  is not installed\n", name.c_str());
    mes_flush();
    return static_cast<int>(missing.size());
}
