// The picks of the tracing commands on small models, in model coordinates
// (the first world maps them one to one): a square traced by one click and
// made into a contour on construction, open contours with their messages,
// a second viewport refused, undo, the replay, and the world test.

#include "pick_fixture.h"
#include "trace_fixture.h"

#include "d2con_core/d2con_classes.h"
#include "d2con_core/s_globals.h"
#include "d2con_core/s_trace_picks.h"
#include "d2con_core/s_trace_walk.h"
#include "d2con_schema/d2con_nodes.h"
#include "d2con_values/s_drawable.h"
#include "d2con_values/s_world_2d_rec.h"
#include "d2con_values/v_choice_records.h"

#include "dbm/dbm_journal.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

int viewport_a = 0;
int viewport_b = 0;

// A contour tracing action as the dialog drives it: started, with one
// parts entry of the given form.
struct tracing_action {
    Zor_action* action = nullptr;

    explicit tracing_action(bool open = false, zor_node_rec* node = &n_d2con_contour_tracing)
    {
        obj_register();
        action = dbm_create_pseudo_interactive_action(dbm_get_active_basket(), node);
        action->PRE_ACTION(&dbm_pre_or_post_for_dialog);
        new_part(open);
    }
    ~tracing_action()
    {
        action->POST_ACTION(&dbm_pre_or_post_for_dialog);
        dbm_free_action(action, true, true);
    }
    tracing_action(const tracing_action&) = delete;
    tracing_action& operator=(const tracing_action&) = delete;

    bool contour() const { return action->get_node() == &n_d2con_contour_tracing; }
    void new_part(bool open)
    {
        auto* star = dynamic_cast<Zor_star*>(
            action->find_par(contour() ? &n_d2con_contour_tracing_parts : &n_d2con_plane_tracing_parts));
        Zor_par* seq =
            dbm_prepare_par(contour() ? &n_d2con_contour_tracing_parts_seq : &n_d2con_plane_tracing_parts_seq, false,
                            action);
        star->append_par(seq);
        seq->PRE_ACTION(action, &dbm_pre_or_post_for_dialog);
        if (open) {
            Zor_par* form = d2con_tracing_part_par(seq, &n_d2con_contour_tracing_parts_seq_open);
            form->set_enum(&n_d2con_form_is_open);
            form->POST_ACTION(action, &dbm_pre_or_post_for_dialog);
        }
    }
    MakeContSemantics& last() const { return *d2con_tracing_last_contour(d2con_tracing_semantic_list(action)); }
    int clicks() const { return d2con_tracing_undo_stack(action)->d2con_list_count(); }
};

Zor_object* line(double x1, double y1, double x2, double y2)
{
    obj_register();
    return line_of(x1, y1, x2, y2);
}

// A square from (0, 0) to (10, 10) of four lines that reach past its corners.
struct square {
    Zor_object* bottom = line(-2, 0, 12, 0);
    Zor_object* left = line(0, -2, 0, 12);
    Zor_object* right = line(10, -2, 10, 12);
    Zor_object* top = line(-2, 10, 12, 10);
};

GDGVector at(double x, double y) { return GDGVector(x, y, 0); }

std::vector<Zor_object*> path_elements(const MakeContSemantics& s)
{
    std::vector<Zor_object*> out;
    for (DoubleListData* link = s.finalResultList->first; link != nullptr && link->next != nullptr; link = link->next)
        out.push_back(static_cast<MakeContResult*>(link->data)->aCutPoint->descriptor->object);
    return out;
}

// The entries of a contour on construction: element and kind per sequence.
struct traced_entry {
    Zor_object* element;
    zor_node_rec* kind;
    const D2con_threeboolean* which;
};

std::vector<traced_entry> traced_entries(Zor_action* made)
{
    std::vector<traced_entry> out;
    auto* star = dynamic_cast<Zor_star*>(made->find_par(&n_d2con_contour_onconstruc_coc));
    for (Zor_par* s = star != nullptr ? star->first() : nullptr; s != nullptr; s = s->get_next()) {
        traced_entry e{nullptr, nullptr, nullptr};
        for (Zor_par* m = dynamic_cast<Zor_sequence*>(s)->first(); m != nullptr; m = m->get_next()) {
            if (m->get_node() == &n_d2con_contour_onconstruc_coc_cocs_which)
                e.which = dynamic_cast<const D2con_threeboolean*>(m->get_value());
            else if (m->get_object() != nullptr) {
                e.element = m->get_object();
                e.kind = m->get_node();
            }
        }
        out.push_back(e);
    }
    return out;
}

}  // namespace

TEST(D2conTracePicks, AClickInsideASquareMakesAContourOfItsFourSides)
{
    const square q;
    tracing_action t;
    ASSERT_TRUE(d2con_tracing_start_pick(t.action, at(5, 1), &viewport_a));
    EXPECT_EQ(t.last().actionStatus, MakeContSemantics::reachedTarget);
    EXPECT_EQ(path_elements(t.last()), (std::vector<Zor_object*>{q.bottom, q.right, q.top, q.left}));
    // A marker and the click.
    EXPECT_EQ(t.clicks(), 2);

    zor_boolean ok = true;
    t.action->EXECUTE(ok);
    ASSERT_TRUE(ok);
    Zor_object* contour = dbm_get_active_basket()->find_object_by_name_of_type(nullptr, &n_d2con_contour);
    (void)contour;
    // The newest contour on construction of the model is the one made.
    Zor_action* made = nullptr;
    dbm_get_active_basket()->traverse_actions(
        [](Zor_action* a, void* data) {
            if (a->get_node() == &n_d2con_contour_onconstruc)
                *static_cast<Zor_action**>(data) = a;
        },
        &made);
    ASSERT_NE(made, nullptr);
    const std::vector<traced_entry> entries = traced_entries(made);
    ASSERT_EQ(entries.size(), 4u);
    const Zor_object* sides[] = {q.bottom, q.right, q.top, q.left};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].element, sides[i]) << i;
        EXPECT_EQ(entries[i].kind, &n_d2con_contour_onconstruc_coc_cocs_cocsa_l) << i;
        ASSERT_NE(entries[i].which, nullptr);
    }
    // The last one closes the contour.
    EXPECT_TRUE(entries.back().which->flag1);
    EXPECT_TRUE(entries.back().which->flag2);
    Zor_object* result = made->select_result();
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->valid_on());
    EXPECT_EQ(std::string(result->get_name()), "K" + std::to_string(made->get_unique_nr()));
    EXPECT_EQ(t.last().actionStatus, MakeContSemantics::actionCompleted);
}
