// Models of dimensions and of the construction module's lines, for the
// benchmark table: N free dimensions (measure objects whose records hold a
// distance dimension of a line: definition points, dimension line, two
// witness lines, the control settings), a drawing of N free dimensions and
// N/10 free texts (one line each), or N free lines.
//
//   v2uru_model_bench --write measures|drawing|lines N FILE
//                                       makes them, saves them
//   v2uru_model_bench --load FILE       loads FILE once: objects/s and the
//                                       resident bytes per object
//   v2uru_model_bench --save FILE OUT   loads FILE, saves it to OUT:
//                                       objects/s of the save
//
// Every figure is taken in a fresh process, the way a user opens and saves
// a drawing; freeing the model at the end is no part of it.

#include "v2uru_core/o_measure.h"
#include "v2uru_core/o_text.h"
#include "v2uru_core/s_application.h"
#include "v2uru_core/s_globals.h"
#include "v2uru_core/v2uru_register.h"
#include "v2uru_values/v_measure_rec.h"

#include "model_files.h"

#include "basic_core/basic_register.h"
#include "basic_schema/basic_nodes_enums.h"
#include "d23bs_core/d23bs_register.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"
#include "d2con_core/d2con_register.h"
#include "d2con_core/o_line.h"
#include "d2con_core/s_application.h"
#include "d2con_core/s_globals.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "dbm/dbm_models.h"
#include "dbm/zor_application.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "file_io/fil_hooks.h"
#include "file_io/fil_userdefs.h"
#include "lavis_core/lavis_register.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

using Clock = std::chrono::steady_clock;

// Seconds as a double from a steady clock, so a change of the system time during a long load
// cannot distort a figure.
double since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// What the records print (nothing is expected) stays out of the figures.
struct Quiet : Mes_print_sink {
    // Installing the sink hands back the one it replaces, which the destructor puts back. A Quiet
    // must therefore live in a block that ends before the results are printed, and nested ones
    // must end in reverse order.
    Quiet() : previous(&mes_set_print_sink(*this)) {}
    ~Quiet() override { mes_set_print_sink(*previous); }
    // The text is dropped and only its size added up. The sum appears in the result lines, so
    // records that print against expectation show there.
    void write(const char*, std::size_t size) override { printed += static_cast<long>(size); }
    Mes_print_sink* previous;
    long printed = 0;
};

// Brings up the object system with an empty model. It must run before any object is made or
// loaded: write_model fetches the active basket straight after it. The modules register first,
// then the applications are set up, then the model is made and the file layer connected.
void start()
{
    fut_batch = true;
    basic_module_register();
    d23bs_module_register();
    lavis_module_register();
    d2con_module_register();
    v2uru_module_register();
    dbm_init_applications();
    d2con_application()->INIT();
    v2uru_application()->INIT();
    dbm_first_or_new_model();
    fil_connect_object_system();
    fil_set_build_date("100824");
}

// Saving and loading pass the same node, so a file made with --write is opened as the kind it was
// saved as.
zor_node_rec* model_kind() { return &n_basic_zor_blob_type_enum_model; }

// _Exit runs no destructors and no exit handlers, so the model is not torn down. It need not flush
// stdio either, hence the two flushes, with mes_flush first so that whatever it passes to stdout
// still gets out.
[[noreturn]] void finish(int status)
{
    mes_flush();
    std::fflush(stdout);
    std::_Exit(status);
}

// Walks the whole basket, so it takes time in proportion to the model and is called outside the
// timed stretches. It counts the shared settings objects too: a model of N dimensions reports more
// than N.
long count(Zor_basket_rec* basket)
{
    long n = 0;
    for (Zor_object* o = basket->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
        ++n;
    return n;
}

// The objects a dimension's and a text's properties refer to, one each in
// the model, as a drawing holds them: the text height, the model's italic
// angle and width factor, an empty text (pre-text, comment) and a post-text.
struct Settings {
    Zor_object* height;
    Zor_object* italic;
    Zor_object* mode;
    Zor_object* empty;
    Zor_object* post;
};

// Returns its argument so that settings() can name and close an object inside the initializer of
// its result.
Zor_object* closed(Zor_object* object, const char* name)
{
    object->set_name(name);
    object->close(true, true);
    return object;
}

// Made at the first call and shared by every later one, so all dimensions and texts refer to the
// same objects. The first call needs the active basket, hence start() before it. A model of lines
// makes no call and so holds none of these objects.
const Settings& settings()
{
    static const Settings s = [] {
        Zor_basket_rec* basket = dbm_get_active_basket();
        Zor_object* height = dbm_create_object(basket, &n_d23bs_length);
        d23bs_set_object_value(height, 3.5);
        Zor_object* empty = dbm_create_object(basket, &n_d23bs_string);
        d23bs_set_object_value(empty, "");
        return Settings{closed(height, "height"), v2uru_italic_angle_global(), v2uru_text_prop_global(),
                        closed(empty, "empty"), closed(dbm_create_object(basket, &n_v2uru_posttext), "post")};
    }();
    return s;
}

void make_line(Zor_basket_rec* basket, Zor_object* world, double y)
{
    auto* line = dynamic_cast<D2con_line*>(dbm_create_object(basket, &n_d2con_line));
    Zor_key key;
    D2con_line_rec* r = line->access_geo(key);
    r->set_two_points(GDGVector(0, y, 0), GDGVector(10, y, 0));
    r->world = world;
    line->update_geo(key, false);
    line->close(false, true);
}

void make_measure(Zor_basket_rec* basket, Zor_object* world, double y)
{
    auto* measure = dynamic_cast<V2uru_measure*>(dbm_create_object(basket, &n_v2uru_measure));
    Zor_key key;
    V2uru_measure_rec* m = measure->access_geo(key);
    m->world = world;
    // The kind stands in the record and in its control data; one assignment keeps the two equal.
    m->kind = m->control.kind = measure_kind::plc1plc2;
    m->p1 = {0, y, 0};
    m->p2 = {10, y, 0};
    m->p4 = {0, y + 5, 0};
    m->p5 = {10, y + 5, 0};
    // Not computed here: 10 is the distance from p1 to p2, and 5 below is that from p1 to p4.
    // Whoever moves the points must change both.
    m->norm = 10.0;
    m->line_dist = 5.0;
    m->witness1.set_points(m->p1, m->p4);
    m->witness2.set_points(m->p2, m->p5);
    measure->update_geo(key, false);
    const Settings& s = settings();
    // The first entry spells out std::pair, which gives the list its element type; the braces
    // after it rely on that. Six properties refer to five objects, as pre-text and comment share
    // the empty text.
    for (auto [node, object] : {std::pair{&n_v2uru_measure_h, s.height}, {&n_v2uru_measure_italic, s.italic},
                                {&n_v2uru_measure_mode, s.mode}, {&n_v2uru_measure_pre, s.empty},
                                {&n_v2uru_measure_comment, s.empty}, {&n_v2uru_measure_post, s.post}})
        measure->set_object_property(object, node);
    measure->close(false, true);
}

// Stands at x = 20, to the right of the dimensions, which end at x = 10.
void make_text(Zor_basket_rec* basket, Zor_object* world, double y, long i)
{
    auto* text = dynamic_cast<V2uru_text*>(dbm_create_object(basket, &n_v2uru_text));
    Zor_key key;
    V2uru_text_rec* r = text->access_geo(key);
    r->world = world;
    r->height = 3.5;
    r->position = {20, y, 0};
    // Large enough for any number: 5 characters of "Pos. ", at most 20 of a 64-bit long and the
    // closing null make 26.
    char line[32];
    std::snprintf(line, sizeof line, "Pos. %ld", i);
    r->append_column()->text = line;
    text->update_geo(key, false);
    text->set_object_property(settings().italic, &n_v2uru_text_italic);
    text->set_object_property(settings().mode, &n_v2uru_text_mode);
    text->close(false, true);
}

// Makes the model untimed and then times the save alone. For N = 1000 a drawing gets 1000
// dimensions and 100 texts.
int write_model(const char* kind, long n, const char* file)
{
    start();
    Zor_basket_rec* basket = dbm_get_active_basket();
    Zor_object* world = d2con_get_first_world();
    const bool drawing = std::strcmp(kind, "drawing") == 0;
    const bool measures = drawing || std::strcmp(kind, "measures") == 0;
    long made_printed = 0, save_printed = 0;
    {
        Quiet quiet;
        for (long i = 0; i < n; ++i) {
            if (measures)
                make_measure(basket, world, 0.01 * static_cast<double>(i));
            else
                make_line(basket, world, 0.01 * static_cast<double>(i));
        }
        // Whole-number division: 25 dimensions get 2 texts, fewer than 10 get none. The step of
        // 0.1 is ten times that of the dimensions, so the texts cover the same height.
        for (long i = 0; drawing && i < n / 10; ++i)
            make_text(basket, world, 0.1 * static_cast<double>(i), i);
        made_printed = quiet.printed;
    }
    bool saved = false;
    double save = 0.0;
    {
        // A second sink, so that the bytes printed while saving are counted apart from those
        // printed while making the objects.
        Quiet quiet;
        const auto t0 = Clock::now();
        saved = zor_test_save_model(model_kind(), basket, file);
        save = since(t0);
        save_printed = quiet.printed;
    }
    if (!saved) {
        mes_printf("saving %s failed\n", file);
        finish(1);
    }
    mes_printf("objects %ld  save %.3f s  %.0f objects/s  printed %ld + %ld bytes\n", count(basket), save,
               count(basket) / save, made_printed, save_printed);
    finish(0);
}

// Times the load alone and hands back seconds and printed bytes through the pointers. It returns
// only with a loaded model, so callers need no check of their own.
Zor_object* load(const char* file, double* seconds, long* printed)
{
    Quiet quiet;
    const auto t0 = Clock::now();
    bool ok = false;
    Zor_object* model = zor_test_load_model(model_kind(), file, true, &ok);
    *seconds = since(t0);
    *printed = quiet.printed;
    if (!ok || model == nullptr) {
        mes_printf("loading %s failed\n", file);
        finish(1);
    }
    return model;
}

int load_model(const char* file)
{
    start();
    // Taken after start(), so the memory of the registered modules is not charged to the objects.
    const long before = zor_test_resident_kb();
    double seconds = 0;
    long printed = 0;
    Zor_object* model = load(file, &seconds, &printed);
    const long after = zor_test_resident_kb();
    const long n = count(model->get_user_rec());
    mes_printf("objects %ld  load %.3f s  %.0f objects/s  printed %ld bytes\n", n, seconds, n / seconds, printed);
    // The growth is in KB, hence the 1024: 50000 KB more for 100000 objects gives 512 bytes each.
    mes_printf("objects %ld  bytes per object: %.0f resident\n", n,
               1024.0 * static_cast<double>(after - before) / static_cast<double>(n));
    finish(0);
}

// Only the save is reported: the seconds of the load are left out, and its printed bytes are
// overwritten by those of the save.
int save_model(const char* file, const char* out)
{
    start();
    double seconds = 0;
    long printed = 0;
    Zor_object* model = load(file, &seconds, &printed);
    const long n = count(model->get_user_rec());
    bool saved = false;
    double save = 0.0;
    {
        Quiet quiet;
        const auto t0 = Clock::now();
        saved = zor_test_save_model(model_kind(), model->get_user_rec(), out);
        save = since(t0);
        printed = quiet.printed;
    }
    if (!saved) {
        mes_printf("saving %s failed\n", out);
        finish(1);
    }
    mes_printf("objects %ld  save %.3f s  %.0f objects/s  printed %ld bytes\n", n, save, n / save, printed);
    finish(0);
}

}  // namespace

int main(int argc, char** argv)
{
    // atol gives 0 for text without a leading number, so such an N ends at the usage message, as
    // do 0 and negative ones.
    if (argc == 5 && std::strcmp(argv[1], "--write") == 0 && std::atol(argv[3]) > 0)
        return write_model(argv[2], std::atol(argv[3]), argv[4]);
    if (argc == 4 && std::strcmp(argv[1], "--save") == 0)
        return save_model(argv[2], argv[3]);
    if (argc == 3 && std::strcmp(argv[1], "--load") == 0)
        return load_model(argv[2]);
    std::fprintf(stderr, "usage: v2uru_model_bench --write measures|drawing|lines N FILE | --save FILE OUT | --load FILE\n");
    // Status 2 tells a wrong call from a failed load or save, which ends with 1.
    return 2;
}
