// The contour test tool on its fixtures: offset, round and cut print their
// chains; bad arguments and files give a usage or an error.

#include "contour_tool.h"

#include "zor_test_paths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Starting from a std::string makes every following + a string append, so the pieces join to the
// data folder's path and the file name.
std::string fixture(const char* name)
{
    return std::string(ZOR_TEST_DATA) + "/data/" + name;
}

} // namespace

TEST(Contour_tool, OffsetsRoundsAndCutsTheFixtures)
{
    struct Case {
        std::vector<std::string> args;
        const char* out;
    };
    // Rounding the rectangle by 1 shows an edge case: its height of 2 is used up by two corners,
    // so the upright sides shrink to a point, as in 4,1 to 4,1. They still stay in the chain as
    // lines of no length.
    const Case cases[] = {
        {{"offset", "-1", fixture("rectangle.txt")},
         "line -1.000000 -1.000000 5.000000 -1.000000  o1 n1\n"
         "line 5.000000 -1.000000 5.000000 3.000000  o3 n2\n"
         "line 5.000000 3.000000 -1.000000 3.000000  o3 n3\n"
         "line -1.000000 3.000000 -1.000000 -1.000000  o3 n4\n"},
        {{"offset", "0.5", fixture("slot.txt")},
         "line 0.000000 0.500000 4.000000 0.500000  o1 n1\n"
         "arc 4.000000 1.000000 4.000000 0.500000 4.000000 1.500000  o3 n2\n"
         "line 4.000000 1.500000 0.000000 1.500000  o3 n3\n"
         "arc 0.000000 1.000000 0.000000 1.500000 0.000000 0.500000  o3 n4\n"},
        {{"offset", "2", fixture("circle.txt")}, "circle 1.000000 1.000000 12.000000  o2 n1\n"},
        {{"round", "1", fixture("rectangle.txt")},
         "line 1.000000 0.000000 3.000000 0.000000  o1 n1\n"
         "arc 3.000000 1.000000 3.000000 0.000000 4.000000 1.000000  o3 n1\n"
         "line 4.000000 1.000000 4.000000 1.000000  o3 n2\n"
         "arc 3.000000 1.000000 4.000000 1.000000 3.000000 2.000000  o3 n2\n"
         "line 3.000000 2.000000 1.000000 2.000000  o3 n3\n"
         "arc 1.000000 1.000000 1.000000 2.000000 0.000000 1.000000  o3 n3\n"
         "line 0.000000 1.000000 0.000000 1.000000  o3 n4\n"
         "arc 1.000000 1.000000 0.000000 1.000000 1.000000 0.000000  o3 n4\n"},
        {{"cut", fixture("triangle_cut.txt")},
         "code 01 00 00 00\ncode 01 00 00 00\ncode 01 ff ff 00\n"
         "line 0.000000 0.000000 10.000000 0.000000  o1 n1\n"
         "line 10.000000 0.000000 0.000000 10.000000  o3 n2\n"
         "line 0.000000 10.000000 0.000000 0.000000  o3 n3\n"},
    };
    for (const Case& k : cases) {
        std::string out;
        std::string err;
        // Every case here names a command, so args[0] exists for the failure text. The other test
        // has a case without arguments and prints only the error text.
        EXPECT_EQ(contour_tool_run(k.args, &out, &err), 0) << k.args[0] << " " << err;
        // The whole output is compared, so the six decimals, the two spaces before the orientation
        // code and the order of the segments are all part of what is fixed here.
        EXPECT_EQ(out, k.out) << k.args[0] << " " << k.args.back();
    }
}

TEST(Contour_tool, BadArgumentsAndFilesAreRefused)
{
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* message;
    };
    // Status 2 stands for arguments that are turned down, status 1 for a run that fails later. Two
    // distances before the file pass the argument check and fail with 1, while four distances
    // already give the usage.
    const Case cases[] = {
        {{}, 2, "usage"},
        {{"offset", "x", fixture("rectangle.txt")}, 2, "not a number: x"},
        {{"round", fixture("rectangle.txt")}, 2, "usage"},
        {{"offset", "1", "0.5", "0.5", "0.5", fixture("rectangle.txt")}, 2, "usage"},
        {{"offset", "1", fixture("missing.txt")}, 1, "cannot read"},
        {{"offset", "1", "2", fixture("rectangle.txt")}, 1, "error 28"},
        {{"offset", "-10", fixture("circle.txt")}, 1, "offset: failed"},
    };
    for (const Case& k : cases) {
        std::string out;
        std::string err;
        EXPECT_EQ(contour_tool_run(k.args, &out, &err), k.status) << err;
        // Only a part of the message has to appear, so its surrounding words may change without
        // breaking the test.
        EXPECT_NE(err.find(k.message), std::string::npos) << err;
    }
}
