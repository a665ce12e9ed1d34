// The linked mode's options and notices (see v2uru_core/s_linked_mode.h).

#include "v2uru_core/s_linked_mode.h"

#include "v2uru_core/s_application.h"
#include "v2uru_core/s_drawing.h"
#include "v2uru_core/s_measure_display.h"
#include "v2uru_core/s_name_prompt.h"
#include "v2uru_core/s_t32_output.h"

#include "d2con_core/s_globals.h"

#include "kex/kex_program.h"
#include "kex/kex_symbol.h"
#include "kex/kex_system_types.h"
#include "kex/kex_types.h"
#include "runtime/fau.h"
#include "runtime/fut.h"
#include "runtime/mes.h"

#include <cstdint>

namespace {

// The array has static storage, so the span that v2uru_core_interfaces returns stays valid for the
// whole run.
constexpr Zor_interface_declaration declarations[] = {zor_declaration<V2uru_partner_interface>(),
                                                      zor_declaration<V2uru_dimension_picker_interface>(),
                                                      zor_declaration<V2uru_drawing_interface>(),
                                                      zor_declaration<V2uru_measure_display>(),
                                                      zor_declaration<V2uru_t32_view_interface>(),
                                                      zor_declaration<V2uru_name_prompt>()};

// The flags themselves are the 2D construction module's; this is what the
// options gave, for the module's own code.
V2uru_link_options options;
// Cleared by the first save notice; nothing sets it again.
uint8_t save_notice_pending = 1;

// The slot is built on the first call, so a partner can be installed even while static objects of
// other source files are still being set up.
Zor_interface_slot<V2uru_partner_interface>& partner_slot()
{
    static Zor_interface_slot<V2uru_partner_interface> slot;
    return slot;
}

// The getter is a template argument because the callback's parameters have no place for it. Each
// flag thus gets a function of its own, which reads the flag when the attribute is asked for and
// not when it is declared.
template <bool (globals_d2con::*flag)() const>
void read_flag(Kex_symbol_rec*, const char*, Kex_symbol_rec* result)
{
    kex_return_boolean(result, (glob_globals_d2con().*flag)() ? 1 : 0);
}

// Read-only attributes of the program; declared once a process (the
// interpreter keeps the declarations).
void declare_attributes()
{
    static bool declared = false;
    if (declared)
        return;
    declared = true;
    new Kex_attrib_decl("mokra_slave", &kex_program_type, &read_flag<&globals_d2con::get_mokra_slave>);
    new Kex_attrib_decl("mkm", &kex_program_type, &read_flag<&globals_d2con::get_mkm>);
    new Kex_attrib_decl("mkm_slave", &kex_program_type, &read_flag<&globals_d2con::get_mkm_slave>);
}

Zor_interface_slot<V2uru_dimension_picker_interface>& picker_slot()
{
    static Zor_interface_slot<V2uru_dimension_picker_interface> slot;
    return slot;
}

// n must be the length of prefix. A text shorter than the prefix compares unequal: "-mkm" does not
// start with "-mkm_slave".
bool starts_with(const std::string& text, const char* prefix, std::size_t n)
{
    return text.compare(0, n, prefix, n) == 0;
}

}  // namespace

std::span<const Zor_interface_declaration> v2uru_core_interfaces() { return declarations; }

const V2uru_link_options& v2uru_link_options() { return options; }

// Asks the construction module's flags, so the answer is meaningful after
// v2uru_mokra_check_options has set them. The option "-mkm" alone does not make the mode linked.
bool v2uru_linked_mode()
{
    const globals_d2con& globals = glob_globals_d2con();
    return globals.get_mokra_slave() || globals.get_mkm_slave();
}

// The first option recognised decides and the rest are not looked at: "-mkm -mkm_slave" sets mkm
// but not mkm_slave. "-mkm_slave" on its own sets both. Argument 0, the program's name, is
// skipped.
void v2uru_mokra_check_options(const std::vector<std::string>& arguments)
{
    // Starts from cleared options, so a second call does not keep what an earlier one found.
    options = {};
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        if (a == "-mokra_slave") {
            options.mokra_slave = true;
            break;
        }
        if (a == "-mkm_slave") {
            options.mkm_slave = options.mkm = true;
            break;
        }
        if (a == "-mkm") {
            options.mkm = true;
            break;
        }
    }
    glob_globals_d2con().set_link_flags(options.mokra_slave, options.mkm, options.mkm_slave);
    declare_attributes();
}

int V2uru_partner_interface::run_procedure(const char* name) { return v2uru_mokra_run_procedure(name); }

// Gives -1 for a null or empty name, otherwise the result of the script run. The script sees
// "mokra.kex" as argument 0, whatever path it was loaded from.
int v2uru_mokra_run_procedure(const char* name)
{
    if (name == nullptr || *name == '\0')
        return -1;
    // The name is the program's second argument, whatever its length.
    const std::string procedure = name;
    Zor_dynstring path;
    fut_extend_filename(Zor_dynstring(v2uru_mokra_script), &path);
    const char* const argv[] = {"mokra.kex", procedure.c_str()};
    return kex_kex(path.content(), 2, argv);
}

// Looks at the arguments and not at the flags, so it can be asked before the options were checked.
// It compares beginnings, where v2uru_mokra_check_options wants the whole word, and "-mkm" alone
// does not count.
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

V2uru_dimension_picker_interface& v2uru_dimension_picker() { return picker_slot().get(); }

V2uru_dimension_picker_interface* v2uru_install_dimension_picker(V2uru_dimension_picker_interface* picker,
                                                                 const char* owner)
{
    return picker_slot().install(picker, owner);
}

// Ends the program when it was started linked but finds no master. The mode is tested first, so
// the partner is not asked in an ordinary run. The options must have been checked before, since
// the mode comes from them.
void v2uru_mokra_check_connection()
{
    if (!v2uru_linked_mode() || v2uru_partner().master_found())
        return;
    mes_report_error(v2uru_application(), 51, MES_ERROR,
                     "No connection to the Mokra process. Start option 'mkm_slave' not allowed");
    fau_exit_program(-1);
}

// Works in two steps. Phase 0 asks whether a notice is due and changes nothing; another phase
// sends it and returns the partner's result. Outside the linked mode, or once the notice was used
// up, both give false.
bool v2uru_notice_first_save(int phase)
{
    if (!v2uru_linked_mode() || save_notice_pending == 0)
        return false;
    if (phase == 0)
        return true;
    // Cleared before the sending, so a save that comes in while waiting does not send a second
    // notice. A failed sending is not repeated either.
    save_notice_pending = 0;
    return v2uru_partner().send_and_wait(v2uru_notice_save);
}

// The order matters: the partner's "mokra_exit" procedure runs while the link is still in use,
// then the leave hook is called, and the exit notice comes last. Results are dropped because the
// program is ending anyway.
void v2uru_notice_exit_program()
{
    if (!v2uru_linked_mode() || !v2uru_partner().is_connected())
        return;
    (void)v2uru_partner().run_procedure("mokra_exit");
    glob_globals_d2con().link_leave_hook();
    (void)v2uru_partner().send_and_wait(v2uru_notice_exit);
}

// Uses send and not send_and_wait, so a crashing program does not wait for an answer. Unlike the
// normal exit, it does not ask first whether the partner is connected.
void v2uru_notice_crash()
{
    if (!v2uru_linked_mode())
        return;
    glob_globals_d2con().link_leave_hook();
    v2uru_partner().send(v2uru_notice_error);
}

// Makes the save notice due once more, as it is at program start.
void v2uru_reset_save_notice() { save_notice_pending = 1; }
