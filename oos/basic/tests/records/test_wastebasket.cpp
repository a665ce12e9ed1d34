// The waste-basket: the sequences of programs/wastebasket with their exact
// stored names, runs one after the other on one table, what is already in
// the directory, model files, the table file and emptying.

#include "zor_test_paths.h"
#include "rec_fixture.h"

#include "basic_records/v_waste_rec.h"
#include "basic_schema/basic_nodes_enums.h"

#include "dbm/dbm_models.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "file_io/fil_output.h"
#include "file_io/loc_type_locator.h"
#include "basic_core/basic_classes_actions_configure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Everything below hangs on this folder: program_names lists its .kex files when GoogleTest
// registers the tests, before a test body runs, and OutputMatches reads the .kex and .out pairs
// from it.
std::string programs_folder()
{
    return std::string(ZOR_TEST_DATA) + "/programs/wastebasket";
}

// The output of a program run in fresh configuration directories (kept
// when `fresh` is off), the working directory written as "WD".
std::string run(const fs::path& program, bool fresh = true)
{
    // Counters in the stored names depend on what the basket already holds, so a leftover user
    // directory could turn an expected a_txt.1 into a_txt.2. With `fresh` off both directories
    // stay as the previous run or the test left them.
    if (fresh)
        for (const char* d : {"system", "user"}) {
            fs::remove_all(d);
            fs::create_directories(d);
        }
    std::string output = rec_run_program({"-config_dir", "system", "-config_dir_user", "user", program.string()}).output;
    const std::string here = fs::current_path().string();
    // Each search resumes where "WD" was just written. The working directory starts with '/' and
    // "WD" does not, so the loop cannot match its own replacement and it ends. A path such as
    // /tmp/t/a.txt becomes WD/a.txt, which lets the .out files hold in every checkout.
    for (std::size_t at = output.find(here); at != std::string::npos; at = output.find(here, at))
        output.replace(at, here.size(), "WD");
    return output;
}

// Writes the text as a program file and runs it. Pass `fresh` as false when the program must see a
// basket that exists already.
std::string run_text(const std::string& name, const std::string& text, bool fresh = true)
{
    return run(rec_write(name, text), fresh);
}

// Relative to the working directory, and it follows from the "user" that run passes as
// -config_dir_user. A fresh run removes it with the rest of that directory.
const char* const basket_folder = "user/zor_config/wastebasket";

class Wastebasket_programs : public testing::TestWithParam<std::string> {};

TEST_P(Wastebasket_programs, OutputMatches)
{
    const fs::path program = fs::path(programs_folder()) / (GetParam() + ".kex");
    // The whole output is compared, so an .out file must already have "WD" in place of the working
    // directory. Each .kex needs an .out of the same stem.
    EXPECT_EQ(run(program), rec_file((fs::path(programs_folder()) / (GetParam() + ".out")).string()));
}

std::vector<std::string> program_names()
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(programs_folder()))
        if (entry.path().extension() == ".kex")
            names.push_back(entry.path().stem().string());
    // A directory iterator gives its entries in no fixed order; sorting keeps the order of the
    // cases the same from run to run.
    std::sort(names.begin(), names.end());
    return names;
}

// The stem becomes part of the test's name, and GoogleTest takes only letters, digits and
// underscores there. A new program must therefore be named like put_twice.kex, not put-twice.kex.
INSTANTIATE_TEST_SUITE_P(Basic, Wastebasket_programs, testing::ValuesIn(program_names()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

// Put in front of a program's own text. make sends its output to the named file and then back to
// the screen, so make("a.txt") leaves a file with the line "content of a.txt"; info prints the
// table on one line; w is the record whose attributes the programs use.
const char* const make_function =
    "function make(name)\n  file name overwrite\n  `content of ` [name] nl\n  file <screen>\nend\n"
    "function info()\n  `table:` for p in get_wastebasket_info() do ` ` [p] end nl\nend\n"
    "w = new_value(application.v_waste_rec)\n";

}  // namespace

TEST(Basic_wastebasket, ALaterRunChangesTheTableAsTheEarlierRunLeftIt)
{
    run_text("first.kex", std::string(make_function) + "make(\"a.txt\")\n[put_in_wastebasket(\"a.txt\")] nl\n");
    // The attributes change the table without asking it first: what the
    // first run stored must stay in it.
    const std::string second = run_text("second.kex",
                                        std::string(make_function) +
                                            "make(\"b.txt\")\nw.put_name = \"b.txt\"\n`put: ` [w.put_name] nl\ninfo()\n"
                                            "w.clean_name = wd() + \"/b.txt b_txt.1\"\n`deleted: ` [w.clean_name] nl\n"
                                            "info()\n",
                                        false);
    // The counter belongs to the stored name and not to the basket: b.txt gets b_txt.1 although
    // a_txt.1 is there already. Deleting b's entry leaves a's alone in the table.
    EXPECT_EQ(second, "put: b_txt.1\ntable: WD/a.txt WD/b.txt\ndeleted: b_txt.1\ntable: WD/a.txt\nstatus 0\n");
    EXPECT_TRUE(fs::exists(std::string(basket_folder) + "/a_txt.1"));
}

TEST(Basic_wastebasket, AStoredNameIsFreeInTheDirectoryTooAndNoStoredFileIsReplaced)
{
    // The directories are cleared here and the run below is not fresh, because a fresh run would
    // also remove the file planted in the basket.
    for (const char* d : {"system", "user"}) {
        fs::remove_all(d);
        fs::create_directories(d);
    }
    // A file the table does not know (its entry lost) under the first name.
    fs::create_directories(basket_folder);
    rec_write(std::string(basket_folder) + "/plate_dxf.1", "older");
    const std::string output = run_text(
        "put.kex", std::string(make_function) + "make(\"plate.dxf\")\n[put_in_wastebasket(\"plate.dxf\")] ` ` [w.put_name] nl\n",
        false);
    // plate.dxf is stored as plate_dxf with a counter. The table is empty, so 1 would be free by
    // the table alone; only the planted file in the directory moves the counter on to 2.
    EXPECT_EQ(output, "true plate_dxf.2\nstatus 0\n");
    EXPECT_EQ(rec_file(std::string(basket_folder) + "/plate_dxf.1"), "older");
    EXPECT_EQ(rec_file(std::string(basket_folder) + "/plate_dxf.2"), "content of plate.dxf\n");
}

namespace {
class Wastebasket : public testing::Test {
protected:
    void SetUp() override
    {
        rec_scratch_configuration();
        model_ = dbm_new_model("w", "", false, false, nullptr, nullptr);
        dbm_set_active_basket(model_->get_user_rec());
        ASSERT_TRUE(Basic_waste_rec::get_waste_dir(&directory_));
    }
    // The process's waste-basket is emptied in memory (its files lie in the
    // case's own directory) and the model goes, as a new process finds them.
    void TearDown() override
    {
        basket_.entries.clear();
        basket_.undo_list.clear();
        basket_.put_name = "";
        if (model_ != nullptr) {
            // The active basket is a record of this model, so it is unset before the model is
            // freed; otherwise the process would keep a pointer into a freed object. One that
            // belongs to something else is left as it is.
            if (dbm_get_active_basket() == model_->get_user_rec())
                dbm_set_active_basket(nullptr);
            dbm_free_object(model_, 1);
        }
    }
    Zor_object* model_ = nullptr;
    Zor_dynstring directory_;
    // A reference to the one basket of the process, which outlives each case; hence the clearing
    // in TearDown.
    Basic_waste_rec& basket_ = basic_waste_basket();
};
}  // namespace

TEST_F(Wastebasket, CopiesOfAModelFileAreStoredUnderItsIdentificationWithCountersOneAndTwo)
{
    {
        Zor_fil_model_output_class writer(&n_basic_zor_blob_type_enum_model, model_->get_user_rec(),
                                          model_->get_unique_nr(), "m1.mod", 1, 0,
                                          Zor_fil_model_output_class::mode_file, 1);
        writer.write_contents();
        ASSERT_TRUE(writer.finish());
    }
    // A copy byte for byte carries the same identification under another file name, so only the
    // counter can tell the two stored files apart.
    fs::copy_file("m1.mod", "m2.mod");
    int32_t words[4] = {};
    int32_t identification = 0;
    zor_node_rec* type = nullptr;
    ASSERT_TRUE(glob_type_locator().is_zor_model("m1.mod", words, &identification, &type, false));
    char prefix[100];
    // The casts give %x the unsigned type it expects; a word of -1 prints as ffffffff. At most the
    // prefix has 2 + 4 * 8 + 3 + 1 = 38 characters, well within the buffer.
    std::snprintf(prefix, sizeof prefix, "f_%x_%x_%x_%x.", static_cast<uint32_t>(words[0]),
                  static_cast<uint32_t>(words[1]), static_cast<uint32_t>(words[2]), static_cast<uint32_t>(words[3]));
    ASSERT_TRUE(basket_.put_file("m1.mod", true, false, true));
    EXPECT_EQ(std::string(basket_.put_name), std::string(prefix) + "1");
    ASSERT_TRUE(basket_.put_file("m2.mod", true, false, true));
    EXPECT_EQ(std::string(basket_.put_name), std::string(prefix) + "2");
}

TEST_F(Wastebasket, TheTableIsATemporaryModelFileThatReadsBackIntoTheBasket)
{
    rec_write("a.txt", "a");
    ASSERT_TRUE(basket_.put_file("a.txt", true, false, true));
    Zor_dynstring table;
    ASSERT_TRUE(Basic_waste_rec::get_table_path(&table));
    EXPECT_EQ(std::string(table), std::string(directory_) + "/wastebasket.lta");
    EXPECT_EQ(glob_type_locator().get_file_kind(table), &n_basic_zor_blob_type_enum_tmp);
    const std::vector<Zor_dynstring> stored = basket_.entries;
    // Without this the comparison below would hold even if load_table read nothing.
    basket_.entries.clear();
    ASSERT_TRUE(basket_.load_table());
    EXPECT_EQ(basket_.entries, stored);
    // The undo list is not part of it.
    EXPECT_EQ(basket_.undo_list.size(), 1u);
}

TEST_F(Wastebasket, EmptyingStopsAtTheFirstStoredFileThatCannotBeRemoved)
{
    // Emptying a basket that holds nothing succeeds too, and the table file is there afterwards.
    ASSERT_TRUE(basket_.delete_all());
    Zor_dynstring table;
    ASSERT_TRUE(Basic_waste_rec::get_table_path(&table));
    EXPECT_TRUE(fs::exists(std::string(table)));
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
        rec_write(name, name);
        ASSERT_TRUE(basket_.put_file(name, true, false, true)) << name;
    }
    const std::string b = std::string(directory_) + "/b_txt.1";
    fs::remove(b);
    // A directory with something in it cannot be removed like a file, whatever rights the user
    // has, so this makes the second of the three removals fail.
    fs::create_directories(b + "/inside");
    EXPECT_FALSE(basket_.delete_all());
    EXPECT_FALSE(fs::exists(std::string(directory_) + "/a_txt.1"));
    EXPECT_TRUE(fs::exists(std::string(directory_) + "/c_txt.1"));
    // Read back from the file, to see that the table was also written when emptying stopped: a's
    // entry is gone, b's and c's remain in their order.
    basket_.entries.clear();
    ASSERT_TRUE(basket_.load_table());
    ASSERT_EQ(basket_.entries.size(), 2u);
    EXPECT_NE(std::string(basket_.entries[0]).find("b_txt.1"), std::string::npos);
    EXPECT_NE(std::string(basket_.entries[1]).find("c_txt.1"), std::string::npos);
}

TEST_F(Wastebasket, RecordsWithTheSameEntriesInAnotherOrderAreEqualAndOneEntryMoreIsNot)
{
    Basic_waste_rec a, b;
    a.entries = {"/x a.1", "/y b.1"};
    b.entries = {"/y b.1", "/x a.1"};
    // The casts make the comparison go through the base class, as for values whose type the caller
    // does not know.
    EXPECT_TRUE(static_cast<const Zor_value&>(a) == static_cast<const Zor_value&>(b));
    b.entries.emplace_back("/z c.1");
    // Both directions are asked: a check that only looks up the left side's entries in the right
    // one would find both of a's entries in b and call them equal.
    EXPECT_FALSE(static_cast<const Zor_value&>(a) == static_cast<const Zor_value&>(b));
    EXPECT_FALSE(static_cast<const Zor_value&>(b) == static_cast<const Zor_value&>(a));
}
