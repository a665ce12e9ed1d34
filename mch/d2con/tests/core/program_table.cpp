#include "program_table.h"

#include "engine_process.h"

#include <gtest/gtest.h>

std::string run_program_table(const char* name, const std::string& program, const std::vector<Program_case>& cases)
{
    std::string text = program;
    for (std::size_t i = 0; i < cases.size(); ++i)
        text += std::string(cases[i].statement) + "\n`[" + std::to_string(i) + "] ` [" + cases[i].expression +
                "] nl\n";
    clear_scratch();
    write_text(std::string(name) + ".kex", text);
    const Engine_result run = run_engine({"-batch", "-start", std::string(name) + ".kex"});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string line = "[" + std::to_string(i) + "] " + cases[i].printed + "\n";
        EXPECT_NE(run.out.find(line), std::string::npos) << cases[i].statement << " should print " << line << run.out;
    }
    return run.out;
}

void expect_replayed_and_loaded(const std::string& prelude, const char* model_file, const std::string& show,
                                const std::string& expected)
{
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
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    EXPECT_NE(made.out.find(expected), std::string::npos) << made.out;
    for (const char* statement : statements)
        EXPECT_NE(read_text("j.kex").find(statement), std::string::npos) << statement;
}
