// The script forms of the module's records: what a script value gives a
// record, what a record gives back, and what is refused.

#include "val_fixture.h"

#include "d23bs_values/s_settings.h"
#include "d23bs_values/v_an_rec.h"
#include "d23bs_values/v_coord_rec.h"
#include "d23bs_values/v_digits_rec.h"
#include "d23bs_values/v_fillstyle_rec.h"
#include "d23bs_values/v_font_rec.h"
#include "d23bs_values/v_format_rec.h"
#include "d23bs_values/v_len_rec.h"
#include "d23bs_values/v_mkm_symb_name.h"
#include "d23bs_values/v_prop_rec.h"
#include "d23bs_values/v_styletype_rec.h"

#include "dbm/zor_value.h"
#include "kex/kex_program.h"
#include "kex/kex_symbol.h"
#include "runtime/mes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {
// The value of a script expression.
Kex_symbol_rec value_of(const char* expression)
{
    Kex_symbol_rec cell;
    EXPECT_EQ(kex_evaluate_expression(expression, &cell), 0) << expression;
    return cell;
}

// Without a reason the value is read in the plain script form; d23bs_symbol_context_data selects
// the data form. The result says whether the record accepted the value.
bool read(Zor_value& record, const char* expression, const Dbm_reason* reason = &dbm_read_write_for_kex)
{
    Kex_symbol_rec cell = value_of(expression);
    return record.READ_FROM_SYMBOL(&cell, reason);
}

// Writes the record in its plain script form and gathers the elements of the resulting list as
// numbers.
std::vector<double> reals_of(Zor_value& record)
{
    Kex_symbol_rec cell;
    record.WRITE_TO_SYMBOL(&cell, &dbm_read_write_for_kex);
    std::vector<double> reals;
    element_pointer at = nullptr;
    // kex_group_get_first places the pointer and tells whether there is an element, so an empty
    // list gives an empty vector.
    for (bool more = kex_group_get_first(&cell, &at); more; more = kex_group_next(&at))
        reals.push_back(at->deref()->get_real_value());
    return reals;
}

// Unit settings for the time of a case.
struct Unit_settings : D23bs_settings_interface {
    // Puts this object in force and keeps the settings it replaces. unit_factor belongs to the
    // unit in force, model_factor to the model's unit. A second instance may be made while the
    // first lives, provided it ends first.
    Unit_settings(double current, double model) : previous(d23bs_install_settings(this, "test"))
    {
        unit_factor = current;
        model_factor = model;
    }
    ~Unit_settings() override { d23bs_install_settings(previous, "test"); }
    // The first character records how the text was shown: "=" if it replaced the status line, "+"
    // otherwise.
    void show_status(const char* text, bool replace) override { shown.push_back(std::string(replace ? "=" : "+") + text); }
    D23bs_settings_interface* previous;
    std::vector<std::string> shown;
};

// Collects the messages reported while it lives.
struct Reports {
    // The texts are shared by all instances and outlive them, so a new one first clears what an
    // earlier case left.
    Reports() : previous(mes_set_visualiser(&collect)) { texts().clear(); }
    ~Reports() { mes_set_visualiser(previous); }
    // The visualiser is a plain function without an object, so the messages go to a function-local
    // static and not to a member.
    static std::vector<std::string>& texts()
    {
        static std::vector<std::string> all;
        return all;
    }
    static void collect(Zor_application*, int, int, const char* text, const char* argument)
    {
        // Message and argument are joined with "|". A missing argument becomes empty, since a
        // string can't be built from null.
        texts().push_back(std::string(text) + "|" + (argument != nullptr ? argument : ""));
    }
    message_visualiser previous;
};
}  // namespace

TEST(D23bs_script_forms, AnAngleIsGivenInDegreesAndKeptInRadians)
{
    val_register();
    D23bs_an_rec angle;
    ASSERT_TRUE(read(angle, "90"));
    // 90 degrees is half of pi, compared exactly; writing it back must give exactly 90 again.
    EXPECT_EQ(angle.get_value(), 1.5707963267948966);
    Kex_symbol_rec back;
    angle.WRITE_TO_SYMBOL(&back, &dbm_read_write_for_kex);
    EXPECT_EQ(back.get_real_value(), 90.0);
    EXPECT_FALSE(read(angle, "\"ninety\""));
    // The refused text leaves the earlier angle in place.
    EXPECT_EQ(angle.get_value(), 1.5707963267948966);
}

TEST(D23bs_script_forms, AnglesAndProportionsCompareWithinARelativeToleranceAndLengthsWithinTheLengthTolerance)
{
    // 1.0 + 4e-16 lands two steps of a double above 1.0 and counts as equal, while 1.0 + 1e-15
    // lands five steps above and doesn't. 0.5 and -0.5 show that the sign counts.
    const struct {
        double a, b;
        bool equal;
    } cases[] = {{0.0, 0.0, true}, {1.0, 1.0 + 4e-16, true}, {1.0, 1.0 + 1e-15, false}, {0.5, -0.5, false},
                 {1.0, 1.0 + 1e-9, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + " " + std::to_string(c.b));
        D23bs_an_rec a, b;
        a.set_value(c.a);
        b.set_value(c.b);
        // The cast makes the comparison go through the base class operator, as for values whose
        // class isn't known.
        EXPECT_EQ(static_cast<const Zor_value&>(a) == b, c.equal);
        D23bs_prop_rec p, q;
        p.set_value(c.a);
        q.set_value(c.b);
        EXPECT_EQ(static_cast<const Zor_value&>(p) == q, c.equal);
    }
    // The length's tolerance is absolute: 1e-9 mm apart is the same length.
    D23bs_len_rec l, m;
    l.set_value(1.0);
    // The same difference of 1e-9 kept two angles apart in the table above.
    m.set_value(1.0 + 1e-9);
    EXPECT_TRUE(static_cast<const Zor_value&>(l) == m);
    m.set_value(1.1);
    EXPECT_FALSE(static_cast<const Zor_value&>(l) == m);
}

TEST(D23bs_script_forms, ALengthIsTakenInTheUnitInForceAndItsDataInMillimetres)
{
    val_register();
    Unit_settings inch(d23bs_inch_factor, d23bs_inch_factor);
    D23bs_len_rec length;
    ASSERT_TRUE(read(length, "1"));
    // A script length is divided by the unit factor when read, so 1 inch becomes 25.4 mm; the
    // comparison allows for rounding.
    EXPECT_DOUBLE_EQ(length.get_value(), 25.4);
    Kex_symbol_rec plain, data;
    length.WRITE_TO_SYMBOL(&plain, &dbm_read_write_for_kex);
    length.WRITE_TO_SYMBOL(&data, &d23bs_symbol_context_data);
    // Writing multiplies by the factor again, which gives about 1 inch. The product is formed here
    // just as expected from the record, so it can be compared exactly.
    EXPECT_EQ(plain.get_real_value(), 25.4 * d23bs_inch_factor);
    // The data form ignores the unit in force and gives the millimetres themselves.
    EXPECT_DOUBLE_EQ(data.get_real_value(), 25.4);
    ASSERT_TRUE(read(length, "2", &d23bs_symbol_context_data));
    // Read as data, 2 means 2 mm even though the inch is in force.
    EXPECT_EQ(length.get_value(), 2.0);
    // Outside the journal the plain form shows the model's unit, in the
    // journal the unit in force.
    Unit_settings script_in_inch(d23bs_inch_factor, d23bs_mm_factor);
    length.WRITE_TO_SYMBOL(&plain, &dbm_read_write_for_kex);
    // The model's unit is now the millimetre, so the 2 mm come out as 2.0 although scripts work in
    // inches.
    EXPECT_EQ(plain.get_real_value(), 2.0);
    // The flag is global and must be reset right after the write, or later cases would write their
    // lengths in the journal form as well.
    dbm_writing_journal_value = true;
    length.WRITE_TO_SYMBOL(&plain, &dbm_read_write_for_kex);
    dbm_writing_journal_value = false;
    EXPECT_EQ(plain.get_real_value(), 2.0 * d23bs_inch_factor);
}

TEST(D23bs_script_forms, ACoordinateTakesOneToThreeNumbers)
{
    val_register();
    // Missing y and z become 0. A third element of the wrong kind also counts as 0 and the list is
    // taken, but a wrong second element refuses it. The nines are the start values, which a
    // refused list leaves in all three places.
    const struct {
        const char* value;
        bool taken;
        std::vector<double> xyz;
    } cases[] = {
        {"{3, 4}", true, {3, 4, 0}},       {"{3}", true, {3, 0, 0}},       {"{1, 2, \"a\"}", true, {1, 2, 0}},
        {"{1.5, -2, 7}", true, {1.5, -2, 7}}, {"{1, \"a\", 3}", false, {9, 9, 9}}, {"{1, 2, 3, 4}", false, {9, 9, 9}},
        {"{}", false, {9, 9, 9}},           {"5", false, {9, 9, 9}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // The start value is different from 0, so coordinates filled in by the reader can be told
        // from those left alone.
        D23bs_coord_rec coord(9, 9, 9);
        EXPECT_EQ(read(coord, c.value), c.taken);
        EXPECT_EQ(reals_of(coord), c.xyz);
    }
    D23bs_coord_rec coord(1.5, -2, 7);
    // The text holds x and y, each filled up with blanks; the z of 7 doesn't appear in it.
    EXPECT_EQ(coord.norm_text(), "1.5           -2          ");
}

TEST(D23bs_script_forms, TheDigitsNumberPacksTheZerosAndRefusesPlacesTheRecordCannotHold)
{
    val_register();
    D23bs_digits_rec digits;
    // The steps share one record, so their order matters: a refused one shows the state left by
    // the step before. The number is the places plus 10 if trailing zeros are on: 13 is 3 places
    // with zeros. The 2 after it finds the zeros still on and comes back as 12. 25 is the highest
    // packed number, 15 places with zeros; 26 would be 16 places. 127 stands for itself, and the
    // real 3.0 is not taken as an integer.
    const struct {
        const char* value;
        bool taken;
        int places;
        bool zeros;
        int number;
    } steps[] = {
        {"13", true, 3, true, 13},  {"2", true, 2, true, 12},    {"127", true, 127, true, 127},
        {"25", true, 15, true, 25}, {"200", false, 15, true, 25}, {"137", false, 15, true, 25},
        {"26", false, 15, true, 25}, {"-1", false, 15, true, 25}, {"3.0", false, 15, true, 25},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.value);
        EXPECT_EQ(read(digits, s.value), s.taken);
        EXPECT_EQ(digits.get_digits(), s.places);
        EXPECT_EQ(digits.get_zeros(), s.zeros);
        Kex_symbol_rec back;
        digits.WRITE_TO_SYMBOL(&back, &dbm_read_write_for_kex);
        EXPECT_EQ(back.get_integer_value(), s.number);
    }
}

TEST(D23bs_script_forms, AFillStyleIsItsHatchNameAndHiddenFlag)
{
    val_register();
    // A new record has hatch 1 and is not hidden. The list is stored as it is read, so a refused
    // one can still leave traces: {"hatch_cross"} lacks its flag but has set hatch 2, and
    // {"hatch_no", true, 1} has set both fields before its surplus element refuses it.
    const struct {
        const char* value;
        bool taken;
        int hatch;
        bool hidden;
    } cases[] = {
        {"{\"hatch_cross\", true}", true, 2, true},  {"{\"hatch_cross\"}", false, 2, false},
        {"{\"dotted\", true}", false, 1, false},     {"{\"hatch_no\", true, 1}", false, 0, true},
        {"{\"hatch_no\", 1}", false, 0, false},      {"\"hatch_no\"", false, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        D23bs_fillstyle_rec fill;
        EXPECT_EQ(read(fill, c.value), c.taken);
        EXPECT_EQ(fill.get_hatch(), c.hatch);
        EXPECT_EQ(fill.get_hidden(), c.hidden);
    }
    // A number without a hatch kind gets a name of its own instead of a null pointer.
    EXPECT_STREQ(D23bs_fillstyle_rec::hatch_name(3), "hatch_undefined");
}

TEST(D23bs_script_forms, AFontNumberCountsInTheDataFormOnlyAndAnUnknownFontIsReportedAndKept)
{
    val_register();
    D23bs_font_rec font;
    EXPECT_EQ(std::string(font.data.content()), "Helvetica");
    EXPECT_EQ(std::string(D23bs_format_rec().data.content()), "postscript");
    Reports reports;
    // In the data form the number 4 is looked up as a font; 5 finds none, and in the plain form
    // even 4 is refused.
    ASSERT_TRUE(read(font, "4", &d23bs_symbol_context_data));
    EXPECT_EQ(std::string(font.data.content()), "cyrillic_helvetica");
    EXPECT_FALSE(read(font, "5", &d23bs_symbol_context_data));
    EXPECT_FALSE(read(font, "4"));
    EXPECT_EQ(std::string(font.data.content()), "cyrillic_helvetica");
    // Earlier messages are dropped, so that the count below covers the unknown font alone.
    reports.texts().clear();
    ASSERT_TRUE(read(font, "\"nofont\""));
    // An unknown name is accepted and stored as given. The message speaks of Helvetica, but the
    // record is not changed to it.
    EXPECT_EQ(std::string(font.data.content()), "nofont");
    ASSERT_EQ(reports.texts().size(), 1u);
    EXPECT_EQ(reports.texts()[0], "Font  nofont  not found. Helvetica used|nofont");
}

TEST(D23bs_script_forms, AFileNameIsAPathOrAPathWithAMode)
{
    val_register();
    D23bs_mkm_symb_name name;
    ASSERT_TRUE(read(name, "\"/d/e/a.mod\""));
    Kex_symbol_rec back;
    name.WRITE_TO_SYMBOL(&back, &dbm_read_write_for_kex);
    // Without a mode the name comes back as a plain text, not as a list.
    EXPECT_STREQ(kex_get_string_readonly(&back), "/d/e/a.mod");
    ASSERT_TRUE(read(name, "{\"/d/a.mod\", \"append\"}"));
    // The mode word is held in its short form, "a" for "append", and then makes the written form a
    // list of path and mode.
    EXPECT_EQ(std::string(name.file.reason.content()), "a");
    name.WRITE_TO_SYMBOL(&back, &dbm_read_write_for_kex);
    EXPECT_EQ(kex_group_length(&back), 2);
    ASSERT_TRUE(read(name, "{\"/d/a.mod\", \"read\"}"));
    name.WRITE_TO_SYMBOL(&back, &dbm_read_write_for_kex);
    // With "read" as the mode, the path is again written without a list, so this mode doesn't come
    // back to the script.
    EXPECT_STREQ(kex_get_string_readonly(&back), "/d/a.mod");
    EXPECT_FALSE(read(name, "{\"/d/a.mod\", \"read\", 1}"));
    EXPECT_FALSE(read(name, "3"));
    // One type can have several texts, as "udv" and "USER VALUES" both give 445. An empty text has
    // a number of its own, 460, while an unknown one gives 0.
    const struct {
        const char* text;
        int32_t number;
    } types[] = {{"udv", 445}, {"ICUDT", 446}, {"USER VALUES", 445}, {"", 460}, {"none", 0}};
    for (const auto& t : types)
        EXPECT_EQ(D23bs_mkm_symb_name::item_type_of_text(t.text), t.number) << t.text;
    EXPECT_EQ(D23bs_mkm_symb_name::file_kind_node(0), nullptr);
}

TEST(D23bs_script_forms, ALineStyleListGivesStyleThicknessDashesAndSecondStyle)
{
    val_register();
    // Integer thicknesses 2 and 3 are codes for 0.25 and 0.5; 4 and the real 2.0 are taken as the
    // thickness itself. An unknown style name becomes style 1 and is still accepted. Style 7 gets
    // a dashed second style of thickness 0.5 if none is given or, as with 5, the third element is
    // no list. A fourth element refuses the list after the rest has been stored.
    const struct {
        const char* value;
        bool taken;
        int style;
        double thickness;
        int second_style;  // 0: none
        double second_thickness;
    } cases[] = {
        {"{\"dashed\", 2}", true, 2, 0.25, 0, 0},
        {"{\"dashed\", 3}", true, 2, 0.5, 0, 0},
        {"{\"dashed\", 4}", true, 2, 4.0, 0, 0},
        {"{\"dashed\", 2.0}", true, 2, 2.0, 0, 0},
        {"{\"dashed\", \"thick\"}", true, 2, 0.5, 0, 0},
        {"{\"dashed\"}", false, 2, 0.5, 0, 0},
        {"{\"no such style\", 0.7}", true, 1, 0.7, 0, 0},
        {"{3, 0.7}", false, 1, 0.5, 0, 0},
        {"{\"solid_invisiblepart_dashed\", 0.7}", true, 7, 0.7, 2, 0.5},
        {"{\"solid_invisiblepart_dashed\", 0.7, {\"dotted\", 0.25}}", true, 7, 0.7, 5, 0.25},
        {"{\"solid_invisiblepart_dashed\", 0.7, {\"dotted\", 0.25}, 1}", false, 7, 0.7, 5, 0.25},
        {"{\"solid_invisiblepart_dashed\", 0.7, 5}", true, 7, 0.7, 2, 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        D23bs_styletype_rec line;
        // The odd thickness 9 shows that the reader resets it: even the refused lists end with 0.5
        // or their own value and never with 9.
        line.set_thickness(9);
        EXPECT_EQ(read(line, c.value), c.taken);
        EXPECT_EQ(line.get_style(), c.style);
        EXPECT_EQ(line.get_thickness(), c.thickness);
        const D23bs_styletype_rec* second = line.get_second_style();
        // Compares whether there is a second style at all before the pointer is used; 0 in the
        // table means none.
        ASSERT_EQ(second != nullptr, c.second_style != 0);
        if (second != nullptr) {
            EXPECT_EQ(second->get_style(), c.second_style);
            EXPECT_EQ(second->get_thickness(), c.second_thickness);
        }
    }
}

TEST(D23bs_script_forms, UserDashListsAreRegisteredOnceAndComeBackInTheListForm)
{
    val_register();
    D23bs_styletype_rec line;
    ASSERT_TRUE(read(line, "{\"userdef\", 0.35, {4, 2, 2, 2}}"));
    EXPECT_GE(line.get_style(), D23bs_styletype_rec::first_user_style);
    D23bs_styletype_rec same;
    ASSERT_TRUE(read(same, "{\"dashed\", 0.5, {4, 2, 2, 2}}"));
    // The dash list alone decides the number: another name and thickness with the same dashes give
    // the style registered before.
    EXPECT_EQ(same.get_style(), line.get_style());
    // The extra parentheses keep the commas of the braced list from being taken as separators of
    // macro arguments.
    EXPECT_EQ(line.get_dash_list(), (std::vector<uint16_t>{4, 2, 2, 2}));
    const char* name = nullptr;
    bool userdef = false;
    std::vector<uint16_t> dashes;
    // Outputs that aren't wanted are passed as null, here the thickness and the second style.
    line.query(&name, nullptr, &userdef, &dashes, nullptr);
    EXPECT_STREQ(name, "userdef");
    EXPECT_TRUE(userdef);
    EXPECT_EQ(dashes.size(), 4u);
    Kex_symbol_rec back;
    line.WRITE_TO_SYMBOL(&back, &dbm_read_write_for_kex);
    // The list has the three elements it was given as, and reading it again must find the
    // registered style and not add a new one.
    EXPECT_EQ(kex_group_length(&back), 3);
    D23bs_styletype_rec again;
    ASSERT_TRUE(again.READ_FROM_SYMBOL(&back, &dbm_read_write_for_kex));
    EXPECT_EQ(again.get_style(), line.get_style());
    // A dash value of 0 is registered as 0.001 and shown as 0.
    D23bs_styletype_rec zero;
    ASSERT_TRUE(read(zero, "{\"userdef\", 0.35, {0, 3}}"));
    EXPECT_EQ(zero.get_dash_list(), (std::vector<uint16_t>{0, 3}));
    // A list that is no dash list leaves the style.
    EXPECT_TRUE(read(zero, "{\"dotted\", 0.35, {1, \"a\"}}"));
    EXPECT_EQ(zero.get_style(), 5);
    // A new line style has no dashes, which is shown by an empty list and not by an error.
    EXPECT_TRUE(D23bs_styletype_rec().get_dash_list().empty());
}

TEST(D23bs_script_forms, ADashLineGivesItsRunsStartingWithADrawnOne)
{
    // Runs alternate between drawn and blank, so "----  --  " is 4 drawn, 2 blank, 2 drawn, 2
    // blank. A line that starts with blanks gets a drawn run of 0 first, which keeps the
    // alternation. Any foreign character, like the x, makes the whole result empty, but a carriage
    // return at the end is ignored.
    const struct {
        const char* line;
        std::vector<uint16_t> runs;
    } cases[] = {
        {"----  --  ", {4, 2, 2, 2}}, {"  --", {0, 2, 2}}, {"-", {1}}, {"", {}}, {"-- x", {}}, {"--  \r", {2, 2}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(d23bs_parse_dash_line(c.line), c.runs) << '"' << c.line << '"';
}

TEST(D23bs_script_forms, TheNumbersOnTheStatusLineFollowTheDigitsSetting)
{
    Unit_settings settings(d23bs_mm_factor, d23bs_mm_factor);
    settings.digits = 2;
    D23bs_an_rec angle;
    // atan(1) is a quarter of pi, which shows as 45 degrees; with zeros off, the two places leave
    // no ".00".
    angle.set_value(std::atan(1.0));
    angle.show_value(true);
    // With 127 digits nothing is shown, so this second call adds no entry to the list checked at
    // the end.
    settings.digits = 127;
    angle.show_value(true);
    settings.digits = 3;
    settings.zeros = true;
    D23bs_len_rec length;
    length.set_value(2.5);
    length.show_value(false, "L: ");
    // Two entries for three calls: the angle replaced the status line, and the length was added
    // with its own label, three places and trailing zeros.
    EXPECT_EQ(settings.shown, (std::vector<std::string>{"=a = 45", "+L: 2.500"}));
}
