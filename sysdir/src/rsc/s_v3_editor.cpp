#include "v3_rsc/v3_file_names.h"

#include "v3_base/v3_dialog.h"
#include "v3_base/v3_language.h"
#include "v3_base/v3_ldir.h"
#include "v3_base/v3_names.h"
#include "v3_base/v3_startup_flags.h"
#include "v3_base/v3_versions.h"

#include "runtime/mes_print.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {
const V3_source_version version("sysdir/src/rsc", __DATE__, __TIME__);

bool is_absolute(const std::string& name)
{
    return !name.empty() && (name[0] == '/' || name[0] == '\\' ||
                             (name.size() > 1 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':'));
}

bool open_for_update(const std::string& file)
{
    const int fd = open(file.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return false;
    close(fd);
    return true;
}

} // namespace

V3_editor_settings& v3_editor_settings()
{
    static V3_editor_settings settings;
    return settings;
}

bool dialog_expand_editor_command(const std::string& templ, const std::string& file,
                                  const V3_editor_settings& settings, std::vector<std::string>* arguments)
{
    arguments->clear();
    std::string word;
    bool lux = false, luy = false, edge = false, has_file = false;
    const auto push = [&] {
        if (!word.empty())
            arguments->push_back(word);
        word.clear();
    };
    for (std::size_t i = 0; i < templ.size(); ++i) {
        const char c = templ[i];
        if (c == ' ' || c == '\t') {
            push();
            continue;
        }
        if (c != '$') {
            word += c;
            continue;
        }
        const std::string macro = templ.substr(i, 4);
        if (macro == "$lux" || macro == "$luy" || macro == "$rbx" || macro == "$rby") {
            const bool x = macro[3] == 'x';
            const bool left_upper = macro[1] == 'l';
            int value = x ? settings.left : settings.top;
            if (!left_upper)
                value += x ? settings.width : settings.height;
            word += std::to_string(value);
            edge = true;
            lux = lux || macro == "$lux";
            luy = luy || macro == "$luy";
            i += 3;
        } else if (templ.compare(i, 2, "$1") == 0) {
            // The name is one argument as it is: no shell sees it.
            word += has_file ? "$1" : file;
            has_file = true;
            i += 1;
        } else {
            arguments->clear();
            return false;
        }
    }
    push();
    if ((edge && !(lux && luy)) || arguments->empty()) {
        arguments->clear();
        return false;
    }
    if (!has_file)
        arguments->push_back(file);
    return true;
}

int dialog_run_editor(const std::vector<std::string>& arguments, const std::string& file,
                      const V3_editor_settings& settings)
{
    std::vector<char*> argv;
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (arguments.empty() || posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    if (!WIFEXITED(status))
        return -1;
    // An editor started in the background still holds the file: wait for
    // it, but not for ever.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(settings.wait_milliseconds);
    while (!open_for_update(file)) {
        if (settings.drop_events)
            settings.drop_events();
        if (std::chrono::steady_clock::now() >= deadline) {
            mes_printf(" The file %s is still not free for update; no longer waiting for the editor.\n",
                       file.c_str());
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (settings.drop_events)
        settings.drop_events();
    return WEXITSTATUS(status);
}

unsigned char dialog_edit_file(const std::string& file, int choice)
{
    std::string name = v3_is_logical_path(file.c_str()) || (!file.empty() && file[0] == '~') ? v3_resolve_filename(file)
                                                                                                : file;
    if (!is_absolute(name)) {
        const std::size_t slash = name.find_last_of("/\\");
        const std::string dir = slash == std::string::npos ? "." : name.substr(0, slash);
        char absolute[256] = {};
        ldir_absolute_dir(dir.c_str(), absolute, sizeof absolute);
        name = std::string(absolute) + "/" + (slash == std::string::npos ? name : name.substr(slash + 1));
    }
    if (!open_for_update(name)) {
        mes_printf("\n The file %s \n", name.c_str());
        mes_printf(" could not be opened for editing \n");
        mes_printf(" (permission denied or already open ?) \n");
        if (!v3_flags().batch)
            for (int volume : {-100, -50, 0, 50})
                v3_dialog().ring_bell(volume);
        v3_dialog_confirm_with_text(name, v3_error_text(20));
        return 0;
    }
    const V3_editor_settings& settings = v3_editor_settings();
    const std::string& chosen = choice != 0 ? (!settings.second.empty() ? settings.second : settings.first)
                                            : (!settings.first.empty() ? settings.first : settings.second);
    if (chosen.empty()) {
        v3_dialog().confirm(v3_error_text(29));
        return 0;
    }
    std::vector<std::string> arguments;
    if (!dialog_expand_editor_command(chosen, name, settings, &arguments)) {
        v3_dialog().confirm(v3_error_text(28));
        return 0;
    }
    return dialog_run_editor(arguments, name, settings) < 0 ? 0 : 255;
}
