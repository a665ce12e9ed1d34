// The entry of kexwin: its command line, its usage text, the stack probe
// and the run of one program. Words are examined while fewer than 20 have
// been (the program's own path is the first); every word that is no
// option joins the argument list of the program, which starts with the
// program's own path.

#include "kexwin.h"

#include "forms/forms.h"
#include "forms/forms_mdi_geometry.h"
#include "frame/win_startup.h"
#include "kex/kex.h"
#include "kex/kex_program.h"
#include "runtime/fut.h"
#include "runtime/mem.h"
#include "runtime/mes_print.h"
#include "runtime/zor_dynstring.h"
#include "runtime/zor_version.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace {

const Zor_version stamp("oos\\zortool\\src\\messages", "Jul 23 2008", "11:26:16");

constexpr int max_words = 20;

// The words of the command line that are no option.
struct Command_line {
    std::vector<std::string> words;
    bool bug = false;
    bool batch = false;
    bool help = false;
    std::string scheme;
};

// The program file's name without its folder.
std::string base_name(const char* path)
{
    Zor_dynstring directory, base;
    if (path != nullptr && *path != '\0' && fut_get_dirname_basename(Zor_dynstring(path), &directory, &base))
        return base.content();
    return path != nullptr ? path : "kexwin";
}

// Why a program file cannot be run, empty when it can.
std::string unreadable(const char* path)
{
    struct stat st {};
    if (::stat(path, &st) != 0)
        return std::strerror(errno);
    if (!S_ISREG(st.st_mode))
        return "not a regular file";
    if (std::FILE* f = std::fopen(path, "rb")) {
        std::fclose(f);
        return {};
    }
    return std::strerror(errno);
}

Command_line scan(int argc, char** argv)
{
    Command_line line;
    for (int i = 0; i < argc && i < max_words && !line.help; ++i) {
        const std::string word = argv[i] != nullptr ? argv[i] : "";
        if (word == "-bug") {
            line.bug = true;
        } else if (word == "-batch") {
            line.batch = true;
        } else if (word == "-sync") {
            win_startup.synchronous = true;
        } else if (word == "-scheme") {
            // The scheme's name is the next word (a last "-scheme" is
            // ignored); it is not examined as a word of its own.
            if (i + 1 < argc && i + 1 < max_words)
                line.scheme = argv[++i] != nullptr ? argv[i] : "";
        } else if (word == "-help" || word == "-h" || word == "-?" || word == "/?") {
            line.help = true;
        } else {
            line.words.push_back(word);
        }
    }
    return line;
}

// The program's errors are the interpreter's: its line on the console,
// and the run ends after the statement that reported it. kexwin has no one
// to ask whether to go on (the engine's dialog asks), and going on would
// build and show forms from what failed. A program that means to go on
// catches the error.
class Stopping_host final : public Kex_host_interface {
public:
    int error_output(const char* file, int line, const char* message, const char* detail, zor_boolean wait,
                     int mes_class) override
    {
        const int answer = Kex_host_interface::error_output(file, line, message, detail, wait, mes_class);
        kex_set_kex_error_stop(true);
        return answer;
    }
};

}  // namespace

void kexwin_usage(const char* program_path)
{
    const std::string name = base_name(program_path);
    const std::string rule(65, '_');
    std::string text = "\n" + rule + "\n";
    text += "\nUsage: " + name + " <KEX file>" + " [options]" + "\n\n" + "Options:" + "\n";
    text += "-help | -h | -? | /?    bring this message and do nothing else\n";
    text += "-batch                  run in batch mode\n";
    text += "-bug                    print more messages\n";
    text += "-scheme                 color scheme ('classic' or 'win') \n";
    text += "-sync                   synchron mode of X (for tests)\n";
    text += "\n\n" + name + " is an interpreter for graphical KEX programs.\n";
    text += rule;
    mes_printf("%s\n", text.c_str());
    mes_flush();
}

void kexwin_stack_probe(int depth)
{
    if (depth <= 0)
        return;
    volatile uint16_t words[2004];
    for (int i = 5; i < 2004; ++i)
        words[i] = 0x6565;
    kexwin_stack_probe(depth - 1);
    mes_print("+");
    mes_flush();
    (void)words[2003];
}

int kexwin_run(int argc, char** argv)
{
    const char* self = argc > 0 && argv[0] != nullptr ? argv[0] : "kexwin";
    if (argc <= 1) {
        kexwin_usage(self);
        return 2;
    }
    const Command_line line = scan(argc, argv);
    if (line.help) {
        kexwin_usage(self);
        return 0;
    }
    if (line.bug) {
        mem_debug(true);
        fut_debug = true;
        kex_verbose_bool = true;
        kexwin_stack_probe(10);
        mes_print("\n");
    }
    // "-batch" is the interpreter's batch mode: dialogs refuse or print.
    if (line.batch)
        fut_batch = true;
    if (line.scheme == "win")
        mdi_set_look_and_feel("win");
    else if (line.scheme == "classic")
        mdi_set_look_and_feel("motif");
    if (line.words.size() < 2) {
        mes_printf("%s: no KEX program file given\n", base_name(self).c_str());
        kexwin_usage(self);
        return 2;
    }
    const std::string& program = line.words[1];
    if (const std::string why = unreadable(program.c_str()); !why.empty()) {
        mes_printf("%s: cannot read %s: %s\n", base_name(self).c_str(), program.c_str(), why.c_str());
        mes_flush();
        return 2;
    }
    // The widgets' Xt options come from the argument words as main got them.
    fut_main_argc = 0;
    static std::vector<std::string> kept;
    kept.assign(argv, argv + std::min(argc, fut_max_args - 1));
    for (std::size_t i = 0; i < kept.size(); ++i)
        fut_main_argv[fut_main_argc++] = kept[i].data();
    fut_main_argv[fut_main_argc] = nullptr;
    forms_install();
    kexwin_register_builtins();
    std::vector<const char*> words;
    for (const std::string& w : line.words)
        words.push_back(w.c_str());
    static Stopping_host stopping;
    kex_install_host(&stopping, "kexwin");
    int status = 0;
    {
        Kex_program_area area(program.c_str());
        if (!area.is_loaded())
            status = area.load_status() != 0 ? area.load_status() : -2;
        else
            status = area.execute(static_cast<int>(words.size()), words.data());
    }
    mes_print("kex session end\n");
    mes_flush();
    if (status != 0) {
        mes_printf("%s: the program %s failed (status %d)\n", base_name(self).c_str(), program.c_str(), status);
        mes_flush();
        return 1;
    }
    return 0;
}

int kexwin_main(int argc, char** argv, char**)
{
    return kexwin_run(argc, argv);
}
