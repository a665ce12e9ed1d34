// The drawing order a viewport keeps (its layers found from the baskets'
// lists of objects holding a basket, the order itself kept between
// drawings) against the order a fresh walk of every object of the model
// gives, after each change that could leave the kept one stale: layers
// made inside the model and inside a layer, hidden and shown, deleted and
// brought back, a layer's creation taken back, a model read from its file.

#include <gtest/gtest.h>

#include "../core/clip_model_fixture.h"
#include "../core/obj_fixture.h"
#include "d2_offscreen_viewport.h"

#include "d2con_connect/d2con_connect.h"
#include "d2con_display/d2con_display.h"
#include "d2con_display/o_d2_viewport.h"
#include "d2con_display/s_display_list.h"
#include "d2con_display/s_order.h"
#include "d2con_display/s_viewport_plot.h"

#include "basic_core/o_view.h"
#include "basic_core/s_display.h"
#include "basic_display/basic_display.h"
#include "basic_display/s_view_links.h"
#include "basic_schema/basic_nodes_objects.h"
#include "d2con_core/s_create.h"
#include "d2con_core/s_globals.h"
#include "d2con_core/s_world_origin.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_actions_plane.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "frame/g_strategy.h"
#include "gdglib/gdg_records.h"
#include "grs/grs_drivers.h"
#include "runtime/fut.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// Every object of the model and of the layers the viewport shows, walked
// object by object (each asked whether it is a layer), the drawable ones
// in the order the viewport draws them.
std::vector<D2con_draw_item> walked_order(Zor_basket_rec* model, D2con_d2_viewport* vp)
{
    std::vector<Zor_basket_rec*> all{model}, shown{model};
    for (std::size_t next = 0; next < all.size(); ++next)
        for (Zor_object* o = all[next]->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
            if (o->is_layer() && !o->deleted_on() && o->get_user_rec() != nullptr) {
                all.push_back(o->get_user_rec());
                if (gra_is_owner_visible(o, vp))
                    shown.push_back(o->get_user_rec());
            }
    const int number = basic_display().viewport_number(vp);
    std::vector<Zor_object*> objects;
    for (Zor_basket_rec* b : shown)
        for (Zor_object* o = b->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
            if (basic_vis_method(o->get_main_type(), number) != nullptr && d2con_order_candidate(o, vp))
                objects.push_back(o);
    return d2con_drawing_order(objects, (vp->output().flags & d2con_out_descending) != 0);
}

std::vector<Zor_object*> objects_of(const std::vector<D2con_draw_item>& order)
{
    std::vector<Zor_object*> out;
    for (const D2con_draw_item& i : order)
        out.push_back(i.object);
    return out;
}

class LayerOrder : public ::testing::Test {
protected:
    void SetUp() override
    {
        fut_batch = true;
        obj_register();
        grs_register_drivers();
        basic_display_install();
        d2con_connect_install();
        model_ = dbm_get_active_basket();
        // What earlier tests of the process made stays out.
        for (Zor_object* o = model_->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
            o->set_deleted();
        screen_ = viewport_over(model_);
        paper_ = viewport_over(model_);
        ASSERT_NE(screen_, nullptr);
        ASSERT_NE(paper_, nullptr);
        paper_->output().flags = static_cast<uint16_t>(paper_->output().flags | d2con_out_descending);
    }
    void TearDown() override { dbm_set_active_basket(model_); }

    static std::unique_ptr<D2_offscreen_viewport> viewport_over(Zor_basket_rec* model)
    {
        auto* view = dynamic_cast<Basic_view*>(dbm_create_object(model, &n_basic_view));
        if (view == nullptr)
            return nullptr;
        basic_view_link_make(view).user = model->get_owner();
        auto vp = std::make_unique<D2_offscreen_viewport>(view, 400, 300, 4);
        basic_apply_default_vis_methods(vp.get());
        return vp;
    }

    // Lines, a circle on a level of its own and a plane of it, made in the
    // basket: the order sorts levels and areas, so a stale one shows.
    void figures_in(Zor_basket_rec* basket, double at)
    {
        Zor_basket_rec* before = dbm_set_active_basket(basket);
        Zor_object* origin = d2con_get_world_origin(d2con_get_first_world());
        for (int i = 0; i < 3; ++i) {
            Zor_object* l = d2con_create_line_pointpoint(d2con_create_point_relative(origin, at + i, 1, false),
                                                         d2con_create_point_relative(origin, at + i, 9, false),
                                                         nullptr, nullptr, nullptr, nullptr, nullptr);
            ASSERT_NE(l, nullptr);
            ASSERT_EQ(l->get_basket(), basket);
        }
        GDGArc arc;
        arc.set(GDGVector(at + 5, 5, 0), 2, 0, 0, 6.283185307179586);
        Zor_object* level = d23bs_create_number_object(&n_d23bs_length, nullptr, 0, at / 10 + 1, false, true);
        Zor_object* circle = d2con_create_circle_of_arc(arc, d2con_get_first_world(), level, nullptr, nullptr);
        ASSERT_NE(circle, nullptr);
        Zor_object* angle = d23bs_create_number_object(&n_d23bs_angle, nullptr, 0, 0.5, false, true);
        Zor_action* action = d2con_create_action_with_branches(
            &n_d2con_plane_circle, {{&n_d2con_plane_circle_d, obj_length(0.5)}, {&n_d2con_plane_circle_a, angle}},
            {{&n_d2con_plane_circle_el, {&n_d2con_plane_circle_el_c, circle}}});
        ASSERT_NE(action, nullptr);
        ASSERT_NE(d2con_execute_and_get_result(action, false, false), nullptr);
        dbm_set_active_basket(before);
    }

    Zor_object* layer_in(Zor_basket_rec* basket, const char* name, double at)
    {
        Zor_object* layer = dbm_create_object(basket, &n_basic_user);
        EXPECT_NE(layer, nullptr);
        if (layer == nullptr)
            return nullptr;
        layer->get_user_rec()->pick_through = true;
        layer->set_name(name);
        layer->close(true, true);
        EXPECT_TRUE(layer->is_layer());
        show(layer, true);
        figures_in(layer->get_user_rec(), at);
        return layer;
    }

    // The order of a viewport (kept from the drawing before when it holds)
    // and its base order against the fresh walk's; asked again unchanged,
    // the kept one answers.
    static void expect_fresh(D2con_d2_viewport* vp, Zor_basket_rec* model, const std::string& when)
    {
        const bool descending = (vp->output().flags & d2con_out_descending) != 0;
        SCOPED_TRACE(when + (descending ? ", descending" : ", ascending"));
        const std::vector<D2con_draw_item> walked = walked_order(model, vp);
        EXPECT_EQ(objects_of(vp->display_list().drawing_order(vp, model)), objects_of(walked));
        EXPECT_EQ(objects_of(vp->display_list().marked_base_order(vp, model, nullptr)),
                  objects_of(d2con_base_drawing_order(objects_of(walked), descending)));
        vp->display_list().drawing_order(vp, model);
        EXPECT_TRUE(vp->display_list().last_order_kept()) << "nothing changed since";
    }
    // Both viewports: the screen's order and the plotters' descending one.
    void expect_fresh(const std::string& when)
    {
        for (D2con_d2_viewport* vp : {screen_.get(), paper_.get()})
            expect_fresh(vp, model_, when);
    }
    void show(Zor_object* layer, bool shown)
    {
        for (D2con_d2_viewport* vp : {screen_.get(), paper_.get()})
            shown ? gra_set_owner_visible(layer, vp) : gra_set_owner_not_visible(layer, vp);
    }
    std::size_t drawn() { return walked_order(model_, screen_.get()).size(); }

    Zor_basket_rec* model_ = nullptr;
    std::unique_ptr<D2_offscreen_viewport> screen_, paper_;
};

}  // namespace

// A layer made, one made inside it, one hidden and shown again, deleted and
// brought back, a sublayer's creation taken back: after each the viewport's
// orders are the walk's, also with the order kept from the step before.
TEST_F(LayerOrder, TheKeptOrderIsTheWalksAfterEveryChangeOfTheLayers)
{
    figures_in(model_, 0);
    expect_fresh("the model alone");
    const std::size_t alone = drawn();

    Zor_object* first = layer_in(model_, "first", 20);
    ASSERT_NE(first, nullptr);
    EXPECT_GT(drawn(), alone) << "the layer's figures are drawn";
    expect_fresh("a layer made");

    figures_in(model_, 40);  // model objects after the layer
    Zor_object* inner = layer_in(first->get_user_rec(), "inner", 60);
    ASSERT_NE(inner, nullptr);
    expect_fresh("a layer in a layer");
    Zor_object* second = layer_in(model_, "second", 80);
    ASSERT_NE(second, nullptr);
    expect_fresh("a second layer");

    const std::size_t all = drawn();
    show(first, false);
    EXPECT_LT(drawn(), all) << "a hidden layer's figures are not drawn";
    expect_fresh("the first layer hidden");
    show(first, true);
    expect_fresh("shown again");
    show(inner, false);
    expect_fresh("the inner layer hidden");
    show(inner, true);
    expect_fresh("the inner layer shown again");

    second->set_deleted();
    expect_fresh("the second layer deleted");
    second->set_undeleted();
    expect_fresh("its deletion undone");

    // Taking back a layer's creation: the layer leaves its basket for good
    // with what it holds.
    Zor_object* taken = layer_in(first->get_user_rec(), "taken", 100);
    ASSERT_NE(taken, nullptr);
    expect_fresh("a second sublayer made");
    Zor_basket_rec* content = taken->get_user_rec();
    std::vector<Zor_object*> inside;
    for (Zor_object* o = content->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
        inside.push_back(o);
    for (Zor_object* o : inside)
        o->set_deleted();
    taken->set_deleted();
    dbm_free_object(taken, 1);
    EXPECT_EQ(drawn(), all) << "the sublayer's figures are gone with it";
    expect_fresh("the sublayer's creation taken back");
}

// A model with layers read from its file: the order of a viewport over the
// read model is its walk's, before and after one of its layers is hidden.
TEST_F(LayerOrder, AReadModelsOrderIsItsWalks)
{
    figures_in(model_, 0);
    Zor_object* first = layer_in(model_, "first", 20);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(layer_in(first->get_user_rec(), "inner", 40), nullptr);
    figures_in(model_, 60);
    ASSERT_NE(layer_in(model_, "second", 80), nullptr);
    auto figures = [](const std::vector<D2con_draw_item>& order) {
        return std::count_if(order.begin(), order.end(), [](const D2con_draw_item& i) {
            return i.object->is_of_type(&n_d2con_line) || i.object->is_of_type(&n_d2con_circle) ||
                   i.object->is_of_type(&n_d2con_plane);
        });
    };
    const auto saved = figures(walked_order(model_, screen_.get()));
    ASSERT_EQ(saved, 5 * 5) << "five groups of three lines, a circle and its plane";

    Zor_basket_rec* read = clip_saved_and_read(model_);
    ASSERT_NE(read, nullptr);
    dbm_set_active_basket(read);
    std::unique_ptr<D2_offscreen_viewport> vp = viewport_over(read);
    ASSERT_NE(vp, nullptr);
    std::vector<Zor_object*> layers;
    for (std::size_t next = 0, seen = 0; next <= seen; ++next) {
        Zor_basket_rec* b = next == 0 ? read : layers[next - 1]->get_user_rec();
        for (Zor_object* o = b->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
            if (o->is_layer() && o->get_user_rec() != nullptr) {
                gra_set_owner_visible(o, vp.get());
                layers.push_back(o);
            }
        seen = layers.size();
    }
    ASSERT_EQ(layers.size(), 3u) << "the layers are read back";
    EXPECT_EQ(figures(walked_order(read, vp.get())), saved) << "every figure is read back and drawn";
    expect_fresh(vp.get(), read, "the model read");
    gra_set_owner_not_visible(layers.front(), vp.get());
    expect_fresh(vp.get(), read, "a read layer hidden");
}
