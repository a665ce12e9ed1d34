// The module's records as the registered module makes them: each node's
// factory makes its record, comparisons check the nodes first, and a file
// of every value type of the module reads back and is written again to the
// same bytes.

#include "val_fixture.h"
#include "val_module.h"

#include "d23bs_values/v_an_rec.h"
#include "d23bs_values/v_att_list.h"
#include "d23bs_values/v_coord_rec.h"
#include "d23bs_values/v_digits_rec.h"
#include "d23bs_values/v_fillstyle_rec.h"
#include "d23bs_values/v_font_rec.h"
#include "d23bs_values/v_format_rec.h"
#include "d23bs_values/v_len_rec.h"
#include "d23bs_values/v_mkm_symb_name.h"
#include "d23bs_values/v_prop_rec.h"
#include "d23bs_values/v_size_rec.h"
#include "d23bs_values/v_styletype_rec.h"


#include "dbm/zor_value.h"
#include "runtime/mes_print.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace {
// Takes over the print sink for as long as it lives and gathers the printed text. Each instance
// puts back the sink it found, so instances that overlap must end in the reverse order of their
// start, as scoped locals do.
struct Capture : Mes_print_sink {
    // mes_set_print_sink returns the sink it replaces; its address is kept here for the
    // destructor.
    Capture() : previous(&mes_set_print_sink(*this)) {}
    ~Capture() override { mes_set_print_sink(*previous); }
    // Pieces are appended, so a message printed in several parts can still be found as one string.
    void write(const char* data, std::size_t size) override { text += std::string(data, size); }
    Mes_print_sink* previous;
    std::string text;
};
}  // namespace

TEST(D23bs_module_records, EachNodeMakesItsRecordAndEachRecordNamesItsNode)
{
    val_register_modules();
    for (const Val_node_class& n : val_node_classes()) {
        SCOPED_TRACE(n.name);
        // The record made from the node comes as a plain pointer and is owned here at once, so an
        // ASSERT that leaves the test early doesn't leak it.
        std::unique_ptr<Zor_value> made(dbm_new_value(n.node));
        std::unique_ptr<Zor_value> own = val_make(n.name);
        ASSERT_NE(made, nullptr);
        // typeid sees the dynamic type through a reference to a polymorphic class; applied to the
        // two pointers it would compare no more than their static types.
        const Zor_value& by_node = *made;
        const Zor_value& by_class = *own;
        EXPECT_EQ(typeid(by_node), typeid(by_class));
        EXPECT_EQ(made->get_node(), n.node);
        EXPECT_EQ(own->get_node(), n.node);
    }
}

TEST(D23bs_module_records, RecordsOfAnotherNodeAreReportedAndUnequalAndRecordsWithoutEqualityAreUnequal)
{
    val_register_modules();
    D23bs_an_rec angle;
    D23bs_len_rec length, other_length;
    D23bs_digits_rec digits;
    D23bs_styletype_rec line;
    D23bs_font_rec font;
    D23bs_format_rec format;
    D23bs_att_list names, other_names;
    D23bs_mkm_symb_name file, other_file;
    // The comparison is dispatched on the left operand, whose class the message names: angle
    // against length reports D23bs_an_rec, length against angle reports D23bs_len_rec. Font
    // against format names Basic_dynstring instead. The attribute list equals itself silently, but
    // against another list it reports and gives false, even though both are newly made.
    const struct {
        const Zor_value* a;
        const Zor_value* b;
        bool equal;
        const char* message;  // "" none
    } cases[] = {
        {&angle, &angle, true, ""},
        {&angle, &length, false, "illegal argument for operator == of value D23bs_an_rec"},
        {&length, &angle, false, "illegal argument for operator == of value D23bs_len_rec"},
        {&length, &other_length, true, ""},
        {&line, &digits, false, "illegal argument for operator == of value D23bs_styletype_rec"},
        {&font, &format, false, "illegal argument for operator == of value Basic_dynstring"},
        {&names, &names, true, ""},
        {&names, &other_names, false, "The == operator for D23bs_att_list was not properly overloaded!"},
        {&file, &other_file, false, "The == operator for D23bs_mkm_symb_name was not properly overloaded!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // A new capture for each case keeps an earlier case's message from satisfying this one.
        Capture printed;
        EXPECT_EQ(*c.a == *c.b, c.equal);
        if (c.message[0] == 0)
            EXPECT_EQ(printed.text, "");
        else
            EXPECT_NE(printed.text.find(c.message), std::string::npos) << printed.text;
    }
    Capture printed;
    // Across nodes != gives false as well, so it is not the negation of ==: length == angle and
    // length != angle are both false, and each reports under its own operator.
    EXPECT_FALSE(length != angle);
    // Until here the two lengths hold the same initial value, as the table above shows; 1.0 sets
    // them apart so that != gives true.
    other_length.set_value(1.0);
    EXPECT_TRUE(length != other_length);
    EXPECT_NE(printed.text.find("illegal argument for operator != of value D23bs_len_rec"), std::string::npos);
}

TEST(D23bs_module_records, AFileOfEveryValueTypeOfTheModuleIsReadAndWrittenAgainToTheSameBytes)
{
    val_register_modules();
    const std::vector<std::unique_ptr<Zor_value>> values = val_every_value();
    const std::string first = val_value_file(values);
    // Two empty files would also compare equal, so an empty first file has to end the test.
    ASSERT_FALSE(first.empty());
    std::vector<std::unique_ptr<Zor_value>> back;
    ASSERT_TRUE(val_read_value_file(first, &back));
    // The loop below indexes back with the positions of values, so the counts must agree first.
    ASSERT_EQ(back.size(), values.size());
    for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(back[i]->get_node(), values[i]->get_node()) << i;
    // The node check above says nothing about contents; comparing the second writing covers them,
    // and the hex text makes a difference readable.
    EXPECT_EQ(val_hex(val_value_file(back)), val_hex(first));
}

// A paper size whose code names no sheet fails as a value of the file,
// with the reader's message; no record read holds the damaged code.
TEST(D23bs_module_records, ADamagedPaperSizeInAFileFailsItsValueWithAMessage)
{
    val_register_modules();
    std::vector<std::unique_ptr<Zor_value>> values;
    values.emplace_back(dbm_new_value(val_node_of("size_rec")));
    values.emplace_back(dbm_new_value(val_node_of("size_rec")));
    // The second record becomes A3 while the first stays at its initial A4, so the bytes searched
    // for below belong to the second record.
    static_cast<D23bs_size_rec*>(values[1].get())->set_code(13);
    std::string file = val_value_file(values);
    // The A3 record as it is written, most significant byte first: the code in four bytes, 00 00
    // 00 0d for 13, then the doubles 420 and 297.
    const std::string a3 = val_bytes("00 00 00 0d 40 7a 40 00 00 00 00 00 40 72 90 00 00 00 00 00");
    const std::size_t at = file.find(a3);
    ASSERT_NE(at, std::string::npos);
    // Offset 3 is the lowest byte of the four-byte code, so 13 becomes 6 while the length and all
    // other bytes of the file stay the same.
    file[at + 3] = 6;
    std::vector<std::unique_ptr<Zor_value>> back;
    Capture printed;
    val_read_value_file(file, &back);
    EXPECT_NE(printed.text.find("errors in reading value 'size_rec'"), std::string::npos) << printed.text;
    ASSERT_FALSE(back.empty());
    // The undamaged record stands before the damaged one and must have come through as A4.
    EXPECT_EQ(static_cast<D23bs_size_rec*>(back[0].get())->get_code(), 4);
    // However many records came back, none may carry the code 6.
    for (const auto& v : back)
        EXPECT_NE(static_cast<D23bs_size_rec*>(v.get())->get_code(), 6);
}
