// Parametric tables: their files byte by byte, the reader on damaged and
// nested files, the conversions of retyped columns, the limits of resized
// ones, and the script side of the record.

#include "val_fixture.h"

#include "d23bs_values/s_table_file.h"
#include "d23bs_values/s_values_interfaces.h"
#include "runtime/zor_scoped_interface.h"
#include "d23bs_values/v_table_rec.h"

#include "kex/kex_program.h"
#include "kex/kex_symbol.h"
#include "runtime/mes_print.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include <sys/stat.h>

namespace {
// A temporary folder that lives as long as the object. Tests declare it first, so that it outlives
// what they put into it.
class Folder {
public:
    Folder()
    {
        // mkdtemp writes the name it chose over the six X in place, which is why it gets the
        // string's own buffer and not a constant.
        std::string pattern = (std::filesystem::temp_directory_path() / "tablesXXXXXX").string();
        path_ = mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
    }
    ~Folder()
    {
        // The overloads with an error code do not throw on a file system error, as a destructor
        // must not. The owner's rights are given back first, because a folder without them could
        // not be emptied.
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

void write(const std::string& path, const std::string& bytes)
{
    // The stream is a temporary and closes at the end of the statement, so the bytes are in the
    // file before the caller reads it. Binary mode keeps them as given.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Gives the whole file as bytes, and an empty string for a file that cannot be opened.
std::string read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What the program prints, kept.
struct Printed : Mes_print_sink {
    // Setting the sink returns the one in use until then, which the destructor puts back. Sinks
    // that are nested must therefore end in reverse order, as locals do.
    Printed() : previous(&mes_set_print_sink(*this)) {}
    ~Printed() override { mes_set_print_sink(*previous); }
    void write(const char* text, std::size_t n) override { all.append(text, n); }
    std::string all;
    Mes_print_sink* previous;
};

const char* const two_line_file = val_two_line_file;

// Reads the file through a new record that has only its name set. The reader's answer goes to
// *answer, 0 for success, and the record is returned whatever the answer is. The references of
// nested columns are collected only when a vector is given.
D23bs_table_rec read_file(const std::string& path, int* answer, std::vector<table_reference>* references = nullptr)
{
    D23bs_table_rec t;
    t.set_tabname(path.c_str());
    *answer = t.read_table_file(references);
    return t;
}

// Builds an intern table with columns named k0, k1 and so on. The names are short on purpose of
// the length checks below: a column must hold its name and six more characters, so k0 allows
// lengths down to 8.
D23bs_table_rec table_of(std::initializer_list<std::pair<coltyp, int32_t>> columns, int32_t lines)
{
    D23bs_table_rec t;
    t.set_storage_type(D23bs_table_rec::intern_storage);
    int32_t i = 0;
    for (const auto& [type, length] : columns) {
        t.insert_column(i, type, length);
        t.rename_column(i, ("k" + std::to_string(i)).c_str());
        ++i;
    }
    t.allocate_lines(lines);
    return t;
}
}  // namespace

TEST(D23bs_table_files, ATwoLineTableIsWrittenInItsLayoutAndReadsBackTheSame)
{
    val_register();
    Folder folder;
    D23bs_table_rec table;
    val_fill_two_line_table(&table);
    const std::string path = folder / "two.tab";
    ASSERT_EQ(table.write_table_file(nullptr, path.c_str()), 0);
    // Compares every byte, so a change in padding, separators or line ends shows up here.
    EXPECT_EQ(read(path), two_line_file);

    int answer = -1;
    D23bs_table_rec back = read_file(path, &answer);
    ASSERT_EQ(answer, 0);
    // The table written was filled in memory, while one read from a file becomes extern.
    EXPECT_EQ(back.get_storage_type(), D23bs_table_rec::extern_storage);
    ASSERT_EQ(back.get_colnum(), 2);
    ASSERT_EQ(back.get_lines(), 2);
    EXPECT_STREQ(back.get_columns()[0].name, "a");
    EXPECT_STREQ(back.get_columns()[1].name, "b");
    EXPECT_EQ(back.get_column_type(0), tint);
    EXPECT_EQ(back.get_column_type(1), tstr);
    EXPECT_EQ(back.get_column_length(0), 10);
    EXPECT_EQ(back.get_column_length(1), 8);
    EXPECT_EQ(back.get_cells(), table.get_cells());
    struct stat status;
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    // The record keeps the time of the file it was read from, not the time of the reading.
    EXPECT_EQ(back.get_modification_time(), status.st_mtime);
    // What was read writes the same file again.
    ASSERT_EQ(back.write_table_file(nullptr, (folder / "again.tab").c_str()), 0);
    EXPECT_EQ(read(folder / "again.tab"), two_line_file);
}

TEST(D23bs_table_files, ARealColumnOfLength20IsWrittenWithWidth19AndPrecision16)
{
    val_register();
    Folder folder;
    // Of the 20 characters of the column, the number takes 19, right-aligned, and a blank closes
    // the cell. One third with 16 digits has 18 characters and so gets one blank in front.
    D23bs_table_rec t = table_of({{tflt, 20}}, 3);
    t.set_flt_cell(0, 0, 1.0 / 3.0);
    // With 16 digits this would be 23 characters: sign, 17 for digits and point, and 5 for the
    // exponent. Twelve digits bring it to exactly 19.
    t.set_flt_cell(1, 0, -1.234567890123456e-300);
    t.set_flt_cell(2, 0, 12345678901.0);
    ASSERT_EQ(t.write_table_file(nullptr, (folder / "r.tab").c_str()), 0);
    const std::string text = read(folder / "r.tab");
    EXPECT_NE(text.find("\n| 0.3333333333333333 |\n"), std::string::npos) << text;
    // Sixteen digits and the exponent would pass the column: fewer digits.
    EXPECT_NE(text.find("\n|-1.23456789012e-300 |\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n|        12345678901 |\n"), std::string::npos) << text;
    int answer = -1;
    D23bs_table_rec back = read_file(folder / "r.tab", &answer);
    ASSERT_EQ(answer, 0);
    double d = 0.0;
    ASSERT_TRUE(back.get_flt_cell(0, 0, &d));
    EXPECT_DOUBLE_EQ(d, 1.0 / 3.0);
    ASSERT_TRUE(back.get_flt_cell(1, 0, &d));
    // The quotient is checked, not the difference: near 1e-300 even a 0 would pass an absolute
    // bound. Cutting to twelve digits costs about 3e-12 of the value, within the 1e-11 allowed.
    EXPECT_NEAR(d / -1.234567890123456e-300, 1.0, 1e-11);
}

TEST(D23bs_table_files, TheLineCountIsTheSameWithoutTheClosingSeparatorAndBlankLinesAreDropped)
{
    val_register();
    Folder folder;
    const std::string full = two_line_file;
    // Each line of this file has 22 bytes: three bars, cells of 10 and 8 characters, and the
    // newline. Cutting 22 bytes removes the closing separator.
    const std::string open = full.substr(0, full.size() - 22);
    // The first 110 bytes are the five header lines of 22 bytes each, so the blank line is put in
    // as the first data line.
    const std::string blank_first = full.substr(0, 110) + "|          |        |\n" + full.substr(110);
    // The header, two blank data lines and the closing separator. With no filled line to keep, the
    // blank ones are not dropped, and their integer cells read as 0.
    const std::string all_blank = full.substr(0, 110) + "|          |        |\n|          |        |\n" +
                                  full.substr(full.size() - 22);
    const struct {
        const char* why;
        std::string text;
        int32_t lines;
        int32_t first;
    } cases[] = {
        {"closed", full, 2, 1},
        {"without closing separator", open, 2, 1},
        {"a blank data line before the others", blank_first, 2, 1},
        {"only blank data lines: kept, zeroed", all_blank, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        write(folder / "l.tab", c.text);
        int answer = -1;
        D23bs_table_rec t = read_file(folder / "l.tab", &answer);
        ASSERT_EQ(answer, 0);
        EXPECT_EQ(t.get_lines(), c.lines);
        int32_t n = -1;
        EXPECT_TRUE(t.get_int_cell(0, 0, &n));
        EXPECT_EQ(n, c.first);
    }
}

// Five thousand columns of the shortest length a column can have.
std::string five_thousand_columns()
{
    std::string names = "|";
    // Adding 10000 and dropping the first digit gives four digits for each number: 7 becomes
    // "0007". A column so takes 11 characters with its bar, and the line has 55,001, more than the
    // 32767 allowed.
    for (int i = 0; i < 5000; ++i)
        names += " int c" + std::to_string(10000 + i).substr(1) + "|";
    const std::string separator = std::string(names.size(), '-') + "\n";
    return separator + names + "\n";
}

// A simple generator whose unsigned overflow wraps by definition. The same seed gives the same
// bytes, so a failure can be repeated. Seed 7 begins with 'l', which starts neither a separator
// nor a line of column names.
std::string random_bytes(std::size_t n, unsigned seed)
{
    std::string bytes(n, 0);
    for (char& c : bytes) {
        seed = seed * 1103515245u + 12345u;
        c = static_cast<char>(seed >> 16);
    }
    return bytes;
}

TEST(D23bs_table_files, DamagedFilesAreNoTableFilesAndTheReaderSaysWhatIsWrong)
{
    val_register();
    Folder folder;
    // Answer 3 is for a file that could be opened but is no table, and the fault must contain the
    // text given. The nested column at the end of the file is the one case that reads with 0.
    const struct {
        const char* why;
        std::string text;
        int answer;
        const char* fault;  // a part of what the reader says
    } cases[] = {
        {"no separator before the column-header line", "| int a    |\n|          |\n|          |\n---\n", 3,
         "no separator line ('-') comes before the column names"},
        {"nothing but a column-header line", "| int a    |", 3, "no separator line"},
        {"other text before the header", "hello\n------------\n| int a    |\n", 3, "line 1 begins with 'h'"},
        {"a column-header cell without its bar", "------------\n| int a    \n", 3,
         "column 1 of the column names (line 2) has no closing '|'"},
        {"an empty file", "", 3, "the file is empty"},
        {"cut in the header", "-----------------------\n| int a    | str", 3,
         "column 2 of the column names (line 2) has no closing '|'"},
        {"cut after the separator", "-----------------------\n", 3,
         "the file ends before the line of its column names"},
        {"10 MB without a newline", std::string(10 << 20, 'x'), 3, "line 1 begins with 'x'"},
        {"a separator of 10 MB", std::string(10 << 20, '-'), 3,
         "its separator line holds 10485760 characters, more than the 32767"},
        {"5,000 columns", five_thousand_columns(), 3, "more than the 32767 a table line may hold"},
        {"random bytes", random_bytes(4096, 7), 3, "line 1 begins with"},
        {"a nested column past the end of the file", "------------\n| tab a    |", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        write(folder / "d.tab", c.text);
        D23bs_table_rec t;
        t.set_tabname((folder / "d.tab").c_str());
        // Starts with a text no case expects, so a reader that fails without naming a fault is
        // noticed.
        std::string fault = "(not set)";
        EXPECT_EQ(t.read_table_file(nullptr, &fault), c.answer);
        if (c.answer != 0) {
            EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
        }
    }
    // Answer 4 is for what cannot be opened as a regular file. /dev/zero never ends, so it has to
    // be refused by its kind before anything is read from it.
    const struct {
        std::string path;
        const char* fault;
    } unopened[] = {
        {folder / "missing.tab", "No such file or directory"},
        {folder.path(), "it is a folder"},
        {"/dev/zero", "it is no regular file"},
    };
    for (const auto& c : unopened) {
        SCOPED_TRACE(c.path);
        D23bs_table_rec t;
        t.set_tabname(c.path.c_str());
        std::string fault;
        EXPECT_EQ(t.read_table_file(nullptr, &fault), 4);
        // Here the fault must begin with the text, not just contain it, since compare() looks at
        // the first strlen characters only.
        EXPECT_EQ(fault.compare(0, std::strlen(c.fault), c.fault), 0) << fault;
    }
}

TEST(D23bs_table_files, AFifoIsNoTableFileAndALinkReadsWhatItNames)
{
    val_register();
    Folder folder;
    write(folder / "two.tab", two_line_file);
    // The FIFO has to exist, as a missing file would give the same answer 4 and the test would
    // pass without trying one.
    ASSERT_EQ(mkfifo((folder / "fifo.tab").c_str(), 0600), 0);
    // Links are followed and judged by their target: the one to a table reads its two lines, while
    // the one to the FIFO and the one to nothing answer 4.
    std::filesystem::create_symlink(folder / "two.tab", folder / "to_table.tab");
    std::filesystem::create_symlink(folder / "fifo.tab", folder / "to_fifo.tab");
    std::filesystem::create_symlink(folder / "gone.tab", folder / "dangling.tab");
    const struct {
        const char* name;
        int answer;
        int32_t lines;
    } cases[] = {{"fifo.tab", 4, 0}, {"to_fifo.tab", 4, 0}, {"dangling.tab", 4, 0}, {"to_table.tab", 0, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Nobody writes into the FIFO: an open that waited for a writer
        // would never come back.
        const auto start = std::chrono::steady_clock::now();
        int answer = -1;
        const D23bs_table_rec t = read_file(folder / c.name, &answer);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(t.get_lines(), c.lines);
    }
}

TEST(D23bs_table_files, TheTypedHeaderIsLookedForOnlyAtTheStartOfARegularFile)
{
    val_register();
    Folder folder;
    // An ordinary table follows the header line, and its four id numbers are written as
    // hexadecimal.
    write(folder / "typed.udt", std::string("//Zor_file_type : table           id : 0x00000001 0x00000002 0x00000003 "
                                            "0x00000004\n") + two_line_file);
    // A header line of 10 MB is no header: the look ends long before.
    write(folder / "long.udt", "//Zor_file_type : table" + std::string(10 << 20, ' '));
    ASSERT_EQ(mkfifo((folder / "fifo.udt").c_str(), 0600), 0);
    // The link gives the endless device a name ending in .udt, so the ending alone cannot make it
    // a table. The bare device is tried as well.
    std::filesystem::create_symlink("/dev/zero", folder / "zero.udt");
    const struct {
        std::string path;
        bool typed;
    } cases[] = {{folder / "typed.udt", true}, {folder / "long.udt", false}, {folder / "fifo.udt", false},
                 {folder / "zero.udt", false},  {"/dev/zero", false},        {folder.path(), false},
                 {folder / "none.udt", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // A FIFO without a writer would hold the look for ever, a device
        // that never ends would fill the memory.
        const auto start = std::chrono::steady_clock::now();
        std::array<uint32_t, 4> id = {0, 0, 0, 0};
        EXPECT_EQ(d23bs_is_typed_table_file(c.path.c_str(), &id), c.typed);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        if (c.typed) {
            // The numbers keep the order of the header line. For a file that is not typed the id
            // is not looked at.
            EXPECT_EQ(id, (std::array<uint32_t, 4>{1, 2, 3, 4}));
        }
    }
}

TEST(D23bs_table_files, AReferenceIsTakenInTheFolderOfTheTableThatNamesIt)
{
    val_register();
    Folder folder;
    D23bs_table_rec sub;
    val_fill_two_line_table(&sub);
    ASSERT_EQ(sub.write_table_file(nullptr, (folder / "sub.tab").c_str()), 0);
    // The reference is taken in the folder of main.tab with and without the leading '!'.
    for (const char* reference : {"!sub.tab", "sub.tab"}) {
        SCOPED_TRACE(reference);
        // The reference is filled up to nine characters behind one blank, which makes the column's
        // ten: "!sub.tab" gets one blank after it, "sub.tab" two. The line below it names the type
        // and name of the key column in the nested table.
        const std::string main = std::string("-----------------------\n"
                                             "| int n    | tab s    |\n"
                                             "|          | ") +
                                 reference + std::string(9 - std::strlen(reference), ' ') +
                                 "|\n"
                                 "|          | int a    |\n"
                                 "-----------------------\n"
                                 "|        7 |       22 |\n"
                                 "-----------------------\n";
        write(folder / "main.tab", main);
        std::vector<table_reference> references;
        int answer = -1;
        D23bs_table_rec t = read_file(folder / "main.tab", &answer, &references);
        ASSERT_EQ(answer, 0);
        ASSERT_EQ(references.size(), 1u);
        EXPECT_EQ(references[0].column, 1);
        // The path is already joined with the folder of main.tab, so it does not depend on the
        // working directory.
        EXPECT_EQ(references[0].path, folder / "sub.tab");
        EXPECT_EQ(t.get_column_type(1), ttab);
        EXPECT_EQ(t.get_utyp(1), tint);
        EXPECT_STREQ(t.get_uname(1), "a");
        // The cell of a nested column holds the key into the other table, here 22, and is read
        // like an integer.
        int32_t key = 0;
        EXPECT_TRUE(t.get_int_cell(0, 1, &key));
        EXPECT_EQ(key, 22);
        D23bs_table_rec nested;
        // Reading the main table only collects the reference. The nested table is read in a second
        // step, from the path kept there.
        ASSERT_EQ(d23bs_read_referenced_table(references[0], &nested), 0);
        EXPECT_EQ(nested.get_cells(), sub.get_cells());
    }
}

TEST(D23bs_table_files, AFailedWriteLeavesTheOldFileWhole)
{
    val_register();
    Folder folder;
    // Static because a member function of a local class cannot use the automatic variables of the
    // function around it.
    static D23bs_table_rec nested;
    nested.set_tabname("/some/other/folder/with/a/long/name/nested.tab");
    // Stands for the nested table object: only the module's answer looks
    // at it.
    alignas(16) static char object[64];
    struct Nested_table : D23bs_values_core_interface {
        D23bs_table_rec* table_of_object(Zor_object*) override { return &nested; }
    } core;
    // The previous interface is put back further down, before core ends with the test. Between the
    // two only EXPECT is used: an ASSERT that failed would return at once and leave a pointer to a
    // dead object installed.
    D23bs_values_core_interface* previous = d23bs_install_values_core(&core, "test");
    const std::string path = folder / "keep.tab";
    write(path, two_line_file);

    D23bs_table_rec with_reference = table_of({{tint, 10}, {tint, 12}}, 1);
    with_reference.change_column_type(1, ttab);
    // The nested table's name has 46 characters and the column only 12, so the reference cannot be
    // written. The answer is -1 and the file keeps its old bytes.
    with_reference.set_subtab(1, reinterpret_cast<Zor_object*>(object));
    // Takes what is printed from here to the end of the test. The text itself is not checked.
    Printed printed;
    EXPECT_EQ(with_reference.write_table_file(nullptr, path.c_str()), -1);
    EXPECT_EQ(read(path), two_line_file);

    D23bs_table_rec too_wide = table_of({{tint, 6}}, 1);
    // The number needs 11 characters and the column has 6. It is refused like the reference above
    // and not cut, as a cut number would read back as another value.
    too_wide.set_int_cell(0, 0, -2147483647);
    EXPECT_EQ(too_wide.write_table_file(nullptr, path.c_str()), -1);
    EXPECT_EQ(read(path), two_line_file);
    d23bs_install_values_core(previous, "test");

    D23bs_table_rec fine = table_of({{tint, 10}}, 1);
    // 1 means the file could not be created, here for want of its folder; 2 below means that
    // writing into it failed.
    EXPECT_EQ(fine.write_table_file(nullptr, (folder / "no/such/folder/x.tab").c_str()), 1);
    // Every write to this device fails as on a full disk (ENOSPC).
    EXPECT_EQ(fine.write_table_file(nullptr, "/dev/full"), 2);
    // The same path can still be written after the failures, and now the old contents are
    // replaced.
    ASSERT_EQ(fine.write_table_file(nullptr, path.c_str()), 0);
    EXPECT_NE(read(path), two_line_file);
    // Nothing but the table file is left in its folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST(D23bs_table_files, AUdtTableGetsItsIdHeaderAndReadsBackMarked)
{
    val_register();
    Folder folder;
    D23bs_table_rec t;
    val_fill_two_line_table(&t);
    t.set_storage_type(D23bs_table_rec::extern_storage);
    t.set_tabname((folder / "m.udt").c_str());
    // Making the header also changes the table: its storage type goes from extern to marked. It is
    // therefore called before the writing, which only takes the finished text.
    const std::string header = d23bs_udt_header(&t);
    EXPECT_EQ(t.get_storage_type(), D23bs_table_rec::marked_storage);
    // Without a path the table is written under its own name, m.udt.
    ASSERT_EQ(t.write_table_file(header.c_str(), nullptr), 0);
    const std::string text = read(folder / "m.udt");
    const std::string typed = "//Zor_file_type : table           id : 0x";
    EXPECT_EQ(text.compare(0, typed.size(), typed), 0) << text;
    // Behind the header line the file is the same, byte for byte, as a table without one.
    EXPECT_EQ(text.substr(text.find('\n') + 1), two_line_file);
    int answer = -1;
    D23bs_table_rec back = read_file(folder / "m.udt", &answer);
    ASSERT_EQ(answer, 0);
    EXPECT_EQ(back.get_storage_type(), D23bs_table_rec::marked_storage);
    EXPECT_EQ(back.get_id(), t.get_id());
    EXPECT_EQ(back.get_cells(), t.get_cells());
    // The id was read back with the table, so a header made anew equals the first line of the
    // file, newline included.
    EXPECT_TRUE(d23bs_udt_header(&back).compare(0, text.find('\n') + 1, text, 0, text.find('\n') + 1) == 0);
    D23bs_table_rec plain;
    // A name that does not end in .udt gets no header, and the text is empty.
    plain.set_tabname("x.tab");
    EXPECT_EQ(d23bs_udt_header(&plain), "");
}

TEST(D23bs_table_structure, RetypedColumnsConvertTheirCells)
{
    val_register();
    D23bs_table_rec reals = table_of({{tflt, 20}}, 3);
    const double given[] = {2.5, -2.5, 1e12};
    for (int32_t l = 0; l < 3; ++l)
        reals.set_flt_cell(l, 0, given[l]);
    ASSERT_EQ(reals.change_column_type(0, tint), 1);
    // Reals are rounded, halves away from zero: 2.5 becomes 3 and -2.5 becomes -3. A value beyond
    // the range, such as 1e12, becomes the largest integer.
    const int32_t wanted[] = {3, -3, 2147483647};
    for (int32_t l = 0; l < 3; ++l) {
        int32_t n = 0;
        EXPECT_TRUE(reals.get_int_cell(l, 0, &n));
        EXPECT_EQ(n, wanted[l]);
    }
    EXPECT_EQ(reals.get_column_length(0), 20);

    // The new length is never less than the old one in these cases: an integer column gets at
    // least 10, a real one at least 20. Text that is no number becomes 0, and an integer turned
    // into text is padded with blanks to nine characters, one less than its column.
    const struct {
        const char* why;
        coltyp from;
        int32_t length;
        const char* text;
        coltyp to;
        const char* shown;
        int32_t new_length;
    } cases[] = {
        {"int 42 to text", tint, 10, "42", tstr, "42       ", 10},
        {"a text real to real", tstr, 8, "3.75", tflt, "3.75", 20},
        {"a text real to int", tstr, 8, "3.75", tint, "4", 10},
        {"a text of other characters to real", tstr, 8, "abc", tflt, "0", 20},
        {"a real to text", tflt, 20, "0.1", tstr, "0.1", 20},
        {"int 7 of length 5 to real", tint, 5, "7", tflt, "7", 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        D23bs_table_rec t = table_of({{tint, 10}, {c.from, c.length}}, 1);
        // The first column is not retyped. Its 99 shows whether the cells beside the converted one
        // survive the change of the line's layout.
        t.set_int_cell(0, 0, 99);
        ASSERT_EQ(t.set_cell_from_text(0, 1, c.text), 1);
        ASSERT_EQ(t.change_column_type(1, c.to), 1);
        EXPECT_EQ(t.get_column_type(1), c.to);
        EXPECT_EQ(t.get_column_length(1), c.new_length);
        std::string shown;
        EXPECT_TRUE(t.get_cell_text(0, 1, &shown));
        EXPECT_EQ(shown, c.shown);
        // A line holds 4 bytes for the first column, then 4 for an integer, 8 for a real or the
        // column length for a text. Retyped to real this gives 12, to text of length 10 it gives
        // 14.
        EXPECT_EQ(t.line_width(), 4 + (c.to == tint ? 4 : c.to == tflt ? 8 : c.new_length));
        int32_t kept = 0;
        EXPECT_TRUE(t.get_int_cell(0, 0, &kept));
        EXPECT_EQ(kept, 99);
    }
}

TEST(D23bs_table_structure, InsertedAndDeletedColumnsMoveTheOtherCells)
{
    val_register();
    D23bs_table_rec t = table_of({{tint, 10}, {tstr, 8}}, 3);
    for (int32_t l = 0; l < 3; ++l) {
        t.set_int_cell(l, 0, l + 1);
        t.set_str_cell(l, 1, std::string(1, static_cast<char>('p' + l)).c_str());
    }
    ASSERT_TRUE(t.insert_column(1, tflt, 20));
    // The line now has 4 bytes for the integer, 8 for the new real and 8 for the text, 20 in all,
    // and the text begins at 4 + 8 = 12.
    EXPECT_EQ(t.line_width(), 20);
    EXPECT_EQ(t.column_offset(2), 12);
    for (int32_t l = 0; l < 3; ++l) {
        int32_t n = 0;
        // Preset to -1, so the 0.0 below must come from the new cell, which an inserted column
        // starts with.
        double d = -1.0;
        EXPECT_TRUE(t.get_int_cell(l, 0, &n));
        EXPECT_EQ(n, l + 1);
        EXPECT_TRUE(t.get_flt_cell(l, 1, &d));
        EXPECT_EQ(d, 0.0);
        EXPECT_EQ(t.get_str_cell(l, 2), std::string(1, static_cast<char>('p' + l)));
    }
    ASSERT_TRUE(t.delete_column(0));
    // With the integer column gone, the text has moved from place 2 to place 1, and its third line
    // still holds 'r'.
    EXPECT_EQ(t.get_str_cell(2, 1), "r");
    ASSERT_TRUE(t.delete_column(0));
    // The text column is now the only one, and the last column of a table cannot be deleted.
    EXPECT_FALSE(t.delete_column(0));
    EXPECT_EQ(t.get_colnum(), 1);
}

TEST(D23bs_table_structure, ColumnLengthsStayWithinTheirLimits)
{
    val_register();
    D23bs_table_rec t = table_of({{tflt, 20}, {tstr, 20}}, 1);
    // The name has 10 characters, so the column may not be shorter than 16. Its length of 20 is
    // enough and stays.
    t.rename_column(1, "abcdefghij");
    // The rows share one table and build on each other: the 50 kept in the third row was set by
    // the second. Their order therefore matters. The limit of 50 holds for the real column but not
    // for the text column, which takes 300.
    const struct {
        const char* why;
        int32_t column;
        int32_t length;
        int answer;
        int32_t after;
    } cases[] = {
        {"a real column of 51", 0, 51, 0, 20},
        {"a real column of 50", 0, 50, 1, 50},
        {"no length", 0, 0, 0, 50},
        {"below the name and six", 1, 15, 0, 20},
        {"the name and six", 1, 16, 1, 16},
        {"a text column above 50", 1, 300, 1, 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(t.change_column_length(c.column, c.length), c.answer);
        EXPECT_EQ(t.get_column_length(c.column), c.after);
    }
    // A longer name lengthens its column first.
    D23bs_table_rec r = table_of({{tstr, 10}}, 1);
    ASSERT_EQ(r.rename_column(0, "twelve_chars"), 1);
    // Twelve characters of the name and six more make 18.
    EXPECT_EQ(r.get_column_length(0), 18);
    // Shortening cuts texts to the new length, the question allowing.
    D23bs_table_rec s = table_of({{tstr, 20}, {tint, 10}}, 1);
    s.set_str_cell(0, 0, "twelve chars");
    s.set_int_cell(0, 1, 5);
    ASSERT_EQ(s.change_column_length(0, 8), 1);
    // The text is cut to its first eight characters. The integer beside it moves from byte 20 to
    // byte 8 of the line and must still be 5.
    EXPECT_EQ(s.get_str_cell(0, 0), "twelve c");
    int32_t n = 0;
    EXPECT_TRUE(s.get_int_cell(0, 1, &n));
    EXPECT_EQ(n, 5);
    // The name k0 needs 2 + 6 = 8 characters, so 7 is refused.
    EXPECT_EQ(s.change_column_length(0, 7), 0);
}

// The dialog's question before texts are cut: asked only when a text is
// longer than the new length; any answer but Continue keeps the column.
TEST(D23bs_table_structure, TheDialogIsAskedBeforeAShorterColumnCutsATextAndCancelKeepsIt)
{
    val_register();
    // Stands in for the dialog: it counts how often it is asked and gives the answer set by the
    // test, at first no.
    struct Question : D23bs_values_dialog_interface {
        bool answer = false;
        int asked = 0;
        bool data_loss_question() override
        {
            ++asked;
            return answer;
        }
    } question;
    // Installs the question for this test only. It is declared after question, so it ends first
    // and the interface is never left pointing to an object that is gone.
    const Zor_scoped_interface<D23bs_values_dialog_interface> installed(&question, "test");
    D23bs_table_rec t = table_of({{tstr, 30}}, 2);
    // This text has exactly 20 characters: it fits a length of 25 but not one of 12.
    t.set_str_cell(0, 0, "twenty characters ok");
    t.set_str_cell(1, 0, "short");
    // Nothing is cut: nothing is asked.
    ASSERT_EQ(t.change_column_length(0, 25), 1);
    EXPECT_EQ(question.asked, 0);
    // Cancelled: the column and its texts as they were.
    EXPECT_EQ(t.change_column_length(0, 12), 0);
    EXPECT_EQ(question.asked, 1);
    EXPECT_EQ(t.get_column_length(0), 25);
    EXPECT_EQ(t.get_str_cell(0, 0), "twenty characters ok");
    // Continued: cut.
    question.answer = true;
    EXPECT_EQ(t.change_column_length(0, 12), 1);
    EXPECT_EQ(question.asked, 2);
    EXPECT_EQ(t.get_column_length(0), 12);
    EXPECT_EQ(t.get_str_cell(0, 0), "twenty chara");
    EXPECT_EQ(t.get_str_cell(1, 0), "short");
}

TEST(D23bs_table_record, CellsAndTheSharedStoreFollowTheirRules)
{
    val_register();
    const struct {
        const char* text;
        int answer;
        int32_t value;
    } ints[] = {{"", 1, 0}, {"-", 1, 0}, {"17", 1, 17}, {"12.5", 0, 0}, {"2147483647", 0, 0}, {"-2147483648", 0, 0}};
    D23bs_table_rec t = table_of({{tint, 10}}, 1);
    for (const auto& c : ints) {
        SCOPED_TRACE(c.text);
        // Set before each text, so a refused text can be told from one that gives 0: the cell must
        // still hold -9.
        t.set_int_cell(0, 0, -9);
        // An empty text and a lone '-' are taken as 0. A fraction is refused, and so are the
        // largest and the smallest integer.
        EXPECT_EQ(t.set_cell_from_text(0, 0, c.text), c.answer);
        int32_t n = 0;
        t.get_int_cell(0, 0, &n);
        EXPECT_EQ(n, c.answer == 1 ? c.value : -9);
    }
    // The table has one column and one line, so these calls ask for what is not there. A column
    // past the end counts as real, an unknown name gives INT32_MIN, a line past the end gives an
    // empty cell, and the only line cannot be deleted.
    EXPECT_EQ(t.get_column_type(1), tflt);
    EXPECT_EQ(t.find_column("none"), INT32_MIN);
    EXPECT_FALSE(t.delete_lines(0, 1));
    EXPECT_TRUE(t.get_cell(1, 0).empty());

    // Two extern records of one file see one copy of its contents.
    D23bs_table_rec first, second;
    val_fill_two_line_table(&first);
    first.set_storage_type(D23bs_table_rec::extern_storage);
    first.set_tabname("shared-by-name.tab");
    second.set_tabname("shared-by-name.tab");
    // The first record brings its contents into the shared store under its name. The second, still
    // empty, then finds them there by the same name, so this order is needed.
    ASSERT_EQ(first.share_contents(true), 1);
    ASSERT_EQ(second.share_contents(false), 1);
    EXPECT_EQ(second.get_store_index(), first.get_store_index());
    // Written through one record and read through the other: both work on the same cells.
    second.set_int_cell(1, 0, 5);
    int32_t n = 0;
    EXPECT_TRUE(first.get_int_cell(1, 0, &n));
    EXPECT_EQ(n, 5);
    D23bs_table_rec copy;
    // Copying a sharing record does not copy the cells: the copy uses the same store. Only after
    // unshare_contents() does it have its own, so the 6 written to it leaves the 5 in first.
    copy.COPY(&first, 0);
    EXPECT_EQ(copy.get_store_index(), first.get_store_index());
    EXPECT_TRUE(copy == first);
    EXPECT_EQ(copy.unshare_contents(), 1);
    copy.set_int_cell(1, 0, 6);
    EXPECT_TRUE(first.get_int_cell(1, 0, &n));
    EXPECT_EQ(n, 5);
    D23bs_table_rec unnamed;
    // Contents are shared by table name, so a record without one cannot share.
    EXPECT_EQ(unnamed.share_contents(true), 0);
}

TEST(D23bs_table_record, ScriptFormAndAttributes)
{
    val_register();
    D23bs_table_rec t;
    val_fill_two_line_table(&t);
    Kex_symbol_rec form;
    t.WRITE_TO_SYMBOL(&form, &dbm_read_write_for_kex);
    D23bs_table_rec back;
    back.set_storage_type(D23bs_table_rec::intern_storage);
    // The form carries column types, names and lengths as well as the cells, so a record with no
    // columns of its own can be filled from it.
    ASSERT_TRUE(back.READ_FROM_SYMBOL(&form, &dbm_read_write_for_kex));
    EXPECT_EQ(back.get_cells(), t.get_cells());
    EXPECT_EQ(back.get_column_length(1), 8);

    Kex_symbol_rec typed;
    // The lengths are left out, and the real column gets 20. The second column, given as "dbl",
    // comes out as an integer column.
    ASSERT_EQ(kex_evaluate_expression("{{{\"flt\", \"v\"}, {\"dbl\", \"w\"}}, {1.5, 2}}", &typed), 0);
    ASSERT_TRUE(back.READ_FROM_SYMBOL(&typed, &dbm_read_write_for_kex));
    EXPECT_EQ(back.get_column_length(0), 20);
    EXPECT_EQ(back.get_column_type(1), tint);
    Kex_symbol_rec bad;
    // A length may be left out, but a length of 0 makes the whole form unreadable.
    ASSERT_EQ(kex_evaluate_expression("{{{\"str\", \"v\", 0}}}", &bad), 0);
    EXPECT_FALSE(back.READ_FROM_SYMBOL(&bad, &dbm_read_write_for_kex));

    Kex_symbol_rec result;
    // col_tn gives one text per column, its type and name with a blank between.
    ASSERT_TRUE(val_get_attribute(&t, "col_tn", &result));
    std::vector<std::string> words;
    element_pointer at = nullptr;
    for (bool more = kex_group_get_first(&result, &at); more; more = kex_group_next(&at))
        words.emplace_back(kex_get_string_readonly(at->deref()) ? kex_get_string_readonly(at->deref()) : "?");
    EXPECT_EQ(words, (std::vector<std::string>{"int a", "str b"}));
    ASSERT_TRUE(val_get_attribute(&t, "storage_type", &result));
    EXPECT_STREQ(kex_get_string_readonly(&result), "intern_storage");
    Printed printed;
    Kex_symbol_rec given;
    given.set_integer(1);
    // Setting a read-only attribute still answers true: the name is known, but an error is printed
    // and the value stays. The storage type checked below is the old one.
    EXPECT_TRUE(val_set_attribute(&t, "intern", &given));
    EXPECT_TRUE(val_set_attribute(&t, "storage_type", &given));
    EXPECT_EQ(printed.all, "ERROR: KEX attribute 'table_rec.intern' is read-only.\n"
                           "ERROR: KEX attribute 'table_rec.storage_type' is read-only.\n");
    EXPECT_EQ(t.get_storage_type(), D23bs_table_rec::intern_storage);
    // The setter takes any number. One without a name, such as 9, is shown to scripts as
    // "(UNKNOWN)".
    t.set_storage_type(9);
    ASSERT_TRUE(val_get_attribute(&t, "storage_type", &result));
    EXPECT_STREQ(kex_get_string_readonly(&result), "(UNKNOWN)");
}
