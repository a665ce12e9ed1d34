// The gra_ wrappers against a recording strategy, the graphic-state bits
// and the visibility rules, on a small model without a display.

#include <gtest/gtest.h>

#include "frame/g_strategy.h"
#include "frame/vp_hooks.h"

#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "runtime/zor_stop.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// One call that reached the strategy. The state is the word passed to STATE_CHANGE, 1 or 0 for the
// update mode in REDRAW, and 0 for the other operations. The object is not owned.
struct Call {
    std::string operation;
    Zor_object* object = nullptr;
    uint32_t state = 0;
};

// Each overridden operation appends a Call to the test's vector and draws nothing. The object's
// graphic state is left alone, so a test can tell the word a wrapper passes on from the word the
// object holds.
class Recording_strategy : public Zor_graphical_strategy {
public:
    // The flag may be null. When given, it is written by the destructor, so it must outlive the
    // strategy, as the vector must outlive the last recorded call.
    explicit Recording_strategy(std::vector<Call>* calls, bool* deleted = nullptr) : calls_(calls), deleted_(deleted) {}
    ~Recording_strategy() override
    {
        if (deleted_ != nullptr)
            *deleted_ = true;
    }
    zor_boolean CREATE(Zor_object* o, void**) override { return note("CREATE", o); }
    zor_boolean REMOVE(Zor_object* o, void**) override { return note("REMOVE", o); }
    zor_boolean RESTORE(Zor_object* o, void**) override { return note("RESTORE", o); }
    zor_boolean STATE_CHANGE(Zor_object* o, uint32_t state, void**) override { return note("STATE_CHANGE", o, state); }
    zor_boolean UNEVALUATE(Zor_object* o, void**) override { return note("UNEVALUATE", o); }
    zor_boolean REEVALUATE(Zor_object* o, void**) override { return note("REEVALUATE", o); }
    void REDRAW(void**) override
    {
        // The update mode is noted while the redraw runs, because gra_redraw() has put it back by
        // the time a test could look.
        note("REDRAW", nullptr, gra_active_strategy().update_mode ? 1u : 0u);
    }

private:
    zor_boolean note(const char* operation, Zor_object* o, uint32_t state = 0)
    {
        calls_->push_back({operation, o, state});
        // Always true, so a wrapper that answers false in these tests has not passed on the answer
        // of a recorded operation.
        return true;
    }
    std::vector<Call>* calls_;
    bool* deleted_;
};

// One object serves three installed interfaces. With gui false the base strategy stays silent;
// shown_layer is the one layer that the view contains, null for none; stops keeps the begin and
// end calls in the order they came.
class Switches : public Frame_strategy_interface, public Frame_window_dialog_interface, public Zor_stop_interface {
public:
    zor_boolean gui_ready() override { return gui; }
    zor_boolean layer_visible_in_view(Basic_view*, Zor_object* layer) override { return layer == shown_layer; }
    void begin(const char* reason) override { stops.push_back(std::string("begin ") + reason); }
    void end(const char* reason) override { stops.push_back(std::string("end ") + reason); }
    bool gui = false;
    Zor_object* shown_layer = nullptr;
    std::vector<std::string> stops;
};

// A model basket owned by a layer object, one drawable and one plain type.
class Strategy_test : public ::testing::Test {
protected:
    // The hooks are installed before the model is built, and TearDown removes them after the
    // objects are gone, so model code finds them in place throughout.
    void SetUp() override
    {
        frame_install_strategy(&switches, "test");
        frame_install_window_dialog(&switches, "test");
        zor_install_stop(&switches, "test");
        drawable_type.name = "point";
        // This attribute is what the if_drawable wrappers go by. The plain type and the layer type
        // are not given it.
        drawable_type.codeset = att_object_drawable;
        // The spec holds the type's viewport bits, which gra_set_type_visible() and its opposite
        // change. A spec of its own for each type keeps their visibility apart.
        drawable_type.special = &drawable_spec;
        plain_type.name = "note";
        plain_type.special = &plain_spec;
        layer_type.name = "layer";
        layer_type.special = &layer_spec;
        for (zor_node_rec* t : {&drawable_type, &plain_type, &layer_type})
            t->typ = appl_objects_of_application;

        // The layer must exist before its basket, whose constructor takes it as the owner. The
        // layer itself lies in top, a basket made without an owner.
        layer = make(&top, &layer_type, "L1");
        layer->set_flag(flag_user_type, true);
        layer_basket = new Zor_basket_rec(layer);
        layer_basket->pick_through = true;
        layer->set_user_rec(layer_basket);  // the layer owns its basket
        // The strategy is handed over here: gra_set_strategy() deletes it when another one takes
        // its place, so the fixture keeps no pointer to it.
        gra_set_strategy(new Recording_strategy(&calls));
    }
    void TearDown() override
    {
        // The recorder goes first, while the vector it writes to still exists, and the destruction
        // of the objects can no longer add calls.
        gra_set_strategy(nullptr);
        objects.clear();
        frame_install_strategy(nullptr, nullptr);
        frame_install_window_dialog(nullptr, nullptr);
        zor_install_stop(nullptr, nullptr);
    }
    // The fixture owns the object. The pointer stays good until TearDown clears the vector, since
    // a growing vector moves the owning pointers and not the objects. An object without a name
    // appears as <no_name> in the trace lines.
    Zor_object* make(Zor_basket_rec* in, zor_node_rec* type, const char* name = nullptr)
    {
        objects.emplace_back(new Zor_object(in, type, nullptr, 0, nullptr, type));
        if (name != nullptr)
            objects.back()->set_name(name, false);
        return objects.back().get();
    }
    // Numbers are given in opening order from 0, so the tenth viewport opened gets number 9. The
    // fixture keeps the viewport open until the test resets its entry or ends.
    Zor_viewport_window* open_viewport()
    {
        viewports.push_back(std::make_unique<Zor_viewport_window>(nullptr, "vp", true, &vp_type, false, 0, false, 0,
                                                                   false, 200, false, 100));
        return viewports.back().get();
    }

    Switches switches;
    std::vector<Call> calls;
    zor_node_rec drawable_type, plain_type, layer_type, vp_type;
    Zor_object_node_spec drawable_spec{nullptr}, plain_spec{nullptr}, layer_spec{nullptr};
    Zor_basket_rec top;
    // Owned by the layer through set_user_rec(); the fixture must not delete it.
    Zor_basket_rec* layer_basket = nullptr;
    Zor_object* layer = nullptr;
    std::vector<std::unique_ptr<Zor_viewport_window>> viewports;
    // Declared last: the objects go before the baskets they point into.
    std::vector<std::unique_ptr<Zor_object>> objects;
};

using Wrapper = zor_boolean (*)(Zor_object*, void**);

// One row of the table: drawable picks the type of the object, deleted and first_draw become its
// flags, and expected names the single operation that may follow.
struct Wrapper_case {
    const char* name;
    Wrapper wrapper;
    bool drawable, deleted, first_draw;
    const char* expected;  // the operation reached, "" for none
};

// A wrapper that refuses must neither reach the strategy nor answer true. The rows show that the
// conditions differ: drawing stops at a deleted object, while highlighting and erasing one still
// send STATE_CHANGE, and gra_uneval_object passes on even a deleted plain object.
TEST_F(Strategy_test, WrappersCheckTheirConditionsBeforeTheStrategy)
{
    const Wrapper_case cases[] = {
        {"draw", gra_draw_object, true, false, false, "STATE_CHANGE"},
        {"draw deleted", gra_draw_object, true, true, false, ""},
        {"highlight deleted", gra_highlight_object, true, true, false, "STATE_CHANGE"},
        {"erase deleted", gra_erase_object, true, true, false, "STATE_CHANGE"},
        {"draw if drawable, plain", gra_draw_object_if_drawable, false, false, false, ""},
        {"highlight if drawable, plain", gra_highlight_object_if_drawable, false, false, false, ""},
        {"erase if drawable", gra_erase_object_if_drawable, true, false, false, "STATE_CHANGE"},
        {"first time, plain", gra_draw_object_first_time, false, false, true, "CREATE"},
        {"first time if drawable, plain", gra_draw_object_first_time_if_drawable, false, false, true, ""},
        {"reeval if drawable, deleted", gra_reeval_object_if_drawable_and_not_deleted, true, true, false, ""},
        {"reeval if drawable", gra_reeval_object_if_drawable_and_not_deleted, true, false, false, "REEVALUATE"},
        {"uneval if drawable, plain", gra_uneval_object_if_drawable_and_not_deleted, false, false, false, ""},
        {"uneval", gra_uneval_object, false, true, false, "UNEVALUATE"},
        {"remove if drawable, plain", gra_remove_object_if_drawable, false, false, false, ""},
        {"restore if drawable", gra_restore_object_if_drawable, true, false, false, "RESTORE"},
        {"reeval or first, first", gra_reeval_object_or_draw_object_first_time, false, false, true, "CREATE"},
        {"reeval or first, later", gra_reeval_object_or_draw_object_first_time, false, false, false, "REEVALUATE"},
        // The drawable test belongs to the first-draw branch only.
        {"reeval or first if drawable, plain first", gra_reeval_object_or_draw_object_first_time_if_drawable, false,
         false, true, ""},
        {"reeval or first if drawable, plain later", gra_reeval_object_or_draw_object_first_time_if_drawable, false,
         false, false, "REEVALUATE"},
        {"restore or first, later", gra_restore_object_or_draw_object_first_time, false, false, false, "RESTORE"},
    };
    for (const Wrapper_case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        // A new object for each row, so that flags or state left by one wrapper cannot decide the
        // next row.
        Zor_object* o = make(layer_basket, c.drawable ? &drawable_type : &plain_type);
        o->set_flag(flag_deleted, c.deleted);
        o->set_flag(flag_first_draw, c.first_draw);
        const zor_boolean answer = c.wrapper(o, &gra_common_context);
        if (*c.expected == '\0') {
            // The front element is read only when the expectation fails, and then the vector has
            // one.
            EXPECT_TRUE(calls.empty()) << calls.front().operation;
            EXPECT_FALSE(answer);
        } else {
            // An assertion and not an expectation, because the next lines index calls[0].
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(calls[0].operation, c.expected);
            EXPECT_EQ(calls[0].object, o);
            EXPECT_TRUE(answer);
        }
    }
}

TEST_F(Strategy_test, StateChangesKeepThePerViewportBits)
{
    Zor_object* o = make(layer_basket, &drawable_type);
    o->set_flag(flag_first_draw, false);
    // The low digit 4 leaves bits 0 and 1, drawn and highlight, clear. Highlighting turns the word
    // into 0xA5A5A5A7, erasing leads from there back to 0xA5A5A5A4, and drawing a highlighted
    // object passes 0xA5A5A5A5: drawn stays and highlight goes.
    const uint32_t viewport_bits = 0xA5A5A5A4u;  // bits 2 to 31 only
    struct {
        Wrapper wrapper;
        uint32_t before, passed;
    } cases[] = {
        {gra_highlight_object, viewport_bits, viewport_bits | c_drawn | c_highlight},
        {gra_erase_object, viewport_bits | c_drawn | c_highlight, viewport_bits},
        {gra_draw_object, viewport_bits | c_drawn | c_highlight, viewport_bits | c_drawn},
        {gra_draw_object, viewport_bits, viewport_bits | c_drawn},
    };
    for (const auto& c : cases) {
        calls.clear();
        o->set_graphic_state(c.before);
        c.wrapper(o, &gra_common_context);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].state, c.passed);
        EXPECT_EQ(o->graphic_state(), c.before) << "only the strategy changes the word";
    }
}

TEST_F(Strategy_test, TheBaseStrategyComplainsOnlyWithTheDialogWindows)
{
    // A null pointer puts the base strategy in charge. Without the dialog windows its operations
    // answer false and print nothing.
    gra_set_strategy(nullptr);
    Zor_object* o = make(layer_basket, &drawable_type);
    {
        Mes_print_capture out;
        EXPECT_FALSE(gra_draw_object(o, &gra_common_context));
        gra_redraw();
        EXPECT_EQ(out.text(), "");
    }
    switches.gui = true;
    // The wrappers differ in their parameters, so each row wraps its call in a lambda without
    // captures, which converts to a plain function pointer. An empty operation name means that no
    // text may appear.
    const struct {
        void (*run)(Zor_object*);
        const char* operation;
    } cases[] = {
        {[](Zor_object* x) { gra_draw_object(x, &gra_common_context); }, "STATE_CHANGE"},
        {[](Zor_object* x) { gra_remove_object(x, &gra_common_context); }, "REMOVE"},
        {[](Zor_object*) { gra_redraw(); }, "REDRAW"},
        {[](Zor_object*) { gra_update_display(&gra_common_context); }, "UPDATE_DISPLAY"},
        {[](Zor_object* x) { gra_init_object(x); }, "INIT_OBJ"},
        {[](Zor_object*) { gra_init_group_of_objects(); }, ""},  // brackets stay silent
    };
    for (const auto& c : cases) {
        // A capture for each row keeps the message of one wrapper from satisfying the check of the
        // next.
        Mes_print_capture out;
        c.run(o);
        if (*c.operation == '\0')
            EXPECT_EQ(out.text(), "");
        else
            EXPECT_NE(out.text().find(std::string("The method ") + c.operation +
                                      " is missing for the graphical strategy called."),
                      std::string::npos)
                << out.text();
    }
}

TEST_F(Strategy_test, ReplacingTheStrategyDeletesTheOldOne)
{
    bool first_deleted = false;
    // This call deletes the strategy of SetUp; the one put in here goes at the next call, while
    // the local flag it writes to is still alive.
    gra_set_strategy(new Recording_strategy(&calls, &first_deleted));
    auto* second = new Recording_strategy(&calls);
    gra_set_strategy(second);
    EXPECT_TRUE(first_deleted);
    EXPECT_EQ(gra_active_strategy().strategy, second);
    // Deleting the old strategy without comparing the pointers would leave a dangling one active,
    // and TearDown would delete it a second time.
    gra_set_strategy(second);  // the active one again: kept, not freed
    EXPECT_EQ(gra_active_strategy().strategy, second);
}

TEST_F(Strategy_test, RedrawForcesTheUpdateModeAndPutsItBack)
{
    // Starting from off makes both halves visible: the recorded 1 shows that the redraw switched
    // the mode on, and false afterwards that the former value came back.
    gra_active_strategy().update_mode = false;
    gra_redraw();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].state, 1u) << "update mode on during REDRAW";
    EXPECT_FALSE(gra_active_strategy().update_mode);
    EXPECT_FALSE(gra_redraw_in_progress);
    // Exactly one begin and one end with the same reason: a stop left open or opened twice would
    // change the list.
    EXPECT_EQ(switches.stops, (std::vector<std::string>{"begin stop_draw_event", "end stop_draw_event"}));
    // The strategy record is global, so the mode is switched on again for the tests that follow.
    gra_active_strategy().update_mode = true;
}

TEST_F(Strategy_test, TraceLinesNameTheObjectAndTheCalledWrapper)
{
    Zor_object* named = make(layer_basket, &drawable_type, "P7");
    Zor_object* unnamed = make(layer_basket, &drawable_type);
    // The trace switch is global too. It goes off again before the check, so that trace lines do
    // not get into the captures of other tests.
    fut_debug = true;
    Mes_print_capture out;
    gra_draw_object_if_drawable(named, &gra_common_context);
    gra_erase_object(unnamed, &gra_common_context);
    fut_debug = false;
    // The if_drawable wrapper prints its own line and then goes through gra_draw_object, which
    // prints another. The erase wrapper, called directly, prints one.
    EXPECT_EQ(out.text(), "Gra_draw_object_if_drawable of P7 \nGra_draw_object of P7 \n"
                          "Gra_erase_object of <no_name> \n");
}

// In an object's word viewport n has bit 2 + n for present, 12 + n for visible and 22 + n for
// direct, above the bits for drawn and highlight. Ten viewports fill the 32 bits, and number 9
// checks the upper end of each band: bits 11, 21 and 31.
TEST_F(Strategy_test, BitsOfViewportNine)
{
    std::vector<Zor_viewport_window*> vps;
    for (int i = 0; i < c_max_viewports; ++i)
        vps.push_back(open_viewport());
    Zor_viewport_window* nine = vps[9];
    ASSERT_EQ(nine->get_vp_number(), 9);
    uint32_t word = 0;
    gra_set_present(&word, nine);
    EXPECT_EQ(word, 1u << 11);
    word = 0;
    gra_set_visible(&word, nine);
    EXPECT_EQ(word, 1u << 21);
    word = 0;
    gra_set_direct(&word, nine);
    EXPECT_EQ(word, 1u << 31);
    EXPECT_TRUE(gra_is_direct(word, nine));
    // Viewport 8 has the neighbouring bit 30, which is clear; a shift that is off by one would
    // show here.
    EXPECT_FALSE(gra_is_direct(word, vps[8]));
    gra_set_type_visible(&drawable_type, nine);
    // A type's word counts from bit 0, so viewport 9 is bit 9 here and not bit 2 + 9 as in an
    // object's word.
    EXPECT_EQ(drawable_spec.viewport_bits, 1u << 9);
    gra_set_type_not_visible(&drawable_type, nine);
    EXPECT_EQ(drawable_spec.viewport_bits, 0u);
    uint32_t band = 0;
    gra_set_second_band_all_viewports(&band);
    // The second band is the ten bits from 10 to 19: 0x3FF << 10 = 0x000FFC00.
    EXPECT_EQ(band, 0x000FFC00u);
    Zor_object* o = make(layer_basket, &plain_type);
    viewports[4].reset();  // a gap in the table
    gra_set_present_in_all_viewports(o);
    // Viewports that are not open are passed over. Bits 2 to 11 make 0xFFC, and without viewport
    // 4, bit 6, the word is 0xFBC.
    EXPECT_EQ(o->graphic_state(), 0xFFCu & ~(1u << (2 + 4)));
}

TEST_F(Strategy_test, VisibilityFollowsLayerTypeAndOwner)
{
    Zor_viewport_window* vp = open_viewport();
    Zor_object* point = make(layer_basket, &drawable_type);
    Zor_object* orphan = make(layer_basket, &drawable_type);
    Zor_basket_rec ownerless;
    Zor_object* loose = make(&ownerless, &drawable_type);
    (void)orphan;

    // A layer needs its view entry and its type.
    gra_set_type_visible(&layer_type, vp);
    // The layer's type is visible already, but shown_layer is still null, so the view reports that
    // it does not contain the layer.
    EXPECT_FALSE(gra_is_object_visible_in_viewport(layer, vp)) << "no entry in the view";
    switches.shown_layer = layer;
    EXPECT_TRUE(gra_is_object_visible_in_viewport(layer, vp));
    gra_set_type_not_visible(&layer_type, vp);
    EXPECT_FALSE(gra_is_object_visible_in_viewport(layer, vp)) << "type not present";

    // Other objects need their type and a visible owner.
    gra_set_type_visible(&drawable_type, vp);
    EXPECT_FALSE(gra_is_object_visible_in_viewport(point, vp)) << "owner not visible";
    // The layer's type is still switched off at this point, and yet the point object becomes
    // visible. The check goes by the mark set here for the owner and does not work out the layer's
    // own visibility again.
    gra_set_owner_visible(layer, vp);
    EXPECT_TRUE(gra_is_object_visible_in_viewport(point, vp));
    // This object has the same visible type as the point; what differs is its basket, which was
    // made without an owner.
    EXPECT_FALSE(gra_is_object_visible_in_viewport(loose, vp)) << "without owner never visible";
    point->set_flag(flag_deleted, true);
    EXPECT_FALSE(gra_is_object_visible_in_viewport(point, vp));

    // Setting visible depends on the type only and never clears.
    Zor_object* note = make(layer_basket, &plain_type);
    // The three calls meet the type hidden, visible and hidden again: the first leaves the bit
    // clear, the second sets it and the third leaves it set.
    gra_set_object_visible(note, vp);
    EXPECT_FALSE(gra_is_visible(note->graphic_state(), vp));
    gra_set_type_visible(&plain_type, vp);
    gra_set_object_visible(note, vp);
    EXPECT_TRUE(gra_is_visible(note->graphic_state(), vp));
    gra_set_type_not_visible(&plain_type, vp);
    gra_set_object_visible(note, vp);
    EXPECT_TRUE(gra_is_visible(note->graphic_state(), vp));
}

TEST_F(Strategy_test, StateDumpListsEveryOpenViewport)
{
    Zor_viewport_window* vp = open_viewport();
    // The name is given after the viewport was opened and still appears in the dump, so the type
    // must stay alive as long as its viewports.
    vp_type.name = "vp2d";
    Zor_object* point = make(layer_basket, &drawable_type, "P1");
    // The sum is 1 + 4 + 0x400000 = 0x400005: drawn, and for viewport 0 present (bit 2) and direct
    // (bit 22). Bit 12 stays clear, which gives the line "not visible".
    point->set_graphic_state(c_drawn | (1u << 2) | (1u << 22));
    gra_set_type_visible(&drawable_type, vp);
    Mes_print_capture out;
    gra_print_object_state(point);
    // The whole text is compared, so the order of the lines and their indentation count. The owner
    // is listed as not visible because gra_set_owner_visible() was not called.
    EXPECT_EQ(out.text(),
              "Graphstate of object of type point with name P1 : 400005\n"
              "     not deleted\n"
              "         drawn\n"
              "     not highlighted\n"
              "     for viewport 0 of type vp2d :\n"
              "       owner      : not visible\n"
              "       objecttype :     present\n"
              "       no default visualisation method\n"
              "              present\n"
              "          not visible\n"
              "              direct\n");
}

TEST_F(Strategy_test, ParameterObjectsAreWalkedThroughSequencesAndStars)
{
    Zor_object* a = make(layer_basket, &drawable_type, "A");
    Zor_object* b = make(layer_basket, &drawable_type, "B");
    Zor_object* plain = make(layer_basket, &plain_type, "N");
    // (object A, star (any B, any N), unset object)
    auto* pa = new Zor_object_par;
    pa->set_kind(typ_object);
    pa->set_content(a);
    auto* star = new Zor_star;
    auto* pb = new Zor_object_par;
    pb->set_content(b);
    auto* pn = new Zor_object_par;
    pn->set_content(plain);
    // The star has an inner list of its own, B then N. It is separate from the chain of set_next()
    // links below, which puts the star between A and the unset parameter.
    star->append_par(pb);
    star->append_par(pn);
    auto* unset = new Zor_object_par;
    pa->set_next(star);
    star->set_next(unset);
    Zor_sequence sequence;
    // The sequence gets the head of the chain; the walk finds the other parameters through their
    // links.
    sequence.set_list(pa);

    gra_highlight_par_objects(&sequence, &gra_common_context);
    ASSERT_EQ(calls.size(), 2u) << "the plain object and the unset parameter show nothing";
    EXPECT_EQ(calls[0].object, a);
    EXPECT_EQ(calls[1].object, b);
    // B's word was still 0, so the word passed on holds just the two bits.
    EXPECT_EQ(calls[1].state, c_drawn | c_highlight);
    calls.clear();
    // Starting at the star leaves out A, which stands before it in the chain. N is not drawable,
    // so the one call is for B.
    gra_draw_par_objects(star, &gra_common_context);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].state, c_drawn);

    Zor_alt alternative;
    Mes_print_capture out;
    calls.clear();
    // An alternative is not walked: the call prints a message and no operation is reached.
    gra_draw_par_objects(&alternative, &gra_common_context);
    EXPECT_TRUE(calls.empty());
    EXPECT_NE(out.text().find("Alternative parameter may not exist anymore after creation!"), std::string::npos);
}

} // namespace
