// A change of values from the edit road (entered in the dialog, drafted by
// a drag in a viewport, taken back by an undo, live in the parameter
// editor) leaves the dependency graph as it was: its serial stays, so what
// the object system kept of the walks of the family (its marking, its
// order of evaluation) stands for the next change. Each road changes the
// free point at the start of a chain of 300 offsets, whose end is worked
// out by hand.

#include "dia_edit_fixture.h"

#include "dialog/dia_edit_objpar.h"
#include "dialog/dia_exec.h"

#include "dbm/dbm_defs.h"
#include "dbm/dbm_nodelist.h"
#include "dbm/zor_node.h"

#include <functional>
#include <optional>
#include <vector>

namespace {

// Drafting for the tests: the held point goes to the press position.
void draft_to_press(Zor_par* par, Zor_action*, zor_viewport_coord* first, zor_viewport_coord*,
                    zor_node_list_rec** changed, zor_boolean* ok)
{
    *ok = true;
    if (Geo_point* p = geo_point(par->get_object())) {
        p->pos.x = first->x;
        p->pos.y = first->y;
    }
    if (changed != nullptr)
        dbm_add_to_nodelist(changed, par->get_node(), true);
}

// The distance drafted by the pointer: its x.
void draft_distance(Zor_par* par, Zor_action*, zor_viewport_coord* first, zor_viewport_coord*,
                    zor_node_list_rec** changed, zor_boolean* ok)
{
    Zor_key key;
    auto* d = static_cast<Geo_real*>(par->access_value(key));
    *ok = d != nullptr;
    if (d == nullptr)
        return;
    d->v = first->x;
    par->update_value(key);
    if (changed != nullptr)
        dbm_add_to_nodelist(changed, par->get_node(), true);
}

// A parameter node drafted by a routine of the test's own while it lives
// (in a special record of its own while the node has none); `drafting`
// switches the node's draft attribute, a change of the schema.
class Drafted_par {
public:
    Drafted_par(zor_node_rec* node, void (*routine)(Zor_par*, Zor_action*, zor_viewport_coord*, zor_viewport_coord*,
                                                    zor_node_list_rec**, zor_boolean*))
        : node_(node), special_(node->special), codeset_(node->codeset)
    {
        if (dbm_par_spec(node_) == nullptr)
            node_->special = &own_;
        spec_ = dbm_par_spec(node_);
        routine_ = spec_->draft_control_par;
        spec_->draft_control_par = reinterpret_cast<zor_fref_par_control>(routine);
    }
    ~Drafted_par()
    {
        node_->codeset = codeset_;
        spec_->draft_control_par = routine_;
        node_->special = special_;
    }
    Drafted_par(const Drafted_par&) = delete;
    Drafted_par& operator=(const Drafted_par&) = delete;
    void drafting(bool on) { dbm_node_set_attribute(node_, att_par_draft, on); }

private:
    zor_node_rec* node_;
    Zor_node_spec* special_;
    uint32_t codeset_;
    Zor_par_node_spec own_{nullptr};
    Zor_par_node_spec* spec_ = nullptr;
    zor_fref_par_control routine_ = nullptr;
};

class Edit_graph : public Offset_edit_fixture {
protected:
    void SetUp() override
    {
        Offset_edit_fixture::SetUp();
        if (IsSkipped())
            return;
        // The point's position is entered as one value, or drafted.
        saved_vec_ = geo().v_vec->codeset;
        dbm_node_set_attribute(geo().v_vec, att_value_working_window, true);
        point_drafted_.emplace(p_node(), &draft_to_press);
    }
    void TearDown() override
    {
        if (point_drafted_) {
            point_drafted_.reset();
            geo().v_vec->codeset = saved_vec_;
        }
        Offset_edit_fixture::TearDown();
    }
    void post_position(double x, double y)
    {
        auto* v = static_cast<Geo_vec*>(dbm_new_value(geo().v_vec));
        v->x = x;
        v->y = y;
        post_value(v);
    }
    void post_real(double x)
    {
        auto* v = static_cast<Geo_real*>(dbm_new_value(geo().v_real));
        v->v = x;
        post_value(v);
    }

    // point_offset(a, 3) of a free point a at (50, 50) and a chain of 300
    // offsets of one from its result, evaluated once (its walks kept).
    void make_chain()
    {
        action_ = offset_of(point(50, 50));
        ASSERT_NE(action_, nullptr);
        end_ = action_->select_result();
        for (int i = 0; i < 300; ++i) {
            Zor_action* next = dia_test_run_action(geo().a_point_offset, {dia_test_object(end_), dia_test_real(1)});
            ASSERT_NE(next, nullptr);
            end_ = next->select_result();
        }
        x_of(end_);
    }

    uint32_t saved_vec_ = 0;
    std::optional<Drafted_par> point_drafted_;
    Zor_action* action_ = nullptr;
    Zor_object* end_ = nullptr;
};

TEST_P(Edit_graph, EveryRoadOfAChangeOfValuesLeavesTheGraphSerialAndGivesTheChainsEnd)
{
    ASSERT_NO_FATAL_FAILURE(make_chain());
    Zor_action* action = action_;
    zor_node_rec* d = geo().par(geo().a_point_offset, "d");
    struct Road {
        const char* name;
        std::function<void()> run;
        double end_x;  // the chain's end after it
        bool draft = false;  // the point is drafted (a change of the schema)
    };
    const Road roads[] = {
        {"values entered, the last taken back",
         [&] {
             post_position(10, 20);
             post_position(30, 40);
             post("undo_event");
             post("cancel_event");
             EXPECT_TRUE(edit_p(action));
         },
         10 + 3 + 300},
        {"a drag in a viewport",
         [&] {
             post_pick(60, 20, 62, 22);
             post("cancel_event");
             EXPECT_TRUE(edit_p(action));
         },
         60 + 3 + 300, true},
        {"the edit dialog's undo of its pass",
         [&] {
             post_item("prop_or_par_event", p_node());
             post_position(70, 20);
             post_item("prop_or_par_event", d);
             post("undo_event");
             post("up_event");
             dia_edit_object(geo().o_point, action->select_result());
         },
         60 + 3 + 300},
        {"an action's value in the live editor, then undone",
         [&] {
             post_real(5);
             post_real(7);
             post("undo_event");
             post("cancel_event");
             dia_edit_value_par(true, action->select_result(), action, nullptr, action->find_par(d), d);
         },
         60 + 5 + 300},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        point_drafted_->drafting(road.draft);
        const uint64_t serial = dbm_graph_serial;
        road.run();
        EXPECT_EQ(dbm_graph_serial, serial);
        EXPECT_EQ(x_of(end_), road.end_x);
        EXPECT_EQ(dbm_graph_serial, serial);
        dia_accept_event();
    }
}

// The live drag of the exec cursor over the edited action's drafted
// distance: every move of the pointer sets the distance and evaluates the
// chain again, and the end of the drag puts the distance back; from its
// start to its end the graph stands.
TEST_P(Edit_graph, ALiveDragLeavesTheGraphSerialAtEveryMoveAndGivesTheChainsEnd)
{
    Drafted_par distance(geo().par(geo().a_point_offset, "d"), &draft_distance);
    distance.drafting(true);
    ASSERT_NO_FATAL_FAILURE(make_chain());

    const uint64_t serial = dbm_graph_serial;
    dia_sor_execcursor_cl_rec rec;
    rec.is_par_of_action = 1;
    rec.action = action_;
    rec.par = action_->find_par(geo().par(geo().a_point_offset, "d"));
    dia_sor_execcursor_par_init(&rec, nullptr, true);
    ASSERT_TRUE(rec.ok);
    for (const double x : {4.0, 5.0, 6.0, 7.0}) {
        dia_sor_execcursor_par(nullptr, 0, nullptr, x, 0, &rec);
        EXPECT_EQ(dbm_graph_serial, serial) << x;
        EXPECT_EQ(x_of(end_), 50 + x + 300) << x;
    }
    dia_sor_execcursor_par_init(&rec, nullptr, false);
    EXPECT_EQ(x_of(end_), 50 + 3 + 300);
    EXPECT_EQ(dbm_graph_serial, serial);
}

INSTANTIATE_TEST_SUITE_P(Depths, Edit_graph, ::testing::Values(24));

}  // namespace
