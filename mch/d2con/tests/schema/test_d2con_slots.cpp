// Every class of the module has exactly the optional operations that its
// node's attribute bits announce: the probe reports what the compiler sees
// each class declare, and the expectation is worked out here from the
// linked nodes' bits and places in the tree.

#include "d2c_fixture.h"

#include "d2con_core/d2con_classes_base.h"
#include "d2con_core/d2con_slot_probe.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_actions_compatibility.h"
#include "d2con_schema/d2con_nodes_actions_contour.h"
#include "d2con_schema/d2con_nodes_actions_corner.h"
#include "d2con_schema/d2con_nodes_actions_line.h"
#include "d2con_schema/d2con_nodes_actions_multi.h"
#include "d2con_schema/d2con_nodes_actions_other.h"

#include "dbm/dbm_defs.h"
#include "dbm/zor_node.h"
#include "dbm/zor_par.h"

#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace {

constexpr auto bit = schema_slot_bit;
constexpr auto is_par_kind = schema_is_par_kind;

uint32_t expected_slots(const zor_node_rec* n) { return schema_expected_slots(d2c_whole_tree(), n); }

// multi_purpose (slot 9 of an action, 12 of an object) is announced by no
// bit: the probe reports it, the bits cannot decide it.
uint32_t unannounced(const zor_node_rec* n)
{
    if (n->typ == appl_actions_of_application)
        return bit(9);
    if (n->typ == appl_objects_of_application)
        return bit(12);
    return 0;
}

std::string slots_text(uint32_t mask) { return schema_slots_text(mask); }

class D2con_slots : public ::testing::Test {
protected:
    void SetUp() override { d2c_register(); }
};

TEST_F(D2con_slots, EverySlotIsPresentExactlyWithItsBit)
{
    std::set<const zor_node_rec*> probed;
    for (const auto& p : d2con_slot_probes()) {
        EXPECT_TRUE(probed.insert(p.node).second) << d2c_path(p.node) << " probed twice";
        EXPECT_EQ(p.own & ~unannounced(p.node), expected_slots(p.node))
            << d2c_path(p.node) << ": declares " << slots_text(p.own) << ", bits announce "
            << slots_text(expected_slots(p.node));
    }
    // Every node of the module whose class has a dispatch table is probed.
    for (const zor_node_rec* n : d2c_whole_tree().nodes) {
        const bool has_class = n->typ == appl_actions_of_application || is_par_kind(n->typ) ||
                               n->typ == appl_objvals_of_object || n->typ == appl_visualisation_methods_of_object ||
                               n->typ == appl_objects_of_application;
        if (has_class && n->special != nullptr) {
            EXPECT_EQ(probed.count(n), 1u) << d2c_path(n) << " is not probed";
        }
    }
    EXPECT_EQ(probed.size(), 15u + 15u + 15u + 214u + 960u);
}

// How many classes of each kind declare a slot: the counts of the
// module's operations by slot.
TEST_F(D2con_slots, SlotCountsOfTheModule)
{
    std::map<std::string, int> count;
    for (const auto& p : d2con_slot_probes()) {
        const int typ = p.node->typ;
        const std::string kind = typ == appl_actions_of_application ? "action"
                                 : is_par_kind(typ)                 ? "par"
                                 : typ == appl_objects_of_application ? "object"
                                 : typ == appl_objvals_of_object      ? "objval"
                                                                      : "vis";
        for (int i = 0; i < 22; ++i)
            if (p.own & bit(i))
                ++count[kind + " " + std::to_string(i)];
    }
    struct Case {
        const char* slot;
        int classes;
    };
    const Case cases[] = {
        {"action 0", 214}, {"action 1", 5},   {"action 2", 5},   {"action 7", 36}, {"action 8", 27},
        {"par 0", 12},     {"par 1", 32},     {"par 2", 32},     {"par 3", 34},    {"par 5", 9},
        {"par 9", 25},     {"par 10", 4},     {"par 12", 4},     {"par 13", 4},    {"par 14", 3},
        {"par 16", 960},   {"par 21", 24},    {"object 0", 15},  {"object 1", 10}, {"object 2", 8},
        {"object 11", 8},  {"objval 0", 1},   {"vis 0", 15},     {"vis 3", 15},    {"vis 4", 14},
        {"vis 6", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(count[c.slot], c.classes) << c.slot;
    // Pre- and post-actions outside property lists: object, value and
    // enumeration parameters, stars and sequences; alternatives take theirs
    // through the node spec.
    EXPECT_EQ(count["par 7"], 69 + 26 + 2 + 4);
    EXPECT_EQ(count["par 8"], 90 + 19 + 10 + 3);
}

TEST_F(D2con_slots, NamedClassesHaveTheirOperations)
{
    struct Case {
        const zor_node_rec* node;
        uint32_t has;
        uint32_t lacks;
    };
    const Case cases[] = {
        // a property's skip is the property slot, not the parameter's
        {&n_d2con_line_end, bit(14), bit(9)},
        {&n_d2con_ellips_axes, bit(14), bit(9)},
        {&n_d2con_line_spec, bit(12), bit(7)},
        // an alternative's pre-action is its node spec's; its skip is the class's
        {&n_d2con_line_chamfer_p2, 0, bit(7)},
        {&n_d2con_line_fase_p2, bit(9), bit(7)},
        // initialisation of a value parameter, not of an object parameter
        {&n_d2con_world_first_s, bit(5), bit(3)},
        // stars have their own state change whatever their bits
        {&n_d2con_contour_onconstruc_coc, bit(21) | bit(8), 0},
        // the parameters hung into the other module's nodes have only get_node
        {&n_d2con_iterate_setl_co, bit(16), ~bit(16)},
        // the world's object value is the one with a state change
        {&n_d2con_world_geo, bit(0), 0},
        {&n_d2con_point_geo, 0, bit(0)},
        // the graphic instance does not pick itself
        {&n_d2con_graphinst_normal, bit(0), bit(4) | bit(5)},
        {&n_d2con_point_normal, bit(4) | bit(5), bit(6)},
        // transformation and globals take no state change
        {&n_d2con_transformation, bit(0), bit(1)},
        {&n_d2con_point, bit(0) | bit(1), bit(2)},
        {&n_d2con_line_pointpointend, bit(0) | bit(1) | bit(2), 0},
    };
    std::map<const zor_node_rec*, uint32_t> own;
    for (const auto& p : d2con_slot_probes())
        own[p.node] = p.own;
    for (const auto& c : cases) {
        ASSERT_EQ(own.count(c.node), 1u) << d2c_path(c.node);
        EXPECT_EQ(own[c.node] & c.has, c.has) << d2c_path(c.node) << " " << slots_text(own[c.node]);
        EXPECT_EQ(own[c.node] & c.lacks, 0u) << d2c_path(c.node) << " " << slots_text(own[c.node]);
    }
}

// Alternatives, stars and sequences are made on the module's own bases;
// every such node's factory makes one.
TEST_F(D2con_slots, AlternativesStarsAndSequencesStandOnTheModulesBases)
{
    std::map<int, int> made;
    for (const zor_node_rec* n : d2c_whole_tree().nodes) {
        if (n->typ != appl_alt_of_par && n->typ != appl_star_of_par && n->typ != appl_sequence_of_par)
            continue;
        ASSERT_NE(dbm_par_spec(n), nullptr) << d2c_path(n);
        std::unique_ptr<Zor_par> p(dbm_par_spec(n)->make_inst(const_cast<zor_node_rec*>(n)));
        const bool on_base = n->typ == appl_alt_of_par    ? dynamic_cast<D2con_alt*>(p.get()) != nullptr
                             : n->typ == appl_star_of_par ? dynamic_cast<D2con_star*>(p.get()) != nullptr
                                                          : dynamic_cast<D2con_sequence*>(p.get()) != nullptr;
        EXPECT_TRUE(on_base) << d2c_path(n) << " is a " << d2c_class_of(p.get());
        ++made[n->typ];
    }
    EXPECT_EQ(made[appl_alt_of_par], 49);
    EXPECT_EQ(made[appl_star_of_par], 24);
    EXPECT_EQ(made[appl_sequence_of_par], 8);
}

}  // namespace
