// The image value's pixels without a display: raster images in and out,
// files, compression, sizes, the description text and the debug file.

#include <gtest/gtest.h>

#include "image_fixture.h"

#include "basic_image_x/bim_ximage.h"

#include "raster/zbm_viewer.h"
#include "raster/zor_bitmap.h"

#include <X11/Xlib.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string scratch(const char* name)
{
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir != nullptr ? dir : "/tmp") + "/" + name;
}

// 3 x 2: row 0 indices 10, 11, 12; row 1 all 11.
Zor_bitmap three_by_two()
{
    Zor_bitmap raster(3, 2, 8, 11, nullptr);
    raster.pic[0] = 10;
    raster.pic[2] = 12;
    for (int i = 10; i <= 12; ++i) {
        raster.r[i] = i == 10 ? 255 : 0;
        raster.g[i] = i == 11 ? 255 : 0;
        raster.b[i] = i == 12 ? 255 : 0;
    }
    raster.xsize = 3.5;
    return raster;
}

TEST(ImagePixels, SetImageCopiesOrTakesThePixels)
{
    Zor_bitmap raster = three_by_two();
    auto image = std::unique_ptr<Basic_image>(new Basic_image);
    ASSERT_TRUE(image->set_image(&raster, true));
    EXPECT_EQ(raster.w, 3);
    EXPECT_EQ(raster.pic.size(), 6u);
    EXPECT_EQ(pixels_of(*image), (std::vector<uint8_t>{10, 11, 12, 11, 11, 11}));
    EXPECT_EQ(image->data_size, 6);
    EXPECT_EQ(image->colormap[10].pixel, 10);
    EXPECT_EQ(image->colormap[10].red, 255 << 8);
    EXPECT_EQ(image->colormap[11].green, 255 << 8);
    EXPECT_EQ(image->colormap[0].pixel, -1);
    EXPECT_DOUBLE_EQ(image->xsize, 3.5);

    auto taken = std::unique_ptr<Basic_image>(new Basic_image);
    ASSERT_TRUE(taken->set_image(&raster, false));
    EXPECT_EQ(raster.w, 0);
    EXPECT_EQ(raster.h, 0);
    EXPECT_TRUE(raster.pic.empty());
    EXPECT_EQ(pixels_of(*taken), pixels_of(*image));

    // An empty raster image changes nothing.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(taken->set_image(&raster, true));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ERROR: Basic_image::set_image - invalid Zor_bitmap specified.\n");
    EXPECT_EQ(taken->width, 3);

    // Made from a raster image: a copy, the raster image keeps its pixels;
    // from an unusable one: a reset value.
    Zor_bitmap source = three_by_two();
    auto made = std::unique_ptr<Basic_image>(new Basic_image(&source));
    EXPECT_EQ(pixels_of(*made), pixels_of(*image));
    EXPECT_EQ(made->colormap[12].blue, 255 << 8);
    EXPECT_EQ(source.pic.size(), 6u);
    testing::internal::CaptureStdout();
    auto empty = std::unique_ptr<Basic_image>(new Basic_image(&raster));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(empty->width, 0);
    EXPECT_EQ(empty->data_size, 0);
}

TEST(ImagePixels, RasterImageOfTheValueKeepsPixelsAndColours)
{
    Zor_bitmap raster = three_by_two();
    auto image = std::unique_ptr<Basic_image>(new Basic_image);
    ASSERT_TRUE(image->set_image(&raster, true));
    image->type = "bmp";
    Zor_bitmap back(*image);
    ASSERT_TRUE(back.valid());
    EXPECT_EQ(back.pic, raster.pic);
    EXPECT_EQ(back.r[10], 255);
    EXPECT_EQ(back.g[11], 255);
    EXPECT_EQ(back.b[12], 255);
    EXPECT_STREQ(back.type, "bmp");

    // A value whose rows claim more bytes than it holds gives no image.
    image->bytes_per_line = 8;
    EXPECT_FALSE(Zor_bitmap(*image).valid());
}

TEST(ImagePixels, MirroringFlipsRowsOrColumns)
{
    auto image = make_image(3, 2, {1, 2, 3, 4, 5, 6}, {});
    image->mirror_at_x_axis();
    EXPECT_EQ(pixels_of(*image), (std::vector<uint8_t>{4, 5, 6, 1, 2, 3}));
    image->mirror_at_y_axis();
    EXPECT_EQ(pixels_of(*image), (std::vector<uint8_t>{6, 5, 4, 3, 2, 1}));
}

TEST(ImagePixels, CompressedPixelsInflateToTheSameBytes)
{
    std::vector<uint8_t> pixels(400);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<uint8_t>(i % 7);
    auto image = make_image(20, 20, pixels, {entry8(3, 1, 2, 3)});
    ASSERT_TRUE(image->compress_data());
    ASSERT_NE(image->cdata, nullptr);
    EXPECT_GT(image->cdata_size, 0);
    image->set_owned_data(nullptr, 0);
    ASSERT_TRUE(image->uncompress_data(false));
    EXPECT_EQ(pixels_of(*image), pixels);
    EXPECT_EQ(image->colormap[3].pixel, 3);

    // Nothing to compress or inflate: both say so, and nothing is left.
    auto empty = std::unique_ptr<Basic_image>(new Basic_image);
    EXPECT_FALSE(empty->compress_data());
    EXPECT_EQ(empty->cdata, nullptr);
    EXPECT_FALSE(empty->uncompress_data(true));
    EXPECT_EQ(empty->data, nullptr);
}

TEST(ImagePixels, DataSizeFollowsTheFormat)
{
    auto image = std::unique_ptr<Basic_image>(new Basic_image);
    image->height = 20;
    image->bytes_per_line = 4;
    image->depth = 8;
    image->format = XYPixmap;
    EXPECT_EQ(image->compute_data_size(), 640);
    image->format = ZPixmap;
    EXPECT_EQ(image->compute_data_size(), 80);
    image->height = 70000;
    image->bytes_per_line = 70000;
    EXPECT_EQ(image->compute_data_size(), 0);
}

TEST(ImagePixels, CopyDataGivesAnOwnCopy)
{
    auto source = make_image(2, 2, {1, 2, 3, 4}, {});
    auto copy = std::unique_ptr<Basic_image>(new Basic_image);
    copy->Basic_image_copy_data(source.get());
    ASSERT_NE(copy->data, source->data);
    EXPECT_EQ(pixels_of(*copy), (std::vector<uint8_t>{1, 2, 3, 4}));
    source->data[0] = 9;
    EXPECT_EQ(copy->data[0], 1);
}

TEST(ImageFiles, ReadBitmapFileMirrorsAndRefusesAnEmptyName)
{
    Zor_bitmap raster = three_by_two();
    raster.set_description("three by two");
    const std::string path = scratch("small.bmp");
    ASSERT_TRUE(raster.write_bitmap_file(path.c_str(), "bmp", false));

    auto image = std::unique_ptr<Basic_image>(new Basic_image);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(image->read_bitmap_file(nullptr, -1));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ERROR: Basic_image::read_bitmap_file - no filename specified.\n");
    EXPECT_FALSE(image->no_static_data);

    ASSERT_TRUE(image->read_bitmap_file(path.c_str(), -1));
    EXPECT_EQ(image->width, 3);
    EXPECT_EQ(image->height, 2);
    EXPECT_EQ(image->bytes_per_line, 3);
    EXPECT_TRUE(image->no_static_data);
    EXPECT_STREQ(image->type.content(), "bmp");
    // Row 1 first: the X image form runs from the bottom.
    const std::vector<uint8_t> p = pixels_of(*image);
    ASSERT_EQ(p.size(), 6u);
    EXPECT_EQ(p[0], p[1]);
    EXPECT_EQ(p[1], p[2]);
    EXPECT_NE(p[3], p[4]);
    EXPECT_EQ(image->colormap[p[3]].red, 255 << 8);
    EXPECT_EQ(image->colormap[p[5]].blue, 255 << 8);

    EXPECT_FALSE(image->read_bitmap_file(scratch("missing.bmp").c_str(), -1));
    EXPECT_EQ(image->data, nullptr);
}

TEST(ImageFiles, DescriptionNamesTypeFileSizeAndColours)
{
    auto image = make_image(3, 2, {1, 1, 1, 2, 2, 2}, {entry8(1, 0, 0, 0), entry8(2, 9, 9, 9)});
    image->type = "gif";
    image->description = "a picture";
    image->filename = "/tmp/pic.gif";
    Zor_dynstring text;
    image->bitmap_string(&text, "Title");
    EXPECT_STREQ(text.content(), "Title\n\n"
                                 "Bitmap type   : gif\n"
                                 "Description   : a picture\n"
                                 "Filename      : /tmp/pic.gif\n"
                                 "Size (pixels) : 3 x 2\n"
                                 "Used colors   : 2\n");
    // A name longer than 100 characters shows only its base name.
    image->filename = ("/" + std::string(90, 'd') + "/abcdefghi.gif").c_str();
    ASSERT_EQ(image->filename.strlen(), 105);
    image->bitmap_string(&text, nullptr);
    EXPECT_NE(std::string(text.content()).find("Filename      : abcdefghi.gif\n"), std::string::npos);
    EXPECT_EQ(std::string(text.content()).find("Title"), std::string::npos);
}

TEST(ImageFiles, ShowingNeedsAFileAndADisplay)
{
    testing::internal::CaptureStdout();
    EXPECT_FALSE(show_bitmap("", nullptr, true));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ERROR: Basic_image::show_bitmap - no filename was specified.\n");
    Zor_bitmap raster = three_by_two();
    const std::string path = scratch("shown.bmp");
    ASSERT_TRUE(raster.write_bitmap_file(path.c_str(), "bmp", false));
    testing::internal::CaptureStdout();
    EXPECT_FALSE(show_bitmap(path.c_str(), "t", true));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("ERROR: Basic_image::ximage_from_bitmap - create_ximage has failed"), std::string::npos);
    EXPECT_NE(out.find("ERROR: Basic_image::show_bitmap - ximage_from_bitmap has failed."), std::string::npos);
}

// A viewer that remembers what it was asked to show.
struct Seen_viewer : Zbm_viewer_interface {
    std::string text;
    int width = 0;
    bool file_existed = false;
    zor_boolean show_file(const char* path, const char* t) override
    {
        text = t;
        Zor_bitmap read(path);
        width = read.w;
        file_existed = read.valid();
        return true;
    }
};

TEST(ImageFiles, ViewHandsATemporaryTiffToTheViewerAndRemovesIt)
{
    Zor_bitmap raster = three_by_two();
    EXPECT_FALSE(raster.view("without viewer"));
    Seen_viewer viewer;
    zbm_install_viewer(&viewer, "test");
    EXPECT_TRUE(raster.view("the title"));
    zbm_install_viewer(nullptr, nullptr);
    EXPECT_EQ(viewer.text, "the title");
    EXPECT_TRUE(viewer.file_existed);
    EXPECT_EQ(viewer.width, 3);
    Zor_bitmap empty;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(empty.view("x"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ERROR: Zor_bitmap::view - bitmap is invalid.\n");
}

TEST(ImageDebug, DataFileHasWidthCharactersOnEachOfHeightLines)
{
    auto image = make_image(4, 2, {0, 1, 1, 0, 1, 0, 0, 0}, {entry8(0, 255, 255, 255), entry8(1, 0, 0, 0)});
    const std::string path = scratch("pixels.txt");
    testing::internal::CaptureStdout();
    image->print_data_for_debug(path.c_str());
    testing::internal::GetCapturedStdout();
    std::ifstream in(path);
    std::stringstream all;
    all << in.rdbuf();
    EXPECT_EQ(all.str(), "'" + path + "'  4 x 2 nr_of_colors:2\n 11 \n1   \n\n");
}

} // namespace
