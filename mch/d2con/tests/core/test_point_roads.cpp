// The point constructions' executions take a short road where their inputs
// stand where their nodes learnt and are of exactly their classes; every
// other case is looked up. Both roads must give the same points, failures
// and messages: the learnt places spoilt, a length hook of another module,
// an empty parameter, the repair mode, and the crossing's refusals.

#include "point_chain_fixture.h"
#include "point_fixture.h"

#include "actions/common/a_action.h"

#include "d2con_core/d2con_classes_actions_line.h"
#include "d2con_core/d2con_classes_actions_point.h"
#include "d2con_core/o_line.h"
#include "d2con_core/o_point.h"
#include "d2con_core/s_create.h"
#include "d2con_core/s_globals.h"
#include "d2con_schema/d2con_nodes_actions_line.h"
#include "d2con_schema/d2con_nodes_actions_point.h"
#include "d23bs_core/o_length.h"
#include "d23bs_core/o_prop.h"
#include "d23bs_core/s_create.h"

#include "dbm/zor_action.h"
#include "runtime/fut.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <tuple>
#include <vector>

namespace {

// One step of the benchmarks' chain: every construction hangs on `first`,
// whose x is the length `x`.
struct Step {
    Zor_object* x = obj_length(1.0);
    Zor_object* first = chain_relative(obj_origin(), x, obj_length(0.0));
    Chain_step made_by = chain_step(first, chain_lengths());
    Zor_object *a = made_by.a, *b = made_by.b, *c = made_by.c, *d = made_by.d;
    Zor_object *l1 = made_by.l1, *l2 = made_by.l2, *cross = made_by.x;

    std::vector<Zor_object*> made() const { return {first, a, b, c, d, l1, l2, cross}; }
    std::vector<Zor_object*> points() const { return {first, a, b, c, d, cross}; }
};

// The point's coordinates as stored (no evaluation asked).
GDGVector stored(Zor_object* point) { return d2con_record_of<D2con_point>(point)->get_point(); }

// Every node the four executions read.
const std::array<zor_node_rec*, 12> read_nodes{
    &n_d2con_point_relative_p,          &n_d2con_point_relative_dx,        &n_d2con_point_relative_dy,
    &n_d2con_point_pointbetween_p1,     &n_d2con_point_pointbetween_p2,    &n_d2con_point_pointbetween_p,
    &n_d2con_line_pointpoint_p1,        &n_d2con_line_pointpoint_p2,       &n_d2con_point_intersection_test,
    &n_d2con_point_intersection_el1_l1, &n_d2con_point_intersection_el2_l2, &n_d2con_point_intersection_s};

// The places the nodes learnt, put back when the test ends.
class Kept_places {
public:
    Kept_places()
    {
        for (std::size_t i = 0; i < read_nodes.size(); ++i)
            kept_[i] = read_nodes[i]->par_place;
    }
    ~Kept_places()
    {
        for (std::size_t i = 0; i < read_nodes.size(); ++i)
            read_nodes[i]->par_place = kept_[i];
    }
    Kept_places(const Kept_places&) = delete;
    Kept_places& operator=(const Kept_places&) = delete;

private:
    std::array<uint8_t, read_nodes.size()> kept_{};
};

// Whether the object's creator would take the short road: every input
// where its node learnt it and of exactly its class, the result of exactly
// its class (what each execution asks before it reads anything).
template <class Result, class... Objects, class... Pars>
bool short_road_open(Zor_object* made, Zor_typed_node<Pars>... nodes)
{
    Zor_action* creator = made->get_is_created_by();
    std::tuple<typename Objects::record_type*...> records;
    return !fut_repair_model && zor_par_records_in_order<Objects...>(creator, records, nodes...) &&
           d2con_exact_result<Result>(creator) == made;
}

// The crossing's: the test switch, two lines and the selector in order.
bool crossing_road_open(Zor_object* cross)
{
    Zor_action* creator = cross->get_is_created_by();
    Zor_par_in_order in_order(creator);
    D2con_line_rec* first = nullptr;
    D2con_line_rec* second = nullptr;
    return in_order.take(D2CON_PAR(point_intersection_test), typ_enum) != nullptr &&
           in_order.exact_record<D2con_line>(D2CON_PAR(point_intersection_el1_l1), first) &&
           in_order.exact_record<D2con_line>(D2CON_PAR(point_intersection_el2_l2), second) &&
           in_order.take(D2CON_PAR(point_intersection_s), typ_value) != nullptr && in_order.at_end() &&
           d2con_exact_result<D2con_point>(creator) == cross;
}

double lengths_doubled(Zor_object* length) { return 2.0 * globals_d2con_length_value(length); }

}  // namespace

// The step moved with its chains in their nodes' order, then moved back and
// again with the places of every node spoilt before each object's
// evaluation (each execution may learn its places anew): the same points
// to the last bit. The short road reads no place, the look-ups do.
TEST(D2conPointRoads, EveryLearntPlaceGivesTheSamePoints)
{
    const Kept_places kept;
    Step s;
    ASSERT_NE(s.cross, nullptr);
    d23bs_set_object_value(s.x, 1.5);
    ASSERT_TRUE(s.cross->eval());
    // The points below are the short road's.
    for (Zor_object* p : {s.first, s.a, s.c, s.d})
        EXPECT_TRUE((short_road_open<D2con_point, D2con_point, D23bs_length, D23bs_length>(
            p, D2CON_PAR(point_relative_p), D2CON_PAR(point_relative_dx), D2CON_PAR(point_relative_dy))));
    EXPECT_TRUE((short_road_open<D2con_point, D2con_point, D2con_point, D23bs_prop>(
        s.b, D2CON_PAR(point_pointbetween_p1), D2CON_PAR(point_pointbetween_p2), D2CON_PAR(point_pointbetween_p))));
    for (Zor_object* l : {s.l1, s.l2})
        EXPECT_TRUE((short_road_open<D2con_line, D2con_point, D2con_point>(l, D2CON_PAR(line_pointpoint_p1),
                                                                          D2CON_PAR(line_pointpoint_p2))));
    EXPECT_TRUE(crossing_road_open(s.cross));

    std::vector<GDGVector> right;
    for (Zor_object* p : s.points())
        right.push_back(stored(p));
    // (1.5, 0) + (0.2, 0.4) by the chain's construction.
    EXPECT_NEAR(right.back().x, 1.7, 1e-12);
    EXPECT_NEAR(right.back().y, 0.4, 1e-12);

    constexpr uint8_t none = zor_no_par_place;
    struct Spoilt {
        const char* what;
        std::array<uint8_t, read_nodes.size()> places;
    };
    const Spoilt cases[] = {
        {"unknown", {none, none, none, none, none, none, none, none, none, none, none, none}},
        // Each input's place holds one of the same object class.
        {"like inputs swapped", {0, 2, 1, 1, 0, 2, 1, 0, 0, 2, 1, 3}},
        {"another parameter's", {1, 2, 0, 1, 2, 0, 1, 0, 1, 2, 3, 0}},
        {"past the chain's end", {6, 7, 8, 6, 7, 8, 6, 7, 6, 7, 8, 9}},
    };
    // Each case on the short road, which reads no place, and on the
    // look-ups (the repair mode closes the short road), which read them.
    for (const bool looked_up : {false, true})
        for (const Spoilt& c : cases) {
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(looked_up ? "looked up" : "short road");
            d23bs_set_object_value(s.x, 0.25);
            ASSERT_TRUE(s.cross->eval());
            d23bs_set_object_value(s.x, 1.5);
            fut_repair_model = looked_up;
            for (Zor_object* o : s.made()) {
                for (std::size_t i = 0; i < read_nodes.size(); ++i)
                    read_nodes[i]->par_place = c.places[i];
                const bool made = o->eval();
                EXPECT_TRUE(made);
            }
            fut_repair_model = false;
            const std::vector<Zor_object*> points = s.points();
            for (std::size_t i = 0; i < points.size(); ++i) {
                EXPECT_EQ(stored(points[i]).x, right[i].x) << "point " << i;
                EXPECT_EQ(stored(points[i]).y, right[i].y) << "point " << i;
            }
        }
}

// The parameters of an action's chain, first to last.
std::vector<Zor_par*> chain_of(Zor_object* made)
{
    std::vector<Zor_par*> pars;
    for (Zor_par* p = made->get_is_created_by()->get_pars(); p != nullptr; p = p->get_next())
        pars.push_back(p);
    return pars;
}

// The action's chain made of the parameters in that order.
void link_chain(Zor_object* made, const std::vector<Zor_par*>& pars)
{
    for (std::size_t i = 0; i + 1 < pars.size(); ++i)
        pars[i]->set_next(pars[i + 1]);
    pars.back()->set_next(nullptr);
    made->get_is_created_by()->set_pars(pars.front());
}

// A chain not in its nodes' order leaves the short road to the look-up,
// which finds each input by its node: each action's two like inputs
// swapped in its chain give the points and lines of before, to the last
// bit (the relative point read in the chain's order would take its y
// offset for its x).
TEST(D2conPointRoads, AChainOutOfItsNodesOrderIsLookedUp)
{
    Step s;
    ASSERT_NE(s.cross, nullptr);
    d23bs_set_object_value(s.x, 1.5);
    ASSERT_TRUE(s.cross->eval());
    std::vector<GDGVector> right;
    for (Zor_object* p : s.points())
        right.push_back(stored(p));
    const GDGVector line_start = d2con_record_of<D2con_line>(s.l1)->start;

    // The swapped places, by object: c's offsets, b's points, l1's points,
    // the crossing's lines (after its test switch).
    const struct {
        Zor_object* made;
        std::size_t first, second;
    } swaps[] = {{s.c, 1, 2}, {s.b, 0, 1}, {s.l1, 0, 1}, {s.cross, 1, 2}};
    for (const auto& w : swaps) {
        std::vector<Zor_par*> pars = chain_of(w.made);
        ASSERT_GT(pars.size(), w.second);
        std::swap(pars[w.first], pars[w.second]);
        link_chain(w.made, pars);
    }
    EXPECT_FALSE((short_road_open<D2con_point, D2con_point, D23bs_length, D23bs_length>(
        s.c, D2CON_PAR(point_relative_p), D2CON_PAR(point_relative_dx), D2CON_PAR(point_relative_dy))));
    EXPECT_FALSE(crossing_road_open(s.cross));
    d23bs_set_object_value(s.x, 0.25);
    ASSERT_TRUE(s.cross->eval());
    d23bs_set_object_value(s.x, 1.5);
    ASSERT_TRUE(s.cross->eval());
    const std::vector<Zor_object*> points = s.points();
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(stored(points[i]).x, right[i].x) << "point " << i;
        EXPECT_EQ(stored(points[i]).y, right[i].y) << "point " << i;
    }
    EXPECT_EQ(d2con_record_of<D2con_line>(s.l1)->start.x, line_start.x);
    EXPECT_EQ(d2con_record_of<D2con_line>(s.l1)->start.y, line_start.y);
}

// A chain that goes on past its nodes holds a node twice, the later one
// where the node learnt its place: the look-up answers that one, so the
// short road, which would read the first, is not taken. Here c's chain
// goes on with d's offsets, and c's x offset is d's (0.1).
TEST(D2conPointRoads, AChainPastItsNodesIsLookedUp)
{
    const Kept_places kept;
    Step s;
    ASSERT_NE(s.cross, nullptr);
    ASSERT_TRUE(s.cross->eval());
    const GDGVector b = stored(s.b);
    const std::vector<Zor_par*> own = chain_of(s.c);
    const std::vector<Zor_par*> others = chain_of(s.d);
    ASSERT_EQ(own.size(), 3u);
    ASSERT_EQ(others.size(), 3u);
    own.back()->set_next(others[1]);
    n_d2con_point_relative_dx.par_place = 3;
    ASSERT_EQ(s.c->get_is_created_by()->find_par(&n_d2con_point_relative_dx), others[1]);
    s.c->uneval(true);
    const GDGVector c = obj_point_at(s.c);
    own.back()->set_next(nullptr);
    EXPECT_NEAR(c.x, b.x + chain_step_d, 1e-12);
    EXPECT_NEAR(c.y, b.y + chain_step_c, 1e-12);
}

// Cases the short road must leave to the look-up: another module's length
// hook (it answers for every length), an empty offset (no length).
TEST(D2conPointRoads, WhatTheShortRoadCannotAnswerIsLookedUp)
{
    Step s;
    ASSERT_NE(s.cross, nullptr);
    ASSERT_TRUE(s.cross->eval());

    // The hook doubles every length: the first point's x and the offsets
    // (the share is no length).
    double (*const own)(Zor_object*) = glob_globals_d2con().length_value;
    glob_globals_d2con().length_value = &lengths_doubled;
    d23bs_set_object_value(s.x, 1.25);
    const GDGVector doubled = obj_point_at(s.d);
    glob_globals_d2con().length_value = own;
    EXPECT_NEAR(doubled.x, 2.5 + 0.2 + 0.2, 1e-12);
    EXPECT_NEAR(doubled.y, 0.4, 1e-12);

    // The relative point's y offset emptied: no length counts as 0.
    Zor_par* dy = s.c->get_is_created_by()->find_par(&n_d2con_point_relative_dy);
    ASSERT_NE(dy, nullptr);
    dy->unset();
    d23bs_set_object_value(s.x, 1.0);
    const GDGVector c = obj_point_at(s.c);
    EXPECT_NEAR(c.x, 1.1, 1e-12);
    EXPECT_NEAR(c.y, 0.0, 1e-12);

}

// A point without a world: outside the repair mode the point between and
// the line that read it are made; in it, its check refuses them (and marks
// the point for repair, so each reader gets a step of its own).
TEST(D2conPointRoads, TheRepairModeRefusesAnInputWithoutAWorld)
{
    for (const bool line_reader : {false, true}) {
        SCOPED_TRACE(line_reader ? "the line" : "the point between");
        Step s;
        ASSERT_NE(s.cross, nullptr);
        ASSERT_TRUE(s.cross->eval());
        d2con_record_of<D2con_point>(s.a)->world = nullptr;
        Zor_object* reader = line_reader ? s.l2 : s.b;
        reader->uneval(true);
        EXPECT_TRUE(reader->eval());
        fut_repair_model = true;
        reader->uneval(true);
        obj_collect_messages();
        bool made = true;
        const std::string printed = obj_printed([&] { made = reader->eval(); });
        obj_stop_collecting();
        fut_repair_model = false;
        EXPECT_FALSE(made);
        // No message of the action: the check prints its repair note and
        // renames the point without a world.
        EXPECT_EQ(obj_reported(), std::vector<std::string>{});
        EXPECT_NE(printed.find("There is an invalid D2_drawable object of type \"point\" (\"point_relative\")"),
                  std::string::npos)
            << printed;
        ASSERT_TRUE(s.a->get_flag(flag_name));
        EXPECT_EQ(std::string(s.a->get_name()).rfind("Invalid_point_", 0), 0u) << s.a->get_name();
    }
}

// The crossing's refusals give their messages on either road: lines that
// meet outside their ends with the test of the elements on, parallel lines
// with it off (the short road finds no crossing and leaves them to the
// look-up), a line crossed with itself. Each crossing is made while its
// lines cross at (1, 0), then given its second line and moved.
TEST(D2conPointRoads, ACrossingRefusedGivesItsMessage)
{
    Zor_object* reach = obj_length(2.0);
    Zor_object* a = chain_relative(obj_origin(), obj_length(0.0), obj_length(0.0));
    Zor_object* b = chain_relative(a, reach, obj_length(0.0));
    Zor_object* c = chain_relative(a, obj_length(1.0), obj_length(-1.0));
    Zor_object* d = chain_relative(c, obj_length(0.0), obj_length(2.0));
    Zor_object* e = chain_relative(a, obj_length(0.0), obj_length(1.0));
    Zor_object* f = chain_relative(e, obj_length(1.0), obj_length(0.0));
    Zor_object* horizontal = chain_line(a, b);
    Zor_object* vertical = chain_line(c, d);
    Zor_object* parallel = chain_line(e, f);
    ASSERT_TRUE(horizontal != nullptr && vertical != nullptr && parallel != nullptr);

    const struct {
        const char* what;
        bool test_elements;
        Zor_object* second;
        double reach;
        const char* message;
    } cases[] = {
        {"outside the ends, tested", true, vertical, 0.5, "2 No intersection of these 2 lines"},
        {"parallel, not tested", false, parallel, 2.0, "2 No intersection of these 2 lines"},
        {"with itself", false, horizontal, 2.0, "5 These two lines are the same"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        d23bs_set_object_value(reach, 2.0);
        Zor_object* crossed = obj_crossing(horizontal, vertical, k.test_elements);
        ASSERT_NE(crossed, nullptr);
        const GDGVector at = obj_point_at(crossed);
        EXPECT_NEAR(at.x, 1.0, 1e-12);
        EXPECT_NEAR(at.y, 0.0, 1e-12);
        ASSERT_TRUE(crossed->get_is_created_by()->store_object_par(k.second, &n_d2con_point_intersection_el2_l2));
        obj_collect_messages();
        d23bs_set_object_value(reach, k.reach);
        crossed->uneval(true);
        EXPECT_FALSE(crossed->eval());
        obj_stop_collecting();
        EXPECT_EQ(obj_reported(), std::vector<std::string>{k.message});
    }
}
