// The attribute dialog's lists: the kinds and their templates, and the
// attributes an element shows.

#include "v3_forms/v3_attribute_lists.h"

#include <gtest/gtest.h>

#include "v3_tables/v3_element.h"

namespace {

// Checks the attribute dialog's two lists: the kinds with the name and value a new attribute
// starts from, and the text entries made from an element's attribute chain. The kind list is
// shared and accepting a template changes it for later callers, so the test puts the changed entry
// back.
TEST(V3_attribute_lists, KindsStartFromTheirLastValues)
{
    auto& kinds = rsc_basic_kind_list();
    ASSERT_EQ(kinds.size(), 4u);
    const char* names[] = {"boolean", "integer", "real", "string"};
    const char* values[] = {"true", "0", "0", "\"\""};
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(kinds[k].name, names[k]);
        EXPECT_EQ(kinds[k].template_value, values[k]);
        EXPECT_EQ(kinds[k].template_name, "");
    }
    const V3_attribute_kind kept = kinds[1];
    // A second integer attribute starts from the first one's entries.
    rsc_basic_accept_template(kinds[1], "count" + std::string(40, 's'), "12");
    // Names are cut to 31 characters: the 5 of "count" and 26 of the 40 letters that follow.
    EXPECT_EQ(rsc_basic_kind_list()[1].template_name, "count" + std::string(26, 's'));
    EXPECT_EQ(rsc_basic_kind_list()[1].template_value, "12");
    kinds[1] = kept;
}

TEST(V3_attribute_lists, DollarNamesAreNotListed)
{
    v3_attribute hidden, shown, second;
    std::snprintf(hidden.name, sizeof hidden.name, "$internal");
    std::snprintf(shown.name, sizeof shown.name, "weight");
    std::snprintf(second.name, sizeof second.name, "label");
    char weight[] = "2.5", label[] = "\"a\"", secret[] = "1";
    shown.value = weight;
    second.value = label;
    hidden.value = secret;
    // The hidden attribute sits between the two others, so the walk has to skip it and go on
    // rather than stop there.
    shown.next = &hidden;
    hidden.next = &second;
    v3_element element;
    element.attributes = &shown;
    const auto entries = rsc_basic_attribute_entries(&element);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].text, "weight: 2.5");
    EXPECT_EQ(entries[0].attribute, &shown);
    EXPECT_EQ(entries[1].text, "label: \"a\"");
    // No element gives an empty list.
    EXPECT_TRUE(rsc_basic_attribute_entries(nullptr).empty());
}

} // namespace
