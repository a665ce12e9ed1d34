// Bitmaps as KEX programs make them, run by `engine -batch`: a raster file
// placed at a point, the names the objects get, the image written back to
// GIF and BMP files that the raster readers read to the same pixels, a
// file that cannot be read, a large image read reduced, and a model with a
// bitmap saved and loaded in a fresh process.

#include "engine_process.h"
#include "photo_image.h"

#include "raster/zor_bitmap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each test writes its input files, runs a KEX program in a separate engine process and judges it
// by the printed text and the files left behind. Programs print their results in square brackets,
// so a value can be found among the engine's other output. Image files are compared as lists of
// colours read back through Zor_bitmap, which makes GIF and BMP comparable although their bytes
// differ. Programs and images refer to each other by bare file names, so they must be in place
// before the engine starts.
void write_image(const std::string& name, const char* type)
{
    // A failed assertion leaves only this helper; the calling test carries on and shows further
    // failures that follow from it.
    ASSERT_TRUE(write_photo(name, type)) << name;
}

// The colours of a raster file's pixels, row by row, as "r,g,b" words.
std::vector<std::string> colours_of(const std::string& name)
{
    Zor_bitmap image;
    std::vector<std::string> colours;
    // Other depths are converted to 8 bits first. A file that cannot be read or converted yields
    // an empty list, so callers must check the count before they take two equal lists as proof.
    if (!image.set(name.c_str()) || !image.valid() || (image.depth != 8 && !image.change_depth(8)))
        return colours;
    for (int y = 0; y < image.h; ++y)
        for (int x = 0; x < image.w; ++x) {
            int red = 0, green = 0, blue = 0;
            image.get_pixel(x, y, &red, &green, &blue);
            colours.push_back(std::to_string(red) + "," + std::to_string(green) + "," + std::to_string(blue));
        }
    return colours;
}

// bm(file, width): a bitmap of the file at the origin of the first world.
const std::string prelude = R"kex(function bm(file, w)
  return (bitmap_load({}, search_obj("std_bitmap_z", model()), string_absolute(file), search_obj("origin", model()), length_absolute(w)))
end
)kex";

// Runs the program with the prelude in front, so that bm is defined. The name becomes the script's
// file name; a test that runs two programs gives them different names to keep both scripts.
Engine_result run(const std::string& name, const std::string& program)
{
    write_text(name + ".kex", prelude + program);
    return run_engine({"-batch", "-start", name + ".kex"});
}

}  // namespace

TEST(D2conBitmapPrograms, ABitmapIsNamedAfterItsFileWithTheNextFreeNumber)
{
    clear_scratch();
    write_image("photo.gif", "gif");
    const Engine_result r = run("names", R"kex(a = bm("photo.gif", 50)
`[a ` [a.name] `]` nl
b = bm("photo.gif", 50)
name(b, "photo.gif_3")
c = bm("photo.gif", 50)
`[c ` [c.name] `]` nl
)kex");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("[a photo.gif_1]"), std::string::npos) << r.out;
    // After the renaming the names in use end in 1 and 3. The third bitmap gets 4, not the unused
    // 2.
    EXPECT_NE(r.out.find("[c photo.gif_4]"), std::string::npos) << r.out;
}

TEST(D2conBitmapPrograms, TheImageIsSavedAsGifAndBmpToThePixelsItWasReadFrom)
{
    clear_scratch();
    write_image("photo.bmp", "bmp");
    // The image is 5 by 3 pixels, so the sizes given cover the same size, a width of zero and
    // twice the size. The last call leaves out the type and is there to provoke the syntax
    // message.
    const Engine_result r = run("save", R"kex(a = bm("photo.bmp", 50)
s = bitmap_save(a, "out.gif", "gif")
`[gif ` [s] `]` nl
s = bitmap_save(a, "out.bmp", "bmp")
`[bmp ` [s] `]` nl
s = bitmap_save(a, "same.gif", "gif", 5, 3)
`[same size ` [s] `]` nl
s = bitmap_save(a, "zero.gif", "gif", 0, 7)
`[zero width ` [s] `]` nl
s = bitmap_save(a, "big.gif", "gif", 10, 6)
`[bigger ` [s] `]` nl
s = bitmap_save(a, "no/such/dir/x.gif", "gif")
`[nowhere ` [s] `]` nl
bitmap_save(a, "")
)kex");
    for (const char* line : {"[gif true]", "[bmp true]", "[same size true]", "[zero width true]", "[bigger true]",
                             "[nowhere false]"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
    EXPECT_NE(r.out.find("ERROR: KEX function 'bitmap_save' failed."), std::string::npos) << r.out;
    // The doubled backslash stands for a single one: the engine is expected to print a backslash
    // in front of the bracket that opens the optional arguments.
    EXPECT_NE(r.out.find("Syntax: bitmap_save (Zor_object:bitmap, string:filename, string:type \\[, int:width, "
                         "int:height] )"),
              std::string::npos)
        << r.out;
    const std::vector<std::string> source = colours_of("photo.bmp");
    // Without this count two unreadable files would compare as equal empty lists below.
    ASSERT_EQ(source.size(), 15u);
    // The second pixel of the top row is known to be red, which ties the comparison to real
    // colours and not just to files that agree with each other.
    EXPECT_EQ(source[1], "255,0,0");
    // The file asked for with width 0 and height 7 belongs here too: it comes out with the 15
    // pixels of the source, so the height of 7 was not applied.
    for (const char* out : {"out.gif", "out.bmp", "same.gif", "zero.gif"})
        EXPECT_EQ(colours_of(out), source) << out;
    // The enlarged image has 10 * 6 = 60 pixels; only their number is checked, not their colours.
    EXPECT_EQ(colours_of("big.gif").size(), 60u);
}

TEST(D2conBitmapPrograms, AFileThatCannotBeReadGivesMessage55AndNoBitmap)
{
    clear_scratch();
    // The file begins with a genuine GIF signature, so recognising the format is not enough to
    // accept it. The other case is a file that does not exist at all.
    write_text("broken.gif", "GIF89a and then nothing that a reader could take");
    const Engine_result r = run("unreadable", R"kex(a = bm("missing.gif", 50)
`[missing ` [valid(a)] `]` nl
b = bm("broken.gif", 50)
`[broken ` [valid(b)] `]` nl
)kex");
    EXPECT_NE(r.out.find("Could not extract bitmap from file 'missing.gif'."), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Could not extract bitmap from file 'broken.gif'."), std::string::npos) << r.out;
    // The program runs on after a failed load, and the variable can still be passed to valid.
    EXPECT_NE(r.out.find("[missing false]"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("[broken false]"), std::string::npos) << r.out;
}

TEST(D2conBitmapPrograms, AnImageOfMoreThanTwiceTheSizeLimitIsReadReduced)
{
    clear_scratch();
    {
        // 4001 pixels a side: sqrt(4001 * 4001) / 2000 gives the factor 2.
        std::vector<uint8_t> big(static_cast<std::size_t>(4001) * 4001, 1);
        // The pixel data is declared before the image and therefore outlives it. Both are released
        // at the end of this block, before the engine starts; the pixels alone take 16 million
        // bytes.
        Zor_bitmap image(4001, 4001, 8, 0, big.data());
        // Every pixel has the value 1, so this one palette entry colours the whole image.
        image.r[1] = 255;
        ASSERT_TRUE(image.write_bitmap_file("big.bmp", "bmp", false));
    }
    const Engine_result r = run("large", R"kex(a = bm("big.bmp", 50)
`[valid ` [valid(a)] `]` nl
s = bitmap_save(a, "small.bmp", "bmp")
`[saved ` [s] `]` nl
)kex");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("[saved true]"), std::string::npos) << r.out;
    Zor_bitmap small;
    ASSERT_TRUE(small.set("small.bmp"));
    // Half of 4001 is 2000.5, and the odd pixel is dropped in each direction.
    EXPECT_EQ(small.w, 2000);
    EXPECT_EQ(small.h, 2000);
}

TEST(D2conBitmapPrograms, ABitmapSavedInAModelComesBackInAFreshProcessWithItsImageAndPlace)
{
    clear_scratch();
    write_image("photo.gif", "gif");
    // The program creates its own model and names it in each lookup, so it spells out the load
    // instead of using bm. The image is also saved as first.gif before the model is, as the
    // reference for the second process.
    const Engine_result made = run("make", R"kex(model_create("part", "d2")
a = bitmap_load({}, search_obj("std_bitmap_z", model("part")), string_absolute("photo.gif"), search_obj("origin", model("part")), length_absolute(50))
`[made ` [valid(a)] ` ` [a.name] `]` nl
bitmap_save(a, "first.gif", "gif")
model_save(model("part"), false, true, "part.mod", "made")
)kex");
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    // The second program finds the bitmap by this very name, so going on without it would be
    // pointless.
    ASSERT_NE(made.out.find("[made true photo.gif_1]"), std::string::npos) << made.out;
    // The raster file is gone: the model carries the image.
    ASSERT_EQ(std::remove("photo.gif"), 0);
    const Engine_result again = run("again", R"kex(model_load("part.mod", false)
a = search_obj("photo.gif_1", model("part"))
`[loaded ` [valid(a)] `]` nl
s = bitmap_save(a, "second.gif", "gif")
`[saved ` [s] `]` nl
)kex");
    ASSERT_EQ(again.status, 0) << again.out << again.err;
    EXPECT_NE(again.out.find("[loaded true]"), std::string::npos) << again.out;
    EXPECT_NE(again.out.find("[saved true]"), std::string::npos) << again.out;
    // Both files were written by the same function, so they can be compared byte for byte. The
    // pixel count after it makes sure that the match is not between two empty files.
    EXPECT_EQ(read_text("second.gif"), read_text("first.gif"));
    EXPECT_EQ(colours_of("second.gif").size(), 15u);
}

TEST(D2conBitmapPrograms, AColourChangeIsRegisteredAndWrongCallsGetTheirSyntax)
{
    clear_scratch();
    write_image("photo.gif", "gif");
    // The second colour change replaces black with a nearly identical colour and must still report
    // true. The pick has one argument too many and the last change one too few, and each must
    // bring up the syntax of its own function.
    const Engine_result r = run("calls", R"kex(a = bm("photo.gif", 50)
c = bitmap_change_color(a, {255, 0, 0}, {0, 255, 0})
`[changed ` [c] `]` nl
c = bitmap_change_color(a, {0, 0, 0}, {2, 3, 1})
`[close ` [c] `]` nl
bitmap_pick(a, 1.0, 2.0, a, 5)
`[after pick]` nl
bitmap_change_color(a, {0, 0, 0})
`[after change]` nl
)kex");
    EXPECT_NE(r.out.find("[changed true]"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("[close true]"), std::string::npos) << r.out;
    // The message spans two lines of output, so the line break and the indent of seven spaces are
    // part of what is checked.
    EXPECT_NE(r.out.find("ERROR: KEX function 'bitmap_pick':\n       Syntax: bitmap_pick (Zor_object:bitmap, real:x, "
                         "real:y, Zor_object:view)"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("Syntax: bitmap_change_color (Zor_object:bitmap, color:old_color, color:new_color)"),
              std::string::npos)
        << r.out;
}
