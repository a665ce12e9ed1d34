/*
 * Turns a measure record into the strings and sizes shown with a dimension. One path formats the
 * number itself: it picks the value, scales it, converts it to the angle unit and adds signs and
 * repeat texts, using the degree-minute-second formatter where that unit is set. The other path
 * evaluates the objects the record refers to and collects the texts around the number, the height
 * and the font settings. The two do not call each other, but both take digits equal to -1 to mean
 * that no number is shown.
 */
#include "v2uru_values/s_measure_text.h"

#include "v2uru_values/s_makeup.h"
#include "v2uru_values/s_measure_data.h"
#include "v2uru_values/s_position_data.h"

#include "basic_records/v_dynstring.h"
#include "d23bs_values/s_table_nested.h"
#include "d23bs_values/v_an_rec.h"
#include "d23bs_values/v_len_rec.h"
#include "d23bs_values/v_prop_rec.h"
#include "d2con_values/s_hooks.h"
#include "dbm/zor_object.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {
constexpr uint32_t unit_degree = 0, unit_radian = 1, unit_degreedec = 2, unit_degreeminsec = 3;

// Values of these kinds are handled in radians and are not multiplied by the scale factor; other
// kinds count as lengths.
bool is_angle_value(measure_kind kind)
{
    return kind == measure_kind::angle3points || kind == measure_kind::angle2lines || kind == measure_kind::anglesector;
}

// The construction module's number form: the digits (0 to 9 here),
// trailing zeros gone unless show_zeros.
std::string number_text(double value, int16_t digits, bool show_zeros)
{
    return d2con_hook_format_number(value, std::clamp<int16_t>(digits, 0, 9), !show_zeros);
}
}  // namespace

// Works in whole seconds and splits them: 10.7583333 degrees is 38730 seconds, so 10, 45 and 30.
// With digits 0 this becomes 11 degrees, with digits 1 it is 10 degrees 46 minutes, and other
// settings keep the seconds.
std::string v2uru_format_degminsec(double degrees, bool show_zeros, int digits)
{
    std::string text;
    if (degrees < 0.0) {
        text = "-";
        degrees = -degrees;
    }
    // Whole seconds; an angle beyond what they can count is clamped.
    const double seconds = std::min(degrees * 3600.0 + 0.5, 9.0e15);
    const int64_t s = std::isfinite(seconds) ? static_cast<int64_t>(seconds) : 0;
    int64_t d = s / 3600;
    int64_t m = s / 60 - 60 * d;
    int64_t sec = s % 60;
    if (digits == 0) {
        if (sec > 29)
            ++m;
        if (m > 29)
            ++d;
        m = sec = 0;
    } else if (digits == 1) {
        if (sec > 29)
            ++m;
        // Rounding up can fill the hour of minutes: 10 degrees 59 minutes 40 seconds becomes 11
        // degrees, not 10 degrees 60 minutes.
        if (m == 60) {
            m = 0;
            ++d;
        }
        sec = 0;
    }
    char part[32];
    std::snprintf(part, sizeof part, "%lld%c", static_cast<long long>(d), v2uru_degree_sign);
    text += part;
    // Minutes and seconds are left out independently when they are zero, so 3 degrees 0 minutes 5
    // seconds prints without its minutes unless show_zeros is set.
    if (show_zeros || m > 0) {
        std::snprintf(part, sizeof part, "%lld'", static_cast<long long>(m));
        text += part;
    }
    if (show_zeros || sec > 0) {
        std::snprintf(part, sizeof part, "%lld\"", static_cast<long long>(sec));
        text += part;
    }
    return text;
}

std::string v2uru_format_measure_value(const control_rec& c, measure_kind kind, double value)
{
    if (c.digits == -1)
        return {};
    const bool angle = is_angle_value(kind);
    // With box equal to 1 the entered real_measure replaces the measured value. For an angle it is
    // in degrees and is brought to radians here, so that the unit conversion below serves both
    // sources.
    double q = c.box == 1 ? (angle ? c.real_measure * M_PI / 180.0 : c.real_measure) : angle ? value : value * c.factor;
    // The value is doubled once, even if both conditions hold.
    if (c.symetrie == 1 || (kind == measure_kind::radiusofsect && c.meassymbol == 1))
        q *= 2.0;
    std::string sign;
    if (angle && c.angleunit != unit_radian) {
        q = q * 180.0 / M_PI;
        sign = std::string(1, v2uru_degree_sign);
        // This unit divides the full circle into 400 parts: a right angle goes from 90 to 100 and
        // gets the gon sign.
        if (c.angleunit == unit_degree) {
            q *= 400.0 / 360.0;
            sign = std::string(1, v2uru_gon_sign);
        }
    }
    const bool degminsec = angle && c.angleunit == unit_degreeminsec;
    std::string prefix, total;
    // The value is the total of repeated equal parts. A length of 60 with repeat 3 gives "3x",
    // then 20, then "(=60)", so the total has to be formatted before the division.
    if (c.meassymbol == 4) {
        prefix = number_text(c.repeat, c.digits, c.show_zeros) + "x";
        if (degminsec)
            total = "(=" + v2uru_format_degminsec(q, c.show_zeros, c.digits) + ")";
        else
            total = "(=" + number_text(q, c.digits, c.show_zeros) +
                    (c.angleunit == unit_degreedec || c.angleunit == unit_degree ? sign : std::string()) + ")";
        q /= c.repeat;
    }
    std::string main = degminsec ? v2uru_format_degminsec(q, c.show_zeros, c.digits)
                                 : number_text(q, c.digits, c.show_zeros) + sign;
    if (!c.show_point)
        std::replace(main.begin(), main.end(), '.', ',');
    return prefix + main + total;
}

namespace {
// Evaluates the object before its value is fetched. A missing object or a failed evaluation gives
// null, which the callers' dynamic_cast passes on, so they need just one test.
const Zor_value* evaluated_value(Zor_object* object)
{
    return object != nullptr && object->eval() ? d23bs_first_value_of_object(object) : nullptr;
}

// The leading blank separates the text from what stands before it. An empty text gives no value at
// all, so that no lone blank appears.
std::optional<std::string> blank_and(const Zor_dynstring& text)
{
    if (text.is_empty())
        return std::nullopt;
    return " " + std::string(text.content());
}
}  // namespace

V2uru_measure_texts v2uru_measure_text_parts(const measure_rec& m, const g2d_makeup& makeup)
{
    V2uru_measure_texts t;
    // The blank after the text is added only when a number follows it.
    if (const auto* pre = dynamic_cast<const Basic_dynstring*>(evaluated_value(m.pre)); pre != nullptr && !pre->data.is_empty())
        t.pre = std::string(pre->data.content()) + (m.control.digits != -1 ? " " : "");
    if (const auto* post = dynamic_cast<const posttext_rec*>(evaluated_value(m.post))) {
        switch (post->kind) {
        case posttext_rec::pminandmax:
            // The second text is the upper one and the first the lower one.
            t.upper = blank_and(post->text2);
            t.lower = blank_and(post->text1);
            break;
        case posttext_rec::pminismax:
            t.symmetric = blank_and(post->text1);
            break;
        case posttext_rec::pfit:
            t.fit = blank_and(post->text1);
            break;
        default:
            break;
        }
    }
    if (const auto* comment = dynamic_cast<const Basic_dynstring*>(evaluated_value(m.comment)))
        t.comment = blank_and(comment->data);
    if (const auto* h = dynamic_cast<const D23bs_len_rec*>(evaluated_value(m.h)))
        t.height = std::fabs(h->get_value());
    if (const auto* italic = dynamic_cast<const D23bs_an_rec*>(evaluated_value(makeup.italic)))
        t.italic_angle = italic->get_value();
    if (const auto* mode = dynamic_cast<const D23bs_prop_rec*>(evaluated_value(makeup.mode)))
        t.proportion = mode->get_prop();
    return t;
}
