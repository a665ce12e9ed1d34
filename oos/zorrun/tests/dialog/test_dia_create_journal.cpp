// The journal of an interactive create session replays into the same model:
// the session runs on queued events with the journal on, the journal runs
// as a program in a fresh process, and the two models' dumps agree.

#include "dia_create_fixture.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_journal.h"

#include <cstdio>
#include <regex>
#include <string>
#include <unistd.h>

#include "zor_test_paths.h"

namespace {

std::string run_replay(const std::string& journal, const std::string& protocol = "")
{
    const std::string command =
            std::string(PCL_RUNNER) + (protocol.empty() ? "" : " -protocol " + protocol) + " -dump " + journal + " 2>&1";
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            output.append(buffer, n);
        pclose(pipe);
    }
    const std::size_t at = output.find("=== model ===\n");
    if (at == std::string::npos)
        return output;
    const std::size_t end = output.rfind("status ");
    return output.substr(at + 14, end == std::string::npos ? std::string::npos : end - at - 14);
}

TEST_F(Create_dialog, TheJournalOfASessionReplaysIntoTheSameModel)
{
    char folder[] = "/tmp/dia_create_journalXXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string journal = std::string(folder) + "/session.kex";
    ASSERT_TRUE(dbm_open_protocol(journal.c_str()));

    // A point made by a nested creation, then offset; a note on its mode;
    // an alternative answered by its value branch.
    post_item("recurs_act_event", geo().a_point_xy);
    type("1");
    type("2");
    type("3");
    zor_boolean ok = false, abort = false;
    dia_create_action(geo().a_point_offset, &ok, &abort);
    ASSERT_TRUE(ok);
    post_item("enum_event", cdl_get_enum_fields_of_enum(geo().en_mode)->right);
    dia_create_action(geo().a_note, &ok, &abort);
    ASSERT_TRUE(ok);
    zor_node_rec* alt_action = nullptr;
    for (zor_node_rec* a = cdl_get_actions_of_application(geo().geo); a != nullptr; a = a->right)
        if (std::strcmp(dbm_node_name(a), "point_alt") == 0)
            alt_action = a;
    post_item("prop_or_par_event", cdl_get_pars_of_alt(cdl_get_pars_of_action(alt_action))->right);
    type("9");
    dia_create_action(alt_action, &ok, &abort);
    ASSERT_TRUE(ok);
    dbm_close_protocol();

    const std::string session = geo_dump_model(basket());
    EXPECT_NE(session.find("point_offset"), std::string::npos) << session;
    EXPECT_EQ(run_replay(journal), session);
    std::remove(journal.c_str());
    rmdir(folder);
}

// A creation cancelled between two others has no statement: the replay's
// journal, whose variables carry the numbers the replay gave, is the
// session's own (numbered from its first element: the test process has
// numbered elements of other tests before).
TEST_F(Create_dialog, AReplayNumbersTheModelAsASessionWithACancelledCreation)
{
    char folder[] = "/tmp/dia_create_journalXXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string journal = std::string(folder) + "/session.kex";
    const std::string again = std::string(folder) + "/again.kex";
    ASSERT_TRUE(dbm_open_protocol(journal.c_str()));
    zor_boolean ok = false, abort = false;
    type("1");
    type("2");
    dia_create_action(geo().a_point_xy, &ok, &abort);
    ASSERT_TRUE(ok);
    type("3");
    post("cancel_act_event");
    dia_create_action(geo().a_point_xy, &ok, &abort);
    ASSERT_FALSE(ok);
    type("4");
    type("5");
    dia_create_action(geo().a_point_xy, &ok, &abort);
    ASSERT_TRUE(ok);
    dbm_close_protocol();

    const std::string session = geo_dump_model(basket());
    EXPECT_EQ(run_replay(journal, again), session);
    const auto text = [](const std::string& path) {
        std::string t;
        if (FILE* f = std::fopen(path.c_str(), "r")) {
            char buffer[4096];
            std::size_t n = 0;
            while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
                t.append(buffer, n);
            std::fclose(f);
        }
        return t;
    };
    const auto relative = [](const std::string& t) {
        std::string out;
        long base = -1;
        const std::regex variable(R"(e_(\d+))");
        std::size_t at = 0;
        for (std::sregex_iterator i(t.begin(), t.end(), variable), end; i != end; ++i) {
            const long n = std::stol((*i)[1].str());
            if (base < 0)
                base = n;
            out += t.substr(at, static_cast<std::size_t>(i->position()) - at) + "e_" + std::to_string(n - base);
            at = static_cast<std::size_t>(i->position() + i->length());
        }
        return out + t.substr(at);
    };
    EXPECT_NE(text(journal).find("point_xy"), std::string::npos) << text(journal);
    EXPECT_EQ(relative(text(again)), relative(text(journal)));
    std::remove(journal.c_str());
    std::remove(again.c_str());
    rmdir(folder);
}

} // namespace
