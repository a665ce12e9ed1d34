// The value text of dimensions and the text parts collected from their
// objects.

#include "v2r_fixture.h"

#include "v2uru_values/s_measure_text.h"
#include "v2uru_values/v_measure_rec.h"

#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"

#include <cmath>
#include <functional>

#include <gtest/gtest.h>

namespace {
// Each sign is turned into a string of one char so that the table can write "90" + deg. Adding a
// bare char to a string literal would move the literal's pointer instead of joining text.
const std::string deg(1, v2uru_degree_sign);
const std::string gon(1, v2uru_gon_sign);
}  // namespace

// Each row starts from a fresh control_rec, and its setter changes just the fields the row is
// about. The rest of the expected text therefore rests on the defaults: a decimal comma, two
// digits, decimal degrees and trailing zeros dropped. Changing a default in control_rec breaks
// rows that never name that field.
TEST(V2uru_measure_text, ValueTextsFollowTheControlData)
{
    v2r_register();
    struct Case {
        const char* what;
        std::function<void(control_rec&)> set;
        measure_kind kind;
        // Lengths are given as they are, angles in radians.
        double value;
        std::string text;
    };
    // A quarter turn gives easily checked numbers in each unit: 90 degrees, 100 gon, 1,57 radians.
    const double right_angle = M_PI / 2.0;
    // With repeats, the value is the total: 30 with repeat 3 gives 3x10(=30). The box value
    // replaces the measured one and is already in degrees for an angle, so 45.0 is not converted.
    // Rounding in degrees, minutes and seconds goes step by step: 10°29'30" is only 10.49 degrees,
    // yet it becomes 11, because 30" first lifts the minutes to 30 and these then lift the
    // degrees. In the same way 10°59'45" carries over 60 minutes to 11, and the zero parts appear
    // only with show_zeros.
    const Case cases[] = {
        {"no value text", [](control_rec& c) { c.digits = -1; }, measure_kind::plc1plc2, 12.5, ""},
        {"a comma", [](control_rec&) {}, measure_kind::plc1plc2, 12.5, "12,5"},
        {"a point", [](control_rec& c) { c.show_point = true; }, measure_kind::plc1plc2, 12.5, "12.5"},
        {"trailing zeros", [](control_rec& c) { c.show_zeros = true; }, measure_kind::plc1plc2, 12.5, "12,50"},
        {"the factor", [](control_rec& c) { c.factor = 2.0; }, measure_kind::plc1plc2, 12.5, "25"},
        {"degrees as gon", [](control_rec& c) { c.angleunit = 0; }, measure_kind::angle3points, right_angle,
         "100" + gon},
        {"decimal degrees", [](control_rec&) {}, measure_kind::angle2lines, right_angle, "90" + deg},
        {"radians", [](control_rec& c) { c.angleunit = 1; }, measure_kind::anglesector, right_angle, "1,57"},
        {"an arc length is a length", [](control_rec& c) { c.factor = 2.0; }, measure_kind::arclength, 1.25, "2,5"},
        {"a radius shown as diameter", [](control_rec& c) { c.meassymbol = 1; }, measure_kind::radiusofsect, 5.0,
         "10"},
        {"symmetric", [](control_rec& c) { c.symetrie = 1; }, measure_kind::plc1plc2, 5.0, "10"},
        {"the box value of a length", [](control_rec& c) { c.box = 1, c.real_measure = 7.0; }, measure_kind::plc1plc2,
         5.0, "7"},
        {"the box value of an angle in degrees", [](control_rec& c) { c.box = 1, c.real_measure = 45.0; },
         measure_kind::angle3points, right_angle, "45" + deg},
        {"repeats", [](control_rec& c) { c.meassymbol = 4, c.repeat = 3.0, c.digits = 0; }, measure_kind::plc1plc2,
         30.0, "3x10(=30)"},
        {"repeated angles", [](control_rec& c) { c.meassymbol = 4, c.repeat = 2.0, c.digits = 0; },
         measure_kind::angle3points, right_angle, "2x45" + deg + "(=90" + deg + ")"},
        {"repeated gon", [](control_rec& c) { c.meassymbol = 4, c.repeat = 2.0, c.digits = 0, c.angleunit = 0; },
         measure_kind::angle3points, right_angle, "2x50" + gon + "(=100" + gon + ")"},
        {"degrees, minutes, seconds", [](control_rec& c) { c.angleunit = 3, c.digits = 2; },
         measure_kind::angle3points, (10.0 + 29.0 / 60.0 + 30.0 / 3600.0) * M_PI / 180.0, "10" + deg + "29'30\""},
        {"rounded to degrees", [](control_rec& c) { c.angleunit = 3, c.digits = 0; }, measure_kind::angle3points,
         (10.0 + 29.0 / 60.0 + 30.0 / 3600.0) * M_PI / 180.0, "11" + deg},
        {"rounded to minutes", [](control_rec& c) { c.angleunit = 3, c.digits = 1; }, measure_kind::angle3points,
         (10.0 + 59.0 / 60.0 + 45.0 / 3600.0) * M_PI / 180.0, "11" + deg},
        {"rounded to minutes with zeros", [](control_rec& c) { c.angleunit = 3, c.digits = 1, c.show_zeros = true; },
         measure_kind::angle3points, (10.0 + 59.0 / 60.0 + 45.0 / 3600.0) * M_PI / 180.0, "11" + deg + "0'0\""},
        {"repeated degrees, minutes, seconds", [](control_rec& c) { c.angleunit = 3, c.meassymbol = 4, c.repeat = 2.0; },
         measure_kind::angle3points, right_angle, "2x45" + deg + "(=90" + deg + ")"},
    };
    for (const Case& c : cases) {
        control_rec control;
        c.set(control);
        EXPECT_EQ(v2uru_format_measure_value(control, c.kind, c.value), c.text) << c.what;
    }
}

TEST(V2uru_measure_text, DegreesMinutesAndSecondsOfNegativeAndHugeAngles)
{
    v2r_register();
    // This function takes degrees, whereas v2uru_format_measure_value takes radians. The sign
    // stands once in front and the minutes carry none: -1.5 is split as 1 degree and 30 minutes,
    // and the zero seconds are left out.
    EXPECT_EQ(v2uru_format_degminsec(-1.5, false, 2), "-1" + deg + "30'");
    // An angle beyond what whole seconds can count gives a text, not a
    // wrapped number.
    const std::string huge = v2uru_format_degminsec(1e300, false, 2);
    // A count that overflowed a signed integer could come out negative, so a minus sign in the
    // text of a positive angle gives the wrap away.
    EXPECT_EQ(huge.find('-'), std::string::npos) << huge;
    // NaN fails every ordered comparison, so a plain check against an upper limit does not catch
    // it. Only some text is asked for, not its wording.
    EXPECT_FALSE(v2uru_format_degminsec(NAN, false, 2).empty());
}

TEST(V2uru_measure_text, TextPartsComeFromTheEvaluatedObjects)
{
    v2r_register();
    V2uru_measure_rec m;
    m.pre = v2r_string_object("R");
    m.post = v2r_posttext_object(posttext_rec::pminandmax, "-0.1", "+0.2");
    m.comment = v2r_string_object("typ.");
    // The height is negative on purpose: the collected height is expected as its absolute value,
    // 3.5.
    m.h = v2r_length_object(-3.5);
    m.italic = d23bs_create_number_object(&n_d23bs_angle, nullptr, 0, 0.25, false, true);
    m.mode = d23bs_create_number_object(&n_d23bs_prop, nullptr, 0, 0.8, false, true);
    // The same record serves as both arguments, so these checks do not tell which argument a part
    // is taken from.
    V2uru_measure_texts t = v2uru_measure_text_parts(m, m);
    // The fallback "none" keeps a missing part apart from an empty one. The pre text brings its
    // own blank behind it, while the parts that follow the value bring theirs in front.
    EXPECT_EQ(t.pre.value_or("none"), "R ");
    EXPECT_EQ(t.lower.value_or("none"), " -0.1") << "the lower deviation is the first text";
    EXPECT_EQ(t.upper.value_or("none"), " +0.2") << "the upper deviation is the second text";
    EXPECT_FALSE(t.symmetric || t.fit);
    EXPECT_EQ(t.comment.value_or("none"), " typ.");
    EXPECT_EQ(t.height.value_or(0.0), 3.5);
    EXPECT_DOUBLE_EQ(t.italic_angle.value_or(0.0), 0.25);
    EXPECT_DOUBLE_EQ(t.proportion.value_or(0.0), 0.8);

    // Negative digits switch the value text off, and this setting stays in force for the checks of
    // the fit and the symmetric deviation below. Their leading blank remains even without a value.
    m.control.digits = -1;
    m.post = v2r_posttext_object(posttext_rec::pfit, "H7", "");
    m.comment = v2r_string_object("");
    t = v2uru_measure_text_parts(m, m);
    EXPECT_EQ(t.pre.value_or("none"), "R") << "no value: no blank after the pre text";
    EXPECT_EQ(t.fit.value_or("none"), " H7");
    EXPECT_FALSE(t.comment) << "an empty comment is none";

    m.post = v2r_posttext_object(posttext_rec::pminismax, "0.05", "");
    EXPECT_EQ(v2uru_measure_text_parts(m, m).symmetric.value_or("none"), " 0.05");

    // A default record has none of these text objects, so the parts must come back unset and not
    // as empty texts or zeros.
    const V2uru_measure_rec bare;
    t = v2uru_measure_text_parts(bare, bare);
    EXPECT_FALSE(t.pre || t.upper || t.lower || t.comment || t.height || t.italic_angle || t.proportion);
}
