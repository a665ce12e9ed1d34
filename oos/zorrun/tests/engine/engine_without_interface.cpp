// The interactive program with one interface of its libraries taken away
// again after the start-up installed it (the one named by the first
// argument, e.g. "d23bs values dialog"): what a start-up that forgets an
// installation gives. The rest of the command line is the engine's.

#include "d23bs_values/s_values_interfaces.h"
#include "engine_start/engine_start.h"
#include "runtime/fut.h"

#include <cstring>
#include <string>
#include <vector>

#include "zor_test_paths.h"

namespace {

std::string taken_away;

// The interfaces a test can take away, by name.
void take_away()
{
    if (taken_away == D23bs_values_dialog_interface::interface_name)
        d23bs_install_values_dialog(nullptr, "engine_without_interface");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    taken_away = argv[1];
    std::vector<char*> rest{argv[0]};
    for (int i = 2; i < argc; ++i)
        rest.push_back(argv[i]);
    rest.push_back(nullptr);
    Engine_program_settings settings = engine_interactive_settings();
    // The installation is the engine's.
    settings.own_steps = {{"the engine's installation", Engine_step_place::applications,
                           [] { fut_set_install_dir(ENGINE_DIR); }},
                          {"an interface taken away", Engine_step_place::interfaces, take_away}};
    return engine_main(static_cast<int>(rest.size()) - 1, rest.data(), settings);
}
