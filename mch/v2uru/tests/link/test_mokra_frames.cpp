// The frames of the partner link: a text in its frame, the frame in pieces
// of 20 bytes, and the pieces put together again.

#include "v2uru_link/s_mokra.h"
#include "v2uru_link/s_mokra_frames.h"

#include "runtime/zor_version.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::vector<V2uru_mokra_piece> pieces_of(const std::string& text)
{
    const auto frame = v2uru_mokra_frame(text);
    EXPECT_TRUE(frame.has_value()) << text.size();
    return frame ? v2uru_mokra_pieces(*frame) : std::vector<V2uru_mokra_piece>{};
}

TEST(V2uru_mokra_frames, ATextTravelsAsLengthTextAndZeroInPiecesOfTwenty)
{
    const struct {
        std::size_t length;
        std::size_t pieces;
    } cases[] = {{0, 1}, {10, 1}, {18, 1}, {19, 2}, {38, 2}, {39, 3}, {255, 13}};
    for (const auto& c : cases) {
        const std::string text(c.length, 'x');
        const auto frame = v2uru_mokra_frame(text);
        ASSERT_TRUE(frame.has_value()) << c.length;
        ASSERT_EQ(frame->size(), c.length + 2);
        EXPECT_EQ((*frame)[0], c.length);
        EXPECT_EQ(frame->back(), 0);
        const auto pieces = v2uru_mokra_pieces(*frame);
        EXPECT_EQ(pieces.size(), c.pieces) << c.length;
        // The bytes in order, the padding behind the zero all zeros.
        std::vector<uint8_t> joined;
        for (const auto& p : pieces)
            joined.insert(joined.end(), p.begin(), p.end());
        EXPECT_TRUE(std::equal(frame->begin(), frame->end(), joined.begin())) << c.length;
        EXPECT_TRUE(std::all_of(joined.begin() + static_cast<std::ptrdiff_t>(frame->size()), joined.end(),
                                [](uint8_t b) { return b == 0; }));
    }
    // The empty text: one piece whose first two bytes are zero.
    const auto empty = pieces_of("");
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_EQ(empty[0][0], 0);
    EXPECT_EQ(empty[0][1], 0);
}

TEST(V2uru_mokra_frames, TextsTooLongOrWithAZeroHaveNoFrame)
{
    EXPECT_FALSE(v2uru_mokra_frame(std::string(256, 'x')).has_value());
    EXPECT_FALSE(v2uru_mokra_frame(std::string(1000, 'x')).has_value());
    EXPECT_FALSE(v2uru_mokra_frame(std::string("ab\0cd", 5)).has_value());
}

TEST(V2uru_mokra_frames, TheReaderPutsFramesTogetherAgain)
{
    V2uru_mokra_frame_reader reader;
    for (const std::string& text : {std::string("*TRANSAVE*"), std::string(), std::string(19, 'a'),
                                    std::string(255, 'z'), std::string("*TRANDONE*")}) {
        const auto pieces = pieces_of(text);
        for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
            EXPECT_EQ(reader.add(pieces[i]), V2uru_mokra_frame_reader::Outcome::incomplete) << text.size();
            EXPECT_TRUE(reader.collecting());
        }
        ASSERT_EQ(reader.add(pieces.back()), V2uru_mokra_frame_reader::Outcome::complete) << text.size();
        EXPECT_EQ(reader.text(), text);
        EXPECT_FALSE(reader.collecting()) << "the padding is no new frame";
    }
}

TEST(V2uru_mokra_frames, AMalformedFrameIsDroppedAndTheNextOneIsRead)
{
    V2uru_mokra_frame_reader reader;
    // Length 5, but a zero inside the text; then length 3 without its zero.
    V2uru_mokra_piece zero_inside{5, 'a', 'b', 0, 'c', 'd', 0};
    EXPECT_EQ(reader.add(zero_inside), V2uru_mokra_frame_reader::Outcome::malformed);
    EXPECT_TRUE(reader.text().empty());
    V2uru_mokra_piece no_zero{3, 'a', 'b', 'c', 'x'};
    EXPECT_EQ(reader.add(no_zero), V2uru_mokra_frame_reader::Outcome::malformed);
    EXPECT_FALSE(reader.collecting());
    const auto good = pieces_of("ok");
    EXPECT_EQ(reader.add(good[0]), V2uru_mokra_frame_reader::Outcome::complete);
    EXPECT_EQ(reader.text(), "ok");
    // A frame cut off is thrown away by reset.
    const auto long_one = pieces_of(std::string(30, 'q'));
    EXPECT_EQ(reader.add(long_one[0]), V2uru_mokra_frame_reader::Outcome::incomplete);
    reader.reset();
    EXPECT_EQ(reader.add(good[0]), V2uru_mokra_frame_reader::Outcome::complete);
    EXPECT_EQ(reader.text(), "ok");
}

}  // namespace

TEST(V2uru_mokra_link, TheLinkUnitIsInTheSourceVersionList)
{
    // Anything of the unit links it in; its stamp comes with it.
    EXPECT_GT(v2uru_mokra_answer_limit().count(), 0);
    int found = 0;
    for (const Zor_dynstring& entry : zor_version_list_strings())
        if (std::string(entry.content()).rfind("mch/v2uru/src/s_mokra:", 0) == 0)
            ++found;
    EXPECT_EQ(found, 1);
}

// The wait's time limit: two minutes, another one from the environment
// (whole seconds up to a day, nothing else) or the program, which wins.
TEST(V2uru_mokra_link, TheAnswersTimeLimitComesFromTheProgramTheEnvironmentOrTheDefault)
{
    using std::chrono::milliseconds;
    const struct {
        const char* text;
        long long milliseconds; // 0: not taken
    } cases[] = {{"5", 5000},   {"86400", 86400000}, {"007", 7000}, {nullptr, 0}, {"", 0},        {"0", 0},
                 {"-5", 0},     {"+5", 0},           {" 5", 0},     {"5s", 0},    {"1.5", 0},     {"86401", 0},
                 {"99999999999999999999999", 0}};
    for (const auto& c : cases) {
        const auto limit = v2uru_mokra_answer_limit_from(c.text);
        EXPECT_EQ(limit.has_value() ? limit->count() : 0, c.milliseconds) << (c.text ? c.text : "null");
    }
    v2uru_mokra_set_answer_limit(milliseconds(0));
    unsetenv("ZOR_MOKRA_ANSWER_SECONDS");
    EXPECT_EQ(v2uru_mokra_answer_limit(), milliseconds(120000));
    setenv("ZOR_MOKRA_ANSWER_SECONDS", "3", 1);
    EXPECT_EQ(v2uru_mokra_answer_limit(), milliseconds(3000));
    setenv("ZOR_MOKRA_ANSWER_SECONDS", "three", 1);
    EXPECT_EQ(v2uru_mokra_answer_limit(), milliseconds(120000));
    v2uru_mokra_set_answer_limit(milliseconds(1500));
    EXPECT_EQ(v2uru_mokra_answer_limit(), milliseconds(1500));
    v2uru_mokra_set_answer_limit(milliseconds(0));
    unsetenv("ZOR_MOKRA_ANSWER_SECONDS");
}
