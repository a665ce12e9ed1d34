// Parameters name their node by a slot of one table, packed beside their
// content: the node and the content stay apart, a slot follows its node and
// nothing else, and slots of nodes that went are used again.

#include "dbm/dbm_node_slots.h"
#include "dbm/zor_node.h"
#include "dbm/zor_par.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <optional>

namespace {

// A parameter whose content is an enumeration field (a node), so that the
// test can store any node without a value to own.
std::unique_ptr<Zor_par> enum_par()
{
    auto p = std::make_unique<Zor_par>();
    p->set_kind(typ_enum);
    return p;
}

TEST(Dbm_node_slots, NodeAndContentOfEveryKindOfParameterStayApart)
{
    zor_node_rec first{};
    zor_node_rec second{};
    zor_node_rec field{};
    struct Case {
        const char* kind;
        std::unique_ptr<Zor_par> par;
    };
    Case cases[] = {
        {"enumeration", enum_par()},
        {"object", std::make_unique<Zor_object_par>()},
        {"sequence", std::make_unique<Zor_sequence>()},
        {"star", std::make_unique<Zor_star>()},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Zor_par& p = *c.par;
        EXPECT_EQ(p.get_node(), nullptr);
        p.set_node(&first);
        EXPECT_EQ(p.get_node(), &first);
        EXPECT_EQ(p.get_content(), nullptr);
        if (p.kind() == typ_enum) {
            p.set_enum(&field);
            EXPECT_EQ(p.get_enum(), &field);
            p.set_node(&second);
            EXPECT_EQ(p.get_enum(), &field);
            EXPECT_EQ(p.get_node(), &second);
            p.set_content(nullptr);
            EXPECT_EQ(p.get_node(), &second);
        }
        const uint8_t flags = p.get_flags();
        p.set_node(nullptr);
        EXPECT_EQ(p.get_node(), nullptr);
        EXPECT_EQ(p.get_flags(), flags);
    }
    dbm_release_node_slot(&first);
    dbm_release_node_slot(&second);
}

TEST(Dbm_node_slots, AFreedNodeGivesItsSlotBackAndOthersKeepTheirs)
{
    zor_node_rec* kept = dbm_new_node();
    auto of_kept = enum_par();
    of_kept->set_node(kept);
    const std::size_t before = dbm_node_slots_in_use();

    for (int round = 0; round < 3; ++round) {
        zor_node_rec* passing = dbm_new_node();
        auto of_passing = enum_par();
        of_passing->set_node(passing);
        EXPECT_EQ(of_passing->get_node(), passing);
        EXPECT_EQ(dbm_node_slots_in_use(), before + 1);
        of_passing.reset();
        dbm_free_node(passing);
        EXPECT_EQ(dbm_node_slots_in_use(), before);
    }
    EXPECT_EQ(of_kept->get_node(), kept);
    of_kept.reset();
    dbm_free_node(kept);
    EXPECT_EQ(dbm_node_slots_in_use(), before - 1);
}

TEST(Dbm_node_slots, ANodeMadeWhereAnotherWentTakesItsSlotAndACopyTakesItsOwn)
{
    // Nodes that go without dbm_free_node (a test's, a container's) leave
    // their slot behind; the next node at that address takes it again.
    alignas(zor_node_rec) unsigned char place[sizeof(zor_node_rec)];
    auto* one = new (place) zor_node_rec{};
    auto p = enum_par();
    p->set_node(one);
    const std::size_t in_use = dbm_node_slots_in_use();
    one->~zor_node_rec();
    auto* again = new (place) zor_node_rec{};
    p->set_node(again);
    EXPECT_EQ(p->get_node(), again);
    EXPECT_EQ(dbm_node_slots_in_use(), in_use);

    // A copy carries the original's slot field along, but is a node of its
    // own: each parameter keeps the node it was given.
    zor_node_rec copy = *again;
    auto q = enum_par();
    q->set_node(&copy);
    EXPECT_EQ(q->get_node(), &copy);
    EXPECT_EQ(p->get_node(), again);
    EXPECT_EQ(dbm_node_slots_in_use(), in_use + 1);

    dbm_release_node_slot(&copy);
    dbm_release_node_slot(again);
    EXPECT_EQ(dbm_node_slots_in_use(), in_use - 1);
    again->~zor_node_rec();
}

}  // namespace
