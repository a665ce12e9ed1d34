// Copies and mirror images of a dimension: the geometry carried by the
// vector or reflected at the line, and the source's properties taken by
// each copy that left them out, decided by that copy alone.

#include "v2c_fixture.h"

#include "v2uru_core/o_measure.h"
#include "v2uru_schema/v2uru_nodes_objects.h"
#include "v2uru_schema/v2uru_nodes_actions_measure.h"

#include "d2con_core/o_line.h"
#include "d2con_core/o_point.h"
#include "d2con_core/o_vector.h"
#include "d2con_core/s_create.h"
#include "d2con_core/s_globals.h"
#include "d2con_core/s_world_origin.h"
#include "d2con_schema/d2con_nodes_objects.h"

#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "gdglib/gdg_matrix.h"

namespace {

class V2uru_measure_copies : public V2c_model {
protected:
    void SetUp() override
    {
        V2c_model::SetUp();
        height_ = length(5.0);
        pre_ = length(1.0);
    }
    // A distance of 40 from (0, 0) to (40, 0) with its own text height and pre text.
    V2uru_measure* source()
    {
        auto* m = dynamic_cast<V2uru_measure*>(dbm_create_object(basket(), &n_v2uru_measure));
        Zor_key key;
        V2uru_measure_rec* r = m->access_geo(key);
        r->world = d2con_get_first_world();
        r->control.kind = r->kind = measure_kind::plc1plc2;
        r->p1 = r->p4 = GDGVector(0, 0, 0);
        r->p2 = r->p5 = GDGVector(40, 0, 0);
        r->norm = 40;
        r->h = height_;
        r->pre = pre_;
        m->update_geo(key, false);
        return m;
    }
    Zor_object* shift(double dx, double dy)
    {
        auto* v = dynamic_cast<D2con_vector*>(dbm_create_object(basket(), &n_d2con_vector));
        Zor_key key;
        v->access_geo(key)->matrix = GDGMatrixTranslation(GDGVector(dx, dy, 0));
        v->update_geo(key, false);
        return v;
    }
    // A copy action with its result's properties laid out as the dialog
    // does; `own_h` given as the result's own text height.
    Zor_action* copy_of(Zor_object* m, Zor_object* v, Zor_object* own_h)
    {
        Zor_action* a = dbm_create_pseudo_interactive_action(basket(), &n_v2uru_measure_copymeasur);
        Zor_object* result = a->select_result();
        result->build_par_sequence(nullptr, true);
        if (own_h != nullptr)
            for (Zor_par* p = result->get_master_action(); p != nullptr; p = p->get_next())
                if (p->get_node() == &n_v2uru_measure_h) {
                    EXPECT_TRUE(p->set_object(own_h));
                }
        a->store_object_par(m, &n_v2uru_measure_copymeasur_m);
        a->store_object_par(v, &n_v2uru_measure_copymeasur_v);
        return a;
    }
    static const V2uru_measure_rec* made(Zor_action* a)
    {
        return dynamic_cast<V2uru_measure*>(a->select_result())->record();
    }
    Zor_object* height_ = nullptr;
    Zor_object* pre_ = nullptr;
};

TEST_F(V2uru_measure_copies, ACopyIsMovedByItsVectorAndAMirrorImageReflectedAtItsLine)
{
    V2uru_measure* m = source();
    Zor_action* copy = copy_of(m, shift(0, 50), nullptr);
    zor_boolean ok = true;
    copy->EXECUTE(ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(made(copy)->p1, GDGVector(0, 50, 0));
    EXPECT_EQ(made(copy)->p5, GDGVector(40, 50, 0));
    EXPECT_DOUBLE_EQ(made(copy)->norm, 40);

    Zor_object* origin = d2con_get_world_origin(d2con_get_first_world());
    Zor_object* line = d2con_create_line_pointpoint(d2con_create_point_relative(origin, 0, 100, false),
                                                    d2con_create_point_relative(origin, 10, 100, false), nullptr,
                                                    nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(line, nullptr);
    Zor_action* mirror = dbm_create_pseudo_interactive_action(basket(), &n_v2uru_measure_mirrormeas);
    mirror->store_object_par(m, &n_v2uru_measure_mirrormeas_m);
    mirror->store_object_par(line, &n_v2uru_measure_mirrormeas_mirror);
    ok = true;
    mirror->EXECUTE(ok);
    ASSERT_TRUE(ok);
    EXPECT_NEAR(made(mirror)->p2.x, 40, 1e-9);
    EXPECT_NEAR(made(mirror)->p2.y, 200, 1e-9);

    // A source that is not a dimension makes nothing.
    Zor_action* wrong = dbm_create_pseudo_interactive_action(basket(), &n_v2uru_measure_copymeasur);
    wrong->store_object_par(line, &n_v2uru_measure_copymeasur_m);
    wrong->store_object_par(shift(1, 1), &n_v2uru_measure_copymeasur_v);
    ok = true;
    wrong->EXECUTE(ok);
    EXPECT_FALSE(ok);
}

TEST_F(V2uru_measure_copies, EachCopyTakesTheSourcesPropertiesThatItLeftOutWhateverAnotherCopyLeftOut)
{
    V2uru_measure* m = source();
    Zor_object* v = shift(0, 50);
    Zor_object* own = length(7.0);
    // Laid out one after the other, executed the other way round: neither
    // decides for the other.
    Zor_action* with_own = copy_of(m, v, own);
    Zor_action* without = copy_of(m, v, nullptr);
    for (Zor_action* a : {without, with_own}) {
        zor_boolean ok = true;
        a->EXECUTE(ok);
        ASSERT_TRUE(ok);
    }
    EXPECT_EQ(made(without)->h, height_);
    EXPECT_NE(made(with_own)->h, height_);
    EXPECT_EQ(made(without)->pre, pre_);
    EXPECT_EQ(made(with_own)->pre, pre_);

    // Executed again, a copy takes nothing more: the source's new height stays its own.
    Zor_key key;
    m->access_geo(key)->h = own;
    m->update_geo(key, false);
    without->set_flag(flag_first_exec, false);
    zor_boolean ok = true;
    without->EXECUTE(ok);
    EXPECT_EQ(made(without)->h, height_);

    // Nor does a copy read from a model file.
    Zor_action* loaded = copy_of(m, v, nullptr);
    loaded->select_result()->set_flag(flag_just_loaded, true);
    ok = true;
    loaded->EXECUTE(ok);
    EXPECT_EQ(made(loaded)->h, nullptr);
}

}  // namespace
