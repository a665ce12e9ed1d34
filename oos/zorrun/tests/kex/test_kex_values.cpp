// Value cells and groups through the C++ interface, the text readers and
// the line sinks.

#include "kex/kex.h"
#include "evaluation/kex_ops.h"
#include "evaluation/kex_packed.h"
#include "evaluation/kex_run.h"
#include "parsing/kex_parser.h"
#include "lexing/kex_lexer.h"
#include "runtime/mes_print.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Each reader reports by its return value whether the cell holds its kind. The kinds are not
// converted into each other, with one exception: an integer cell can be read as a real, while a
// real cell is refused as an integer even where its value would fit.
TEST(KexValues, ReadersAcceptOnlyTheirKind)
{
    // The cell named invalid is left as constructed; the checks at the end rely on a new cell
    // having the type symbol_invalid.
    Kex_symbol_rec i, r, s, b, invalid;
    kex_return_integer(&i, 7);
    kex_return_real(&r, 2.5);
    kex_return_string(&s, "text");
    kex_return_boolean(&b, 1);
    int iv = 0;
    double rv = 0;
    unsigned char bv = 0;
    const char* sv = nullptr;
    EXPECT_TRUE(kex_read_integer(&i, &iv));
    EXPECT_EQ(iv, 7);
    EXPECT_FALSE(kex_read_integer(&r, &iv));
    EXPECT_FALSE(kex_read_integer(&b, &iv));
    EXPECT_TRUE(kex_read_real(&i, &rv)); // an integer reads as a real
    EXPECT_EQ(rv, 7.0);
    EXPECT_TRUE(kex_read_real(&r, &rv));
    EXPECT_EQ(rv, 2.5);
    EXPECT_FALSE(kex_read_real(&s, &rv));
    EXPECT_EQ(rv, 2.5); // untouched
    EXPECT_TRUE(kex_read_boolean(&b, &bv));
    EXPECT_EQ(bv, 1);
    EXPECT_FALSE(kex_read_boolean(&i, &bv));
    EXPECT_TRUE(kex_read_string(&s, &sv));
    EXPECT_STREQ(sv, "text");
    Zor_dynstring copy;
    EXPECT_TRUE(kex_read_string(&s, &copy));
    EXPECT_EQ(copy, "text");
    EXPECT_FALSE(kex_read_string(&invalid, &sv));
    // Two ways to ask a cell that is no string: kex_get_string_readonly answers null, so a caller
    // can tell the difference, while get_string_value answers an empty text that can be used
    // without a null check.
    EXPECT_EQ(kex_get_string_readonly(&i), nullptr);
    EXPECT_STREQ(i.get_string_value(), "");
    EXPECT_EQ(kex_virtual_symbol_rec::type(&invalid), symbol_invalid);
    EXPECT_EQ(kex_virtual_symbol_rec::type(nullptr), 0);
}

TEST(KexValues, CopiesAreIndependentValues)
{
    Kex_symbol_rec group;
    kex_init_group_return(&group);
    Kex_symbol_rec one;
    kex_return_integer(&one, 1);
    kex_store_group_symbol(&group, &one);
    // From here on the two cells must part: appending to the copy makes it two elements long and
    // leaves the original at one.
    Kex_symbol_rec copy(group);
    kex_store_group_symbol(&copy, &one);
    EXPECT_EQ(kex_group_length(&group), 1);
    EXPECT_EQ(kex_group_length(&copy), 2);
    // A group appended to itself holds its old self.
    kex_store_group_symbol(&group, &group);
    // The group is now { 1, { 1 } }: its length grows by one, not by the number of elements
    // appended. Its first element is still the integer 1, which the assignment from inside the
    // group below depends on.
    EXPECT_EQ(kex_group_length(&group), 2);

    Kex_symbol_rec a;
    kex_return_string(&a, "shared");
    Kex_symbol_rec b;
    b = a;
    // Giving the source cell a new string must not reach the cell assigned from it earlier,
    // whether or not the two held the same memory until then.
    kex_return_string(&a, "changed");
    EXPECT_STREQ(b.get_string_value(), "shared");
    // A cell assigned from inside itself keeps the value alive.
    element_pointer at = nullptr;
    ASSERT_TRUE(kex_group_get_first(&group, &at));
    group = *at;
    EXPECT_EQ(group.get_integer_value(), 1);
}

TEST(KexValues, GroupCursorsReportTheLastElement)
{
    Kex_symbol_rec group;
    // A cell that is no group is told apart from an empty one: it cannot be opened for reading and
    // its length is -1, whereas an empty group merely has no first element.
    EXPECT_FALSE(kex_init_group_read(&group));
    EXPECT_EQ(kex_group_length(&group), -1);
    kex_init_group_return(&group);
    element_pointer at = nullptr;
    EXPECT_FALSE(kex_group_get_first(&group, &at));
    EXPECT_EQ(at, nullptr);
    EXPECT_TRUE(kex_last_element(at)); // a null cursor counts as the last
    for (int v : {10, 20, 30}) {
        Kex_symbol_rec cell;
        kex_return_integer(&cell, v);
        kex_store_group_symbol(&group, &cell);
    }
    std::string seen;
    ASSERT_TRUE(kex_group_get_first(&group, &at));
    // The cursor already stands on the first element when the loop starts, so the body comes
    // before the step. kex_group_next returns false after the last element and sets the cursor to
    // null.
    do {
        // kex_last_element is asked before the cursor moves on, so the separator can be chosen
        // while the element is written: a comma after 10 and 20, a full stop after 30.
        seen += std::to_string(at->get_integer_value()) + (kex_last_element(at) ? "." : ",");
    } while (kex_group_next(&at));
    EXPECT_EQ(seen, "10,20,30.");
    EXPECT_EQ(at, nullptr);
    EXPECT_FALSE(kex_group_next(&at));
}

// Counts the calls of destroy_int. It is shared at file level because the destroy function
// receives nothing but the element, so a test must set it to zero before counting.
int destroyed = 0;
void destroy_int(void* element)
{
    ++destroyed;
    delete static_cast<int*>(element);
}
// Cells refer to the type by its address, which the test compares, so the object has to outlive
// the cells that use it.
Kex_object_type owned_type("TestOwned", destroy_int);

TEST(KexValues, OwnedObjectsDieWithTheirLastCell)
{
    destroyed = 0;
    {
        Kex_symbol_rec a;
        // The argument 1 hands the new int over to the cells: the last one to let go calls
        // destroy_int. The overload without it, used at the end of this test, leaves the element
        // with the caller.
        kex_return_object(&a, 1, &owned_type, new int(5));
        Kex_symbol_rec b(a);
        Kex_symbol_rec group;
        kex_init_group_return(&group);
        kex_store_group_symbol(&group, &a);
        // The copy b and the group's element still hold the 5, so giving up the first holder
        // destroys nothing.
        a.set_invalid();
        EXPECT_EQ(destroyed, 0);
        void* element = nullptr;
        Kex_object_type* type = nullptr;
        ASSERT_TRUE(kex_read_object_and_type(&b, &element, &type));
        EXPECT_EQ(*static_cast<int*>(element), 5);
        EXPECT_EQ(type, &owned_type);
        // Assigned into an empty cell and over a number, a copy counts too;
        // assigned over, a holder lets go.
        Kex_symbol_rec d, e;
        d = b;
        e.set_real(1.5);
        e = d;
        Kex_symbol_rec other;
        kex_return_object(&other, 1, &owned_type, new int(6));
        // d lets go of the 5, which b, e and the group still hold, and becomes a second holder of
        // the 6.
        d = other;
        other.set_invalid();
        // d was the last holder of the 6 once other had been made invalid, so overwriting it with
        // a number destroys that element and the count becomes 1.
        d.set_integer(3);
        EXPECT_EQ(destroyed, 1);
        // e is assigned a temporary that holds the same object as e itself. The holders must
        // balance out again: a lost count would destroy the 5 too early, an extra one would keep
        // it from being destroyed at the end of the block.
        e = Kex_symbol_rec(b);
        EXPECT_EQ(destroyed, 1);
    }
    // The end of the block released b, e and the group, so the 5 has gone as well: two objects,
    // two calls.
    EXPECT_EQ(destroyed, 2);
    // Elements that are not owned are never destroyed.
    int kept = 3;
    {
        Kex_symbol_rec c;
        // kept is a local variable, so deleting it would be undefined behaviour; the cell and its
        // copy may just point to it.
        kex_return_object(&c, &owned_type, &kept);
        Kex_symbol_rec copy(c);
        EXPECT_EQ(kex_get_object(&copy), &kept);
    }
    EXPECT_EQ(destroyed, 2);
}

TEST(KexValues, StaticStringsKeepTheCallersText)
{
    static const char text[] = "static text";
    Kex_symbol_rec cell;
    kex_return_static_string(&cell, text);
    // This compares addresses, not characters: the cell must give back the caller's own array,
    // which therefore has to live as long as the cell uses it.
    EXPECT_EQ(cell.get_string_value(), text);
    kex_return_static_string(&cell, nullptr);
    EXPECT_STREQ(cell.get_string_value(), "");
    char* memory = static_cast<char*>(kex_mynew(16));
    std::strcpy(memory, "from mynew");
    kex_return_static_string(&cell, memory);
    EXPECT_STREQ(cell.get_string_value(), "from mynew");
}

TEST(KexValues, LiteralTextReadsBackToTheValue)
{
    Kex_program_area area;
    const char* literals[] = {"{ 1, 2.5, \"a\\\"b@@c\\n\", { true, false }, 0.1, 3.0, -7 }", "\"tab\\011\"", "1e+300"};
    for (const char* text : literals) {
        Kex_symbol_rec value;
        ASSERT_EQ(area.kex_evaluate_expression(text, &value), 0) << text;
        Kex_dyn_textline line;
        // The value must be written in its literal form, with strings quoted and escaped, because
        // the text is evaluated as an expression next.
        line.print_symbol_and_flush(&value, 0, 0, 0, 1);
        Kex_symbol_rec again;
        ASSERT_EQ(area.kex_evaluate_expression(line.read(), &again), 0) << line.read();
        Kex_symbol_rec same;
        // The language's own = decides whether the values agree. The parentheses keep each side
        // whole, whatever the literal begins with.
        std::string check = std::string("(") + line.read() + ") = (" + text + ")";
        ASSERT_EQ(area.kex_evaluate_expression(check.c_str(), &same), 0);
        EXPECT_TRUE(same.get_boolean_value()) << check;
    }
    // A value without literal form writes nothing to a file.
    Kex_symbol_rec invalid;
    EXPECT_FALSE(invalid.write_to_file("never_written.txt", "// header\n"));
    // The file must not even be created. The name is relative to the working directory, so a file
    // of that name already lying there would fail this check.
    EXPECT_FALSE(std::ifstream("never_written.txt").good());
    Kex_symbol_rec number;
    kex_return_integer(&number, 12);
    ASSERT_TRUE(number.write_to_file("value.txt", "// header\n"));
    std::ifstream in("value.txt");
    std::stringstream content;
    content << in.rdbuf();
    EXPECT_EQ(content.str(), "// header\n12\n");
}

// The language has no literal for an infinity or NaN: their literal text is
// the arithmetic that makes them, and reads back as the same number, also
// inside a group. Cells holding them are not finite.
TEST(KexValues, NumbersThatAreNotFiniteWriteTextThatMakesThemAgain)
{
    // The expressions overflow on purpose: 1e308*10 exceeds the largest double and becomes
    // infinite, and the difference of two such infinities is a NaN.
    Kex_program_area area;
    const struct {
        const char* expression;
        int kind;  // 1: +inf, -1: -inf, 0: NaN
    } cases[] = {{"1e308*10", 1}, {"-1e308*10", -1}, {"1e308*10-1e308*10", 0}, {"{ 2.0, 1e308*10 }", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression);
        Kex_symbol_rec value;
        ASSERT_EQ(area.kex_evaluate_expression(c.expression, &value), 0);
        EXPECT_FALSE(kex_symbol_is_finite(&value));
        Kex_dyn_textline line;
        line.print_symbol_and_flush(&value, 0, 0, 0, 1);
        ASSERT_GT(std::strlen(line.read()), 0u);
        Kex_symbol_rec again;
        ASSERT_EQ(area.kex_evaluate_expression(line.read(), &again), 0) << line.read();
        // Picks the number to check. A plain number is no group, so the cursor calls fail and the
        // cell itself is used; for { 2.0, 1e308*10 } the cursor moves past 2.0 to the second
        // element.
        const Kex_symbol_rec* number = &again;
        element_pointer at = nullptr;
        if (kex_group_get_first(&again, &at) && kex_group_next(&at))
            number = at;
        double r = 0;
        ASSERT_TRUE(kex_read_real(number, &r)) << line.read();
        // A NaN is unequal to everything, itself included, so it needs isnan; the infinities can
        // be compared directly, with the kind giving the sign.
        if (c.kind == 0)
            EXPECT_TRUE(std::isnan(r)) << line.read();
        else
            EXPECT_EQ(r, c.kind * HUGE_VAL) << line.read();
    }
    Kex_symbol_rec finite;
    // The check has to look into nested groups and accept strings; 1e308 is close to the largest
    // double but still finite.
    ASSERT_EQ(area.kex_evaluate_expression("{ 1.0, \"x\", { 1e308 } }", &finite), 0);
    EXPECT_TRUE(kex_symbol_is_finite(&finite));
}

TEST(KexValues, TextLineFlushesThroughItsOutput)
{
    // The line hands its text to print in pieces of a given length, so the collector appends by
    // length and does not look for a terminating zero.
    struct Collect : Kex_textline {
        std::string seen;
        int flushes = 0;
        void print(const char* text, int length) override
        {
            seen.append(text, static_cast<std::size_t>(length));
            ++flushes;
        }
    } line;
    // Text may be formatted straight into the line's buffer: write at get_pos within room, then
    // advance by the number of characters written. snprintf returns the length it needed, which is
    // the right step only if the text fitted, as these 10 characters do.
    int n = std::snprintf(line.get_pos(), static_cast<std::size_t>(line.room()), "e_%d = ", 65541);
    line.advance(n);
    line.add("model (\"\")\n");
    // Neither advance nor add has sent anything out, not even for the line break; short text waits
    // for flush_all.
    EXPECT_EQ(line.flushes, 0);
    line.flush_all();
    EXPECT_EQ(line.seen, "e_65541 = model (\"\")\n");
    // A long text goes out in pieces without loss.
    std::string big(3 * kex_textline_size, 'x');
    line.seen.clear();
    line.add(big.c_str());
    line.flush_all();
    EXPECT_EQ(line.seen, big);
    // After a flush at least kex_textline_reserve characters are free again, so a caller can
    // format a short piece without checking first.
    EXPECT_GE(line.room(), kex_textline_reserve);
}

TEST(KexPsr, NumbersNamesAndKeywords)
{
    // One text, the flags, and the kind, value and remaining text expected. With
    // psr_decimal_comma, "2,5" is 2.5, but a comma followed by a blank or tab separates: "2, 5"
    // gives the integer 2 and leaves ", 5". Without a fraction 2147483647 already counts as out of
    // range, while 2147483647.0 is a real.
    struct Case {
        const char* text;
        int flags;
        int kind;
        double value;
        const char* rest;
    } cases[] = {
        {"  42 rest", 0, psr_integer, 42, "rest"},
        {"-0x1F", 0, psr_integer, -31, ""},
        {"1e3", 0, psr_real, 1000, ""},
        {"2.5,", 0, psr_real, 2.5, ","},
        {"2,5 x", psr_decimal_comma, psr_real, 2.5, "x"},
        {"2, 5", psr_decimal_comma, psr_integer, 2, ", 5"},
        {"2,", psr_decimal_comma, psr_real, 2.0, ""},
        {"2,\t5", psr_decimal_comma, psr_integer, 2, ",\t5"},
        {"2147483647", 0, psr_out_of_range, 0, ""},
        {"2147483647.0", 0, psr_real, 2147483647.0, ""},
        {"1e", 0, psr_no_number, 0, "1e"},
        {"1e999", 0, psr_power_overflow, 0, ""},
        {"abc", 0, psr_no_number, 0, "abc"},
    };
    for (const Case& c : cases) {
        const char* p = c.text;
        int i = 0;
        double r = 0;
        int kind = psr_parse_number(&p, &i, &r, c.flags);
        EXPECT_EQ(kind, c.kind) << c.text;
        if (kind == psr_integer) {
            EXPECT_EQ(i, c.value) << c.text;
        }
        if (kind == psr_real) {
            EXPECT_DOUBLE_EQ(r, c.value) << c.text;
        }
        // Blanks after a number are skipped, so "  42 rest" leaves "rest", and a text without a
        // number leaves the cursor in place. For the two overflow kinds the cursor is not checked.
        if (kind == psr_integer || kind == psr_real || kind == psr_no_number) {
            EXPECT_STREQ(p, c.rest) << c.text;
        }
    }

    const char* p = "  name_1x other";
    char name[32];
    ASSERT_TRUE(psr_parse_name(&p, name));
    EXPECT_STREQ(name, "name_1x");
    EXPECT_STREQ(p, "other");
    const char* digits = "9abc";
    EXPECT_FALSE(psr_parse_name(&digits, name));
    // The size 8 includes the terminating zero, so seven characters are kept. The cursor still
    // passes the whole name and the blank after it; otherwise the cut-off tail would be read as
    // another name.
    const char* longname = "abcdefghijklmnopqrstuvwxyz0123456789tail ";
    ASSERT_TRUE(psr_parse_name(&longname, name, 8));
    EXPECT_STREQ(name, "abcdefg");
    EXPECT_STREQ(longname, "");

    // A keyword must end where a name would end: the bracket after "if" is accepted, the x in
    // "ifx" is not, and the refused cursor stays where it was.
    const char* k = "  if(x)";
    EXPECT_TRUE(psr_parse_keyword(&k, "if"));
    EXPECT_STREQ(k, "(x)");
    const char* word = "ifx = 1";
    EXPECT_FALSE(psr_parse_keyword(&word, "if"));
    EXPECT_STREQ(word, "ifx = 1");
    const char* lead = " if";
    EXPECT_FALSE(fast_parse_keyword(&lead, "if")); // not on its first character

    // The brackets are left out of the buffer. Unlike after a name, the blank following the
    // closing bracket stays unread.
    const char* b = " [inner text] after";
    char buffer[32];
    ASSERT_TRUE(psr_parse_bracketed(&b, '[', buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "inner text");
    EXPECT_STREQ(b, " after");
    const char* tight = "{abcdef}";
    // Six characters do not fit into a size of 4. A bracketed text that is too long is refused,
    // not shortened as a name is.
    EXPECT_FALSE(psr_parse_bracketed(&tight, '{', buffer, 4));
}

// Literals are read as data: anything that would need evaluating is
// refused and leaves the cursor where it was.
TEST(KexPsr, LiteralsAreReadWithoutEvaluating)
{
    struct Case {
        const char* text;
        bool ok;
        const char* printed; // the value's print form
        const char* rest;
    };
    // An integer beyond the int range becomes a real, as 3000000000 does. "1 + 2" succeeds with 1
    // and leaves the operator unread, and the call of system is refused as it is no literal. A
    // group that fails part way puts the cursor back before its opening brace.
    const Case cases[] = {
        {" 42 tail", true, "42", "tail"},
        {"-2.5", true, "-2.5", ""},
        {"3000000000", true, "3e+09", ""},
        {"\"a \\\"b\\\"\" x", true, "a \"b\"", "x"},
        {"true,", true, "true", ","},
        {"falsehood", false, "", "falsehood"},
        {"{1, \"two\", {3.5}, {}} end", true, "{ 1, two, { 3.5 }, {  } }", "end"},
        {"{1, 2", false, "", "{1, 2"},
        {"{1 2}", false, "", "{1 2}"},
        {"\"open", false, "", "\"open"},
        {"system(\"rm -rf /\")", false, "", "system(\"rm -rf /\")"},
        {"1 + 2", true, "1", "+ 2"},
        {"", false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const char* cursor = c.text;
        Kex_symbol_rec value;
        // The cell starts with a valid number so that a refused text is seen to clear it: the old
        // 7 must not remain as if it had been read.
        value.set_integer(7);
        EXPECT_EQ(psr_parse_literal(&cursor, &value) != 0, c.ok);
        EXPECT_STREQ(cursor, c.rest);
        Zor_dynstring printed;
        if (c.ok) {
            ASSERT_TRUE(value.convert_to_string(printed));
            EXPECT_STREQ(static_cast<const char*>(printed), c.printed);
        } else {
            EXPECT_FALSE(value.convert_to_string(printed)); // left invalid
        }
    }
    // Nesting is bounded: a hostile text cannot exhaust the stack.
    std::string deep(psr_literal_depth + 1, '{');
    // The braces are balanced, so one level too many is the sole reason for refusal; the second
    // text, with exactly psr_literal_depth levels, must pass.
    deep += std::string(psr_literal_depth + 1, '}');
    const char* cursor = deep.c_str();
    Kex_symbol_rec value;
    EXPECT_FALSE(psr_parse_literal(&cursor, &value));
    std::string fits(psr_literal_depth, '{');
    fits += std::string(psr_literal_depth, '}');
    cursor = fits.c_str();
    EXPECT_TRUE(psr_parse_literal(&cursor, &value));
}

// Numbers of few digits are read without a text; every number must still
// read as the correctly rounded value of its digits.
TEST(KexPsr, NumbersReadAsTheirDigitsRound)
{
    // A fixed start value gives the same texts in each run, so a failure can be repeated.
    uint64_t state = 12345;
    auto next = [&state](uint64_t bound) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        // The upper bits are used because the low bits of such a generator repeat after short
        // periods.
        return (state >> 33) % bound;
    };
    for (int n = 0; n < 20000; ++n) {
        std::string text;
        // One to 12 digits before the point and none to 11 after it. This covers short numbers,
        // numbers with more digits than a double holds, and whole numbers beyond the int range.
        const uint64_t whole = 1 + next(12), decimals = next(12);
        for (uint64_t i = 0; i < whole; ++i)
            text += static_cast<char>('0' + next(10));
        // Every third text stays a whole number. The others get a point, possibly with no digit
        // behind it, as in "12.", which must still read as a real.
        if (n % 3 != 0) {
            text += '.';
            for (uint64_t i = 0; i < decimals; ++i)
                text += static_cast<char>('0' + next(10));
        }
        // The blank gives the scanner something to stop at: after must point to it, directly
        // behind the last digit.
        const std::string source = text + " ";
        int integer = 0;
        double real = 0;
        const char* after = nullptr;
        const int kind = kex_scan_number(source.data(), source.data() + source.size(), 0, &integer, &real, &after);
        double expected = 0;
        // The standard library's conversion rounds correctly and serves as the reference.
        std::from_chars(text.data(), text.data() + text.size(), expected);
        SCOPED_TRACE(text);
        EXPECT_EQ(after, source.data() + text.size());
        if (text.find('.') != std::string::npos) {
            ASSERT_EQ(kind, psr_real);
            EXPECT_EQ(real, expected); // exactly
        } else if (expected >= 2147483647.0) {
            EXPECT_EQ(kind, psr_out_of_range);
        } else {
            ASSERT_EQ(kind, psr_integer);
            EXPECT_EQ(integer, static_cast<int>(expected));
        }
    }
}

// A real kept as a short decimal reads back as the very same double; what
// cannot be kept so is refused.
TEST(KexValues, ShortDecimalsGiveBackTheirDouble)
{
    uint64_t state = 99;
    auto next = [&state](uint64_t bound) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return (state >> 33) % bound;
    };
    int kept = 0;
    for (int n = 0; n < 20000; ++n) {
        // Decimal texts of digits below 2^25 and up to 8 places, and doubles of any bits.
        double value;
        if (n % 2 == 0) {
            // The point goes in only if a digit remains before it: 12345 with 2 places becomes
            // 123.45, while 42 with 5 places stays 42.
            const uint64_t places = next(9), digits = next(33554432);
            std::string text = std::to_string(digits);
            if (places > 0 && text.size() > places)
                text.insert(text.size() - places, ".");
            std::from_chars(text.data(), text.data() + text.size(), value);
            if (n % 4 == 0)
                value = -value;
        } else {
            // next yields at most 31 bits, so three draws are joined: bits 33 to 63, bits 2 to 32,
            // and the lowest two. Any double can result, including NaNs and infinities.
            const uint64_t bits = (next(1u << 31) << 33) ^ (next(1u << 31) << 2) ^ next(4);
            std::memcpy(&value, &bits, sizeof value);
        }
        uint32_t word = 0;
        // Refusing a value is allowed, since the caller can keep the full double; accepting one
        // that does not come back exactly is not.
        if (!kex_packed::pack_decimal(value, word))
            continue;
        ++kept;
        const double back = kex_packed::unpack_decimal(word);
        // The bytes are compared because == would take -0.0 for 0.0 and would fail for a NaN that
        // came back unchanged.
        ASSERT_EQ(std::memcmp(&back, &value, sizeof value), 0) << value;
    }
    // Half of the 20000 values are short decimals, and most of those must be kept; without this a
    // packer that refused everything would pass.
    EXPECT_GT(kept, 8000);
    uint32_t word = 0;
    // The sum is not the double nearest to 0.3 and needs 17 digits. The next two checks sit on
    // either side of the digit limit, 2^25 = 33554432, and a zero must keep its sign.
    EXPECT_FALSE(kex_packed::pack_decimal(0.1 + 0.2, word));
    EXPECT_FALSE(kex_packed::pack_decimal(33554432.0, word));
    EXPECT_TRUE(kex_packed::pack_decimal(33554431.0, word));
    EXPECT_TRUE(kex_packed::pack_decimal(-0.0, word));
    EXPECT_TRUE(std::signbit(kex_packed::unpack_decimal(word)));
}

// A journal is mostly statements like these: each keeps a few words, not
// a tree of nodes and cells of its own.
TEST(KexPacked, StraightLineArithmeticKeepsAFewWordsAStatement)
{
    // {{n}} stands for the statement's number.
    const std::string statements[] = {"x = x + 1\n", "y = x * 2 - y\n", "s = s + 0.5 * x\n", "x = y\n",
                                      "t = \"t{{n}}\"\n", "name_it (e, \"n{{n}}\")\n"};
    for (const std::string& statement : statements) {
        std::string text = "x = 1  y = 2  s = 0.5\n";
        constexpr int count = 1000;
        for (int i = 0; i < count; ++i) {
            std::string one = statement;
            // The number makes the strings differ from statement to statement, so the bounds below
            // cannot be met just by sharing one equal text.
            if (const std::size_t at = one.find("{{n}}"); at != std::string::npos)
                one.replace(at, 5, std::to_string(i));
            text += one;
        }
        auto program = kex_new_program_data();
        Kex_run_scope scope(program, nullptr);
        Kex_unit& unit = *program->unit;
        // kex_parse is given no text of its own, so the source has to be in the unit before the
        // call.
        unit.sources.push_back(Kex_source{"_memory_", text});
        ASSERT_EQ(kex_parse(unit, *program, 0, unit.root, Kex_parse_options{}), 0) << statement;
        std::size_t words = 0;
        for (const Kex_block& block : unit.blocks)
            words += block.size;
        // The bound is the same for 1000 statements as it would be for ten: nodes and cells must
        // not grow with the program. The statements themselves go into the blocks, at no more than
        // 8 words each on average.
        EXPECT_LT(unit.nodes.size() + unit.cells.size(), std::size_t(40)) << statement;
        EXPECT_LE(words, std::size_t(8) * count) << statement;
    }
}

TEST(KexPsr, StrtodAndRounding)
{
    // errno is cleared first because the check after a successful conversion expects it to be
    // still 0. A text without a number sets it to -1.
    errno = 0;
    EXPECT_DOUBLE_EQ(my_strtod(" 0x10"), 16.0);
    EXPECT_EQ(errno, 0);
    my_strtod("no number");
    EXPECT_EQ(errno, -1);
    errno = 0;
    // Halves are rounded away from zero, on both sides.
    EXPECT_EQ(runtime_round(2.5), 3);
    EXPECT_EQ(runtime_round(-2.5), -3);
    EXPECT_EQ(runtime_round(2.4999), 2);
    Mes_print_capture captured;
    // 2147483646.6 rounds up to exactly the largest int, which still fits; -3e9 does not fit and
    // is held at the smallest int instead of wrapping around.
    int big = runtime_round(2147483646.6);
    int small = runtime_round(-3e9);
    EXPECT_EQ(big, 2147483647);
    // The smallest int is written as a difference because 2147483648 alone does not fit into an
    // int.
    EXPECT_EQ(small, -2147483647 - 1);
}

} // namespace
