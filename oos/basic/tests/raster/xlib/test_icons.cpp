// Icon masks from image files.

#include "rsx_fixture.h"

#include "rst_fixture.h"

#include "raster_x/zbx_icons.h"

#include "frame/ima_props.h"

#include "runtime/mes_print.h"

namespace {

using RasterIcons = Rsx_display;

// Writes a picture to a file and checks the mask made from it: one byte per pixel, row by row, 1
// where the picture is black and 0 where it is white or padded.
TEST_P(RasterIcons, FileBecomesAMaskOfTheIconSize)
{
    // 20 x 10: white, the right half black.
    Zor_bitmap image(20, 10, 8, 0, nullptr);
    // Index 0 fills the image and is white; index 1 is black and is painted into columns 10 to 19
    // only.
    image.r[0] = image.g[0] = image.b[0] = 255;
    image.r[1] = image.g[1] = image.b[1] = 0;
    for (int y = 0; y < 10; ++y)
        for (int x = 10; x < 20; ++x)
            image.pic[static_cast<std::size_t>(y * 20 + x)] = 1;
    const std::string path = rst_path("icon.bmp");
    ASSERT_TRUE(image.write_bitmap_file(path.c_str(), "bmp", false));

    const std::vector<uint8_t> mask = zbm_icon_from_bitmap(path.c_str());
    const int w = ima_props.get_icon_width(), h = ima_props.get_icon_height();
    ASSERT_EQ(mask.size(), static_cast<std::size_t>(w * h));
    const auto at = [&](int x, int y) { return mask[static_cast<std::size_t>(y * w + x)]; };
    // Padded to a square: white bands above and below, black at the right.
    EXPECT_EQ(at(0, 0), 0);
    EXPECT_EQ(at(w - 1, 0), 0);
    // Squaring 20 x 10 adds ten rows of padding, so the middle row still shows the picture while
    // the corners lie in the bands. Sampling one column in from the edge avoids depending on the
    // outermost column.
    EXPECT_EQ(at(w - 2, h / 2), 1);
    EXPECT_EQ(at(1, h / 2), 0);

    Mes_print_capture capture;
    // An unreadable file gives an empty mask along with a message, so callers can test for empty.
    EXPECT_TRUE(zbm_icon_from_bitmap(rst_path("missing.bmp").c_str()).empty());
    EXPECT_NE(capture.text().find("zor_icon_from_bitmap - failure in Zor_bitmap::read_bitmap_file"),
              std::string::npos);
    Zor_bitmap none;
    EXPECT_FALSE(zbm_read_icon_bitmap(none, 39, 5));
}

INSTANTIATE_TEST_SUITE_P(Depths, RasterIcons, ::testing::Values(8, 24), rsx_depth_name);

} // namespace
