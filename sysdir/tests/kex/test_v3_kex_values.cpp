// Cells and groups through the setters and group operations, inside a
// run's pools (a run of a program that calls a test built-in).

#include "v3_kex_run_support.h"

#include "v3_tables/v3_rule_builder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>

namespace {

// Checks kex values at the level of single cells: sharing and copying in groups, assignment,
// conversion, formatting and the small parsers. Group operations need the pools of a running
// program, so inside_run stores a test's code in this variable and runs a one-line program whose
// built-in calls it. Other tests evaluate text into a chunk pool of their own and release it once
// the results have been read. The last test also covers the search for a flagged child in a rule
// tree.
std::function<void()> body;

void run_body(v3_kex_symbol*, v3_kex_symbol*, int, v3_kex_symbol*) { body(); }

const v3_kex_func_rec functions[] = {{"test_values_body", run_body}, {nullptr, nullptr}};
v3_kex_function_table table("test value functions", functions);

// Runs f while a program runs, so that the run's pools are there.
void inside_run(std::function<void()> f)
{
    // Replaces the body of the test before. The run must end with status 0, so a body that
    // provokes kex errors has to reset the status itself.
    body = std::move(f);
    const V3_kex_outcome got = v3_kex_run_captured("test_values_body()");
    EXPECT_EQ(got.status, 0) << got.output;
}

TEST(V3_kex_values, AppendSharesScalarsAndCopiesGroups)
{
    inside_run([] {
        v3_kex_symbol one, g, h, inner;
        v3_kex_set_integer(&one, 1);
        v3_kex_set_empty_group(&g);
        v3_kex_set_empty_group(&h);
        v3_kex_group_append(&g, &one);
        v3_kex_group_append(&h, &one);
        // Both groups point to the same cell for a scalar, so freeing g must not take the cell
        // away from h.
        EXPECT_EQ(g.group.first->element, h.group.first->element);
        v3_kex_free_group(&g);
        EXPECT_EQ(h.group.first->element->integer, 1);

        v3_kex_set_empty_group(&inner);
        v3_kex_group_append(&inner, &one);
        // A held group still belongs to its variable, so the append has to copy its links. The
        // copy is marked as a member, and inner keeps its own links.
        inner.group.mark = v3_kex_held;
        v3_kex_group_append(&h, &inner);
        const v3_kex_symbol* copied = h.group.last->element;
        EXPECT_EQ(copied->kind, v3_kex_group);
        EXPECT_EQ(copied->group.mark, v3_kex_member);
        EXPECT_NE(copied->group.first, inner.group.first);
        EXPECT_EQ(v3_kex_group_count(&h), 2);
    });
}

TEST(V3_kex_values, AssignCopiesHeldGroupsAndTakesTemporaries)
{
    inside_run([] {
        v3_kex_symbol a{}, b{}, temp, one;
        v3_kex_set_integer(&one, 1);
        v3_kex_set_empty_group(&temp);
        v3_kex_group_append(&temp, &one);
        // The address of the first link tells a move from a copy: a takes over temp's links and
        // becomes held, while b, assigned from the held a, gets links of its own. Appending to b
        // therefore leaves a with 1 element.
        v3_kex_group_link* links = temp.group.first;
        v3_kex_assign(&a, &temp, true);
        EXPECT_EQ(a.group.first, links);
        EXPECT_EQ(a.group.mark, v3_kex_held);
        v3_kex_assign(&b, &a, true);
        EXPECT_NE(b.group.first, a.group.first);
        v3_kex_group_append(&b, &one);
        EXPECT_EQ(v3_kex_group_count(&a), 1);
        EXPECT_EQ(v3_kex_group_count(&b), 2);
    });
}

TEST(V3_kex_values, ConversionsRoundHalfAwayAndRefuseOutOfRange)
{
    inside_run([] {
        EXPECT_EQ(v3_kex_round_to_integer(2.5), 3);
        EXPECT_EQ(v3_kex_round_to_integer(-2.5), -3);
        EXPECT_EQ(v3_kex_truncate_to_integer(-2.7), -2);
        // Cleared first, so that an EPERM left from earlier cannot satisfy the check below.
        errno = 0;
        Mes_print_capture capture;
        EXPECT_EQ(v3_kex_round_to_integer(3e9), INT32_MAX);
        EXPECT_EQ(errno, EPERM);
        EXPECT_EQ(v3_kex_round_to_integer(-3e9), INT32_MIN);
        // Truncation gives 0 here instead of a clamped limit as rounding does, and the largest
        // 32-bit integer itself is already too big for it.
        EXPECT_EQ(v3_kex_truncate_to_integer(2147483647.0), 0);
        EXPECT_NE(capture.text().find("convert float to int : number too big"), std::string::npos);
        // inside_run expects the run to end with 0, so the status is reset after the refused
        // conversions.
        v3_kex_set_status(0);
    });
}

TEST(V3_kex_values, GettersAndStrings)
{
    inside_run([] {
        v3_kex_symbol s, i, g;
        v3_kex_set_string_copy(&s, "$");
        EXPECT_TRUE(v3_kex_is_dollar(&s));
        v3_kex_set_string(&s, "beta");
        const char* words[] = {"alpha", "beta"};
        int index = -1;
        EXPECT_TRUE(v3_kex_string_index(&s, &index, words, 2));
        EXPECT_EQ(index, 1);
        // Room for two characters and the ending null: beta is cut to be, and the copy still
        // counts as a success.
        char small[3];
        EXPECT_TRUE(v3_kex_copy_string(&s, small, sizeof small));
        EXPECT_STREQ(small, "be");
        v3_kex_set_integer(&i, 4);
        int32_t n = 0;
        EXPECT_FALSE(v3_kex_get_integer(&s, &n));
        EXPECT_TRUE(v3_kex_get_integer(&i, &n));
        v3_kex_set_empty_group(&g);
        v3_kex_group_append(&g, &i);
        v3_kex_symbol* element = nullptr;
        // The element is an integer, yet it is accepted where a real is asked for. A null link
        // gives false.
        EXPECT_TRUE(v3_kex_link_element_of_kind(g.group.first, v3_kex_real, &element));
        EXPECT_FALSE(v3_kex_link_element_of_kind(nullptr, v3_kex_real, &element));
        EXPECT_EQ(v3_kex_month_number("Dec"), 12);
        // Case matters in month names, and 0 means no match.
        EXPECT_EQ(v3_kex_month_number("dec"), 0);
        EXPECT_STREQ(v3_kex_day_name("Sun"), "Sunday");
    });
}

TEST(V3_kex_values, ValueCopiedOutOfAnEvaluationOutlivesItsPools)
{
    v3_chunk_pool pool;
    v3_chunk_pool_init(&pool, 4000, "test pool");
    v3_kex_symbol result;
    // The string ab is built during the evaluation and the group is nested, so the copy into the
    // caller's pool has to reach every level to be readable here.
    v3_kex_evaluate_text("{\"a\" + \"b\", {2, 3.5}}", &result, &pool);
    char text[64];
    ASSERT_GE(v3_kex_format_value(&result, text, 0, 0, 0, sizeof text), 0);
    EXPECT_STREQ(text, "{ \"ab\", { 2, 3.5 } }");
    v3_chunk_pool_release(&pool);
}

// Filled by the test before the program asks for it; its links lie in the test's pool, not in a
// pool of the run.
v3_kex_symbol outside_value;
void outside_source(const char* name, v3_kex_symbol* r)
{
    if (std::strcmp(name, "outside_group") == 0)
        *r = outside_value;
}
v3_kex_symbol_source outside("test outside values", outside_source);

TEST(V3_kex_values, AGroupFromOutsideARunIsNeverFreedByIt)
{
    v3_chunk_pool pool;
    v3_chunk_pool_init(&pool, 4000, "test pool");
    v3_kex_evaluate_text("{1, 2, 3}", &outside_value, &pool);
    // Assigning {7} drops the outside group from x. Had its links been freed for reuse, the groups
    // for y and z could overwrite them, and the last check would no longer read 1, 2, 3.
    const V3_kex_outcome got =
        v3_kex_run_captured("x = outside_group x = {7} y = {8, 9, 10, 11} z = {12, 13} [x] [y]");
    EXPECT_EQ(got.output, "{ 7 }{ 8, 9, 10, 11 }");
    char text[64];
    ASSERT_GE(v3_kex_format_value(&outside_value, text, 0, 0, 0, sizeof text), 0);
    EXPECT_STREQ(text, "{ 1, 2, 3 }");
    v3_chunk_pool_release(&pool);
}

TEST(V3_kex_values, FormatTable)
{
    struct Row {
        const char* text;
        int width;
        int precision;
        char format;
        const char* expected;
    } rows[] = {
        {"255", 6, 0, 'x', "    ff"}, {"255", -6, 0, 'x', "ff    "},     {"1.5", 0, 0, 0, "1.5"},
        {"1.5", 0, 3, 'f', "1.500"},  {"1234567.8", 0, 0, 0, "1234568"}, {"{1, \"ab\"}", 0, 0, 0, "{ 1, \"ab\" }"},
        {"valid(x)", 0, 0, 0, "false"},
    };
    v3_chunk_pool pool;
    v3_chunk_pool_init(&pool, 4000, "test pool");
    for (const Row& r : rows) {
        v3_kex_symbol v;
        v3_kex_evaluate_text(r.text, &v, &pool);
        char out[100];
        ASSERT_GE(v3_kex_format_value(&v, out, r.width, r.precision, r.format, sizeof out), 0) << r.text;
        EXPECT_STREQ(out, r.expected) << r.text;
    }
    v3_kex_symbol invalid{};
    char out[100];
    // An invalid value still formats, to 18 characters. A width of 70 is refused with -1 although
    // out holds 100 bytes.
    EXPECT_EQ(v3_kex_format_value(&invalid, out, 0, 0, 0, sizeof out), 18);
    EXPECT_EQ(v3_kex_format_value(&invalid, out, 70, 0, 0, sizeof out), -1);
    v3_chunk_pool_release(&pool);
}

TEST(V3_kex_values, ReadersOfNamesNumbersAndTerminalChildren)
{
    const char* text = "  abc_1 x";
    char name[4];
    // The whole name abc_1 and the blanks around it are consumed, although only three characters
    // and the null fit into name.
    EXPECT_TRUE(v3_kex_parse_name(&text, name, sizeof name));
    EXPECT_STREQ(name, "abc");
    EXPECT_STREQ(text, "x");
    const struct {
        const char* text;
        int kind;
        double value;
    } numbers[] = {{"0x1F", 1, 31}, {"1e3", 2, 1000}, {"2.5", 2, 2.5}, {"2147483647", -1, 0}, {"x", 0, 0}};
    // The result is 1 for an integer, 2 for a real, 0 for no number and -1 for an integer out of
    // range, which 2147483647 already is. The value is compared only for 1 and 2.
    for (const auto& n : numbers) {
        const char* at = n.text;
        int32_t i = 0;
        double r = 0;
        EXPECT_EQ(v3_kex_parse_number(&at, &i, &r), n.kind) << n.text;
        if (n.kind == 1)
            EXPECT_EQ(i, n.value) << n.text;
        if (n.kind == 2)
            EXPECT_EQ(r, n.value) << n.text;
    }

    V3_rule_builder b;
    v3_rule_node* first = b.node(1, 10, "first");
    v3_rule_node* second = b.node(1, 11, "second");
    v3_rule_node* third = b.node(1, 12, "third");
    v3_set_flag(second, v3_node_flags::ter);
    v3_set_flag(third, v3_node_flags::ter);
    v3_rule_node* parent = b.node(1, 9, "parent");
    parent->sub2 = b.header({first, second, third});
    // first comes earlier in the list but lacks the flag, so it is passed over. Both flags are
    // then cleared, since third would otherwise be found next.
    EXPECT_EQ(v3_rule_first_ter_child(parent), second);
    v3_set_flag(second, v3_node_flags::ter, false);
    v3_set_flag(third, v3_node_flags::ter, false);
    EXPECT_EQ(v3_rule_first_ter_child(parent), nullptr);
}

} // namespace
