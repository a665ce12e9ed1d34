// The least a load of a point chain must do, beside the load itself: the
// body's records of a file written by `file_io_bench --write=chain|fan`
// taken straight into the objects and actions with the classes' own
// constructors and setters. Per point: the object record (type, version and
// flags, the number through the session table, the object made in the
// basket, its value record into the point's fields, its two properties set
// on the point, the object closed with its flags) and the action record
// (type, version and flags, the result by number, the action's number, the
// action made without parameters, the result linked, each parameter made
// and filled from its item, the action closed). The file's header and the
// basket's own value are read by the program's reader from a copy of the
// file's first bytes: a fixed cost, not a point's.
//
//   file_io_load_floor_bench [--floor-only] FILE
//
// prints the floor's time and objects a second, then (unless --floor-only)
// loads the file with the program's reader and compares the two models:
// every object's type, number, flags, pending action, coordinates,
// properties and creator, every action's number, flags, result and
// parameters. A difference is printed and the exit status is 1.

#include "fio_schema.h"

#include "file_io/fil_hooks.h"
#include "file_io/fil_input.h"
#include "file_io/fil_output.h"
#include "file_io/fil_userdefs.h"
#include "model_file/fil_format.h"
#include "model_file/fil_read_internal.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_eval.h"
#include "dbm/dbm_models.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "runtime/fut.h"
#include "dbm/nod_manage.h"
#include "runtime/id_manager.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

// The process's configuration folder, removed on every way out.
std::string config_dir;

[[noreturn]] void leave(int status)
{
    std::fflush(stdout);
    if (!config_dir.empty())
        ::rmdir(config_dir.c_str());
    std::_Exit(status);
}

[[noreturn]] void fail(const char* what, std::size_t at)
{
    std::printf("floor: %s at byte %zu\n", what, at);
    leave(1);
}

// The file's bytes as the floor reads them: big-endian words.
struct Bytes {
    const unsigned char* p = nullptr;
    const unsigned char* end = nullptr;
    const unsigned char* start = nullptr;
    uint32_t word()
    {
        uint32_t w;
        std::memcpy(&w, p, sizeof w);
        p += 4;
        return __builtin_bswap32(w);
    }
    uint8_t byte() { return *p++; }
    double real()
    {
        uint64_t bits;
        std::memcpy(&bits, p, sizeof bits);
        p += 8;
        bits = __builtin_bswap64(bits);
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }
    std::size_t at() const { return std::size_t(p - start); }
};

constexpr uint32_t code(uint32_t w) { return w >> 28; }
constexpr uint32_t low28 = 0x0fffffff;

struct Floor {
    Zor_basket_rec* basket = nullptr;
    Bytes in{};
    std::vector<uint32_t> sessions = std::vector<uint32_t>(4096, 0);
    // Objects in the file's order: a number is looked for first at the
    // place past the last one found, as the file's order puts it.
    std::vector<Zor_object*> order;
    std::size_t result_place = 0, par_place = 0;
    // The last type word and its node, per kind of record.
    uint32_t object_word = 0, action_word = 0, tag_word = 0;
    zor_node_rec* object_node = nullptr;
    zor_node_rec* action_node = nullptr;
    zor_node_rec* tag_node = nullptr;
    std::vector<zor_node_rec*> action_pars;
    std::vector<zor_node_rec*> properties;
    // Objects of a type that hears of its read once the body is read.
    bool signalled = false;
    std::vector<Zor_object*> to_signal;

    uint32_t number(uint32_t w) const { return (sessions[(w & low28) >> 16] << 16) | (w & 0xffff); }

    void session(uint32_t w)
    {
        const auto a = int32_t(in.word()), b = int32_t(in.word()), c = int32_t(in.word());
        const int index = glob_id_manager.get_session_index(a, b, c);
        sessions[w & 0xfff] = index < 0 ? 0 : uint32_t(index);
    }

    Zor_object* find(uint32_t n, std::size_t& place)
    {
        if (place < order.size() && order[place]->get_unique_nr() == n)
            return order[place++];
        return basket->find_object_by_id(n, false);
    }

    // A reference: a levels-up word of no levels, then the number word.
    Zor_object* reference(uint32_t w, std::size_t& place)
    {
        if ((w & 0x0f000000) != 0x01000000 || (w & 0xffffff) != 0)
            fail("reference beyond the floor", in.at());
        return find(number(in.word()), place);
    }

    void object_record(uint32_t w)
    {
        if (w != object_word) {
            object_node = fil_node_of_kind(w & low28, appl_objects_of_application);
            if (object_node != fio().o_point)
                fail("object type beyond the floor", in.at());
            signalled = dbm_node_has_attribute(object_node, att_object_state_change);
            properties = dbm_property_nodes(object_node);
            object_word = w;
        }
        in.byte();
        const uint8_t flags = in.byte();
        const uint32_t n = in.word();
        if (code(n) != fil_code_number)
            fail("object number", in.at());
        Zor_object* o = dbm_prepare_object(basket, object_node, number(n), nullptr, false, false);
        auto* point = static_cast<Fio_point*>(o);
        uint32_t v = in.word();
        if (code(v) != fil_code_value || o->get_flag(flag_in_basket))
            fail("object record beyond the floor", in.at());
        in.byte();
        const unsigned char* end = in.start + in.word();
        point->x = in.real();
        point->y = in.real();
        point->label = in.real();
        if (in.byte() != 0) {
            const uint32_t t = in.word();
            if (t != tag_word) {
                tag_node = nod_find_node(int32_t(t & low28));
                tag_word = t;
            }
            point->tag = tag_node;
        }
        if (in.p != end)
            fail("point value's end", in.at());
        v = in.word();
        if ((flags & uint8_t(Fil_object_flag::properties_follow)) != 0) {
            for (zor_node_rec* p : properties) {
                if (code(v) == fil_code_result) {
                    in.byte();
                    end = in.start + in.word();
                    Fio_real real(in.real());
                    if (in.p != end)
                        fail("property value's end", in.at());
                    point->SET_PROPERTY(p, &real);
                } else if (code(v) == fil_code_enum) {
                    if (v != tag_word) {
                        tag_node = nod_find_node(int32_t(v & low28));
                        tag_word = v;
                    }
                    point->SET_PROPERTY(p, tag_node);
                } else {
                    fail("property beyond the floor", in.at());
                }
                v = in.word();
            }
        }
        in.p -= 4;
        // The close: in the basket, not evaluated (its properties follow
        // its values), loaded, and the flag byte.
        basket->append(o);
        o->set_flag(flag_evaluated, false);
        // Loaded: the mark the passes after the body read and clear; no
        // pass runs here, so it is neither set nor cleared.
        if (glob_id_manager.is_marked_session(int32_t(o->get_unique_nr())))
            o->set_flag(flag_programmed, true);
        o->set_flag(flag_deleted, (flags & uint8_t(Fil_object_flag::deleted)) != 0);
        o->set_flag(flag_hidden_effect, (flags & uint8_t(Fil_object_flag::hidden_effect)) != 0);
        if ((flags & uint8_t(Fil_object_flag::hidden_effect)) != 0)
            o->set_flag(flag_evaluated, true);
        o->set_flag(flag_valid, (flags & uint8_t(Fil_object_flag::valid)) != 0);
        if ((flags & uint8_t(Fil_object_flag::valid)) == 0)
            o->set_flag(flag_evaluated, true);
        o->set_flag(flag_inherited, (flags & uint8_t(Fil_object_flag::inherited)) != 0);
        o->set_flag(flag_first_eval, false);
        fil_mark_node(object_node, att_object_edit_not_allowed);
        order.push_back(o);
        if (signalled)
            to_signal.push_back(o);
    }

    void action_record(uint32_t w)
    {
        if (w != action_word) {
            action_node = fil_node_of_kind(w & low28, appl_actions_of_application);
            if (action_node == nullptr || dbm_node_has_attribute(action_node, att_action_pre_action) ||
                dbm_node_has_attribute(action_node, att_action_post_action))
                fail("action type beyond the floor", in.at());
            action_pars.clear();
            for (zor_node_rec* p = cdl_get_pars_of_action(action_node); p != nullptr; p = p->right)
                action_pars.push_back(p);
            action_word = w;
        }
        in.byte();
        const uint8_t flags = in.byte();
        uint32_t r = in.word();
        if (code(r) != fil_code_result || flags != 0)
            fail("action record beyond the floor", in.at());
        Zor_object* result = reference(r, result_place);
        const uint32_t n = in.word();
        if (result == nullptr || code(n) != fil_code_number)
            fail("action's result or number", in.at());
        Zor_action* action = nullptr;
        {
            const Dbm_action_pars_by_reader by_reader(action_node);
            action = dbm_prepare_action(basket, action_node, number(n), false, nullptr, false);
        }
        action->set_result(result);
        result->set_is_created_by(action);
        Zor_par* first = nullptr;
        Zor_par* tail = nullptr;
        for (zor_node_rec* node : action_pars) {
            Zor_par* p = dbm_prepare_par(node, false, action);
            const uint32_t item = in.word();
            if (node->typ == appl_ref_object_of_par && code(item) == fil_code_reference) {
                Zor_object* o = reference(item, par_place);
                if (o == nullptr || !static_cast<Zor_object_par*>(p)->set_linked_object(o))
                    fail("object parameter", in.at());
            } else if (node->typ == appl_ref_value_of_par && code(item) == fil_code_value && p->get_value() != nullptr) {
                in.byte();
                const unsigned char* end = in.start + in.word();
                static_cast<Fio_real*>(p->get_value())->v = in.real();
                if (in.p != end)
                    fail("parameter value's end", in.at());
                p->set_value_set(true);
                p->set_given(true);
            } else {
                fail("parameter beyond the floor", in.at());
            }
            (tail != nullptr ? tail->set_next(p) : void(first = p));
            tail = p;
        }
        action->set_pars(first);
        // The close: in the basket, valid, its result waiting for it.
        basket->append(action);
        if (!result->evaluated_on())
            result->set_next_pending(action);
        action->set_flag(flag_first_exec, false);
        if (glob_id_manager.is_marked_session(int32_t(action->get_unique_nr())))
            action->set_flag(flag_programmed, true);
        action->set_flag(flag_inherited, false);
        action->set_flag(flag_valid, true);
        fil_mark_node(action_node, att_action_edit_not_allowed);
    }

    [[gnu::noinline]] void body()
    {
        while (in.p + 4 <= in.end) {
            const uint32_t w = in.word();
            switch (code(w)) {
            case fil_code_object: object_record(w); break;
            case fil_code_action: action_record(w); break;
            case fil_code_session: session(w); break;
            case fil_code_end:
                for (Zor_object* o : to_signal)
                    o->STATE_CHANGE(read_from_file_signal);
                return;
            default: fail("record beyond the floor", in.at() - 4);
            }
        }
        fail("no end word", in.at());
    }
};

long minor_faults()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

std::vector<unsigned char> read_file(const char* file)
{
    std::vector<unsigned char> bytes;
    FILE* f = std::fopen(file, "rb");
    if (f == nullptr)
        fail("cannot open the file", 0);
    std::fseek(f, 0, SEEK_END);
    bytes.resize(std::size_t(std::ftell(f)));
    std::fseek(f, 0, SEEK_SET);
    if (std::fread(bytes.data(), 1, bytes.size(), f) != bytes.size())
        fail("cannot read the file", 0);
    std::fclose(f);
    return bytes;
}

// The first object record of the point type: where the body's points begin.
std::size_t first_point(const std::vector<unsigned char>& bytes)
{
    const uint32_t w = (uint32_t(fil_code_object) << 28) | uint32_t(fio().o_point->number);
    for (std::size_t i = 0; i + 5 <= bytes.size(); ++i)
        if (bytes[i] == (w >> 24) && bytes[i + 1] == ((w >> 16) & 0xff) && bytes[i + 2] == ((w >> 8) & 0xff) &&
            bytes[i + 3] == (w & 0xff))
            return i;
    fail("no point in the file", 0);
}

// The header's session records: words of code 6 followed by three words.
void header_sessions(Floor& floor, const std::vector<unsigned char>& bytes, std::size_t body)
{
    for (std::size_t i = 0; i + 16 <= body; ++i) {
        Bytes at{bytes.data() + i, bytes.data() + body, bytes.data()};
        const uint32_t w = at.word();
        if (code(w) == fil_code_session && (w & low28) != 0 && (w & low28) < 4096) {
            floor.in = at;
            floor.session(w);
        }
    }
}

Zor_object* real_load(const char* file)
{
    Zor_object* model = dbm_new_model("loaded", file, false, false, nullptr, fio().kind("model"));
    Zor_fil_model_input_class reader(fio().kind("model"), model->get_user_rec(), file, false,
                                     Zor_fil_model_input_class::source_file, nullptr, true);
    if (reader.ok())
        reader.read(true, false);
    if (!reader.ok())
        fail("the program's load failed", 0);
    return model;
}

int differences = 0;
void differ(const char* what, uint32_t number, uint32_t floor = 0, uint32_t load = 0)
{
    if (++differences <= 20)
        std::printf("differs: %s of %x (floor %x, load %x)\n", what, number, floor, load);
}

void compare(Zor_basket_rec* floor, Zor_basket_rec* real)
{
    Zor_object* a = floor->first_object();
    Zor_object* b = real->first_object();
    for (; a != nullptr && b != nullptr; a = Zor_basket_rec::next_object(a), b = Zor_basket_rec::next_object(b)) {
        const uint32_t n = b->get_unique_nr();
        if (a->get_main_type() != b->get_main_type() || a->get_unique_nr() != n)
            differ("object type or number", n);
        if (a->flags() != b->flags())
            differ("object flags", n, a->flags(), b->flags());
        if ((a->get_next_pending() == nullptr) != (b->get_next_pending() == nullptr) ||
            (a->get_is_created_by() == nullptr) != (b->get_is_created_by() == nullptr) ||
            (a->get_is_created_by() != nullptr && a->get_is_created_by()->get_unique_nr() != b->get_is_created_by()->get_unique_nr()))
            differ("pending action or creator", n);
        const Fio_point* p = fio_point(a);
        const Fio_point* q = fio_point(b);
        if ((p == nullptr) != (q == nullptr) ||
            (p != nullptr && (p->x != q->x || p->y != q->y || p->label != q->label || p->tag != q->tag)))
            differ("point's value or properties", n);
        if ((a->get_master_action() == nullptr) != (b->get_master_action() == nullptr))
            differ("property list", n);
        if (a->get_is_created_by() == nullptr || b->get_is_created_by() == nullptr)
            continue;
        Zor_action* x = a->get_is_created_by();
        Zor_action* y = b->get_is_created_by();
        if (x->flags() != y->flags() || x->get_node() != y->get_node() || x->select_result() != a)
            differ("action", n, x->flags(), y->flags());
        Zor_par* s = x->get_pars();
        Zor_par* t = y->get_pars();
        for (; s != nullptr && t != nullptr; s = s->get_next(), t = t->get_next()) {
            if (s->get_node() != t->get_node() || s->kind() != t->kind() || s->is_given() != t->is_given() ||
                s->is_value_set() != t->is_value_set())
                differ("parameter's node or bits", n);
            if ((s->get_object() == nullptr) != (t->get_object() == nullptr) ||
                (s->get_object() != nullptr && s->get_object()->get_unique_nr() != t->get_object()->get_unique_nr()))
                differ("parameter's object", n);
            const auto* u = static_cast<const Fio_real*>(s->get_value());
            const auto* v = static_cast<const Fio_real*>(t->get_value());
            if ((u == nullptr) != (v == nullptr) || (u != nullptr && u->v != v->v))
                differ("parameter's value", n);
        }
        if (s != nullptr || t != nullptr)
            differ("parameter count", n);
    }
    if (a != nullptr || b != nullptr)
        differ("object count", 0);
}

}  // namespace

int main(int argc, char** argv)
{
    const bool floor_only = argc == 3 && std::strcmp(argv[1], "--floor-only") == 0;
    if (argc != 2 && !floor_only) {
        std::printf("usage: file_io_load_floor_bench [--floor-only] FILE\n");
        return 2;
    }
    const char* file = argv[argc - 1];
    config_dir = fio_bench_setup("fiofloorXXXXXX");

    const auto start = std::chrono::steady_clock::now();
    const std::vector<unsigned char> bytes = read_file(file);
    const std::size_t body = first_point(bytes);
    // The header and the basket's value by the program's reader.
    std::vector<char> head(bytes.begin(), bytes.begin() + std::ptrdiff_t(body));
    head.insert(head.end(), 4, '\0');
    Zor_object* model = dbm_new_model("floor", file, false, false, nullptr, fio().kind("model"));
    {
        Zor_fil_model_input_class reader(fio().kind("model"), model->get_user_rec(), "head", false,
                                         Zor_fil_model_input_class::source_image, head.data(), true,
                                         int32_t(head.size()));
        if (reader.ok())
            reader.read(true, false);
        if (!reader.ok())
            fail("the header's read failed", 0);
    }
    Floor floor;
    floor.basket = model->get_user_rec();
    header_sessions(floor, bytes, body);
    floor.in = Bytes{bytes.data() + body, bytes.data() + bytes.size(), bytes.data()};
    floor.order.reserve(bytes.size() / 100);
    const auto body_start = std::chrono::steady_clock::now();
    const long faults_before = minor_faults();
    floor.body();
    const auto body_end = std::chrono::steady_clock::now();
    const long faults = minor_faults() - faults_before;
    const double seconds = std::chrono::duration<double>(body_end - start).count();
    long objects = 0;
    for (Zor_object* o = model->get_user_rec()->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
        ++objects;
    std::printf("objects %ld  floor %.3f s  %.0f objects/s  (the body %.3f s, %ld page faults)\n", objects, seconds,
                double(objects) / seconds, std::chrono::duration<double>(body_end - body_start).count(), faults);
    std::fflush(stdout);
    if (!floor_only) {
        Zor_object* real = real_load(file);
        compare(model->get_user_rec(), real->get_user_rec());
        if (differences != 0) {
            std::printf("floor and load differ in %d places\n", differences);
            leave(1);
        }
        std::printf("floor and load built the same model\n");
    }
    leave(0);
}
