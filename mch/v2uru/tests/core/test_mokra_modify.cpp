// The linked-mode modify command with a partner and a pick of its own: the
// program "modify.kex" gets the picked dimensions (deleted ones and other
// objects left out), the partner is told to update, and the import
// procedure follows; every failure is reported and clears ok, and nothing
// after it runs.

#include "v2c_fixture.h"
#include "v2c_partner.h"

#include "v2uru_core/s_linked_mode.h"
#include "v2uru_core/v2uru_classes_base.h"
#include "v2uru_schema/v2uru_nodes_objects.h"
#include "v2uru_schema/v2uru_nodes_actions_measure.h"

#include "basic_records/v_selection_rec.h"
#include "d2con_schema/d2con_nodes_objects.h"

#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "runtime/fut.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Answers each pick with `found`, whatever the rectangle, and logs every call, so a test chooses
// the picked objects first and afterwards reads what the command asked for and showed. It filters
// nothing: leaving out deleted objects and lines is up to the code under test.
class Picker : public V2uru_dimension_picker_interface {
public:
    std::vector<Zor_object*> pick(const zor_viewport_coord& press, const zor_viewport_coord& release) override
    {
        // One call is one flat list, press before release, so a whole pick compares in one go
        // with, say, {1, 2, 30, 40}.
        asked.push_back({press.x, press.y, release.x, release.y});
        return found;
    }
    // Empty lists are logged too, so `highlighted.back()` is what is shown now and an empty last
    // entry means that the highlight was taken away.
    void highlight(const std::vector<Zor_object*>& dimensions) override { highlighted.push_back(dimensions); }
    std::vector<Zor_object*> found;
    std::vector<std::vector<double>> asked;
    std::vector<std::vector<Zor_object*>> highlighted;
};

// Gives each test a private install directory in which it writes its own scripts, and puts a
// recording partner and picker in place of real ones. Both are members installed by address, so
// TearDown must uninstall them before the fixture is destroyed.
class V2uru_mokra_modify_command : public V2c_model {
protected:
    void SetUp() override
    {
        V2c_model::SetUp();
        // The install directory is shared by the whole process. It is kept as a string of our own,
        // so that TearDown can put it back after the setting has changed.
        saved_install_ = fut_get_install_dir();
        // The process id keeps test programs that run side by side out of each other's scripts.
        // Tests in one process get the same path, which works because TearDown removes the tree.
        dir_ = fs::temp_directory_path() / ("v2uru_modify_" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "d2puf" / "kex");
        fut_set_install_dir(dir_.c_str());
        v2uru_install_partner(&partner_, "test");
        v2uru_install_dimension_picker(&picker_, "test");
    }
    void TearDown() override
    {
        v2uru_install_partner(nullptr, nullptr);
        v2uru_install_dimension_picker(nullptr, nullptr);
        fut_set_install_dir(saved_install_.c_str());
        fs::remove_all(dir_);
    }
    // The program: `result` when it is called as "modify.kex".
    void write_modify(int result)
    {
        // Called under any other first argument the script returns 99, so a wrong name shows up as
        // a failed command. The brackets let a negative result through as "return (-1)". The
        // stream is a temporary, closed at the end of the statement, so the file is complete
        // before the command reads it.
        std::ofstream(dir_ / "d2puf" / "kex" / "modify.kex")
            << "if kex_arg_1 = \"modify.kex\" then return (" << result << ") end\nreturn (99)\n";
    }
    // The command with a rectangle picked from (1, 2) to (30, 40).
    zor_boolean execute()
    {
        // EXPECT with a plain return is used here because gtest's ASSERT macros work only in
        // functions that return void.
        Zor_action* action = dbm_prepare_action(basket(), &n_v2uru_mokra_modify, 0, true, nullptr, false);
        EXPECT_NE(action, nullptr);
        if (action == nullptr)
            return false;
        Zor_par* meas = action->find_par(&n_v2uru_mokra_modify_meas);
        EXPECT_NE(meas, nullptr);
        Zor_key key;
        // The key filled by access_value must go back to update_value below, once the coordinates
        // are in. A missing parameter gives a null pick and is skipped, its failure already
        // recorded.
        if (auto* pick = dynamic_cast<Basic_selection_rec*>(meas != nullptr ? meas->access_value(key) : nullptr)) {
            pick->press = {1, 2, nullptr};
            pick->release = {30, 40, nullptr};
        }
        if (meas != nullptr)
            meas->update_value(key);
        // Starts false, so true can only come from EXECUTE. PRE_ACTION and POST_ACTION are not
        // called here, which is why the expected steps hold neither before_modify nor post_modify.
        zor_boolean ok = false;
        action->EXECUTE(ok);
        return ok;
    }
    V2c_recording_partner partner_;
    Picker picker_;
    fs::path dir_;
    std::string saved_install_;
};

TEST_F(V2uru_mokra_modify_command, EachFailureClearsOkAndStopsTheSteps)
{
    // The partner's steps in the order a full run makes them. Each case must leave exactly the
    // first `steps` of them: a TRANERROR answer leaves 1, the wait alone, while a failed import
    // leaves 2, since it was run before it failed.
    const std::vector<std::string> all = {"wait *TRANUPDATE*", "run from_update_mokra"};
    const struct {
        const char* name;
        bool program;       // modify.kex is there
        int program_result;
        bool answer;        // the partner answers TRANDONE
        int import_result;  // from_update_mokra
        bool ok;
        std::size_t steps;  // how many of `all` ran
    } cases[] = {
        {"everything succeeds", true, 0, true, 0, true, 2},
        {"no modify.kex", false, 0, true, 0, false, 0},
        {"modify.kex fails", true, 5, true, 0, false, 0},
        {"modify.kex returns -1", true, -1, true, 0, false, 0},
        {"the partner answers TRANERROR", true, 0, false, 0, false, 1},
        {"the import fails", true, 0, true, 3, false, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the case "no modify.kex" would find the script written by the case before
        // it.
        fs::remove(dir_ / "d2puf" / "kex" / "modify.kex");
        if (c.program)
            write_modify(c.program_result);
        // The one partner serves all the cases, so its log has to start empty for each.
        partner_.said.clear();
        partner_.answer = c.answer;
        partner_.import_result = c.import_result;
        EXPECT_EQ(execute(), c.ok);
        EXPECT_EQ(partner_.said, std::vector<std::string>(all.begin(), all.begin() + static_cast<long>(c.steps)));
    }
}

TEST_F(V2uru_mokra_modify_command, ThePickIsTheCommandsOwn)
{
    std::ofstream(dir_ / "d2puf" / "kex" / "modify.kex") << "`ARG2=` [kex_arg_2] nl\nreturn (0)\n";
    // One object to keep and one for each reason to be left out: the second has the right type but
    // is deleted, the third is live but a line.
    Zor_object* kept = dbm_create_object(basket(), &n_v2uru_measure);
    Zor_object* deleted = dbm_create_object(basket(), &n_v2uru_measure);
    deleted->set_deleted();
    Zor_object* line = dbm_create_object(basket(), &n_d2con_line);
    picker_.found = {kept, deleted, line};
    testing::internal::CaptureStdout();
    const zor_boolean ok = execute();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(ok);
    // The program's second argument: the group of the one live dimension.
    const std::size_t at = out.find("ARG2={ Zor_object ");
    // Must hold before the next check, which searches from `at + 18`. The text looked for is 18
    // characters long, so that search starts just behind the first object and finds only a second
    // one.
    ASSERT_NE(at, std::string::npos) << out;
    EXPECT_EQ(out.find("Zor_object", at + 18), std::string::npos) << out;
    ASSERT_EQ(picker_.asked.size(), 1u);
    EXPECT_EQ(picker_.asked[0], (std::vector<double>{1, 2, 30, 40})) << "the action's own press and release";
}

// The pointer's pick: the press and release become the parameter's value,
// the live dimensions they pick are highlighted (a new pick in place of the
// old one) until the command ends, and the command then works on its own
// value.
TEST_F(V2uru_mokra_modify_command, APickByThePointerIsStoredAndHighlightedUntilTheEnd)
{
    std::ofstream(dir_ / "d2puf" / "kex" / "modify.kex") << "return (0)\n";
    Zor_object* first = dbm_create_object(basket(), &n_v2uru_measure);
    Zor_object* second = dbm_create_object(basket(), &n_v2uru_measure);
    Zor_object* deleted = dbm_create_object(basket(), &n_v2uru_measure);
    deleted->set_deleted();
    Zor_object* line = dbm_create_object(basket(), &n_d2con_line);
    Zor_action* action = dbm_prepare_action(basket(), &n_v2uru_mokra_modify, 0, true, nullptr, false);
    ASSERT_NE(action, nullptr);
    Zor_par* meas = action->find_par(&n_v2uru_mokra_modify_meas);
    ASSERT_NE(meas, nullptr);

    // A mixed pick of which only `first` may be highlighted. The press equals the release here, so
    // a pick at a single point is covered as well as the rectangle that follows.
    picker_.found = {first, deleted, line};
    EXPECT_TRUE(v2uru_mokra_modify_draft_meas(meas, {5, 6, nullptr}, {5, 6, nullptr}));
    picker_.found = {second};
    EXPECT_TRUE(v2uru_mokra_modify_draft_meas(meas, {1, 2, nullptr}, {30, 40, nullptr}));
    // Exactly two calls, one for each pick: the second list replaces the first with no empty call
    // between them.
    EXPECT_EQ(picker_.highlighted, (std::vector<std::vector<Zor_object*>>{{first}, {second}}));
    EXPECT_EQ(v2uru_mokra_modify_last_pick(), std::vector<Zor_object*>{second});
    const auto* pick = dynamic_cast<const Basic_selection_rec*>(meas->get_value());
    ASSERT_NE(pick, nullptr);
    EXPECT_EQ(std::vector<double>({pick->press.x, pick->press.y, pick->release.x, pick->release.y}),
              (std::vector<double>{1, 2, 30, 40}));

    // The two drafts asked the picker as well. With their entries gone, the single one expected
    // below is the query EXECUTE makes from the stored value.
    picker_.asked.clear();
    zor_boolean ok = false;
    action->EXECUTE(ok);
    EXPECT_TRUE(ok);
    ASSERT_EQ(picker_.asked.size(), 1u);
    EXPECT_EQ(picker_.asked[0], (std::vector<double>{1, 2, 30, 40}));
    action->POST_ACTION(&dbm_pre_or_post_for_dialog);
    EXPECT_EQ(picker_.highlighted.back(), std::vector<Zor_object*>{}) << "the highlight ends with the command";
    EXPECT_TRUE(v2uru_mokra_modify_last_pick().empty());
    // A parameter that holds no pick takes none.
    EXPECT_FALSE(v2uru_mokra_modify_draft_meas(nullptr, {1, 2, nullptr}, {3, 4, nullptr}));
}

// Cancelled after a pick (the dialog then ends the command without running
// it): the pick's highlight goes, and the next command, cancelled at once
// for want of a link, shows nothing of the old pick.
TEST_F(V2uru_mokra_modify_command, ACancelledCommandLeavesNothingHighlighted)
{
    Zor_object* dimension = dbm_create_object(basket(), &n_v2uru_measure);
    Zor_action* action = dbm_prepare_action(basket(), &n_v2uru_mokra_modify, 0, true, nullptr, false);
    ASSERT_NE(action, nullptr);
    Zor_par* meas = action->find_par(&n_v2uru_mokra_modify_meas);
    ASSERT_NE(meas, nullptr);
    action->PRE_ACTION(&dbm_pre_or_post_for_dialog);
    picker_.found = {dimension};
    ASSERT_TRUE(v2uru_mokra_modify_draft_meas(meas, {5, 6, nullptr}, {5, 6, nullptr}));
    ASSERT_EQ(picker_.highlighted.back(), std::vector<Zor_object*>{dimension});
    // POST_ACTION with no EXECUTE before it is what a cancelled dialog amounts to.
    action->POST_ACTION(&dbm_pre_or_post_for_dialog);
    EXPECT_EQ(picker_.highlighted.back(), std::vector<Zor_object*>{}) << "the cancel ends the highlight";
    EXPECT_TRUE(v2uru_mokra_modify_last_pick().empty());

    // Marks where the next command's highlight calls begin. The loop below accepts no further
    // calls or empty ones, but none that shows a dimension.
    const std::size_t shown = picker_.highlighted.size();
    partner_.connected = false;
    Zor_action* next = dbm_prepare_action(basket(), &n_v2uru_mokra_modify, 0, true, nullptr, false);
    ASSERT_NE(next, nullptr);
    next->PRE_ACTION(&dbm_pre_or_post_for_dialog);
    next->POST_ACTION(&dbm_pre_or_post_for_dialog);
    for (std::size_t i = shown; i < picker_.highlighted.size(); ++i)
        EXPECT_TRUE(picker_.highlighted[i].empty()) << "the old pick is not shown again";
}

TEST_F(V2uru_mokra_modify_command, WithoutALinkOrWhenBeforeModifyRefusesTheCommandIsCancelled)
{
    // One action goes through three stages: no link, a link without its script, and both present.
    // `said` is never cleared, so the final comparison also proves that the first two stages ran
    // nothing.
    Zor_action* action = dbm_prepare_action(basket(), &n_v2uru_mokra_modify, 0, true, nullptr, false);
    ASSERT_NE(action, nullptr);
    partner_.connected = false;
    action->PRE_ACTION(&dbm_pre_or_post_for_dialog);
    EXPECT_TRUE(partner_.said.empty()) << "no procedure without a link";
    partner_.connected = true;
    // Without the link's script file: said so, and nothing run.
    v2c_collect_messages();
    action->PRE_ACTION(&dbm_pre_or_post_for_dialog);
    v2c_stop_collecting();
    EXPECT_TRUE(partner_.said.empty());
    const std::string script = (dir_ / "d2puf" / "kex" / "mokra.kex").string();
    // Exactly one message is wanted, and it has to give both the reason and the full path of the
    // script.
    ASSERT_EQ(v2c_reported().size(), 1u);
    EXPECT_NE(v2c_reported()[0].find("cannot be opened for read access"), std::string::npos) << v2c_reported()[0];
    EXPECT_NE(v2c_reported()[0].find(script), std::string::npos) << v2c_reported()[0];
    std::ofstream(script) << "return (0)\n";
    action->PRE_ACTION(&dbm_pre_or_post_for_dialog);
    action->POST_ACTION(&dbm_pre_or_post_for_dialog);
    EXPECT_EQ(partner_.said, (std::vector<std::string>{"run before_modify", "run post_modify"}));
}

}  // namespace
