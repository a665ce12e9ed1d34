// Files that programs write: a replacing file ("file ... output",
// bin_open(..., "output")) reaches its target only when it is closed and
// the program did not abort; appending files are written in place.

#include "kex/kex.h"
#include "runtime/mes_print.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// A fresh folder for one case, removed afterwards.
class Scratch {
public:
    Scratch()
    {
        std::string pattern = (fs::temp_directory_path() / "kex_output_XXXXXX").string();
        dir_ = mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
    }
    ~Scratch()
    {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    const fs::path& dir() const { return dir_; }

private:
    fs::path dir_;
};

std::string read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The program with every "T" replaced by the target's path.
std::string with_target(std::string program, const std::string& target)
{
    for (std::size_t at = 0; (at = program.find("\"T\"", at)) != std::string::npos; at += target.size() + 2)
        program.replace(at, 3, "\"" + target + "\"");
    return program;
}

struct Outcome {
    std::string out;
    int status = 0;
};

Outcome run(const std::string& program)
{
    Mes_print_capture captured;
    Outcome r;
    r.status = kex_run_program_text(program.c_str());
    r.out = captured.take();
    return r;
}

const char* const abort_run = "error_response(\"stop\")\nbad = 1 + \"a\"\n`not reached` nl\n";

struct Case {
    const char* name;
    std::string program;  // writes on "T", which holds "old\n" before
    std::string content;  // of "T" afterwards
    std::string printed;  // part of the output
};

TEST(KexOutputFiles, ReplacingFilesChangeOnlyWhenClosedAfterAGoodRun)
{
    const Case cases[] = {
        {"redirection closed by the next one",
         "file \"T\" output\n`new` nl\nx = file_read(\"T\")\nfile <screen>\n`before:` [x]\n", "new\n", "before:old"},
        {"redirection left open to the end", "file \"T\" output\n`new` nl\n", "new\n", ""},
        {"redirection overwrite, then append", "file \"T\" overwrite\n`a` nl\nfile <screen>\nfile \"T\"\n`b` nl\n",
         "a\nb\n", ""},
        {"redirection of an aborted run", std::string("file \"T\" output\n`new` nl\n") + abort_run, "old\n", ""},
        {"error output of an aborted run, kept to tell why",
         std::string("file \"T\" error_output\n") + abort_run,
         "*** _memory_ --- line 3 : operands to '+' are not compatible:  integer and string  \n", ""},
        {"appending redirection of an aborted run", std::string("file \"T\" output append\n`more` nl\n") + abort_run,
         "old\nmore\n", ""},
        {"binary file, old content until closed",
         "h = bin_open(\"T\", \"output\")\nbin_write(h, \"new\")\n`before:` [file_read(\"T\")]\nbin_close(h)\n", "new",
         "before:old"},
        {"binary file left open by the program", "h = bin_open(\"T\", \"output\")\nbin_write(h, \"new\")\n", "new", ""},
        {"binary file of an aborted run", std::string("h = bin_open(\"T\", \"output\")\nbin_write(h, \"new\")\n") + abort_run,
         "old\n", ""},
        {"appending binary file of an aborted run",
         std::string("h = bin_open(\"T\", \"append\")\nbin_write(h, \"more\")\n") + abort_run, "old\nmore", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scratch scratch;
        ASSERT_FALSE(scratch.dir().empty());
        const fs::path target = scratch.dir() / "t.txt";
        std::ofstream(target) << "old\n";
        const auto mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
        fs::permissions(target, mode);
        Outcome r = run(with_target(c.program, target.string()));
        EXPECT_EQ(read(target), c.content);
        // A replaced file keeps the permission bits of the old one.
        EXPECT_EQ(fs::status(target).permissions() & fs::perms::mask, mode);
        EXPECT_NE(r.out.find(c.printed), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("not reached"), std::string::npos) << r.out;
        // No temporary file stays beside the target.
        EXPECT_EQ(std::distance(fs::directory_iterator(scratch.dir()), fs::directory_iterator()), 1);
    }
}

TEST(KexOutputFiles, AFailedReplacementIsReportedAndLeavesTheTarget)
{
    // A directory in the target's place: the rename over it fails (even for root).
    const Case cases[] = {
        {"redirection", "file \"T\" output\n`new` nl\nfile <screen>\n`after` nl\n", "",
         "cannot write on specified file"},
        {"redirection at the end of the run", "file \"T\" output\n`new` nl\n", "", "cannot write on specified file"},
        {"binary file", "h = bin_open(\"T\", \"output\")\nbin_write(h, \"new\")\nbin_close(h)\n`after` nl\n", "",
         "unable to close file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scratch scratch;
        const fs::path target = scratch.dir() / "d";
        fs::create_directory(target);
        std::ofstream(target / "inside") << "kept";
        Outcome r = run(with_target(c.program, target.string()));
        EXPECT_NE(r.out.find(c.printed), std::string::npos) << r.out;
        EXPECT_NE(r.status, 0);
        EXPECT_TRUE(fs::is_directory(target));
        EXPECT_EQ(read(target / "inside"), "kept");
        EXPECT_EQ(std::distance(fs::directory_iterator(scratch.dir()), fs::directory_iterator()), 1);
    }
}

// A FIFO or a device as the target is written in place and stays what it
// is: the redirection, the binary file and the copy all reach the reader of
// the FIFO, and fail on a full device without replacing its node.
TEST(KexOutputFiles, SpecialTargetsAreWrittenInPlace)
{
    Scratch scratch;
    const fs::path source = scratch.dir() / "s.txt";
    std::ofstream(source) << "copy";
    const std::string program = "file \"T\" output\n`new` nl\nfile <screen>\n"
                                "h = bin_open(\"T\", \"output\")\nbin_write(h, \"bin\")\nbin_close(h)\n"
                                "`copied:` [fcopy(\"" + source.string() + "\", \"T\")] nl\n";
    const fs::path fifo = scratch.dir() / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    Outcome r = run(with_target(program, fifo.string()));
    char got[64] = {};
    const ssize_t n = ::read(reader, got, sizeof got);
    close(reader);
    EXPECT_EQ(std::string(got, n > 0 ? static_cast<std::size_t>(n) : 0), "new\nbincopy");
    EXPECT_NE(r.out.find("copied:0"), std::string::npos) << r.out;
    EXPECT_TRUE(fs::is_fifo(fifo));

    const fs::path full = scratch.dir() / "full";
    if (mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0)
        GTEST_SKIP() << "no device nodes can be made here";
    r = run(with_target(program, full.string()));
    EXPECT_NE(r.out.find("cannot write on specified file"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("unable to close file"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("copied:5"), std::string::npos) << r.out;
    EXPECT_TRUE(fs::is_character_file(full));
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.dir()), fs::directory_iterator()), 3);
}

// A program file that is a FIFO without a writer is refused at once.
TEST(KexOutputFiles, AProgramFileThatIsAFifoIsRefused)
{
    Scratch scratch;
    const fs::path fifo = scratch.dir() / "p.kex";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const pid_t child = fork();
    if (child == 0) {
        alarm(20);
        Mes_print_capture quiet;
        char* argv[] = {const_cast<char*>(fifo.c_str()), nullptr};
        _exit(kex_kex(fifo.c_str(), 1, argv) < 0 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the run did not end by itself";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace
