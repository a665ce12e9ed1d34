// The layer lists of views follow the layers: setting a layer active shows
// it in every viewport, a hidden layer starts hidden in views made later, a
// deleted layer leaves the views of its model with its sublayers, and a
// viewport takes a layer's objects away when its view stops showing it.

#include "bdi_fixture.h"

#include "basic_core/a_layer.h"
#include "basic_core/basic_classes_base.h"
#include "basic_core/o_user.h"
#include "basic_core/o_view.h"
#include "basic_core/s_view_commands.h"
#include "basic_core/v_view_rec.h"
#include "basic_records/s_vis_spec.h"
#include "basic_records/v_layer_ref.h"

#include "dbm/dbm_models.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "basic_display/x_viewports.h"
#include "dbm/zor_group.h"
#include "frame/g_strategy.h"
#include "frame/zor_viewport_window.h"
#include "basic_schema/basic_nodes_objects.h"
#include "basic_schema/basic_nodes_enums.h"
#include "basic_schema/basic_nodes_actions_group.h"

#include <tuple>
#include <vector>

namespace {

class Layer_views : public Bdi_test {
protected:
    Basic_user* layer(Zor_basket_rec* in, const char* name)
    {
        Zor_object* l = dbm_create_object(in, &n_basic_user);
        EXPECT_TRUE(basic_layer_create_execute(l, name, false));
        l->close(false, true);
        return static_cast<Basic_user*>(l);
    }
    static Basic_view_rec* record_of(Zor_viewport_window* vp) { return basic_shown_view(vp)->record(); }
    static layer_view_entry* entry(Zor_viewport_window* vp, Zor_object* l)
    {
        return basic_layer_ring_find(record_of(vp)->layer_spec, l);
    }
    zor_boolean run_on_layer(zor_node_rec& command, zor_node_rec& par, Zor_object* l, zor_node_rec* mode = nullptr,
                             zor_node_rec* mode_par = nullptr)
    {
        Zor_action* a = dbm_create_pseudo_interactive_action(basket(), &command);
        Basic_layer_ref ref;
        ref.layer = l;
        a->store_value_par(&ref, &par);
        if (mode != nullptr)
            a->store_enum_par(mode, mode_par);
        zor_boolean ok = true;
        a->EXECUTE(ok);
        return ok;
    }
};

TEST_F(Layer_views, ALayerSetActiveIsShownAndPickableInEveryViewport)
{
    Bdi_viewport* a = open();
    Bdi_viewport* b = open();
    Basic_user* l = layer(basket(), "plan");
    l->set_display_flags(false, false);
    for (Zor_viewport_window* vp : {a, b}) {
        ASSERT_NE(entry(vp, l), nullptr);
        EXPECT_EQ(entry(vp, l)->visible, 0);
    }
    // A view made now starts with the layer hidden.
    Zor_object* later = basic_create_view(model_, nullptr);
    const layer_view_entry* hidden = basic_layer_ring_find(basic_as_view(later)->record()->layer_spec, l);
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ(hidden->visible, 0);
    EXPECT_EQ(hidden->selectable, 0);

    ASSERT_TRUE(run_on_layer(n_basic_layer_set_active, n_basic_layer_set_active_lay, l));
    EXPECT_EQ(dbm_get_active_basket(), l->get_user_rec());
    for (Zor_viewport_window* vp : {a, b}) {
        EXPECT_EQ(entry(vp, l)->visible, 1);
        EXPECT_EQ(entry(vp, l)->selectable, 1);
    }
    EXPECT_FALSE(l->content()->hidden_default);
}

TEST_F(Layer_views, TheFlagsOfAnotherModelsUserObjectLeaveAViewAsItIs)
{
    Bdi_viewport* vp = open();
    Zor_object* other = dbm_new_model("other", "", false, false, nullptr, nullptr);
    const int before = [&] {
        int n = 0;
        basic_layer_ring_each(record_of(vp)->layer_spec, [&](layer_view_entry*) { ++n; });
        return n;
    }();
    basic_shown_view(vp)->set_model_flags(other, false, false, true, true, false);
    int after = 0;
    basic_layer_ring_each(record_of(vp)->layer_spec, [&](layer_view_entry*) { ++after; });
    EXPECT_EQ(after, before);
    EXPECT_EQ(basic_layer_ring_find(record_of(vp)->layer_spec, other), nullptr);
    // The view's own model gets its entry changed.
    basic_shown_view(vp)->set_model_flags(model_, false, true, true, false, false);
    EXPECT_EQ(entry(vp, model_)->selectable, 0);
    EXPECT_EQ(entry(vp, model_)->visible, 1);
}

TEST_F(Layer_views, ADeletedLayerLeavesTheViewsOfItsModelWithItsSublayers)
{
    Bdi_viewport* vp = open();
    Basic_user* l = layer(basket(), "outer");
    Basic_user* inner = layer(l->get_user_rec(), "inner");
    Basic_user* kept = layer(basket(), "kept");
    for (Basic_user* u : {l, inner, kept})
        u->add_to_views();
    // A view no viewport shows lists them too.
    Zor_object* unshown = basic_create_view(model_, nullptr);
    ASSERT_NE(basic_layer_ring_find(basic_as_view(unshown)->record()->layer_spec, inner), nullptr);

    ASSERT_TRUE(run_on_layer(n_basic_layer_delete, n_basic_layer_delete_layer, l, &n_basic_delete_enum_delete,
                             &n_basic_layer_delete_mode));
    for (Basic_view_rec* record : {record_of(vp), basic_as_view(unshown)->record()}) {
        EXPECT_EQ(basic_layer_ring_find(record->layer_spec, l), nullptr);
        EXPECT_EQ(basic_layer_ring_find(record->layer_spec, inner), nullptr);
        EXPECT_NE(basic_layer_ring_find(record->layer_spec, kept), nullptr);
        EXPECT_NE(basic_layer_ring_find(record->layer_spec, model_), nullptr);
    }
}

TEST_F(Layer_views, AViewportTakesAHiddenLayersObjectsAwayAndBackWhenShownAgain)
{
    Bdi_viewport* vp = open();
    Basic_user* l = layer(basket(), "plan");
    l->add_to_views();
    gra_set_owner_visible(l, vp);
    Zor_object* dot = dots_.make(l->get_user_rec(), "d1");
    gra_draw_object_first_time(dot, data_);
    gra_assign_viewport(dot, vp, data_);
    ASSERT_TRUE(gra_is_present(dot->graphic_state(), vp));
    l->set_display_flags(true, false);
    EXPECT_FALSE(gra_is_present(dot->graphic_state(), vp));
    EXPECT_FALSE(gra_is_owner_visible(l, vp));
    l->set_display_flags(true, true);
    EXPECT_TRUE(gra_is_present(dot->graphic_state(), vp));
    EXPECT_TRUE(gra_is_owner_visible(l, vp));
}

// A layer a view shows but does not let be picked is drawn in that
// viewport and never picked there; another viewport, showing another view
// of the model, keeps its own bits.
TEST_F(Layer_views, ALayerShownButNotSelectableInOneViewportIsPickedOnlyInTheOther)
{
    Bdi_viewport* a = open();
    Bdi_viewport* b = open();
    Basic_user* l = layer(basket(), "plan");
    l->add_to_views();
    Zor_object* top = created_dot("top");
    Zor_object* inner = dots_.make(l->get_user_rec(), "inner");
    gra_draw_object_first_time(inner, data_);
    for (Zor_viewport_window* vp : {a, b}) {
        gra_set_owner_visible(l, vp);
        gra_assign_viewport(inner, vp, data_);
    }
    basic_shown_view(a)->set_layer_flags(l, false, true, true, true, false);
    EXPECT_FALSE(basic_is_owner_selectable(l, a));
    EXPECT_TRUE(basic_is_owner_selectable(l, b));
    EXPECT_TRUE(basic_is_owner_selectable(model_, a));
    auto picked = [&](Zor_viewport_window* vp) {
        zor_pick_coord at;
        at.pick_vpc.viewport = vp;
        Zor_group_rec result;
        gra_pick_in_rectangle(dots_.type, nullptr, at, at, &result, nullptr, data_);
        std::vector<Zor_object*> objects;
        for (int i = 0; i < result.count(); ++i)
            objects.push_back(result.at(i));
        return objects;
    };
    bas_dot_inside() = {{"top", true}, {"inner", true}};
    // Still drawn in a, but only the model's own object is picked there.
    EXPECT_TRUE(gra_is_present(inner->graphic_state(), a));
    EXPECT_EQ(picked(a), (std::vector<Zor_object*>{top}));
    EXPECT_EQ(picked(b), (std::vector<Zor_object*>{inner, top}));
    // Selectable again: picked in a too.
    basic_shown_view(a)->set_layer_flags(l, true, true, true, true, false);
    EXPECT_EQ(picked(a), (std::vector<Zor_object*>{inner, top}));
    // The whole application of the view agrees with the ring.
    basic_shown_view(b)->set_layer_flags(l, false, true, true, true, false);
    basic_clear_layer_bits_of_viewport(b);
    EXPECT_FALSE(basic_is_owner_selectable(model_, b));
    basic_apply_layer_spec_to_viewport(b);
    EXPECT_TRUE(basic_is_owner_selectable(model_, b));
    EXPECT_FALSE(basic_is_owner_selectable(l, b));
    bas_dot_inside().clear();
}

// An added file's layers take the flags its views on screen gave them: the
// first viewport's view from the file's first view, the second's from the
// second; a layer no file view lists starts at its default flags.
TEST_F(Layer_views, TheLayersOfAnAddedFileTakeTheFlagsItsViewsGaveThem)
{
    Bdi_viewport* a = open();
    Bdi_viewport* b = open();
    // The layers as a read makes them: no command adds them to views.
    auto read_layer = [](Zor_basket_rec* in, const char* name) {
        Zor_object* l = dbm_create_object(in, &n_basic_user);
        l->get_user_rec()->pick_through = true;
        l->set_name(name, true);
        l->close(false, true);
        return static_cast<Basic_user*>(l);
    };
    Basic_user* added = read_layer(basket(), "added");
    Basic_user* p = read_layer(added->get_user_rec(), "p");
    Basic_user* q = read_layer(added->get_user_rec(), "q");
    Basic_user* r = read_layer(added->get_user_rec(), "r");
    r->content()->hidden_default = true;
    // The file's two views, as the read leaves them in the layer.
    auto file_view = [&](std::initializer_list<std::tuple<Zor_object*, uint8_t, uint8_t>> entries) {
        Basic_view* v = basic_as_view(dbm_create_object(added->get_user_rec(), &n_basic_view));
        basic_layer_ring_free(&v->record()->layer_spec);
        for (const auto& [l, s, vis] : entries)
            basic_layer_ring_append(&v->record()->layer_spec, l, s, vis);
        return static_cast<Zor_object*>(v);
    };
    const std::vector<Zor_object*> file_views{file_view({{p, 0, 0}, {q, 0, 1}}), file_view({{p, 1, 1}})};
    added->add_to_views();
    basic_copy_layer_flags_to_views(added, file_views);
    struct Case {
        Zor_viewport_window* vp;
        Zor_object* layer;
        uint8_t selectable, visible;
    };
    const Case cases[] = {
        {a, p, 0, 0}, {a, q, 0, 1}, {b, p, 1, 1},
        {b, q, 1, 1},                // listed by the first file view only
        {a, r, 0, 0}, {b, r, 0, 0},  // listed by none: hidden by default
        {a, added, 1, 1},
    };
    for (const Case& c : cases) {
        const layer_view_entry* e = entry(c.vp, c.layer);
        ASSERT_NE(e, nullptr) << c.layer->get_name();
        EXPECT_EQ(e->selectable, c.selectable) << c.layer->get_name() << " in " << c.vp->get_vp_number();
        EXPECT_EQ(e->visible, c.visible) << c.layer->get_name() << " in " << c.vp->get_vp_number();
    }
}

// A view saved under a name and shown later shows an added model's layers:
// they join it while no viewport shows it; an unnamed one is left alone.
TEST_F(Layer_views, AnAddedModelsLayersJoinTheNamedViewsNoViewportShows)
{
    Basic_view* named = basic_as_view(basic_create_view(model_, nullptr));
    named->set_name("plan");
    Basic_view* unnamed = basic_as_view(basic_create_view(model_, nullptr));
    Zor_object* added = dbm_create_object(basket(), &n_basic_user);
    added->get_user_rec()->pick_through = true;
    added->close(false, true);
    Zor_object* hidden = dbm_create_object(added->get_user_rec(), &n_basic_user);
    hidden->get_user_rec()->pick_through = true;
    static_cast<Basic_user*>(hidden)->content()->hidden_default = true;
    hidden->close(false, true);
    basic_layer_join_named_views(added);
    const layer_view_entry* a = basic_layer_ring_find(named->record()->layer_spec, added);
    const layer_view_entry* h = basic_layer_ring_find(named->record()->layer_spec, hidden);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(a->visible, 1);
    EXPECT_EQ(a->selectable, 1);
    EXPECT_EQ(h->visible, 0);
    EXPECT_EQ(h->selectable, 0);
    EXPECT_EQ(basic_layer_ring_find(unnamed->record()->layer_spec, added), nullptr);
}

TEST_F(Layer_views, TheViewsAnAddedFileBringsAreNamedAfterTheLayerOrGo)
{
    Basic_user* l = layer(basket(), "part");
    // As the read leaves them: views of the model, the layer their own entry.
    auto view = [&](const char* name) {
        Zor_object* v = dbm_create_object(l->get_user_rec(), &n_basic_view);
        Basic_view_rec* r = basic_as_view(v)->record();
        r->model = model_;
        basic_layer_ring_append(&r->layer_spec, l, 1, 1);
        if (name != nullptr)
            v->set_name(name);
        v->close(false, true);
        return v;
    };
    Zor_object* plan = view("plan");
    Zor_object* key = view("view_f7");
    Zor_object* other_key = view("view_f4");
    Zor_object* unnamed = view(nullptr);
    Zor_object* on_screen = view("front");
    basic_layer_adopt_read_views(l, {on_screen});
    EXPECT_STREQ(plan->get_name(), "plan_part");
    EXPECT_FALSE(plan->deleted_on());
    EXPECT_TRUE(key->deleted_on());
    EXPECT_STREQ(other_key->get_name(), "view_f4_part");
    EXPECT_TRUE(unnamed->deleted_on());
    // The one that was on screen hands its flags on and goes, unnamed.
    EXPECT_TRUE(on_screen->deleted_on());
    EXPECT_FALSE(on_screen->get_flag(flag_name));
    EXPECT_TRUE(bdi_reported().empty()) << ::testing::PrintToString(bdi_reported());
}

TEST_F(Layer_views, ATypeTheViewListsAsHiddenLeavesTheViewportAndComesBackWithItsMethod)
{
    Bdi_viewport* vp = open();
    Zor_object* dot = created_dot("d1");
    ASSERT_TRUE(gra_is_present(dot->graphic_state(), vp));
    Basic_view* view = basic_shown_view(vp);
    auto list_as = [&](zor_node_rec* method) {
        objval_access_rec access;
        Basic_view_rec* record = view->get_info(access);
        if (obj_view_entry* e = basic_vis_spec_find(record->vis_meth_spec, dots_.type))
            e->vis_method = method;
        else
            basic_vis_spec_append(&record->vis_meth_spec, dots_.type, method);
        view->update_info(access, false);
    };
    list_as(nullptr);
    EXPECT_FALSE(gra_is_type_visible(dots_.type, vp));
    EXPECT_FALSE(gra_is_present(dot->graphic_state(), vp));
    list_as(dots_.method);
    EXPECT_TRUE(gra_is_type_visible(dots_.type, vp));
    EXPECT_EQ(basic_vis_method_node(dots_.type, vp->get_vp_number()), dots_.method);
    EXPECT_TRUE(gra_is_present(dot->graphic_state(), vp));
}

TEST_F(Layer_views, AViewsVisMethodsAreReplacedRemovedAndSetAndGoFromEveryView)
{
    Bdi_viewport* vp = open();
    Basic_view* view = basic_shown_view(vp);
    Basic_view* other = basic_as_view(basic_create_view(model_, nullptr));
    const obj_view_entry* first = view->record()->vis_meth_spec;
    ASSERT_NE(first, nullptr);
    zor_node_rec* type = first->type;
    zor_node_rec* method = first->vis_method;
    ASSERT_NE(method, nullptr);
    // A method other than the listed one: to the view it is just a node.
    view->replace_vis_method(method, dots_.method);
    EXPECT_EQ(basic_vis_spec_find(view->record()->vis_meth_spec, type)->vis_method, dots_.method);
    view->remove_vis_spec(type);
    EXPECT_EQ(basic_vis_spec_find(view->record()->vis_meth_spec, type), nullptr);
    view->set_vis_spec(type, method);
    ASSERT_NE(basic_vis_spec_find(view->record()->vis_meth_spec, type), nullptr);
    EXPECT_EQ(basic_vis_spec_find(view->record()->vis_meth_spec, type)->vis_method, method);
    // A type without a method for the view's viewport type is not listed.
    view->set_vis_spec(dots_.type, dots_.method);
    EXPECT_EQ(basic_vis_spec_find(view->record()->vis_meth_spec, dots_.type), nullptr);
    basic_remove_vis_method_from_views(method);
    for (Basic_view* v : {view, other})
        for (const obj_view_entry* e = v->record()->vis_meth_spec; e != nullptr; e = e->next)
            EXPECT_NE(e->vis_method, method);
}

}  // namespace
