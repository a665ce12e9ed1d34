/*
 * Decides which rows of the profile adjustment a pass writes and which sign a new length takes.
 * Both choices are computed from plain values without kept state. The last function reads two
 * length objects, applies the sign rule to them and stores the result in the new one.
 */
#include "v2uru_core/s_profile_rules.h"

#include "d23bs_core/o_length.h"

#include "dbm/zor_object.h"
#include "dbm/zor_value.h"

#include <cmath>

V2uru_profile_row_range v2uru_profile_rows(const std::vector<std::optional<bool>>& regenerate, bool execute)
{
    std::size_t start = 0;
    std::size_t last_true = 0;
    std::optional<std::size_t> last_given;
    for (std::size_t i = 0; i < regenerate.size(); ++i) {
        if (!regenerate[i].has_value())
            continue;
        last_given = i;
        if (*regenerate[i])
            last_true = i;
        else
            start = last_true;
    }
    V2uru_profile_row_range range;
    if (!last_given.has_value())
        return range;
    range.any = true;
    // With five rows, true given in rows 0 and 4 and false in row 2, a request covers rows 0 to 3
    // and the final pass row 4.
    if (execute) {
        range.first = last_true;
        range.end = regenerate.size();
    } else {
        range.first = start;
        range.end = *last_given;
    }
    return range;
}

double v2uru_profile_signed_value(double new_value, double current)
{
    // Within this distance a negative value given equals the parameter's and
    // stays as it is (a row applied again by the final pass).
    constexpr double same = 0.00001;
    // With a parameter at -5, a given 7 becomes -7, a given -3 becomes 3 and a given -5 stays.
    if (new_value >= 0.0 && current < 0.0)
        return -new_value;
    if (new_value < 0.0 && current < 0.0 && std::fabs(new_value - current) > same)
        return -new_value;
    return new_value;
}

// False means that one of the two is not a length with a record; a sign left unchanged returns
// true.
bool v2uru_profile_sign_new_length(Zor_object* new_value, const Zor_object* current)
{
    auto* given = dynamic_cast<D23bs_length*>(new_value);
    const auto* held = dynamic_cast<const D23bs_length*>(current);
    if (given == nullptr || held == nullptr || given->record() == nullptr || held->record() == nullptr)
        return false;
    const double before = given->record()->get_value();
    const double after = v2uru_profile_signed_value(before, held->record()->get_value());
    if (after == before)
        return true;
    Zor_key key;
    if (D23bs_len_rec* r = given->access_val(key)) {
        r->set_value(after);
        given->update_val(key, false);
    }
    return true;
}
