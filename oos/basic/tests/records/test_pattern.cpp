// What every value class shares: its pool, its comparison frame, its copy,
// its script type and the messages of the operations it leaves out.

#include "rec_fixture.h"

#include "basic_records/v_boolean.h"
#include "basic_records/v_color.h"
#include "basic_records/v_dreal.h"
#include "basic_records/v_dynstring.h"
#include "basic_records/v_pattern.h"
#include "basic_schema/basic_nodes_values.h"

#include "dbm/zor_value.h"
#include "kex/kex_symbol.h"
#include "kex/kex_system_types.h"
#include "kex/kex_types.h"

#include <gtest/gtest.h>

#include <memory>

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
    EXPECT_EQ(out.text, "");
    EXPECT_FALSE(static_cast<const Zor_value&>(number) == static_cast<const Zor_value&>(flag));
    EXPECT_NE(out.text.find("illegal argument for operator == of value Basic_dreal"), std::string::npos) << out.text;
}

TEST(Basic_value_pattern, CopyTakesTheMembersAndLeavesItselfAlone)
{
    rec_register();
    Basic_boolean a;
    a.data = true;
    a.text = "label";
    a.COPY(&a, 0);
    EXPECT_TRUE(a.data);
    Basic_boolean b;
    b.COPY(&a, 0);
    EXPECT_TRUE(b.data);
    EXPECT_EQ(b.text, "label");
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
    EXPECT_TRUE(kex_read_object(&cell, &as_value, &kex_zor_value_type));
    EXPECT_EQ(as_value, &number);
}

TEST(Basic_value_pattern, TheBooleanTraversalVisitsBothAlternativesAndRestoresTheFlag)
{
    rec_register();
    Basic_boolean flag;
    flag.data = true;
    std::string seen;
    Basic_boolean::traverse_both_values(
        nullptr, &flag, [](void*, Basic_boolean* v, void* data) { *static_cast<std::string*>(data) += v->data ? "T" : "F"; },
        &seen);
    EXPECT_EQ(seen, "TF");
    EXPECT_TRUE(flag.data);
}
