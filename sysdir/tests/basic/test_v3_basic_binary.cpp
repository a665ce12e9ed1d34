// The binary forms of the basic value types: written after their tag word
// and read back, the older row index, size mismatches and the layer record.

#include "v3_basic/v3_basic_binary.h"
#include "v3_basic/v3_basic_records.h"

#include "v3_model/v3_model_file.h"
#include "v3_model/v3_typio.h"

#include "v3_base/v3_buffer.h"

#include "runtime/mes_print.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Values go through the binary writer and reader by way of two global buffer pointers, which the
// fixture aims at its own buffers and clears afterwards. A test writes a tag word and a value into
// the output buffer, then reads from a copy of everything up to the current position, starting at
// the first tag. What is left in the input buffer shows whether the reader took exactly the bytes
// the tag announced. The later tests need no buffers: they turn values into text and script cells
// into values.
class V3_basic_binary : public testing::Test {
protected:
    void SetUp() override
    {
        v3_output_buffer = &out_;
        v3_scaffold_level = 0;
    }
    void TearDown() override
    {
        v3_output_buffer = nullptr;
        // Cleared before the fixture's buffers are destroyed, so no global pointer outlives them.
        v3_input_buffer = nullptr;
    }
    // One node serves every call, so the returned pointer describes the number given last.
    v3_rule_node* type(int number)
    {
        type_.number = static_cast<int16_t>(number);
        return &type_;
    }
    // The tag word with the slot's length, then the value.
    void write(int number, int32_t length, const void* value)
    {
        out_.put_int(static_cast<int32_t>(v3_tag_word(v3_rec_ttyp, static_cast<uint32_t>(length))));
        v3_basic_write_value(type(number), length, value);
    }
    std::string bytes() const { return std::string(out_.get_block(), static_cast<std::size_t>(out_.get_position())); }
    // Reads one value back from what was written: its size on file comes
    // from the tag word.
    bool read(int number, void* value, int32_t size)
    {
        // The input buffer is built on this copy's memory, so the copy is a member and must stay
        // unchanged while the buffer is read. Tests also compare against its raw bytes.
        copy_ = bytes();
        in_ = std::make_unique<mif_buffer_class>(copy_.data(), static_cast<int32_t>(copy_.size()));
        v3_input_buffer = in_.get();
        const auto tag = static_cast<uint32_t>(in_->get_int());
        // The size on file, from the low 28 bits of the tag, and the size in memory are passed
        // separately because they may differ.
        return v3_basic_read_value(type(number), static_cast<int32_t>(tag & 0x0fffffffu), size, value);
    }
    // Takes the length from the tag's last three bytes, high byte first: 408 is 0x198, so they
    // hold 00 01 98.
    uint32_t tag_length() const
    {
        const auto* b = reinterpret_cast<const unsigned char*>(out_.get_block());
        return ((uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | b[3]);
    }

    mif_buffer_class out_{4096};
    std::string copy_;
    std::unique_ptr<mif_buffer_class> in_;
    v3_rule_node type_;
};

TEST_F(V3_basic_binary, RowIndexOfKindZeroTakes408Bytes)
{
    v3_row_index v;
    std::snprintf(v.file_name, sizeof v.file_name, "parts.tab");
    std::snprintf(v.key_name, sizeof v.key_name, "size");
    v.mode = 3;
    v.has_reference = true;
    v.reference_number = 77;
    v.reference_depth = 2;
    v.kind = 0;
    v.value.number = 2.5f;
    write(v3_basic::row_index, static_cast<int32_t>(sizeof v), &v);
    EXPECT_EQ(bytes().size(), 4u + 408u);
    EXPECT_EQ(tag_length(), 408u);
    // Cleared first, so that the 408 expected below can come only from this read.
    v3_length_override = 0;
    v3_row_index back;
    ASSERT_TRUE(read(v3_basic::row_index, &back, static_cast<int32_t>(sizeof back)));
    EXPECT_STREQ(back.file_name, "parts.tab");
    EXPECT_STREQ(back.key_name, "size");
    EXPECT_EQ(back.mode, 3);
    EXPECT_TRUE(back.has_reference);
    EXPECT_EQ(back.reference_number, 77);
    EXPECT_EQ(back.reference_depth, 2);
    // 2.5 has an exact binary form, so an exact comparison is enough.
    EXPECT_EQ(back.value.number, 2.5f);
    EXPECT_EQ(in_->free_bytes(), 0);
    EXPECT_EQ(v3_length_override, 408);
    // The override is a global that the fixture does not reset, so the test clears it for those
    // that follow.
    v3_length_override = 0;
}

TEST_F(V3_basic_binary, OlderRowIndexTakesItsFileNameFrom100Bytes)
{
    // 252 bytes: a file name of 100, then the fields of the current form.
    std::string old(4 + 252, '\0');
    const uint32_t tag = v3_tag_word(v3_rec_ttyp, 252);
    // The tag goes in high byte first, the shifts running 24, 16, 8, 0, which is the order the
    // buffer's integer read expects.
    for (int k = 0; k < 4; ++k)
        old[static_cast<std::size_t>(k)] = static_cast<char>(tag >> (24 - 8 * k));
    // Only the seven letters are copied; the zeros the string was filled with end the name.
    std::memcpy(&old[4], "old.tab", 7);
    std::memcpy(&old[4 + 100], "key", 3);
    // The kind is a two-byte number with its high byte first, at offsets 148 and 149 of the
    // record, so the 2 goes into the second byte. The value starts at 150 and has the remaining
    // 102 bytes. The current form is 408 - 252 = 156 bytes longer, which is the file name growing
    // from 100 to 256.
    old[4 + 100 + 32 + 16 + 1] = 2; // kind 2: a text
    std::memcpy(&old[4 + 100 + 32 + 16 + 2], "text value", 10);
    // The prepared bytes already hold their tag, so they go in raw and not through the fixture's
    // write.
    out_.put_bytes(old.data(), static_cast<int32_t>(old.size()));
    v3_row_index back;
    ASSERT_TRUE(read(v3_basic::row_index, &back, static_cast<int32_t>(sizeof back)));
    EXPECT_STREQ(back.file_name, "old.tab");
    EXPECT_STREQ(back.key_name, "key");
    EXPECT_EQ(back.kind, 2);
    EXPECT_STREQ(back.value.text, "text value");
    EXPECT_EQ(in_->free_bytes(), 0);
    v3_length_override = 0;
}

TEST_F(V3_basic_binary, RowIndexOfAnotherKindFailsButConsumesItsBytes)
{
    v3_row_index v;
    v.kind = 4;
    write(v3_basic::row_index, static_cast<int32_t>(sizeof v), &v);
    // A marker behind the record: it can be read back correctly only if the failed read still
    // moved past the whole value.
    out_.put_int(0x12345678);
    v3_row_index back;
    EXPECT_FALSE(read(v3_basic::row_index, &back, static_cast<int32_t>(sizeof back)));
    EXPECT_EQ(in_->read_int(), 0x12345678);
    v3_length_override = 0;
}

TEST_F(V3_basic_binary, TextsAreZeroFilledWhateverMemoryHeld)
{
    char name[256];
    std::memset(name, 'x', sizeof name);
    // Five bytes include the terminator; the other 251 still hold 'x' and must not reach the file.
    std::memcpy(name, "part", 5);
    write(v3_basic::filename, 256, name);
    const std::string b = bytes();
    ASSERT_EQ(b.size(), 4u + 256u);
    EXPECT_EQ(b.substr(4, 4), "part");
    // Position 8 is past the 4 tag bytes and the 4 letters of the name, so the rest of the
    // 256-byte slot is covered.
    EXPECT_EQ(b.find_first_not_of('\0', 8), std::string::npos);
    char back[256];
    ASSERT_TRUE(read(v3_basic::filename, back, 256));
    EXPECT_STREQ(back, "part");
}

TEST_F(V3_basic_binary, SizeMismatches)
{
    // An integer with size word 8 is read raw, its first 4 bytes kept.
    out_.put_int(static_cast<int32_t>(v3_tag_word(v3_rec_ttyp, 8)));
    out_.put_int(0x01020304);
    out_.put_int(0x05060708);
    out_.put_int(99);
    int32_t value = 0;
    EXPECT_TRUE(read(v3_basic::integer, &value, 4));
    EXPECT_EQ(in_->read_int(), 99);
    // A raw read does not convert the byte order, so the value is compared byte by byte with the
    // file and not with the number 0x01020304.
    EXPECT_EQ(std::memcmp(&value, copy_.data() + 4, 4), 0);

    // A name of the wrong size fails, the bytes consumed.
    out_.set_position(0);
    out_.put_int(static_cast<int32_t>(v3_tag_word(v3_rec_ttyp, 8)));
    out_.put_bytes("abcdefgh", 8);
    out_.put_int(42);
    char name[32];
    // SetUp starts each test at level 0; the assertion text checked below is expected at level 1.
    v3_scaffold_level = 1;
    Mes_print_capture capture;
    EXPECT_FALSE(read(v3_basic::namestr, name, 32));
    EXPECT_EQ(in_->read_int(), 42);
    EXPECT_EQ(capture.text(), "*** assertion violation in read_namestr_value:\n*** size_on_file is 8, but should be 32\n");
}

TEST_F(V3_basic_binary, ASlotWithoutAValueStillTakesItsBytes)
{
    write(v3_basic::list_action, 4, nullptr);
    out_.put_int(7);
    // Tag, empty slot and marker take 4 bytes each.
    EXPECT_EQ(bytes().size(), 12u);
    // Starts at 1, so the 0 expected later must have been stored by the read.
    int32_t back = 1;
    EXPECT_TRUE(read(v3_basic::list_action, &back, 4));
    EXPECT_EQ(back, 0);
    EXPECT_EQ(in_->read_int(), 7);
}

TEST_F(V3_basic_binary, SmallValuesAndTheLayerRecord)
{
    int32_t integer = -5;
    write(v3_basic::integer, 4, &integer);
    int32_t back = 0;
    ASSERT_TRUE(read(v3_basic::integer, &back, 4));
    EXPECT_EQ(back, -5);

    // Back to the start: the fixture's bytes end at the current position, so the earlier value no
    // longer counts.
    out_.set_position(0);
    char flag = 1;
    // The flag is a single char in memory but takes a slot of 4 bytes on file, and is read back
    // into 1 byte.
    write(v3_basic::boolc, 4, &flag);
    EXPECT_EQ(bytes().size(), 8u);
    char flag_back = 0;
    ASSERT_TRUE(read(v3_basic::boolc, &flag_back, 1));
    EXPECT_EQ(flag_back, 1);

    out_.set_position(0);
    v3_layer_record layer;
    std::snprintf(layer.name, sizeof layer.name, "walls");
    layer.lock = 1;
    layer.state = v3_layer_inactive;
    layer.next_number = 4711;
    layer.closed = 1;
    layer.application_map[3] = 7;
    // The size on file is given as a number, since the structure in memory also holds the lists
    // that are not written.
    write(v3_basic::layer_record, 716, &layer);
    EXPECT_EQ(bytes().size(), 4u + 716u);
    v3_layer_record layer_back;
    ASSERT_TRUE(read(v3_basic::layer_record, &layer_back, static_cast<int32_t>(sizeof layer_back)));
    EXPECT_STREQ(layer_back.name, "walls");
    EXPECT_EQ(layer_back.lock, 1);
    EXPECT_EQ(layer_back.state, v3_layer_inactive);
    EXPECT_EQ(layer_back.next_number, 4711);
    EXPECT_EQ(layer_back.closed, 1);
    EXPECT_EQ(layer_back.application_map[3], 7);
    // The lists are not on file: 4711 lies at the record's offset 672.
    const std::string b = bytes();
    // 4711 is 0x1267, stored high byte first as 00 00 12 67, so the third byte of the field holds
    // 0x12, or 18.
    EXPECT_EQ(static_cast<unsigned char>(b[4 + 672 + 2]), 4711 >> 8);
    EXPECT_EQ(static_cast<unsigned char>(b[4 + 671]), v3_layer_inactive);
}

} // namespace

namespace {

TEST(V3_basic_text, TextFormsOfTheValueTypes)
{
    v3_rule_node type;
    // The output starts empty on each call, so an empty result means that no text was produced for
    // the value.
    auto text = [&](int number, const void* value) {
        type.number = static_cast<int16_t>(number);
        std::string out;
        v3_basic_value_text(out, &type, value);
        return out;
    };
    const char quoted[] = "a\"b\\c";
    // Texts are quoted with a blank on either side, and quotes and backslashes inside get a
    // backslash in front.
    EXPECT_EQ(text(v3_basic::namestr, quoted), " \"a\\\"b\\\\c\" ");
    EXPECT_EQ(text(v3_basic::filename, "f.tab"), " \"f.tab\" ");
    const int32_t seven = 7;
    EXPECT_EQ(text(v3_basic::integer, &seven), "               7 ");
    const int16_t width = 24;
    EXPECT_EQ(text(v3_basic::column_width, &width), " 24 ");
    const int16_t index = 3;
    // The text form counts from 0 and the stored value from 1, so a stored 3 shows as 2.
    EXPECT_EQ(text(v3_basic::index16, &index), " 2 ");
    const int16_t kind = 3;
    EXPECT_EQ(text(v3_basic::column_kind, &kind), " \"row\" ");
    const int16_t bad_kind = 9;
    // A number without a word gives no text at all, not even empty quotes.
    EXPECT_EQ(text(v3_basic::column_kind, &bad_kind), "");
    const char flag = 1;
    EXPECT_EQ(text(v3_basic::boolc, &flag), " true ");
    const int32_t action = 2;
    EXPECT_EQ(text(v3_basic::list_action, &action), " \"forget\" ");
    // Each line of the stored text becomes one quoted item of the group.
    EXPECT_EQ(text(v3_basic::column_index, "one\ntwo \"x\""), " { \"one\" \"two \\\"x\\\"\" } ");
    // The text does not depend on the value pointed to: even a 7 shows as NULL.
    EXPECT_EQ(text(v3_basic::univ_ptr, &seven), " \"NULL\" ");
    EXPECT_EQ(text(v3_basic::raw_50, &seven), "");
    v3_layer_record layer;
    std::snprintf(layer.name, sizeof layer.name, "store");
    layer.state = v3_layer_inactive;
    layer.lock = 1;
    EXPECT_EQ(text(v3_basic::layer_record, &layer), " \"store\" , \"inactive\" , true ");
    v3_row_index row;
    std::snprintf(row.key_name, sizeof row.key_name, "size");
    row.kind = 2;
    std::snprintf(row.value.text, sizeof row.value.text, "M8");
    // The five items are key, mode, element, value kind and value, the same order in which the
    // script group is read below. The file name is not among them.
    EXPECT_EQ(text(v3_basic::row_index, &row), " { \"size\" , \"no_key\" , \"NULL\" , \"string\" , \"M8\" }");
}

} // namespace

#include "v3_base/v3_kex_cell.h"

namespace {

TEST(V3_basic_kex, ValuesFromScriptCells)
{
    v3_rule_node type;
    auto from = [&](int number, const v3_kex_symbol& cell, void* destination) {
        type.number = static_cast<int16_t>(number);
        return v3_basic_value_from_kex(&type, &cell, destination);
    };
    v3_kex_symbol integer;
    integer.kind = v3_kex_integer;
    v3_kex_symbol real;
    real.kind = v3_kex_real;
    real.real = 7.9;
    v3_kex_symbol text;
    text.kind = v3_kex_string;

    // Column widths outside 10 to 79 become 20.
    struct Width {
        int32_t given, stored;
    };
    for (Width w : {Width{5, 20}, Width{79, 79}, Width{10, 10}, Width{80, 20}}) {
        integer.integer = w.given;
        // Starts at 0, which is none of the expected widths, so a value left unstored would show.
        int16_t width = 0;
        EXPECT_TRUE(from(v3_basic::column_width, integer, &width));
        EXPECT_EQ(width, w.stored) << w.given;
    }
    int32_t whole = 0;
    EXPECT_TRUE(from(v3_basic::integer, real, &whole));
    // The fraction is dropped and not rounded: 7.9 gives 7.
    EXPECT_EQ(whole, 7);
    integer.integer = 4;
    int16_t index = 0;
    EXPECT_TRUE(from(v3_basic::index16, integer, &index));
    // Scripts count from 0 and the stored index from 1, the reverse of the text form.
    EXPECT_EQ(index, 5);

    text.text = "row";
    int16_t kind = -1;
    EXPECT_TRUE(from(v3_basic::column_kind, text, &kind));
    EXPECT_EQ(kind, 3);
    text.text = "icon_layer";
    int16_t icon = -1;
    EXPECT_TRUE(from(v3_basic::icon_name, text, &icon));
    EXPECT_EQ(icon, 20);
    // A word not in the list and a cell of another kind leave the value.
    text.text = "column";
    EXPECT_FALSE(from(v3_basic::column_kind, text, &kind));
    EXPECT_EQ(kind, 3);
    // The destination has just two bytes here, so the refusal must come before anything is stored
    // in it.
    EXPECT_FALSE(from(v3_basic::namestr, integer, &kind));
    EXPECT_FALSE(from(v3_basic::layer_record, text, &kind));
    char name[32] = "kept";
    EXPECT_FALSE(from(v3_basic::namestr, integer, name));
    EXPECT_STREQ(name, "kept");
    text.text = "a name longer than the thirty-two bytes of its field";
    EXPECT_TRUE(from(v3_basic::namestr, text, name));
    // The text is cut to 31 characters, which leaves the last of the 32 bytes for the terminator.
    EXPECT_EQ(std::string(name), std::string(text.text).substr(0, 31));

    // A row index from its five items.
    v3_kex_symbol key, mode, element, value_kind, value;
    // The element cell keeps its default kind; the mode "no_key" accepts that, while "equal" does
    // not.
    key.kind = mode.kind = value_kind.kind = value.kind = v3_kex_string;
    key.text = "size";
    mode.text = "no_key";
    value_kind.text = "string";
    value.text = "M8";
    v3_kex_group_link links[5];
    v3_kex_symbol* members[5] = {&key, &mode, &element, &value_kind, &value};
    for (int k = 0; k < 5; ++k) {
        links[k].element = members[k];
        // The last link has no successor, which ends the group after five items.
        links[k].next = k < 4 ? &links[k + 1] : nullptr;
    }
    v3_kex_symbol group;
    group.kind = v3_kex_group;
    group.group.first = &links[0];
    v3_row_index row;
    ASSERT_TRUE(from(v3_basic::row_index, group, &row));
    EXPECT_STREQ(row.key_name, "size");
    EXPECT_EQ(row.kind, 2);
    EXPECT_STREQ(row.value.text, "M8");
    mode.text = "equal"; // a key needs its element
    EXPECT_FALSE(from(v3_basic::row_index, group, &row));
    EXPECT_STREQ(row.value.text, "M8");
}

} // namespace
