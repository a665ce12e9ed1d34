// The object types of the module: groups drawn and picked through their
// members, user objects with their contents, properties and state changes,
// views and scalars with their keyed object values.

#include "bas_display.h"
#include "bas_fixture.h"

#include "basic_core/o_group.h"
#include "basic_core/o_scalar.h"
#include "basic_core/o_user.h"
#include "basic_core/o_view.h"
#include "basic_core/v_view_rec.h"
#include "basic_schema/basic_nodes_objects.h"
#include "basic_schema/basic_nodes_enums.h"
#include "basic_schema/basic_nodes_actions_group.h"
#include "basic_schema/basic_nodes_viewports.h"

#include "dbm/dbm_models.h"
#include "dbm/zor_application.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_par.h"
#include "runtime/mes_print.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

// Puts groups, user objects, views and scalars into a new model and checks how they draw, measure
// distance, answer requests and react to state changes. The members are test dots that log each
// call made on them, and the display logs what it is told, so most tests compare these logs to see
// both what was reached and in which order. Distances and inside answers are set per dot name
// before the call.
class Basic_objects : public ::testing::Test {
protected:
    void SetUp() override
    {
        bas_register();
        model_ = dbm_new_model("m", "", false, false, nullptr, nullptr);
        ASSERT_NE(model_, nullptr);
        dbm_set_active_basket(basket());
        // The log is shared by all tests, so lines left by an earlier one have to go first.
        bas_dot_log().clear();
        // Groups and user objects are drawn with their own methods in viewport 0.
        Bas_dots::show_type(&n_basic_group, &n_basic_group_full, 0);
        Bas_dots::show_type(&n_basic_user, &n_basic_user_full, 0);
    }
    Zor_basket_rec* basket() const { return model_->get_user_rec(); }

    // Fills the list directly and closes the group afterwards. No members are needed; several
    // tests use an empty group.
    Basic_group* group_of(std::initializer_list<Zor_object*> members)
    {
        auto* g = static_cast<Basic_group*>(dbm_create_object(basket(), &n_basic_group));
        for (Zor_object* m : members)
            g->list()->store_object(m);
        g->close(false, true);
        return g;
    }
    // A dot on the screen of viewport 0.
    Zor_object* shown_dot(Zor_basket_rec* in, const char* name)
    {
        Zor_object* d = dots_.make(in, name);
        on_screen(d);
        return d;
    }
    // An object counts as on the screen once it is present, visible and shown unmarked in viewport
    // 0. Leaving this out is how a test makes a hidden member.
    static void on_screen(Zor_object* o)
    {
        basic_set_present(o, 0, true);
        basic_set_visible(o, 0, true);
        basic_set_shown_not_marked(o);
    }
    // The pick_through flag makes the user object a layer and is set before it is closed. Tests
    // that need a plain user object create one without it.
    Basic_user* layer(const char* name)
    {
        auto* l = static_cast<Basic_user*>(dbm_create_object(basket(), &n_basic_user));
        l->content()->pick_through = true;
        l->set_name(name, false);
        l->close(false, true);
        return l;
    }

    Bas_display display_;
    Bas_dots dots_;
    Zor_object* model_ = nullptr;
    void* no_reason_ = nullptr;
    // Callers get a valid address whose contents are null, not a null pointer.
    void** data_ = &no_reason_;
};

using Log = std::vector<std::string>;

}  // namespace

TEST_F(Basic_objects, AGroupDrawsItsMembersThatItsViewportShowsDirectly)
{
    Zor_object* a = shown_dot(basket(), "a");
    Zor_object* gone = shown_dot(basket(), "gone");
    // Deleted after it was put on the screen, so its deletion is the only thing that can keep it
    // from being drawn.
    gone->set_deleted();
    Basic_group* g = group_of({a, gone});
    basic_draw_direct(g, false, true, bas_viewport(0), data_);
    // The two marks after the name follow the two flags of the call: h for highlight, e for erase,
    // a dash when off. Here (false, true) gives "-e".
    EXPECT_EQ(bas_dot_log(), (Log{"draw a -e"}));
    // Viewport 2 does not show the dots' type.
    bas_dot_log().clear();
    // Only groups get a method in viewport 2. The group itself is drawn there, but its dots are
    // not.
    Bas_dots::show_type(&n_basic_group, &n_basic_group_full, 2);
    basic_draw_direct(g, false, false, bas_viewport(2), data_);
    EXPECT_TRUE(bas_dot_log().empty());
}

TEST_F(Basic_objects, TakingAGroupsHighlightOffDrawsItsMembersPlainAgain)
{
    Basic_group* g = group_of({shown_dot(basket(), "a"), shown_dot(basket(), "b")});
    auto* full = static_cast<Zor_vis_method*>(dbm_node_instance(&n_basic_group_full));
    // With true the highlight is taken off in two full passes: all members are erased in
    // highlight, then all are drawn plain. Erasing b can therefore not wipe out an a that was
    // already redrawn.
    full->HIGHLIGHT_DIRECT(g, true, bas_viewport(0), data_);
    // A colour viewport highlights by drawing in the highlight colour.
    EXPECT_EQ(bas_dot_log(), (Log{"draw a he", "draw b he", "draw a --", "draw b --"}));
    EXPECT_EQ(display_.log, (Log{"colour erase"}));
    bas_dot_log().clear();
    // In a mono viewport the members' own highlight routines are called instead, and nothing is
    // drawn by the group.
    display_.mono = true;
    full->HIGHLIGHT_DIRECT(g, false, bas_viewport(0), data_);
    EXPECT_EQ(bas_dot_log(), (Log{"highlight a -", "highlight b -"}));
}

TEST_F(Basic_objects, AGroupIsAsNearAsItsNearestMemberOnTheScreen)
{
    Zor_object* near = shown_dot(basket(), "near");
    Zor_object* far = shown_dot(basket(), "far");
    Zor_object* hidden = dots_.make(basket(), "hidden");  // not present in the viewport
    // The hidden dot is the nearest at 0.5 but must be passed over. far stands first in the list,
    // so 2.0 can only come from comparing the members.
    bas_dot_distance() = {{"near", 2.0}, {"far", 5.0}, {"hidden", 0.5}};
    EXPECT_EQ(basic_distance(group_of({far, near, hidden}), bas_pick(0), 1e299, data_), 2.0);
    // An empty group answers 1e308, more than the 1e299 passed in, so it cannot count as near.
    EXPECT_EQ(basic_distance(group_of({}), bas_pick(0), 1e299, data_), 1e308);
}

TEST_F(Basic_objects, AGroupIsInARectangleOnlyWhenEveryTestedMemberIs)
{
    Zor_object* in1 = shown_dot(basket(), "in1");
    Zor_object* out = shown_dot(basket(), "out");
    Zor_object* in2 = shown_dot(basket(), "in2");
    bas_dot_inside() = {{"in1", true}, {"out", false}, {"in2", true}};
    const zor_pick_coord c1 = bas_pick(0), c2 = bas_pick(0);
    EXPECT_TRUE(basic_is_in_rectangle(group_of({in1, in2}), c1, c2, data_));
    // The first test of the two inner dots was logged as well, so the log is emptied before the
    // order is checked.
    bas_dot_log().clear();
    EXPECT_FALSE(basic_is_in_rectangle(group_of({in1, out, in2}), c1, c2, data_));
    EXPECT_EQ(bas_dot_log(), (Log{"inside in1", "inside out"}));  // the first member outside decides
    // With no member to test the answer is false, although no member lies outside.
    EXPECT_FALSE(basic_is_in_rectangle(group_of({}), c1, c2, data_));
}

TEST_F(Basic_objects, GroupsAndLayersLeaveTheirOwnersRectangleTestButNotItsDistance)
{
    Basic_group* g = group_of({});
    // Without pick_through, so it is the plain counterpart to the layer in the rows below.
    Basic_user* plain = static_cast<Basic_user*>(dbm_create_object(basket(), &n_basic_user));
    Basic_user* l = layer("l");
    // handled is the return value and flag_after the answer left in the flag. For the rectangle
    // request groups and layers clear the flag, while a plain user object handles the request and
    // leaves it set. No object here handles the distance request.
    const struct {
        Zor_object* object;
        zor_node_rec* request;
        bool handled;
        bool flag_after;
    } cases[] = {
        {g, &n_basic_basic_multi_purpos_user_in_rectangle, true, false},
        {g, &n_basic_basic_multi_purpos_user_distance, false, true},
        {l, &n_basic_basic_multi_purpos_user_in_rectangle, true, false},
        {plain, &n_basic_basic_multi_purpos_user_in_rectangle, true, true},
        {plain, &n_basic_basic_multi_purpos_user_distance, false, true},
    };
    for (const auto& c : cases) {
        // Starts as true, so a handler that clears it can be told from one that leaves it alone.
        zor_boolean flag = true;
        EXPECT_EQ(c.object->handle_node_event(c.request, &flag), c.handled) << dbm_node_name(c.request);
        EXPECT_EQ(flag, c.flag_after) << dbm_node_name(c.request);
    }
    // This object was never closed and is freed by hand.
    dbm_free_object(plain, 0);
}

TEST_F(Basic_objects, ObjectsAnswerOnlyTheirOwnObjectValue)
{
    Basic_group* g = group_of({});
    auto* s = static_cast<Basic_scalar*>(dbm_create_object(basket(), &n_basic_scalar));
    // A model is itself a user object, so its content is the basket used throughout these tests.
    auto* u = static_cast<Basic_user*>(model_);
    EXPECT_EQ(g->GET_OBJVAL(&n_basic_group_list), g->list());
    EXPECT_EQ(g->GET_OBJVAL(&n_basic_scalar_val), nullptr);
    EXPECT_NE(s->GET_OBJVAL(&n_basic_scalar_val), nullptr);
    EXPECT_EQ(s->GET_OBJVAL(&n_basic_group_list), nullptr);
    // A user object answers its content whatever object value is asked.
    EXPECT_EQ(u->GET_OBJVAL(&n_basic_group_list), u->content());
    EXPECT_EQ(u->GET_OBJVAL(nullptr), u->content());
}

TEST_F(Basic_objects, AnUpdateWithAnotherObjectValuesKeyChangesNothing)
{
    auto* view = static_cast<Basic_view*>(dbm_create_object(basket(), &n_basic_view));
    view->close(false, true);
    Basic_group* g = group_of({});
    objval_access_rec from_group;
    // get_list fills the access record with the key of the group's list. Passing it to the view
    // must be refused before the view or the display is touched.
    g->get_list(from_group);
    Mes_print_capture out;
    view->update_info(from_group, false);
    EXPECT_NE(out.text().find("You're updating this objval with the wrong key !"), std::string::npos);
    EXPECT_TRUE(display_.log.empty());

    // The right key tells the object value, with the record as it was.
    objval_access_rec access;
    // The order is get_info, change the record, then update_info. get_info keeps a copy of the
    // record as it was, so old_value must differ from the live record's address.
    view->get_info(access);
    ASSERT_NE(access.old_value, nullptr);
    EXPECT_NE(access.old_value, view->record());
    view->update_info(access, false);
    EXPECT_EQ(display_.log, (Log{"changed"}));
    // The update frees the copy and clears the pointer, so an access record serves one change
    // only.
    EXPECT_EQ(access.old_value, nullptr);
}

TEST_F(Basic_objects, AViewWaitingForItsFirstEvaluationIsNotBroughtInLine)
{
    auto* view = static_cast<Basic_view*>(dbm_create_object(basket(), &n_basic_view));
    objval_access_rec access;
    view->get_info(access);
    // The view has not been closed yet, and true says that its first evaluation is still to come;
    // the display must hear nothing.
    view->update_info(access, true);
    EXPECT_TRUE(display_.log.empty());
    EXPECT_EQ(access.old_value, nullptr);  // the copy is freed all the same
    view->close(false, true);
    EXPECT_EQ(basic_distance(view, bas_pick(0), 1e299, data_), 1e308);  // no method for views in viewport 0
    Bas_dots::show_type(&n_basic_view, &n_basic_view_dummy, 0);
    // With a method in place the answer is 1e300 instead of 1e308. The two values tell "has a
    // method but is not near" from "has no method", and both lie above the 1e299 passed in.
    EXPECT_EQ(basic_distance(view, bas_pick(0), 1e299, data_), 1e300);
}

TEST_F(Basic_objects, AUserObjectOwnsItsContentShownInEveryViewport)
{
    auto* u = static_cast<Basic_user*>(dbm_create_object(basket(), &n_basic_user));
    EXPECT_TRUE(u->get_flag(flag_user_type));
    // The user record is part of the object and exists as soon as the object is created, before
    // any close.
    EXPECT_TRUE(u->write_value_on());
    EXPECT_EQ(u->get_user_rec(), u->content());
    EXPECT_EQ(u->content()->get_owner(), u);
    EXPECT_TRUE(u->content()->filled);
    // Ten bits, from bit 10 to bit 19: 0x3ff << 10 is 0xFFC00. An object in the global basket gets
    // none of them.
    EXPECT_EQ(u->content()->viewport_mask, 0x3ffu << 10);
    auto* global = static_cast<Basic_user*>(dbm_create_object(dbm_global_basket(), &n_basic_user));
    EXPECT_EQ(global->content()->viewport_mask, 0u);
    EXPECT_TRUE(u->IS_PROPERTY_SET(&n_basic_user_dum));
    EXPECT_FALSE(u->IS_PROPERTY_SET(&n_basic_group_create_name));
    dbm_free_object(u, 0);
    dbm_free_object(global, 0);
}

TEST_F(Basic_objects, TheContentOfAClosedLayerDrawsOnlyItsNestedUserObjects)
{
    Basic_user* l = layer("l");
    on_screen(l);
    shown_dot(l->content(), "inner");
    // The nested object is no layer, so whether its dot is drawn does not depend on an entry of
    // its own among the listed layers.
    Basic_user* nested = static_cast<Basic_user*>(dbm_create_object(l->content(), &n_basic_user));
    nested->close(false, true);
    on_screen(nested);
    shown_dot(nested->content(), "deep");
    display_.view = model_;
    // The value says whether the listed layer is shown, so true here means an open layer.
    display_.listed_layers[l] = true;
    basic_draw_direct(l, false, false, bas_viewport(0), data_);
    EXPECT_EQ(bas_dot_log(), (Log{"draw inner --", "draw deep --"}));

    bas_dot_log().clear();
    display_.listed_layers[l] = false;  // listed, not shown: closed
    basic_draw_direct(l, false, false, bas_viewport(0), data_);
    // Closing the layer drops its direct dot but still descends into the nested user object.
    EXPECT_EQ(bas_dot_log(), (Log{"draw deep --"}));
    // For distance a closed layer answers like an empty group, even though part of its content is
    // still drawn.
    EXPECT_EQ(basic_distance(l, bas_pick(0), 1e299, data_), 1e308);
}

TEST_F(Basic_objects, AUserObjectIsInARectangleUntilItsFirstMemberOutside)
{
    Basic_user* u = static_cast<Basic_user*>(dbm_create_object(basket(), &n_basic_user));
    u->close(false, true);
    on_screen(u);
    shown_dot(u->content(), "in");
    shown_dot(u->content(), "out");
    shown_dot(u->content(), "late");
    bas_dot_inside() = {{"in", true}, {"out", false}, {"late", true}};
    // The walk stops at "out", so "late" never reaches the log.
    EXPECT_FALSE(basic_is_in_rectangle(u, bas_pick(0), bas_pick(0), data_));
    EXPECT_EQ(bas_dot_log(), (Log{"inside in", "inside out"}));
    // Being on the screen is not enough: without members there is nothing to be near to.
    Basic_user* empty = static_cast<Basic_user*>(dbm_create_object(basket(), &n_basic_user));
    empty->close(false, true);
    on_screen(empty);
    EXPECT_EQ(basic_distance(empty, bas_pick(0), 1e299, data_), 1e308);
}

TEST_F(Basic_objects, DeletingALayerDeletesItsContentWithItButNotAPlainUserObjects)
{
    Basic_user* l = layer("l");
    Zor_object* inside = shown_dot(l->content(), "inside");
    // The signal is sent directly to the layer. It must pass the deletion to the content first and
    // then leave the views, in the order the log shows.
    l->STATE_CHANGE(delete_signal);
    EXPECT_TRUE(inside->deleted_on());
    EXPECT_EQ(display_.log, (Log{"removed inside", "left views l"}));
    // Undoing brings the content back through the same path.
    l->STATE_CHANGE(undo_delete_signal);
    EXPECT_FALSE(inside->deleted_on());

    // No pick_through, so this is not a layer and its content keeps its own state.
    auto* plain = static_cast<Basic_user*>(dbm_create_object(basket(), &n_basic_user));
    Zor_object* kept = shown_dot(plain->content(), "kept");
    plain->STATE_CHANGE(delete_signal);
    EXPECT_FALSE(kept->deleted_on());
}

TEST_F(Basic_objects, AnApplicationThatAnswersTheDeletionOfALayerTakesItOver)
{
    zor_node_rec root{"taker", 0, -1, 0, nullptr, nullptr, appl_application, 0, 9000 << 14};
    // Constructing the application is enough for the layer to find it, so it has to exist before
    // the signal is sent. It takes its place under a node of its own, numbered 9000 << 14.
    struct Taker : Zor_application {
        using Zor_application::Zor_application;
        // Answers true for the deletion request alone. That answer tells the layer that its
        // content and views are being taken care of.
        zor_boolean handle_node_event(zor_node_rec* node, void*) override { return node == &n_basic_delete_enum; }
    } taker(&root, nullptr, "taker", "V1");
    Basic_user* l = layer("l");
    Zor_object* inside = shown_dot(l->content(), "inside");
    l->STATE_CHANGE(delete_signal);
    EXPECT_FALSE(inside->deleted_on());
    EXPECT_TRUE(display_.log.empty());
}

TEST_F(Basic_objects, SignalsAbove15AreReportedAndChangeNothing)
{
    Basic_user* l = layer("l");
    Zor_object* inside = shown_dot(l->content(), "inside");
    Mes_print_capture out;
    // A layer, a view and an object value each get one signal they do not know, which makes up the
    // three reports counted below.
    l->STATE_CHANGE(post_edit_signal);
    auto* view = static_cast<Basic_view*>(dbm_create_object(basket(), &n_basic_view));
    view->STATE_CHANGE(17);
    // The object value reports even signal 1, far below the limit that holds for the objects.
    static_cast<Zor_objval*>(dbm_node_instance(&n_basic_view_info))->STATE_CHANGE(1, nullptr, view);
    const std::string text = out.text();
    int reports = 0;
    // Searching again from one character past the last hit finds each message once and ends at
    // npos.
    for (std::size_t at = text.find("Unrecognised STATE CHANGE signal sent"); at != std::string::npos;
         at = text.find("Unrecognised STATE CHANGE signal sent", at + 1))
        ++reports;
    EXPECT_EQ(reports, 3);
    EXPECT_FALSE(inside->deleted_on());
    EXPECT_TRUE(display_.log.empty());
}

namespace {
// Shared by the tests that expect this message exactly once and the one that expects it not at
// all.
const char* const view_model_refused = "The model to be visualised in the view may not be modified";

// Returns a count and not just a hit, so that a message printed twice is noticed.
std::size_t count_of(const std::string& text, const std::string& part)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// The ring's entries as (layer, selectable, visible) from its head.
std::vector<std::tuple<Zor_object*, int, int>> ring_of(layer_view_entry* head)
{
    // The entries are copied out of the ring, so the result can still be compared after the ring
    // has been freed and built again.
    std::vector<std::tuple<Zor_object*, int, int>> entries;
    basic_layer_ring_each(head, [&](layer_view_entry* e) { entries.emplace_back(e->layer, e->selectable, e->visible); });
    return entries;
}
}  // namespace

// A view shows the owner of its own model and nothing else: a change that
// points it elsewhere is reported and the view keeps what it showed, with
// its ring as it was; the rest of the change goes on.
TEST_F(Basic_objects, AViewsChangeToAnotherShownObjectIsRefusedAndKeepsItsRing)
{
    Basic_user* l = layer("l");
    Zor_object* other = dbm_new_model("other", "", false, false, nullptr, nullptr);
    auto* view = static_cast<Basic_view*>(dbm_create_object(basket(), &n_basic_view));
    view->record()->model = model_;
    view->record()->layer_spec = basic_layer_ring_build(model_);
    // Visibility 0 differs from the default of 1. A ring that was merely rebuilt for the model
    // would lose it, so the later comparison proves that the old flags were kept.
    basic_layer_ring_find(view->record()->layer_spec, l)->visible = 0;
    view->close(false, true);
    const auto before = ring_of(view->record()->layer_spec);
    // The model's owner and the layer l, one entry each.
    ASSERT_EQ(before.size(), 2u);
    struct Case {
        const char* what;
        Zor_object* shown;
    };
    for (const Case& c : {Case{"another model", other}, Case{"a layer of the model", l}, Case{"nothing", nullptr}}) {
        display_.log.clear();
        Mes_print_capture out;
        objval_access_rec access;
        Basic_view_rec* r = view->get_info(access);
        r->model = c.shown;
        // The record owns its ring, so the old one is freed before another is built. For the null
        // case the view is left without one.
        basic_layer_ring_free(&r->layer_spec);
        if (c.shown != nullptr)
            r->layer_spec = basic_layer_ring_build(c.shown);
        // A change that has nothing to do with the model. It must survive although the new model
        // is refused.
        r->left_bottom[0] = -7;
        view->update_info(access, false);
        EXPECT_EQ(count_of(out.text(), view_model_refused), 1u) << c.what << ": " << out.text();
        EXPECT_EQ(view->record()->model, model_) << c.what;
        EXPECT_EQ(ring_of(view->record()->layer_spec), before) << c.what;
        EXPECT_EQ(view->record()->left_bottom[0], -7) << c.what;
        // The refusal does not stop the update; the display is still told of the change.
        EXPECT_EQ(display_.log, (Log{"changed"})) << c.what;
        EXPECT_EQ(view->get_basket(), basket()) << c.what;
    }
}

// A view of its model's owner that lies in a layer of the model goes into
// the model's own content, when it is made and when its record changes.
TEST_F(Basic_objects, AViewOfTheModelLyingInALayerMovesIntoTheModelsContent)
{
    Basic_user* l = layer("l");
    for (const bool on_creation : {true, false}) {
        auto* view = static_cast<Basic_view*>(dbm_create_object(l->content(), &n_basic_view));
        view->record()->model = model_;
        view->record()->layer_spec = basic_layer_ring_build(model_);
        Mes_print_capture out;
        // The two rounds differ here. close(true, ...) moves the view at once, while close(false,
        // ...) leaves it in the layer until update_info moves it.
        view->close(on_creation, true);
        if (!on_creation) {
            EXPECT_EQ(view->get_basket(), l->content());
            objval_access_rec access;
            view->get_info(access);
            view->update_info(access, false);
        }
        EXPECT_EQ(view->get_basket(), basket()) << on_creation;
        EXPECT_EQ(view->record()->model, model_) << on_creation;
        // The move is a correction without a message, as the view does show its own model's owner.
        EXPECT_EQ(count_of(out.text(), view_model_refused), 0u) << out.text();
    }
}

// A view made to show another object than its model's owner is reported
// and shows the owner, with the owner's layers at their default flags.
TEST_F(Basic_objects, AViewMadeForAnotherObjectShowsItsModelsOwner)
{
    Basic_user* l = layer("l");
    Zor_object* other = dbm_new_model("other", "", false, false, nullptr, nullptr);
    auto* view = static_cast<Basic_view*>(dbm_create_object(basket(), &n_basic_view));
    // The ring is built for the other model to match, so both the model and the ring have to be
    // replaced on closing.
    view->record()->model = other;
    view->record()->layer_spec = basic_layer_ring_build(other);
    Mes_print_capture out;
    view->close(true, true);
    EXPECT_EQ(count_of(out.text(), view_model_refused), 1u) << out.text();
    EXPECT_EQ(view->record()->model, model_);
    // Unlike a refused change, there is no earlier valid ring to go back to, so a new one is
    // built: the owner first, then l, each selectable and visible.
    EXPECT_EQ(ring_of(view->record()->layer_spec),
              (std::vector<std::tuple<Zor_object*, int, int>>{{model_, 1, 1}, {l, 1, 1}}));
}

TEST_F(Basic_objects, TheTopContentFlagComesFromTheOutermostContentBelowTheGlobalBasket)
{
    Basic_user* l = layer("l");
    Zor_object* inside = shown_dot(l->content(), "inside");
    EXPECT_FALSE(basic_user_top_content_flag(inside));  // not a user object
    // The contents above nested are those of l, then of the model, then the global basket. The
    // model's content is the outermost below the global one and so decides.
    auto* nested = static_cast<Basic_user*>(dbm_create_object(l->content(), &n_basic_user));
    EXPECT_FALSE(basic_user_top_content_flag(nested));
    // Only the model's content gets the flag. The result for nested can change only if the search
    // climbs past the content of l.
    basket()->definition_model = true;
    EXPECT_TRUE(basic_user_top_content_flag(nested));
    // The model lies directly in the global basket and has no content between them to take the
    // flag from.
    EXPECT_FALSE(basic_user_top_content_flag(model_));  // in the global basket
    basket()->definition_model = false;
}

TEST_F(Basic_objects, ANodeDescriptionNamesTheNodeOrItsAbsence)
{
    // The name field is padded to ten characters, so "node_name:" and the field together take
    // twenty. The tests below cut at that length.
    EXPECT_EQ(basic_node_description("User type         : ", nullptr), "User type         : node_name:NULL      ");
    zor_node_rec unnamed{};
    // A node without a name is told apart from no node at all: NONAME against NULL.
    EXPECT_EQ(basic_node_description("", &unnamed).substr(0, 20), "node_name:NONAME    ");
    const std::string user = basic_node_description("", &n_basic_user);
    EXPECT_EQ(user.substr(0, 20), "node_name:user      ");
    EXPECT_NE(user.find("unique_nr offset:"), std::string::npos);
}

TEST_F(Basic_objects, TheModulesCursorRoutinesServeItsTwoViewportTypesOnly)
{
    EXPECT_TRUE(basic_serves_viewport_type(&n_basic_x_2d_viewport));
    EXPECT_TRUE(basic_serves_viewport_type(&n_basic_x_3d_viewport));
    // Another module's type, and a node that merely carries the name.
    zor_node_rec other{"x_2d_viewport", 0, -1, 0, nullptr, nullptr, appl_viewporttypes_of_application, 0,
                       (2522 << 14) + 181};
    // Only the number, 2522 * 16384 + 181 = 41320629, sets this node apart by value from one of
    // the module's with the same name, so a comparison of names would wrongly accept it.
    EXPECT_FALSE(basic_serves_viewport_type(&other));
    EXPECT_FALSE(basic_serves_viewport_type(nullptr));
}
