// The journal rebuilds the model: a session run under "-protocol" saves its
// model with the model file writer; the journal, run as a program on a
// fresh model in another process, must save the same file. The session's
// structure is also checked against its expected dump, so that both runs
// cannot agree on nothing.
//
// Three things legitimately differ between the two files, and only these
// are masked:
// - the session words: every process numbers its elements in a session of
//   its own, whose three words stand in the file's session records;
// - the unique numbers: a script call that builds a parameter's object
//   from a value numbers it after the action, while the journal creates it
//   first, and temporary objects of script calls take numbers that the
//   journal's calls do not. Both files are therefore read back in a fresh
//   process with numbers given out in the order the file names them, and
//   saved again; those saves are compared;
// - the date of each save in the file history.

#include "pcl_fixture.h"
#include "zor_test_size.h"

#include "file_io/his_history.h"

#include <cctype>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "zor_test_paths.h"

namespace {

std::string model_part(const std::string& output)
{
    std::size_t at = output.find("=== model ===");
    return at == std::string::npos ? std::string() : output.substr(at);
}

// The bytes of the session words that a run printed, as the file's
// session records hold them (three big-endian words).
std::vector<std::string> session_words(const std::string& output)
{
    std::vector<std::string> sessions;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        int32_t words[3];
        if (std::sscanf(line.c_str(), "session %d %d %d", &words[0], &words[1], &words[2]) != 3)
            continue;
        std::string bytes;
        for (int32_t w : words)
            for (int shift = 24; shift >= 0; shift -= 8)
                bytes += static_cast<char>((static_cast<uint32_t>(w) >> shift) & 0xff);
        sessions.push_back(bytes);
    }
    return sessions;
}

// The dates of the history entries ("Mon Mar  1 10:00:00 2010").
std::string mask_dates(std::string text, int& masked)
{
    static const char shape[] = "Aaa Aaa _9 99:99:99 9999";
    const std::size_t n = sizeof shape - 1;
    auto fits = [&](std::size_t at) {
        for (std::size_t i = 0; i < n; ++i) {
            const char c = text[at + i];
            const bool ok = shape[i] == 'A'   ? std::isupper(static_cast<unsigned char>(c)) != 0
                            : shape[i] == 'a' ? std::islower(static_cast<unsigned char>(c)) != 0
                            : shape[i] == '9' ? std::isdigit(static_cast<unsigned char>(c)) != 0
                            : shape[i] == '_' ? c == ' ' || std::isdigit(static_cast<unsigned char>(c)) != 0
                                              : c == shape[i];
            if (!ok)
                return false;
        }
        return true;
    };
    for (std::size_t at = 0; at + n <= text.size(); ++at)
        if (fits(at)) {
            text.replace(at, n, "<date>");
            ++masked;
        }
    return text;
}

struct Masked_file {
    std::string bytes;
    int sessions_masked = 0;
    int dates_masked = 0;
};

Masked_file masked(std::string bytes, const std::string& runner_output)
{
    Masked_file file;
    static const std::string marker = "#######";
    std::size_t begin = bytes.find(marker);
    std::size_t end = begin == std::string::npos ? begin : bytes.find(marker, begin + marker.size());
    if (end != std::string::npos) {
        begin += marker.size();
        std::string text = mask_dates(Zor_history::decrypt(bytes.substr(begin, end - begin)), file.dates_masked);
        bytes.replace(begin, end - begin, "<history>" + text);
    }
    for (const std::string& words : session_words(runner_output)) {
        for (std::size_t at; (at = bytes.find(words)) != std::string::npos; ++file.sessions_masked)
            bytes.replace(at, words.size(), "<session words>");
    }
    file.bytes = bytes;
    return file;
}

// Saves the model a run left (its arguments come before the program) and
// reads it back renumbered in a fresh process; the masked second save.
Masked_file saved_model(std::vector<std::string> arguments, const std::string& program, const std::string& out)
{
    arguments.insert(arguments.end(), {"-save", "model.mod", "-dump", program});
    EXPECT_EQ(run_runner(arguments, out), 0);
    EXPECT_EQ(run_runner({"-load", "model.mod", "-save", "canonical.mod"}, "canonical.out"), 0);
    Masked_file file = masked(read_file("canonical.mod"), read_file("canonical.out"));
    std::remove("model.mod");
    std::remove("canonical.mod");
    return file;
}

void expect_same_files(const Masked_file& session, const Masked_file& replay, const std::string& journal)
{
    // The history holds the entry of each save: the session's (or the
    // replay's) and the one after reading it back.
    EXPECT_EQ(session.dates_masked, 2);
    EXPECT_EQ(replay.dates_masked, 2);
    EXPECT_GT(session.sessions_masked, 0);
    EXPECT_EQ(session.sessions_masked, replay.sessions_masked);
    EXPECT_GT(session.bytes.size(), 1000u);
    EXPECT_TRUE(session.bytes == replay.bytes) << journal;
}

struct Replayed {
    std::string journal;
    std::string session_out;
    std::string replay_out;
};

// Runs a program under a journal, replays the journal in a fresh process
// and checks that both saved the same model file.
Replayed journal_and_replay(const std::string& name, const std::string& program)
{
    Replayed run;
    EXPECT_TRUE(write_file(name + ".kex", program));
    Masked_file session = saved_model({"-protocol", name + ".journal"}, name + ".kex", "session.out");
    run.journal = read_file(name + ".journal");
    Masked_file replay = saved_model({}, name + ".journal", "replay.out");
    run.session_out = read_file("session.out");
    run.replay_out = read_file("replay.out");
    expect_same_files(session, replay, run.journal);
    return run;
}

TEST(Replay, JournalRebuildsTheSameModelFileInAFreshProcess)
{
    std::string program = std::string(ZOR_TEST_DATA) + "/replay/model.kex";
    std::string expected = read_file(std::string(ZOR_TEST_DATA) + "/replay/model.dump");
    Masked_file session = saved_model({"-protocol", "session.journal"}, program, "session.out");
    std::string session_out = read_file("session.out");
    EXPECT_EQ(model_part(session_out), expected);
    EXPECT_NE(session_out.find("status 0"), std::string::npos) << session_out;

    std::string journal = read_file("session.journal");
    ASSERT_FALSE(journal.empty());
    Masked_file replay = saved_model({}, "session.journal", "replay.out");
    std::string replay_out = read_file("replay.out");
    EXPECT_EQ(model_part(replay_out), model_part(session_out)) << journal;
    EXPECT_NE(replay_out.find("status 0"), std::string::npos) << replay_out;
    expect_same_files(session, replay, journal);
}

// The output without the lines of the session words, which every process
// has of its own.
std::string without_sessions(const std::string& output)
{
    std::istringstream lines(output);
    std::string kept;
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("session ", 0) != 0)
            kept += line + "\n";
    return kept;
}

// A journal's lines are read by a reader of their own: the journal, spaced,
// broken and commented otherwise than it was written and with lines that
// fail between its lines, replays read that way exactly as read by the
// general parse: the same output, the same journal written again, the same
// model file.
TEST(Replay, AJournalReplaysTheSameReadDirectlyAsByTheGeneralParse)
{
    const std::string program = std::string(ZOR_TEST_DATA) + "/replay/model.kex";
    ASSERT_EQ(run_runner({"-protocol", "session.journal", program}, "session.out"), 0);
    std::istringstream lines(read_file("session.journal"));
    std::string mixed = "// the session's journal, set out otherwise\n";
    int n = 0;
    for (std::string line; std::getline(lines, line); ++n) {
        switch (n % 4) {
        case 0: mixed += line + "\n"; break;
        case 1:
            for (const char c : line)
                mixed += c == ',' ? std::string(" ,\n\t") : c == '(' ? std::string("\t(  ") : std::string(1, c);
            mixed += "\r\n";
            break;
        case 2: mixed += line + "  // a comment\n"; break;
        default: mixed += "/* before */ " + line + " /* after */\n"; break;
        }
        if (n == 10)
            mixed += "e_900 = point_xy (e_4, \"not a number\")\ne_901 = point_xy (e_999, 1.0)\n"
                     "e_902 = no_such_action (e_4)\n";
    }
    ASSERT_GT(n, 40);
    ASSERT_TRUE(write_file("mixed.journal", mixed));

    Masked_file direct = saved_model({"-protocol", "direct.journal"}, "mixed.journal", "direct.out");
    Masked_file general = saved_model({"-general-parse", "-protocol", "general.journal"}, "mixed.journal", "general.out");
    const std::string direct_out = read_file("direct.out");
    EXPECT_NE(direct_out.find("unrecognised function called no_such_action"), std::string::npos) << direct_out;
    EXPECT_NE(model_part(direct_out).find("\"seventh\""), std::string::npos) << direct_out;
    EXPECT_EQ(without_sessions(direct_out), without_sessions(read_file("general.out")));
    const std::string journal = read_file("direct.journal");
    EXPECT_NE(journal.find("name ( e_27, \"seventh\" )"), std::string::npos) << journal;
    EXPECT_EQ(journal, read_file("general.journal"));
    EXPECT_EQ(direct.sessions_masked, general.sessions_masked);
    EXPECT_GT(direct.bytes.size(), 1000u);
    EXPECT_TRUE(direct.bytes == general.bytes) << mixed;
}

// The journal binds an unnamed model as model (""): the replay must find
// the model again, or everything that names it (effects by their id) is
// lost.
TEST(Replay, JournalOfAnUnnamedModelReplays)
{
    std::string program = "unnamed.kex";
    ASSERT_TRUE(write_file(program, "p = point_xy (1.0, 2.0)\n"
                                    "s = point_split (p, 2)\n"
                                    "effects = s.created_by.list_effects\n"
                                    "q = point_xy (8.0, 8.0)\n"
                                    "redefine_effect (effects.first, q)\n"
                                    "delete (effects.el_2)\n"));
    Masked_file session = saved_model({"-unnamed", "-protocol", "unnamed.journal"}, program, "session.out");
    std::string journal = read_file("unnamed.journal");
    EXPECT_NE(journal.find(" = model (\"\")\n"), std::string::npos) << journal;
    Masked_file replay = saved_model({"-unnamed"}, "unnamed.journal", "replay.out");
    std::string session_out = read_file("session.out");
    std::string replay_out = read_file("replay.out");
    EXPECT_NE(model_part(session_out).find("deleted effect"), std::string::npos) << session_out;
    EXPECT_EQ(model_part(replay_out), model_part(session_out)) << journal;
    EXPECT_NE(replay_out.find("status 0"), std::string::npos) << replay_out;
    expect_same_files(session, replay, journal);
}

// Programs drawn at random over geo: points made by actions,
// absolute and dropped points, names, shifts, redefinitions, deletions
// and their undoing, an optional, attributes and edits. Only statements
// that the model accepts are drawn (a point is deleted only while nothing
// uses it), so every program must end with status 0.
class Program_generator {
public:
    explicit Program_generator(uint32_t seed) : rng_(seed) {}

    std::string program(int statements)
    {
        for (int i = 0; i < statements; ++i)
            statement();
        return out_.str();
    }

private:
    struct Point {
        std::string var;
        bool by_xy = false;     // made by point_xy: editable by coordinates
        bool absolute = false;  // no creating action
        bool live = true;
        int users = 0;
    };

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    std::string number() { return std::to_string(pick(30)) + "." + std::to_string(pick(2) * 5); }
    std::string pair() { return "{" + number() + ", " + number() + "}"; }

    Point* live_point(bool (*fits)(const Point&) = nullptr)
    {
        std::vector<Point*> candidates;
        for (Point& p : points_)
            if (p.live && (fits == nullptr || fits(p)))
                candidates.push_back(&p);
        return candidates.empty() ? nullptr : candidates[static_cast<std::size_t>(pick(static_cast<int>(candidates.size())))];
    }

    Point& add_point(bool by_xy, bool absolute)
    {
        Point p;
        p.var = "p" + std::to_string(points_.size());
        p.by_xy = by_xy;
        p.absolute = absolute;
        points_.push_back(p);
        return points_.back();
    }

    void make_xy()
    {
        Point& p = add_point(true, false);
        out_ << p.var << " = point_xy (" << number() << ", " << number() << ")\n";
    }

    void statement()
    {
        Point* any = live_point();
        if (any == nullptr || pick(6) == 0) {
            make_xy();
            return;
        }
        switch (pick(16)) {
        case 0: {
            std::string base = any->var;
            ++any->users;
            Point& p = add_point(false, false);
            out_ << p.var << " = point_offset (" << base << ", " << number() << ")\n";
            break;
        }
        case 1: {
            if (!optional_set_) {
                out_ << "set_optional_on (application.a_point_offset.p_d, " << number() << ")\n";
                optional_set_ = true;
            }
            std::string base = any->var;
            ++any->users;
            Point& p = add_point(false, false);
            out_ << p.var << " = point_offset (" << base << ", nothing)\n";
            break;
        }
        case 2: {
            Point* other = live_point();
            std::string a = any->var, b = other->var;
            ++any->users;
            ++other->users;
            Point& p = add_point(false, false);
            out_ << p.var << " = point_mid ({" << a << ", " << b << "})\n";
            break;
        }
        case 3: {
            Point& p = add_point(false, true);
            out_ << p.var << " = point_drop (" << number() << ")\n";
            break;
        }
        case 4: {
            Point& p = add_point(false, true);
            out_ << p.var << " = point_absolute (" << pair() << ")\n";
            break;
        }
        case 5:
            out_ << "name (" << any->var << ", \"" << (pick(5) == 0 ? "" : "n" + std::to_string(names_++)) << "\")\n";
            break;
        case 6:
            ++any->users;
            out_ << "s" << shifts_++ << " = point_shift (" << any->var << ", " << number() << ")\n";
            break;
        case 7: {
            Point* target = live_point([](const Point& p) { return !p.absolute; });
            if (target == nullptr)
                break;
            std::string var = target->var;
            target->by_xy = false;
            Point& fresh = add_point(false, false);
            fresh.live = false;
            out_ << fresh.var << " = point_xy (" << number() << ", " << number() << ")\n";
            out_ << "redefine (" << var << ", " << fresh.var << ")\n";
            break;
        }
        case 8: {
            Point* target = live_point([](const Point& p) { return !p.absolute; });
            if (target == nullptr)
                break;
            target->absolute = true;
            target->by_xy = false;
            out_ << "redefine (" << target->var << ", \"ABSOLUTE\")\n";
            break;
        }
        case 9: {
            Point* target = live_point([](const Point& p) { return p.users == 0; });
            if (target == nullptr)
                break;
            target->live = false;
            deleted_.push_back(target->var);
            out_ << "delete (" << target->var << ")\n";
            break;
        }
        case 10:
            if (deleted_.empty())
                break;
            for (Point& p : points_)
                if (p.var == deleted_.back())
                    p.live = true;
            out_ << "undo_delete (" << deleted_.back() << ")\n";
            deleted_.pop_back();
            break;
        case 11: {
            std::string name = "w" + std::to_string(pick(3)), value = number();
            out_ << "set_attrib (" << any->var << ", \"" << name << "\", " << value << ")\n";
            out_ << "protocol_set_attrib (" << any->var << ", \"" << name << "\", " << value << ")\n";
            break;
        }
        case 12: {
            std::string name = "t" + std::to_string(pick(3));
            std::string expression = std::to_string(pick(9) + 1) + " * " + std::to_string(pick(9) + 1);
            out_ << "set_attrib_expr (" << any->var << ", \"" << name << "\", \"" << expression << "\")\n";
            out_ << "protocol_set_attrib_expr (" << any->var << ", \"" << name << "\", \"" << expression << "\")\n";
            break;
        }
        case 13: {
            Point* target = live_point([](const Point& p) { return p.by_xy; });
            if (target != nullptr)
                out_ << "edit (" << target->var << ", " << number() << ", " << number() << ")\n";
            break;
        }
        case 14: {
            Point* target = live_point([](const Point& p) { return p.absolute; });
            if (target != nullptr)
                out_ << "edit (" << target->var << ", " << pair() << ")\n";
            break;
        }
        default: {
            Point* target = live_point([](const Point& p) { return p.absolute; });
            if (target != nullptr)
                out_ << "set_objval (" << target->var << ", \"pos\", " << pair() << ")\n";
            break;
        }
        }
    }

    std::mt19937 rng_;
    std::ostringstream out_;
    std::vector<Point> points_;
    std::vector<std::string> deleted_;
    bool optional_set_ = false;
    int names_ = 0;
    int shifts_ = 0;
};

// The journal of a dropped point binds it once: using, naming and shifting
// the product replays to the same model.
TEST(Replay, DroppedProductIsBoundOnce)
{
    std::string program = "drop.kex";
    ASSERT_TRUE(write_file(program, "pd = point_drop (9.0)\n"
                                    "name (pd, \"dropped\")\n"
                                    "q = point_offset (pd, 1.0)\n"
                                    "s = point_shift (pd, 2.0)\n"));
    Masked_file session = saved_model({"-protocol", "drop.journal"}, program, "session.out");
    std::string journal = read_file("drop.journal");
    std::size_t absolute = journal.find("point_absolute");
    EXPECT_EQ(absolute, std::string::npos) << journal;
    std::size_t named = journal.find("name (");
    ASSERT_NE(named, std::string::npos) << journal;
    EXPECT_EQ(journal.find("name (", named + 1), std::string::npos) << journal;
    Masked_file replay = saved_model({}, "drop.journal", "replay.out");
    std::string session_out = read_file("session.out");
    EXPECT_EQ(model_part(read_file("replay.out")), model_part(session_out)) << journal;
    expect_same_files(session, replay, journal);
}

// Parameters filled from their optionals are journalled as empty
// arguments, so that the replay takes them from the same optionals (which
// the journal switches on in the same order); they still close and
// evaluate their actions. Covers values, objects and enumerations, members
// of sequences and repetitions, an edit that keeps such a parameter, and an
// optional changed between two uses.
TEST(Replay, ParametersFromOptionalsAreJournalledEmpty)
{
    Replayed run = journal_and_replay("optionals", "p = point_xy (1.0, 2.0)\n"
                                                   "set_optional_on (application.a_point_offset.p_d, 2.5)\n"
                                                   "set_optional_on (application.a_point_offset.p_p, p)\n"
                                                   "set_optional_on (application.a_note.p_m, \"slow\")\n"
                                                   "set_optional_on (application.a_point_seq.p_s.p_sx, 1.5)\n"
                                                   "set_optional_on (application.a_point_mid.p_pts.p_pt, p)\n"
                                                   "q = point_offset (nothing, nothing)\n"
                                                   "n = note (nothing)\n"
                                                   "s = point_seq ({nothing, 4.0})\n"
                                                   "c = point_mid ({q, nothing})\n"
                                                   "edit (q, nothing, 1.0)\n"
                                                   "set_optional_on (application.a_point_offset.p_d, 9.0)\n"
                                                   "r = point_offset (q, nothing)\n"
                                                   "t = point_offset (nothing, 0.5)\n");
    for (const char* line : {"e_5 = point_offset (nothing, nothing)\n", "e_6 = note (nothing)\n",
                             "e_7 = point_seq ({nothing, 4.0})\n", "e_8 = point_mid ({e_5, nothing})\n",
                             "edit (e_5,nothing, 1.0)\n", "e_9 = point_offset (e_5, nothing)\n",
                             "e_10 = point_offset (nothing, 0.5)\n"})
        EXPECT_NE(run.journal.find(line), std::string::npos) << line << " in\n" << run.journal;
    // The optional's own statement keeps its content.
    EXPECT_NE(run.journal.find("set_optional_on (application.a_point_offset.p_p, e_4)\n"), std::string::npos)
        << run.journal;

    EXPECT_NE(run.session_out.find("status 0"), std::string::npos) << run.session_out;
    for (const char* line : {"#1 point pos={ 2.0, 2.0 } by point_offset(p=#0, d=1.0)",
                             "#2 point pos={ 1.5, 4.0 } by point_seq(s={sx=1.5, sy=4.0})",
                             "#3 point pos={ 1.5, 2.0 } by point_mid(pts={pt=#1, pt=#0})",
                             "#4 point pos={ 11.0, 2.0 } by point_offset(p=#1, d=9.0)", "action note(m=slow)"})
        EXPECT_NE(model_part(run.session_out).find(line), std::string::npos) << line << " in\n" << run.session_out;
    EXPECT_NE(run.replay_out.find("status 0"), std::string::npos) << run.replay_out;
    EXPECT_EQ(model_part(run.replay_out), model_part(run.session_out)) << run.journal;
}

// An edit is journalled exactly when it changed the model: refused edits
// of an action, of an absolute object (one of whose values reads and one
// does not) and of one parameter by its node write nothing, while setting
// an absolute object's value writes the edit that the replay needs to end
// with the same value.
TEST(Replay, OnlyEditsThatChangeTheModelAreJournalled)
{
    Replayed run = journal_and_replay("edits", "p = point_xy (1.0, 2.0)\n"
                                               "q = point_offset (p, 3.0)\n"
                                               "a = point_absolute ({10.0, 20.0})\n"
                                               "t = marker_absolute (p, \"fast\", \"label\")\n"
                                               "edit (q, p, \"wrong\")\n"
                                               "edit (a, \"wrong\")\n"
                                               "edit (t, q, \"slow\", {1.0})\n"
                                               "edit (application.a_point_xy.p_y, p, \"wrong\")\n"
                                               "set_objval (a, \"pos\", {12.0, 22.0})\n"
                                               "edit (q, p, 4.0)\n");
    std::size_t first_edit = run.journal.find("edit (");
    ASSERT_NE(first_edit, std::string::npos) << run.journal;
    EXPECT_EQ(run.journal.substr(first_edit), "edit (e_6, { 12.0, 22.0 })\nedit (e_5,e_4, 4.0)\n") << run.journal;

    for (const char* line : {"#1 point pos={ 5.0, 2.0 } by point_offset(p=#0, d=4.0)", "#2 point pos={ 12.0, 22.0 }",
                             "#3 marker note=\"label\" props(target=#0, tag=fast)"})
        EXPECT_NE(model_part(run.session_out).find(line), std::string::npos) << line << " in\n" << run.session_out;
    // The refused edits end the session with an error status; the replay's
    // model must be the same.
    auto structure = [](const std::string& out) { return model_part(out).substr(0, model_part(out).find("status")); };
    EXPECT_EQ(structure(run.replay_out), structure(run.session_out)) << run.journal;
}

// A script that makes a number that is not finite for a parameter or an
// object value is refused with a message: nothing is made or changed, so
// the journal holds no argument the replay would read differently.
TEST(Replay, NumbersThatAreNotFiniteAreRefusedAndNeverJournalled)
{
    Replayed run = journal_and_replay("infinite", "p = point_xy (1e308*10, 2.0)\n"
                                                  "q = point_xy (1.0, 1e308*10-1e308*10)\n"
                                                  "r = point_xy (3.0, 4.0)\n"
                                                  "a = point_absolute ({-1e308*10, 0.0})\n"
                                                  "b = point_absolute ({5.0, 6.0})\n"
                                                  "edit (r, 1e308*10, 4.0)\n"
                                                  "set_objval (b, \"pos\", {1e308*10, 6.0})\n");
    const std::string refused = "A number that is not finite (infinite or not a number) is no value of ";
    int refusals = 0;
    for (std::size_t at = run.session_out.find(refused); at != std::string::npos;
         at = run.session_out.find(refused, at + 1))
        ++refusals;
    EXPECT_EQ(refusals, 5) << run.session_out;
    const std::string model = model_part(run.session_out);
    EXPECT_NE(model.find("#0 point pos={ 3.0, 4.0 } by point_xy(x=3.0, y=4.0)"), std::string::npos) << model;
    EXPECT_NE(model.find("#1 point pos={ 5.0, 6.0 }"), std::string::npos) << model;
    EXPECT_EQ(model.find("#2 "), std::string::npos) << model;
    for (const char* empty : {"(,", ", ,", ",)", "( ,"})
        EXPECT_EQ(run.journal.find(empty), std::string::npos) << empty << " in\n" << run.journal;
    auto structure = [](const std::string& out) { return model_part(out).substr(0, model_part(out).find("status")); };
    EXPECT_EQ(structure(run.replay_out), structure(run.session_out)) << run.journal;
}

// Each case replays a block of generated programs (fixed seeds) in fresh
// processes and compares the saved models; the sanitizer build replays the
// first quarter of each block (zor_test_size.h).
class Generated_replay : public ::testing::TestWithParam<int> {};

TEST_P(Generated_replay, JournalRebuildsTheSameModel)
{
    const int programs = 25;
    for (int i = 0; i < zor_test_cases(programs); ++i) {
        const uint32_t seed = static_cast<uint32_t>(GetParam() * programs + i);
        Program_generator generator(seed);
        const std::string text = generator.program(14);
        ASSERT_TRUE(write_file("generated.kex", text));
        SCOPED_TRACE("seed " + std::to_string(seed) + ":\n" + text);
        Masked_file session = saved_model({"-protocol", "generated.journal"}, "generated.kex", "session.out");
        std::string session_out = read_file("session.out");
        ASSERT_NE(session_out.find("status 0"), std::string::npos) << session_out;
        std::string journal = read_file("generated.journal");
        Masked_file replay = saved_model({}, "generated.journal", "replay.out");
        std::string replay_out = read_file("replay.out");
        EXPECT_NE(replay_out.find("status 0"), std::string::npos) << replay_out;
        EXPECT_EQ(model_part(replay_out), model_part(session_out)) << journal;
        EXPECT_TRUE(session.bytes == replay.bytes) << journal;
        EXPECT_EQ(session.dates_masked, 2);
        EXPECT_EQ(replay.dates_masked, 2);
        if (HasFailure())
            return;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, Generated_replay, ::testing::Range(0, 8));

}  // namespace
