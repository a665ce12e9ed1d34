/*
 * Takes a benchmark from a KEX file to figures: setup prepares the process, a run fills a fresh
 * model and returns its user basket, and that basket is searched for the objects to measure. The
 * benchmarks call setup before their first run.
 */
#include "bench_drawing.h"

#include "v2c_setup.h"

#include "v2uru_connect/v2uru_connect.h"
#include "v2uru_script/v2uru_script.h"

#include "basic_display/basic_display.h"
#include "d2con_connect/d2con_connect.h"
#include "d2con_display/d2con_display.h"
#include "dbm/dbm_models.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "grs/grs_drivers.h"
#include "kex/kex_program.h"
#include "pcl/pcl.h"

#include <algorithm>
#include <cstdio>

double bench_ms_since(bench_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(bench_clock::now() - start).count();
}

// Sorts its own copy, so the caller's rounds keep their order. An even count yields the upper
// middle value: {4, 1, 3, 2} gives index 2, so 3; no values give 0.
double bench_median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void bench_drawing_setup()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    v2c_register();
    pcl_register_functions();
    v2uru_register_functions();
    grs_register_drivers();
    basic_display_install();
    d2con_connect_install();
    v2uru_connect_install();
}

Zor_basket_rec* bench_run_drawing(const char* program)
{
    Zor_object* model = dbm_new_model("drawing", "", true, false, nullptr, nullptr);
    if (model == nullptr || model->get_user_rec() == nullptr)
        return nullptr;
    // The run is handed no basket, so the new one must be active before it starts.
    dbm_set_active_basket(model->get_user_rec());
    if (kex_run_program_file(program, 0, nullptr) != 0) {
        std::fprintf(stderr, "the program %s failed\n", program);
        return nullptr;
    }
    return model->get_user_rec();
}

std::vector<Zor_object*> bench_objects_of(Zor_basket_rec* basket, std::initializer_list<zor_node_rec*> types)
{
    std::vector<Zor_object*> found;
    // The walk can meet objects marked deleted, so they are filtered out here; an empty type list
    // matches nothing.
    for (Zor_object* o = basket->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
        if (!o->deleted_on() && std::find(types.begin(), types.end(), o->get_main_type()) != types.end())
            found.push_back(o);
    return found;
}
