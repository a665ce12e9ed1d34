// Forms of enumeration parameters: which fields they offer, and on the test
// X servers (depth 24 and 8) the answers that clicks give: the first toggle
// switched on answers once, a radio box of a combined form answers through
// the form's OK button.

#include <gtest/gtest.h>

#include "dia_test_display.h"
#include "dia_create_fixture.h"
#include "geo_schema.h"
#include "popups_gui_support.h"

#include "dialog/dia_par_forms.h"
#include "dialog/dialog.h"

#include "dbm/cdl_schema.h"
#include "dialog/dia_browse.h"
#include "dbm/zor_par.h"
#include "dbm/dbm.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_action.h"
#include "frame/eve_messages.h"
#include "frame_connect/frame_connect.h"
#include "dbm/zor_node.h"
#include "dbm/zor_value.h"
#include "frame_popups/for_popups.h"
#include "frame/win_startup.h"
#include "runtime/fut.h"

#include <Xm/PushB.h>
#include <Xm/ToggleBG.h>
#include <Xm/Xm.h>

#include <cstdlib>
#include <functional>
#include <unistd.h>
#include <string>
#include <vector>

namespace {

// Looks a field of the geo schema's en_mode up by name, following the right links from its first
// field. An unknown name gives null, and Implicit passes the result straight on to
// dbm_node_set_attribute, so the names used must exist in the schema.
zor_node_rec* field(const char* name)
{
    for (zor_node_rec* f = cdl_get_enum_fields_of_enum(geo().en_mode); f != nullptr; f = f->right)
        if (f->name != nullptr && std::string(f->name) == name)
            return f;
    return nullptr;
}

// Marks fields implicit for one case.
struct Implicit {
    explicit Implicit(std::vector<const char*> names)
    {
        for (const char* n : names) {
            fields.push_back(field(n));
            dbm_node_set_attribute(fields.back(), att_enum_field_implicit, true);
        }
    }
    ~Implicit()
    {
        // The attribute is cleared, not restored to an earlier value, so name only fields that
        // were not implicit before the case.
        for (zor_node_rec* f : fields)
            dbm_node_set_attribute(f, att_enum_field_implicit, false);
        // The switch is global to the dialogs. Resetting it here covers a case that turned it on
        // and then left early through a failed ASSERT.
        dia_set_show_implicit_enum_fields(false);
    }
    std::vector<zor_node_rec*> fields;
};

// Writes the choices in form order, each followed by a space and an insensitive one marked
// "(off)". With fast insensitive and slow sensitive the result is "fast(off) slow ", and the
// trailing space belongs to the expected texts.
std::string offered(zor_node_rec* par_node)
{
    std::string text;
    for (const Dia_enum_choice& c : dia_enum_form_fields(par_node))
        text += std::string(c.field->name) + (c.sensitive ? "" : "(off)") + " ";
    return text;
}

TEST(EnumForms, TheFormOffersTheFieldsThatAreNotImplicitAndStartsWithTheFirstOfThem)
{
    geo_build_schema();
    zor_node_rec* par = geo().par(geo().a_note, "m");
    ASSERT_NE(par, nullptr);
    EXPECT_EQ(offered(par), "fast slow ");
    // Without a current field the first one offered is chosen; a field that is passed in wins over
    // it, as the next line checks.
    EXPECT_EQ(dia_enum_form_current(par, nullptr), field("fast"));
    EXPECT_EQ(dia_enum_form_current(par, field("slow")), field("slow"));
    {
        // The inner scope matters: its end makes fast explicit again and turns the show switch off
        // before both fields are marked below.
        Implicit fast({"fast"});
        EXPECT_EQ(offered(par), "slow ");
        EXPECT_EQ(dia_enum_form_current(par, nullptr), field("slow"));
        dia_set_show_implicit_enum_fields(true);
        EXPECT_EQ(offered(par), "fast(off) slow ");
    }
    Implicit all({"fast", "slow"});
    EXPECT_EQ(offered(par), "");
    // With nothing to offer there is no field to start with, so a caller has to expect null here.
    EXPECT_EQ(dia_enum_form_current(par, nullptr), nullptr);
}

TEST(CombinedForm, IsSizedToItsContentUnlessThatIsTallerThanTheWorkingWindowAllows)
{
    struct Case {
        int w, h, work, cancel;
        bool content_sized;
        Dia_combined_size expected;
    };
    // In each row the form is 10 wider and 50 higher than its scrolled part. Where the height is
    // limited, the form gets 600 - 60 = 540, the scrolled part 540 - 50 = 490, and the width grows
    // by 23, from 100 to 123. The rows of 489 and 490 sit on either side of the limit 600 - 30 -
    // 80 = 490: a content of exactly 490 already counts as too tall, which shows in its width.
    const Case cases[] = {
        // content lower than 600 - 30 - 80: sized to it
        {100, 489, 600, 30, false, {100, 489, 110, 539}},
        // taller: limited to the working window less 60, and it scrolls
        {100, 490, 600, 30, false, {123, 490, 133, 540}},
        {100, 900, 600, 30, false, {123, 490, 133, 540}},
        // a working window lower than 200: always the content
        {100, 900, 199, 30, false, {100, 900, 110, 950}},
        // the content-sized switch
        {100, 900, 600, 30, true, {100, 900, 110, 950}},
    };
    for (const Case& c : cases) {
        Dia_combined_size got;
        dia_combined_form_size(c.w, c.h, c.work, c.cancel, c.content_sized, &got);
        EXPECT_EQ(got.scrolled_width, c.expected.scrolled_width) << c.h << " " << c.work;
        EXPECT_EQ(got.scrolled_height, c.expected.scrolled_height) << c.h << " " << c.work;
        EXPECT_EQ(got.form_width, c.expected.form_width) << c.h << " " << c.work;
        EXPECT_EQ(got.form_height, c.expected.form_height) << c.h << " " << c.work;
    }
}

// Runs the forms on a real X server whose depth is the test parameter. SetUp builds the schema,
// opens the main window, and then installs the dialog interfaces on top of it, so the steps depend
// on their order.
class EnumFormsGui : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        // An empty name means that no server of this depth is running, and the case is skipped
        // instead of failed. GoogleTest calls TearDown after a skip too, so its calls must also
        // work without a window.
        g_display = dia_test_use_display(GetParam());
        if (g_display.empty())
            GTEST_SKIP() << "no X server of depth " << GetParam() << " (scripts/test starts them)";
        geo_build_schema();
        frame_connect_model();
        // The application context, shell and main widget are read after this call, which has to
        // succeed first; the ASSERT ends SetUp otherwise.
        ASSERT_TRUE(win_open_display_and_main_window(nullptr, nullptr, nullptr));
        g_context = glob_app_context;
        g_shell = glob_app_shell;
        for_init(glob_main_widget, nullptr, nullptr, glob_app_context, false);
        dia_install_interfaces();
        // The mask is emptied first so that the enum event alone is let in. The browsing case
        // replaces this mask with its own.
        dia_clear_input_mask();
        dia_add_input_mask(geo().e_enum);
        par = geo().par(geo().a_note, "m");
    }
    void TearDown() override
    {
        // Accepts an event that a case has polled but left pending, as the browsing case does with
        // its cancel event.
        dia_accept_event();
        dia_clear_input_mask();
        dia_uninstall_interfaces();
    }

    // The fields of the enum events that clicking the widgets in turn posts.
    static std::vector<std::string> answers_to_clicks(Widget form, const std::vector<std::string>& widgets)
    {
        std::vector<std::string> fields;
        // Only the dialog's poll handles events here: the event a callback
        // posts travels as a token on the X queue, which it must read.
        auto pump = [&](const std::function<bool()>& done, double seconds) {
            // Each empty poll sleeps 10 ms, so seconds * 100 rounds last about that many seconds:
            // 0.5 gives 50 rounds. A round that finds an event uses up a count without sleeping.
            for (int waited = 0; waited < seconds * 100 && !done(); ++waited) {
                if (Zor_event* got = dia_poll_event()) {
                    // The item is read and its name copied before the event is accepted; nothing
                    // of the event is used afterwards.
                    auto* f = static_cast<zor_node_rec*>(dia_event_data().event_item(got));
                    fields.push_back(f != nullptr ? f->name : "?");
                    dia_accept_event();
                } else {
                    usleep(10000);
                }
            }
        };
        // Let the new window settle where it is shown before clicking into it.
        XSync(XtDisplay(form), False);
        // The condition is never true, so this waits the full half second. An answer posted during
        // that time would be collected as well.
        pump([] { return false; }, 0.5);
        for (const std::string& name : widgets) {
            Widget w = find_shown(form, name);
            EXPECT_NE(w, nullptr) << name;
            if (w == nullptr)
                continue;
            // Counted before the click, because the answer may already come in while the toggle's
            // state is awaited below; the last wait then ends at once.
            const std::size_t before = fields.size();
            // One click after the other: each has ended before the next
            // starts. A sensitive toggle is on after a click that arrived; a
            // click the loaded server lost is made again.
            const bool toggle = XmIsToggleButtonGadget(w) && XtIsSensitive(w);
            for (int attempt = 0; attempt < 3; ++attempt) {
                run_tool_and_wait("xdotool mousemove " + centre_of(w) + " sleep 0.1 click 1");
                // A push button or an insensitive toggle has no state that proves the click
                // arrived. It gets one click, since repeating OK could post a second answer.
                if (!toggle)
                    break;
                // A toggle that was already on passes at once after its first click, so it is not
                // clicked again.
                pump([&] { return XmToggleButtonGadgetGetState(w) != 0; }, 1);
                if (XmToggleButtonGadgetGetState(w))
                    break;
            }
            // A widget that stays silent, such as a toggle that was already on, costs the whole
            // 1.5 seconds. That wait is what shows that no answer came.
            pump([&] { return fields.size() > before; }, 1.5);
        }
        return fields;
    }

    zor_node_rec* par = nullptr;
};

TEST_P(EnumFormsGui, EachToggleOfTheFormAnswersOnceWhenSwitchedOn)
{
    Widget form = dia_create_enum_par_form(par, field("slow"), nullptr, false, nullptr, nullptr);
    ASSERT_NE(form, nullptr);
    run_events_until([&] { return find_shown(form, "fast") != nullptr; });
    Widget slow = find_shown(form, "slow");
    ASSERT_NE(slow, nullptr);
    EXPECT_TRUE(XmToggleButtonGadgetGetState(slow));
    // slow is on already: the first answer is fast; slow switched on again
    // answers once, and fast a second time not at all.
    EXPECT_EQ(answers_to_clicks(form, {"fast", "slow", "fast", "slow"}), (std::vector<std::string>{"fast", "slow"}));
    // A form is closed with the node it was made for: the parameter here, the action for the
    // combined forms below.
    dia_close_form(form, par);
}

// Timer callback that posts the cancel event, the one event the browse below waits for.
void post_cancel_cb(XtPointer, XtIntervalId*) { eve_own_message(dbm_new_event(geo().e_cancel)); }

TEST_P(EnumFormsGui, BrowsingAnEnumerationShowsItsFormForOneEventAndSwallowsAFieldChosen)
{
    dbm_reset_global_basket();
    geo_new_model();
    Zor_action* note = dbm_prepare_action(dbm_get_active_basket(), geo().a_note, 0, true, nullptr, false);
    Zor_par* m = note->find_par(par);
    m->set_enum(field("slow"));
    // The code set belongs to the shared schema, so it is saved here and put back as soon as the
    // browse returns.
    const uint32_t codes = geo().en_mode->codeset;
    geo().en_mode->codeset |= att_enum_form;
    dia_clear_input_mask();
    dia_add_input_mask(geo().e_cancel); // the browse's own
    bool shown = false;
    // A click on another field, then, a while later, an event of the browse.
    when_shown("fast", [&](Widget fast) {
        shown = true;
        click(fast);
        // The 1500 ms leave the answer of the click time to arrive and be swallowed before the
        // cancel event ends the wait.
        XtAppAddTimeOut(glob_app_context, 1500, post_cancel_cb, nullptr);
    });
    dia_browse_enum_par(true, nullptr, note, nullptr, m, par);
    geo().en_mode->codeset = codes;
    EXPECT_TRUE(shown);
    // The click on fast must not have changed the parameter: browsing shows the value and sets
    // nothing.
    EXPECT_EQ(m->get_enum(), field("slow"));
    EXPECT_EQ(find_shown(g_shell, "fast"), nullptr) << "the form went with the wait";
    // The event that ended the browse is still there for the caller to poll.
    ASSERT_TRUE(dia_has_event());
    EXPECT_EQ(dia_poll_event()->get_node(), geo().e_cancel);
    // The enum event was not in the mask before the call, so the browse must not leave it there.
    EXPECT_FALSE(dia_node_in_input_mask(geo().e_enum));
    dbm_free_action(note, true, true);
}

TEST_P(EnumFormsGui, ImplicitFieldsAreLeftOutOrShownInsensitive)
{
    Implicit fast({"fast"});
    Widget form = dia_create_enum_par_form(par, nullptr, nullptr, false, nullptr, nullptr);
    ASSERT_NE(form, nullptr);
    run_events_until([&] { return find_shown(form, "slow") != nullptr; });
    EXPECT_EQ(find_shown(form, "fast"), nullptr);
    // No current field was passed, so the form starts with slow, the first field that is not
    // implicit.
    EXPECT_TRUE(XmToggleButtonGadgetGetState(find_shown(form, "slow")));
    dia_close_form(form, par);

    // The form above is closed and a new one is made, as the switch is tested on a form created
    // after it was set.
    dia_set_show_implicit_enum_fields(true);
    form = dia_create_enum_par_form(par, nullptr, nullptr, false, nullptr, nullptr);
    run_events_until([&] { return find_shown(form, "fast") != nullptr; });
    Widget shown = find_shown(form, "fast");
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(XtIsSensitive(shown));
    EXPECT_EQ(answers_to_clicks(form, {"fast"}), std::vector<std::string>{});
    dia_close_form(form, par);
}

TEST_P(EnumFormsGui, ARadioBoxAnswersWithTheChosenFieldWhenOkIsPressed)
{
    Widget form = for_create_form(glob_main_widget, "combined", true);
    ASSERT_NE(form, nullptr);
    // The OK button has to exist before the radio box, which takes it as the button that gives the
    // answer.
    Widget ok = XtVaCreateManagedWidget("OK", xmPushButtonWidgetClass, form, XmNbottomAttachment, XmATTACH_FORM,
                                        nullptr);
    Widget box = dia_create_enum_radio_box(form, ok, par, nullptr);
    ASSERT_NE(box, nullptr);
    XtVaSetValues(box, XmNtopAttachment, XmATTACH_FORM, XmNbottomAttachment, XmATTACH_WIDGET, XmNbottomWidget, ok,
                  nullptr);
    // Managed once its children and their attachments are in place, so the form comes up with its
    // final layout.
    XtManageChild(form);
    run_events_until([&] { return find_shown(form, "slow") != nullptr; });
    // Choosing posts nothing; OK posts the field chosen, the first at first.
    EXPECT_EQ(answers_to_clicks(form, {"OK", "slow"}), std::vector<std::string>{"fast"});
    // The choice of slow made in the previous call is kept between the calls, so OK alone now
    // posts it.
    EXPECT_EQ(answers_to_clicks(form, {"OK"}), std::vector<std::string>{"slow"});
    // The choices go with the form.
    XtDestroyWidget(XtParent(form));
    run_events_until([] { return false; }, 0.1);
}

// The enumeration of note () asked in a combined form.
struct Combinable_enum {
    // Saves both code sets before adding a flag to each, since they belong to schema nodes that
    // other cases share. The destructor writes the saved words back, also when a failed ASSERT
    // ends the case early.
    Combinable_enum(zor_node_rec* par) : par(par), par_codes(par->codeset), enum_codes(geo().en_mode->codeset)
    {
        par->codeset |= att_par_combine;
        geo().en_mode->codeset |= att_enum_form;
    }
    ~Combinable_enum()
    {
        par->codeset = par_codes;
        geo().en_mode->codeset = enum_codes;
    }
    zor_node_rec* par;
    uint32_t par_codes, enum_codes;
};

TEST_P(EnumFormsGui, ACombinedFormAnswersThroughItsOwnOkWithTheFieldChosen)
{
    Combinable_enum combinable(par);
    Widget form = dia_create_combined_form(par, geo().a_note, nullptr, true, nullptr, nullptr);
    ASSERT_NE(form, nullptr);
    run_events_until([&] { return find_shown(form, "slow") != nullptr; });
    EXPECT_NE(find_shown(form, "prompt"), nullptr);
    EXPECT_NE(find_shown(form, "Cancel"), nullptr);
    dia_set_check_combi_status_ok();
    EXPECT_EQ(answers_to_clicks(form, {"slow", "OK"}), std::vector<std::string>{"slow"});
    dia_close_form(form, geo().a_note);
}

TEST_P(EnumFormsGui, ACombinedFormOfAnActionReopensWhereItWasLeft)
{
    Combinable_enum combinable(par);
    // The pointer leads to the position kept for the action's form. Writing 210 and 160 through it
    // takes the place of a user who left the form there.
    int32_t* position = dia_node_form_position(geo().a_note);
    ASSERT_NE(position, nullptr);
    position[0] = 210;
    position[1] = 160;
    Widget form = dia_create_combined_form(par, geo().a_note, nullptr, true, nullptr, nullptr);
    ASSERT_NE(form, nullptr);
    run_events_until([&] { return find_shown(form, "slow") != nullptr; });
    Position x = 0, y = 0;
    // The position is read from the form's parent, because that widget is the one placed on the
    // screen.
    XtVaGetValues(XtParent(form), XmNx, &x, XmNy, &y, nullptr);
    EXPECT_EQ(x, 210);
    EXPECT_EQ(y, 160);
    dia_close_form(form, geo().a_note);
}

// Every case of the fixture runs once per depth. The suffix, depth24 or depth8, keeps to letters
// and digits, as GoogleTest demands of parameter names.
INSTANTIATE_TEST_SUITE_P(Depths, EnumFormsGui, ::testing::Values(24, 8),
                         [](const ::testing::TestParamInfo<int>& info) { return "depth" + std::to_string(info.param); });

} // namespace
