// Which event a node is: by name, and the answer kept for the node asked
// last never answers for another node, nor for the node once its name is
// another.

#include "v2uru_values/s_event_names.h"

#include "dbm/zor_node.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {
constexpr const char* events[] = {"group_copy", "group_copymirror", "val"};
}

TEST(V2uru_event_names, ANodeIsTheEventOfItsName)
{
    struct Case {
        const char* name;
        int32_t number;
        int32_t which;
    };
    const Case cases[] = {
        {"group_copy", 0, 0},      {"group_copymirror", 0, 1}, {"val", 0, 2},  {"va", 0, 3},
        {"group_copy_", 0, 3},     {"", 0, 3},                 {nullptr, 0, 3}, {"val", 7, 2},
        {"group_copymirror", 7, 1}, {"make_consistent", 7, 3},
    };
    V2uru_event_memo memo;
    for (const Case& c : cases) {
        zor_node_rec node{c.name};
        node.number = c.number;
        SCOPED_TRACE(c.name != nullptr ? c.name : "(no name)");
        EXPECT_EQ(v2uru_event_of(&node, events, memo), c.which);
        EXPECT_EQ(v2uru_event_of(&node, events, memo), c.which) << "asked again";
    }
    EXPECT_EQ(v2uru_event_of(nullptr, events, memo), 3);
}

TEST(V2uru_event_names, TheKeptAnswerIsForTheSameNodeOnly)
{
    V2uru_event_memo memo;
    zor_node_rec copy{"group_copy"}, other{"make_consistent"};
    copy.number = other.number = 5;
    EXPECT_EQ(v2uru_event_of(&copy, events, memo), 0);
    EXPECT_EQ(v2uru_event_of(&other, events, memo), 3) << "the same number at another address";
    EXPECT_EQ(v2uru_event_of(&copy, events, memo), 0);
    copy.name = "val";
    EXPECT_EQ(v2uru_event_of(&copy, events, memo), 2) << "another name at the same address";
    copy.number = 6;
    copy.name = "group_copymirror";
    EXPECT_EQ(v2uru_event_of(&copy, events, memo), 1);
    // A node without a number is compared by its text: the same address and
    // pointer, another text.
    char name[] = "val";
    zor_node_rec unnumbered{name};
    EXPECT_EQ(v2uru_event_of(&unnumbered, events, memo), 2);
    name[0] = 'w';
    EXPECT_EQ(v2uru_event_of(&unnumbered, events, memo), 3);
    // The same node asked of another table.
    constexpr const char* others[] = {"val", "group_copy"};
    zor_node_rec val{"val"};
    val.number = 9;
    EXPECT_EQ(v2uru_event_of(&val, events, memo), 2);
    EXPECT_EQ(v2uru_event_of(&val, others, memo), 0);
}

// A kept answer holds only while no node's name was let go: a renamed
// node's new name may be given the old name's place.
TEST(V2uru_event_names, ANameLetGoForgetsTheKeptAnswer)
{
    V2uru_event_memo memo;
    char name[] = "val";
    zor_node_rec node{name};
    node.number = 7;
    EXPECT_EQ(v2uru_event_of(&node, events, memo), 2);
    std::strcpy(name, "zzz");  // the new name where the old one was
    zor_node_rec other{nullptr};
    dbm_rename_node(&other, "renamed");
    dbm_rename_node(&other, nullptr);
    EXPECT_EQ(v2uru_event_of(&node, events, memo), 3);
}
