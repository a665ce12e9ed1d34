// The comment's dialog part and the directory browser on the test X
// servers of depth 8 and 24 (the parameter): built, typed into through
// xdotool, confirmed (a value event on the program's own queue) and
// cancelled (the cancel event); their pictures compared coarsely with the
// references.

#include <gtest/gtest.h>

#include "record_forms_fixture.h"

#include "basic_core/basic_register.h"
#include "basic_records/v_comment.h"
#include "basic_records/v_dir_name.h"
#include "basic_records_x/s_record_forms.h"

#include "dbm/dbm_models.h"
#include "dbm/zor_application.h"
#include "dbm/zor_node.h"
#include "dbm/zor_value.h"
#include "file_io/fil_save.h"
#include "file_io/fil_userdefs.h"
#include "frame/win_events.h"
#include "frame/win_startup.h"
#include "frame_connect/frame_connect.h"
#include "frame_popups/for_popups.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <X11/IntrinsicP.h>
#include <X11/CoreP.h>
#include <Xm/Form.h>
#include <Xm/List.h>
#include <Xm/PushB.h>
#include <Xm/Text.h>
#include <Xm/Xm.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// ---- the comment ----------------------------------------------------------------------------------

TEST_P(Record_forms, ACommentOfAModelNeverSavedShowsNoHistoryAndOkPostsTheTypedText)
{
    Widget dialog = for_create_form(glob_app_shell, "save", true);
    Widget area = XtVaCreateManagedWidget("area", xmFormWidgetClass, dialog, XmNwidth, 400, XmNheight, 120, nullptr);
    Widget separator = nullptr, ok = nullptr, cancel = nullptr;
    // Gives back the two buttons through the pointers. The OK button is then handed to the
    // comment's form, which posts the value when it is activated.
    for_ok_cancel_button(dialog, area, &separator, &ok, &cancel);
    Basic_comment comment("first");
    EXPECT_FALSE(comment.general);
    EXPECT_TRUE(comment.label.is_empty());
    // An empty history stands for a model without a file: the label names no file, no history text
    // is built and the field has 47 columns instead of 80.
    Widget row_col = basic_records_combinable_form(&comment, area, ok, Basic_comment_history{});
    ASSERT_NE(row_col, nullptr);
    EXPECT_TRUE(has_child(row_col, "Comment for file history:")) << "no file name in the label";
    Widget field = XtNameToWidget(row_col, "comment_wg");
    ASSERT_NE(field, nullptr);
    // The leading asterisk lets the name match at any depth, so null means that there is no such
    // widget anywhere under row_col.
    EXPECT_EQ(XtNameToWidget(row_col, "*text_w"), nullptr);
    // XmNcolumns is a short, and XtVaGetValues writes through the address given, so the variable
    // must have the resource's own type.
    short columns = 0;
    XtVaGetValues(field, XmNcolumns, &columns, nullptr);
    EXPECT_EQ(columns, 47);
    EXPECT_EQ(text_of(field), "first");
    // Typing needs a window that the pointer can reach and the picture needs one to be drawn;
    // cases that only call callbacks leave their dialog unmanaged.
    XtManageChild(dialog);
    ASSERT_TRUE(run_until([&] { return viewable(field); }));

    // type_into empties the field first, so "first" is replaced and not added to.
    type_into(field, "changed the holes");
    EXPECT_EQ(text_of(field), "changed the holes");
    expect_like_reference(dialog, "comment");
    activate(ok);
    std::unique_ptr<Zor_event> event = next_event();
    ASSERT_NE(event, nullptr);
    auto* posted = dynamic_cast<Basic_comment*>(event->get_value());
    ASSERT_NE(posted, nullptr);
    // The typed text travels in the event's value, while the comment passed in keeps its own text.
    EXPECT_EQ(std::string(posted->data), "changed the holes");
    EXPECT_EQ(std::string(comment.data), "first") << "the value itself is not changed";
    // Destroying the parent takes the dialog and everything in it along.
    XtDestroyWidget(XtParent(dialog));
}

TEST_P(Record_forms, AGeneralCommentShowsItsLabelOrCommentAndTheTitle)
{
    struct Case {
        const char* label;
        // An empty label falls back to "Comment"; any other is shown as it is.
        const char* shown;
    } cases[] = {{"", "Comment"}, {"Note for the drawing", "Note for the drawing"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        Widget dialog = for_create_form(glob_app_shell, "general", true);
        Basic_comment comment("x");
        comment.general = true;
        comment.label = c.label;
        comment.title = "Remarks";
        // A file of the model does not matter to a general comment.
        Basic_comment_history history;
        history.previous_file = "/m/a.mod";
        history.save_target = "/m/a.mod";
        Widget row_col = basic_records_combinable_form(&comment, dialog, nullptr, history);
        ASSERT_NE(row_col, nullptr);
        EXPECT_TRUE(has_child(row_col, c.shown));
        XmString title = nullptr;
        XtVaGetValues(dialog, XmNdialogTitle, &title, nullptr);
        char* text = title != nullptr ? for_xmstring_to_text(title) : nullptr;
        // A missing title leaves text null, which EXPECT_STREQ reports as a failure without
        // reading through it.
        EXPECT_STREQ(text, "Remarks");
        XtFree(text);
        // Motif hands out a copy of the title.
        XmStringFree(title);
        XtDestroyWidget(XtParent(dialog));
    }
}

TEST_P(Record_forms, AFileHistoryCommentNamesTheTargetAndAFieldGoneBeforeItsButtonPostsNothing)
{
    Widget dialog = for_create_form(glob_app_shell, "save", true);
    // The button is a child of the dialog and not of the area, so it outlives the area and can
    // still be activated when the text field is gone.
    Widget ok = XtVaCreateManagedWidget("OK", xmPushButtonWidgetClass, dialog, nullptr);
    Widget area = XtVaCreateManagedWidget("area", xmFormWidgetClass, dialog, nullptr);
    Basic_comment comment("");
    Basic_comment_history history;
    history.save_target = "/models/part.mod";
    Widget row_col = basic_records_combinable_form(&comment, area, ok, history);
    // The label names only the last part of the target: /models/part.mod gives 'part.mod'.
    EXPECT_TRUE(has_child(row_col, "Comment for file history 'part.mod':"));
    XtDestroyWidget(area);
    // The condition is never true, so this simply serves events for 0.2 seconds; the false it
    // returns is expected.
    run_until([] { return false; }, 0.2);
    activate(ok);
    EXPECT_EQ(next_event(), nullptr);
    XtDestroyWidget(XtParent(dialog));
}

TEST_P(Record_forms, AFileHistoryCommentShowsTheHistoryOfTheSaveTargetBesideAWideField)
{
    Zor_object* model = dbm_new_model("saved", "", false, false, nullptr, nullptr);
    ASSERT_NE(model, nullptr);
    const std::string file = (fs::current_path() / "saved.mod").string();
    // The working folder outlives a run: a file of an earlier one would
    // have another history.
    fs::remove(file);
    Fil_save_request request;
    request.kind = dbm_blob_kind("model");
    request.comment = "the first drawing";
    ASSERT_EQ(fil_save_model(model, file.c_str(), request), Fil_save_result::saved);

    Widget dialog = for_create_form(glob_app_shell, "save", true);
    Basic_comment comment("");
    Basic_comment_history history;
    // The file just saved is both where the model came from and where it goes, and with that the
    // form shows the file's history.
    history.previous_file = file.c_str();
    history.save_target = file.c_str();
    Widget row_col = basic_records_combinable_form(&comment, dialog, nullptr, history);
    ASSERT_NE(row_col, nullptr);
    EXPECT_TRUE(has_child(row_col, "Current file history:"));
    Widget shown = XtNameToWidget(row_col, "*text_w");
    ASSERT_NE(shown, nullptr);
    // Only the comment given at saving is searched for, so the rest of the history's wording may
    // change without breaking the case.
    EXPECT_NE(text_of(shown).find("the first drawing"), std::string::npos) << text_of(shown);
    // Starts as True so that the check below fails if the resource is not read.
    Boolean editable = True;
    XtVaGetValues(shown, XmNeditable, &editable, nullptr);
    EXPECT_FALSE(editable);
    short columns = 0;
    XtVaGetValues(XtNameToWidget(row_col, "comment_wg"), XmNcolumns, &columns, nullptr);
    // 80 columns beside a history, against the 47 of a comment without one.
    EXPECT_EQ(columns, 80);
    XtDestroyWidget(XtParent(dialog));
}

// ---- the directory browser ------------------------------------------------------------------------------

class Directory_browser : public Record_forms {
protected:
    void SetUp() override
    {
        Record_forms::SetUp();
        // A skip or a failed assertion in the base's SetUp returns only from that function, so it
        // has to be asked for here before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        root_ = (fs::current_path() / "tree").string();
        fs::remove_all(root_);
        // bx stands beside b so that the filter "b*" has two to find, a/deep gives a level to walk
        // down to, and c.txt must not appear in any list.
        for (const char* d : {"a", "b", "bx", "a/deep"})
            fs::create_directories(fs::path(root_) / d);
        std::ofstream(fs::path(root_) / "c.txt") << "not a directory";
    }
    // Opens the browser on the directory.
    void open(const std::string& directory)
    {
        dialog_ = for_create_form(glob_app_shell, "Directory", true);
        // The value ends with this function while the dialog lives on, so whatever the form needs
        // from it must be taken during basic_records_form.
        Basic_dir_name value;
        value.data = directory.c_str();
        ASSERT_TRUE(basic_records_form(&value, dialog_));
        field_ = XtNameToWidget(dialog_, "dir_name");
        list_ = XtNameToWidget(dialog_, "*list");
        filter_ = XtNameToWidget(dialog_, "*filter");
        ASSERT_NE(field_, nullptr);
        ASSERT_NE(list_, nullptr);
        ASSERT_NE(filter_, nullptr);
    }
    // Sorted by default, because the cases check which names are listed and not their order.
    // choose asks for the real order, since it needs the position.
    std::vector<std::string> items(bool sorted = true) const
    {
        std::vector<std::string> names = list_items(list_);
        if (sorted)
            std::sort(names.begin(), names.end());
        return names;
    }
    void choose(const std::string& name)
    {
        const std::vector<std::string> shown = items(false);
        const auto at = std::find(shown.begin(), shown.end(), name);
        ASSERT_NE(at, shown.end()) << name;
        // List positions count from 1, the iterator's distance from 0. True runs the selection
        // callback, and that is what makes the browser enter the directory.
        XmListSelectPos(list_, static_cast<int>(at - shown.begin()) + 1, True);
    }
    void set_filter(const char* pattern)
    {
        XmTextSetString(filter_, const_cast<char*>(pattern));
        // Setting the text does not activate the field, so the callback that Return would run is
        // called directly.
        XtCallCallbacks(filter_, XmNactivateCallback, nullptr);
    }
    Widget button(const char* name) const { return XtNameToWidget(dialog_, name); }
    // The dialog goes before the base class finishes. A case that opens several must destroy all
    // but the last itself, as dialog_ holds just one.
    void TearDown() override
    {
        if (dialog_ != nullptr)
            XtDestroyWidget(XtParent(dialog_));
        Record_forms::TearDown();
    }

    std::string root_;
    Widget dialog_ = nullptr;
    Widget field_ = nullptr;
    Widget list_ = nullptr;
    Widget filter_ = nullptr;
};

TEST_P(Directory_browser, ListsTheSubdirectoriesByFilterAndWalksDownAndUp)
{
    open(root_);
    EXPECT_EQ(items(), (std::vector<std::string>{"..", "a", "b", "bx"}));
    set_filter("b*");
    // The filter applies to ".." as well: it does not match "b*" and disappears, and comes back
    // with the empty filter.
    EXPECT_EQ(items(), (std::vector<std::string>{"b", "bx"}));
    set_filter("");
    EXPECT_EQ(text_of(filter_), "");
    EXPECT_EQ(items(), (std::vector<std::string>{"..", "a", "b", "bx"})) << "an empty filter is \"*\"";
    choose("a");
    // Choosing an entry changes both field and list: "a" is appended to the path, and the list
    // then shows what is in it. Choosing ".." takes the last part off again.
    EXPECT_EQ(text_of(field_), root_ + "/a");
    EXPECT_EQ(items(), (std::vector<std::string>{"..", "deep"}));
    choose("..");
    EXPECT_EQ(text_of(field_), root_);
    activate(button("*clear"));
    EXPECT_EQ(text_of(field_), "");
}

TEST_P(Directory_browser, GoingUpStopsAtTheRootAndTheCurrentDirectoryGoesToItsParent)
{
    for (const char* start : {"/usr", "/"}) {
        SCOPED_TRACE(start);
        open(start);
        choose("..");
        // From /usr the parent is /, and from / going up stays at /.
        EXPECT_EQ(text_of(field_), "/");
        XtDestroyWidget(XtParent(dialog_));
    }
    open(".");
    choose("..");
    // "." has no last part to take off, so the result is the absolute path of the parent
    // directory.
    EXPECT_EQ(text_of(field_), fs::current_path().parent_path().string());
}

TEST_P(Directory_browser, ATypedDirectoryIsTakenAndOneThatDoesNotExistIsReported)
{
    // Relative names, so that the picture is the same in every checkout.
    open("tree");
    XtManageChild(dialog_);
    ASSERT_TRUE(run_until([&] { return viewable(field_); }));
    expect_like_reference(dialog_, "directory_browser");
    type_into(field_, "tree/nothing");
    // Drops what was printed so far, so that the next take holds only what activating the field
    // prints.
    out_->take();
    XtCallCallbacks(field_, XmNactivateCallback, nullptr);
    EXPECT_NE(out_->take().find("Directory doesn't exist"), std::string::npos);
    EXPECT_EQ(items(), (std::vector<std::string>{"..", "a", "b", "bx"})) << "the list is kept";
    type_into(field_, "tree/bx/");
    XtCallCallbacks(field_, XmNactivateCallback, nullptr);
    // Only the slash goes: tree/bx/ becomes tree/bx, and as bx is empty its list has ".." alone.
    EXPECT_EQ(text_of(field_), "tree/bx") << "one trailing '/' is removed";
    EXPECT_EQ(items(), (std::vector<std::string>{".."}));
}

TEST_P(Directory_browser, OkPostsTheDirectoryOfTheFieldAndCancelPostsTheCancelEvent)
{
    open(root_);
    choose("b");
    activate(button("*OK"));
    std::unique_ptr<Zor_event> event = next_event();
    ASSERT_NE(event, nullptr);
    auto* posted = dynamic_cast<Basic_dir_name*>(event->get_value());
    ASSERT_NE(posted, nullptr);
    // choose put the path into the field, and OK posts what the field holds.
    EXPECT_EQ(std::string(posted->data), root_ + "/b");
    // The dialog no longer holds the value: a second OK posts nothing.
    activate(button("*OK"));
    EXPECT_EQ(next_event(), nullptr);
    activate(button("*Cancel"));
    event = next_event();
    ASSERT_NE(event, nullptr);
    // Cancel still posts its event after an OK has taken the value.
    EXPECT_STREQ(event->get_node()->name, "cancel_event");
}

INSTANTIATE_TEST_SUITE_P(Depths, Record_forms, ::testing::Values(8, 24),
                         [](const auto& info) { return "Depth" + std::to_string(info.param); });
// A derived fixture is a test suite of its own and does not inherit the instantiation above;
// GoogleTest reports a parameterised suite without one as a failure.
INSTANTIATE_TEST_SUITE_P(Depths, Directory_browser, ::testing::Values(8, 24),
                         [](const auto& info) { return "Depth" + std::to_string(info.param); });

}  // namespace
