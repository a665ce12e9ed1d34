// Journal lines read by the direct reader compile to what the general
// parse makes of them, and run the same: every case is loaded and run
// twice, the reader on and off, and the compiled program (its packed words
// and every tree they keep, with globals by the order they were made),
// the messages and the status must agree. The cases mix the journal's own
// shapes with everything the reader must leave to the general parse.

#include "kex/kex.h"
#include "evaluation/kex_packed.h"
#include "evaluation/kex_run.h"
#include "parsing/kex_parser.h"
#include "runtime/mes_print.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>

#include "zor_test_paths.h"

namespace {

using namespace kex_packed;

// The compiled program as text: nodes with their kind, flags, place and
// values; packed statements word by word, their operands decoded.
class Dump {
public:
    // The unit is dereferenced here, so the program must have one, and both references must
    // outlive the dump.
    explicit Dump(const Kex_program_data& program) : program_(program), unit_(*program.unit) {}

    // The text gathers in out_ and is not cleared between calls, so one Dump serves for one list.
    std::string of_list(const Kex_node* n)
    {
        for (; n; n = n->next) {
            tree(n);
            out_ += ";\n";
        }
        return out_;
    }

private:
    // A global is written by its index in the program's table, since its address differs between
    // two loads of the same text. Another cell is written by type and value, and one that is no
    // integer, real or string by its type number alone.
    void cell(const Kex_symbol_rec* c)
    {
        if (const uint32_t entry = program_.globals.index_of(c); entry != Kex_global_table::no_entry) {
            out_ += "global#" + std::to_string(entry);
            return;
        }
        out_ += "cell:" + std::to_string(c->type()) + ":";
        switch (c->type()) {
        case symbol_integer: out_ += std::to_string(c->get_integer_value()); break;
        case symbol_real: bits(c->get_real_value()); break;
        // Appended by length, so a zero byte inside a string does not cut it short.
        case symbol_string: out_.append(c->get_string_value(), static_cast<std::size_t>(c->get_string_length())); break;
        default: break;
        }
    }
    // The bit pattern is written instead of a decimal form, so -0.0 differs from 0.0 and two reals
    // that would round to the same digits stay apart.
    void bits(double d)
    {
        uint64_t b;
        std::memcpy(&b, &d, sizeof b);
        out_ += std::to_string(b);
    }
    // The places of the nodes a packed statement keeps are left out: they
    // are never read (errors name the statement), and the reader lets the
    // lines that give the same group of constants share its tree. So are
    // those of variables, whose one node serves every statement that reads
    // them (the node the general parse kept for a line the reader took is
    // not there).
    void tree(const Kex_node* n, bool places = true)
    {
        if (!n) {
            out_ += "-";
            return;
        }
        const bool saved = places_;
        // Once places are off they stay off for the whole subtree, since a nested call can only
        // narrow the setting. The saved value is put back at the end, so that siblings of this
        // node are not affected.
        places_ = places_ && places && n->op != Op::global && n->op != Op::local && n->op != Op::outer;
        // A node of op 5 at place 12 with the other fields zero opens as "(5 f0 @12 s0 l0 ", and
        // with places off as "(5 f0 @ s0 l0 ". The @ stays, so the fields keep their order either
        // way.
        out_ += "(" + std::to_string(static_cast<int>(n->op)) + " f" + std::to_string(n->flags) + " @" +
                (places_ ? std::to_string(n->pos) : std::string()) + " s" + std::to_string(n->slot) + " l" +
                std::to_string(n->level) + " ";
        // The op decides which member of the union u is live, so a new op that keeps something
        // there needs its own case here, or a difference in it would go unseen.
        switch (n->op) {
        case Op::konst:
        case Op::global:
        case Op::output: cell(n->u.cell); break;
        case Op::unresolved:
        case Op::call_name: out_ += n->u.ref->name; break;
        case Op::call_method: out_ += n->u.name; break;
        case Op::attr:
        case Op::assign_attr:
            // An assignment to an attribute whose name is computed keeps the tree of that name in
            // u.c. The others keep a cache entry, of which the name alone is compared.
            if (!(n->op == Op::assign_attr && (n->flags & node_dynamic_name)))
                out_ += n->u.attr_cache->name;
            else
                tree(n->u.c);
            break;
        // These keep a further list of nodes in u.c, besides a and b.
        case Op::if_:
        case Op::query:
        case Op::for_:
        case Op::switch_:
        case Op::subst:
        case Op::try_: list(n->u.c); break;
        // A block holds packed words instead of nodes, so the dump passes from tree to words here
        // and comes back through the trees its operands keep.
        case Op::block: words(n->u.block->words, n->u.block->words + n->u.block->size); break;
        default: break;
        }
        out_ += " a";
        list(n->a);
        out_ += " b";
        list(n->b);
        out_ += ")";
        places_ = saved;
    }
    void list(const Kex_node* n)
    {
        // The brackets mark where a list ends, so a node that moved from a to b changes the text
        // even when the order of nodes does not.
        out_ += "[";
        for (; n; n = n->next)
            tree(n);
        out_ += "]";
    }
    // Writes the operand at w and returns the word after it, which is how the callers step through
    // operands of differing length. The first word holds a tag and a value. Shared, integer,
    // decimal and global operands take that one word, while a real or a node takes two more.
    const uint32_t* operand(const uint32_t* w)
    {
        const uint32_t v = *w & value_mask;
        switch (*w & tag_mask) {
        // The tree is written out, not its index, so the comparison is about what the operand
        // refers to.
        case shared: tree(unit_.shared_nodes[v]); return w + 1;
        case integer: out_ += "i" + std::to_string(unpack_integer(*w)); return w + 1;
        case decimal: out_ += "d"; bits(unpack_decimal(*w)); return w + 1;
        case real: out_ += "r"; bits(unpack_real(w + 1)); return w + 3;
        case node: tree(unpack_node(w + 1), false); return w + 3;
        // Two operands follow the operator's word, and either may be arithmetic itself. The inner
        // call writes the first and returns where the second starts: an integer and a real after
        // the operator make 1 + 1 + 3 = 5 words.
        case arithmetic: out_ += "op" + std::to_string(v) + "<"; w = operand(operand(w + 1)); out_ += ">"; return w;
        // The value is the length in bytes, and the bytes follow in as many whole words as
        // text_words gives for it.
        case text: out_ += "'" + std::string(text_bytes(w), v) + "'"; return w + 1 + text_words(v);
        default: cell(unit_.global_cells[v]); return w + 1;
        }
    }
    // Each statement starts with a header, which gives its kind, a name index and the number of
    // its operands, and a second word with its place. What follows depends on the kind, and the
    // plain operands come last. The walk has no other marker to go by, so one wrong length would
    // misread all the words after it.
    void words(const uint32_t* w, const uint32_t* end)
    {
        while (w < end) {
            const uint32_t h = *w;
            out_ += "{k" + std::to_string(kind_of(h)) + " @" + std::to_string(w[1]) + " ";
            w += 2;
            switch (kind_of(h)) {
            case Kind::call: out_ += unit_.called_names[name_of(h)]->name; break;
            // The target comes first, as an operand that the header's count does not include, so
            // it must be read before the loop below.
            case assign_call:
                out_ += unit_.called_names[name_of(h)]->name;
                out_ += " -> ";
                w = operand(w);
                break;
            // Here the name index of the header selects a shared tree, not a called name.
            case assign_value:
            case assign_extend: tree(unit_.shared_nodes[name_of(h)]); break;
            // The condition is a bare node of two words with no tag word before it, hence w and
            // not w + 1. Two parts follow, each led by its size in words: parts of 5 and 0 words
            // make 2 + 1 + 5 + 1 + 0 = 9 words. An empty part still has its size word.
            case branch: {
                tree(unpack_node(w));
                w += 2;
                for (int part = 0; part < 2; ++part) {
                    const uint32_t size = *w++;
                    words(w, w + size);
                    w += size;
                }
                break;
            }
            }
            // A call without operands leaves the loop at once, and w then stands on the next
            // header.
            for (uint32_t k = 0; k < operands_of(h); ++k) {
                out_ += " ";
                w = operand(w);
            }
            out_ += "}";
        }
    }

    const Kex_program_data& program_;
    const Kex_unit& unit_;
    std::string out_;
    bool places_ = true;
};

// What one way gave, in spite of the name: a test holds two of these, the reader off and on, and
// compares them field by field. After load alone, run is empty, and compiled is empty when the
// program has no unit.
struct Both_ways {
    uint32_t direct = 0; // statements the reader read
    std::string compiled;
    std::string load_messages;
    std::string run;
};

// The reader on or off while it stands; on again after, however the
// case ends (the switch is the process's).
struct Direct_lines {
    // The end of a guard sets the reader on whatever it was before, so guards must follow one
    // another and not nest: an inner one would turn the reader on for the rest of the outer one.
    explicit Direct_lines(bool direct) { kex_set_direct_lines(direct); }
    ~Direct_lines() { kex_set_direct_lines(true); }
    Direct_lines(const Direct_lines&) = delete;
    Direct_lines& operator=(const Direct_lines&) = delete;
};

// The program of the file loaded, the reader on or off.
Both_ways load(const std::string& file, bool direct)
{
    // The area reads the file as it is constructed, so the switch and the capture must both be in
    // place before it.
    const Direct_lines way(direct);
    Both_ways r;
    Mes_print_capture captured;
    Kex_program_area area(file.c_str());
    // The status goes into the same text as the messages, so comparing load_messages compares
    // both.
    r.load_messages = captured.take() + "load " + std::to_string(area.load_status()) + "\n";
    if (area.data()->unit) {
        r.direct = area.data()->unit->direct_statements;
        // The dump reads nodes and cells of the area, so it is turned into a string while the area
        // still stands.
        r.compiled = Dump(*area.data()).of_list(area.data()->unit->body);
    }
    return r;
}

// Loads the text once for its compiled form, then runs it by file name for its output. Both ways
// use the same file name, so messages that name the file can be compared as they are.
Both_ways read_and_run(const std::string& text, bool direct)
{
    // Binary mode keeps CR LF and zero bytes as the case wrote them. The stream is a temporary and
    // closes at the end of the statement, so the file is complete before load opens it.
    std::ofstream("journal.kex", std::ios::binary | std::ios::trunc) << text;
    Both_ways r = load("journal.kex", direct);
    // The guard inside load has already turned the reader back on, so the run needs one of its
    // own.
    const Direct_lines way(direct);
    Mes_print_capture captured;
    const char* argv[] = {"journal.kex"};
    const int status = kex_kex("journal.kex", 1, argv);
    r.run = captured.take() + "status " + std::to_string(status) + "\n";
    return r;
}

struct Case {
    const char* name;
    std::string text;
    uint32_t direct; // of its statements, those the reader takes
};

// Each case ends by printing what it made, so that a run that differs
// shows in the output as well as in the words.
const Case cases[] = {
    {"journal shapes",
     "e_1 = mod (7, 4)\n"
     "e_2 = abs (-4.25)\n"
     "e_3 = len ({ \"solid\", 0.5, {1, -2, {}}, e_1 })\n"
     "e_4 = len ({1342179802,0,0,12})\n"
     "e_5 = substr (\"a\\\"b\\\\c@@d\\101@065\\n\", 2, 6)\n"
     "e_6 = len ({268435455, 268435456, -268435456, 2147483646, 4294967296.5, 0x1F, 1e3, 1.5e-2})\n"
     "e_7 = mod (268435456, 1000)\n"
     "e_8 = abs (- 268435457)\n"
     "e_9 = mod (4294967296.5, 7)\n"
     "e_10 = round (3.14159265358979)\n"
     "e_11 = abs (0.1)\n"
     "e_12 = abs (0x1F)\n"
     "len ({})\n"
     "e_7 = mod (e_7, e_1)\n"
     "e_13 = len ({ \"solid\", 0.5 })\n"
     "e_14 = len ({ \"solid\", 0.5 })\n"
     "e_15 = len ({ \"solid\", 0.5, {2} }) e_16 = len ({ \"solid\", 0.5 })\n"
     "[e_13] [e_14] [e_15] [e_16] nl\n"
     "[e_1] nl [e_2] nl [e_3] nl [e_4] nl [e_5] nl [e_6] nl [e_7] nl [e_8] nl [e_9] nl [e_10] nl [e_11] nl\n"
     "[e_12] nl\n", 18},
    {"odd spacing, comments and continued lines",
     "  e_1=mod(9,5)   // a comment\n"
     "/* a block */ e_2 = mod ( e_1 ,\n"
     "     3 ) /* after */\n"
     "e_3\t=\tabs\t(e_2) e_4 = abs (-3)\r\n"
     "e_5 = abs (2) + 1\n"
     "e_6 = abs (2) * 2 e_7 = abs (-7)\n"
     "e_8 = abs (8) ; e_9 = abs(9);\n"
     "e_10 = mod (10, /* inside */ 3)\n"
     "e_11 = len ({1 2 3})\n"
     "e_12 = abs (12)`after` nl\n"
     "e_13 = abs (13)[e_13] nl\n"
     "e_14 = abs (14) and 1\n"
     "e_15 = mod\n"
     "  (15, 4)\n"
     "e_16 = abs (16) - 1\n"
     "e_17 = abs (17) / 1 e_18 = abs (18) = 18\n"
     "e_19 = abs (19) < 20 e_20 = abs (20) >= 1 e_21 = abs (21) != 2\n"
     "e_22 = len ({1, 2}) in {2} e_23 = len ({\"a\"}) or 0\n"
     "[e_1] [e_2] [e_3] [e_4] [e_5] [e_6] [e_7] [e_8] [e_9] [e_10] [e_11] [e_14] [e_15] [e_16] nl\n"
     "[e_17] [e_18] [e_19] [e_20] [e_21] [e_22] [e_23] nl\n", 11},
    {"names the reader does not know",
     "e_1 = mod (e_9, 1)\n"
     "e_2 = mod (e_2, 1)\n"
     "e_3 = no_such_action (1, \"x\")\n"
     "e_4 = abs (3)\n"
     "[e_4] nl\n", 2},
    {"keywords and other statements",
     "e_1 = not (1)\n"
     "e_2 = valid (e_1)\n"
     "e_3 = len ({true, 0})\n"
     "e_4 = len (nl)\n"
     "if true then e_5 = abs (-5) else e_5 = abs (6) end\n"
     "try e_6 = abs (-6) catch end\n"
     "i = 0 while i < 2 do e_9 = abs (i) i = i + 1 end\n"
     "function_x = abs (1) end_x = abs (2) nl_x = abs (3)\n"
     "[e_1] [e_2] [e_3] [e_4] [e_5] [e_6] [e_9] [function_x] [end_x] [nl_x] nl\n", 6},
    {"qualified names",
     "e_1 = abs (1)\n"
     "a.b = abs (1)\n"
     "e_7 = a.b (1)\n"
     "e_8 = abs (1).x\n", 1},
    {"syntax errors between good lines",
     "e_1 = abs (1)\n"
     "e_2 = abs (1, )\n"
     "e_3 = mod (1 2)\n"
     "e_4 = len (\"unterminated)\n"
     "e_5 = mod (1, 2\n"
     "e_6 = mod (e_1, 3)\n"
     "e_7 = mod (1, 1.2.3)\n"
     "e_8 = mod (1, 08x)\n"
     "e_9 = len ({1,})\n"
     "e_10 = mod (e_6, 5)\n"
     "e_11 = mod (1, 2147483647)\n"
     "[e_1] [e_6] [e_10] nl\n", 3},
    {"an error when it runs, mid-journal",
     "e_1 = abs (2)\n"
     "e_2 = substr (e_1, \"no\")\n"
     "e_3 = mod (e_1, 5)\n"
     "[e_3] nl\n", 3},
    {"a function declared first",
     "function f (a) return (a) end\n"
     "e_1 = f (1)\n"
     "e_2 = mod (e_1, 2)\n"
     "[e_2] nl\n", 0},
    {"another escape character",
     "e_1 = abs (1)\n"
     "escape !\n"
     "e_2 = mod (e_1, 3)\n"
     "!text! nl [e_2] nl\n", 1},
    {"names cut at their length, texts of any length",
     "a_name_of_more_than_thirty_two_characters_x = abs (1)\n"
     "e_1 = len (\"" + std::string(5000, 'x') + "\")\n"
     "e_2 = len (\"" + std::string(4096, 'y') + "\")\n"
     "[a_name_of_more_than_thirty_two_characters_y] [e_1] [e_2] nl\n", 1},
    {"groups nested deep",
     "e_1 = len ({{{{{{{{{{{{1}}}}}}}}}}}})\n"
     "e_2 = len ({{{{{{{{2}}}}}}}})\n"
     "e_3 = len ({{{{{{{{{3}}}}}}}}})\n"
     "[e_1] [e_2] [e_3] nl\n", 1},
    {"a zero byte in the text",
     std::string("e_1 = abs (1)\ne_2 = mod (e_1, 3)") + '\0' + "e_3 = abs (1)\n", 2},
    {"a last line without its end", "e_1 = abs (1)\ne_2 = len ({\"a\", e_1})", 2},
    {"an unclosed comment after a line", "e_1 = abs (1) /* never closed\n e_2 = abs (1)\n", 1},
};

TEST(KexDirectLines, EveryCaseCompilesAndRunsAsTheGeneralParseMakesIt)
{
    for (const Case& c : cases) {
        const Both_ways general = read_and_run(c.text, false);
        const Both_ways direct = read_and_run(c.text, true);
        // Shows that the switch works: with the reader still on, the comparisons below would set
        // it against itself and pass.
        EXPECT_EQ(general.direct, 0u) << c.name;
        // The exact count catches a reader that leaves lines it should take, which equal programs
        // alone would not show, since the general parse makes the same of them.
        EXPECT_EQ(direct.direct, c.direct) << c.name;
        // Two empty dumps would agree as well, so there must be something to compare.
        EXPECT_FALSE(general.compiled.empty()) << c.name;
        EXPECT_EQ(direct.compiled, general.compiled) << c.name;
        EXPECT_EQ(direct.load_messages, general.load_messages) << c.name;
        EXPECT_EQ(direct.run, general.run) << c.name;
    }
}

// Every program of the source tree (the installation's, the examples, the
// tests' fixtures and the fuzzer's seeds) compiles to the same both ways:
// they hold lines the reader takes and many it must leave.
TEST(KexDirectLines, EveryProgramOfTheTreeCompilesTheSameBothWays)
{
    namespace fs = std::filesystem;
    const fs::path top = fs::path(ZOR_TEST_DATA) / ".." / ".." / ".." / "..";
    int programs = 0;
    uint32_t taken = 0;
    for (auto it = fs::recursive_directory_iterator(top); it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = it->path().filename().string();
        // Build trees and hidden directories are left out whole, for example build-debug or .git.
        // The continue alone would skip just the directory's own entry and still descend into it.
        // A file whose name starts with build is not affected.
        if (it->is_directory() && (name.rfind("build", 0) == 0 || name.front() == '.')) {
            it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file() || it->path().extension() != ".kex")
            continue;
        // The programs are loaded and compared, not run.
        const Both_ways general = load(it->path().string(), false);
        const Both_ways direct = load(it->path().string(), true);
        EXPECT_EQ(direct.compiled, general.compiled) << it->path();
        EXPECT_EQ(direct.load_messages, general.load_messages) << it->path();
        taken += direct.direct;
        ++programs;
    }
    // A wrong top directory would find no programs and pass without a comparison, and so would a
    // reader that takes nothing. The two bounds make either fail.
    EXPECT_GT(programs, 150) << programs;
    EXPECT_GT(taken, 100u) << taken;
}

// The comparison is by text, since one side is a string_view. An unknown name throws, so a renamed
// case fails its test instead of leaving it with nothing to check. The reference stays good
// because the cases are static.
const Case& named(std::string_view name)
{
    for (const Case& c : cases)
        if (c.name == name)
            return c;
    throw std::invalid_argument(std::string(name));
}

// Journal lines changed at random a character or three at a time (from
// the characters the reader decides by) compile to the same both ways:
// wherever the reader stops, the general parse must find what it would
// have found.
TEST(KexDirectLines, LinesChangedAtRandomCompileTheSameBothWays)
{
    const std::string base = named("journal shapes").text + named("odd spacing, comments and continued lines").text;
    static const char alphabet[] = " \t\n\r(){},\"-+=.;/*`[]!<>e_0123456789.xaorndw\\@";
    // A fixed seed, and plain remainders instead of the library's distributions, whose results may
    // differ between implementations: round n has the same text wherever the test runs.
    std::mt19937 random(20270102);
    int taken = 0;
    for (int round = 0; round < 1500; ++round) {
        // Each round starts from the unchanged text, so it carries at most three edits and most
        // lines stay as they were.
        std::string text = base;
        const int edits = 1 + static_cast<int>(random() % 3);
        for (int e = 0; e < edits; ++e) {
            // The text is far longer than the three characters that edits can remove, so its size
            // is not zero here. The position is that of an existing character, which erase and
            // replace need.
            const std::size_t at = random() % text.size();
            // The size of the array counts its closing zero, which the - 1 leaves out of the
            // choice.
            const char c = alphabet[random() % (sizeof alphabet - 1)];
            switch (random() % 3) {
            case 0: text.insert(at, 1, c); break;
            case 1: text.erase(at, 1); break;
            default: text[at] = c; break;
            }
        }
        std::ofstream("mutated.kex", std::ios::binary | std::ios::trunc) << text;
        const Both_ways general = load("mutated.kex", false);
        const Both_ways direct = load("mutated.kex", true);
        // Adds one for a round in which the reader took at least one statement, not the number of
        // statements.
        taken += direct.direct > 0;
        if (direct.compiled != general.compiled || direct.load_messages != general.load_messages) {
            std::size_t d = 0;
            // Stops at the first differing byte, or at the end of the shorter dump. When only the
            // messages differ, it is the end of both.
            while (d < direct.compiled.size() && d < general.compiled.size() && direct.compiled[d] == general.compiled[d])
                ++d;
            // Each excerpt is 600 bytes from 200 before the difference: for d = 1000 it starts at
            // 800, and for d = 50 at 0, where the subtraction would wrap. As d is no more than
            // either size, substr cannot throw.
            ADD_FAILURE() << "round " << round << ":\n" << text << "\nmessages:\n" << direct.load_messages << "---\n"
                          << general.load_messages << "\ncompiled, from where they differ:\n"
                          << direct.compiled.substr(d > 200 ? d - 200 : 0, 600) << "\n---\n"
                          << general.compiled.substr(d > 200 ? d - 200 : 0, 600);
            // The first failing round ends the loop. If it comes early, the count below fails too,
            // which is then no second fault.
            break;
        }
    }
    // Without this, edits that kept the reader from taking anything would leave the test comparing
    // the general parse with itself.
    EXPECT_GT(taken, 1000);
}

// The cases reach what they are about: the values the journal's shapes
// give, and errors where the general parse finds them.
TEST(KexDirectLines, TheCasesRunAsTheirLinesSay)
{
    const Both_ways shapes = read_and_run(named("journal shapes").text, true);
    // The first line is the lengths of e_13 to e_16. For e_5 substr takes positions 2 to 6, both
    // included, after the escapes are resolved and @@ has become one @. The 0 is e_7 made twice:
    // 268435456 mod 1000 is 456, and 456 mod 3 is 0. 4294967296.5 mod 7 gives 4.5, and 0x1F gives
    // 31.
    EXPECT_EQ(shapes.run, "2232\n3\n4.25\n4\n4\n\"b\\c@\n8\n0\n268435457\n4.5\n3\n0.1\n31\nstatus 0\n");
    const Both_ways spacing = read_and_run(named("odd spacing, comments and continued lines").text, true);
    // Values printed side by side: 4, 1, 1, 3, 3, 4, 7, 8, 9, 1, 3, then 0 for e_14, as 14 and 1
    // share no bit, then 3 and 15. On the last line e_22 is true because the length 2 is in {2}.
    EXPECT_EQ(spacing.run, "after\n13\n411334789130315\n17truetruetruetruetrue1\nstatus 0\n");
    const Both_ways errors = read_and_run(named("syntax errors between good lines").text, true);
    for (const char* line : {"line 2 : error", "line 3 : error", "line 4 : invalid string", "line 6 : error",
                             "line 7 : error", "line 8 : error", "line 9 : group syntax", "line 11 : number out"})
        EXPECT_NE(errors.load_messages.find(line), std::string::npos) << line << "\n" << errors.load_messages;
    EXPECT_NE(errors.load_messages.find("load -2"), std::string::npos);
}


// Odd and hostile texts: each compiles, loads and runs the same both ways.
struct Odd_case {
    const char* name;
    std::string text;
};

const Odd_case odd_cases[] = {
    {"numbers at their limits",
     "e_1 = len ({2147483646, -2147483646, 0x7ffffffe, -0x7ffffffe, 2147483647.0, 4294967296.0, 1e308, -0, -0.0})\n"
     "e_2 = abs (-2147483646)\ne_3 = abs (4294967296.5)\ne_4 = abs (99999999999999999999.0)\ne_5 = abs (1e308)\n"
     "e_6 = abs (-0.0)\ne_7 = abs (0x7ffffffe)\ne_8 = abs (1.5e-300)\n"
     "[e_1] [e_2] [e_3] [e_4] [e_5] [e_6] [e_7] [e_8] nl\n"},
    {"numbers out of range",
     "e_1 = abs (2147483647)\ne_2 = abs (0x7fffffff)\ne_3 = len ({1, 0xffffffff})\ne_4 = abs (-2147483648)\n"
     "e_5 = abs (1e309)\ne_6 = abs (0x)\ne_8 = abs (4294967296)\ne_9 = abs (99999999999999999999)\ne_7 = abs (1)\n"},
    {"a built-in's name made a variable",
     "abs = mod (7, 4)\ne_1 = abs (abs)\nmod = abs (-2)\ne_2 = mod (mod, 3)\nlen = len ({len})\n"
     "[abs] [e_1] [mod] [e_2] [len] nl\n"},
    {"a variable named after a built-in constant",
     "e_1 = abs (-1)\npi = abs (2)\ne_2 = mod (pi, 3)\n[e_2] nl\n"},
    {"texts at the limit, with escapes and zeros",
     "e_1 = len ({\"" + std::string(4096, 'a') + "\"})\n"
     "e_2 = len ({\"" + std::string(4097, 'b') + "\"})\n"
     "e_3 = len (\"" + std::string(4095, 'c') + "\\n\")\n"
     "e_4 = len (\"" + std::string(4096, 'd') + "\\n\")\n"
     "e_5 = len (\"ab\\0cd\")\ne_6 = len (\"ab\\000cd\")\ne_7 = len (\"@000@256@@\")\n"
     "e_8 = len (\"\x7f\x80\xff\x17\")\n"
     "[e_1] [e_2] [e_3] [e_4] [e_5] [e_6] [e_7] [e_8] nl\n"},
    {"the same group again, then changed",
     "e_1 = len ({1, 2, 3})\ne_2 = len ({1, 2, 3})\ne_3 = len ({1, 2, 3}, 4)\ne_4 = len ({1, 2, 3}x)\n"
     "e_5 = len ({1, 2, 3}\ne_6 = len ({1, 2, 3} )\ne_7 = len ({1, 2, 3})+1\n"
     "[e_1] [e_2] [e_6] [e_7] nl\n"},
    {"a name used before it is made on the same line",
     "e_1 = abs (1) e_2 = mod (e_1, 2) e_3 = mod (e_3, 1) e_4 = mod (e_2, e_1)\n[e_4] nl\n"},
    {"names at their length",
     "abcdefghijklmnopqrstuvwxyz012345 = abs (1)\n"
     "e_1 = mod (abcdefghijklmnopqrstuvwxyz012345, 2)\n"
     "e_2 = mod (abcdefghijklmnopqrstuvwxyz0123456, 2)\n"
     "abcdefghijklmnopqrstuvwxyz0123456 = abs (3)\n"
     "e_3 = mod (abcdefghijklmnopqrstuvwxyz012345, 5)\n"
     "[e_1] [e_2] [e_3] nl\n"},
    {"dollar names", "$a = abs (1)\ne_1 = mod ($a, 2)\n$ = abs (2)\n[e_1] nl\n"},
    {"CR LF lines", "e_1 = abs (1)\r\ne_2 = mod (e_1,\r\n 2)\r\n[e_2] nl\r\n"},
    {"a continuation at the end", "e_1 = abs (1)\ne_2 = abs (2) \\"},
    {"a text open at the end", "e_1 = abs (1)\ne_2 = len (\"abc"},
    {"a text open with a backslash at the end", "e_1 = abs (1)\ne_2 = len (\"abc\\"},
    {"a comment open at the end", "e_1 = abs (1)\ne_2 = abs (1 /* x"},
    {"a line cut in its arguments", "e_1 = abs (1)\ne_2 = mod (1,"},
    {"a line cut after its sign", "e_1 = abs (1)\ne_2 = abs (-"},
    {"a line cut after its name", "e_1 = abs (1)\ne_2 ="},
    {"a call cut after its group", "e_1 = abs (1)\ne_2 = len ({1, 2}"},
    {"a zero byte inside a line", std::string("e_1 = abs (1)\ne_2 = mod (e_1") + '\0' + ", 2)\n[e_1] nl\n"},
    {"a zero byte after a name", std::string("e_1 = abs (1)\ne_2") + '\0' + " = abs (1)\n"},
    {"an error mid-journal, lines after it on the same line",
     "e_1 = abs (1)\ne_2 = mod (1 2) e_3 = abs (3)\ne_4 = mod (e_1, 1) e_5 = )\ne_6 = abs (e_4)\n[e_6] nl\n"},
    {"a call without a target after an operator",
     "e_1 = abs (1)\nabs (1) + 2\nabs (1).x\nabs (1)[e_1] nl\nlen ({1}) e_2 = abs (2)\n[e_2] nl\n"},
    {"statements inside branches",
     "e_1 = abs (1)\nif e_1 = 1 then e_2 = len ({1, 2}) e_3 = len ({1, 2}) else e_2 = abs (3) end\n"
     "e_4 = len ({1, 2})\n[e_2] [e_4] nl\n"},
    {"a local made at the root",
     "e_1 = abs (1)\nvar v\ne_2 = mod (e_1, 2)\n[e_2] nl\n"},
    {"the escape character changed and back",
     "e_1 = abs (1)\nescape !\ne_2 = mod (e_1, 3)\n!x! escape `\ne_3 = mod (e_2, 5)\n`y` [e_3] nl\n"},
    {"signs and spaces", "e_1 = abs (- 1)\ne_2 = abs (-/* c */1)\ne_3 = abs (--1)\ne_4 = abs (-1e2)\ne_5 = abs (- 0x10)\n"
     "e_6 = len ({-1, - 2.5, -0x3})\n[e_1] [e_2] [e_3] [e_4] [e_5] [e_6] nl\n"},
};

// These cases carry no count of statements taken, so only agreement is checked. Many stop inside a
// token, a text or a comment, where both ways must meet the end of the text alike.
TEST(KexDirectLines, OddTextsCompileAndRunAsTheGeneralParseMakesThem)
{
    for (const Odd_case& c : odd_cases) {
        const Both_ways general = read_and_run(c.text, false);
        const Both_ways direct = read_and_run(c.text, true);
        EXPECT_EQ(direct.compiled, general.compiled) << c.name;
        EXPECT_EQ(direct.load_messages, general.load_messages) << c.name;
        EXPECT_EQ(direct.run, general.run) << c.name;
    }
}


// Lines of an included file, one that changes its escape character and
// holds an error, read the same both ways.
TEST(KexDirectLines, AnIncludedFileReadsTheSameBothWays)
{
    // The part ends without a newline and with its own escape character still in force, so the
    // including file goes on from both.
    std::ofstream("part.kex", std::ios::binary | std::ios::trunc)
        << "e_2 = mod (e_1, 3)\ne_3 = len ({1, 2})\ne_4 = mod (1 2)\nescape !\ne_5 = abs (5)\n!x!";
    const std::string text = "e_1 = abs (7)\ne_9 = len ({1, 2})\ninclude part.kex\ne_6 = mod (e_2, 2) e_7 = len ({1, 2})\n"
                             "`y` [e_2] [e_3] [e_5] [e_6] [e_7] nl\ne_8 = mod (1 2)\n";
    const Both_ways general = read_and_run(text, false);
    const Both_ways direct = read_and_run(text, true);
    EXPECT_EQ(direct.compiled, general.compiled);
    EXPECT_EQ(direct.load_messages, general.load_messages);
    EXPECT_EQ(direct.run, general.run);
    // They are e_1 and e_9, then e_2 and e_3 of the part, then e_6 and e_7, which shows that the
    // reader takes lines again after the include. The malformed e_4 and e_8 are left to the
    // general parse.
    EXPECT_EQ(direct.direct, 6u); // not the line after the escape character changed
    // The error must name the included file and its own line, not the line of the include.
    EXPECT_NE(direct.load_messages.find("part.kex --- line 3"), std::string::npos) << direct.load_messages;
}


// A long journal of many variables, called names and repeated groups, so
// that the names, calls and groups the reader keeps by their text collide
// and are replaced, and blocks fill up.
TEST(KexDirectLines, ALongJournalCompilesTheSameBothWays)
{
    std::mt19937 random(7);
    std::string text;
    int made = 0;
    // The first two groups are equal in value but not in text, so what is kept by text must hold
    // them apart while the compiled programs still agree.
    const char* groups[] = {"{1, 2}", "{1,2}", "{ \"a\", -1 }", "{{1}, {2}}", "{0.5, 3}", "{}", "{-0x10}", "{\"a\\nb\"}"};
    for (int line = 0; line < 6000; ++line) {
        std::string args;
        const int n = 1 + static_cast<int>(random() % 4);
        for (int k = 0; k < n; ++k) {
            if (k)
                args += random() % 2 ? ", " : ",";
            switch (random() % 5) {
            // The arguments are built before the target, so they name variables that earlier
            // statements have made. While none is made, the literal stands in, which also avoids a
            // remainder by zero.
            case 0: args += made ? "e_" + std::to_string(1 + random() % made) : "1"; break;
            case 1: args += groups[random() % 8]; break;
            case 2: args += std::to_string(static_cast<int>(random() % 2000000) - 1000000); break;
            case 3: args += "\"t" + std::to_string(random() % 50) + "\""; break;
            default: args += made ? "{e_" + std::to_string(1 + random() % made) + ", 2}" : "3.25"; break;
            }
        }
        // 26 letters with none, one or two x's behind them make 78 names. Nothing in the text
        // declares them, and the program is only loaded, so none is called.
        const std::string action = "act_" + std::string(1, static_cast<char>('a' + random() % 26))
                                   + std::string(random() % 3, 'x');
        const bool target = random() % 4 != 0;
        // Three statements in four have a target. Of these, two in three make the next new
        // variable, and the others pick from e_1 to one past the last made.
        if (target)
            text += (random() % 3 ? "e_" + std::to_string(++made) : "e_" + std::to_string(1 + random() % (made + 1)))
                    + " = ";
        text += action + " (" + args + ")";
        // About one statement in seven is followed by another on the same line.
        text += random() % 7 ? "\n" : " ";
    }
    std::ofstream("long.kex", std::ios::binary | std::ios::trunc) << text;
    const Both_ways general = load("long.kex", false);
    const Both_ways direct = load("long.kex", true);
    EXPECT_GT(direct.direct, 5000u);
    // Compared as a truth value, so that a failure does not print two very long dumps.
    EXPECT_TRUE(direct.compiled == general.compiled);
    EXPECT_EQ(direct.load_messages, general.load_messages);
}


// A block left open after an error in one of its statements: the error of
// the block itself (its missing end or catch) is reported too, after a last
// line the reader takes as after one the general parse reads.
TEST(KexDirectLines, ABlockLeftOpenAfterAnErrorInItReportsItsOwnErrorBothWays)
{
    for (const char* opening : {"if e_0 = 1 then\n", "try\n", "switch e_0 case 1 :\n"}) {
        const std::string text = std::string("e_0 = abs (1)\n") + opening + "e_1 = mod (1 2)\ne_2 = abs (1)\n";
        const Both_ways general = read_and_run(text, false);
        const Both_ways direct = read_and_run(text, true);
        EXPECT_EQ(direct.load_messages, general.load_messages) << opening;
        // Checked on the general parse alone, since the messages of the two ways have just been
        // compared. Without it, both ways could lose the block's error together and still agree.
        EXPECT_NE(general.load_messages.find("line 5 : "), std::string::npos) << general.load_messages;
    }
}

} // namespace
