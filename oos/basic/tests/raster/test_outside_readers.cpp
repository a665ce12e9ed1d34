#include "rst_fixture.h"

#include "runtime/mes_print.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fstream>
#include <sstream>

#include "zor_test_paths.h"

namespace {

bool have_imagemagick()
{
    int status = -1;
    rst_run("identify -version >/dev/null 2>&1", &status);
    return status == 0;
}

// The pixels of a file as ImageMagick reads them, as "r,g,b" per pixel.
std::vector<std::string> pixels_by_imagemagick(const std::string& path)
{
    const std::string text = rst_run("convert '" + path + "' -depth 8 txt:- 2>/dev/null");
    std::vector<std::string> out;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        const std::size_t open = line.find('('), close = line.find(')');
        if (open == std::string::npos || close == std::string::npos)
            continue;
        std::string rgb = line.substr(open + 1, close - open - 1);
        // Keep red, green, blue only (no alpha).
        int r = 0, g = 0, b = 0;
        std::sscanf(rgb.c_str(), "%d,%d,%d", &r, &g, &b);
        out.push_back(std::to_string(r) + "," + std::to_string(g) + "," + std::to_string(b));
    }
    return out;
}

std::vector<std::string> pixels_of(const Zor_bitmap& image)
{
    std::vector<std::string> out;
    for (uint8_t p : image.pic)
        out.push_back(std::to_string(image.r[p]) + "," + std::to_string(image.g[p]) + "," + std::to_string(image.b[p]));
    return out;
}

}  // namespace

TEST(RasterOutsideReader, ImageMagickReadsOurFilesWithTheSamePixels)
{
    if (!have_imagemagick())
        GTEST_SKIP() << "ImageMagick is not installed";
    Zor_bitmap image = rst_pattern(37, 23, 6);
    struct Case {
        const char* name;
        const char* depth;
    };
    for (const Case& c : {Case{"im.gif", "8"}, Case{"im.bmp", "8"}, Case{"im.tif", "8"}}) {
        const std::string path = rst_path(c.name);
        ASSERT_TRUE(image.write_bitmap_file(path.c_str(), nullptr, false)) << c.name;
        EXPECT_EQ(rst_run("identify -format '%w %h' '" + path + "'"), "37 23") << c.name;
        EXPECT_EQ(pixels_by_imagemagick(path), pixels_of(image)) << c.name;
    }
    // Black and white: XBM and a two-colour BMP (written at 1 bit).
    Zor_bitmap bw = rst_image({"0110100", "1001011"});
    bw.r[0] = bw.g[0] = bw.b[0] = 255;
    for (int i = 1; i < 256; ++i)
        bw.r[i] = bw.g[i] = bw.b[i] = 0;
    for (const char* name : {"bw.xbm", "bw.bmp"}) {
        const std::string path = rst_path(name);
        ASSERT_TRUE(bw.write_bitmap_file(path.c_str(), nullptr, false));
        EXPECT_EQ(pixels_by_imagemagick(path), pixels_of(bw)) << name;
    }
    EXPECT_EQ(rst_run("identify -format '%z' '" + rst_path("bw.bmp") + "'"), "1");
}

TEST(RasterOutsideReader, WeReadWhatImageMagickWrites)
{
    if (!have_imagemagick())
        GTEST_SKIP() << "ImageMagick is not installed";
    Zor_bitmap image = rst_pattern(29, 13, 5);
    const std::string source = rst_path("source.gif");
    ASSERT_TRUE(image.write_bitmap_file(source.c_str(), nullptr, false));
    const std::vector<std::string> expected = pixels_of(image);
    struct Case {
        const char* name;
        const char* options;
    };
    for (const Case& c : {Case{"im_rle.bmp", "-compress RLE BMP3:"}, Case{"im_plain.bmp", "-type Palette BMP3:"},
                          Case{"im_interlaced.gif", "-interlace GIF GIF:"}, Case{"im_zip.tif", "-compress Zip TIFF:"},
                          Case{"im_rgb.tif", "-type TrueColor -compress LZW TIFF:"}, Case{"im_24.bmp", "-type TrueColor BMP3:"}}) {
        const std::string options = c.options;
        const std::size_t split = options.rfind(' ');
        const std::string path = rst_path(c.name);
        int status = -1;
        rst_run("convert '" + source + "' " + options.substr(0, split) + " " + options.substr(split + 1) + "'" + path + "' 2>&1",
                &status);
        ASSERT_EQ(status, 0) << c.name;
        Zor_bitmap back;
        ASSERT_TRUE(back.read_bitmap_file(path.c_str())) << c.name;
        EXPECT_EQ(back.w, 29);
        EXPECT_EQ(back.h, 13);
        // True colour comes back through the 3-3-2 palette: compare only
        // the indexed forms exactly.
        if (std::string(c.name).find("rgb") == std::string::npos && std::string(c.name).find("_24") == std::string::npos) {
            EXPECT_EQ(pixels_of(back), expected) << c.name;
        }
    }
}

TEST(RasterOutsideReader, MalformedFixturesAreRefusedCleanly)
{
    DIR* dir = ::opendir(RST_CORPUS_DIR);
    ASSERT_NE(dir, nullptr);
    int seen = 0;
    Mes_print_capture quiet;
    while (dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.rfind("bad_", 0) != 0)
            continue;
        ++seen;
        const std::vector<uint8_t> bytes = rst_read(std::string(RST_CORPUS_DIR) + "/" + name);
        Zor_bitmap image;
        bool read = false;
        if (name.find(".bmp") != std::string::npos)
            read = image.read_bmp_memory(bytes.data(), bytes.size(), name.c_str());
        else if (name.find(".gif") != std::string::npos)
            read = image.read_gif_memory(bytes.data(), bytes.size(), name.c_str());
        else if (name.find(".tif") != std::string::npos)
            read = image.read_tif_memory(bytes.data(), bytes.size());
        else if (name.find(".xbm") != std::string::npos)
            read = image.read_xbm_memory(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        else
            read = image.read_record_memory(bytes.data(), bytes.size());
        EXPECT_FALSE(read) << name;
        // Nothing half-made is handed out.
        EXPECT_TRUE(image.pic.empty() || static_cast<int64_t>(image.pic.size()) == image.get_data_size()) << name;
        // The dispatcher refuses it too, by every reader in turn.
        const std::string path = rst_path(name);
        rst_write(path, bytes);
        Zor_bitmap any;
        EXPECT_FALSE(any.read_bitmap_file(path.c_str())) << name;
    }
    ::closedir(dir);
    EXPECT_GT(seen, 0);
}
