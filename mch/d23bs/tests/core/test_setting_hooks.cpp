// Significant digits and the setting-change hooks.

#include "d23bs_core/s_setting_hooks.h"

#include <gtest/gtest.h>

TEST(SettingHooks, RoundingKeepsTheGivenSignificantDigits)
{
    struct Case {
        double value;
        int digits;
        double expected;
    };
    const Case cases[] = {
        {3.14159265, 6, 3.14159}, {123456789.0, 6, 123457000.0}, {0.0, 6, 0.0},
        {-0.000123456789, 3, -0.000123}, {2.5, 1, 2.0}, {0.1, 40, 0.1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(d23bs_round_significant(c.value, c.digits), c.expected) << c.value << " " << c.digits;
}

namespace {
zor_node_rec* seen = nullptr;
int calls = 0;
void remember(zor_node_rec* setting)
{
    seen = setting;
    ++calls;
}
}  // namespace

TEST(SettingHooks, TheHooksReachTheInstalledFunctionAndDefaultToNothing)
{
    auto* marker = reinterpret_cast<zor_node_rec*>(&calls);
    d23bs_units_changed(marker); // the default does nothing
    d23bs_standard_changed(marker);
    EXPECT_EQ(calls, 0);
    d23bs_set_units_changed_hook(remember);
    d23bs_units_changed(marker);
    EXPECT_EQ(seen, marker);
    d23bs_standard_changed(nullptr); // another hook, still the default
    EXPECT_EQ(calls, 1);
    d23bs_set_standard_changed_hook(remember);
    d23bs_standard_changed(nullptr);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(seen, nullptr);
    d23bs_set_units_changed_hook(nullptr);
    d23bs_set_standard_changed_hook(nullptr);
    d23bs_units_changed(marker);
    EXPECT_EQ(calls, 2);
}
