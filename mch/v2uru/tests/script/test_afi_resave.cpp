// A drawing holding every kind of annotation (dimensions, texts, symbols,
// welds with their fork, balloons) saved by one process, loaded and saved
// again by a fresh one: the second file is the first with what every save
// adds and nothing else. A save adds an entry to the file's history (the
// history's length stands in the header), announces its own run as a
// session record before the objects (16 bytes: the session record's tag
// with its file session number and the run's three words; the runs
// announced before keep their records, numbered one higher from the new
// record on), and every position the file holds moves by as many bytes.
// The journal of making the drawing with its parts lists, replayed in a
// fresh process, saves the same model.

#include "afi_journal.h"

#include "engine_process.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::string drawing = R"kex(a = pt(0, 0)
b = pt(10, 5)
c = pt(20, 0)
k = circ(30, 0, 5)
l1 = seg(a, b)
l2 = seg(b, c)
ctl = {{"digits", 2}}
d1 = measure_plc1plc2(ctl, "", {"pnul"}, "", len(3.5), {1, 2}, a, b, {false, {4, 5, 0}}, 2)
d2 = measure_diamofcircle(ctl, "pre", {"pnul"}, "", len(3.5), {1, 2}, k, 45.0, {false, {4, 5, 0}})
d3 = measure_angle2lines(ctl, "", {"pnul"}, "", len(3.5), {1, 2}, "is_shortmeasure", l1, l2, {false, {4, 5, 0}}, {true, false})
d4 = measure_radiusofsect(ctl, "", {"pnul"}, "", len(3.5), {1, 2}, "is_longradiusmeasure", k, {false, {4, 5, 0}})
t1 = text_absolute("Helvetica", angle_absolute(0), prop_one(), "mnone", "beginv", string_absolute("Hello"), pt(10, 20), len(5))
s1 = symbol_comment(a, pt(10, 0), "Hello", 2.5)
s2 = symbol_section(3.5, {a, b, c}, "A", "B", {1.0, 2.0})
s3 = symbol_form(a, b, "cilindric", "0.1", {"A"}, 3.5)
s4 = symbol_reference(a, b, "A", 3.5)
f = weldfork_absolute({"w_fork", {"first line", "second line"}})
s5 = symbol_weld("normal", "this_side", {a}, {1, 2}, angle_absolute(0), {{"on_line", "", "V", "", "", ""}}, f, 3.5)
b1 = symbol_balloon({{1, 0}, "bal_circle"}, "7", "A-1", "2", {}, a, posball_absolute({10, 10}), 3.5)
b2 = symbol_balloon({{1, 0}, "bal_circle"}, "3", "B-2", "1", {}, c, posball_absolute({10, 10}), 3.5)
)kex";

// Instances of the shipped definitions: a parts list's header and rows and a
// drawing sheet. Their lines keep their "z" and their points their place
// through the definitions' own models, which the file names by number.
const std::string shipped_instances = R"kex(r = part_to_list("one", "#/symbols/bomline.uda", pt(100, 100), {b1, b2})
u = uda_load("#/symbols/a4_land.uda")
sheet = a4_land(pt(50, 40))
)kex";

// A parts list of the two balloons, then one of the second alone at the
// same place, which takes the first list's rows away.
const std::string parts_list = R"kex(r = part_to_list("one", "#/symbols/bomline.uda", pt(100, 100), {b1, b2})
r = part_to_list("one", "#/symbols/bomline.uda", pt(100, 100), {b2})
)kex";

uint32_t word_at(const std::string& bytes, std::size_t at)
{
    uint32_t w = 0;
    for (std::size_t i = 0; i < 4; ++i)
        w = (w << 8) | static_cast<unsigned char>(bytes[at + i]);
    return w;
}

// A model file cut where its parts begin: the header (up to the history's
// mark), the history (up to the file-I/O version line), the body.
struct Model_parts {
    std::string header;
    std::string history;
    std::string body;
};

bool cut(const std::string& file, Model_parts* parts)
{
    const std::size_t mark = file.find("#######");
    const std::size_t version = file.find("file_IO_version_");
    if (mark == std::string::npos || version == std::string::npos || version < mark)
        return false;
    parts->header = file.substr(0, mark);
    parts->history = file.substr(mark, version - mark);
    parts->body = file.substr(version);
    return true;
}

std::string history_text(const std::string& history)
{
    std::string text = history;
    for (char& ch : text)
        ch = static_cast<char>(static_cast<unsigned char>(ch) ^ 0xA5u);
    return text;
}

std::size_t count(const std::string& text, const std::string& part)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// Whether `body` is `before` with every position moved by `moved` (or by
// `moved` and the new record's 16 bytes) and earlier runs' session records
// numbered one higher.
::testing::AssertionResult same_but_moved(const std::string& before, const std::string& body, int64_t moved)
{
    if (body.size() != before.size())
        return ::testing::AssertionFailure() << "the bodies differ in length: " << before.size() << " and "
                                             << body.size() << " less the new session record";
    for (std::size_t i = 0; i < body.size();) {
        if (body[i] == before[i]) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < body.size() && body[end] != before[end])
            ++end;
        if (end - i > 4 || end < 4)
            return ::testing::AssertionFailure() << "the bodies differ at " << i << " for " << (end - i) << " bytes";
        const int64_t delta = int64_t(word_at(body, end - 4)) - int64_t(word_at(before, end - 4));
        // An earlier run's session record, numbered one higher behind the
        // new one.
        const bool renumbered = delta == 1 && (word_at(before, end - 4) & 0xFFFFF000u) == 0x60000000u;
        if (!renumbered && delta != moved && delta != moved + 16)
            return ::testing::AssertionFailure() << "the bodies differ at " << i << ": a word changed by " << delta
                                                 << ", the positions moved by " << moved;
        i = end;
    }
    return ::testing::AssertionSuccess();
}

// Whether `again` is `first` saved once more: one history entry and one
// session record more, the other records renumbered, the positions moved.
::testing::AssertionResult saved_again(const std::string& first, const std::string& again)
{
    Model_parts a, b;
    if (!cut(first, &a) || !cut(again, &b))
        return ::testing::AssertionFailure() << "not a model file";
    // The header: the same but for the history's length (bytes 14 and 15).
    if (a.header.size() != b.header.size() || a.header.size() < 16 || a.header.substr(0, 14) != b.header.substr(0, 14) ||
        a.header.substr(16) != b.header.substr(16))
        return ::testing::AssertionFailure() << "the headers differ beyond the history's length";
    const std::string ha = history_text(a.history), hb = history_text(b.history);
    if (count(hb, "\n|[") != count(ha, "\n|[") + 1)
        return ::testing::AssertionFailure() << "not one history entry more:\n" << ha << "\n---\n" << hb;
    const std::size_t last = ha.rfind("\n|\n");
    if (last == std::string::npos || hb.compare(0, last, ha, 0, last) != 0)
        return ::testing::AssertionFailure() << "the earlier history entries changed:\n" << ha << "\n---\n" << hb;
    // One session record more, of a run the first file does not name: its
    // tag (the code 6 and a file session number of twelve bits) and the
    // run's three words. The tag's pattern also turns up inside other
    // bytes (a run word ending in 0x60 before one whose top bits are
    // clear), so every place that looks like a new record is tried: the
    // files agree when taking one of them away leaves only moved positions.
    const int64_t moved = static_cast<int64_t>(a.header.size() + b.history.size()) -
                          static_cast<int64_t>(a.header.size() + a.history.size());
    ::testing::AssertionResult found = ::testing::AssertionFailure() << "no session record of a new run";
    bool tried = false;
    for (std::size_t p = 0; p + 16 <= b.body.size(); ++p) {
        if ((word_at(b.body, p) & 0xFFFFF000u) != 0x60000000u || a.body.find(b.body.substr(p + 4, 12)) != std::string::npos)
            continue;
        ::testing::AssertionResult without = same_but_moved(a.body, b.body.substr(0, p) + b.body.substr(p + 16), moved);
        if (without)
            return without;
        if (!tried)
            found = without << " (taking the new session record away at " << p << ")";
        tried = true;
    }
    return found;
}

std::string loading_faults(const std::string& said)
{
    for (const char* fault : {"Can not resolve", "not yet set", "errors in reading", "ERROR", "Error"})
        if (said.find(fault) != std::string::npos)
            return said;
    return "";
}

// Whether the journal "j0.kex" of a run that saved "made.mod", replayed in
// a fresh process, journals the same and saves the same model.
::testing::AssertionResult replays_alike()
{
    const std::string model = read_text("made.mod");
    if (model.empty())
        return ::testing::AssertionFailure() << "the run saved no model";
    std::filesystem::remove("made.mod");
    const Engine_result replayed = run_engine({"-batch", "-protocol", "j1.kex", "-start", "j0.kex"});
    if (replayed.status != 0 || !loading_faults(replayed.out + replayed.err).empty())
        return ::testing::AssertionFailure() << "the replay failed:\n" << replayed.out << replayed.err;
    const std::string journal = read_text("j0.kex");
    if (read_text("j1.kex") != journal)
        return ::testing::AssertionFailure() << "the replay journalled otherwise:\n" << journal << "---\n"
                                             << read_text("j1.kex");
    const std::string again = read_text("made.mod");
    if (again.size() != model.size() || saved_model_without_run(again) != saved_model_without_run(model))
        return ::testing::AssertionFailure() << "the replay saved another model (" << again.size() << " bytes, the run "
                                             << model.size() << ")";
    return ::testing::AssertionSuccess();
}

}  // namespace

// With instances of the shipped definitions too: the file's table of
// definitions keeps the order of the first save (the definitions are loaded
// in it, not in the order the making process loaded them), and each
// instance's globals name the instance's own transformation although its
// content is copied from the definition again while the file is written.
TEST(Afi_resave, ADrawingLoadedAndSavedAgainDiffersOnlyByWhatTheSaveAdds)
{
    struct Case {
        const char* name;
        std::string program;
    };
    const Case cases[] = {
            {"annotations", drawing},
            {"with instances of the shipped definitions", drawing + shipped_instances},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear_scratch();
        write_text("make.kex", afi_prelude + c.program + "model_save(model(), false, true, \"drawing.mod\", \"made\")\n");
        const Engine_result made = run_engine({"-batch", "-start", "make.kex"});
        ASSERT_EQ(made.status, 0) << made.out << made.err;
        ASSERT_EQ(loading_faults(made.out + made.err), "");
        std::string before = read_text("drawing.mod");
        ASSERT_FALSE(before.empty()) << made.out;
        // Twice: the first load saves what the making process held, the
        // second what a load held.
        for (int round = 1; round <= 2; ++round) {
            SCOPED_TRACE(round);
            write_text("resave.kex", "model_save(model(), false, true, \"drawing.mod\", \"again\")\n");
            const Engine_result r = run_engine({"-batch", "-start", "resave.kex", "drawing.mod"});
            ASSERT_EQ(r.status, 0) << r.out << r.err;
            EXPECT_EQ(loading_faults(r.out + r.err), "");
            const std::string after = read_text("drawing.mod");
            const ::testing::AssertionResult alike = saved_again(before, after);
            EXPECT_TRUE(alike);
            if (!alike) {
                // Both files stay in the case's scratch folder for a look.
                write_text("before_" + std::to_string(round) + ".mod", before);
                write_text("after_" + std::to_string(round) + ".mod", after);
            }
            before = after;
        }
    }
}

// Every line of the model with its ends and its "z", in the model's order.
const std::string lines_shown = R"kex(n = 0
mm = model()
for x in mm.list_all do
  if not x.deleted then
    if x.actual_type.name = "line" then
      n = n + 1
      `line ` [x.x1] ` ` [x.y1] ` ` [x.x2] ` ` [x.y2] ` ` [x.z] nl
    end
  end
end
`lines ` [n] nl
)kex";

// The lines a run printed.
std::string lines_of(const std::string& out)
{
    const std::size_t at = out.find("line ");
    const std::size_t end = out.find("lines ", at);
    if (at == std::string::npos || end == std::string::npos)
        return "";
    return out.substr(at, out.find('\n', end) - at);
}

// Loaded by a fresh process, the definitions loaded by the file (or before
// it, in another order), the drawing is the one saved: no message and the
// same lines; saved by that process and loaded by a third, likewise.
TEST(Afi_resave, InstancesOfTheShippedDefinitionsLoadAsSaved)
{
    struct Case {
        const char* name;
        const char* before;  // what the loading programs do before the load
    };
    const Case cases[] = {
            {"definitions loaded by the file", ""},
            {"definitions loaded before, in another order",
             "u = uda_load(\"#/symbols/a3_land.uda\")\nu = uda_load(\"#/symbols/a4_land.uda\")\n"
             "u = uda_load(\"#/symbols/bomheader.uda\")\nu = uda_load(\"#/symbols/bomline.uda\")\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear_scratch();
        write_text("make.kex", afi_prelude + drawing + shipped_instances + lines_shown +
                                       "model_save(model(), false, true, \"drawing.mod\", \"made\")\n");
        const Engine_result made = run_engine({"-batch", "-start", "make.kex"});
        ASSERT_EQ(made.status, 0) << made.out << made.err;
        ASSERT_EQ(loading_faults(made.out + made.err), "");
        const std::string lines = lines_of(made.out);
        // The list's header line and the sheet's border are there.
        ASSERT_NE(lines.find("line 100 100 220 100 0\n"), std::string::npos) << made.out;
        ASSERT_NE(lines.find("line 50 40 347 40 0\n"), std::string::npos) << made.out;
        write_text("load.kex", std::string(c.before) + "m = model_load(\"drawing.mod\", false)\n" + lines_shown +
                                       "model_save(model(), false, true, \"drawing.mod\", \"again\")\n");
        for (int round = 1; round <= 2; ++round) {
            SCOPED_TRACE(round);
            const Engine_result r = run_engine({"-batch", "-start", "load.kex"});
            ASSERT_EQ(r.status, 0) << r.out << r.err;
            EXPECT_EQ(loading_faults(r.out + r.err), "");
            EXPECT_EQ(lines_of(r.out), lines);
        }
    }
}

// The comparison itself: a changed byte of a record, a second entry or a
// record more are all found.
TEST(Afi_resave, TheComparisonFindsAChangeBeyondWhatTheSaveAdds)
{
    clear_scratch();
    write_text("make.kex", afi_prelude + drawing + "model_save(model(), false, true, \"drawing.mod\", \"made\")\n");
    ASSERT_EQ(run_engine({"-batch", "-start", "make.kex"}).status, 0);
    const std::string first = read_text("drawing.mod");
    write_text("resave.kex", "model_save(model(), false, true, \"drawing.mod\", \"again\")\n");
    ASSERT_EQ(run_engine({"-batch", "-start", "resave.kex", "drawing.mod"}).status, 0);
    const std::string again = read_text("drawing.mod");
    ASSERT_TRUE(saved_again(first, again));
    EXPECT_FALSE(saved_again(first, first)) << "no entry and no record more";
    std::string changed = again;
    const std::size_t hello = changed.rfind("Hello");
    ASSERT_NE(hello, std::string::npos);
    changed[hello] = 'J';
    EXPECT_FALSE(saved_again(first, changed)) << "a text changed";
}

// A run word of an earlier session ending in 0x60 before one whose top bits
// are clear looks like a session record's tag to a plain scan; the new run's
// record behind it is still found.
TEST(Afi_resave, ASessionTagInsideAnEarlierRunsWordsIsNotTakenForTheNewRecord)
{
    const auto words = [](std::initializer_list<uint32_t> ws) {
        std::string out;
        for (uint32_t w : ws)
            for (int shift = 24; shift >= 0; shift -= 8)
                out += static_cast<char>((w >> shift) & 0xFFu);
        return out;
    };
    const auto history = [](const std::string& text) {
        std::string out = "#######";
        for (char ch : text)
            out += static_cast<char>(static_cast<unsigned char>(ch) ^ 0xA5u);
        return out;
    };
    const std::string header = "model header 00.";
    const std::string ha = history("\n|[made]\n|\n"), hb = history("\n|[made]\n|\n|[again]\n|\n");
    const uint32_t moved = static_cast<uint32_t>(hb.size() - ha.size());
    // The earlier run's record, then a position into the file.
    const std::string earlier = words({0x60000001u, 0x11111111u, 0x22222260u, 0x00033333u});
    const std::string first = header + ha + "file_IO_version_" + earlier + words({0x100u});
    const std::string again =
        header + hb + "file_IO_version_" + earlier + words({0x100u + moved}) + words({0x60000002u, 0xAAAAAAAAu, 0xBBBBBBBBu, 0xCCCCCCCCu});
    EXPECT_TRUE(saved_again(first, again));
    std::string changed = again;
    changed[changed.size() - 17] ^= 1;  // the position's last byte
    EXPECT_FALSE(saved_again(first, changed));
}

// With its parts lists: the command makes its rows again in the replay.
TEST(Afi_resave, TheJournalOfMakingTheDrawingReplaysToTheSameModel)
{
    clear_scratch();
    write_text("make.kex", afi_prelude + drawing + parts_list +
                               "model_save(model(), false, true, \"made.mod\", \"made\")\n");
    const Engine_result made = run_engine({"-batch", "-protocol", "j0.kex", "-start", "make.kex"});
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    EXPECT_TRUE(replays_alike());
    EXPECT_EQ(read_text("j0.kex").find("programmed action"), std::string::npos) << read_text("j0.kex");
}

// A parts list that fails (its folder missing, or a file of it no
// definition) has no statement in the journal: it takes no number, loads no
// definition and leaves no session of its files behind, so that the replay,
// and a list made afterwards, number the model as the run did.
TEST(Afi_resave, AFailingPartsListLeavesNothingThatTheReplayNumbersOtherwise)
{
    struct Case {
        const char* name;
        const char* line_file;
        const char* message;
    };
    const Case cases[] = {
            {"rows folder missing", "nosuchdir/rowsline.uda", "File  nosuchdir/rowsline.uda  cannot be opened for read access"},
            {"header no definition", "junk/rowsline.uda", "File  junk/rowsheader.uda\nis not an UDA"},
            {"rows no definition", "half/rowsline.uda", "File  half/rowsline.uda\nis not an UDA"},
    };
    const std::filesystem::path shipped_header =
            std::filesystem::path(ENGINE_PATH).parent_path() / "symbols" / "bomheader.uda";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear_scratch();
        std::filesystem::create_directories("junk");
        std::filesystem::create_directories("half");
        write_text("junk/rowsheader.uda", "not a model\n");
        write_text("junk/rowsline.uda", "not a model\n");
        write_text("half/rowsline.uda", "not a model\n");
        std::filesystem::copy_file(shipped_header, "half/rowsheader.uda");
        write_text("make.kex", afi_prelude + drawing + "r = part_to_list(\"one\", \"" + c.line_file +
                                       "\", pt(100, 100), {b1, b2})\n" + "l = seg(pt(1, 1), pt(2, 3))\n" +
                                       "r = part_to_list(\"one\", \"#/symbols/bomline.uda\", pt(200, 100), {b1, b2})\n" +
                                       "model_save(model(), false, true, \"made.mod\", \"made\")\n");
        const Engine_result made = run_engine({"-batch", "-protocol", "j0.kex", "-start", "make.kex"});
        ASSERT_EQ(made.status, 0) << made.out << made.err;
        EXPECT_NE(made.out.find(c.message), std::string::npos) << made.out;
        EXPECT_TRUE(replays_alike());
    }
}
