// The create road with picks in a viewport: an object parameter answered
// by a click, a repetition filled by one rectangle.

#include "dia_select_fixture.h"
#include "dia_test_actions.h"
#include "dia_test_events.h"

#include "dialog/dia_create.h"
#include "dialog/dia_layer.h"
#include "dialog/dia_state.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_ids.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "frame/eve_messages.h"
#include "frame/win_startup.h"
#include "frame/zor_status_window.h"
#include "frame/zor_text_window.h"

#include <X11/Intrinsic.h>

#include <cstdlib>
#include <cstring>

namespace {

using Create_pick = Sel_fixture;

TEST_P(Create_pick, AClickAnswersTheObjectParameterAndItsPickPositionIsKeptForTheCommand)
{
    Zor_object* base = point(50, 50);
    post_pick(50, 50, 50, 50);
    post_text("3");
    zor_boolean ok = false, abort = false;
    Zor_action* action = nullptr;
    Zor_object* result = dia_create_action(geo().a_point_offset, &ok, &abort, &action);
    ASSERT_TRUE(ok);
    EXPECT_EQ(action->select_obj_par(geo().par(geo().a_point_offset, "p")), base);
    EXPECT_EQ(geo_point(result)->pos.x, 53);
    EXPECT_EQ(geo_point(result)->pos.y, 50);
    EXPECT_EQ(dia_pick_positions(), nullptr) << "popped with the command's mark";
    EXPECT_FALSE(dia_has_event());
    EXPECT_TRUE(mask_is_clear());
}

// A pick that is taken is a good input: a report of what went before
// leaves the status line with it.
TEST_P(Create_pick, APickTakenEndsTheReportOfWhatWentBefore)
{
    point(50, 50);
    Zor_status_window status(glob_win_gw, "status_line", false, 10, false, 300, false, 300, false, 24);
    dia_set_status_windows(&status, nullptr);
    dia_set_gui_ready(true);
    dia_show_message_in_status("Lines not parallel");
    post_pick(50, 50, 50, 50);
    post("cancel_event");
    zor_boolean ok = false, abort = false;
    EXPECT_EQ(dia_create_action(geo().a_point_offset, &ok, &abort), nullptr);
    char* shown = status.get_label_text();
    EXPECT_STREQ(shown, "");
    std::free(shown);
    dia_set_gui_ready(false);
    dia_set_status_windows(nullptr, nullptr);
    dia_accept_event();
}

// An action whose execution fails (a negative distance) is freed with the
// numbers it took: the next point is numbered as if it had never been.
TEST_P(Create_pick, AnActionWhoseExecutionFailsGivesItsNumbersBack)
{
    point(50, 50);
    const uint32_t before = dbm_last_unique_number();
    post_pick(50, 50, 50, 50);
    post_text("-2");
    zor_boolean ok = true, abort = false;
    EXPECT_EQ(dia_create_action(geo().a_point_offset, &ok, &abort), nullptr);
    EXPECT_FALSE(ok);
    EXPECT_EQ(dbm_last_unique_number(), before);
}

TEST_P(Create_pick, ARectangleOverThreePointsFillsARepetitionAndEndsIt)
{
    Zor_object* a = point(50, 50);
    Zor_object* b = point(100, 50);
    Zor_object* c = point(150, 80);
    post_pick(40, 40, 160, 90);
    post("sel_acc_event"); // a rectangle that caught several is accepted
    zor_boolean ok = false, abort = false;
    Zor_action* action = nullptr;
    Zor_object* result = dia_create_action(dia_test_action_named("point_mid"), &ok, &abort, &action);
    ASSERT_TRUE(ok);
    auto* star = static_cast<Zor_star*>(action->get_pars());
    ASSERT_EQ(star->count(), 3);
    std::vector<Zor_object*> got;
    for (Zor_par* e = star->first(); e != nullptr; e = e->get_next())
        got.push_back(e->get_object());
    EXPECT_EQ(got.size(), 3u);
    for (Zor_object* o : {a, b, c})
        EXPECT_NE(std::find(got.begin(), got.end(), o), got.end());
    EXPECT_EQ(geo_point(result)->pos.x, 100);
    EXPECT_EQ(geo_point(result)->pos.y, 60);
    EXPECT_FALSE(dia_has_event());
    EXPECT_TRUE(mask_is_clear());
}

TEST_P(Create_pick, AClickBesideEveryObjectAnswersNothingAndACancelLeavesNoTrace)
{
    // A click in empty space picks nothing: the parameter stays unanswered
    // and the cancel that follows gives the command up without a trace.
    point(50, 50);
    post_pick(300, 300, 300, 300);
    post("cancel_event");
    const uint32_t objects = dbm_get_active_basket()->object_count();
    zor_boolean ok = true, abort = false;
    EXPECT_EQ(dia_create_action(geo().a_point_offset, &ok, &abort), nullptr);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(abort);
    EXPECT_EQ(dbm_get_active_basket()->object_count(), objects);
    EXPECT_EQ(dbm_get_active_basket()->action_count(), 0u);
    EXPECT_TRUE(mask_is_clear());
}

TEST_P(Create_pick, APickedObjectChoosesTheBranchOfAnAlternativeThatFitsItsType)
{
    Zor_object* base = point(60, 70);
    post_pick(60, 70, 60, 70);
    zor_boolean ok = false, abort = false;
    Zor_action* action = nullptr;
    Zor_object* result = dia_create_action(dia_test_action_named("point_alt"), &ok, &abort, &action);
    ASSERT_TRUE(ok);
    ASSERT_NE(action->get_pars(), nullptr);
    EXPECT_EQ(action->get_pars()->get_object(), base);
    EXPECT_EQ(geo_point(result)->pos.x, 60);
    EXPECT_EQ(geo_point(result)->pos.y, 70);
    EXPECT_TRUE(mask_is_clear());
}

// A parameter whose init hook presets the number it holds, as a module
// offers its default height.
class Preset_number_par : public Zor_object_par {
public:
    void INIT_OBJ_PAR(Zor_action*) override
    {
        if (auto* n = dynamic_cast<Geo_number*>(get_object()))
            n->val.v = 3.5;
    }
};
Zor_par* make_preset_number_par(zor_node_rec*) { return new Preset_number_par; }

// What the text window offers while the dialog waits; then the answer.
struct Offer {
    std::string text;
    std::string prompt;
    std::string answer;
};
void read_offer(XtPointer data, XtIntervalId*)
{
    auto* offer = static_cast<Offer*>(data);
    char prompt[256] = {}, text[256] = {};
    zor_boolean input = false;
    if (glob_win_tw != nullptr)
        glob_win_tw->get_text(prompt, text, &input);
    offer->text = text;
    offer->prompt = prompt;
    eve_own_message(dia_test_text_event(offer->answer));
}

TEST_P(Create_pick, TheInitHooksPresetIsOfferedForTypingAndNoScratchObjectStays)
{
    zor_node_rec* of_number = dia_test_action_named("point_of_number");
    zor_node_rec* v = cdl_get_pars_of_action(of_number);
    Zor_par_node_spec preset_spec{&make_preset_number_par};
    // The schema is shared by the tests: the node is put back however this ends.
    struct Restore {
        zor_node_rec* node;
        Zor_node_spec* special;
        uint32_t codeset;
        ~Restore()
        {
            node->special = special;
            node->codeset = codeset;
        }
    } restore{v, v->special, v->codeset}, typed{geo().v_real, geo().v_real->special, geo().v_real->codeset};
    v->special = &preset_spec;
    dbm_node_set_attribute(v, att_par_init, true);
    dbm_node_set_attribute(geo().v_real, att_value_text_window, true);
    struct Case {
        const char* answer;
        double x;
    };
    // The preset taken as typed, and a typed value in its place.
    for (const Case& k : {Case{"3.5", 3.5}, Case{"6", 6}}) {
        Offer offer{{}, {}, k.answer};
        XtAppAddTimeOut(glob_app_context, 50, read_offer, &offer);
        const uint32_t objects = dbm_get_active_basket()->object_count();
        zor_boolean ok = false, abort = false;
        Zor_action* action = nullptr;
        Zor_object* result = dia_create_action(of_number, &ok, &abort, &action);
        EXPECT_NE(offer.text.find("3.5"), std::string::npos) << offer.prompt << "|" << offer.text;
        ASSERT_TRUE(ok);
        EXPECT_EQ(geo_point(result)->pos.x, k.x);
        EXPECT_EQ(dbm_get_active_basket()->object_count(), objects + 2) << "the number and the point, nothing else";
    }
}

INSTANTIATE_TEST_SUITE_P(Depth24, Create_pick, ::testing::Values(24));

} // namespace
