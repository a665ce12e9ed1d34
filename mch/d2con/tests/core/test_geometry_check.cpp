// The messages of the curve constructions' geometry checks, and the object
// numbers the module's global objects use.

#include "d2con_core/s_geometry_check.h"

#include "runtime/id_manager.h"
#include "runtime/mes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks how geometry check codes become warnings, and how object numbers are packed from a
// session index and a serial. For the warnings the fixture installs collect as the message
// visualiser, which appends to the shared list reported, and the tests read that list after each
// call. The number tests need no fixture, as each builds its own id manager.
struct Reported {
    int number;
    int mes_class;
    std::string text;
};
// Kept at file level because collect is a plain function and gets no pointer to the fixture.
std::vector<Reported> reported;

void collect(Zor_application*, int number, int mes_class, const char* text, const char*)
{
    // A null text is stored as empty, since a std::string must not be built from null.
    reported.push_back({number, mes_class, text != nullptr ? text : ""});
}

class D2conGeometryCheck : public ::testing::Test {
protected:
    void SetUp() override
    {
        reported.clear();
        saved_ = mes_set_visualiser(&collect);
    }
    // Puts the earlier visualiser back, so messages of later tests don't end up in this list.
    void TearDown() override { mes_set_visualiser(saved_); }
    message_visualiser saved_ = nullptr;
};

TEST_F(D2conGeometryCheck, CodesGiveTheirWarningsAndOnlyTheLow16BitsCount)
{
    struct Case {
        int32_t code;
        int number;
        const char* text;
    };
    // 65537 is 0x10001, whose low half is 1, so it warns like code 1; 0x30004 likewise counts as
    // 4.
    for (const Case& c : {Case{1, 21, "2 Points are the same"},
                          Case{2, 23, "Length of an axis of the ellips would be zero"},
                          Case{3, 24, "Length of axis not valid"}, Case{4, 41, "Ellips becomes too flat"},
                          Case{5, 1, "A parameter couldn't be evaluated"},
                          Case{-1, 1, "A parameter couldn't be evaluated"},
                          Case{65537, 21, "2 Points are the same"}, Case{0x30004, 41, "Ellips becomes too flat"}}) {
        // Emptied for each code so that the size check below counts this call's message alone.
        reported.clear();
        EXPECT_FALSE(d2con_report_geometry_check(c.code)) << c.code;
        ASSERT_EQ(reported.size(), 1u) << c.code;
        EXPECT_EQ(reported[0].number, c.number) << c.code;
        EXPECT_EQ(reported[0].mes_class, MES_WARNING) << c.code;
        EXPECT_EQ(reported[0].text, c.text) << c.code;
    }
}

TEST_F(D2conGeometryCheck, SoundGeometryReportsNothing)
{
    // The last two values have a low half of zero and so count as code 0.
    for (int32_t code : {0, 65536, 0x7fff0000}) {
        EXPECT_TRUE(d2con_report_geometry_check(code)) << code;
    }
    EXPECT_TRUE(reported.empty());
}

TEST(D2conObjectNumbers, NumbersSplitIntoSessionAndSerialAndBuildAgain)
{
    id_manager_class manager;
    int32_t words[4][3] = {{11, 12, 13}, {21, 22, 23}, {31, 32, 33}, {41, 42, 43}};
    for (auto& w : words)
        manager.get_session_index(w[0], w[1], w[2]);
    // Sessions are numbered from 0 in the order they were added, so index 3 is the fourth triple,
    // 41, 42, 43.
    const int32_t number = 3 << 16 | 5;
    int32_t a = -1, b = -1, c = -1, n = -1;
    manager.expand_object_number(number, &a, &b, &c, &n);
    EXPECT_EQ(a, 41);
    EXPECT_EQ(b, 42);
    EXPECT_EQ(c, 43);
    EXPECT_EQ(n, 5);
    // Only the serial's low 16 bits are kept.
    EXPECT_EQ(manager.make_object_number(41, 42, 43, 0x12345), 3 << 16 | 0x2345);
    // A new triple is a new session.
    EXPECT_EQ(manager.make_object_number(51, 52, 53, 7), 4 << 16 | 7);
}

TEST(D2conObjectNumbers, NumberOfAnUnknownSessionGivesZeroWordsAndItsSerial)
{
    id_manager_class manager;
    manager.get_session_index(1, 2, 3);
    manager.get_session_index(4, 5, 6);
    testing::internal::CaptureStdout();
    // Starting at -1 proves that the zeros expected below were written by the call.
    int32_t a = -1, b = -1, c = -1, n = -1;
    // Only indexes 0 and 1 exist here, so session 3 is unknown; 3 * 65536 + 5 is the 196613 in the
    // message.
    manager.expand_object_number(3 << 16 | 5, &a, &b, &c, &n);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "ERROR: id_manager_class::expand_object_number - zor_number 196613 not exists.\n");
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(c, 0);
    EXPECT_EQ(n, 5);
}

}  // namespace
