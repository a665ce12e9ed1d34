// The scaffold that cuts a selection loose: what the examination records,
// what the check marks, and what the cut leaves behind.

#include "point_fixture.h"

#include "d2con_core/o_line.h"
#include "d2con_core/o_point.h"
#include "d2con_core/s_create.h"
#include "d2con_core/s_dupl_scaffold.h"
#include "d2con_core/s_globals.h"
#include "d2con_core/s_shortcuts.h"
#include "d2con_core/s_world_origin.h"
#include "d2con_schema/d2con_nodes_actions_line.h"
#include "d2con_schema/d2con_nodes_actions_point.h"
#include "d2con_schema/d2con_nodes_actions_vector.h"

#include "dbm/dbm_marker.h"
#include "dbm/zor_action.h"
#include "dbm/zor_group.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

namespace {

Zor_object* line_through(Zor_object* p, Zor_object* q)
{
    return d2con_create_line_pointpoint(p, q, nullptr, nullptr, nullptr, nullptr, nullptr);
}

Zor_object* vector_between(Zor_object* p, Zor_object* q)
{
    return d2con_create_with_2par(&n_d2con_vector_pointpoint, nullptr, 0, &n_d2con_vector_pointpoint_p1, p,
                                  &n_d2con_vector_pointpoint_p2, q, false, false, true);
}

// A line through two points relative to the origin.
struct line_fixture {
    Zor_object* o = obj_origin();
    Zor_object* p = d2con_create_point_relative(o, 1, 1, false);
    Zor_object* q = d2con_create_point_relative(o, 5, 1, false);
    Zor_object* l = line_through(p, q);
};

// A vector between two points relative to the origin: a vector has no
// simple construction of its own and keeps no copy of its value for a cut.
struct vector_fixture {
    Zor_object* o = obj_origin();
    Zor_object* p = d2con_create_point_relative(o, 1, 1, false);
    Zor_object* q = d2con_create_point_relative(o, 5, 1, false);
    Zor_object* v = vector_between(p, q);
};

struct entry {
    Zor_object* object;
    int role;
    int index;
    int disturbed;
    int deleted;
    bool operator==(const entry&) const = default;
};

void PrintTo(const entry& e, std::ostream* os)
{
    const char* type = e.object != nullptr && e.object->get_main_type() != nullptr ? e.object->get_main_type()->name : "-";
    *os << "{" << type << " r" << e.role << " ia" << e.index << " d" << e.disturbed << " de" << e.deleted << "}";
}

bool listed(const std::vector<entry>& entries, Zor_object* o)
{
    for (const entry& e : entries)
        if (e.object == o)
            return true;
    return false;
}

// Runs the scaffold on the selection; the entries as the check left them.
std::vector<entry> cut(std::initializer_list<Zor_object*> selected, bool* cut_ok = nullptr, bool deleted_too = false)
{
    Zor_group_rec selection;
    for (Zor_object* o : selected)
        selection.store_object(o);
    dupl_context ctx;
    ctx.world = d2con_get_first_world();
    ctx.selection = &selection;
    ctx.deleted_pars_too = deleted_too ? 1 : 0;
    dupl_pre_actions(selection.count(), &ctx);
    for (int i = 0; i < selection.count(); ++i)
        dupl_examine_object(selection.at(i), &ctx);
    dupl_check_list(&ctx);
    std::vector<entry> entries;
    for (const dupl_list_elt* e = dupl_main_list()->first(); e != nullptr; e = e->next)
        entries.push_back({e->obj_sel, e->role, e->index_action, e->disturbed, e->deleted});
    const bool ok = dupl_cut_disturbed(&ctx);
    if (cut_ok != nullptr)
        *cut_ok = ok;
    dupl_post_actions();
    return entries;
}

}  // namespace

TEST(D2conDuplScaffold, APointRelativeToAnUnselectedPointKeepsItsPlaceWhenCutLoose)
{
    Zor_object* base = d2con_create_point_relative(obj_origin(), 1, 2, false);
    Zor_object* p = d2con_create_point_relative(base, 3, 4, false);
    bool ok = false;
    const std::vector<entry> entries = cut({p}, &ok);
    EXPECT_TRUE(ok);
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries[0], (entry{p, 1, 0, 1, 0}));
    // The point it was built on stays outside; only the point's own
    // property objects join.
    EXPECT_FALSE(listed(entries, base));

    const GDGVector now = obj_point_at(p);
    EXPECT_DOUBLE_EQ(now.x, 4);
    EXPECT_DOUBLE_EQ(now.y, 6);
    ASSERT_NE(p->get_is_created_by(), nullptr);
    EXPECT_EQ(p->get_is_created_by()->select_obj_par(&n_d2con_point_relative_p), obj_origin());

    // It no longer follows the point it was built on.
    Zor_object* moved = d2con_create_point_relative(obj_origin(), 10, 10, false);
    ASSERT_TRUE(base->redefine(moved, 1));
    const GDGVector after = obj_point_at(p);
    EXPECT_DOUBLE_EQ(after.x, 4);
    EXPECT_DOUBLE_EQ(after.y, 6);
    EXPECT_EQ(dbm_markers_in_use(), 0);
}

TEST(D2conDuplScaffold, ADeletedPointOutsideJoinsTheListOnlyWhenDeletedOnesAreFollowed)
{
    for (const bool follow : {true, false}) {
        Zor_object* base = d2con_create_point_relative(obj_origin(), 1, 2, false);
        Zor_object* p = d2con_create_point_relative(base, 3, 4, false);
        base->set_deleted();
        const std::vector<entry> entries = cut({p}, nullptr, follow);
        ASSERT_FALSE(entries.empty()) << follow;
        EXPECT_EQ(listed(entries, base), follow);
        // Followed, the deleted point is part of the cut and p reaches
        // nothing outside; otherwise p is cut loose from it.
        EXPECT_EQ(entries[0], (entry{p, 1, 0, follow ? 0 : 1, 0})) << follow;
        EXPECT_EQ(p->get_is_created_by()->select_obj_par(&n_d2con_point_relative_p), follow ? base : obj_origin());
    }
}

TEST(D2conDuplScaffold, ASelectionThatDependsOnlyOnItselfIsNotDisturbed)
{
    const line_fixture f;
    Zor_object *o = f.o, *p = f.p, *q = f.q, *l = f.l;
    Zor_action* made_by = l->get_is_created_by();
    // The points reach outside (the origin); the line does not.
    const std::vector<entry> entries = cut({l, p, q});
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries[0], (entry{l, 1, 0, 0, 0}));
    EXPECT_FALSE(listed(entries, o));
    EXPECT_EQ(l->get_is_created_by(), made_by);
    EXPECT_EQ(made_by->select_obj_par(&n_d2con_line_pointpoint_p1), p);
}

TEST(D2conDuplScaffold, AnEmptyGroupChangesNothingAndReleasesEverything)
{
    obj_register();
    obj_collect_messages();
    bool ok = false;
    EXPECT_TRUE(cut({}, &ok).empty());
    EXPECT_TRUE(ok);
    EXPECT_EQ(dupl_main_list(), nullptr);
    EXPECT_EQ(dbm_markers_in_use(), 0);
    // Messages are on again.
    EXPECT_TRUE(mes_has_visualiser());
    obj_stop_collecting();
}

TEST(D2conDuplScaffold, AnObjectThatIsNotSimplePullsItsOutsidePointIn)
{
    const vector_fixture f;
    Zor_object *p = f.p, *q = f.q, *l = f.v;
    Zor_action* made_by = l->get_is_created_by();
    const std::vector<entry> entries = cut({l, p});
    ASSERT_FALSE(entries.empty());
    // The vector reached q, is complex, and q was examined with it.
    EXPECT_EQ(entries[0], (entry{l, 1, 0, 0, 0}));
    bool q_deleted = false;
    for (const entry& e : entries)
        if (e.object == q && e.index == 0)
            q_deleted = e.deleted == 1;
    EXPECT_TRUE(q_deleted);
    EXPECT_EQ(l->get_is_created_by(), made_by);
    EXPECT_EQ(made_by->select_obj_par(&n_d2con_vector_pointpoint_p2), q);
}

TEST(D2conDuplScaffold, AValueThatCannotBeSavedStopsTheCutAndIsReportedOnceMessagesAreOn)
{
    const vector_fixture f;
    Zor_object *o = f.o, *p = f.p, *q = f.q, *l = f.v;
    Zor_action* made_by = l->get_is_created_by();
    Zor_group_rec selection;
    selection.store_object(p);
    selection.store_object(l);
    dupl_context ctx;
    ctx.world = d2con_get_first_world();
    ctx.selection = &selection;
    obj_collect_messages();
    dupl_pre_actions(2, &ctx);
    // The list as an examination leaves it when it takes the vector for a
    // simple one: the point first, then the vector, which reaches q.
    dupl_main_list()->cre_elt(p, 1, 0, p->get_is_created_by());
    dupl_main_list()->cre_elt(l, 1, 0, made_by);
    dupl_check_list(&ctx);
    EXPECT_EQ(dupl_main_list()->first()->disturbed, 1);
    EXPECT_EQ(dupl_main_list()->first()->next->disturbed, 1);
    const bool ok = dupl_cut_disturbed(&ctx);
    // Nothing is shown while messages are off.
    EXPECT_TRUE(obj_reported().empty());
    dupl_post_actions();
    obj_stop_collecting();
    EXPECT_FALSE(ok);
    EXPECT_EQ(obj_reported(), (std::vector<std::string>{"86 Error while copying object values"}));
    // Nothing was cut, not even the point whose value was saved.
    EXPECT_EQ(l->get_is_created_by(), made_by);
    EXPECT_EQ(made_by->select_obj_par(&n_d2con_vector_pointpoint_p2), q);
    EXPECT_EQ(p->get_is_created_by()->select_obj_par(&n_d2con_point_relative_p), o);
    EXPECT_TRUE(l->eval());
}

TEST(D2conDuplScaffold, HashAndListSearchGiveTheSameCut)
{
    std::vector<std::vector<entry>> runs;
    std::vector<GDGVector> places;
    for (const char* mode : {"hash", "list"}) {
        setenv("d2con_search_mode", mode, 1);
        Zor_object* base = d2con_create_point_relative(obj_origin(), 2, 2, false);
        Zor_object* p = d2con_create_point_relative(base, 1, 0, false);
        Zor_object* q = d2con_create_point_relative(p, 0, 1, false);
        std::vector<entry> e = cut({q, p});
        // Compare by place in the list, the objects being different ones.
        for (entry& x : e)
            x.object = nullptr;
        runs.push_back(e);
        places.push_back(obj_point_at(p));
        places.push_back(obj_point_at(q));
    }
    unsetenv("d2con_search_mode");
    EXPECT_EQ(runs[0], runs[1]);
    ASSERT_FALSE(runs[0].empty());
    EXPECT_EQ(places[0], places[2]);
    EXPECT_EQ(places[1], places[3]);
    EXPECT_DOUBLE_EQ(places[1].x, 3);
    EXPECT_DOUBLE_EQ(places[1].y, 3);
}

TEST(D2conDuplScaffold, TheSimpleQueryIsAnsweredByPointsAndLines)
{
    Zor_object* p = d2con_create_point_relative(obj_origin(), 1, 1, false);
    EXPECT_TRUE(dupl_is_simple_object(p));
    EXPECT_TRUE(dupl_is_simple_object(line_through(p, obj_origin())));
    EXPECT_FALSE(dupl_is_simple_object(nullptr));
    EXPECT_FALSE(dupl_is_simple_object(vector_between(p, obj_origin())));
}
