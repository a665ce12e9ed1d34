/*
 * Checks two runtime parts: packing and unpacking of byte buffers, and the list of version stamps.
 * The packing tests build good forms with packed_form(), then damage their header or body and
 * expect a refusal with cleared outputs. Results point into a buffer of the tool, so the helpers
 * copy them before another call. The uncompress limit is shared state that a test must set back,
 * and the address-space cap belongs in a child process.
 */
#include "runtime/compress.h"
#include "runtime/mes_print.h"
#include "runtime/zor_version.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

// Registered during static initialisation, before any test runs. The list test expects this entry
// directly behind the one it adds itself, and reads its date back as 091106.
static Zor_version stamp("oos/zorrun/tests/runtime/test_compress_version.cpp", "Nov  6 2009", "13:38:03");

// Packs and unpacks data and gives back the outcome. A null result becomes the text <null>, so the
// comparison in the test fails with a readable value instead of building a string from a null
// pointer.
std::string roundtrip(const std::string& data)
{
    char* packed = nullptr;
    int32_t packed_length = 0;
    EXPECT_TRUE(Zor_compress_tool::compress_buffer(data.data(), static_cast<int32_t>(data.size()), &packed,
                                                   &packed_length));
    // The result lives in the tool's buffer: keep a copy before the next call.
    const std::string copy(packed, static_cast<std::size_t>(packed_length));
    char* unpacked = nullptr;
    int32_t unpacked_length = 0;
    EXPECT_TRUE(Zor_compress_tool::uncompress_buffer(copy.data(), static_cast<int32_t>(copy.size()), &unpacked,
                                                     &unpacked_length));
    return unpacked ? std::string(unpacked, static_cast<std::size_t>(unpacked_length)) : std::string("<null>");
}

std::string packed_form(const std::string& data)
{
    char* packed = nullptr;
    int32_t length = 0;
    Zor_compress_tool::compress_buffer(data.data(), static_cast<int32_t>(data.size()), &packed, &length);
    return {packed, static_cast<std::size_t>(length)};
}

// A small packed form whose header claims nearly 2 GB.
std::string bomb_form()
{
    std::string bomb = packed_form(std::string(1000, 'b'));
    // Bytes 4 to 7 hold the declared length, high byte first. 0x7ffffffe is 2147483646, while the
    // stream still unpacks to 1000 bytes. The explicit size 4 makes the replacement exactly as
    // long as the field.
    bomb.replace(4, 4, std::string("\x7f\xff\xff\xfe", 4));
    return bomb;
}

} // namespace

TEST(Compress, RoundTripsOfAllKindsOfData)
{
    // The fixed seed gives the same noise in every run, so a failure can be repeated. Random bytes
    // hardly shrink, which covers packed data about as large as its input.
    std::mt19937 random(42);
    std::string noise(300000, '\0');
    for (char& c : noise)
        c = static_cast<char>(random());
    const std::vector<std::string> inputs = {
        "", "a", std::string("\0\0\0", 3), std::string(1000000, 'z'), noise, "01 Zor Model header text",
    };
    for (const std::string& in : inputs)
        EXPECT_EQ(roundtrip(in), in) << in.size();
    const std::string packed = packed_form(std::string(1000000, 'z'));
    EXPECT_LT(packed.size(), 10000u);
    // 1000000 is 0x000f4240, stored high byte first after the four magic characters. The size 8 is
    // needed because the zero byte would otherwise end the literal early.
    EXPECT_EQ(packed.substr(0, 8), std::string("ZCP1\x00\x0f\x42\x40", 8)); // header: magic, length
}

TEST(Compress, DamagedFormsAndTheLimitAreRefused)
{
    // 5000 and 4 bytes make 5004, or 0x138c. The last length byte is 0x8c, so adding or taking 1
    // below gives 5005 or 5003 without a carry into byte 6.
    const std::string good = packed_form(std::string(5000, 'k') + "tail");
    std::string wrong_magic = good;
    wrong_magic[0] = 'Y';
    std::string longer = good; // declares fewer bytes than the stream holds
    longer[7] = static_cast<char>(longer[7] - 1);
    std::string shorter = good;
    shorter[7] = static_cast<char>(shorter[7] + 1);
    const std::vector<std::string> bad = {good.substr(0, 5), wrong_magic, good.substr(0, good.size() / 2), longer,
                                          shorter, good.substr(0, 8) + std::string(50, '\xff')};
    for (const std::string& b : bad) {
        // Both outputs start with values that a refusal must overwrite; starting from null and 0
        // would hide a call that leaves them untouched.
        char* out = reinterpret_cast<char*>(1);
        int32_t out_length = -1;
        Mes_print_capture captured;
        EXPECT_FALSE(Zor_compress_tool::uncompress_buffer(b.data(), static_cast<int32_t>(b.size()), &out, &out_length));
        EXPECT_NE(captured.take().find("ERROR: Zor_compress_tool::uncompress_buffer"),
                  std::string::npos);
        EXPECT_EQ(out, nullptr);
        EXPECT_EQ(out_length, 0);
    }

    // The limit is inclusive: the 5004 bytes of good are refused at 5000 and accepted at 5004.
    Zor_compress_tool::set_uncompress_limit(5000);
    char* out = nullptr;
    int32_t out_length = 0;
    Mes_print_capture captured;
    EXPECT_FALSE(Zor_compress_tool::uncompress_buffer(good.data(), static_cast<int32_t>(good.size()), &out, &out_length));
    Zor_compress_tool::set_uncompress_limit(5004);
    EXPECT_TRUE(Zor_compress_tool::uncompress_buffer(good.data(), static_cast<int32_t>(good.size()), &out, &out_length));
    EXPECT_EQ(out_length, 5004);
    // The limit outlives this test. Setting it back to 0 also lets the form below, which claims
    // 2147483646 bytes, get as far as the damaged-data check.
    Zor_compress_tool::set_uncompress_limit(0);

    // A huge declared length is refused before anything is allocated.
    std::string bomb = good;
    bomb.replace(4, 4, std::string("\x7f\xff\xff\xff", 4));
    EXPECT_FALSE(Zor_compress_tool::uncompress_buffer(bomb.data(), static_cast<int32_t>(bomb.size()), &out, &out_length));
    EXPECT_FALSE(Zor_compress_tool::compress_buffer(nullptr, 4, &out, &out_length));

    // A length within the limits that the data does not fill is damaged data.
    const std::string claims_too_much = bomb_form();
    EXPECT_FALSE(Zor_compress_tool::uncompress_buffer(claims_too_much.data(),
                                                      static_cast<int32_t>(claims_too_much.size()), &out, &out_length));
    EXPECT_NE(captured.take().find("damaged data"), std::string::npos);
    EXPECT_EQ(out, nullptr);
}

#if !defined(ZOR_SANITIZE) // the sanitizer's shadow memory does not fit under an address-space cap
namespace {

// Caps this process's address space at what it uses now plus `extra` bytes.
void limit_address_space(rlim_t extra)
{
    rlim_t used = 0;
    std::ifstream status("/proc/self/status");
    // The line reads like "VmSize:   12345 kB". The name with its colon is 7 characters long,
    // strtoull skips the blanks and stops at the unit, and 1024 turns the kilobytes into bytes.
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmSize:", 0) == 0)
            used = static_cast<rlim_t>(std::strtoull(line.c_str() + 7, nullptr, 10)) * 1024;
    // Lowering the hard limit too means an ordinary process cannot raise it again, so this is for
    // a child that is about to end.
    const rlimit limit{used + extra, used + extra};
    setrlimit(RLIMIT_AS, &limit);
}

} // namespace

TEST(CompressDeathTest, ADeclaredLengthIsNoReasonToAllocateIt)
{
    // The threadsafe style runs the test program anew for the child, so the cap does not touch the
    // other tests. The child joins standard output to standard error, which is what the pattern is
    // matched against, and flushes by hand because _Exit does not. Its status is 0 for a refusal
    // and 2 for an accepted form.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string bomb = bomb_form();
    // With far less than the declared 2 GB to spare, the refusal is still clean.
    EXPECT_EXIT(
        {
            std::fflush(stdout);
            dup2(STDERR_FILENO, STDOUT_FILENO);
            limit_address_space(256u << 20);
            char* out = nullptr;
            int32_t out_length = 0;
            const bool ok =
                Zor_compress_tool::uncompress_buffer(bomb.data(), static_cast<int32_t>(bomb.size()), &out, &out_length);
            std::fflush(stdout);
            std::_Exit(ok ? 2 : 0);
        },
        testing::ExitedWithCode(0), "uncompress_buffer - damaged data");
}
#endif

TEST(ZorVersion, StampsGoToTheHeadOfTheList)
{
    // Other stamps linked into the program are counted too, so the test compares with this number
    // and not with a fixed one.
    const int before = Zor_version::count();
    Zor_version later("later.cpp", "Jan  2 2011", "01:02:03");
    EXPECT_EQ(Zor_version::count(), before + 1);
    EXPECT_EQ(Zor_version::first(), later.entry());
    EXPECT_STREQ(Zor_version::first()->file, "later.cpp");
    EXPECT_EQ(Zor_version::first()->next, stamp.entry());

    const std::vector<Zor_dynstring> strings = zor_version_list_strings();
    ASSERT_EQ(strings.size(), static_cast<std::size_t>(before + 1));
    EXPECT_EQ(strings[0], "later.cpp:Jan  2 2011:01:02:03");
    const std::vector<zor_version_date> dates = zor_version_list_dates();
    // The digits are two each for year, month and day: Jan 2 2011 gives 11, 01, 02. The dates come
    // in list order, newest stamp first.
    EXPECT_EQ(dates[0].date, "110102");
    EXPECT_EQ(dates[1].date, "091106");
    EXPECT_EQ(dates[1].file, "oos/zorrun/tests/runtime/test_compress_version.cpp");
}

TEST(ZorVersion, DateDigits)
{
    struct Case {
        const char* date;
        const char* digits;
    };
    // A one-digit day is padded with a zero. An unknown month, an empty text or one that stops
    // after the month gives six zeros and not a partial date.
    const Case cases[] = {
        {"Nov 26 2009", "091126"}, {"Dec  1 2000", "001201"}, {"Jan 31 1999", "990131"},
        {"Foo 1 2000", "000000"},  {"", "000000"},            {"Nov", "000000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zor_version_date_digits(c.date), c.digits) << c.date;
}
