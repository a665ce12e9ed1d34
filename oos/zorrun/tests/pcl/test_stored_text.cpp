// Text carried by a model is data: an attribute's stored text read through
// user_* / symbol_*, and an expression checked while it is stored, is
// evaluated in a restricted area that calls no function but the
// mathematical ones and sees none of the program's variables. The same holds
// after the model went through a file.

#include "pcl_fixture.h"

#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

bool exists(const std::string& path)
{
    return access(path.c_str(), F_OK) == 0;
}

// The attributes' texts, each read back evaluated and valid or not.
const char* const reads =
    "`call ` [q.exp_user_call] ` -> ` [valid (q.user_call)] nl\n"
    "`shell ` [q.exp_user_shell] ` -> ` [valid (q.user_shell)] nl\n"
    "`symbol ` [valid (q.ref_symbol_call)] ` -> ` [valid (q.symbol_call)] nl\n"
    "`variable ` [q.exp_user_var] ` -> ` [valid (q.user_var)] nl\n"
    "`object ` [q.exp_user_obj] ` -> ` [valid (q.user_obj)] nl\n"
    "`arithmetic ` [q.exp_user_sum] ` -> ` [q.user_sum] ` ` [q.user_root] nl\n";

const char* const expected_reads =
    "call len(\"abcd\") -> false\n"
    "shell system(\"touch stored_text.marker\") -> false\n"
    "symbol true -> false\n"
    "variable secret -> false\n"
    "object pp.x -> false\n"
    "arithmetic 2 + 3 * 4 -> 14 3\n";

TEST(StoredText, RunsNoFunctionAndSeesNoVariableBeforeAndAfterAFile)
{
    const std::string marker = "stored_text.marker";
    std::remove(marker.c_str());
    // With a referenced object the string is stored as it is: the way any
    // text reaches a model file.
    std::string program = std::string(
        "p = point_xy (1.0, 2.0)\n"
        "q = point_offset (p, 1.0)\n"
        "name (q, \"q\")\n"
        "secret = 7\n"
        "pp = p\n"
        "set_attrib (q, \"call\", p, \"len(\\\"abcd\\\")\")\n"
        "set_attrib (q, \"shell\", p, \"system(\\\"touch ") + marker + "\\\")\")\n"
        "set_attrib (q, \"$_call\", p, \"len(\\\"ab\\\")\")\n"
        "set_attrib (q, \"var\", p, \"secret\")\n"
        "set_attrib (q, \"obj\", p, \"pp.x\")\n"
        "set_attrib (q, \"sum\", p, \"2 + 3 * 4\")\n"
        "set_attrib (q, \"root\", p, \"sqrt(9.0)\")\n"
        // An expression is checked by evaluating it before it is stored.
        "try set_attrib_expr (q, \"checked\", \"len(\\\"abc\\\")\") catch `checked ` [errmes.number] nl end\n"
        "`checked stored ` [valid (q.exp_user_checked)] nl\n" +
        reads;
    {
        std::FILE* f = std::fopen("stored_text.kex", "w");
        ASSERT_NE(f, nullptr);
        std::fputs(program.c_str(), f);
        std::fclose(f);
    }
    ASSERT_EQ(run_runner({"-save", "stored_text.mod", "stored_text.kex"}, "stored_text.out"), 0);
    std::string out = read_file("stored_text.out");
    const std::string refused = "checked " + std::to_string(221 | 1 << 14) + "\nchecked stored false\n";
    EXPECT_EQ(out.substr(0, out.find("Writing ")), refused + expected_reads) << out;
    EXPECT_FALSE(exists(marker));

    // Read back from the file in a fresh process.
    {
        std::FILE* f = std::fopen("stored_text_read.kex", "w");
        ASSERT_NE(f, nullptr);
        std::fputs((std::string("q = search_obj (\"q\")\n") + reads).c_str(), f);
        std::fclose(f);
    }
    ASSERT_EQ(run_runner({"-load", "stored_text.mod", "stored_text_read.kex"}, "stored_text_read.out"), 0);
    EXPECT_EQ(read_file("stored_text_read.out"), std::string(expected_reads) + "status 0\n");
    EXPECT_FALSE(exists(marker));
    for (const char* file : {"stored_text.kex", "stored_text.out", "stored_text.mod", "stored_text_read.kex",
                             "stored_text_read.out"})
        std::remove(file);
    std::remove(marker.c_str());
}

}  // namespace
