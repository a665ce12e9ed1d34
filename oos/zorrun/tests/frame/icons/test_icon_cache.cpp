/*
 * Checks the rules an icon cache keeps in memory: slot numbers, cutting and scaling, change marks,
 * reference counts, growth of the grid, and the user caches from 40 to 59. The cases work on the
 * global table, which the fixture empties, and often set a cache's fields directly to reach a
 * state such as a full grid. Slots are numbered from 1 and their entries in the arrays from 0. A
 * cell that receives 0 has no icon, and a negative number refers to the slot of that size.
 */
#include "ima_fixture.h"

#include "runtime/mes.h"
#include "runtime/mes_print.h"

#include <memory>

TEST_F(Icon_test, ScreenSizesFollowTheSizeRules)
{
    struct Case {
        const char* call;
        int value;
        int width;
        int width_on_file;
    } cases[] = {
        {"width", 30, 24, 24},    // rounded down to a multiple of 8
        {"width", 7, 24, 24},     // below the range: nothing changes
        {"width", 200, 24, 24},   // above the range
        {"file", 10, 24, 12},     // the remainder is added
        {"file", 20, 24, 24},
        {"file", 48, 24, 48},
        {"file", 7, 24, 24},      // out of range: the size of init stays
    };
    for (const Case& c : cases) {
        // The properties start anew for every row, since an accepted value would otherwise stay
        // for the next. A file width is adjusted to the screen width of 24: 10 becomes 12 and 20
        // becomes 24, while 48 stays, being twice the screen width.
        ima_props = ima_props_rec(48, 48, 24, 24, 2, 2, 1, 1, false);
        if (std::string(c.call) == "width")
            ima_props.set_icon_width(c.value);
        else
            ima_props.set_icon_width_on_file(c.value);
        EXPECT_EQ(ima_props.get_icon_width(), c.width) << c.call << " " << c.value;
        EXPECT_EQ(ima_props.get_icon_width_on_file(), c.width_on_file) << c.call << " " << c.value;
    }
    Mes_print_capture out;
    ima_props.set_icon_size_quadratic(300);
    EXPECT_NE(out.text().find("Possible range: 8 ... 192 pixels."), std::string::npos);
    EXPECT_EQ(ima_props.get_icon_width(), 24);
}

TEST_F(Icon_test, NoHighlightUsesTheBackgroundAsHighlightColour)
{
    // Two different values show which one was taken. They are set before the calls because
    // set_no_highlight updates the highlight colour at once.
    ima_display_state.background = 7;
    ima_display_state.default_highlight = 9;
    ima_props.set_no_highlight(false);
    EXPECT_EQ(ima_display_state.highlight, 9u);
    ima_props.set_no_highlight(true);
    EXPECT_EQ(ima_display_state.highlight, 7u);
}

TEST_F(Icon_test, CacheIndicesOutsideTheTableFindNoCache)
{
    // 59 is the last index of the table and 60 the first one behind it.
    EXPECT_EQ(Zor_icon_cache::get_icon_cache(59), &ima_icon_caches()[59]);
    for (int bad : {60, -1}) {
        Mes_print_capture out;
        EXPECT_EQ(Zor_icon_cache::get_icon_cache(bad), nullptr);
        EXPECT_NE(out.text().find("wrong application index '" + std::to_string(bad) + "'"), std::string::npos);
    }
    // The user cache 40 answers kind 0 although 3 is asked for. Cache 2 keeps the 3 and turns 0
    // into 1.
    EXPECT_EQ(Zor_icon_cache::get_icon_kind(40, 3), 0);
    EXPECT_EQ(Zor_icon_cache::get_icon_kind(2, 3), 3);
    EXPECT_EQ(Zor_icon_cache::get_icon_kind(2, 0), 1);
}

TEST_F(Icon_test, IconsAreCutFromTheImageOnceAndScaledToScreenSize)
{
    Zor_icon_cache& cache = ima_icon_caches()[3];
    cache.init(-1, -1, true, 80, 16);
    // The image is drawn straight into the cache, past set_icon, so get_icon has to cut out the
    // cell of 48 x 48 and reduce it to 24 x 24. last_index is set by hand, because a slot beyond
    // it would have no bitmap.
    Zor_bitmap first = icon(48, 48, 5);
    ASSERT_TRUE(first.draw(cache, 0, 0, 48, 48, false, false));
    cache.last_index = 2;

    Zor_icon* got = cache.get_icon(1);
    ASSERT_NE(got, nullptr);
    ASSERT_TRUE(got->valid());
    EXPECT_EQ(got->bitmap->w, 24);
    EXPECT_EQ(got->bitmap->h, 24);
    // Cutting out an icon is no edit, so it must not set the change mark.
    EXPECT_FALSE(got->has_changed());
    EXPECT_EQ(cache.get_icon(1), got);
    EXPECT_EQ(cache.get_icon(-1), got);  // a reference names the same slot

    // A slot past last_index has an icon object without bitmap.
    Zor_icon* empty = cache.get_icon(5);
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(empty->valid());
    // Beyond the capacity there is not even an empty icon object, so callers must expect null
    // here.
    EXPECT_EQ(cache.get_icon(Zor_icon_cache::first_capacity + 1), nullptr);
}

TEST_F(Icon_test, SettingAnIconMarksItsSlotChanged)
{
    Zor_icon_cache& cache = ima_icon_caches()[2];
    cache.init(-1, -1, true, 80, 16);
    cache.last_index = 1;
    EXPECT_FALSE(cache.has_changed());
    Zor_bitmap image = icon(24, 24, 1);
    ASSERT_TRUE(cache.set_icon(&image, 1, true));
    EXPECT_TRUE(cache.has_changed());
    EXPECT_TRUE(cache.get_icon(1)->has_changed());
    cache.reset_changed();
    EXPECT_FALSE(cache.has_changed());

    Mes_print_capture out;
    Zor_bitmap invalid;
    // An invalid bitmap and slot 0 are both refused. Slot numbers begin at 1.
    EXPECT_FALSE(cache.set_icon(&invalid, 1, true));
    EXPECT_FALSE(cache.set_icon(&image, 0, true));
    EXPECT_NE(out.text().find("invalid bitmap index '0'"), std::string::npos);
}

TEST_F(Icon_test, FreeSlotsReuseUnreferencedSlotsAndGrowTheGrid)
{
    Zor_icon_cache& cache = ima_icon_caches()[0];
    cache.last_index = 6;
    for (int s = 0; s < 6; ++s)
        cache.reference[s] = 1;
    cache.reference[3] = 0;
    // The answer counts from 0: 3 means reference[3], which is slot 4. last_index stays at 6
    // because the gap lies below it.
    EXPECT_EQ(cache.find_free_index(), 3);
    EXPECT_EQ(cache.last_index, 6);

    // All 80 * 16 = 1280 slots are in use, so position 1280 needs a 17th row. The capacity grows
    // to at least 17 * 80 = 1360, the image becomes 17 * 48 pixels high, and last_index becomes
    // 1281 to include the new slot.
    cache.last_index = Zor_icon_cache::first_capacity;
    for (int s = 0; s < Zor_icon_cache::first_capacity; ++s)
        cache.reference[s] = 1;
    EXPECT_EQ(cache.find_free_index(), 1280);
    EXPECT_EQ(cache.max_size_y, 17);
    EXPECT_EQ(cache.last_index, 1281);
    EXPECT_GE(cache.capacity(), 1360);
    EXPECT_EQ(cache.Zor_bitmap::h, 17 * 48);
}

TEST_F(Icon_test, StoreTakesAFreshSlotWithOneReference)
{
    Zor_icon_cache& cache = ima_icon_caches()[0];
    Zor_bitmap image = icon(24, 24, 2);
    int16_t first = -9, second = -9;
    ASSERT_TRUE(Zor_icon_cache::store_icon(&image, 0, &first));
    ASSERT_TRUE(Zor_icon_cache::store_icon(&image, 0, &second));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(cache.reference[0], 1);
    EXPECT_EQ(cache.reference[1], 1);
    EXPECT_TRUE(same_pixels(*cache.get_icon(2)->bitmap, image));

    // Removing the icon brings its count from 1 to 0, which frees the slot. The next store
    // therefore takes slot 1 again and not slot 3.
    Zor_icon_cache::remove_icon(0, 1);
    EXPECT_EQ(cache.reference[0], 0);
    int16_t third = 0;
    ASSERT_TRUE(Zor_icon_cache::store_icon(&image, 0, &third));
    EXPECT_EQ(third, 1);  // the slot nobody uses any more

    Zor_bitmap invalid;
    // The 5 shows that a failed store overwrites the cell with 0, so that no caller goes on with a
    // slot it did not get.
    int16_t cell = 5;
    EXPECT_FALSE(Zor_icon_cache::store_icon(&invalid, 0, &cell));
    EXPECT_EQ(cell, 0);
}

TEST_F(Icon_test, AResetCacheIsANewOneThatASessionMakesAgainAndThatTakesIcons)
{
    Zor_bitmap image = icon(24, 24, 2);
    int16_t index = 0;
    ASSERT_TRUE(Zor_icon_cache::store_icon(&image, 0, &index));
    Zor_icon_cache& grid = ima_icon_caches()[5];
    // Cache 5 gets its grid by hand and cache 0 from the session. The reset has to empty both
    // alike.
    grid.init(-1, -1, true, 80, 16);
    ima_reset_all_caches();
    for (const Zor_icon_cache* cache : {&ima_icon_caches()[0], &grid}) {
        EXPECT_FALSE(cache->valid());
        EXPECT_EQ(cache->last_index, 0);
        // The product is 0 as soon as one side of the grid is 0, which means that there are no
        // cells.
        EXPECT_EQ(cache->max_size_x * cache->max_size_y, 0);
    }
    // Without a session the cache grows its grid for the first icon.
    int16_t cell = 0;
    ASSERT_TRUE(Zor_icon_cache::store_icon(&image, 5, &cell));
    EXPECT_EQ(cell, 1);
    // A new session makes cache 0 again, with its reference counts.
    ASSERT_TRUE(Zor_icon_cache::init_session_headless(24, 24, true));
    Zor_icon_cache& first = ima_icon_caches()[0];
    ASSERT_TRUE(first.counts_references());
    EXPECT_EQ(first.capacity(), 80 * 16);
    ASSERT_TRUE(Zor_icon_cache::store_icon(&image, 0, &index));
    EXPECT_EQ(index, 1);
    EXPECT_EQ(first.reference[0], 1);
}

TEST_F(Icon_test, CopyingNeedsASourceAndChangesNothingOtherwise)
{
    Zor_icon_cache& cache = ima_icon_caches()[0];
    Zor_bitmap image = icon(24, 24, 3);
    int16_t index = 0;
    ASSERT_TRUE(Zor_icon_cache::store_icon(&image, 0, &index));
    // The store before has set the change mark. It is cleared so that the check after the refused
    // copy can tell something.
    cache.reset_changed();
    {
        Mes_print_capture out;
        EXPECT_FALSE(cache.copy_icon(1, nullptr, 1));
        EXPECT_NE(out.text().find("copy_icon - wrong arguments"), std::string::npos);
    }
    EXPECT_FALSE(cache.has_changed());

    // A reference cell becomes an own icon: old slot loses, new slot gains.
    int16_t cell = -1;
    // The cell's -1 refers to slot 1, and the count of 2 includes that reference. The copy goes to
    // slot 2 with count 1, and slot 1 drops to 2 - 1 = 1. Without that step slot 1 could never
    // reach 0 and be used again.
    cache.reference[0] = 2;
    ASSERT_TRUE(Zor_icon_cache::copy_icon(0, &cell, 0, 1));
    EXPECT_EQ(cell, 2);
    EXPECT_EQ(cache.reference[0], 1);
    EXPECT_EQ(cache.reference[1], 1);
    EXPECT_TRUE(same_pixels(*cache.get_icon(2)->bitmap, *cache.get_icon(1)->bitmap));
}

TEST_F(Icon_test, BitmapsMakeACacheWithoutReferenceCounts)
{
    Zor_bitmap a = icon(24, 24, 1), b = icon(24, 24, 2);
    Zor_bitmap* list[] = {&a, &b};
    // The icons take their slots in list order from 1. The cache counts as changed from the start.
    Zor_icon_cache cache(list, 2);
    EXPECT_EQ(cache.last_index, 2);
    EXPECT_FALSE(cache.counts_references());
    EXPECT_TRUE(cache.has_changed());
    EXPECT_TRUE(same_pixels(*cache.get_icon(2)->bitmap, b));
}

TEST_F(Icon_test, UserIconsReuseTheSlotTheirCellsName)
{
    ima_create_user_icon_bitmap();
    Zor_bitmap first = icon(24, 24, 1), second = icon(24, 24, 4);
    // Both numbers are input and output. Zeros ask for a new slot, while the second call passes 40
    // and 1 back in and so replaces the icon in place, which keeps last_index at 1.
    int16_t applic = 0, index = 0;
    ASSERT_TRUE(glob_user_icon_bitmap->set_user_icon(&first, &applic, &index));
    EXPECT_EQ(applic, 40);
    EXPECT_EQ(index, 1);
    ASSERT_TRUE(glob_user_icon_bitmap->set_user_icon(&second, &applic, &index));
    EXPECT_EQ(applic, 40);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(ima_icon_caches()[40].last_index, 1);
    EXPECT_TRUE(same_pixels(*Zor_icon_cache::get_icon(40, 1, nullptr)->bitmap, second));
    // The icon was written into its cell too.
    std::unique_ptr<Zor_bitmap> cell(ima_icon_caches()[40].get_sub_image(0, 0, 48, 48, 1.0, false));
    ASSERT_TRUE(cell);
    // The raw cell has 48 x 48 pixels and must be reduced before it can equal the 24 x 24 icon.
    cell->resize(24, 24);
    EXPECT_TRUE(same_pixels(*cell, second));
}

TEST_F(Icon_test, AFullUserCacheHandsOnToTheNextUntilTheLast)
{
    ima_create_user_icon_bitmap();
    // Full caches whose grid cannot grow any further.
    for (int k = 0; k < Zor_icon_cache::user_caches; ++k) {
        Zor_icon_cache& cache = ima_icon_caches()[40 + k];
        // 32767 is the largest int16_t, the type of the slot numbers, so no further slot can be
        // named. The icon and change arrays grow along with last_index, because slots up to it
        // must have entries there.
        cache.max_size_x = 32767;
        cache.max_size_y = 1;
        cache.last_index = 32767;
        cache.icons.resize(32767);
        cache.changed.resize(32767);
    }
    // The index counts from cache 40, so 18 is cache 58 and the next one is 59, the last.
    glob_user_icon_bitmap->current_index = 18;
    Zor_bitmap image = icon(24, 24, 1);
    int16_t applic = 0, index = 0;
    // Cache 18 is full: the icon goes to cache 19, started afresh.
    ASSERT_TRUE(glob_user_icon_bitmap->set_user_icon(&image, &applic, &index));
    EXPECT_EQ(applic, 59);
    EXPECT_EQ(index, 1);
    Zor_icon_cache& last = ima_icon_caches()[59];
    last.max_size_x = 32767;
    last.max_size_y = 1;
    last.last_index = 32767;
    last.icons.resize(32767);
    last.changed.resize(32767);
    // Zeros ask for a new slot. The 59 and 1 of the call before would name a slot that can be
    // reused, and the full cache would not be put to the test.
    applic = index = 0;
    Mes_print_capture out;
    EXPECT_FALSE(glob_user_icon_bitmap->set_user_icon(&image, &applic, &index));
    EXPECT_EQ(applic, 0);
    EXPECT_EQ(index, 0);
    EXPECT_NE(out.text().find("Too many user icons"), std::string::npos);
}

TEST_F(Icon_test, ReadingUserIconsCyclesThroughTheFilledCaches)
{
    ima_create_user_icon_bitmap();
    // The other user caches are empty and are skipped.
    ima_icon_caches()[40].last_index = 3;
    ima_icon_caches()[41].last_index = 2;
    std::vector<int> counts;
    for (int i = 0; i < 4; ++i) {
        counts.push_back(Zor_icon_cache::read_user_icons());
        // The reference icons are those of the cache just read: 40, 41, then 40 again. The number
        // returned is that cache's last_index.
        EXPECT_EQ(ima_get_reference_icons(), &ima_icon_caches()[40 + i % 2]);
    }
    EXPECT_EQ(counts, (std::vector<int>{3, 2, 3, 2}));
}
