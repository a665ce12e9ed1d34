// A viewport made for a view (of its own, by a split or between two picked
// points) shows the layers the view's model has now; the applications hear of a view
// shown by a split, between two picked points or by a confirmed view dialog.

#include "bdi_fixture.h"

#include "basic_core/a_layer.h"
#include "basic_core/o_user.h"
#include "basic_core/o_view.h"
#include "basic_core/s_view_commands.h"
#include "basic_core/v_view_rec.h"

#include "s_popups.h"

#include "dbm/dbm_models.h"
#include "dbm/zor_application.h"
#include "dbm/zor_basket.h"
#include "frame/zor_shell_window.h"
#include "frame/zor_viewport_window.h"
#include "basic_schema/basic_nodes_objects.h"
#include "basic_schema/basic_nodes_viewports.h"

#include <functional>
#include <memory>
#include <vector>

namespace {

// An application that keeps the views it was told of; it answers, which
// must not keep the others from hearing.
class Visualisation_listener : public Zor_application {
public:
    using Zor_application::Zor_application;
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override
    {
        if (node != basic_visualisation_request())
            return false;
        told.push_back(static_cast<Zor_object*>(data));
        return true;
    }
    std::vector<Zor_object*> told;
};

class View_notify : public Bdi_test {
protected:
    void TearDown() override
    {
        dbm_unregister_application(&first_);
        dbm_unregister_application(&second_);
        Bdi_test::TearDown();
    }
    Basic_user* layer(const char* name)
    {
        Zor_object* l = dbm_create_object(basket(), &n_basic_user);
        EXPECT_TRUE(basic_layer_create_execute(l, name, false));
        l->close(false, true);
        return static_cast<Basic_user*>(l);
    }
    // A view whose list is behind its model: the layer made after it is
    // missing, and the model's own entry is hidden.
    Zor_object* stale_view(Basic_user* missing)
    {
        Zor_object* view = basic_create_view(model_, nullptr);
        Basic_view_rec* record = basic_as_view(view)->record();
        basic_layer_ring_remove(&record->layer_spec, missing);
        layer_view_entry* own = basic_layer_ring_find(record->layer_spec, model_);
        EXPECT_NE(own, nullptr);
        if (own != nullptr)
            own->visible = 0;
        EXPECT_EQ(basic_layer_ring_find(record->layer_spec, missing), nullptr);
        return view;
    }

    zor_node_rec root_{};
    Visualisation_listener first_{&root_, nullptr, "first listener", "V1"};
    Visualisation_listener second_{&root_, nullptr, "second listener", "V1"};
};

TEST_F(View_notify, ANewViewportListsTheModelsLayersNowAndOneMadeByASplitOrBetweenPointsTellsTheApplications)
{
    Zor_shell_window parent(nullptr, "work", false, 0, false, 0, false, 800, false, 600);
    Basic_x_2d_viewport old(&parent, "old", true, &n_basic_x_2d_viewport, false, 20, false, 30, false, 200, false,
                            160);
    old.set_shown_object(basic_as_view(basic_create_view(model_, nullptr)));
    Basic_user* plan = layer("plan");
    struct Case {
        const char* what;
        bool tells;
        std::function<zor_boolean(Zor_object*, Zor_viewport_window**)> make;
    } cases[] = {
        {"a viewport of its own", false,
         [&](Zor_object* v, Zor_viewport_window** out) {
             return basic_create_viewport(v, &parent, false, {}, {}, {}, {}, out, false);
         }},
        {"vertical split", true,
         [&](Zor_object* v, Zor_viewport_window** out) { return basic_split_viewport_vertical(100, v, &old, out); }},
        {"horizontal split", true,
         [&](Zor_object* v, Zor_viewport_window** out) { return basic_split_viewport_horizontal(60, v, &old, out); }},
        {"between two points", true,
         [&](Zor_object* v, Zor_viewport_window** out) {
             return basic_create_viewport_between(5, 5, &old, 80, 70, &old, v, out);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        first_.told.clear();
        second_.told.clear();
        Zor_object* view = stale_view(plan);
        Zor_viewport_window* made = nullptr;
        ASSERT_TRUE(c.make(view, &made));
        std::unique_ptr<Zor_viewport_window> owned(made);
        const Basic_view_rec* record = basic_as_view(view)->record();
        const layer_view_entry* back = basic_layer_ring_find(record->layer_spec, plan);
        ASSERT_NE(back, nullptr) << "the layer made after the view is listed";
        const layer_view_entry* own = basic_layer_ring_find(record->layer_spec, model_);
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(own->visible, 0) << "a listed layer keeps its flags";
        const std::vector<Zor_object*> expected = c.tells ? std::vector<Zor_object*>{view} : std::vector<Zor_object*>{};
        EXPECT_EQ(first_.told, expected);
        EXPECT_EQ(second_.told, expected);
    }
}

} // namespace

namespace {

TEST_F(View_notify, AConfirmedViewDialogTellsTheApplicationsOfTheViewTheViewportShowsThen)
{
    Bdi_viewport* vp = open();
    Basic_view* view = basic_shown_view(vp);
    ASSERT_NE(view, nullptr);
    // A record of the same model: the view's own record changes.
    Basic_view_rec chosen;
    chosen.COPY(view->record(), 0);
    basic_view_dialog_confirmed(view, chosen);
    EXPECT_EQ(basic_shown_view(vp), view);
    EXPECT_EQ(first_.told, std::vector<Zor_object*>{view});
    EXPECT_EQ(second_.told, std::vector<Zor_object*>{view});
    // One of another model: the viewport shows a new view of that model,
    // and that view is told.
    first_.told.clear();
    second_.told.clear();
    Zor_object* other = dbm_new_model("other", "", false, false, nullptr, nullptr);
    chosen.model = other;
    basic_layer_ring_free(&chosen.layer_spec);
    chosen.layer_spec = basic_layer_ring_build(other);
    basic_view_dialog_confirmed(view, chosen);
    Basic_view* now = basic_shown_view(vp);
    ASSERT_NE(now, nullptr);
    EXPECT_NE(now, view);
    EXPECT_EQ(now->get_basket(), other->get_user_rec());
    EXPECT_EQ(first_.told, std::vector<Zor_object*>{now});
    EXPECT_EQ(second_.told, std::vector<Zor_object*>{now});
}

} // namespace
