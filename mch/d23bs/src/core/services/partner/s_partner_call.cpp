// The calls of the partner program: which KEX program a call runs, and
// the answer.

#include "d23bs_core/s_partner_call.h"

#include "file_io/loc_type_locator.h"
#include "kex/kex_program.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <climits>
#include <cstdlib>
#include <memory>
#include <sys/stat.h>
#include <vector>

namespace {

constexpr std::size_t max_words = 12;
constexpr std::size_t max_word_length = 255;
constexpr std::size_t max_number_digits = 9;

const char* const not_recognized = "1: Function not recognized";

int run_with_kex(const char* path, int argc, const char* const* argv) { return kex_kex(path, argc, argv); }

D23bs_partner_runner runner = run_with_kex;

bool is_separator(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string expanded(const std::string& path)
{
    std::unique_ptr<char[]> text(fut_extend_filename(path.c_str()));
    return text != nullptr ? std::string(text.get()) : path;
}

std::string real_path(const std::string& path)
{
    if (path.empty())
        return {};
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
    return real != nullptr ? std::string(real.get()) : std::string();
}

bool inside(const std::string& file, const std::string& directory)
{
    if (directory.empty() || file.size() <= directory.size())
        return false;
    if (directory == "/")
        return true;
    return file.compare(0, directory.size(), directory) == 0 && file[directory.size()] == '/';
}

// The answer to a KEX run of `shown` (the name, or "f99").
std::string answer_of(int status, const std::string& shown, const std::string& path)
{
    switch (status) {
    case 0: return "0: " + shown + " executed\n";
    case -1: return "1: " + shown + " not executed : runtime errors\n";
    case -2: return "1: " + shown + " not executed : syntax errors\n";
    case -3: return "1: " + shown + " not executed : kex file can not be opened : " + path + "\n";
    case 1: return "1: " + shown + " not executed : errors in external functions\n";
    default: return "1: " + shown + " not executed\n";
    }
}

int run(const std::string& path, const std::vector<std::string>& words)
{
    std::vector<const char*> argv;
    for (const std::string& w : words)
        argv.push_back(w.c_str());
    argv.push_back(nullptr);
    return runner(path.c_str(), static_cast<int>(words.size()), argv.data());
}

}  // namespace

D23bs_partner_runner d23bs_set_partner_runner(D23bs_partner_runner next)
{
    const D23bs_partner_runner previous = runner;
    runner = next != nullptr ? next : run_with_kex;
    return previous;
}

std::string d23bs_partner_runnable(const std::string& path)
{
    const std::string file = real_path(path);
    struct stat status {};
    if (file.empty() || ::stat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return {};
    std::vector<std::string> roots{real_path(fut_get_install_dir()), real_path(expanded("~/user_data"))};
    const Zor_dynstring settings_dir = loc_config_dir(true);
    if (!settings_dir.is_empty())
        roots.push_back(real_path(settings_dir.content()));
    for (const std::string& root : roots)
        if (inside(file, root))
            return file;
    return {};
}

std::string d23bs_partner_call(std::string_view call)
{
    const std::size_t zero = call.find('\0');
    if (zero != std::string_view::npos)
        call = call.substr(0, zero);
    if (call.empty() || (call[0] != 'f' && call[0] != 'F'))
        return not_recognized;
    std::size_t i = 1;
    int number = 0;
    while (i < call.size() && call[i] >= '0' && call[i] <= '9') {
        if (i > max_number_digits)
            return not_recognized;
        number = number * 10 + (call[i] - '0');
        ++i;
    }
    if (i == 1)
        return not_recognized;
    std::vector<std::string> words;
    while (i < call.size()) {
        while (i < call.size() && is_separator(call[i]))
            ++i;
        if (i >= call.size())
            break;
        std::size_t end = i;
        while (end < call.size() && !is_separator(call[end]))
            ++end;
        if (words.size() == max_words || end - i > max_word_length)
            return not_recognized;
        words.emplace_back(call.substr(i, end - i));
        i = end;
    }

    const bool named_program = (number >= 0 && number <= 11) || number == 14;
    if (!named_program && number != 99) {
        return "1: Function f" + std::to_string(number) + " not defined for the tarsel-ppsi connection\n";
    }
    if (words.empty())
        return not_recognized;
    const std::string& name = words[0];
    if (named_program) {
        if (name.find_first_of("/\\") != std::string::npos)
            return "1: " + name + " not executed\n";
        const std::string path = expanded("#/d23bs/kex/" + name + ".kex");
        return answer_of(run(path, words), name, path);
    }
    const char first = name[0];
    std::string path = first == '#' || first == '+' || first == '~' ? expanded(name) : name;
    for (char& c : path)
        if (c == '\\')
            c = '/';
    const std::string runnable = d23bs_partner_runnable(path);
    if (runnable.empty()) {
        mes_printf("WARNING: d23bs_partner_call - f99 runs only KEX files of the installation or of the user's "
                   "configuration, not %s\n",
                   path.c_str());
        return "1: f99 not executed : kex file can not be opened : " + path + "\n";
    }
    return answer_of(run(runnable, words), "f99", runnable);
}
