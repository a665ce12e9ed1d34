// A model of the module made by construction, for the benchmark table: a
// chain of points, each relative to the one before by two shared lengths,
// and a line through every two neighbours, so that half the constructions
// are points and half lines.
//
//   d2con_model_bench --write N FILE   makes N constructions and saves them
//                                      (prints the build and the save)
//   d2con_model_bench --save FILE OUT  loads FILE, then saves it to OUT and
//                                      prints objects/s of the save
//   d2con_model_bench --load FILE      loads FILE once and prints objects/s,
//                                      the resident bytes per construction
//                                      and the record pools
//
// Every figure is taken in a fresh process, the way a user opens and saves
// a drawing; freeing the model at the end is no part of it.

#include "obj_fixture.h"

#include "d2con_core/s_create.h"
#include "d2con_core/s_globals.h"
#include "d2con_core/s_world_origin.h"

#include "d2con_schema/d2con_nodes_actions_point.h"

#include "model_files.h"

#include "basic_schema/basic_nodes_enums.h"
#include "dbm/dbm_models.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "file_io/fil_hooks.h"
#include "file_io/fil_userdefs.h"
#include "runtime/fut.h"
#include "runtime/mem.h"
#include "runtime/mes_print.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

void start()
{
    fut_batch = true;
    obj_register();
    fil_connect_object_system();
    fil_set_build_date("100824");
}

struct Counts {
    long objects = 0;
    long actions = 0;
    long property_lists = 0;  // objects that keep a property list
};

Counts count(Zor_basket_rec* basket)
{
    Counts c;
    for (Zor_object* o = basket->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o)) {
        ++c.objects;
        if (o->get_is_created_by() != nullptr)
            ++c.actions;
        if (o->get_master_action() != nullptr)
            ++c.property_lists;
    }
    return c;
}

zor_node_rec* model_kind() { return &n_basic_zor_blob_type_enum_model; }

[[noreturn]] void finish(int status)
{
    mes_flush();
    std::fflush(stdout);
    std::_Exit(status);
}

int write_model(long constructions, const char* file)
{
    start();
    Zor_basket_rec* basket = dbm_get_active_basket();
    const auto t0 = Clock::now();
    Zor_object* dx = obj_length(1.0);
    Zor_object* dy = obj_length(0.5);
    Zor_object* last = d2con_get_world_origin(d2con_get_first_world());
    long made = 0;
    while (made < constructions) {
        Zor_object* next = d2con_create_with_3par(&n_d2con_point_relative, nullptr, 0, &n_d2con_point_relative_p, last,
                                                  &n_d2con_point_relative_dx, dx, &n_d2con_point_relative_dy, dy,
                                                  false, false, true);
        if (next == nullptr) {
            mes_printf("construction %ld failed\n", made);
            finish(1);
        }
        ++made;
        if (made < constructions) {
            if (d2con_create_line_pointpoint(last, next, nullptr, nullptr, nullptr, nullptr, nullptr) == nullptr) {
                mes_printf("line %ld failed\n", made);
                finish(1);
            }
            ++made;
        }
        last = next;
    }
    const double build = since(t0);
    const Counts c = count(basket);
    mes_printf("constructions %ld  build %.3f s  %.0f constructions/s\n", made, build, made / build);
    const auto t1 = Clock::now();
    if (!zor_test_save_model(model_kind(), basket, file)) {
        mes_printf("saving %s failed\n", file);
        finish(1);
    }
    const double save = since(t1);
    mes_printf("objects %ld  save %.3f s  %.0f objects/s\n", c.objects, save, c.objects / save);
    finish(0);
}

Zor_object* load(const char* file, double* seconds)
{
    const auto t0 = Clock::now();
    bool ok = false;
    Zor_object* model = zor_test_load_model(model_kind(), file, true, &ok);
    *seconds = since(t0);
    if (!ok || model == nullptr) {
        mes_printf("loading %s failed\n", file);
        finish(1);
    }
    return model;
}

int load_model(const char* file)
{
    start();
    const long before = zor_test_resident_kb();
    double seconds = 0;
    Zor_object* model = load(file, &seconds);
    const long after = zor_test_resident_kb();
    const Counts c = count(model->get_user_rec());
    mes_printf("objects %ld  load %.3f s  %.0f objects/s\n", c.objects, seconds, c.objects / seconds);
    mes_printf("constructions %ld  bytes per construction: %.0f resident\n", c.actions,
               1024.0 * static_cast<double>(after - before) / static_cast<double>(c.actions));
    mes_printf("objects keeping a property list %ld\n", c.property_lists);
    for (mem_fixed_rec_pool* p = mem_fixed_rec_pool::first_pool(); p != nullptr; p = p->next_pool())
        if (p->records_in_use() * 100 >= c.objects)
            mes_printf("  pool %-18s %5zu bytes x %9ld = %7.1f MB\n", p->name(), p->record_size(),
                       p->records_in_use(), static_cast<double>(p->record_size()) * p->records_in_use() / 1e6);
    finish(0);
}

int save_model(const char* file, const char* out)
{
    start();
    double seconds = 0;
    Zor_object* model = load(file, &seconds);
    const Counts c = count(model->get_user_rec());
    const auto t0 = Clock::now();
    if (!zor_test_save_model(model_kind(), model->get_user_rec(), out)) {
        mes_printf("saving %s failed\n", out);
        finish(1);
    }
    const double save = since(t0);
    mes_printf("objects %ld  save %.3f s  %.0f objects/s\n", c.objects, save, c.objects / save);
    finish(0);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--write") == 0 && std::atol(argv[2]) > 0)
        return write_model(std::atol(argv[2]), argv[3]);
    if (argc == 4 && std::strcmp(argv[1], "--save") == 0)
        return save_model(argv[2], argv[3]);
    if (argc == 3 && std::strcmp(argv[1], "--load") == 0)
        return load_model(argv[2]);
    std::fprintf(stderr, "usage: d2con_model_bench --write N FILE | --save FILE OUT | --load FILE\n");
    return 2;
}
