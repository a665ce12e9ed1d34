// The partner link's messages: a marker's data and what an answer says.

#include "v3_partner/v3_partner.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "v3_base/v3_startup_flags.h"
#include "v3_model/v3_scripts.h"

namespace {

// Builds an answer as the link would receive it: the length byte first, then the text, the rest
// zero. The length is stored as given and not compared with the text, so a case can announce 9
// characters while 10 are there. The copy stops at 19 characters, which with the length byte makes
// 20 bytes.
V3_partner_data data(unsigned length, const char* text)
{
    V3_partner_data d{};
    d[0] = static_cast<std::uint8_t>(length);
    std::memcpy(d.data() + 1, text, std::min<std::size_t>(std::strlen(text), 19));
    return d;
}

TEST(V3_partner, MarkersCarryTheirLengthAndAZero)
{
    V3_partner_data d;
    ASSERT_TRUE(partner_marker_data("*TRANSAVE*", d));
    EXPECT_EQ(d[0], 10);
    EXPECT_EQ(std::memcmp(d.data() + 1, "*TRANSAVE*", 10), 0);
    for (std::size_t k = 11; k < d.size(); ++k)
        EXPECT_EQ(d[k], 0);

    // Eighteen is the limit because the length takes byte 0, the characters bytes 1 to 18 and the
    // closing zero byte 19. A nineteenth character would take the place of that zero, so the
    // marker is refused.
    const std::string longest(18, 'm');
    ASSERT_TRUE(partner_marker_data(longest, d));
    EXPECT_EQ(d[0], 18);
    EXPECT_EQ(d[18], 'm');
    EXPECT_EQ(d[19], 0);
    EXPECT_FALSE(partner_marker_data(std::string(19, 'm'), d));
}

TEST(V3_partner, AnswersCountByTheirFirstCharacters)
{
    // The announced length decides together with the text: "*TRANDONE*" has 10 characters and is
    // ignored when only 9 are announced, and "*TRANERROR*" has 11, so with 10 it is no error
    // answer but an other one.
    struct Case {
        unsigned length;
        const char* text;
        V3_partner_answer answer;
    } cases[] = {
        {10, "*TRANDONE*", V3_partner_answer::done},
        {13, "*TRANDONE*abc", V3_partner_answer::done},
        {9, "*TRANDONE*", V3_partner_answer::ignored},
        {0, "", V3_partner_answer::ignored},
        {11, "*TRANERROR*", V3_partner_answer::error},
        {10, "*TRANERROR*", V3_partner_answer::other},
        {10, "*TRANEXIT*", V3_partner_answer::other},
        {200, "*TRANDONX*", V3_partner_answer::other},
    };
    for (const Case& c : cases)
        EXPECT_EQ(partner_classify(data(c.length, c.text)), c.answer) << c.length << " " << c.text;
}

struct Recorder : V3_script_runner {
    std::vector<std::vector<std::string>> runs;
    // Keeps the path first and the arguments after it, as copies, since the argv pointers belong
    // to the caller. The 7 is an arbitrary result that the test must get back from
    // partner_run_script.
    int run_file(const std::string& path, int argc, const char* const* argv) override
    {
        std::vector<std::string> run{path};
        for (int k = 0; k < argc; ++k)
            run.emplace_back(argv[k]);
        runs.push_back(run);
        return 7;
    }
};

TEST(V3_partner, ScriptRunsWithItsArgument)
{
    const char* args[] = {"/opt/v3/portex_exe"};
    v3_store_arguments(1, args);
    Recorder recorder;
    V3_script_runner* before = v3_install_script_runner(&recorder, "test");
    EXPECT_EQ(partner_run_script(""), -1);
    EXPECT_TRUE(recorder.runs.empty());
    EXPECT_EQ(partner_run_script("to_mokra"), 7);
    // The runner and the arguments are put back before the ASSERT below, which leaves the test on
    // failure; the recorder is a local and must not stay installed after it is gone.
    v3_install_script_runner(before, "test");
    v3_store_arguments(0, args);
    const std::string script = "/opt/v3/v3/tarsel_mokra/mokra.kex";
    ASSERT_EQ(recorder.runs.size(), 1u);
    // The script appears twice because it is both the file to run and argv[0]; the caller's
    // argument follows as argv[1].
    EXPECT_EQ(recorder.runs[0], (std::vector<std::string>{script, script, "to_mokra"}));
}

} // namespace
