// Saving and loading model files of 10,000, 100,000 and 1,000,000 points,
// as a chain (each point an offset of the one before) and as a fan (every
// point an offset of one root). Each point is the result of an action with
// an object and a value parameter, so a file holds as many actions as
// objects. The figure that matters is objects per second (items_per_second,
// wall-clock: a save includes writing the file through to the disk).
//
// A first load in a fresh process, the way a user opens a drawing, is not a
// warm reload in a heap that has held the model before:
//   file_io_bench --write=chain|fan N FILE   writes a model of N points
//   file_io_bench --load FILE                loads it once, in this process,
//                                            and prints objects/s, the peak
//                                            and resident memory, the bytes
//                                            per object and the record pools
//   file_io_bench --load-renumbered FILE     the same with fresh numbers, as
//                                            a model opened into a session
//
// BM_save_memory writes the same file into memory: the writer's work
// without the file and its sync.
//
// Beside them the yardstick, a plain serializer of the same records
// (plain_records.h): BM_plain_save beside BM_save, and
//   file_io_bench --plain-write=chain|fan N FILE
//   file_io_bench --plain-load FILE

#include "fio_schema.h"
#include "model_files.h"
#include "plain_records.h"

#include "file_io/fil_hooks.h"
#include "file_io/fil_input.h"
#include "file_io/fil_output.h"
#include "file_io/fil_userdefs.h"

#include "dbm/dbm_models.h"
#include "runtime/fut.h"
#include "runtime/mem.h"

#include <benchmark/benchmark.h>

#include "runtime/mes_print.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

struct Environment {
    std::string dir;
    Environment()
    {
        dir = fio_bench_setup("fiobenchXXXXXX");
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

    std::map<int, Zor_object*> models;  // by size, the fan as a negative size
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

Zor_object* build_model(int size, bool chain)
{
    Zor_object* model = dbm_new_model("bench", "", false, false, nullptr, nullptr);
    dbm_set_active_basket(model->get_user_rec());
    Zor_object* root = run(fio().a_point_xy, nullptr, 0)->select_result();
    Zor_object* last = root;
    for (int i = 1; i < size; ++i)
        last = run(fio().a_point_offset, chain ? last : root, 1)->select_result();
    return model;
}

// One model at a time is kept: a million points is a few hundred megabytes.
Zor_object* model_of(int size, bool chain = true)
{
    Environment& e = environment();
    const int key = chain ? size : -size;
    auto found = e.models.find(key);
    if (found != e.models.end())
        return found->second;
    dbm_set_active_basket(nullptr);
    for (auto& [k, model] : e.models)
        dbm_free_object(model, 1);
    e.models.clear();
    return e.models[key] = build_model(size, chain);
}

bool save(Zor_object* model, const std::string& file)
{
    Zor_fil_model_output_class writer(fio().kind("model"), model->get_user_rec(), model->get_unique_nr(),
                                      file.c_str(), 1, 0, Zor_fil_model_output_class::mode_file, 1);
    writer.write_contents();
    return writer.finish();
}

const std::string& file_of(int size, bool chain)
{
    Environment& e = environment();
    const int key = chain ? size : -size;
    auto found = e.files.find(key);
    if (found != e.files.end())
        return found->second;
    std::string file = e.dir + (chain ? "/chain" : "/fan") + std::to_string(size) + ".mod";
    if (!save(model_of(size, chain), file)) {
        std::fprintf(stderr, "saving %s failed\n", file.c_str());
        std::exit(1);
    }
    return e.files[key] = file;
}

const char* shape(const benchmark::State& state) { return state.range(1) != 0 ? "chain" : "fan"; }

void BM_save(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0));
    Zor_object* model = model_of(size, state.range(1) != 0);
    const std::string file = environment().dir + "/save.mod";
    for (auto _ : state) {
        if (!save(model, file)) {
            state.SkipWithError("save failed");
            break;
        }
    }
    ::unlink(file.c_str());
    state.SetItemsProcessed(state.iterations() * size);
    state.SetLabel(shape(state));
}

// The same save into a memory image: the writer's own work, without the
// file, its writing and its sync (the plain serializer's "serialize").
void BM_save_memory(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0));
    Zor_object* model = model_of(size, state.range(1) != 0);
    for (auto _ : state) {
        Zor_fil_model_output_class writer(fio().kind("model"), model->get_user_rec(), model->get_unique_nr(),
                                          "image", 1, 0, Zor_fil_model_output_class::mode_memory, 1);
        writer.write_contents();
        int32_t length = 0;
        char* block = writer.finish() ? writer.take_memory_block(&length) : nullptr;
        if (block == nullptr) {
            state.SkipWithError("save failed");
            break;
        }
        mem_free(block);
    }
    state.SetItemsProcessed(state.iterations() * size);
    state.SetLabel(shape(state));
}

void BM_plain_save(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0));
    Zor_object* model = model_of(size, state.range(1) != 0);
    const std::string file = environment().dir + "/save.plain";
    for (auto _ : state) {
        if (!plain_save(model->get_user_rec(), file.c_str())) {
            state.SkipWithError("save failed");
            break;
        }
    }
    ::unlink(file.c_str());
    state.SetItemsProcessed(state.iterations() * size);
    state.SetLabel(shape(state));
}

void BM_load(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0));
    const std::string& file = file_of(size, state.range(1) != 0);
    // The saved model is not needed beside the loaded ones.
    dbm_set_active_basket(nullptr);
    for (auto& [k, model] : environment().models)
        dbm_free_object(model, 1);
    environment().models.clear();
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
    state.SetLabel(shape(state));
}

// ---- a first load in a fresh process ------------------------------------------

long resident_kb() { return zor_test_resident_kb(); }

long peak_kb()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

int write_model(const char* kind, const char* count, const char* file, bool plain)
{
    const int size = std::atoi(count);
    if (size < 1 || (std::strcmp(kind, "chain") != 0 && std::strcmp(kind, "fan") != 0)) {
        mes_printf("usage: --write=chain|fan N FILE, --plain-write=chain|fan N FILE\n");
        return 2;
    }
    environment();
    Zor_object* model = build_model(size, std::strcmp(kind, "chain") == 0);
    const bool ok = plain ? plain_save(model->get_user_rec(), file) : save(model, file);
    dbm_set_active_basket(nullptr);
    dbm_free_object(model, 1);
    if (!ok)
        mes_printf("saving %s failed\n", file);
    return ok ? 0 : 1;
}

// The figures of a load in this process, and its end: freeing a million
// objects is not part of opening.
[[noreturn]] void report_load(long objects, double seconds, long before)
{
    const long after = resident_kb();
    const long peak = peak_kb();
    const long model_kb = after - before;
    mes_printf("objects %ld  load %.3f s  %.0f objects/s\n", objects, seconds, objects / seconds);
    mes_printf("resident before %ld kB  after %ld kB  peak %ld kB\n", before, after, peak);
    mes_printf("loaded model %ld kB  peak during load %ld kB  ratio %.2f\n", model_kb, peak - before,
               model_kb > 0 ? static_cast<double>(peak - before) / static_cast<double>(model_kb) : 0.0);
    mes_printf("bytes per object: %.0f peak, %.0f resident\n", 1024.0 * static_cast<double>(peak) / objects,
               1024.0 * static_cast<double>(after) / objects);
    // Where the bytes are: the record pools that hold one record or more
    // for every hundred objects.
    for (mem_fixed_rec_pool* p = mem_fixed_rec_pool::first_pool(); p != nullptr; p = p->next_pool())
        if (p->records_in_use() * 100 >= objects)
            mes_printf("  pool %-18s %5zu bytes x %9ld = %7.1f MB\n", p->name(), p->record_size(),
                       p->records_in_use(), static_cast<double>(p->record_size()) * p->records_in_use() / 1e6);
    mes_flush();
    ::rmdir(environment().dir.c_str());
    std::_Exit(0);
}

int load_model(const char* file, bool keep_numbers)
{
    environment();
    const long before = resident_kb();
    const auto start = std::chrono::steady_clock::now();
    Zor_object* model = dbm_new_model("loaded", file, false, false, nullptr, fio().kind("model"));
    bool ok = false;
    {
        Zor_fil_model_input_class reader(fio().kind("model"), model->get_user_rec(), file, false,
                                         Zor_fil_model_input_class::source_file, nullptr, keep_numbers);
        if (reader.ok())
            reader.read(true, false);
        ok = reader.ok();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    long objects = 0;
    for (Zor_object* o = model->get_user_rec()->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
        ++objects;
    if (!ok || objects == 0) {
        mes_printf("loading %s failed\n", file);
        return 1;
    }
    report_load(objects, seconds, before);
}

int plain_load_model(const char* file)
{
    const long before = resident_kb();
    const auto start = std::chrono::steady_clock::now();
    const std::size_t objects = plain_load(file);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (objects == 0) {
        mes_printf("loading %s failed\n", file);
        return 1;
    }
    report_load(static_cast<long>(objects), seconds, before);
}

}  // namespace

// Number of points and shape (1 chain, 0 fan).
void sizes(benchmark::internal::Benchmark* b)
{
    for (int chain : {1, 0})
        for (int size : {10000, 100000, 1000000})
            b->Args({size, chain});
}

BENCHMARK(BM_save)->Apply(sizes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_save_memory)->Apply(sizes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_plain_save)->Apply(sizes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_load)->Apply(sizes)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    if (argc == 4 && std::strncmp(argv[1], "--write=", 8) == 0)
        return write_model(argv[1] + 8, argv[2], argv[3], false);
    if (argc == 4 && std::strncmp(argv[1], "--plain-write=", 14) == 0)
        return write_model(argv[1] + 14, argv[2], argv[3], true);
    if (argc == 3 && std::strcmp(argv[1], "--load") == 0)
        return load_model(argv[2], true);
    if (argc == 3 && std::strcmp(argv[1], "--load-renumbered") == 0)
        return load_model(argv[2], false);
    if (argc == 3 && std::strcmp(argv[1], "--plain-load") == 0)
        return plain_load_model(argv[2]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    environment();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
