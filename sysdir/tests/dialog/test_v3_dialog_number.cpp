// Numbers typed on the text line and the key maps of the event step.

#include "v3_dialog/v3_dialog_keys.h"
#include "v3_dialog/v3_dialog_number.h"

#include "v3_base/v3_dialog.h"
#include "v3_screen/v3_windows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Keeps each message it is asked to confirm and answers 1 at once, so code that reports an error
// runs on without a user and the test can inspect the text.
class Recording_dialog final : public V3_dialog {
public:
    int confirm(const std::string& text) override
    {
        shown.push_back(text);
        return 1;
    }
    std::vector<std::string> shown;
};

class V3_dialog_number : public ::testing::Test {
protected:
    void SetUp() override { v3_install_dialog(&dialog, "test"); }
    // Uninstalled after each test, because the dialog is a member of the fixture and goes away
    // with it.
    void TearDown() override { v3_install_dialog(nullptr, "test"); }
    Recording_dialog dialog;
};

TEST_F(V3_dialog_number, AFormulaGivesItsValue)
{
    // Starts from a number that neither formula gives, so a result that was not written would
    // show.
    double value = -1;
    EXPECT_TRUE(dialog_parse_number("2 * (3 + 4)", value));
    EXPECT_DOUBLE_EQ(value, 14);
    EXPECT_TRUE(dialog_parse_number("sqrt(16)", value));
    EXPECT_DOUBLE_EQ(value, 4);
    EXPECT_TRUE(dialog.shown.empty());
}

TEST_F(V3_dialog_number, AWrongTextIsReportedWithItsMarkerAndTheValueStays)
{
    // A missing bracket, a division by zero, an unknown word and a missing operand all take the
    // same path: one message, and the value stays as it was.
    for (const char* text : {"2 * (3 + 4", "1 / 0", "abc", "3 +"}) {
        SCOPED_TRACE(text);
        dialog.shown.clear();
        double value = 42;
        EXPECT_FALSE(dialog_parse_number(text, value));
        EXPECT_DOUBLE_EQ(value, 42);
        ASSERT_EQ(dialog.shown.size(), 1u);
        const std::string& shown = dialog.shown[0];
        // The message holds the typed text, a % behind it, a ^ that marks the place, and a % at
        // the very end.
        EXPECT_NE(shown.find(std::string(text) + "%"), std::string::npos) << shown;
        EXPECT_NE(shown.find('^'), std::string::npos) << shown;
        EXPECT_EQ(shown.back(), '%');
    }
}

TEST(V3_dialog_error_marker, StandsUnderTheColumn)
{
    std::string buffer = "kept";
    // Nothing is set above the lower 16 bits, so this is no error: the function returns false and
    // leaves the buffer alone.
    EXPECT_FALSE(dialog_mark_error_position(buffer, "1 +", 5));
    EXPECT_EQ(buffer, "kept");
    // The error number sits in the upper 16 bits and the column, counted from 0, in the lower:
    // error 52 at column 3. That puts three blanks before the ^, and two more behind it fill the
    // marker up to the six characters of the text.
    ASSERT_TRUE(dialog_mark_error_position(buffer, "(1 + 2", (52u << 16) | 3u));
    // No language is loaded here: the error's text is empty.
    EXPECT_EQ(buffer, "(1 + 2%   ^  %");
    // A column past the text's end is put at its end.
    ASSERT_TRUE(dialog_mark_error_position(buffer, "ab", (51u << 16) | 9u));
    // Column 9 is cut to 2, the length of "ab", so the ^ follows two blanks.
    EXPECT_EQ(buffer, "ab%  ^%");
}

TEST(V3_dialog_keys, FunctionKeysAndTheirActions)
{
    struct Case {
        std::uint32_t key;
        V3_key_action::Kind kind;
        int number;
        bool redraws;
    };
    const std::uint32_t f1 = 0xffbe;
    // The number is that of the function key, except that the tenth gives 0 and the twentieth
    // gives 10. The first key past the twentieth has no action. Among the view keys the last two
    // are swapped: f1 + 33 gives view 4 and f1 + 34 gives view 3.
    const Case cases[] = {
        {f1, V3_key_action::function, 1, false},      {f1 + 4, V3_key_action::function, 5, true},
        {f1 + 8, V3_key_action::function, 9, true},   {f1 + 9, V3_key_action::function, 0, false},
        {f1 + 10, V3_key_action::function, 11, false}, {f1 + 18, V3_key_action::function, 19, false},
        {f1 + 19, V3_key_action::function, 10, false}, {f1 + 20, V3_key_action::none, 0, false},
        {f1 + 31, V3_key_action::view, 1, true},      {f1 + 32, V3_key_action::view, 2, true},
        {f1 + 33, V3_key_action::view, 4, true},      {f1 + 34, V3_key_action::view, 3, true},
        {'a', V3_key_action::none, 0, false},
    };
    for (const Case& c : cases) {
        const V3_key_action a = dialog_function_key_action(c.key);
        EXPECT_EQ(a.kind, c.kind) << std::hex << c.key;
        EXPECT_EQ(a.number, c.number) << std::hex << c.key;
        EXPECT_EQ(a.redraws, c.redraws) << std::hex << c.key;
    }
    EXPECT_TRUE(dialog_key_goes_to_text('a'));
    EXPECT_TRUE(dialog_key_goes_to_text(0xff0d));
    // A high code alone does not keep a key from the text line: 0xff0d above goes there, these do
    // not, and neither does 0.
    for (std::uint32_t k : {0u, 0xff51u, 0xff52u, 0xff53u, 0xff54u, 0xff6au})
        EXPECT_FALSE(dialog_key_goes_to_text(k)) << std::hex << k;
}

TEST(V3_dialog_keys, HelpPrefixes)
{
    EXPECT_STREQ(dialog_help_prefix(v3_wc::stop, false), "cv1");
    EXPECT_STREQ(dialog_help_prefix(v3_wc::column1 << 1, false), "ck2");
    EXPECT_STREQ(dialog_help_prefix(v3_wc::column1 << 3, false), "ck4");
    // The flag matters for the same event class: column 4 has the prefix "ck4" without it and
    // "cstar" with it.
    EXPECT_STREQ(dialog_help_prefix(v3_wc::column1 << 3, true), "cstar");
    EXPECT_STREQ(dialog_help_prefix(v3_wc::text, false), "ctw");
    // A class without a prefix of its own still gets a usable string, not null.
    EXPECT_STREQ(dialog_help_prefix(v3_wc::global1, false), "c??");
}

} // namespace
