// Significant digits and the setting-change hooks.

#include "d23bs_core/s_setting_hooks.h"

#include <gtest/gtest.h>

#include <algorithm>

// Checks rounding to significant digits against exact values, then the passing on of setting
// changes to an installed receiver. That receiver is process-wide: installing one returns the one
// before it, which the test puts back at the end.
TEST(SettingHooks, RoundingKeepsTheGivenSignificantDigits)
{
    struct Case {
        double value;
        int digits;
        double expected;
    };
    // Leading zeros don't count as digits, a tie goes to the even digit (2.5 to 2), and asking for
    // 40 digits leaves 0.1 as it is.
    const Case cases[] = {
        {3.14159265, 6, 3.14159}, {123456789.0, 6, 123457000.0}, {0.0, 6, 0.0},
        {-0.000123456789, 3, -0.000123}, {2.5, 1, 2.0}, {0.1, 40, 0.1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(d23bs_round_significant(c.value, c.digits), c.expected) << c.value << " " << c.digits;
}

namespace {
struct Remember final : D23bs_setting_change_interface {
    zor_node_rec* unit = nullptr;
    zor_node_rec* standard = nullptr;
    int calls = 0;
    void units_changed(zor_node_rec* setting) override
    {
        unit = setting;
        ++calls;
    }
    void standard_changed(zor_node_rec* setting) override
    {
        standard = setting;
        ++calls;
    }
};
}  // namespace

TEST(SettingHooks, TheNoticesReachTheInstalledSideAndTheBaseLearnsNothing)
{
    Remember side;
    // Two distinct addresses serve as nodes; the test only compares them and never reads through
    // them.
    auto* unit = reinterpret_cast<zor_node_rec*>(&side.unit);
    auto* standard = reinterpret_cast<zor_node_rec*>(&side.standard);
    D23bs_setting_change_interface* before = d23bs_install_setting_change(&side, "test");
    const auto installed = zor_installed_interfaces();
    EXPECT_TRUE(std::any_of(installed.begin(), installed.end(), [](const Zor_installed_interface& i) {
        return i.name == "d23bs setting change" && i.owner == "test";
    }));
    d23bs_setting_change().units_changed(unit);
    d23bs_setting_change().standard_changed(standard);
    EXPECT_EQ(side.unit, unit);
    EXPECT_EQ(side.standard, standard);
    EXPECT_EQ(side.calls, 2);
    d23bs_install_setting_change(before, "test");
    // Goes to the earlier receiver, so the count stays at two.
    d23bs_setting_change().units_changed(nullptr);
    EXPECT_EQ(side.calls, 2);
}
