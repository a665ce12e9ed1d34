// Runs a KEX program on a fresh model of the module "basic" in batch mode,
// with the module's value records registered:
//   -login NAME            the login name that reservations carry
//   -config_dir DIR        the system configuration base directory
//   -config_dir_user DIR   the user configuration base directory
//   -admin                 administrator mode
//   -save FILE             saves the model after the run
//   -open_for_write FILE   reserves the file as the model commands do
//   -release FILE          gives a reservation up (checkin)
//   -release_session       keeps this session's files reserved without it
// The reservations run before the program, in the order given, each
// printing its answer. Prints "status <n>" last.

#include "rec_fixture.h"

#include "basic_records/s_login.h"
#include "basic_records/v_lockinfo.h"
#include "basic_records/v_sys_globals.h"
#include "basic_schema/basic_nodes_enums.h"

#include "dbm/dbm_models.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "file_io/fil_hooks.h"
#include "file_io/fil_output.h"
#include "file_io/loc_type_locator.h"
#include "kex/kex.h"
#include "pcl/pcl_startup.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {
const char usage[] = "usage: basic_records_runner [-login name] [-config_dir dir] [-config_dir_user dir] [-admin] "
                     "[-save file] [-open_for_write file] [-release file] [-release_session] [program.kex [arguments ...]]\n";
}

int main(int argc, char** argv)
{
    const char* save = nullptr;
    std::vector<std::pair<std::string, std::string>> reservations;
    int first = 1;
    for (; first < argc && argv[first][0] == '-'; ++first) {
        const bool has_value = first + 1 < argc;
        if (std::strcmp(argv[first], "-login") == 0 && has_value)
            basic_set_login_name(argv[++first]);
        else if (std::strcmp(argv[first], "-config_dir") == 0 && has_value)
            fut_config_dir = argv[++first];
        else if (std::strcmp(argv[first], "-config_dir_user") == 0 && has_value)
            fut_config_dir_user = argv[++first];
        else if (std::strcmp(argv[first], "-save") == 0 && has_value)
            save = argv[++first];
        else if (std::strcmp(argv[first], "-admin") == 0)
            fut_admin = true;
        else if ((std::strcmp(argv[first], "-open_for_write") == 0 || std::strcmp(argv[first], "-release") == 0) &&
                 has_value) {
            reservations.emplace_back(argv[first], argv[first + 1]);
            ++first;
        } else if (std::strcmp(argv[first], "-release_session") == 0)
            reservations.emplace_back(argv[first], "");
        else {
            std::fprintf(stderr, "basic_records_runner: unknown option %s\n%s", argv[first], usage);
            return 2;
        }
    }
    if (first >= argc && reservations.empty()) {
        std::fprintf(stderr, "%s", usage);
        return 2;
    }
    pcl_start(argc, argv);
    rec_register();
    // What the module's start-up names: the configuration directory and
    // the program's configuration file.
    glob_system_globals().set_config_dir_name("zor_config");
    glob_system_globals().set_config_file_name("basic_records_runner");
    fil_set_build_date("100824");
    Zor_object* model = dbm_new_model("m", "", false, false, nullptr, nullptr);
    dbm_set_active_basket(model->get_user_rec());
    Basic_lockinfo& locks = basic_lockinfo();
    locks.load();
    for (const auto& [operation, path] : reservations) {
        zor_boolean done = false;
        // The kind the type locator gives the file (none for a new file).
        zor_node_rec* kind = glob_type_locator().get_file_type(path.c_str());
        if (operation == "-open_for_write")
            done = locks.open_for_write(path.c_str(), kind, "");
        else if (operation == "-release")
            done = locks.release(path.c_str(), kind);
        else
            done = locks.release_session("");
        mes_flush();
        std::printf("%s %s: %d\n", operation.c_str() + 1, path.c_str(), done ? 1 : 0);
    }
    const int status = first < argc ? kex_kex(argv[first], argc - first, argv + first) : 0;
    std::fflush(stdout);
    int exit_code = 0;
    if (save != nullptr) {
        Zor_fil_model_output_class writer(&n_basic_zor_blob_type_enum_model, model->get_user_rec(),
                                          model->get_unique_nr(), save, 1, 0, Zor_fil_model_output_class::mode_file, 1);
        writer.write_contents();
        if (!writer.finish())
            exit_code = 3;
    }
    std::printf("status %d\n", status);
    return exit_code;
}
