// The services of the parts lists: the numbers among balloon texts, the
// order of balloons, the header file of a line file and the checks of both
// files, and the name of the program that writes a list.

#include "v2c_fixture.h"

#include "v2uru_core/s_bom.h"
#include "v2uru_schema/v2uru_nodes_objects.h"
#include "v2uru_schema/v2uru_nodes_enums.h"
#include "v2uru_schema/v2uru_nodes_actions_output.h"
#include "v2uru_schema/v2uru_nodes_actions_symbol.h"
#include "v2uru_values/v_symbol_rec.h"

#include "basic_records/v_filename.h"
#include "d23bs_core/s_create.h"

#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

#include <cstdio>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Checks the parts-list services from single texts up to finished model objects. The first tests
// are tables of inputs for plain functions: a text becomes a key, keys sort balloons, and equal
// neighbours in the sorted order are summed into runs. The file checks work on real files in a
// temporary folder that the fixture creates and removes. The last two tests use V2c_model
// directly: one builds balloons with a KEX program and sums them, the other creates actions and
// reads the values their file parameters take on.
TEST(V2uru_bom_keys, ATextIsANumberOnlyWhenItReadsAsOneNumber)
{
    const struct {
        const char* text;
        bool number;
        double value;
    } cases[] = {{"12", true, 12}, {"  12  ", true, 12}, {"1.5e1", true, 15}, {"-3", true, -3},
                 {"12a", false, 0}, {"12 a", false, 0}, {"", false, 0},    {"a12", false, 0},
                 {"2 pieces", false, 0}};
    for (const auto& c : cases) {
        // Starts at -1, a value absent from the table, so an accepted text whose value is not
        // written fails. What a refused text leaves here is not checked.
        double value = -1;
        EXPECT_EQ(v2uru_bom_text_is_number(c.text, &value), c.number) << '"' << c.text << '"';
        if (c.number) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
    EXPECT_FALSE(v2uru_bom_text_is_number(nullptr, nullptr));
}

TEST(V2uru_bom_keys, TextsComeFirstByteByByteThenNumbersByValue)
{
    std::vector<std::string> positions = {"10", "9", "A", "B10"};
    // The identification is the same for each, so the position decides: as texts "10" would come
    // before "9", as numbers it comes after.
    std::sort(positions.begin(), positions.end(), [](const std::string& a, const std::string& b) {
        return v2uru_compare_bom_keys(v2uru_bom_key(a.c_str(), "X"), v2uru_bom_key(b.c_str(), "X")) < 0;
    });
    EXPECT_EQ(positions, (std::vector<std::string>{"A", "B10", "9", "10"}));

    const struct {
        const char *pos_a, *ident_a, *pos_b, *ident_b;
        int sign;
    } cases[] = {
            {"5", "X", "5.0", "X", 0},  // numbers as values: the same part
            {"5", "X", "5", "x", -1},   // texts byte by byte
            {"5", "2", "5", "10", -1},  // the identification as a number
            {"5", "a", "5", "1", -1},   // a text before a number
            {"4", "z", "5", "a", -1},   // the position decides first
            {"", "", "", "", 0},
    };
    for (const auto& c : cases) {
        // Compared both ways round, because std::sort needs an order in which swapping the
        // operands flips the sign and equal keys stay equal.
        const int got = v2uru_compare_bom_keys(v2uru_bom_key(c.pos_a, c.ident_a), v2uru_bom_key(c.pos_b, c.ident_b));
        const int back = v2uru_compare_bom_keys(v2uru_bom_key(c.pos_b, c.ident_b), v2uru_bom_key(c.pos_a, c.ident_a));
        EXPECT_EQ((got > 0) - (got < 0), c.sign) << c.pos_a << "/" << c.ident_a << " " << c.pos_b << "/" << c.ident_b;
        EXPECT_EQ((back > 0) - (back < 0), -c.sign) << c.pos_a << "/" << c.ident_a;
    }
}

// Runs of a sorted list summed into one line: equal parts whose quantities
// are numbers, each line's run starting where the one before ended.
TEST(V2uru_bom_keys, EqualPartsWithNumberQuantitiesSumIntoOneLine)
{
    const struct {
        const char* name;
        std::vector<std::pair<const char*, const char*>> parts;  // position, identification
        std::vector<std::string> quantities;
        // (end, sum) of the run at each line's first balloon
        std::vector<std::pair<std::size_t, double>> lines;
    } cases[] = {
            {"three items of five balloons",
             {{"1", "A"}, {"1", "A"}, {"2", "B"}, {"3", "C"}, {"3", "C"}},
             {"2", "3", "1", "4", "0.5"},
             {{2, 5}, {3, 0}, {5, 4.5}}},
            {"a quantity that is no number ends the run",
             {{"5", "X"}, {"5", "X"}, {"5", "X"}},
             {"2", "3", "x"},
             {{2, 5}, {3, 0}}},
            {"a first quantity that is no number is a line of its own",
             {{"5", "X"}, {"5", "X"}, {"5", "X"}},
             {"2 pieces", "3", "4"},
             {{1, 0}, {3, 7}}},
            {"numbers by value, texts byte by byte",
             {{"5", "X"}, {"5.0", "X"}, {"5", "x"}},
             {"1", "1", "1"},
             {{2, 2}, {3, 0}}},
    };
    // In the first case 2 + 3 ends at index 2 with 5, the lone "1" ends at 3 with 0, and 4 + 0.5
    // ends at 5 with 4.5. A sum of 0 goes with a balloon that stands alone: its own quantity is
    // not reported as a sum.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<bom_balloon_key> keys;
        for (const auto& [position, identification] : c.parts)
            keys.push_back(v2uru_bom_key(position, identification));
        std::vector<std::pair<std::size_t, double>> lines;
        // The step is the end of the run, so an end not beyond i would loop for ever; the
        // assertion below stops that.
        for (std::size_t i = 0; i < keys.size();) {
            const V2uru_bom_run run = v2uru_bom_sum_run(keys, c.quantities, i);
            ASSERT_GT(run.end, i);
            lines.emplace_back(run.end, run.quantity);
            i = run.end;
        }
        EXPECT_EQ(lines, c.lines);
    }
    // Past the end, or quantities missing: the balloon alone.
    const std::vector<bom_balloon_key> two = {v2uru_bom_key("1", "A"), v2uru_bom_key("1", "A")};
    // Two equal keys with one quantity: the run stops at 1 and not at 2. From index 2, past the
    // last key, the end is still start plus one, so a loop like the one above keeps moving.
    EXPECT_EQ(v2uru_bom_sum_run(two, {"1"}, 0).end, 1u);
    EXPECT_EQ(v2uru_bom_sum_run(two, {"1", "1"}, 2).end, 3u);
}

TEST(V2uru_bom_files, TheHeaderFileIsTheLineFilesNameWithHeaderForLine)
{
    const struct {
        const char* line;
        bool ok;
        const char* header;
    } cases[] = {{"bomline", true, "bomheader"}, {"line", true, "header"}, {"lin", false, ""},
                 {"bomlines", false, ""},       {"", false, ""}};
    // The ending "line" is exchanged for "header": "bomline" gives "bomheader", and "line" alone
    // gives "header". "bomlines" contains the word but not at its end and is refused.
    for (const auto& c : cases) {
        std::string header = "unchanged";
        EXPECT_EQ(v2uru_bom_header_name(c.line, &header), c.ok) << c.line;
        EXPECT_EQ(header, c.ok ? c.header : "unchanged") << c.line;
    }
}

// Gives each test a folder and one reusable filename record. The folder's name carries the process
// id, so test processes running at the same time do not remove each other's files.
class V2uru_bom_file_checks : public V2c_model {
protected:
    void SetUp() override
    {
        V2c_model::SetUp();
        dir_ = fs::temp_directory_path() / ("v2uru_bom_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    // One byte is enough, since the checks made here ask for readability and not for a valid
    // definition.
    void touch(const char* name) { std::ofstream(dir_ / name) << "x"; }
    // Returns the one member record, so a second call overwrites what the first returned.
    Basic_filename& file(const char* name, const char* extension)
    {
        file_.directory = dir_.string().c_str();
        file_.basename = name;
        file_.extension = extension;
        return file_;
    }
    Basic_filename file_;
    fs::path dir_;
};

TEST_F(V2uru_bom_file_checks, BothFilesMustBeReadableAndTheLineFilesNameEndInLine)
{
    touch("bomline.uda");
    std::string line, header;
    // The line file exists and its header file does not, so the check fails, yet both names are
    // already filled in.
    std::string out = v2c_printed([&] { EXPECT_FALSE(v2uru_bom_file_names(file("bomline", "uda"), &line, &header)); });
    EXPECT_EQ(line, (dir_ / "bomline.uda").string());
    EXPECT_EQ(header, (dir_ / "bomheader.uda").string());
    EXPECT_NE(out.find("cannot be opened for read access"), std::string::npos) << out;
    EXPECT_NE(out.find("bomheader.uda"), std::string::npos) << out;

    touch("bomheader.uda");
    out = v2c_printed([&] { EXPECT_TRUE(v2uru_bom_file_names(file("bomline", "uda"), &line, &header)); });
    EXPECT_EQ(out, "");

    // The file exists here, so the refusal comes from its name; "missingline" below has a fitting
    // name and fails for lack of the file.
    touch("bom.uda");
    out = v2c_printed([&] { EXPECT_FALSE(v2uru_bom_file_names(file("bom", "uda"), &line, &header)); });
    EXPECT_NE(out.find("Filename does not contain 'line'"), std::string::npos) << out;
    out = v2c_printed([&] { EXPECT_FALSE(v2uru_bom_file_names(file("missingline", "uda"), &line, &header)); });
    EXPECT_NE(out.find("missingline.uda"), std::string::npos) << out;
}

TEST_F(V2uru_bom_file_checks, TheSummingModeWritesWithItsOwnProgram)
{
    const struct {
        zor_node_rec* mode;
        const char* extension;
        const char* name;
    } cases[] = {{&n_v2uru_sum_pos_sum, "kex", "bomsum"}, {&n_v2uru_sum_pos_one, "kex", "bom"},
                 {&n_v2uru_sum_pos_one, "txt", "bom"}, {nullptr, "", "bom"}};
    for (const auto& c : cases) {
        Basic_filename& program = file("bom", c.extension);
        // Rewrites the record in place: whatever extension comes in, the program gets "kex", and
        // the summing mode turns "bom" into "bomsum". A null mode counts as the plain one.
        v2uru_bom_program_name(c.mode, program);
        EXPECT_STREQ(program.basename.content(), c.name);
        EXPECT_STREQ(program.extension.content(), "kex");
    }
}

// A run of three equal balloons summed into one: a balloon copy of the last
// at the place, its Quantity the sum built by constructions, the last
// balloon's "$_" attributes carried over and one "$_balloon_intern_"
// attribute for each other balloon of the run, referring to it. A run of
// one is the balloon itself.
using V2uru_bom_sum = V2c_model;

TEST_F(V2uru_bom_sum, ARunBecomesOneBalloonWithTheSumAndTheReplacedBalloonsAsAttributes)
{
    run_program(R"kex(o = search_obj("origin", model())
function bal(q, x, si)
  return (symbol_balloon({{1, 0}, "bal_circle"}, "4", "Shaft", q, si, point_relative(o, length_absolute(x), length_absolute(0)), posball_absolute({10, 10})))
end
name(bal("2", 0, {{"$_first", "a"}}), "b1")
name(bal("3", 20, {}), "b2")
name(bal("5", 40, {{"$_mat", "steel"}}), "b3")
name(point_relative(o, length_absolute(100), length_absolute(100)), "place")
)kex");
    Zor_object* b1 = object_named("b1");
    Zor_object* b2 = object_named("b2");
    Zor_object* b3 = object_named("b3");
    Zor_object* place = object_named("place");
    ASSERT_TRUE(b1 != nullptr && b2 != nullptr && b3 != nullptr && place != nullptr);
    Zor_action* command = d23bs_create_action(&n_v2uru_part_to_list, nullptr, 0, true, true);
    ASSERT_NE(command, nullptr);
    int16_t sub_nr = 1;
    zor_boolean ok = true;
    // A run of one returns its balloon and leaves the counter where it was, so the next call
    // starts from 1 again.
    EXPECT_EQ(v2uru_sum_balloons(command, {b2}, place, sub_nr, ok), b2);
    EXPECT_EQ(sub_nr, 1);
    // The order of the run is part of the result: b3 as the last supplies the attributes, while b1
    // and b2 become references.
    Zor_object* made = v2uru_sum_balloons(command, {b1, b2, b3}, place, sub_nr, ok);
    ASSERT_TRUE(ok);
    ASSERT_NE(made, nullptr);
    ASSERT_NE(made->get_is_created_by(), nullptr);
    EXPECT_EQ(made->get_is_created_by()->get_node(), &n_v2uru_symbol_balcopy);
    // Three quantities read, two sums, the text and the copy.
    EXPECT_EQ(sub_nr, 1 + 6 + 2 + 1 + 1);
    const auto* r = dynamic_cast<const V2uru_symbol_rec*>(made->GET_OBJVAL(&n_v2uru_symbol_geo));
    ASSERT_NE(r, nullptr);
    // The sum 2 + 3 + 5, written as a text without decimals.
    EXPECT_STREQ(r->quantity_text.content(), "10");
    EXPECT_STREQ(r->position_text.content(), "4");
    EXPECT_STREQ(r->identification_text.content(), "Shaft");
    EXPECT_NEAR(r->point1.x, 100, 1e-9);
    EXPECT_NEAR(r->point1.y, 100, 1e-9);
    ASSERT_NE(made->get_user_attrib("$_mat"), nullptr);
    EXPECT_STREQ(made->get_user_attrib("$_mat"), b3->get_user_attrib("$_mat"));
    EXPECT_NE(std::string(made->get_user_attrib("$_mat")).find("steel"), std::string::npos);
    // Set on b1, which is not the last of the run, so it is not carried over.
    EXPECT_EQ(made->get_user_attrib("$_first"), nullptr);
    for (Zor_object* replaced : {b1, b2}) {
        char name[40];
        // The name ends in the replaced balloon's unique number in hexadecimal and has to be
        // spelled exactly as the summing code spells it, or the lookup finds nothing. The 17
        // characters before the number, eight digits and the terminator need 26 of the 40 bytes.
        std::snprintf(name, sizeof name, "$_balloon_intern_%x", static_cast<unsigned>(replaced->get_unique_nr()));
        EXPECT_EQ(made->find_user_attrib_by_name(name), replaced) << name;
    }
    char last[40];
    std::snprintf(last, sizeof last, "$_balloon_intern_%x", static_cast<unsigned>(b3->get_unique_nr()));
    EXPECT_EQ(made->find_user_attrib_by_name(last), nullptr);
}

// The file parameters' defaults in the dialog: the shipped line definition
// of "#/symbols" (only names ending in "line" offered), the program "bom"
// of "#/kex.kex", an output file in the working folder named after the
// active model's owner. Outside the dialog the value stays as it was.
using V2uru_bom_defaults = V2c_model;

TEST_F(V2uru_bom_defaults, TheFileParametersTakeTheirDefaultsInTheDialogOnly)
{
    struct Case {
        zor_node_rec* action;
        zor_node_rec* par;
        const char *directory, *extension, *pattern;
        bool owner_name;
        const char* name;
    };
    const Case cases[] = {
            {&n_v2uru_part_to_list, &n_v2uru_part_to_list_desc, "#/symbols", "uda", "*line", false, "bomline"},
            {&n_v2uru_part_to_file, &n_v2uru_part_to_file_desc, "#/kex.kex", "kex", "*", false, "bom"},
            {&n_v2uru_part_to_file, &n_v2uru_part_to_file_name, ".", "bom", "*", true, nullptr},
    };
    const Zor_object* owner = basket()->get_owner();
    ASSERT_NE(owner, nullptr);
    ASSERT_NE(owner->get_name(), nullptr);
    ASSERT_STRNE(owner->get_name(), "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.par->name);
        for (const bool dialog : {false, true}) {
            // A fresh action for each pass keeps a default set by one from showing up in the next.
            Zor_action* action = d23bs_create_action(c.action, nullptr, 0, true, true);
            ASSERT_NE(action, nullptr);
            if (action->get_pars() == nullptr)
                action->build_par_list();
            Zor_par* par = action->find_par(c.par);
            ASSERT_NE(par, nullptr);
            // The marker passed here is the one difference between the two passes: the dialog's
            // fills the defaults in, the file's leaves them out.
            par->PRE_ACTION(action, dialog ? &dbm_pre_or_post_for_dialog : &dbm_pre_or_post_for_file);
            zor_boolean found = false;
            const auto* file = dynamic_cast<const Basic_filename*>(action->select_value_par(c.par, found));
            ASSERT_NE(file, nullptr);
            if (!dialog) {
                EXPECT_STREQ(file->extension.content(), "");
                continue;
            }
            EXPECT_STREQ(file->directory.content(), c.directory);
            // The null name in the table belongs to the row that takes the owner's name and is not
            // read there.
            EXPECT_STREQ(file->basename.content(), c.owner_name ? owner->get_name() : c.name);
            EXPECT_STREQ(file->extension.content(), c.extension);
            EXPECT_STREQ(file->file_filter.content(), c.pattern);
        }
    }
}

}  // namespace
