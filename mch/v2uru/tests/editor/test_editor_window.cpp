// The text file editor window on the test X servers of depth 8 and 24 (the
// parameter), driven by widget name: built as the text file value's form,
// its menus opened by clicks, files loaded, inserted and saved through its
// dialogs, find, jump, page and tab to blank, OK and Cancel of the form; its
// picture compared coarsely with the references.

#include <gtest/gtest.h>

#include "record_forms_fixture.h"

#include "v2uru_editor/x_text_editor.h"
#include "v2uru_values/s_textfile_form.h"
#include "v2uru_values/v_text_values.h"

#include "dbm/zor_node.h"
#include "dbm/zor_value.h"
#include "frame/win_startup.h"
#include "frame_popups/for_popups.h"
#include "runtime/mes_print.h"

#include <X11/IntrinsicP.h>
#include <X11/CoreP.h>
#include <Xm/FileSB.h>
#include <Xm/PushB.h>
#include <Xm/SelectioB.h>
#include <Xm/Text.h>
#include <Xm/Xm.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

// The widget of that name under w, popups (the menus and the dialogs)
// included; names with dots and blanks cannot go through XtNameToWidget.
Widget named(Widget w, const std::string& name)
{
    // A null widget is accepted so that a failed lookup can be passed on and comes out as null
    // again.
    if (w == nullptr)
        return nullptr;
    // The widget itself is tried first, then its popups, then its children, depth first. Where a
    // name occurs twice, the first one met in this order is returned.
    if (name == XtName(w))
        return w;
    // Gadgets have no popups.
    if (XtIsWidget(w))
        for (Cardinal i = 0; i < w->core.num_popups; ++i)
            if (Widget found = named(w->core.popup_list[i], name))
                return found;
    if (XtIsComposite(w)) {
        WidgetList children = nullptr;
        Cardinal count = 0;
        // The toolkit hands out its own array of children here, not a copy, so it must not be
        // freed.
        XtVaGetValues(w, XmNchildren, &children, XmNnumChildren, &count, nullptr);
        for (Cardinal i = 0; i < count; ++i)
            if (Widget found = named(children[i], name))
                return found;
    }
    return nullptr;
}

// A dialog's OK with the value typed in its text field.
void accept(Widget dialog, const std::string& value)
{
    Widget field = XmSelectionBoxGetChild(dialog, XmDIALOG_TEXT);
    // The cast is only for Motif's signature, which lacks const; the text widget keeps its own
    // copy of the string.
    XmTextSetString(field, const_cast<char*>(value.c_str()));
    // The box reads the event of its button's activation.
    Widget ok = XmSelectionBoxGetChild(dialog, XmDIALOG_OK_BUTTON);
    // No button was really pressed, so the event is built by hand with its type, its display and
    // the last server time the toolkit has processed.
    XEvent event{};
    event.xbutton.type = ButtonRelease;
    event.xbutton.display = XtDisplayOfObject(ok);
    event.xbutton.time = XtLastTimestampProcessed(XtDisplayOfObject(ok));
    XmPushButtonCallbackStruct call{};
    call.reason = XmCR_ACTIVATE;
    call.event = &event;
    call.click_count = 1;
    // The callbacks of the button are called directly, without the pointer. This works on a dialog
    // that isn't shown as well, which is why tests can accept one again without opening it.
    XtCallCallbacks(ok, XmNactivateCallback, &call);
}

class Editor_window : public Record_forms {
protected:
    void SetUp() override
    {
        Record_forms::SetUp();
        // A skip or a fatal failure in the base set-up only returns from that function, so it is
        // asked for here before widgets are made. dialog_ then stays null, which TearDown checks.
        if (IsSkipped() || HasFatalFailure())
            return;
        dir_ = fs::temp_directory_path() / ("editor_window_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        dialog_ = for_create_form(glob_app_shell, "Text", true);
    }
    void TearDown() override
    {
        // The parent of the dialog is destroyed, and the dialog with it; destroying the dialog
        // alone would leave the parent behind. It is done before the base class takes down what
        // the widgets rest on.
        if (dialog_ != nullptr)
            XtDestroyWidget(XtParent(dialog_));
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
        Record_forms::TearDown();
    }
    // The value's form, shown; its text widget.
    Widget open(const char* text)
    {
        // The value lives only until this function returns, while the form stays. The tests go on
        // with the widgets and get an edited value back through the posted event.
        V2uru_textfile value;
        value.text = text;
        value.FORM(dialog_);
        Widget edited = named(dialog_, "text");
        XtManageChild(dialog_);
        // The wait ends after a while even if the text never shows, and a missing text widget
        // gives null. Callers therefore check the result with viewable before they use it.
        run_until([&] { return edited != nullptr && viewable(edited); });
        return edited;
    }
    Widget entry(const char* name) const { return named(dialog_, name); }
    static int64_t cursor(Widget text) { return XmTextGetInsertionPosition(text); }
    std::string path(const char* name) const { return (dir_ / name).string(); }

    fs::path dir_;
    Widget dialog_ = nullptr;
};

TEST_P(Editor_window, TheFormShowsTheTextUnderItsMenusAndOkPostsTheEditedText)
{
    ASSERT_TRUE(V2uru_textfile::has_editor());
    Widget text = open("first row\nsecond row");
    ASSERT_NE(text, nullptr);
    ASSERT_TRUE(viewable(text));
    EXPECT_EQ(text_of(text), "first row\nsecond row");
    // The toolkit writes these resources through the pointer in their own size, which is short;
    // variables of another type would be filled wrongly.
    short rows = 0, columns = 0;
    XtVaGetValues(text, XmNrows, &rows, XmNcolumns, &columns, nullptr);
    EXPECT_EQ(rows, 24);
    EXPECT_EQ(columns, 40);
    Widget menu_bar = named(dialog_, "menu_bar");
    ASSERT_NE(menu_bar, nullptr);
    // These names hold no dots or blanks, so XtNameToWidget can look them up; entries such as
    // "Load from..." need named instead.
    for (const char* cascade : {"File", "Edit", "View", "Help"})
        EXPECT_NE(XtNameToWidget(menu_bar, cascade), nullptr) << cascade;
    Widget help = nullptr;
    XtVaGetValues(menu_bar, XmNmenuHelpWidget, &help, nullptr);
    EXPECT_EQ(help, XtNameToWidget(menu_bar, "Help"));
    // Labels without their mnemonic marks; the mark becomes the mnemonic.
    EXPECT_EQ(record_form_label(entry("Load from...")), "Load from...");
    KeySym mnemonic = NoSymbol;
    XtVaGetValues(entry("Cut"), XmNmnemonic, &mnemonic, nullptr);
    EXPECT_EQ(mnemonic, static_cast<KeySym>('t'));
    EXPECT_EQ(record_form_label(entry("Find next"), XmNacceleratorText), "Alt f");
    // Paste waits for something cut or copied and "Find next" for a first search, so both start
    // greyed.
    struct Sensitivity {
        const char* entry;
        bool sensitive;
    } at_start[] = {{"Paste", false}, {"Find next", false}, {"Replace", false}, {"Cut", true}, {"Tab to Blank", true}};
    for (const Sensitivity& s : at_start)
        EXPECT_EQ(XtIsSensitive(entry(s.entry)) != 0, s.sensitive) << s.entry;
    expect_like_reference(dialog_, "editor");

    type_into(text, "typed by hand");
    activate(XtNameToWidget(dialog_, "OK"));
    std::unique_ptr<Zor_event> event = next_event();
    ASSERT_NE(event, nullptr);
    // The cast shows that the event carries a text file value and not some other kind. The pointer
    // is taken out of the event, so it is used before the variable gets the next one.
    auto* posted = dynamic_cast<V2uru_textfile*>(event->get_value());
    ASSERT_NE(posted, nullptr);
    EXPECT_STREQ(posted->text.content(), "typed by hand");

    // OK left the form usable, so Cancel can be tried on the same one; its event is known by the
    // name of its node.
    activate(XtNameToWidget(dialog_, "Cancel"));
    event = next_event();
    ASSERT_NE(event, nullptr);
    EXPECT_STREQ(event->get_node()->name, "cancel_event");
}

TEST_P(Editor_window, TheViewMenuOpenedByAClickShowsItsEntriesAndTheirKeys)
{
    Widget text = open("text");
    ASSERT_TRUE(viewable(text));
    // The pane has no name of its own here and is reached as the parent of one of its entries.
    Widget pane = XtParent(entry("Find next"));
    click_on(XtNameToWidget(named(dialog_, "menu_bar"), "View"), [&] { return viewable(pane); });
    ASSERT_TRUE(viewable(pane));
    // Find next is greyed until the first search.
    expect_like_reference(pane, "view_menu");
    gui::Program escape;
    // The key comes from a separate process through the X server. The test must go on handling
    // events meanwhile, or the menu would never see it.
    escape.start({"xdotool", "key", "Escape"}, display_);
    // Both are waited for: the end of xdotool, which is asked without blocking, and the pane gone
    // from the screen.
    run_until([&] { return escape.wait_exit(0).has_value() && !viewable(pane); });
    EXPECT_FALSE(viewable(pane));
}

TEST_P(Editor_window, LoadChosenByClicksReplacesTheTextAndInsertAndSaveUseTheCurrentFile)
{
    std::ofstream(path("in.txt"), std::ios::binary) << "loaded\n";
    std::ofstream(path("part.txt"), std::ios::binary) << "[part]";
    Widget text = open("old text");
    ASSERT_TRUE(viewable(text));
    // File > Load from... as a user opens it.
    Widget pane = XtParent(entry("Load from..."));
    click_on(XtNameToWidget(named(dialog_, "menu_bar"), "File"), [&] { return viewable(pane); });
    ASSERT_TRUE(viewable(pane));
    // The dialog can be fetched by its code before it has been opened, which lets the click below
    // wait for this very widget.
    Widget load = text_editor_dialog(text_editor_load_dialog);
    click_on(entry("Load from..."), [&] { return viewable(load); });
    ASSERT_TRUE(viewable(load));
    EXPECT_STREQ(XtName(load), "Load: file_selection");
    accept(load, path("in.txt"));
    EXPECT_FALSE(XtIsManaged(load)) << "OK hides the dialog";
    EXPECT_EQ(text_of(text), "loaded\n");
    EXPECT_EQ(std::string(text_editor_file_name()), path("in.txt"));

    // Position 3 lies between "loa" and "ded", where the inserted file has to appear.
    XmTextSetInsertionPosition(text, 3);
    activate(entry("Insert from..."));
    Widget insert = text_editor_dialog(text_editor_insert_dialog);
    EXPECT_TRUE(XtIsManaged(insert));
    accept(insert, path("part.txt"));
    EXPECT_EQ(text_of(text), "loa[part]ded\n");

    // Save as proposes the last file, and writes exactly the text.
    activate(entry("Save as..."));
    Widget save = text_editor_dialog(text_editor_save_dialog);
    // Inserting a file makes it the current one too, so the name proposed is that of part.txt and
    // no longer in.txt.
    EXPECT_EQ(record_form_label(save, XmNtextString), path("part.txt"));
    accept(save, path("out.txt"));
    std::ifstream saved(path("out.txt"), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(saved), {}), "loa[part]ded\n");
}

TEST_P(Editor_window, AFileThatCannotBeReadIsRefusedAndTheTextKept)
{
    Mes_print_capture errors(Mes_stream::error);
    fs::create_directories(path("a_directory"));
    Widget text = open("kept");
    for (const std::string& name : {path("missing.txt"), path("a_directory")}) {
        SCOPED_TRACE(name);
        // Loading and inserting must refuse alike: the same warning, the text untouched and the
        // dialog hidden even though nothing was read.
        for (int code : {text_editor_load_dialog, text_editor_insert_dialog}) {
            Widget dialog = text_editor_dialog(code);
            XtManageChild(dialog);
            accept(dialog, name);
            EXPECT_EQ(text_of(text), "kept");
            EXPECT_EQ(errors.take(), "Warning: unable to open file\n");
            EXPECT_FALSE(XtIsManaged(dialog));
        }
    }
}

TEST_P(Editor_window, FindWrapsOnceAndFindNextFollowsTheRememberedPattern)
{
    Widget text = open("alpha beta\ngamma beta\n");
    Widget find = text_editor_dialog(text_editor_search_dialog);
    // Position 7 lies inside the first "beta", which starts at 6, so the search has to go on to
    // the second, at 17 to 21.
    XmTextSetInsertionPosition(text, 7);
    activate(entry("Find"));
    EXPECT_TRUE(XtIsManaged(find));
    accept(find, "beta");
    XmTextPosition left = 0, right = 0;
    ASSERT_TRUE(XmTextGetSelectionPosition(text, &left, &right));
    EXPECT_EQ(left, 17);
    EXPECT_EQ(right, 21);
    EXPECT_TRUE(XtIsSensitive(entry("Find next")));
    // From after the last one: round to the first.
    activate(entry("Find next"));
    ASSERT_TRUE(XmTextGetSelectionPosition(text, &left, &right));
    EXPECT_EQ(left, 6);
    // Wrapping round is silent; a message comes only when the pattern is nowhere in the text.
    EXPECT_EQ(out_->take(), "");

    XmTextSetInsertionPosition(text, 3);
    accept(find, "delta");
    EXPECT_EQ(out_->take(), "pattern not found\n");
    // At the very end nothing is searched, even for a pattern that occurs.
    XmTextSetInsertionPosition(text, XmTextGetLastPosition(text));
    // The selection left by the earlier finds has to go first, or the last check couldn't tell it
    // from a new match.
    XmTextClearSelection(text, CurrentTime);
    accept(find, "alpha");
    EXPECT_EQ(out_->take(), "");
    // No selection and an empty one both count as nothing found.
    EXPECT_FALSE(XmTextGetSelectionPosition(text, &left, &right) && right > left);
}

TEST_P(Editor_window, JumpPageAndTabToBlankMoveAndChangeTheText)
{
    std::string rows;
    for (int i = 1; i <= 100; ++i)
        rows += "row " + std::to_string(i) + "\n";
    Widget text = open(rows.c_str());
    Widget jump = text_editor_dialog(text_editor_jump_dialog);
    struct Case {
        const char* typed;
        const char* line_start;  // the text from the insertion position
    } cases[] = {{"3", "row 3\n"}, {"0", "row 1\n"}, {"-2", "row 1\n"}, {"x", "row 1\n"}, {"500", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        activate(entry("Jump to line"));
        accept(jump, c.typed);
        // Six characters are just enough to take in the newline, which tells "row 1" from "row 10"
        // and "row 100". For 500 the cursor is at the end of the text and nothing is left to
        // compare.
        EXPECT_EQ(text_of(text).substr(static_cast<std::size_t>(cursor(text))).substr(0, 6), c.line_start);
    }
    // Page down twice (23 rows each), up once (25 rows): row 22 on top.
    activate(entry("File top"));
    // The condition is never true, so this is a plain wait of fixed length in which the events of
    // the scrolling are handled.
    run_until([] { return false; }, 0.2);
    activate(entry("Page down"));
    activate(entry("Page down"));
    activate(entry("Page up"));
    run_until([] { return false; }, 0.2);
    // From row 1 the two pages down lead to 1 + 23 + 23 = 47, and the page up back to 47 - 25 =
    // 22.
    const XmTextPosition top = XmTextGetTopCharacter(text);
    EXPECT_EQ(text_of(text).substr(static_cast<std::size_t>(top), 7), "row 22\n");
    activate(entry("File top"));
    EXPECT_EQ(XmTextGetTopCharacter(text), 0);

    // The first tab stands in column 1 and becomes 7 blanks; the second, after eight characters on
    // a new line, becomes 8.
    XmTextSetString(text, const_cast<char*>("a\tb\n12345678\tc"));
    activate(entry("Tab to Blank"));
    EXPECT_EQ(text_of(text), "a       b\n12345678        c");
}

TEST_P(Editor_window, CutAndCopyEnablePasteAndCodesOutsideTheRangesWarn)
{
    Mes_print_capture errors(Mes_stream::error);
    Widget text = open("one two");
    // The selection covers "one" and the blank after it, so that clearing it leaves exactly "two".
    XmTextSetSelection(text, 0, 4, XtLastTimestampProcessed(XtDisplay(text)));
    activate(entry("Clear"));
    EXPECT_EQ(text_of(text), "two");
    activate(XtNameToWidget(named(dialog_, "menu_bar"), "Help"));
    activate(entry("Replace"));
    EXPECT_EQ(text_of(text), "two");
    // Clearing deletes without filling the clipboard, so Paste stays greyed until the copy below.
    EXPECT_FALSE(XtIsSensitive(entry("Paste")));
    XmTextSetSelection(text, 0, 3, XtLastTimestampProcessed(XtDisplay(text)));
    activate(entry("Copy"));
    EXPECT_TRUE(XtIsSensitive(entry("Paste")));
    EXPECT_EQ(errors.take(), "");

    // The callbacks get their code as the pointer-sized client data, so the number is widened to
    // intptr_t before it is turned into a pointer.
    auto code = [](int c) { return reinterpret_cast<XtPointer>(static_cast<intptr_t>(c)); };
    text_editor_menu_callback(text, code(199), nullptr);
    EXPECT_EQ(errors.take(), "Warning: in menu callback\n");
    text_editor_ok_callback(text, code(306), nullptr);
    // An unknown code given to the OK callback is expected to bring two warnings, its own and then
    // that of the cancel callback, in this order.
    EXPECT_EQ(errors.take(), "Warning: in accept callback\nWarning: in cancel callback\n");
    text_editor_cancel_callback(text, code(299), nullptr);
    EXPECT_EQ(errors.take(), "Warning: in cancel callback\n");
    // This code belongs to no working dialog but lies within the range, so it passes without a
    // warning.
    text_editor_ok_callback(text, code(text_editor_unused_dialog), nullptr);
    EXPECT_EQ(errors.take(), "");
}

// The parameter is the depth of the X server; the generator puts it into the test's name, as in
// "Depth8", so that a failure tells which server it came from.
INSTANTIATE_TEST_SUITE_P(Depths, Editor_window, ::testing::Values(8, 24),
                         [](const auto& info) { return "Depth" + std::to_string(info.param); });

}  // namespace
