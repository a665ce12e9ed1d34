// Runs a KEX program on a fresh model of the module "basic" in batch mode,
// with the module's value records registered:
//   -login NAME            the login name that reservations carry
//   -config_dir DIR        the system configuration base directory
//   -config_dir_user DIR   the user configuration base directory
//   -admin                 administrator mode
//   -save FILE             saves the model after the run
// Prints "status <n>" last.

#include "rec_fixture.h"

#include "basic_records/s_login.h"
#include "basic_schema/basic_nodes.h"

#include "dbm/dbm_models.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "file_io/fil_hooks.h"
#include "file_io/fil_output.h"
#include "kex/kex.h"
#include "pcl/pcl_startup.h"
#include "runtime/fut.h"

#include <cstdio>
#include <cstring>

namespace {
const char usage[] = "usage: basic_records_runner [-login name] [-config_dir dir] [-config_dir_user dir] [-admin] "
                     "[-save file] program.kex [arguments ...]\n";
}

int main(int argc, char** argv)
{
    const char* save = nullptr;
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
        else {
            std::fprintf(stderr, "basic_records_runner: unknown option %s\n%s", argv[first], usage);
            return 2;
        }
    }
    if (first >= argc) {
        std::fprintf(stderr, "%s", usage);
        return 2;
    }
    pcl_start(argc, argv);
    rec_register();
    fil_set_build_date("100824");
    Zor_object* model = dbm_new_model("m", "", false, false, nullptr, nullptr);
    dbm_set_active_basket(model->get_user_rec());
    const int status = kex_kex(argv[first], argc - first, argv + first);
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
