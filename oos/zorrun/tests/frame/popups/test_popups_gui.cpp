// The popups shown on the test X servers (depth 8 and 24) and answered with
// real input through xdotool: clicks on their buttons and list entries,
// typed text, and the window manager's close request.

#include "popups_gui_support.h"

#include "frame_popups/for_popups.h"
#include "dbm/zor_node.h"
#include "dbm/zor_value.h"
#include "forms/forms_base.h"
#include "frame/eve_messages.h"
#include "frame/frame_hooks.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <X11/IntrinsicP.h>
#include <X11/CoreP.h>
#include <Xm/Xm.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Answers the popups with real input and checks both their return values and what they leave in
// the caller's variables. A popup call blocks in its own event loop, so a case arms when_shown
// first and calls the popup afterwards; the timer then finds the widget from inside that loop and
// clicks, types or closes. Further down, derived fixtures add a scratch directory for scripts, a
// receiver for the program's own messages and a second connection that sends texts. Each sets up
// after Popups and undoes its own part before the base teardown.
TEST_P(Popups, ChoiceAnswersThePressedButtonAndComesBackWhereItWasLeft)
{
    when_shown("No", [this](Widget no) {
        expect_like_reference(no, "choice", GetParam());
        click(no);
    });
    // Without a position, the popup asks fixed_position, the routine given to for_init, hence 60
    // and 50 below. Answers count from 1 in the order of the labels, so No is 2.
    EXPECT_EQ(for_choice_popup("Really?[Yes][No]", -1, -1, false, true, 0), 2);
    int x = 0, y = 0;
    for_get_remembered_choice_position(&x, &y);
    EXPECT_EQ(x, 60);
    EXPECT_EQ(y, 50);

    // The next one, without a position, opens at the remembered one.
    Position shown_x = -1, shown_y = -1;
    // Read while the popup is still up. The locals may be captured by reference, because the popup
    // call does not return before the click made here.
    when_shown("Yes", [&](Widget yes) {
        XtVaGetValues(shell_of(yes), XmNx, &shown_x, XmNy, &shown_y, nullptr);
        click(yes);
    });
    EXPECT_EQ(for_choice_popup("Again?[Yes][No][Later]", -1, -1, false, false, -1), 1);
    EXPECT_EQ(shown_x, 60);
    EXPECT_EQ(shown_y, 50);
}

TEST_P(Popups, ChoiceClosedByTheWindowManagerAnswersZero)
{
    when_shown("Cancel", close_by_window_manager);
    // Labels count from 1, so 0 cannot be mistaken for a button; pressing Cancel would have
    // answered 3.
    EXPECT_EQ(for_choice_popup("Save changes?[Yes][No][Cancel]", 100, 80, true, true, 2), 0);
}

TEST_P(Popups, ChoiceWithAWrongDefaultStillAsks)
{
    std::string text = "Pick";
    for (int i = 0; i < 25; ++i)
        text += "[b" + std::to_string(i) + "]";
    Mes_print_capture out;
    when_shown("b19", click);
    // The default 22 would exist among the 25 labels given but not among the 20 that are kept,
    // hence the complaint. The popup is shown all the same, and b19, the last one kept, answers
    // 20.
    EXPECT_EQ(for_choice_popup(text.c_str(), 10, 10, false, false, 22), 20);
    EXPECT_NE(out.text().find("wrong number for default button"), std::string::npos) << out.text();
}

TEST_P(Popups, ListAnswersTheChosenEntry)
{
    const char* items[] = {"alpha", "beta", "gamma"};
    when_shown("scrollist", [this](Widget list) {
        // The picture is taken before any input, so no entry is selected by the pointer yet.
        expect_like_reference(list, "list", GetParam());
        // The second of the equally high lines, then OK.
        Position x = 0, y = 0;
        // Three twentieths of the height is the middle of the second tenth: in a list 200 pixels
        // high, y = 30, between 20 and 40.
        XtTranslateCoords(list, 20, static_cast<Position>(list->core.height * 3 / 20), &x, &y);
        Widget ok = find_shown(g_shell, "OK");
        // Both clicks go into one command, because xdotool runs in the background and two separate
        // commands could overtake each other.
        run_tool("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 1 sleep 0.3 mousemove " +
                 centre_of(ok) + " click 1");
    });
    // List entries count from 0, unlike the buttons of a choice, so 1 is "beta".
    EXPECT_EQ(for_list_popup(items, 3, 40, 40, false, "Pick one", nullptr, -1, true, nullptr), 1);

    // A default entry is the answer until something else is chosen; Cancel drops it.
    // The buttons keep their names under the new labels.
    when_shown("Cancel", click);
    EXPECT_EQ(for_list_popup(items, 3, 40, 40, true, "Pick", "Take", 2, false, "Drop"), -1);
    when_shown("OK", click);
    EXPECT_EQ(for_list_popup(items, 3, 40, 40, true, "Pick", "Take", 2, false, "Drop"), 2);
    when_shown("OK", click);
    // With no entries, even a default of 0 names nothing, and OK answers -1 as well.
    EXPECT_EQ(for_list_popup(items, 0, 40, 40, false, "Empty", nullptr, 0, false, nullptr), -1);
    when_shown("OK", click);
    // The last index is 2, so a default of 3 counts as no choice.
    EXPECT_EQ(for_list_popup(items, 3, 40, 40, false, "Past the end", nullptr, 3, false, nullptr), -1);
    when_shown("scrollist", close_by_window_manager);
    // Closing the window drops the default entry 1 just as Cancel does.
    EXPECT_EQ(for_list_popup(items, 3, 40, 40, false, "Closed", nullptr, 1, false, nullptr), -1);
}

TEST_P(Popups, ListOfTooManyItemsIsRefusedUnshown)
{
    std::vector<const char*> items(c_max_list + 1, "x");
    Mes_print_capture out;
    // No step is armed here: the refusal has to return at once, as nothing would answer a list
    // that was shown after all.
    EXPECT_EQ(for_list_popup(items.data(), c_max_list + 1, 0, 0, false, "t", nullptr, 0, false, nullptr), -1);
    EXPECT_NE(out.text().find("too many items in list"), std::string::npos) << out.text();
    EXPECT_EQ(find_shown(g_shell, "scrollist"), nullptr);
}

TEST_P(Popups, TextInputTakesTheTypedEntriesOnlyOnOk)
{
    Zor_dynstring first("old"), second("keep");
    when_shown("OK", [this](Widget ok) {
        expect_like_reference(ok, "text_input", GetParam());
        Widget field = find_shown(g_shell, "name");
        // End puts the cursor behind "old" before "er" is typed. The && lets the click on OK
        // follow only when the typing has succeeded.
        run_tool("xdotool mousemove " + centre_of(field) + " click 1 sleep 0.2 key End type --delay 40 'er'" +
                 " && xdotool mousemove " + centre_of(ok) + " click 1");
    });
    EXPECT_TRUE(for_text_input(30, 30, "Name", 20, first, "Other", 20, &second));
    EXPECT_EQ(std::string(first.content()), "older");
    // Nothing was typed into the second entry, so OK hands back its old text.
    EXPECT_EQ(std::string(second.content()), "keep");

    when_shown("name", [](Widget field) {
        Widget cancel = find_shown(g_shell, "Cancel");
        run_tool("xdotool mousemove " + centre_of(field) + " click 1 sleep 0.2 type --delay 40 'zz' && xdotool mousemove " +
                 centre_of(cancel) + " click 1");
    });
    // The typed "zz" is in the field when Cancel is pressed, so an unchanged string shows that
    // entries are copied on OK alone.
    EXPECT_FALSE(for_text_input_any_length(30, 30, "Name", first, nullptr, nullptr));
    EXPECT_EQ(std::string(first.content()), "older") << "Cancel keeps the text";

    when_shown("name", close_by_window_manager);
    EXPECT_FALSE(for_text_input(30, 30, "Name", 20, first, nullptr, 0, nullptr));
}

TEST_P(Popups, TextInputIntoBuffersRefusesWhatDoesNotFit)
{
    char small[4] = "ab";
    char other[16] = "x";
    when_shown("name", [](Widget field) {
        // Return accepts the input just as OK would. With "cd" added the text is "abcd", which
        // needs five bytes with its terminator.
        run_tool("xdotool mousemove " + centre_of(field) + " click 1 sleep 0.2 key End type --delay 40 'cd'" +
                 " && xdotool key Return");
    });
    // The input was accepted, yet the answer is false, because the first entry was refused by its
    // buffer.
    EXPECT_FALSE(for_text_input_buffers(30, 30, "Short", 4, small, "Long", 16, other));
    EXPECT_STREQ(small, "ab") << "four characters do not fit four bytes";

    when_shown("name", [](Widget field) {
        run_tool("xdotool mousemove " + centre_of(field) + " click 1 sleep 0.2 key End type --delay 40 'c'" +
                 " && xdotool key Return");
    });
    // "abc" and its terminator fill the four bytes exactly.
    EXPECT_TRUE(for_text_input_buffers(30, 30, "Short", 4, small, nullptr, 0, nullptr));
    EXPECT_STREQ(small, "abc");
}

TEST_P(Popups, MessageBoxWaitsForContinueAndNestsInsideAnotherPopup)
{
    // A warning raised while a text input waits: the inner loop ends first.
    Zor_dynstring text("");
    bool warning_answered = false;
    when_shown("name", [&](Widget) {
        // Armed before the message box is called, because that call blocks inside this step until
        // the box is answered.
        when_shown("Warning", [this](Widget box) {
            expect_like_reference(box, "warning", GetParam());
            // The button that ends the wait is the box's child named Cancel.
            click(XtNameToWidget(box, "Cancel"));
        });
        for_message_box(for_kind_warning, "Disk almost full\nsecond line", true);
        // Reached only once the inner loop has returned to this step, while the text input
        // underneath is still waiting.
        warning_answered = true;
        // The typing is armed only after the warning has gone, so that the keys go to the field
        // and not to the box.
        when_shown("name", [](Widget field) {
            run_tool("xdotool mousemove " + centre_of(field) + " click 1 sleep 0.2 type --delay 40 'done'" +
                     " && xdotool key Return");
        });
    });
    EXPECT_TRUE(for_text_input(30, 30, "Name", 20, text, nullptr, 0, nullptr));
    EXPECT_TRUE(warning_answered);
    EXPECT_EQ(std::string(text.content()), "done");

    // The box is kept for the next error of its kind.
    when_shown("Error", [](Widget box) { click(XtNameToWidget(box, "Cancel")); });
    for_message_box(for_kind_error, "Failed", false);
    when_shown("Error", [](Widget box) { click(XtNameToWidget(box, "Cancel")); });
    for_message_box(for_kind_error, "Failed again", false);
}

TEST_P(Popups, StatusMessagesGoToTheDialogManager)
{
    // Only status_line is overridden; the interface has bodies of its own for the rest, so a stub
    // needs just what its case looks at.
    struct Status_lines : For_dialog_interface {
        void status_line(const char* text) override { lines.push_back(text); }
        std::vector<std::string> lines;
    } status;
    for_install_dialog(&status, "test");
    for_message_box(for_kind_status, "Ready", false);
    // 7 is none of the kinds used here; it must neither add a status line nor open a box that
    // nobody would answer.
    for_message_box(7, "ignored", false);
    // Uninstalled before the local stub goes out of scope.
    for_install_dialog(nullptr, nullptr);
    EXPECT_EQ(status.lines, std::vector<std::string>{"Ready"});
}

TEST_P(Popups, EditTextReplacesTheTextOnOk)
{
    // Allocated through Xt because the call takes the address of the pointer and may replace it;
    // whatever it holds at the end is released with XtFree.
    char* text = XtNewString("first");
    when_shown("te", [](Widget field) {
        // The blanks belong to the widget's name, and find_shown compares whole names.
        Widget ok = find_shown(g_shell, "   ok   ");
        run_tool("xdotool mousemove " + centre_of(field) + " click 1 sleep 0.2 key End type --delay 40 ' more'" +
                 " && xdotool mousemove " + centre_of(ok) + " click 1");
    });
    EXPECT_TRUE(for_edit_text(&text));
    EXPECT_STREQ(text, "first more");
    when_shown(" cancel ", click);
    EXPECT_FALSE(for_edit_text(&text));
    EXPECT_STREQ(text, "first more");
    XtFree(text);
}

// Covers the cases written directly on Popups. The derived fixtures are suites of their own and
// need their own instantiation.
INSTANTIATE_TEST_SUITE_P(Depths, Popups, ::testing::Values(8, 24),
                         [](const ::testing::TestParamInfo<int>& info) { return "Depth" + std::to_string(info.param); });

} // namespace

namespace {

// A selection script in a scratch installation: a text box for the name;
// OK with an empty box keeps the form open.
class File_selection : public Popups {
protected:
    void SetUp() override
    {
        Popups::SetUp();
        // A skip in the base SetUp returns only from that function, so the derived one has to ask
        // before it goes on.
        if (IsSkipped())
            return;
        forms_install();
        // mkdtemp writes the final name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/zor_select_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        install_dir = pattern;
        ASSERT_EQ(std::system(("mkdir -p " + install_dir + "/kex").c_str()), 0);
        // The install directory is global to the program; it is remembered before being replaced
        // so that TearDown can put it back.
        saved_install = fut_get_install_dir();
        fut_set_install_dir(install_dir.c_str());
    }
    void TearDown() override
    {
        // Empty when SetUp stopped before the directory was made: then nothing was replaced and
        // there is nothing to remove.
        if (!install_dir.empty()) {
            fut_set_install_dir(saved_install.c_str());
            std::system(("rm -rf " + install_dir).c_str());
        }
        Popups::TearDown();
    }
    void write_script(const std::string& text)
    {
        // The temporary stream is closed at the end of the statement, so the script is complete on
        // disk on return. A second call replaces the first script.
        std::ofstream(install_dir + "/kex/select_file.kex") << text;
    }
    std::string install_dir, saved_install;
};

TEST_P(File_selection, TheScriptFormDeliversTheTypedName)
{
    // OK_Click returning 0 keeps the form open, while returning the text ends it with that text as
    // the result. CANCEL_Click returns nothing and still ends the form.
    write_script("box = 0\n"
                 "function create_form(form, ok, cancel) box = FormTextBox(form, 10, 10, 200, 30) end\n"
                 "function OK_Click(button, form) if box.Text = \"\" then return (0) end return (box.Text) end\n"
                 "function CANCEL_Click(button, form) end\n");
    Zor_dynstring chosen("unchanged");
    when_shown("OK", [](Widget ok) {
        // OK on the empty box first: the form stays.
        run_tool("xdotool mousemove " + centre_of(ok) + " click 1 sleep 0.5");
        // Found again only because the form has stayed open after the first OK; had it closed,
        // this step would find nothing and end the case.
        when_shown("OK", [](Widget ok_again) {
            Widget board = find_shown(g_shell, "bb");
            Position x = 0, y = 0;
            // Create_form places the text box at 10, 10 with a size of 200 by 30, so 40, 25 on the
            // board lies inside it.
            XtTranslateCoords(board, 40, 25, &x, &y);
            // The 0.6 s let the first command finish its click before this one moves the same
            // pointer.
            run_tool("sleep 0.6; xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) +
                     " click 1 sleep 0.2 type --delay 40 'part.mod' && xdotool mousemove " + centre_of(ok_again) +
                     " click 1");
        });
    });
    EXPECT_TRUE(for_select_filename("*.mod", "/tmp", chosen, 40, 40, true));
    EXPECT_EQ(std::string(chosen.content()), "part.mod");

    when_shown("Cancel", click);
    EXPECT_FALSE(for_select_filename("*.mod", "/tmp", chosen, 40, 40, true));
    EXPECT_EQ(std::string(chosen.content()), "part.mod") << "Cancel keeps the result";
}

TEST_P(File_selection, MissingFunctionsAreReportedByName)
{
    write_script("function OK_Click(button, form) return (\"x\") end\n");
    Zor_dynstring chosen;
    Mes_print_capture out;
    // Fails before any form is shown, so no step is needed to answer it.
    EXPECT_FALSE(for_select_filename("*", ".", chosen, 40, 40, true));
    EXPECT_NE(out.text().find("KEX function  create_form  not found"), std::string::npos) << out.text();

    // Without CANCEL_Click, Cancel is reported and only the window's close ends the choice.
    write_script("function create_form(form, ok, cancel) end\n");
    when_shown("Cancel", [](Widget cancel) {
        // Waits for the tool to end, so that the click is queued before the close request is sent.
        // In the other order the form would be gone before Cancel could be reported.
        run_tool_and_wait("xdotool mousemove " + centre_of(cancel) + " click 1");
        close_by_window_manager(cancel);  // arrives after the click
    });
    EXPECT_FALSE(for_select_filename("*", ".", chosen, 40, 40, true));
    EXPECT_NE(out.text().find("KEX function  CANCEL_Click  not found"), std::string::npos) << out.text();
}

INSTANTIATE_TEST_SUITE_P(Depths, File_selection, ::testing::Values(8, 24),
                         [](const ::testing::TestParamInfo<int>& info) { return "Depth" + std::to_string(info.param); });

} // namespace

namespace {

// The program's own messages while a choice waits: a modeless choice ends
// and leaves the message queued for the main loop; a modal one drops it and
// waits on for a button.
class Own_messages : public Popups {
protected:
    void SetUp() override
    {
        Popups::SetUp();
        if (IsSkipped())
            return;
        // Needs the window of the shell, which the base SetUp has realized.
        eve_init_receiver(XtDisplay(g_shell), XtWindow(g_shell));
        node.name = "test_event";
    }
    void TearDown() override
    {
        eve_reset_receiver();
        Popups::TearDown();
    }
    // A member, so that it outlives the events built on its address within a case.
    zor_node_rec node;
};

TEST_P(Own_messages, EndAModelessChoiceAndStayQueued)
{
    // Nothing is clicked: the message alone has to end the choice. Its answer -1 is apart from 0
    // for a closed window and from the labels, which count from 1.
    when_shown("No", [this](Widget) { eve_own_message(new Zor_event(&node)); });
    EXPECT_EQ(for_choice_popup("Go on?[Yes][No]", 20, 20, false, true, -1), -1);
    EXPECT_EQ(eve_pending_own_messages(), 1);
    XEvent event;
    ASSERT_TRUE(XCheckTypedEvent(XtDisplay(g_shell), ClientMessage, &event)) << "put back for the main loop";
    Zor_event* slot = nullptr;
    // Receiving passes the event to the caller, which is why the case deletes it below.
    EXPECT_TRUE(eve_receive_message(event.xclient, &slot));
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->get_node(), &node);
    delete slot;
}

TEST_P(Own_messages, AreDroppedByAModalChoice)
{
    when_shown("Yes", [this](Widget yes) {
        eve_own_message(new Zor_event(&node));
        // The message is sent off before xdotool, a client of its own, makes the click, so the
        // choice meets the message while it is still waiting.
        XFlush(XtDisplay(g_shell));
        click(yes);
    });
    EXPECT_EQ(for_choice_popup("Go on?[Yes][No]", 20, 20, true, true, -1), 1);
    // Brings in whatever the server still holds, so that finding no message means it was dropped
    // and not merely late.
    XSync(XtDisplay(g_shell), False);
    XEvent event;
    EXPECT_FALSE(XCheckTypedEvent(XtDisplay(g_shell), ClientMessage, &event));
    EXPECT_EQ(eve_pending_own_messages(), 0);  // and its event freed
}

// The texts another client sends while a choice waits: a modeless choice
// ends at a text's end and the main loop gets the text whole; a modal one
// drops the text, and the sender's next text arrives as it was sent.
class Foreign_texts : public Own_messages {
protected:
    // Notes each text handed to the dialog manager and answers true without filling in an event.
    class Recording : public Frame_dialog_interface {
    public:
        zor_boolean translate_message(const char* text, Zor_event**, zor_boolean) override
        {
            seen.emplace_back(text);
            return true;
        }
        std::vector<std::string> seen;
    };
    void SetUp() override
    {
        Own_messages::SetUp();
        if (IsSkipped())
            return;
        // A connection of its own makes the texts come from another client, as they would from a
        // separate program.
        sender_display = gui::open_display(g_display);
        ASSERT_NE(sender_display, nullptr);
        // Never mapped; the window only gives the sender an id.
        sender = XCreateSimpleWindow(sender_display, DefaultRootWindow(sender_display), 0, 0, 1, 1, 0, 0, 0);
        frame_install_dialog(&dialog, "test");
    }
    void TearDown() override
    {
        frame_install_dialog(nullptr, nullptr);
        // Still null when SetUp was skipped or the connection failed.
        if (sender_display != nullptr)
            XCloseDisplay(sender_display);
        Own_messages::TearDown();
    }
    void send(const std::string& text)
    {
        gui::send_text_pieces(sender_display, XtWindow(g_shell), sender, glob_XA_tarsel_atom, text);
    }
    // What the main loop makes of the client messages queued now.
    void receive_queued()
    {
        // Without the round trip some pieces of a text could still be under way when the loop
        // below finds the queue empty.
        XSync(XtDisplay(g_shell), False);
        XEvent event;
        while (XCheckTypedEvent(XtDisplay(g_shell), ClientMessage, &event)) {
            Zor_event* slot = nullptr;
            // The slot may be ignored, because Recording translates no text into an event.
            eve_receive_message(event.xclient, &slot);
        }
    }
    Display* sender_display = nullptr;
    Window sender = 0;
    Recording dialog;
};

TEST_P(Foreign_texts, EndAModelessChoiceAndArriveWhole)
{
    const std::string text = "a text of three pieces, sent while the choice waits";
    when_shown("No", [&](Widget) { send(text); });
    EXPECT_EQ(for_choice_popup("Go on?[Yes][No]", 20, 20, false, true, -1), -1);
    receive_queued();
    // Comparing the whole list also rules out a text that arrives twice or in parts.
    EXPECT_EQ(dialog.seen, std::vector<std::string>{text});
    EXPECT_EQ(eve_collecting_senders(), 0);
}

TEST_P(Foreign_texts, AreDroppedByAModalChoiceWithoutSpoilingTheNextOne)
{
    when_shown("Yes", [&](Widget yes) {
        send("a text of three pieces that the modal choice drops");
        click(yes);
    });
    EXPECT_EQ(for_choice_popup("Go on?[Yes][No]", 20, 20, true, true, -1), 1);
    // A piece kept from the dropped text would be joined to the start of the next one, so no
    // sender may still be half collected here.
    EXPECT_EQ(eve_collecting_senders(), 0);
    // Sent from the same window as the dropped text, which is the case in which leftovers would
    // show.
    send("the next text, whole");
    receive_queued();
    EXPECT_EQ(dialog.seen, std::vector<std::string>{"the next text, whole"});
}

INSTANTIATE_TEST_SUITE_P(Depths, Foreign_texts, ::testing::Values(8, 24),
                         [](const ::testing::TestParamInfo<int>& info) { return "Depth" + std::to_string(info.param); });

INSTANTIATE_TEST_SUITE_P(Depths, Own_messages, ::testing::Values(8, 24),
                         [](const ::testing::TestParamInfo<int>& info) { return "Depth" + std::to_string(info.param); });

} // namespace
