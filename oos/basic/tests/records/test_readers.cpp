// The record readers on the fuzz target's seeds and on every cut and
// every changed byte of them: what they take writes the bytes it reads
// back from. With REC_SEED_DIR set the seeds are written there for the
// fuzz target.

#include "zor_test_paths.h"
#include "rec_fixture.h"
#include "rec_fuzz.h"
#include "rec_schema_state.h"
#include "rec_userdefs.h"
#include "rec_value_file.h"

#include "basic_records/s_group_nodes.h"
#include "basic_records/s_value_display.h"
#include "basic_records/v_loc_table.h"
#include "basic_records/v_sys_globals.h"
#include "basic_schema/basic_nodes_objects.h"
#include "basic_schema/basic_nodes_values.h"

#include "dbm/dbm_models.h"
#include "dbm/nod_manage.h"
#include "dbm/zor_basket.h"
#include "basic_core/v_ud_definition.h"
#include "dbm/cdl_schema.h"
#include "dbm/zor_object.h"
#include "dbm/zor_node.h"
#include "runtime/fut.h"
#include "runtime/id_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>
#include <memory>
#include <string>

namespace {
// The seeds in parts, a test each (they run side by side): part p takes
// the seeds s with s % parts == p, and writes those.
constexpr std::size_t seed_parts = 4;
class Basic_record_readers_seeds : public ::testing::TestWithParam<std::size_t> {};
}  // namespace

TEST_P(Basic_record_readers_seeds, EverySeedItsCutsAndItsChangedBytesKeepTheReadersProperties)
{
    rec_register();
    const std::vector<std::string> seeds = rec_fuzz_seeds();
    ASSERT_GT(seeds.size(), 2u);
    const char* directory = std::getenv("REC_SEED_DIR");
    for (std::size_t s = GetParam(); s < seeds.size(); s += seed_parts) {
        const std::string& seed = seeds[s];
        SCOPED_TRACE("seed " + std::to_string(s) + ": " + rec_hex(seed.substr(0, 16)));
        if (directory != nullptr)
            std::ofstream(std::string(directory) + "/seed_" + std::to_string(s), std::ios::binary) << seed;
        const auto* bytes = reinterpret_cast<const uint8_t*>(seed.data());
        for (std::size_t n = 0; n <= seed.size(); ++n)
            ASSERT_EQ(rec_fuzz_one(bytes, n), "") << "cut to " << n;
        // The records' bytes, not the selection in front of them.
        for (std::size_t at = 3; at < seed.size(); ++at)
            for (const uint8_t change : {uint8_t{0x01}, uint8_t{0x80}, uint8_t{0xff}}) {
                std::string changed = seed;
                changed[at] = static_cast<char>(changed[at] ^ change);
                ASSERT_EQ(rec_fuzz_one(reinterpret_cast<const uint8_t*>(changed.data()), changed.size()), "")
                    << "byte " << at << " ^ " << int{change};
            }
    }
}

INSTANTIATE_TEST_SUITE_P(Parts, Basic_record_readers_seeds, ::testing::Range(std::size_t{0}, seed_parts));

// Found by the fuzz target: a group's list record that names an icon node
// this program lacks gave the group the stored icon numbers, and the
// group's own record could then no longer be written to bytes that read
// back.
TEST(Basic_record_readers, AnIconOfAnUnknownIconNodeIsNotTakenAndTheGroupStaysWritable)
{
    rec_register();
    const std::vector<zor_node_rec*> nodes = rec_value_nodes();
    const auto at = std::find(nodes.begin(), nodes.end(), &n_basic_act_grp_rec);
    ASSERT_NE(at, nodes.end());
    const auto input = [&](const char* hex) {
        std::string bytes{static_cast<char>(at - nodes.begin())};
        for (const char* p = hex; p[0] != '\0' && p[1] != '\0'; p += 2)
            bytes += static_cast<char>(std::stoi(std::string(p, 2), nullptr, 16));
        return bytes;
    };
    // Version 3, high byte first: the list of the predefined group 0x4011
    // with an icon node that is not there, then the group's own record.
    const std::string list = input("0300018000401110000000800041ea10000000800041e410000000800041e71000000059000000"
                                   "0000000040800041f310000000800041f710000000800041008000420510000000800044b6"
                                   "0000000000000000");
    const std::string own = input("0300000000000076696577696e6700800040110000000000");
    for (const std::string* bytes : {&list, &own})
        EXPECT_EQ(rec_fuzz_one(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()), "");
}

// The fuzz target reads many inputs in one process; one that left what it
// read in the schema changed the inputs after it, and its clean-up freed
// definition nodes that other nodes still named (a later input met them
// freed), the sessions of the numbers it read filled the table (later
// inputs got no numbers), and the rows of older location tables went into
// the user's, searched for every type looked for (later inputs slowed). Each input leaves the schema as it found it: a
// group that a group's record made under its number, and the types a file
// of definitions made, are gone from the lists and from the node index,
// the sessions a file named are forgotten and the user's location table
// keeps its rows.
TEST(Basic_record_readers, AnInputLeavesTheSchemaAsItFoundIt)
{
    rec_register();
    const std::vector<zor_node_rec*> nodes = rec_value_nodes();
    const auto at = std::find(nodes.begin(), nodes.end(), &n_basic_act_grp_rec);
    ASSERT_NE(at, nodes.end());
    // Version 3, high byte first: the record of the group "viewing" under
    // the number 0x4f11, which no group of the program has.
    const std::string group = std::string{static_cast<char>(at - nodes.begin())} +
                              rec_bytes("03 00 00 00 00 00 00 76 69 65 77 69 6e 67 00 80 00 4f 11 00 00 00 00 00");
    ASSERT_EQ(nod_find_node(0x4f11), nullptr);
    const std::vector<std::string> seeds = rec_fuzz_seeds();
    const std::string& definitions = seeds.back();
    const std::vector<zor_node_rec*> types = rec_user_types();
    const int sessions_before = glob_id_manager.session_count();
    // A file that names sessions this process has not seen: the sessions
    // table (4,000 at most) filled up and later inputs got no numbers.
    const std::string sessions = [&] {
        std::string changed = seeds.back();
        changed[85] = static_cast<char>(changed[85] ^ 0x10);
        return changed;
    }();
    // A location table of version 2, whose rows went into the user's table
    // (each directory there is searched for every type looked for).
    const auto table = std::find(nodes.begin(), nodes.end(), &n_basic_loc_table);
    ASSERT_NE(table, nodes.end());
    const std::string rows = std::string{static_cast<char>(table - nodes.begin()), 2, 0, 0} + "/nowhere/fuzz" +
                             std::string{0, 0, 1};
    const int user_rows = user_loc_table().get_count();
    for (const std::string* input : {&group, &definitions, &sessions, &rows, &group}) {
        SCOPED_TRACE(rec_hex(input->substr(0, 16)));
        const Rec_schema_state before;
        EXPECT_EQ(rec_fuzz_one(reinterpret_cast<const uint8_t*>(input->data()), input->size()), "");
        EXPECT_TRUE(before.added().empty()) << before.added().size() << " nodes added, the first "
                                            << dbm_node_name(before.added().front());
        EXPECT_EQ(nod_find_node(0x4f11), nullptr);
        EXPECT_EQ(rec_user_types(), types);
        EXPECT_EQ(glob_id_manager.session_count(), sessions_before);
        EXPECT_EQ(user_loc_table().get_count(), user_rows);
    }
}

// Found by the fuzz target: a file whose definition record ends inside an
// alternative of a parameter left the nodes read for the alternative
// behind (the sanitizer build's leak check fails the case).
TEST(Basic_record_readers, ADefinitionCutInsideAnAlternativeLeavesNoNodesBehind)
{
    rec_register();
    std::ifstream in(std::string(ZOR_TEST_DATA) + "/damaged/alternative_cut_short.bin", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 100u);
    EXPECT_EQ(rec_fuzz_one(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), "");
}

namespace {
std::string damaged(const char* name)
{
    return rec_file(std::string(ZOR_TEST_DATA) + "/damaged/" + name);
}
}  // namespace

// Found by the fuzz target: a definition's template in a damaged model
// holds a reference one level up, out of the template into the root
// basket, and the object made to stand for it went there: each read of
// the model left one more object in the session.
TEST(Basic_record_readers, AReferenceLeadingOutOfTheModelLeavesNothingInTheRootBasket)
{
    rec_register();
    const std::string bytes = damaged("reference_up_out_of_a_template.mod");
    ASSERT_GT(bytes.size(), 100u);
    const auto read = [&] {
        const Rec_capture quiet;
        if (Zor_object* model = rec_read_model(bytes, true))
            dbm_free_object(model, 1);
    };
    // The first read installs the template's definition, which stays (and
    // is unloaded at the end for the cases after this one).
    const std::vector<int32_t> definitions = rec_user_definition_numbers();
    read();
    const uint32_t before = dbm_global_basket()->object_count();
    for (int i = 0; i < 3; ++i)
        read();
    EXPECT_EQ(dbm_global_basket()->object_count(), before);
    rec_unload_user_definitions(definitions);
}

// The model target's inputs each read as in a fresh process: one that
// installs a definition (and reads sessions of its numbers) leaves neither
// the definition, nor its template in the root basket, nor the sessions to
// the next, whose records would otherwise take other paths (a known
// definition is read over) and whose numbers would find the session table
// fuller with every input.
TEST(Basic_record_readers, AModelInputLeavesTheProcessAsItFoundIt)
{
    rec_register();
    const std::string bytes = damaged("reference_up_out_of_a_template.mod");
    const std::vector<int32_t> definitions = rec_user_definition_numbers();
    const uint32_t objects = dbm_global_basket()->object_count();
    const int sessions = glob_id_manager.session_count();
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(rec_fuzz_model(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), "");
        EXPECT_EQ(rec_user_definition_numbers(), definitions);
        EXPECT_EQ(dbm_global_basket()->object_count(), objects);
        EXPECT_EQ(glob_id_manager.session_count(), sessions);
    }
}

// Found by the fuzz target: a user-definition file table keeps only the
// entries that the process's table did not know yet, so that a table read
// a second time in one process held none of them, and an entry of a
// definition whose node the process lacks is written as an external
// layer's, which reads into the layers' table. Neither is the table's
// fault: its check reads each table from empty process tables and leaves
// out tables of such entries. A table of two files read back had them in
// the other order (each entry read went in front): that one was.
TEST(Basic_record_readers, AFileTableReadsBackWhatItWrites)
{
    rec_register();
    for (const char* name : {"file_table_read_twice.bin", "file_table_of_two_files.bin"}) {
        SCOPED_TRACE(name);
        const std::string bytes = damaged(name);
        ASSERT_GT(bytes.size(), 20u);
        EXPECT_EQ(rec_fuzz_one(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), "");
    }
}

// Found by the fuzz target (after a file that made a user action group and
// a settings record that made it the user ruler's group): the settings
// record names the group by its marked number and is written as the only
// record of a file, with the session record in front of the number; the
// check read it back as a record outside any file, which takes no session
// record, and refused what the record itself wrote.
TEST(Basic_record_readers, ASettingsRecordNamingAUserGroupReadsBackFromTheBytesItWrites)
{
    rec_register();
    zor_node_rec* group = dbm_link_node(dbm_new_node(), "users_ruler", 0, 0, nullptr, nullptr,
                                        appl_actiongroups_of_application, 0, basic_applic_index, 0, nullptr);
    Basic_value_display_interface& display = basic_value_display();
    Basic_frame_settings frame;
    display.get_frame_settings(&frame);
    frame.user_ruler_group = group;
    Basic_frame_settings_read read;
    read.user_ruler_group = true;
    display.apply_frame_settings(frame, read);
    for (const bool lsb : {false, true}) {
        const std::string bytes = rec_record(&glob_system_globals(), lsb);
        std::unique_ptr<Zor_value> back(dbm_new_value(&n_basic_sys_globals));
        EXPECT_TRUE(rec_read(back.get(), bytes, n_basic_sys_globals.version_nr, lsb)) << rec_hex(bytes);
        EXPECT_EQ(rec_record(back.get(), lsb), bytes);
    }
}

namespace {

// The types derived from "user", each by the node its element names.
std::vector<zor_node_rec*> derived_from_user()
{
    std::vector<zor_node_rec*> types;
    for (zor_node_rec* e = cdl_list_head(&n_basic_user, 5); e != nullptr && (e = e->right) != nullptr;)
        types.push_back(e->down);
    return types;
}
}  // namespace

// Found by the model reader's fuzz target: a model whose object type's
// record fails after the type's nodes were made left them in the node
// index, so that a later model whose type record has one of their numbers
// made a node that could not enter the index and was lost. A failed record
// leaves no node: none in the index, none among the types derived from
// "user", and the model made for its template is never offered. The
// record's end is cut, so that the model ends before its file: the read is
// refused, and only a repair reads the later model (without its type).
TEST(Basic_record_readers, ADefinitionRecordThatFailsLeavesNoNodeBehind)
{
    rec_register();
    const std::string first = damaged("type_cut_after_its_nodes.mod");
    const std::string second = damaged("type_of_the_same_numbers.mod");
    ASSERT_GT(first.size(), 100u);
    ASSERT_GT(second.size(), 100u);
    std::vector<Zor_object*> models_before;
    for (Zor_object* o = dbm_global_basket()->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
        models_before.push_back(o);
    bool read = true;
    EXPECT_EQ(rec_fuzz_model(reinterpret_cast<const uint8_t*>(first.data()), first.size(), &read), "");
    EXPECT_FALSE(read);
    // The record that failed named its type after its model ("udot") and
    // never reached its name.
    EXPECT_EQ(nod_find_node_by_name("udot", appl_objects_of_application), nullptr);
    for (zor_node_rec* type : derived_from_user()) {
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(nod_find_node(type->number), type) << dbm_node_name(type);
        EXPECT_NE(basic_ud_definition_of(type), nullptr) << dbm_node_name(type);
    }
    for (Zor_object* o = dbm_global_basket()->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
        if (std::find(models_before.begin(), models_before.end(), o) == models_before.end()) {
            Zor_basket_rec* basket = o->get_user_rec();
            ASSERT_NE(basket, nullptr);
            EXPECT_TRUE(basket->definition_model);
            EXPECT_TRUE(o->deleted_on()) << o->get_name();
        }
    // Nothing holds the numbers: the model of the same numbers reads.
    fut_repair_model = true;
    EXPECT_EQ(rec_fuzz_model(reinterpret_cast<const uint8_t*>(second.data()), second.size(), &read), "");
    fut_repair_model = false;
    EXPECT_TRUE(read);
}
