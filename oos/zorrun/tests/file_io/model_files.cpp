/*
 * Writes a model to disk with the model file writer and loads it into a newly made model with the
 * matching reader, and reports a file's raw contents and the memory the process holds.
 */
#include "model_files.h"

#include "dbm/dbm_models.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "file_io/fil_input.h"
#include "file_io/fil_output.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <unistd.h>

bool zor_test_save_model(zor_node_rec* kind, Zor_basket_rec* basket, const std::string& file)
{
    Zor_fil_model_output_class writer(kind, basket, basket->get_owner()->get_unique_nr(), file.c_str(), 1, 0,
                                      Zor_fil_model_output_class::mode_file, 1);
    writer.write_contents();
    return writer.finish();
}

Zor_object* zor_test_load_model(zor_node_rec* kind, const std::string& file, bool init_applications, bool* ok)
{
    Zor_object* m = dbm_new_model("loaded", file.c_str(), init_applications, false, nullptr, kind);
    Zor_fil_model_input_class reader(kind, m->get_user_rec(), file.c_str(), false,
                                     Zor_fil_model_input_class::source_file, nullptr, true);
    // A file the constructor turned down is not read. The reader is asked again after reading, and
    // the model is returned either way, so callers must look at `ok`.
    if (reader.ok())
        reader.read(true, false);
    *ok = reader.ok();
    return m;
}

std::string zor_test_file_bytes(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

long zor_test_resident_kb()
{
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    // Pages to kB: 250 resident pages of 4096 bytes give 250 * 4 = 1000.
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}
