// The runtime's view of the interpreter: the running flag it reads and the
// script runner it calls.

#include "v3_model/v3_scripts.h"

#include "v3_kex/v3_kex.h"

void v3_kex_mark_running(bool on) { v3_kex_running_flag = on; }

namespace {

class Runner final : public V3_script_runner {
public:
    int run_file(const std::string& path, int argc, const char* const* argv) override
    {
        return v3_kex_run_file(path.c_str(), argc, argv);
    }
};

} // namespace

void v3_kex_install_runner()
{
    static Runner runner;
    v3_install_script_runner(&runner, "v3 kex");
}
