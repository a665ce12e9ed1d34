// The T32 file: text fields (none, folding, newlines, the lines of a
// record's last text), numbers in the C form whatever the locale, one
// number a line, tag lines, its status and messages each a line, and the
// target replaced only by a whole file.

#include "t32_fixture.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

std::string texts_back(const std::vector<const char*>& texts, std::vector<int32_t>* lengths = nullptr)
{
    t32_write_file("t.t32", [&](T32_File& file) {
        for (const char* text : texts)
            file.write_text(text);
        // A marker behind the last text: if a read took a line too few or too many, the number
        // read at the end would not be 77.
        file.write_long(77);
    });
    T32_File file;
    file.open_read("t.t32");
    std::string joined;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        T32_text text;
        const int32_t length = file.read_text(&text);
        if (lengths != nullptr)
            lengths->push_back(length);
        joined += std::string(text.is_null() ? "<none>" : text.get()) + "|";
    }
    // Nothing of a text is left to shift the fields after it.
    joined += std::to_string(file.read_long());
    return joined;
}

}  // namespace

TEST(T32_text_fields, ReadBackAsTheyWereWrittenNoneAndADashReadBackEmpty)
{
    const std::string long600(600, 'x');
    // Ends as a folded line would: 253 characters and "#".
    const std::string hash254 = std::string(253, 'h') + "#";
    // One character longer than the text before: the fold falls right before the text's own hash,
    // so the second line starts with "#h".
    const std::string hash255 = std::string(253, 'h') + "#h";
    // 507 characters are 253 + 253 + 1, so after the first fold the rest is again 253 letters and
    // a hash, the same doubtful case one line later.
    const std::string hash_507 = std::string(506, 'h') + "#";
    struct Case {
        const char* text;
        const char* back;
    } cases[] = {
        {nullptr, ""},
        {"-", ""},
        {"", ""},
        {"plain", "plain"},
        {"C#", "C#"},
        {"#", "#"},
        {"#-", "#-"},
        {"a#--", "a#--"},
        {long600.c_str(), long600.c_str()},
        {hash254.c_str(), hash254.c_str()},
        {hash255.c_str(), hash255.c_str()},
        {hash_507.c_str(), hash_507.c_str()},
    };
    std::vector<const char*> texts;
    std::string expected;
    for (const Case& c : cases) {
        texts.push_back(c.text);
        expected += std::string(c.back) + "|";
    }
    std::vector<int32_t> lengths;
    EXPECT_EQ(texts_back(texts, &lengths), expected + "77");
    // The lengths go by the order of the cases: 0 is the null text, 1 the dash and 8 the text of
    // 600 characters, whose length counts the characters without the fold marks.
    EXPECT_EQ(lengths[0], 0);
    EXPECT_EQ(lengths[1], 0);
    EXPECT_EQ(lengths[8], 600);
}

TEST(T32_text_fields, LongTextsFoldAt253CharactersAndAHash)
{
    // 254 characters are the longest text that stays on one line. One more folds: 255 gives 253
    // and a hash, then the remaining 2, and 600 gives 253, 253 and 94.
    const std::string t254(254, 'a');
    const std::string t255(255, 'b');
    const std::string t600(600, 'c');
    // This text has only 254 characters but ends with a hash, so on one line it would look like a
    // folded one. It is folded too, and its own hash goes alone onto the next line.
    const std::string hash254 = std::string(253, 'h') + "#";
    t32_write_file("f.t32", [&](T32_File& file) {
        file.write_text(t254.c_str());
        file.write_text(t255.c_str());
        file.write_text(t600.c_str());
        file.write_text(nullptr);
        file.write_text("");
        file.write_text(hash254.c_str());
    });
    // The null text is written as a dash and the empty text as an empty line, so the two differ in
    // the file although both read back as empty.
    const std::vector<std::string> expected = {t254,
                                               std::string(253, 'b') + "#",
                                               "bb",
                                               std::string(253, 'c') + "#",
                                               std::string(253, 'c') + "#",
                                               std::string(94, 'c'),
                                               "-",
                                               "",
                                               hash254,
                                               "#"};
    EXPECT_EQ(t32_lines("f.t32"), expected);
}

TEST(T32_text_fields, NewlinesGoIntoTheFileAsTheyAreAndRestartTheFold)
{
    // The 300 letters fold into 253 and 47. The newline then ends the line without a hash, and the
    // 10 letters after it get a line of their own.
    const std::string text = std::string(300, 'a') + "\n" + std::string(10, 'b');
    t32_write_file("n.t32", [&](T32_File& file) { file.write_text(text.c_str()); });
    const std::vector<std::string> expected = {std::string(253, 'a') + "#", std::string(47, 'a'),
                                               std::string(10, 'b')};
    EXPECT_EQ(t32_lines("n.t32"), expected);
    // A short text with newlines keeps its lines: the description of a head.
    t32_write_file("d.t32", [&](T32_File& file) { file.write_text("first#\nsecond\nthird"); });
    EXPECT_EQ(t32_lines("d.t32"), (std::vector<std::string>{"first#", "second", "third"}));
}

TEST(T32_text_fields, TheLastTextOfARecordReadsWithAllItsLinesUpToTheNextTag)
{
    // Puts the cases close to a fold side by side: a line that folds (253 + 47), an empty line, a
    // line of exactly 253 characters without a mark, which must not be joined to the next, and a
    // short line whose hash belongs to the text.
    const std::string long_lines = std::string(300, 'a') + "\n\n" + std::string(253, 'b') + "\n" + "end#";
    struct Case {
        const char* name;
        std::string text;
    } cases[] = {
        {"lines", "first\nsecond\nthird"},
        {"lines ending with hashes", "C#\nnext#\n#"},
        {"empty lines", "\n\nafter two\n"},
        {"folded lines among them", long_lines},
        {"a line that looks like a tag of no record", "one\n##-1#\ntwo"},
        {"one line", "alone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The text can be ended by the tag of the next record or by the end of the file, and
        // neither may add or lose a newline.
        for (bool at_end : {false, true}) {
            t32_write_file("l.t32", [&](T32_File& file) {
                file.write_line("##0#");
                file.write_text(c.text.c_str());
                if (!at_end) {
                    file.write_line("##3#");
                    file.write_text("after");
                }
            });
            T32_File file;
            file.open_read("l.t32");
            EXPECT_EQ(file.read_record_number(), 0);
            T32_text text;
            // The length counts the newlines within the text: "first\nsecond\nthird" gives 5 + 1 +
            // 6 + 1 + 5 = 18.
            EXPECT_EQ(file.read_text_to_record_end(&text), static_cast<int32_t>(c.text.size()));
            EXPECT_STREQ(text.get(), c.text.c_str());
            // The tag that ended the text must still be there for this call. If reading the text
            // had used it up, the 3 would be lost and the next record skipped.
            EXPECT_EQ(file.read_record_number(), at_end ? -1 : 3);
            if (!at_end) {
                EXPECT_EQ(file.read_text(&text), 5);
                EXPECT_STREQ(text.get(), "after");
            }
            // Meeting the end of the file inside the last text of a record is its normal end and
            // leaves the status true.
            EXPECT_TRUE(file.get_status());
        }
    }
    // A text field elsewhere is its line: what follows is the next field.
    t32_write_file("m.t32", [](T32_File& file) {
        // The newline makes two lines of one field, and a plain read takes just the first. The
        // reader would then find "second" where the 5 is expected, so only the last text of a
        // record can hold newlines.
        file.write_text("first\nsecond");
        file.write_long(5);
    });
    T32_File file;
    file.open_read("m.t32");
    T32_text text;
    EXPECT_EQ(file.read_text(&text), 5);
    EXPECT_STREQ(text.get(), "first");
}

TEST(T32_text_fields, AnEmptyTextAfterANumberStaysATextAndTheNextFieldsStayInPlace)
{
    // Empty texts stand behind a whole number and behind a real. Were a number read to skip the
    // line after it as blank, "after" would arrive one field too early.
    t32_write_file("e.t32", [](T32_File& file) {
        file.write_long(5);
        file.write_text("");
        file.write_real(2.5);
        file.write_text("");
        file.write_text("after");
        file.write_long(6);
    });
    T32_File file;
    file.open_read("e.t32");
    T32_text first, second, third;
    EXPECT_EQ(file.read_long(), 5);
    EXPECT_EQ(file.read_text(&first), 0);
    EXPECT_EQ(file.read_real(), 2.5);
    file.read_text(&second);
    file.read_text(&third);
    EXPECT_STREQ(first.get(), "");
    EXPECT_STREQ(second.get(), "");
    EXPECT_STREQ(third.get(), "after");
    EXPECT_EQ(file.read_long(), 6);
    EXPECT_TRUE(file.get_status());
}

TEST(T32_numbers, RealsAreFifteenDecimalsRightAlignedInTwentyColumnsAndNeverCut)
{
    // The values try the edges of the form: 4e-16 is below half of the last decimal and prints as
    // zero, 1e22 needs far more than twenty columns, and the last value loses its final digits and
    // prints as -2.000000000000000.
    const double values[] = {1.5, 123456.5, -999.999, 4e-16, -4e-16, 0.0, 1e22, -2.0000000000000004};
    t32_write_file("r.t32", [&](T32_File& file) {
        for (double v : values)
            file.write_real(v);
        // The lowest 32-bit number is built by a subtraction, because 2147483648 alone does not
        // fit an int.
        file.write_long(-2147483647 - 1);
        file.write_long(2147483647);
    });
    const std::vector<std::string> lines = t32_lines("r.t32");
    ASSERT_EQ(lines.size(), std::size(values) + 2);
    for (std::size_t i = 0; i < std::size(values); ++i) {
        // Large enough for any finite double in this form: up to 309 digits, the point, 15
        // decimals and a sign.
        char c_form[400];
        std::snprintf(c_form, sizeof c_form, "%20.15f", values[i]);
        EXPECT_EQ(lines[i], c_form) << values[i];
    }
    EXPECT_EQ(lines[0], "   1.500000000000000");
    // Twenty columns are the least width, not the most: 123456.5 takes 6 digits, the point and 15
    // decimals, 22 characters in all.
    EXPECT_EQ(lines[1].size(), 22u);
    EXPECT_EQ(lines[2], "-999.999000000000024");
    EXPECT_EQ(lines[3], "   0.000000000000000");
    EXPECT_EQ(lines[8], "-2147483648");
    T32_File file;
    file.open_read("r.t32");
    // Back as the written digits say.
    for (std::size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(file.read_real(), std::strtod(lines[i].c_str(), nullptr)) << lines[i];
    EXPECT_EQ(file.read_long(), -2147483647 - 1);
    EXPECT_EQ(file.read_long(), 2147483647);
}

TEST(T32_numbers, AreWrittenAndReadInTheCFormWhateverTheLocale)
{
    // A locale of decimal commas, made in the case's folder.
    const int made = std::system("mkdir -p loc && localedef -i de_DE -f UTF-8 loc/de_DE.UTF-8 >/dev/null 2>&1");
    struct stat info;
    if (stat("loc/de_DE.UTF-8", &info) != 0)
        GTEST_SKIP() << "no German locale could be made here (" << made << ")";
    // LOCPATH points the C library to the folder just made, so it must be set before setlocale
    // looks for the locale.
    setenv("LOCPATH", "loc", 1);
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "the German locale does not load";
    // Makes sure that the locale really prints a comma. With a locale that prints a point the case
    // would pass without showing anything.
    char comma[32];
    std::snprintf(comma, sizeof comma, "%.1f", 2.5);
    const bool german = std::string(comma) == "2,5";
    t32_write_file("l.t32", [](T32_File& file) {
        file.write_real(2.5);
        file.write_real(-1234.125);
    });
    T32_File file;
    file.open_read("l.t32");
    const double first = file.read_real();
    const double second = file.read_real();
    // The C locale comes back before the first check. The values are kept in variables until then,
    // so that neither the checks nor later cases run under the comma.
    std::setlocale(LC_ALL, "C");
    unsetenv("LOCPATH");
    EXPECT_TRUE(german) << comma;
    EXPECT_EQ(t32_lines("l.t32"), (std::vector<std::string>{"   2.500000000000000", "-1234.125000000000000"}));
    EXPECT_EQ(first, 2.5);
    EXPECT_EQ(second, -1234.125);
}

TEST(T32_numbers, AreReadOneALineAndWhatDoesNotFitItsFieldMakesTheStatusFalse)
{
    // Six lines for six reads. Leading blanks and a plus sign are accepted, and whatever follows
    // the digits is dropped, so "12abc" gives 12. A word or an empty line counts as 0, uses up its
    // line and leaves the status true.
    t32_write_content("n.t32", "  12\n+7\n12abc\nword\n\n3\n");
    T32_File file;
    file.open_read("n.t32");
    EXPECT_EQ(file.read_long(), 12);
    EXPECT_EQ(file.read_long(), 7);
    EXPECT_EQ(file.read_long(), 12);
    EXPECT_EQ(file.read_long(), 0);
    EXPECT_EQ(file.read_long(), 0);
    EXPECT_EQ(file.read_long(), 3);
    EXPECT_TRUE(file.get_status());
    file.close();

    struct Case {
        const char* line;
        // Chooses the read call: true reads the line as a real, false as a whole number.
        bool real;
    } too_big[] = {{"2147483648\n", false}, {"-99999999999999999999999\n", false}, {"1e999\n", true}};
    // 2147483648 is one above the largest 32-bit number. Such a value gives 0 and neither wraps
    // around nor stops at the limit. The file object is used again for each case, so close must
    // clear the false status of the one before.
    for (const Case& c : too_big) {
        t32_write_content("big.t32", c.line);
        Mes_print_capture errors(Mes_stream::error);
        file.open_read("big.t32");
        if (c.real)
            EXPECT_EQ(file.read_real(), 0.0);
        else
            EXPECT_EQ(file.read_long(), 0);
        EXPECT_FALSE(file.get_status()) << c.line;
        EXPECT_EQ(errors.text(), "Number out of range\n");
        file.close();
    }
    // Too small a real is zero, as the C reader gives it.
    t32_write_content("small.t32", "1e-999\n");
    file.open_read("small.t32");
    EXPECT_EQ(file.read_real(), 0.0);
    EXPECT_TRUE(file.get_status());
}

TEST(T32_tag_lines, TheNextTagIsFoundPastOtherLinesAndMinusOneEndsTheFile)
{
    // "##-1#", "# 5#" and "##x#" are passed over like plain text: a negative number, a single hash
    // and no number. "## 12#" counts as a tag in spite of the blank. Asking again at the end gives
    // -1 again.
    t32_write_content("tags.t32", "junk\n##-1#\n# 5#\n##7#\nname\n## 12#\n##x#\n");
    T32_File file;
    file.open_read("tags.t32");
    EXPECT_EQ(file.read_record_number(), 7);
    EXPECT_EQ(file.read_record_number(), 12);
    EXPECT_EQ(file.read_record_number(), -1);
    EXPECT_EQ(file.read_record_number(), -1);
}

TEST(T32_file_status, RefusedOperationsAreReportedAndTheStatusStaysFalseUntilClose)
{
    Mes_print_capture errors(Mes_stream::error);
    T32_File file;
    // Writing before any open makes the status false. From then on even an open is refused, and
    // each refused call prints its own line.
    file.write_long(1);
    EXPECT_EQ(errors.take(), "File is not open for write\n");
    EXPECT_FALSE(file.get_status());
    file.write_long(1);
    file.open_write("x.t32");
    EXPECT_EQ(errors.take(), "Status not ok\nStatus not ok\n");
    // Nothing was open: nothing failed to reach its place.
    EXPECT_TRUE(file.close());
    // Close is what clears the status and brings the mode back to 0, after which the object can be
    // opened again.
    EXPECT_TRUE(file.get_status());
    EXPECT_EQ(file.get_mode(), 0);

    file.open_write("missing/folder/x.t32");
    EXPECT_EQ(errors.take(), "Can't open output file\n");
    // A failed open still sets the mode to writing, so the next write complains about the status
    // and not about a file that is not open.
    EXPECT_EQ(file.get_mode(), 2);
    file.write_line("##0#");
    EXPECT_EQ(errors.take(), "Status not ok\n");
    file.close();

    file.open_write("x.t32");
    // Opening a second file is refused but also makes the status false, so the close below cannot
    // count the output as whole and returns false.
    file.open_read("x.t32");
    EXPECT_EQ(errors.take(), "File is already open\n");
    // The refusal keeps the file open for writing from its place.
    EXPECT_FALSE(file.close());
    EXPECT_EQ(errors.take(), "Can't close output file\n");
    file.open_write("x.t32");
    file.write_line(nullptr);
    EXPECT_EQ(errors.take(), "No name given\n");
    EXPECT_FALSE(file.close());
    EXPECT_EQ(errors.take(), "Can't close output file\n");

    // The text starts filled to show that a refused read empties it: it comes back as none, not
    // with the old "kept", so a caller cannot take a stale text for one from the file.
    T32_text text("kept");
    file.open_read("none.t32");
    EXPECT_EQ(errors.take(), "Can't open input file\n");
    EXPECT_EQ(file.read_text(&text), 0);
    EXPECT_TRUE(text.is_null());
    EXPECT_EQ(file.read_record_number(), -1);
    EXPECT_EQ(errors.take(), "Status not ok\nStatus not ok\n");
    file.close();
    t32_write_content("r.t32", "1\n");
    // The mode is checked in both directions: a file open for reading refuses to write, and
    // further down one open for writing refuses to read and gives 0.
    file.open_read("r.t32");
    file.write_long(3);
    EXPECT_EQ(errors.take(), "File is not open for write\n");
    file.close();
    file.open_write("w.t32");
    EXPECT_EQ(file.read_long(), 0);
    EXPECT_EQ(errors.take(), "File is not open for read\n");
}

TEST(T32_file_status, TheTargetIsReplacedOnlyByAWholeFile)
{
    t32_write_content("old.t32", "old content\n");
    {
        T32_File file;
        file.open_write("old.t32");
        file.write_text("new");
        // Not there before it is closed.
        EXPECT_EQ(t32_content("old.t32"), "old content\n");
        EXPECT_TRUE(file.close());
    }
    EXPECT_EQ(t32_content("old.t32"), "new\n");

    // A failed write leaves the old file: here a line without text.
    {
        Mes_print_capture errors(Mes_stream::error);
        T32_File file;
        file.open_write("old.t32");
        file.write_text("half");
        // A null line makes the status false. Close then returns false and drops the "half"
        // written before it.
        file.write_line(nullptr);
        EXPECT_FALSE(file.close());
    }
    EXPECT_EQ(t32_content("old.t32"), "new\n");

    // A full disk is told once, as a line, however much is written after it.
    struct stat info;
    // /dev/full is a Linux device on which writes fail for lack of space. Where it is missing,
    // this part is left out.
    if (stat("/dev/full", &info) == 0) {
        Mes_print_capture errors(Mes_stream::error);
        T32_File file;
        file.open_write("/dev/full");
        // The loop writes more than 600,000 bytes, so the failure shows up while writing and the
        // status is already false before close.
        for (int i = 0; i < 20000; ++i) {
            file.write_line("##5#");
            file.write_real(i);
            file.write_text("edge");
        }
        EXPECT_FALSE(file.get_status());
        EXPECT_FALSE(file.close());
        EXPECT_EQ(errors.text(), "Can't write output file: the disk is full\n");
        // Usable again after close.
        file.open_write("again.t32");
        file.write_long(1);
        EXPECT_TRUE(file.close());
        // text() leaves the capture as it is, so the same single message proves that the second
        // file added none.
        EXPECT_EQ(errors.text(), "Can't write output file: the disk is full\n");
    }

    // Nothing takes the place of a folder, nor of a file in a folder we may
    // not write in.
    Mes_print_capture errors(Mes_stream::error);
    T32_File file;
    file.open_write(".");
    EXPECT_EQ(errors.take(), "Can't open output file\n");
    file.close();
    // The superuser may write into a folder without the write bit, so the refusal can only be
    // tested as another user.
    if (geteuid() != 0) {
        ASSERT_EQ(mkdir("ro", 0555), 0);
        file.open_write("ro/x.t32");
        EXPECT_EQ(errors.take(), "Can't open output file\n");
        file.close();
    }
    file.open_read(".");
    EXPECT_EQ(errors.take(), "Can't open input file\n");
}
