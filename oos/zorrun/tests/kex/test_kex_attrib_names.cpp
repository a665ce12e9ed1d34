// The names attribute accesses are keyed by, the answers kept for them, and
// types found by name.

#include "kex/kex.h"
#include "evaluation/kex_attrib_resolve.h"
#include "runtime/mes_print.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The tests look attributes up against this one type, which is given a single attribute, width, so
// that name must resolve and others such as height must not. The kept names and their serial
// belong to the process, so each test compares the serial with the value it read at its own start.
Kex_object_type named_type("TestNamed");
void get_width(Kex_symbol_rec*, const char*, Kex_symbol_rec* result) { kex_return_real(result, 1); }
Kex_attrib_decl width_decl("width", &named_type, get_width);

void link_declarations()
{
    Mes_print_capture quiet;
    kex_run_program_text("");
}

TEST(KexAttribNames, ATextAskedAgainAtTheSameAddressIsComparedFirst)
{
    link_declarations();
    Kex_attr_access access;
    char asked[16];
    std::strcpy(asked, "width");
    Kex_attr_name width = kex_attr_name(asked);
    // The buffer keeps its address while its text changes, so an answer kept by address alone
    // would give width again here.
    std::strcpy(asked, "height");
    Kex_attr_name height = kex_attr_name(asked);
    EXPECT_NE(width, height);
    EXPECT_EQ(width->text, "width");
    EXPECT_EQ(height->text, "height");
    // The same text elsewhere is the same name.
    std::string other = "width";
    EXPECT_EQ(kex_attr_name(other.c_str()), width);
    EXPECT_NE(kex_resolve(&named_type, width).attribute, nullptr);
    EXPECT_EQ(kex_resolve(&named_type, height).attribute, nullptr);
    // A miss is an answer of its own: no attribute, and nothing set.
    EXPECT_TRUE(kex_resolve(&named_type, height).nothing);
}

TEST(KexAttribNames, NamesDroppedWhenTooManyAreAnsweredAfresh)
{
    link_declarations();
    const unsigned serial = kex_kept_names_serial;
    {
        Kex_attr_access access;
        EXPECT_NE(kex_resolve(&named_type, kex_attr_name("width")).attribute, nullptr);
        for (int i = 0; i < 70000 && kex_kept_names_serial == serial; ++i) {
            Kex_attr_name n = kex_attr_name(("n" + std::to_string(i)).c_str());
            ASSERT_EQ(n->text, "n" + std::to_string(i));
            ASSERT_EQ(kex_resolve(&named_type, n).attribute, nullptr);
        }
    }
    // Read after the access has closed, so a drop during the loop or at the close both satisfy it.
    EXPECT_NE(kex_kept_names_serial, serial);
    Kex_attr_access access;
    const std::string width = "width";
    EXPECT_EQ(kex_attr_name(width.c_str())->text, "width");
    EXPECT_NE(kex_resolve(&named_type, kex_attr_name(width.c_str())).attribute, nullptr);
    EXPECT_EQ(kex_resolve(&named_type, kex_attr_name("n5")).attribute, nullptr);
}

TEST(KexAttribNames, NamesAreNotDroppedInsideAnotherAccess)
{
    link_declarations();
    const unsigned serial = kex_kept_names_serial;
    Kex_attr_access outer;
    Kex_attr_name width = kex_attr_name("width");
    {
        Kex_attr_access inner;
        // As many distinct names as the test before allows for a drop, but here the outer access
        // is still open.
        for (int i = 0; i < 70000; ++i)
            kex_attr_name(("m" + std::to_string(i)).c_str());
    }
    EXPECT_EQ(kex_kept_names_serial, serial);
    // The name is read through the pointer taken before the flood, which must therefore still
    // stand.
    EXPECT_EQ(width->text, "width");
    EXPECT_NE(kex_resolve(&named_type, width).attribute, nullptr);
}

TEST(KexTypeNames, ATypeFoundByNameFollowsTheTextAndTheRegistry)
{
    char asked[16];
    std::strcpy(asked, "TestNamed");
    EXPECT_EQ(Kex_object_type::find(asked), &named_type);
    std::strcpy(asked, "TestNoSuch");
    EXPECT_EQ(Kex_object_type::find(asked), nullptr);
    std::strcpy(asked, "TestNamed");
    EXPECT_EQ(Kex_object_type::find(asked), &named_type);
    // A type of the same name registered later is the one found.
    static Kex_object_type again("TestNamed");
    // Address and text are those of the last lookup and only the registry has changed, so a kept
    // answer would wrongly give named_type.
    EXPECT_EQ(Kex_object_type::find(asked), &again);
}

} // namespace
