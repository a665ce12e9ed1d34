// A bitmap widget shown in a viewing window: the title and the image reach
// the installed viewer; without one the view is refused.

#include <gtest/gtest.h>

#include "forms_test_support.h"

#include "raster/zbm_viewer.h"
#include "raster/zor_bitmap.h"

#include <string>

namespace {

// Shows bitmaps from a script through View and checks what arrives at the installed viewer, at
// depths 8 and 24. The same script runs first without a viewer and then with one that records its
// input.
class ViewAtDepth : public forms_test::At_depth {};

struct Recording_viewer : Zbm_viewer_interface {
    std::string text;
    int w = 0, h = 0;
    unsigned red_of_first = 0;
    zor_boolean show_file(const char* path, const char* t) override
    {
        text = t != nullptr ? t : "";
        // The image arrives as a file, which is read back during the call so that the test needs
        // only the recorded values afterwards.
        Zor_bitmap shown(path);
        w = shown.w;
        h = shown.h;
        if (shown.valid()) {
            int r = 0, g = 0, b = 0;
            shown.get_pixel(0, 0, &r, &g, &b);
            red_of_first = static_cast<unsigned>(r);
        }
        return true;
    }
};

TEST_P(ViewAtDepth, ViewHandsTheImageAndTitleToTheViewer)
{
    const char* const program = R"(
b = FormBitmap({5, 4, {255, 0, 0}})
[b.View("A red picture")] nl
e = FormBitmap()
[e.View("nothing")] nl
)";
    const auto without = forms_test::run(program);
    // Without a viewer even the valid image gets false, but no error text.
    EXPECT_EQ(without.out, "false\nERROR: Zor_bitmap::view - bitmap is invalid.\nfalse\n");

    Recording_viewer viewer;
    zbm_install_viewer(&viewer, "test");
    const auto with = forms_test::run(program);
    // The viewer is a local object, so it is uninstalled before it goes out of scope.
    zbm_install_viewer(nullptr, nullptr);
    EXPECT_EQ(with.out, "true\nERROR: Zor_bitmap::view - bitmap is invalid.\nfalse\n");
    EXPECT_EQ(viewer.text, "A red picture");
    EXPECT_EQ(viewer.w, 5);
    EXPECT_EQ(viewer.h, 4);
    EXPECT_EQ(viewer.red_of_first, 255u);
}

INSTANTIATE_TEST_SUITE_P(Depths, ViewAtDepth, ::testing::Values(8, 24),
                         [](const ::testing::TestParamInfo<int>& info) { return "depth" + std::to_string(info.param); });

} // namespace
