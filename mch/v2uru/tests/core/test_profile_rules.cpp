// Which rows of the profile adjustment a pass applies, and the sign a new
// value takes for a construction value shown without its sign.

#include "v2c_fixture.h"

#include "v2uru_core/s_profile_rules.h"

#include "d23bs_core/o_length.h"

#include "dbm/zor_object.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using Rows = std::vector<std::optional<bool>>;
constexpr std::optional<bool> none = std::nullopt;

struct Row_case {
    const char* what;
    Rows regenerate;
    bool execute;
    bool any;
    std::size_t first;
    std::size_t end;
};

TEST(V2uru_profile_rules, RowsOfEachPass)
{
    const Row_case cases[] = {
            {"no row has a value", {none, none}, true, false, 0, 0},
            {"no rows at all", {}, false, false, 0, 0},
            // regenerate given at the start of the third row: the first two rows
            {"third row triggers", {false, false, true}, false, true, 0, 2},
            // a second trigger applies from the row of the first one on
            {"second trigger", {false, false, true, false, true}, false, true, 2, 4},
            // the final pass starts at the last trigger and runs to the end
            {"execute after trigger", {false, false, true, false, false}, true, true, 2, 5},
            {"execute without trigger", {false, false, false}, true, true, 0, 3},
            {"rows without value are walked over", {none, false, none, true, none}, false, true, 0, 3},
    };
    for (const Row_case& c : cases) {
        SCOPED_TRACE(c.what);
        const V2uru_profile_row_range range = v2uru_profile_rows(c.regenerate, c.execute);
        EXPECT_EQ(range.any, c.any);
        if (c.any) {
            EXPECT_EQ(range.first, c.first);
            EXPECT_EQ(range.end, c.end);
        }
    }
}

TEST(V2uru_profile_rules, SignGoesIntoTheNewValueOnly)
{
    struct Case {
        double given, current, written;
    };
    const Case cases[] = {
            {20.0, -20.0, -20.0},    // typed positive for a negative offset: stays on its side
            {0.0, -5.0, -0.0},       // zero counts as positive
            {-20.0, -20.0, -20.0},   // the same value again (applied once more at the end)
            {-20.000001, -20.0, -20.000001},  // within the tolerance: unchanged
            {-30.0, -20.0, 30.0},    // a different negative value flips to the other side
            {-30.0, 20.0, -30.0},    // a positive parameter takes any value as given
            {15.0, 20.0, 15.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.given << " for " << c.current);
        EXPECT_DOUBLE_EQ(v2uru_profile_signed_value(c.given, c.current), c.written);
    }
}

}  // namespace

namespace {

class V2uru_profile_lengths : public V2c_model {};

double mm(const Zor_object* o)
{
    const auto* l = dynamic_cast<const D23bs_length*>(o);
    return l != nullptr && l->record() != nullptr ? l->record()->get_value() : -999.0;
}

// A negative offset shown without its sign: 20 typed keeps it negative, -30
// typed flips it, and the length the parameter held keeps its value (other
// constructions may share it).
TEST_F(V2uru_profile_lengths, SignGoesIntoTheNewLengthOnly)
{
    Zor_object* held = length(-20.0);
    Zor_object* typed = length(20.0);
    ASSERT_TRUE(v2uru_profile_sign_new_length(typed, held));
    EXPECT_DOUBLE_EQ(mm(typed), -20.0);
    EXPECT_DOUBLE_EQ(mm(held), -20.0);

    Zor_object* flipped = length(-30.0);
    ASSERT_TRUE(v2uru_profile_sign_new_length(flipped, held));
    EXPECT_DOUBLE_EQ(mm(flipped), 30.0);
    EXPECT_DOUBLE_EQ(mm(held), -20.0);
}

TEST_F(V2uru_profile_lengths, NotALengthChangesNothing)
{
    Zor_object* held = length(-20.0);
    Zor_object* turn = angle(0.5);
    EXPECT_FALSE(v2uru_profile_sign_new_length(turn, held));
    EXPECT_FALSE(v2uru_profile_sign_new_length(held, turn));
    EXPECT_FALSE(v2uru_profile_sign_new_length(nullptr, held));
    EXPECT_DOUBLE_EQ(mm(held), -20.0);
}

}  // namespace
