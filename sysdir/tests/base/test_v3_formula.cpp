// Formulas: precedence, numbers, functions, variables and the error codes
// of parsing and evaluation with their positions.

#include "v3_base/v3_formula.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <utility>

namespace {

// Takes formulas from text to a value, or to an error code with its position. The run helper
// parses, evaluates and releases with pools of its own, and most tests feed it tables of cases.
// The variable tests keep the pools or the variable list themselves, because a formula with
// variables can be evaluated only after their value cells are set, which falls between the two
// steps. Parsing and evaluation report into separate records, and a tree is evaluated only once
// its parse code is 0.
struct Parsed {
    v3_formula_error parse_error;
    v3_formula_error eval_error;
    double value = 0;
};

// The root stays inside because the pools it was parsed with are released before the return; only
// the value and the errors leave. After a failed parse nothing is evaluated, so eval_error means
// something only when parse_error.code is 0.
Parsed run(const char* text, v3_formula_variable** variables = nullptr, bool allowed = false)
{
    v3_formula_variable* none = nullptr;
    v3_formula_pools pools;
    v3_formula_init_pools(&pools);
    Parsed p;
    v3_formula_node* root = nullptr;
    formula_parse(text, variables ? variables : &none, &root, allowed, &p.parse_error, &pools);
    if (p.parse_error.code == 0)
        p.value = formula_evaluate(root, &p.eval_error);
    v3_formula_release_pools(&pools);
    return p;
}

struct Value_case {
    const char* text;
    double value;
};

TEST(V3_formula, ValuesFollowPrecedenceAndDegrees)
{
    // Powers group from the left and a leading minus binds tighter: 2**3**2 is 8**2 = 64, not 2**9
    // = 512, and -2**2 is (-2)**2 = 4. A comma may stand for the decimal point, mod keeps the sign
    // of the dividend, int cuts towards zero, and 1e400 is held at 1e300 instead of becoming
    // infinite.
    const Value_case cases[] = {
        {"2*3+4", 10},      {"2+3*4", 14},        {"2**3**2", 64},       {"-2**2", 4},
        {"1,5e2", 150},     {"1.5E+2", 150},      {".5 + ,5", 1},        {"sin(90)", 1},
        {"atan(1)", 45},    {"acos(0)", 90},      {"0**0", 0},           {"7 mod 3", 1},
        {"-7 mod 3", -1},   {"int(-2.7)", -2},    {"min(3, 1, 2)", 1},   {"max(3)", 3},
        {"1 < 2 and 2 < 1", 0}, {"0 or 3", 1},    {"not 0", 1},          {"NOT 2", 0},
        {"1 = 1.00000000001", 1}, {"1 != 1.00000000001", 1}, {"2 >= 2", 1}, {"2 <= 1", 0},
        {"PI", 3.141592653589793}, {"e", 2.718281828459045}, {"ln(e)", 1}, {"log(1000)", 3},
        {"len(\"abc\")", 3}, {"pos(\"abcabc\", \"ca\")", 3}, {"pos(\"abc\", \"\")", 0},
        {"2 ** 0.5 ** 2", std::pow(std::sqrt(2.0), 2)}, {"1e400", 1e300}, {"(1+2)*3", 9},
        {"abs(-4) + sqrt(16) + exp(0)", 9},
    };
    for (const Value_case& c : cases) {
        SCOPED_TRACE(c.text);
        const Parsed p = run(c.text);
        ASSERT_EQ(p.parse_error.code, 0);
        EXPECT_EQ(p.eval_error.code, 0);
        // For the 1e300 case the tolerance is far below the spacing of doubles, so that value must
        // match exactly.
        EXPECT_NEAR(p.value, c.value, 1e-9);
    }
}

// Unlike 1/0, this leaves the code at 0, so a caller that looks at the code alone doesn't notice
// the NaN.
TEST(V3_formula, ModuloByZeroIsNotANumberWithoutError)
{
    const Parsed p = run("7 mod 0");
    EXPECT_EQ(p.eval_error.code, 0);
    EXPECT_TRUE(std::isnan(p.value));
}

struct Error_case {
    const char* text;
    int code;
    int position;
};

TEST(V3_formula, ParseErrorsCarryCodeAndOffset)
{
    // Positions count from 0. Something missing at the end is reported at the text's length, as in
    // "1 +" at 3; a second comparison is reported at its operator, at 6 in "1 < 2 < 3" and at 7
    // once a parenthesis precedes it.
    const Error_case cases[] = {
        {"1 2", 1, 2},          {"1 + *", 2, 4},         {"(1 + )", 3, 5},       {"sin 3", 4, 4},
        {"len(t", 5, 5},        {"len(\"ab\"", 6, 8},    {"(1 + 2", 7, 6},       {"1 +", 8, 3},
        {"len(\"ab", 9, 7},     {"1 < 2 < 3", 10, 6},    {"(1 < 2 < 3)", 10, 7}, {"1 + #", 11, 4},
        {"x+1", 12, 0},         {"pos(1, \"a\")", 15, 4}, {"pos(\"a\" \"b\")", 16, 8},
    };
    for (const Error_case& c : cases) {
        SCOPED_TRACE(c.text);
        v3_formula_variable* variables = nullptr;
        // New variables are allowed for every row but "x+1", which expects code 12 for just that
        // reason. "len(t" needs the permission to get past t to the missing parenthesis at 5.
        const Parsed p = run(c.text, &variables, std::strcmp(c.text, "x+1") != 0 && c.code != 12);
        EXPECT_EQ(p.parse_error.code, c.code);
        EXPECT_EQ(p.parse_error.position, c.position);
    }
}

TEST(V3_formula, EvaluationErrorsKeepTheFirstAndAnswerItsPosition)
{
    // Operators report their own place and functions the start of their name. In the last case the
    // slash at 5 fails first with code 1, and the later sqrt(-1) does not replace it with code 5.
    const Error_case cases[] = {
        {"1/0", 1, 1},       {"tan(90)", 2, 0},   {"asin(2)", 3, 0},  {"acos(-2)", 4, 0},
        {"sqrt(-1)", 5, 0},  {"(-8)**0.5", 6, 4}, {"ln(0)", 7, 0},    {"0**-1", 8, 1},
        {"1 + 1/0 + sqrt(-1)", 1, 5},
    };
    for (const Error_case& c : cases) {
        SCOPED_TRACE(c.text);
        const Parsed p = run(c.text);
        ASSERT_EQ(p.parse_error.code, 0);
        EXPECT_EQ(p.eval_error.code, c.code);
        EXPECT_EQ(p.eval_error.position, c.position);
        // On an error the result is the position as a number, 1 for "1/0", so it can't be told
        // from a real value without the code.
        EXPECT_EQ(p.value, c.position);
    }
}

TEST(V3_formula, VariablesAreAppendedTypedAndReadThroughTheirCells)
{
    v3_formula_pools pools;
    v3_formula_init_pools(&pools);
    v3_formula_variable* variables = nullptr;
    v3_formula_node* root = nullptr;
    v3_formula_error error;
    formula_parse("x * 2 + len(t) + pos(t, \"lo\")", &variables, &root, true, &error, &pools);
    ASSERT_EQ(error.code, 0);
    v3_formula_variable* x = nullptr;
    v3_formula_variable* t = nullptr;
    for (v3_formula_variable* v = variables; v; v = v->next) {
        EXPECT_TRUE(v->used);
        (std::strcmp(v->name, "x") == 0 ? x : t) = v;
    }
    ASSERT_TRUE(x && t);
    EXPECT_EQ(x->kind, 0);
    EXPECT_EQ(t->kind, 1);
    double xv = 5;
    const char* tv = "hello";
    // The cell takes an address, so xv and tv must live until the evaluation is done. A variable
    // of kind 0 points to a double, one of kind 1 to a text pointer.
    x->value_cell = &xv;
    t->value_cell = &tv;
    // x * 2 is 10, len("hello") is 5, and "lo" starts at the fourth character, counted from 1.
    EXPECT_DOUBLE_EQ(formula_evaluate(root, &error), 10 + 5 + 4);

    // The same names in the other kind, and a name that is case-sensitive.
    formula_parse("len(x)", &variables, &root, true, &error, &pools);
    EXPECT_EQ(error.code, 14);
    EXPECT_EQ(error.position, 4);
    formula_parse("t + 1", &variables, &root, true, &error, &pools);
    EXPECT_EQ(error.code, 13);
    EXPECT_EQ(error.position, 0);
    formula_parse("X", &variables, &root, true, &error, &pools);
    EXPECT_EQ(error.code, 0);
    // The flag was true after the first formula; it tells what the latest parse used, not what any
    // earlier one did.
    EXPECT_FALSE(x->used);
    v3_formula_release_pools(&pools);
}

TEST(V3_formula, OwnPoolsGiveTheAppendedVariablesBackOnError)
{
    v3_formula_variable* variables = nullptr;
    v3_formula_node* root = nullptr;
    v3_formula_error error;
    // Both a and b are read before the missing operand is found, so there are appended variables
    // to take back.
    formula_parse_own("a + b +", &variables, &root, true, &error);
    EXPECT_EQ(error.code, 8);
    EXPECT_EQ(variables, nullptr);

    formula_parse_own("a * 3", &variables, &root, true, &error);
    ASSERT_EQ(error.code, 0);
    ASSERT_NE(variables, nullptr);
    double a = 2;
    variables->value_cell = &a;
    EXPECT_DOUBLE_EQ(formula_evaluate_and_free(root, &error), 6);
}

TEST(V3_formula, TextPosition)
{
    EXPECT_EQ(formula_text_position("abcabc", "ca"), 3);
    EXPECT_EQ(formula_text_position("abc", "x"), 0);
    EXPECT_EQ(formula_text_position("abc", ""), 0);
    EXPECT_EQ(formula_text_position("", "a"), 0);
}

// A formula from a damaged descriptor may nest or chain without end: deep
// parentheses and long operator chains are refused as a syntax error
// before parsing or evaluating them exhausts the stack; what a person
// writes still evaluates.
TEST(V3_formula, NestingAndChainsPastTheLimitAreRefusedNotRecursedInto)
{
    const std::string deep = std::string(200000, '(') + "1" + std::string(200000, ')');
    std::string long_chain = "1";
    for (int i = 0; i < 200000; ++i)
        long_chain += "+1";
    for (const std::string& text : {deep, long_chain}) {
        const Parsed p = run(text.c_str());
        EXPECT_EQ(p.parse_error.code, 1) << text.substr(0, 20);
    }
    // These sizes hold the limits from below: 300 nested parentheses and 900 chained operators
    // must still pass, giving 2+1 = 3 and 1+900 = 901.
    const std::string nested = std::string(300, '(') + "2" + std::string(300, ')') + "+1";
    std::string chain = "1";
    for (int i = 0; i < 900; ++i)
        chain += "+1";
    for (const auto& [text, value] : {std::pair{nested, 3.0}, std::pair{chain, 901.0}}) {
        const Parsed p = run(text.c_str());
        EXPECT_EQ(p.parse_error.code, 0) << text.substr(0, 20);
        EXPECT_DOUBLE_EQ(p.value, value);
    }
}

} // namespace
