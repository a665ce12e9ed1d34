#pragma once

// The edit road's editors of parameters on the selection tests' world:
// events queued on the test X server as the user's clicks and entries
// would come, the edit dialog's state, and what the checks read back (the
// pending event, a point's position, the edits in a journal).

#include "dia_create_fixture.h"
#include "dia_select_fixture.h"
#include "dia_test_actions.h"
#include "dia_test_journal.h"

#include "dialog/dia_edit_objpar.h"

#include "dbm/dbm.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "frame/eve_messages.h"

#include <string>

class Edit_fixture : public Sel_fixture {
protected:
    void SetUp() override
    {
        Sel_fixture::SetUp();
        if (IsSkipped())
            return;
        module_host_ = dia_install_create_host(&host_, "tests");
        dia_reset_state(dia_edit_mode);
        dia_add_input_mask(ev("cancel_event"));
        dia_add_input_mask(ev("up_event"));
    }
    void TearDown() override
    {
        // What a case left queued (the editors post follow-up events of
        // their own) is dropped unseen by the selection fixture: waiting for
        // it here would block once the last one is outside the mask, and
        // would run events whose captures are gone.
        dia_test_put_back(dia_install_create_host, module_host_);
        dia_reset_state(dia_inactive_mode);
        Sel_fixture::TearDown();
    }
    void post_item(const char* name, void* item) { eve_own_message(dia_test_item_event(ev(name), item)); }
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
    static int edits_in(const char* file) { return dia_test_edits_in(file); }
    bool warned(int number)
    {
        const std::string prefix = std::to_string(number) + " ";
        for (const std::string& w : reported())
            if (w.rfind(prefix, 0) == 0)
                return true;
        return false;
    }

    Scripted_host host_;
    Dia_create_host_interface* module_host_ = nullptr;
};

// The object editor on p of point_offset(base, 3), whose result lies 3 to
// the right of base.
class Offset_edit_fixture : public Edit_fixture {
protected:
    static Zor_action* offset_of(Zor_object* base)
    {
        return dia_test_run_action(geo().a_point_offset, {dia_test_object(base), dia_test_real(3)});
    }
    static zor_node_rec* p_node() { return geo().par(geo().a_point_offset, "p"); }
    static Zor_par* p_of(Zor_action* action) { return action->find_par(p_node()); }
    // Edits p of the action whose result is the edited object.
    static zor_boolean edit_p(Zor_action* action)
    {
        zor_boolean ok = false;
        Zor_sequence root;
        root.set_list(action->get_pars());
        dia_edit_object_par(true, action->select_result(), action, &root, p_of(action), p_node(), nullptr, &ok);
        root.set_list(nullptr);
        return ok;
    }
};

// What runs inside a wait closes the model the editor works on.
using Closing_event = Model_closing_event;
