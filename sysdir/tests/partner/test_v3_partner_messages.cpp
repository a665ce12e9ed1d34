// The partner link's messages: a marker's data and what an answer says.

#include "v3_partner/v3_partner.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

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

    const std::string longest(18, 'm');
    ASSERT_TRUE(partner_marker_data(longest, d));
    EXPECT_EQ(d[0], 18);
    EXPECT_EQ(d[18], 'm');
    EXPECT_EQ(d[19], 0);
    EXPECT_FALSE(partner_marker_data(std::string(19, 'm'), d));
}

TEST(V3_partner, AnswersCountByTheirFirstCharacters)
{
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

} // namespace
