// A replayed evaluation order tells the models of its evaluations as a walk
// does: whoever reads a model's display count or its list of graphic-state
// writes in the middle of the replay (the display's hooks between two
// steps), or after it, sees the count moved by every evaluation made since
// its last reading, and no list that outlived one.

#include "tst_fixture.h"

#include "dbm/dbm_eval.h"
#include "dbm/dbm_hooks.h"
#include "records/dbm_eval_state.h"

#include <span>
#include <string>
#include <vector>

namespace {

// Reads the counts of a model at every hook of the display: before each
// execution and after each object's evaluation.
struct Reading_display : Dbm_display_interface {
    Zor_basket_rec* model = nullptr;
    Zor_basket_rec* layer = nullptr;
    // One reading per hook: the hook, whether the model's and the layer's
    // counts moved since the reading before.
    struct Reading {
        std::string hook;
        bool model_moved;
        bool layer_moved;
    };
    std::vector<Reading> readings;
    uint64_t model_seen = 0, layer_seen = 0;
    // The object at whose evaluation a graphic-state write is made, and
    // what the lists answered then and at the next evaluation.
    Zor_object* write_at = nullptr;
    Zor_object* written = nullptr;
    uint64_t before_write = 0;
    bool write_listed = false, write_alone = false, list_outlived = true, only_graphics_after = true;
    bool after_write = false;

    void read(const char* hook)
    {
        const uint64_t m = model->display_changes(), l = layer->display_changes();
        readings.push_back({hook, m != model_seen, l != layer_seen});
        model_seen = m;
        layer_seen = l;
    }
    void set_executing_action(Zor_action* action) override
    {
        if (action != nullptr)
            read("execute");
    }
    void object_evaluated(Zor_object* object, const char*) override
    {
        // The lists asked first, before any count is read.
        if (after_write) {
            // An evaluation came after the write: the list no longer answers.
            std::span<const Zor_graphic_state_change> changes;
            only_graphics_after = model->only_graphic_states_changed_since(before_write);
            list_outlived = model->graphic_state_changes_since(before_write, &changes);
            after_write = false;
        }
        read("evaluated");
        if (object == write_at) {
            before_write = model->display_changes();
            written->set_graphic_state(written->graphic_state() ^ 1u);
            std::span<const Zor_graphic_state_change> changes;
            write_listed = model->graphic_state_changes_since(before_write, &changes) && changes.size() == 1 &&
                           changes[0].object == written;
            write_alone = model->only_graphic_states_changed_since(before_write);
            after_write = true;
            model_seen = model->display_changes();
            layer_seen = layer->display_changes();
        }
    }
};

// A chain of 300 offsets in the test's model and its end in a model of
// its own: the evaluation makes the end last and alone, so what the replay
// leaves in the chain's model is the replay's.
class Replay_notes_test : public Dbm_test {
protected:
    std::vector<Zor_object*> chain_with_end_apart()
    {
        std::vector<Zor_object*> chain = chain_of_offsets(xy(0, 0), 299);
        Zor_basket_rec* was_active =
            dbm_set_active_basket(dbm_new_model("end", "", false, false, nullptr, nullptr)->get_user_rec());
        chain.push_back(offset(chain.back(), 1));
        dbm_set_active_basket(was_active);
        return chain;
    }
};

}  // namespace

// A chain of 300, its second half in a layer of the model, moved three
// times (the last two replayed) and once more with its orders forgotten
// (walked): each time the readings in the hooks are the same, each
// evaluation moved the count of the model it lies in, a write between two
// evaluations is listed alone until the next one, and the count read after
// the evaluation moved.
TEST_F(Dbm_test, AReplayMovesTheDisplayCountsForEveryReaderAsAWalkDoes)
{
    constexpr int length = 300;
    Zor_object* layer_object = tst_make_layer(basket(), "half");
    Zor_basket_rec* layer = layer_object->get_user_rec();
    std::vector<Zor_object*> chain{xy(0, 0)};
    Zor_basket_rec* was_active = nullptr;
    for (int i = 0; i < length; ++i) {
        if (i == length / 2)
            was_active = dbm_set_active_basket(layer);
        chain.push_back(offset(chain.back(), 1));
    }
    dbm_set_active_basket(was_active);
    ASSERT_NE(chain.back(), nullptr);
    ASSERT_EQ(chain[length / 2]->get_basket(), basket());
    ASSERT_EQ(chain.back()->get_basket(), layer);

    Reading_display display;
    display.model = basket();
    display.layer = layer;
    display.write_at = chain[length / 4];
    display.written = chain[length / 8];
    const Tst_installed_display installed(&display);
    // The base moved to x and the end evaluated; answers the readings and
    // whether the evaluation was replayed.
    auto move = [&](double x, bool forget) {
        move_chain_base(chain, x, forget);
        display.readings.clear();
        display.model_seen = basket()->display_changes();
        display.layer_seen = layer->display_changes();
        display.list_outlived = display.only_graphics_after = true;
        const uint64_t before = display.model_seen;
        const uint64_t replays = dbm_kept_order_replays();
        EXPECT_TRUE(chain.back()->eval());
        EXPECT_GT(basket()->display_changes(), before);
        EXPECT_FALSE(basket()->only_graphic_states_changed_since(before));
        return dbm_kept_order_replays() - replays == 1;
    };
    EXPECT_FALSE(move(10, false));
    const std::vector<Reading_display::Reading> walked = display.readings;
    ASSERT_EQ(walked.size(), std::size_t{2 * length + 2});
    const struct {
        double x;
        bool forget, replayed;
    } moves[] = {{20, false, true}, {30, false, true}, {40, true, false}};
    for (const auto& m : moves) {
        SCOPED_TRACE(m.x);
        EXPECT_EQ(move(m.x, m.forget), m.replayed);
        ASSERT_EQ(display.readings.size(), walked.size());
        for (std::size_t i = 0; i < walked.size(); ++i) {
            const Reading_display::Reading& r = display.readings[i];
            ASSERT_EQ(r.hook, walked[i].hook) << i;
            ASSERT_EQ(r.model_moved, walked[i].model_moved) << i;
            ASSERT_EQ(r.layer_moved, walked[i].layer_moved) << i;
            // Every evaluation moves the count of the model, the layer's
            // included; nothing between it and the next execution does.
            if (r.hook == "evaluated") {
                ASSERT_TRUE(r.model_moved && r.layer_moved) << i;
            } else if (i > 0) {
                ASSERT_FALSE(r.model_moved || r.layer_moved) << i;
            }
        }
        EXPECT_TRUE(display.write_listed);
        EXPECT_TRUE(display.write_alone);
        EXPECT_FALSE(display.list_outlived);
        EXPECT_FALSE(display.only_graphics_after);
        EXPECT_EQ(x_of(chain.back()), m.x + length);
    }
}

// Counts and lists read with no display installed: the notes of a replay
// held in the model are taken by whichever reader or change comes first.
TEST_F(Replay_notes_test, AReplaysHeldNoteIsTakenByTheNextReaderOrChange)
{
    std::vector<Zor_object*> chain = chain_with_end_apart();
    ASSERT_NE(chain.back()->get_basket(), basket());
    enum class First { list, graphics_only, count, write };
    int round = 0;
    for (First first : {First::list, First::graphics_only, First::count, First::write, First::list,
                        First::graphics_only, First::count, First::write}) {
        SCOPED_TRACE(round);
        move_chain_base(chain, round, false);
        const uint64_t before = basket()->display_changes();
        const uint64_t replays = dbm_kept_order_replays();
        ASSERT_TRUE(chain.back()->eval());
        if (round >= 2) {
            EXPECT_EQ(dbm_kept_order_replays() - replays, 1u);
        }
        std::span<const Zor_graphic_state_change> changes;
        switch (first) {
        case First::list:
            EXPECT_FALSE(basket()->graphic_state_changes_since(before, &changes));
            break;
        case First::graphics_only:
            EXPECT_FALSE(basket()->only_graphic_states_changed_since(before));
            break;
        case First::count:
            EXPECT_GT(basket()->display_changes(), before);
            break;
        case First::write:
            // Listed after the evaluation, which counts as the change
            // before it.
            chain[3]->set_graphic_state(chain[3]->graphic_state() ^ 1u);
            EXPECT_FALSE(basket()->graphic_state_changes_since(before, &changes));
            break;
        }
        EXPECT_FALSE(basket()->only_graphic_states_changed_since(before));
        const uint64_t after = basket()->display_changes();
        EXPECT_GT(after, before);
        // Nothing since: the count stays, the list is empty.
        EXPECT_EQ(basket()->display_changes(), after);
        EXPECT_TRUE(basket()->graphic_state_changes_since(after, &changes));
        EXPECT_TRUE(changes.empty());
        ++round;
    }
    EXPECT_EQ(x_of(chain.back()), 7 + 300);
}

// A step that fails in the middle of a replay leaves its object invalid:
// the note it holds is taken as any other, and the chain evaluates again
// once the step succeeds.
TEST_F(Replay_notes_test, AStepThatFailsInAReplayMovesTheCountsAsOneThatSucceeds)
{
    std::vector<Zor_object*> chain = chain_with_end_apart();
    Zor_action* failing = chain[150]->get_is_created_by();
    const struct {
        double d;
        bool evaluated;
    } rounds[] = {{1, true}, {1, true}, {-1, false}, {1, true}, {-1, false}};
    int round = 0;
    for (const auto& r : rounds) {
        SCOPED_TRACE(round);
        set_real(failing, "d", r.d);
        move_chain_base(chain, round, false);
        const uint64_t before = basket()->display_changes();
        const uint64_t replays = dbm_kept_order_replays();
        EXPECT_EQ(chain.back()->eval() != 0, r.evaluated);
        if (round >= 2) {
            EXPECT_EQ(dbm_kept_order_replays() - replays, 1u);
        }
        EXPECT_EQ(chain[150]->valid_on() != 0, r.evaluated);
        EXPECT_FALSE(basket()->only_graphic_states_changed_since(before));
        EXPECT_GT(basket()->display_changes(), before);
        if (r.evaluated) {
            EXPECT_EQ(x_of(chain.back()), round + 300);
        }
        ++round;
    }
}
