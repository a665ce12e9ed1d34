// Reading "ipc.config", the settings of the external processes.

#include "d23bs_core/s_ipc_config.h"

#include "d23bs_core/s_text_utils.h"

#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct File_closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The line without its comment and its trailing blanks.
std::string without_comment(std::string line)
{
    for (std::size_t i = 1; i < line.size(); ++i)
        if (line[i] == '#' && line[i - 1] != '\\') {
            line.resize(i);
            break;
        }
    const std::size_t slash = line.find('/');
    if (slash != std::string::npos && slash + 1 < line.size() && line[slash + 1] == '/')
        line.resize(slash);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r'))
        line.pop_back();
    return line;
}

D23bs_ipc_program* program_of(D23bs_ipc_settings& settings, char digit)
{
    switch (digit) {
    case '5': return &settings.partner;
    case '2': return &settings.program2;
    case '8': return &settings.ingres;
    case '9': return &settings.oracle;
    default: return nullptr;
    }
}

void take_line(const std::string& raw, D23bs_ipc_settings& settings)
{
    const std::string line = without_comment(raw);
    if (line.size() < 2)
        return;
    std::string key = line.substr(0, 4);
    for (char& c : key)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::size_t start = key.size();
    while (start < line.size() && (line[start] == ' ' || line[start] == '\t' || line[start] == '\\'))
        ++start;
    const std::string value = line.substr(start);
    if (key.size() == 4 && (key.compare(0, 3, "pat") == 0 || key.compare(0, 3, "arg") == 0)) {
        D23bs_ipc_program* program = program_of(settings, key[3]);
        if (program == nullptr)
            return;
        if (key[0] == 'p')
            program->path = value;
        else
            program->arguments = d23bs_split_arguments(value);
    } else if (key == "prtn" || key == "timo") {
        int32_t number = 0;
        if (d23bs_parse_int(value.c_str(), number) == d23bs_parse_not_a_number)
            number = 0;
        (key == "prtn" ? settings.printer : settings.timeout) = number;
    }
}

void expand(std::string& path)
{
    if (path.empty())
        return;
    std::unique_ptr<char[]> expanded(fut_extend_filename(path.c_str()));
    if (expanded != nullptr)
        path = expanded.get();
}

D23bs_ipc_settings& process_settings()
{
    static D23bs_ipc_settings settings;
    return settings;
}

bool loaded = false;

}  // namespace

int d23bs_read_ipc_config(const char* path, D23bs_ipc_settings& settings)
{
    if (path == nullptr || *path == '\0')
        return d23bs_ipc_config_unread;
    // The checks are made on the file that was opened, so that it cannot
    // be exchanged between the check and the read.
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return d23bs_ipc_config_unread;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        mes_printf("WARNING: d23bs_read_ipc_config - %s is not a regular file: not read\n", path);
        return d23bs_ipc_config_refused;
    }
    if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        ::close(fd);
        mes_printf("WARNING: d23bs_read_ipc_config - %s may be written by others: not read\n", path);
        return d23bs_ipc_config_refused;
    }
    std::unique_ptr<std::FILE, File_closer> file(::fdopen(fd, "r"));
    if (file == nullptr) {
        ::close(fd);
        return d23bs_ipc_config_unread;
    }
    while (std::optional<std::string> line = d23bs_read_line(file.get()))
        take_line(*line, settings);
    expand(settings.partner.path);
    expand(settings.ingres.path);
    expand(settings.oracle.path);
    settings.source = path;
    return d23bs_ipc_config_read;
}

std::vector<std::string> d23bs_ipc_config_candidates()
{
    std::vector<std::string> names;
    for (const char* name : {"~/ipc.config", "~/user_data/ipc.config", "#/d23bs/ipc.config"}) {
        std::unique_ptr<char[]> expanded(fut_extend_filename(name));
        // Without a home directory (or before the installation is known)
        // the sign stays unexpanded: such a name is no candidate.
        if (expanded != nullptr && expanded[0] == '/')
            names.emplace_back(expanded.get());
    }
    return names;
}

void d23bs_load_ipc_settings()
{
    D23bs_ipc_settings& settings = process_settings();
    settings = D23bs_ipc_settings{};
    loaded = true;
    for (const std::string& name : d23bs_ipc_config_candidates()) {
        D23bs_ipc_settings read;
        if (d23bs_read_ipc_config(name.c_str(), read) == d23bs_ipc_config_read) {
            settings = std::move(read);
            return;
        }
    }
}

const D23bs_ipc_settings& d23bs_ipc_settings()
{
    if (!loaded)
        d23bs_load_ipc_settings();
    return process_settings();
}
