// The edit road on the test schema, driven by events queued on the test X
// server as the user's clicks would come: the parameter editor following
// the user from parameter to parameter.

#include "dia_create_fixture.h"

#include "dbm/dbm.h"
#include "dbm/zor_par.h"
#include "kex/kex_symbol.h"
#include "pcl/pcl.h"
#include "runtime/mes_print.h"

namespace {

class Edit_dialog : public Create_dialog {
protected:
    void SetUp() override
    {
        Create_dialog::SetUp();
        if (IsSkipped())
            return;
        dia_reset_state(dia_edit_mode);
        dia_add_input_mask(geo().e_cancel);
    }
    static Zor_action* run(zor_node_rec* node, std::vector<Kex_symbol_rec> args)
    {
        Kex_symbol_rec cell;
        cell.set_object(&pcl_action_node_type, node);
        Kex_symbol_rec result;
        Mes_print_capture quiet;
        pcl_run_action_node(&cell, args.data(), int(args.size()), &result);
        Pcl_action_identifier* id = pcl_get_action_identifier(&result);
        return id != nullptr && id->object != nullptr ? id->object->get_is_created_by() : nullptr;
    }
    static Kex_symbol_rec real(double v)
    {
        Kex_symbol_rec c;
        c.set_real(v);
        return c;
    }
    static double value_of(Zor_action* action, const char* name)
    {
        return static_cast<Geo_real*>(action->find_par(geo().par(action->get_node(), name))->get_value())->v;
    }
};

TEST_F(Edit_dialog, ThePickOfAnotherParameterMovesTheEditorThereAndOneOfAnotherLevelEndsIt)
{
    Zor_action* action = run(geo().a_point_xy, {real(1), real(2)});
    ASSERT_NE(action, nullptr);
    zor_node_rec* x = geo().par(geo().a_point_xy, "x");
    zor_node_rec* y = geo().par(geo().a_point_xy, "y");
    zor_node_rec* elsewhere = geo().par(geo().a_point_offset, "d");
    send_value(5);
    post_item("prop_or_par_event", y);
    send_value(8);
    post_item("prop_or_par_event", elsewhere);
    Zor_sequence root;
    root.set_list(action->get_pars());
    const Dialog_snapshot before;
    zor_boolean post_done = true;
    dia_edit_par(true, action->select_result(), action, &root, geo().a_point_xy, x, nullptr, &post_done);
    root.set_list(nullptr);
    EXPECT_TRUE(before.unchanged());
    EXPECT_FALSE(post_done);
    EXPECT_EQ(value_of(action, "x"), 5);
    EXPECT_EQ(value_of(action, "y"), 8);
    action->select_result()->eval();
    EXPECT_EQ(geo_point(action->select_result())->pos.y, 8);
    ASSERT_TRUE(dia_has_event());
    EXPECT_EQ(data.event_item(dia_poll_event()), elsewhere);
    EXPECT_EQ(left_over(), 1);
}

} // namespace
