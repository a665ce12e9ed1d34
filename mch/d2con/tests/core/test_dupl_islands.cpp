// The islands of a duplication: constructions made simple in their world
// (and only below four fifths of their model unless only the absolute ones
// are asked for), each once in a placement; the group objects of the
// clipboard model settled; a selection that takes what is not selected
// separated from it in the clipboard file, unless it is large, and then
// when it is placed; and absolute objects made simple when placed.

#include "point_fixture.h"

#include "d2con_core/s_create.h"
#include "d2con_core/s_dupl_islands.h"
#include "d2con_core/s_dupl_steps.h"
#include "d2con_core/s_dupl_tool.h"
#include "d2con_core/s_dupl_worlds.h"
#include "d2con_core/s_globals.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_actions_inrect.h"
#include "d2con_schema/d2con_nodes_actions_point.h"
#include "d2con_schema/d2con_nodes_actions_vector.h"

#include "basic_core/o_group.h"
#include "basic_core/s_event_dialog.h"
#include "basic_records/v_group_rec.h"
#include "basic_schema/basic_nodes_objects.h"

#include "dbm/dbm_attrib.h"
#include "dbm/dbm_models.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_group.h"
#include "dbm/zor_object.h"
#include "runtime/zor_heap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

bool same_place(Zor_object* a, const GDGVector& at)
{
    const GDGVector p = obj_point_at(a);
    return std::abs(p.x - at.x) < 1e-9 && std::abs(p.y - at.y) < 1e-9;
}

// b a point on the origin, five points relative to b.
struct Chain {
    Chain()
    {
        obj_register();
        // Drawn, as the display's installation marks every type it draws.
        dbm_node_set_attribute(&n_d2con_point, att_object_drawable, true);
        b = d2con_create_point_relative(obj_origin(), 1, 1, false);
        for (int i = 1; i <= 5; ++i)
            points.push_back(d2con_create_point_relative(b, i, 0, false));
        model = b->get_basket();
    }
    std::vector<Zor_object*> all() const
    {
        std::vector<Zor_object*> found;
        dupl3_collect_all(model, found);
        return found;
    }
    // The points and as many objects that are not drawn as make `size`.
    std::vector<Zor_object*> group_of(std::size_t size) const
    {
        std::vector<Zor_object*> group = points;
        for (Zor_object* o : all())
            if (group.size() < size && !dbm_node_has_attribute(o->get_main_type(), att_object_drawable))
                group.push_back(o);
        return group;
    }
    Zor_object* b = nullptr;
    std::vector<Zor_object*> points;
    Zor_basket_rec* model = nullptr;
};

}  // namespace

// A group of more than 0.8 of the objects of its model is left as it is;
// at 0.8 its points are made again on their world: they no longer take b,
// stand where they stood, and what the cuts made is hidden.
TEST(D2conDuplIslands, AGroupAboveFourFifthsOfItsModelIsNotMadeSimple)
{
    struct Case {
        std::size_t above;  // objects beyond 0.8 of the model
        bool cut;
    };
    for (const Case c : {Case{1, false}, Case{0, true}}) {
        const Chain chain;
        const std::vector<Zor_object*> before = chain.all();
        const std::size_t size = std::size_t(std::floor(0.8 * double(before.size()))) + c.above;
        const std::vector<Zor_object*> group = chain.group_of(size);
        ASSERT_EQ(group.size(), size) << "too few objects that are not drawn";
        std::vector<GDGVector> places;
        for (Zor_object* p : chain.points)
            places.push_back(obj_point_at(p));
        dupl3_island_state state;
        dupl3_make_simple(state, group, false);
        EXPECT_TRUE(state.ok);
        for (std::size_t i = 0; i < chain.points.size(); ++i) {
            Zor_object* p = chain.points[i];
            EXPECT_EQ(bool(p->is_in_family_of(chain.b)), !c.cut) << i;
            EXPECT_TRUE(same_place(p, places[i])) << i;
        }
        const std::unordered_set<Zor_object*> old(before.begin(), before.end());
        std::size_t made = 0;
        for (Zor_object* o : chain.all())
            if (old.count(o) == 0) {
                ++made;
                EXPECT_TRUE(o->deleted_on());
            }
        EXPECT_EQ(made != 0, c.cut);
    }
}

// Asked for the absolute objects only, a group of nearly the whole model is
// cut, but only what has no construction: the constructed points keep b.
TEST(D2conDuplIslands, OnlyTheAbsoluteObjectsAreMadeSimpleWhenAskedFor)
{
    const Chain chain;
    // A point of the first world that kept its value without its construction.
    Zor_object* loose = d2con_create_point_relative(obj_origin(), 2, 3, false);
    dbm_free_object_actions(loose, false);
    ASSERT_EQ(loose->get_is_created_by(), nullptr);
    std::vector<Zor_object*> group = chain.all();
    dupl3_island_state state;
    dupl3_make_simple(state, group, true);
    EXPECT_TRUE(state.ok);
    EXPECT_NE(loose->get_is_created_by(), nullptr);
    EXPECT_TRUE(same_place(loose, GDGVector(2, 3, 0)));
    for (Zor_object* p : chain.points)
        EXPECT_TRUE(p->is_in_family_of(chain.b));
}

// An object handed over twice in one placement is cut the first time only.
TEST(D2conDuplIslands, AnObjectIsMadeSimpleOnceInAPlacement)
{
    const Chain chain;
    Zor_object* p = chain.points.front();
    dupl3_island_state state;
    dupl3_make_simple_island(state, d2con_get_first_world(), {p});
    Zor_action* first = p->get_is_created_by();
    EXPECT_FALSE(p->is_in_family_of(chain.b));
    dupl3_make_simple_island(state, d2con_get_first_world(), {p, chain.points[1]});
    EXPECT_EQ(p->get_is_created_by(), first);
    EXPECT_FALSE(chain.points[1]->is_in_family_of(chain.b));
    EXPECT_EQ(state.simplified, (std::vector<Zor_object*>{p, chain.points[1]}));
    EXPECT_TRUE(state.ok);
}

namespace {

// A dialog that counts the redraws of every viewport.
class Redraw_count : public Basic_event_dialog_interface {
public:
    Redraw_count() : previous_(basic_install_event_dialog(this, "test")) {}
    ~Redraw_count() override { basic_install_event_dialog(previous_, "test"); }
    void redraw_all() override { ++count; }
    int count = 0;

private:
    Basic_event_dialog_interface* previous_;
};

}  // namespace

// A cut draws every viewport again when it is done, unless the placement
// of a copy runs it for an island: the copy is drawn once it is placed.
// Nothing of the island's cut stays marked.
TEST(D2conDuplIslands, AnIslandsCutLeavesTheViewportsToThePlacement)
{
    const Chain chain;
    Redraw_count redraws;
    Zor_action* cut = dbm_create_pseudo_interactive_action(chain.model, &n_d2con_redefine_cutall);
    ASSERT_NE(cut, nullptr);
    cut->store_object_par(d2con_get_first_world(), &n_d2con_redefine_cutall_w);
    Basic_group_rec list;
    list.store_object(chain.points[0], false);
    cut->store_value_par(&list, &n_d2con_redefine_cutall_list);
    ASSERT_TRUE(cut->close(true, true));
    EXPECT_EQ(redraws.count, 1);
    EXPECT_FALSE(chain.points[0]->is_in_family_of(chain.b));

    const std::size_t stored = glob_zor_heap.count();
    dupl3_island_state state;
    dupl3_make_simple_island(state, d2con_get_first_world(), {chain.points[1], chain.points[2]});
    ASSERT_TRUE(state.ok);
    EXPECT_FALSE(chain.points[1]->is_in_family_of(chain.b));
    EXPECT_EQ(redraws.count, 1);
    EXPECT_EQ(glob_zor_heap.count(), stored);
}

// Cut at its border towards the outside, a group keeps the ties inside it
// and loses those to what is outside, each object where it stood.
TEST(D2conDuplIslands, AnIslandSeparatedAtItsBorderKeepsItsInnerTies)
{
    const Chain chain;
    Zor_object* first = chain.points[0];
    Zor_object* second = d2con_create_point_relative(first, 0, 2, false);
    const GDGVector at = obj_point_at(second);
    dupl3_island_state state;
    dupl3_separate_island(state, d2con_get_first_world(), {first, second});
    EXPECT_TRUE(state.ok);
    EXPECT_FALSE(first->is_in_family_of(chain.b));
    EXPECT_TRUE(second->is_in_family_of(first));
    EXPECT_TRUE(same_place(first, GDGVector(2, 1, 0)));
    EXPECT_TRUE(same_place(second, at));
    EXPECT_TRUE(chain.points[1]->is_in_family_of(chain.b));
}

namespace {

Zor_object* group_object(const std::vector<Zor_object*>& members)
{
    Zor_object* g = dbm_create_object(dbm_get_active_basket(), &n_basic_group);
    dupl3_set_group_contents(g, members);
    g->close(true, true);
    return g;
}

}  // namespace

// A selected group brings what it holds; one left behind whose members can
// all be copied is emptied and hidden; an empty one is left alone.
TEST(D2conDuplIslands, TheGroupsOfTheClipboardModelAreSettled)
{
    const Chain chain;
    const std::vector<Zor_object*>& p = chain.points;
    Zor_object* brings = group_object({p[0], p[1]});
    Zor_object* behind = group_object({p[3], p[4]});
    Zor_object* none = group_object({});
    std::vector<Zor_object*> selset{brings, p[1]};
    dupl3_island_state state;
    dupl3_make_groups_empty(state, chain.model, selset);
    EXPECT_TRUE(state.ok);
    EXPECT_EQ(selset, (std::vector<Zor_object*>{brings, p[1], p[0]}));
    EXPECT_TRUE(dupl3_group_contents(behind).empty());
    EXPECT_TRUE(behind->deleted_on());
    EXPECT_FALSE(none->deleted_on());

    // The members of the emptied group were constructed: they stay so.
    EXPECT_TRUE(p[3]->is_in_family_of(chain.b));
}

namespace {

// The model read from the clipboard file of a duplication of the
// selection; none when it could not be read. The test's TMPDIR is a fresh
// folder, removed at the end.
class D2conDuplClipboardModel : public testing::Test {
protected:
    void SetUp() override
    {
        folder_ = (std::filesystem::temp_directory_path() / "dupl_islands_test.XXXXXX").string();
        ASSERT_NE(::mkdtemp(folder_.data()), nullptr);
        ::setenv("TMPDIR", folder_.c_str(), 1);
    }
    void TearDown() override
    {
        ::unsetenv("TMPDIR");
        std::filesystem::remove_all(folder_);
    }
    static Zor_basket_rec* clipboard_of(const std::vector<Zor_object*>& selection, bool& large)
    {
        Zor_group_rec group;
        for (Zor_object* o : selection)
            group.store_object(o, false);
        zor_boolean ok = true;
        Zor_basket_rec* active = dbm_get_active_basket();
        duplication_tool tool(group, true, false, ok);
        large = tool.large();
        if (!ok)
            return nullptr;
        Zor_object* model = dbm_new_model("read", nullptr, true, false, nullptr, nullptr);
        Zor_basket_rec* basket = model != nullptr ? model->get_user_rec() : nullptr;
        const bool read = dupl3_read_clipboard_file(tool.clipboard_file(), basket, false);
        dbm_set_active_basket(active);
        return read ? basket : nullptr;
    }

private:
    std::string folder_;
};

}  // namespace

namespace {

// b on the origin, P relative to b, Q relative to P, and 15 points without
// a construction beside them.
struct Built_on_b {
    Built_on_b()
    {
        obj_register();
        dbm_node_set_attribute(&n_d2con_point, att_object_drawable, true);
        b = d2con_create_point_relative(obj_origin(), 1, 2, false);
        p = d2con_create_point_relative(b, 3, 4, false);
        p->set_name("P", false);
        q = d2con_create_point_relative(p, 1, 1, false);
        q->set_name("Q", false);
        for (int i = 0; i < 15; ++i) {
            others.push_back(dbm_create_object(q->get_basket(), &n_d2con_point));
            others.back()->close(true, true);
        }
    }
    Zor_object* b = nullptr;
    Zor_object* p = nullptr;
    Zor_object* q = nullptr;
    std::vector<Zor_object*> others;
};

}  // namespace

// q, relative to p, which is relative to b: a selection of q alone in a
// model of other points is separated from p in the clipboard file, q made
// again on the first world's origin where it stood; the same selection
// with most of the model is large and keeps its construction.
TEST_F(D2conDuplClipboardModel, ASmallSelectionIsSeparatedFromWhatItTakesAndALargeOneIsNot)
{
    const Built_on_b model;
    Zor_object* q = model.q;
    struct Case {
        std::vector<Zor_object*> selection;
        bool large;
    };
    std::vector<Zor_object*> most = model.others;
    most.push_back(q);
    for (const Case& c : {Case{{q}, false}, Case{most, true}}) {
        bool large = false;
        Zor_basket_rec* clipboard = clipboard_of(c.selection, large);
        ASSERT_NE(clipboard, nullptr);
        EXPECT_EQ(large, c.large);
        Zor_object* copy = clipboard->find_object_by_name_of_type("Q", &n_d2con_point);
        ASSERT_NE(copy, nullptr);
        EXPECT_TRUE(same_place(copy, GDGVector(5, 7, 0)));
        // Separated, the copy stands on its world's origin with values of
        // its own; else on the hidden copy of p.
        std::vector<Zor_object*> bases;
        for (Zor_object* x : dupl3_inputs_of(copy))
            if (x->is_of_type(&n_d2con_point))
                bases.push_back(x);
        ASSERT_EQ(bases.size(), 1u);
        EXPECT_TRUE(bases.front()->deleted_on());
        const zor_node_rec* made_by = bases.front()->get_is_created_by()->get_node();
        EXPECT_EQ(made_by, c.large ? &n_d2con_point_relative : &n_d2con_point_origin);
    }
}

namespace {

Zor_object* shift_by(double dx, double dy)
{
    return d2con_create_with_2par(&n_d2con_vector_pointpoint, nullptr, 0, &n_d2con_vector_pointpoint_p1,
                                  d2con_create_point_relative(obj_origin(), 0, 0, false), &n_d2con_vector_pointpoint_p2,
                                  d2con_create_point_relative(obj_origin(), dx, dy, false), false, false, true);
}

// One copy of the selection moved by (10, 0), its names extended by "c".
bool paste_moved(const std::vector<Zor_object*>& selection)
{
    Zor_group_rec group;
    for (Zor_object* o : selection)
        group.store_object(o, false);
    zor_boolean ok = true;
    duplication_tool tool(group, true, false, ok);
    if (ok)
        tool.dupl3_paste(shift_by(10, 0), nullptr, 1, false, nullptr, "c", ok);
    return ok;
}

}  // namespace

// A large selection is not separated in the clipboard file: its placement
// separates P, relative to b, which stays behind, as an island at its
// border (the debug lines name the step). P's copy lands moved, and Q,
// built on P inside the copy, stays built on P's copy.
TEST_F(D2conDuplClipboardModel, ALargeSelectionIsSeparatedAsAnIslandWhenPlacedAndKeepsItsInnerTies)
{
    const Built_on_b built;
    Zor_object* b = built.b;
    Zor_object* p = built.p;
    std::vector<Zor_object*> selection{p, built.q};
    selection.insert(selection.end(), built.others.begin(), built.others.end());
    ::setenv("dupl3_debug", "1", 1);
    testing::internal::CaptureStdout();
    const bool pasted = paste_moved(selection);
    const std::string printed = testing::internal::GetCapturedStdout();
    ::unsetenv("dupl3_debug");
    ASSERT_TRUE(pasted);
    EXPECT_NE(printed.find("dupl3_separate_island ok=1"), std::string::npos) << printed;
    Zor_basket_rec* model = p->get_basket();
    Zor_object* pc = model->find_object_by_name_of_type("Pc", &n_d2con_point);
    Zor_object* qc = model->find_object_by_name_of_type("Qc", &n_d2con_point);
    ASSERT_NE(pc, nullptr);
    ASSERT_NE(qc, nullptr);
    EXPECT_TRUE(same_place(pc, GDGVector(14, 6, 0)));
    EXPECT_TRUE(same_place(qc, GDGVector(15, 7, 0)));
    EXPECT_TRUE(qc->is_in_family_of(pc));
    EXPECT_FALSE(pc->is_in_family_of(b));
    EXPECT_TRUE(same_place(p, GDGVector(4, 6, 0)));
}

// A selected point without a construction is made simple on its world when
// it is placed: its copy has a construction there, and stands moved.
TEST_F(D2conDuplClipboardModel, APlacedAbsolutePointIsMadeSimpleOnItsWorld)
{
    obj_register();
    dbm_node_set_attribute(&n_d2con_point, att_object_drawable, true);
    Zor_object* a = d2con_create_point_relative(obj_origin(), 2, 3, false);
    dbm_free_object_actions(a, false);
    ASSERT_EQ(a->get_is_created_by(), nullptr);
    a->set_name("A", false);
    ASSERT_TRUE(paste_moved({a}));
    Zor_object* ac = a->get_basket()->find_object_by_name_of_type("Ac", &n_d2con_point);
    ASSERT_NE(ac, nullptr);
    EXPECT_NE(ac->get_is_created_by(), nullptr);
    EXPECT_TRUE(same_place(ac, GDGVector(12, 3, 0)));
    EXPECT_EQ(a->get_is_created_by(), nullptr);
    EXPECT_TRUE(same_place(a, GDGVector(2, 3, 0)));
}
