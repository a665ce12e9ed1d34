// User attributes: the list on an element, the typed values of their texts
// through the installed evaluator, the quoted and path text forms, and the
// answer without an evaluator.

#include "v3_user_support.h"

#include "v3_fixture.h"

#include "v3_basic/v3_user_attrib.h"

#include "v3_model/v3_model_file.h"
#include "v3_model/v3_open.h"
#include "v3_model/v3_scripts.h"

#include "v3_tables/v3_element_services.h"
#include "v3_tables/v3_runtime_pools.h"
#include "v3_tables/v3_tables.h"
#include "v3_tables/v3_walks.h"

#include "runtime/mes_print.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Fixture for the attribute tests: SetUp opens a model and keeps its top layer in top_, and the
// two helpers fetch a named layer under that top and flatten an attribute list into comparable
// strings.
class V3_user_attrib : public V3_basic_started {
protected:
    void SetUp() override
    {
        V3_basic_started::SetUp();
        // This capture lasts only until SetUp returns, so a test that wants to read or silence
        // messages declares its own.
        Mes_print_capture quiet;
        std::string name = path("attributes");
        v3_open_model(name);
        top_ = v3_top_layer;
    }
    v3_element* layer(const char* name) { return V3_basic_model::layer(top_, name); }
    // Walks from the head, so the vector shows list order as well as content. A null text prints
    // as "(none)", which keeps a removed text distinct from one that is merely short.
    std::vector<std::string> names(const v3_element* e)
    {
        std::vector<std::string> out;
        for (const v3_attribute* a = e->attributes; a; a = a->next)
            out.push_back(std::string(a->name) + "=" + (a->value ? a->value : "(none)"));
        return out;
    }
    v3_element* top_ = nullptr;
};

TEST_F(V3_user_attrib, TheListIsNewestFirstAndItsChangesReportTheirFailures)
{
    v3_element* e = layer("walls");
    Mes_print_capture capture;
    EXPECT_TRUE(attrib_add(e, "width", "12"));
    EXPECT_TRUE(attrib_add(e, "label", "not an expression"));
    EXPECT_FALSE(attrib_add(e, "width", "13"));
    EXPECT_NE(capture.text().find("*** user-attributes: width  ---  this attribute already already \n"),
              std::string::npos)
        << capture.text();
    // The failed evaluation of label did not make attrib_add fail: the node was added with a
    // quoted empty string as its text. The refused second width left 12 untouched.
    EXPECT_EQ(names(e), (std::vector<std::string>{"label=\"\"", "width=12"}));

    // A text that does not evaluate leaves the old one.
    EXPECT_FALSE(attrib_set_text(e, "width", "1 2 3"));
    // Texts are expressions, so a string value needs its own quotes inside the C++ literal.
    EXPECT_TRUE(attrib_set_text(e, "label", "\"door\""));
    EXPECT_FALSE(attrib_set_text(e, "colour", "3"));
    EXPECT_NE(capture.text().find("*** user-attributes: colour  ---  this attribute does not exist \n"),
              std::string::npos);
    EXPECT_EQ(names(e), (std::vector<std::string>{"label=\"door\"", "width=12"}));

    // set makes a missing one at the head; an invalid text removes the text.
    EXPECT_TRUE(attrib_set(e, "height", "2.5"));
    // The three calls treat a bad text differently: attrib_add stores a quoted empty string,
    // attrib_set_text keeps the old text and returns false, attrib_set drops the text and still
    // returns true.
    EXPECT_TRUE(attrib_set(e, "label", "?"));
    EXPECT_EQ(names(e), (std::vector<std::string>{"height=2.5", "label=(none)", "width=12"}));
    // The node after the head is label, which has just lost its text; kind 0 is the answer for
    // such a node.
    EXPECT_EQ(attrib_kind(e->attributes->next), 0);

    v3_kex_symbol value;
    value.kind = v3_kex_string;
    value.text = "say \"hi\"";
    // A typed value is taken as it is, not evaluated, so the bare characters go in and the quoting
    // is added on storing: say "hi" becomes "say \"hi\"".
    EXPECT_TRUE(attrib_set_value(e, "label", value));
    // Unlike attrib_set, this call does not create a missing attribute.
    EXPECT_FALSE(attrib_set_value(e, "nothing", value));
    EXPECT_TRUE(attrib_delete(e, "height"));
    EXPECT_FALSE(attrib_delete(e, "height"));
    EXPECT_EQ(names(e), (std::vector<std::string>{"label=\"say \\\"hi\\\"\"", "width=12"}));
    // Every text from the list was evaluated in the restricted mode.
    ASSERT_FALSE(evaluator_.modes.empty());
    for (bool restricted : evaluator_.modes)
        EXPECT_TRUE(restricted);
}

TEST_F(V3_user_attrib, TypedValuesAndTheirTextForms)
{
    v3_element* e = layer("walls");
    v3_element* other = nullptr;
    v3_new_element(&other, v3_special().group, v3_special().group_definition, false, nullptr);
    v3_element_attach(top_, other, true, 0, false);
    // The name is what the text "doors" further down resolves to, so it must be set before the
    // reference is made.
    other->name = v3_new_name("doors");
    Mes_print_capture quiet;
    v3_attribute* a = nullptr;
    ASSERT_TRUE(attrib_add(e, "a", "0"));
    // The setters below rewrite this one node in place, so the same pointer serves for string,
    // real, integer and boolean.
    ASSERT_TRUE(attrib_find(e, "a", &a));

    // Each setter's text evaluates back to its value.
    const std::string awkward = "C:\\tmp\\\"x\"";
    attrib_set_string_text(a, awkward.c_str());
    // Each backslash is doubled and each quote gets a backslash, so the input pair \" turns into
    // \\\" between the outer quotes.
    EXPECT_STREQ(a->value, "\"C:\\\\tmp\\\\\\\"x\\\"\"");
    std::string s;
    ASSERT_TRUE(attrib_get_string(a, &s));
    EXPECT_EQ(s, awkward);
    std::string shown;
    ASSERT_TRUE(attrib_value_text(a->value, &shown));
    // For a string the display text keeps the quotes and escapes; only attrib_get_string returns
    // the bare characters.
    EXPECT_EQ(shown, a->value);

    attrib_set_real_text(a, 0.125);
    double r = 0;
    EXPECT_STREQ(a->value, "0.125");
    EXPECT_TRUE(attrib_get_real(a, &r));
    // 0.125 is a power of two, so exact comparison is sound here.
    EXPECT_EQ(r, 0.125);
    int32_t i = 0;
    EXPECT_FALSE(attrib_get_integer(a, &i)); // a real is not an integer

    attrib_set_integer_text(a, -42);
    EXPECT_TRUE(attrib_get_integer(a, &i));
    EXPECT_EQ(i, -42);
    attrib_set_boolean_text(a, false);
    // Starts as true so that the check below fails if the getter leaves it unwritten.
    bool b = true;
    EXPECT_TRUE(attrib_get_boolean(a, &b));
    EXPECT_FALSE(b);
    EXPECT_EQ(attrib_kind(a), v3_kex_boolean);

    // An element reference: the owner depends on it once however often set.
    ASSERT_TRUE(attrib_set(e, "ref", "doors"));
    ASSERT_TRUE(attrib_set(e, "ref", "doors"));
    int links = 0;
    // Counts the links on the referenced element that lead back to e; a second link from the
    // repeated set would give 2.
    for (const v3_dependency_link* l = other->dependants; l; l = l->next)
        links += l->element == e;
    EXPECT_EQ(links, 1);
    v3_element* got = nullptr;
    ASSERT_TRUE(attrib_find(e, "ref", &a));
    EXPECT_TRUE(attrib_get_element(a, &got));
    EXPECT_EQ(got, other);
    // The text is the word doors, yet it evaluates to an element, and the string getter does not
    // convert it.
    EXPECT_FALSE(attrib_get_string(a, &s));
}

TEST_F(V3_user_attrib, CopyingTwiceLeavesOneNodePerName)
{
    v3_element* from = layer("from");
    v3_element* to = layer("to");
    Mes_print_capture quiet;
    attrib_add(from, "pos_x", "1");
    attrib_add(from, "pos_y", "2");
    attrib_add(from, "name", "\"n\"");
    // The prefix selects pos_x and pos_y and leaves name behind.
    attrib_copy_from(to, from, "pos_");
    attrib_set_text(from, "pos_x", "5");
    attrib_copy_from(to, from, "pos_");
    // The second copy changed pos_x from 1 to 5 in its existing node. The source lists pos_y
    // before pos_x, so the copy comes out in the opposite order.
    EXPECT_EQ(names(to), (std::vector<std::string>{"pos_x=5", "pos_y=2"}));
    attrib_copy_from(to, from, "");
    EXPECT_EQ(names(to).size(), 3u);
}

TEST_F(V3_user_attrib, PathsNameElementsInsideUserElements)
{
    // These elements live on the stack and are tied together only by their model pointers, which
    // is all the path needs.
    v3_element u3, u8, e12, named;
    u3.number = 3;
    u3.model = top_;
    u8.number = 8;
    u8.model = &u3;
    e12.number = 12;
    e12.model = &u8;
    std::string text = "top";
    // The path is appended to the caller's text. The model chain runs from 12 through 8 and 3 to
    // the top layer, but the numbers are written outermost first, and the top layer adds no part
    // of its own.
    attrib_element_path(text, &e12);
    EXPECT_EQ(text, "top.el_3.el_8.el_12");

    Mes_print_capture quiet;
    v3_attribute node;
    EXPECT_TRUE(attrib_set_element_text(&node, &e12));
    EXPECT_STREQ(node.value, "top.el_3.el_8.el_12");
    // The result tells whether the text changed, so setting the same element again gives false.
    EXPECT_FALSE(attrib_set_element_text(&node, &e12));
    // A named element of the top model by its name; unnamed ones by path.
    named.number = 40;
    named.model = top_;
    EXPECT_TRUE(attrib_set_element_text(&node, &named));
    EXPECT_STREQ(node.value, "top.el_40");
    named.name = v3_new_name("frame");
    EXPECT_TRUE(attrib_set_element_text(&node, &named));
    EXPECT_STREQ(node.value, "frame");
}

TEST_F(V3_user_attrib, AModelFileKeepsTheListInItsOrder)
{
    v3_element* g = v3_fixture_basic_table(top_, "a.tab", "a", 8);
    Mes_print_capture quiet;
    attrib_add(g, "first", "1");
    attrib_add(g, "second", "\"a \\\"b\\\" c\"");
    attrib_add(top_, "model", "true");
    // Copied into plain strings before stop(), so the comparison does not depend on the elements
    // of the first session.
    const std::vector<std::string> before = names(g);
    std::string file = path("attributes");
    ASSERT_TRUE(fil_write_all(top_, file.c_str()));
    stop();
    ASSERT_TRUE(start());
    // top_ still holds the pointer from SetUp after the restart, so the checks below go through
    // v3_top_layer instead.
    ASSERT_EQ(v3_open_model(file), 0);
    std::vector<std::string> after;
    // Each visited table overwrites the result, so this relies on the model holding just the one
    // table made above.
    v3_traverse(v3_top_layer, nullptr, v3_special().table, 2, 0, true, [&](v3_element* e) { after = names(e); });
    EXPECT_EQ(after, before);
    EXPECT_EQ(names(v3_top_layer), (std::vector<std::string>{"model=true"}));
}

TEST_F(V3_user_attrib, WhileAProgramRunsFailuresGoToItsErrorLine)
{
    v3_element* e = layer("walls");
    Mes_print_capture capture;
    attrib_add(e, "width", "1");
    // The flag is set by hand to imitate a running program. It is global, so it must be cleared
    // again before the test ends; EXPECT rather than ASSERT in between makes sure that line is
    // reached.
    v3_kex_running_flag = true;
    EXPECT_FALSE(attrib_delete(e, "height"));
    v3_kex_running_flag = false;
    EXPECT_EQ(evaluator_.script_errors,
              (std::vector<std::string>{"*** user-attributes: height  ---  this attribute does not exist \n"}));
    // The message is redirected, not duplicated: the printed output must not contain it.
    EXPECT_EQ(capture.text().find("height"), std::string::npos);
}

TEST_F(V3_user_attrib, WithoutAnEvaluatorNoTextEvaluates)
{
    // Replaces the evaluator that was installed for the test, so even a plain number can no longer
    // be evaluated.
    v3_install_attribute_evaluator(nullptr, nullptr);
    v3_element* e = layer("walls");
    Mes_print_capture capture;
    EXPECT_TRUE(attrib_add(e, "width", "12"));
    // Adding still succeeds, but 12 gets the same quoted empty string as a text that fails to
    // evaluate.
    EXPECT_STREQ(e->attributes->value, "\"\"");
    int32_t i = 0;
    EXPECT_FALSE(attrib_get_integer(e->attributes, &i));
    EXPECT_NE(capture.text().find("no V3 interpreter is installed"), std::string::npos) << capture.text();
}

} // namespace
