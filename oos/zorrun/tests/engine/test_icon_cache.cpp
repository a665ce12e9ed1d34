// The basic module's icon cache as the build makes it: a picture of its own
// for every icon the module's enumerations name, the same bytes from the
// same source, and sources with mistakes refused by line.

#include "engine_process.h"
#include "icon_fields.h"

#include "basic_core/basic_register.h"
#include "basic_schema/basic_nodes_tree.h"
#include "dbm/zor_application.h"
#include "dbm/zor_node.h"
#include "frame/ima_icon_cache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "zor_test_paths.h"

namespace {

const std::string icon_source = std::string(ZOR_SOURCE_DIR) + "/oos/basic/src/schema/basic.icons";

std::string built_cache()
{
    return (std::filesystem::path(ENGINE_PATH).parent_path() / "basic" / "basic.bitm").string();
}

// Every enumeration field of the module with a picture of its own
// ("enumeration.field" and its bitmap index).
std::map<std::string, int> module_icons()
{
    static bool registered = false;
    if (!registered) {
        registered = true;
        basic_module_register();
        dbm_init_applications();
    }
    std::map<std::string, int> icons;
    for (const Icon_field& f : icon_fields(&n_basic))
        icons[std::string(f.enumeration->name) + "." + f.field->name] = f.field->bitmap_index;
    return icons;
}

// The pixels of a slot's 48 x 48 cell of the cache image.
std::vector<uint8_t> cell_of(const Zor_icon_cache& cache, int index)
{
    const int size = Zor_icon_cache::cell_size, columns = cache.w / size, slot = index - 1;
    std::vector<uint8_t> cell;
    for (int y = 0; y < size; ++y) {
        const auto row = cache.pic.begin() + static_cast<std::ptrdiff_t>((slot / columns * size + y) * cache.w +
                                                                          slot % columns * size);
        cell.insert(cell.end(), row, row + size);
    }
    return cell;
}

TEST(IconCache, EveryIconOfTheModulesEnumerationsHasAPictureOfItsOwn)
{
    const std::map<std::string, int> icons = module_icons();
    // The icon bar's and the lists' icons and the yes/no and config fields.
    ASSERT_GT(icons.size(), 80u);
    ASSERT_EQ(icons.count("icon.new"), 1u);
    Zor_icon_cache cache;
    ASSERT_TRUE(cache.read_from_file(built_cache().c_str(), false, true, true));
    ASSERT_EQ(cache.depth, 8);
    ASSERT_GT(cache.w / Zor_icon_cache::cell_size, 0);
    std::map<std::vector<uint8_t>, std::string> pictures;
    for (const auto& [name, index] : icons) {
        SCOPED_TRACE(name);
        ASSERT_LE(index, cache.last_index);
        const std::vector<uint8_t> cell = cell_of(cache, index);
        // A picture: more than a few pixels off the background, in more
        // than one colour.
        std::map<uint8_t, int> colours;
        for (uint8_t p : cell)
            ++colours[p];
        const int background = static_cast<int>(Zor_icon_cache::get_background());
        EXPECT_GE(static_cast<int>(cell.size()) - colours[static_cast<uint8_t>(background)], 40);
        EXPECT_GE(colours.size(), 2u);
        const auto [same, fresh] = pictures.emplace(cell, name);
        EXPECT_TRUE(fresh) << name << " has the picture of " << same->second;
        // Drawn slots are held, so that icons stored later take free ones.
        EXPECT_GT(cache.reference[static_cast<std::size_t>(index) - 1], 0);
    }
    // The slots between the pictures stay blank and free.
    const int free_slot = cache.find_free_index();
    ASSERT_GE(free_slot, 0);
    for (const auto& [name, index] : icons)
        EXPECT_NE(index, free_slot + 1) << name;
}

TEST(IconCache, TheSameSourceGivesTheSameBytes)
{
    clear_scratch();
    for (const char* folder : {"first", "second"}) {
        const Engine_result made = run_program({MAKE_ICON_CACHE_PATH, folder, icon_source});
        ASSERT_EQ(made.status, 0) << made.err;
    }
    const std::string first = read_text("first/basic/basic.bitm");
    ASSERT_GT(first.size(), 1000u);
    EXPECT_EQ(first, read_text("second/basic/basic.bitm"));
    EXPECT_EQ(first, read_text(built_cache()));
}

TEST(IconCache, ASourceWithAMistakeIsRefusedByItsLine)
{
    const std::string head = "application basic\n"
                             "colour bg 180 180 180\ncolour ink 0 0 0\ncolour light 229 229 229\n"
                             "colour shade 127 127 127\ncolour mark 255 255 0\ncolour white 255 255 255\n";
    struct Case {
        const char* what;
        std::string text;
        const char* message;
    };
    const std::vector<Case> cases{
        {"unknown step", head + "icon new\n  spiral ink 1 2 3\n", "icons.txt:9: unknown step spiral"},
        {"unknown colour", head + "icon new\n  line red 1 2 3 4\n", "icons.txt:9: unknown colour red"},
        {"off the grid", head + "icon new\n  box ink 1 2 3 49\n", "icons.txt:9: the numbers of box lie"},
        {"odd point count", head + "icon new\n  fill ink 1 2 3 4 5 6 7\n", "icons.txt:9: wrong count"},
        {"drawn twice", head + "icon new\n  box ink 1 1 4 4\nicon new\n", "icons.txt:10: icon new is drawn twice"},
        {"five colours", "application basic\ncolour bg 1 2 3\ncolour a 0 0 0\ncolour b 0 0 0\ncolour c 0 0 0\n"
                         "colour d 0 0 0\nicon new\n",
         "icons.txt:7: the six colours come before"},
        {"no such icon", head + "icon spaceship\n  box ink 1 1 4 4\n", "line 8: spaceship is no icon of basic"},
        {"no such character", head + "icon new\n  text ink 24 30 10 \xc3\xa9\n", "the stroke font has no"},
        {"no such application", "application lathe\n" + head.substr(head.find('\n') + 1), "no application lathe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clear_scratch();
        write_text("icons.txt", c.text);
        const Engine_result made = run_program({MAKE_ICON_CACHE_PATH, "out", "icons.txt"});
        EXPECT_EQ(made.status, 1);
        EXPECT_NE(made.err.find(c.message), std::string::npos) << made.err;
        EXPECT_FALSE(std::filesystem::exists("out/basic/basic.bitm"));
    }
}

} // namespace
