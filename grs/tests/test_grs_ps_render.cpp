/*
 * Draws a common test scene through the PostScript drivers into files in the working directory and
 * judges the result twice: as text against a golden file, and as a Ghostscript picture against a
 * coarse reference image. A test first writes its own file, through write_scene, render_postscript
 * or a plain stream, and then reads or renders it, so no test needs another to run first. With
 * GRS_UPDATE_GOLDEN set in the environment, the stored golden text and reference picture are
 * rewritten from the current output before they are compared.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "grs/grs_drivers.h"
#include "grs/grs_postscript.h"
#include "grs_test_scene.h"
#include "grs_test_support.h"
#include "runtime/mes_print.h"
#include "zor_test_paths.h"

namespace {

// Lines that carry the user, the time or the build date.
std::string without_run_details(const std::string& text)
{
    std::string out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        // A last line without a newline ends at the text's end; pos then steps past the size and
        // the loop stops. The copy still gains a newline there.
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(pos, end - pos);
        // rfind with position 0 can match only at the start of the line, so this is a prefix test
        // and the same words further along a line are kept.
        if (line.rfind("%%Creator:", 0) != 0 && line.rfind("%%CreationDate:", 0) != 0)
            out += line + "\n";
        pos = end + 1;
    }
    return out;
}

std::string data_path(const std::string& name)
{
    return std::string(ZOR_TEST_DATA) + "/data/" + name;
}

// Writes the scene with one of the PostScript drivers.
void write_scene(const char* driver, const char* file, uint8_t din_a4)
{
    grs_register_drivers();
    // Called without a name, grs_set_device reports the current driver, which is selected again by
    // name at the end. The ASSERT macros return from the function they stand in, which is why this
    // helper returns void.
    grs_rec* previous = grs_set_device();
    grs_rec* d = grs_set_device(driver);
    ASSERT_NE(d, nullptr);
    d->set_logo(0);
    d->set_text_as_calls(255);
    d->set_din_a4(din_a4);
    Mes_print_capture quiet;
    ASSERT_TRUE(d->open(file, 150, 210, nullptr, 1, 0, 0, "scene"));
    draw_test_scene(*d);
    d->close();
    // The driver object outlives this call, so the page scaling is switched off again for the next
    // scene.
    d->set_din_a4(0);
    grs_set_device(previous->get_name());
}

TEST(PostScriptScene, MatchesTheGoldenFile)
{
    write_scene("postscript", "scene.ps", 0);
    const std::string written = without_run_details(read_file("scene.ps"));
    if (std::getenv("GRS_UPDATE_GOLDEN")) {
        // The temporary stream is closed at the end of this statement, so the read below sees the
        // complete file.
        std::ofstream(data_path("scene.ps.golden"), std::ios::binary) << written;
    }
    const std::string golden = read_file(data_path("scene.ps.golden"));
    ASSERT_FALSE(golden.empty());
    // Compared as a bool, so a failure prints the path and not both whole texts.
    EXPECT_TRUE(written == golden) << "scene.ps differs from " << data_path("scene.ps.golden");
}

// A rendering that yields no picture says which step failed: the driver's
// open, Ghostscript on the file (with its status and words), or the page it
// did not write.
TEST(PostScriptScene, ARenderingWithoutAPictureSaysWhichStepFailed)
{
    if (!gs_available()) GTEST_SKIP() << "no Ghostscript";
    grs_register_drivers();
    const gs_image unopened =
        render_postscript("no/such/folder/scene.ps", 10, [](grs_rec& ps) { draw_test_scene(ps); });
    EXPECT_TRUE(unopened.pixels.empty());
    EXPECT_EQ(unopened.messages.rfind("the PostScript driver did not open no/such/folder/scene.ps", 0), 0u)
        << unopened.messages;

    // A valid program that shows no page: Ghostscript ends with status 0 but writes no picture.
    // Its four characters and newline are the 5 bytes the expected message names.
    std::ofstream("no_page.ps") << "%!PS\n";
    std::ofstream("bad.ps") << "%!PS\nno_such_operator\n";
    const struct {
        const char* file;
        const char* says;
    } cases[] = {
        {"no_page.ps", "Ghostscript on no_page.ps (status 0, the file 5 bytes) wrote no picture no_page.ps.pgm"},
        {"bad.ps", "/undefined in no_such_operator"},
    };
    for (const auto& c : cases) {
        const gs_image img = render_with_gs(c.file, 10);
        EXPECT_TRUE(img.pixels.empty()) << c.file;
        EXPECT_NE(img.messages.find(c.says), std::string::npos) << img.messages;
        EXPECT_EQ(img.messages.rfind("Ghostscript on " + std::string(c.file), 0), 0u) << img.messages;
    }
}

// Coarse comparison with the reference rendering: 10 dpi grey, cells of
// 4 x 4 pixels must agree within a tolerance.
TEST(PostScriptScene, RendersLikeTheReference)
{
    write_scene("postscript", "scene.ps", 0);
    const gs_image img = render_with_gs("scene.ps", 10);
    ASSERT_EQ(img.status, 0) << img.messages;
    EXPECT_TRUE(img.messages.empty()) << img.messages;
    ASSERT_FALSE(img.pixels.empty());
    if (std::getenv("GRS_UPDATE_GOLDEN")) {
        std::ofstream out(data_path("scene_reference.pgm"), std::ios::binary);
        out << "P5\n" << img.width << " " << img.height << "\n255\n";
        out.write(reinterpret_cast<const char*>(img.pixels.data()),
                  static_cast<std::streamsize>(img.pixels.size()));
    }
    std::string ref_bytes = read_file(data_path("scene_reference.pgm"));
    ASSERT_FALSE(ref_bytes.empty());
    std::ofstream("ref.pgm", std::ios::binary) << ref_bytes;
    gs_image ref;
    {
        std::ifstream in("ref.pgm", std::ios::binary);
        std::string magic;
        int maxval;
        in >> magic >> ref.width >> ref.height >> maxval;
        // Takes the single white space after the maximum value. The pixels start right behind it,
        // and a formatted read could swallow pixel bytes that look like white space.
        in.get();
        ref.pixels.resize(static_cast<std::size_t>(ref.width * ref.height));
        in.read(reinterpret_cast<char*>(ref.pixels.data()),
                static_cast<std::streamsize>(ref.pixels.size()));
    }
    ASSERT_EQ(img.width, ref.width);
    ASSERT_EQ(img.height, ref.height);
    int differing = 0, cells = 0;
    // Incomplete cells at the right and bottom edges are left out.
    for (int y = 0; y + 4 <= img.height; y += 4)
        for (int x = 0; x + 4 <= img.width; x += 4) {
            int a = 0, b = 0;
            for (int j = 0; j < 4; ++j)
                for (int i = 0; i < 4; ++i) {
                    a += img.at(x + i, y + j);
                    b += ref.at(x + i, y + j);
                }
            ++cells;
            // A cell sums 16 pixels, so it differs when the mean grey is more than 40 levels off.
            differing += std::abs(a - b) > 16 * 40;
        }
    EXPECT_LT(differing, cells / 50) << differing << " of " << cells << " cells differ";
    // The drawing is really there: the filled dot at (155, 95) mm is dark and
    // the paper outside the frame white. The sheet is 151 mm high on an A4
    // page, y counted downwards in the drawing and upwards on the page.
    const double px = 10 / 25.4;
    // The dot at (155, 95) gives x = 155 * 0.3937 = 61.02, column 61, and y = (297 - 56) * 0.3937
    // = 94.88, row 94.
    auto pixel = [&](double x, double y) {
        return img.at(static_cast<int>(x * px), static_cast<int>((297 - (151 - y)) * px));
    };
    EXPECT_LT(pixel(155, 95), 100);
    EXPECT_GT(pixel(205, 5), 200);
    EXPECT_LT(pixel(10, 75), 100) << "frame edge";
}

TEST(PostScriptScene, BlackWhiteAndScaledVariantsRender)
{
    struct variant {
        const char* driver;
        uint8_t din_a4;
    };
    for (const variant v : {variant{"postscript_black_white", 0}, variant{"postscript", 255}}) {
        write_scene(v.driver, "variant.ps", v.din_a4);
        const gs_image img = render_with_gs("variant.ps", 15);
        EXPECT_EQ(img.status, 0) << v.driver << img.messages;
        EXPECT_TRUE(img.messages.empty()) << v.driver << img.messages;
        EXPECT_GT(img.dark_pixels(), 200) << v.driver;
    }
}

}  // namespace
