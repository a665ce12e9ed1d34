/*
 * Turns rows of KEX statements into one batch program, runs the engine on it in a process of its
 * own and compares the printed text with the rows. Each row gets a numbered output line, and the
 * message checks use those numbers to cut the same output into stretches, so that a message is
 * charged to the statement that caused it. The later functions pass a model or a journal from one
 * engine run to the next; the runs share nothing but files in the scratch directory, so their
 * order matters.
 */
#include "program_table.h"

#include "engine_process.h"

#include <gtest/gtest.h>

std::string run_program_table(const char* name, const std::string& program, const std::vector<Program_case>& cases)
{
    std::string text = program;
    // A case 0 with statement r = 2 and expression r adds the line r = 2 and a line that prints
    // "[0] " and the value, so "[0] 2" is sought below.
    for (std::size_t i = 0; i < cases.size(); ++i)
        text += std::string(cases[i].statement) + "\n`[" + std::to_string(i) + "] ` [" + cases[i].expression +
                "] nl\n";
    clear_scratch();
    write_text(std::string(name) + ".kex", text);
    const Engine_result run = run_engine({"-batch", "-start", std::string(name) + ".kex"});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string line = "[" + std::to_string(i) + "] " + cases[i].printed + "\n";
        // The line end belongs to the sought text, so an expected 1 does not match a printed 10.
        EXPECT_NE(run.out.find(line), std::string::npos) << cases[i].statement << " should print " << line << run.out;
    }
    return run.out;
}

void expect_message_count(const std::string& out, const char* text, std::size_t times)
{
    std::size_t n = 0;
    for (std::size_t at = out.find(text); at != std::string::npos; at = out.find(text, at + 1))
        ++n;
    EXPECT_EQ(n, times) << text << "\n" << out;
}

void expect_case_messages(const std::string& out, const std::vector<const char*>& messages)
{
    // Output before this line belongs to no case. If the line is missing, from is npos and the
    // first case's search fails at once.
    std::size_t from = out.find("Processing KEX file");
    for (std::size_t i = 0; i < messages.size(); ++i) {
        const std::size_t at = out.find("[" + std::to_string(i) + "] ", from);
        ASSERT_NE(at, std::string::npos) << i;
        const std::string between = out.substr(from, at - from);
        // A stretch begins with the rest of the line before it, so its first line end is no
        // message. A second one means that a whole line was reported, which "" forbids.
        if (*messages[i] != '\0')
            EXPECT_NE(between.find(messages[i]), std::string::npos) << i << ": " << messages[i] << "\n" << between;
        else
            EXPECT_EQ(between.find("\n", between.find('\n') + 1), std::string::npos) << i << " reported\n" << between;
        // Left on the line end, not behind it, so that the next stretch again opens with exactly
        // one line end that is not a message's.
        from = out.find('\n', at);
    }
}

std::string run_message_cases(const char* name, const std::string& program, const char* expression,
                              const std::vector<Message_case>& cases)
{
    std::vector<Program_case> table;
    std::vector<const char*> messages;
    for (const Message_case& c : cases) {
        table.push_back({c.statement, expression, c.printed});
        messages.push_back(c.message);
    }
    const std::string out = run_program_table(name, program, table);
    expect_case_messages(out, messages);
    return out;
}

void expect_refusals(const std::string& program, const char* expression, const char* printed,
                     const std::vector<Program_refusal>& refusals)
{
    for (const Program_refusal& refusal : refusals) {
        const std::string out = run_program_table("refused", program, {{refusal.statement, expression, printed}});
        std::size_t at = 0;
        for (const char* message : refusal.messages) {
            // Searching on from the last hit checks the order. After a miss, at is npos, so the
            // messages that follow fail as well.
            at = out.find(message, at);
            EXPECT_NE(at, std::string::npos) << refusal.statement << " should report " << message << "\n" << out;
        }
    }
}

namespace {

// Leaves the scratch directory as it is, because the load run needs the model file of the make
// run; clearing is left to the caller.
std::string run_and_expect(const char* name, const std::string& program, const std::vector<std::string>& lines)
{
    write_text(std::string(name) + ".kex", program);
    const Engine_result run = run_engine({"-batch", "-start", std::string(name) + ".kex"});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    for (const std::string& line : lines)
        EXPECT_NE(run.out.find(line + "\n"), std::string::npos) << name << " should print " << line << "\n" << run.out;
    return run.out;
}

}  // namespace

std::pair<std::string, std::string> run_saved_and_loaded(const std::string& make, const std::vector<std::string>& made,
                                                         const std::string& load,
                                                         const std::vector<std::string>& loaded)
{
    clear_scratch();
    std::string made_out = run_and_expect("make", make, made);
    return {std::move(made_out), run_and_expect("load", load, loaded)};
}

void expect_replayed_and_loaded(const std::string& prelude, const char* model_file, const std::string& show,
                                const std::string& expected)
{
    // Nothing is cleared first: j.kex and the model file must already lie there from earlier runs.
    write_text("replay.kex", prelude + "kex(\"j.kex\")\nm = model()\n" + show);
    const Engine_result replayed = run_engine({"-batch", "-start", "replay.kex"});
    EXPECT_NE(replayed.out.find(expected), std::string::npos) << replayed.out << replayed.err;
    write_text("load.kex", prelude + "model_load(\"" + std::string(model_file) + "\", false)\nm = model()\n" + show);
    const Engine_result loaded = run_engine({"-batch", "-start", "load.kex"});
    EXPECT_NE(loaded.out.find(expected), std::string::npos) << loaded.out << loaded.err;
}

void expect_journalled_run(const std::string& expected, std::initializer_list<const char*> statements)
{
    const Engine_result made = run_engine({"-batch", "-protocol", "j.kex", "-start", "make.kex"});
    // Stops here on a failed run, since the journal of a broken run would only add misleading
    // failures.
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    EXPECT_NE(made.out.find(expected), std::string::npos) << made.out;
    for (const char* statement : statements)
        EXPECT_NE(read_text("j.kex").find(statement), std::string::npos) << statement;
}
