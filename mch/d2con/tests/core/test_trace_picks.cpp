// The picks of the tracing commands on small models, in model coordinates
// (the first world maps them one to one): a square traced by one click and
// made into a contour on construction, open contours with their messages,
// a second viewport refused, undo, the replay, and the world test.

#include "pick_fixture.h"
#include "trace_fixture.h"

#include "d2con_core/s_core_interfaces.h"
#include "runtime/zor_scoped_interface.h"
#include "d2con_core/d2con_classes_base.h"
#include "d2con_core/o_contour.h"
#include "d2con_core/o_line.h"
#include "d2con_core/o_plane.h"
#include "d2con_core/o_world.h"
#include "d2con_core/s_globals.h"
#include "d2con_core/s_trace_picks.h"
#include "d2con_core/s_trace_walk.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_contour.h"
#include "d2con_schema/d2con_nodes_actions_plane.h"
#include "d2con_values/s_drawable.h"
#include "d2con_values/s_world_2d_rec.h"
#include "d2con_values/v_choice_records.h"

#include "basic_records/v_selection_rec.h"
#include "d23bs_core/o_angle.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"
#include "dbm/dbm_journal.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_par.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

// The picks take a viewport as an address, and the tests compare no more than that. The two ints
// exist to give two different addresses, so their values do not matter.
int viewport_a = 0;
int viewport_b = 0;

// A contour tracing action as the dialog drives it: started, with one
// parts entry of the given form.
struct tracing_action {
    Zor_action* action = nullptr;

    // The registration comes first because the action is built from its node. PRE_ACTION then
    // opens the tracing (the journal test finds the journal off from here on), and the first parts
    // entry is added last, since a pick needs an entry to go to.
    explicit tracing_action(bool open = false, zor_node_rec* node = &n_d2con_contour_tracing)
    {
        obj_register();
        action = dbm_create_pseudo_interactive_action(dbm_get_active_basket(), node);
        action->PRE_ACTION(&dbm_pre_or_post_for_dialog);
        new_part(open);
    }
    // POST_ACTION closes what PRE_ACTION opened, so it has to run before the action is freed. The
    // contours made by EXECUTE are actions of their own and stay in the basket.
    ~tracing_action()
    {
        action->POST_ACTION(&dbm_pre_or_post_for_dialog);
        dbm_free_action(action, true, true);
    }
    // The destructor frees the action, so a copy would free it a second time.
    tracing_action(const tracing_action&) = delete;
    tracing_action& operator=(const tracing_action&) = delete;

    bool contour() const { return action->get_node() == &n_d2con_contour_tracing; }
    // Also called by tests to begin a further contour in the same tracing. The sequence is
    // appended to the star before its PRE_ACTION runs, so the entry is already part of the action
    // when the tracing sets it up and puts the entry's marker on the undo stack.
    void new_part(bool open)
    {
        auto* star = dynamic_cast<Zor_star*>(
            action->find_par(contour() ? &n_d2con_contour_tracing_parts : &n_d2con_plane_tracing_parts));
        Zor_par* seq =
            dbm_prepare_par(contour() ? &n_d2con_contour_tracing_parts_seq : &n_d2con_plane_tracing_parts_seq, false,
                            action);
        star->append_par(seq);
        seq->PRE_ACTION(action, &dbm_pre_or_post_for_dialog);
        // A closed contour needs no step here: an entry whose form is left alone is traced as
        // closed. For an open one the POST_ACTION after set_enum passes the choice on, as it would
        // after an input in the dialog.
        if (open) {
            Zor_par* form = d2con_tracing_part_par(seq, &n_d2con_contour_tracing_parts_seq_open);
            form->set_enum(&n_d2con_form_is_open);
            form->POST_ACTION(action, &dbm_pre_or_post_for_dialog);
        }
    }
    // Looks the contour up anew at each call, so it stays right after an undo or replay has
    // rebuilt the list. It dereferences without a check: do not call it when the list is empty, as
    // it is after a changed setting.
    MakeContSemantics& last() const { return *d2con_tracing_last_contour(d2con_tracing_semantic_list(action)); }
    // Counts the whole undo stack, markers included. A fresh tracing gives 1 for the marker of its
    // first entry, and each pick that is kept adds 1, also a help pick that returned false because
    // it stopped at the next fork.
    int clicks() const { return d2con_tracing_undo_stack(action)->d2con_list_count(); }
};

Zor_object* line(double x1, double y1, double x2, double y2)
{
    // Registers here as well, because a square is usually built before the tracing action, and its
    // lines need the node types.
    obj_register();
    return line_of(x1, y1, x2, y2);
}

// A square from (0, 0) to (10, 10) of four lines that reach past its corners.
struct square {
    // Members are initialised in the order they are declared, so the model holds bottom, left,
    // right, top. The traced order differs from it (bottom, right, top, left), which lets the
    // tests tell a walk along the sides from a mere listing. Each line runs 2 past the corners, so
    // the sides cross there instead of just touching with their ends.
    Zor_object* bottom = line(-2, 0, 12, 0);
    Zor_object* left = line(0, -2, 0, 12);
    Zor_object* right = line(10, -2, 10, 12);
    Zor_object* top = line(-2, 10, 12, 10);
};

GDGVector at(double x, double y) { return GDGVector(x, y, 0); }

// Reads the traced path as model elements, one per result and in walking order. An element that
// the path uses in two pieces appears twice.
std::vector<Zor_object*> path_elements(const MakeContSemantics& s)
{
    std::vector<Zor_object*> out;
    // The link without a successor ends the list and carries no result, so the loop stops in front
    // of it instead of reading its data.
    for (DoubleListData* link = s.finalResultList->first; link != nullptr && link->next != nullptr; link = link->next)
        out.push_back(static_cast<MakeContResult*>(link->data)->aCutPoint->descriptor->object);
    return out;
}

// The entries of a contour on construction: element and kind per sequence.
struct traced_entry {
    Zor_object* element;
    zor_node_rec* kind;
    // Points into the parameter of the action and is not owned, so an entry must not outlive the
    // action it was read from. On the last entry flag1 is set for open and closed contours alike,
    // while flag2 is set just for the closed one.
    const D2con_threeboolean* which;
};

// The contour on construction made last in the model.
Zor_action* last_contour_made()
{
    // Stays null when the model holds no such action. Otherwise each match overwrites the one
    // before, so the last one visited remains.
    Zor_action* made = nullptr;
    // The callback is handed over with a separate data pointer, so the lambda captures nothing and
    // gets the address of the result through that pointer.
    dbm_get_active_basket()->traverse_actions(
        [](Zor_action* a, void* data) {
            if (a->get_node() == &n_d2con_contour_onconstruc)
                *static_cast<Zor_action**>(data) = a;
        },
        &made);
    return made;
}

// Looks for a collected message that begins with the number. This is a plain comparison of the
// leading characters: 11 would also be found in a message that begins with 113, so pass the full
// number.
bool reported(int number)
{
    const std::string prefix = std::to_string(number);
    for (const std::string& m : obj_reported())
        if (m.rfind(prefix, 0) == 0)
            return true;
    return false;
}

// Goes down from the star to its sequences and from each sequence to its members. An action
// without the star gives an empty vector, but the action itself must not be null, so tests check
// the result of last_contour_made or rely on a successful EXECUTE.
std::vector<traced_entry> traced_entries(Zor_action* made)
{
    std::vector<traced_entry> out;
    auto* star = dynamic_cast<Zor_star*>(made->find_par(&n_d2con_contour_onconstruc_coc));
    for (Zor_par* s = star != nullptr ? star->first() : nullptr; s != nullptr; s = s->get_next()) {
        traced_entry e{nullptr, nullptr, nullptr};
        // A sequence offers one parameter per kind of element, and those not used have no object.
        // The parameter that does have one therefore gives both the element and, by its node, the
        // kind: a line or a circle, for example.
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
    // The square has to be in the model before the pick, which takes its candidates from there.
    const square q;
    tracing_action t;
    Zor_object* z = obj_length(2.5);
    ASSERT_TRUE(t.action->store_object_par(z, &n_d2con_contour_tracing_z));
    // The click lies 1 from the bottom, 5 from the left and right sides and 9 from the top. The
    // walk therefore begins with the bottom and goes on counterclockwise over right, top and left
    // until it is back.
    ASSERT_TRUE(d2con_tracing_start_pick(t.action, at(5, 1), &viewport_a));
    EXPECT_EQ(t.last().actionStatus, MakeContSemantics::reachedTarget);
    EXPECT_EQ(path_elements(t.last()), (std::vector<Zor_object*>{q.bottom, q.right, q.top, q.left}));
    // A marker and the click.
    EXPECT_EQ(t.clicks(), 2);

    // Starts as true because EXECUTE reports a failure by setting it to false, as the test of the
    // changed setting shows.
    zor_boolean ok = true;
    t.action->EXECUTE(ok);
    ASSERT_TRUE(ok);
    Zor_action* made = last_contour_made();
    ASSERT_NE(made, nullptr);
    const std::vector<traced_entry> entries = traced_entries(made);
    ASSERT_EQ(entries.size(), 4u);
    // The entries have to keep the walking order, since the contour is built from one side to the
    // next.
    const Zor_object* sides[] = {q.bottom, q.right, q.top, q.left};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].element, sides[i]) << i;
        EXPECT_EQ(entries[i].kind, &n_d2con_contour_onconstruc_coc_cocs_cocsa_l) << i;
        ASSERT_NE(entries[i].which, nullptr);
    }
    // The last one closes the contour.
    EXPECT_TRUE(entries.back().which->flag1);
    // This second flag is what separates a closed contour from an open one, whose last entry has
    // just flag1.
    EXPECT_TRUE(entries.back().which->flag2);
    Zor_object* result = made->select_result();
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->valid_on());
    // The name is built from the number of the making action, not from that of the tracing.
    EXPECT_EQ(std::string(result->get_name()), "K" + std::to_string(made->get_unique_nr()));
    // The contour lies at the tracing's level.
    EXPECT_EQ(zor_record_of<D2con_contour>(result)->z_object, z);
    // EXECUTE moves the traced contour on from reachedTarget to actionCompleted.
    EXPECT_EQ(t.last().actionStatus, MakeContSemantics::actionCompleted);
}

TEST(D2conTracePicks, AnOpenContourRunsFromTheStartElementToTheEndElementsEndNearTheEndPick)
{
    // The first line meets the second at (8, 0), and the second meets the third at (8, 8). The way
    // from a to c is thus the only one, and no help pick is needed.
    Zor_object* a = line(0, 0, 10, 0);
    Zor_object* b = line(8, -2, 8, 10);
    Zor_object* c = line(6, 8, 12, 8);
    tracing_action t(true);
    ASSERT_TRUE(d2con_tracing_start_pick(t.action, at(2, 0.5), &viewport_a));
    EXPECT_EQ(t.last().actionStatus, MakeContSemantics::completedStart);
    ASSERT_TRUE(d2con_tracing_end_pick(t.action, at(11, 8.5), &viewport_a));
    ASSERT_EQ(t.last().actionStatus, MakeContSemantics::reachedTarget);
    EXPECT_EQ(path_elements(t.last()), (std::vector<Zor_object*>{a, b, c}));
    const auto* end = static_cast<MakeContResult*>(t.last().finalResultList->lastData());
    // The end pick at (11, 8.5) is about 1.1 from the end (12, 8) of the last line and more than 5
    // from its other end (6, 8), so the contour runs on to (12, 8).
    EXPECT_EQ(end->aCutPoint->aNode->aNode, at(12, 8));
    const auto* first = static_cast<MakeContResult*>(t.last().finalResultList->firstData());
    // The start pick at x = 2 lies left of the crossing at x = 8, so the stretch from 0 to 8 is
    // kept and the contour begins at (0, 0).
    EXPECT_EQ(first->aCutPoint->aNode->aNode, at(0, 0));

    zor_boolean ok = true;
    t.action->EXECUTE(ok);
    ASSERT_TRUE(ok);
    const std::vector<traced_entry> entries = traced_entries(last_contour_made());
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[2].element, c);
    EXPECT_TRUE(entries[2].which->flag1);
    // An open contour ends here without closing, which the unset second flag says.
    EXPECT_FALSE(entries[2].which->flag2);
}

TEST(D2conTracePicks, PicksThatCannotBeUsedSayWhy)
{
    // The end point is used just where the start pick is expected to succeed; in the other cases
    // it is a filler. The message is the one of whichever pick is refused.
    struct Case {
        const char* what;
        bool open;
        GDGVector start;
        bool start_ok;
        GDGVector end;
        int message;
    };
    // A full circle, a lone line, and three sides of a square.
    obj_register();
    circle_of(40, 0, 3);
    line(20, 20, 30, 20);
    // The three sides lie below the square, with the open side on top. Their uprights end at y =
    // -8 and the square's begin at y = -2, so the gap is not closed by the lines above it.
    line(-2, -20, 12, -20);
    line(0, -22, 0, -8);
    line(10, -22, 10, -8);
    const square q;
    const Case cases[] = {
        {"a full circle cannot start an open contour", true, at(43.2, 0), false, at(0, 0), 58},
        {"a lone start element must be picked again as the end", true, at(25, 20.5), true, at(5, 0.2), 113},
        {"a region with a gap is no closed contour", false, at(5, -19), false, at(0, 0), 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own tracing, so a refused pick of one cannot influence the next.
        tracing_action t(c.open);
        // Collecting begins after the tracing is set up, so what is found comes from the picks.
        obj_collect_messages();
        EXPECT_EQ(d2con_tracing_start_pick(t.action, c.start, &viewport_a), c.start_ok);
        if (c.start_ok) {
            EXPECT_FALSE(d2con_tracing_end_pick(t.action, c.end, &viewport_a));
        }
        EXPECT_TRUE(reported(c.message)) << testing::PrintToString(obj_reported());
        obj_stop_collecting();
        // Nothing of the refused pick stays: only the entry's marker.
        EXPECT_EQ(t.clicks(), c.start_ok ? 2 : 1);
    }
}

TEST(D2conTracePicks, EndPicksOutOfTurnAreRefusedWithTheirMessages)
{
    const square q;
    // This test drives the walk directly, without an action. The candidates are therefore handed
    // over as a list, and the contour is set up and destroyed by hand.
    trace_candidates elements{q.bottom, q.left, q.right, q.top};
    MakeContSemantics s;
    d2con_trace_init(s, true);
    obj_collect_messages();
    // Before any start pick.
    EXPECT_FALSE(d2con_trace_open_end(s, elements.list, at(5, 0.2), true));
    EXPECT_TRUE(reported(62));
    // A start pick, an end pick on an element that misses it, then the end again.
    Zor_object* lone = line(20, 20, 30, 20);
    trace_candidates more{q.bottom, q.left, q.right, q.top, lone};
    ASSERT_TRUE(d2con_trace_open_start(s, more.list, at(5, 0.2)));
    EXPECT_FALSE(d2con_trace_open_end(s, more.list, at(25, 20.2), true));
    EXPECT_TRUE(reported(57));
    // The point is 0.2 from the right side, which crosses the start element and could be reached.
    // It is refused all the same: the failed end pick before it has left the contour in a state
    // that takes no further end pick.
    EXPECT_FALSE(d2con_trace_open_end(s, more.list, at(10.2, 5), true));
    EXPECT_TRUE(reported(63));
    obj_stop_collecting();
    // No action owns this contour, so it has to be released here.
    d2con_trace_destroy(s);
}

TEST(D2conTracePicks, AClickInASecondViewportIsRefusedAndChangesNothing)
{
    const square q;
    tracing_action t;
    // The first accepted click binds the tracing to its viewport.
    ASSERT_TRUE(d2con_tracing_start_pick(t.action, at(5, 1), &viewport_a));
    // The lambda runs while the output is captured. Both kinds of pick are tried, with a point
    // inside the square, so the viewport is the reason for the refusal and not the place.
    const std::string printed = obj_printed([&] {
        EXPECT_FALSE(d2con_tracing_start_pick(t.action, at(5, 9), &viewport_b));
        EXPECT_FALSE(d2con_tracing_help_pick(t.action, at(5, 9), &viewport_b));
    });
    // The text is compared letter by letter, so a change to the message has to be made here too.
    EXPECT_NE(printed.find("Clicks are allowd only in one viewport window !!!"), std::string::npos) << printed;
    EXPECT_EQ(t.clicks(), 2);
    EXPECT_EQ(t.last().actionStatus, MakeContSemantics::reachedTarget);
    EXPECT_EQ(path_elements(t.last()), (std::vector<Zor_object*>{q.bottom, q.right, q.top, q.left}));
}

TEST(D2conTracePicks, EachTracingSeesTheModelAsItIsThen)
{
    // Three sides of a square: no closed contour.
    Zor_object* bottom = line(-2, 0, 12, 0);
    // The lines are made one by one instead of with the square struct, because the test needs the
    // model before the last side exists and later replaces single sides.
    Zor_object* left = line(0, -2, 0, 12);
    Zor_object* right = line(10, -2, 10, 12);
    {
        // Each tracing lives in its own block and is gone before the model changes again. The next
        // one must then find the model as it is, not what an earlier tracing had gathered.
        tracing_action t;
        EXPECT_FALSE(d2con_tracing_start_pick(t.action, at(5, 1), &viewport_a));
    }
    // The fourth side closes it for the next tracing.
    Zor_object* top = line(-2, 10, 12, 10);
    {
        tracing_action t;
        ASSERT_TRUE(d2con_tracing_start_pick(t.action, at(5, 1), &viewport_a));
        EXPECT_EQ(path_elements(t.last()), (std::vector<Zor_object*>{bottom, right, top, left}));
    }
    // A side deleted opens it again; one undeleted closes it.
    for (bool deleted : {true, false}) {
        // The order of the loop matters: the side is deleted first and undeleted second, so the
        // square is whole again for the steps that follow.
        SCOPED_TRACE(deleted);
        if (deleted)
            right->set_deleted();
        else
            right->set_undeleted();
        tracing_action t;
        EXPECT_EQ(d2con_tracing_start_pick(t.action, at(5, 1), &viewport_a), !deleted);
    }
    // A side removed from the model opens it; a line entered after it
    // closes it with that line; one entered together with a removal too.
    dbm_free_action(right->get_is_created_by(), true, true);
    {
        tracing_action t;
        EXPECT_FALSE(d2con_tracing_start_pick(t.action, at(5, 1), &viewport_a));
    }
    // The new line has the same coordinates as the removed one. Comparing pointers below shows
    // that the walk found the new object and not a remembered one.
    Zor_object* right2 = line(10, -2, 10, 12);
    {
        tracing_action t;
        ASSERT_TRUE(d2con_tracing_start_pick(t.action, at(5, 1), &viewport_a));
        EXPECT_EQ(path_elements(t.last()), (std::vector<Zor_object*>{bottom, right2, top, left}));
    }
    // Plays no part in the square. Since the last tracing one line goes and two come, so the model
    // grows from four lines to five, just as if one line had been added. The removal must be
    // noticed nevertheless.
    Zor_object* far = line(50, 50, 60, 50);
    dbm_free_action(right2->get_is_created_by(), true, true);
    Zor_object* right3 = line(10, -2, 10, 12);
    {
        tracing_action t;
        ASSERT_TRUE(d2con_tracing_start_pick(t.action, at(5, 1), &viewport_a));
        EXPECT_EQ(path_elements(t.last()), (std::vector<Zor_object*>{bottom, right3, top, left}));
    }
    // Now a line outside the contour goes. The four sides are still there, and the result must not
    // change.
    dbm_free_action(far->get_is_created_by(), true, true);
    {
        tracing_action t;
        ASSERT_TRUE(d2con_tracing_start_pick(t.action, at(5, 1), &viewport_a));
        EXPECT_EQ(path_elements(t.last()), (std::vector<Zor_object*>{bottom, right3, top, left}));
    }
    // An early side removed while the last object stays.
    dbm_free_action(left->get_is_created_by(), true, true);
    {
        tracing_action t;
        EXPECT_FALSE(d2con_tracing_start_pick(t.action, at(5, 1), &viewport_a));
    }
}

TEST(D2conTracePicks, UndoTakesTheLastClickBackAndTheEarlierContoursStayAsTheyWere)
{
    // The undo is tested on two entries: one with a start and a help pick, and one with a single
    // start pick on the circle.
    const square q;
    Zor_object* diagonal = line(-2, -2, 12, 12);
    circle_of(30, 30, 2);
    tracing_action t;
    // The diagonal makes the walk from the bottom stop at the upper right corner.
    ASSERT_TRUE(d2con_tracing_start_pick(t.action, at(5, 1), &viewport_a));
    ASSERT_EQ(t.last().actionStatus, MakeContSemantics::actionInterrupted);
    // Down the diagonal: the square's lower right half.
    ASSERT_TRUE(d2con_tracing_help_pick(t.action, at(9, 5), &viewport_a));
    ASSERT_EQ(t.last().actionStatus, MakeContSemantics::reachedTarget);
    // Kept as a copy of the pointers, so that it can be compared after the undo has walked the
    // contour again.
    const std::vector<Zor_object*> first = path_elements(t.last());
    // From the fork at (10, 10) the diagonal leads back to (0, 0), where the bottom closes the
    // triangle.
    EXPECT_EQ(first, (std::vector<Zor_object*>{q.bottom, q.right, diagonal}));
    t.new_part(false);
    // A circle apart is the second contour.
    ASSERT_TRUE(d2con_tracing_start_pick(t.action, at(31.5, 30), &viewport_a));
    // A circle that crosses nothing is a whole contour by itself, which this flag marks.
    EXPECT_TRUE((t.last().flags & MakeContSemantics::fullCurveContour) != 0);
    // Marker, start and help pick of the first entry, then marker and start pick of the second.
    EXPECT_EQ(t.clicks(), 5);

    // The circle's click goes; its entry stays, waiting for a start pick.
    d2con_tracing_undo(t.action);
    EXPECT_EQ(t.clicks(), 4);
    MakeContSemanticList* list = d2con_tracing_semantic_list(t.action);
    ASSERT_EQ(list->d2con_list_count(), 2);
    // Refers into the list and must not be used after the next undo, which is why the list is
    // fetched again there.
    const auto& before = *static_cast<MakeContSemantics*>(list->firstData());
    EXPECT_EQ(before.actionStatus, MakeContSemantics::reachedTarget);
    EXPECT_EQ(path_elements(before), first);
    EXPECT_EQ(t.last().actionStatus, MakeContSemantics::justInitialised);
    // Right after that entry's marker: the last click of the entry before
    // goes, whose walk stands at the fork again.
    d2con_tracing_undo(t.action);
    // Marker and start pick of the first entry plus the marker of the second. The help pick was
    // taken out from under that marker, which itself stays.
    EXPECT_EQ(t.clicks(), 3);
    list = d2con_tracing_semantic_list(t.action);
    ASSERT_EQ(list->d2con_list_count(), 2);
    EXPECT_EQ(static_cast<MakeContSemantics*>(list->firstData())->actionStatus, MakeContSemantics::actionInterrupted);
    // The circle is the current entry's again.
    ASSERT_TRUE(d2con_tracing_start_pick(t.action, at(31.5, 30), &viewport_a));
    // The pick fills the waiting second entry instead of adding a third.
    EXPECT_EQ(d2con_tracing_semantic_list(t.action)->d2con_list_count(), 2);
    EXPECT_TRUE((t.last().flags & MakeContSemantics::fullCurveContour) != 0);
}

TEST(D2conTracePicks, AReplayedClickWhoseWorldHasGoneEndsTheReplayInsteadOfClickingAtTheOrigin)
{
    const square q;
    // A line through the origin that a click at (0, 0) would find.
    line(-5, -5, -1, -1);
    tracing_action t;
    ASSERT_TRUE(d2con_tracing_start_pick(t.action, at(5, 1), &viewport_a));
    DoubleLinkedList* stack = d2con_tracing_undo_stack(t.action);
    auto* click = static_cast<UndoTracingInfoRec*>(stack->lastData());
    // Makes sure that the record on top of the stack is the start click and not the entry's
    // marker, before its world is exchanged.
    ASSERT_EQ(click->kind, 1);
    // An object without a world's value in place of the world.
    click->world = q.left;
    const std::string printed = obj_printed([&] { d2con_tracing_replay(t.action); });
    EXPECT_NE(printed.find("could not be repeated"), std::string::npos) << printed;
    // The click that could not be repeated is dropped and the entry's marker is on top again, so
    // the entry waits for a new start pick.
    EXPECT_EQ(d2con_tracing_trailing_clicks(d2con_tracing_undo_stack(t.action)), 0);
    EXPECT_EQ(t.last().actionStatus, MakeContSemantics::justInitialised);
    // The gathered elements go too, so nothing of the broken replay is used by the next pick.
    EXPECT_TRUE(d2con_tracing_semantic_list(t.action)->allElementList->isEmpty());
}

TEST(D2conTracePicks, ElementsOfAnotherWorldAreCandidatesOnlyWhenItMapsTheViewAlike)
{
    obj_register();
    // Makes a world of the given angle and scale. The key from access_geo is needed by update_geo,
    // which ends the change, and the record's own update has to run in between, after both values
    // are set.
    const auto world = [](double angle, double scale) {
        auto* w = dynamic_cast<D2con_world*>(dbm_create_object(dbm_get_active_basket(), &n_d2con_world));
        Zor_key key;
        D2con_world_rec* rec = w->access_geo(key);
        rec->scale = scale;
        rec->set_angle(angle);
        rec->update();
        w->update_geo(key, false);
        return static_cast<Zor_object*>(w);
    };
    // This list belongs to no action, so the test frees it itself at the end.
    MakeContSemanticList* list = d2con_tracing_new_semantic_list(true);
    list->world = world(0.0, 1.0);
    struct Case {
        const char* what;
        double angle;
        double scale;
        bool candidate;
    };
    const Case cases[] = {
        {"the same mapping", 0.0, 1.0, true},
        {"turned", 0.5, 1.0, false},
        {"another view scale", 0.0, 2.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Zor_object* element = trace_line(0, 0, 1, 0);
        // Each case makes a new world object, also the one with the same mapping. That this one is
        // accepted shows that the mappings are compared and not the identity of the worlds.
        d2con_object_query_drawable(element)->world = world(c.angle, c.scale);
        EXPECT_EQ(d2con_tracing_same_world(element, *list), c.candidate);
    }
    // A tracing world that is turned keeps out elements that are not.
    world_2d_rec* own = d2con_world_record_of(list->world);
    // Changes the tracing's world after the fact, so the comparison has to use its present
    // mapping. The worlds below swap roles with those above: angle 0 is now refused and 0.5
    // accepted.
    own->set_angle(0.5);
    own->update();
    Zor_object* flat = trace_line(0, 0, 1, 0);
    d2con_object_query_drawable(flat)->world = world(0.0, 1.0);
    EXPECT_FALSE(d2con_tracing_same_world(flat, *list));
    Zor_object* turned = trace_line(0, 0, 1, 0);
    d2con_object_query_drawable(turned)->world = world(0.5, 1.0);
    EXPECT_TRUE(d2con_tracing_same_world(turned, *list));
    d2con_tracing_free_semantic_list(list);
}

TEST(D2conTracePicks, TheJournalIsOffWhileTracingAndGetsTheContourOnConstructionThatIsMade)
{
    const square q;
    // Opened after the square is made, so that the creation of its lines is not recorded and the
    // journal shows what the tracing itself causes.
    ASSERT_TRUE(dbm_open_protocol("journal.kex"));
    {
        tracing_action t;
        // Setting up the tracing has switched the journal off, even before the first pick.
        EXPECT_FALSE(dbm_protocol_on());
        ASSERT_TRUE(d2con_tracing_start_pick(t.action, at(5, 1), &viewport_a));
        EXPECT_FALSE(dbm_protocol_on());
        // An undo replays the picks; the journal stays off.
        d2con_tracing_undo(t.action);
        EXPECT_FALSE(dbm_protocol_on());
        // The undo took the start pick away, so the contour has to be traced again before EXECUTE
        // has something to make.
        ASSERT_TRUE(d2con_tracing_start_pick(t.action, at(5, 1), &viewport_a));
        zor_boolean ok = true;
        t.action->EXECUTE(ok);
        ASSERT_TRUE(ok);
        // The journal is on again while the tracing action still exists, as the contour on
        // construction has to be recorded.
        EXPECT_TRUE(dbm_protocol_on());
    }
    // Ending the tracing must not switch it off again or leave it off.
    EXPECT_TRUE(dbm_protocol_on());
    // The file is closed before it is read, so that all that was recorded has been written.
    ASSERT_TRUE(dbm_close_protocol());
    FILE* f = std::fopen("journal.kex", "r");
    ASSERT_NE(f, nullptr);
    std::string journal;
    // The character is held in an int, because EOF must stay different from each byte value.
    for (int c = std::fgetc(f); c != EOF; c = std::fgetc(f))
        journal += static_cast<char>(c);
    std::fclose(f);
    const std::size_t made = journal.find("contour_onconstruc");
    ASSERT_NE(made, std::string::npos) << journal;
    // Once, with the four sides: no pick of the tracing is in it.
    EXPECT_EQ(journal.find("contour_onconstruc", made + 1), std::string::npos) << journal;
    EXPECT_EQ(journal.find("contour_tracing"), std::string::npos) << journal;
    // The journal refers to an object by e_ and its unique number. The search begins at the
    // contour's entry, so a side counts when it is named there or after it.
    for (Zor_object* side : {q.bottom, q.right, q.top, q.left}) {
        const std::string var = "e_" + std::to_string(side->get_unique_nr());
        EXPECT_NE(journal.find(var, made), std::string::npos) << var << "\n" << journal;
    }
}

TEST(D2conTracePicks, APlaneTracedInASquareTakesItsHatchAndATooSmallHatchIsRefused)
{
    const square q;
    struct Case {
        double distance;
        bool made;
    };
    // The two values enclose the limit: 0.025 is just accepted and 0.0249 is refused with message
    // 55. The accepted case comes first, so the model already holds a plane when the refused one
    // runs.
    for (const Case& c : {Case{0.025, true}, Case{0.0249, false}}) {
        SCOPED_TRACE(c.distance);
        tracing_action t(false, &n_d2con_plane_tracing);
        Zor_object* d = obj_length(c.distance);
        ASSERT_TRUE(t.action->store_object_par(d, &n_d2con_plane_tracing_d));
        Zor_object* z = obj_length(1.5);
        ASSERT_TRUE(t.action->store_object_par(z, &n_d2con_plane_tracing_z));
        ASSERT_TRUE(d2con_tracing_start_pick(t.action, at(5, 1), &viewport_a));
        // Remembers the plane that was there before, null in the first case. The model is kept
        // between the cases, so a refusal cannot be seen from a null result, just from the last
        // plane being unchanged.
        Zor_action* before = nullptr;
        dbm_get_active_basket()->traverse_actions(
            [](Zor_action* a, void* data) {
                if (a->get_node() == &n_d2con_plane_onconstructi)
                    *static_cast<Zor_action**>(data) = a;
            },
            &before);
        obj_collect_messages();
        zor_boolean ok = true;
        t.action->EXECUTE(ok);
        obj_stop_collecting();
        EXPECT_EQ(ok, c.made);
        // The message must appear exactly when the plane is not made.
        EXPECT_EQ(reported(55), !c.made);
        Zor_action* made = nullptr;
        dbm_get_active_basket()->traverse_actions(
            [](Zor_action* a, void* data) {
                if (a->get_node() == &n_d2con_plane_onconstructi)
                    *static_cast<Zor_action**>(data) = a;
            },
            &made);
        if (!c.made) {
            EXPECT_EQ(made, before);
            continue;
        }
        ASSERT_NE(made, nullptr);
        ASSERT_NE(made, before);
        // The plane takes the very length object given to the tracing, not a new one with an equal
        // value.
        EXPECT_EQ(made->select_obj_par(&n_d2con_plane_onconstructi_d), d);
        auto* star = dynamic_cast<Zor_star*>(made->find_par(&n_d2con_plane_onconstructi_coc));
        int entries = 0;
        for (Zor_par* s = star->first(); s != nullptr; s = s->get_next())
            ++entries;
        // One entry for each side of the square.
        EXPECT_EQ(entries, 4);
        ASSERT_NE(made->select_result(), nullptr);
        EXPECT_TRUE(made->select_result()->valid_on());
        EXPECT_EQ(zor_record_of<D2con_plane>(made->select_result())->z_object, z);
        EXPECT_EQ(std::string(made->select_result()->get_name()), "K" + std::to_string(made->get_unique_nr()));
    }
}

TEST(D2conTracePicks, AChangedSettingDropsWhatWasTraced)
{
    const square q;
    tracing_action t;
    ASSERT_TRUE(d2con_tracing_start_pick(t.action, at(5, 1), &viewport_a));
    Zor_par* style = t.action->find_par(&n_d2con_contour_tracing_style);
    style->set_enum(&n_d2con_elem_style_every_style);
    // It is this POST_ACTION that makes the tracing take note of the new setting. Other elements
    // may now be candidates, so the contour found under the old style no longer holds.
    style->POST_ACTION(t.action, &dbm_pre_or_post_for_dialog);
    MakeContSemanticList* list = d2con_tracing_semantic_list(t.action);
    ASSERT_NE(list, nullptr);
    // The list itself is kept and just emptied, so a later pick can fill it again.
    EXPECT_TRUE(list->isEmpty());
    EXPECT_TRUE(list->allElementList->isEmpty());
    // Unlike the 0 after a broken replay, where a marker remains without clicks, -1 comes here
    // once the stack has been dropped.
    EXPECT_EQ(d2con_tracing_trailing_clicks(d2con_tracing_undo_stack(t.action)), -1);
    zor_boolean ok = true;
    t.action->EXECUTE(ok);
    // With nothing traced there is nothing to make, and EXECUTE reports that through the flag.
    EXPECT_FALSE(ok);
}

TEST(D2conTracePicks, AnEndPickBeforeTheWorldIsKnownIsTooFast)
{
    const square q;
    tracing_action t(true);
    obj_collect_messages();
    // The pick answers in two ways: a text that is printed and a numbered message that is
    // collected. Both captures therefore have to be active at once.
    const std::string printed = obj_printed([&] { EXPECT_FALSE(d2con_tracing_end_pick(t.action, at(5, 1), &viewport_a)); });
    obj_stop_collecting();
    EXPECT_NE(printed.find("Fatal Error - you are clicking too fast !!!"), std::string::npos) << printed;
    // The same message as for an end pick without a start in the walk itself.
    EXPECT_TRUE(reported(62));
}

TEST(D2conTracePicks, AHelpPickThatStopsAtTheNextForkIsKeptAndAsksForAnother)
{
    // Two diagonals cross the square: every corner is a fork.
    const square q;
    line(-2, -2, 12, 12);
    line(-2, 12, 12, -2);
    tracing_action t;
    // The bottom is followed to (10, 0), where the falling diagonal makes the first fork.
    ASSERT_TRUE(d2con_tracing_start_pick(t.action, at(3, 0.5), &viewport_a));
    ASSERT_EQ(t.last().actionStatus, MakeContSemantics::actionInterrupted);
    // False does not mean refused here: the pick was used to go up the right side, but the walk
    // stands at the next fork, (10, 10). True comes with the pick that completes the contour.
    EXPECT_FALSE(d2con_tracing_help_pick(t.action, at(9.5, 3), &viewport_a));
    EXPECT_EQ(t.last().actionStatus, MakeContSemantics::actionInterrupted);
    // Marker, start pick and the help pick, which is kept although it returned false.
    EXPECT_EQ(t.clicks(), 3);
    EXPECT_FALSE(d2con_tracing_help_pick(t.action, at(7, 9.5), &viewport_a));
    // The pick before led along the top to (0, 10). This one leads down the left side to (0, 0),
    // where the contour closes.
    EXPECT_TRUE(d2con_tracing_help_pick(t.action, at(0.5, 7), &viewport_a));
    EXPECT_EQ(t.last().actionStatus, MakeContSemantics::reachedTarget);
    EXPECT_EQ(t.clicks(), 5);
    EXPECT_EQ(path_elements(t.last()), (std::vector<Zor_object*>{q.bottom, q.right, q.top, q.left}));
    // The walk again from the kept picks gives the same contour.
    d2con_tracing_replay(t.action);
    // The replay walks from the recorded picks without recording them a second time.
    EXPECT_EQ(t.clicks(), 5);
    EXPECT_EQ(path_elements(t.last()), (std::vector<Zor_object*>{q.bottom, q.right, q.top, q.left}));
}

TEST(D2conTracePicks, ANewEntryAndAnUndoLeaveTheUndoParameterANeutralPickAndAPlaneHatchStartsAtItsDefaults)
{
    const square q;
    tracing_action t;
    // Reads the value anew at each call, because an undo may replace the entry and its parameters.
    // It gives null if the parameter is missing or holds another kind of value.
    const auto undo_pick = [&] {
        Zor_par* undo = d2con_tracing_part_par(d2con_tracing_last_part(t.action), &n_d2con_contour_tracing_parts_seq_undo);
        return undo != nullptr ? dynamic_cast<const Basic_selection_rec*>(undo->get_value()) : nullptr;
    };
    ASSERT_NE(undo_pick(), nullptr);
    EXPECT_TRUE(d2con_tracing_part_par(d2con_tracing_last_part(t.action), &n_d2con_contour_tracing_parts_seq_undo)
                    ->is_value_set());
    // The entry's undo parameter has a value from the start, although nobody has picked yet.
    EXPECT_DOUBLE_EQ(undo_pick()->press.x, 1.0);
    EXPECT_DOUBLE_EQ(undo_pick()->release.y, 1.0);
    ASSERT_TRUE(d2con_tracing_start_pick(t.action, at(5, 1), &viewport_a));
    d2con_tracing_undo(t.action);
    ASSERT_NE(undo_pick(), nullptr);
    // After an undo the neutral pick carries the viewport that the tracing is bound to.
    EXPECT_EQ(undo_pick()->press.viewport, &viewport_a);

    tracing_action plane(false, &n_d2con_plane_tracing);
    Zor_object* d = obj_length(1.0);
    // The values stored here, 1.0 and 0.0, differ from the defaults, so the check below can tell
    // that INIT_OBJ_PAR has set them.
    Zor_object* a = d23bs_create_number_object(&n_d23bs_angle, nullptr, 0, 0.0, false, true);
    ASSERT_TRUE(plane.action->store_object_par(d, &n_d2con_plane_tracing_d));
    ASSERT_TRUE(plane.action->store_object_par(a, &n_d2con_plane_tracing_a));
    plane.action->find_par(&n_d2con_plane_tracing_d)->INIT_OBJ_PAR(plane.action);
    plane.action->find_par(&n_d2con_plane_tracing_a)->INIT_OBJ_PAR(plane.action);
    // The defaults are written into the given objects: a hatch distance of 3.5 and an angle of 45
    // degrees, in radians.
    EXPECT_NEAR(d2con_length_value(d), 3.5, 1e-9);
    EXPECT_NEAR(zor_record_of<D23bs_angle>(a)->get_value(), 0.7853981633974483, 1e-12);
}

TEST(D2conTracePicks, WithSolidOnlyADashedDiagonalMakesNoFork)
{
    const square q;
    auto* diagonal = dynamic_cast<D2con_line*>(line(-2, -2, 12, 12));
    ASSERT_NE(diagonal, nullptr);
    {
        // The key lives in its own block, so the access to the line is finished before a tracing
        // reads it.
        Zor_key key;
        diagonal->access_geo(key)->style.set_style(D23bs_styletype_rec::style_dashed);
        diagonal->update_geo(key, false);
    }
    struct Case {
        zor_node_rec* style;
        int32_t status;
    };
    for (const Case& c : {Case{&n_d2con_elem_style_is_solid, MakeContSemantics::reachedTarget},
                          Case{&n_d2con_elem_style_every_style, MakeContSemantics::actionInterrupted}}) {
        tracing_action t;
        // The style is set before the first pick, since it decides which lines become candidates.
        // Without the dashed diagonal the walk goes round the square; with it, the walk stops at
        // the corner (10, 10).
        ASSERT_TRUE(t.action->store_enum_par(c.style, &n_d2con_contour_tracing_style));
        ASSERT_TRUE(d2con_tracing_start_pick(t.action, at(5, 1), &viewport_a));
        EXPECT_EQ(t.last().actionStatus, c.status);
    }
}

TEST(D2conTracePicks, AContourThatRunsAlongAPieceOfACircleIsMadeWithTheCircleAmongItsEntries)
{
    const square q;
    // A circle through the right side at (10, 2) and (10, 8), half inside.
    Zor_object* circle = circle_of(10, 5, 3);
    tracing_action t;
    ASSERT_TRUE(d2con_tracing_start_pick(t.action, at(4, 1), &viewport_a));
    // Answers each fork until the contour is complete. The limit of 4 lets a walk that never
    // arrives fail at the check below instead of running on.
    for (int i = 0; i < 4 && t.last().actionStatus == MakeContSemantics::actionInterrupted; ++i) {
        // A branch point exists while the walk is interrupted, which the loop condition makes sure
        // of. The decision is taken before the help pick, which moves the walk on.
        const GDGVector& fork = t.last().firstBranchPoint->aCutPoint->aNode->aNode;
        const bool onto_circle = fork == at(10, 2) || fork == at(10, 0);
        // At the lower crossing the pick (7.2, 5) is near the leftmost point (7, 5) of the circle
        // and chooses its inner half. At the others (9.8, 9.5) leads up the right side. The return
        // value is not needed, since the loop looks at the status.
        d2con_tracing_help_pick(t.action, onto_circle ? at(7.2, 5) : at(9.8, 9.5), &viewport_a);
    }
    ASSERT_EQ(t.last().actionStatus, MakeContSemantics::reachedTarget);
    EXPECT_EQ(path_elements(t.last()),
              (std::vector<Zor_object*>{q.bottom, q.right, circle, q.right, q.top, q.left}));
    zor_boolean ok = true;
    t.action->EXECUTE(ok);
    ASSERT_TRUE(ok);
    Zor_action* made = last_contour_made();
    const std::vector<traced_entry> entries = traced_entries(made);
    // Six entries from five elements: the right side is used from (10, 0) to (10, 2) and again
    // from (10, 8) to (10, 10), with the circle between.
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_EQ(entries[2].kind, &n_d2con_contour_onconstruc_coc_cocs_cocsa_c);
    const D2con_contour_rec* contour = zor_record_of<D2con_contour>(made->select_result());
    ASSERT_NE(contour, nullptr);
    EXPECT_TRUE(made->select_result()->valid_on());
    // The six pieces must join into one closed part. Had the outer half of the circle been taken,
    // the box would reach to x = 10 + 3 = 13.
    EXPECT_EQ(contour->count_parts(), 1);
    EXPECT_TRUE(contour->is_closed());
    EXPECT_EQ(contour->count_elements(), 6);
    // The circle's inner half: nothing of the contour right of the square.
    EXPECT_NEAR(contour->box.max.x, 10.0, 1e-6);
    EXPECT_NEAR(contour->box.min.x, 0.0, 1e-6);
}

TEST(D2conTracePicks, TheWayChosenFromAStartElementWithSeveralCrossingsDecidesTheEndItStartsFrom)
{
    // A start element crossed twice, the two crossings leading up to the
    // end element; the start pick lies between them, nearer the right end.
    obj_register();
    Zor_object* start = trace_line(0, 0, 20, 0);
    Zor_object* left = trace_line(5, -5, 5, 10);
    Zor_object* right = trace_line(15, -5, 15, 10);
    Zor_object* end = trace_line(0, 8, 20, 8);
    struct Case {
        const char* what;
        // The point given as help pick, followed by the point where the contour is then expected
        // to begin.
        GDGVector choice;
        GDGVector first;
        std::vector<Zor_object*> pieces;
    };
    // The contour keeps the stretch of the start element where it was picked.
    const Case cases[] = {
        {"up the left crossing", at(5.5, 3), at(20, 0), {start, left, end}},
        {"up the right crossing", at(14.5, 3), at(0, 0), {start, right, end}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        trace_candidates elements{start, left, right, end};
        MakeContSemantics s;
        d2con_trace_init(s, true);
        // The pick at x = 12 lies between the crossings at 5 and 15. Up the left one the kept
        // stretch is 5 to 20, so the contour begins at (20, 0); up the right one it is 0 to 15,
        // and it begins at (0, 0).
        ASSERT_TRUE(d2con_trace_open_start(s, elements.list, at(12, 0.3)));
        ASSERT_TRUE(d2con_trace_open_end(s, elements.list, at(10, 8.3), true));
        // The end pick is accepted, but both crossings lead to the end element, so the walk waits
        // for a choice.
        ASSERT_EQ(s.actionStatus, MakeContSemantics::actionInterrupted);
        EXPECT_TRUE((s.flags & MakeContSemantics::severalStartWays) != 0);
        // The preview comes before the choice and must leave the contour as it is, so that the
        // same point can still be chosen.
        EXPECT_TRUE(d2con_trace_preview(s, c.choice));
        ASSERT_TRUE(d2con_trace_choose(s, elements.list, c.choice));
        EXPECT_EQ(s.actionStatus, MakeContSemantics::reachedTarget);
        EXPECT_EQ(path_elements(s), c.pieces);
        EXPECT_EQ(static_cast<MakeContResult*>(s.finalResultList->firstData())->aCutPoint->aNode->aNode, c.first);
        d2con_trace_destroy(s);
    }
}

namespace {

// What a replay sent to the dialog, as words.
std::vector<std::string> posted;
// The dialog asks the action's input, and takes what a replay sends.
struct Asking_dialog : D2con_tracing_display_interface {
    // True makes the replay send its steps to the dialog instead of walking the contours itself.
    bool replay_ready(Zor_action*) override { return true; }
    void replay_restart(Zor_action* action, Zor_par* parts) override
    {
        // A restart at another parameter is recorded under different words, so it shows up in the
        // comparison instead of passing unseen.
        posted.push_back(parts != nullptr && parts == action->find_par(&n_d2con_contour_tracing_parts)
                             ? "restart parts"
                             : "restart ?");
    }
    void replay_entry(Zor_action*, bool open) override { posted.push_back(open ? "open entry" : "closed entry"); }
    bool replay_click(Zor_action*, const GDGVector& view, void* viewport) override
    {
        // One decimal is enough for the picks used here. The ending a is added just for the first
        // viewport, so a click sent to a wrong one differs in the text.
        char text[64];
        std::snprintf(text, sizeof text, "click %.1f %.1f%s", view.x, view.y, viewport == &viewport_a ? " a" : "");
        posted.push_back(text);
        return true;
    }
};

// An entry without the start parameter counts as not set.
bool start_set(Zor_par* part)
{
    Zor_par* start = d2con_tracing_part_par(part, &n_d2con_contour_tracing_parts_seq_start);
    return start != nullptr && start->is_set();
}

}  // namespace

TEST(D2conTracePicks, WhereTheDialogAsksTheReplaySendsTheEntriesAndClicksInsteadOfTracingAgain)
{
    const square q;
    circle_of(30, 30, 2);
    tracing_action t;
    ASSERT_TRUE(d2con_tracing_start_pick(t.action, at(5, 1), &viewport_a));
    t.new_part(false);
    ASSERT_TRUE(d2con_tracing_start_pick(t.action, at(31.5, 30), &viewport_a));
    Asking_dialog dialog;
    // Held in an optional, so that the test can end the installation itself. The dialog is
    // declared before it and therefore outlives it.
    std::optional<Zor_scoped_interface<D2con_tracing_display_interface>> installed(std::in_place, &dialog, "test");
    // The record is shared by the whole file, so it is emptied before each replay that is looked
    // at.
    posted.clear();

    // The circle's click goes, and with it its entry's marker: the square's
    // entry and click are sent; nothing is traced until they come back.
    d2con_tracing_undo(t.action);
    EXPECT_EQ(posted, (std::vector<std::string>{"restart parts", "closed entry", "click 5.0 1.0 a"}));
    // The square's click has been sent but has not come back as a pick, so one is still due.
    EXPECT_EQ(d2con_tracing_replayed_picks_due(), 1);
    EXPECT_EQ(d2con_tracing_semantic_list(t.action)->d2con_list_count(), 0);
    // The start picks are cleared in both entries, so the dialog has to ask for them again.
    EXPECT_FALSE(start_set(d2con_tracing_first_part(t.action)));
    EXPECT_FALSE(start_set(d2con_tracing_last_part(t.action)));

    // As the dialog asks the first entry again, its click comes back.
    d2con_tracing_set_current_part(t.action, d2con_tracing_first_part(t.action));
    d2con_tracing_first_part(t.action)->PRE_ACTION(t.action, &dbm_pre_or_post_for_dialog);
    ASSERT_TRUE(d2con_tracing_start_pick(t.action, at(5, 1), &viewport_a));
    // The pick that came back is counted off, and the contour is traced as it was before the undo.
    EXPECT_EQ(d2con_tracing_replayed_picks_due(), 0);
    EXPECT_EQ(path_elements(t.last()), (std::vector<Zor_object*>{q.bottom, q.right, q.top, q.left}));

    // A click whose world has lost its value is not sent: the replay ends
    // with the message, and nothing is sent at the window's origin.
    auto* click_record = static_cast<UndoTracingInfoRec*>(d2con_tracing_undo_stack(t.action)->lastData());
    ASSERT_EQ(click_record->kind, 1);
    click_record->world = q.left;
    posted.clear();
    const std::string printed = obj_printed([&] { d2con_tracing_replay(t.action); });
    EXPECT_NE(printed.find("could not be repeated"), std::string::npos) << printed;
    EXPECT_EQ(posted, (std::vector<std::string>{"restart parts", "closed entry"}));
    // A click that was not sent must not be waited for, or the next pick of the user would be
    // taken for the replayed one.
    EXPECT_EQ(d2con_tracing_replayed_picks_due(), 0);
    EXPECT_EQ(d2con_tracing_semantic_list(t.action)->d2con_list_count(), 0);
    // Takes the dialog out before the tracing action is closed by its destructor.
    installed.reset();
}
