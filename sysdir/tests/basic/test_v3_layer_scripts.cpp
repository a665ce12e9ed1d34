// The basic application's functions of the interpreter over a small
// model: the layer functions that replay a journal's layer lines, and
// layers and groups created, edited and deleted from programs.

#include "v3_layer_support.h"

#include "v3_basic/v3_groups.h"
#include "v3_basic/v3_layers.h"

#include "v3_tables/v3_tables.h"
#include "v3_tables/v3_walks.h"

#include "v3_base/v3_language.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each journal() call returns what was written since the call before it, so a bare call drops
// earlier lines and the next comparison sees one operation alone.
TEST_F(V3_layer_functions, ColorLayerAndMovesReplayTheOperations)
{
    EXPECT_EQ(run("color_layer(walls, 3)").status, 0);
    // The program's colour 3 is stored as 2 on the layer, and the element inside it gets the
    // negative, -2.
    EXPECT_EQ(walls->colour, 2);
    EXPECT_EQ(in_walls->colour, -2);
    // Other arguments are ignored without a report.
    const Outcome ignored = run("color_layer(in_top, 3)\ncolor_layer(walls)");
    // in_top is an element and no layer, and the second call has no colour. Both end with status 0
    // and no output, unlike the move functions, which report wrong arguments.
    EXPECT_EQ(ignored.status, 0);
    EXPECT_EQ(ignored.output, "");
    EXPECT_EQ(in_top->colour, 0);

    journal();
    EXPECT_EQ(run("move_sublayer_to_layer(doors, top)").status, 0);
    EXPECT_EQ(doors->layer, top);
    // The journal names elements by "e" and their number; the top layer appears as e0.
    EXPECT_EQ(journal(), " move_sublayer_to_layer (  e" + std::to_string(doors->number) + " ,  e0  )\n");
    // The layer given as a member stays where it is.
    EXPECT_EQ(run("move_set_to_layer({in_top, doors}, walls)").status, 0);
    EXPECT_EQ(in_top->layer, walls);
    EXPECT_EQ(doors->layer, top);
    // Only in_top is journalled, because doors was skipped; the line holds what was moved and not
    // what was asked for.
    EXPECT_EQ(journal(), " move_set_to_layer ( {  e" + std::to_string(in_top->number) + "  }  ,  e" +
                             std::to_string(walls->number) + "  )\n");
}

TEST_F(V3_layer_functions, RefusalsAreScriptErrorsAndChangeNothing)
{
    // The lock on doors serves two cases: doors as the layer to move, and doors as the target of a
    // set.
    v3_layer_of(doors)->lock = 1;
    journal();
    const std::string wrong_layer = "Function move_sublayer_to_layer : wrong argument(s): (  a layer ) expected.";
    const std::string wrong_set =
        "Function move_set_to_layer : wrong argument(s): (  a group of elements and a not-locked layer ) expected.";
    // A missing target gives the same text as an argument that is no layer. Moving walls into
    // doors would put a layer inside its own sublayer, which has its own text, 3.
    struct Case {
        const char* program;
        std::string text;
    } cases[] = {
        {"move_sublayer_to_layer(in_top, top)", wrong_layer},
        {"move_sublayer_to_layer(walls)", wrong_layer},
        {"move_sublayer_to_layer(doors, top)", "Function move_sublayer_to_layer :  a locked layer cannot be moved"},
        {"move_sublayer_to_layer(walls, doors)", std::string("Function move_sublayer_to_layer : ") + v3_error_text(3)},
        {"move_set_to_layer(1, walls)", wrong_set},
        {"move_set_to_layer({in_top}, doors)", wrong_set},
        {"move_set_to_layer({in_top, 2}, walls)", wrong_set},
    };
    for (const Case& c : cases) {
        const Outcome out = run(c.program);
        EXPECT_EQ(out.status, 1) << c.program;
        EXPECT_NE(out.output.find(c.text), std::string::npos) << c.program << "\n" << out.output;
    }
    EXPECT_EQ(doors->layer, walls);
    EXPECT_EQ(walls->layer, top);
    // The set {in_top, 2} has one valid member, yet in_top stays in top: one bad member refuses
    // the whole set before anything moves.
    EXPECT_EQ(in_top->layer, top);
    // A refused call must leave no journal line, or a replay would repeat the failed operation.
    EXPECT_EQ(journal(), "");
}

TEST_F(V3_layer_functions, LayersAreCreatedByNameStateAndLock)
{
    // The arguments are name, status and lock. Creating roof as active makes it current, places it
    // under top, which was current until then, and lowers top to selectable.
    Outcome out = run("l = layer_layer(\"roof\", \"active\", false)");
    EXPECT_EQ(out.status, 0) << out.output;
    v3_element* roof = v3_current_layer;
    ASSERT_NE(roof, top);
    EXPECT_STREQ(v3_layer_of(roof)->name, "roof");
    EXPECT_EQ(roof->layer, top);
    EXPECT_EQ(state(top), v3_layer_selectable);
    // In batch a new layer asked to be selectable stays inactive.
    out = run("layer_layer(\"shed\", \"selectable\", true)");
    EXPECT_EQ(out.status, 0) << out.output;
    // The name no longer being unique shows that shed was created.
    EXPECT_FALSE(layer_name_is_unique("shed", top));

    // The first case depends on roof existing from the step above. The others use an unused name,
    // so they fail on the active and locked pair, an unknown status word or a missing lock
    // argument. The last two functions are refused whatever they are given here.
    struct Case {
        const char* program;
        std::string text;
    } cases[] = {
        {"layer_layer(\"roof\", \"inactive\", false)", std::string("function layer : ") + v3_error_text(7) + " "},
        {"layer_layer(\"cellar\", \"active\", true)", "a layer cannot be active and locked "},
        {"layer_layer(\"cellar\", \"sleeping\", false)", "function layer: cannot create primitive "},
        {"layer_layer(\"cellar\", \"active\")", "function layer: cannot create primitive "},
        {"tab_tab(\"a.tab\")", "function tab_tab: cannot create primitive in kex "},
        {"settings_language()", "function settings_language: cannot execute command in kex "},
    };
    // Taken after roof and shed were made, so the comparison at the end finds any layer that a
    // refused call left behind.
    const std::vector<std::string> before = layer_listing(top);
    journal();
    for (const Case& c : cases) {
        out = run(c.program);
        EXPECT_EQ(out.status, 1) << c.program;
        EXPECT_NE(out.output.find(c.text), std::string::npos) << c.program << "\n" << out.output;
    }
    // A refused creation made nothing.
    EXPECT_EQ(layer_listing(top), before);
    EXPECT_EQ(journal(), "");
}

// In edit, nix keeps the present value of that argument, but the argument itself must be given:
// three arguments for a layer are refused.
TEST_F(V3_layer_functions, LayersAreEditedByNameStateAndLock)
{
    // The active layer takes a new name alone.
    Outcome out = run("edit(top, \"house\", nix, nix)");
    EXPECT_EQ(out.status, 0) << out.output;
    EXPECT_STREQ(v3_layer_of(top)->name, "house");
    // The journal holds the resulting values and not the nix that was passed: top is still active
    // and unlocked, so the line says "active" and false.
    EXPECT_EQ(journal(), " edit (  e0 ,  \"house\" , \"active\" , false  )\n");
    // A layer may be given the name it already has; the uniqueness test counts other layers only.
    // Activating walls makes it current and lowers top to selectable.
    out = run("edit(walls, \"walls\", \"active\", nix)");
    EXPECT_EQ(out.status, 0) << out.output;
    EXPECT_EQ(v3_current_layer, walls);
    EXPECT_EQ(state(top), v3_layer_selectable);
    // This lock stays on for the cases below, where making doors active is refused because of it.
    out = run("edit(doors, nix, nix, true)");
    EXPECT_EQ(out.status, 0) << out.output;
    EXPECT_EQ(v3_layer_of(doors)->lock, 1);
    journal();

    const std::string wrong = " wrong argument(s): (a unique name , a status-string and a boolean) expected. ";
    // These cases rely on the edits above: walls is the active layer, so it cannot be made
    // inactive, and doors is locked, so it cannot be made active. The name "walls" is refused for
    // doors because another layer has it.
    struct Case {
        const char* program;
        std::string text;
    } cases[] = {
        {"edit(doors, \"walls\", nix, nix)", wrong},
        {"edit(doors, nix, 3, nix)", wrong},
        {"edit(doors, nix, nix)", wrong},
        {"edit(walls, nix, \"inactive\", nix)", " you cannot change the status or lock an active layer "},
        {"edit(doors, nix, \"active\", nix)", "a layer cannot be active and locked "},
        {"edit(in_top, 1)", "function tab_tab: cannot edit primitive in kex "},
    };
    for (const Case& c : cases) {
        out = run(c.program);
        EXPECT_EQ(out.status, 1) << c.program;
        EXPECT_NE(out.output.find(c.text), std::string::npos) << c.program << "\n" << out.output;
    }
    EXPECT_EQ(state(doors), v3_layer_inactive);
    EXPECT_STREQ(v3_layer_of(doors)->name, "doors");
    EXPECT_EQ(journal(), "");
    // walls was active until here. top has to be active again for the next edit to meet the
    // refusal, which a lock alone, without a status, is enough to cause.
    ASSERT_EQ(layer_set_state(top, v3_layer_active), 0);
    out = run("edit(top, nix, nix, true)");
    EXPECT_EQ(out.status, 1);
    EXPECT_NE(out.output.find(" you cannot change the status or lock an active layer "), std::string::npos);
}

TEST_F(V3_layer_functions, GroupsAreCreatedAndEditedKeepingTheirNumber)
{
    Outcome out = run("g = group_group(\"" + std::string(40, 'g') + "\", {in_top, in_walls})");
    EXPECT_EQ(out.status, 0) << out.output;
    const V3_selection groups = group_collect_groups();
    ASSERT_EQ(groups.size(), 1u);
    v3_element* g = groups[0];
    // Of the 40 characters given, 31 are kept; a name that is too long is shortened without an
    // error.
    EXPECT_EQ(std::string(g->name->text), std::string(31, 'g'));
    EXPECT_EQ(group_members(g), (V3_selection{in_top, in_walls}));
    // Makes the group available to the following programs under the name g.
    names_.emplace_back("g", g);
    const int32_t number = g->number;
    journal();
    out = run("edit(g, \"short\", {in_doors})");
    EXPECT_EQ(out.status, 0) << out.output;
    // The number must survive an edit because journal lines refer to elements by it; a new number
    // would break later references to the group.
    EXPECT_EQ(g->number, number);
    EXPECT_STREQ(g->name->text, "short");
    // The member list is replaced and not extended: in_top and in_walls are out, in_doors is the
    // only member.
    EXPECT_EQ(group_members(g), (V3_selection{in_doors}));
    EXPECT_NE(journal().find(" redefine (  e" + std::to_string(number) + " ,  e"), std::string::npos);

    const std::string wrong = " wrong argument(s): (a name and a group of elements) expected. ";
    // In turn: a name that is no string, an empty group, a member that is no element, and a
    // missing member argument. nix is accepted for the name, so the second and third cases fail on
    // the members alone.
    for (const char* program : {"edit(g, 1, nix)", "edit(g, nix, {})", "edit(g, nix, {1})", "edit(g, \"x\")"}) {
        out = run(program);
        EXPECT_EQ(out.status, 1) << program;
        EXPECT_NE(out.output.find(wrong), std::string::npos) << program << "\n" << out.output;
    }
    // The last program carried a usable name, "x", but was refused as a whole, so the name stays
    // "short".
    EXPECT_STREQ(g->name->text, "short");
    for (const char* program : {"group_group(\"e\", {})", "group_group(\"e\", {1})", "group_group({in_top})"}) {
        out = run(program);
        EXPECT_EQ(out.status, 1) << program;
        EXPECT_NE(out.output.find("function group: cannot create primitive "), std::string::npos) << out.output;
    }
    // Still the one group from the start: the refused creations added none.
    EXPECT_EQ(group_collect_groups().size(), 1u);
}

TEST_F(V3_layer_functions, LayersAreDeletedOrMovedUp)
{
    // Needed for the delete(doors) case; it is taken off again before the deletion that should
    // succeed.
    v3_layer_of(doors)->lock = 1;
    struct Case {
        const char* program;
        const char* text;
    } cases[] = {
        {"delete(top)", " the top layer cannot be deleted. "},
        {"delete(doors)", " a locked layer cannot be deleted. "},
        {"delete(walls, \"up\")", " wrong argument(s): (a layer, and eventually a string \"move_up\" expected. "},
        {"delete(walls, 5)", " wrong argument(s): (a layer, and eventually a string \"move_up\" expected. "},
    };
    for (const Case& c : cases) {
        const Outcome out = run(c.program);
        EXPECT_EQ(out.status, 1) << c.program;
        EXPECT_NE(out.output.find(c.text), std::string::npos) << c.program << "\n" << out.output;
    }
    // The refusals run first, while all the layers still exist; walls must survive them for the
    // two deletions below.
    EXPECT_FALSE(v3_is_deleted(walls));
    v3_layer_of(doors)->lock = 0;
    Outcome out = run("delete(doors, \"move_up\")");
    EXPECT_EQ(out.status, 0) << out.output;
    EXPECT_TRUE(v3_is_deleted(doors));
    // With "move_up" only the layer goes, and its element passes to the layer above: in_doors
    // moves from doors to walls.
    EXPECT_EQ(in_doors->layer, walls);
    out = run("delete(walls)");
    EXPECT_EQ(out.status, 0) << out.output;
    EXPECT_TRUE(v3_is_deleted(walls));
    EXPECT_TRUE(v3_is_deleted(in_walls));
    // Without "move_up" the contents go with the layer. in_doors is deleted here because the step
    // before moved it into walls, while in_top, which lies in top, remains.
    EXPECT_TRUE(v3_is_deleted(in_doors));
    EXPECT_FALSE(v3_is_deleted(in_top));
}

} // namespace
