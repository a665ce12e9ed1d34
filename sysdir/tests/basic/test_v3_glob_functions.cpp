// The interpreter's functions over the elements of the loaded model, run
// from programs over a small model: colour, names, delete and restore,
// display states, redefinition and user attributes, and their refusals.

#include "v3_layer_support.h"

#include "v3_fixture.h"

#include "v3_basic/v3_user_attrib.h"

#include "v3_basickex/v3_basic_functions.h"

#include "v3_kex/v3_kex.h"

#include "v3_dialog/v3_dialog_hooks.h"

#include "v3_tables/v3_tables.h"

#include "v3_base/v3_dialog.h"

#include "runtime/mes_print.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

using V3_glob_functions = V3_layer_functions;

std::string attribute_text(v3_element* e, const char* name)
{
    v3_attribute* a = nullptr;
    // The search runs before the value is looked at, so a missing attribute is never followed. A
    // missing attribute and one without a value both read as "(none)".
    return attrib_find(e, name, &a) && a->value ? a->value : "(none)";
}

TEST_F(V3_glob_functions, ColourAndNameWithTheirLimits)
{
    EXPECT_EQ(run("color(in_top, 64)").status, 0);
    EXPECT_EQ(in_top->colour, 64);
    // Colours run from -64 to 64. A value beyond that is dropped without message or error status,
    // unlike arguments of the wrong kind, which give status 1.
    const Outcome ignored = run("color(in_top, 65) color(in_top, -65)");
    EXPECT_EQ(ignored.status, 0);
    EXPECT_EQ(ignored.output, "");
    EXPECT_EQ(in_top->colour, 64);
    EXPECT_EQ(run("color(in_top, -64)").status, 0);
    EXPECT_EQ(in_top->colour, -64);

    // The name is tried on a group because the name of in_top, a table, cannot be changed, as one
    // of the cases below shows.
    v3_element* g = v3_fixture_group(top, {in_top});
    names_.emplace_back("g", g);
    const Outcome named = run("name(g, \"" + std::string(40, 'n') + "\")");
    EXPECT_EQ(named.status, 0) << named.output;
    ASSERT_NE(g->name, nullptr);
    // Of the 40 characters 31 are kept, and the call still succeeds.
    EXPECT_EQ(std::string(g->name->text), std::string(31, 'n'));
    EXPECT_EQ(run("name(g, \"\")").status, 0);
    // An empty text takes the name away altogether: the pointer becomes null and no empty name is
    // left behind.
    EXPECT_EQ(g->name, nullptr);

    struct Case {
        const char* program;
        const char* text;
    } cases[] = {
        {"color(1, 2)", "Function color : wrong argument(s): ( element, integer ) expected."},
        {"color(in_top)", "Function color : wrong argument(s): ( element, integer ) expected."},
        {"name(in_top, 3)", "Function name : wrong argument(s): ( element, string ) expected."},
        {"name(in_top, \"t\")", "Function name : name of this element cannot be changed"},
        {"update_mode(1)", "Function update_mode : wrong argument(s): ( boolean ) expected."},
        {"redefine(in_top, walls)",
         "Function redefine : wrong argument(s): ( element, element with the same primitive-type ) expected."},
        {"redefine(in_top, in_top)", "Function redefine : element should become dependend on itself"},
    };
    for (const Case& c : cases) {
        const Outcome out = run(c.program);
        EXPECT_EQ(out.status, 1) << c.program;
        EXPECT_NE(out.output.find(c.text), std::string::npos) << c.program << "\n" << out.output;
    }
    // None of the refused calls may have touched the colour set above.
    EXPECT_EQ(in_top->colour, -64);
}

TEST_F(V3_glob_functions, DeleteWalksGroupsAndHandsLayersToTheirApplication)
{
    Outcome out = run("delete({in_top, \"x\"})");
    EXPECT_EQ(out.status, 1);
    // The group is worked through in order, so in_top is already deleted when the string is met.
    // The error does not bring it back.
    EXPECT_TRUE(v3_is_deleted(in_top));
    EXPECT_NE(out.output.find("Function delete : only (a group of) elements can be deleted."), std::string::npos)
        << out.output;
    out = run("undo_delete(in_top)");
    EXPECT_EQ(out.status, 0) << out.output;
    EXPECT_EQ(in_top->display & (v3_display_deleted | v3_display_highlighted | v3_display_erased), 0);

    // A second argument only for an element of a specially deleted type.
    out = run("delete(in_walls, \"move_up\")");
    EXPECT_EQ(out.status, 1);
    EXPECT_NE(out.output.find("Function delete : wrong argument(s): (  (a group of) element(s) ) expected."),
              std::string::npos)
        << out.output;
    EXPECT_FALSE(v3_is_deleted(in_walls));
    out = run("delete(doors, \"move_up\")");
    EXPECT_EQ(out.status, 0) << out.output;
    EXPECT_TRUE(v3_is_deleted(doors));
    // With "move_up" the contents of the deleted layer go to the layer that held it. in_doors
    // moves from doors to walls and is not deleted itself.
    EXPECT_EQ(in_doors->layer, walls);
    EXPECT_FALSE(v3_is_deleted(in_doors));
    out = run("delete(top)");
    EXPECT_EQ(out.status, 1);
    EXPECT_NE(out.output.find(" the top layer cannot be deleted. "), std::string::npos) << out.output;
    EXPECT_EQ(run("undo_delete(1)").status, 1);
}

// Deleting tells the application's hook table before the element is hidden
// and after; an application whose table has no such hook is not told.
std::vector<std::string> notified;
void record_notify(v3_rule_node*, v3_rule_node* definition, v3_element* element, uint8_t, int code)
{
    // The deleted flag is read at the moment of the call, so the recorded text shows whether the
    // hook ran before or after the element was hidden.
    notified.push_back(std::to_string(code) + " " + definition->text + (v3_is_deleted(element) ? " hidden" : ""));
}

TEST_F(V3_glob_functions, DeleteNotifiesTheApplicationsHookTable)
{
    // The table is registered by its address and so has to outlive the registration, hence static.
    static V3_hook_table table;
    std::strcpy(table.name, "notify test");
    table.notify = record_notify;
    dialog_reset_application_tables();
    ASSERT_TRUE(dialog_register_application_table(&table));
    // Binding goes by the name of the table, so the table must have been registered first.
    ASSERT_TRUE(dialog_bind_application_table(0, "notify test"));
    const std::string definition = in_top->definition->text;
    notified.clear();
    EXPECT_EQ(run("delete(in_top)").status, 0);
    // Code 12 comes while the element is still visible and 13 once it is deleted.
    EXPECT_EQ(notified, (std::vector<std::string>{"12 " + definition, "13 " + definition + " hidden"}));
    // The hook is taken out of the table already registered. The next delete has to notice this,
    // skip the call and still hide the element without a message.
    table.notify = nullptr;
    notified.clear();
    const Outcome quiet = run("delete(in_walls)");
    EXPECT_EQ(quiet.status, 0);
    EXPECT_TRUE(v3_is_deleted(in_walls));
    EXPECT_TRUE(notified.empty());
    EXPECT_EQ(quiet.output, "");
    // Without this reset the table would stay bound for the tests that follow.
    dialog_reset_application_tables();
}

TEST_F(V3_glob_functions, ShowStatesSetAndClearTheDisplayFlags)
{
    EXPECT_EQ(run("show_highlighted({in_top, in_walls})").status, 0);
    // The mask takes in the erased flag too: highlighting must set one flag and leave the other
    // clear.
    EXPECT_EQ(in_top->display & (v3_display_highlighted | v3_display_erased), v3_display_highlighted);
    EXPECT_EQ(in_walls->display & (v3_display_highlighted | v3_display_erased), v3_display_highlighted);
    EXPECT_EQ(run("show_normal(in_top, 2)").status, 0);
    EXPECT_EQ(in_top->display & (v3_display_highlighted | v3_display_erased), 0);
    // A string is not looked up as the name of an element, so in_walls keeps its highlighting.
    const Outcome out = run("show_normal(\"in_walls\")");
    EXPECT_EQ(out.status, 1);
    EXPECT_NE(out.output.find("only (a group of) elements can be shown normal."), std::string::npos);
    EXPECT_EQ(in_walls->display & v3_display_highlighted, v3_display_highlighted);
}

TEST_F(V3_glob_functions, RedefineKeepsTheNumberAndTakesTheConstruction)
{
    const int32_t number = in_top->number;
    v3_rule_node* definition = in_walls->definition;
    // The first element keeps its identity and takes over the construction of the second. The
    // second is used up: it is deleted and its number becomes -1.
    EXPECT_EQ(run("redefine(in_top, in_walls)").status, 0);
    EXPECT_EQ(in_top->number, number);
    EXPECT_EQ(in_top->definition, definition);
    EXPECT_TRUE(v3_is_deleted(in_walls));
    EXPECT_EQ(in_walls->number, -1);
}

TEST_F(V3_glob_functions, UserAttributesOnElementsAndGroups)
{
    EXPECT_EQ(run("create_attrib(in_top, \"a\")").status, 0);
    // Without a value the attribute gets the expression for an empty string, which is two quote
    // characters and not an empty text.
    EXPECT_EQ(attribute_text(in_top, "a"), "\"\"");
    // The walk goes into nested groups, so in_walls is reached one level down.
    EXPECT_EQ(run("create_attrib({in_top, {in_walls}}, \"b\", \"1\")").status, 0);
    EXPECT_EQ(attribute_text(in_walls, "b"), "1");
    // Creating an attribute that exists replaces its value, here "1" by "2", and is no error.
    EXPECT_EQ(run("create_attrib(in_top, \"b\", \"2\")").status, 0);
    EXPECT_EQ(attribute_text(in_top, "b"), "2");
    EXPECT_EQ(run("set_attrib_expr(in_top, \"a\", \"7\")").status, 0);
    EXPECT_EQ(attribute_text(in_top, "a"), "7");
    EXPECT_EQ(run("set_attrib(in_top, \"a\", \"text\")").status, 0);
    // set_attrib puts the text in quotes as a string value, while set_attrib_expr stores it as it
    // stands: 7 stays 7.
    EXPECT_EQ(attribute_text(in_top, "a"), "\"text\"");
    // The first argument receives the attributes and the second one supplies them.
    EXPECT_EQ(run("copy_user_atts(in_doors, in_top)").status, 0);
    EXPECT_EQ(attribute_text(in_doors, "a"), "\"text\"");
    EXPECT_EQ(attribute_text(in_doors, "b"), "2");
    EXPECT_EQ(run("delete_attrib(in_top, \"a\")").status, 0);
    EXPECT_EQ(attribute_text(in_top, "a"), "(none)");

    // The walk stops at the first member that is not an element.
    const Outcome out = run("create_attrib({in_walls, 3, in_doors}, \"c\", \"4\")");
    EXPECT_EQ(out.status, 1);
    EXPECT_NE(out.output.find("Function create_attrib : wrong argument(s): ( (a group of) element(s), string ) expected."),
              std::string::npos)
        << out.output;
    // The member before the wrong one keeps its new attribute, because the work already done is
    // not taken back.
    EXPECT_EQ(attribute_text(in_walls, "c"), "4");
    EXPECT_EQ(attribute_text(in_doors, "c"), "(none)");
}

TEST_F(V3_glob_functions, ARestrictedEvaluationCannotChangeTheModel)
{
    for (const char* program : {"color(in_top, 5)", "delete(in_top)", "name(in_top, \"x\")", "move_set_to_layer({in_top}, walls)",
                                "color_layer(walls, 3)", "create_attrib(in_top, \"a\")"}) {
        Mes_print_capture capture;
        // The second argument asks for the restricted evaluation, in which each of these calls
        // must fail.
        EXPECT_NE(v3_kex_run_text(program, true), 0) << program;
        EXPECT_NE(capture.text().find("function not allowed in a restricted evaluation"), std::string::npos)
            << program << "\n"
            << capture.text();
    }
    EXPECT_EQ(in_top->colour, 0);
    EXPECT_FALSE(v3_is_deleted(in_top));
    EXPECT_EQ(in_top->name, nullptr);
    EXPECT_EQ(in_top->layer, top);
    EXPECT_EQ(walls->colour, 0);
    EXPECT_EQ(in_top->attributes, nullptr);
}

TEST_F(V3_glob_functions, IconTextsFillTheBitmapLeftmostPixelInBitZero)
{
    // In hex, 80 is the bits 1000 0000 from the left, so only the leftmost pixel is set and the
    // byte is 0x01. 1F is 0001 1111, giving 0xf8. Characters that are not hex digits are skipped.
    struct Case {
        bool hex;
        std::string text;
        std::vector<uint8_t> first;
    } cases[] = {
        {false, "X" + std::string(47, '0'), {0x01, 0, 0, 0, 0, 0}},
        {true, "80", {0x01}},
        {true, "g8 0\n1F", {0x01, 0xf8}},
        {true, "0f", {0xf0}},
        {false, "\n  1\t0 x", {0x24, 0}},
        {false, std::string(8, '#') + "\n" + std::string(40, ' ') + "#", {0xff, 0, 0, 0, 0, 0, 0x01}},
    };
    for (const Case& c : cases) {
        uint8_t bits[v3_icon_bytes];
        // The buffer starts with a pattern that is not zero, so the test on the last byte shows
        // that the part without text is cleared.
        std::memset(bits, 0xaa, sizeof bits);
        (c.hex ? v3_icon_from_hex : v3_icon_from_pixels)(c.text.c_str(), bits);
        // In the pixel texts a blank or 0 is a clear pixel, while line ends and tabs are skipped.
        // "\n  1\t0 x" therefore sets pixels 2 and 5, giving 0x24. A row has 48 pixels in six
        // bytes, so pixel 48 in the last case is bit 0 of byte 6.
        for (std::size_t k = 0; k < c.first.size(); ++k)
            EXPECT_EQ(bits[k], c.first[k]) << c.text << " byte " << k;
        EXPECT_EQ(bits[v3_icon_bytes - 1], 0) << c.text;
    }
    // Filling stops after the 48th row.
    uint8_t bits[v3_icon_bytes];
    // Two digits make a byte, so this text has ten digits too many. They must be ignored and not
    // written past the array.
    v3_icon_from_hex(std::string(2 * v3_icon_bytes + 10, 'f').c_str(), bits);
    EXPECT_EQ(bits[v3_icon_bytes - 1], 0xff);
}

TEST_F(V3_glob_functions, InputParametersAndTheirIcons)
{
    Outcome out = run("inpar(in_walls)");
    EXPECT_EQ(out.status, 0) << out.output;
    EXPECT_TRUE(v3_is_deleted(in_walls));
    EXPECT_TRUE(in_walls->display & v3_display_erased);
    ASSERT_NE(v3_layer_of(top)->user_parameters, nullptr);
    // The element is deleted from the drawing but still held by the model's parameter list, so the
    // slot must keep pointing to it.
    EXPECT_EQ(v3_layer_of(top)->user_parameters->content, in_walls);
    // Once only.
    EXPECT_EQ(run("inpar(in_walls)").status, 0);
    EXPECT_EQ(v3_layer_of(top)->user_parameters->next, nullptr);

    out = run("inpar_icon(1, \"80\")");
    EXPECT_EQ(out.status, 0) << out.output;
    // Icons belong to the parameter's node in the definition, and parameter 1 is the first node
    // after the header.
    v3_rule_node* parameter = top->definition->sub2->next2;
    ASSERT_NE(parameter, nullptr);
    ASSERT_NE(parameter->icon, nullptr);
    EXPECT_EQ(parameter->icon[0], 0x01);
    EXPECT_EQ(run("inpar_iconascii(1, \" X\")").status, 0);
    // The blank is pixel 0 and the X pixel 1, so the byte becomes 0x02. The new icon replaces the
    // old one and is not merged with it, which would give 0x03.
    EXPECT_EQ(parameter->icon[0], 0x02);

    struct Case {
        const char* program;
        const char* text;
    } cases[] = {
        {"inpar_icon(2, \"80\")", "Function inpar_icon : parameter not found."},
        {"inpar_icon(\"1\", \"80\")", "Function inpar_icon : first argument must be an integer."},
        {"inpar_iconascii(1, 2)", "Function inpar_iconascii : second argument must be a string."},
        {"inpar_icon(1)", "Function inpar_icon : wrong argument(s): ( integer, string ) expected."},
        {"inpar(1)", "Function inpar : wrong argument(s): ( (a group of) element(s) ) expected."},
    };
    for (const Case& c : cases) {
        out = run(c.program);
        EXPECT_EQ(out.status, 1) << c.program;
        EXPECT_NE(out.output.find(c.text), std::string::npos) << c.program << "\n" << out.output;
    }
    // The refused calls must leave the last good icon in place.
    EXPECT_EQ(parameter->icon[0], 0x02);
}

TEST_F(V3_glob_functions, ScreenFunctionsRefuseInBatch)
{
    // Arguments are checked before batch use is refused: display_error(1) reports its argument,
    // display_error("x") the batch. For the mode of popup_filename the word "write" passes, while
    // "x" does not.
    struct Case {
        const char* program;
        const char* text;
    } cases[] = {
        {"display_error(\"x\")", "Function display_error : can not be used in batch !!! "},
        {"display_error(1)", "Function display_error : wrong argument(s): ( string ) expected."},
        {"display_logo(1)", "Function display_logo : this function does not need any arguments "},
        {"display_logo()", "Function display_logo : can not be used in batch !!! "},
        {"popup_boolean(\"t\", \"a\", \"b\")", "Function popup_boolean : can not be used in batch !!! "},
        {"popup_boolean(\"t\", \"a\")", "Function popup_boolean : wrong argument(s): ( string, string, string ) expected."},
        {"popup_3choices(\"t\", \"a\", \"b\", 4)",
         "Function popup_3choices : wrong argument(s): ( string, string, string, string ) expected."},
        {"popup_color(1)", "Function popup_color : wrong argument(s): ( boolean ) expected."},
        {"popup_filename(\"t\", \"*\", \".\", \"a\", \"x\")",
         "Function popup_filename : wrong argument(s): ( string, string, string, string, r|w|o|a ) expected."},
        {"popup_filename(\"t\", \"*\", \".\", \"a\", \"write\")", "Function popup_filename : can not be used in batch !!! "},
        {"popup_list(\"t\", {\"a\"})", "Function popup_list : can not be used in batch !!! "},
        {"read_key()", "Function read_key : not yet implemented for batch !!! "},
        {"read_key(1)", "Function read_key : wrong argument(s): (   ) expected."},
        {"raise_window(1)", "Function raise_window : wrong argument(s): (  ) expected."},
        {"lower_window()", "Function lower_window : can not be used in batch !!! "},
        {"pick_rectangle({\"tab\"})", "Function pick_rectangle : cannot pick in batch_mode!!!"},
        {"pick_rectangle(\"tab\")", "Function pick_rectangle : wrong argument(s): ( (group of) primitive-type ) expected."},
    };
    for (const Case& c : cases) {
        const Outcome out = run(c.program);
        EXPECT_EQ(out.status, 1) << c.program;
        EXPECT_NE(out.output.find(c.text), std::string::npos) << c.program << "\n" << out.output;
    }
}

// The screen's nearest element: the element given for its primitive, and
// the point asked at.
class Picking_dialog : public V3_dialog {
public:
    v3_element* nearest_element(v3_element* layer, v3_rule_node* primitive, double x, double y,
                                double* distance) override
    {
        // The question is recorded before the answer is chosen, so points and layers are kept for
        // primitives without a match as well.
        asked.push_back({x, y});
        layers.push_back(layer);
        // Only the primitive of the prepared element gets an answer. The distance is written only
        // in that case.
        if (!answer || primitive != answer->primitive)
            return nullptr;
        *distance = 1;
        return answer;
    }
    v3_element* answer = nullptr;
    std::vector<std::pair<double, double>> asked;
    std::vector<v3_element*> layers;
};

TEST_F(V3_glob_functions, PickFindsTheNearestElementOfTheNamedTypes)
{
    Picking_dialog dialog;
    dialog.answer = in_walls;
    v3_install_dialog(&dialog, "test");
    // The type names may be nested in groups. Only "tab" fits in_walls, so the search has to go on
    // past "layer". The colour shows which element pick returned.
    Outcome out = run("color(pick({\"layer\", {\"tab\"}}, {3.7, 4}), 9)");
    EXPECT_EQ(out.status, 0) << out.output;
    EXPECT_EQ(in_walls->colour, 9);
    ASSERT_FALSE(dialog.asked.empty());
    // The position is cut to whole numbers: 3.7 becomes 3.
    EXPECT_EQ(dialog.asked.back(), (std::pair<double, double>{3, 4}));
    // Within a layer given first; without a position batch picks at (0, 0).
    out = run("color(pick(walls, \"tab\"), 5)");
    EXPECT_EQ(out.status, 1);
    EXPECT_NE(out.output.find("cannot pick in batch_mode!!!"), std::string::npos) << out.output;
    // The call reports the batch error and status 1, yet pick still returns the nearest element,
    // so the colour is set all the same.
    EXPECT_EQ(in_walls->colour, 5);
    EXPECT_EQ(dialog.asked.back(), (std::pair<double, double>{0, 0}));
    // The layer given first is handed on to the dialog as the place to search.
    EXPECT_EQ(dialog.layers.back(), walls);

    // "circle" is no known type name at all, whereas "group" is known but nothing of that type is
    // found. An element that is not a layer is refused as first argument.
    struct Case {
        const char* program;
        const char* text;
    } cases[] = {
        {"pick(\"circle\", {1, 2})", "wrong arguments: (a group of) primitive-type(s) expected"},
        {"pick(\"group\", {1, 2})", "no such primitive in the selectable layers"},
        {"pick(in_top, \"tab\", {1, 2})", "Function pick : wrong argument(s): ( (layer and) primitive-type ) expected."},
    };
    for (const Case& c : cases) {
        out = run(c.program);
        EXPECT_EQ(out.status, 1) << c.program;
        EXPECT_NE(out.output.find(c.text), std::string::npos) << c.program << "\n" << out.output;
    }
    // The dialog is a local object and must not stay installed after the test returns.
    v3_install_dialog(nullptr, nullptr);
}

} // namespace
