// What every value class shares: its pool, its comparison frame, its copy,
// its script type and the messages of the operations it leaves out.

#include "rec_fixture.h"
#include "rec_value_file.h"

#include "basic_records/v_boolean.h"
#include "basic_records/v_color.h"
#include "basic_records/v_dreal.h"
#include "basic_records/v_dynstring.h"
#include "basic_records/v_int.h"
#include "basic_records/v_pattern.h"
#include "basic_records/v_real.h"
#include "basic_schema/basic_nodes_values.h"

#include "dbm/dbm_value_copy.h"
#include "dbm/zor_node.h"
#include "dbm/zor_value.h"
#include "kex/kex_symbol.h"
#include "kex/kex_system_types.h"
#include "kex/kex_types.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The pool is shared by the process and need not be empty here, so the case compares with the
// count taken first: one more record after dbm_new_value, the same number again after delete.
TEST(Basic_value_pattern, ValuesComeFromThePoolOfTheirNodeAndGoBackToIt)
{
    rec_register();
    mem_fixed_rec_pool& pool = basic_record_pool<Basic_dreal>("dreal");
    EXPECT_STREQ(pool.name(), "dreal");
    EXPECT_EQ(pool.records_per_chunk(), 100);
    const long before = pool.records_in_use();
    Zor_value* value = dbm_new_value(&n_basic_dreal);
    EXPECT_EQ(pool.records_in_use(), before + 1);
    delete value;
    EXPECT_EQ(pool.records_in_use(), before);
}

TEST(Basic_value_pattern, ComparingWithItselfIsTrueAndWithAnotherNodeReportsTheLeftClass)
{
    rec_register();
    Basic_boolean flag;
    Basic_dreal number;
    Rec_capture out;
    EXPECT_TRUE(static_cast<const Zor_value&>(flag) == flag);
    // Equal values must compare without writing a message; the capture is still empty here, so the
    // text found below comes from the second comparison alone.
    EXPECT_EQ(out.text, "");
    // The left operand decides which class the message names: the Basic_dreal stands on the left,
    // the Basic_boolean on the right.
    EXPECT_FALSE(static_cast<const Zor_value&>(number) == static_cast<const Zor_value&>(flag));
    EXPECT_NE(out.text.find("illegal argument for operator == of value Basic_dreal"), std::string::npos) << out.text;
}

TEST(Basic_value_pattern, CopyTakesTheMembersAndLeavesItselfAlone)
{
    rec_register();
    Basic_boolean a;
    a.data = true;
    a.text = "label";
    // A COPY that cleared its target before reading the source would lose both members here. The
    // flag is checked at once, the text through b, which is copied from a afterwards and must
    // still get "label".
    a.COPY(&a, 0);
    EXPECT_TRUE(a.data);
    Basic_boolean b;
    b.COPY(&a, 0);
    EXPECT_TRUE(b.data);
    EXPECT_EQ(b.text, "label");
}

// The kinds that say their copy is complete: a value changed and set again
// by COPY from a fresh one is written as the fresh one is (a save keeps one
// such value for all its objects' properties). A file name does not say so.
TEST(Basic_value_pattern, NumbersAndSwitchesAreCopiedWholeAndSaySo)
{
    rec_register();
    // Each change has to alter something that is written to the file, or the check that held and
    // fresh differ fails for that kind.
    struct Case {
        zor_node_rec* node;
        void (*change)(Zor_value*);
    };
    const Case cases[] = {
        {&n_basic_int, [](Zor_value* v) { static_cast<Basic_int*>(v)->data = -7; }},
        {&n_basic_real, [](Zor_value* v) { static_cast<Basic_real*>(v)->value = 2.5f; }},
        {&n_basic_dreal, [](Zor_value* v) { static_cast<Basic_dreal*>(v)->data = 1.25; }},
        {&n_basic_boolean,
         [](Zor_value* v) {
             auto* flag = static_cast<Basic_boolean*>(v);
             // Three members are changed together, so that a COPY that forgets a written one
             // leaves bytes that differ from the fresh value's.
             flag->data = true;
             flag->no_checkbox = true;
             flag->text = "label";
         }},
    };
    // The value's own bytes (lent to the file's list and taken back).
    const auto bytes = [](std::unique_ptr<Zor_value>& v) {
        std::vector<std::unique_ptr<Zor_value>> one;
        one.push_back(std::move(v));
        std::string file = rec_value_file(one);
        // The list owns the value during the call and v is null. Moving it back leaves a null
        // pointer in the list, whose destruction then does not delete the value.
        v = std::move(one.back());
        return file;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(dbm_node_name(c.node));
        EXPECT_TRUE(dbm_copy_is_complete(dbm_value_spec(c.node)));
        std::unique_ptr<Zor_value> fresh(dbm_new_value(c.node));
        std::unique_ptr<Zor_value> held(dbm_new_value(c.node));
        ASSERT_NE(fresh, nullptr);
        ASSERT_NE(held, nullptr);
        c.change(held.get());
        // Without this check a COPY that did nothing would pass the comparison after it.
        EXPECT_NE(bytes(held), bytes(fresh));
        held->COPY(fresh.get(), 0);
        EXPECT_EQ(bytes(held), bytes(fresh));
    }
    EXPECT_FALSE(dbm_copy_is_complete(dbm_value_spec(&n_basic_filename)));
}

TEST(Basic_value_pattern, ScriptTypesAreSubTypesOfZorValueWithTheirProperties)
{
    rec_register();
    Kex_object_type* type = Kex_object_type::find("Basic_dreal");
    ASSERT_NE(type, nullptr);
    Basic_dreal number;
    Kex_symbol_rec cell;
    kex_return_object(&cell, type, &number);
    Zor_value* as_value = nullptr;
    // The cell was filled with type Basic_dreal and is read as the base type; the read succeeds
    // because the script type counts as a sub type. The pointer must come back as the same object,
    // not a duplicate.
    EXPECT_TRUE(kex_read_object(&cell, &as_value, &kex_zor_value_type));
    EXPECT_EQ(as_value, &number);
}

TEST(Basic_value_pattern, TheBooleanTraversalVisitsBothAlternativesAndRestoresTheFlag)
{
    rec_register();
    Basic_boolean flag;
    flag.data = true;
    std::string seen;
    // The lambda captures nothing; the string reaches it as the last argument, through data. The
    // flag starts as true and is seen as "T", then "F", so the traversal has to set it back from
    // false at the end.
    Basic_boolean::traverse_both_values(
        nullptr, &flag, [](void*, Basic_boolean* v, void* data) { *static_cast<std::string*>(data) += v->data ? "T" : "F"; },
        &seen);
    EXPECT_EQ(seen, "TF");
    EXPECT_TRUE(flag.data);
}
