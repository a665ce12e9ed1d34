// The interactive program with interfaces of its libraries taken away
// again after the start-up installed them (those named by the first
// argument, separated by commas, e.g. "d23bs values dialog"): what a
// start-up that forgets an installation gives. The rest of the command
// line is the engine's.

#include "d23bs_core/s_compat_inputs.h"
#include "d23bs_core/s_iterate.h"
#include "d23bs_core/s_table_locator.h"
#include "d23bs_values/s_settings.h"
#include "d23bs_values/s_value_display.h"
#include "d23bs_values/s_values_interfaces.h"
#include "engine_start/engine_start.h"
#include "runtime/fut.h"

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "zor_test_paths.h"

namespace {

std::string taken_away;

template <class Interface>
void take_away_named(const std::string& name)
{
    if (name == Interface::interface_name)
        zor_interface_slot<Interface>().install(nullptr, nullptr);
}

// The interfaces a test can take away, by name.
void take_away()
{
    std::istringstream names(taken_away);
    for (std::string name; std::getline(names, name, ',');) {
        take_away_named<D23bs_values_dialog_interface>(name);
        take_away_named<D23bs_value_display_interface>(name);
        take_away_named<D23bs_settings_interface>(name);
        take_away_named<D23bs_locator_dialog_interface>(name);
        take_away_named<D23bs_icon_store_interface>(name);
        take_away_named<D23bs_influence_wait>(name);
    }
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
