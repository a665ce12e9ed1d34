#pragma once

// Running V3 KEX programs from the runtime.

#include "v3_tables/v3_element.h"

#include "runtime/zor_interfaces.h"

#include <span>
#include <string>

// The V3 interpreter installs its runner; the base runs nothing and
// answers -3 (the program could not be run).
class V3_script_runner {
public:
    static constexpr const char* interface_name = "v3 script runner";
    static constexpr Zor_interface_need need = Zor_interface_need::optional;
    virtual ~V3_script_runner() = default;
    virtual int run_file(const std::string& /*path*/, int /*argc*/, const char* const* /*argv*/) { return -3; }
};
V3_script_runner& v3_script_runner();
V3_script_runner* v3_install_script_runner(V3_script_runner* runner, const char* owner);

// Set by the V3 interpreter while it runs a program.
extern bool v3_kex_running_flag;
inline bool v3_kex_running() { return v3_kex_running_flag; }

// While a model is read (or a converter walks one) no program of the
// model's runs: a model file must not run code by being opened.
extern int v3_model_read_depth;
bool v3_scripts_allowed();

// Runs a program found by the search: a name that begins with a letter and
// cannot be read is looked for as "~/user_data/<name>" and then
// "#/v3x/kex/<name>".
int v3_run_kex_file_searched(const char* file, int argc, const char* const* argv);
// The user element's own program "<model>.kex", run while the element is
// named "this_user".
void v3_run_user_element_script(v3_element* element, const char* model_name);

// The interfaces of the V3 model library (the script runner).
std::span<const Zor_interface_declaration> v3_model_interfaces();
