// A parts-list row whose action still lacks parameters: without a dialog
// the list stops with a message naming them; with one, each missing
// parameter (and only those) is asked, no question first, and a cancelled
// one stops the row.

#include "v2c_fixture.h"

#include "v2uru_core/s_bom.h"

#include "d23bs_core/s_create.h"
#include "d2con_schema/d2con_nodes_actions_line.h"

#include "dbm/zor_action.h"
#include "dbm/zor_node.h"
#include "dbm/zor_par.h"
#include "pcl/pcl_hooks.h"

#include <string>
#include <vector>

namespace {

// The dialog and the frame of an interactive program: a choice popup would
// be recorded; each parameter asked is recorded and, when `fill` is given,
// gets that object.
struct Asking_frame : Pcl_frame_interface {
    zor_boolean has_screen() override { return true; }
    int choice_popup(const char* text, int, int, int, int) override
    {
        questions.push_back(text != nullptr ? text : "");
        return 1;
    }
    std::vector<std::string> questions;
};

struct Asking_dialog : Pcl_dialog_interface {
    zor_boolean gui_ready() override { return true; }
    zor_boolean ask_parameter(Zor_par*, zor_node_rec* node, Zor_action* action, Zor_object*) override
    {
        asked.push_back(dbm_node_name(node));
        if (fill == nullptr)
            return false;
        action->store_object_par(fill, node);
        return true;
    }
    Zor_object* fill = nullptr;
    std::vector<std::string> asked;
};

class V2uru_bom_missing : public V2c_model {
protected:
    void SetUp() override
    {
        V2c_model::SetUp();
        run_program(R"kex(o = search_obj("origin", model())
name(point_relative(o, length_absolute(0), length_absolute(0)), "a")
name(point_relative(o, length_absolute(30), length_absolute(10)), "b")
)kex");
        a_ = object_named("a");
        b_ = object_named("b");
        ASSERT_TRUE(a_ != nullptr && b_ != nullptr);
        // A row of two points of which only the first is given.
        row_ = d23bs_create_action(&n_d2con_line_pointpoint, nullptr, 0, true, true);
        ASSERT_NE(row_, nullptr);
        if (row_->get_pars() == nullptr)
            row_->build_par_list();
        row_->store_object_par(a_, &n_d2con_line_pointpoint_p1);
    }
    void TearDown() override
    {
        pcl_install_dialog(nullptr, "test");
        pcl_install_frame(nullptr, "test");
        v2c_stop_collecting();
    }
    void interactive()
    {
        pcl_install_dialog(&dialog_, "test");
        pcl_install_frame(&frame_, "test");
    }
    Zor_object* a_ = nullptr;
    Zor_object* b_ = nullptr;
    Zor_action* row_ = nullptr;
    Asking_frame frame_;
    Asking_dialog dialog_;
};

TEST_F(V2uru_bom_missing, WithoutADialogTheRowStopsWithTheMissingParametersNamed)
{
    v2c_collect_messages();
    EXPECT_FALSE(v2uru_complete_bom_entry(row_, false));
    ASSERT_EQ(v2c_reported().size(), 1u);
    EXPECT_NE(v2c_reported()[0].find("The parts list's line \"line_pointpoint\" lacks the parameters: p2"),
              std::string::npos)
        << v2c_reported()[0];
    EXPECT_FALSE(row_->find_par(&n_d2con_line_pointpoint_p2)->is_set());
    // A header says so.
    EXPECT_EQ(v2uru_bom_missing_text(row_, true), "The parts list's header \"line_pointpoint\" lacks the parameters: p2");
    // Nothing is missing: nothing is said or asked.
    row_->store_object_par(b_, &n_d2con_line_pointpoint_p2);
    v2c_reported().clear();
    EXPECT_TRUE(v2uru_complete_bom_entry(row_, false));
    EXPECT_TRUE(v2c_reported().empty());
}

TEST_F(V2uru_bom_missing, OnlyTheMissingParametersAreAskedAndTheRowCloses)
{
    interactive();
    dialog_.fill = b_;
    EXPECT_TRUE(v2uru_complete_bom_entry(row_, false));
    EXPECT_TRUE(frame_.questions.empty()) << frame_.questions[0];
    EXPECT_EQ(dialog_.asked, (std::vector<std::string>{"p2"}));
    EXPECT_EQ(row_->find_par(&n_d2con_line_pointpoint_p1)->get_object(), a_);
    EXPECT_EQ(row_->find_par(&n_d2con_line_pointpoint_p2)->get_object(), b_);
    EXPECT_TRUE(row_->close(false, true));
    EXPECT_NE(row_->select_result(), nullptr);
}

TEST_F(V2uru_bom_missing, ACancelledParameterStopsTheRow)
{
    interactive();
    EXPECT_FALSE(v2uru_complete_bom_entry(row_, false));
    EXPECT_EQ(dialog_.asked, (std::vector<std::string>{"p2"}));
    EXPECT_FALSE(row_->find_par(&n_d2con_line_pointpoint_p2)->is_set());
}

}  // namespace
