// Help pages: the records of a page file, the fall-back page, topic names
// and the walk through the links.

#include "v3_forms/v3_help_page.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <fstream>
#include <vector>

#include "runtime/mes_print.h"
#include "v3_base/v3_startup_flags.h"
#include "v3_fixture.h"
#include "v3_screen/v3_desktop.h"
#include "v3_tables/v3_rule_node.h"

namespace {

// Builds help pages byte by byte and checks what parsing, loading and following links make of
// them. The builder's methods return the object, so a record reads as a chain: a letter, then
// numbers of two or four bytes with the high byte first, then text. Parsing yields a linked list
// of nodes, with texts and links kept beside it in the page. Topic names depend on the shared
// desktop and page files are found through the stored program arguments, so those tests set up
// this state first and undo it at the end.
struct Bytes {
    std::vector<uint8_t> b;
    Bytes& c(char letter)
    {
        b.push_back(static_cast<uint8_t>(letter));
        return *this;
    }
    Bytes& s(int v)
    {
        b.push_back(static_cast<uint8_t>((v >> 8) & 0xff));
        b.push_back(static_cast<uint8_t>(v & 0xff));
        return *this;
    }
    Bytes& l(int32_t v)
    {
        for (int k = 24; k >= 0; k -= 8)
            b.push_back(static_cast<uint8_t>((v >> k) & 0xff));
        return *this;
    }
    Bytes& text(const std::string& t)
    {
        b.insert(b.end(), t.begin(), t.end());
        return *this;
    }
};

// The pointers belong to the page, which must outlive the returned vector.
std::vector<const V3_help_record*> nodes(const V3_help_page& page)
{
    std::vector<const V3_help_record*> out;
    for (const V3_help_record* r = page.list.head; r; r = r->next)
        out.push_back(r);
    return out;
}

// One record of each kind, a byte that is no record, a collinear arc.
Bytes every_kind()
{
    Bytes f;
    // The style record comes first because it applies to the line after it, whose node then has
    // style 3.
    f.c('s').s(3).c('l').s(1).s(2).s(3).s(4);
    f.c('?');
    f.c('c').s(50).s(60).s(7);
    // Three points make two line nodes; the count is not the number of lines.
    f.c('p').s(3).s(0).s(0).s(10).s(0).s(10).s(-10);
    f.c('a').s(10).s(0).s(0).s(10).s(-10).s(0);
    // These three points lie on one line and have no circle through them, so no node comes of this
    // record.
    f.c('a').s(0).s(0).s(5).s(5).s(10).s(10);
    f.c('t').s(20).s(30).s(1).s(2).l(0).text("one\r@1two").c('\0');
    // A text may end with byte 26 as well as with byte 0.
    f.c('t').s(40).s(50).s(0).s(0).l(0).text("second").c(26);
    f.c('b').s(100).s(200).l(40).text(std::string(40, 'x'));
    return f;
}

TEST(V3_help_page, RecordsBecomeNodesInReverseOrder)
{
    const Bytes f = every_kind();
    const auto page = help_parse_page(f.b, 5, 5);
    const auto n = nodes(*page);
    // dot, text, text, arc, 2 polyline lines, circle, line.
    ASSERT_EQ(n.size(), 8u);
    std::vector<int32_t> kinds;
    for (const V3_help_record* r : n)
        kinds.push_back(r->kind);
    // The last record of the page comes first: the link's dot, two texts, the arc, the polyline's
    // two lines, the circle and the first line.
    EXPECT_EQ(kinds, (std::vector<int32_t>{4, 3, 3, 2, 0, 0, 1, 0}));

    EXPECT_EQ(n[7]->style, 3);
    // The origin (5, 5) is added to the record's 1, 2, 3, 4.
    EXPECT_EQ((std::vector<int32_t>(n[7]->values, n[7]->values + 4)), (std::vector<int32_t>{6, 7, 8, 9}));
    EXPECT_EQ(n[6]->values[0], 55);
    // The radius is a length and is not shifted by the origin.
    EXPECT_EQ(n[6]->values[2], 7);

    // The arc from (15, 5) over (5, 15) to (-5, 5): centre (5, 5), from 0
    // to 180 degrees in the y-up sense.
    const V3_help_record* arc = n[3];
    EXPECT_EQ(arc->values[6], 5);
    EXPECT_EQ(arc->values[7], 5);
    EXPECT_EQ(arc->values[8], 0);
    // Angles are in 64ths of a degree: 180 * 64 is 11520.
    EXPECT_EQ(arc->values[9], 11520);
    EXPECT_FLOAT_EQ(arc->real, 10);

    // Texts keep their own positions; the first of the page is marked.
    EXPECT_EQ(n[2]->values[0], 20);
    EXPECT_EQ(n[2]->values[4], 1);
    EXPECT_EQ(n[1]->values[4], 0);
    // A text node holds an index into the page's texts, not the string itself.
    EXPECT_EQ(page->texts[static_cast<std::size_t>(n[2]->values[5])], "one\r@1two");
    EXPECT_EQ(page->texts[static_cast<std::size_t>(n[1]->values[5])], "second");

    ASSERT_EQ(page->links.size(), 1u);
    // The record carries 40 letters, of which a topic keeps 31.
    EXPECT_EQ(page->links[0].topic, std::string(31, 'x'));
    EXPECT_EQ(page->links[0].x, 100);
    // The dot is shifted by the origin, while the link keeps the 100 and 200 of the file.
    EXPECT_EQ(n[0]->values[0], 105);
    EXPECT_EQ(n[0]->values[1], 205);
}

TEST(V3_help_page, ArcAnglesRunCounterclockwiseAndWrap)
{
    struct Case {
        int p[6];
        // In page coordinates y grows downward, so -10 is the upper side. The third arc starts at
        // 270 degrees (17280) and ends at 90 (5760); a full turn of 23040 is added before
        // subtracting, which gives 11520.
        int32_t start, extent;
    } cases[] = {
        {{10, 0, 0, -10, -10, 0}, 0, 11520},    // upper half
        {{-10, 0, 0, 10, 10, 0}, 11520, 11520}, // lower half
        {{0, 10, 10, 0, 0, -10}, 17280, 11520}, // end below start: wraps
    };
    for (const Case& k : cases) {
        Bytes f;
        f.c('a');
        for (int v : k.p)
            f.s(v);
        const auto page = help_parse_page(f.b, 0, 0);
        ASSERT_NE(page->list.head, nullptr);
        EXPECT_EQ(page->list.head->values[8], k.start);
        EXPECT_EQ(page->list.head->values[9], k.extent);
    }
}

TEST(V3_help_page, CutPagesEndWhereANumberRunsOut)
{
    const Bytes f = every_kind();
    std::size_t previous = 0;
    // Cuts the page after each byte in turn. A longer piece may never give fewer nodes than a
    // shorter one, and a cut inside a record must not upset those before it.
    for (std::size_t n = 0; n <= f.b.size(); ++n) {
        const auto page = help_parse_page(std::span(f.b.data(), n), 5, 5);
        const std::size_t count = nodes(*page).size();
        EXPECT_GE(count, previous) << n;
        previous = count;
    }
    // A line with three of its four numbers makes nothing.
    Bytes short_line;
    short_line.c('l').s(1).s(2).s(3);
    EXPECT_EQ(help_parse_page(short_line.b, 0, 0)->list.head, nullptr);
    // A link whose length runs past the end keeps what is there.
    Bytes long_link;
    // The stated length has to be limited to the three bytes that are left.
    long_link.c('b').s(1).s(2).l(0x7fffffff).text("abc");
    const auto page = help_parse_page(long_link.b, 0, 0);
    ASSERT_EQ(page->links.size(), 1u);
    EXPECT_EQ(page->links[0].topic, "abc");
}

TEST(V3_help_page, VectorAngles)
{
    const double pi = 3.14159265358979323846;
    // Angles run from 0 up to a full turn. A component of 1e-11 counts as zero: the true angle of
    // (2, 1e-11) is 5e-12, which the tolerance of 1e-12 would reject.
    struct Case {
        double dx, dy, angle;
    } cases[] = {
        {0, 0, 0},          {0, 2, pi / 2},          {3, 3, pi / 4},     {-1, 0, pi},
        {0, -1, 3 * pi / 2}, {1, -1, 7 * pi / 4},     {-1, 1, 3 * pi / 4}, {1e-11, -5, 3 * pi / 2},
        {2, 1e-11, 0},       {1, std::sqrt(3.0), pi / 3},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(help_vector_angle(c.dx, c.dy), c.angle, 1e-12) << c.dx << " " << c.dy;
}

TEST(V3_help_page, TopicNames)
{
    // Application "basic" on level 2 with the command "line" (12).
    v3_rule_node other, basic, header, point, line;
    std::snprintf(other.text, sizeof other.text, "draw");
    std::snprintf(basic.text, sizeof basic.text, "basic menu");
    std::snprintf(point.text, sizeof point.text, "point");
    std::snprintf(line.text, sizeof line.text, "line");
    point.number = 11;
    line.number = 12;
    // Commands are found from the application's sub2 by following next2, past a header node that
    // is no command itself.
    basic.sub2 = &header;
    header.next2 = &point;
    point.next2 = &line;
    V3_desktop& desktop = v3_desktop();
    const V3_desktop kept = desktop;
    // The searched application is on the second level, so a search that looked at the first alone
    // would miss it.
    desktop.level[0] = &other;
    desktop.level[1] = &basic;

    // The extension after the last dot goes, and a name that starts like "ck1" loses its "c". A
    // known command is replaced by its number, so "line" becomes 12; an unknown one is left out,
    // and an unknown application leaves just "k1". Other names are cut to 14 characters.
    struct Case {
        const char* file;
        const char* topic;
    } cases[] = {
        {"ck1basicline.hlp", "k1basic12"},
        {"ck2basicpoint.x", "k2basic11"},
        {"ck1basicarc.hlp", "k1basic"},
        {"ck1nothing.hlp", "k1"},
        {"abcdefghijklmnopqrst.hlp", "abcdefghijklmn"},
        {"intro.page.hlp", "intro.page"},
        {"nodot", "nodot"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(help_topic_name(c.file), c.topic) << c.file;
    // The levels point at this test's local nodes and must not outlast them.
    desktop = kept;
}

TEST(V3_help_page, MissingPagesFallBackToNohelp)
{
    V3_scratch scratch;
    const std::filesystem::path folder = scratch.path() / "v3x/help/basic.hlp";
    std::filesystem::create_directories(folder);
    const std::string program = (scratch.path() / "portex_exe").string();
    const char* args[] = {program.c_str()};
    // Pages are looked up in v3x/help beside the program, so the program's path is placed in the
    // scratch folder.
    v3_store_arguments(1, args);
    Bytes nohelp;
    nohelp.c('t').s(0).s(0).s(0).s(0).l(0).text("No help here").c('\0');
    // The stream is a temporary, closed at the end of the statement, so the page is complete on
    // disk before it is loaded.
    std::ofstream(folder / "nohelp", std::ios::binary)
        .write(reinterpret_cast<const char*>(nohelp.b.data()), static_cast<std::streamsize>(nohelp.b.size()));
    Bytes intro;
    intro.c('l').s(0).s(0).s(9).s(9);
    std::ofstream(folder / "intro", std::ios::binary)
        .write(reinterpret_cast<const char*>(intro.b.data()), static_cast<std::streamsize>(intro.b.size()));

    EXPECT_EQ(help_load_page("basic", "intro", 0, 0)->list.head->kind, 0);
    const auto fallback = help_load_page("basic", "missing", 0, 0);
    ASSERT_EQ(fallback->texts.size(), 1u);
    EXPECT_EQ(fallback->texts[0], "No help here");

    std::filesystem::remove(folder / "nohelp");
    Mes_print_capture capture;
    const auto none = help_load_page("basic", "missing", 0, 0);
    EXPECT_EQ(none->list.head, nullptr);
    // The message names the fall-back page, the last one tried, and not the missing topic.
    EXPECT_NE(capture.text().find("can't open " + (folder / "nohelp").string() + "\n"), std::string::npos)
        << capture.text();
    // Clears the stored arguments before the local strings they came from go away.
    v3_store_arguments(0, args);
}

TEST(V3_help_page, APageThatIsAFifoIsRefusedWithoutWaiting)
{
    V3_scratch scratch;
    const std::filesystem::path folder = scratch.path() / "v3x/help/basic.hlp";
    std::filesystem::create_directories(folder);
    // Opening a fifo for reading normally waits for a writer, and none ever comes here, so a
    // loader that simply opened it would hang the test.
    ASSERT_EQ(mkfifo((folder / "intro").c_str(), 0600), 0);
    const std::string program = (scratch.path() / "portex_exe").string();
    const char* args[] = {program.c_str()};
    v3_store_arguments(1, args);
    Mes_print_capture capture;
    const auto page = help_load_page("basic", "intro", 0, 0);
    EXPECT_EQ(page->list.head, nullptr);
    EXPECT_NE(capture.text().find("can't read " + (folder / "intro").string() + "\n"), std::string::npos)
        << capture.text();
    v3_store_arguments(0, args);
}

TEST(V3_help_page, LinksWalkTheHistory)
{
    std::vector<V3_help_link> links{{300, 100, "ck1basicline.hlp"}, {300, 100, "shadowed"}, {100, 100, "other"}};
    help_add_footer_links(links);
    V3_help_history history("start");
    // Clicks are given with the window's position added, and a link's dot lies 5 units right of
    // and below its stored place.
    const int wx = 40, wy = 30;
    // The nearest link wins, the first of two at one place.
    EXPECT_TRUE(history.follow(links, wx, wy, wx + 300 + 5 + 2, wy + 100 + 5));
    EXPECT_EQ(history.current(), "ck1basicline.hlp");
    // No application named "basic" is on the desktop in this test, so only the start of the topic
    // name remains.
    EXPECT_EQ(history.page(), "k1");
    EXPECT_TRUE(history.follow(links, wx, wy, wx + 100, wy + 100));
    // The start page and the two links followed.
    EXPECT_EQ(history.depth(), 3u);
    // "q" goes back, and leaves on the first page.
    EXPECT_TRUE(history.follow(links, wx, wy, wx + 30, wy + 490));
    EXPECT_TRUE(history.follow(links, wx, wy, wx + 30, wy + 490));
    EXPECT_EQ(history.current(), "start");
    // Only the start page is left, so there is nothing to go back to and the answer is to leave.
    EXPECT_FALSE(history.follow(links, wx, wy, wx + 30, wy + 490));
    V3_help_history deep("start");
    // With a second page on the history, the false below must come from "a" itself and not from
    // having reached the first page.
    ASSERT_TRUE(deep.follow(links, wx, wy, wx + 100, wy + 100));
    EXPECT_FALSE(deep.follow(links, wx, wy, wx + 610, wy + 490)); // "a"
}

TEST(V3_help_page, WindowIsCentredInALargerArea)
{
    // An area with room to spare gets half of what is left over, 100 for a width of 900. A smaller
    // area would give a negative origin and gets the margin of 5 instead.
    EXPECT_EQ(help_window_origin(600, v3_help_width), 5);
    EXPECT_EQ(help_window_origin(700, v3_help_width), 5);
    EXPECT_EQ(help_window_origin(900, v3_help_width), 100);
    EXPECT_EQ(help_window_origin(801, v3_help_height), 150);
}

} // namespace
