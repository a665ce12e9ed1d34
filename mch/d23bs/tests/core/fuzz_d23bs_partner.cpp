// libFuzzer target of the partner link: the input is what a hostile
// partner writes on its pipe. It is read by the system's side of an
// exchange (the pipes are files here, opened from the environment as a
// partner's side opens them), which answers each call; no KEX program
// runs, a recorder answers for it.
//
// Properties: no fault and no allocation beyond the message limit (the
// sanitizers of the fuzzer build); what the exchange wrote is the opening
// "ppsi a" and then, framed, the answer of every message up to the
// hand-back or the first one that cannot be read, and nothing else; every
// answer is a result line ("0: " or "1: ") with its zero byte; a run the
// exchange asks for names a program of the installation's KEX folder (a
// name without "/" or "\\") or, by its real path, a file the partner may
// run, with at most 12 arguments of at most 255 characters, none holding a
// separator.
// The seeds are in partner_corpus/.

#include "d23bs_core/s_partner_call.h"
#include "d23bs_core/s_partner_exchange.h"
#include "d23bs_core/s_pipe_link.h"
#include "services/partner/s_pipe_messages.h"

#include "runtime/fut.h"
#include "runtime/mes.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

std::string folder;

[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "fuzz_d23bs_partner: %s\n", what.c_str());
    std::abort();
}

int check_run(const char* path, int argc, const char* const* argv)
{
    if (argc < 1 || argc > 12)
        fail("a run with " + std::to_string(argc) + " arguments");
    for (int i = 0; i < argc; ++i) {
        const std::string word = argv[i];
        if (word.empty() || word.size() > 255 || word.find_first_of(" \t\r\n") != std::string::npos)
            fail("an argument \"" + word + "\"");
    }
    const std::string kex_dir = std::string(fut_get_install_dir()) + "/d23bs/kex/";
    const std::string name = argv[0];
    const bool named = std::string(path) == kex_dir + name + ".kex" && name.find_first_of("/\\") == std::string::npos;
    if (!named && d23bs_partner_runnable(path) != path)
        fail(std::string("a run of ") + path);
    // Every result of a run, chosen by the arguments.
    static const int statuses[] = {0, -1, -2, -3, 1, 5};
    return statuses[static_cast<std::size_t>(argc) % 6];
}

// The messages of a file as the link reads them, up to the first that
// cannot be read.
std::vector<std::string> messages_of(const std::string& path, bool& complete)
{
    std::vector<std::string> messages;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    std::vector<char> data;
    int code = d23bs_pipe_ok;
    while (fd >= 0 && (code = d23bs_read_message(fd, data)) == d23bs_pipe_ok)
        messages.emplace_back(data.begin(), data.end());
    complete = code == d23bs_pipe_bad_length;
    if (fd >= 0)
        ::close(fd);
    return messages;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr && *tmp == '/' ? tmp : "/tmp") + "/fuzz-partner.XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr)
        fail("no folder");
    folder = pattern;
    std::atexit([] {
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    });
    // A home and an installation of the target's own.
    ::setenv("HOME", folder.c_str(), 1);
    ::mkdir((folder + "/user_data").c_str(), 0700);
    ::mkdir((folder + "/inst").c_str(), 0700);
    ::mkdir((folder + "/inst/d23bs").c_str(), 0700);
    ::mkdir((folder + "/inst/d23bs/kex").c_str(), 0700);
    std::ofstream(folder + "/inst/d23bs/kex/prog.kex") << "\n";
    std::ofstream(folder + "/user_data/mine.kex") << "\n";
    fut_set_install_dir((folder + "/inst").c_str());
    d23bs_set_partner_runner(check_run);
    disable_messages();
    mes_set_collector([](Zor_application*, int, int, const char*) -> zor_boolean { return true; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (folder.empty())
        LLVMFuzzerInitialize(nullptr, nullptr);
    const std::string in = folder + "/from_partner";
    const std::string out = folder + "/to_partner";
    {
        std::ofstream input(in, std::ios::binary | std::ios::trunc);
        input.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        std::ofstream(out, std::ios::trunc);
    }
    // The system reads the first name and writes the second: the names of
    // a partner's side, swapped.
    ::setenv("TKVPIPENAME1", in.c_str(), 1);
    ::setenv("TKVPIPENAME2", out.c_str(), 1);
    if (d23bs_pipe_open_from_environment() != d23bs_pipe_ok)
        fail("the files cannot be opened");
    const int result = d23bs_partner_exchange("fuzz", "ppsi");

    bool complete = false;
    const std::vector<std::string> calls = messages_of(in, complete);
    std::vector<std::string> expected{std::string("ppsi a", 7)};
    bool handed_back = false;
    for (const std::string& call : calls) {
        if (call.rfind("cad", 0) == 0 || call.rfind("CAD", 0) == 0) {
            handed_back = true;
            break;
        }
        expected.push_back(d23bs_partner_call(call) + '\0');
    }
    bool answers_complete = false;
    const std::vector<std::string> written = messages_of(out, answers_complete);
    if (!answers_complete)
        fail("the answers are not framed whole");
    if (written != expected)
        fail("the answers differ from the calls' (" + std::to_string(written.size()) + " for " +
             std::to_string(expected.size()) + ")");
    for (std::size_t i = 1; i < written.size(); ++i)
        if ((written[i].rfind("0: ", 0) != 0 && written[i].rfind("1: ", 0) != 0) || written[i].back() != '\0')
            fail("an answer \"" + written[i] + "\"");
    if ((result == 0) != handed_back)
        fail("the exchange answered " + std::to_string(result));
    // The partner's side closes its channels and removes both files.
    d23bs_pipe_close_child("fuzz");
    return 0;
}
