// Every class of the module has exactly the optional operations that its
// node's attribute bits announce, with the module's two exceptions: the
// four angle actions that answer node events, and "group_texttogeo",
// which suppresses properties without filling them for its result. The
// probe reports what the compiler sees each class declare; the
// expectation is worked out here from the linked nodes' bits.

#include "v2s_fixture.h"

#include "v2uru_core/v2uru_classes_base.h"
#include "v2uru_core/v2uru_slot_probe.h"
#include "v2uru_schema/v2uru_nodes_objects.h"
#include "v2uru_schema/v2uru_nodes_actions_inrect.h"
#include "v2uru_schema/v2uru_nodes_actions_measure.h"
#include "v2uru_schema/v2uru_nodes_actions_text.h"

#include "dbm/dbm_defs.h"
#include "dbm/zor_node.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

constexpr auto bit = schema_slot_bit;
constexpr auto is_par_kind = schema_is_par_kind;

uint32_t expected_slots(const zor_node_rec* n) { return schema_expected_slots(v2s_whole_tree(), n); }

// What no bit announces: the node events of the four angle actions and of
// the objects that answer them; the slot "group_texttogeo" lacks.
uint32_t exception(const zor_node_rec* n)
{
    for (const zor_node_rec* angle : {&n_v2uru_angle_measure, &n_v2uru_angle_measparallel, &n_v2uru_angle_measauto,
                                      &n_v2uru_angle_isometric})
        if (n == angle)
            return bit(9);
    if (n == &n_v2uru_group_texttogeo)
        return bit(2);
    for (const zor_node_rec* o : {&n_v2uru_measure, &n_v2uru_posttext, &n_v2uru_posmeas, &n_v2uru_posball,
                                  &n_v2uru_rawval, &n_v2uru_symbol, &n_v2uru_text})
        if (n == o)
            return bit(12);
    return 0;
}

std::string slots_text(uint32_t mask) { return schema_slots_text(mask); }

class V2uru_slots : public ::testing::Test {
protected:
    void SetUp() override { v2s_register(); }
};

TEST_F(V2uru_slots, EverySlotIsPresentExactlyWithItsBit)
{
    std::set<const zor_node_rec*> probed;
    for (const auto& p : v2uru_slot_probes()) {
        EXPECT_TRUE(probed.insert(p.node).second) << v2s_path(p.node) << " probed twice";
        const uint32_t want = expected_slots(p.node) ^ exception(p.node);
        EXPECT_EQ(p.own, want) << v2s_path(p.node) << ": declares " << slots_text(p.own) << ", bits announce "
                               << slots_text(want);
    }
    for (const zor_node_rec* n : v2s_whole_tree().nodes) {
        const bool has_class = n->typ == appl_actions_of_application || is_par_kind(n->typ) ||
                               n->typ == appl_objvals_of_object || n->typ == appl_visualisation_methods_of_object ||
                               n->typ == appl_objects_of_application;
        if (has_class && n->special != nullptr) {
            EXPECT_EQ(probed.count(n), 1u) << v2s_path(n) << " is not probed";
        }
    }
    // 8 objects, 8 object values, 5 methods, 77 actions, 372 parameters.
    EXPECT_EQ(probed.size(), 8u + 8u + 5u + 77u + 372u);
}

TEST_F(V2uru_slots, ParameterClassesByKindAndTheirHooks)
{
    std::map<int, int> kinds;
    int with_hooks = 0;
    for (const auto& p : v2uru_slot_probes()) {
        if (!is_par_kind(p.node->typ))
            continue;
        ++kinds[p.node->typ];
        // Beyond get_node (and a star's state change).
        if ((p.own & ~(bit(16) | bit(21))) != 0)
            ++with_hooks;
    }
    EXPECT_EQ(kinds[appl_ref_object_of_par], 267);
    EXPECT_EQ(kinds[appl_ref_value_of_par], 45);
    EXPECT_EQ(kinds[appl_ref_enum_of_par], 23);
    EXPECT_EQ(kinds[appl_alt_of_par], 12);
    EXPECT_EQ(kinds[appl_star_of_par], 15);
    EXPECT_EQ(kinds[appl_sequence_of_par], 10);
    EXPECT_EQ(with_hooks, 126);
}

TEST_F(V2uru_slots, NamedClassesHaveTheirOperations)
{
    struct Case {
        const zor_node_rec* node;
        uint32_t has;
        uint32_t lacks;
    };
    const Case cases[] = {
        // the first property of a text supplies nothing; the same of a
        // measure and a symbol skips as a property
        {&n_v2uru_text_font, bit(16), 0x3fffu},
        {&n_v2uru_measure_font, bit(14), bit(9)},
        {&n_v2uru_symbol_font, bit(14), bit(9)},
        {&n_v2uru_symbol_height, bit(4) | bit(14), bit(3)},
        // an alternative's hooks are its node spec's
        {&n_v2uru_adjust_profile_s_ss_ssa, bit(16), bit(7) | bit(8)},
        {&n_v2uru_text_absolute_scale, bit(0) | bit(3), bit(9)},
        {&n_v2uru_group_texttogeo_sel, bit(1) | bit(2) | bit(9), 0},
        {&n_v2uru_measure_cotab, bit(1) | bit(2) | bit(7) | bit(8), 0},
        {&n_v2uru_text_mirror, bit(1) | bit(2), bit(7) | bit(8)},
        {&n_v2uru_measure_witnessben_nr, bit(16), bit(7) | bit(8)},
        // the parameters put into other modules' actions supply no hook
        {&n_v2uru_graphinst_movemirr_st_set_tex, bit(16), 0x3fffu},
    };
    for (const Case& c : cases)
        for (const auto& p : v2uru_slot_probes())
            if (p.node == c.node) {
                EXPECT_EQ(p.own & c.has, c.has) << v2s_path(c.node) << " " << slots_text(p.own);
                EXPECT_EQ(p.own & c.lacks, 0u) << v2s_path(c.node) << " " << slots_text(p.own);
            }
}

}  // namespace
