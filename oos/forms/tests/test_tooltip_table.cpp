// The tooltip table without a display: keyed by widget address only.

#include <gtest/gtest.h>

#include "forms/forms_tooltip.h"
#include "runtime/mes_print.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

// The pointer refers to no real widget, so it may be stored, hashed and compared but never
// dereferenced or passed to an Xt call.
Widget fake(std::uintptr_t address)
{
    return reinterpret_cast<Widget>(address);
}

TEST(TooltipTable, AddReplacesRemoveTakesOneAndBucketsShareChains)
{
    tooltip_hash_table table(111);
    table.add(fake(0x1000), "first");
    table.add(fake(0x1000), "second");
    EXPECT_EQ(table.get_count(), 1);
    EXPECT_STREQ(table.get_text(fake(0x1000)), "second");

    // Addresses 111 apart share a bucket; both are found, one goes alone.
    const std::uintptr_t a = 111 * 4000, b = a + 111;
    // Stops the test if the two differ, since removing one entry of a shared chain would then not
    // be exercised. Here a is 444000 and b is 444111.
    ASSERT_EQ(table.bucket_of(fake(a)), table.bucket_of(fake(b)));
    table.add(fake(a), "a");
    table.add(fake(b), "b");
    table.remove(fake(a));
    EXPECT_FALSE(table.contains(fake(a)));
    EXPECT_STREQ(table.get_text(fake(b)), "b");

    // Removing what is not there, or none, changes and prints nothing.
    Mes_print_capture captured;
    table.remove(fake(0x4242));
    table.remove(nullptr);
    // One entry for 0x1000, stored twice, plus b; a was removed above.
    EXPECT_EQ(table.get_count(), 2);
    EXPECT_EQ(captured.text(), "");
}

TEST(TooltipTable, UpperHalfAddressesHashIntoTheTable)
{
    tooltip_hash_table table(111);
    // Five below the largest address. Read as a signed number it is -6, whose remainder by 111
    // would be negative and index before the first bucket.
    const std::uintptr_t high = ~static_cast<std::uintptr_t>(0) - 5;
    const int bucket = table.bucket_of(fake(high));
    EXPECT_GE(bucket, 0);
    EXPECT_LT(bucket, 111);
    table.add(fake(high), "top");
    EXPECT_STREQ(table.get_text(fake(high)), "top");
}

// Passed through the untyped data argument of for_each; table must be the one being walked, or the
// changes would not be refused.
struct Traversal {
    tooltip_hash_table* table;
    std::vector<std::string> seen;
};

void change_while_visiting(Widget widget, const char* text, void* data)
{
    auto* t = static_cast<Traversal*>(data);
    // The text is copied before the table is touched, so the record does not depend on the entry
    // surviving the calls below.
    t->seen.emplace_back(text);
    t->table->add(fake(0x9999), "new");
    t->table->remove(widget);
    t->table->clean();
}

TEST(TooltipTable, ChangesDuringATraversalAreRefusedAndWorkAfterwards)
{
    tooltip_hash_table table(7);
    table.add(fake(0x10), "x");
    table.add(fake(0x20), "y");
    Traversal t{&table, {}};
    Mes_print_capture captured;
    table.for_each(change_while_visiting, &t);
    // Both entries are visited although each visit tries to remove its own entry and empty the
    // table.
    EXPECT_EQ(t.seen.size(), 2u);
    EXPECT_EQ(table.get_count(), 2);
    EXPECT_NE(captured.text().find("ERROR: tooltip_hash_table::add - attempt to modify 'this' during traversal."),
              std::string::npos);
    EXPECT_NE(captured.text().find("ERROR: tooltip_hash_table::remove - attempt to modify 'this' during traversal."),
              std::string::npos);
    EXPECT_NE(captured.text().find("ERROR: tooltip_hash_table::clean - attempt to clean 'this' during traversal."),
              std::string::npos);
    table.add(fake(0x30), "z");
    table.remove(fake(0x10));
    // The refusal ends with the traversal: two entries, plus z, minus 0x10 leaves two.
    EXPECT_EQ(table.get_count(), 2);
}

TEST(TooltipTable, NullWidgetAndEmptyPrint)
{
    tooltip_hash_table table(111);
    Mes_print_capture captured;
    table.add(nullptr, "x");
    EXPECT_EQ(table.get_count(), 0);
    table.print();
    const std::string dashes(73, '-');
    // The whole output is compared, so the refused add must report exactly once, ahead of the
    // printed table.
    EXPECT_EQ(captured.text(), "ERROR: tooltip_hash_table::add - storing a widget, which is null, makes no sense.\n"
                               "\n" + dashes + "\nContents of tooltip_hash_table  number of stored widgets: 0\n" +
                                   dashes + "\n\n");
}

// Adding a text installs event handlers on the widget, so that part needs
// real widgets (test_forms_tooltip.cpp).
TEST(TooltipRegistry, NullWidgetsAreReported)
{
    Mes_print_capture captured;
    EXPECT_EQ(Forms_Tooltip::find(nullptr), nullptr);
    Forms_Tooltip::remove(nullptr);
    // Both calls report and return, in call order.
    EXPECT_EQ(captured.text(), "ERROR: Forms_Tooltip::find - specified widget is null.\n"
                               "ERROR: Forms_Tooltip::remove - specified widget is null.\n");
}

} // namespace
