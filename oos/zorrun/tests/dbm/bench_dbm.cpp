// The object system on large models: a chain of 100,000 points (each made
// from the one before) and a fan of 100,000 points (all made from one root),
// built through the object system. A change re-evaluates what depends on it
// and nothing else: at the root everything, at a leaf one object.

#include "tst_schema.h"

#include "dbm/dbm_eval.h"
#include "dbm/dbm_models.h"
#include "dbm/zor_group.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int model_size = 100000;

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
Model build(bool chain)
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

Model& shared_model(bool chain)
{
    static Schema schema;
    static Model models[2];
    Model& m = models[chain ? 1 : 0];
    if (m.model == nullptr)
        m = build(chain);
    dbm_set_active_basket(m.model->get_user_rec());
    return m;
}

void BM_build(benchmark::State& state)
{
    bool chain = state.range(0) != 0;
    shared_model(chain);  // the schema
    for (auto _ : state) {
        Model m = build(chain);
        state.PauseTiming();
        drop(m);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * model_size);
    state.SetLabel(chain ? "chain" : "fan");
}

void BM_change_at_root(benchmark::State& state)
{
    Model& m = shared_model(state.range(0) != 0);
    double x = 0;
    int reevaluated = 0;
    for (auto _ : state)
        reevaluated = change(m.root, "x", ++x);
    state.counters["reevaluated"] = reevaluated;
    state.SetLabel(state.range(0) ? "chain" : "fan");
}

void BM_change_at_leaf(benchmark::State& state)
{
    Model& m = shared_model(state.range(0) != 0);
    double d = 1;
    int reevaluated = 0;
    for (auto _ : state)
        reevaluated = change(m.points.back(), "d", d += 0.5);
    state.counters["reevaluated"] = reevaluated;
    state.SetLabel(state.range(0) ? "chain" : "fan");
}

void BM_family_traversal(benchmark::State& state)
{
    Model& m = shared_model(state.range(0) != 0);
    int visited = 0;
    for (auto _ : state) {
        visited = 0;
        m.root->traverse_family(true, false, false, [](Zor_object*, void* n) { ++*static_cast<int*>(n); },
                                &visited);
    }
    state.counters["visited"] = visited;
    state.SetLabel(state.range(0) ? "chain" : "fan");
}

void BM_ancestor_traversal(benchmark::State& state)
{
    Model& m = shared_model(state.range(0) != 0);
    int visited = 0;
    for (auto _ : state) {
        visited = 0;
        m.points.back()->traverse_ancestors([](Zor_object*, void* n) { ++*static_cast<int*>(n); }, true, false,
                                            &visited);
    }
    state.counters["visited"] = visited;
    state.SetLabel(state.range(0) ? "chain" : "fan");
}

// Deleting the root with everything that depends on it, and undoing it.
void BM_delete_and_undo(benchmark::State& state)
{
    Model& m = shared_model(state.range(0) != 0);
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
    state.SetLabel(state.range(0) ? "chain" : "fan");
}

}  // namespace

BENCHMARK(BM_build)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_change_at_root)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_change_at_leaf)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_family_traversal)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ancestor_traversal)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_delete_and_undo)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
