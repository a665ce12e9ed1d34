// The paper size record (its codes, names, attributes, script list and
// comparison) and the plot option records, which live in memory only.

#include "val_fixture.h"

#include "d23bs_values/v_plot_opt.h"
#include "d23bs_values/v_size_rec.h"

#include "dbm/zor_value.h"
#include "kex/kex_program.h"
#include "kex/kex_symbol.h"
#include "runtime/mes_print.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// The evaluator returns 0 on success. A failure marks the test but still returns the cell, so the
// caller carries on.
Kex_symbol_rec value_of(const char* expression)
{
    Kex_symbol_rec cell;
    EXPECT_EQ(kex_evaluate_expression(expression, &cell), 0) << expression;
    return cell;
}

// A true result from val_set_attribute doesn't mean that the value was taken: the cases below that
// give a refused value pass this check too. The record itself has to be looked at afterwards.
void set(Zor_value& record, const char* attribute, const char* expression)
{
    Kex_symbol_rec cell = value_of(expression);
    EXPECT_TRUE(val_set_attribute(&record, attribute, &cell)) << attribute;
}

// "code width x height" of a record.
std::string size_of(const D23bs_size_rec& s)
{
    char text[80];
    // %g drops trailing zeros, so 210.0 appears as 210 in the expected texts.
    std::snprintf(text, sizeof text, "%d %g x %g", s.get_code(), s.get_width(), s.get_height());
    return text;
}

std::string text_attribute(Zor_value& record, const char* attribute)
{
    Kex_symbol_rec result;
    EXPECT_TRUE(val_get_attribute(&record, attribute, &result));
    const char* text = nullptr;
    // A value that is no text gives a visible marker, as building a string from a null pointer is
    // undefined.
    return kex_read_string(result.deref(), &text) ? text : "(no text)";
}

bool flag_attribute(Zor_value& record, const char* attribute)
{
    Kex_symbol_rec result;
    bool flag = false;
    // The boolean is read only after the attribute was obtained; if either step fails, flag stays
    // false.
    EXPECT_TRUE(val_get_attribute(&record, attribute, &result) && kex_read_boolean(result.deref(), &flag));
    return flag;
}
}  // namespace

TEST(D23bs_paper_size, EveryCodeHasItsSheetItsNameAndTheNameGivesTheCodeBack)
{
    // In these rows the tens of the code give system and orientation and the last digit the sheet:
    // 0 and 10 are DIN upright and lying, 20 and 30 ANSI 8.5x11, 40 and 50 ANSI 9x12. So 42 is the
    // upright C sheet of 9x12 and 51 the lying B sheet. Sizes are in millimetres: 8.5 x 11 inches
    // is 215.9 x 279.4.
    const struct {
        int code;
        const char* name;
        double width, height;
        bool portrait;
    } sheets[] = {
        {0, "din_a0_portrait", 841, 1189, true},       {5, "din_a5_portrait", 148, 210, true},
        {4, "din_a4_portrait", 210, 297, true},        {14, "din_a4", 297, 210, false},
        {13, "din_a3", 420, 297, false},               {20, "ansi_a_8.5x11_portrait", 215.9, 279.4, true},
        {34, "ansi_e_8.5x11", 1117.6, 863.6, false},   {42, "ansi_c_9x12_portrait", 457.2, 609.6, true},
        {51, "ansi_b_9x12", 457.2, 304.8, false},      {44, "ansi_e_9x12_portrait", 914.4, 1219.2, true},
    };
    for (const auto& s : sheets) {
        SCOPED_TRACE(s.name);
        D23bs_size_rec size;
        size.set_code(static_cast<int8_t>(s.code));
        EXPECT_EQ(size.name(), s.name);
        EXPECT_DOUBLE_EQ(size.get_width(), s.width);
        EXPECT_DOUBLE_EQ(size.get_height(), s.height);
        EXPECT_EQ(size.decode().portrait, s.portrait);
        // A second, new record is used, so the code compared can come only from the name and not
        // from set_code above.
        D23bs_size_rec named;
        named.set_from_name(s.name);
        EXPECT_EQ(named.get_code(), s.code);
    }
    // Codes outside the table have no sheet; every negative one is free.
    D23bs_size_rec size;
    // 6, 16 and 25 follow directly after the last sheet of their tens. The code is kept as given,
    // while both dimensions read 0.
    for (int code : {6, 16, 25, 127}) {
        size.set_code(static_cast<int8_t>(code));
        EXPECT_EQ(size_of(size), std::to_string(code) + " 0 x 0");
    }
    // This record last held 127 and showed 0 x 0. A negative code shows the free fields, which
    // still hold the A4 sheet that a new record starts with.
    size.set_code(-7);
    EXPECT_EQ(size_of(size), "-7 210 x 297");
    EXPECT_EQ(size.name(), "size_free");
}

TEST(D23bs_paper_size, SystemNamesAndOtherNamesGiveTheirCodes)
{
    // A name without an orientation means the lying sheet, so din_a2 is 12. A system alone gives a
    // sheet of that system: din_a is 14, ansi_8.5x11 is 30 and ansi_9x12 is 50. ansi_c lacks its
    // series and is unknown. Unknown names give 127, which keeps them apart from size_free with
    // -1.
    const struct {
        const char* name;
        int code;
    } names[] = {
        {"din_a", 14},       {"din_a2", 12},        {"din_a9_portrait", 127}, {"din", 127},
        {"ansi_8.5x11", 30}, {"ansi_9x12", 50},     {"ansi_d_9x12", 53},      {"ansi_c", 127},
        {"ansi_z_9x12", 127}, {"size_free", -1},    {"letter", 127},          {"", 127},
    };
    for (const auto& n : names) {
        SCOPED_TRACE(n.name);
        D23bs_size_rec size;
        size.set_from_name(n.name);
        EXPECT_EQ(size.get_code(), n.code);
    }
}

TEST(D23bs_paper_size, TheAttributesReadTheSizeAndTurnOrFreeIt)
{
    val_register();
    D23bs_size_rec a4;
    // System, size character and orientation are the three parts of the code: 4 is din_a, "4" and
    // upright.
    EXPECT_EQ(text_attribute(a4, "system"), "din_a");
    EXPECT_EQ(text_attribute(a4, "size"), "4");
    EXPECT_TRUE(flag_attribute(a4, "portrait"));
    EXPECT_EQ(size_of(a4), "4 210 x 297");

    set(a4, "portrait", "false");
    // Turning the sheet moves the code by ten, from 4 to 14, and swaps the dimensions.
    EXPECT_EQ(size_of(a4), "14 297 x 210");
    set(a4, "portrait", "false");
    // Giving the same orientation again changes nothing: the attribute sets the orientation and
    // doesn't toggle it.
    EXPECT_EQ(size_of(a4), "14 297 x 210");
    set(a4, "portrait", "1");  // not a boolean
    EXPECT_EQ(size_of(a4), "14 297 x 210");
    set(a4, "portrait", "true");
    EXPECT_EQ(size_of(a4), "4 210 x 297");

    set(a4, "width", "300");
    // Setting one dimension frees the size. The A4 height is not carried over; it reads 0 until it
    // is set itself.
    EXPECT_EQ(size_of(a4), "-1 300 x 0");
    set(a4, "height", "200");
    EXPECT_EQ(size_of(a4), "-1 300 x 200");
    EXPECT_EQ(text_attribute(a4, "system"), "size_free");
    set(a4, "portrait", "true");  // a free size does not turn
    EXPECT_EQ(size_of(a4), "-1 300 x 200");
    set(a4, "size", "\"3\"");  // nor takes a size character
    EXPECT_EQ(size_of(a4), "-1 300 x 200");

    D23bs_size_rec ansi;
    set(ansi, "system", "\"ansi_8.5x11\"");
    EXPECT_EQ(size_of(ansi), "30 279.4 x 215.9");
    set(ansi, "size", "\"c\"");
    // A size character picks the sheet within the current system and gives the upright code: from
    // the lying 30, "c" leads to 22 and not to 32. Upper case works alike, so "E" gives 24.
    EXPECT_EQ(ansi.get_code(), 22);
    set(ansi, "size", "\"E\"");
    EXPECT_EQ(ansi.get_code(), 24);
    set(ansi, "size", "42");  // not a text
    EXPECT_EQ(ansi.get_code(), 24);
    set(ansi, "size", "\"x\"");
    // A text that names no sheet makes the size free, whereas the number before it left the code
    // as it was.
    EXPECT_EQ(ansi.get_code(), -1);
}

TEST(D23bs_paper_size, TheScriptListGivesAStandardNameItsSheetAndAFreeNameItsNumbers)
{
    // A refused list may still have changed the record: once size_free has been read, the code is
    // -1 even if the numbers after it fail, and the dimensions stay at 210 x 297. Without a name
    // in first place, or without a list, the record stays A4. A standard name ignores the numbers
    // after it, so {"din_a3", 1, 2} is 420 x 297.
    const struct {
        const char* list;
        bool read;
        const char* size;
    } lists[] = {
        {"{\"size_free\", 100, 50}", true, "-1 100 x 50"},
        {"{\"size_free\", {100, 50}}", true, "-1 100 x 50"},
        {"{\"size_free\"}", false, "-1 210 x 297"},
        {"{\"size_free\", 100}", false, "-1 210 x 297"},
        {"{\"size_free\", 100, 50, 1}", false, "-1 210 x 297"},
        {"{\"size_free\", {100, \"x\"}}", false, "-1 210 x 297"},
        {"{\"din_a3\", 1, 2}", true, "13 420 x 297"},
        {"{\"ansi_b_9x12_portrait\"}", true, "41 304.8 x 457.2"},
        {"{1, 2}", false, "4 210 x 297"},
        {"\"din_a3\"", false, "4 210 x 297"},
    };
    for (const auto& l : lists) {
        SCOPED_TRACE(l.list);
        D23bs_size_rec size;
        Kex_symbol_rec cell = value_of(l.list);
        EXPECT_EQ(bool(size.READ_FROM_SYMBOL(&cell, &dbm_read_write_for_kex)), l.read);
        EXPECT_EQ(size_of(size), l.size);
    }
    // A standard size keeps its sheet as its free fields.
    D23bs_size_rec a3;
    Kex_symbol_rec cell = value_of("{\"din_a3\", 1, 2}");
    a3.READ_FROM_SYMBOL(&cell, &dbm_read_write_for_kex);
    // The fields hold the A3 sheet and not the 1 and 2 from the list.
    EXPECT_EQ(a3.free_width, 420.0);
    EXPECT_EQ(a3.free_height, 297.0);

    Kex_symbol_rec written;
    a3.WRITE_TO_SYMBOL(&written, &dbm_read_write_for_kex);
    D23bs_size_rec back;
    EXPECT_TRUE(back.READ_FROM_SYMBOL(&written, &dbm_read_write_for_kex));
    EXPECT_EQ(size_of(back), "13 420 x 297");
    // The written form has three elements for a standard size as well, the same count as a free
    // size given flat.
    EXPECT_EQ(kex_group_length(&written), 3);
}

TEST(D23bs_paper_size, FreeSizesAreEqualOnlyWithBothDimensionsAndNeverEqualAStandardOne)
{
    D23bs_size_rec a4, other_a4, free_a, free_b;
    // set_free_width changes the field alone and leaves the code at 4, whereas set_width below
    // also makes the size free.
    other_a4.set_free_width(1.0);  // not part of a standard size
    free_a.set_width(100.0);
    free_a.set_height(50.0);
    free_b.set_width(100.0);
    free_b.set_height(50.0);
    EXPECT_TRUE(a4 == other_a4);
    EXPECT_TRUE(free_a == free_b);
    // The dimensions are compared without a tolerance that would cover a millionth of a
    // millimetre.
    free_b.set_free_height(50.000001);
    EXPECT_FALSE(free_a == free_b);
    EXPECT_FALSE(a4 == free_a);
    EXPECT_FALSE(free_a == a4);
    // The free fields of an A4 record hold the A4 sheet: a free size of it
    // is still another size.
    D23bs_size_rec free_a4;
    // set_code(-1) leaves the free fields at 210 x 297, so the two records show the same
    // dimensions and differ in the code alone.
    free_a4.set_code(-1);
    EXPECT_FALSE(a4 == free_a4);
}

TEST(D23bs_plot_options, TheOptionTextIsTheOnlyAttributeAndNeitherRecordHasAScriptOrFileForm)
{
    val_register();
    D23bs_plot_opt options;
    D23bs_plot_NT_DC context;
    // "xyz" is the text that a new option record starts with.
    EXPECT_EQ(text_attribute(options, "data"), "xyz");
    set(options, "data", "\"abc\"");
    EXPECT_EQ(text_attribute(options, "data"), "abc");
    set(options, "data", "3");
    // A number is not taken as the option text; the text set before remains.
    EXPECT_EQ(text_attribute(options, "data"), "abc");

    Kex_symbol_rec whole = value_of("\"abc\"");
    EXPECT_FALSE(options.READ_FROM_SYMBOL(&whole, &dbm_read_write_for_kex));
    EXPECT_FALSE(context.READ_FROM_SYMBOL(&whole, &dbm_read_write_for_kex));

    D23bs_plot_opt copy;
    copy.COPY(&options, 0);
    EXPECT_EQ(std::string(copy.data.content()), "abc");

    Mes_print_capture out;
    bool written = true;
    // Writing gives no bytes and reading fails even on an empty record. Each of the four calls
    // prints its own line, checked together below.
    EXPECT_EQ(val_record(&options, false, &written), "");
    EXPECT_FALSE(val_read(&options, "", false));
    EXPECT_EQ(val_record(&context, false, &written), "");
    EXPECT_FALSE(val_read(&context, "", false));
    const std::string printed = out.take();
    for (const char* line : {"D23bs_plot_opt write_to_file method not yet implemented",
                             "D23bs_plot_opt read_from_file method not yet implemented",
                             "D23bs_plot_NT_DC write_to_file method not yet implemented",
                             "D23bs_plot_NT_DC read_from_file method not yet implemented"})
        EXPECT_NE(printed.find(line), std::string::npos) << line << " in " << printed;
    // Neither the refused script value nor the failed file read has touched the text.
    EXPECT_EQ(std::string(options.data.content()), "abc");
}
