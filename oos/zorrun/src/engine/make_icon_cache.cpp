// Writes the icon cache file of every registered application into an
// installation directory ("DIR/<application>/<application>.bitm"), as the
// build lays out the installation tree. The caches hold no icons yet: the
// modules' own icons come with their commands.

#include "basic_core/basic_register.h"
#include "dbm/zor_application.h"
#include "frame/ima_icon_cache.h"
#include "runtime/mes_print.h"

#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        mes_error_print("usage: make_icon_cache INSTALLATION_DIRECTORY\n");
        return 2;
    }
    basic_module_register();
    dbm_init_applications();
    if (!Zor_icon_cache::init_session_headless(48, 48, true)) {
        mes_error_print("make_icon_cache: the icon caches cannot be made\n");
        return 1;
    }
    Zor_applic_array& applications = glob_applic_array();
    for (int i = 0; i < applications.count(); ++i) {
        const std::string name = applications[i]->get_name();
        const std::filesystem::path folder = std::filesystem::path(argv[1]) / name;
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        const std::string file = (folder / (name + ".bitm")).string();
        if (error || !Zor_icon_cache::get_icon_cache(i)->write_to_file(file.c_str(), false)) {
            mes_error_printf("make_icon_cache: %s cannot be written\n", file.c_str());
            return 1;
        }
    }
    mes_flush();
    return 0;
}
