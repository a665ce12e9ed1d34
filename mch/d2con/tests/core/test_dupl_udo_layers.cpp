// Layers in a duplication: user-defined objects opened as layers, which of
// them go with a copy, closed for the clipboard file with a mark that opens
// them again where the copy is pasted; the layers not selected dissolved
// into the model; the flags a copied layer takes in the target's views.

#include "obj_fixture.h"
#include "point_fixture.h"

#include "d2con_core/s_create.h"
#include "d2con_core/s_dupl_layers.h"
#include "d2con_core/s_dupl_tool.h"
#include "d2con_core/s_globals.h"
#include "d2con_core/s_layer_bits.h"
#include "d2con_core/s_world_origin.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_actions_vector.h"

#include "basic_core/o_user.h"
#include "basic_core/o_view.h"
#include "basic_core/s_command_ui.h"
#include "basic_core/s_display.h"
#include "basic_core/s_event_dialog.h"
#include "basic_core/s_view_ui.h"
#include "basic_core/v_user_rec.h"
#include "basic_core/v_view_rec.h"
#include "basic_records/v_boolean.h"
#include "basic_records/v_comment.h"
#include "basic_records/v_filename.h"
#include "basic_records/v_model_ref.h"
#include "basic_schema/basic_nodes_objects.h"
#include "basic_schema/basic_nodes_values.h"
#include "basic_schema/basic_nodes_actions_input.h"

#include "dbm/dbm_attrib.h"
#include "dbm/dbm_models.h"
#include "dbm/dbm_nodelist.h"
#include "dbm/zor_action.h"
#include "dbm/zor_group.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "dbm/zor_value.h"
#include "file_io/fil_userdefs.h"
#include "file_io/loc_blob.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

// A user-defined type as a definition installs it: a type of its own
// derived from "user", with the mark of the types made at run time.
zor_node_rec& bracket_type()
{
    static zor_node_rec type = [] {
        zor_node_rec t = n_basic_user;
        t.name = "bracket";
        t.number = n_basic_user.number | static_cast<int32_t>(dbm_runtime_node_mark);
        t.hnext = nullptr;
        t.in_cache = 0;
        t.owns_name = 0;
        return t;
    }();
    // Files name their types by number: the type is found as an
    // installed one is.
    if (type.in_cache == 0)
        type.insert_into_cache();
    return type;
}

// A user object of the active basket: a layer when `layer`, of the
// user-defined type when `udo`.
Basic_user* user_object(Zor_basket_rec* basket, bool udo, bool layer)
{
    auto* user = static_cast<Basic_user*>(dbm_create_object(basket, &n_basic_user));
    if (user == nullptr)
        return nullptr;
    user->close(false, true);
    if (udo)
        user->set_main_type(&bracket_type());
    user->content()->pick_through = layer;
    return user;
}

Zor_object* point_at(double x, double y)
{
    return d2con_create_point_relative(d2con_get_world_origin(d2con_get_first_world()), x, y, false);
}

Zor_object* point_in(Zor_basket_rec* basket, double x, double y)
{
    Zor_basket_rec* active = dbm_get_active_basket();
    dbm_set_active_basket(basket);
    Zor_object* p = point_at(x, y);
    dbm_set_active_basket(active);
    return p;
}

}  // namespace

TEST(D2conDuplUdoLayers, OnlyAUserDefinedObjectOfTheLayerFormIsAnOpenedOne)
{
    obj_register();
    Zor_basket_rec* model = dbm_get_active_basket();
    struct Case {
        const char* what;
        bool udo, layer, opened;
    } cases[] = {
        {"a plain layer", false, true, false},
        {"a user-defined object opened as a layer", true, true, true},
        {"a user-defined object not opened", true, false, false},
        {"a plain user object", false, false, false},
    };
    for (const Case& c : cases) {
        Basic_user* u = user_object(model, c.udo, c.layer);
        ASSERT_NE(u, nullptr) << c.what;
        EXPECT_EQ(dupl3_is_opened_udo(u), c.opened) << c.what;
    }
    EXPECT_FALSE(dupl3_is_opened_udo(point_at(1, 1)));
    EXPECT_FALSE(dupl3_is_opened_udo(nullptr));
}

TEST(D2conDuplUdoLayers, ALayerHoldsTheSelectionWhenItOrASublayerHoldsAMember)
{
    obj_register();
    Zor_basket_rec* model = dbm_get_active_basket();
    Basic_user* outer = user_object(model, true, true);
    Basic_user* inner = user_object(outer->content(), false, true);
    Basic_user* beside = user_object(model, true, true);
    ASSERT_NE(inner, nullptr);
    Zor_object* deep = point_in(inner->content(), 2, 2);
    Zor_object* in_beside = point_in(beside->content(), 3, 3);
    Zor_object* loose = point_at(4, 4);
    ASSERT_EQ(deep->get_basket(), inner->content());
    const std::unordered_set<Zor_object*> deep_only{deep};
    EXPECT_TRUE(dupl3_layer_holds_selection(outer, deep_only));
    EXPECT_TRUE(dupl3_layer_holds_selection(inner, deep_only));
    EXPECT_FALSE(dupl3_layer_holds_selection(beside, deep_only));
    EXPECT_TRUE(dupl3_layer_holds_selection(beside, {in_beside, loose}));
    EXPECT_FALSE(dupl3_layer_holds_selection(outer, {loose}));
    EXPECT_FALSE(dupl3_layer_holds_selection(outer, {}));
}

// Closed, the object is no layer and carries the mark; reopened, it is a
// layer again, named after its type when it had no name, without the
// mark. One without the mark is left closed.
TEST(D2conDuplUdoLayers, AClosedObjectIsOpenedAgainOnlyWithItsMark)
{
    obj_register();
    Zor_basket_rec* model = dbm_get_active_basket();
    Basic_user* named = user_object(model, true, true);
    named->set_name("box", true);
    Basic_user* unnamed = user_object(model, true, true);
    Basic_user* closed_before = user_object(model, true, false);
    Basic_user* plain = user_object(model, false, true);
    point_in(named->content(), 1, 1);

    for (Basic_user* u : {named, unnamed}) {
        ASSERT_TRUE(dupl3_close_opened_udo(u));
        EXPECT_FALSE(u->is_layer());
        EXPECT_TRUE(dupl3_get_layer_bits(u, dupl3_layer_reopen));
    }
    // Nothing to close: no mark, no change.
    for (Basic_user* u : {closed_before, plain}) {
        EXPECT_TRUE(dupl3_close_opened_udo(u));
        EXPECT_FALSE(dupl3_get_layer_bits(u, dupl3_layer_reopen));
    }
    EXPECT_TRUE(plain->is_layer());

    ASSERT_TRUE(dupl3_reopen_layers(model));
    for (Basic_user* u : {named, unnamed}) {
        EXPECT_TRUE(u->is_layer());
        EXPECT_TRUE(dupl3_is_opened_udo(u));
        EXPECT_FALSE(dupl3_get_layer_bits(u, dupl3_layer_reopen));
    }
    EXPECT_EQ(std::string(named->get_name()), "box");
    ASSERT_NE(unnamed->get_name(), nullptr);
    EXPECT_EQ(std::string(unnamed->get_name()), "bracket_instance");
    EXPECT_FALSE(closed_before->is_layer());
    EXPECT_TRUE(plain->is_layer());
}

// A marked object inside a layer is found and opened too.
TEST(D2conDuplUdoLayers, AMarkedObjectInsideALayerIsOpenedAgain)
{
    obj_register();
    Zor_basket_rec* model = dbm_get_active_basket();
    Basic_user* layer = user_object(model, false, true);
    Basic_user* inside = user_object(layer->content(), true, true);
    ASSERT_TRUE(dupl3_close_opened_udo(inside));
    ASSERT_FALSE(inside->is_layer());
    ASSERT_TRUE(dupl3_reopen_layers(model));
    EXPECT_TRUE(inside->is_layer());
    EXPECT_FALSE(dupl3_get_layer_bits(inside, dupl3_layer_reopen));
}

// An external one goes closed as its file holds it, no longer bound to
// the file, and is opened again where it is pasted like any other; one
// whose file cannot be read stays open and the close fails.
TEST(D2conDuplUdoLayers, AnExternalObjectIsClosedOnlyWithItsContentReadAndLeavesItsFile)
{
    obj_register();
    Zor_basket_rec* model = dbm_get_active_basket();
    const struct {
        const char* what;
        const char* file;
        bool closed;
    } cases[] = {
        {"loaded", "box.ext", true},
        {"not loaded, no file to read", "", false},
    };
    for (const auto& c : cases) {
        Basic_user* u = user_object(model, true, true);
        u->set_name("box", true);
        u->content()->external = true;
        u->content()->file_name = c.file;
        EXPECT_EQ(dupl3_close_opened_udos(model), c.closed) << c.what;
        EXPECT_EQ(u->is_layer(), !c.closed) << c.what;
        EXPECT_EQ(dupl3_get_layer_bits(u, dupl3_layer_reopen), c.closed) << c.what;
        EXPECT_EQ(u->content()->external, !c.closed) << c.what;
        if (c.closed) {
            EXPECT_TRUE(u->content()->file_name.is_empty()) << c.what;
        }
        u->set_flag(flag_deleted, true);
    }
}

namespace {

// A fresh TMPDIR for the clipboard file, removed at the end.
class D2conDuplUdoPaste : public testing::Test {
protected:
    void SetUp() override
    {
        folder_ = (std::filesystem::temp_directory_path() / "dupl_udo_test.XXXXXX").string();
        ASSERT_NE(::mkdtemp(folder_.data()), nullptr);
        ::setenv("TMPDIR", folder_.c_str(), 1);
    }
    void TearDown() override
    {
        ::unsetenv("TMPDIR");
        std::filesystem::remove_all(folder_);
    }

private:
    std::string folder_;
};

Zor_object* shift_by(double dx, double dy)
{
    return d2con_create_with_2par(&n_d2con_vector_pointpoint, nullptr, 0, &n_d2con_vector_pointpoint_p1, point_at(0, 0),
                                  &n_d2con_vector_pointpoint_p2, point_at(dx, dy), false, false, true);
}

}  // namespace

// "box", a user-defined object opened as a layer, holds K and J (J built
// on K). A copy of J moved by (10, 0) lands in a copy of box that is
// opened as a layer again, as box is; neither keeps the mark. Layers not
// selected are dissolved by this copy: a user-defined object is not.
TEST_F(D2conDuplUdoPaste, AnOpenedObjectHoldingTheSelectionIsPastedOpenedAgain)
{
    obj_register();
    dbm_node_set_attribute(&n_d2con_point, att_object_drawable, true);
    Zor_basket_rec* model = dbm_get_active_basket();
    Basic_user* box = user_object(model, true, true);
    ASSERT_NE(box, nullptr);
    box->set_name("box", true);
    Basic_user* empty = user_object(model, true, true);
    empty->set_name("empty", true);
    Zor_object* k = point_in(box->content(), 7, 7);
    k->set_name("K", false);
    Zor_basket_rec* active = dbm_get_active_basket();
    dbm_set_active_basket(box->content());
    Zor_object* j = d2con_create_point_relative(k, 1, 0, false);
    dbm_set_active_basket(active);
    j->set_name("J", false);
    ASSERT_EQ(j->get_basket(), box->content());

    Zor_group_rec group;
    group.store_object(j, false);
    zor_boolean ok = true;
    duplication_tool tool(group, true, false, ok);
    ASSERT_TRUE(ok);
    // The model has box back open as soon as the file is written.
    EXPECT_TRUE(dupl3_is_opened_udo(box));
    EXPECT_FALSE(dupl3_get_layer_bits(box, dupl3_layer_reopen));
    tool.dupl3_paste(shift_by(10, 0), nullptr, 1, false, nullptr, "c", ok);
    ASSERT_TRUE(ok);

    Basic_user* box_copy = nullptr;
    int empties = 0;
    for (Zor_object* o = model->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o)) {
        if (o == box || o == empty || o->get_main_type() != &bracket_type())
            continue;
        if (o->get_name() != nullptr && std::string(o->get_name()).rfind("empty", 0) == 0)
            ++empties;
        else if (!o->deleted_on())
            box_copy = static_cast<Basic_user*>(o);
    }
    // The object that holds nothing of the selection is left behind.
    EXPECT_EQ(empties, 0);
    ASSERT_NE(box_copy, nullptr);
    EXPECT_TRUE(dupl3_is_opened_udo(box_copy));
    EXPECT_FALSE(dupl3_get_layer_bits(box_copy, dupl3_layer_reopen));
    Zor_object* jc = box_copy->content()->find_object_by_name_of_type("Jc", &n_d2con_point);
    ASSERT_NE(jc, nullptr);
    EXPECT_FALSE(jc->deleted_on());
    EXPECT_EQ(jc->get_basket(), box_copy->content());
    EXPECT_NEAR(obj_point_at(jc).x, 18, 1e-9);
    EXPECT_NEAR(obj_point_at(jc).y, 7, 1e-9);
    // The source keeps its layer and what it holds.
    EXPECT_TRUE(dupl3_is_opened_udo(box));
    EXPECT_EQ(j->get_basket(), box->content());
    EXPECT_NEAR(obj_point_at(j).x, 8, 1e-9);
}

// "box", opened as a layer, lies in the plain layer "outer" and holds K.
// A copy of K lands in a copy of box opened again, directly in the model:
// outer's copy, not selected, is dissolved around it.
TEST_F(D2conDuplUdoPaste, AnOpenedObjectInALayerNotSelectedIsPastedOpenedIntoTheModel)
{
    obj_register();
    dbm_node_set_attribute(&n_d2con_point, att_object_drawable, true);
    Zor_basket_rec* model = dbm_get_active_basket();
    Basic_user* outer = user_object(model, false, true);
    outer->set_name("outer", true);
    Basic_user* box = user_object(outer->content(), true, true);
    box->set_name("box", true);
    Zor_object* k = point_in(box->content(), 7, 7);
    k->set_name("K", false);

    Zor_group_rec group;
    group.store_object(k, false);
    zor_boolean ok = true;
    duplication_tool tool(group, true, false, ok);
    ASSERT_TRUE(ok);
    tool.dupl3_paste(shift_by(10, 0), nullptr, 1, false, nullptr, "c", ok);
    ASSERT_TRUE(ok);

    Zor_object* kc = nullptr;
    std::vector<Zor_object*> all;
    model->traverse_by_type(nullptr, nullptr, true, true, false, true,
                            [](Zor_object* o, void* d) { static_cast<std::vector<Zor_object*>*>(d)->push_back(o); }, &all);
    for (Zor_object* o : all)
        if (o->get_name() != nullptr && std::string(o->get_name()) == "Kc")
            kc = o;
    ASSERT_NE(kc, nullptr);
    Zor_object* box_copy = kc->get_basket()->get_owner();
    ASSERT_NE(box_copy, box);
    EXPECT_TRUE(dupl3_is_opened_udo(box_copy));
    EXPECT_EQ(box_copy->get_basket(), model);
    EXPECT_FALSE(dupl3_get_layer_bits(box_copy, 1));
    EXPECT_NEAR(obj_point_at(kc).x, 17, 1e-9);
    // The source is as it was.
    EXPECT_EQ(box->get_basket(), outer->content());
    EXPECT_TRUE(dupl3_is_opened_udo(box));
    EXPECT_EQ(k->get_basket(), box->content());
    EXPECT_EQ(std::string(k->get_name()), "K");
}

// "outer" holds J, a hidden H and "inner", which is selected itself and
// holds K; inner and the model are locked. Dissolved, outer is gone and
// leaves the selection, its name and its mark; J, H and J's making move to
// the model, H still hidden; inner stays, directly under the model, with
// K, its mark and its lock; the model's lock is back.
TEST(D2conDuplLayers, ALayerNotSelectedIsDissolvedIntoTheModelAndASelectedSublayerMovesUnderIt)
{
    obj_register();
    Zor_basket_rec* model = dbm_get_active_basket();
    Basic_user* outer = user_object(model, false, true);
    outer->set_name("outer", true);
    Basic_user* inner = user_object(outer->content(), false, true);
    inner->set_name("inner", true);
    Zor_object* k = point_in(inner->content(), 7, 7);
    Zor_object* j = point_in(outer->content(), 6, 6);
    Zor_object* h = point_in(outer->content(), 5, 5);
    h->set_flag(flag_deleted, true);
    dupl3_set_layer_bits(outer, dupl3_layer_shown, true);
    dupl3_set_layer_bits(inner, dupl3_layer_selected | dupl3_layer_shown, true);
    inner->content()->locked = true;
    model->locked = true;
    ASSERT_EQ(inner->get_basket(), outer->content());
    Zor_action* j_made = j->get_is_created_by();
    ASSERT_NE(j_made, nullptr);
    ASSERT_EQ(j_made->get_basket(), outer->content());

    std::vector<Zor_object*> selset{outer, inner, j, k};
    ASSERT_TRUE(dupl3_delete_layers(model, selset, 0));

    EXPECT_TRUE(outer->deleted_on());
    EXPECT_FALSE(outer->get_flag(flag_name));
    EXPECT_FALSE(dupl3_get_layer_bits(outer, 1));
    EXPECT_EQ(selset, (std::vector<Zor_object*>{inner, j, k}));
    EXPECT_EQ(j->get_basket(), model);
    EXPECT_FALSE(j->deleted_on());
    EXPECT_EQ(j_made->get_basket(), model);
    EXPECT_EQ(h->get_basket(), model);
    EXPECT_TRUE(h->deleted_on());

    EXPECT_FALSE(inner->deleted_on());
    EXPECT_EQ(inner->get_basket(), model);
    EXPECT_EQ(k->get_basket(), inner->content());
    EXPECT_TRUE(dupl3_get_layer_bits(inner, dupl3_layer_selected | dupl3_layer_shown));
    EXPECT_TRUE(inner->content()->locked);
    EXPECT_TRUE(model->locked);
}

namespace {

// A viewport that only the stand-ins know: the first viewport shows the
// view it is given, the others are closed.
struct Viewport_token {
    int unused = 0;
};

class Stand_in_viewports final : public Basic_view_ui_interface {
public:
    Zor_viewport_window* first = nullptr;
    // Viewports 1 to `more` are open too, showing nothing.
    int more = 0;
    Viewport_token others[9];
    std::vector<std::pair<Zor_viewport_window*, double>> zooms;
    std::vector<Zor_viewport_window*> redrawn;
    Zor_viewport_window* viewport_of_number(int n) override
    {
        if (n == 0)
            return first;
        return n <= more && n < 10 ? reinterpret_cast<Zor_viewport_window*>(&others[n - 1]) : nullptr;
    }
    void zoom(Zor_viewport_window* w, double factor) override { zooms.emplace_back(w, factor); }
    void redraw(Zor_viewport_window* w) override { redrawn.push_back(w); }
};

class Stand_in_display final : public Basic_display_interface {
public:
    Zor_viewport_window* viewport = nullptr;
    Zor_object* view = nullptr;
    // A viewport outside the ten, as a pick's viewport may be.
    Zor_viewport_window* picked = nullptr;
    Zor_object* picked_view = nullptr;
    Zor_object* shown_view(const Zor_viewport_window* w) override
    {
        if (w == nullptr)
            return nullptr;
        return w == viewport ? view : w == picked ? picked_view : nullptr;
    }
    std::vector<Zor_object*> drawn_first;
    void reeval_or_draw_first_time(Zor_object* o) override { drawn_first.push_back(o); }
};

// The window a model opens in: a view of the model made and shown in the
// first viewport, as a load shows a model without views of its own. The
// window answered is a token of its own that is not among the open ones.
struct Window_place {
    double left, top, width, height;
    bool operator==(const Window_place&) const = default;
};
class Stand_in_windows final : public Basic_command_ui_interface {
public:
    Stand_in_display* display = nullptr;
    std::vector<Zor_object*> opened;
    std::vector<Window_place> places;
    Viewport_token made_token;
    Zor_viewport_window* made() { return reinterpret_cast<Zor_viewport_window*>(&made_token); }
    Zor_viewport_window* open_model_window_at(Zor_object* model, double left, double top, double width,
                                              double height) override
    {
        opened.push_back(model);
        places.push_back({left, top, width, height});
        // A view's record is of the active model when it is made.
        Zor_basket_rec* active = dbm_get_active_basket();
        dbm_set_active_basket(model->get_user_rec());
        auto* v = static_cast<Basic_view*>(dbm_create_object(model->get_user_rec(), &n_basic_view));
        v->set_evaluated_in_basket();
        dbm_set_active_basket(active);
        display->view = v;
        return made();
    }
};

// The nested dialogs asked for, with the active model's file name then.
class Stand_in_dialog final : public Basic_event_dialog_interface {
public:
    std::vector<std::pair<zor_node_rec*, std::string>> asked;
    std::function<void()> during;
    zor_boolean sub_create_action(zor_node_rec* node) override
    {
        const Zor_basket_rec* active = dbm_get_active_basket();
        const char* file = active != nullptr ? active->file_name.content_dangerous() : nullptr;
        asked.emplace_back(node, file != nullptr ? file : "");
        if (during)
            during();
        return false;
    }
};

class D2conDuplLayerDisplay : public D2conDuplUdoPaste {
protected:
    void SetUp() override
    {
        D2conDuplUdoPaste::SetUp();
        viewports_.first = reinterpret_cast<Zor_viewport_window*>(&token_);
        display_.viewport = viewports_.first;
        display_.picked = reinterpret_cast<Zor_viewport_window*>(&picked_token_);
        previous_ui_ = basic_install_view_ui(&viewports_, "layer display test");
        previous_display_ = basic_install_display(&display_, "layer display test");
        windows_.display = &display_;
        previous_windows_ = basic_install_command_ui(&windows_, "layer display test");
        previous_dialog_ = basic_install_event_dialog(&dialog_, "layer display test");
    }
    void TearDown() override
    {
        basic_install_event_dialog(previous_dialog_, "layer display test");
        basic_install_command_ui(previous_windows_, "layer display test");
        basic_install_display(previous_display_, "layer display test");
        basic_install_view_ui(previous_ui_, "layer display test");
        D2conDuplUdoPaste::TearDown();
    }
    // A view of the active model; the first viewport shows it when asked.
    Basic_view* view(bool shown)
    {
        Zor_basket_rec* model = dbm_get_active_basket();
        auto* v = static_cast<Basic_view*>(dbm_create_object(model, &n_basic_view));
        v->set_evaluated_in_basket();
        if (shown)
            display_.view = v;
        return v;
    }
    // The viewport a copy is picked in, showing the view.
    Zor_viewport_window* picked_in(Basic_view* v)
    {
        display_.picked_view = v;
        return display_.picked;
    }
    // The first viewport shows no view.
    void show_nothing() { display_.view = nullptr; }
    std::vector<Zor_object*>& drawn_first() { return display_.drawn_first; }
    // The window the copy was picked in goes: the display knows it no more.
    void close_picked()
    {
        display_.picked = nullptr;
        display_.picked_view = nullptr;
    }
    static layer_view_entry* entry(Basic_view* v, Zor_object* layer)
    {
        return basic_layer_ring_find(v->record()->layer_spec, layer);
    }

private:
    Viewport_token token_;
    Viewport_token picked_token_;
    Stand_in_display display_;
    Basic_view_ui_interface* previous_ui_ = nullptr;
    Basic_display_interface* previous_display_ = nullptr;
    Basic_command_ui_interface* previous_windows_ = nullptr;
    Basic_event_dialog_interface* previous_dialog_ = nullptr;

protected:
    Stand_in_windows windows_;
    Stand_in_viewports viewports_;
    Stand_in_dialog dialog_;
};

Basic_user* named_layer(Zor_basket_rec* basket, const char* name)
{
    Basic_user* l = user_object(basket, false, true);
    l->set_name(name, true);
    return l;
}

// A new layer "plan<round>" of the active model with a point at (1 1).
struct Round_layer {
    std::string name;
    Basic_user* layer;
    Zor_object* point;
};
Round_layer layer_with_point(int round)
{
    Round_layer r;
    r.name = "plan" + std::to_string(round);
    r.layer = named_layer(dbm_get_active_basket(), r.name.c_str());
    r.point = point_in(r.layer->content(), 1, 1);
    return r;
}

}  // namespace

// The layers are kept. In the view that the viewport shows, "plan" is
// shown but not selectable and "notes" has no entry. Their copies get
// those flags in that view and in another view of the model (notes'
// copy: both clear); no layer keeps a mark.
TEST_F(D2conDuplLayerDisplay, APastedLayerTakesTheFlagsItsSourceHadInTheViewOfTheSourceModel)
{
    obj_register();
    dbm_node_set_attribute(&n_d2con_point, att_object_drawable, true);
    Zor_basket_rec* model = dbm_get_active_basket();
    Basic_user* plan = named_layer(model, "plan");
    Basic_user* notes = named_layer(model, "notes");
    Zor_object* p = point_in(plan->content(), 1, 1);
    Zor_object* n = point_in(notes->content(), 2, 2);
    Basic_view* shown = view(true);
    Basic_view* other = view(false);
    ASSERT_EQ(dupl3_find_view(model->get_owner()), shown);
    shown->set_layer_flags(plan, false, true, true, true, false);
    {
        objval_access_rec access;
        basic_layer_ring_remove(&shown->get_info(access)->layer_spec, notes);
        shown->update_info(access, false);
    }
    ASSERT_EQ(entry(shown, notes), nullptr);
    // The other view shows both at first.
    other->set_layer_flags(plan, true, true, true, true, false);
    other->set_layer_flags(notes, true, true, true, true, false);

    Zor_group_rec group;
    group.store_object(p, false);
    group.store_object(n, false);
    zor_boolean ok = true;
    duplication_tool tool(group, false, false, ok);
    ASSERT_TRUE(ok);
    for (Basic_user* l : {plan, notes})
        EXPECT_FALSE(l->get_flag(flag_user_attrib) && l->get_user_attrib(dupl3_layer_bits_attrib) != nullptr);
    tool.dupl3_paste(shift_by(10, 0), nullptr, 1, false, nullptr, "c", ok);
    ASSERT_TRUE(ok);

    Zor_object* plan_copy = model->find_object_by_name_of_type("planc", &n_basic_user);
    Zor_object* notes_copy = model->find_object_by_name_of_type("notesc", &n_basic_user);
    ASSERT_NE(plan_copy, nullptr);
    ASSERT_NE(notes_copy, nullptr);
    struct Expected {
        Zor_object* layer;
        uint8_t visible, selectable;
    } expected[] = {{plan_copy, 1, 0}, {notes_copy, 0, 0}};
    for (Basic_view* v : {shown, other})
        for (const Expected& e : expected) {
            const layer_view_entry* got = entry(v, e.layer);
            ASSERT_NE(got, nullptr) << e.layer->get_name();
            EXPECT_EQ(got->visible, e.visible) << e.layer->get_name();
            EXPECT_EQ(got->selectable, e.selectable) << e.layer->get_name();
        }
    for (Zor_object* l : {plan_copy, notes_copy})
        EXPECT_EQ(l->get_user_attrib(dupl3_layer_bits_attrib), nullptr) << l->get_name();
    // The source's flags are as they were.
    EXPECT_EQ(entry(shown, plan)->visible, 1);
    EXPECT_EQ(entry(shown, plan)->selectable, 0);
    EXPECT_EQ(entry(shown, notes), nullptr);
}

// A copy picked in a viewport: its layers take their flags from the view
// that viewport shows, not from the first viewport's, also when the window
// closes before the copy reads them; from the first viewport's view when
// closing the window released the view it showed.
TEST_F(D2conDuplLayerDisplay, TheViewACopyIsPickedInGivesTheFlags)
{
    obj_register();
    dbm_node_set_attribute(&n_d2con_point, att_object_drawable, true);
    enum class Window { open, closed, closed_view_released };
    struct Case {
        Window window;
        uint8_t visible, selectable;
    } cases[] = {{Window::open, 0, 1}, {Window::closed, 0, 1}, {Window::closed_view_released, 1, 0}};
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(round);
        Zor_basket_rec* model = dbm_get_active_basket();
        const auto [name, plan, p] = layer_with_point(++round);
        Basic_view* first = view(true);
        Basic_view* picked = view(false);
        first->set_layer_flags(plan, false, true, true, true, false);
        picked->set_layer_flags(plan, true, false, true, true, false);

        Zor_group_rec group;
        group.store_object(p, false);
        zor_boolean ok = true;
        std::unique_ptr<duplication_tool> tool;
        {
            const Dupl3_duplication_viewport_scope scope(picked_in(picked));
            if (c.window != Window::open)
                close_picked();
            if (c.window == Window::closed_view_released)
                picked->set_deleted();
            tool = std::make_unique<duplication_tool>(group, false, false, ok);
        }
        // Nothing is left set for the next copy.
        EXPECT_EQ(dupl3_find_view(nullptr), nullptr);
        ASSERT_TRUE(ok);
        tool->dupl3_paste(shift_by(10, 0), nullptr, 1, false, nullptr, "c", ok);
        ASSERT_TRUE(ok);
        Zor_object* plan_copy = model->find_object_by_name_of_type((name + "c").c_str(), &n_basic_user);
        ASSERT_NE(plan_copy, nullptr);
        for (Basic_view* v : {first, picked}) {
            if (v->deleted_on())
                continue;
            ASSERT_NE(entry(v, plan_copy), nullptr);
            EXPECT_EQ(entry(v, plan_copy)->visible, c.visible);
            EXPECT_EQ(entry(v, plan_copy)->selectable, c.selectable);
        }
    }
}

// A model made of the selection opens in a window of its own; in its view
// the model has the flags the source model had in the view that showed it
// (the defaults when no view showed it), and a layer brought along has the
// flags its source had there.
TEST_F(D2conDuplLayerDisplay, AModelMadeOfTheSelectionIsShownAsTheSourceModelWasShown)
{
    obj_register();
    dbm_node_set_attribute(&n_d2con_point, att_object_drawable, true);
    struct Case {
        bool source_shown;  // a viewport shows the source model
        bool visible, selectable;
        uint8_t expect_visible, expect_selectable;
    } cases[] = {{true, true, false, 1, 0}, {true, false, true, 0, 1}, {false, false, false, 1, 1}};
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(round);
        Zor_basket_rec* model = dbm_get_active_basket();
        const auto [name, plan, p] = layer_with_point(++round);
        Basic_view* source_view = view(true);
        source_view->set_model_flags(model->get_owner(), c.selectable, c.visible, true, true, false);
        source_view->set_layer_flags(plan, false, true, true, true, false);
        if (!c.source_shown)
            show_nothing();

        Zor_group_rec group;
        group.store_object(p, false);
        zor_boolean ok = true;
        duplication_tool tool(group, false, false, ok);
        ASSERT_TRUE(ok);
        windows_.opened.clear();
        windows_.places.clear();
        viewports_.zooms.clear();
        tool.dupl3_paste(nullptr, nullptr, 1, true, ("parts" + std::to_string(round)).c_str(), nullptr, ok);
        ASSERT_TRUE(ok);
        Zor_object* made = tool.new_model();
        ASSERT_NE(made, nullptr);
        ASSERT_EQ(windows_.opened, std::vector<Zor_object*>{made});
        // The first place of the grid (the windows of earlier rounds are
        // not open), a quarter of the work area, zoomed out ten times.
        EXPECT_EQ(windows_.places, (std::vector<Window_place>{{0, 0, 0.25, 0.25}}));
        EXPECT_EQ(viewports_.zooms, (std::vector<std::pair<Zor_viewport_window*, double>>{{windows_.made(), 0.1}}));
        Basic_view* shown = dupl3_find_view(made);
        ASSERT_NE(shown, nullptr);
        const layer_view_entry* own = entry(shown, made);
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(own->visible, c.expect_visible);
        EXPECT_EQ(own->selectable, c.expect_selectable);
        if (c.source_shown) {
            Zor_object* plan_copy = made->get_user_rec()->find_object_by_name_of_type(name.c_str(), &n_basic_user);
            ASSERT_NE(plan_copy, nullptr);
            ASSERT_NE(entry(shown, plan_copy), nullptr);
            EXPECT_EQ(entry(shown, plan_copy)->visible, 1);
            EXPECT_EQ(entry(shown, plan_copy)->selectable, 0);
        }
        // The source keeps its flags.
        EXPECT_EQ(entry(source_view, model->get_owner())->visible, c.visible ? 1 : 0);
        dbm_set_active_basket(model);
    }
}

// After a placement every open viewport is drawn again, once, however many
// copies were placed.
TEST_F(D2conDuplLayerDisplay, EveryOpenViewportIsDrawnAgainOnceAfterAPlacement)
{
    obj_register();
    dbm_node_set_attribute(&n_d2con_point, att_object_drawable, true);
    viewports_.more = 2;
    Zor_group_rec group;
    group.store_object(point_at(1, 1), false);
    zor_boolean ok = true;
    duplication_tool tool(group, false, false, ok);
    ASSERT_TRUE(ok);
    const std::vector<Zor_viewport_window*> open{viewports_.viewport_of_number(0), viewports_.viewport_of_number(1),
                                                 viewports_.viewport_of_number(2)};
    for (int copies : {1, 3}) {
        SCOPED_TRACE(copies);
        viewports_.redrawn.clear();
        tool.dupl3_paste(shift_by(10, 0), nullptr, copies, false, nullptr, "c", ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(viewports_.redrawn, open);
    }
}

// With ten viewports open a model made of the selection gets no window:
// message 1 (not the failure of the copy), the save dialog on the model
// with its copy under the name with ".mod" (once), and then the model is
// gone and the source model active again.
TEST_F(D2conDuplLayerDisplay, WithTenViewportsOpenAModelMadeOfTheSelectionIsOfferedForSavingInstead)
{
    obj_register();
    dbm_node_set_attribute(&n_d2con_point, att_object_drawable, true);
    Zor_basket_rec* model = dbm_get_active_basket();
    Zor_object* p = point_at(1, 1);
    p->set_name("p", true);
    viewports_.more = 9;
    bool copy_there = false;
    dialog_.during = [&copy_there] {
        copy_there = dbm_get_active_basket()->find_object_by_name_of_type("p", &n_d2con_point) != nullptr;
    };
    for (const char* name : {"ten", "ten.mod"}) {
        SCOPED_TRACE(name);
        Zor_group_rec group;
        group.store_object(p, false);
        zor_boolean ok = true;
        duplication_tool tool(group, false, false, ok);
        ASSERT_TRUE(ok);
        dialog_.asked.clear();
        windows_.opened.clear();
        copy_there = false;
        obj_collect_messages();
        tool.dupl3_paste(nullptr, nullptr, 1, true, name, nullptr, ok);
        obj_stop_collecting();
        EXPECT_FALSE(ok);
        EXPECT_EQ(obj_reported(), std::vector<std::string>{"1 You have reached the maximum number of windows allowed"});
        EXPECT_EQ(dialog_.asked, (std::vector<std::pair<zor_node_rec*, std::string>>{{&n_basic_model_save_as, "ten.mod"}}));
        EXPECT_TRUE(copy_there);
        EXPECT_TRUE(windows_.opened.empty());
        EXPECT_EQ(tool.new_model(), nullptr);
        EXPECT_EQ(dbm_get_active_basket(), model);
        EXPECT_EQ(model->find_object_by_name_of_type("p", &n_d2con_point), p);
    }
}

namespace {

// What the save dialog runs when the user gives it a file: "model_save_as"
// of the active model into `path`.
bool save_active_model_as(const std::string& path)
{
    Zor_basket_rec* basket = dbm_get_active_basket();
    Zor_action* action = dbm_create_temporary_action(basket, &n_basic_model_save_as);
    if (action == nullptr)
        return false;
    Basic_model_ref ref;
    ref.model = basket->get_owner();
    action->store_value_par(&ref, &n_basic_model_save_as_model);
    Basic_boolean eval;
    eval.data = false;
    action->store_value_par(&eval, &n_basic_model_save_as_eval);
    Basic_filename file;
    file.set_path(path.c_str());
    action->store_value_par(&file, &n_basic_model_save_as_fname);
    Basic_comment comment("saved from the dialog");
    action->store_value_par(&comment, &n_basic_model_save_as_comment);
    zor_boolean ok = true;
    action->EXECUTE(ok);
    dbm_free_action(action, true, true);
    return ok;
}

}  // namespace

namespace {

// Whether this session may reserve the file for writing (as a load for
// writing does); a reservation made is given back at once.
bool may_reserve(const std::string& path)
{
    std::unique_ptr<Zor_value> file(dbm_new_value(&n_basic_symbolic_name));
    auto* name = dynamic_cast<Basic_filename*>(file.get());
    if (name == nullptr)
        return false;
    name->set_path(path.c_str());
    zor_node_rec* kind = dbm_blob_kind("model");
    Zor_dynstring reserved;
    if (!loc_checkout_zor_blob(true, file.get(), 0, &reserved, kind))
        return false;
    loc_uncheckout_zor_blob(reserved, file.get(), kind);
    return true;
}

}  // namespace

// Saved in the dialog, the model made of the selection belongs to the
// file, which the save reserved for it again (a new model number comes
// with the save). The model is freed all the same and gives the
// reservation back: the file may be loaded for writing again.
TEST_F(D2conDuplLayerDisplay, AModelSavedInTheDialogIsFreedAndLeavesItsFileFree)
{
    obj_register();
    // The locator knows a model file by its contents.
    fil_connect_object_system();
    dbm_node_set_attribute(&n_d2con_point, att_object_drawable, true);
    Zor_basket_rec* model = dbm_get_active_basket();
    Zor_object* p = point_at(1, 1);
    p->set_name("p", true);
    viewports_.more = 9;
    const std::string path = (std::filesystem::temp_directory_path() / "kept.mod").string();
    bool saved = false;
    bool free_in_dialog = true;
    dialog_.during = [&] {
        saved = save_active_model_as(path);
        free_in_dialog = may_reserve(path);
    };
    Zor_group_rec group;
    group.store_object(p, false);
    zor_boolean ok = true;
    duplication_tool tool(group, false, false, ok);
    ASSERT_TRUE(ok);
    obj_collect_messages();
    tool.dupl3_paste(nullptr, nullptr, 1, true, "kept", nullptr, ok);
    obj_stop_collecting();
    dialog_.during = nullptr;
    ASSERT_TRUE(saved);
    ASSERT_TRUE(std::filesystem::exists(path));
    // While the model is there the file is its own.
    EXPECT_FALSE(free_in_dialog);
    EXPECT_EQ(dbm_global_basket()->find_object_by_name("kept"), nullptr);
    EXPECT_EQ(dbm_get_active_basket(), model);
    obj_collect_messages();
    EXPECT_TRUE(may_reserve(path));
    obj_stop_collecting();
    EXPECT_EQ(obj_reported(), std::vector<std::string>{});
}

// The save dialog runs over the model made of the selection, and what is
// answered there may close a model: the one made, or the source (a KEX
// program run from the dialog). Neither is used once it is gone: the
// closed one is not freed again, and the active model stays the one the
// close made active.
TEST_F(D2conDuplLayerDisplay, AModelClosedDuringTheSaveDialogIsNotUsedAgain)
{
    obj_register();
    dbm_node_set_attribute(&n_d2con_point, att_object_drawable, true);
    Zor_basket_rec* first = dbm_get_active_basket();
    viewports_.more = 9;
    enum class Closed { made, source };
    for (const Closed closed : {Closed::made, Closed::source}) {
        SCOPED_TRACE(closed == Closed::made ? "made" : "source");
        Zor_object* source_model = dbm_new_model("source", nullptr, true, false, nullptr, nullptr);
        ASSERT_NE(source_model, nullptr);
        Zor_basket_rec* source = source_model->get_user_rec();
        dbm_set_active_basket(source);
        Zor_object* p = point_at(1, 1);
        p->set_name("p", true);
        std::unique_ptr<duplication_tool> tool;
        {
            Zor_group_rec group;
            group.store_object(p, false);
            zor_boolean ok = true;
            tool = std::make_unique<duplication_tool>(group, false, false, ok);
            ASSERT_TRUE(ok);
        }
        Zor_basket_rec* expect_active = closed == Closed::made ? source : first;
        dialog_.during = [&] {
            Zor_object* made = dbm_get_active_basket()->get_owner();
            // As a close does: another model active, then the model freed.
            dbm_set_active_basket(expect_active);
            dbm_free_object(closed == Closed::made ? made : source_model, 1);
        };
        zor_boolean ok = true;
        obj_collect_messages();
        tool->dupl3_paste(nullptr, nullptr, 1, true, "gone", nullptr, ok);
        obj_stop_collecting();
        dialog_.during = nullptr;
        EXPECT_FALSE(ok);
        EXPECT_EQ(obj_reported(), std::vector<std::string>{"1 You have reached the maximum number of windows allowed"});
        EXPECT_EQ(tool->new_model(), nullptr);
        EXPECT_EQ(dbm_get_active_basket(), expect_active);
        // The model made is gone either way.
        EXPECT_EQ(dbm_global_basket()->find_object_by_name("gone"), nullptr);
        tool.reset();
        dbm_set_active_basket(first);
        if (closed == Closed::made)
            dbm_free_object(source_model, 1);
    }
}

// Copies that keep their layers are drawn a first time, each copy's: what
// the layer's copy holds as well as what lies in the model; the layer's
// copy itself is no drawing.
TEST_F(D2conDuplLayerDisplay, CopiesKeepingTheirLayersAreDrawnAFirstTime)
{
    obj_register();
    dbm_node_set_attribute(&n_d2con_point, att_object_drawable, true);
    Zor_basket_rec* model = dbm_get_active_basket();
    Basic_user* plan = named_layer(model, "plan");
    point_in(plan->content(), 1, 1)->set_name("p", true);
    Zor_object* q = point_at(2, 2);
    q->set_name("q", true);
    view(true);
    Zor_group_rec group;
    group.store_object(plan->content()->find_object_by_name_of_type("p", &n_d2con_point), false);
    group.store_object(q, false);
    zor_boolean ok = true;
    duplication_tool tool(group, false, false, ok);
    ASSERT_TRUE(ok);
    drawn_first().clear();
    tool.dupl3_paste(shift_by(10, 0), nullptr, 2, false, nullptr, "c", ok);
    ASSERT_TRUE(ok);
    const auto times = [this](Zor_object* o) { return std::count(drawn_first().begin(), drawn_first().end(), o); };
    for (const char* k : {"_1", "_2"}) {
        SCOPED_TRACE(k);
        auto* layer = dynamic_cast<Basic_user*>(
            model->find_object_by_name_of_type((std::string("planc") + k).c_str(), &n_basic_user));
        ASSERT_NE(layer, nullptr);
        Zor_object* p_copy = layer->content()->find_object_by_name_of_type((std::string("pc") + k).c_str(), &n_d2con_point);
        Zor_object* q_copy = model->find_object_by_name_of_type((std::string("qc") + k).c_str(), &n_d2con_point);
        ASSERT_NE(p_copy, nullptr);
        ASSERT_NE(q_copy, nullptr);
        EXPECT_EQ(times(p_copy), 1);
        EXPECT_EQ(times(q_copy), 1);
        EXPECT_EQ(times(layer), 0);
    }
}
