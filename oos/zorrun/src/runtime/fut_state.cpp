/*
 * Holds the process-wide settings and answers questions about the process's surroundings: its
 * command line, directories, environment variables, user and host. fut_init derives the install
 * directory from fut_main_argv, so that array must be filled before the call. The directories are
 * kept in file-level strings that the expansion of path marks reads through the getters. The
 * working directory, login and host name are looked up once and then remembered. None of this
 * state is guarded by a lock.
 */
#include "runtime/fut.h"
#include "fut_internal.h"
#include "runtime/mes_print.h"
#include "runtime/zor_out_of_memory.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

zor_boolean fut_batch = false;
zor_boolean fut_debug = false;
zor_boolean fut_admin = false;
zor_boolean fut_exit = false;
zor_boolean fut_writeback = false;
zor_boolean fut_cleanup = false;
zor_boolean fut_3d_is_active = false;
unsigned char fut_scrollbar_setting = 0;
zor_boolean fut_no_backing_store = false;
zor_boolean fut_no_interaction = false;
zor_boolean fut_new_file = false;
zor_boolean fut_reading_model = false;
int fut_file_phase = 0;
zor_boolean fut_ruler_horizontal = false;
zor_boolean fut_ruler_vertical = false;
int fut_menu_placement = 0;
zor_boolean fut_diagnostic_output = false;
zor_boolean mes_verbose = false;
zor_boolean fut_repair_model = false;
zor_boolean id_repair = false;
int fut_repair_mode = 0;
Zor_dynstring fut_access_program;
Zor_dynstring fut_config_dir;
Zor_dynstring fut_config_dir_user;
Zor_dynstring fut_convert_kex;
Zor_dynstring fut_product;
Zor_dynstring fut_application_title;
Zor_dynstring fut_icon_name;
// The extra element leaves room for a closing null after fut_max_args arguments.
char* fut_main_argv[fut_max_args + 1] = {};
int fut_main_argc = 0;

namespace {
std::vector<std::string>& command_line()
{
    // Being local to the function, the vector is built at the first call, so initializers of other
    // static objects may already use it.
    static std::vector<std::string> line;
    return line;
}
}  // namespace

void fut_set_command_line(int argc, const char* const* argv)
{
    std::vector<std::string>& line = command_line();
    line.clear();
    // Copying ends at argc or at the first null pointer, whichever comes first. The texts are
    // copied, so argv may change afterwards.
    for (int i = 0; i < argc && argv != nullptr && argv[i] != nullptr; ++i)
        line.emplace_back(argv[i]);
}

const std::vector<std::string>& fut_command_line() { return command_line(); }

namespace {

std::string install_dir;
std::string library_dir;
std::string working_dir;
bool working_dir_known = false;

std::string directory_of(const std::string& path)
{
    // An empty result means that the path names no directory, which fut_init relies on: "prog"
    // gives an empty text, "/prog" gives "/" and "/usr/bin/prog" gives "/usr/bin".
    const auto cut = path.find_last_of('/');
    if (cut == std::string::npos)
        return {};
    return cut == 0 ? std::string("/") : path.substr(0, cut);
}

std::string real_path(const std::string& path)
{
    char resolved[PATH_MAX];
    // A path that cannot be resolved is returned unchanged.
    return realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

} // namespace

namespace fut_detail {

std::string home_directory()
{
    // An empty $HOME counts as unset. The fallback looks up the effective user, and without an
    // entry the result is empty.
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* entry = getpwuid(geteuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    return {};
}

void to_slashes(std::string& path)
{
    for (char& c : path)
        if (c == '\\')
            c = '/';
}

void drop_tmp_mnt(std::string& path)
{
    // The prefix must be a whole component: "/tmp_mnt/home/x" becomes "/home/x", but "/tmp_mntx"
    // is kept.
    if (path.rfind("/tmp_mnt", 0) == 0 && (path.size() == 8 || path[8] == '/'))
        path.erase(0, 8);
    // "/tmp_mnt" alone becomes the root. An empty path does too, so callers must keep an empty
    // text away from here if it means unknown.
    if (path.empty())
        path = "/";
}

char* new_text(const std::string& text)
{
    char* copy = new char[text.size() + 1];
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

} // namespace fut_detail

void fut_init()
{
    zor_install_new_handler();
    // The program file's directory: from argument 0 when it names one,
    // else from the running executable.
    std::string program = fut_main_argv[0] ? fut_main_argv[0] : "";
    std::string dir = directory_of(program);
    // Argument 0 has no slash when the shell found the program through $PATH, so the system is
    // asked for the executable instead.
    if (dir.empty()) {
        char exe[PATH_MAX];
        // readlink does not write a closing null, so one byte is held back for it.
        const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
        if (n > 0) {
            exe[n] = '\0';
            dir = directory_of(exe);
        }
    }
    // Without this test drop_tmp_mnt would turn an unknown directory into "/".
    if (!dir.empty()) {
        dir = real_path(dir);
        fut_detail::drop_tmp_mnt(dir);
    }
    install_dir = dir;
    // Called for its effect: it records the directory in which the program started, before
    // anything can change it.
    fut_getcwd();
}

// The pointer leads into the stored string and may become invalid when the install directory is
// set again.
const char* fut_get_install_dir() { return install_dir.c_str(); }

void fut_set_install_dir(const char* directory) { install_dir = directory ? directory : ""; }

zor_boolean fut_set_lib(const char* directory)
{
    // A leading '+' stands for this very directory, so it cannot be used to define it.
    if (!directory || !*directory || directory[0] == '+') {
        mes_printf("Can't set empty or recursive standard library path \"%s\"\n", directory ? directory : "");
        mes_flush();
        return false;
    }
    library_dir = directory;
    // The closing slash is part of the stored form, so text can be appended directly to what
    // fut_get_lib returns.
    if (library_dir.back() != '/')
        library_dir += '/';
    return true;
}

const char* fut_get_lib() { return library_dir.c_str(); }

const char* fut_getcwd()
{
    // Once known, the directory is not asked for again, so a later chdir does not show here. A
    // failed getcwd is not remembered: the result is then empty and the next call tries again.
    if (!working_dir_known) {
        char buffer[PATH_MAX];
        if (getcwd(buffer, sizeof buffer)) {
            working_dir = buffer;
            fut_detail::drop_tmp_mnt(working_dir);
            working_dir_known = true;
        }
    }
    return working_dir.c_str();
}

zor_boolean fut_set_env(const char* name, const char* value, zor_boolean overwrite, zor_boolean expand,
                        zor_boolean check, char access)
{
    if (!name || !*name) {
        mes_printf("ERROR: wrong call of function fut_set_env().\n");
        mes_flush();
        return false;
    }
    const char* current = std::getenv(name);
    // A current value whose expansion passes the access test is kept and written back expanded,
    // and the value passed in is ignored. If the test fails, the new value replaces it even though
    // overwrite is false.
    if (check && !overwrite && current && *current) {
        const std::string expanded = fut_detail::expand(current);
        if (fut_test_access_rights(expanded.c_str(), access))
            return setenv(name, expanded.c_str(), 1) == 0;
    }
    const char* v = value ? value : "";
    if (!*v && !current)
        return true; // an empty value only changes a variable that exists
    const std::string text = expand ? fut_detail::expand(v) : std::string(v);
    return setenv(name, text.c_str(), 1) == 0;
}

Zor_dynstring fut_getlogin()
{
    static Zor_dynstring login;
    if (login.is_empty()) {
        // The login name is asked for only when standard input is a terminal; otherwise, or when
        // it is missing, the effective user's entry is used.
        const char* name = isatty(STDIN_FILENO) ? getlogin() : nullptr;
        if (!name || !*name)
            if (const passwd* entry = getpwuid(geteuid()))
                name = entry->pw_name;
        login = name && *name ? name : "<unknown user>";
    }
    return login;
}

Zor_dynstring fut_gethostname()
{
    static Zor_dynstring host;
    if (host.is_empty()) {
        // The buffer starts zeroed and its last byte is never offered to gethostname, so even a
        // name that was cut ends in a null.
        char buffer[256] = {};
        host = gethostname(buffer, sizeof buffer - 1) == 0 && buffer[0] ? buffer : "<unknown hostname>";
    }
    return host;
}
