#pragma once

// The edit road's editors of parameters on the selection tests' world:
// events queued on the test X server as the user's clicks and entries
// would come, the edit dialog's state, and what the checks read back (the
// pending event, a point's position, the edits in a journal).

#include "dia_create_fixture.h"
#include "dia_select_fixture.h"
#include "dia_test_actions.h"

#include "dbm/dbm.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "frame/eve_messages.h"

#include <fstream>
#include <sstream>
#include <string>

class Edit_fixture : public Sel_fixture {
protected:
    void SetUp() override
    {
        Sel_fixture::SetUp();
        if (IsSkipped())
            return;
        dia_install_event_data(&data_, "tests");
        dia_install_create_host(&host_, "tests");
        dia_reset_state(dia_edit_mode);
        dia_add_input_mask(ev("cancel_event"));
        dia_add_input_mask(ev("up_event"));
    }
    void TearDown() override
    {
        dia_accept_event();
        while (eve_pending_own_messages() > 0 && dia_get_next_event() != nullptr)
            dia_accept_event();
        dia_install_event_data(nullptr, nullptr);
        dia_install_create_host(nullptr, nullptr);
        dia_reset_state(dia_inactive_mode);
        Sel_fixture::TearDown();
    }
    void post_item(const char* name, void* item) { eve_own_message(new Item_event(ev(name), item)); }
    static double x_of(Zor_object* o)
    {
        o->eval();
        return geo_point(o)->pos.x;
    }
    static bool pending(const char* name)
    {
        return dia_has_event() && dia_poll_event()->get_node() == dia_event_node(name);
    }
    // The edit statements a journal file holds.
    static int edits_in(const char* file)
    {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        const std::string journal = text.str();
        int n = 0;
        for (std::size_t at = journal.find("edit ("); at != std::string::npos; at = journal.find("edit (", at + 1))
            ++n;
        return n;
    }
    bool warned(int number)
    {
        const std::string prefix = std::to_string(number) + " ";
        for (const std::string& w : reported())
            if (w.rfind(prefix, 0) == 0)
                return true;
        return false;
    }

    Item_event_data data_;
    Scripted_host host_;
};

// What runs inside a wait closes the model the editor works on.
using Closing_event = Model_closing_event;
