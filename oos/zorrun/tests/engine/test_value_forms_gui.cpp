// The shipped value forms of the drawing and 2D construction records on the
// test X servers at depth 8 and 24: each form program of the installation
// loads without a missing function, its OK hands on a copy that holds what
// the form's boxes say, and its Cancel hands on no value.

#include <gtest/gtest.h>

#include "gui_harness.h"

#include "basic_core/basic_register.h"
#include "d23bs_core/d23bs_register.h"
#include "d2con_core/d2con_register.h"
#include "d2con_schema/d2con_nodes_values.h"
#include "d2con_values/v_bitmap_opt.h"
#include "d2con_values/v_massprops_rec.h"
#include "d2con_values/v_sketch_props_rec.h"
#include "lavis_core/lavis_register.h"
#include "v2uru_core/v2uru_register.h"
#include "v2uru_schema/v2uru_nodes_values.h"
#include "v2uru_values/v_balloon_records.h"

#include "basic_schema/basic_nodes_events.h"
#include "dbm/zor_application.h"
#include "dbm/zor_value.h"
#include "frame/eve_messages.h"
#include "frame/win_events.h"
#include "frame/win_startup.h"
#include "frame_menu/dui_kex_form.h"
#include "forms/forms_base.h"
#include "frame_popups/for_popups.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <Xm/Form.h>
#include <Xm/ToggleB.h>
#include <Xm/TextF.h>
#include <Xm/ToggleBG.h>
#include <Xm/Text.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "zor_test_paths.h"

namespace {

// Drives record forms without a user: a test attaches a form to a new value, sets its boxes
// through Motif calls, runs a button's callbacks and examines the event that the event loop then
// hands out. The fixture chooses the X server by depth, registers the modules and makes sure the
// shell exists, and each loop pass builds and destroys its own dialog under that shell. Pressing
// and receiving are separate steps, so activate() has to come before the next_event() that fetches
// its result, and the test deletes the event it got. Printed messages gather in a capture that is
// searched for errors at the end of each case.
Zor_event* next_event()
{
    Zor_event* slot = nullptr;
    // Gives up after 100 empty rounds of 10 ms, about a second, and then returns null. The refusal
    // test counts on that null, so each refused OK costs the full wait.
    for (int i = 0; i < 100 && slot == nullptr; ++i) {
        win_process_events_until_message(&slot);
        if (slot == nullptr)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return slot;
}

// Runs the callbacks directly and with null call data, so no pointer or key event has to travel
// through the X server.
void activate(Widget button) { XtCallCallbacks(button, XmNactivateCallback, nullptr); }

// The first widget below the given one (itself included) that the test
// picks, depth first.
Widget first_below(Widget w, bool (*picked)(Widget))
{
    if (picked(w))
        return w;
    // Only composites have a child list to ask for, so the search ends here for primitives and
    // gadgets.
    if (!XtIsComposite(w))
        return nullptr;
    WidgetList children = nullptr;
    Cardinal count = 0;
    // The list obtained is the widget's own array, not a copy, and must not be freed.
    XtVaGetValues(w, XmNchildren, &children, XmNnumChildren, &count, nullptr);
    for (Cardinal i = 0; i < count; ++i)
        if (Widget t = first_below(children[i], picked))
            return t;
    return nullptr;
}

// Both classes are tested because a toggle gadget is not a subclass of the toggle widget.
Widget first_toggle(Widget w)
{
    return first_below(w, [](Widget c) -> bool { return XmIsToggleButton(c) || XmIsToggleButtonGadget(c); });
}

Widget first_text(Widget w)
{
    return first_below(w, [](Widget c) -> bool { return XmIsTextField(c) || XmIsText(c); });
}

// The two text classes have separate setters, and the casts are there because these take a
// non-const string.
void set_text(Widget w, const char* text)
{
    if (XmIsTextField(w))
        XmTextFieldSetString(w, const_cast<char*>(text));
    else
        XmTextSetString(w, const_cast<char*>(text));
}

// Reads the switch that the form's first check box shows.
struct Form_case {
    // Names the dialog and the failure trace; the attach call gets the value and not this name.
    const char* name;
    zor_node_rec* node;
    std::function<bool(Zor_value*)> first_switch;  // null: the form has no check box
};

// The parameter is the depth of the screen to test on.
class ValueFormsGui : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        display = gui::display_for_depth(GetParam());
        // A skip in SetUp also keeps the test body from running, so a machine without the servers
        // reports skipped tests and not failures.
        if (display.empty())
            GTEST_SKIP() << "no X server of depth " << GetParam() << " (scripts/test starts them)";
        // SetUp runs before every test but registration belongs to the process, so finding "basic"
        // means an earlier test has done it.
        if (dbm_find_application("basic") == nullptr) {
            basic_module_register();
            d23bs_module_register();
            lavis_module_register();
            d2con_module_register();
            v2uru_module_register();
            dbm_init_applications();
            forms_install();
        }
        fut_set_install_dir(std::filesystem::path(ENGINE_PATH).parent_path().c_str());
        out = std::make_unique<Mes_print_capture>();
        win_startup.display_given = true;
        win_startup.display_name = display;
        if (glob_app_shell == nullptr)
            ASSERT_TRUE(win_open_display_and_main_window(nullptr, nullptr, nullptr));
    }

    std::string display;
    std::unique_ptr<Mes_print_capture> out;
};

TEST_P(ValueFormsGui, EachFormLoadsItsOkStoresTheBoxesAndCancelHandsOnNothing)
{
    // A first_switch has to read the very field shown by the check box that first_toggle() reaches
    // first, depth first; otherwise the comparisons below look at two different things.
    const Form_case cases[] = {
        {"balloondisp_rec", &n_v2uru_balloondisp_rec,
         [](Zor_value* v) { return static_cast<V2uru_balloondisp_rec*>(v)->pos(); }},
        {"balloonattrib_rec", &n_v2uru_balloonattrib_rec,
         [](Zor_value* v) { return static_cast<V2uru_balloonattrib_rec*>(v)->special; }},
        {"nc_rec", &n_v2uru_nc_rec, nullptr},
        {"massprops_rec", &n_d2con_massprops_rec,
         [](Zor_value* v) { return static_cast<D2con_massprops_rec*>(v)->is_selected(0); }},
        {"sketch_props_rec", &n_d2con_sketch_props_rec,
         [](Zor_value* v) { return static_cast<D2con_sketch_props_rec*>(v)->option1 != 0; }},
        {"bitmap_opt", &n_d2con_bitmap_opt,
         [](Zor_value* v) { return static_cast<D2con_bitmap_opt*>(v)->mirror_x; }},
    };
    for (const Form_case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the dialog and released at the end of the pass, so the value outlives
        // the form attached to it.
        std::unique_ptr<Zor_value> value(dbm_new_value(c.node));
        ASSERT_NE(value, nullptr);
        Widget dialog = for_create_form(glob_app_shell, c.name, true);
        Widget area = XtVaCreateManagedWidget("area", xmFormWidgetClass, dialog, nullptr);
        ASSERT_NE(dui_kex_form_attach(value.get(), area, nullptr, nullptr, nullptr), nullptr);
        XtManageChild(dialog);
        // A name without a wildcard matches only a direct child of the area, so the buttons must
        // sit at its top level.
        Widget ok = XtNameToWidget(area, "OK");
        Widget cancel = XtNameToWidget(area, "Cancel");
        ASSERT_NE(ok, nullptr);
        ASSERT_NE(cancel, nullptr);
        bool before = false;
        if (c.first_switch) {
            Widget toggle = first_toggle(area);
            ASSERT_NE(toggle, nullptr) << out->text();
            before = c.first_switch(value.get());
            EXPECT_EQ(XmToggleButtonGetState(toggle) != 0, before) << "the box shows the record";
            // The last argument suppresses the value-changed callbacks, so OK has to read the box
            // itself. With a record holding false, the box goes to true, the event's value must
            // say true and the original must still say false.
            XmToggleButtonSetState(toggle, before ? False : True, False);
        }
        activate(ok);
        Zor_event* event = next_event();
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(event->get_node(), &n_basic_value_event);
        if (c.first_switch) {
            ASSERT_NE(event->get_value(), nullptr);
            EXPECT_EQ(c.first_switch(event->get_value()), !before) << "OK stores the box";
            EXPECT_EQ(c.first_switch(value.get()), before) << "the caller's value is not touched";
        }
        delete event;
        // The same form serves for Cancel after OK, so OK must leave its widgets in place.
        activate(cancel);
        event = next_event();
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(event->get_node(), &n_basic_cancel_event);
        delete event;
        const std::string said = out->take();
        EXPECT_EQ(said.find("not found"), std::string::npos) << said;
        // The missing first letter lets the search match both "Error" and "error".
        EXPECT_EQ(said.find("rror"), std::string::npos) << said;
        // Destroying the parent takes the dialog and everything in it along, so the next pass
        // starts with fresh widgets.
        XtDestroyWidget(XtParent(dialog));
    }
}

// A box that OK refuses keeps the form open and hands on nothing; the
// form then takes the mended box.
TEST_P(ValueFormsGui, OkRefusesABadBoxAndTakesItOnceMended)
{
    // Both texts go into the first text box found depth first, so took_good must read the field
    // behind that box. For lightness 1.5 and -1 are refused while 1 is taken; 0.25 is exact in
    // binary, which allows the comparison with ==.
    const struct {
        const char* name;
        zor_node_rec* node;
        const char* bad;
        const char* good;
        std::function<bool(Zor_value*)> took_good;
    } cases[] = {
        {"sketch_props_rec", &n_d2con_sketch_props_rec, "0", "35",
         [](Zor_value* v) { return static_cast<D2con_sketch_props_rec*>(v)->number == 35; }},
        {"sketch_props_rec", &n_d2con_sketch_props_rec, "x1", "7",
         [](Zor_value* v) { return static_cast<D2con_sketch_props_rec*>(v)->number == 7; }},
        {"bitmap_opt", &n_d2con_bitmap_opt, "1.5", "0.25",
         [](Zor_value* v) { return static_cast<D2con_bitmap_opt*>(v)->lightness == 0.25; }},
        {"bitmap_opt", &n_d2con_bitmap_opt, "-1", "1",
         [](Zor_value* v) { return static_cast<D2con_bitmap_opt*>(v)->lightness == 1; }},
        {"massprops_rec", &n_d2con_massprops_rec, "two words", "circ",
         [](Zor_value* v) { return static_cast<D2con_massprops_rec*>(v)->variable_names[0].content() == std::string("circ"); }},
    };
    for (const auto& c : cases) {
        // The bad text is part of the trace because some records appear twice.
        SCOPED_TRACE(std::string(c.name) + " " + c.bad);
        std::unique_ptr<Zor_value> value(dbm_new_value(c.node));
        ASSERT_NE(value, nullptr);
        Widget dialog = for_create_form(glob_app_shell, c.name, true);
        Widget area = XtVaCreateManagedWidget("area", xmFormWidgetClass, dialog, nullptr);
        ASSERT_NE(dui_kex_form_attach(value.get(), area, nullptr, nullptr, nullptr), nullptr);
        XtManageChild(dialog);
        Widget ok = XtNameToWidget(area, "OK");
        Widget text = first_text(area);
        ASSERT_NE(ok, nullptr);
        ASSERT_NE(text, nullptr) << out->text();
        set_text(text, c.bad);
        activate(ok);
        EXPECT_EQ(next_event(), nullptr) << "a refused OK hands on nothing";
        // Typed into the form that has just refused, not a new one: after "0" is turned down, "35"
        // in the same box must arrive as the number 35.
        set_text(text, c.good);
        activate(ok);
        Zor_event* event = next_event();
        ASSERT_NE(event, nullptr);
        ASSERT_NE(event->get_value(), nullptr);
        EXPECT_TRUE(c.took_good(event->get_value()));
        delete event;
        // Covers both presses, so the refusal too must print nothing that contains "rror".
        const std::string said = out->take();
        EXPECT_EQ(said.find("rror"), std::string::npos) << said;
        XtDestroyWidget(XtParent(dialog));
    }
}

// The generated names, "depth8" and "depth24", keep to letters and digits because GoogleTest
// accepts no other characters there but the underscore.
INSTANTIATE_TEST_SUITE_P(Depths, ValueFormsGui, ::testing::Values(8, 24),
                         [](const ::testing::TestParamInfo<int>& info) { return "depth" + std::to_string(info.param); });

}  // namespace
