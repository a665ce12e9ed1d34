// The "sys functions" of this host that have a meaning here: "exec" runs a
// program found along PATH from an argument vector (never through a
// shell) and answers its exit code, -1 when it did not start or ended
// otherwise than by exiting; "enum_printers" lists the printers of the
// system's spooler (lpstat, when it is installed) as {name, spooler,
// device}, "enum_forms" a printer's paper forms (s_paper_forms.h). The
// other Windows entries keep their Linux forms from the interpreter's own
// table, which this one stands before.

#include "kexwin.h"
#include "s_paper_forms.h"

#include "kex/kex_error.h"
#include "kex/kex_symbol.h"
#include "kex/kex_types.h"
#include "kex/kex_program.h"
#include "runtime/mes.h"
#include "runtime/sys.h"
#include "runtime/zor_dynstring.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

// One argument's printed form may take 255 bytes (the buffer of the host
// it came from); a longer one is refused.
constexpr std::size_t argument_limit = 255;
constexpr int further_arguments = 27;

bool printed(const Kex_symbol_rec& cell, std::string* text)
{
    Zor_dynstring t;
    if (cell.type() == symbol_string)
        *text = std::string(cell.get_string_value(), static_cast<std::size_t>(cell.get_string_length()));
    else if (cell.convert_to_string(t))
        *text = t.content() != nullptr ? t.content() : "";
    else
        text->clear();
    return text->size() <= argument_limit;
}

void store_text(Kex_symbol_rec* group, const std::string& text)
{
    Kex_symbol_rec cell;
    cell.set_string(text.c_str());
    kex_store_group_symbol(group, &cell);
}

void store_integer(Kex_symbol_rec* group, int32_t value)
{
    Kex_symbol_rec cell;
    cell.set_integer(value);
    kex_store_group_symbol(group, &cell);
}

// The child's exit code; -1 when it did not start or did not exit.
int run(const std::vector<std::string>& words)
{
    std::vector<char*> argv;
    for (const std::string& w : words)
        argv.push_back(const_cast<char*>(w.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void kexwin_exec(Kex_symbol_rec*, Kex_symbol_rec* args, int argc, Kex_symbol_rec* result)
{
    if (argc < 1 || args[0].type() != symbol_string) {
        kex_runtime_error(nullptr, 141, MES_KEX, "error in exec arguments");
        return;
    }
    kex_flush_program_output();
    std::vector<std::string> words(1);
    if (!printed(args[0], &words[0])) {
        kex_runtime_error(nullptr, 141, MES_KEX, "error in exec arguments");
        return;
    }
    for (int i = 1; i < argc && i <= further_arguments; ++i) {
        std::string w;
        if (!printed(args[i], &w)) {
            kex_runtime_error(nullptr, 141, MES_KEX, "error in exec arguments");
            return;
        }
        words.push_back(std::move(w));
    }
    result->set_integer(run(words));
}

void kexwin_enum_printers(Kex_symbol_rec*, Kex_symbol_rec*, int argc, Kex_symbol_rec* result)
{
    if (argc != 0) {
        kex_runtime_error(nullptr, 32, MES_KEX, "invalid argument to kex");
        return;
    }
    kex_init_group_return(result);
    // lpstat -v: "device for NAME: URI" a printer.
    const std::string lpstat = sys_find_program("lpstat");
    std::string listing;
    if (!lpstat.empty())
        (void)sys_run_program_output({lpstat, "-v"}, "", &listing);
    std::istringstream lines(listing);
    const std::string lead = "device for ";
    for (std::string line; std::getline(lines, line);) {
        const std::size_t colon = line.find(": ");
        if (line.compare(0, lead.size(), lead) != 0 || colon == std::string::npos || colon <= lead.size())
            continue;
        Kex_symbol_rec printer;
        kex_init_group_return(&printer);
        for (const std::string& field :
             {line.substr(lead.size(), colon - lead.size()), std::string("lpstat"), line.substr(colon + 2)})
            store_text(&printer, field);
        kex_store_group_symbol(result, &printer);
    }
}

// A printer's paper forms: {name, {width, height}, {left, top, right,
// bottom}} each, in thousandths of a millimetre; a printer the spooler does
// not know is an argument fault.
void kexwin_enum_forms(Kex_symbol_rec*, Kex_symbol_rec* args, int argc, Kex_symbol_rec* result)
{
    std::vector<Kexwin_paper_form> forms;
    if (argc != 1 || args[0].type() != symbol_string ||
        !kexwin_paper_forms(std::string(args[0].get_string_value(), static_cast<std::size_t>(args[0].get_string_length())),
                            &forms)) {
        kex_runtime_error(nullptr, 32, MES_KEX, "invalid argument to kex");
        return;
    }
    kex_init_group_return(result);
    for (const Kexwin_paper_form& f : forms) {
        Kex_symbol_rec form, size, area;
        kex_init_group_return(&form);
        store_text(&form, f.name);
        kex_init_group_return(&size);
        for (int32_t v : {f.width, f.height})
            store_integer(&size, v);
        kex_store_group_symbol(&form, &size);
        kex_init_group_return(&area);
        for (int32_t v : {f.left, f.top, f.right, f.bottom})
            store_integer(&area, v);
        kex_store_group_symbol(&form, &area);
        kex_store_group_symbol(result, &form);
    }
}

const kex_func_rec sys_functions[] = {
    {"exec", kexwin_exec},
    {"enum_printers", kexwin_enum_printers},
    {"enum_forms", kexwin_enum_forms},
    {nullptr, nullptr},
};

}  // namespace

void kexwin_register_receiver_builtins();

void kexwin_register_builtins()
{
    kexwin_register_receiver_builtins();
    static Kex_function_table table("sys functions", sys_functions);
}
