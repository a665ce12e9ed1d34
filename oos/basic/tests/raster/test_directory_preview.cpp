/*
 * Exercises three ways a Zor_bitmap gets or changes its content: recolouring its black pixels,
 * reading a whole directory, and taking the preview of a model file from an installed source. The
 * directory and model tests work on real files in a Scratch directory that vanishes with the test.
 * The model tests depend on one process-wide registration: Installed registers Fake_previews for
 * its lifetime, and read_mod_bitmap then reaches the fake through it. Without a registration the
 * same call has to fail.
 */
#include "raster/zbm_preview.h"
#include "raster/zor_bitmap.h"

#include "rst_fixture.h"

#include "runtime/mes_print.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// A directory of its own for each test, removed afterwards.
struct Scratch {
    std::string dir;
    Scratch()
    {
        std::string pattern = rst_path("rstdirXXXXXX");
        // mkdtemp replaces the six X characters inside the buffer it is given, so pattern must be
        // a writable string and holds the real name afterwards. On failure dir stays empty, which
        // a test can check.
        dir = ::mkdtemp(pattern.data()) ? pattern : "";
    }
    ~Scratch()
    {
        // The error_code overload reports failure without throwing, as a destructor must not let
        // an exception out.
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    std::string path(const char* name) const { return dir + "/" + name; }
};

// A preview source that answers one image for one file, and a broken one
// (no pixels behind its size) for any other.
struct Fake_previews : Zbm_preview_interface {
    std::string file, asked_version;
    Zor_bitmap picture = rst_pattern(5, 4, 3);
    zor_boolean model_preview(const char* path, const char* version, Zor_bitmap* image) override
    {
        // Kept so that a test can see which version string arrived here.
        asked_version = version;
        if (file == path) {
            image->set(picture, false);
            return true;
        }
        // Success is reported although only the size is set, so the caller itself has to notice
        // that no pixels came with it.
        image->w = 4000;
        image->h = 4000;
        return true;
    }
};

struct Installed {
    // The registration holds a plain pointer to this member. The destructor body unregisters it
    // before the member is destroyed, so the pointer does not outlive its target.
    Fake_previews source;
    Installed() { zbm_install_preview(&source, "tests"); }
    ~Installed() { zbm_install_preview(nullptr, nullptr); }
};

}  // namespace

TEST(ContourColourTests, RecoloursTheLowestUsedBlack)
{
    struct Case {
        const char* what;
        int pixel;
        std::vector<std::string> after;
    };
    // Index 0 white, 3 and 5 black, 4 grey; 6 is black but unused.
    const Case cases[] = {
        {"display black", -1, {"0110", "4110"}},
        {"another index", 7, {"0770", "4770"}},
        {"already that index", 3, {"0330", "4330"}},
    };
    for (const Case& c : cases) {
        // Traced for the first case: 3 is the lowest used black, so 5 is merged into it and "0350"
        // becomes "0330". Then 3 moves to the display black, index 1, giving "0110". With pixel 7
        // the second step gives "0770", and with pixel 3 it changes nothing.
        Zor_bitmap image = rst_image({"0350", "4530"});
        image.init_colormap();
        image.r[0] = image.g[0] = image.b[0] = 255;
        image.r[4] = image.g[4] = image.b[4] = 128;
        image.r[7] = 200;
        ASSERT_TRUE(image.set_contour_color(c.pixel)) << c.what;
        // The two blacks were merged first, then moved together.
        EXPECT_EQ(rst_rows(image), c.after) << c.what;
    }
    // Finding nothing to recolour still counts as success and leaves the pixels alone, whereas a
    // bitmap without pixels is a failure.
    Zor_bitmap no_black = rst_image({"12", "21"});
    EXPECT_TRUE(no_black.set_contour_color(-1));
    EXPECT_EQ(rst_rows(no_black), (std::vector<std::string>{"12", "21"}));
    Zor_bitmap empty;
    EXPECT_FALSE(empty.set_contour_color(-1));
}

TEST(ReadDirectoryTests, ReadsTheImagesAndPassesOverOtherFiles)
{
    Scratch s;
    ASSERT_FALSE(s.dir.empty());
    Zor_bitmap picture = rst_pattern(6, 5, 4);
    // Written in the order b, a, c, so the sorted names expected below cannot come from the order
    // of writing.
    ASSERT_TRUE(picture.write_bitmap_file(s.path("b.gif").c_str(), nullptr, false));
    ASSERT_TRUE(picture.write_bitmap_file(s.path("a.bmp").c_str(), nullptr, false));
    ASSERT_TRUE(picture.write_bitmap_file(s.path("c.tif").c_str(), nullptr, false));
    rst_write(s.path("notes.txt"), {'h', 'e', 'l', 'l', 'o', '\n'});

    std::vector<std::unique_ptr<Zor_bitmap>> images;
    // Starts at a value no successful read gives, which shows that the call sets it.
    int count = -1;
    {
        Mes_print_capture out;
        ASSERT_TRUE(Zor_bitmap::read_directory(s.dir.c_str(), "*", &images, &count));
        EXPECT_NE(out.text().find("ERROR: Zor_bitmap::set failed for filename '" + s.path("notes.txt") + "'."),
                  std::string::npos);
    }
    ASSERT_EQ(count, 3);
    ASSERT_EQ(images.size(), 3u);
    const char* names[] = {"a.bmp", "b.gif", "c.tif"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(images[i]->comment, s.path(names[i]));
        EXPECT_EQ(images[i]->w, 6);
        EXPECT_EQ(images[i]->h, 5);
    }

    // A pattern picks the files; no match leaves nothing, still true.
    ASSERT_TRUE(Zor_bitmap::read_directory(s.dir.c_str(), "*.gif", &images, &count));
    ASSERT_EQ(count, 1);
    EXPECT_EQ(images[0]->comment, s.path("b.gif"));
    // The vector still holds the image of the call before, so its being empty afterwards shows
    // that old results are dropped.
    ASSERT_TRUE(Zor_bitmap::read_directory(s.dir.c_str(), "*.png", &images, &count));
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(images.empty());

    EXPECT_FALSE(Zor_bitmap::read_directory("", "*", &images, &count));
    EXPECT_FALSE(Zor_bitmap::read_directory(nullptr, "*", &images, &count));
}

TEST(ModelPreviewTests, WithoutAPreviewSourceNothingIsRead)
{
    // Starts with valid pixels, so the check for an invalid image below shows that a failed read
    // clears it, while type and description are set all the same.
    Zor_bitmap image = rst_pattern(3, 3, 2);
    {
        Mes_print_capture out;
        EXPECT_FALSE(image.read_mod_bitmap(nullptr, nullptr));
        EXPECT_FALSE(image.read_mod_bitmap("", "2"));
        EXPECT_EQ(out.text(), "ERROR: Zor_bitmap::read_mod_bitmap - filename is empty or null.\n"
                              "ERROR: Zor_bitmap::read_mod_bitmap - filename is empty or null.\n");
    }
    Scratch s;
    rst_write(s.path("model.mod"), {'0', '1', ' ', 'Z', 'o', 'r'});
    EXPECT_FALSE(image.read_mod_bitmap(s.path("model.mod").c_str(), nullptr));
    EXPECT_FALSE(image.valid());
    EXPECT_STREQ(image.type, "bitm");
    EXPECT_STREQ(image.description, "Preview-Image of TARSEL model");
}

TEST(ModelPreviewTests, InstalledSourceGivesThePreviewAndBrokenOnesAreRefused)
{
    Installed installed;
    Scratch s;
    installed.source.file = s.path("model.mod");
    rst_write(s.path("model.mod"), {'0', '1'});
    // This file exists too, so its refusal below comes from the picture the source gives and not
    // from a missing file.
    rst_write(s.path("other.mod"), {'0', '1'});

    Zor_bitmap image;
    ASSERT_TRUE(image.read_mod_bitmap(s.path("model.mod").c_str(), "3"));
    EXPECT_EQ(installed.source.asked_version, "3");
    EXPECT_TRUE(image == installed.source.picture);
    EXPECT_STREQ(image.type, "bitm");

    // A size without pixels behind it is not taken over.
    EXPECT_FALSE(image.read_mod_bitmap(s.path("other.mod").c_str(), nullptr));
    // The null version reached the source as an empty string.
    EXPECT_EQ(installed.source.asked_version, "");
    EXPECT_FALSE(image.valid());
    // Neither the claimed 4000 x 4000 nor the 5 x 4 of the read before may remain.
    EXPECT_EQ(image.w * image.h, 0);

    // The file reader takes ".mod" files through the same preview.
    Zor_bitmap by_name;
    ASSERT_TRUE(by_name.read_bitmap_file(s.path("model.mod").c_str()));
    EXPECT_EQ(by_name.w, 5);
    EXPECT_EQ(by_name.h, 4);
    EXPECT_EQ(by_name.get_number_of_colors(), 3);
}
