// The user-definition file table: its entries by number, its record in
// both byte orders with definition and external-layer entries, the older
// record forms, and the file layer's form of the table.

#include "rec_fixture.h"
#include "rec_value_file.h"

#include "basic_records/v_filename.h"
#include "basic_records/v_ud_fil_tab.h"
#include "basic_schema/basic_nodes_values.h"
#include "basic_schema/basic_nodes_enums.h"

#include "dbm/dbm_models.h"
#include "dbm/zor_object.h"
#include "file_io/fil_ud_table.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A number that no schema node has: an external layer's.
constexpr int32_t layer_number = 0x00123456;

// Reading a table record also fills the two process-wide tables, as the record tests below check.
// Both are therefore emptied before and after each test, so that no entry of one test turns up in
// the expectations of another.
class Basic_ud_files : public ::testing::Test {
protected:
    void SetUp() override
    {
        rec_register();
        glob_ud_fil_tab().clear();
        glob_ext_layer_fil_tab().clear();
    }
    void TearDown() override
    {
        glob_ud_fil_tab().clear();
        glob_ext_layer_fil_tab().clear();
    }
    // The callers pass the result as a temporary that is destroyed at the end of the store
    // statement. The names they check afterwards must therefore come from what the table holds
    // itself.
    static std::unique_ptr<Basic_filename> file(const char* path)
    {
        auto f = std::make_unique<Basic_filename>();
        f->set_path(path);
        return f;
    }
};

// Gives one text per entry in the table's own order, such as "9 /d/c.udo w", so that a single
// comparison covers order, number, path and written flag. An entry whose file is not a
// Basic_filename makes the reference cast throw.
std::vector<std::string> files_of(const Basic_ud_fil_tab& table)
{
    std::vector<std::string> files;
    for (const Basic_ud_fil_tab::Entry& e : table.entries())
        files.push_back(std::to_string(e.number) + " " +
                        dynamic_cast<const Basic_filename&>(*e.file).get_full_name().content() +
                        (e.written ? " w" : ""));
    return files;
}

std::string number(const zor_node_rec& node)
{
    return std::to_string(node.number);
}

}  // namespace

TEST_F(Basic_ud_files, ANumberHasOneEntryFetchResetsAMissOneAndACopyIsInTheOtherOrder)
{
    Basic_ud_fil_tab table;
    zor_boolean existed = true;
    // A null file adds no entry. The flag starts as true, so that a store reporting a new entry
    // here would show.
    table.store(7, nullptr, &existed);
    EXPECT_TRUE(existed);
    EXPECT_TRUE(table.entries().empty());
    table.store(7, file("/d/a.uda").get(), &existed);
    EXPECT_FALSE(existed);
    table.store(7, file("/d/b.uda").get(), &existed);
    EXPECT_TRUE(existed);
    table.store(9, file("/d/c.udo").get(), &existed);
    // A new number goes to the front and a number stored again keeps its place with the new file:
    // 7, then 7 again, then 9 gives 9, 7.
    EXPECT_EQ(files_of(table), (std::vector<std::string>{"9 /d/c.udo", "7 /d/b.uda"}));
    std::unique_ptr<Basic_filename> out = file("/x/y.z");
    EXPECT_TRUE(table.fetch(7, out.get()));
    EXPECT_EQ(std::string(out->get_full_name()), "/d/b.uda");
    // The name still holds /d/b.uda from the fetch before, so the comparison with the defaults
    // shows that a miss resets it instead of leaving the old path.
    EXPECT_FALSE(table.fetch(8, out.get()));
    Basic_filename defaults;
    defaults.set_defaults();
    EXPECT_EQ(std::string(out->get_full_name()), std::string(defaults.get_full_name()));
    table.mark_written(9);
    zor_boolean written = false;
    EXPECT_TRUE(table.is_written(9, &written));
    EXPECT_TRUE(written);
    // The return value says whether the number has an entry; the flag itself comes through the
    // second argument.
    EXPECT_FALSE(table.is_written(8, &written));
    Basic_ud_fil_tab copy;
    // Copying turns the order round, 9, 7 into 7, 9, and takes the written flag of 9 along.
    copy.COPY(&table, 0);
    EXPECT_EQ(files_of(copy), (std::vector<std::string>{"7 /d/b.uda", "9 /d/c.udo w"}));
    copy.remove(9);
    // Removing a number that is already gone has no effect on the entries left.
    copy.remove(9);
    EXPECT_EQ(files_of(copy), (std::vector<std::string>{"7 /d/b.uda"}));
}

TEST_F(Basic_ud_files, TheRecordReadsBackIntoTheDefinitionAndTheLayerTables)
{
    // A layer's number is an object's unique number, a number word of the
    // model file with its session: the record goes through a model file's
    // writer and reader.
    const auto layer = static_cast<int32_t>(dbm_new_model("layer", "", false, false, nullptr, nullptr)->get_unique_nr());
    Basic_ud_fil_tab table;
    zor_boolean existed = false;
    table.store(n_basic_boolean.number, file("/d/part.uda").get(), &existed);
    table.store(layer, file("/l/base.mod").get(), &existed);
    std::vector<std::unique_ptr<Zor_value>> values;
    values.emplace_back(new Basic_ud_fil_tab);
    // The table lists the layer first, as it was stored last. The copy turns that round, which is
    // why the definition leads in the expectations below.
    values.back()->COPY(&table, 0);
    const std::string bytes = rec_value_file(values);
    // Every entry is marked as written into the file.
    EXPECT_EQ(files_of(static_cast<Basic_ud_fil_tab&>(*values.back())),
              (std::vector<std::string>{number(n_basic_boolean) + " /d/part.uda w",
                                        std::to_string(layer) + " /l/base.mod w"}));
    std::vector<std::unique_ptr<Zor_value>> back;
    bool complete = false;
    ASSERT_TRUE(rec_read_value_file(bytes, &back, &complete));
    ASSERT_EQ(back.size(), 1u);
    // The record read keeps both, for the file layer's table; each process
    // table takes its own.
    EXPECT_EQ(files_of(static_cast<Basic_ud_fil_tab&>(*back[0])),
              (std::vector<std::string>{number(n_basic_boolean) + " /d/part.uda", std::to_string(layer) + " /l/base.mod"}));
    // Both process tables were empty when the test began, so what they hold now came from the
    // reading.
    EXPECT_EQ(files_of(glob_ud_fil_tab()), (std::vector<std::string>{number(n_basic_boolean) + " /d/part.uda"}));
    EXPECT_EQ(files_of(glob_ext_layer_fil_tab()),
              (std::vector<std::string>{std::to_string(layer) + " /l/base.mod"}));
    // The writing starts its flags again: the same bytes once more.
    EXPECT_EQ(rec_hex(rec_value_file(values)), rec_hex(bytes));
}

TEST_F(Basic_ud_files, ADefinitionEntryHasItsBytesInBothByteOrders)
{
    Basic_ud_fil_tab table;
    zor_boolean existed = false;
    table.store(n_basic_boolean.number, file("/d/a.b").get(), &existed);
    // The word is written as 80 00 and the two low bytes of the node's number, high byte first: a
    // number 0x4036 would give 80 00 40 36. Taking the bytes from the node keeps the test
    // independent of the schema's numbering.
    const std::string reference = "80 00 " + rec_hex(std::string{static_cast<char>(n_basic_filename.number >> 8),
                                                                  static_cast<char>(n_basic_filename.number & 0xff)});
    const std::string entry = "80 00 " + rec_hex(std::string{static_cast<char>(n_basic_boolean.number >> 8),
                                                              static_cast<char>(n_basic_boolean.number & 0xff)});
    // The path /d/a.b is written as directory, name and extension, each closed by a zero byte. The
    // dot itself is not in the record.
    const std::string file_record = "2f 64 00 61 00 62 00";
    EXPECT_EQ(rec_hex(rec_record(&table, false)), reference + " 01 00 01 " + entry + " " + file_record + " 01");
    // Works on the eleven characters of a four-byte word in hex, whose bytes start at 0, 3, 6 and
    // 9: "80 00 40 36" becomes "36 40 00 80".
    const auto reversed = [](const std::string& word) {
        return word.substr(9, 2) + " " + word.substr(6, 2) + " " + word.substr(3, 2) + " " + word.substr(0, 2);
    };
    const std::string lsb = rec_record(&table, true);
    // Only the two words change with the byte order; the single bytes and the texts stay as they
    // are.
    EXPECT_EQ(rec_hex(lsb), reversed(reference) + " 01 00 01 " + reversed(entry) + " " + file_record + " 01");
    Basic_ud_fil_tab back;
    ASSERT_TRUE(rec_read(&back, lsb, 3, true));
    EXPECT_EQ(files_of(back), (std::vector<std::string>{number(n_basic_boolean) + " /d/a.b"}));
}

TEST_F(Basic_ud_files, OlderRecordsGiveTheirFilesAsTextsAndUnknownVersionsAreRefused)
{
    // Version 0: no kind bytes, every entry a definition by node reference
    // (a path word) and its file as a text.
    const uint32_t word = 0x80000000u | static_cast<uint32_t>(n_basic_boolean.number);
    // The braces make a string of one zero byte, where the literal "\0" would give an empty one.
    // This byte stands before the entry's word.
    std::string v0{'\0'};
    // Most significant byte first, to match the false passed for the byte order below.
    for (int shift = 24; shift >= 0; shift -= 8)
        v0 += static_cast<char>((word >> shift) & 0xff);
    // The zero that ends the text is added as a character of its own, since a C string would lose
    // it. The last byte, 01, ends the record.
    v0 += std::string("/old/a.uda") + '\0' + '\x01';
    Basic_ud_fil_tab table;
    ASSERT_TRUE(rec_read(&table, v0, 0, false));
    EXPECT_EQ(files_of(table), (std::vector<std::string>{number(n_basic_boolean) + " /old/a.uda"}));
    // Version 1 has the kind byte.
    std::string v1 = v0;
    // The kind byte goes between the opening zero byte and the word: 00 80 00 ... becomes 00 01 80
    // 00 ...
    v1.insert(1, 1, '\x01');
    Basic_ud_fil_tab again;
    // The first reading stored the same number in the process table; clearing it lets the second
    // start from the same state.
    glob_ud_fil_tab().clear();
    ASSERT_TRUE(rec_read(&again, v1, 1, false));
    EXPECT_EQ(files_of(again), files_of(table));
    for (int version : {4, 255}) {
        Basic_ud_fil_tab refused;
        EXPECT_FALSE(rec_read(&refused, rec_bytes("01"), version, false)) << version;
    }
    // A record without its end byte is refused.
    Basic_ud_fil_tab cut;
    EXPECT_FALSE(rec_read(&cut, v0.substr(0, v0.size() - 1), 0, false));
}

TEST_F(Basic_ud_files, TheFileLayersTableTurnsIntoTheValueAndBack)
{
    Fil_ud_file_table layer_form;
    // A null kind marks a definition, while a layer carries the external-layer node. Both must
    // come back from the value unchanged.
    layer_form.store(static_cast<uint32_t>(n_basic_boolean.number), nullptr, "/d/part.uda");
    layer_form.store(static_cast<uint32_t>(layer_number), &n_basic_zor_blob_type_enum_external_layer, "/l/base.mod");
    std::unique_ptr<Zor_value> value(basic_ud_table_to_value(layer_form));
    ASSERT_NE(value, nullptr);
    Fil_ud_file_table back;
    ASSERT_TRUE(basic_ud_table_from_value(value.get(), &back));
    ASSERT_EQ(back.entries().size(), 2u);
    const Fil_ud_file_table::Entry* definition = back.find(static_cast<uint32_t>(n_basic_boolean.number));
    const Fil_ud_file_table::Entry* layer = back.find(static_cast<uint32_t>(layer_number));
    ASSERT_NE(definition, nullptr);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(definition->name, "/d/part.uda");
    EXPECT_EQ(definition->kind, nullptr);
    EXPECT_EQ(layer->name, "/l/base.mod");
    EXPECT_EQ(layer->kind, &n_basic_zor_blob_type_enum_external_layer);
    // A value of another class is refused by the return value.
    Basic_filename other;
    EXPECT_FALSE(basic_ud_table_from_value(&other, &back));
}

// The order is the table's, not the numbers': the last new number first, a
// number stored again keeps its place; the value and the table read back
// from it list the entries in that order (the file lists and loads them so).
TEST_F(Basic_ud_files, TheFileLayersTableKeepsItsOrderThroughTheValue)
{
    // The numbers are stored so that the expected order, low, definition, high, is neither
    // ascending nor descending: a table that sorted its entries would fail.
    const uint32_t high = 0x00300000u, low = 0x00200000u;
    const uint32_t definition = static_cast<uint32_t>(n_basic_boolean.number);
    zor_node_rec* layer = &n_basic_zor_blob_type_enum_external_layer;
    Fil_ud_file_table layer_form;
    layer_form.store(high, layer, "/l/high.mod");
    layer_form.store(definition, nullptr, "/d/part.uda");
    layer_form.store(low, layer, "/l/low.mod");
    layer_form.store(high, layer, "/l/high2.mod");
    std::vector<std::string> order;
    for (const Fil_ud_file_table::Entry& e : layer_form.entries())
        order.push_back(std::to_string(e.number) + " " + e.name);
    const std::vector<std::string> expected{std::to_string(low) + " /l/low.mod",
                                            std::to_string(definition) + " /d/part.uda",
                                            std::to_string(high) + " /l/high2.mod"};
    EXPECT_EQ(order, expected);
    std::unique_ptr<Zor_value> value(basic_ud_table_to_value(layer_form));
    ASSERT_NE(value, nullptr);
    // Unlike COPY, the conversion must not turn the order round, in either direction.
    EXPECT_EQ(files_of(dynamic_cast<const Basic_ud_fil_tab&>(*value)), expected);
    Fil_ud_file_table back;
    ASSERT_TRUE(basic_ud_table_from_value(value.get(), &back));
    order.clear();
    for (const Fil_ud_file_table::Entry& e : back.entries())
        order.push_back(std::to_string(e.number) + " " + e.name);
    EXPECT_EQ(order, expected);
    // The definition stands in the middle, so its removal must leave both neighbours, with the low
    // number still in front.
    back.remove(definition);
    EXPECT_EQ(back.find(definition), nullptr);
    ASSERT_EQ(back.entries().size(), 2u);
    EXPECT_EQ(back.entries().front().number, low);
}
