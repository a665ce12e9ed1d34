#pragma once

// The interface through which the runtime reaches the script language.

#include "runtime/zor_interfaces.h"
#include "runtime/zor_types.h"

class Zor_application;

// What the runtime asks of the script interpreter above it, which installs
// this at start-up. The base is a program without an interpreter: no file
// can be run, and reports are shown as usual.
class Zor_script_interface {
public:
    static constexpr const char* interface_name = "zor script";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~Zor_script_interface() = default;
    // Runs a KEX program file (path expanded); -3 when it cannot be run.
    virtual int run_file(const char*, int, char**) { return -3; }
    // Takes a report of an error or warning while reports go to KEX
    // (mes_set_report_to_kex) as the running program's runtime error; false
    // leaves it to the visualiser.
    virtual zor_boolean take_report(Zor_application*, int, int, const char*) { return false; }
};

Zor_script_interface& zor_script();
// Null puts the base back; answers the one installed before.
Zor_script_interface* zor_install_script(Zor_script_interface* script, const char* owner);
