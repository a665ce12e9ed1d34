// Layer operations and groups on a small model of the basic application:
// states, locks, names, colours, moves and deletion with their journal
// lines.

#include "v3_layer_support.h"

#include "v3_fixture.h"

#include "v3_basic/v3_groups.h"
#include "v3_basic/v3_layer_dialog.h"
#include "v3_basic/v3_layers.h"

#include "v3_basickex/v3_basic_functions.h"

#include "v3_kex/v3_kex.h"

#include "v3_tables/v3_element_services.h"
#include "v3_tables/v3_journal.h"
#include "v3_tables/v3_tables.h"
#include "v3_tables/v3_walks.h"

#include "v3_base/v3_language.h"
#include "v3_base/v3_startup_flags.h"

#include "runtime/mes_print.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <pthread.h>
#include <string>
#include <vector>

namespace {

// These tests drive the layer and group operations on a small model in which top holds walls and
// walls holds doors, with in_top, in_walls and in_doors as an element on each. A test calls an
// operation, checks its return code and the changed element fields, then compares the text the
// operation added to the journal. Reading the journal through journal() also empties it, so a bare
// call drops earlier lines and an empty result proves that a refused call wrote nothing. Several
// steps set locks, states or colours directly in the records, which prepares a case without adding
// a journal line.
TEST_F(V3_layers, StatesMoveTheActiveLayerAndJournalEditLines)
{
    Mes_print_capture capture;
    EXPECT_EQ(layer_set_state(walls, v3_layer_active), 0);
    EXPECT_EQ(v3_current_layer, walls);
    EXPECT_EQ(state(walls), v3_layer_active);
    EXPECT_EQ(state(top), v3_layer_selectable);
    // Only walls gets a line, although top went from active to selectable in the same call: the
    // change of the previous active layer follows from the activation and is not journalled by
    // itself.
    EXPECT_EQ(journal(), " edit (  e" + std::to_string(walls->number) + " ,  \"walls\" , \"active\" , false  )\n");
    // The active layer refuses another state; a locked one cannot become active.
    EXPECT_EQ(layer_set_state(walls, v3_layer_inactive), 8);
    v3_layer_of(doors)->lock = 1;
    EXPECT_EQ(layer_set_state(doors, v3_layer_active), 46);
    EXPECT_EQ(state(doors), v3_layer_inactive);
    // Both refused requests, on the active layer and on the locked one, must leave no line behind.
    EXPECT_EQ(journal(), "");
    // Selectable and back to inactive hide and show the layer's elements.
    EXPECT_EQ(layer_set_state(top, v3_layer_inactive), 0);
    EXPECT_TRUE(in_top->display & v3_display_erased);
    EXPECT_EQ(layer_set_state(top, v3_layer_selectable), 0);
    EXPECT_FALSE(in_top->display & v3_display_erased);
    // The top layer has number 0, hence e0, and its name is journalled as "model".
    EXPECT_EQ(journal(), " edit (  e0 ,  \"model\" , \"inactive\" , false  )\n edit (  e0 ,  \"model\" , \"selectable\" , false  )\n");
}

TEST_F(V3_layers, SubtreeActiveMakesTheLayerActiveAndItsSublayersSelectable)
{
    // One call gives two different states: walls itself becomes active, while doors below it
    // becomes selectable. The previous active layer, top, lies outside the subtree and still steps
    // down to selectable.
    layer_set_state_subtree(walls, v3_layer_active);
    EXPECT_EQ(state(walls), v3_layer_active);
    EXPECT_EQ(state(doors), v3_layer_selectable);
    EXPECT_EQ(state(top), v3_layer_selectable);
    // The active layer takes the subtree request too.
    layer_set_state_subtree(walls, v3_layer_active);
    EXPECT_EQ(v3_current_layer, walls);
}

TEST_F(V3_layers, LocksNamesAndNewLayers)
{
    Mes_print_capture capture;
    EXPECT_EQ(layer_toggle_lock(top), 8); // the top layer is the active one here
    EXPECT_EQ(layer_toggle_lock(walls), 0);
    EXPECT_EQ(v3_layer_of(walls)->lock, 1);
    // The toggle before has locked walls, so even a free name is refused with 49. The next toggle
    // unlocks it again, which the renames below need.
    EXPECT_EQ(layer_rename(walls, "x"), 49);
    EXPECT_EQ(layer_toggle_lock(walls), 0);
    // A name in use anywhere in the tree is refused; ".top" is left out of
    // the check but kept in the name.
    EXPECT_EQ(layer_rename(walls, "doors"), 7);
    EXPECT_EQ(layer_rename(walls, "doors.top"), 7);
    EXPECT_EQ(layer_rename(walls, "outer.top"), 0);
    EXPECT_STREQ(v3_layer_of(walls)->name, "outer.top");
    // Drops the lines collected so far, so that the comparison below sees the last rename alone.
    journal();
    // A quote in a name cannot end the journal's string.
    EXPECT_EQ(layer_rename(walls, "a\" ) delete ( e0 ) \""), 0);
    // Each quote inside the name is written with a backslash before it, which keeps the whole name
    // one string when the journal is read. The line also repeats the layer's present state, here
    // inactive.
    EXPECT_EQ(journal(), " edit (  e" + std::to_string(walls->number) +
                             " ,  \"a\\\" ) delete ( e0 ) \\\"\" , \"inactive\" , false  )\n");
    // Starts as null so that the refused call can be seen to leave the caller's pointer alone.
    v3_element* made = nullptr;
    EXPECT_EQ(layer_new("doors", &made), 7);
    EXPECT_EQ(made, nullptr);
    EXPECT_EQ(journal(), "");
    ASSERT_EQ(layer_new("roof", &made), 0);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->layer, top);
    EXPECT_EQ(v3_current_layer, made);
    EXPECT_EQ(state(top), v3_layer_selectable);
    const std::string n = std::to_string(made->number);
    // A new layer is journalled in two steps: it is created as inactive, then edited to active.
    // The second line needs the number that the first one assigns.
    EXPECT_EQ(journal(), " e" + n + " =  layer_layer (  \"roof\" , \"inactive\" , false  )\n edit (  e" + n +
                             " ,  \"roof\" , \"active\" , false  )\n");
    EXPECT_FALSE(layer_name_is_unique("roof", top));
    // "model" is the name the journal writes for the top layer, yet a check that starts at top
    // still counts it as free.
    EXPECT_TRUE(layer_name_is_unique("model", top));
}

TEST_F(V3_layers, ColourGoesToInheritedElementsAndSublayersWithoutOwnColour)
{
    in_doors->colour = 5; // an own colour
    doors->colour = 0;
    EXPECT_EQ(layer_set_colour(walls, 3), 0);
    // The stored colour is the argument less one: 3 is kept as 2. An element that inherits takes
    // the negative of that, here -2, so the sign tells an inherited colour from an own one such as
    // the 5 of in_doors.
    EXPECT_EQ(walls->colour, 2);
    EXPECT_EQ(in_walls->colour, -2);
    EXPECT_EQ(in_doors->colour, 5);
    EXPECT_EQ(in_top->colour, 0);
    // walls is inactive: the walk does not reach doors, whose field stays.
    EXPECT_EQ(doors->colour, 0);
    // The line carries the argument 3, not the stored 2.
    EXPECT_EQ(journal(), " color_layer (  e" + std::to_string(walls->number) + " ,  3 )\n");

    // Selectable, the sublayer without an own colour takes it; one with
    // its own keeps it, while its inherited elements still change.
    v3_layer_of(walls)->state = v3_layer_selectable;
    // Zero makes in_doors inherit again. With walls selectable the walk now reaches doors, and
    // colour 7 arrives as -6 in both doors and in_doors.
    in_doors->colour = 0;
    EXPECT_EQ(layer_set_colour(walls, 7), 0);
    EXPECT_EQ(doors->colour, -6);
    EXPECT_EQ(in_doors->colour, -6);
    doors->colour = 4;
    in_doors->colour = -1;
    EXPECT_EQ(layer_set_colour(walls, 2), 0);
    EXPECT_EQ(doors->colour, 4);
    EXPECT_EQ(in_doors->colour, -1);
    // Colour 1 stores 0: inherited.
    EXPECT_EQ(layer_set_colour(doors, 1), 0);
    EXPECT_EQ(doors->colour, 0);
    EXPECT_EQ(in_doors->colour, 0);

    Mes_print_capture capture;
    v3_layer_of(walls)->lock = 1;
    EXPECT_EQ(layer_set_colour(walls, 9), 49);
    // Still the value stored by the last accepted call on walls, colour 2 less one. The locked
    // layer refused colour 9.
    EXPECT_EQ(walls->colour, 1);
}

TEST_F(V3_layers, MovesRefuseTheirOwnSubtreeAndJournalTheirLines)
{
    Mes_print_capture capture;
    // doors lies inside walls, so this move would close the tree into a ring. It is refused before
    // any link changes.
    EXPECT_EQ(layer_move_sublayer(walls, doors), 3);
    EXPECT_EQ(doors->layer, walls);
    // Moving a layer onto itself counts as success but does nothing, and so writes no line.
    EXPECT_EQ(layer_move_sublayer(walls, walls), 0);
    EXPECT_EQ(journal(), "");
    walls->colour = 4;
    EXPECT_EQ(layer_move_sublayer(doors, top), 0);
    EXPECT_EQ(doors->layer, top);
    const std::string w = std::to_string(walls->number);
    const std::string d = std::to_string(doors->number);
    EXPECT_EQ(journal(), " move_sublayer_to_layer (  e" + d + " ,  e0  )\n");

    // A colour of 0 counts as inherited, so in_top takes the colour of its new layer: 4 on walls
    // becomes -4 on the element.
    in_top->colour = 0;
    EXPECT_EQ(layer_move_set({in_top, in_doors}, walls), 0);
    EXPECT_EQ(in_top->layer, walls);
    EXPECT_EQ(in_top->colour, -4);
    EXPECT_EQ(journal(), " move_set_to_layer ( {  e" + std::to_string(in_top->number) + "  e" +
                             std::to_string(in_doors->number) + "  }  ,  e" + w + "  )\n");
    // The lock works both ways: a locked layer takes no elements in, and it cannot be moved
    // itself.
    v3_layer_of(doors)->lock = 1;
    EXPECT_EQ(layer_move_set({in_top}, doors), 49);
    EXPECT_EQ(in_top->layer, walls);
    EXPECT_EQ(layer_move_sublayer(doors, walls), 49);
}

TEST_F(V3_layers, DeleteEmptyMovesUpOrWithContents)
{
    Mes_print_capture capture;
    EXPECT_EQ(layer_delete(top), 9);
    // A layer with contents asks; in batch nothing is answered: cancelled.
    EXPECT_EQ(layer_delete(walls), 0);
    // The cancelled call returned 0 just like a completed one, so only the deleted mark tells the
    // two apart.
    EXPECT_FALSE(v3_is_deleted(walls));
    EXPECT_EQ(journal(), "");

    EXPECT_EQ(layer_delete(walls, V3_layer_delete::move_up), 0);
    EXPECT_TRUE(v3_is_deleted(walls));
    EXPECT_TRUE(v3_is_deleted(doors));
    EXPECT_EQ(in_walls->layer, top);
    // in_doors sat two levels down, but its layer goes too, so it lands on top and not on walls.
    EXPECT_EQ(in_doors->layer, top);
    EXPECT_FALSE(v3_is_deleted(in_doors));
    EXPECT_EQ(journal(), " delete (  e" + std::to_string(walls->number) + " , \"move_up\" )\n");

    v3_element* empty = v3_fixture_layer(top, "empty");
    journal();
    EXPECT_EQ(layer_delete(empty), 0);
    EXPECT_TRUE(v3_is_deleted(empty));
    EXPECT_EQ(journal(), " delete (  e" + std::to_string(empty->number) + " )\n");
}

TEST_F(V3_layers, DeletingTheActiveLayerActivatesItsNearestUsableAncestor)
{
    v3_element* group = v3_fixture_group(top, {in_doors}); // depends on in_doors
    ASSERT_EQ(layer_set_state(doors, v3_layer_active), 0);
    // walls is the parent of doors, and its lock makes it unusable as the next active layer. The
    // search passes over it and ends at top.
    v3_layer_of(walls)->lock = 1;
    journal();
    EXPECT_EQ(layer_delete(doors, V3_layer_delete::with_contents), 0);
    EXPECT_TRUE(v3_is_deleted(doors));
    EXPECT_TRUE(v3_is_deleted(in_doors));
    // The group lies on top, outside the deleted layer, and goes only because its member in_doors
    // went.
    EXPECT_TRUE(v3_is_deleted(group));
    EXPECT_FALSE(v3_is_deleted(in_walls));
    EXPECT_EQ(v3_current_layer, top);
    EXPECT_EQ(state(top), v3_layer_active);
    // A single line stands for the whole operation: neither the lost group nor the activation of
    // top is written.
    EXPECT_EQ(journal(), " delete (  e" + std::to_string(doors->number) + " )\n");
}

TEST_F(V3_layers, StepLinesPrecedeTheLinesUnlessSwitchedOff)
{
    v3_flags().no_wait = false;
    layer_set_colour(walls, 2);
    EXPECT_EQ(journal(), " if one_step then one_step = wait() end\n color_layer (  e" +
                             std::to_string(walls->number) + " ,  2 )\n");
}

TEST_F(V3_layers, ListingIndentsByDepthAndMarksDeepRows)
{
    const std::string long_name(76, 'n');
    struct Case {
        const char* name;
        int depth;
        std::string cell;
    } cases[] = {
        {"a", 0, "a"},
        {"b", 2, "      b"},
        {long_name.c_str(), 2, ">  2:" + long_name.substr(0, 74)},
        {"abcdefghij", 22, std::string(63, ' ') + "> 22:abcdefghij"},
        {"abcdefghij", 21, std::string(63, ' ') + "abcdefghij"},
    };
    // Each level indents by three spaces, so depth 21 gives 63, the widest indent. Depth 22 keeps
    // those 63 and adds a mark with the depth. The 76-character name at depth 2 would need 82
    // places, so the mark replaces its indent and the name is cut to 74, which makes 79 in all.
    for (const Case& c : cases)
        EXPECT_EQ(layer_list_name_cell(c.name, c.depth), c.cell) << c.name << " " << c.depth;
    // Makes a layer and deletes it at once, to show that the listing leaves out deleted layers.
    layer_delete(v3_fixture_layer(top, "gone"));
    EXPECT_EQ(layer_listing(top), (std::vector<std::string>{"model", "   walls", "      doors"}));
}

// Runs `f` on a thread of a small stack: a walk that recursed once for
// each level of the deep trees below would run off it.
template <typename F>
void on_small_stack(F f)
{
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_attr_init(&attributes), 0);
    // 256 KiB shared by 20000 levels leaves about 13 bytes for each, less than a stack frame
    // takes.
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, 256 * 1024), 0);
    pthread_t thread;
    ASSERT_EQ(pthread_create(
                  &thread, &attributes,
                  [](void* work) -> void* {
                      (*static_cast<F*>(work))();
                      return nullptr;
                  },
                  &f),
              0);
    pthread_attr_destroy(&attributes);
    // The thread works on this function's own `f` through a pointer, and callers read the captured
    // results afterwards. Both need the join before the return.
    ASSERT_EQ(pthread_join(thread, nullptr), 0);
}

TEST_F(V3_layers, DeepLayerTreesAndDependantChainsKeepToASmallStack)
{
    constexpr int depth = 20000;
    v3_element* deepest = doors;
    for (int i = 0; i < depth; ++i)
        deepest = v3_fixture_layer(deepest, ("deep" + std::to_string(i)).c_str());
    // Each group has the one before it as its member, so deleting the first must pass along 20000
    // dependants in turn.
    std::vector<v3_element*> chain{v3_fixture_group(deepest, {})};
    for (int i = 0; i < depth; ++i)
        chain.push_back(v3_fixture_group(deepest, {chain.back()}));
    std::vector<std::string> listing;
    // Both start at the opposite of the expected answer, so a callback that never ran would fail
    // the checks.
    bool unique = false, taken = true;
    std::size_t rows = 0;
    on_small_stack([&] {
        listing = layer_listing(top);
        unique = layer_name_is_unique("nowhere", top);
        taken = layer_name_is_unique(("deep" + std::to_string(depth - 1)).c_str(), top);
        rows = V3_layer_dialog().rows().size();
        layer_set_state_subtree(walls, v3_layer_inactive);
    });
    ASSERT_EQ(listing.size(), std::size_t(depth) + 3);
    EXPECT_EQ(listing[2], "      doors");
    // doors has depth 2 and "deep0" depth 3, so the last layer, number 19999, has depth 20002. The
    // three extra rows in the sizes are model, walls and doors.
    EXPECT_EQ(listing.back(), layer_list_name_cell(("deep" + std::to_string(depth - 1)).c_str(), depth + 2));
    EXPECT_TRUE(unique);
    EXPECT_FALSE(taken);
    EXPECT_EQ(rows, std::size_t(depth) + 3);
    EXPECT_EQ(state(deepest), v3_layer_inactive);

    Mes_print_capture capture;
    on_small_stack([&] { EXPECT_EQ(layer_delete(walls, V3_layer_delete::with_contents), 0); });
    EXPECT_TRUE(v3_is_deleted(deepest));
    EXPECT_TRUE(v3_is_deleted(chain.front()));
    EXPECT_TRUE(v3_is_deleted(chain.back()));

    // Deleted with its contents moved up: each level's go to the top.
    v3_element* branch = v3_fixture_layer(top, "branch");
    v3_element* low = branch;
    for (int i = 0; i < depth; ++i)
        low = v3_fixture_layer(low, ("low" + std::to_string(i)).c_str());
    v3_element* kept = v3_fixture_group(low, {});
    on_small_stack([&] { EXPECT_EQ(layer_delete(branch, V3_layer_delete::move_up), 0); });
    EXPECT_TRUE(v3_is_deleted(low));
    EXPECT_FALSE(v3_is_deleted(kept));
    EXPECT_EQ(kept->layer, top);
}

TEST_F(V3_layers, GroupsMergeWithoutDoublesAndCutTheirNames)
{
    Mes_print_capture capture;
    V3_selection selection;
    group_merge_lists(selection, {in_top, in_walls}, false);
    EXPECT_EQ(selection, (V3_selection{in_top, in_walls}));
    // in_top is already in the selection: it keeps its place, is not added again and is reported
    // with error text 21. The new in_doors goes to the end.
    group_merge_lists(selection, {in_doors, in_top}, true);
    EXPECT_EQ(selection, (V3_selection{in_top, in_walls, in_doors}));
    EXPECT_NE(capture.text().find(v3_error_text(21)), std::string::npos) << capture.text();
    group_remove_element(selection, in_walls);
    EXPECT_EQ(selection, (V3_selection{in_top, in_doors}));
    EXPECT_EQ(in_walls->display & (v3_display_erased | v3_display_highlighted), 0);

    v3_element* g = group_create_element(std::string(40, 'g'), selection);
    ASSERT_NE(g, nullptr);
    ASSERT_NE(g->name, nullptr);
    // Of the 40 characters given, 31 are kept.
    EXPECT_EQ(std::string(g->name->text), std::string(31, 'g'));
    EXPECT_EQ(g->layer, v3_current_layer);
    EXPECT_EQ(group_members(g), selection);
    v3_element* unnamed = group_create_element("", {in_walls});
    ASSERT_NE(unnamed, nullptr);
    EXPECT_EQ(unnamed->name, nullptr);
    EXPECT_EQ(group_collect_groups(), (V3_selection{g, unnamed}));
}

TEST_F(V3_layers, EditingAGroupKeepsItsNumberAndJournalsOneRedefinition)
{
    v3_element* g = group_create_element("doors and walls", {in_doors, in_walls});
    ASSERT_NE(g, nullptr);
    const int32_t number = g->number;
    journal();
    ASSERT_TRUE(group_edit_members(g, {in_top}, nullptr));
    EXPECT_EQ(g->number, number);
    EXPECT_STREQ(g->name->text, "doors and walls");
    EXPECT_EQ(group_members(g), (V3_selection{in_top}));
    const std::string text = journal();
    // The edit journals a newly created group and then redefines the old number with it. The
    // creation must come first, because the redefinition refers to the new element.
    const std::size_t creation = text.find(" =  group_group ( ");
    const std::size_t redefinition = text.find(" redefine (  e" + std::to_string(number) + " ,  e");
    EXPECT_NE(creation, std::string::npos) << text;
    EXPECT_NE(redefinition, std::string::npos) << text;
    EXPECT_LT(creation, redefinition) << text;
    EXPECT_EQ(text.find(" redefine (", redefinition + 1), std::string::npos) << text;
    const std::string name = "entrance";
    ASSERT_TRUE(group_edit_members(g, {in_walls}, &name));
    EXPECT_STREQ(g->name->text, "entrance");
    // The element made for the redefinition does not stay behind as a second group.
    EXPECT_EQ(group_collect_groups(), (V3_selection{g}));
}

} // namespace
