// Layer operations and groups on a small model of the basic application:
// states, locks, names, colours, moves and deletion with their journal
// lines, and the layer functions of the interpreter that replay them.

#include "v3_user_support.h"

#include "v3_fixture.h"

#include "v3_basic/v3_groups.h"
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
#include <string>

namespace {

// top (active) > walls (inactive) > doors; a table in each of walls and
// doors, and one in the top layer.
class V3_layers : public V3_basic_started {
protected:
    void SetUp() override
    {
        V3_basic_started::SetUp();
        top = v3_fixture_top("model");
        walls = v3_fixture_layer(top, "walls");
        doors = v3_fixture_layer(walls, "doors");
        in_top = v3_fixture_basic_table(top, "t.tab", "t", 8);
        in_walls = v3_fixture_basic_table(walls, "w.tab", "w", 8);
        in_doors = v3_fixture_basic_table(doors, "d.tab", "d", 8);
        v3_journal().file = std::tmpfile();
        v3_journal().enabled = true;
        v3_flags().no_wait = true;
    }
    // The journal written since the last call.
    std::string journal()
    {
        std::FILE* f = v3_journal().file;
        std::fflush(f);
        const long end = std::ftell(f);
        std::string text(static_cast<std::size_t>(end - read_), '\0');
        std::fseek(f, read_, SEEK_SET);
        text.resize(std::fread(text.data(), 1, text.size(), f));
        std::fseek(f, end, SEEK_SET);
        read_ = end;
        return text;
    }
    static uint8_t state(v3_element* l) { return v3_layer_of(l)->state; }

    v3_element* top = nullptr;
    v3_element* walls = nullptr;
    v3_element* doors = nullptr;
    v3_element* in_top = nullptr;
    v3_element* in_walls = nullptr;
    v3_element* in_doors = nullptr;
    long read_ = 0;
};

TEST_F(V3_layers, StatesMoveTheActiveLayerAndJournalEditLines)
{
    Mes_print_capture capture;
    EXPECT_EQ(layer_set_state(walls, v3_layer_active), 0);
    EXPECT_EQ(v3_current_layer, walls);
    EXPECT_EQ(state(walls), v3_layer_active);
    EXPECT_EQ(state(top), v3_layer_selectable);
    EXPECT_EQ(journal(), " edit (  e" + std::to_string(walls->number) + " ,  \"walls\" , \"active\" , false  )\n");
    // The active layer refuses another state; a locked one cannot become active.
    EXPECT_EQ(layer_set_state(walls, v3_layer_inactive), 8);
    v3_layer_of(doors)->lock = 1;
    EXPECT_EQ(layer_set_state(doors, v3_layer_active), 46);
    EXPECT_EQ(state(doors), v3_layer_inactive);
    EXPECT_EQ(journal(), "");
    // Selectable and back to inactive hide and show the layer's elements.
    EXPECT_EQ(layer_set_state(top, v3_layer_inactive), 0);
    EXPECT_TRUE(in_top->display & v3_display_erased);
    EXPECT_EQ(layer_set_state(top, v3_layer_selectable), 0);
    EXPECT_FALSE(in_top->display & v3_display_erased);
    EXPECT_EQ(journal(), " edit (  e0 ,  \"model\" , \"inactive\" , false  )\n edit (  e0 ,  \"model\" , \"selectable\" , false  )\n");
}

TEST_F(V3_layers, SubtreeActiveMakesTheLayerActiveAndItsSublayersSelectable)
{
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
    EXPECT_EQ(layer_rename(walls, "x"), 49);
    EXPECT_EQ(layer_toggle_lock(walls), 0);
    // A name in use anywhere in the tree is refused; ".top" is left out of
    // the check but kept in the name.
    EXPECT_EQ(layer_rename(walls, "doors"), 7);
    EXPECT_EQ(layer_rename(walls, "doors.top"), 7);
    EXPECT_EQ(layer_rename(walls, "outer.top"), 0);
    EXPECT_STREQ(v3_layer_of(walls)->name, "outer.top");
    journal();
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
    EXPECT_EQ(journal(), " e" + n + " =  layer_layer (  \"roof\" , \"inactive\" , false  )\n edit (  e" + n +
                             " ,  \"roof\" , \"active\" , false  )\n");
    EXPECT_FALSE(layer_name_is_unique("roof", top));
    EXPECT_TRUE(layer_name_is_unique("model", top));
}

TEST_F(V3_layers, ColourGoesToInheritedElementsAndSublayersWithoutOwnColour)
{
    in_doors->colour = 5; // an own colour
    doors->colour = 0;
    EXPECT_EQ(layer_set_colour(walls, 3), 0);
    EXPECT_EQ(walls->colour, 2);
    EXPECT_EQ(in_walls->colour, -2);
    EXPECT_EQ(in_doors->colour, 5);
    EXPECT_EQ(in_top->colour, 0);
    // walls is inactive: the walk does not reach doors, whose field stays.
    EXPECT_EQ(doors->colour, 0);
    EXPECT_EQ(journal(), " color_layer (  e" + std::to_string(walls->number) + " ,  3 )\n");

    // Selectable, the sublayer without an own colour takes it; one with
    // its own keeps it, while its inherited elements still change.
    v3_layer_of(walls)->state = v3_layer_selectable;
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
    EXPECT_EQ(walls->colour, 1);
}

TEST_F(V3_layers, MovesRefuseTheirOwnSubtreeAndJournalTheirLines)
{
    Mes_print_capture capture;
    EXPECT_EQ(layer_move_sublayer(walls, doors), 3);
    EXPECT_EQ(doors->layer, walls);
    EXPECT_EQ(layer_move_sublayer(walls, walls), 0);
    EXPECT_EQ(journal(), "");
    walls->colour = 4;
    EXPECT_EQ(layer_move_sublayer(doors, top), 0);
    EXPECT_EQ(doors->layer, top);
    const std::string w = std::to_string(walls->number);
    const std::string d = std::to_string(doors->number);
    EXPECT_EQ(journal(), " move_sublayer_to_layer (  e" + d + " ,  e0  )\n");

    in_top->colour = 0;
    EXPECT_EQ(layer_move_set({in_top, in_doors}, walls), 0);
    EXPECT_EQ(in_top->layer, walls);
    EXPECT_EQ(in_top->colour, -4);
    EXPECT_EQ(journal(), " move_set_to_layer ( {  e" + std::to_string(in_top->number) + "  e" +
                             std::to_string(in_doors->number) + "  }  ,  e" + w + "  )\n");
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
    EXPECT_FALSE(v3_is_deleted(walls));
    EXPECT_EQ(journal(), "");

    EXPECT_EQ(layer_delete(walls, V3_layer_delete::move_up), 0);
    EXPECT_TRUE(v3_is_deleted(walls));
    EXPECT_TRUE(v3_is_deleted(doors));
    EXPECT_EQ(in_walls->layer, top);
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
    v3_layer_of(walls)->lock = 1;
    journal();
    EXPECT_EQ(layer_delete(doors, V3_layer_delete::with_contents), 0);
    EXPECT_TRUE(v3_is_deleted(doors));
    EXPECT_TRUE(v3_is_deleted(in_doors));
    EXPECT_TRUE(v3_is_deleted(group));
    EXPECT_FALSE(v3_is_deleted(in_walls));
    EXPECT_EQ(v3_current_layer, top);
    EXPECT_EQ(state(top), v3_layer_active);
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
    for (const Case& c : cases)
        EXPECT_EQ(layer_list_name_cell(c.name, c.depth), c.cell) << c.name << " " << c.depth;
    layer_delete(v3_fixture_layer(top, "gone"));
    EXPECT_EQ(layer_listing(top), (std::vector<std::string>{"model", "   walls", "      doors"}));
}

TEST_F(V3_layers, GroupsMergeWithoutDoublesAndCutTheirNames)
{
    Mes_print_capture capture;
    V3_selection selection;
    group_merge_lists(selection, {in_top, in_walls}, false);
    EXPECT_EQ(selection, (V3_selection{in_top, in_walls}));
    group_merge_lists(selection, {in_doors, in_top}, true);
    EXPECT_EQ(selection, (V3_selection{in_top, in_walls, in_doors}));
    EXPECT_NE(capture.text().find(v3_error_text(21)), std::string::npos) << capture.text();
    group_remove_element(selection, in_walls);
    EXPECT_EQ(selection, (V3_selection{in_top, in_doors}));
    EXPECT_EQ(in_walls->display & (v3_display_erased | v3_display_highlighted), 0);

    v3_element* g = group_create_element(std::string(40, 'g'), selection);
    ASSERT_NE(g, nullptr);
    ASSERT_NE(g->name, nullptr);
    EXPECT_EQ(std::string(g->name->text), std::string(31, 'g'));
    EXPECT_EQ(g->layer, v3_current_layer);
    EXPECT_EQ(group_members(g), selection);
    v3_element* unnamed = group_create_element("", {in_walls});
    ASSERT_NE(unnamed, nullptr);
    EXPECT_EQ(unnamed->name, nullptr);
    EXPECT_EQ(group_collect_groups(), (V3_selection{g, unnamed}));
}

// The layer functions run from programs; the model's layers and elements
// are named by a symbol source of the test.
std::vector<std::pair<std::string, v3_element*>>* named = nullptr;
void lookup_named(const char* name, v3_kex_symbol* result)
{
    for (const auto& [n, e] : named ? *named : std::vector<std::pair<std::string, v3_element*>>{})
        if (n == name)
            v3_kex_set_object(result, nullptr, v3_common_type, e);
}
v3_kex_symbol_source named_elements("test elements", lookup_named);
v3_kex_object_type element_type("test common type");

// The creation and command functions as the interpreter's creation
// functions hand them to an application: the primitive and the definition.
void lookup_special(const char* name, v3_kex_symbol* result)
{
    const V3_basic_script_hooks& hooks = v3_basic_script_hooks();
    const struct {
        const char* name;
        const v3_kex_object_type* type;
        int primitive;
        int definition;
    } functions[] = {
        {"layer_layer", hooks.creation, 55, 61},
        {"group_group", hooks.creation, 51, 56},
        {"tab_tab", hooks.creation, 67, 68},
        {"layers_layer_manage", hooks.command, 119, 120},
    };
    for (const auto& f : functions)
        if (std::strcmp(name, f.name) == 0)
            v3_kex_set_object(result, v3_type_node(0, f.primitive), f.type, v3_type_node(0, f.definition));
}
v3_kex_symbol_source special_functions("test special functions", lookup_special);
// Called names are looked up in the sources of interpreters.
v3_kex_object_type source_type("test function source");
v3_kex_interpreter source_interpreter("test function source", nullptr, &special_functions, &source_type);

// The interpreter's "edit" and "delete" hand these to the application.
void edit_hook(v3_kex_symbol* f, v3_kex_symbol* a, int n, v3_kex_symbol* r) { v3_basic_script_hooks().edit(f, a, n, r); }
void delete_hook(v3_kex_symbol* f, v3_kex_symbol* a, int n, v3_kex_symbol* r)
{
    if (!v3_basic_script_hooks().remove(f, a, n, r))
        v3_kex_script_error("not a layer");
}
const v3_kex_func_rec hook_functions[] = {{"edit", edit_hook, 0}, {"delete", delete_hook, 0}, {nullptr, nullptr, 0}};
v3_kex_function_table hook_table("test hooks", hook_functions);

class V3_layer_functions : public V3_layers {
protected:
    void SetUp() override
    {
        V3_layers::SetUp();
        // Elements as the interpreter's object type, so that a program
        // may take their attributes (none here).
        v3_common_type = &element_type;
        v3_basic_functions_register();
        names_ = {{"top", top}, {"walls", walls}, {"doors", doors}, {"in_top", in_top}, {"in_walls", in_walls}, {"in_doors", in_doors}};
        named = &names_;
    }
    void TearDown() override
    {
        named = nullptr;
        V3_layers::TearDown();
    }
    struct Outcome {
        int status;
        std::string output;
    };
    Outcome run(const std::string& text)
    {
        Mes_print_capture capture;
        const int status = v3_kex_run_text(text.c_str());
        return {status, capture.take()};
    }
    std::vector<std::pair<std::string, v3_element*>> names_;
};

TEST_F(V3_layer_functions, ColorLayerAndMovesReplayTheOperations)
{
    EXPECT_EQ(run("color_layer(walls, 3)").status, 0);
    EXPECT_EQ(walls->colour, 2);
    EXPECT_EQ(in_walls->colour, -2);
    // Other arguments are ignored without a report.
    const Outcome ignored = run("color_layer(in_top, 3)\ncolor_layer(walls)");
    EXPECT_EQ(ignored.status, 0);
    EXPECT_EQ(ignored.output, "");
    EXPECT_EQ(in_top->colour, 0);

    journal();
    EXPECT_EQ(run("move_sublayer_to_layer(doors, top)").status, 0);
    EXPECT_EQ(doors->layer, top);
    EXPECT_EQ(journal(), " move_sublayer_to_layer (  e" + std::to_string(doors->number) + " ,  e0  )\n");
    // The layer given as a member stays where it is.
    EXPECT_EQ(run("move_set_to_layer({in_top, doors}, walls)").status, 0);
    EXPECT_EQ(in_top->layer, walls);
    EXPECT_EQ(doors->layer, top);
    EXPECT_EQ(journal(), " move_set_to_layer ( {  e" + std::to_string(in_top->number) + "  }  ,  e" +
                             std::to_string(walls->number) + "  )\n");
}

TEST_F(V3_layer_functions, RefusalsAreScriptErrorsAndChangeNothing)
{
    v3_layer_of(doors)->lock = 1;
    journal();
    const std::string wrong_layer = "Function move_sublayer_to_layer : wrong argument(s): (  a layer ) expected.";
    const std::string wrong_set =
        "Function move_set_to_layer : wrong argument(s): (  a group of elements and a not-locked layer ) expected.";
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
    EXPECT_EQ(in_top->layer, top);
    EXPECT_EQ(journal(), "");
}

TEST_F(V3_layer_functions, LayersAreCreatedByNameStateAndLock)
{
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
    EXPECT_FALSE(layer_name_is_unique("shed", top));

    struct Case {
        const char* program;
        std::string text;
    } cases[] = {
        {"layer_layer(\"roof\", \"inactive\", false)", std::string("function layer : ") + v3_error_text(7) + " "},
        {"layer_layer(\"cellar\", \"active\", true)", "a layer cannot be active and locked "},
        {"layer_layer(\"cellar\", \"sleeping\", false)", "function layer: cannot create primitive "},
        {"layer_layer(\"cellar\", \"active\")", "function layer: cannot create primitive "},
        {"tab_tab(\"a.tab\")", "function tab_tab: cannot create primitive in kex "},
        {"layers_layer_manage()", "function layers_layer_manage: cannot execute command in kex "},
    };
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

TEST_F(V3_layer_functions, LayersAreEditedByNameStateAndLock)
{
    // The active layer takes a new name alone.
    Outcome out = run("edit(top, \"house\", nix, nix)");
    EXPECT_EQ(out.status, 0) << out.output;
    EXPECT_STREQ(v3_layer_of(top)->name, "house");
    EXPECT_EQ(journal(), " edit (  e0 ,  \"house\" , \"active\" , false  )\n");
    out = run("edit(walls, \"walls\", \"active\", nix)");
    EXPECT_EQ(out.status, 0) << out.output;
    EXPECT_EQ(v3_current_layer, walls);
    EXPECT_EQ(state(top), v3_layer_selectable);
    out = run("edit(doors, nix, nix, true)");
    EXPECT_EQ(out.status, 0) << out.output;
    EXPECT_EQ(v3_layer_of(doors)->lock, 1);
    journal();

    const std::string wrong = " wrong argument(s): (a unique name , a status-string and a boolean) expected. ";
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
    EXPECT_EQ(std::string(g->name->text), std::string(31, 'g'));
    EXPECT_EQ(group_members(g), (V3_selection{in_top, in_walls}));
    names_.emplace_back("g", g);
    const int32_t number = g->number;
    journal();
    out = run("edit(g, \"short\", {in_doors})");
    EXPECT_EQ(out.status, 0) << out.output;
    EXPECT_EQ(g->number, number);
    EXPECT_STREQ(g->name->text, "short");
    EXPECT_EQ(group_members(g), (V3_selection{in_doors}));
    EXPECT_NE(journal().find(" redefine (  e" + std::to_string(number) + " ,  e"), std::string::npos);

    const std::string wrong = " wrong argument(s): (a name and a group of elements) expected. ";
    for (const char* program : {"edit(g, 1, nix)", "edit(g, nix, {})", "edit(g, nix, {1})", "edit(g, \"x\")"}) {
        out = run(program);
        EXPECT_EQ(out.status, 1) << program;
        EXPECT_NE(out.output.find(wrong), std::string::npos) << program << "\n" << out.output;
    }
    EXPECT_STREQ(g->name->text, "short");
    for (const char* program : {"group_group(\"e\", {})", "group_group(\"e\", {1})", "group_group({in_top})"}) {
        out = run(program);
        EXPECT_EQ(out.status, 1) << program;
        EXPECT_NE(out.output.find("function group: cannot create primitive "), std::string::npos) << out.output;
    }
    EXPECT_EQ(group_collect_groups().size(), 1u);
}

TEST_F(V3_layer_functions, LayersAreDeletedOrMovedUp)
{
    v3_layer_of(doors)->lock = 1;
    struct Case {
        const char* program;
        const char* text;
    } cases[] = {
        {"delete(top)", " the top layer cannot be deleted. "},
        {"delete(doors)", " a locked layer cannot be deleted. "},
        {"delete(walls, \"up\")", " wrong argument(s): (a layer, and eventually a string \"move_up\" expected. "},
        {"delete(walls, \"move_up\", 1)", " wrong argument(s): (a layer, and eventually a string \"move_up\" expected. "},
    };
    for (const Case& c : cases) {
        const Outcome out = run(c.program);
        EXPECT_EQ(out.status, 1) << c.program;
        EXPECT_NE(out.output.find(c.text), std::string::npos) << c.program << "\n" << out.output;
    }
    EXPECT_FALSE(v3_is_deleted(walls));
    v3_layer_of(doors)->lock = 0;
    Outcome out = run("delete(doors, \"move_up\")");
    EXPECT_EQ(out.status, 0) << out.output;
    EXPECT_TRUE(v3_is_deleted(doors));
    EXPECT_EQ(in_doors->layer, walls);
    out = run("delete(walls)");
    EXPECT_EQ(out.status, 0) << out.output;
    EXPECT_TRUE(v3_is_deleted(walls));
    EXPECT_TRUE(v3_is_deleted(in_walls));
    EXPECT_TRUE(v3_is_deleted(in_doors));
    EXPECT_FALSE(v3_is_deleted(in_top));
}

} // namespace
