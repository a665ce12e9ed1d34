// The external program command run by `engine -batch`: the engine of an
// installation in the case's directory (a hard link, so that "#" is that
// directory), its "ipc.config" in a scratch HOME naming the partner
// stand-in, and KEX programs of the installation that the partner calls.
// The stand-in's record shows what the partner got; the engine's output
// what the programs printed and what was reported.

#include "engine_process.h"

#include "zor_test_paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char* const commands = R"(r = externprog_SIT("callp")
`first: ` [valid(r)] nl
r = externprog_SIT("callp")
`second: ` [valid(r)] nl
r = externprog_SIT("stopp")
`stop: ` [valid(r)] nl
)";

class PartnerPrograms : public ::testing::Test {
protected:
    void SetUp() override
    {
        clear_scratch();
        dir_ = fs::current_path();
        fs::create_directories(dir_ / "inst/d23bs/kex");
        fs::create_directories(home() / "user_data");
        std::error_code error;
        // The error_code overload reports a failed link, for instance across file systems, instead
        // of throwing, so the copy can take its place. A successful copy clears the error again,
        // and the assertion below therefore judges whichever attempt came last.
        fs::create_hard_link(ENGINE_PATH, dir_ / "inst/engine", error);
        if (error)
            fs::copy_file(ENGINE_PATH, dir_ / "inst/engine", error);
        ASSERT_FALSE(error) << error.message();
        write_text((dir_ / "inst/d23bs/kex/prog.kex").string(), "`prog ran: ` [kex_arg_0] ` ` [kex_argument_list] nl\n");
        // The one second of sleep lets a partner that calls this program and exits at once be gone
        // before the answer is written.
        write_text((dir_ / "inst/d23bs/kex/slow.kex").string(), "sleep(1)\n`slow ran` nl\n");
    }

    fs::path home() const { return dir_ / "home"; }
    std::string record_path() const { return (dir_ / "record.txt").string(); }

    // The configuration naming the stand-in with the script.
    std::string partner_config(const std::string& script) const
    {
        // Every configuration points at the same script.txt, so a later call replaces the script
        // of an earlier one, even if the earlier text is still in use.
        write_text((dir_ / "script.txt").string(), script);
        return "pat5 " + std::string(PARTNER_STANDIN) + "\narg5 partner_standin " + (dir_ / "script.txt").string() +
               " " + record_path() + "\n";
    }
    // The mode is set with chmod after writing, so the umask of the test run has no influence on
    // it. The tests depend on this, because a file with mode 0620 is expected to be ignored.
    void configure(const std::string& text, mode_t mode = 0600) const
    {
        const fs::path file = home() / "user_data/ipc.config";
        write_text(file.string(), text);
        ::chmod(file.c_str(), mode);
    }

    Engine_result run(const std::string& program) const
    {
        // The appended line shows that the program went on after its last command, whether or not
        // the commands succeeded.
        write_text((dir_ / "main.kex").string(), program + "`after` nl\n");
        return run_program({(dir_ / "inst/engine").string(), "-config_dir", scratch_site(), "-batch", "-start",
                            (dir_ / "main.kex").string()},
                           {"HOME=" + home().string()}, 60);
    }

    // Whatever follows "start " on a line is cut off, so expected lists can be written as
    // constants. A record that was never created gives an empty list.
    std::vector<std::string> record() const
    {
        std::ifstream in(record_path());
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            if (line.rfind("start ", 0) == 0)
                lines.push_back("start");
            else
                lines.push_back(line);
        return lines;
    }

    fs::path dir_;
};

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

TEST_F(PartnerPrograms, ThePartnerCallsKexProgramsOfTheInstallationAndIsStartedOnceAndStopped)
{
    // This file has to exist, so that the refusal expected below comes from its place beside the
    // installation and not from its absence.
    write_text((dir_ / "outside.kex").string(), "`outside ran` nl\n");
    // The first await takes the first call's message. The engine then serves six calls from the
    // partner until "cad" ends that call, and the second await and "CAD again" serve the second
    // call.
    configure(partner_config("await\n"
                             "call F3 prog a b\n"
                             "call f12\n"
                             "call x\n"
                             "call f99 #/d23bs/kex/prog.kex c\n"
                             "call f99 " + (dir_ / "outside.kex").string() + "\n"
                             "call f3 missing\n"
                             "send cad\n"
                             "await\n"
                             "send CAD again\n"));
    const Engine_result r = run(commands);
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(has(r.out, "prog ran: prog { a, b }\n")) << r.out;
    EXPECT_TRUE(has(r.out, "prog ran: #/d23bs/kex/prog.kex { c }\n")) << r.out;
    EXPECT_FALSE(has(r.out, "outside ran")) << r.out;
    // The four lines must follow each other directly, so the output of the called programs has to
    // come before the first call returns.
    EXPECT_TRUE(has(r.out, "first: true\nsecond: true\nstop: true\nafter\n")) << r.out;
    const std::string kex_dir = fs::canonical(dir_ / "inst").string() + "/d23bs/kex";
    // Two "ppsi a" messages under a single "start" prove that the second call used the running
    // partner. The digit after "answer:" is 0 for a program that ran and 1 for a refusal.
    const std::vector<std::string> expected = {
        "start",
        "got: ppsi a\\0",
        "answer: 0: prog executed\\n\\0",
        "answer: 1: Function f12 not defined for the tarsel-ppsi connection\\n\\0",
        "answer: 1: Function not recognized\\0",
        "answer: 0: f99 executed\\n\\0",
        "answer: 1: f99 not executed : kex file can not be opened : " + (dir_ / "outside.kex").string() + "\\n\\0",
        "answer: 1: missing not executed : kex file can not be opened : " + kex_dir + "/missing.kex\\n\\0",
        "got: ppsi a\\0",
        "got: ppsi ende\\0",
    };
    const std::vector<std::string> got = record();
    // Without this check the range below could run past the end of a short record. Only the
    // beginning and the last line are compared, which leaves room for other lines between them.
    ASSERT_GE(got.size(), expected.size()) << r.out;
    EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + expected.size()), expected);
    EXPECT_EQ(got.back(), "end");
}

TEST_F(PartnerPrograms, WithoutAProgramTheCommandFailsWithItsMessageAndStartsNothing)
{
    const std::string missing = (dir_ / "no_partner").string();
    struct Case {
        const char* what;
        std::string config; // into the user's configuration, "" for none
        mode_t mode;
        std::string message;
    };
    // The message quotes the program's path between two pairs of spaces. When no configuration is
    // accepted the path is empty and four spaces remain. The last case names script.txt, which
    // exists but is given no execute permission here, so it gets past the read check and fails
    // only at the start.
    const std::vector<Case> cases = {
        {"a program that is not there", "pat5 " + missing + "\n", 0600,
         "File  " + missing + "  cannot be opened for read access"},
        {"no configuration of the user's", "", 0600, "File    cannot be opened for read access"},
        {"a configuration others may write", partner_config("await\nsend cad\n"), 0620,
         "File    cannot be opened for read access"},
        {"a program that cannot be run", "pat5 " + (dir_ / "script.txt").string() + "\n", 0600,
         "Program not started.\nPlease check 'ipc.config'.\nIs image existent and executable?"},
    };
    for (const Case& c : cases) {
        // Leftovers of the previous case would falsify this one: an old record would look like a
        // started partner, and an old configuration would serve the case that wants none.
        fs::remove(record_path());
        fs::remove(home() / "user_data/ipc.config");
        if (!c.config.empty())
            configure(c.config, c.mode);
        // A configuration in the working folder would choose the program:
        // it is not read.
        write_text((dir_ / "ipc.config").string(), partner_config("await\nsend cad\n"));
        ::chmod((dir_ / "ipc.config").c_str(), 0600);
        const Engine_result r = run(commands);
        EXPECT_EQ(r.status, 0) << c.what;
        EXPECT_TRUE(has(r.out, c.message)) << c.what << "\n" << r.out;
        EXPECT_TRUE(has(r.out, "first: false\n") && has(r.out, "second: false\n")) << c.what << "\n" << r.out;
        EXPECT_FALSE(fs::exists(record_path())) << c.what;
    }
}

TEST_F(PartnerPrograms, APartnerKilledOrGoneBreaksTheConnectionAndTheNextCallStartsItAgain)
{
    struct Case {
        const char* what;
        const char* first_start;
        std::vector<std::string> first_record;
    };
    const Case cases[] = {
        {"killed while the system waits", "await\nkill\n", {"start", "got: ppsi a\\0", "killed"}},
        // The answer is written after the partner has gone: a broken pipe.
        {"gone before its answer", "await\nsend F3 slow\nexit 0\n", {"start", "got: ppsi a\\0", "exit"}},
    };
    for (const Case& c : cases) {
        fs::remove(record_path());
        // The script has one section for each start of the partner: the first breaks the
        // connection, the second answers normally. This works only if the second call really
        // starts a new process.
        configure(partner_config(std::string("== start 1\n") + c.first_start + "== start 2\nawait\nsend cad\n"));
        const Engine_result r = run(commands);
        EXPECT_EQ(r.status, 0) << c.what << "\n" << r.out << r.err;
        EXPECT_TRUE(has(r.out, "Can't read or write from pipe. Connection broken")) << c.what << "\n" << r.out;
        // The call that meets the broken connection fails and is not repeated by itself; the
        // following call succeeds with a fresh partner, which the stop command then ends.
        EXPECT_TRUE(has(r.out, "first: false\nsecond: true\nstop: true\nafter\n")) << c.what << "\n" << r.out;
        std::vector<std::string> expected = c.first_record;
        for (const char* line : {"start", "got: ppsi a\\0", "got: ppsi ende\\0"})
            expected.emplace_back(line);
        const std::vector<std::string> got = record();
        ASSERT_GE(got.size(), expected.size()) << c.what;
        EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + expected.size()), expected) << c.what;
    }
}
