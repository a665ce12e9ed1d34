#pragma once

// The linked mode, in which the program works as the subordinate drafting
// program of the CAD partner: the partner is told of the first save
// ("*TRANSAVE*"), of the end ("*TRANEXIT*") and of a crash ("*TRANERROR*")
// and answers each waiting notice with the event TRANDONE (success) or
// TRANERROR (failure). Linked mode is fixed by the command line
// ("-mokra_slave" or "-mkm_slave"); the link itself is an interface that
// the partner's side installs, whose default has no partner: it is never
// connected, a notice waited for fails.

#include "runtime/zor_interfaces.h"
#include "runtime/zor_pick_coord.h"

class Zor_object;
class Zor_par;

#include <span>
#include <string>
#include <vector>

struct V2uru_link_options {
    bool mokra_slave = false;
    bool mkm_slave = false;
    bool mkm = false;
};

// The options read at start-up.
const V2uru_link_options& v2uru_link_options();
// At least one of "-mokra_slave" and "-mkm_slave" was given.
bool v2uru_linked_mode();

// Reads the linked-mode options from the command line (program first): the
// first argument that is exactly "-mokra_slave" (mokra_slave), "-mkm_slave"
// (mkm_slave and mkm) or "-mkm" (mkm) decides; the rest are not looked at.
// The first call declares the script attributes "mokra_slave", "mkm" and
// "mkm_slave" of the program, which read the flags.
void v2uru_mokra_check_options(const std::vector<std::string>& arguments);
// True when an argument, looked at from the first, begins with
// "-mokra_slave" (12 characters) or "-mkm_slave" (10); the receiver names of
// the message link then become the partner's.
bool v2uru_linked_receivers_wanted(const std::vector<std::string>& arguments);

// The notices the module sends.
inline constexpr const char* v2uru_notice_save = "*TRANSAVE*";
inline constexpr const char* v2uru_notice_exit = "*TRANEXIT*";
inline constexpr const char* v2uru_notice_error = "*TRANERROR*";

class V2uru_partner_interface {
public:
    static constexpr const char* interface_name = "v2uru partner";
    static constexpr Zor_interface_need need = Zor_interface_need::optional;
    virtual ~V2uru_partner_interface() = default;
    // The master process can be found.
    virtual bool master_found() { return false; }
    // The link is connected (false once the master has gone).
    virtual bool is_connected() { return false; }
    // Runs a procedure of the link's script file (v2uru_mokra_run_procedure).
    virtual int run_procedure(const char* name);
    // Sends a notice of at most 255 characters without waiting.
    virtual void send(const char* /*text*/) {}
    // Sends and waits for the master's answer: true for TRANDONE.
    virtual bool send_and_wait(const char* /*text*/) { return false; }
};
V2uru_partner_interface& v2uru_partner();

// The dimensions that a pick of the linked-mode modify command means: at
// the press position when press and release are the same (both coordinates
// within 0.00001), else inside the rectangle of the two, in the viewport of
// the press. The display side installs it; without one nothing is picked.
class V2uru_dimension_picker_interface {
public:
    static constexpr const char* interface_name = "v2uru dimension picker";
    static constexpr Zor_interface_need need = Zor_interface_need::optional;
    virtual ~V2uru_dimension_picker_interface() = default;
    virtual std::vector<Zor_object*> pick(const zor_viewport_coord& /*press*/, const zor_viewport_coord& /*release*/)
    {
        return {};
    }
    // Shows these dimensions highlighted in place of those shown before
    // (none: nothing is highlighted any more).
    virtual void highlight(const std::vector<Zor_object*>& /*dimensions*/) {}
};
V2uru_dimension_picker_interface& v2uru_dimension_picker();
V2uru_dimension_picker_interface* v2uru_install_dimension_picker(V2uru_dimension_picker_interface* picker,
                                                                 const char* owner);
// The pick of the modify command's `meas` by the pointer: the press and
// release become the parameter's value and the live dimensions they pick
// are highlighted until the next pick or the command's end; false when the
// parameter holds no pick.
bool v2uru_mokra_modify_draft_meas(Zor_par* meas, const zor_viewport_coord& press, const zor_viewport_coord& release);
// The live dimensions of the last pick by the pointer.
const std::vector<Zor_object*>& v2uru_mokra_modify_last_pick();

// Null puts the default back; answers the one installed before.
V2uru_partner_interface* v2uru_install_partner(V2uru_partner_interface* partner, const char* owner);

// The interfaces the library declares (the partner's, optional).
std::span<const Zor_interface_declaration> v2uru_core_interfaces();

// Runs the procedure of that name of the link's script file
// "#/d2puf/kex/mokra.kex" (the program's arguments "mokra.kex" and the
// name, of any length) and answers the run's result: 0 for success, -3 when
// the file cannot be read; -1 for an empty name, without a run.
int v2uru_mokra_run_procedure(const char* name);
inline constexpr const char* v2uru_mokra_script = "#/d2puf/kex/mokra.kex";
// The program that hands picked dimensions to the partner.
inline constexpr const char* v2uru_mokra_modify_script = "#/d2puf/kex/modify.kex";
inline constexpr const char* v2uru_notice_update = "*TRANUPDATE*";

// In linked mode without a master: message 51 and the end of the program
// with status -1.
void v2uru_mokra_check_connection();

// The notices of the application's operations; each does nothing outside
// linked mode. The save notice goes once a process, on the first save
// with a phase other than 0.
bool v2uru_notice_first_save(int phase);
void v2uru_notice_exit_program();
void v2uru_notice_crash();
// Sends the save notice again on the next save (tests).
void v2uru_reset_save_notice();
