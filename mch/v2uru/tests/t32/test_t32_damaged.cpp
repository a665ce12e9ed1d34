// Damaged and hostile T32 files: counts and kinds a record cannot hold,
// texts that never end, huge numbers and counts, records cut short. Each
// reads with the status false and a message, never past its damage, and
// quickly.

#include "t32_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <sys/stat.h>

namespace {

// A file of the current version: the head, then the body lines given.
void damaged_file(const std::string& records)
{
    t32_write_content("d.t32", "##0#\n0.42\n-\n-\n-\n-\n" + records);
}

}  // namespace

TEST(T32_damaged, ConstructionLinesAndEdgesRefuseCountsAndKindsTheyCannotHold)
{
    struct Case {
        const char* name;
        const char* record;
        const char* message;
    } cases[] = {
        {"five geometries", "##10#\nc\n-\n-\n4\n5\n0\n0\n0\n0\n0\n-1\n-1\n-1\n0\n",
         "number of geometric elements not valid for type 4"},
        {"two geometries of type 1", "##10#\nc\n-\n-\n1\n2\n0\n0\n-1\n-1\n-1\n0\n",
         "number of geometric elements not valid for type 1"},
        {"a negative count", "##10#\nc\n-\n-\n2\n-3\n-1\n-1\n-1\n0\n",
         "number of geometric elements not valid for type 2"},
        {"a geometry of kind 4 in a construction line", "##10#\nc\n-\n-\n4\n1\n4\n-1\n-1\n-1\n0\n",
         "geometry kind not valid: 4"},
        {"an edge of kind 7", "##5#\ne\n0\n0\n7\n-1\n-1\n-1\n0\n", "geometry kind not valid: 7"},
        {"an edge of kind -1", "##5#\ne\n0\n0\n-1\n-1\n-1\n-1\n0\n", "geometry kind not valid: -1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A record follows that must not be read.
        damaged_file(std::string(c.record) + "##7#\nOutcontour_1\n-\n0\n-1\n-1\n-1\n0\n");
        Mes_print_capture errors(Mes_stream::error);
        const T32_read_result read = t32_read_file("d.t32");
        EXPECT_FALSE(read.complete);
        EXPECT_EQ(errors.text(), std::string(c.message) + "\n");
        // The head only: the damaged record and all after it are not kept.
        EXPECT_EQ(read.elements.size(), 1u);
    }
    // The element read so far stays whole: a construction line keeps the
    // geometries before the bad one, counted.
    damaged_file("##10#\nc\n-\n-\n4\n3\n1\n1\n2\n3\n9\n");
    T32_Conli conli;
    Mes_print_capture errors(Mes_stream::error);
    EXPECT_FALSE(t32_read_first("d.t32", &conli));
    EXPECT_EQ(conli.get_count(), 1);
    EXPECT_NE(conli.get_element(0), nullptr);
    EXPECT_EQ(conli.get_element(1), nullptr);
}

TEST(T32_damaged, RecordsCutShortHugeCountsAndEndlessTextsStopAtTheEndOfTheFile)
{
    struct Case {
        const char* name;
        std::string record;
        const char* message;
    } cases[] = {
        {"a record cut short", "##5#\nname\n0\n", "Unexpected end of file"},
        {"a point count beyond any file", "##16#\ndetail\n2147483647\n1\n2\n", "Invalid count"},
        {"a huge point count", "##16#\ndetail\n100000000\n1\n2\n", "Unexpected end of file"},
        {"a huge spline", "##5#\ns\n2\n0\n3\n3\n200000000\n0\n", "Unexpected end of file"},
        {"a repetition of 10^8 entries", "##18#\nr\n100000000\n", "Unexpected end of file"},
        {"a hatch of 10^8 texts", "##11#\n-\n-\n0\n0\n0\n0\n5\n0\n0\n0\n0\n100000000\n",
         "Unexpected end of file"},
        {"a negative point count", "##13#\ns\n-4\n", "Invalid count"},
        {"a count beyond 32 bits", "##13#\ns\n99999999999\n", "Number out of range"},
        {"a text that goes on to the end", "##7#\n" + std::string(253, 'x') + "#\nnext#\n",
         "Unexpected end of file"},
        {"a weight count of neither 0 nor the points", "##5#\ns\n2\n0\n3\n1\n1\n0\n0\n5\n", "Invalid count"},
        {"a dimension cut in its variant", "##9#\nd\n-\n0\n0\n2\n0\n0\n1\n1\n-\n0\n0\n", "Unexpected end of file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        damaged_file(c.record);
        Mes_print_capture errors(Mes_stream::error);
        const auto start = std::chrono::steady_clock::now();
        const T32_read_result read = t32_read_file("d.t32");
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        EXPECT_FALSE(read.complete);
        EXPECT_EQ(errors.text(), std::string(c.message) + "\n");
    }
}

TEST(T32_damaged, AContinuedTextWithoutItsEndAnswersMinusTwoAndAnEmptyText)
{
    t32_write_content("t.t32", std::string(253, 'a') + "#\n");
    T32_File file;
    file.open_read("t.t32");
    T32_text text;
    Mes_print_capture errors(Mes_stream::error);
    EXPECT_EQ(file.read_text(&text), -2);
    EXPECT_STREQ(text.get(), "");
    EXPECT_FALSE(file.get_status());
    file.close();
    // At the end of the file: -1.
    t32_write_content("t.t32", "");
    file.open_read("t.t32");
    EXPECT_EQ(file.read_text(&text), -1);
    EXPECT_STREQ(text.get(), "");
}

TEST(T32_damaged, LinesOfOtherFilesAndSpecialFilesReadWithoutAFault)
{
    // Binary bytes, a line far too long, records of unknown numbers and a
    // file without a newline at its end.
    std::string bytes = "##0#\n0.42\n\x01\x02\xff\n-\n-\n-\n##99#\nx\n##7#\nc\n\n0\n-1\n-1\n-1\n0";
    t32_write_content("b.t32", bytes);
    Mes_print_capture errors(Mes_stream::error);
    T32_read_result read = t32_read_file("b.t32");
    EXPECT_TRUE(read.complete) << errors.text();
    ASSERT_EQ(read.elements.size(), 2u);
    EXPECT_EQ(read.elements[1].first, 7);
    EXPECT_EQ(static_cast<T32_Body*>(read.elements[1].second.get())->get_number4(), 0);

    t32_write_content("long.t32", "##7#\n" + std::string(2 * 1024 * 1024, 'y') + "\n");
    read = t32_read_file("long.t32");
    EXPECT_FALSE(read.complete);
    EXPECT_NE(errors.text().find("Line too long"), std::string::npos);

    // A FIFO without a writer does not keep the reader waiting.
    if (mkfifo("fifo", 0600) == 0) {
        read = t32_read_file("fifo");
        EXPECT_TRUE(read.elements.empty());
    }
    read = t32_read_file("/dev/null");
    EXPECT_TRUE(read.complete);
    EXPECT_TRUE(read.elements.empty());
}
