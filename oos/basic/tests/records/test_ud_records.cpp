// The records of user definitions byte by byte, and what their owners rely
// on: a copied parameter description is a copy of its own, an action's
// program written to its file replaces the file's whole content, a save
// under a new name writes fresh numbers, and records of unknown versions
// are refused without reading.

#include "rec_fixture.h"
#include "rec_userdefs.h"
#include "rec_fuzz.h"
#include "rec_value_file.h"

#include "basic_core/s_ud_dialog.h"
#include "basic_core/s_ud_files.h"
#include "basic_core/s_ud_forms.h"
#include "basic_core/s_ud_params.h"
#include "basic_core/s_ud_print.h"
#include "basic_core/v_prop_or_par_rec.h"
#include "basic_core/v_uda_rec.h"
#include "basic_core/v_udot_rec.h"
#include "basic_records/v_dreal.h"
#include "basic_records/v_int.h"
#include "basic_schema/basic_nodes_objects.h"
#include "basic_schema/basic_nodes_values.h"
#include "basic_schema/basic_nodes_enums.h"
#include "basic_schema/basic_nodes_actions_configure.h"
#include "basic_schema/basic_nodes_actions_group.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_models.h"
#include "dbm/dbm_services.h"
#include "dbm/nod_manage.h"
#include "dbm/zor_application.h"
#include "dbm/zor_action.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "file_io/fil_input.h"
#include "file_io/fil_output.h"
#include "kex/kex_program.h"
#include "pcl/pcl.h"
#include "model_file/fil_buffer.h"
#include "runtime/fut.h"
#include "runtime/mem.h"
#include "kex/kex_symbol.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

// A definition made from its script form, given as a KEX expression.
template <class T>
std::unique_ptr<T> from_script(const std::string& expression)
{
    rec_register();
    // The bindings' tables ("application" and its nodes), as a program's
    // start-up registers them.
    pcl_link_units();
    Kex_symbol_rec cell;
    EXPECT_EQ(kex_evaluate_expression(expression.c_str(), &cell), 0) << expression;
    auto record = std::make_unique<T>();
    EXPECT_TRUE(record->READ_FROM_SYMBOL(&cell, &dbm_read_write_for_kex)) << expression;
    return record;
}

// The record's nodes leave the node index, so that the same bytes can be
// read again into a definition of their own; `drop` frees them, the type
// first taken out of its base's list of derived types.
void forget(Basic_ud_definition* record) { basic_ud_take_tree_out(record->node); }
void drop(Basic_ud_definition* record)
{
    zor_node_rec* node = record->node;
    if (record->unlink_failed())
        basic_ud_free_tree(node);
    record->node = nullptr;
}

struct Record_layout {
    const char* name;
    bool udot;
    const char* script;
    const char* big_endian;
    const char* little_endian;
};

// The rows' records begin with the value tag of their node, the version and
// the length; the definition basket's owner is a unique-number word
// (0xd0...), the definition's nodes are numbers of the session (0, 0, 0),
// written after that session's record (0x60...) as marked node words
// (0x88 with the file's session 2 and the counter).
const Record_layout layouts[] = {
    {"an action without result class, one class parameter", false,
     "{{0,0,0,101}, {0,0,0,102}, {}, {\"no_icon\"}, \"uda_result_node\", true, "
     "{{{0,0,0,103}, \"prop_or_par_node\", application.o_scalar, {}, \"p\", {\"no_icon\"}}}, {}, \"a1\", false}",
     "70 00 40 41 09 00 00 01 2b 00 00 00 00 00 00 00 00 12 00 00 00 d0 xx xx xx 60 00 00 02 00 00 00 "
     "00 00 00 00 00 00 00 00 00 88 02 00 65 88 02 00 66 00 00 00 84 00 00 00 01 20 00 00 00 00 00 00 "
     "01 01 30 00 00 01 00 00 00 04 88 02 00 67 00 00 00 01 80 00 40 36 00 00 00 00 00 00 00 01 70 00 "
     "00 00 01 60 00 00 00 00 00 00 00 02 61 31 00 00 00 00 00 00 00",
     "41 40 00 70 09 2b 01 00 00 00 00 00 00 00 00 00 00 00 00 00 12 xx xx xx d0 02 00 00 60 00 00 00 "
     "00 00 00 00 00 00 00 00 00 65 00 02 88 66 00 02 88 84 00 00 00 01 00 00 00 00 00 00 20 01 00 00 "
     "00 01 01 00 00 30 04 00 00 00 67 00 02 88 01 00 00 00 36 40 00 80 00 00 00 00 01 00 00 00 70 01 "
     "00 00 00 00 00 00 60 00 02 00 00 00 61 31 00 00 00 00 00 00 00"},
    {"an action whose alternatives are sequences of two parameters", false,
     "{{0,0,0,111}, {0,0,0,112}, {}, {\"no_icon\"}, \"uda_result_no\", "
     "{{{0,0,0,113}, \"prop_or_par_alt\", "
     "{{{0,0,0,114}, \"prop_or_par_seq\", {{{0,0,0,115}, \"prop_or_par_node\", application.o_scalar, {}, \"x\", {\"no_icon\"}},"
     " {{0,0,0,116}, \"prop_or_par_node\", application.v_int, {}, \"y\", {\"no_icon\"}}}, {}, \"s1\", {\"no_icon\"}},"
     " {{0,0,0,117}, \"prop_or_par_seq\", {{{0,0,0,118}, \"prop_or_par_node\", application.o_group, {}, \"z\", {\"no_icon\"}},"
     " {{0,0,0,119}, \"prop_or_par_node\", application.o_scalar, {}, \"w\", {\"no_icon\"}}}, {}, \"s2\", {\"no_icon\"}}},"
     " {}, \"choice\", {\"no_icon\"}}}, {}, \"a2\", false}",
     "70 00 40 41 09 00 00 01 d0 00 00 00 00 00 00 00 00 12 00 00 00 d0 xx xx xx 60 00 00 02 00 00 00 "
     "00 00 00 00 00 00 00 00 00 88 02 00 6f 88 02 00 70 00 00 00 84 00 00 00 01 20 00 00 00 00 00 00 "
     "00 30 00 00 01 00 00 00 06 88 02 00 71 01 00 00 00 05 88 02 00 72 01 00 00 00 04 88 02 00 73 00 "
     "00 00 01 80 00 40 36 00 00 00 00 00 00 00 01 78 00 00 00 01 01 00 00 00 04 88 02 00 74 00 00 00 "
     "02 80 00 40 99 00 00 00 00 00 00 00 01 79 00 00 00 01 00 00 00 00 00 00 00 00 02 73 31 00 00 00 "
     "01 01 00 00 00 05 88 02 00 75 01 00 00 00 04 88 02 00 76 00 00 00 01 80 00 40 a6 00 00 00 00 00 "
     "00 00 01 7a 00 00 00 01 01 00 00 00 04 88 02 00 77 00 00 00 01 80 00 40 36 00 00 00 00 00 00 00 "
     "01 77 00 00 00 01 00 00 00 00 00 00 00 00 02 73 32 00 00 00 01 00 00 00 00 00 00 00 00 06 63 68 "
     "6f 69 63 65 00 00 00 01 60 00 00 00 00 00 00 00 02 61 32 00 00 00 00 00 00 00",
     "41 40 00 70 09 d0 01 00 00 00 00 00 00 00 00 00 00 00 00 00 12 xx xx xx d0 02 00 00 60 00 00 00 "
     "00 00 00 00 00 00 00 00 00 6f 00 02 88 70 00 02 88 84 00 00 00 01 00 00 00 00 00 00 20 00 00 00 "
     "00 01 00 00 30 06 00 00 00 71 00 02 88 01 05 00 00 00 72 00 02 88 01 04 00 00 00 73 00 02 88 01 "
     "00 00 00 36 40 00 80 00 00 00 00 01 00 00 00 78 01 00 00 00 01 04 00 00 00 74 00 02 88 02 00 00 "
     "00 99 40 00 80 00 00 00 00 01 00 00 00 79 01 00 00 00 00 00 00 00 00 02 00 00 00 73 31 01 00 00 "
     "00 01 05 00 00 00 75 00 02 88 01 04 00 00 00 76 00 02 88 01 00 00 00 a6 40 00 80 00 00 00 00 01 "
     "00 00 00 7a 01 00 00 00 01 04 00 00 00 77 00 02 88 01 00 00 00 36 40 00 80 00 00 00 00 01 00 00 "
     "00 77 01 00 00 00 00 00 00 00 00 02 00 00 00 73 32 01 00 00 00 00 00 00 00 00 06 00 00 00 63 68 "
     "6f 69 63 65 01 00 00 00 00 00 00 60 00 02 00 00 00 61 32 00 00 00 00 00 00 00"},
    {"an object type without properties", true, "{{0,0,0,121}, {0,0,0,122}, {}, {\"no_icon\"}, {}, {}, {}, \"t1\", 3}",
     "70 00 40 3e 02 00 00 01 15 00 00 00 00 00 00 00 00 12 00 00 00 d0 xx xx xx 60 00 00 02 00 00 00 "
     "00 00 00 00 00 00 00 00 00 88 02 00 79 88 02 00 7a 00 00 0b 42 00 00 00 01 20 00 00 00 30 00 00 "
     "00 40 00 00 01 80 00 40 a2 88 01 xx xx 60 00 00 00 00 00 00 02 74 31 00 00 00 03 00 00 00 00",
     "3e 40 00 70 02 15 01 00 00 00 00 00 00 00 00 00 00 00 00 00 12 xx xx xx d0 02 00 00 60 00 00 00 "
     "00 00 00 00 00 00 00 00 00 79 00 02 88 7a 00 02 88 42 0b 00 00 01 00 00 00 00 00 00 20 00 00 00 "
     "30 01 00 00 40 a2 40 00 80 xx xx 01 88 00 00 00 60 02 00 00 00 74 31 03 00 00 00 00 00 00 00"},
};

// The record inside an in-memory file of its own (the file numbers its
// sessions), in the byte order asked for: from its value tag to the file's
// end word, which is left out. The file is identified by the definition's
// model, so that its header announces the session of the model's number
// (the process's current one, which is its first only until the process
// has given out a session's worth of numbers).
std::string file_with(Basic_ud_definition* record, bool lsb)
{
    const Zor_object* owner = record->basket != nullptr ? record->basket->get_owner() : nullptr;
    Zor_fil_model_output_class writer(&n_basic_zor_blob_type_enum_tmp, nullptr,
                                      owner != nullptr ? owner->get_unique_nr() : 0, "values", 1, 0,
                                      Zor_fil_model_output_class::mode_memory, 1);
    fil_get_output_buffer()->set_byte_order_flag(lsb);
    fil_write_file_value(record->as_value());
    EXPECT_TRUE(writer.finish());
    int32_t length = 0;
    char* block = writer.take_memory_block(&length);
    std::string bytes(block, static_cast<std::size_t>(length));
    mem_free(block);
    return bytes;
}

std::string record_in(const std::string& file, zor_node_rec* node, bool lsb)
{
    const uint32_t tag = 0x70000000u | static_cast<uint32_t>(node->number & 0x3fff) | 0x4000u;
    std::string word(4, '\0');
    for (int i = 0; i < 4; ++i)
        word[static_cast<std::size_t>(lsb ? i : 3 - i)] = static_cast<char>((tag >> (8 * i)) & 0xff);
    const std::size_t at = file.find(word);
    return at == std::string::npos || file.size() < at + 4 ? std::string() : file.substr(at, file.size() - at - 4);
}

// Equal but where the expected text has "xx": the unique number of the
// definition basket's owner and the number of a base-class element made
// while reading, which depend on what the process made before.
bool same_bytes(const std::string& hex, const std::string& expected)
{
    if (hex.size() != expected.size())
        return false;
    for (std::size_t i = 0; i < hex.size(); ++i)
        if (expected[i] != 'x' && expected[i] != hex[i])
            return false;
    return true;
}

// Reads the file's one record into a new definition.
std::unique_ptr<Zor_value> read_file_with(const std::string& file, bool lsb, Zor_basket_rec* basket)
{
    Zor_fil_model_input_class reader(&n_basic_zor_blob_type_enum_tmp, nullptr, "values", false,
                                     Zor_fil_model_input_class::source_image, file.data(), true,
                                     static_cast<int32_t>(file.size()));
    EXPECT_TRUE(reader.ok());
    fil_get_input_buffer()->set_byte_order_flag(lsb);
    basic_current_uda().basket = basic_current_udot().basket = basket;
    Zor_value* value = nullptr;
    fil_read_next_word();
    const bool read = fil_read_value_in_place(nullptr, value);
    basic_current_uda() = basic_current_udot() = Basic_ud_current{};
    EXPECT_TRUE(read);
    return std::unique_ptr<Zor_value>(value);
}

}  // namespace

TEST(User_definition_records, TheRecordsReadBackInBothByteOrdersToTheSameBytes)
{
    for (const Record_layout& l : layouts) {
        SCOPED_TRACE(l.name);
        std::unique_ptr<Zor_value> owner;
        Basic_ud_definition* record = nullptr;
        if (l.udot) {
            auto r = from_script<Basic_udot_rec>(l.script);
            record = r.get();
            owner.reset(r.release());
        } else {
            auto r = from_script<Basic_uda_rec>(l.script);
            record = r.get();
            owner.reset(r.release());
        }
        ASSERT_NE(record->node, nullptr);
        // An external record: the definition has a file of its own.
        record->basket->file_name = "somewhere.ud";
        zor_node_rec* kind = l.udot ? &n_basic_udot_rec : &n_basic_uda_rec;
        // Its nodes leave the index (the record still writes their numbers),
        // so that each reading makes a definition of its own.
        forget(record);
        for (bool lsb : {false, true}) {
            SCOPED_TRACE(lsb ? "least significant first" : "most significant first");
            const std::string file = file_with(record, lsb);
            const std::string bytes = record_in(file, kind, lsb);
            EXPECT_TRUE(same_bytes(rec_hex(bytes), lsb ? l.little_endian : l.big_endian)) << rec_hex(bytes);
            std::unique_ptr<Zor_value> back = read_file_with(file, lsb, record->basket);
            auto* definition = dynamic_cast<Basic_ud_definition*>(back.get());
            ASSERT_NE(definition, nullptr);
            ASSERT_NE(definition->node, nullptr);
            EXPECT_EQ(definition->node->number, record->node->number);
            EXPECT_EQ(std::string(dbm_node_name(definition->node)), dbm_node_name(record->node));
            definition->basket = record->basket;
            EXPECT_EQ(rec_hex(record_in(file_with(definition, lsb), kind, lsb)), rec_hex(bytes));
            drop(definition);
        }
        drop(record);
    }
}

TEST(User_definition_records, AnAlternativeOfSequencesKeepsItsTreeAndNumbers)
{
    auto uda = from_script<Basic_uda_rec>(layouts[1].script);
    zor_node_rec* choice = uda->par_section()->right;
    ASSERT_NE(choice, nullptr);
    ASSERT_EQ(choice->typ, appl_alt_of_par);
    // The alternative's root section, then the two sequences with two
    // parameters each.
    zor_node_rec* first = choice->down->right;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->typ, appl_sequence_of_par);
    EXPECT_EQ(first->number & 0xffff, 114);
    zor_node_rec* x = first->down->right;
    EXPECT_EQ(x->number & 0xffff, 115);
    EXPECT_EQ(x->down, &n_basic_scalar);
    EXPECT_EQ(x->right->number & 0xffff, 116);
    EXPECT_EQ(x->right->typ, appl_ref_value_of_par);
    zor_node_rec* second = first->right;
    EXPECT_EQ(second->number & 0xffff, 117);
    EXPECT_EQ(second->down->right->down, &n_basic_group);
    EXPECT_EQ(second->right, nullptr);
}

TEST(User_definition_records, ACopiedDescriptionIsACopyOfItsOwn)
{
    rec_register();
    Basic_prop_or_par_rec original;
    original.item->kind = prop_or_par_act_par;
    auto* saved = new Basic_int;
    saved->data = 5;
    original.item->saved_value.reset(saved);
    Basic_prop_or_par_rec copy;
    copy.COPY(&original, 0);
    ASSERT_NE(copy.item, original.item);
    ASSERT_NE(copy.item->saved_value.get(), original.item->saved_value.get());
    static_cast<Basic_int*>(copy.item->saved_value.get())->data = 9;
    EXPECT_EQ(static_cast<Basic_int*>(original.item->saved_value.get())->data, 5);
    {
        Basic_prop_or_par_rec gone;
        gone.COPY(&original, 0);
    }
    // The original's saved value outlives a copy that went.
    EXPECT_EQ(static_cast<Basic_int*>(original.item->saved_value.get())->data, 5);
}

TEST(User_definition_records, AProgramWrittenToItsFileReplacesTheWholeFile)
{
    rec_register();
    Basic_uda_rec uda;
    const std::string path = (std::filesystem::current_path() / "program.kex").string();
    {
        std::ofstream(path) << std::string(200, 'x') << "\n";
    }
    uda.source = "short\n";
    EXPECT_FALSE(uda.write_kex_program(path.c_str()));  // not an action with a program
    uda.with_kex = true;
    ASSERT_TRUE(uda.write_kex_program(path.c_str()));
    EXPECT_EQ(rec_file(path), "short\n");
    EXPECT_TRUE(uda.source.is_empty());
    // Nothing left to write: the file stays as it is.
    EXPECT_TRUE(uda.write_kex_program(path.c_str()));
    EXPECT_EQ(rec_file(path), "short\n");
}

TEST(User_definition_records, ASaveUnderANewNameWritesFreshNumbersAndKeepsThoseInMemory)
{
    auto uda = from_script<Basic_uda_rec>(
        "{{0,0,0,131}, {0,0,0,132}, {}, {\"no_icon\"}, \"uda_result_node\", true, "
        "{{{0,0,0,133}, \"prop_or_par_node\", application.o_scalar, {}, \"p\", {\"no_icon\"}}}, {}, \"a3\", false}");
    uda->basket->file_name = "a3.uda";
    const std::string plain = rec_hex(rec_record(uda.get(), false));
    uda->renumber_flag = true;
    const std::string fresh = rec_hex(rec_record(uda.get(), false));
    uda->renumber_flag = false;
    EXPECT_NE(plain, fresh);
    EXPECT_EQ(uda->node->number & 0xffff, 131);
    EXPECT_EQ(uda->par_section()->right->number & 0xffff, 133);
    // The counters of the three numbers are not in the fresh record.
    for (const char* counter : {"00 83", "00 84", "00 85"})
        EXPECT_EQ(fresh.find(std::string("88 01 ") + counter), std::string::npos) << counter;
    drop(uda.get());
}

TEST(User_definition_records, RecordsOfUnknownVersionsAreRefusedWithoutReading)
{
    rec_register();
    for (int version : {10, 255}) {
        Basic_uda_rec uda;
        EXPECT_FALSE(rec_read(&uda, rec_bytes("00 00 00 00 00 00 00 00"), version, false)) << version;
        EXPECT_EQ(uda.node, nullptr);
    }
    Basic_udot_rec udot;
    EXPECT_FALSE(rec_read(&udot, rec_bytes("00 00 00 00"), 3, false));
    EXPECT_EQ(udot.node, nullptr);
}

TEST(User_definition_records, AHelpTextLongerThanItsLimitIsAFailedRead)
{
    rec_register();
    Basic_uda_rec uda;
    // A first help text of 256 bytes.
    std::string bytes = rec_bytes("00 00 01 00") + std::string(256, 'h');
    EXPECT_FALSE(rec_read(&uda, bytes, 9, false));
    EXPECT_EQ(uda.node, nullptr);
}

TEST(User_definition_records, AFileOfDefinitionsReadsBackWholeInAProcessThatForgotThem)
{
    rec_register();
    std::vector<std::unique_ptr<Zor_value>> made = rec_definition_values();
    ASSERT_EQ(made.size(), 2u);
    const std::string file = rec_value_file(made);
    for (const auto& v : made)
        forget(dynamic_cast<Basic_ud_definition*>(v.get()));
    std::vector<std::unique_ptr<Zor_value>> back;
    bool complete = false;
    ASSERT_TRUE(rec_read_value_file(file, &back, &complete));
    EXPECT_TRUE(complete);
    ASSERT_EQ(back.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        auto* original = dynamic_cast<Basic_ud_definition*>(made[i].get());
        auto* read = dynamic_cast<Basic_ud_definition*>(back[i].get());
        ASSERT_NE(read, nullptr);
        ASSERT_NE(read->node, nullptr);
        EXPECT_EQ(read->node->number, original->node->number);
        EXPECT_EQ(std::string(dbm_node_name(read->node)), dbm_node_name(original->node));
        EXPECT_EQ(std::string(dbm_get_tooltip_of_node(read->node)), "help");
    }
    auto* action = dynamic_cast<Basic_uda_rec*>(back[0].get());
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->count_pars(), 2);
    EXPECT_TRUE(action->with_kex);
    EXPECT_EQ(dynamic_cast<Basic_udot_rec*>(back[1].get())->instance, 4);
    // Read a second time, the records stand for the definitions now known.
    std::vector<std::unique_ptr<Zor_value>> again;
    ASSERT_TRUE(rec_read_value_file(rec_value_file(back), &again, &complete));
    EXPECT_TRUE(complete);
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(dynamic_cast<Basic_ud_definition*>(again[0].get())->node, action->node);
    for (const auto& v : made)
        drop(dynamic_cast<Basic_ud_definition*>(v.get()));
    // What the first reading made, never installed, goes too.
    std::vector<Zor_value*> read;
    for (const auto* values : {&back, &again})
        for (const auto& v : *values)
            read.push_back(v.get());
    rec_drop_made_definitions(read, {});
}

// A damaged file whose type record names the node of the action read
// before it: the record is refused. Taken, the type stood for the action's
// node and wrote the action's result, hung in a section where a type keeps
// its properties, as a property description.
TEST(User_definition_records, ATypeRecordNamingAnActionsNodeIsRefused)
{
    rec_register();
    std::vector<std::unique_ptr<Zor_value>> made = rec_definition_values();
    ASSERT_EQ(made.size(), 2u);
    auto* action = dynamic_cast<Basic_uda_rec*>(made[0].get());
    auto* type = dynamic_cast<Basic_udot_rec*>(made[1].get());
    ASSERT_NE(action, nullptr);
    ASSERT_NE(type, nullptr);
    const int32_t own = type->node->number;
    type->node->number = action->node->number;
    const std::string file = rec_value_file(made);
    type->node->number = own;
    for (const auto& v : made)
        forget(dynamic_cast<Basic_ud_definition*>(v.get()));
    std::vector<std::unique_ptr<Zor_value>> back;
    bool complete = false;
    ASSERT_TRUE(rec_read_value_file(file, &back, &complete));
    ASSERT_FALSE(back.empty());
    auto* read_action = dynamic_cast<Basic_uda_rec*>(back[0].get());
    ASSERT_NE(read_action, nullptr);
    ASSERT_NE(read_action->node, nullptr);
    for (const auto& v : back) {
        if (auto* t = dynamic_cast<Basic_udot_rec*>(v.get()))
            EXPECT_NE(t->node, read_action->node);
    }
    for (const auto& v : made)
        drop(dynamic_cast<Basic_ud_definition*>(v.get()));
    std::vector<Zor_value*> read;
    for (const auto& v : back)
        read.push_back(v.get());
    rec_drop_made_definitions(read, {});
}

TEST(User_definition_records, StandInsAreObjectsOfTheClassAndActionsWithFilledParameters)
{
    rec_register();
    Rec_capture printed;
    EXPECT_EQ(udx_create_dummy_object(nullptr, nullptr), nullptr);
    EXPECT_NE(printed.text.find("ERROR: wrong call of function udx_create_dummy_object."), std::string::npos);
    Zor_object* model = dbm_new_model("stand_ins", nullptr, false, false, nullptr, nullptr);
    Zor_basket_rec* basket = model->get_user_rec();
    Zor_object* scalar = udx_create_dummy_object(&n_basic_scalar, basket);
    ASSERT_NE(scalar, nullptr);
    EXPECT_EQ(scalar->get_main_type(), &n_basic_scalar);
    // The one there is found again.
    EXPECT_EQ(udx_create_dummy_object(&n_basic_scalar, basket), scalar);
    Zor_action* action = udx_create_dummy_action(&n_basic_option_load_rule, basket);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->get_node(), &n_basic_option_load_rule);
    bool value_filled = false;
    for (Zor_par* p = action->get_pars(); p != nullptr; p = p->get_next())
        if (p->get_node() == &n_basic_option_load_rule_extern)
            value_filled = p->get_value() != nullptr && p->get_value()->get_node() == &n_basic_boolean;
    EXPECT_TRUE(value_filled);
    EXPECT_NE(printed.text.find("extern boolean"), std::string::npos);
}

TEST(User_definition_records, ThePickedElementMustLieInTheMasterAndComplexKindsAreForActions)
{
    auto uda = from_script<Basic_uda_rec>(
        "{{0,0,0,141}, {0,0,0,142}, {}, {\"no_icon\"}, \"uda_result_no\", {}, {}, \"a4\", false}");
    Rec_capture printed;
    Zor_object* other_model = dbm_new_model("other", nullptr, false, false, nullptr, nullptr);
    Zor_object* elsewhere = dbm_create_object(other_model->get_user_rec(), &n_basic_scalar);
    ASSERT_NE(elsewhere, nullptr);
    prop_or_par_info_rec* outside = Basic_prop_or_par_rec::new_item();
    outside->kind = prop_or_par_obj;
    outside->object = elsewhere;
    EXPECT_FALSE(uda->append_par(outside, 0, true));
    EXPECT_NE(printed.text.find("Parameter not in Master Layer"), std::string::npos) << printed.text;
    Basic_prop_or_par_rec::free_item(outside);
    EXPECT_EQ(uda->count_pars(), 0);

    Zor_object* inside = dbm_create_object(uda->basket, &n_basic_scalar);
    prop_or_par_info_rec* in_master = Basic_prop_or_par_rec::new_item();
    in_master->kind = prop_or_par_obj;
    in_master->object = inside;
    EXPECT_TRUE(uda->append_par(in_master, 0, true));
    EXPECT_EQ(uda->count_pars(), 1);
    EXPECT_EQ(uda->last_par->down, &n_basic_scalar);

    // A class parameter is an action's; a type refuses it.
    auto udot = from_script<Basic_udot_rec>("{{0,0,0,143}, {0,0,0,144}, {}, {\"no_icon\"}, {}, {}, {}, \"t4\", 0}");
    prop_or_par_info_rec* by_class = Basic_prop_or_par_rec::new_item();
    by_class->kind = prop_or_par_node;
    by_class->node = &n_basic_scalar;
    EXPECT_FALSE(udot->append_prop(by_class, 0, true));
    EXPECT_TRUE(uda->append_par(by_class, 0, true));
    EXPECT_EQ(uda->count_pars(), 2);
    // A class parameter of a node that is no class is refused, and leaves
    // no node behind.
    prop_or_par_info_rec* no_class = Basic_prop_or_par_rec::new_item();
    no_class->kind = prop_or_par_node;
    no_class->node = &n_basic_option_load_rule;
    zor_node_rec* last = uda->last_par;
    EXPECT_FALSE(uda->append_par(no_class, 0, false));
    EXPECT_EQ(uda->last_par, last);
    EXPECT_EQ(uda->count_pars(), 2);
    Basic_prop_or_par_rec::free_item(no_class);
    drop(uda.get());
    drop(udot.get());
}

namespace {
// The types listed as derived from a type.
std::vector<zor_node_rec*> derived_types(zor_node_rec* type)
{
    std::vector<zor_node_rec*> types;
    for (zor_node_rec* e = cdl_list_head(type, 5); e != nullptr && (e = e->right) != nullptr;)
        types.push_back(e->down);
    return types;
}
}  // namespace

// Found by the model reader's fuzz target (the undefined-behaviour check of
// a cast): a type record whose base names a node that is no object type,
// here a user-defined action's, took that node as its base and read its
// definition as a type's.
TEST(User_definition_records, ATypeTakesOnlyAnObjectTypeAsItsBase)
{
    auto uda = from_script<Basic_uda_rec>(
        "{{0,0,0,151}, {0,0,0,152}, {}, {\"no_icon\"}, \"uda_result_no\", {}, {}, \"not_a_type\", false}");
    auto udot = from_script<Basic_udot_rec>("{{0,0,0,153}, {0,0,0,154}, {}, {\"no_icon\"}, {}, {}, {}, \"t5\", 0}");
    ASSERT_NE(uda->node, nullptr);
    ASSERT_NE(udot->node, nullptr);
    dbm_add_info_to_node(uda->node, glob_udot_or_uda_info_id, static_cast<Zor_user_definition_rec*>(uda.get()));
    const zor_node_rec* before = udot->base_type();
    udot->set_base_class(uda->node, 0);
    EXPECT_EQ(udot->base_type(), before);
    EXPECT_NE(udot->base_type(), uda->node);
    // Found by the same target (a leak): a record whose base section comes
    // without its header has no nodes to hang a base element on, and its
    // entry among the base's derived types named no type.
    Basic_udot_rec headless;
    const std::vector<zor_node_rec*> derived_before = derived_types(&n_basic_user);
    headless.set_base_class(&n_basic_user, 0);
    EXPECT_EQ(derived_types(&n_basic_user), derived_before);
    drop(udot.get());
    drop(uda.get());
}

namespace {
// A model holding a definition's record embedded, in memory.
std::string model_embedding(Basic_ud_definition* record, bool save_evaluated = true)
{
    Zor_object* holder = dbm_new_model("holder", nullptr, false, false, nullptr, nullptr);
    Zor_fil_model_output_class writer(dbm_blob_kind("model"), holder->get_user_rec(), holder->get_unique_nr(),
                                      "holder", save_evaluated ? 1 : 0, 0, Zor_fil_model_output_class::mode_memory,
                                      1);
    writer.write_contents();
    if (writer.ok())
        fil_write_file_value(record->as_value());
    writer.finish();
    int32_t length = 0;
    char* block = writer.take_memory_block(&length);
    std::string bytes = block != nullptr && length > 0 ? std::string(block, static_cast<std::size_t>(length)) : "";
    mem_free(block);
    dbm_free_object(holder, 1);
    return bytes;
}

}  // namespace

// A type a model brings, taking the place of the installed one by the load
// rule, left the installed node's entry among its base's derived types
// naming the model's node, which was freed, and dropped the types derived
// from the installed one (their entries went with its old tree, lost).
TEST(User_definition_records, AModelsTypeInAnInstalledTypesPlaceKeepsItsDerivedTypesAndNamesNoFreedNode)
{
    auto base = from_script<Basic_udot_rec>("{{0,0,0,171}, {0,0,0,172}, {}, {\"no_icon\"}, {}, {}, {}, \"e_type\", 0}");
    ASSERT_NE(base->node, nullptr);
    Basic_ud_definition* installed = basic_ud_install(base.get(), true);
    ASSERT_NE(installed, nullptr);
    zor_node_rec* e = installed->node;
    auto derived = from_script<Basic_udot_rec>(
        "{{0,0,0,173}, {0,0,0,174}, {}, {\"no_icon\"}, {}, {}, {{0,0,0,175}, application.o_e_type}, \"d_type\", 0}");
    ASSERT_EQ(derived->base_type(), e);
    ASSERT_NE(basic_ud_install(derived.get(), true), nullptr);
    const std::string bytes = model_embedding(installed);
    ASSERT_FALSE(bytes.empty());

    basic_ud_set_load_rule(false);
    bool read = false;
    EXPECT_EQ(rec_fuzz_model(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &read), "");
    basic_ud_set_load_rule(true);
    EXPECT_TRUE(read);
    EXPECT_EQ(nod_find_node(e->number), e);
    EXPECT_NE(basic_ud_definition_of(e), nullptr);
    const std::vector<zor_node_rec*> from_e = derived_types(e);
    EXPECT_EQ(std::count(from_e.begin(), from_e.end(), derived->node), 1);
    const std::vector<zor_node_rec*> from_user = derived_types(&n_basic_user);
    EXPECT_EQ(std::count(from_user.begin(), from_user.end(), e), 1);
    for (zor_node_rec* t : from_user)
        EXPECT_EQ(nod_find_node(t->number), t);
}

// A model saved without its values writes the actions a definition record
// it carries names although the template inherits them (an inherited
// action is otherwise left to the type that makes it again, and the
// record's reference then found no action: a stand-in took its place).
TEST(User_definition_records, AModelWritesTheInheritedActionsItsDefinitionsRecordNames)
{
    auto uda = from_script<Basic_uda_rec>(
        "{{0,0,0,221}, {0,0,0,222}, {}, {\"no_icon\"}, \"uda_result_no\", {}, {}, \"sums\", false}");
    ASSERT_NE(uda->basket, nullptr);
    Zor_basket_rec* active = dbm_get_active_basket();
    dbm_set_active_basket(uda->basket);
    Zor_object* x = dbm_create_object(uda->basket, &n_basic_scalar);
    Zor_object* y = dbm_create_object(uda->basket, &n_basic_scalar);
    Zor_action* plus = dbm_create_pseudo_interactive_action(uda->basket, &n_basic_scalar_plus);
    ASSERT_NE(plus, nullptr);
    ASSERT_TRUE(plus->find_par(&n_basic_scalar_plus_x)->set_object(x));
    ASSERT_TRUE(plus->find_par(&n_basic_scalar_plus_y)->set_object(y));
    ASSERT_TRUE(plus->close(false, false));
    plus->set_flag(flag_inherited, true);
    dbm_set_active_basket(active);
    prop_or_par_info_rec* d = Basic_prop_or_par_rec::new_item();
    d->kind = prop_or_par_act_par;
    d->action = plus;
    d->node = &n_basic_scalar_plus_x;
    d->par = plus->find_par(&n_basic_scalar_plus_x);
    ASSERT_TRUE(uda->append_par(d, 0, false));
    const int32_t number = uda->node->number;
    const std::string bytes = model_embedding(uda.get(), false);
    ASSERT_FALSE(bytes.empty());

    // Read in place of a process that never saw it.
    const uint32_t plus_number = plus->get_unique_nr();
    Zor_object* template_model = uda->basket->get_owner();
    drop(uda.get());
    dbm_free_object(template_model, 1);
    bool read = false;
    EXPECT_EQ(rec_fuzz_model(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &read), "");
    EXPECT_TRUE(read);
    // The fuzz check leaves the process as it found it: the model is read
    // again to look at what its record made.
    Zor_object* model = rec_read_model(bytes, false);
    ASSERT_NE(model, nullptr);
    dbm_free_object(model, 1);
    Basic_ud_definition* back = basic_ud_definition_of(nod_find_node(number));
    ASSERT_NE(back, nullptr);
    zor_node_rec* first = back->par_section() != nullptr ? back->par_section()->right : nullptr;
    prop_or_par_info_rec* described = basic_ud_description_of(first);
    ASSERT_NE(described, nullptr);
    ASSERT_NE(described->action, nullptr);
    EXPECT_EQ(described->action->get_unique_nr(), plus_number);
    EXPECT_EQ(described->action->get_node(), &n_basic_scalar_plus);
}

namespace {
// A saved value that refers to one empty object place.
class Value_with_empty_place : public Zor_value {
public:
    zor_node_rec* get_node() const override { return nullptr; }
    void FIND_OBJECT(dbm_object_ref_fn function, void* data) override
    {
        Zor_object* none = nullptr;
        function(&none, data);
    }
};
}  // namespace

TEST(User_definition_records, ATypeAndItsDescriptionsPrintTheirDebuggingLines)
{
    auto udot = from_script<Basic_udot_rec>("{{0,0,0,161}, {0,0,0,162}, {}, {\"no_icon\"}, {}, {}, {}, \"t9\", 0}");
    ASSERT_NE(udot->node, nullptr);
    {
        Rec_capture out;
        udot->print();
        char expected[200];
        std::snprintf(expected, sizeof expected,
                      "Basic_udot_rec  udo 't9'  master:%lx  node:%lx   unique_nr offset:%lx  session:%lx\n",
                      static_cast<unsigned long>(reinterpret_cast<uintptr_t>(udot->basket)),
                      static_cast<unsigned long>(reinterpret_cast<uintptr_t>(udot->node)),
                      static_cast<unsigned long>(static_cast<uint32_t>(udot->node->number) & 0xffffu),
                      static_cast<unsigned long>(static_cast<uint32_t>(udot->node->number) >> 16));
        EXPECT_NE(udot->node->number >> 16, 0) << "the session part is shown apart";
        EXPECT_EQ(out.text, expected);
    }
    {
        Rec_capture out;
        udot->print("MINE");
        EXPECT_EQ(out.text.rfind("MINE  udo 't9'  master:", 0), 0u) << out.text;
    }

    struct Case {
        int32_t kind;
        zor_node_rec* node;
        const char* printed;
    };
    const Case cases[] = {
        {prop_or_par_no, nullptr, "prop_or_par_no:PROP\n\n"},
        {prop_or_par_obj, nullptr, "OBJ : NULL\nORIG: NULL\n\n"},
        {prop_or_par_node, &n_basic_scalar, "prop_or_par_node:scalar\n\n"},
        {prop_or_par_star, nullptr, "prop_or_par_star:NULL\n\n"},
        {99, nullptr, "default:PROP\n\n"},
    };
    for (const Case& c : cases) {
        prop_or_par_info_rec d;
        d.kind = c.kind;
        d.node = c.node;
        Rec_capture out;
        basic_ud_print_description(&d, nullptr);
        EXPECT_EQ(out.text, c.printed) << c.kind;
    }

    prop_or_par_info_rec d;
    d.kind = prop_or_par_act_par;
    d.saved_value = std::make_unique<Value_with_empty_place>();
    Rec_capture out;
    basic_ud_print_description(&d, "P1");
    EXPECT_EQ(out.text, "prop_or_par_act_par              :P1\n"
                        "                    action       :NULL\n"
                        "                    par_node     :NULL\n"
                        "                    par_instance :-1\n"
                        "                    value        :NULL\n"
                        "REF OBJECTS IN ORIG VALUE\n"
                        "ERROR: find_objects_in_value_routine - NULL-object found.\n\n");
    d.saved_value.reset();
    drop(udot.get());
}

namespace {
// An installed type and an installed type derived from it, numbered from
// `first` on; the records made from the script forms stay with the caller.
struct Installed_pair {
    std::unique_ptr<Basic_udot_rec> base_form, derived_form;
    Basic_udot_rec* base = nullptr;
    Basic_udot_rec* derived = nullptr;
    bool made() const { return base != nullptr && derived != nullptr && derived->base_type() == base->node; }
};
Installed_pair installed_pair(int first, const std::string& base, const std::string& derived)
{
    Installed_pair pair;
    const auto number = [&](int offset) { return "{0,0,0," + std::to_string(first + offset) + "}"; };
    pair.base_form = from_script<Basic_udot_rec>("{" + number(0) + ", " + number(1) +
                                                 ", {}, {\"no_icon\"}, {}, {}, {}, \"" + base + "\", 0}");
    pair.base = static_cast<Basic_udot_rec*>(basic_ud_install(pair.base_form.get(), true));
    pair.derived_form = from_script<Basic_udot_rec>("{" + number(2) + ", " + number(3) + ", {}, {\"no_icon\"}, {}, {}, {" +
                                                    number(4) + ", application.o_" + base + "}, \"" + derived +
                                                    "\", 0}");
    pair.derived = static_cast<Basic_udot_rec*>(basic_ud_install(pair.derived_form.get(), true));
    return pair;
}
}  // namespace

namespace {
// An application that keeps the user-defined types' base notifications.
class Base_listener : public Zor_application {
public:
    using Zor_application::Zor_application;
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override
    {
        if (node != &n_basic_basic_multi_purpos_reason_2)
            return false;
        told.push_back(*static_cast<Basic_udot_base_read*>(data));
        return true;
    }
    std::vector<Basic_udot_base_read> told;
};
}  // namespace

// A model carrying a type derived from another with a definition basket:
// with 3D on the applications learn of the pair, and the loading trace
// names the type read from the model.
TEST(User_definition_records, ATypeReadFromAModelTellsItsBaseWith3dOnAndTracesItsLoading)
{
    Installed_pair pair = installed_pair(181, "b3_type", "d3_type");
    ASSERT_TRUE(pair.made());
    Basic_udot_rec* installed = pair.base;
    ASSERT_NE(installed->basket, nullptr);
    const std::string bytes = model_embedding(pair.derived);
    ASSERT_FALSE(bytes.empty());

    zor_node_rec root{};
    Base_listener listener(&root, nullptr, "listener", "V1");
    for (const bool three_d : {false, true}) {
        listener.told.clear();
        fut_3d_is_active = three_d;
        fut_trace_on = true;
        Rec_capture out;
        Zor_object* model = rec_read_model(bytes, false);
        fut_trace_on = false;
        fut_3d_is_active = false;
        ASSERT_NE(model, nullptr);
        dbm_free_object(model, 1);
        EXPECT_NE(out.text.find("UDO 'd3_type' was read internally.\n"), std::string::npos) << out.text;
        if (!three_d) {
            EXPECT_TRUE(listener.told.empty());
            continue;
        }
        ASSERT_EQ(listener.told.size(), 1u);
        EXPECT_NE(listener.told[0].record, nullptr);
        EXPECT_EQ(listener.told[0].base, static_cast<Basic_udot_rec*>(basic_ud_definition_of(installed->node)));
    }
    dbm_unregister_application(&listener);
}

// The template a model brings of a definition the process has already is
// read and dropped, and so is that of a record which fails: neither model
// may stay in the root basket (with its name) once the read is over, or a
// session that opens the same model again and again grows with each open.
TEST(User_definition_records, AModelOfInstalledTypesReadAgainAndAgainOrCutShortLeavesNoTemplateModelBehind)
{
    Installed_pair pair = installed_pair(231, "b6_type", "d6_type");
    ASSERT_TRUE(pair.made());
    const std::string bytes = model_embedding(pair.derived);
    ASSERT_FALSE(bytes.empty());
    const auto root_objects = [] { return dbm_global_basket()->object_count(); };
    const auto read_and_free = [](const std::string& image) {
        Rec_capture quiet;
        Zor_object* model = rec_read_model(image, false);
        if (model != nullptr)
            dbm_free_object(model, 1);
        return model != nullptr;
    };
    const uint32_t before = root_objects();
    for (int i = 0; i < 1000; ++i)
        ASSERT_TRUE(read_and_free(bytes)) << i;
    EXPECT_EQ(root_objects(), before);

    const uint32_t before_cuts = root_objects();
    int refused = 0;
    for (std::size_t n = bytes.size() - 1; n > 0; n -= std::min<std::size_t>(n, 7))
        refused += read_and_free(bytes.substr(0, n)) ? 0 : 1;
    EXPECT_GT(refused, 0);
    EXPECT_EQ(root_objects(), before_cuts);
}

namespace {
// Refuses every question the checks ask, and keeps their numbers.
class Refusing_dialog : public Basic_ud_dialog_interface {
public:
    int choice(int number, const char*, const char*) override
    {
        asked.push_back(number);
        return 1;
    }
    std::vector<int> asked;
};
}  // namespace

// A candidate property is tested against the properties of the type's base
// types, each mapped into the type's template: a conflict with an inherited
// property is asked about and refused, "user" has none, and the mapped
// description takes the derived template's object of the same number.
TEST(User_definition_records, ACandidatePropertyIsTestedAgainstThePropertiesOfEveryBaseType)
{
    Installed_pair pair = installed_pair(191, "b4_type", "d4_type");
    ASSERT_TRUE(pair.made());
    Basic_udot_rec* b = pair.base;
    Basic_udot_rec* d = pair.derived;
    Zor_object* earlier = dbm_create_object(b->basket, &n_basic_scalar);
    Zor_object* unrelated = dbm_create_object(b->basket, &n_basic_scalar);
    ASSERT_NE(earlier, nullptr);
    ASSERT_NE(unrelated, nullptr);
    earlier->close(false, true);
    unrelated->close(false, true);
    ASSERT_EQ(b->basket->find_object_by_id(earlier->get_unique_nr()), earlier);
    prop_or_par_info_rec* property = Basic_prop_or_par_rec::new_item();
    property->kind = prop_or_par_obj;
    property->object = earlier;
    ASSERT_TRUE(b->append_prop(property, 0, false));

    // The derived template made as a copy of the base's holds its objects
    // under their numbers: here it is the base's own.
    Zor_basket_rec* own = d->basket;
    d->basket = b->basket;
    prop_or_par_info_rec mapped;
    basic_ud_map_description(&mapped, property, d);
    EXPECT_EQ(mapped.kind, prop_or_par_obj);
    EXPECT_EQ(mapped.object, earlier);
    prop_or_par_info_rec node_kind;
    node_kind.kind = prop_or_par_node;
    node_kind.node = &n_basic_scalar;
    prop_or_par_info_rec node_mapped;
    basic_ud_map_description(&node_mapped, &node_kind, d);
    EXPECT_EQ(node_mapped.kind, prop_or_par_node);
    EXPECT_EQ(node_mapped.node, nullptr) << "only objects, object properties and action parameters are mapped";

    // The candidate's property names the earlier property's object.
    prop_or_par_info_rec added;
    added.kind = prop_or_par_obj_prop;
    added.object = earlier;
    Refusing_dialog dialog;
    Basic_ud_dialog_interface* previous = basic_install_ud_dialog(&dialog, "test");
    EXPECT_TRUE(d->check_inherited(&n_basic_user, unrelated, &added));
    EXPECT_TRUE(dialog.asked.empty());
    EXPECT_FALSE(d->check_inherited(d->base_type(), unrelated, &added));
    EXPECT_EQ(dialog.asked.size(), 1u);
    // Up the chain: from the derived type itself (no properties) to its base.
    EXPECT_FALSE(d->check_inherited(d->node, unrelated, &added));
    EXPECT_EQ(dialog.asked.size(), 2u);
    // A template without the object maps the property to none: no conflict.
    d->basket = own;
    EXPECT_TRUE(d->check_inherited(d->base_type(), unrelated, &added));
    EXPECT_EQ(dialog.asked.size(), 2u);
    basic_install_ud_dialog(previous, "test");
}

namespace {
// A scalar of the value in the basket, of the number (0: a new one).
Zor_object* scalar_in(Zor_basket_rec* basket, uint32_t number, double value)
{
    Zor_object* o = dbm_prepare_object(basket, &n_basic_scalar, number, nullptr, false, false);
    if (o == nullptr)
        return nullptr;
    static_cast<Basic_dreal*>(o->GET_OBJVAL(&n_basic_scalar_val))->data = value;
    o->close(false, true);
    return o;
}
double saved_scalar(const prop_or_par_info_rec& d)
{
    return d.saved_values.size() == 1 && d.saved_values[0] != nullptr
               ? static_cast<const Basic_dreal*>(d.saved_values[0].get())->data
               : -1;
}
}  // namespace

// A base type's description mapped into a derived type names the derived
// template's object, action and parameter of the same numbers, and saves
// the values of that template (not those of the base's).
TEST(User_definition_records, AMappedDescriptionTakesItsParameterAndSavedValuesFromTheDerivedTemplate)
{
    Installed_pair pair = installed_pair(201, "b5_type", "d5_type");
    ASSERT_TRUE(pair.made());
    Basic_udot_rec* b = pair.base;
    Basic_udot_rec* d = pair.derived;
    ASSERT_NE(b->basket, d->basket);
    Zor_object* base_x = scalar_in(b->basket, 0, 2);
    ASSERT_NE(base_x, nullptr);
    Zor_object* derived_x = scalar_in(d->basket, base_x->get_unique_nr(), 7);
    ASSERT_NE(derived_x, nullptr);
    Zor_action* base_invert = dbm_create_pseudo_interactive_action(b->basket, &n_basic_scalar_invert);
    ASSERT_NE(base_invert, nullptr);
    ASSERT_TRUE(base_invert->find_par(&n_basic_scalar_invert_x)->set_object(base_x));
    Zor_action* derived_invert =
        dbm_prepare_action(d->basket, &n_basic_scalar_invert, base_invert->get_unique_nr(), false, nullptr, false);
    ASSERT_NE(derived_invert, nullptr);
    ASSERT_TRUE(derived_invert->find_par(&n_basic_scalar_invert_x)->set_object(derived_x));
    d->basket->append(derived_invert);
    b->basket->append(base_invert);

    prop_or_par_info_rec object;
    object.kind = prop_or_par_obj;
    object.object = base_x;
    prop_or_par_info_rec parameter;
    parameter.kind = prop_or_par_act_par;
    parameter.action = base_invert;
    parameter.node = &n_basic_scalar_invert_x;
    parameter.par = base_invert->find_par(&n_basic_scalar_invert_x);
    for (prop_or_par_info_rec* base : {&object, &parameter}) {
        basic_ud_take_saved_values(base, false);
        ASSERT_EQ(saved_scalar(*base), 2);
        prop_or_par_info_rec mapped;
        basic_ud_map_description(&mapped, base, d);
        EXPECT_EQ(mapped.kind, base->kind);
        EXPECT_EQ(saved_scalar(mapped), 7) << "kind " << base->kind;
        if (base == &object) {
            EXPECT_EQ(mapped.object, derived_x);
        } else {
            EXPECT_EQ(mapped.action, derived_invert);
            EXPECT_EQ(mapped.node, &n_basic_scalar_invert_x);
            EXPECT_EQ(mapped.par, derived_invert->find_par(&n_basic_scalar_invert_x));
        }
    }
}

// A model's type that fails to read after taking an installed type's place
// (its record claims a property more than it holds) gave that type's
// property nodes to its own tree: the installed type keeps them as they
// were, with its description, and what the read made goes. Read whole, the
// model's type takes the installed one's place, whose property nodes then
// name it.
TEST(User_definition_records, AModelsTypeThatFailsInAnInstalledTypesPlaceLeavesThatTypeAsItWas)
{
    auto form = from_script<Basic_udot_rec>("{{0,0,0,211}, {0,0,0,212}, {}, {\"no_icon\"}, {}, {}, {}, \"f_type\", 0}");
    ASSERT_NE(form->node, nullptr);
    auto* installed = static_cast<Basic_udot_rec*>(basic_ud_install(form.get(), true));
    ASSERT_NE(installed, nullptr);
    zor_node_rec* type = installed->node;
    Zor_object* held = scalar_in(installed->basket, 0, 3);
    ASSERT_NE(held, nullptr);
    prop_or_par_info_rec* property = Basic_prop_or_par_rec::new_item();
    property->kind = prop_or_par_obj;
    property->object = held;
    ASSERT_TRUE(installed->append_prop(property, 0, false));
    zor_node_rec* prop = installed->last_prop;
    const zor_node_rec before = *prop;
    const std::string name = prop->name != nullptr ? prop->name : "";
    const std::string bytes = model_embedding(installed);
    ASSERT_FALSE(bytes.empty());
    // The properties' tag with its count, in either byte order: the last of
    // the two, as the model's header before it holds the save time, whose
    // bytes can spell either.
    std::string damaged = bytes;
    const std::size_t big = damaged.rfind(std::string("\x20\x00\x00\x01", 4));
    const std::size_t little = damaged.rfind(std::string("\x01\x00\x00\x20", 4));
    ASSERT_FALSE(big == std::string::npos && little == std::string::npos);
    if (little == std::string::npos || (big != std::string::npos && big > little))
        damaged[big + 3] = 2;
    else
        damaged[little] = 2;

    const auto read = [](const std::string& model) {
        Rec_capture out;
        fut_trace_on = true;
        Zor_object* read_model = rec_read_model(model, false);
        fut_trace_on = false;
        if (read_model != nullptr)
            dbm_free_object(read_model, 1);
        return out.text.find("UDO 'f_type' was read internally.") != std::string::npos;
    };
    const auto names_its_type = [&] {
        auto* now = dynamic_cast<Basic_udot_rec*>(basic_ud_definition_of(type));
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(nod_find_node(type->number), type);
        ASSERT_EQ(now->section(1)->right, prop);
        EXPECT_EQ(prop->right, nullptr);
        EXPECT_EQ(nod_find_node(prop->number), prop);
        EXPECT_EQ(basic_udot_node_of_prop_node(prop), type);
        EXPECT_EQ(prop->typ, before.typ);
        EXPECT_EQ(prop->down, before.down);
        EXPECT_EQ(prop->codeset, before.codeset);
        EXPECT_EQ(prop->name != nullptr ? prop->name : "", name);
    };
    basic_ud_set_load_rule(false);
    EXPECT_FALSE(read(damaged));
    names_its_type();
    EXPECT_EQ(basic_ud_description_of(prop), property);
    EXPECT_TRUE(read(bytes));
    names_its_type();
    ASSERT_NE(basic_ud_description_of(prop), nullptr);
    EXPECT_EQ(basic_ud_description_of(prop)->kind, prop_or_par_obj);
    basic_ud_set_load_rule(true);
}
