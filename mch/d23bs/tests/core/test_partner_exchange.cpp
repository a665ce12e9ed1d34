// Exchanges with the partner stand-in: the opening, the calls and their
// answers as the partner receives them, the hand-back, a second exchange
// on the same pipes, and the partner that dies or stops reading in the
// middle (message 97, the active flag cleared).

#include "partner_fixture.h"

#include "d23bs_core/s_partner_call.h"
#include "d23bs_core/s_partner_exchange.h"
#include "d23bs_core/s_pipe_link.h"

#include "runtime/fut.h"
#include "runtime/mes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Message numbers in the order they were reported; a sound exchange leaves this empty.
std::vector<int> reported;
std::vector<std::vector<std::string>> runs;
// Set by the test once the child has started, and read by run_while_the_partner_ends, whose runner
// signature has no room for it.
int partner_pid = -1;

// Takes the messages in place of their usual output, so that a test can compare the numbers.
zor_boolean collect(Zor_application*, int number, int, const char*)
{
    reported.push_back(number);
    return true;
}

int record_run(const char*, int argc, const char* const* argv)
{
    runs.emplace_back(argv, argv + argc);
    return 0;
}

// A run during which the partner ends.
int run_while_the_partner_ends(const char*, int, const char* const*)
{
    // Holds the run until the process has ended, so the answer that follows is certain to meet a
    // partner that is gone.
    await_process_end(partner_pid);
    return 0;
}

// Sets up the installation folder, runner and message collector, all of them global, and undoes
// them after each test.
class PartnerExchange : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories("inst/d23bs/kex");
        previous_install_ = fut_get_install_dir();
        fut_set_install_dir((fs::current_path() / "inst").c_str());
        previous_runner_ = d23bs_set_partner_runner(record_run);
        mes_set_collector(collect);
        reported.clear();
        runs.clear();
    }
    void TearDown() override
    {
        // A failed assertion can leave a test with its child still open and the active flag set;
        // both would carry over into the next test, so they are cleared here in any case.
        d23bs_pipe_close_all();
        d23bs_ipc_set_stopped();
        mes_set_collector(nullptr);
        d23bs_set_partner_runner(previous_runner_);
        fut_set_install_dir(previous_install_.c_str());
    }

    std::string previous_install_;
    D23bs_partner_runner previous_runner_ = nullptr;
};

}  // namespace

// The script serves two exchanges: the first answers three calls and ends at "CAD and more", the
// second ends at once at "cad". The hand-back is thus known by its first word, in either case.
TEST_F(PartnerExchange, EachCallIsAnsweredUntilThePartnerHandsBackAndTheLinkServesTheNextExchange)
{
    ASSERT_EQ(d23bs_pipe_start_child("mychild", standin_program(),
                                     standin_arguments("await\n"
                                                       "call F3 prog a b\n"
                                                       "call f12\n"
                                                       "call x\n"
                                                       "send CAD and more\n"
                                                       "await\n"
                                                       "send cad\n")),
              0);
    // The flag turns on with the first exchange and stays on after the hand-back, as the link
    // remains usable.
    EXPECT_FALSE(d23bs_ipc_running());
    EXPECT_EQ(d23bs_partner_exchange("mychild", "ppsi"), 0);
    EXPECT_TRUE(d23bs_ipc_running());
    EXPECT_EQ(d23bs_partner_exchange("mychild", "ppsi"), 0);
    EXPECT_TRUE(d23bs_ipc_running());
    // The length 10 counts the nine characters and the closing zero byte, which the record shows
    // as \0.
    EXPECT_EQ(d23bs_pipe_send("mychild", "ppsi ende", 10), 0);
    d23bs_pipe_close_child("mychild");

    const std::vector<std::string> expected = {
        "got: ppsi a\\0",
        "answer: 0: prog executed\\n\\0",
        "answer: 1: Function f12 not defined for the tarsel-ppsi connection\\n\\0",
        "answer: 1: Function not recognized\\0",
        "got: ppsi a\\0",
        "got: ppsi ende\\0",
    };
    std::vector<std::string> record = standin_record();
    // The first line of the record is skipped in the comparison, hence the one extra; stopping
    // here on a short record keeps the iterators below within range.
    ASSERT_GE(record.size(), expected.size() + 1);
    EXPECT_EQ(std::vector<std::string>(record.begin() + 1, record.begin() + 1 + expected.size()), expected);
    // Of the three calls only F3 gets as far as a run; f12 and x are answered without one.
    EXPECT_EQ(runs, (std::vector<std::vector<std::string>>{{"prog", "a", "b"}}));
    EXPECT_TRUE(reported.empty());
}

TEST_F(PartnerExchange, APartnerThatDiesOrStopsReadingBreaksTheExchange)
{
    struct Case {
        const char* what;
        const char* script;
        D23bs_partner_runner runner;
    };
    // The partner fails at three points: before it sends a call, between its call and the answer,
    // and with bytes that don't form a message. The second needs its own runner, which waits for
    // the partner's end.
    const Case cases[] = {
        {"killed while the system waits", "await\nkill\n", record_run},
        {"gone before the answer", "await\nsend F3 prog\nexit 0\n", run_while_the_partner_ends},
        {"broken framing", "await\nraw 0000\nexit 0\n", record_run},
    };
    for (const Case& c : cases) {
        // Drops the record of the previous case; a missing file is no error, so the first pass is
        // fine too.
        fs::remove("record.txt");
        reported.clear();
        d23bs_set_partner_runner(c.runner);
        ASSERT_EQ(d23bs_pipe_start_child("mychild", standin_program(), standin_arguments(c.script)), 0) << c.what;
        // Taken before the exchange, because the runner needs it during the exchange, and kept for
        // the check after the child is closed.
        partner_pid = d23bs_pipe_child("mychild").pid;
        EXPECT_EQ(d23bs_partner_exchange("mychild", "ppsi"), 1) << c.what;
        EXPECT_FALSE(d23bs_ipc_running()) << c.what;
        EXPECT_EQ(reported, std::vector<int>{97}) << c.what;
        // The child stays registered for its owner to close.
        EXPECT_FALSE(d23bs_pipe_child("mychild").folder.empty()) << c.what;
        // Closing frees the name for the next case, and after the last one leaves no child for the
        // send below.
        d23bs_pipe_close_child("mychild");
        EXPECT_TRUE(process_gone(partner_pid)) << c.what;
    }
    // No partner at all: the first send fails.
    reported.clear();
    // With no child of that name the exchange fails like a broken one: it returns 1 and reports
    // message 97 once.
    EXPECT_EQ(d23bs_partner_exchange("mychild", "ppsi"), 1);
    EXPECT_EQ(reported, std::vector<int>{97});
}
