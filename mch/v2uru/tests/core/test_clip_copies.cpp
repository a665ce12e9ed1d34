// The angle rule of a model clip's annotation copies: the target world's
// angle is taken off and the rest reduced by a full turn with the remainder,
// which keeps the sign of the difference.

#include "v2uru_core/s_clip_copies.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double pi = std::numbers::pi;

// Each row is judged on its own because EXPECT_NEAR does not stop the loop, and the message names
// the pair of angles that failed. The tolerance of 1e-12 takes up rounding only; a result off by a
// whole turn, or with the other sign, still fails.
TEST(V2uru_clip_copies, AnglesAreTakenIntoTheTargetWorldByTheRemainderOfAFullTurn)
{
    struct Case {
        double angle;
        double target;
        double want;
    };
    // The last row needs both steps: 4 pi + 0.25 less the target's pi is 3 pi + 0.25, and one full
    // turn off that leaves pi + 0.25. In the row for 1.0 the difference is about -0.571, which is
    // shorter than a turn and so stays negative instead of becoming 5.712.
    const Case cases[] = {
            {0.5, 0.5, 0.0},               // the target world's own angle
            {2 * pi, 0.0, 0.0},            // a full turn
            {7.0, 0.0, 7.0 - 2 * pi},      // past a full turn
            {-pi / 2, 0.0, -pi / 2},       // negative stays negative
            {-7.0, 0.0, -(7.0 - 2 * pi)},  // and is reduced towards zero
            {1.0, pi / 2, 1.0 - pi / 2},   // below the target world's angle
            {4 * pi + 0.25, pi, pi + 0.25},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(v2uru_clip_angle_into(c.angle, c.target), c.want, 1e-12)
                << "angle " << c.angle << " into a world of " << c.target;
}

TEST(V2uru_clip_copies, WithoutATargetWorldOnlyTheFullTurnsGo)
{
    // 7.0 is 0.717 past one turn, and nothing else may be subtracted in the form with one
    // argument.
    EXPECT_NEAR(v2uru_clip_angle(7.0), 7.0 - 2 * pi, 1e-12);
    EXPECT_NEAR(v2uru_clip_angle(-pi / 2), -pi / 2, 1e-12);
}

}  // namespace

// ---- the copies themselves, made in a model clip's target model --------------------------------

#include "v2c_fixture.h"

#include "v2uru_core/o_symbol.h"
#include "v2uru_core/o_text.h"
#include "v2uru_schema/v2uru_nodes_objects.h"

#include "d2con_core/o_world.h"
#include "d2con_core/s_clip_manager.h"
#include "d2con_core/s_clip_records.h"
#include "d2con_core/s_globals.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_values/s_world_2d_rec.h"

#include "dbm/dbm_models.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"

namespace {

// The source world shows its points at twice their size, 10 to the right:
// a point p is (2 p.x + 10, 2 p.y) in the target's plain world, a length l
// becomes 2 l.
class V2uru_clip_model_copies : public V2c_model {
protected:
    // The order counts: the source world has to be made while the source model's basket is active,
    // and the clip may begin only once the target model exists.
    void SetUp() override
    {
        V2c_model::SetUp();
        source_world_ = world(2.0, {10, 0, 0});
        Zor_object* model = dbm_new_model("clipped", "", true, false, nullptr, nullptr);
        // A fatal failure here keeps the test body from running with a null into_, but googletest
        // still calls TearDown.
        ASSERT_NE(model, nullptr);
        into_ = model->get_user_rec();
        // world() creates in whichever basket is active, so the source basket is set explicitly
        // after the new model is made. Worlds that a test makes later then belong to the source
        // model and not to the target.
        dbm_set_active_basket(basket());
        d2con_clip_model_begin(into_, nullptr);
    }
    void TearDown() override
    {
        // The clip manager is reached through a global function and outlives the fixture, so its
        // active state and marker would otherwise be carried into the next test.
        globals_d2con_get_clip_manager().clear_active();
        globals_d2con_get_clip_manager().release_marker();
    }
    // A world of the active model at the origin with that view scale.
    static Zor_object* world(double view_scale, const GDGVector& view_position)
    {
        auto* w = dynamic_cast<D2con_world*>(dbm_create_object(dbm_get_active_basket(), &n_d2con_world));
        Zor_key key;
        // The record may be changed only between access_geo and update_geo, which share the key.
        // The record's own update() comes after the scale and the view position are set, so that
        // it sees both.
        D2con_world_rec* r = w->access_geo(key);
        r->set_origin_and_scale({0, 0, 0}, view_scale);
        r->view_position = view_position;
        r->update();
        w->update_geo(key, false);
        return w;
    }
    // The expected mapping is written out by hand, apart from the code under test: (1, 2, 0)
    // becomes (12, 4, 0). Its 2 and 10 repeat the scale and view position given to source_world_
    // in SetUp, so they must be changed together.
    static GDGVector moved(const GDGVector& p) { return {2 * p.x + 10, 2 * p.y, p.z}; }
    // The objects of that type the target model holds.
    std::vector<Zor_object*> made(zor_node_rec* type) const
    {
        // The list follows the basket's order and includes objects left by earlier copies in the
        // same test, so callers compare counts before and after a call instead of expecting a
        // fixed number.
        std::vector<Zor_object*> list;
        for (Zor_object* o = into_->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
            if (o->get_main_type() == type)
                list.push_back(o);
        return list;
    }
    // A symbol of the kind in the source world with six distinct points.
    V2uru_symbol* symbol(int32_t kind, const std::function<void(V2uru_symbol_rec&)>& fill = nullptr)
    {
        auto* s = dynamic_cast<V2uru_symbol*>(dbm_create_object(basket(), &n_v2uru_symbol));
        Zor_key key;
        V2uru_symbol_rec* r = s->access_geo(key);
        r->world = source_world_;
        r->kind = kind;
        r->height = length(3.5);
        r->angle = 7.0;
        // Point i gets (i, 10 i, 0.5), for example (3, 30, 0.5) for point3, so two points swapped
        // in the copy cannot pass for each other. The angle of 7.0 is more than a full turn for a
        // similar reason: its reduction must show.
        GDGVector* points[] = {&r->point1, &r->point2, &r->point3, &r->point4, &r->point5, &r->point6};
        for (int i = 0; i < 6; ++i)
            points[i]->set(i + 1.0, 10.0 * (i + 1), 0.5);
        // The caller's changes come after the defaults, so they win, and before update_geo, so
        // they belong to the same edit. An empty function counts as false and is skipped.
        if (fill)
            fill(*r);
        s->update_geo(key, false);
        return s;
    }
    // The one object of the type that the call made in the target model.
    template <class Object, class F>
    const typename Object::record_type* copy_made_by(zor_node_rec* type, F call)
    {
        // The copy functions are called here for their effect alone, so the new object is found by
        // comparing the target's contents before and after. Taking the last one relies on the
        // basket listing new objects after the older ones.
        const std::size_t before = made(type).size();
        call();
        const auto after = made(type);
        // This is an EXPECT because googletest's ASSERT macros need a function returning void. The
        // null returned for a wrong count is what the callers then assert on.
        EXPECT_EQ(after.size(), before + 1);
        return after.size() == before + 1 ? dynamic_cast<Object*>(after.back())->record() : nullptr;
    }
    const V2uru_symbol_rec* copy_of(V2uru_symbol* source)
    {
        return copy_made_by<V2uru_symbol>(&n_v2uru_symbol, [&] { v2uru_copy_symbol_to_clip_model(source); });
    }
    Zor_object* source_world_ = nullptr;
    Zor_basket_rec* into_ = nullptr;
};

void expect_point(const GDGVector& got, const GDGVector& want, const std::string& what)
{
    EXPECT_NEAR(got.x, want.x, 1e-9) << what;
    EXPECT_NEAR(got.y, want.y, 1e-9) << what;
    EXPECT_NEAR(got.z, want.z, 1e-9) << what;
}

TEST_F(V2uru_clip_model_copies, EachSymbolKindConvertsThePointsItsKindUsesAndKeepsTheRest)
{
    struct Case {
        int32_t kind;
        const char* name;
        bool converted[6];
    };
    // The flags say which points go through moved(). For a comment, point1 (1, 10, 0.5) becomes
    // (12, 20, 0.5), while point4 stays at (4, 40, 0.5) as if the worlds did not differ. The false
    // flags of the weld's first four points are overridden in the loop below.
    const Case cases[] = {
            {symbol_rec::kind_comment, "comment", {true, true, true, false, false, false}},
            {symbol_rec::kind_section, "section", {true, true, true, false, false, false}},
            {symbol_rec::kind_formplace, "form", {true, true, false, false, false, false}},
            {symbol_rec::kind_reference, "reference", {true, true, false, false, false, false}},
            {symbol_rec::kind_weld, "weld", {false, false, false, false, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        V2uru_symbol* source = symbol(c.kind);
        // The source's record is held by reference, so the expected points are computed from what
        // the source holds after the copy.
        const V2uru_symbol_rec& from = *source->record();
        const V2uru_symbol_rec* copy = copy_of(source);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->kind, c.kind);
        EXPECT_EQ(copy->world, globals_d2con_get_clip_manager().get_world());
        // Only the full turn goes: neither world is given a rotation here, so 7.0 becomes about
        // 0.717.
        EXPECT_NEAR(copy->angle, 7.0 - 2 * pi, 1e-12);
        const GDGVector* in[] = {&from.point1, &from.point2, &from.point3, &from.point4, &from.point5, &from.point6};
        const GDGVector* out[] = {&copy->point1, &copy->point2, &copy->point3,
                                  &copy->point4, &copy->point5, &copy->point6};
        for (int i = 0; i < 6; ++i) {
            // For the weld, point1 (1, 10, 0.5) becomes (2, 20, 0.5) without the shift of 10,
            // whereas point5 (5, 50, 0.5) is a position and becomes (20, 100, 0.5). In both cases
            // z is left alone.
            GDGVector want = c.converted[i] ? moved(*in[i]) : *in[i];
            // The weld's column vectors are lengths: scaled, not moved.
            if (c.kind == symbol_rec::kind_weld && i < 4)
                want = {2 * in[i]->x, 2 * in[i]->y, in[i]->z};
            expect_point(*out[i], want, "point" + std::to_string(i + 1));
        }
        // The text height travels as its own length object of the target.
        Zor_object* height = copy->height;
        ASSERT_NE(height, nullptr);
        EXPECT_NE(height, from.height);
        EXPECT_EQ(height->get_basket(), into_);
        // The value stays 3.5 although lengths in the geometry double, so the height is carried
        // over unscaled.
        EXPECT_NEAR(copy->height_value(), 3.5, 1e-12);
    }
}

TEST_F(V2uru_clip_model_copies, SectionEntriesAndWeldPointsAreCarriedIntoTheTargetWorldInOrder)
{
    V2uru_symbol* section = symbol(symbol_rec::kind_section, [](V2uru_symbol_rec& r) {
        // The entries are linked by hand and only the head is stored in the record. They are
        // handed over with it, so the test does not delete them.
        auto* first = new symbol_point_entry;
        auto* second = new symbol_point_entry(first);
        first->set_next(second);
        first->point.set_point({1, 2, 0});
        second->point.set_point({3, 4, 0});
        for (symbol_point_entry* e : {first, second})
            e->point.world = r.world;
        // The text is set on the first entry only and the offset on the second only, so that
        // details attached to the wrong entry are noticed.
        first->set_text("A");
        second->set_label_offset(5, 6, 0);
        r.section_points = first;
    });
    const V2uru_symbol_rec* copy = copy_of(section);
    ASSERT_NE(copy, nullptr);
    // The count is asserted before the list is walked, because the second entry is dereferenced
    // below.
    ASSERT_EQ(copy->section_point_count(), 2);
    const symbol_point_entry* a = copy->section_points;
    const symbol_point_entry* b = a->get_next();
    // The copy must have a list of its own and not point into the source's.
    EXPECT_NE(a, section->record()->section_points);
    expect_point(a->point.get_point(), moved({1, 2, 0}), "first entry");
    expect_point(b->point.get_point(), moved({3, 4, 0}), "second entry");
    for (const symbol_point_entry* e : {a, b})
        EXPECT_EQ(e->point.world, globals_d2con_get_clip_manager().get_world());
    ASSERT_NE(a->get_text(), nullptr);
    EXPECT_STREQ(a->get_text(), "A");
    // Offsets are in the frame of the line: unchanged.
    expect_point(b->get_vector(), {5, 6, 0}, "label offset");

    V2uru_symbol* weld = symbol(symbol_rec::kind_weld, [](V2uru_symbol_rec& r) {
        // Here the first point is constructed from the record itself and the next one from its
        // predecessor, so no linking by hand is needed. The point (-2, 3, 0) is expected at (6, 6,
        // 0).
        weld_pts_rec* first = weld_pts_rec::construct_first(r);
        first->point.set(1, 1, 0);
        weld_pts_rec::construct_after(first)->point.set(-2, 3, 0);
    });
    const V2uru_symbol_rec* welded = copy_of(weld);
    ASSERT_NE(welded, nullptr);
    ASSERT_EQ(welded->weld_point_count(), 2);
    expect_point(welded->weld_points->point, moved({1, 1, 0}), "first weld point");
    expect_point(welded->weld_points->get_next()->point, moved({-2, 3, 0}), "second weld point");
}

TEST_F(V2uru_clip_model_copies, AnExtraWorldOfTheSymbolsOwnBecomesTheTargetWorldAnotherIsCopiedIntoTheTarget)
{
    Zor_object* other = world(0.5, {0, 0, 0});
    V2uru_symbol* source = symbol(symbol_rec::kind_comment, [&](V2uru_symbol_rec& r) {
        // world1 is the very world the symbol lies in and world2 a different one, so one copy
        // shows both outcomes side by side.
        r.world1 = r.world;
        r.world2 = other;
    });
    // Counted just before the copy, so worlds already in the target model do not matter.
    const std::size_t worlds_before = made(&n_d2con_world).size();
    const V2uru_symbol_rec* copy = copy_of(source);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->world1, globals_d2con_get_clip_manager().get_world());
    ASSERT_NE(copy->world2, nullptr);
    EXPECT_NE(copy->world2, other);
    EXPECT_EQ(copy->world2->get_basket(), into_);
    // One world made, for the other world only.
    EXPECT_EQ(made(&n_d2con_world).size(), worlds_before + 1);
    const world_2d_rec* copied = d2con_world_record_of(copy->world2);
    ASSERT_NE(copied, nullptr);
    // The copied world keeps its own scale of 0.5; the factor 2 of the symbol's world is not
    // applied to it.
    EXPECT_DOUBLE_EQ(copied->scale, 0.5);
}

TEST_F(V2uru_clip_model_copies, AFramesColumnWidthsScaleOnlyBetweenWorldsOfDifferentScale)
{
    struct Case {
        double source_scale;
        bool framed;
        double want_first, want_second, want_height;
    };
    // The height is multiplied by the scale in every row, even within the tolerance: 5 times
    // 1.000001 is 5.000005. The widths in that row must stay at exactly 10 and 25, since a scaled
    // 10.00001 would miss the 1e-9 allowed below.
    const Case cases[] = {
            {2.0, true, 20.0, 50.0, 10.0},       // a frame from a world twice the size
            {1.0, true, 10.0, 25.0, 5.0},        // one scale: kept
            {1.000001, true, 10.0, 25.0, 5.000005},  // within the tolerance: kept
            {2.0, false, 10.0, 25.0, 10.0},      // a plain text's widths are no lengths
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.source_scale) + (c.framed ? " framed" : " plain"));
        // Each row gets a world of its own with no view offset, so scale is the only difference
        // from the target.
        Zor_object* w = world(c.source_scale, {0, 0, 0});
        auto* text = dynamic_cast<V2uru_text*>(dbm_create_object(basket(), &n_v2uru_text));
        Zor_key key;
        V2uru_text_rec* r = text->access_geo(key);
        r->world = w;
        r->height = 5.0;
        r->framed = c.framed;
        r->append_column()->width = 10.0;
        r->append_column()->width = 25.0;
        text->update_geo(key, false);
        const V2uru_text_rec* copy =
                copy_made_by<V2uru_text>(&n_v2uru_text, [&] { v2uru_copy_text_to_clip_model(text); });
        ASSERT_NE(copy, nullptr);
        // Both columns are reached through the list below, so a short list has to stop the test
        // here.
        ASSERT_EQ(copy->column_count(), 2);
        EXPECT_NEAR(copy->lines->width, c.want_first, 1e-9);
        EXPECT_NEAR(copy->lines->next->width, c.want_second, 1e-9);
        EXPECT_NEAR(copy->height, c.want_height, 1e-9);
    }
}

}  // namespace
