// The walk over parameter trees: kinds, visiting order, alignment of
// parameters with schema nodes, skipping and stopping.

#include "dbm/dbm_marker.h"
#include "dbm/dbm_par_walk.h"
#include "dbm/zor_node.h"
#include "dbm/zor_par.h"

#include <gtest/gtest.h>

#include <deque>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

namespace {

// Parameter nodes built by hand: a compound's members are the first list
// below it (a header node whose `right` starts the chain).
class Nodes {
public:
    zor_node_rec* make(const char* name, int16_t typ, std::initializer_list<zor_node_rec*> members = {})
    {
        zor_node_rec& n = store_.emplace_back();
        n.name = name;
        n.typ = typ;
        if (members.size() != 0) {
            zor_node_rec& header = store_.emplace_back();
            n.down = &header;
            zor_node_rec* last = &header;
            for (zor_node_rec* m : members) {
                last->right = m;
                last = m;
            }
        }
        return &n;
    }

private:
    std::deque<zor_node_rec> store_;
};

Zor_par* leaf(zor_node_rec* node, uint8_t kind)
{
    Zor_par* p = kind == typ_object || kind == typ_any ? new Zor_object_par : new Zor_par;
    p->set_kind(kind);
    p->set_node(node);
    return p;
}

Zor_par* chain(std::initializer_list<Zor_par*> pars)
{
    Zor_par* last = nullptr;
    for (Zor_par* p : pars) {
        if (last != nullptr)
            last->set_next(p);
        last = p;
    }
    return pars.size() != 0 ? *pars.begin() : nullptr;
}

Zor_sequence* sequence(zor_node_rec* node, std::initializer_list<Zor_par*> members)
{
    auto* s = new Zor_sequence;
    s->set_node(node);
    s->set_list(chain(members));
    return s;
}

Zor_star* star(zor_node_rec* node, std::initializer_list<Zor_par*> elements)
{
    auto* s = new Zor_star;
    s->set_node(node);
    for (Zor_par* e : elements)
        s->append_par(e);
    return s;
}

Zor_par* alt(zor_node_rec* node)
{
    auto* a = new Zor_alt;
    a->set_node(node);
    return a;
}

// Writes down every call. A node is named; "-" marks a call without a
// parameter, "=name" a parameter whose own node is another one.
class Recorder : public Dbm_par_visitor {
public:
    std::vector<std::string> log;
    std::set<std::string> skip;  // compounds whose enter answers false
    std::string stop_at;

    void visit_object(Zor_par* p, zor_node_rec* n) override { note("object", p, n); }
    void visit_any(Zor_par* p, zor_node_rec* n) override { note("any", p, n); }
    void visit_value(Zor_par* p, zor_node_rec* n) override { note("value", p, n); }
    void visit_enum(Zor_par* p, zor_node_rec* n) override { note("enum", p, n); }
    void visit_other(Zor_par* p, zor_node_rec* n) override { note("other", p, n); }
    bool enter_sequence(Zor_par* p, zor_node_rec* n) override { return enter("enter seq", p, n); }
    bool enter_star(Zor_par* p, zor_node_rec* n) override { return enter("enter star", p, n); }
    bool enter_alt(Zor_par* p, zor_node_rec* n) override { return enter("enter alt", p, n); }
    void leave_sequence(Zor_par* p, zor_node_rec* n) override { note("leave seq", p, n); }
    void leave_star(Zor_par* p, zor_node_rec* n) override { note("leave star", p, n); }
    void leave_alt(Zor_par* p, zor_node_rec* n) override { note("leave alt", p, n); }
    void alt_entry(Zor_par*, zor_node_rec* a, zor_node_rec* e) override
    {
        log.push_back(std::string("entry ") + a->name + ">" + e->name);
    }

private:
    void note(const char* what, Zor_par* p, zor_node_rec* n)
    {
        std::string text = std::string(what) + " " + (n != nullptr ? n->name : "?");
        if (p == nullptr)
            text += "-";
        else if (p->get_node() != n)
            text += std::string("=") + p->get_node()->name;
        log.push_back(text);
        if (!stop_at.empty() && text == stop_at)
            stop();
    }
    bool enter(const char* what, Zor_par* p, zor_node_rec* n)
    {
        note(what, p, n);
        return skip.count(n->name) == 0;
    }
};

// A tree of every kind:
//   a: object, y: any,
//   s: sequence of v: value, t: star of x: alternative (e: enum |
//      z: alternative (o: object | q: sequence of w: value)), k: value
//   n: enum
struct Schema {
    Nodes nodes;
    zor_node_rec* w = nodes.make("w", appl_ref_value_of_par);
    zor_node_rec* q = nodes.make("q", appl_sequence_of_par, {w});
    zor_node_rec* o = nodes.make("o", appl_ref_object_of_par);
    zor_node_rec* z = nodes.make("z", appl_alt_of_par, {o, q});
    zor_node_rec* e = nodes.make("e", appl_ref_enum_of_par);
    zor_node_rec* x = nodes.make("x", appl_alt_of_par, {e, z});
    zor_node_rec* t = nodes.make("t", appl_star_of_par, {x});
    zor_node_rec* v = nodes.make("v", appl_ref_value_of_par);
    zor_node_rec* k = nodes.make("k", appl_ref_value_of_par);
    zor_node_rec* s = nodes.make("s", appl_sequence_of_par, {v, t, k});
    zor_node_rec* a = nodes.make("a", appl_ref_object_of_par);
    zor_node_rec* y = nodes.make("y", appl_any_of_par);
    zor_node_rec* n = nodes.make("n", appl_ref_enum_of_par);
};

}  // namespace

TEST(Par_walk, BothEncodingsOfAKindMapToTheSameKind)
{
    struct Case {
        uint8_t bits;
        int16_t node_typ;
        Dbm_par_kind kind;
    };
    const Case cases[] = {
        {typ_object, appl_ref_object_of_par, Dbm_par_kind::object},
        {typ_any, appl_any_of_par, Dbm_par_kind::any},
        {typ_value, appl_ref_value_of_par, Dbm_par_kind::value},
        {typ_enum, appl_ref_enum_of_par, Dbm_par_kind::enumeration},
        {typ_seq, appl_sequence_of_par, Dbm_par_kind::sequence},
        {typ_star, appl_star_of_par, Dbm_par_kind::star},
        {typ_alt, appl_alt_of_par, Dbm_par_kind::alt},
    };
    for (const Case& c : cases) {
        Zor_par par;
        par.set_kind(c.bits);
        zor_node_rec node;
        node.typ = c.node_typ;
        EXPECT_EQ(dbm_par_kind(&par), c.kind) << int(c.bits);
        EXPECT_EQ(dbm_node_par_kind(&node), c.kind) << c.node_typ;
        EXPECT_EQ(dbm_par_kind_bits(c.kind), c.bits) << int(c.bits);
    }
    // The unused bit pattern, a node of no parameter kind and nothing at all.
    Zor_par unused;
    unused.set_kind(1);
    zor_node_rec action;
    action.typ = appl_actions_of_application;
    EXPECT_EQ(dbm_par_kind(&unused), Dbm_par_kind::none);
    EXPECT_EQ(dbm_node_par_kind(&action), Dbm_par_kind::none);
    EXPECT_EQ(dbm_par_kind(nullptr), Dbm_par_kind::none);
    EXPECT_EQ(dbm_node_par_kind(nullptr), Dbm_par_kind::none);
}

TEST(Par_walk, OnlyContainersHaveMembers)
{
    Schema sc;
    Zor_par* w = leaf(sc.w, typ_value);
    Zor_sequence* q = sequence(sc.q, {w});
    Zor_star* t = star(sc.t, {q});
    EXPECT_EQ(dbm_par_members(t), q);
    EXPECT_EQ(dbm_par_members(q), w);
    // An enumeration parameter's content is its field, not a chain.
    Zor_par* e = leaf(sc.e, typ_enum);
    e->set_enum(sc.n);
    ASSERT_NE(e->get_content(), nullptr);
    EXPECT_EQ(dbm_par_members(e), nullptr);
    EXPECT_EQ(dbm_par_members(nullptr), nullptr);
    delete e;
    delete t;
}

TEST(Par_walk, ParametersAreVisitedInOrderContainersAroundTheirMembers)
{
    Schema sc;
    Zor_sequence root;
    root.set_list(chain({leaf(sc.a, typ_object), leaf(sc.y, typ_any),
                         sequence(sc.s, {leaf(sc.v, typ_value),
                                         star(sc.t, {alt(sc.x), sequence(sc.q, {leaf(sc.w, typ_value)}),
                                                     leaf(sc.e, typ_enum)})}),
                         leaf(sc.n, typ_enum)}));
    Recorder all;
    dbm_walk_pars(root.first(), all);
    const std::vector<std::string> expected{
        "object a",  "any y",          "enter seq s", "value v",     "enter star t",
        "enter alt x", "leave alt x",  "enter seq q", "value w",     "leave seq q",
        "enum e",    "leave star t",   "leave seq s", "enum n"};
    EXPECT_EQ(all.log, expected);

    // One parameter alone leaves the ones after it out.
    Recorder one;
    dbm_walk_par(root.first()->get_next()->get_next(), one);
    EXPECT_EQ(one.log.front(), "enter seq s");
    EXPECT_EQ(one.log.back(), "leave seq s");
    EXPECT_EQ(one.log.size(), 11u);
}

// The search by node answers the first parameter of that node in the walk's
// order: containers, members deep in stars and sequences, the first of two
// elements of one node, and none for a node no parameter has.
TEST(Par_walk, FindByNodeAnswersTheFirstParameterOfTheNodeInWalkOrder)
{
    Schema sc;
    Zor_par* a = leaf(sc.a, typ_object);
    Zor_par* w1 = leaf(sc.w, typ_value);
    Zor_par* w2 = leaf(sc.w, typ_value);
    Zor_sequence* q1 = sequence(sc.q, {w1});
    Zor_sequence* q2 = sequence(sc.q, {w2});
    Zor_star* t = star(sc.t, {alt(sc.x), q1, q2});
    Zor_par* k = leaf(sc.k, typ_value);
    Zor_sequence* s = sequence(sc.s, {leaf(sc.v, typ_value), t, k});
    Zor_par* n = leaf(sc.n, typ_enum);
    Zor_sequence root;
    root.set_list(chain({a, s, n}));
    const struct {
        zor_node_rec* node;
        Zor_par* expected;
    } cases[] = {{sc.a, a}, {sc.s, s}, {sc.t, t}, {sc.q, q1}, {sc.w, w1}, {sc.k, k}, {sc.n, n}, {sc.o, nullptr}};
    for (const auto& c : cases) {
        EXPECT_EQ(dbm_find_par_of_node(root.first(), c.node), c.expected) << c.node->name;
        // Searched from a member, the parameters before it are not seen.
        EXPECT_EQ(dbm_find_par_of_node(n, c.node), c.node == sc.n ? n : nullptr) << c.node->name;
    }
    EXPECT_EQ(dbm_find_par_of_node(nullptr, sc.a), nullptr);
}

TEST(Par_walk, RefusedContainersAreNotEnteredAndStopEndsTheWalk)
{
    Schema sc;
    Zor_sequence root;
    root.set_list(chain({sequence(sc.s, {leaf(sc.v, typ_value), star(sc.t, {leaf(sc.e, typ_enum)})}),
                         leaf(sc.n, typ_enum)}));

    Recorder skipping;
    skipping.skip = {"t"};
    dbm_walk_pars(root.first(), skipping);
    EXPECT_EQ(skipping.log, (std::vector<std::string>{"enter seq s", "value v", "enter star t", "leave seq s",
                                                       "enum n"}));

    // Stopped inside a container: no leave, nothing after.
    Recorder stopping;
    stopping.stop_at = "enum e";
    dbm_walk_pars(root.first(), stopping);
    EXPECT_EQ(stopping.log, (std::vector<std::string>{"enter seq s", "value v", "enter star t", "enum e"}));

    // Stopped on entering: the members are not walked.
    Recorder at_enter;
    at_enter.stop_at = "enter seq s";
    dbm_walk_pars(root.first(), at_enter);
    EXPECT_EQ(at_enter.log, (std::vector<std::string>{"enter seq s"}));
}

TEST(Par_walk, SchemaWalkAlignsParametersWithNodesAndFollowsTheChosenAlternative)
{
    Schema sc;
    // s holds v and t but no parameter for k. The star's elements: one
    // resolved to e, one to q inside the inner alternative, one unresolved.
    Zor_sequence* s = sequence(
        sc.s, {leaf(sc.v, typ_value),
               star(sc.t, {leaf(sc.e, typ_enum), sequence(sc.q, {leaf(sc.w, typ_value)}), alt(sc.x)})});
    Recorder r;
    dbm_walk_par_node(sc.s, s, r);
    const std::vector<std::string> expected{
        "enter seq s",  "value v",         "enter star t",
        // resolved to e
        "enter alt x=e", "entry x>e",      "enum e",        "leave alt x=e",
        // resolved to q: the inner alternative on the way keeps the parameter
        "enter alt x=q", "entry x>z",      "enter alt z=q", "entry z>q",
        "enter seq q",  "value w",         "leave seq q",   "leave alt z=q", "leave alt x=q",
        // unresolved: the first entry, without a parameter
        "enter alt x",  "entry x>e",       "enum e-",       "leave alt x",
        "leave star t", "value k-",        "leave seq s"};
    EXPECT_EQ(r.log, expected);

    // Without parameters a star has no elements to walk.
    Recorder bare;
    dbm_walk_par_node(sc.t, nullptr, bare);
    EXPECT_EQ(bare.log, (std::vector<std::string>{"enter star t-", "leave star t-"}));

    // A parameter of another kind than the node's does not count as its
    // container.
    Zor_par* not_a_star = leaf(sc.v, typ_value);
    Recorder mismatch;
    dbm_walk_par_node(sc.t, not_a_star, mismatch);
    EXPECT_EQ(mismatch.log, (std::vector<std::string>{"enter star t=v", "leave star t=v"}));
    delete not_a_star;
    delete s;
}

TEST(Par_walk, SchemaParsWalkVisitsEveryNodeOnce)
{
    Schema sc;
    zor_node_rec* action = sc.nodes.make("act", appl_actions_of_application);
    sc.a->right = sc.s;  // a chain of two parameter nodes, then a stray node
    sc.s->right = action;
    Recorder r;
    dbm_walk_schema_pars(sc.a, r);
    const std::vector<std::string> expected{
        "object a-",   "enter seq s-", "value v-",    "enter star t-", "enter alt x-",  "entry x>e",
        "enum e-",     "entry x>z",    "enter alt z-", "entry z>o",    "object o-",     "entry z>q",
        "enter seq q-", "value w-",    "leave seq q-", "leave alt z-", "leave alt x-",  "leave star t-",
        "value k-",    "leave seq s-", "other act-"};
    EXPECT_EQ(r.log, expected);
}

TEST(Par_walk, FunctionTraversalGoesIntoSequencesAndStarsOnlyAsAsked)
{
    Schema sc;
    Zor_sequence root;
    root.set_list(chain({sequence(sc.s, {leaf(sc.v, typ_value), star(sc.t, {leaf(sc.e, typ_enum)})}),
                         leaf(sc.n, typ_enum)}));
    dbm_cancel_stop_traverse();
    auto names = [&](bool sequences, bool stars) {
        std::string seen;
        Dbm_par_fn_visitor visitor(
            [](Zor_par* p, void* d) { *static_cast<std::string*>(d) += p->get_node()->name; }, &seen,
            sequences, stars);
        dbm_walk_pars(root.first(), visitor);
        return seen;
    };
    EXPECT_EQ(names(true, true), "svten");
    EXPECT_EQ(names(true, false), "svtn");
    EXPECT_EQ(names(false, true), "sn");
}

// Before an execution the containers take the given bit of their members,
// inner ones first (a star's bit comes from a sequence raised just before),
// an alternative's content not looked into; after it every bit is cleared.
TEST(Par_walk, GivenBitsRiseThroughContainersAndAreClearedAfter)
{
    Schema sc;
    Zor_par* w1 = leaf(sc.w, typ_value);
    Zor_par* w2 = leaf(sc.w, typ_value);
    Zor_sequence* q1 = sequence(sc.q, {w1});
    Zor_sequence* q2 = sequence(sc.q, {w2});
    Zor_par* x = alt(sc.x);
    Zor_star* t = star(sc.t, {x, q2, q1});
    Zor_sequence* s = sequence(sc.s, {leaf(sc.v, typ_value), t, leaf(sc.k, typ_value)});
    Zor_sequence* s2 = sequence(sc.s, {leaf(sc.v, typ_value)});
    Zor_par* a = leaf(sc.a, typ_object);
    Zor_sequence root;
    root.set_list(chain({a, s, s2}));
    Zor_par::clear_given_of_list(root.first());  // new parameters carry it

    Zor_par::raise_given_of_containers(root.first());
    for (Zor_par* p : {static_cast<Zor_par*>(q1), static_cast<Zor_par*>(t), static_cast<Zor_par*>(s),
                       static_cast<Zor_par*>(s2)})
        EXPECT_FALSE(p->is_given()) << p->get_node()->name;

    w1->set_given(true);
    s->set_from_optional(true);
    Zor_par::raise_given_of_containers(root.first());
    const struct {
        Zor_par* par;
        bool given;
    } after[] = {{q1, true}, {t, true}, {s, true}, {q2, false}, {x, false}, {s2, false}, {a, false}};
    for (const auto& c : after)
        EXPECT_EQ(c.par->is_given(), c.given) << c.par->get_node()->name;
    EXPECT_FALSE(s->is_from_optional());  // raised, the content is the caller's

    Zor_par::clear_given_of_list(root.first());
    for (Zor_par* p : {w1, static_cast<Zor_par*>(q1), static_cast<Zor_par*>(t), static_cast<Zor_par*>(s)})
        EXPECT_FALSE(p->is_given()) << p->get_node()->name;
}
