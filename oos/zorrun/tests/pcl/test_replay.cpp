// The journal rebuilds the model: a session run under "-protocol" writes a
// journal; run as a program on a fresh model in another process, it must
// build a model of the same structure. The first model is also checked
// against its expected structure, so that both cannot agree on nothing.

#include "pcl_fixture.h"

#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>

#include <string>
#include <vector>

extern char** environ;

namespace {

// Runs the runner with the arguments, its standard output into a file;
// the exit status, -1 when it could not be started.
int run_runner(const std::vector<std::string>& arguments, const std::string& output)
{
    std::vector<char*> argv;
    std::string runner = PCL_RUNNER;
    argv.push_back(runner.data());
    std::vector<std::string> copies = arguments;
    for (std::string& a : copies)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, runner.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

std::string model_part(const std::string& output)
{
    std::size_t at = output.find("=== model ===");
    return at == std::string::npos ? std::string() : output.substr(at);
}

TEST(Replay, JournalRebuildsTheSameModelInAFreshProcess)
{
    std::string program = std::string(ZOR_TEST_DATA) + "/replay/model.kex";
    std::string expected = read_file(std::string(ZOR_TEST_DATA) + "/replay/model.dump");
    ASSERT_EQ(run_runner({"-protocol", "session.journal", "-dump", program}, "session.out"), 0);
    std::string session = read_file("session.out");
    EXPECT_EQ(session, expected);

    std::string journal = read_file("session.journal");
    ASSERT_FALSE(journal.empty());
    ASSERT_EQ(run_runner({"-dump", "session.journal"}, "replay.out"), 0);
    std::string replay = read_file("replay.out");
    EXPECT_EQ(model_part(replay), model_part(session)) << journal;
    EXPECT_NE(replay.find("status 0"), std::string::npos) << replay;
}

}  // namespace
