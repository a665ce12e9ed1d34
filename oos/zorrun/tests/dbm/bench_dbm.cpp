// The object system on large models: a chain of points (each made from the
// one before) and a fan of points (all made from one root) of 10,000,
// 100,000 and 1,000,000 objects, built through the object system. A change
// re-evaluates what depends on it and nothing else: at the root everything,
// at a leaf one object. The figure to watch is the cost per object
// (items_per_second), which should not depend on the size.

#include "tst_schema.h"

#include "dbm/dbm_eval.h"
#include "dbm/dbm_models.h"
#include "dbm/zor_group.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

struct Model {
    Zor_object* model = nullptr;
    Zor_object* root = nullptr;
    std::vector<Zor_object*> points;  // the root first
};

void set_real(Zor_action* action, const char* par, double value)
{
    Tst_real v(value);
    action->store_value_par(&v, tst().par(action->get_node(), par));
}

Zor_object* make_root(Zor_basket_rec* basket)
{
    Zor_action* a = dbm_create_pseudo_interactive_action(basket, tst().a_point_xy);
    set_real(a, "x", 0);
    set_real(a, "y", 0);
    a->close(false, true);
    return a->select_result();
}

Zor_object* make_offset(Zor_basket_rec* basket, Zor_object* from)
{
    Zor_action* a = dbm_create_pseudo_interactive_action(basket, tst().a_point_offset);
    set_real(a, "d", 1);
    a->store_object_par(from, tst().par(tst().a_point_offset, "p"));
    a->close(false, true);
    return a->select_result();
}

// A chain (each point from the previous one) or a fan (all from the root).
Model build(bool chain, int model_size)
{
    Model m;
    m.model = dbm_new_model(chain ? "chain" : "fan", "", false, false, nullptr, nullptr);
    Zor_basket_rec* basket = m.model->get_user_rec();
    dbm_set_active_basket(basket);
    m.points.reserve(model_size);
    m.root = make_root(basket);
    m.points.push_back(m.root);
    for (int i = 1; i < model_size; ++i)
        m.points.push_back(make_offset(basket, chain ? m.points.back() : m.root));
    return m;
}

void drop(Model& m)
{
    dbm_set_active_basket(nullptr);
    dbm_free_object(m.model, 1);
    m = Model{};
}

// An edit of the creator's value parameter and what follows it.
int change(Zor_object* point, const char* par, double value)
{
    Zor_action* creator = point->get_is_created_by();
    Zor_key key;
    zor_boolean found = false;
    auto* v = static_cast<Tst_real*>(creator->access_value_par(tst().par(creator->get_node(), par), key, found));
    v->v = value;
    creator->update_value_par(key);
    // The test schema logs every execution; a log that grows by the model's
    // size at every change would be measured instead of the object system.
    tst_log().clear();
    int before = tst_executions()["point_offset"] + tst_executions()["point_xy"];
    creator->uneval(true);
    point->eval();
    dbm_reeval_family_graphics(point, nullptr);
    return tst_executions()["point_offset"] + tst_executions()["point_xy"] - before;
}

struct Schema {
    Schema() { tst_build_schema(); }
    ~Schema() { tst_free_schema(); }
};

// One model at a time: a million-object chain and fan do not both fit
// comfortably beside the next size.
Model& shared_model(bool chain, int size)
{
    static Schema schema;
    static Model model;
    static bool model_chain = false;
    if (model.model != nullptr && (model_chain != chain || static_cast<int>(model.points.size()) != size))
        drop(model);
    if (model.model == nullptr && size > 0) {
        model = build(chain, size);
        model_chain = chain;
    }
    if (model.model != nullptr)
        dbm_set_active_basket(model.model->get_user_rec());
    return model;
}

const char* shape(const benchmark::State& state) { return state.range(0) != 0 ? "chain" : "fan"; }
int size_of(const benchmark::State& state) { return static_cast<int>(state.range(1)); }

void BM_build(benchmark::State& state)
{
    bool chain = state.range(0) != 0;
    const int model_size = size_of(state);
    shared_model(chain, 0);  // the schema, and no other model beside it
    for (auto _ : state) {
        Model m = build(chain, model_size);
        state.PauseTiming();
        drop(m);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * model_size);
    state.SetLabel(shape(state));
}

void BM_change_at_root(benchmark::State& state)
{
    Model& m = shared_model(state.range(0) != 0, size_of(state));
    double x = 0;
    int reevaluated = 0;
    for (auto _ : state)
        reevaluated = change(m.root, "x", ++x);
    state.counters["reevaluated"] = reevaluated;
    state.SetItemsProcessed(state.iterations() * reevaluated);
    state.SetLabel(shape(state));
}

void BM_change_at_leaf(benchmark::State& state)
{
    Model& m = shared_model(state.range(0) != 0, size_of(state));
    double d = 1;
    int reevaluated = 0;
    for (auto _ : state)
        reevaluated = change(m.points.back(), "d", d += 0.5);
    state.counters["reevaluated"] = reevaluated;
    state.SetLabel(shape(state));
}

void BM_family_traversal(benchmark::State& state)
{
    Model& m = shared_model(state.range(0) != 0, size_of(state));
    int visited = 0;
    for (auto _ : state) {
        visited = 0;
        m.root->traverse_family(true, false, false, [](Zor_object*, void* n) { ++*static_cast<int*>(n); },
                                &visited);
    }
    state.counters["visited"] = visited;
    state.SetItemsProcessed(state.iterations() * visited);
    state.SetLabel(shape(state));
}

void BM_ancestor_traversal(benchmark::State& state)
{
    Model& m = shared_model(state.range(0) != 0, size_of(state));
    int visited = 0;
    for (auto _ : state) {
        visited = 0;
        m.points.back()->traverse_ancestors([](Zor_object*, void* n) { ++*static_cast<int*>(n); }, true, false,
                                            &visited);
    }
    state.counters["visited"] = visited;
    state.SetItemsProcessed(state.iterations() * visited);
    state.SetLabel(shape(state));
}

// The floor of the ancestor walk: the lines a walk of a chain touches (six
// of the 512 bytes that the records of one point take), read backwards
// from an array as large as the model, without the walk's dependent loads.
void BM_backward_record_read(benchmark::State& state)
{
    constexpr std::size_t step = 512;
    const auto points = static_cast<std::size_t>(state.range(1));
    std::vector<unsigned char> bytes(points * step, 1);
    long sum = 0;
    for (auto _ : state) {
        for (std::size_t at = bytes.size(); at >= step; at -= step) {
            const unsigned char* p = &bytes[at - step];
            sum += p[0] + p[64] + p[128] + p[192] + p[256] + p[320];
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(points));
}

// Deleting the root with everything that depends on it, and undoing it.
void BM_delete_and_undo(benchmark::State& state)
{
    Model& m = shared_model(state.range(0) != 0, size_of(state));
    Zor_group_rec deleted;
    for (auto _ : state) {
        deleted.collect_family(m.root);
        deleted.store_object(m.root);
        for (int i = 0; i < deleted.count(); ++i)
            deleted.at(i)->set_deleted();
        for (int i = 0; i < deleted.count(); ++i)
            deleted.at(i)->set_undeleted();
    }
    state.counters["deleted"] = deleted.count();
    state.SetItemsProcessed(state.iterations() * deleted.count());
    state.SetLabel(shape(state));
}

}  // namespace

// Shape (1 chain, 0 fan) and number of objects.
void sizes(benchmark::internal::Benchmark* b)
{
    for (int chain : {1, 0})
        for (int size : {10000, 100000, 1000000})
            b->Args({chain, size});
}

BENCHMARK(BM_build)->Apply(sizes)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_change_at_root)->Apply(sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_change_at_leaf)->Apply(sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_family_traversal)->Apply(sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ancestor_traversal)->Apply(sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_backward_record_read)->Args({1, 10000})->Args({1, 100000})->Args({1, 1000000})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_delete_and_undo)->Apply(sizes)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
