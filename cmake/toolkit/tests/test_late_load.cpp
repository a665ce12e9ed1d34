// A library behind a stub table is loaded at the first call of one of its
// functions or by the explicit load, whichever comes first (each case runs
// in a fresh process, so its first call is the process's first): the call
// that loads it gets every argument as given, and the variables hold the
// library's values from then on. A library that is not there ends the
// program with a message naming it and status 1.

#include "probe.h"

#include "zor_test_paths.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

extern "C" void zor_probe_load();

namespace {

TEST(LateLoad, TheLoadingCallKeepsEveryArgumentRegister)
{
    ASSERT_EQ(probe_table, nullptr) << "loaded before its first use";
    // 1 + 2*2 + ... + 6*6 = 91; the doubles (i + 0.5) weighted by i + 1: 186.
    const double first = probe_registers(1, 2, 3, 4, 5, 6, 0.5, 1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5);
    EXPECT_EQ(first, 277.0);
    EXPECT_EQ(probe_registers(1, 2, 3, 4, 5, 6, 0.5, 1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5), first);
    ASSERT_NE(probe_table, nullptr);
    EXPECT_EQ(probe_table, *probe_table_address());
    EXPECT_EQ(probe_table->answer, 42);
}

TEST(LateLoad, TheLoadingVariadicCallKeepsItsVectorCount)
{
    // %al tells the callee how many vector registers hold arguments.
    EXPECT_EQ(probe_variadic(3, 1.5, 2.5, 4.0), 8.0);
    EXPECT_EQ(probe_variadic(2, 0.25, 0.5), 0.75);
}

TEST(LateLoad, TheExplicitLoadFillsTheVariablesBeforeAnyCall)
{
    ASSERT_EQ(probe_table, nullptr);
    zor_probe_load();
    ASSERT_NE(probe_table, nullptr);
    EXPECT_EQ(probe_table->answer, 42);
    zor_probe_load();
    EXPECT_EQ(probe_table, *probe_table_address());
}

TEST(LateLoad, AMissingLibraryEndsTheProgramWithItsName)
{
    const std::string command = std::string(TOOLKIT_ABSENT_PATH) + " 2>absent.err";
    FILE* program = popen(command.c_str(), "r");
    ASSERT_NE(program, nullptr);
    std::string out;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, program) != nullptr)
        out += buffer;
    const int status = pclose(program);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 1);
    // The call did not return.
    EXPECT_EQ(out, "before\n");
    std::ifstream file("absent.err");
    std::stringstream err;
    err << file.rdbuf();
    EXPECT_NE(err.str().find("toolkit_absent: cannot load the probe library libzor_absent_toolkit.so.1: "),
              std::string::npos)
        << err.str();
    // dlerror's reason follows.
    EXPECT_NE(err.str().find("cannot open shared object file"), std::string::npos) << err.str();
}

} // namespace
