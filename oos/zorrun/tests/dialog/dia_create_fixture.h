#pragma once

// The create dialogs on the test schema, driven by events queued into the
// frame's in-process queue on the test X server (nothing is shown): each
// wait of a dialog takes the next queued event.

#include <gtest/gtest.h>

#include "dia_test_events.h"
#include "geo_schema.h"
#include "dia_test_display.h"
#include "dia_test_put_back.h"
#include "gui_harness.h"

#include "dialog/dialog.h"

#include "dbm/zor_basket.h"
#include "dbm/zor_value.h"
#include "frame/eve_messages.h"
#include "frame/win_startup.h"
#include "frame_connect/frame_connect.h"
#include "runtime/fut.h"

#include <cstdlib>
#include <cstring>
#include <string>

// Answers the dialogs' questions from a script: each question takes the
// next answer (-1: a click outside the box). In the module's place, whose
// questions wait for a user.
class Scripted_host : public Dia_create_host_interface {
public:
    std::vector<int> answers;
    std::vector<int> asked;
    zor_boolean preselection = false;
    int question(int number, const char*) override
    {
        asked.push_back(number);
        if (answers.empty())
            return 1;
        const int answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }
    zor_boolean preselection_on() override { return preselection; }
};

class Create_dialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string display = dia_test_use_display(24);
        if (display.empty())
            GTEST_SKIP() << "no X server of depth 24 reachable (scripts/test starts one as DISPLAY)";
        model = geo_new_model();
        ASSERT_NE(model, nullptr);
        frame_connect_model();
        ASSERT_TRUE(win_open_display_and_main_window(nullptr, nullptr, nullptr));
        module_host = dia_install_create_host(&host, "tests");
        dia_clear_input_mask();
        dia_reset_state(dia_create_mode);
        dia_clear_recent_actions();
        dia_set_last_zor_object(nullptr);
    }
    void TearDown() override
    {
        dia_accept_event();
        dia_clear_input_mask();
        dia_test_put_back(dia_install_create_host, module_host);
        dia_reset_state(dia_inactive_mode);
    }

    Zor_basket_rec* basket() const { return model->get_user_rec(); }

    static zor_node_rec* event(const char* name) { return dia_event_node(name); }
    static void post(const char* name) { eve_own_message(dbm_new_event(event(name))); }
    static void post_item(const char* name, void* item) { eve_own_message(dia_test_item_event(event(name), item)); }
    static void type(const char* text) { eve_own_message(dia_test_text_event(text)); }
    // A new point_xy picked in the dialog, typed as its two coordinates.
    static void post_point_xy(const char* x, const char* y)
    {
        post_item("recurs_act_event", geo().a_point_xy);
        type(x);
        type(y);
    }
    static void send_value(double value)
    {
        Zor_event* e = dbm_new_event(event("value_event"));
        auto* v = new Geo_real;
        v->v = value;
        e->set_value(v);
        eve_own_message(e);
    }
    // Queued events that no dialog took.
    static int left_over()
    {
        int n = eve_pending_own_messages() + (dia_has_event() ? 1 : 0);
        return n;
    }

    Zor_object* model = nullptr;
    Scripted_host host;
    Dia_create_host_interface* module_host = nullptr;
};

// The state block and the mask as a dialog must leave them.
struct Dialog_snapshot {
    dia_state_rec state;
    zor_event_mask mask;
    Dialog_snapshot() : state(dia_state()) { dia_get_input_mask(&mask); }
    bool unchanged() const
    {
        zor_event_mask now;
        dia_get_input_mask(&now);
        return std::memcmp(&state, &dia_state(), sizeof state) == 0 && std::memcmp(&mask, &now, sizeof mask) == 0;
    }
};
