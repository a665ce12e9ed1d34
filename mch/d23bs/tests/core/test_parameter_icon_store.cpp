// A parameter icon given as text goes into the user icon caches: its
// pixels are the text's, and a parameter that shows a user icon keeps its
// slot when it gets another.

// Before the frame's headers, which bring the X macros.
#include <gtest/gtest.h>

#include "d23bs_connect/d23bs_connect.h"
#include "d23bs_core/s_compat_inputs.h"

#include "dbm/zor_node.h"
#include "frame/ima_icon_cache.h"
#include "frame/ima_props.h"
#include "raster/zor_bitmap.h"

#include <string>

namespace {

class ParameterIconStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        ima_reset_all_caches();
        // Icons at their file size, so that the stored pixels are the text's.
        ima_props = ima_props_rec(48, 48, 48, 48, 2, 2, 1, 1, false);
        ima_install_interfaces();
        Zor_icon_cache::init_session_headless(48, 48, true);
        ima_create_user_icon_bitmap();
        d23bs_install_user_icon_store();
    }
    void TearDown() override
    {
        d23bs_install_icon_store(nullptr, nullptr);
        ima_reset_all_caches();
    }
};

// Whether every pixel of the stored icon is set where the bits are.
::testing::AssertionResult shows(const zor_node_rec& node, const D23bs_icon_bits& bits)
{
    Zor_icon* icon = Zor_icon_cache::get_icon(node.applic_index, node.bitmap_index, nullptr);
    if (icon == nullptr || !icon->valid())
        return ::testing::AssertionFailure() << "no icon at " << node.applic_index << "/" << node.bitmap_index;
    const Zor_bitmap& image = *icon->bitmap;
    if (image.w != 48 || image.h != 48)
        return ::testing::AssertionFailure() << "size " << image.w << " x " << image.h;
    int r = 0, g = 0, b = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            const bool set = (bits[static_cast<std::size_t>(y * 6 + x / 8)] >> (x % 8)) & 1;
            image.get_pixel(x, y, &r, &g, &b);
            const bool dark = r + g + b < 3 * 128;
            if (dark != set)
                return ::testing::AssertionFailure() << "pixel " << x << "," << y << " is " << (dark ? "set" : "clear");
        }
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST_F(ParameterIconStore, TheTextsPixelsBecomeAUserIconAndAGivenUserIconKeepsItsSlot)
{
    zor_node_rec node;
    node.applic_index = 3;  // a module's own icon
    node.bitmap_index = 7;
    const D23bs_icon_bits first = d23bs_icon_from_pixels("X" + std::string(47, '0') + "\n" + std::string(47, ' ') + "X");
    ASSERT_TRUE(d23bs_store_parameter_icon(&node, first));
    EXPECT_GE(node.applic_index, 40);
    EXPECT_GT(node.bitmap_index, 0);
    EXPECT_TRUE(shows(node, first));

    const int16_t applic = node.applic_index, index = node.bitmap_index;
    const D23bs_icon_bits second = d23bs_icon_from_hex("80" + std::string(10, '0') + "0F");
    ASSERT_TRUE(d23bs_store_parameter_icon(&node, second));
    EXPECT_EQ(node.applic_index, applic);
    EXPECT_EQ(node.bitmap_index, index);
    EXPECT_TRUE(shows(node, second));

    // Another parameter without a user icon gets a slot of its own.
    zor_node_rec other;
    ASSERT_TRUE(d23bs_store_parameter_icon(&other, first));
    EXPECT_FALSE(other.applic_index == applic && other.bitmap_index == index);
}

TEST_F(ParameterIconStore, WithoutAStoreTheParameterKeepsItsIcon)
{
    d23bs_install_icon_store(nullptr, nullptr);
    zor_node_rec node;
    node.applic_index = 3;
    node.bitmap_index = 7;
    EXPECT_FALSE(d23bs_store_parameter_icon(&node, d23bs_icon_from_hex("80")));
    EXPECT_EQ(node.applic_index, 3);
    EXPECT_EQ(node.bitmap_index, 7);
}

TEST_F(ParameterIconStore, AModulesOwnIconThatTheParameterShowedIsReleased)
{
    // A module's icon in the shared cache, shown by the parameter and by
    // one other node.
    D23bs_icon_bits bits = d23bs_icon_from_hex("FF");
    Zor_bitmap image(48, 48, 1, -1, bits.data());
    ASSERT_TRUE(image.change_depth(8));
    int16_t index = 0;
    ASSERT_TRUE(Zor_icon_cache::store_icon(&image, 0, &index));
    Zor_icon_cache* cache = Zor_icon_cache::get_icon_cache(0);
    ASSERT_NE(cache, nullptr);
    ASSERT_FALSE(cache->reference.empty());
    const std::size_t slot = static_cast<std::size_t>(index - 1);
    ++cache->reference[slot];
    ASSERT_EQ(cache->reference[slot], 2);

    zor_node_rec node;
    node.applic_index = 0;
    node.bitmap_index = index;
    // Storing fails: the parameter still shows the module's icon.
    d23bs_install_icon_store(nullptr, nullptr);
    EXPECT_FALSE(d23bs_store_parameter_icon(&node, d23bs_icon_from_hex("80")));
    EXPECT_EQ(cache->reference[slot], 2);

    d23bs_install_user_icon_store();
    ASSERT_TRUE(d23bs_store_parameter_icon(&node, d23bs_icon_from_hex("80")));
    EXPECT_GE(node.applic_index, 40);
    EXPECT_EQ(cache->reference[slot], 1);
    // A user icon given again keeps its slot and releases nothing.
    ASSERT_TRUE(d23bs_store_parameter_icon(&node, d23bs_icon_from_hex("01")));
    EXPECT_EQ(cache->reference[slot], 1);
}
