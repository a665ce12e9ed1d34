// Saving and loading model files of 1,000, 10,000 and 100,000 points. Each
// point is the result of an action with an object and a value parameter
// (a chain of offsets from one root), so a file holds as many actions as
// objects. The figure that matters is objects per second (items_per_second,
// wall-clock: a save includes writing the file through to the disk).

#include "fio_schema.h"

#include "file_io/fil_hooks.h"
#include "file_io/fil_input.h"
#include "file_io/fil_output.h"
#include "file_io/fil_userdefs.h"

#include "dbm/dbm_models.h"
#include "runtime/fut.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <unistd.h>

namespace {

struct Environment {
    std::string dir;
    Environment()
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp != nullptr ? tmp : "/tmp") + "/fiobenchXXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::exit(1);
        }
        dir = pattern;
        fut_config_dir_user = dir.c_str();
        fut_batch = true;
        fio_build_schema();
        fil_connect_object_system();
        fio_install_basic();
        fil_set_build_date("100824");
    }
    ~Environment()
    {
        dbm_set_active_basket(nullptr);
        for (auto& [size, model] : models)
            dbm_free_object(model, 1);
        models.clear();
        for (auto& [size, file] : files)
            ::unlink(file.c_str());
        ::rmdir(dir.c_str());
        fio_free_schema();
    }

    std::map<int, Zor_object*> models;
    std::map<int, std::string> files;
};

Environment& environment()
{
    static Environment e;
    return e;
}

Zor_action* run(zor_node_rec* node, Zor_object* from, double value)
{
    Zor_action* a = dbm_create_pseudo_interactive_action(dbm_get_active_basket(), node);
    if (from == nullptr) {
        Fio_real x(value), y(0);
        a->store_value_par(&x, fio().par(node, "x"));
        a->store_value_par(&y, fio().par(node, "y"));
    } else {
        Fio_real d(value);
        a->store_value_par(&d, fio().par(node, "d"));
        a->store_object_par(from, fio().par(node, "p"));
    }
    a->close(false, true);
    return a;
}

Zor_object* model_of(int size)
{
    Environment& e = environment();
    auto found = e.models.find(size);
    if (found != e.models.end())
        return found->second;
    Zor_object* model = dbm_new_model("bench", "", false, false, nullptr, nullptr);
    dbm_set_active_basket(model->get_user_rec());
    Zor_object* last = run(fio().a_point_xy, nullptr, 0)->select_result();
    for (int i = 1; i < size; ++i)
        last = run(fio().a_point_offset, last, 1)->select_result();
    e.models[size] = model;
    return model;
}

bool save(Zor_object* model, const std::string& file)
{
    Zor_fil_model_output_class writer(fio().kind("model"), model->get_user_rec(), model->get_unique_nr(),
                                      file.c_str(), 1, 0, Zor_fil_model_output_class::mode_file, 1);
    writer.write_contents();
    return writer.finish();
}

const std::string& file_of(int size)
{
    Environment& e = environment();
    auto found = e.files.find(size);
    if (found != e.files.end())
        return found->second;
    std::string file = e.dir + "/m" + std::to_string(size) + ".mod";
    if (!save(model_of(size), file)) {
        std::fprintf(stderr, "saving %s failed\n", file.c_str());
        std::exit(1);
    }
    return e.files[size] = file;
}

void BM_save(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0));
    Zor_object* model = model_of(size);
    const std::string file = environment().dir + "/save.mod";
    for (auto _ : state) {
        if (!save(model, file)) {
            state.SkipWithError("save failed");
            break;
        }
    }
    ::unlink(file.c_str());
    state.SetItemsProcessed(state.iterations() * size);
}

void BM_load(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0));
    const std::string& file = file_of(size);
    for (auto _ : state) {
        state.PauseTiming();
        Zor_object* model = dbm_new_model("loaded", file.c_str(), false, false, nullptr, fio().kind("model"));
        state.ResumeTiming();
        bool ok = false;
        {
            Zor_fil_model_input_class reader(fio().kind("model"), model->get_user_rec(), file.c_str(), false,
                                             Zor_fil_model_input_class::source_file, nullptr, true);
            if (reader.ok())
                reader.read(true, false);
            ok = reader.ok();
        }
        state.PauseTiming();
        dbm_set_active_basket(nullptr);
        dbm_free_object(model, 1);
        state.ResumeTiming();
        if (!ok) {
            state.SkipWithError("load failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * size);
}

}  // namespace

BENCHMARK(BM_save)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_load)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    environment();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
