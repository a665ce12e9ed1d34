// The basic application as the start-up wires it: its commands run
// through its table entry, and programs make its layers and groups by
// name through the interpreter.

#include "v3_basic_fixture.h"

#include "v3_basickex/v3_kex_register_all.h"

#include "v3_basic/v3_basic_units.h"
#include "v3_basic/v3_groups.h"
#include "v3_basic/v3_layers.h"

#include "v3_kex/v3_kex.h"

#include "v3_model/v3_open.h"

#include "v3_tables/v3_binding.h"
#include "v3_tables/v3_element_services.h"
#include "v3_tables/v3_params.h"
#include "v3_tables/v3_runtime_pools.h"
#include "v3_tables/v3_tables.h"
#include "v3_tables/v3_walks.h"

#include "v3_base/v3_dialog.h"
#include "v3_base/v3_language.h"
#include "v3_base/v3_names.h"

#include "runtime/mes_print.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// Tests here build command elements by hand, fill their parameters and pass them to
// appl_execute_command, or run a program text. They then look at the model under v3_top_layer.
class V3_basic_wired : public V3_basic_model {
protected:
    void SetUp() override
    {
        // The interpreter's functions are registered before the model is set up, so that programs
        // find them from the start.
        v3_kex_register_all();
        V3_basic_model::SetUp();
        Mes_print_capture quiet;
        std::string name = path("model");
        v3_open_model(name);
        // A fatal failure in SetUp keeps the test body from running, so the tests may use
        // v3_top_layer without testing it again.
        ASSERT_NE(v3_top_layer, nullptr);
    }
    void TearDown() override
    {
        // The display state is one object behind a function and outlives a test. The reset keeps a
        // colours setting from reaching the next test.
        v3_basic_display() = V3_basic_display_state{};
        V3_basic_model::TearDown();
    }
    static v3_element* command(int primitive, int definition)
    {
        // The element is created but not attached to the model. It stays null if it cannot be
        // made, which callers have to test.
        v3_element* e = nullptr;
        v3_new_element(&e, v3_type_node(0, primitive), v3_type_node(0, definition), false, nullptr);
        return e;
    }
    // The slots keep pointers to the values: they live as long as the test.
    void set_value(v3_element* e, int parameter, const void* value, std::size_t size)
    {
        // Adding at the end of a deque does not move its existing entries, so pointers given to
        // earlier slots stay valid.
        std::vector<char>& v = values_.emplace_back(size, '\0');
        std::memcpy(v.data(), value, size);
        // The size is narrowed to 16 bits, so a value must stay below 32768 bytes. The longest one
        // here has 256.
        v3_set_par_value(e, parameter, v.data(), static_cast<int16_t>(size));
    }
    void set_text(v3_element* e, int parameter, const std::string& text, std::size_t field)
    {
        std::vector<char> value(field, '\0');
        // At most field - 1 characters are copied into a field filled with zeros, so a text that
        // is too long is cut but still ends with a zero.
        std::memcpy(value.data(), text.data(), std::min(text.size(), field - 1));
        set_value(e, parameter, value.data(), field);
    }
    void set_integer(v3_element* e, int parameter, int32_t n) { set_value(e, parameter, &n, sizeof n); }
    static std::vector<v3_element*> of_type(v3_rule_node* type)
    {
        std::vector<v3_element*> out;
        v3_traverse(v3_top_layer, nullptr, type, 2, 0, false, [&](v3_element* e) { out.push_back(e); });
        return out;
    }
    // Returns a copy, which stays usable after a command has replaced the top layer.
    static std::string top_name() { return v3_layer_of(v3_top_layer)->name; }
    std::deque<std::vector<char>> values_;
};

TEST_F(V3_basic_wired, CommandElementsRunTheirCommandsThroughTheEntry)
{
    v3_element* a = v3_fixture_basic_table(v3_top_layer, "a.tab", "a", 8);
    v3_element* b = v3_fixture_basic_table(v3_top_layer, "b.tab", "b", 8);
    {
        std::ofstream(path("hello.kex")) << "[\"ran\" + \" here\"]\n";
    }
    struct Case {
        const char* what;
        int primitive;
        int definition;
        std::function<void(v3_element*)> fill;
        std::function<void(const std::string& output)> check;
    };
    // The cases run in this order on one model and build on each other: "save" writes the two
    // tables, "open another" reads them back, "abandon and open" leaves an empty model and
    // "insert" brings the saved one in. The pointers a and b are used only before another model is
    // opened.
    const Case cases[] = {
        {"language", 119, 120, [&](v3_element* e) { set_text(e, 121, "english", 32); },
         [](const std::string&) { EXPECT_STREQ(v3_error_text(49), "The layer is locked."); }},
        {"display without colours", 119, 122,
         [](v3_element*) { v3_basic_display().colours = false; },
         [](const std::string& out) { EXPECT_NE(out.find(v3_error_text(30)), std::string::npos) << out; }},
        {"colour a selection", 125, 126,
         [&](v3_element* e) {
             // The case before switched colours off, and colouring needs them on again.
             v3_basic_display().colours = true;
             // The parameter is 6 and the elements end with colour 5: the stored colour is one
             // lower than the parameter.
             set_integer(e, 127, 6);
             v3_dependency_link* list = v3_new_link(a, v3_new_link(b, nullptr));
             // The value is the pointer to the first link, so the bytes of the pointer are copied
             // and not the list itself.
             set_value(e, 128, &list, sizeof list);
         },
         [&](const std::string&) {
             EXPECT_EQ(a->colour, 5);
             EXPECT_EQ(b->colour, 5);
         }},
        {"run a program", 160, 161, [&](v3_element* e) { set_text(e, 162, path("hello.kex"), 256); },
         [](const std::string& out) { EXPECT_NE(out.find("ran here"), std::string::npos) << out; }},
        {"save", 133, 134, [&](v3_element* e) { set_text(e, 135, path("saved.top"), 256); },
         [&](const std::string&) { EXPECT_TRUE(std::filesystem::exists(path("saved.top"))); }},
        {"open another", 138, 139,
         [&](v3_element* e) {
             const char yes = 1;
             set_value(e, 140, &yes, 1);
             set_text(e, 141, path("saved.top"), 256);
         },
         [&](const std::string&) {
             EXPECT_NE(top_name().find("saved"), std::string::npos) << top_name();
             EXPECT_EQ(of_type(v3_special().table).size(), 2u);
         }},
        {"abandon and open", 138, 142,
         [&](v3_element* e) {
             set_text(e, 143, path("fresh"), 256);
             // The same definition serves two cases. With 2 the loaded model is given up for the
             // new one, with 0 the file is inserted into it.
             set_integer(e, 157, 2);
         },
         [&](const std::string&) {
             EXPECT_NE(top_name().find("fresh"), std::string::npos) << top_name();
             EXPECT_TRUE(of_type(v3_special().table).empty());
         }},
        {"insert", 138, 142,
         [&](v3_element* e) {
             set_text(e, 143, path("saved.top"), 256);
             set_integer(e, 157, 0);
         },
         [&](const std::string&) {
             // The inserted model ends as one layer with its two tables, and no user element is
             // left over. The top layer itself is not counted by of_type.
             EXPECT_EQ(of_type(v3_special().layer).size(), 1u);
             EXPECT_EQ(of_type(v3_special().table).size(), 2u);
             EXPECT_TRUE(of_type(v3_special().user).empty());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        v3_element* e = command(c.primitive, c.definition);
        ASSERT_NE(e, nullptr);
        c.fill(e);
        // The status goes in as 255 and must come back as 255. A command that fails sets it to 0.
        uint8_t status = 255;
        Mes_print_capture capture;
        appl_execute_command(e, e->definition, 0, &status);
        const std::string out = capture.take();
        EXPECT_EQ(status, 255) << out;
        c.check(out);
    }
}

TEST_F(V3_basic_wired, CommandsWithoutTheirUnitAndFailedStatusesDoNothing)
{
    // The parameters of the user definition: no command is registered for it.
    v3_element* shown = command(129, 131);
    uint8_t status = 255;
    appl_execute_command(shown, shown->definition, 0, &status);
    EXPECT_EQ(status, 0);
    // Dissolving without its element fails.
    v3_element* dissolve = command(138, 144);
    status = 255;
    appl_execute_command(dissolve, dissolve->definition, 0, &status);
    EXPECT_EQ(status, 0);
    // A failed status returns before the command runs.
    v3_element* language = command(119, 120);
    set_text(language, 121, "english", 32);
    status = 0;
    appl_execute_command(language, language->definition, 0, &status);
    EXPECT_EQ(status, 0);
    // The English text would appear if the command had run. The test relies on another language
    // being in force at the start.
    EXPECT_STRNE(v3_error_text(49), "The layer is locked.");
}

// Chooses the given parameters in the parameter menu, then something else.
class Choosing_dialog : public V3_dialog {
public:
    // Gives out the choices one by one and then 0, which ends the choosing. `next` counts the
    // choices taken and does not move on for the closing 0.
    int choose_user_parameter() override { return next < choices.size() ? choices[next++] : 0; }
    std::vector<int> choices;
    std::size_t next = 0;
};

TEST_F(V3_basic_wired, SwitchingParametersTogglesEachChosenOne)
{
    v3_element* a = v3_fixture_basic_table(v3_top_layer, "a.tab", "a", 8);
    v3_make_user_parameter(a);
    // The first node after the header is the parameter just made, the one that choice 1 refers to.
    v3_rule_node* parameter = v3_top_layer->definition->sub2->next2;
    ASSERT_NE(parameter, nullptr);
    v3_element* e = command(160, 150);
    // Each 1 switches the parameter over, so only an odd number of them changes it. In {1, 2, 1,
    // 1} it switches three times, and the 2 neither ends the choosing nor counts as a switch.
    struct Case {
        std::vector<int> choices;
        bool switched;
    } cases[] = {{{}, false}, {{1}, true}, {{1, 1}, false}, {{1, 2, 1, 1}, true}};
    for (const Case& c : cases) {
        Choosing_dialog dialog;
        dialog.choices = c.choices;
        v3_install_dialog(&dialog, "test");
        // The flag is read anew for every case because the cases before it may have left it
        // switched.
        const bool start = v3_flag(parameter, 67, 3);
        uint8_t status = 255;
        appl_execute_command(e, e->definition, 0, &status);
        // The dialog is a local of the loop, so it has to be uninstalled before the round ends and
        // the object is destroyed.
        v3_install_dialog(nullptr, nullptr);
        EXPECT_EQ(status, 255);
        EXPECT_EQ(dialog.next, c.choices.size()) << "the choosing ends at the other event";
        EXPECT_EQ(v3_flag(parameter, 67, 3), c.switched ? !start : start) << c.choices.size();
    }
}

TEST_F(V3_basic_wired, ProgramsMakeLayersAndGroupsByName)
{
    // The layers and groups carry the special-script flag from the type flags.
    for (int d : {122, 54, 61, 56})
        EXPECT_TRUE(v3_flag(v3_type_node(0, d), v3_node_flags::nac)) << d;
    v3_element* parts = v3_fixture_basic_table(v3_top_layer, "parts.tab", "parts", 8);
    // The name is what lets the program below refer to the table as `parts`.
    parts->name = v3_new_name("parts");
    Mes_print_capture capture;
    // The last statement reads the list through the variable g, so it also needs group_group to
    // return the new group.
    const int status = v3_kex_run_text("l = layer_layer(\"roof\", \"active\", false)\n"
                                       "g = group_group(\"doors\", {parts})\n"
                                       "[g.list]");
    const std::string out = capture.take();
    ASSERT_EQ(status, 0) << out;
    const std::vector<v3_element*> layers = of_type(v3_special().layer);
    ASSERT_EQ(layers.size(), 1u);
    EXPECT_STREQ(v3_layer_of(layers[0])->name, "roof");
    // A layer made with the state "active" becomes the current layer as well.
    EXPECT_EQ(v3_current_layer, layers[0]);
    const std::vector<v3_element*> groups = of_type(v3_special().group);
    ASSERT_EQ(groups.size(), 1u);
    ASSERT_NE(groups[0]->name, nullptr);
    EXPECT_STREQ(groups[0]->name->text, "doors");
    EXPECT_EQ(group_members(groups[0]), std::vector<v3_element*>{parts});
}

} // namespace
