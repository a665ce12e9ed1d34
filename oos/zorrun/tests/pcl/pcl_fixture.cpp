/*
 * Runs KEX programs inside the test process, each on a fresh model, and can also start the
 * separate runner program. run_kex_text and run_kex_file both end in run, which resets journal,
 * basket and optionals, makes the model, runs the program and collects the printed output and,
 * when asked, the journal. The schema behind the models is built once by a gtest environment and
 * freed after the last test. run_runner spawns a child process instead and hands back its exit
 * status.
 */
#include "pcl_fixture.h"
#include "module_start.h"

#include "dbm/dbm_journal.h"
#include "dbm/dbm_optional.h"
#include "dbm/zor_basket.h"
#include "kex/kex.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "zor_test_paths.h"

extern char** environ;

namespace {

// The basic module and geo beside it live as long as the test program;
// they go before the object system's registries do.
class Schema_environment : public ::testing::Environment {
public:
    void SetUp() override
    {
        start_module_with_geo();
        ASSERT_NE(geo().geo, nullptr) << "geo was not registered beside the module";
    }
    void TearDown() override
    {
        dbm_close_protocol();
        dbm_reset_global_basket();
        dbm_optionals_clear();
        geo_free_schema();
    }
};
// Registered during static initialisation, so it is in place before the tests start; gtest owns
// the object and deletes it.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new Schema_environment);

// Shared by program and journal names so that none repeats in a process: a first run from text
// uses program_1.kex and counts on to 2 for its journal.
int counter = 0;

Program_run run(const std::string& path, const std::string& strip, bool journal, bool batch)
{
    dbm_close_protocol();
    dbm_reset_global_basket();
    dbm_optionals_clear();
    fut_batch = batch;
    Program_run result;
    result.model = geo_new_model();
    std::string journal_path = "journal_" + std::to_string(++counter) + ".kex";
    if (journal)
        dbm_open_protocol(journal_path.c_str());
    const char* argv[] = {path.c_str()};
    Mes_print_capture captured;
    int status = kex_kex(path.c_str(), 1, argv);
    result.output = captured.take();
    result.output += "status " + std::to_string(status) + "\n";
    // An empty strip has to be skipped: find would succeed at 0 each time, erase nothing, and the
    // loop would not end.
    if (!strip.empty())
        for (std::size_t at; (at = result.output.find(strip)) != std::string::npos;)
            result.output.erase(at, strip.size());
    if (journal) {
        dbm_close_protocol();
        result.journal = read_file(journal_path);
        std::remove(journal_path.c_str());
    }
    return result;
}

}  // namespace

std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool write_file(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

std::string programs_folder()
{
    return std::string(ZOR_TEST_DATA) + "/programs";
}

Program_run run_kex_file(const std::string& path, bool journal, bool batch)
{
    // Keeps the last slash, so "/a/b.kex" gives "/a/". Without a slash npos + 1 wraps to 0 and
    // nothing is stripped.
    std::string folder = path.substr(0, path.find_last_of('/') + 1);
    return run(path, folder, journal, batch);
}

Program_run run_kex_text(const std::string& text, bool journal, bool batch)
{
    std::string path = "program_" + std::to_string(++counter) + ".kex";
    {
        std::ofstream out(path, std::ios::binary);
        out << text;
    }
    Program_run result = run(path, "", journal, batch);
    std::remove(path.c_str());
    return result;
}

std::string runner_home()
{
    const std::string home = std::filesystem::current_path() / "runner_home";
    std::filesystem::create_directories(home);
    return home;
}

int run_runner(const std::vector<std::string>& arguments, const std::string& output)
{
    std::vector<char*> argv;
    std::string runner = PCL_RUNNER;
    argv.push_back(runner.data());
    // argv needs writable strings; the copies must not grow once their pointers are taken.
    std::vector<std::string> copies = arguments;
    for (std::string& a : copies)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    // The runner loads the user's tables at start: it gets a home of its own.
    std::vector<std::string> variables;
    for (char** v = environ; *v != nullptr; ++v)
        if (std::strncmp(*v, "HOME=", 5) != 0)
            variables.emplace_back(*v);
    variables.push_back("HOME=" + runner_home());
    std::vector<char*> env;
    for (std::string& v : variables)
        env.push_back(v.data());
    env.push_back(nullptr);
    int spawned = posix_spawn(&pid, runner.c_str(), &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    // A runner ended by a signal has no exit status and gives -1 too.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}
