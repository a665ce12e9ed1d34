// Live editing of an enumeration parameter of an existing action: each
// field chosen is applied and journalled at once, one undo takes back the
// last choice, and an event the loop does not take ends it, pending.

#include "dia_create_fixture.h"

#include "dialog/dia_live_edit.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_journal.h"
#include "dbm/zor_action.h"
#include "dbm/zor_par.h"

#include <fstream>
#include <sstream>

namespace {

class Live_enum : public Create_dialog {
protected:
    // A note action of the model whose mode is the first field.
    Zor_action* note()
    {
        post_item("enum_event", fast());
        zor_boolean ok = false, abort = false;
        Zor_action* action = nullptr;
        dia_create_action(geo().a_note, &ok, &abort, &action);
        return ok ? action : nullptr;
    }
    static zor_node_rec* fast() { return cdl_get_enum_fields_of_enum(geo().en_mode); }
    static zor_node_rec* slow() { return fast()->right; }
    static zor_node_rec* m() { return geo().par(geo().a_note, "m"); }
    static int edits_in(const char* path)
    {
        dbm_close_protocol();
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        const std::string journal = text.str();
        int n = 0;
        for (std::size_t at = journal.find("edit ("); at != std::string::npos; at = journal.find("edit (", at + 1))
            ++n;
        return n;
    }
};

TEST_F(Live_enum, EachChoiceIsAppliedAndTwoUndosTakeBackOnlyTheLast)
{
    Zor_action* action = note();
    ASSERT_NE(action, nullptr);
    ASSERT_TRUE(dbm_open_protocol("live_enum.journal"));
    post_item("enum_event", slow());
    post("undo_event");
    post("undo_event");
    dia_edit_enum_par(true, nullptr, action, nullptr, action->get_pars(), m());
    EXPECT_EQ(action->get_pars()->get_enum(), fast()) << "the choice was taken back";
    ASSERT_TRUE(dia_has_event());
    EXPECT_EQ(dia_poll_event()->get_node(), event("undo_event")) << "the second undo is the caller's";
    EXPECT_FALSE(dia_node_in_input_mask(event("undo_event")));
    EXPECT_EQ(edits_in("live_enum.journal"), 2); // slow, and back to fast
}

TEST_F(Live_enum, AChoiceStaysAndAnEventOfTheCallerEndsTheLoop)
{
    Zor_action* action = note();
    ASSERT_NE(action, nullptr);
    dia_add_mask("create_event");
    post_item("enum_event", slow());
    post("create_event");
    dia_edit_enum_par(true, nullptr, action, nullptr, action->get_pars(), m());
    EXPECT_EQ(action->get_pars()->get_enum(), slow());
    ASSERT_TRUE(dia_has_event());
    EXPECT_EQ(dia_poll_event()->get_node(), event("create_event"));
    EXPECT_EQ(left_over(), 1);
}

} // namespace
