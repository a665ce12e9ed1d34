// The linked mode's options and notices (see v2uru_core/s_linked_mode.h).

#include "v2uru_core/s_linked_mode.h"

#include "v2uru_core/s_application.h"
#include "v2uru_core/s_drawing.h"
#include "v2uru_core/s_measure_display.h"
#include "v2uru_core/s_name_prompt.h"
#include "v2uru_core/s_t32_output.h"

#include "runtime/fau.h"
#include "runtime/mes.h"

#include <cstdint>

namespace {

constexpr Zor_interface_declaration declarations[] = {zor_declaration<V2uru_partner_interface>(),
                                                      zor_declaration<V2uru_drawing_interface>(),
                                                      zor_declaration<V2uru_measure_display>(),
                                                      zor_declaration<V2uru_t32_view_interface>(),
                                                      zor_declaration<V2uru_name_prompt>()};

V2uru_link_options options;
// Cleared by the first save notice; nothing sets it again.
uint8_t save_notice_pending = 1;

Zor_interface_slot<V2uru_partner_interface>& partner_slot()
{
    static Zor_interface_slot<V2uru_partner_interface> slot;
    return slot;
}

bool starts_with(const std::string& text, const char* prefix, std::size_t n)
{
    return text.compare(0, n, prefix, n) == 0;
}

}  // namespace

std::span<const Zor_interface_declaration> v2uru_core_interfaces() { return declarations; }

const V2uru_link_options& v2uru_link_options() { return options; }

bool v2uru_linked_mode() { return options.mokra_slave || options.mkm_slave; }

void v2uru_mokra_check_options(const std::vector<std::string>& arguments)
{
    options = {};
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        if (a == "-mokra_slave")
            options.mokra_slave = true;
        else if (a == "-mkm_slave")
            options.mkm_slave = true;
        else if (a == "-mkm")
            options.mkm = true;
    }
}

bool v2uru_linked_receivers_wanted(const std::vector<std::string>& arguments)
{
    for (std::size_t i = 1; i < arguments.size(); ++i)
        if (starts_with(arguments[i], "-mokra_slave", 12) || starts_with(arguments[i], "-mkm_slave", 10))
            return true;
    return false;
}

V2uru_partner_interface& v2uru_partner() { return partner_slot().get(); }

V2uru_partner_interface* v2uru_install_partner(V2uru_partner_interface* partner, const char* owner)
{
    return partner_slot().install(partner, owner);
}

void v2uru_mokra_check_connection()
{
    if (!v2uru_linked_mode() || v2uru_partner().master_found())
        return;
    mes_report_error(v2uru_application(), 51, MES_ERROR,
                     "No connection to the Mokra process. Start option 'mkm_slave' not allowed");
    fau_exit_program(-1);
}

bool v2uru_notice_first_save(int phase)
{
    if (!v2uru_linked_mode() || save_notice_pending == 0)
        return false;
    if (phase == 0)
        return true;
    save_notice_pending = 0;
    return v2uru_partner().send_and_wait(v2uru_notice_save);
}

void v2uru_notice_exit_program()
{
    if (!v2uru_linked_mode() || !v2uru_partner().is_connected())
        return;
    v2uru_partner().run_procedure("mokra_exit");
    (void)v2uru_partner().send_and_wait(v2uru_notice_exit);
}

void v2uru_notice_crash()
{
    if (v2uru_linked_mode())
        v2uru_partner().send(v2uru_notice_error);
}

void v2uru_reset_save_notice() { save_notice_pending = 1; }
