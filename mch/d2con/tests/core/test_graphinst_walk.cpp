// The walk over a graphical instance's pattern: the positions and their
// matrices in walk order, the positions the two lists leave out, the
// matrix of one position for a copy of a member there, the nearest
// member, and the rectangle test (never true for an instance that is not
// evaluated); and the checks of the commands on their inputs.

#include "obj_fixture.h"

#include "d2con_core/d2con_classes_vis.h"
#include "d2con_core/o_graphinst.h"
#include "d2con_core/o_circle.h"
#include "d2con_core/s_create.h"
#include "d2con_core/s_drawing.h"
#include "d2con_core/s_globals.h"
#include "d2con_core/s_graphinst_walk.h"
#include "d2con_core/s_world_origin.h"

#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_actions_circle.h"
#include "d2con_schema/d2con_nodes_actions_inrect.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"
#include "d23bs_values/v_styletype_rec.h"

#include "basic_core/o_user.h"
#include "basic_core/s_display.h"
#include "basic_core/v_user_rec.h"
#include "basic_schema/basic_nodes_objects.h"
#include "dbm/zor_action.h"
#include "dbm/zor_par.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {
GDGMatrix shift(double x, double y) { return GDGMatrixTranslation(GDGVector(x, y, 0)); }

std::string text_of(const D2con_gi_el_id& id, const GDGMatrix& m)
{
    std::string t = "(";
    for (std::size_t i = 0; i < id.size(); ++i)
        t += (i == 0 ? "" : " ") + std::to_string(id[i]);
    char at[64];
    std::snprintf(at, sizeof at, ")@%g,%g", m.m[0][3] + 0.0, m.m[1][3] + 0.0);
    return t + at;
}

std::vector<std::string> walked(const D2con_graphinst_rec& r, D2con_gi_visit which, int32_t action = 0)
{
    std::vector<std::string> seen;
    d2con_graphinst_walk(r, GDGMatrix::identity(), which, action, [&](const D2con_gi_el_id& id, const GDGMatrix& m) {
        seen.push_back(text_of(id, m));
        return true;
    });
    return seen;
}

// Three positions 2 apart in each of two rows 5 apart, each row with a
// further row of two positions starting 1 above it.
void grid(D2con_graphinst_rec& r)
{
    r.count1 = 3;
    r.step1 = shift(2, 0);
    r.count2 = 2;
    r.step2 = shift(0, 5);
    r.extra_counts[0] = 2;
    r.extra_steps[0] = shift(0, 1);
}
}  // namespace

TEST(D2conGraphinstWalk, EveryPositionButTheMembersOwnIsVisitedRowByRow)
{
    D2con_graphinst_rec r;
    grid(r);
    EXPECT_EQ(walked(r, D2con_gi_visit::all),
              (std::vector<std::string>{
                  "(1 0 -1 -1 -1 -1 -1)@2,0", "(2 0 -1 -1 -1 -1 -1)@4,0", "(-1 0 0 -1 -1 -1 -1)@0,1",
                  "(-1 0 1 -1 -1 -1 -1)@2,1", "(0 1 -1 -1 -1 -1 -1)@0,5", "(1 1 -1 -1 -1 -1 -1)@2,5",
                  "(2 1 -1 -1 -1 -1 -1)@4,5", "(-1 1 0 -1 -1 -1 -1)@0,6", "(-1 1 1 -1 -1 -1 -1)@2,6"}));
    // One position and no further rows: nothing besides the members.
    D2con_graphinst_rec single;
    single.count1 = 1;
    single.count2 = 1;
    EXPECT_TRUE(walked(single, D2con_gi_visit::all).empty());
}

TEST(D2conGraphinstWalk, ListedPositionsAreLeftOutAndADissolvingVisitsOnlyItsOwn)
{
    D2con_graphinst_rec r;
    grid(r);
    ASSERT_TRUE(r.add_deleted_id({2, 0, -1, -1, -1, -1, -1}));
    ASSERT_TRUE(r.add_dissolved_id({0, 1, -1, -1, -1, -1, -1}, 7));
    ASSERT_TRUE(r.add_dissolved_id({-1, 1, 1, -1, -1, -1, -1}, 8));
    const std::vector<std::string> free = walked(r, D2con_gi_visit::free);
    EXPECT_EQ(free.size(), 6u);
    for (const std::string& p : free)
        EXPECT_TRUE(p != "(2 0 -1 -1 -1 -1 -1)@4,0" && p != "(0 1 -1 -1 -1 -1 -1)@0,5") << p;
    EXPECT_EQ(walked(r, D2con_gi_visit::dissolved_by, 8), (std::vector<std::string>{"(-1 1 1 -1 -1 -1 -1)@2,6"}));
    EXPECT_TRUE(walked(r, D2con_gi_visit::dissolved_by, 9).empty());
}

TEST(D2conGraphinstWalk, APositionsMatrixIsTheOneItIsDrawnWith)
{
    // A further row that starts turned: its steps go along the unturned
    // row step after the turn, as the drawing places them.
    D2con_graphinst_rec r;
    r.count1 = 3;
    r.step1 = shift(10, 0);
    r.count2 = 1;
    r.step2 = GDGMatrix::identity();
    r.extra_counts[0] = 2;
    r.extra_steps[0] = GDGMatrixRotationZ(std::acos(-1.0) / 2);
    GDGMatrix m;
    ASSERT_TRUE(d2con_graphinst_position_matrix(r, {-1, 0, 1, -1, -1, -1, -1}, &m));
    const GDGVector p = GDGMatrixTransformPoint(m, GDGVector(1, 0, 0));
    EXPECT_NEAR(p.x, 10, 1e-9);
    EXPECT_NEAR(p.y, 1, 1e-9);

    const D2con_gi_el_id outside[] = {
        {3, 0, -1, -1, -1, -1, -1},   // past the row
        {0, 0, -1, -1, -1, -1, -1},   // the members' own position
        {-1, 0, -1, 0, -1, -1, -1},   // a further row not in use
        {1, 1, -1, -1, -1, -1, -1},   // past the rows
        {-1, -1, -1, -1, -1, -1, -1}, // no position
    };
    for (const D2con_gi_el_id& id : outside)
        EXPECT_FALSE(d2con_graphinst_position_matrix(r, id, &m)) << text_of(id, GDGMatrix());
}

TEST(D2conGraphinstWalk, TheNearestMemberIsMeasuredUnderEachFreePosition)
{
    obj_register();
    Zor_object* a = obj_length(1);
    Zor_object* b = obj_length(2);
    D2con_graphinst_rec r;
    grid(r);
    r.members.store_object(a, false);
    r.members.store_object(b, false);
    // A member measures from where the position puts the origin to (4, 5)
    // (b one further off); the position there is taken out.
    auto measure = [&](Zor_object* member) {
        const GDGMatrix& m = d2con_instance_transform().matrix;
        return std::hypot(m.m[0][3] - 4, m.m[1][3] - 5) + (member == b ? 0.5 : 0.0);
    };
    D2con_gi_nearest best = d2con_graphinst_nearest(r, measure, nullptr);
    EXPECT_EQ(best.id, (D2con_gi_el_id{2, 1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(best.member, a);
    ASSERT_TRUE(r.add_deleted_id({2, 1, -1, -1, -1, -1, -1}));
    best = d2con_graphinst_nearest(r, measure, [&](Zor_object* member) { return member == b; });
    // The next nearest position is (1, 1) at (2, 5), b half a unit off.
    EXPECT_EQ(best.member, b);
    EXPECT_EQ(best.id, (D2con_gi_el_id{1, 1, -1, -1, -1, -1, -1}));
    EXPECT_NEAR(best.distance, 2.5, 1e-12);
    // The walk leaves the instance transformation as it found it.
    EXPECT_EQ(d2con_instance_transform().active, 0);
}

TEST(D2conGraphinstWalk, ARectangleHoldsAnInstanceOnlyWithEveryMemberAtEveryFreePosition)
{
    obj_register();
    Zor_object* a = obj_length(1);
    D2con_graphinst_rec r;
    grid(r);
    auto left_of_3 = [](Zor_object*) { return d2con_instance_transform().matrix.m[0][3] < 3; };
    EXPECT_FALSE(d2con_graphinst_all_inside(r, [](Zor_object*) { return true; }));  // no members
    r.members.store_object(a, false);
    EXPECT_TRUE(d2con_graphinst_all_inside(r, [](Zor_object*) { return true; }));
    EXPECT_FALSE(d2con_graphinst_all_inside(r, left_of_3));
    ASSERT_TRUE(r.add_deleted_id({2, 0, -1, -1, -1, -1, -1}));
    ASSERT_TRUE(r.add_deleted_id({2, 1, -1, -1, -1, -1, -1}));
    EXPECT_TRUE(d2con_graphinst_all_inside(r, left_of_3));

    // An instance that is not evaluated has no shape in any rectangle.
    auto* instance = dynamic_cast<D2con_graphinst*>(dbm_create_object(dbm_get_active_basket(), &n_d2con_graphinst));
    ASSERT_NE(instance, nullptr);
    Zor_key key;
    *instance->access_geo(key) = r;
    instance->update_geo(key, false);
    ASSERT_FALSE(instance->evaluated_on());
    D2con_graphinst_normal method;
    const zor_pick_coord corner{};
    EXPECT_FALSE(method.IS_IN_RECTANGLE(instance, corner, corner, nullptr));
    EXPECT_GE(method.DISTANCE(instance, corner, 1.0, nullptr), 1e300);
}

TEST(D2conGraphinstCommands, ANegativeCountIsReportedOnlyWhileTheDialogAsksForIt)
{
    obj_register();
    Zor_action* action = dbm_create_pseudo_interactive_action(dbm_get_active_basket(), &n_d2con_graphinst_1vec);
    ASSERT_NE(action, nullptr);
    Zor_par* nx = action->find_par(&n_d2con_graphinst_1vec_nx);
    ASSERT_NE(nx, nullptr);
    Zor_object* negative = d23bs_create_number_object(&n_d23bs_number, nullptr, 0, -2.0, false, true);
    ASSERT_TRUE(nx->set_object(negative));
    obj_collect_messages();
    nx->POST_ACTION(action, &dbm_no_reason);
    EXPECT_TRUE(obj_reported().empty());
    nx->POST_ACTION(action, &dbm_pre_or_post_for_dialog);
    obj_stop_collecting();
    ASSERT_EQ(obj_reported().size(), 1u);
    EXPECT_EQ(obj_reported()[0], "39 Number is negative");
}

TEST(D2conGraphinstWalk, AnInstanceTurnsOnlyThroughTheStepsItsPatternUses)
{
    const GDGMatrix quarter = GDGMatrixRotationZ(std::acos(-1.0) / 2);
    const GDGMatrix mirror = GDGMatrixScaling(-1, 1, 1);
    const struct {
        const char* why;
        GDGMatrix cx;
        GDGMatrix cy;
        int16_t ny;
        std::array<int16_t, 5> counts;
        GDGMatrix further;
        bool turns;
    } cases[] = {
        {"translations only", shift(1, 0), shift(0, 1), 2, {2, 0, 0, 0, 0}, shift(0, 3), false},
        {"a turning row step", quarter, shift(0, 1), 2, {}, GDGMatrix(), true},
        {"a mirroring row step", mirror, shift(0, 1), 2, {}, GDGMatrix(), true},
        {"a turning row distance", shift(1, 0), quarter, 2, {}, GDGMatrix(), true},
        {"a turning row distance without rows", shift(1, 0), quarter, 0, {}, GDGMatrix(), false},
        {"a turning further row", shift(1, 0), shift(0, 1), 1, {0, 2, 0, 0, 0}, GDGMatrix(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        D2con_graphinst_rec r;
        r.step1 = c.cx;
        r.step2 = c.cy;
        r.count2 = c.ny;
        r.extra_counts = c.counts;
        r.extra_steps.fill(c.further);
        EXPECT_EQ(d2con_graphinst_turns(r), c.turns);
    }
    // The same turning further row counts once the first further row is in use.
    D2con_graphinst_rec r;
    r.step1 = shift(1, 0);
    r.extra_counts = {1, 2, 0, 0, 0};
    r.extra_steps[0] = shift(0, 1);
    r.extra_steps[1] = quarter;
    EXPECT_TRUE(d2con_graphinst_turns(r));
}

TEST(D2conGraphinstCommands, AnAbsoluteInstanceIsRefusedForTakingPositionsOut)
{
    obj_register();
    Zor_action* action = dbm_create_pseudo_interactive_action(dbm_get_active_basket(), &n_d2con_graphinst_eledel);
    ASSERT_NE(action, nullptr);
    Zor_par* gi = action->find_par(&n_d2con_graphinst_eledel_gi);
    ASSERT_NE(gi, nullptr);
    Zor_object* absolute = dbm_create_object(dbm_get_active_basket(), &n_d2con_graphinst);
    ASSERT_NE(absolute, nullptr);
    ASSERT_TRUE(gi->set_object(absolute));
    obj_collect_messages();
    gi->POST_ACTION(action, &dbm_no_reason);
    obj_stop_collecting();
    ASSERT_EQ(obj_reported().size(), 1u);
    EXPECT_EQ(obj_reported()[0], "5 Delete action not allowed for absolute graphical instances");
    EXPECT_EQ(gi->get_object(), nullptr);
}

namespace {

// An instance of `members` at two positions 2 and 4 to the right of the
// members (the members' own position is not drawn), in the basket.
D2con_graphinst* row_of_three(Zor_basket_rec* basket, std::initializer_list<Zor_object*> members, uint32_t colour)
{
    auto* instance = dynamic_cast<D2con_graphinst*>(dbm_create_object(basket, &n_d2con_graphinst));
    if (instance == nullptr)
        return nullptr;
    Zor_key key;
    D2con_graphinst_rec* r = instance->access_geo(key);
    r->count1 = 3;
    r->step1 = shift(2, 0);
    r->count2 = 1;
    r->color = colour;
    for (Zor_object* m : members)
        r->members.store_object(m, false);
    instance->update_geo(key, false);
    return instance;
}

// The members drawn, each as "<name>@<x>" with the instance colour in
// force ("-" for none), and the second-style pass as "[" and "]".
std::string drawn(D2con_graphinst* instance, bool descending)
{
    std::string log;
    instance->draw_pattern(
        descending,
        [&](Zor_object* member) {
            const D2con_instance_transform& t = d2con_instance_transform();
            char colour[16] = "-";
            if (t.color != 0x01000000u)
                std::snprintf(colour, sizeof colour, "%x", unsigned(t.color));
            log += " " + std::string(member->get_name()) + "@" + std::to_string(int(t.matrix.m[0][3])) + ":" + colour;
        },
        [&](bool on) { log += on ? " [" : " ]"; });
    return log;
}

}  // namespace

// The members are drawn at each free position, last first in descending
// order; a member whose style has a second style is drawn again after the
// position within the second-style pass.
TEST(D2conGraphinstDrawing, MembersAreDrawnInTheOutputsOrderAndAgainForTheirSecondStyle)
{
    obj_register();
    Zor_object* a = obj_length(1);
    a->set_name("a", false);
    Zor_object* c = d2con_create_with_2par(&n_d2con_circle_centerradiu, nullptr, 0, &n_d2con_circle_centerradiu_p,
                                           d2con_create_point_relative(d2con_get_world_origin(d2con_get_first_world()),
                                                                       0, 0, false),
                                           &n_d2con_circle_centerradiu_r, obj_length(1), false, false, true);
    ASSERT_NE(c, nullptr);
    c->set_name("c", false);
    D2con_graphinst* instance = row_of_three(dbm_get_active_basket(), {a, c}, d2con_undefined_color);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(drawn(instance, false), " a@2:- c@2:- a@4:- c@4:-");
    EXPECT_EQ(drawn(instance, true), " c@2:- a@2:- c@4:- a@4:-");
    zor_record_of<D2con_circle>(c)->style.set_second_style(new D23bs_styletype_rec);
    EXPECT_EQ(drawn(instance, false), " a@2:- c@2:- [ c@2:- ] a@4:- c@4:- [ c@4:- ]");
    EXPECT_EQ(drawn(instance, true), " c@2:- a@2:- [ c@2:- ] c@4:- a@4:- [ c@4:- ]");
    // The walk leaves the instance transformation as it found it.
    EXPECT_EQ(d2con_instance_transform().active, 0);
}

// In the basket being worked on the members keep their colours; elsewhere
// they take the instance's, or else that of the user object holding it.
TEST(D2conGraphinstDrawing, OutsideTheActiveBasketMembersTakeTheInstancesOrTheOwnersColour)
{
    obj_register();
    Zor_object* a = obj_length(1);
    a->set_name("a", false);
    auto* owner = static_cast<Basic_user*>(dbm_create_object(dbm_get_active_basket(), &n_basic_user));
    ASSERT_NE(owner, nullptr);
    owner->close(false, true);
    owner->content()->colour = 0x00aabbccu;
    struct Case {
        bool active;
        uint32_t own;
        const char* log;
    };
    for (const Case& c : {Case{true, 0x00112233u, " a@2:- a@4:-"}, Case{false, 0x00112233u, " a@2:112233 a@4:112233"},
                          Case{false, d2con_undefined_color, " a@2:aabbcc a@4:aabbcc"}}) {
        D2con_graphinst* instance = row_of_three(c.active ? dbm_get_active_basket() : owner->content(), {a}, c.own);
        ASSERT_NE(instance, nullptr);
        EXPECT_EQ(drawn(instance, false), c.log) << c.active;
    }
}

namespace {

// A display that draws, in viewport 0, points by their drawing method.
class Drawing_display : public Basic_display_interface {
public:
    Drawing_display() : previous_(basic_install_display(this, "test"))
    {
        Zor_object_node_spec* spec = dbm_object_spec(&n_d2con_point);
        method_ = spec->vis_methods[0];
        spec->vis_methods[0] = &n_d2con_point_normal;
    }
    ~Drawing_display() override
    {
        dbm_object_spec(&n_d2con_point)->vis_methods[0] = method_;
        basic_install_display(previous_, "test");
    }
    int viewport_number(const Zor_viewport_window*) override { return 0; }
    zor_boolean drawing_on() override { return true; }

private:
    Basic_display_interface* previous_;
    void* method_ = nullptr;
};

}  // namespace

// An instance that shows nothing in a viewport is not visible there: one
// without a position besides its members' own, or whose members are not
// drawn; one that draws a member stays visible.
TEST(D2conGraphinstDrawing, AnInstanceThatDrawsNoMemberIsNotVisible)
{
    obj_register();
    const Drawing_display display;
    Zor_object* point = d2con_create_point_relative(d2con_get_world_origin(d2con_get_first_world()), 1, 1, false);
    Zor_object* length = obj_length(1);
    struct Case {
        Zor_object* member;
        int16_t count;
        bool visible;
    };
    for (const Case& c : {Case{point, 3, true}, Case{point, 1, false}, Case{length, 3, false}}) {
        D2con_graphinst* instance = row_of_three(dbm_get_active_basket(), {c.member}, d2con_undefined_color);
        ASSERT_NE(instance, nullptr);
        Zor_key key;
        instance->access_geo(key)->count1 = c.count;
        instance->update_geo(key, false);
        instance->close(true, true);
        ASSERT_TRUE(instance->is_evaluated_stable());
        basic_set_visible(instance, 0, true);
        d2con_element_drawn() = false;
        D2con_graphinst_normal().DRAW_DIRECT(instance, false, false, nullptr, nullptr);
        EXPECT_EQ(bool(basic_is_visible(instance, 0)), c.visible) << c.count;
        // What the instance drew counts for what holds it.
        EXPECT_EQ(d2con_element_drawn(), c.visible) << c.count;
    }
}

namespace {

// A display that logs, for each object shown again or taken away, its name
// and whether it was deleted then.
class Logging_display : public Basic_display_interface {
public:
    Logging_display() : previous_(basic_install_display(this, "test")) {}
    ~Logging_display() override { basic_install_display(previous_, "test"); }
    int viewport_number(const Zor_viewport_window*) override { return 0; }
    zor_boolean drawing_on() override { return true; }
    void reeval_or_draw_first_time(Zor_object* o) override { note("show", o); }
    void remove_graphics(Zor_object* o) override { note("remove", o); }
    std::string log;

private:
    void note(const char* what, Zor_object* o)
    {
        log += std::string(" ") + what + " " + o->get_name() + (o->deleted_on() ? ":deleted" : ":shown");
    }
    Basic_display_interface* previous_;
};

}  // namespace

// The members of a move instance are out of the display: a user object
// among them is shown for the instance's drawing and taken away again
// afterwards; other members, and user objects not taken away, are left
// as they are.
TEST(D2conGraphinstDrawing, AHiddenUserObjectMemberIsShownForTheDrawingAndHiddenAgain)
{
    obj_register();
    Logging_display display;
    auto* user = dbm_create_object(dbm_get_active_basket(), &n_basic_user);
    ASSERT_NE(user, nullptr);
    user->close(false, true);
    user->set_name("u", false);
    ASSERT_TRUE(user->get_flag(flag_user_type));
    Zor_object* point = d2con_create_point_relative(d2con_get_world_origin(d2con_get_first_world()), 1, 1, false);
    ASSERT_NE(point, nullptr);
    point->set_name("p", false);
    D2con_graphinst* instance = row_of_three(dbm_get_active_basket(), {user, point}, d2con_undefined_color);
    ASSERT_NE(instance, nullptr);
    instance->close(true, true);
    ASSERT_TRUE(instance->is_evaluated_stable());
    struct Case {
        bool user_deleted;
        const char* log;
    };
    for (const Case& c : {Case{true, " show u:shown remove u:deleted"}, Case{false, ""}}) {
        user->set_flag(flag_deleted, c.user_deleted);
        point->set_flag(flag_deleted, true);
        display.log.clear();
        D2con_graphinst_normal().DRAW_DIRECT(instance, false, false, nullptr, nullptr);
        EXPECT_EQ(display.log, c.log) << c.user_deleted;
        EXPECT_EQ(bool(user->deleted_on()), c.user_deleted);
        EXPECT_TRUE(point->deleted_on());
    }
    // The drawing leaves nothing recorded: the next one shows the member again.
    user->set_flag(flag_deleted, true);
    display.log.clear();
    D2con_graphinst_normal().DRAW_DIRECT(instance, false, false, nullptr, nullptr);
    EXPECT_EQ(display.log, " show u:shown remove u:deleted");
}
