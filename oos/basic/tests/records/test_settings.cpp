// The system settings: configuration directories and files in scratch
// configuration directories, the main window's geometry, the settings
// record of configuration files, the language and the colour schemes.

#include "rec_fixture.h"

#include "basic_records/s_color_schemes.h"
#include "basic_records/v_fun_key_defs_val.h"
#include "basic_records/v_sys_globals.h"
#include "basic_schema/basic_nodes_actions_input.h"
#include "basic_schema/basic_nodes_viewports.h"

#include "runtime/fut.h"
#include "runtime/mif_buffer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// The cases work on the one settings object of the process. SetUp makes the scratch configuration
// and then saves seven settings, and TearDown puts these seven back. A case that changes a static
// setting outside them, such as the status window's place or the geometry switch, has to reset it
// itself.
class Basic_settings : public ::testing::Test {
protected:
    void SetUp() override
    {
        rec_scratch_configuration();
        const Basic_sys_globals& s = glob_system_globals();
        // The values are listed in the order of Saved's members. Language and scheme are kept as
        // strings of their own, so they outlast later changes to the settings.
        saved_ = {s.get_default_vptype(), s.ruler_on, s.ruler2_on, s.cursor_icon_on, s.execcursor_on,
                  s.get_language().content(), s.options.get_current_scheme()};
    }
    // The cases set the process's settings and read records into them: the
    // cases after them find the settings as they were (a new viewport type
    // value takes the default viewport type, for one).
    void TearDown() override
    {
        Basic_sys_globals& s = glob_system_globals();
        s.set_default_vptype(saved_.default_vptype);
        s.ruler_on = saved_.ruler_on;
        s.ruler2_on = saved_.ruler2_on;
        s.cursor_icon_on = saved_.cursor_icon_on;
        s.execcursor_on = saved_.execcursor_on;
        // The language is put back unchecked: a case may have emptied the language table, and a
        // checked code that the table lacks would turn into "En".
        s.set_language(saved_.language.c_str(), false);
        s.options.set_current_scheme(saved_.scheme.c_str());
    }
    Rec_display display_;

private:
    struct Saved {
        zor_node_rec* default_vptype;
        bool ruler_on, ruler2_on, cursor_icon_on, execcursor_on;
        std::string language, scheme;
    } saved_{};
};

mode_t mode_of(const std::string& path)
{
    struct stat st {};
    ::stat(path.c_str(), &st);
    // The mask drops the file type bits and keeps the permission bits: 0100644 gives 0644.
    return st.st_mode & 07777;
}

}  // namespace

TEST_F(Basic_settings, ConfigurationDirectoriesAreMadeUnderTheirBasesAndNameTheConfigurationFile)
{
    Basic_sys_globals& s = glob_system_globals();
    Zor_dynstring dir;
    ::unsetenv("TMP");
    // Only a program's first ask sets TMP: earlier cases of this process
    // may have asked already.
    Basic_sys_globals::set_temporary_directory = true;
    // With true the user's directory is meant, with false the system's. The call makes the
    // directory and sets TMP to it; TMP was removed above, so the value checked below can only
    // come from here.
    ASSERT_TRUE(s.get_config_dir(dir, true));
    EXPECT_EQ(std::string(dir), fut_config_dir_user.content() + std::string("/zor_config"));
    EXPECT_TRUE(fs::is_directory("user/zor_config"));
    EXPECT_EQ(std::string(std::getenv("TMP")), std::string(dir));
    Zor_dynstring file;
    ASSERT_TRUE(s.get_config_file(file, false));
    EXPECT_EQ(std::string(file), fut_config_dir.content() + std::string("/zor_config/engine.cfg"));
    // Asking for the file's name is enough to make the directory it lies in.
    EXPECT_TRUE(fs::is_directory("system/zor_config"));
    // Where the base is missing nothing is made.
    fut_config_dir_user = (fs::current_path() / "missing").c_str();
    Rec_capture out;
    EXPECT_FALSE(s.get_config_dir(dir, true));
    EXPECT_NE(out.text.find("Unable to create directory "), std::string::npos) << out.text;
    EXPECT_NE(out.text.find("missing/zor_config !"), std::string::npos) << out.text;
    // Asked again, it fails again without saying it again.
    EXPECT_FALSE(s.get_config_file(file, true));
    // The first and the last place of the message are the same, so it occurs exactly once,
    // although two calls failed.
    EXPECT_EQ(out.text.find("Unable to create directory "), out.text.rfind("Unable to create directory ")) << out.text;
}

TEST_F(Basic_settings, TheGeometryIsStoredAsOneTextWithItsZeroByteAndReadAtTheNextStart)
{
    // This display reports a window whose numbers need rounding and clamping. It is made after the
    // fixture's display_, and it is the one store_geometry asks and read_geometry hands the text
    // to.
    struct Window_display : Rec_display {
        zor_boolean main_window_geometry(double* w, double* h, double* x, double* y) override
        {
            *w = 1023.6;
            *h = 768;
            *x = -12;
            *y = 4.5;
            return true;
        }
    } window;
    Basic_sys_globals& s = glob_system_globals();
    s.store_geometry();
    const std::string file = s.get_geometry_filename().content();
    EXPECT_EQ(file, fut_config_dir_user.content() + std::string("/zor_config/geometry.cfg"));
    // The width 1023.6 is rounded to 1024, the negative x of -12 becomes 0 and y is rounded from
    // 4.5 to 5. The file holds the 12 characters and the zero byte, 13 bytes in all.
    EXPECT_EQ(rec_file(file), std::string("1024x768+0+5") + '\0');
    // Nobody may execute the file: the mask 0111 covers the execute bits of owner, group and
    // others.
    EXPECT_EQ(mode_of(file) & 0111, 0u);
    // Another user directory (a later start-up's) gets the next geometry.
    const Zor_dynstring user = fut_config_dir_user;
    fs::create_directories("other_user");
    fut_config_dir_user = (fs::current_path() / "other_user").c_str();
    s.store_geometry();
    EXPECT_EQ(rec_file("other_user/zor_config/geometry.cfg"), std::string("1024x768+0+5") + '\0');
    fut_config_dir_user = user;
    // The file name follows fut_config_dir_user as it is at the call, so putting the directory
    // back leads to the first file again.
    EXPECT_EQ(std::string(s.get_geometry_filename().content()), file);
    s.read_geometry();
    EXPECT_EQ(std::string(window.startup_geometry()), "1024x768+0+5");
    // A geometry given at start-up wins; without the switch none is read.
    window.set_startup_geometry("");
    Basic_sys_globals::set_store_geometry(false);
    // The geometry file still exists; with the switch off, the emptied start-up geometry has to
    // stay empty.
    s.read_geometry();
    EXPECT_TRUE(window.startup_geometry().is_empty());
    // The switch is static and not among the settings TearDown restores.
    Basic_sys_globals::set_store_geometry(true);
}

// The display is the fixture's own, without the window geometry that the case before supplies, so
// storing ends in an error message.
TEST_F(Basic_settings, WithoutApplicationWindowNothingIsStored)
{
    Rec_capture out;
    glob_system_globals().store_geometry();
    EXPECT_NE(out.text.find("ERROR: Basic_sys_globals::store_geometry - application window is null."),
              std::string::npos);
}

TEST_F(Basic_settings, ASettingsRecordReadsBackAndIsWrittenAgainToTheSameBytes)
{
    Basic_sys_globals& s = glob_system_globals();
    s.ruler_on = true;
    s.ruler2_on = true;
    s.cursor_icon_on = true;
    s.execcursor_on = false;
    s.set_language("De", false);
    s.set_default_vptype(&n_basic_x_2d_viewport);
    s.options.set_current_scheme("classic");
    // This is the one numbered key definition; the count after reading must still be 1 in both
    // rounds, so reading does not add a second one.
    s.get_glob_fun_key_defs()->define_node(30, 2, &n_basic_model_save);
    for (bool lsb : {false, true}) {
        SCOPED_TRACE(lsb ? "least significant first" : "most significant first");
        const std::string bytes = rec_record(&s, lsb);
        // The record is read through an object of its own, yet its values arrive in the process's
        // settings, which is why the checks look at s and not at read.
        Basic_sys_globals read;
        // These settings are moved away from what the record holds, so that finding them again
        // proves that the reading set them. The second round then starts from the values the first
        // one read.
        s.ruler_on = s.ruler2_on = false;
        s.set_default_vptype(nullptr);
        // The version is passed beside the bytes, and the byte order must be the one they were
        // written in.
        ASSERT_TRUE(rec_read(&read, bytes, 15, lsb));
        EXPECT_TRUE(s.ruler_on);
        EXPECT_TRUE(s.ruler2_on);
        EXPECT_FALSE(s.execcursor_on);
        EXPECT_EQ(s.get_default_vptype(), &n_basic_x_2d_viewport);
        EXPECT_EQ(std::string(s.get_language()), "De");
        EXPECT_EQ(s.get_glob_fun_key_defs()->count_numbered(), 1);
        EXPECT_EQ(rec_hex(rec_record(&s, lsb)), rec_hex(bytes));
    }
}

TEST_F(Basic_settings, AnOlderRecordChangesOnlyTheSettingsItHolds)
{
    Basic_sys_globals& s = glob_system_globals();
    s.ruler2_on = true;
    // The entry belongs to a temporary unique_ptr and is freed when this statement ends, so its
    // pointer must not be used afterwards.
    s.file_types_open.store(std::make_unique<file_type_entry>("TIFF image            (*.tif) ", "", nullptr, nullptr).get(),
                            true);
    s.options.set_current_scheme("boy");
    Basic_sys_globals::set_status_win_at_bottom(false);
    const std::string bytes = rec_record(&s, false);
    // A version 10 record starts at the status window's byte: the bytes of
    // a version 15 record after its first eight fields (a node reference,
    // three bytes, an empty text, two bytes and two words).
    const std::size_t field_9 = 4 + 1 + 1 + 1 + 1 + 1 + 4 + 4;
    // The widths add up to 17, so the older record begins at index 17. The check keeps substr from
    // starting behind the end, where it would throw.
    ASSERT_GT(bytes.size(), field_9);
    // The record was written with false; setting true here means that the false found after
    // reading came from the record.
    Basic_sys_globals::set_status_win_at_bottom(true);
    const std::string version_10 = bytes.substr(field_9);
    Basic_sys_globals read;
    ASSERT_TRUE(rec_read(&read, version_10, 10, false));
    EXPECT_TRUE(s.ruler2_on) << "not in the record, so kept";
    EXPECT_EQ(s.file_types_open.count(), 1);
    EXPECT_EQ(s.options.get_current_scheme(), "boy");
    EXPECT_FALSE(Basic_sys_globals::get_status_win_at_bottom()) << "start-up setting read before the optionals model";
    // This setting is static and TearDown does not restore it, so the case does.
    Basic_sys_globals::set_status_win_at_bottom(true);
}

TEST_F(Basic_settings, ARecordWithMoreThan256ColoursFailsAndKeepsWhatWasReadBefore)
{
    Basic_sys_globals& s = glob_system_globals();
    s.ruler_on = false;
    s.set_language("En", false);
    // Version 1 from field 24: the two dialog nodes (none), the colour
    // count, a scheme text, the ruler byte.
    Rec_capture out;
    Basic_sys_globals read;
    // The last four bytes are the colour count, high byte first: 0x00000101 is 257, one above the
    // limit. The record can end there because reading stops at the count.
    EXPECT_FALSE(rec_read(&read, rec_bytes("80 00 00 00 80 00 00 00 00 00 01 01"), 1, false));
    EXPECT_NE(out.text.find("maximum number of zor_colors exceeded"), std::string::npos);
    // The ruler's byte would come after the count, so the value set above has to survive the
    // failed read.
    EXPECT_FALSE(s.ruler_on);
}

TEST_F(Basic_settings, ALanguageThatTheTableDoesNotHoldIsEnglishWhenChecked)
{
    Basic_sys_globals& s = glob_system_globals();
    // The table belongs to the process and may have been filled before; after this it holds "Fr"
    // alone.
    basic_language_table().clear();
    basic_language_table().add("Fr", "francais");
    s.set_language("Fr", true);
    EXPECT_EQ(std::string(s.get_language_name()), "francais");
    s.set_language("Xx", true);
    EXPECT_EQ(std::string(s.get_language()), "En");
    // The table has no entry for "En" here, so the fallback's name does not depend on the table.
    EXPECT_EQ(std::string(s.get_language_name()), "english");
    // Unchecked, the code is kept as given, and a code without an entry has an empty name.
    s.set_language("Xx", false);
    EXPECT_EQ(std::string(s.get_language()), "Xx");
    EXPECT_EQ(std::string(s.get_language_name()), "");
}

TEST(Basic_color_schemes, SchemesAreLimitedToAHundredLinesAndTheCurrentFallsBackToTheFirst)
{
    rec_register();
    // The schemes are shared by all options_class objects, so the case starts from the built-in
    // list and resets it again at its end.
    options_class::reset_schemes();
    options_class options;
    EXPECT_EQ(options.get_scheme_names(), (std::vector<std::string>{"win", "classic", "boy", "girl", "antique",
                                                                     "screendump"}));
    EXPECT_EQ(options.default_font(), "courier_euro");
    // One line more than a scheme may hold: the last is dropped with a message and 100 stay.
    std::vector<std::string> lines(101, "Zor*x:1");
    Rec_capture out;
    options.add_scheme("big", lines);
    EXPECT_NE(out.text.find("color scheme has been truncated"), std::string::npos);
    EXPECT_EQ(options_class::schemes().back().options.size(), 100u);
    out.text.clear();
    // The option is offered to more than one scheme: the full "big" at the end refuses it with the
    // message, while the first scheme takes it.
    options.add_option("Zor*extra:1");
    EXPECT_NE(out.text.find("too many options, option is not added to the color scheme"), std::string::npos);
    EXPECT_EQ(options_class::schemes().back().options.size(), 100u);
    EXPECT_EQ(options_class::schemes().front().options.back(), "Zor*extra:1");
    options.set_current_scheme("girl");
    EXPECT_EQ(options.get_current_scheme(), "girl");
    // Removing the scheme in use makes the first one, "win", current.
    options.remove_scheme("girl");
    EXPECT_EQ(options.get_current_scheme(), "win");
    // An unknown name is accepted here. Asking for the current scheme answers "win" without a
    // message; only give_fallbacks reports the name, and it returns the first scheme's options.
    options.set_current_scheme("none of them");
    out.text.clear();
    EXPECT_EQ(options.get_current_scheme(), "win");
    EXPECT_EQ(out.text, "");
    EXPECT_EQ(options.give_fallbacks(), options_class::schemes().front().options);
    EXPECT_NE(out.text.find("Invalid color scheme name : none of them"), std::string::npos) << out.text;
    options.take_configured_scheme("classic");
    EXPECT_EQ(options.get_current_scheme(), "win") << "chosen explicitly, a configuration does not replace it";
    options_class::reset_schemes();
}

TEST(Basic_languages, TheHelpDirectoriesOfTheApplicationsGiveTheLanguages)
{
    rec_register();
    const fs::path install = fs::current_path() / "install";
    // Of these three directories only De gives a language: Fr has an empty name file, and .hidden
    // starts with a dot and has no name file.
    fs::create_directories(install / "basic/help/De");
    fs::create_directories(install / "basic/help/Fr");
    fs::create_directories(install / "basic/help/.hidden");
    rec_write((install / "basic/help/De/name").string(), "deutsch\n");
    rec_write((install / "basic/help/Fr/name").string(), "");
    fut_set_install_dir(install.c_str());
    Basic_language_table& table = basic_language_table();
    // The table is emptied first, so that the count of 1 covers only what the help directories
    // gave.
    table.clear();
    table.fill_from_help();
    EXPECT_EQ(table.count(), 1);
    // The line end of the name file is not part of the name, and the entry is found from the code
    // as well as from the name.
    EXPECT_EQ(std::string(table.name_of_code("De")), "deutsch");
    EXPECT_EQ(std::string(table.code_of_name("deutsch")), "De");
    EXPECT_FALSE(table.contains("Fr", true));
}
