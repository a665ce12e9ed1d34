// The journal rebuilds the model: a session run under "-protocol" saves its
// model with the model file writer; the journal, run as a program on a
// fresh model in another process, must save the same file. The session's
// structure is also checked against its expected dump, so that both runs
// cannot agree on nothing.
//
// Three things legitimately differ between the two files, and only these
// are masked:
// - the session words: every process numbers its elements in a session of
//   its own, whose three words stand in the file's session records;
// - the unique numbers: a script call that builds a parameter's object
//   from a value numbers it after the action, while the journal creates it
//   first, and temporary objects of script calls take numbers that the
//   journal's calls do not. Both files are therefore read back in a fresh
//   process with numbers given out in the order the file names them, and
//   saved again; those saves are compared;
// - the date of each save in the file history.

#include "pcl_fixture.h"

#include "file_io/his_history.h"

#include <cctype>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string model_part(const std::string& output)
{
    std::size_t at = output.find("=== model ===");
    return at == std::string::npos ? std::string() : output.substr(at);
}

// The bytes of the session words that a run printed, as the file's
// session records hold them (three big-endian words).
std::vector<std::string> session_words(const std::string& output)
{
    std::vector<std::string> sessions;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        int32_t words[3];
        if (std::sscanf(line.c_str(), "session %d %d %d", &words[0], &words[1], &words[2]) != 3)
            continue;
        std::string bytes;
        for (int32_t w : words)
            for (int shift = 24; shift >= 0; shift -= 8)
                bytes += static_cast<char>((static_cast<uint32_t>(w) >> shift) & 0xff);
        sessions.push_back(bytes);
    }
    return sessions;
}

// The dates of the history entries ("Mon Mar  1 10:00:00 2010").
std::string mask_dates(std::string text, int& masked)
{
    static const char shape[] = "Aaa Aaa _9 99:99:99 9999";
    const std::size_t n = sizeof shape - 1;
    auto fits = [&](std::size_t at) {
        for (std::size_t i = 0; i < n; ++i) {
            const char c = text[at + i];
            const bool ok = shape[i] == 'A'   ? std::isupper(static_cast<unsigned char>(c)) != 0
                            : shape[i] == 'a' ? std::islower(static_cast<unsigned char>(c)) != 0
                            : shape[i] == '9' ? std::isdigit(static_cast<unsigned char>(c)) != 0
                            : shape[i] == '_' ? c == ' ' || std::isdigit(static_cast<unsigned char>(c)) != 0
                                              : c == shape[i];
            if (!ok)
                return false;
        }
        return true;
    };
    for (std::size_t at = 0; at + n <= text.size(); ++at)
        if (fits(at)) {
            text.replace(at, n, "<date>");
            ++masked;
        }
    return text;
}

struct Masked_file {
    std::string bytes;
    int sessions_masked = 0;
    int dates_masked = 0;
};

Masked_file masked(std::string bytes, const std::string& runner_output)
{
    Masked_file file;
    static const std::string marker = "#######";
    std::size_t begin = bytes.find(marker);
    std::size_t end = begin == std::string::npos ? begin : bytes.find(marker, begin + marker.size());
    if (end != std::string::npos) {
        begin += marker.size();
        std::string text = mask_dates(Zor_history::decrypt(bytes.substr(begin, end - begin)), file.dates_masked);
        bytes.replace(begin, end - begin, "<history>" + text);
    }
    for (const std::string& words : session_words(runner_output)) {
        for (std::size_t at; (at = bytes.find(words)) != std::string::npos; ++file.sessions_masked)
            bytes.replace(at, words.size(), "<session words>");
    }
    file.bytes = bytes;
    return file;
}

// Saves the model a run left (its arguments come before the program) and
// reads it back renumbered in a fresh process; the masked second save.
Masked_file saved_model(std::vector<std::string> arguments, const std::string& program, const std::string& out)
{
    arguments.insert(arguments.end(), {"-save", "model.mod", "-dump", program});
    EXPECT_EQ(run_runner(arguments, out), 0);
    EXPECT_EQ(run_runner({"-load", "model.mod", "-save", "canonical.mod"}, "canonical.out"), 0);
    Masked_file file = masked(read_file("canonical.mod"), read_file("canonical.out"));
    std::remove("model.mod");
    std::remove("canonical.mod");
    return file;
}

void expect_same_files(const Masked_file& session, const Masked_file& replay, const std::string& journal)
{
    // The history holds the entry of each save: the session's (or the
    // replay's) and the one after reading it back.
    EXPECT_EQ(session.dates_masked, 2);
    EXPECT_EQ(replay.dates_masked, 2);
    EXPECT_GT(session.sessions_masked, 0);
    EXPECT_EQ(session.sessions_masked, replay.sessions_masked);
    EXPECT_GT(session.bytes.size(), 1000u);
    EXPECT_TRUE(session.bytes == replay.bytes) << journal;
}

TEST(Replay, JournalRebuildsTheSameModelFileInAFreshProcess)
{
    std::string program = std::string(ZOR_TEST_DATA) + "/replay/model.kex";
    std::string expected = read_file(std::string(ZOR_TEST_DATA) + "/replay/model.dump");
    Masked_file session = saved_model({"-protocol", "session.journal"}, program, "session.out");
    std::string session_out = read_file("session.out");
    EXPECT_EQ(model_part(session_out), expected);
    EXPECT_NE(session_out.find("status 0"), std::string::npos) << session_out;

    std::string journal = read_file("session.journal");
    ASSERT_FALSE(journal.empty());
    Masked_file replay = saved_model({}, "session.journal", "replay.out");
    std::string replay_out = read_file("replay.out");
    EXPECT_EQ(model_part(replay_out), model_part(session_out)) << journal;
    EXPECT_NE(replay_out.find("status 0"), std::string::npos) << replay_out;
    expect_same_files(session, replay, journal);
}

// The journal binds an unnamed model as model (""): the replay must find
// the model again, or everything that names it (effects by their id) is
// lost.
TEST(Replay, JournalOfAnUnnamedModelReplays)
{
    std::string program = "unnamed.kex";
    {
        std::FILE* f = std::fopen(program.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("p = point_xy (1.0, 2.0)\n"
                   "s = point_split (p, 2)\n"
                   "effects = s.created_by.list_effects\n"
                   "q = point_xy (8.0, 8.0)\n"
                   "redefine_effect (effects.first, q)\n"
                   "delete (effects.el_2)\n",
                   f);
        std::fclose(f);
    }
    Masked_file session = saved_model({"-unnamed", "-protocol", "unnamed.journal"}, program, "session.out");
    std::string journal = read_file("unnamed.journal");
    EXPECT_NE(journal.find(" = model (\"\")\n"), std::string::npos) << journal;
    Masked_file replay = saved_model({"-unnamed"}, "unnamed.journal", "replay.out");
    std::string session_out = read_file("session.out");
    std::string replay_out = read_file("replay.out");
    EXPECT_NE(model_part(session_out).find("deleted effect"), std::string::npos) << session_out;
    EXPECT_EQ(model_part(replay_out), model_part(session_out)) << journal;
    EXPECT_NE(replay_out.find("status 0"), std::string::npos) << replay_out;
    expect_same_files(session, replay, journal);
}

}  // namespace
