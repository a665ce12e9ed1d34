// Runs a KEX program on a fresh model of the basic module with the tests'
// geometry "geo" beside it, as the program
// does in batch mode: "-protocol <file>" writes the journal, "-dump" prints
// the model's structure after the run, "-save <file>" saves the model as a
// save command does and prints the words of the sessions its numbers come
// from ("session <a> <b> <c>"), "-unnamed" starts from a model without
// name, "-load <file>" starts from the model of a model file read with
// numbers of this run (given out in the order the file names them) and
// runs the program only when one is given, "-interactive" leaves batch
// mode, "-interfaces" first lists the interfaces the start-up installed,
// "-general-parse" reads every line of the program by the general parse
// (not a journal's lines by their own reader).
// Prints "status <n>" last. It starts as the engine does (pcl_start, then
// the engine's steps up to the module's connection, batch and without a
// display), so that every table and answer a program of the engine reaches
// is there.

#include "geo_schema.h"
#include "module_start.h"

#include "dbm/dbm_journal.h"
#include "dbm/dbm_optional.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "file_io/fil_hooks.h"
#include "file_io/his_history.h"
#include "file_io/loc_type_locator.h"
#include "kex/kex.h"
#include "pcl/pcl_startup.h"
#include "runtime/fut.h"
#include "runtime/id_manager.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace {
const char usage[] = "usage: pcl_runner [-protocol file] [-dump] [-save file] [-unnamed] [-load file] "
                     "[-interactive] [-interfaces] [-general-parse] [program.kex [arguments ...]]\n";

// A program or model file must be a readable regular file.
bool readable_file(const char* path)
{
    struct stat st {};
    if (::stat(path, &st) != 0) {
        std::fprintf(stderr, "pcl_runner: cannot read %s: %s\n", path, std::strerror(errno));
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        std::fprintf(stderr, "pcl_runner: cannot read %s: not a regular file\n", path);
        return false;
    }
    if (std::FILE* f = std::fopen(path, "rb")) {
        std::fclose(f);
        return true;
    }
    std::fprintf(stderr, "pcl_runner: cannot read %s: %s\n", path, std::strerror(errno));
    return false;
}
}  // namespace

int main(int argc, char** argv)
{
    const char* journal = nullptr;
    const char* save = nullptr;
    const char* load = nullptr;
    bool dump = false;
    bool batch = true;
    bool unnamed = false;
    bool interfaces = false;
    int first = 1;
    for (; first < argc && argv[first][0] == '-'; ++first) {
        if (std::strcmp(argv[first], "-protocol") == 0 && first + 1 < argc)
            journal = argv[++first];
        else if (std::strcmp(argv[first], "-save") == 0 && first + 1 < argc)
            save = argv[++first];
        else if (std::strcmp(argv[first], "-load") == 0 && first + 1 < argc)
            load = argv[++first];
        else if (std::strcmp(argv[first], "-dump") == 0)
            dump = true;
        else if (std::strcmp(argv[first], "-unnamed") == 0)
            unnamed = true;
        else if (std::strcmp(argv[first], "-interactive") == 0)
            batch = false;
        else if (std::strcmp(argv[first], "-interfaces") == 0)
            interfaces = true;
        else if (std::strcmp(argv[first], "-general-parse") == 0)
            kex_set_direct_lines(false);
        else {
            std::fprintf(stderr, "pcl_runner: unknown option %s\n%s", argv[first], usage);
            return 2;
        }
    }
    if (first >= argc && load == nullptr) {
        std::fprintf(stderr, "%s", usage);
        return 2;
    }
    if ((first < argc && !readable_file(argv[first])) || (load != nullptr && !readable_file(load)))
        return 2;
    pcl_start(argc, argv);
    start_module_with_geo();
    // The user's tables once more, from the configuration directory the
    // module names: the engine reads them after the modules' INIT too.
    glob_type_locator().load();
    if (interfaces)
        std::printf("%s", pcl_interface_list().c_str());
    fut_batch = batch;
    // One build line for every run, so that saved files can be compared.
    fil_set_build_date("100824");
    Zor_object* model = load != nullptr ? geo_load_model(load) : geo_new_model(unnamed ? "" : "m");
    // Every way out frees the model system in the same order.
    auto finish = [](int code) {
        dbm_close_protocol();
        dbm_reset_global_basket();
        dbm_optionals_clear();
        glob_zor_history.remove_all_histories();
        geo_free_schema();
        return code;
    };
    if (model == nullptr) {
        std::fprintf(stderr, "pcl_runner: the model could not be %s\n", load != nullptr ? "loaded" : "made");
        return finish(2);
    }
    if (journal != nullptr && !dbm_open_protocol(journal)) {
        std::fprintf(stderr, "pcl_runner: cannot write the journal %s\n", journal);
        return finish(2);
    }
    int status = first < argc ? kex_kex(argv[first], argc - first, argv + first) : 0;
    dbm_close_protocol();
    std::fflush(stdout);
    int exit_code = 0;
    if (save != nullptr) {
        if (!geo_save_model(model, save)) {
            std::fprintf(stderr, "pcl_runner: the model was not saved to %s\n", save);
            exit_code = 3;
        }
        for (int i = 0; i < glob_id_manager.session_count(); ++i) {
            int32_t a = 0, b = 0, c = 0;
            if (glob_id_manager.get_session_words(i, &a, &b, &c))
                std::printf("session %d %d %d\n", a, b, c);
        }
    }
    if (dump)
        std::printf("=== model ===\n%s", geo_dump_model(model->get_user_rec()).c_str());
    std::printf("status %d\n", status);
    // Output that could not be written (a full disk) fails the run.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "pcl_runner: cannot write the output: %s\n", std::strerror(errno));
        exit_code = 4;
    }
    return finish(exit_code);
}
