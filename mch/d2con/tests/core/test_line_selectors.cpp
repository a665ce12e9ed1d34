// The values the dialog tries for the tangent lines' selectors: every
// solution in turn, the current one first, and the selector as it was
// afterwards.

#include "obj_fixture.h"

#include "d2con_core/d2con_classes.h"
#include "d2con_values/v_choice_records.h"

#include "basic_records/v_boolean.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The traversal calls this for the values it tries, and data is the test's vector of strings, so
// the order of the entries is the order of the tries. flag1 is written first: true and false give
// "TF". A value of another type is recorded as "?" instead of being skipped, so it would spoil the
// comparison.
void seen_flags(Zor_value* value, void* data)
{
    const auto* flags = dynamic_cast<const D2con_doubleboolean*>(value);
    static_cast<std::vector<std::string>*>(data)->push_back(
        flags == nullptr ? "?" : std::string(flags->flag1 ? "T" : "F") + (flags->flag2 ? "T" : "F"));
}

void seen_boolean(Zor_value* value, void* data)
{
    const auto* b = dynamic_cast<const Basic_boolean*>(value);
    static_cast<std::vector<std::string>*>(data)->push_back(b == nullptr ? "?" : b->data ? "T" : "F");
}

}  // namespace

TEST(D2conLineSelectors, AllFourFlagCombinationsOfACommonTangentAreTriedFromTheCurrentOne)
{
    obj_register();
    D2con_line_tgcirclecircl_pos par;
    D2con_doubleboolean flags;
    flags.flag1 = true;
    flags.flag2 = false;
    std::vector<std::string> seen;
    par.TRAVERSE_VALUES_PAR(nullptr, &flags, seen_flags, &seen);
    // flag1 flips at every step and flag2 only at the middle one: TF, FF, TT, FT.
    const std::vector<std::string> all = {"TF", "FF", "TT", "FT"};
    EXPECT_EQ(seen, all);
    EXPECT_TRUE(flags.flag1);
    EXPECT_FALSE(flags.flag2);
    // Another kind of value offers nothing.
    Basic_boolean other;
    // Without this the four entries of the first traversal would still be there and the check for
    // emptiness would fail.
    seen.clear();
    par.TRAVERSE_VALUES_PAR(nullptr, &other, seen_flags, &seen);
    EXPECT_TRUE(seen.empty());
}

TEST(D2conLineSelectors, TheBooleanSelectorsOfTheTangentsOfferBothValues)
{
    obj_register();
    D2con_line_pointtgcircle_pos from_point;
    D2con_line_alfatgcircle_posi by_angle;
    D2con_line_alfatgcirclel_posi up_to_line;
    // The three classes differ, so the casts give the braced list one element type.
    for (Zor_par* par : {static_cast<Zor_par*>(&from_point), static_cast<Zor_par*>(&by_angle),
                         static_cast<Zor_par*>(&up_to_line)}) {
        Basic_boolean b;
        b.data = false;
        std::vector<std::string> seen;
        par->TRAVERSE_VALUES_PAR(nullptr, &b, seen_boolean, &seen);
        const std::vector<std::string> both = {"F", "T"};
        EXPECT_EQ(seen, both);
        EXPECT_FALSE(b.data);
    }
}
