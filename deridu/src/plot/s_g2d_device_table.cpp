// The device record, the table of named devices and the print step.

#include "v3_plot/g2d_device.h"
#include "v3_plot/plot_hpgl.h"
#include "v3_plot/plot_ps.h"

#include "runtime/mes_print.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

// Holds the current device record, the shared plot state and a fixed table that maps device names
// to set-up functions, and starts the print script. g2d_device_table_init has to run before a
// lookup finds a device; after that an index from g2d_device_find leads through g2d_device_at to
// the entry, whose set-up function fills g2d_current_device. The print step uses no table data: it
// turns its arguments into a process call and waits for the result.
extern char** environ;

g2d_device g2d_current_device;
g2d_plot_state g2d_plot;

namespace {

g2d_device_entry table[G2D_DEVICE_TABLE_SIZE];
int last_index = 0;
g2d_device_setup_function screen_setup = nullptr;
// Only the address matters: it gives the empty screen device a draw_types pointer that is not
// null.
const int screen_draw_types = 0;

} // namespace

void g2d_set_screen_device_setup(g2d_device_setup_function setup)
{
    screen_setup = setup;
}

const void* g2d_screen_device_setup()
{
    if (screen_setup != nullptr)
        return screen_setup();
    // Assigning a fresh record clears every operation a previous device left behind, so the
    // g2d_draw wrappers, which test for null, draw nothing.
    g2d_current_device = g2d_device{};
    g2d_current_device.draw_types = &screen_draw_types;
    return g2d_current_device.draw_types;
}

void g2d_device_table_init(bool debug)
{
    g2d_screen_device_setup();
    for (auto& entry : table)
        entry = g2d_device_entry{};
    last_index = 0;
    // Written directly, because g2d_device_register increments last_index before it stores: the
    // screen takes index 0 and "postscript" index 1. With debug "test-hpgl" takes 4 and
    // "picture-file" moves from 4 to 5, so look indices up by name.
    table[0] = g2d_device_entry{"screen", "", 6, g2d_screen_device_setup, 1.0, 0xff, 0xff};
    // CGM keeps its place; its writer is not built yet.
    g2d_device_register("postscript", "ps", 10, postscript_device_setup, 10.0, 0, 0);
    // The null set-up keeps the name findable, while g2d_plot_to_file answers it with an error
    // message.
    g2d_device_register("cgm", "cgm", 3, nullptr, 10.0, 0, 0);
    g2d_device_register("hp-gl", "hpg", 5, hpgl_device_setup, 10.0, 0, 0);
    if (debug)
        g2d_device_register("test-hpgl", "hpg", 9, hpgl_test_device_setup, 1.0, 0, 0);
    g2d_device_register("picture-file", "pff", 12, pff_device_setup, 10.0, 0, 0);
}

bool g2d_device_register(const char* name, const char* short_name, int name_length,
                         g2d_device_setup_function setup, double units_factor, std::uint8_t switch_a,
                         std::uint8_t switch_b)
{
    // At last_index 9 the table is full: besides the screen it has room for nine entries.
    if (last_index + 1 >= G2D_DEVICE_TABLE_SIZE)
        return false;
    ++last_index;
    table[last_index] = g2d_device_entry{name, short_name, name_length, setup, units_factor, switch_a, switch_b};
    return true;
}

int g2d_device_last_index()
{
    return last_index;
}

const g2d_device_entry* g2d_device_at(int index)
{
    // The pointer refers into the table itself, so g2d_device_table_init overwrites what it points
    // to.
    return index >= 0 && index <= last_index ? &table[index] : nullptr;
}

int g2d_device_find(const char* name)
{
    // Upper and lower case differ, and of two entries with the same name the lower index wins.
    for (int i = 0; i <= last_index; ++i)
        if (table[i].name == name)
            return i;
    return -1;
}

std::string g2d_device_extension(int index)
{
    const g2d_device_entry* entry = g2d_device_at(index);
    std::string extension = ".";
    if (entry != nullptr)
        for (char c : entry->short_name)
            extension += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension;
}

bool g2d_send_to_printer(const char* command, const std::vector<std::string>& args)
{
    // args[0] is unused; args[1] the file without extension, args[2] the
    // short name (in capitals), then further arguments: each stays one
    // argument of the script, whatever blanks or quotes it holds.
    std::vector<std::string> words{command};
    for (std::size_t i = 1; i < args.size(); ++i) {
        std::string word = args[i];
        if (i == 2)
            for (char& c : word)
                if (c >= 'a' && c <= 'z')
                    c = static_cast<char>(c - 'a' + 'A');
        words.push_back(std::move(word));
    }
    // The pointers are taken only once words is complete, since a later push_back could move the
    // strings and leave them dangling.
    std::vector<char*> argv;
    for (auto& word : words)
        argv.push_back(word.data());
    // posix_spawn finds the end of the argument list by this null pointer.
    argv.push_back(nullptr);
    pid_t pid = 0;
    int status = 0;
    const int failure = posix_spawn(&pid, command, nullptr, nullptr, argv.data(), environ);
    bool ok = failure == 0;
    if (ok) {
        // A signal can interrupt the wait while the script still runs, so EINTR just waits again.
        while (waitpid(pid, &status, 0) < 0) {
            if (errno != EINTR) {
                ok = false;
                break;
            }
        }
        // A script ended by a signal has no exit status and counts as failed.
        ok = ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    } else {
        // posix_spawn returns its error code instead of setting errno.
        errno = failure;
    }
    if (!ok) {
        const char* reason = failure != 0 ? std::strerror(failure) : "the print script failed";
        mes_error_printf("The file could not be send to the printer: %s\n", reason);
    }
    return ok;
}
