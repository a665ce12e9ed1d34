// The answers of question popups to the event that ended them, and the
// message a failed command leaves for its end.

#include "v3_dialog/v3_dialog_popups.h"

#include "v3_base/v3_startup_flags.h"
#include "v3_screen/v3_desktop.h"
#include "v3_screen/v3_field.h"
#include "v3_screen/v3_windows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks how a question popup turns the event that ended it into an answer, a consume flag and a
// reopen flag, and what becomes of a message a command leaves pending. The first tests hand built
// events to dialog_popup_answer and need no window. The later ones work on the shared startup
// flags and the desktop's one pending message, so their fixture saves the flags and clears the
// message around each test.
constexpr std::uint32_t popup = v3_wc::popup1;

V3_current_event event_of(std::uint32_t window_class, std::uint32_t key)
{
    V3_current_event e;
    e.window_class = window_class;
    e.key = key;
    e.consumed = false;
    return e;
}

struct Popup_case {
    const char* what;
    V3_question kind;
    std::uint32_t window_class;
    std::uint32_t key;
    int answer;
    bool consume;
    bool reopen;
};

// An event of the popup's own class answers the field under the pointer, 2. A key from another
// window answers the default, 3, and is consumed only for ask and ask_repeat. With key 0 from
// another window no field is chosen: the answer is -1, or -2 when a window command ends confirm,
// and ask_repeat wants to be opened again.
TEST(V3_dialog_popups, AnswersByKindAndEvent)
{
    // The popup's fields: 2 is under the pointer, 3 is the default.
    const Popup_case cases[] = {
        {"click on the popup", V3_question::confirm, popup, 0, 2, true, false},
        {"click on the popup, ask", V3_question::ask, popup, 0, 2, true, false},
        {"key outside the popup", V3_question::confirm, v3_wc::graphic, v3_key::ret, 3, false, false},
        {"key in the text window", V3_question::popup_at, v3_wc::text, 'n', 3, false, false},
        {"key ends ask", V3_question::ask, v3_wc::graphic, v3_key::ret, 3, true, false},
        {"key ends ask_repeat", V3_question::ask_repeat, v3_wc::text, 'y', 3, true, false},
        {"click elsewhere", V3_question::confirm, v3_wc::create, 0, -1, false, false},
        {"window command, confirm", V3_question::confirm, v3_wc::changed, 0, -2, false, false},
        {"window command, popup_at", V3_question::popup_at, v3_wc::changed, 0, -1, false, false},
        {"window command, ask", V3_question::ask, v3_wc::changed, 0, -1, false, false},
        {"window command, ask_repeat", V3_question::ask_repeat, v3_wc::changed, 0, -1, false, true},
    };
    for (const Popup_case& c : cases) {
        const V3_popup_outcome out = dialog_popup_answer(c.kind, event_of(c.window_class, c.key), popup, 2, 3);
        EXPECT_EQ(out.answer, c.answer) << c.what;
        EXPECT_EQ(out.consume, c.consume) << c.what;
        EXPECT_EQ(out.reopen, c.reopen) << c.what;
    }
}

TEST(V3_dialog_popups, PopupWithoutWindowIsNeverHit)
{
    // A popup that could not be opened has class 0: an event of class 0
    // is no click on it.
    const V3_popup_outcome out = dialog_popup_answer(V3_question::confirm, event_of(0, 0), 0, 2, 3);
    // Both classes are 0 here, so comparing them alone would answer field 2.
    EXPECT_EQ(out.answer, -1);
    EXPECT_FALSE(out.consume);
}

class V3_dialog_finish : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = v3_flags();
        // A message left by an earlier test would otherwise be shown by the first
        // dialog_finish_command.
        desktop_clear_message();
    }
    void TearDown() override
    {
        v3_flags() = saved;
        desktop_clear_message();
    }
    V3_startup_flags saved;
};

TEST_F(V3_dialog_finish, QuestionsAreSilentInBatchAndWithoutInteraction)
{
    v3_flags() = {};
    EXPECT_FALSE(dialog_questions_silent());
    v3_flags().batch = true;
    EXPECT_TRUE(dialog_questions_silent());
    // Batch has to be off again, or it would hide whether no_dialog_loop silences questions by
    // itself.
    v3_flags() = {};
    v3_flags().no_dialog_loop = true;
    EXPECT_TRUE(dialog_questions_silent());
}

TEST_F(V3_dialog_finish, PendingMessageIsShownOnceAndCleared)
{
    v3_flags() = {};
    std::vector<std::string> shown;
    const auto show = [&](const std::string& text) { shown.push_back(text); };
    dialog_finish_command(show);
    EXPECT_TRUE(shown.empty()) << "nothing pending";
    desktop_set_message("value out of range");
    // The first call shows the message and clears it, so the second finds nothing and the list
    // keeps one entry.
    dialog_finish_command(show);
    dialog_finish_command(show);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "value out of range");
    EXPECT_FALSE(desktop_message_pending());
}

TEST_F(V3_dialog_finish, BatchDropsPendingMessageUnshown)
{
    v3_flags() = {};
    v3_flags().batch = true;
    int shown = 0;
    desktop_set_message("value out of range");
    dialog_finish_command([&](const std::string&) { ++shown; });
    EXPECT_EQ(shown, 0);
    // The message is cleared although nobody saw it, so it cannot turn up at a later command.
    EXPECT_FALSE(desktop_message_pending());
}

} // namespace
