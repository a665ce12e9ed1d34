// Runs a KEX program on a fresh model of the test schema, as the program
// does in batch mode: "-protocol <file>" writes the journal, "-dump" prints
// the model's structure after the run, "-interactive" leaves batch mode.
// Prints "status <n>" last.

#include "geo_schema.h"

#include "dbm/dbm_journal.h"
#include "dbm/dbm_optional.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "kex/kex.h"
#include "runtime/fut.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    const char* journal = nullptr;
    bool dump = false;
    bool batch = true;
    int first = 1;
    for (; first < argc && argv[first][0] == '-'; ++first) {
        if (std::strcmp(argv[first], "-protocol") == 0 && first + 1 < argc)
            journal = argv[++first];
        else if (std::strcmp(argv[first], "-dump") == 0)
            dump = true;
        else if (std::strcmp(argv[first], "-interactive") == 0)
            batch = false;
    }
    if (first >= argc) {
        std::fprintf(stderr, "usage: pcl_runner [-protocol file] [-dump] [-interactive] program.kex [arguments ...]\n");
        return 2;
    }
    fut_batch = batch;
    Zor_object* model = geo_new_model();
    if (model == nullptr)
        return 2;
    if (journal != nullptr && !dbm_open_protocol(journal))
        return 2;
    int status = kex_kex(argv[first], argc - first, argv + first);
    dbm_close_protocol();
    std::fflush(stdout);
    if (dump)
        std::printf("=== model ===\n%s", geo_dump_model(model->get_user_rec()).c_str());
    std::printf("status %d\n", status);
    std::fflush(stdout);
    dbm_reset_global_basket();
    dbm_optionals_clear();
    geo_free_schema();
    return 0;
}
