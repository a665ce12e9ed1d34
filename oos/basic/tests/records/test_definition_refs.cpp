// The small records that name definitions and viewport types and carry
// values of any type: their script forms, the shared switch of the object
// type references, typed value data whose node and value belong together,
// and the viewport type's record.

#include "rec_fixture.h"

#include "basic_records/v_dreal.h"
#include "basic_records/v_int.h"
#include "basic_records/v_sys_globals.h"
#include "basic_records/v_udot_ref.h"
#include "basic_records/v_udv_ref.h"
#include "basic_records/v_univ_ptr.h"
#include "basic_records/v_value_data.h"
#include "basic_records/v_vptype_rec.h"
#include "basic_schema/basic_nodes_objects.h"
#include "basic_schema/basic_nodes_values.h"
#include "basic_schema/basic_nodes_viewports.h"

#include "dbm/zor_node.h"
#include "kex/kex_symbol.h"
#include "kex/kex_system_types.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {
// Checks, through script cells and raw record bytes, how small values that point at schema nodes
// take, refuse, copy and write their contents. The helpers build the input: integer and real make
// single cells, group_of joins cells into a group, and attribute finds a declaration so that a
// test can call its set and return functions directly. Each test calls rec_register before it
// makes a value or looks up a type. The switch for programmed types and the default viewport type
// outlive the single value, so the tests set the one to false and put the other back.
Kex_symbol_rec group_of(std::initializer_list<const Kex_symbol_rec*> elements)
{
    Kex_symbol_rec group;
    kex_init_group_return(&group);
    for (const Kex_symbol_rec* e : elements)
        kex_store_group_symbol(&group, e);
    return group;
}

Kex_symbol_rec integer(int32_t n)
{
    Kex_symbol_rec c;
    c.set_integer(n);
    return c;
}

// Walks the linked declarations of the type by nxt and compares the names as text. An unknown type
// starts the loop at null, so an unknown type and an unknown attribute both give nullptr; the
// callers assert on the result before they call through it.
Kex_attrib_decl* attribute(const char* type_name, const char* name)
{
    Kex_object_type* type = Kex_object_type::find(type_name);
    for (Kex_attrib_decl* a = type != nullptr ? type->attribs : nullptr; a != nullptr; a = a->nxt)
        if (std::string(a->name) == name)
            return a;
    return nullptr;
}

Kex_symbol_rec real(double x)
{
    Kex_symbol_rec c;
    c.set_real(x);
    return c;
}
}  // namespace

TEST(Basic_definition_refs, AReferenceReadsANodeAndKeepsItsNodeForAnythingElse)
{
    rec_register();
    Basic_udv_ref ref;
    Kex_symbol_rec node;
    // The reference accepts a cell that holds the node itself under the node type. The name of the
    // same node as a string, tried next, is refused.
    kex_return_object(&node, &kex_node_type, &n_basic_int);
    ASSERT_TRUE(ref.READ_FROM_SYMBOL(&node, &dbm_read_write_for_kex));
    EXPECT_EQ(ref.node, &n_basic_int);
    Kex_symbol_rec text;
    text.set_string("int");
    EXPECT_FALSE(ref.READ_FROM_SYMBOL(&text, &dbm_read_write_for_kex));
    EXPECT_EQ(ref.node, &n_basic_int);
    Basic_udot_ref udot;
    udot.COPY(&ref, 0);
    EXPECT_EQ(udot.node, nullptr) << "a reference of another class copies nothing";
    // The capture is made only now, after the refused read and the copy, so the exact comparison
    // at the end covers just the two record calls.
    Rec_capture out;
    EXPECT_FALSE(rec_read(&ref, "", 0, false));
    rec_record(&udot, false);
    EXPECT_EQ(out.text, "Basic_udv_ref read_from_file method not yet implemented\n"
                        "Basic_udot_ref write_to_file method not yet implemented\n");
}

TEST(Basic_definition_refs, ProgrammedTooIsOneSwitchForEveryObjectTypeReference)
{
    rec_register();
    // Two values of the same node show that the switch is not kept in the reference: it is set
    // through the first and read through the second, then cleared by the function and read through
    // the first.
    std::unique_ptr<Zor_value> a(dbm_new_value(&n_basic_udot_ref)), b(dbm_new_value(&n_basic_udot_ref));
    Kex_object_type* type = Kex_object_type::find("Basic_udot_ref");
    ASSERT_NE(type, nullptr);
    Kex_symbol_rec object_a, object_b, on, result;
    kex_return_object(&object_a, type, a.get());
    kex_return_object(&object_b, type, b.get());
    on.set_boolean(true);
    Kex_attrib_decl* decl = attribute("Basic_udot_ref", "programmed_too");
    ASSERT_NE(decl, nullptr);
    decl->attribset(&object_a, "", &on);
    decl->attribreturn(&object_b, "", &result);
    EXPECT_TRUE(result.get_boolean_value());
    EXPECT_TRUE(basic_udot_ref_programmed_too());
    basic_set_udot_ref_programmed_too(false);
    decl->attribreturn(&object_a, "", &result);
    EXPECT_FALSE(result.get_boolean_value());
}

TEST(Basic_value_data, TheHeldValueIsAlwaysOneOfTheNodeItIsTypedBy)
{
    rec_register();
    Basic_value_data data;
    Kex_symbol_rec seven = integer(7), int_node = integer(n_basic_int.number);
    // The script form is the node number followed by the value, which is read by the class of that
    // node.
    Kex_symbol_rec as_int = group_of({&int_node, &seven});
    ASSERT_TRUE(data.READ_FROM_SYMBOL(&as_int, &dbm_read_write_for_kex));
    EXPECT_EQ(data.node, &n_basic_int);
    ASSERT_NE(dynamic_cast<Basic_int*>(data.value), nullptr);
    // Another node replaces the value by one of that node.
    Kex_symbol_rec half = real(2.5), dreal_node = integer(n_basic_dreal.number);
    Kex_symbol_rec as_dreal = group_of({&dreal_node, &half});
    ASSERT_TRUE(data.READ_FROM_SYMBOL(&as_dreal, &dbm_read_write_for_kex));
    EXPECT_EQ(data.node, &n_basic_dreal);
    ASSERT_NE(dynamic_cast<Basic_dreal*>(data.value), nullptr);
    // The cast relies on the ASSERT above, which ends the test if the value is still of the old
    // class.
    EXPECT_EQ(static_cast<Basic_dreal*>(data.value)->data, 2.5);
    EXPECT_EQ(data.value->get_node(), data.node);
    // A value the new node's class does not take leaves both as they were.
    Kex_symbol_rec word, int_again = integer(n_basic_int.number);
    word.set_string("seven");
    // The number is that of the int node, but the second element is a string, so the read fails
    // only at the value. The 2.5 and the dreal node must survive together; changing the node alone
    // would leave a value of the wrong class under it.
    Kex_symbol_rec bad = group_of({&int_again, &word});
    EXPECT_FALSE(data.READ_FROM_SYMBOL(&bad, &dbm_read_write_for_kex));
    EXPECT_EQ(data.node, &n_basic_dreal);
    EXPECT_EQ(data.value->get_node(), &n_basic_dreal);
}

TEST(Basic_value_data, AGroupOfThreeIsRefusedWithWhatWasReadKeptAndWritingNothingLeavesTheCell)
{
    rec_register();
    Basic_value_data data;
    Kex_symbol_rec cell;
    cell.set_string("untouched");
    // The new object has nothing to write, and the string put into the cell beforehand shows
    // whether it was touched.
    data.WRITE_TO_SYMBOL(&cell, &dbm_read_write_for_kex);
    EXPECT_STREQ(kex_get_string_readonly(&cell), "untouched");
    Kex_symbol_rec node = integer(n_basic_int.number), three = integer(3), extra = integer(4);
    Kex_symbol_rec long_group = group_of({&node, &three, &extra});
    // Refusal does not mean unchanged here: the int node and the 3 are taken over and only the
    // surplus third element makes the call return false. The failures in the loop below, by
    // contrast, leave the node as it was.
    EXPECT_FALSE(data.READ_FROM_SYMBOL(&long_group, &dbm_read_write_for_kex));
    EXPECT_EQ(data.node, &n_basic_int);
    ASSERT_NE(data.value, nullptr);
    EXPECT_EQ(static_cast<Basic_int*>(data.value)->data, 3);
    // No node of that number, and a node that is no value node.
    for (int32_t number : {123456, n_basic_scalar.number}) {
        Kex_symbol_rec n = integer(number);
        Kex_symbol_rec g = group_of({&n, &three});
        EXPECT_FALSE(data.READ_FROM_SYMBOL(&g, &dbm_read_write_for_kex)) << number;
        EXPECT_EQ(data.node, &n_basic_int);
    }
    data.WRITE_TO_SYMBOL(&cell, &dbm_read_write_for_kex);
    EXPECT_EQ(kex_group_length(&cell), 2);
    Basic_value_data copy;
    copy.COPY(&data, 0);
    EXPECT_EQ(copy.node, &n_basic_int);
    // The copy needs a value object of its own, so the pointers must differ while the content, 3,
    // is the same.
    ASSERT_NE(copy.value, data.value);
    EXPECT_EQ(static_cast<Basic_int*>(copy.value)->data, 3);
}

TEST(Basic_vptype_rec, ANewRecordNamesTheDefaultTypeAndAStoredZeroOrUnknownNodeIsTakenAsTheReadSays)
{
    rec_register();
    Basic_sys_globals& settings = glob_system_globals();
    // The default type is a setting outside this test, so it is kept here and put back as soon as
    // the records that depend on it are made.
    zor_node_rec* before = settings.get_default_vptype();
    settings.set_default_vptype(nullptr);
    {
        Basic_vptype_rec none;
        EXPECT_EQ(none.vptype, nullptr);
        Kex_symbol_rec object, result;
        kex_return_object(&object, Kex_object_type::find("Basic_vptype_rec"), &none);
        Kex_attrib_decl* decl = attribute("Basic_vptype_rec", "default_vp");
        ASSERT_NE(decl, nullptr);
        // Without a type in the record the attribute leaves the result alone, so this marker must
        // still be there after the call.
        result.set_string("unset");
        decl->attribreturn(&object, "", &result);
        EXPECT_STREQ(kex_get_string_readonly(&result), "unset");
    }
    settings.set_default_vptype(&n_basic_x_2d_viewport);
    // The default is picked up when the record is made, so it has to be set before this line.
    // Putting the old default back afterwards does not reach the record, as the read of number 0
    // below shows.
    Basic_vptype_rec record;
    EXPECT_EQ(record.vptype, &n_basic_x_2d_viewport);
    settings.set_default_vptype(before);
    // Node number 0 leaves the type; an unknown number leaves none, and
    // both reads count.
    EXPECT_TRUE(rec_read(&record, rec_bytes("80 00 00 00"), 0, false));
    EXPECT_EQ(record.vptype, &n_basic_x_2d_viewport);
    EXPECT_TRUE(rec_read(&record, rec_bytes("80 00 ff f0"), 0, false));
    EXPECT_EQ(record.vptype, nullptr);
    // The same bytes were taken as version 0 above, so it is the version number 1 alone that is
    // refused.
    EXPECT_FALSE(rec_read(&record, rec_bytes("80 00 00 00"), 1, false));
    Basic_vptype_rec a, b;
    a.vptype = b.vptype = &n_basic_x_3d_viewport;
    // The comparison goes through the base class, which lets the other side be a value of any
    // class; the last check uses this to compare with a foreign one.
    EXPECT_TRUE(static_cast<const Zor_value&>(a) == static_cast<const Zor_value&>(b));
    b.vptype = &n_basic_x_2d_viewport;
    EXPECT_FALSE(static_cast<const Zor_value&>(a) == static_cast<const Zor_value&>(b));
    Basic_univ_ptr other;
    Rec_capture out;
    EXPECT_FALSE(static_cast<const Zor_value&>(a) == static_cast<const Zor_value&>(other));
    EXPECT_NE(out.text.find("illegal argument for operator == of value Basic_vptype_rec"), std::string::npos) << out.text;
}
