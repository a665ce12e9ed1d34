// The visualisation dialog on the test X servers of depth 8 and 24: the
// object types of a viewport type beside their vis methods, clicks through
// xdotool, the popup's entries, value input answered by OK, and the direct
// editing of a view, at once or held back while "Freeze" is on.

#include "record_forms_fixture.h"

#include "basic_core/o_view.h"
#include "basic_core/v_view_rec.h"
#include "basic_records/s_view_dialogs.h"
#include "basic_records/s_vis_spec.h"
#include "basic_records/v_vis_meth_rec.h"
#include "basic_records_x/s_record_forms.h"
#include "basic_schema/basic_nodes_objects.h"

#include "dbm/zor_object.h"
#include "frame/ima_props.h"
#include "frame_popups/for_popups.h"

#include <Xm/RowColumn.h>
#include <Xm/ToggleB.h>

#include <string>
#include <vector>

namespace {

// "type/method" per entry, "-" for hidden.
std::string listed(const obj_view_entry* list)
{
    // Each entry ends with a space, the last one too, and the tests rely on it: they replace what
    // stands between the first '/' and the first space.
    std::string s;
    for (const obj_view_entry* e = list; e != nullptr; e = e->next)
        s += std::string(dbm_node_name(e->type)) + "/" + (e->vis_method != nullptr ? dbm_node_name(e->vis_method) : "-") +
             " ";
    return s;
}

// Fixture around one open dialog. SetUp fetches the default list of the viewport type, a test
// fills a record and calls open(), and click() and item() then work on the widgets found there;
// TearDown destroys what is left.
class Vis_dialog : public Record_forms {
protected:
    void SetUp() override
    {
        Record_forms::SetUp();
        // A failed ASSERT or a skip in the base only returns from the base's SetUp, so this one
        // has to stop by itself.
        if (IsSkipped() || HasFatalFailure())
            return;
        vptype_ = basic_default_view_vptype();
        ASSERT_NE(vptype_, nullptr);
        defaults_ = basic_vis_spec_default(vptype_);
        ASSERT_NE(defaults_, nullptr) << "the viewport type draws no object type";
    }
    void TearDown() override
    {
        // Still set when the test stopped early or left the dialog open. The form's parent is
        // destroyed, which takes the form with it, before the base is torn down.
        if (dialog_ != nullptr)
            XtDestroyWidget(XtParent(dialog_));
        basic_vis_spec_free(&defaults_);
        Record_forms::TearDown();
    }
    void open(Basic_vis_meth_rec* record)
    {
        dialog_ = for_create_form(glob_app_shell, "Visualization", true);
        ASSERT_TRUE(basic_records_form(record, dialog_));
        XtManageChild(dialog_);
        types_ = XtNameToWidget(dialog_, "*obj_da");
        methods_ = XtNameToWidget(dialog_, "*vis_da");
        ASSERT_NE(types_, nullptr);
        ASSERT_NE(methods_, nullptr);
        ASSERT_TRUE(run_until([&] { return viewable(methods_); }));
        // The condition never holds, so events are handled for the full 0.3, which lets the dialog
        // settle before the first click.
        run_until([] { return false; }, 0.3);
    }
    // A click of the button at the middle of row `row` (from 0) of an area,
    // column `column` of the methods.
    void click(Widget area, int row, int column, int button)
    {
        const int w = ima_props.get_icon_width_with_border(), h = ima_props.get_icon_height_with_border();
        const int b = ima_props.get_border();
        Position x = 0, y = 0;
        // Cells have a border in front and one between them. With w 32 and b 2, column 1 has its
        // middle at 2 + 34 + 16 = 52. These are coordinates inside the area; xdotool needs those
        // of the root window, hence the translation.
        XtTranslateCoords(area, static_cast<Position>(b + column * (w + b) + w / 2),
                          static_cast<Position>(b + row * (h + b) + h / 2), &x, &y);
        gui::Program tool;
        tool.start({"/bin/sh", "-c",
                    "xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " sleep 0.2 click " +
                        std::to_string(button)},
                   display_);
        // The tool runs beside this process and its exit is only polled, since the dialog needs
        // its events handled here meanwhile. An exit says the click was sent, not that it was
        // handled, so the loop runs 0.3 longer.
        run_until([&] { return tool.wait_exit(0).has_value(); }, 20);
        run_until([] { return false; }, 0.3);
    }
    Widget item(const char* name_part)
    {
        Widget popup = XtNameToWidget(types_, "*pop");
        if (popup == nullptr)
            return nullptr;
        WidgetList children = nullptr;
        Cardinal count = 0;
        XtVaGetValues(popup, XmNchildren, &children, XmNnumChildren, &count, nullptr);
        for (Cardinal i = 0; i < count; ++i) {
            XmString s = nullptr;
            XtVaGetValues(children[i], XmNlabelString, &s, nullptr);
            char* text = s != nullptr ? for_xmstring_to_text(s) : nullptr;
            // The case of the letters counts: "Hide" does not occur in "Unhide", so the two
            // entries are told apart.
            const bool found = text != nullptr && std::string(text).find(name_part) != std::string::npos;
            // Label and text are both copies owned by the caller, so they are freed before either
            // way out of the loop body.
            XtFree(text);
            XmStringFree(s);
            if (found)
                return children[i];
        }
        return nullptr;
    }

    zor_node_rec* vptype_ = nullptr;
    obj_view_entry* defaults_ = nullptr;
    // Set back to null by a test that destroys the dialog itself, or TearDown would destroy it a
    // second time.
    Widget dialog_ = nullptr;
    Widget types_ = nullptr;
    Widget methods_ = nullptr;
};

} // namespace

// In value input a click on a type hides it and OK posts the rows; the
// dialog counts on its viewport type while it is open.
TEST_P(Vis_dialog, AClickOnATypeHidesItAndOkPostsTheRows)
{
    Basic_vis_meth_rec record;
    record.vptype = vptype_;
    record.list = basic_vis_spec_copy(defaults_);
    ASSERT_NO_FATAL_FAILURE(open(&record));
    const Basic_view_dialog_counters* counters = basic_view_dialog_counters(vptype_);
    ASSERT_NE(counters, nullptr);
    EXPECT_EQ(counters->vis_methods, 1);
    EXPECT_FALSE(basic_view_dialogs_idle());

    click(types_, 0, 0, 1);
    expect_like_reference(dialog_, "vis_dialog");
    Widget ok = XtNameToWidget(dialog_, "*OK");
    ASSERT_NE(ok, nullptr);
    XtCallCallbacks(ok, XmNactivateCallback, nullptr);
    std::unique_ptr<Zor_event> event = next_event();
    ASSERT_NE(event, nullptr);
    auto* answer = dynamic_cast<Basic_vis_meth_rec*>(event->get_value());
    ASSERT_NE(answer, nullptr);
    std::string expected = listed(defaults_);
    // Only the first entry changes: "a/b c/d " has its '/' at 1 and its first space at 3, so 3 - 1
    // - 1 = 1 character from position 2 becomes '-', giving "a/- c/d ".
    expected.replace(expected.find('/') + 1, expected.find(' ') - expected.find('/') - 1, "-");
    EXPECT_EQ(listed(answer->list), expected);
    EXPECT_EQ(answer->vptype, vptype_);
    EXPECT_EQ(listed(record.list), listed(defaults_)) << "the value itself is not changed";
    XtDestroyWidget(XtParent(dialog_));
    dialog_ = nullptr;
    EXPECT_EQ(basic_view_dialog_counters(vptype_), nullptr);
    EXPECT_TRUE(basic_view_dialogs_idle());
}

// Button 3 on the type column opens the popup: below the last row only
// "Insert object" can be chosen; on a shown type "Hide object" too.
TEST_P(Vis_dialog, ThePopupOffersWhatTheRowUnderThePointerAllows)
{
    Basic_vis_meth_rec record;
    record.vptype = vptype_;
    // One entry only, so row 0 is a shown type and row 3 lies below the last row.
    basic_vis_spec_append(&record.list, defaults_->type, defaults_->vis_method);
    ASSERT_NO_FATAL_FAILURE(open(&record));
    struct Case {
        int row;
        bool hide, unhide;
    } cases[] = {{0, true, false}, {3, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        click(types_, c.row, 0, 3);
        Widget insert = item("Insert");
        Widget hide = item("Hide");
        Widget unhide = item("Unhide");
        Widget remove = item("Delete");
        ASSERT_NE(insert, nullptr);
        ASSERT_NE(hide, nullptr);
        ASSERT_NE(unhide, nullptr);
        ASSERT_NE(remove, nullptr);
        EXPECT_TRUE(XtIsSensitive(insert));
        EXPECT_EQ(static_cast<bool>(XtIsSensitive(hide)), c.hide);
        EXPECT_EQ(static_cast<bool>(XtIsSensitive(unhide)), c.unhide);
        EXPECT_FALSE(XtIsSensitive(remove)) << "only a user-defined type can be deleted";
        // Closes the popup, so the next case opens it anew for its own row.
        gui::run_tool({"xdotool", "key", "Escape"}, display_);
        run_until([] { return false; }, 0.3);
    }
}

// In the direct editing of a view a change goes into the view at once;
// with "Freeze" on it waits until Freeze is switched off.
TEST_P(Vis_dialog, ADirectEditGoesIntoTheViewAtOnceOrWhenFreezeEnds)
{
    Zor_object* model = dbm_new_model("shown", "", false, false, nullptr, nullptr);
    auto* view = static_cast<Basic_view*>(dbm_create_object(model->get_user_rec(), &n_basic_view));
    view->close(false, true);
    ASSERT_NE(view->record(), nullptr);
    view->record()->vp_type = vptype_;
    basic_vis_spec_free(&view->record()->vis_meth_spec);
    view->record()->vis_meth_spec = basic_vis_spec_copy(defaults_);
    const std::string before = listed(view->record()->vis_meth_spec);
    std::string hidden = before;
    hidden.replace(hidden.find('/') + 1, hidden.find(' ') - hidden.find('/') - 1, "-");

    Basic_vis_meth_rec record;
    record.vptype = vptype_;
    // Together with the view this selects direct editing, where the dialog has no OK button and
    // the test awaits no answer event.
    record.value_input = 0;
    record.view = view;
    record.list = basic_vis_spec_copy(view->record()->vis_meth_spec);
    ASSERT_NO_FATAL_FAILURE(open(&record));
    ASSERT_EQ(XtNameToWidget(dialog_, "*OK"), nullptr) << "direct editing ends with Exit";
    Widget freeze = XtNameToWidget(dialog_, "Freeze");
    ASSERT_NE(freeze, nullptr);

    click(types_, 0, 0, 1);
    EXPECT_EQ(listed(view->record()->vis_meth_spec), hidden) << "hidden at once";
    // The last True makes the toggle call its value-changed callbacks, as a user's click would;
    // without it the dialog would not hear of the new state.
    XmToggleButtonSetState(freeze, True, True);
    // The second click on the row turns the type back on in the dialog, while the view keeps the
    // hidden entry.
    click(types_, 0, 0, 1);
    EXPECT_EQ(listed(view->record()->vis_meth_spec), hidden) << "held back while frozen";
    XmToggleButtonSetState(freeze, False, True);
    EXPECT_EQ(listed(view->record()->vis_meth_spec), before) << "shown again once Freeze is off";
}

// Each test runs once per depth, with names ending in Depth8 and Depth24.
INSTANTIATE_TEST_SUITE_P(Depths, Vis_dialog, ::testing::Values(8, 24),
                         [](const ::testing::TestParamInfo<int>& info) { return "Depth" + std::to_string(info.param); });
