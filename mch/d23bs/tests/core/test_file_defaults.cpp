// The defaults of file-name parameters and their saving around an action.

#include "d23bs_core/s_file_defaults.h"

#include "basic_records/v_filename.h"

#include "dbm/zor_action.h"

#include <gtest/gtest.h>

#include <string>

TEST(FileDefaults, PushingAndPoppingForAnActionRestoresThePatternOnce)
{
    // The two actions serve as keys: a pushed pattern is saved under its action, and only a pop
    // with that same action brings it back.
    Zor_action first(nullptr, nullptr, 0, nullptr, false, nullptr);
    Zor_action second(nullptr, nullptr, 0, nullptr, false, nullptr);
    EXPECT_STREQ(d23bs_get_default_pattern(), "*");
    d23bs_push_default_pattern(&first, "*.bmp");
    d23bs_push_default_pattern(&second, "*.gif");
    EXPECT_STREQ(d23bs_get_default_pattern(), "*.gif");
    // The push for the second action saved "*.bmp", the pattern in force at that moment, so its
    // pop returns to that and not to "*".
    d23bs_pop_default_pattern(&second);
    EXPECT_STREQ(d23bs_get_default_pattern(), "*.bmp");
    d23bs_set_default_pattern("*.tif");
    d23bs_pop_default_pattern(&second); // nothing saved any more
    EXPECT_STREQ(d23bs_get_default_pattern(), "*.tif");
    // The first action's saved "*" is still held and replaces the "*.tif" set in between.
    d23bs_pop_default_pattern(&first);
    EXPECT_STREQ(d23bs_get_default_pattern(), "*");
    d23bs_set_default_pattern(nullptr);
    EXPECT_STREQ(d23bs_get_default_pattern(), "*");

    file_type_list images;
    const file_type_entry bitmap("Bitmap (*.bmp)", "bmp", nullptr, nullptr);
    images.store(&bitmap, false);
    d23bs_push_default_file_types(&first, &images);
    EXPECT_TRUE(d23bs_get_default_file_types() == images);
    d23bs_pop_default_file_types(&first);
    // The second pop finds nothing saved and must leave the restored empty list as it is.
    d23bs_pop_default_file_types(&first);
    EXPECT_TRUE(d23bs_get_default_file_types() == file_type_list{});
}

TEST(FileDefaults, ANewFileNameOfANeverExecutedActionGetsTheDefaults)
{
    Zor_action fresh(nullptr, nullptr, 0, nullptr, false, nullptr);
    file_type_list images;
    const file_type_entry bitmap("Bitmap (*.bmp)", "bmp", nullptr, nullptr);
    images.store(&bitmap, false);
    // These defaults are shared state that outlives the test, hence the reset with null at its
    // end; the pushing test expects to start from "*".
    d23bs_set_default_file_types(&images);
    d23bs_set_default_pattern("*.bmp");

    Basic_filename empty;
    empty.dir_name() = "";
    empty.file_name() = "";
    empty.file_ext() = "";
    d23bs_set_filename_defaults(&empty, &fresh);
    EXPECT_STREQ(empty.dir_name().content(), ".");
    EXPECT_STREQ(empty.file_name().content(), "std");
    EXPECT_STREQ(empty.file_ext().content(), "*.bmp");
    EXPECT_TRUE(empty.file_types == images);
    EXPECT_TRUE(empty.preview);

    // An executed action keeps what the value holds, but turns the preview on.
    Zor_action executed(nullptr, nullptr, 0, nullptr, false, nullptr);
    // Clearing this flag is what makes the action count as already executed; the fresh action
    // above keeps its initial flags.
    executed.set_flag(flag_first_exec, false);
    Basic_filename given;
    given.dir_name() = "";
    given.file_name() = "a";
    d23bs_set_filename_defaults(&given, &executed);
    // The empty folder stays empty here, where the fresh action got ".", and the file types stay
    // empty although the bitmap list is still the default.
    EXPECT_STREQ(given.dir_name().content(), "");
    EXPECT_STREQ(given.file_name().content(), "a");
    EXPECT_TRUE(given.file_types == file_type_list{});
    EXPECT_TRUE(given.preview);
    d23bs_set_default_pattern(nullptr);
    d23bs_set_default_file_types(nullptr);
}
