// The layout factors and the distances made of them. Every factor may be
// replaced by an environment variable of its name; a value that is not a
// number strictly between 0 and 1000 leaves the default.

#include "lavis_tree/xb_node.h"

#include <cmath>
#include <cstdlib>

namespace {

// Holds one process-wide set of factors and turns it into the distances that the layout asks for.
// The set starts with the defaults and is replaced as a whole, either by the environment read or
// by an explicit set, and both mark it as read. The distance functions compute from the current
// set at each call and do not trigger the read themselves, so a change affects the next layout.
struct Factor_state {
    xb_layout_factors factors;
    bool read = false;
};

Factor_state& state()
{
    static Factor_state s;
    return s;
}

void take(const char* (*lookup)(const char*), const char* name, double* factor)
{
    const char* text = lookup(name);
    if (text == nullptr)
        return;
    // atof gives 0 for text without a leading number, which the range test rejects; "0.5x" counts
    // as 0.5.
    const double value = std::atof(text);
    if (value > 0.0 && value < 1000.0)
        *factor = value;
}

// Wrapped because getenv returns a plain char pointer, so its address does not convert to the
// lookup type.
const char* environment(const char* name) { return std::getenv(name); }

}  // namespace

xb_layout_factors xb_layout_factors_from(const char* (*lookup)(const char* name))
{
    xb_layout_factors f;
    take(lookup, "xx_factor", &f.xx_factor);
    take(lookup, "BROS_DIST_factor", &f.bros_dist_factor);
    take(lookup, "FOREST_BOT_factor", &f.forest_bot_factor);
    take(lookup, "BODY_DIST_factor", &f.body_dist_factor);
    take(lookup, "LINK_DIST_factor", &f.link_dist_factor);
    take(lookup, "FOREST_XADD_factor", &f.forest_xadd_factor);
    take(lookup, "xx_width", &f.xx_width);
    take(lookup, "xx_height", &f.xx_height);
    return f;
}

void xb_read_layout_factors()
{
    Factor_state& s = state();
    if (s.read)
        return;
    s.read = true;
    s.factors = xb_layout_factors_from(environment);
}

// The reference is to the live set, so a holder sees later replacements.
const xb_layout_factors& xb_current_layout_factors() { return state().factors; }

void xb_set_layout_factors(const xb_layout_factors& factors)
{
    state().factors = factors;
    state().read = true;
}

double xb_brother_distance()
{
    const xb_layout_factors& f = state().factors;
    return f.xx_factor * xb_layout_unit * f.bros_dist_factor;
}

double xb_forest_bottom()
{
    const xb_layout_factors& f = state().factors;
    return xb_layout_unit * 3 * f.xx_factor * f.forest_bot_factor;
}

double xb_body_distance()
{
    const xb_layout_factors& f = state().factors;
    return f.xx_factor * xb_layout_unit * f.body_dist_factor;
}

// By default 17 * 0.6 = 10.2; place_after() adds one such distance for each side in a link
// segment.
double xb_link_distance()
{
    const xb_layout_factors& f = state().factors;
    return xb_layout_unit / 2 * f.xx_factor * f.link_dist_factor;
}

double xb_forest_extra()
{
    const xb_layout_factors& f = state().factors;
    return f.xx_factor * xb_layout_unit * f.forest_xadd_factor;
}

double xb_distance(int32_t a, int32_t b, int32_t c, int32_t d)
{
    // Widening before the subtraction keeps far-apart coordinates from overflowing 32 bits.
    const double dx = static_cast<double>(a) - c;
    const double dy = static_cast<double>(b) - d;
    return std::sqrt(dx * dx + dy * dy);
}
