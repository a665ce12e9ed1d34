// The calls of a partner: which program each call runs with which
// arguments, and the answer to each result of the run. The KEX run is
// replaced by a recorder that answers a status of the case.

#include "d23bs_core/s_partner_call.h"

#include "runtime/fut.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// What one run was given. The strings are copies, so they stay valid after the argv of the call is
// gone.
struct Run {
    std::string path;
    std::vector<std::string> arguments;
};
std::vector<Run> runs;
// What record_run answers next; a test sets it before the call, and SetUp puts it back to 0,
// success.
int status_to_answer = 0;

// Stands in for the KEX run: it notes the path and arguments and opens no file, so a test may name
// programs that don't exist.
int record_run(const char* path, int argc, const char* const* argv)
{
    Run run{path, {}};
    for (int i = 0; i < argc; ++i)
        run.arguments.emplace_back(argv[i]);
    runs.push_back(run);
    return status_to_answer;
}

// Gives each test an installation folder below the working directory and the recorder as runner.
// Both settings are global, so the former values are kept and put back in TearDown.
class PartnerCall : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories("inst/d23bs/kex");
        // canonical() needs an existing folder, hence the creation before it. The result is
        // absolute and free of links, so paths built from it can be compared with the real paths
        // that the runs receive.
        install_ = fs::canonical("inst");
        // HOME has to be set, as a path can't be made from a null pointer.
        fs::create_directories(fs::path(std::getenv("HOME")) / "user_data");
        previous_install_ = fut_get_install_dir();
        fut_set_install_dir(install_.c_str());
        previous_runner_ = d23bs_set_partner_runner(record_run);
        runs.clear();
        status_to_answer = 0;
    }
    void TearDown() override
    {
        d23bs_set_partner_runner(previous_runner_);
        fut_set_install_dir(previous_install_.c_str());
    }
    // The full path of a program in the installation, used both to create files and to state
    // expected paths and messages.
    std::string kex(const std::string& name) const { return (install_ / "d23bs/kex" / (name + ".kex")).string(); }

    fs::path install_;
    std::string previous_install_;
    D23bs_partner_runner previous_runner_ = nullptr;
};

}  // namespace

// The first word picks the call, in either case of the letter, and the second names the program,
// which is also argument 0 of the run. The status of the run then decides the text of the answer.
TEST_F(PartnerCall, NumberedCallsRunTheNamedProgramOfTheInstallationAndAnswerItsResult)
{
    struct Case {
        std::string call;
        int status;
        std::string answer;
        std::vector<std::string> arguments;
    };
    // Blanks and tabs in a row separate words once, and trailing ones add no empty argument. The
    // last case passes its length, 12, to keep the zero byte inside the string: the call ends
    // there, so "junk" reaches no argument.
    const std::vector<Case> cases = {
        {"F3 prog a b", 0, "0: prog executed\n", {"prog", "a", "b"}},
        {"f0   x\t y  ", -1, "1: x not executed : runtime errors\n", {"x", "y"}},
        {"f14 y", -2, "1: y not executed : syntax errors\n", {"y"}},
        {"f11 z", -3, "1: z not executed : kex file can not be opened : " + kex("z") + "\n", {"z"}},
        {"f1 w", 1, "1: w not executed : errors in external functions\n", {"w"}},
        {"f2 v", 7, "1: v not executed\n", {"v"}},
        {std::string("f3 prog\0junk", 12), 0, "0: prog executed\n", {"prog"}},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that the count of one and runs[0] speak of this call alone.
        runs.clear();
        status_to_answer = c.status;
        EXPECT_EQ(d23bs_partner_call(c.call), c.answer) << c.call;
        ASSERT_EQ(runs.size(), 1u) << c.call;
        EXPECT_EQ(runs[0].path, kex(c.arguments[0])) << c.call;
        EXPECT_EQ(runs[0].arguments, c.arguments) << c.call;
    }
}

// The runner would answer 0 throughout, so an answer starting with "1:" comes from the check of
// the call and not from a run.
TEST_F(PartnerCall, OtherNumbersAndOtherTextsAreAnsweredWithoutARun)
{
    const std::string twelve_words = "f3 w1 w2 w3 w4 w5 w6 w7 w8 w9 w10 w11 w12";
    struct Case {
        std::string call;
        std::string answer;
    };
    // Up to nine digits are read as a number and quoted back in lower case; ten are not
    // recognized. An undefined number is reported even without a program, as in "f12", while a
    // defined one such as "f3" needs a second word.
    const std::vector<Case> cases = {
        {"f12", "1: Function f12 not defined for the tarsel-ppsi connection\n"},
        {"F13 prog", "1: Function f13 not defined for the tarsel-ppsi connection\n"},
        {"f100 x", "1: Function f100 not defined for the tarsel-ppsi connection\n"},
        {"f999999999", "1: Function f999999999 not defined for the tarsel-ppsi connection\n"},
        {"f1234567890 x", "1: Function not recognized"},
        {"x3 prog", "1: Function not recognized"},
        {"", "1: Function not recognized"},
        {"f", "1: Function not recognized"},
        {"fx prog", "1: Function not recognized"},
        {"f3", "1: Function not recognized"},
        {twelve_words + " w13", "1: Function not recognized"},
        {"f3 " + std::string(256, 'n'), "1: Function not recognized"},
        // Names that would leave the installation's program folder (file
        // names read a backslash as a slash).
        {"f3 ../../tmp/evil", "1: ../../tmp/evil not executed\n"},
        {"f14 ..\\..\\tmp\\evil", "1: ..\\..\\tmp\\evil not executed\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(d23bs_partner_call(c.call), c.answer) << c.call;
    // Checked before the accepted calls below, which do add runs.
    EXPECT_TRUE(runs.empty());
    // Twelve words, and a word of 255 characters, are taken.
    EXPECT_EQ(d23bs_partner_call(twelve_words), "0: w1 executed\n");
    EXPECT_EQ(d23bs_partner_call("f3 " + std::string(255, 'n')), "0: " + std::string(255, 'n') + " executed\n");
    EXPECT_EQ(runs.size(), 2u);
}

// Call 99 takes a file instead of a program name: "#" stands for the installation and "~" for the
// home folder. The file must exist, and its place is judged after links and ".." are resolved.
TEST_F(PartnerCall, AFileCallRunsOnlyKexFilesOfTheInstallationOrTheUsersConfiguration)
{
    const std::string home = std::getenv("HOME");
    // The files hold a bare newline, since the recorder doesn't read them; their existence and
    // place are what count.
    std::ofstream(kex("prog")) << "\n";
    std::ofstream(home + "/user_data/mine.kex") << "\n";
    std::ofstream("outside.kex") << "\n";
    // The link lies in the allowed folder but leads out of it, so a check of the name alone would
    // let it pass. Creating it throws if it exists already, so the test needs a fresh folder.
    fs::create_symlink(fs::current_path() / "outside.kex", install_ / "d23bs/kex/link.kex");

    runs.clear();
    EXPECT_EQ(d23bs_partner_call("f99 #/d23bs/kex/prog.kex one"), "0: f99 executed\n");
    EXPECT_EQ(d23bs_partner_call("f99 ~/user_data/mine.kex"), "0: f99 executed\n");
    status_to_answer = -1;
    EXPECT_EQ(d23bs_partner_call("f99 " + kex("prog")), "1: f99 not executed : runtime errors\n");
    // The file that was checked is the one that runs: by its real path.
    status_to_answer = 0;
    // Backslashes count as slashes, and "kex/.." cancels out, which leaves the plain path of
    // prog.kex.
    EXPECT_EQ(d23bs_partner_call("f99 #\\d23bs\\kex\\..\\kex\\prog.kex"), "0: f99 executed\n");
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[3].path, kex("prog"));
    EXPECT_EQ(runs[0].path, kex("prog"));
    // Argument 0 keeps the file as the call wrote it, while the path of the run is the resolved
    // one.
    EXPECT_EQ(runs[0].arguments, (std::vector<std::string>{"#/d23bs/kex/prog.kex", "one"}));
    EXPECT_EQ(runs[1].path, home + "/user_data/mine.kex");

    runs.clear();
    const std::string outside = (fs::current_path() / "outside.kex").string();
    // Three steps up from inst/d23bs/kex reach the working directory, so that path names the
    // existing outside.kex. A missing file gets the same answer as one outside the allowed
    // folders.
    for (const std::string& path : {outside, std::string("outside.kex"), kex("link"), kex("missing"),
                                    kex("../../../outside"), install_.string() + "\\..\\outside.kex"})
    {
        // The answer quotes the path with slashes, so the expected text is converted as well.
        std::string shown = path;
        std::replace(shown.begin(), shown.end(), '\\', '/');
        EXPECT_EQ(d23bs_partner_call("f99 " + path), "1: f99 not executed : kex file can not be opened : " + shown + "\n")
            << path;
    }
    EXPECT_TRUE(runs.empty());
}
