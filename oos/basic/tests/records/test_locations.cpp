// Location tables: which entry stands for a path, the scope of recursive
// entries by whole directory names, the record and the ".lta" files in
// scratch configuration directories.

#include "rec_fixture.h"

#include "basic_records/v_loc_table.h"
#include "basic_records/v_sys_globals.h"
#include "basic_schema/basic_nodes_enums.h"

#include "file_io/loc_type_locator.h"
#include "kex/kex_symbol.h"
#include "runtime/fut.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Every test of this fixture starts from the same small directory tree, and the tables under test
// are given absolute paths built by at(). The directories are made relative to the current
// directory and here_ is read from that same directory, so the two agree only while nothing
// changes directory in between.
class Basic_locations : public ::testing::Test {
protected:
    void SetUp() override
    {
        rec_scratch_configuration();
        // "a/bc" begins with the text "a/b" without lying below it. The pair tells a comparison by
        // whole directory names from a plain comparison of prefixes.
        for (const char* d : {"a/b/c", "a/bc", "x", "y"})
            fs::create_directories(d);
        here_ = fs::current_path().string();
        // "+" stands for the standard library directory, by default the
        // installation directory.
        fs::create_directories("install");
        // The installation directory is set anew for each test because the setting outlives a
        // fixture: the script form test points it at here_ itself.
        fut_set_install_dir(at("install").c_str());
        glob_system_globals().set_library("#");
    }
    // Only joins the two texts. The path is neither normalised nor checked for existence.
    std::string at(const char* relative) const { return here_ + "/" + relative; }
    std::string here_;
};

// Flattens a table into strings so that one comparison checks paths, flags and order together. An
// entry "/y" with a recursive flag other than 0 becomes "/y r", a plain "/x" stays "/x".
std::vector<std::string> paths_of(const Basic_loc_table& table)
{
    std::vector<std::string> paths;
    for (const Basic_loc_table::Entry& e : table.entries)
        paths.push_back(std::string(e.path) + (e.recursive != 0 ? " r" : ""));
    return paths;
}

}  // namespace

TEST_F(Basic_locations, AnEntryStandsForItsPathWithOrWithoutTheClosingSeparator)
{
    // Each row appends two paths to an empty table. A count of 1 means the second append found the
    // first entry standing for it, 2 means it was added as an entry of its own.
    const struct {
        const char* held;
        bool held_recursive;
        const char* appended;
        bool recursive;
        int count_after;
    } cases[] = {
        {"/a/b/", false, "/a/b", false, 1},   // variant A matches with either flag
        {"/a/b/", false, "/a/b", true, 1},
        {"/a/b\\", false, "/a/b", false, 1},  // variant B matches a non-recursive append
        {"/a/b\\", false, "/a/b", true, 2},   // but a recursive one only against a recursive entry
        {"/a/b\\", true, "/a/b", true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.held) + " + " + c.appended);
        Basic_loc_table table;
        table.append_directory(c.held, c.held_recursive);
        table.append_directory(c.appended, c.recursive);
        EXPECT_EQ(table.get_count(), c.count_after);
    }
}

TEST_F(Basic_locations, ARecursiveEntryCoversTheDirectoriesBelowItByWholeNames)
{
    Basic_loc_table table;
    table.append_directory(at("a/b").c_str(), true);
    table.append_directory(at("x").c_str(), false);
    EXPECT_TRUE(table.covers(at("a/b").c_str()));
    EXPECT_TRUE(table.covers(at("a/b/c").c_str()));
    // A comparison by prefix alone would accept this path, since "a/b" is the start of "a/bc".
    EXPECT_FALSE(table.covers(at("a/bc").c_str()));
    // An entry that is not recursive still covers its own directory.
    EXPECT_TRUE(table.covers(at("x").c_str()));
    table.append_directory(at("a/bc").c_str(), false);
    // Appending does not drop an entry that a recursive one already covers. The table now holds
    // a/b, x, a/bc and a/b/c as entries 1 to 4, and only remove_if_covered() takes the last one
    // out again.
    table.append_directory(at("a/b/c").c_str(), false);
    EXPECT_FALSE(table.is_covered_by_recursive(3));
    EXPECT_TRUE(table.is_covered_by_recursive(4));
    EXPECT_TRUE(table.remove_if_covered(4));
    EXPECT_EQ(table.get_count(), 3);
    EXPECT_EQ(table.index_of(at("a/bc").c_str()), 3);
    // Entries are numbered from 1, which leaves 0 free to mean that no entry stands for the path.
    EXPECT_EQ(table.index_of("/nowhere"), 0);
}

TEST_F(Basic_locations, RemovingTheLastUseReleasesTheDirectoryEntryAndClearingNever)
{
    Zor_type_locator& locator = glob_type_locator();
    Basic_loc_table one, two;
    one.append_directory(at("y").c_str(), false);
    two.append_directory(at("y").c_str(), false);
    // With these arguments the locator only looks an entry up and makes none, as the null result
    // further down shows. Otherwise the checks would find what they had created themselves.
    ASSERT_NE(locator.find_or_create_entry(at("y").c_str(), true, false), nullptr);
    // Both tables use the directory, so the first removal must leave the locator's entry to the
    // second table. It goes with the last use.
    one.remove_directory(at("y").c_str());
    EXPECT_NE(locator.find_or_create_entry(at("y").c_str(), true, false), nullptr);
    two.remove_directory(at("y").c_str());
    EXPECT_EQ(locator.find_or_create_entry(at("y").c_str(), true, false), nullptr);
    two.append_directory(at("y").c_str(), false);
    // clear() empties the table but, unlike remove_directory(), leaves the locator's entry in
    // place even though this was the last use.
    two.clear();
    EXPECT_NE(locator.find_or_create_entry(at("y").c_str(), true, false), nullptr);
}

TEST_F(Basic_locations, TheRecordOfTwoEntriesIsElevenBytesAndReadsBack)
{
    Basic_loc_table table;
    table.append_directory("/x", false);
    table.append_directory("/y", true);
    for (bool lsb : {false, true}) {
        const std::string bytes = rec_record(&table, lsb);
        // Each entry is a 00 byte, the path with its closing 00, and the flag: 00 "/x" 00 00, then
        // 00 "/y" 00 01. A final 01 ends the list, which makes 5 + 5 + 1 = 11 bytes. The same
        // bytes are expected for both values of lsb.
        EXPECT_EQ(rec_hex(bytes), "00 2f 78 00 00 00 2f 79 00 01 01");
        Basic_loc_table back;
        ASSERT_TRUE(rec_read(&back, bytes, 3, lsb));
        EXPECT_EQ(paths_of(back), (std::vector<std::string>{"/x", "/y r"}));
    }
    Basic_loc_table refused;
    // By the layout above, "01" alone is an empty list, so the refusal comes from the version 4
    // and not from the bytes.
    EXPECT_FALSE(rec_read(&refused, rec_bytes("01"), 4, false));
}

TEST_F(Basic_locations, OlderRecordsCarryTheirEntriesIntoTheUserTable)
{
    Basic_loc_table& user = user_loc_table();
    user.clear();
    Basic_loc_table value;
    // Version 0 has no flag byte: 00 "/x" 00 is the entry and 01 the end. The value itself stays
    // empty, because the path goes to the user's table, followed by "+".
    ASSERT_TRUE(rec_read(&value, rec_bytes("00 2f 78 00 01"), 0, false));
    EXPECT_EQ(value.get_count(), 0);
    EXPECT_EQ(paths_of(user), (std::vector<std::string>{"/x", "+"}));
    // Version 2 carries the flag, so the first 01 means recursive and the second ends the list.
    // The user's table was not cleared in between: the plain "/x" gives way to the recursive one
    // at the end, and "+" is not added twice.
    ASSERT_TRUE(rec_read(&value, rec_bytes("00 2f 78 00 01 01"), 2, false));
    EXPECT_EQ(paths_of(user), (std::vector<std::string>{"+", "/x r"}));
    user.clear();
}

TEST_F(Basic_locations, WithoutFilesTheTablesStartWithTheirConfigurationDirectories)
{
    user_loc_table().load(false);
    system_loc_table().load(false);
    Zor_dynstring user_dir, system_dir;
    glob_system_globals().get_config_dir(user_dir, true);
    glob_system_globals().get_config_dir(system_dir, false);
    EXPECT_EQ(paths_of(user_loc_table()), (std::vector<std::string>{user_dir.content(), "."}));
    EXPECT_EQ(paths_of(system_loc_table()), (std::vector<std::string>{system_dir.content(), "+"}));
}

TEST_F(Basic_locations, TheTablesAreSavedAsLocationFilesAndLoadedBack)
{
    Basic_loc_table& user = user_loc_table();
    user.clear();
    user.append_directory(at("x").c_str(), false);
    user.append_directory(at("a/b").c_str(), true);
    user.save(false);
    const std::string file = "user/zor_config/engine.lta";
    ASSERT_TRUE(fs::exists(file));
    // The kind is compared by address, so it must be this very enum object and not just one with
    // an equal value.
    EXPECT_EQ(glob_type_locator().get_file_kind(fs::absolute(file).c_str()), &n_basic_zor_blob_type_enum_loc_table);
    const std::string first = rec_file(file);
    // Emptied first, so that the entries compared below can only come from the file.
    user.clear();
    user.load(false);
    EXPECT_EQ(paths_of(user), (std::vector<std::string>{at("x"), at("a/b") + " r"}));
    user.save(false);
    // Only the lengths are compared: saving the loaded table must give as many bytes, not
    // necessarily the same ones.
    EXPECT_EQ(rec_file(file).size(), first.size());
}

TEST_F(Basic_locations, TheScriptFormIsAListOfPathsAndFlags)
{
    Basic_loc_table table;
    table.append_directory("/x", false);
    Kex_symbol_rec cell;
    // The string "NULL" is accepted and leaves the table as it was, any other string tried here is
    // refused, and an empty group is accepted and empties the table.
    cell.set_string("NULL");
    EXPECT_TRUE(table.READ_FROM_SYMBOL(&cell, &dbm_read_write_for_kex));
    EXPECT_EQ(table.get_count(), 1);
    cell.set_string("other");
    EXPECT_FALSE(table.READ_FROM_SYMBOL(&cell, &dbm_read_write_for_kex));
    kex_init_group_return(&cell);
    EXPECT_TRUE(table.READ_FROM_SYMBOL(&cell, &dbm_read_write_for_kex));
    EXPECT_EQ(table.get_count(), 0);
    // Writing turns the paths below the installation directory symbolic.
    fut_set_install_dir(here_.c_str());
    table.append_directory(at("x").c_str(), true);
    Kex_symbol_rec written;
    table.WRITE_TO_SYMBOL(&written, &dbm_read_write_for_kex);
    // Writing changes the table itself and not only the cell: with here_ as installation
    // directory, here_ + "/x" becomes "#/x".
    EXPECT_EQ(paths_of(table), (std::vector<std::string>{"#/x r"}));
    Basic_loc_table back;
    ASSERT_TRUE(back.READ_FROM_SYMBOL(&written, &dbm_read_write_for_kex));
    EXPECT_EQ(paths_of(back), (std::vector<std::string>{"#/x r"}));
}

namespace {
// The type locator's entry of a directory, none when it has none.
Zor_type_locator_entry* locator_entry(const std::string& directory)
{
    return glob_type_locator().find_or_create_entry(directory.c_str(), true, false);
}
}  // namespace

// Found by the record readers' fuzz target: the table of a value (a
// model's, a script's) gave back its use of each directory when it went
// but left the locator's entry, which the locator then listed for every
// type it looked for by number (a long run slowed input by input). A
// directory only that table used goes with it; one the user's table holds
// keeps its entry and the user's use.
TEST_F(Basic_locations, AValuesTableHoldsAUseOfEachDirectoryAndGivesItBack)
{
    Basic_loc_table& user = user_loc_table();
    user.clear();
    user.append_directory(at("x").c_str(), false);
    Zor_type_locator_entry* held = locator_entry(at("x"));
    ASSERT_NE(held, nullptr);
    // One use is the baseline. The loop below must come back to this count and to the same entry
    // object after each value has gone.
    ASSERT_EQ(held->nr_refs, 1);
    for (bool recursive : {false, true}) {
        SCOPED_TRACE(recursive ? "recursive rows" : "plain rows");
        {
            Basic_loc_table value;
            value.append_directory(at("x").c_str(), recursive);
            value.append_directory(at("y").c_str(), recursive);
            ASSERT_EQ(value.get_count(), 2);
            // While the value lives, its use alone keeps the entry of y, which the user's table
            // does not name.
            EXPECT_NE(locator_entry(at("y")), nullptr);
        }
        EXPECT_EQ(locator_entry(at("y")), nullptr);
        ASSERT_EQ(locator_entry(at("x")), held);
        // Both counters are checked because a recursive row could give back its plain use and
        // still leave its recursive one behind.
        EXPECT_EQ(held->nr_refs, 1);
        EXPECT_EQ(held->nr_rec, 0);
    }
    // A copy holds uses of its own.
    {
        Basic_loc_table one;
        one.append_directory(at("y").c_str(), false);
        {
            Basic_loc_table two;
            two = one;
        }
        // The copy has gone, but the first table still uses y. Had the assignment copied the rows
        // without counting a use, the end of the copy would have taken this entry away.
        EXPECT_NE(locator_entry(at("y")), nullptr);
    }
    EXPECT_EQ(locator_entry(at("y")), nullptr);
    user.clear();
}
