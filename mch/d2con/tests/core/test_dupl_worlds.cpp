// The worlds of a duplicated selection: the order in which copied worlds
// are placed, the world with the largest family, the worlds a selection
// needs, and every world of the model for a selection of a large part of
// it.

#include "point_fixture.h"

#include "d2con_core/s_create.h"
#include "d2con_core/s_dupl_tool.h"
#include "d2con_core/s_dupl_worlds.h"
#include "d2con_core/s_shortcuts.h"
#include "d2con_schema/d2con_nodes_actions_world.h"

#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"

#include "dbm/zor_basket.h"
#include "dbm/zor_group.h"
#include "dbm/zor_object.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

Zor_object* relative_world(Zor_object* base, double x, double y)
{
    Zor_object* at = d23bs_create_object(&n_d23bs_wcoord, nullptr, 0, x, y, 0, false, false, true);
    return d2con_create_with_2par(&n_d2con_world_relative, nullptr, 0, &n_d2con_world_relative_w, base,
                                  &n_d2con_world_relative_pos, at, false, false, true);
}

// w1 a root world; w2 relative to w1 and w3 relative to w2; u a root world
// of its own.
struct Worlds {
    Worlds()
    {
        obj_register();
        w1 = d2con_create_world_firstrota_at(10, 0, 0, 0, 1);
        w2 = relative_world(w1, 1, 0);
        w3 = relative_world(w2, 0, 1);
        u = d2con_create_world_firstrota_at(0, 5, 0, 0, 1);
    }
    Zor_object* w1;
    Zor_object* w2;
    Zor_object* w3;
    Zor_object* u;
};

std::vector<Zor_object*> sorted(std::vector<Zor_object*> worlds)
{
    dupl3_sort_worlds(worlds);
    return worlds;
}

}  // namespace

TEST(D2conDuplWorlds, EachWorldIsPlacedBeforeTheWorldsItIsDefinedRelativeTo)
{
    const Worlds w;
    ASSERT_NE(w.w3, nullptr);
    EXPECT_EQ(dupl3_reference_of(w.w3), w.w2);
    EXPECT_EQ(dupl3_reference_of(w.w2), w.w1);
    // Whatever the order given, the chain comes out w3, w2, w1; the root
    // worlds, tied to no world of the list, keep their order between them.
    struct Case {
        std::vector<Zor_object*> given;
        std::vector<Zor_object*> placed;
    };
    const Case cases[] = {
        {{w.w1, w.u, w.w3, w.w2}, {w.w3, w.w2, w.w1, w.u}},
        {{w.u, w.w2, w.w1, w.w3}, {w.w3, w.w2, w.u, w.w1}},
        {{w.w1, w.w2, w.w3}, {w.w3, w.w2, w.w1}},
        // w2's reference is not in the list: nothing orders it against u.
        {{w.u, w.w2, w.w3}, {w.w3, w.u, w.w2}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sorted(c.given), c.placed);
    // What is not a world is left out.
    EXPECT_EQ(sorted({obj_origin(), w.w2, w.w3}), (std::vector<Zor_object*>{w.w3, w.w2}));
}

TEST(D2conDuplWorlds, TheReferenceWorldHasTheLargestFamilyAndTheFirstOfEqualOnes)
{
    obj_register();
    Zor_object* a = d2con_create_world_firstrota_at(1, 0, 0, 0, 1);
    Zor_object* b = d2con_create_world_firstrota_at(2, 0, 0, 0, 1);
    EXPECT_EQ(dupl3_reference_world({a, b}), a);
    EXPECT_EQ(dupl3_reference_world({b, a}), b);
    d2con_create_point_relative(d2con_get_world_origin(b), 1, 1, false);
    EXPECT_EQ(dupl3_reference_world({a, b}), b);
    EXPECT_EQ(dupl3_reference_world({}), nullptr);
}

TEST(D2conDuplWorlds, ASelectionNeedsTheWorldsItIsPlacedInAndTheirReferences)
{
    const Worlds w;
    Zor_object* in_w3 = d2con_create_point_relative(d2con_get_world_origin(w.w3), 1, 1, false);
    ASSERT_NE(in_w3, nullptr);
    EXPECT_EQ(dupl3_world_of_object(in_w3), w.w3);
    std::vector<Zor_object*> needed = dupl3_needed_worlds({in_w3});
    std::erase(needed, d2con_get_first_world());
    std::sort(needed.begin(), needed.end());
    std::vector<Zor_object*> chain{w.w1, w.w2, w.w3};
    std::sort(chain.begin(), chain.end());
    EXPECT_EQ(needed, chain);
    // A point of the first world needs no world of its own.
    Zor_object* plain = d2con_create_point_relative(obj_origin(), 1, 1, false);
    needed = dupl3_needed_worlds({plain});
    std::erase(needed, d2con_get_first_world());
    EXPECT_TRUE(needed.empty());
}

// A selection of more than 0.3 of the model's selectable objects takes
// every world of the model along; a smaller one only those it needs. The
// model's first world is never among them.
TEST(D2conDuplWorlds, ALargeSelectionNeedsEveryWorld)
{
    const Worlds w;
    std::string folder = (std::filesystem::temp_directory_path() / "dupl_worlds_test.XXXXXX").string();
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    ::setenv("TMPDIR", folder.c_str(), 1);
    Zor_object* in_w3 = d2con_create_point_relative(d2con_get_world_origin(w.w3), 1, 1, false);
    std::vector<Zor_object*> points;
    for (int i = 0; i < 20; ++i)
        points.push_back(d2con_create_point_relative(obj_origin(), i, 0, false));

    Zor_group_rec small;
    small.store_object(in_w3, false);
    zor_boolean ok = true;
    {
        duplication_tool tool(small, true, false, ok);
        ASSERT_TRUE(ok);
        EXPECT_FALSE(tool.large());
        std::vector<Zor_object*> needed = tool.needed_worlds();
        std::sort(needed.begin(), needed.end());
        std::vector<Zor_object*> chain{w.w1, w.w2, w.w3};
        std::sort(chain.begin(), chain.end());
        EXPECT_EQ(needed, chain);
    }
    Zor_group_rec large;
    large.store_object(in_w3, false);
    for (Zor_object* p : points)
        large.store_object(p, false);
    {
        duplication_tool tool(large, true, false, ok);
        ASSERT_TRUE(ok);
        EXPECT_TRUE(tool.large());
        const std::vector<Zor_object*>& needed = tool.needed_worlds();
        EXPECT_NE(std::find(needed.begin(), needed.end(), w.u), needed.end());
        EXPECT_EQ(std::find(needed.begin(), needed.end(), d2con_get_first_world()), needed.end());
        EXPECT_EQ(needed.size(), 4u);
    }
    ::unsetenv("TMPDIR");
    std::filesystem::remove_all(folder);
}
