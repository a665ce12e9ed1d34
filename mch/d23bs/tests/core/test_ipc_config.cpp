// "ipc.config": its lines, and which file is read: the home directory's or
// the installation's, never the working folder's, never one that others
// may write.

#include "d23bs_core/s_ipc_config.h"

#include "runtime/fut.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Gives the reader a file holding exactly this text and returns what it parsed. The mode is set
// outright because the reader refuses a file that group or others may write, which a loose umask
// could otherwise produce.
D23bs_ipc_settings read_text(const std::string& text)
{
    // The unnamed stream is destroyed at the semicolon, so the text is on disk before the file is
    // read.
    std::ofstream("lines.config") << text;
    ::chmod("lines.config", 0644);
    D23bs_ipc_settings settings;
    EXPECT_EQ(d23bs_read_ipc_config("lines.config", settings), d23bs_ipc_config_read);
    return settings;
}

// HOME must be set, since a std::string cannot be built from a null pointer.
std::string home() { return std::getenv("HOME"); }

// Writes a one-line file whose "pat5" entry comes back as partner.path, so that path tells which
// file was read. An existing file is overwritten and takes the new mode.
void write_config(const fs::path& path, const std::string& partner, mode_t mode)
{
    if (path.has_parent_path())
        fs::create_directories(path.parent_path());
    std::ofstream(path) << "pat5 " << partner << "\n";
    ::chmod(path.c_str(), mode);
}

}  // namespace

TEST(IpcConfig, LinesGiveTheirSettingsAfterCommentsAreCut)
{
    struct Case {
        const char* text;
        int32_t timeout;
    };
    const Case timeouts[] = {
        {"timo 20 # twenty seconds\n", 20},
        {"TIMO\t20\n", 20},
        {"#timo 20\n", 0},
        {"timo 20 // twenty\n", 20},
        {"timo 5\ntimo 7\n", 7},
        {"timo \\\\ 9\n", 9},
        {"timo 3\\#4\n", 3},
        {"timo abc\n", 0},
        {"t\n", 0},
    };
    for (const Case& c : timeouts)
        EXPECT_EQ(read_text(c.text).timeout, c.timeout) << c.text;

    // The argument list of "arg8" stops before the lone "x", so "four" is dropped too, and the
    // blanks ending "arg5" add no empty argument.
    const D23bs_ipc_settings s = read_text("pat5 ~/bin/partner\n"
                                           "arg5 partner --mode fast   \n"
                                           "arg8 one two x four\n"
                                           "// a line of comment\n"
                                           "pat9 /opt//server\n"
                                           "pat2 ~/rel\n"
                                           "prtn 4\n"
                                           "zzzz ignored\n");
    EXPECT_EQ(s.partner.path, home() + "/bin/partner");
    EXPECT_EQ(s.partner.arguments, (std::vector<std::string>{"partner", "--mode", "fast"}));
    EXPECT_EQ(s.ingres.arguments, (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(s.oracle.path, "/opt//server") << "a \"//\" after the first '/' is no comment";
    EXPECT_EQ(s.program2.path, "~/rel") << "only the paths of 5, 8 and 9 are expanded";
    EXPECT_EQ(s.printer, 4);
    EXPECT_EQ(s.source, "lines.config");
}

TEST(IpcConfig, TheHomeDirectoryComesBeforeTheInstallationAndTheWorkingFolderIsNeverRead)
{
    const fs::path install = fs::current_path() / "inst";
    // The installation directory outlives the test, so it is kept as a copy and put back at the
    // end.
    const std::string previous_install = fut_get_install_dir();
    fut_set_install_dir(install.c_str());
    // Were the two folders the same, the file written next would count as the home directory's and
    // the test would prove nothing.
    ASSERT_NE(fs::current_path(), fs::path(home()));

    write_config("ipc.config", "/from/the/working/folder", 0644);
    d23bs_load_ipc_settings();
    EXPECT_TRUE(d23bs_ipc_settings().partner.path.empty());
    EXPECT_TRUE(d23bs_ipc_settings().source.empty());

    write_config(install / "d23bs/ipc.config", "/from/the/installation", 0644);
    d23bs_load_ipc_settings();
    EXPECT_EQ(d23bs_ipc_settings().partner.path, "/from/the/installation");

    // Files are added from the lowest rank to the highest and the earlier ones stay, so each load
    // shows the newcomer winning over them.
    write_config(fs::path(home()) / "user_data/ipc.config", "/from/user_data", 0600);
    d23bs_load_ipc_settings();
    EXPECT_EQ(d23bs_ipc_settings().partner.path, "/from/user_data");

    write_config(fs::path(home()) / "ipc.config", "/from/home", 0644);
    d23bs_load_ipc_settings();
    EXPECT_EQ(d23bs_ipc_settings().partner.path, "/from/home");
    EXPECT_EQ(d23bs_ipc_settings().source, home() + "/ipc.config");
    fut_set_install_dir(previous_install.c_str());
}

TEST(IpcConfig, AFileOthersMayWriteIsRefusedAndTheNextIsRead)
{
    const fs::path install = fs::current_path() / "inst";
    const std::string previous_install = fut_get_install_dir();
    fut_set_install_dir(install.c_str());
    write_config(install / "d23bs/ipc.config", "/from/the/installation", 0644);
    const fs::path own = fs::path(home()) / "ipc.config";
    // Each mode grants write to group, others or both; one such bit is enough, as 0620 and 0646
    // show.
    for (mode_t mode : {0664, 0646, 0666, 0620}) {
        write_config(own, "/planted", mode);
        D23bs_ipc_settings settings;
        EXPECT_EQ(d23bs_read_ipc_config(own.c_str(), settings), d23bs_ipc_config_refused) << std::oct << mode;
        EXPECT_TRUE(settings.partner.path.empty());
        // A refusal does not end the search: the load goes on to the installation's file.
        d23bs_load_ipc_settings();
        EXPECT_EQ(d23bs_ipc_settings().partner.path, "/from/the/installation") << std::oct << mode;
    }
    // Neither a directory nor a FIFO of the name is read (nor waited for).
    fs::remove(own);
    fs::create_directories(own);
    D23bs_ipc_settings settings;
    EXPECT_EQ(d23bs_read_ipc_config(own.c_str(), settings), d23bs_ipc_config_refused);
    fs::remove(own);
    // Opening a FIFO for reading normally blocks until a writer comes, so a reader that did not
    // rule it out would hang here. Mode 0600 keeps the permissions from being the reason for the
    // refusal.
    ASSERT_EQ(::mkfifo(own.c_str(), 0600), 0);
    EXPECT_EQ(d23bs_read_ipc_config(own.c_str(), settings), d23bs_ipc_config_refused);
    // A missing file has its own result, distinct from a refused one.
    EXPECT_EQ(d23bs_read_ipc_config("no_such.config", settings), d23bs_ipc_config_unread);
    fut_set_install_dir(previous_install.c_str());
}
