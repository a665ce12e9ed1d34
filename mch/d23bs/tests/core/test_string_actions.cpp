// The string actions, lengths and angles as text and the values from
// object attributes, in one process.

#include "act_fixture.h"

#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_enums.h"
#include "d23bs_schema/d23bs_nodes_actions_angle.h"
#include "d23bs_schema/d23bs_nodes_actions_length.h"
#include "d23bs_schema/d23bs_nodes_actions_number.h"
#include "d23bs_schema/d23bs_nodes_actions_string.h"
#include "d23bs_values/v_att_list.h"
#include "d23bs_values/v_digits_rec.h"

#include "basic_records/v_filename.h"
#include "dbm/dbm_attrib.h"
#include "dbm/zor_object.h"
#include "runtime/mes_print.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <numbers>

namespace {

constexpr double pi = std::numbers::pi;

// A null action passes through as a null object, so a failed creation surfaces in the check that
// reads the result and not in this helper.
Zor_object* result_of(Zor_action* action) { return action != nullptr ? action->select_result() : nullptr; }

// Stores text as a string attribute, with an optional object that the attribute refers to. The
// ASSERT leaves only this helper when the attribute is refused. The calling test runs on, so the
// attribute name in the message tells which call failed.
void attribute(Zor_object* object, const char* name, const char* text, Zor_object* referenced = nullptr)
{
    zor_boolean refused = false;
    object->set_user_attrib(name, referenced, refused, text, dbm_attrib_string, false, false);
    ASSERT_FALSE(refused) << name;
}

// Works for each value type because the caller passes the action's node together with the nodes of
// its object and attribute name parameters. The name travels in an attribute list record, not as a
// plain string.
Zor_action* from_attribute(zor_node_rec* node, zor_node_rec* obj, zor_node_rec* att, Zor_object* object,
                           const char* name)
{
    return act_make_with(node, [&](Zor_action* a) {
        a->store_object_par(object, obj);
        D23bs_att_list list;
        list.data = name;
        a->store_value_par(&list, att);
    });
}

// Shared by the angle and the length tests. Here unit_node is the parameter to fill and unit is
// the enum value put into it, so swapping the two would still compile.
Zor_action* as_text(zor_node_rec* node, zor_node_rec* digits_node, zor_node_rec* unit_node, zor_node_rec* unit,
                    zor_node_rec* value_node, Zor_object* value, int places, bool zeros)
{
    return act_make_with(node, [&](Zor_action* a) {
        D23bs_digits_rec digits;
        // The places are narrowed to eight bits, so a count above 127 would not survive the cast.
        // The cases stay between 1 and 5.
        digits.set_digits(static_cast<int8_t>(places));
        digits.set_zeros(zeros ? 1 : 0);
        a->store_value_par(&digits, digits_node);
        a->store_enum_par(unit, unit_node);
        a->store_object_par(value, value_node);
    });
}

}  // namespace

// Positions count from one: start 2 with three characters of abcdef gives bcd. The second half
// checks that a concatenation follows a later change of one of its operands.
TEST(StringActions, TheSubstringAndTheConcatenation)
{
    Zor_object* text = act_string("abcdef");
    struct Case {
        double start, nr;
        const char* part;
    };
    // A count past the end is cut, so 5 and 10 give ef. A start of 2.5 is rounded up to 3 and
    // gives cde. Starts 0 and 7 lie outside 1 to 6 and, like a negative count, give an empty text.
    const Case cases[] = {{2, 3, "bcd"}, {5, 10, "ef"}, {2.5, 3, "cde"}, {0, 3, ""}, {7, 1, ""}, {2, -1, ""}};
    for (const Case& c : cases) {
        Zor_action* of = act_make(&n_d23bs_string_ofstring, {{&n_d23bs_string_ofstring_si, text},
                                                             {&n_d23bs_string_ofstring_start, act_number(c.start)},
                                                             {&n_d23bs_string_ofstring_nr, act_number(c.nr)}});
        EXPECT_EQ(act_text_of(result_of(of)), c.part) << c.start << ", " << c.nr;
    }
    Zor_object* first = act_string("ab");
    // All three operands go to the same repeated parameter, and their order there is the order in
    // the result. The empty one in the middle must neither end the list nor leave a gap.
    Zor_action* joined = act_make_with(&n_d23bs_string_concat, [&](Zor_action* a) {
        act_append(a, &n_d23bs_string_concat_s, first);
        act_append(a, &n_d23bs_string_concat_s, act_string(""));
        act_append(a, &n_d23bs_string_concat_s, act_string("cd"));
    });
    EXPECT_EQ(act_text_of(result_of(joined)), "abcd");
    d23bs_set_object_value(first, "x");
    // The result is evaluated explicitly after its operand changed, and then x, the empty text and
    // cd give xcd.
    result_of(joined)->eval();
    EXPECT_EQ(act_text_of(result_of(joined)), "xcd");
}

TEST(StringActions, LengthsAndAnglesAsText)
{
    act_register();
    // The expected texts carry the degree mark as the single character with code 30, so they are
    // joined from pieces instead of being written as one literal.
    const std::string degree(1, char(30));
    struct Case {
        zor_node_rec* unit;
        double radians;
        int places;
        bool zeros;
        std::string text;
    };
    // This is 12 degrees, 59 minutes and 59.9 seconds in radians, a tenth of a second below 13
    // degrees, chosen so that rounding has to carry through both smaller units.
    const double dms = (12 + 59.0 / 60 + 59.9 / 3600) * pi / 180;
    // With minutes as the unit, two places reach the minutes, four the whole seconds and five
    // their tenths. At four places 59.9 seconds become 60, which carries up to 13 degrees, and
    // without zeros the empty minutes and seconds are dropped. A negative angle has its sign on
    // the degrees alone. For the radian case, 10.5 degrees are 0.1833, cut to 0.18.
    const Case cases[] = {
        {&n_d23bs_an_unit_minutes, dms, 4, false, "13" + degree},
        {&n_d23bs_an_unit_minutes, dms, 5, true, "12" + degree + "59'59.9\""},
        {&n_d23bs_an_unit_minutes, -10.5 * pi / 180, 2, false, "-10" + degree + "30'"},
        {&n_d23bs_an_unit_degree, 10.5 * pi / 180, 2, false, "10.5" + degree},
        {&n_d23bs_an_unit_radian, 10.5 * pi / 180, 2, false, "0.18"},
    };
    for (const Case& c : cases) {
        Zor_action* of = as_text(&n_d23bs_string_ofangle, &n_d23bs_string_ofangle_digits, &n_d23bs_string_ofangle_an_unit,
                                 c.unit, &n_d23bs_string_ofangle_a, act_angle(c.radians), c.places, c.zeros);
        EXPECT_EQ(act_text_of(result_of(of)), c.text) << c.unit->name << " " << c.places;
    }
    // The length 25.4 comes out as one inch, so lengths are held in millimetres. Asking for zeros
    // keeps both decimals of 1.00, where the degree case above drops the last zero of 10.50.
    Zor_action* inch = as_text(&n_d23bs_string_oflength, &n_d23bs_string_oflength_digits, &n_d23bs_string_oflength_unit,
                               &n_d23bs_unit_inch, &n_d23bs_string_oflength_l, act_length(25.4), 2, true);
    EXPECT_EQ(act_text_of(result_of(inch)), "1.00");
    Zor_action* mm = as_text(&n_d23bs_string_oflength, &n_d23bs_string_oflength_digits, &n_d23bs_string_oflength_unit,
                             &n_d23bs_unit_mm, &n_d23bs_string_oflength_l, act_length(12.5), 1, false);
    EXPECT_EQ(act_text_of(result_of(mm)), "12.5");
}

TEST(StringActions, ValuesFromAttributesAndTheirFailures)
{
    Zor_object* holder = act_number(0);
    attribute(holder, "w", "30");
    attribute(holder, "x", "30.5");
    // The attribute's text is itself an expression of two quoted strings and a plus sign. The
    // result is text only if the expression is evaluated and not copied.
    attribute(holder, "t", "\"te\" + \"xt\"");
    // Running this call would leave a file in the working directory, which is what the check
    // further down looks for.
    attribute(holder, "bad", "system(\"touch attribute_was_here\")");
    const auto angle = [&](const char* name) {
        return from_attribute(&n_d23bs_angle_fromattrib, &n_d23bs_angle_fromattrib_obj, &n_d23bs_angle_fromattrib_att,
                              holder, name);
    };
    const auto number = [&](const char* name) {
        return from_attribute(&n_d23bs_number_fromattrib, &n_d23bs_number_fromattrib_obj,
                              &n_d23bs_number_fromattrib_att, holder, name);
    };
    // The attribute's 30 is read as degrees and turned into radians, hence the tolerance. The
    // number and length below undergo no conversion and are compared exactly.
    EXPECT_NEAR(act_angle_of(result_of(angle("w"))), pi / 6, 1e-15);
    EXPECT_EQ(act_number_of(result_of(number("x"))), 30.5);
    EXPECT_EQ(act_length_of(result_of(from_attribute(&n_d23bs_length_fromattrib, &n_d23bs_length_fromattrib_obj,
                                                     &n_d23bs_length_fromattrib_att, holder, "w"))),
              30.0);
    Zor_action* text = from_attribute(&n_d23bs_string_fromattrib, &n_d23bs_string_fromattrib_obj,
                                      &n_d23bs_string_fromattrib_att, holder, "t");
    EXPECT_EQ(act_text_of(result_of(text)), "text");
    // The text 30 evaluates to a number, not to a string, so the string action gives an empty
    // text.
    Zor_action* not_text = from_attribute(&n_d23bs_string_fromattrib, &n_d23bs_string_fromattrib_obj,
                                          &n_d23bs_string_fromattrib_att, holder, "w");
    EXPECT_EQ(act_text_of(result_of(not_text)), "");

    // A refused text stores nothing and runs nothing.
    Mes_print_capture captured;
    Zor_action* refused = number("bad");
    EXPECT_EQ(act_number_of(result_of(refused)), 0.0);
    EXPECT_NE(captured.take().find("may not call"), std::string::npos);
    EXPECT_FALSE(std::ifstream("attribute_was_here").good());

    Zor_action* missing = number("none");
    EXPECT_NE(captured.take().find("The object hasn't got the attribute none"), std::string::npos);
    // The action has a result object even though the attribute is missing, as it is dereferenced
    // here. Evaluating it again fails too.
    EXPECT_FALSE(result_of(missing)->eval());
}

// The two objects refer to each other under the same attribute name, so following the references
// would go from a to b and back without end. The search has to stop and report the attribute as
// missing.
TEST(StringActions, AttributesThatReferToEachOtherEndTheSearch)
{
    Zor_object* a = act_number(1);
    Zor_object* b = act_number(2);
    attribute(a, "loop", "", b);
    attribute(b, "loop", "", a);
    Mes_print_capture captured;
    from_attribute(&n_d23bs_number_fromattrib, &n_d23bs_number_fromattrib_obj, &n_d23bs_number_fromattrib_att, a,
                   "loop");
    EXPECT_FALSE(act_last_close);
    Zor_action* text = from_attribute(&n_d23bs_string_fromattrib, &n_d23bs_string_fromattrib_obj,
                                      &n_d23bs_string_fromattrib_att, a, "loop");
    // Nothing was taken from the capture since the number action, so this text covers the messages
    // of both attempts.
    EXPECT_NE(captured.take().find("The object hasn't got the attribute loop"), std::string::npos);
    EXPECT_EQ(act_text_of(result_of(text)), "");

    // An attribute that refers to a string object gives its text unevaluated.
    Zor_object* named = act_string("1 + 1");
    attribute(a, "s", "", named);
    Zor_action* unevaluated = from_attribute(&n_d23bs_string_fromattrib, &n_d23bs_string_fromattrib_obj,
                                             &n_d23bs_string_fromattrib_att, a, "s");
    EXPECT_EQ(act_text_of(result_of(unevaluated)), "1 + 1");
}

TEST(StringActions, AFileThatCannotBeReadFailsOrKeepsTheTextItHad)
{
    {
        // The inner block closes the stream, so the content is on disk before an action reads it.
        std::ofstream("content.txt") << "first";
    }
    const auto of_url = [](const char* name, zor_node_rec* spec) {
        return act_make_with(&n_d23bs_string_of_url, [&](Zor_action* a) {
            Basic_filename file;
            file.set_path(name);
            a->store_value_par(&file, &n_d23bs_string_of_url_url);
            a->store_enum_par(spec, &n_d23bs_string_of_url_spec);
        });
    };
    Zor_action* name = of_url("content.txt", &n_d23bs_url_spec_name);
    EXPECT_EQ(act_text_of(result_of(name)), "./content.txt");
    Zor_action* content = of_url("content.txt", &n_d23bs_url_spec_content);
    // act_last_close describes the latest action made, so it has to be checked before the next one
    // is created.
    EXPECT_TRUE(act_last_close);
    EXPECT_EQ(act_text_of(result_of(content)), "first");

    // A file that is not there is refused before the action runs: a
    // failure, never an empty text taken for its content.
    Mes_print_capture captured;
    Zor_action* missing = of_url("missing.txt", &n_d23bs_url_spec_content);
    EXPECT_FALSE(act_last_close);
    EXPECT_EQ(act_text_of(result_of(missing)), "");
    EXPECT_NE(captured.take().find("cannot be opened for read access"), std::string::npos);

    // A file that gives nothing fails at the first execution ...
    {
        std::ofstream("empty.txt");
    }
    of_url("empty.txt", &n_d23bs_url_spec_content);
    EXPECT_FALSE(act_last_close);
    EXPECT_NE(captured.take().find("failed to read file './empty.txt'"), std::string::npos);

    // ... and later keeps the text it had, with a warning.
    std::ofstream("content.txt") << "";
    result_of(content)->uneval(true);
    // The file is now empty, yet the evaluation succeeds because an earlier text exists to fall
    // back on. The uneval before it is what makes the result read the file again.
    EXPECT_TRUE(result_of(content)->eval());
    EXPECT_EQ(act_text_of(result_of(content)), "first");
    EXPECT_NE(captured.take().find("something failed, reused old value."), std::string::npos);

    // Gone after that: refused again, the text stays.
    std::remove("content.txt");
    result_of(content)->uneval(true);
    // Unlike the empty file, a missing one makes the evaluation itself fail, though the old text
    // stays readable.
    EXPECT_FALSE(result_of(content)->eval());
    EXPECT_EQ(act_text_of(result_of(content)), "first");
}
