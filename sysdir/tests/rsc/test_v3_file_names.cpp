// Model names, the file check and its questions, the file selection's
// paths and the external editor.

#include "v3_rsc/v3_file_names.h"

#include "v3_base/v3_dialog.h"
#include "v3_base/v3_language.h"
#include "v3_base/v3_startup_flags.h"
#include "v3_model/v3_scripts.h"

#include "runtime/mes_print.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// A dialog that records what it is asked and gives a fixed answer.
class Asking_dialog : public V3_dialog {
public:
    // The dialog is in force from construction to destruction and puts the former one back.
    // Dialogs that overlap must therefore end in the reverse order of their creation, as block
    // scope ensures.
    explicit Asking_dialog(int answer) : answer_(answer) { previous_ = v3_install_dialog(this, "test"); }
    ~Asking_dialog() override { v3_install_dialog(previous_, "test"); }
    int confirm(const std::string& text) override
    {
        asked.push_back(text);
        return answer_;
    }
    // Both sorts of question land in the same list, so asked.size() counts them together.
    int ask_choice(const std::string& text) override { return confirm(text); }
    std::vector<std::string> asked;

private:
    int answer_;
    V3_dialog* previous_ = nullptr;
};

class Scratch {
public:
    // The process number keeps test programs running at the same time apart. A directory left by
    // an earlier process with the same number is removed first, so the tests start with no files
    // in it.
    Scratch()
        : path_(std::filesystem::path(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") /
                ("v3names-" + std::to_string(getpid())))
    {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~Scratch() { std::filesystem::remove_all(path_); }
    // Without content only the path is made and no file is created, which is how the tests name a
    // file that must be missing.
    std::string file(const std::string& name, const char* content = nullptr) const
    {
        const std::string p = (path_ / name).string();
        if (content)
            std::ofstream(p) << content;
        return p;
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A file that cannot be opened reads as an empty string, so a comparison with expected text fails
// instead of throwing.
std::string contents(const std::string& path)
{
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Only the part after the last slash or backslash is held to 10 characters. The cut is written
// back although the name is refused: "abcdefghijk" gives 0 and leaves "abcdefghij". The path limit
// refuses without cutting: 249 characters with "/a" and ".top" make 255 and pass, 250 make 256 and
// do not.
TEST(Model_names, long_names_are_cut_and_refused)
{
    const struct {
        std::string name;
        unsigned char result;
        std::string after;
    } cases[] = {
        {"abcdefghij", 255, "abcdefghij"},
        {"abcdefghijk", 0, "abcdefghij"},
        {"dir/sub/abcdefghijk", 0, "dir/sub/abcdefghij"},
        {"a\\b\\abcdefghijklmn", 0, "a\\b\\abcdefghij"},
        // With ".top" the path must stay below 256 characters.
        {std::string(250, 'd') + "/a", 0, std::string(250, 'd') + "/a"},
        {std::string(249, 'd') + "/a", 255, std::string(249, 'd') + "/a"},
    };
    for (const auto& c : cases) {
        Asking_dialog dialog(-1);
        std::string name = c.name;
        EXPECT_EQ(dialog_check_model_name(&name), c.result) << c.name;
        EXPECT_EQ(name, c.after);
        EXPECT_EQ(dialog.asked.size(), c.result ? 0u : 1u) << c.name;
    }
    Asking_dialog dialog(-1);
    std::string name = "abcdefghijk";
    dialog_check_model_name(&name);
    ASSERT_EQ(dialog.asked.size(), 1u);
    // The question shows the name as the user gave it, with all 11 characters, and the limit of
    // 10.
    EXPECT_NE(dialog.asked[0].find("abcdefghijk"), std::string::npos);
    EXPECT_NE(dialog.asked[0].find(" 10 "), std::string::npos);
}

// Of the three answers only 1 lets the write go on, and it turns the mode into 3. With -1 or 2 the
// file is refused and the mode becomes 0, so a caller has to look at the mode again after the
// check.
TEST(File_check, an_existing_file_is_overwritten_only_when_the_user_says_so)
{
    Scratch scratch;
    const std::string existing = scratch.file("old.top", "model");
    const struct {
        int answer;
        bool usable;
        int mode_after;
    } cases[] = {{-1, false, 0}, {2, false, 0}, {1, true, 3}};
    for (const auto& c : cases) {
        Asking_dialog dialog(c.answer);
        int mode = v3_mode_write;
        EXPECT_EQ(rsc_basic_check_file(existing, &mode), c.usable) << c.answer;
        EXPECT_EQ(mode, c.mode_after) << c.answer;
        ASSERT_EQ(dialog.asked.size(), 1u);
        EXPECT_EQ(dialog.asked[0], v3_confirm_text(existing, v3_error_text(24)));
    }
    // The check only decides; even after a yes the old content is still there, and replacing it is
    // left to the caller.
    EXPECT_EQ(contents(existing), "model");
}

// Every case runs with a refusing and an agreeing dialog, which shows that these questions only
// inform and cannot turn a refusal round. The "/below" paths have a plain file where a directory
// is needed, so they can be neither created nor read.
TEST(File_check, a_file_that_cannot_be_used_is_refused_whatever_the_answer)
{
    Scratch scratch;
    const std::string plain = scratch.file("plain", "x");
    const struct {
        std::string path;
        int mode;
        bool usable;
        std::size_t questions;
    } cases[] = {
        {scratch.file("new.top"), v3_mode_write, true, 0},
        {plain, v3_mode_read, true, 0},
        {plain, v3_mode_append, true, 0},
        {scratch.file("missing.top"), v3_mode_read, false, 1},
        {plain + "/below", v3_mode_write, false, 1},
        {plain + "/below", v3_mode_read, false, 1},
    };
    for (int answer : {-1, 1}) {
        for (const auto& c : cases) {
            Asking_dialog dialog(answer);
            int mode = c.mode;
            EXPECT_EQ(rsc_basic_check_file(c.path, &mode), c.usable) << c.path << " " << answer;
            EXPECT_EQ(dialog.asked.size(), c.questions) << c.path;
        }
    }
    // A new file is found usable without being left behind on the disk.
    EXPECT_FALSE(std::filesystem::exists(scratch.path() / "new.top"));
}

// The extension is added to the caller's string in place, so "part" comes back as "part.top" and
// the caller goes on with the completed name.
TEST(File_check, model_files_get_their_extension)
{
    Scratch scratch;
    scratch.file("part.top", "model");
    Asking_dialog dialog(-1);
    std::string name = (scratch.path() / "part").string();
    int mode = v3_mode_read;
    EXPECT_EQ(dialog_check_model_file(&name, &mode, false, false), 255);
    EXPECT_EQ(name, (scratch.path() / "part.top").string());
    std::string fresh = (scratch.path() / "fresh").string();
    mode = v3_mode_write;
    EXPECT_EQ(dialog_check_model_file(&fresh, &mode, true, true), 255);
    EXPECT_EQ(dialog.asked.size(), 0u);
    // An existing model where a new one is wanted is not taken in batch.
    name = (scratch.path() / "part").string();
    EXPECT_EQ(dialog_check_model_file(&name, &mode, false, false), 0);
    std::string empty;
    EXPECT_EQ(dialog_check_model_file(&empty, &mode, true, false), 0);
}

TEST(File_form, runs_only_with_an_interactive_dialog)
{
    // The flags are shared by the whole process, hence the reference and the saved copy. Each step
    // starts again from the copy, so that one flag alone is seen to switch the form off. The flag
    // for a running kex lies outside the structure and has to be reset by itself.
    V3_startup_flags& flags = v3_flags();
    const V3_startup_flags saved = flags;
    EXPECT_TRUE(rsc_basic_file_form_available());
    flags.batch = true;
    EXPECT_FALSE(rsc_basic_file_form_available());
    flags = saved;
    flags.no_dialog_loop = true;
    EXPECT_FALSE(rsc_basic_file_form_available());
    flags = saved;
    v3_kex_running_flag = true;
    EXPECT_FALSE(rsc_basic_file_form_available());
    v3_kex_running_flag = false;
    flags = saved;
}

TEST(File_paths, extensions_and_shortened_directories)
{
    const struct {
        const char* pattern;
        const char* extension;
    } extensions[] = {{"*.top", ".top"}, {"*.kex", ".kex"}, {"a*.tst", ".tst"}, {"*.toolong", ""},
                      {"*", ""},         {"*top", ""},      {"x*.y*.dxf", ".dxf"}};
    // The last dot counts, and it belongs to the extension: "x*.y*.dxf" gives ".dxf".
    for (const auto& e : extensions)
        EXPECT_EQ(rsc_basic_extension(e.pattern), e.extension) << e.pattern;

    const std::string seventy = "/" + std::string(69, 'd');
    // Of 70 characters the last 55 are kept behind five dots, which makes 60. A directory of
    // exactly 60 characters is left as it is.
    EXPECT_EQ(rsc_basic_short_directory(seventy), "....." + seventy.substr(15));
    EXPECT_EQ(rsc_basic_short_directory(seventy).size(), 60u);
    EXPECT_EQ(rsc_basic_short_directory(seventy.substr(0, 60)), seventy.substr(0, 60));

    // This directory has 62 characters, 67 with "*.top". It is cut behind a slash: the head takes
    // 41 characters and the other 26 follow the dots. The run of z has no slash to cut at, so
    // there the head ends inside the name with 9 characters and 58 remain. Head and rest together
    // always give the full path, which rsc_basic_line_directory needs to undo the cut.
    const std::string deep = "home/user/" + std::string(30, 'p') + "/" + std::string(20, 'q') + "/";
    const struct {
        std::string directory;
        const char* pattern;
        std::string line;
        std::string head;
    } lines[] = {
        {"./", "*.top", "*.top", ""},
        {".", "*.top", "*.top", ""},
        {"./models/", "*.top", "models/*.top", ""},
        {"/usr/models/", "*.kex", "/usr/models/*.kex", ""},
        {deep, "*.top", "....." + std::string(20, 'q') + "/*.top", "home/user/" + std::string(30, 'p') + "/"},
        {"/" + std::string(60, 'z') + "/", "*.top", "....." + std::string(52, 'z') + "/*.top",
         "/" + std::string(8, 'z')},
    };
    for (const auto& l : lines) {
        // Starts with old text, so a head left over from an earlier line would be noticed.
        std::string head = "old";
        EXPECT_EQ(rsc_basic_pattern_line(l.directory, l.pattern, &head), l.line) << l.directory;
        EXPECT_EQ(head, l.head) << l.directory;
    }
}

// Joining works on the text alone: ".." and "./" are appended and not resolved, and the result
// ends in a slash when an entry is given. A leading slash does not restart the path below a
// directory, so "models/" and "/usr" give "models/usr/". From "  d  part.top" the first four
// characters are dropped, and one blank stays in front of the name.
TEST(File_paths, entries_join_the_directory)
{
    const struct {
        std::string directory;
        std::string text;
        std::string joined;
    } cases[] = {
        {"", "models", "models/"},
        {"models/", "sub", "models/sub/"},
        {"models/", "..", "models/../"},
        {"", ".", "./"},
        {"", "/usr/lib", "/usr/lib/"},
        {"models/", "/usr", "models/usr/"},
        {"models/", "./x", "models/./x/"},
        {"", "~user", "~/user/"},
        {"", "  d  part.top", " part.top/"},
        {"", "", "."},
    };
    for (const auto& c : cases) {
        std::string directory = c.directory;
        EXPECT_TRUE(rsc_basic_join(&directory, c.text)) << c.text;
        EXPECT_EQ(directory, c.joined) << c.text;
    }
    Asking_dialog dialog(-1);
    // The 201 characters here and the 60 of the entry make 261, which is too long. The user is
    // told once and the directory stays as it was, not half joined.
    std::string directory = std::string(200, 'd') + "/";
    EXPECT_FALSE(rsc_basic_join(&directory, std::string(60, 'e')));
    EXPECT_EQ(directory, std::string(200, 'd') + "/");
    EXPECT_EQ(dialog.asked.size(), 1u);
}

// What follows the last slash is a pattern if it holds a star; otherwise it is a further directory
// and the default pattern is used, so "models/sub" gives "models/sub/" and "*.kex". A line with a
// pattern alone gives "." as its directory. When the five dots lead the line, they are replaced by
// the head.
TEST(File_paths, the_pattern_line_names_a_directory_and_a_pattern)
{
    const std::string head = "home/user/" + std::string(30, 'p') + "/";
    const struct {
        std::string line;
        bool entered;
        std::string directory;
        std::string pattern;
    } cases[] = {
        {"models/*.top", true, "models/", "*.top"},
        {"models/sub", true, "models/sub/", "*.kex"},
        {"/usr/share/*.t*", true, "/usr/share/", "*.t*"},
        {"*.tst", true, ".", "*.tst"},
        // A shortened line as the form shows it gets its head back.
        {"....." + std::string(20, 'q') + "/*.top", true, head + std::string(20, 'q') + "/", "*.top"},
        {"", false, "unchanged", "unchanged"},
    };
    for (const auto& c : cases) {
        // The start values show that a line which is not entered leaves both results alone.
        std::string directory = "unchanged", pattern = "unchanged";
        EXPECT_EQ(rsc_basic_line_directory(c.line, head, "./", "*.kex", &directory, &pattern), c.entered) << c.line;
        EXPECT_EQ(directory, c.directory) << c.line;
        EXPECT_EQ(pattern, c.pattern) << c.line;
    }
    // A head and rest too long together give the directory string instead.
    std::string directory, pattern;
    EXPECT_TRUE(rsc_basic_line_directory("....." + std::string(200, 'r'), std::string(60, 'h'), "kept/", "*.top",
                                         &directory, &pattern));
    EXPECT_EQ(directory, "kept/");
}

TEST(File_paths, accepting_gives_the_path_and_the_mode)
{
    Scratch scratch;
    const std::string dir = scratch.path().string() + "/";
    // The only file present, so that reading, overwriting and appending have something to work on.
    // In the table, "prog.kex" cannot be read because it does not exist.
    scratch.file("journal.tst", "x");
    const struct {
        std::string field;
        const char* extension;
        int selected, mode_in;
        bool usable;
        std::string path;
        int mode_out;
    } cases[] = {
        {"part", ".top", 11, v3_mode_write, true, dir + "part.top", v3_mode_write},
        {"journal.tst", ".kex", 11, v3_mode_read, true, dir + "journal.tst", v3_mode_read},
        {"prog", ".kex", 9, v3_mode_read, false, dir + "prog.kex", v3_mode_read},
        {"/abs/new.top", ".top", 11, v3_mode_write, false, "/abs/new.top", v3_mode_write},
        {"journal", ".tst", 10, v3_mode_write, true, dir + "journal.tst", v3_mode_overwrite},
        {"journal", ".tst", 9, v3_mode_write, true, dir + "journal.tst", v3_mode_append},
    };
    // The extension is added only to a field without one: "part" becomes "part.top", while
    // "journal.tst" keeps its own despite ".kex". When writing, selection 10 gives overwrite and 9
    // gives append, while 11 leaves the mode. The dialog refuses whatever it is asked, so no
    // usable case depends on a yes. Path and directory are filled in for refused files too, the
    // directory without its last slash.
    for (const auto& c : cases) {
        Asking_dialog dialog(-1);
        Rsc_file_accept form;
        form.directory = dir;
        form.field = c.field;
        form.extension = c.extension;
        form.selected_mode = c.selected;
        std::string directory, path;
        int mode = c.mode_in;
        EXPECT_EQ(rsc_basic_accept(form, &directory, &path, &mode), c.usable) << c.field;
        EXPECT_EQ(path, c.path) << c.field;
        EXPECT_EQ(mode, c.mode_out) << c.field;
        EXPECT_EQ(directory, scratch.path().string());
    }
    // A name longer than the field allows goes back to the form.
    Asking_dialog dialog(-1);
    Rsc_file_accept form;
    form.directory = "./";
    // Twelve characters, two over the limit of 10 that the message names.
    form.field = "abcdefghijkl";
    form.extension = ".top";
    std::string directory = "x", path;
    int mode = v3_mode_write;
    EXPECT_FALSE(rsc_basic_accept(form, &directory, &path, &mode));
    EXPECT_EQ(directory, "");
    ASSERT_EQ(dialog.asked.size(), 1u);
    EXPECT_NE(dialog.asked[0].find(" 10 "), std::string::npos);
    // The field showing a cut proposal stands for the whole proposal, of
    // which the base name is taken.
    form.directory = dir;
    form.full_name = "some/long/dir/part.top";
    // The first 14 characters are "some/long/dir/", which on their own hold no file name. Since
    // they match the start of full_name, "part.top" is taken from there and joined to the form's
    // directory, not to the one in the proposal.
    form.field = form.full_name.substr(0, 14);
    EXPECT_TRUE(rsc_basic_accept(form, &directory, &path, &mode));
    EXPECT_EQ(path, dir + "part.top");
}

// The right and lower edges are worked out from position and size: 227 + 500 is 727 and 65 + 300
// is 365. Coordinates must come as a pair, so $lux or $rbx alone makes the template invalid. A
// template without $1 gets the file as a last argument. The template is split into words before
// the name goes in, so blanks and shell signs in the name stay within one argument.
TEST(Editor, templates_expand_into_an_argument_vector)
{
    V3_editor_settings settings;
    settings.left = 227;
    settings.top = 65;
    settings.width = 500;
    settings.height = 300;
    const std::string file = "/tmp/a b;$(rm x).txt";
    const struct {
        const char* templ;
        bool valid;
        std::vector<std::string> arguments;
    } cases[] = {
        {"xed -geometry +$lux+$luy $1", true, {"xed", "-geometry", "+227+65", file}},
        {"xed $lux $luy $rbx $rby $1", true, {"xed", "227", "65", "727", "365", file}},
        {"vi", true, {"vi", file}},
        {"xed --file=$1 --wait", true, {"xed", "--file=" + file, "--wait"}},
        {"xed $rbx $1", false, {}},
        {"xed $lux $1", false, {}},
        {"xed $2", false, {}},
        {"xed $", false, {}},
        {"", false, {}},
    };
    for (const auto& c : cases) {
        // The stale entry must be gone even after a failure, so that a caller cannot run an old
        // command by mistake.
        std::vector<std::string> arguments{"stale"};
        EXPECT_EQ(dialog_expand_editor_command(c.templ, file, settings, &arguments), c.valid) << c.templ;
        EXPECT_EQ(arguments, c.arguments) << c.templ;
    }
}

TEST(Editor, runs_without_a_shell_and_waits_a_bounded_time)
{
    Scratch scratch;
    const std::string script = scratch.file("edit.sh", "#!/bin/sh\necho edited >> \"$1\"\n");
    // A file written through a stream has no execute permission, and without it the script could
    // not be started as a program.
    chmod(script.c_str(), 0755);
    // Run through a shell, this name would create a file called pwned, either in the scratch
    // directory or in the current one; both places are looked at below.
    const std::string target = scratch.file("a b;$(touch pwned).txt", "text\n");
    // A reference to the settings that dialog_edit_file reads, so the changes below act on it at
    // once and must be undone at the end. Its second argument picks the command: 0 takes first, 1
    // takes second.
    V3_editor_settings& settings = v3_editor_settings();
    const V3_editor_settings saved = settings;
    settings.first = script + " $1";
    settings.wait_milliseconds = 200;
    EXPECT_EQ(dialog_edit_file(target, 0), 255);
    EXPECT_EQ(contents(target), "text\nedited\n");
    EXPECT_FALSE(std::filesystem::exists(scratch.path() / "pwned"));
    EXPECT_FALSE(std::filesystem::exists("pwned"));

    // An editor that takes the file away: the wait for it ends.
    const std::string gone = scratch.file("gone.txt", "x");
    Mes_print_capture capture;
    const auto start = std::chrono::steady_clock::now();
    // Here rm plays the editor and deletes the file it was given. The call has to give up with 0
    // and a message; the 10 seconds are a generous upper bound for slow machines, far above the
    // 200 milliseconds set.
    EXPECT_EQ(dialog_run_editor({"rm", gone}, gone, settings), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_NE(capture.text().find("no longer waiting for the editor"), std::string::npos);

    // No editor, a bad template, a program that cannot be run, a file that
    // cannot be opened.
    Asking_dialog dialog(-1);
    settings.first.clear();
    EXPECT_EQ(dialog_edit_file(target, 0), 0);
    settings.second = "xed $rbx";
    EXPECT_EQ(dialog_edit_file(target, 1), 0);
    // One question each for the missing command and for the bad template.
    EXPECT_EQ(dialog.asked.size(), 2u);
    settings.second = scratch.file("no-such-editor") + " $1";
    EXPECT_EQ(dialog_edit_file(target, 1), 0);
    // Takes out the messages gathered so far, so that the search below concerns the missing file
    // alone.
    capture.take();
    EXPECT_EQ(dialog_edit_file(scratch.file("missing.txt"), 1), 0);
    EXPECT_NE(capture.text().find(" could not be opened for editing \n"), std::string::npos);
    settings = saved;
}

} // namespace
