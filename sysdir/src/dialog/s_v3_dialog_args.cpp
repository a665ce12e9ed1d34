// The command line of the V3 system.

#include "v3_dialog/v3_dialog_args.h"

#include "runtime/mes_print.h"
#include "v3_base/v3_startup_flags.h"

#include <cctype>
#include <cstdlib>

namespace {

bool alnum(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

// Every blank ends an entry; what follows it becomes a new entry behind
// the last one while there is room.
void split_entries(std::vector<std::string>& entries)
{
    for (std::size_t i = 1; i < entries.size(); ++i) {
        const std::size_t blank = entries[i].find(' ');
        if (blank == std::string::npos)
            continue;
        std::string rest = entries[i].substr(blank + 1);
        entries[i].resize(blank);
        if (entries.size() < static_cast<std::size_t>(v3_dialog_max_entries))
            entries.push_back(std::move(rest));
    }
}

// The value of "f" and "s": the text after "-<letter>_".
std::string option_value(const std::string& argument)
{
    return argument.size() > 3 ? argument.substr(3) : std::string();
}

} // namespace

void dialog_parse_arguments(V3_dialog_arguments& arguments)
{
    auto& entries = arguments.entries;
    if (entries.size() > static_cast<std::size_t>(v3_dialog_max_entries))
        entries.resize(v3_dialog_max_entries);
    split_entries(entries);
    for (int8_t& o : arguments.option)
        o = 0;
    arguments.model_name.clear();
    bool name_expected = true;
    for (std::size_t i = 1; i < entries.size(); ++i) {
        const std::string& a = entries[i];
        if (!a.empty() && a[0] == '-') {
            for (std::size_t k = 1; k < a.size(); ++k) {
                const char c = a[k];
                if (c == '_')
                    break;
                if (alnum(c))
                    arguments.option[static_cast<unsigned char>(c)] = static_cast<int8_t>(i);
                else
                    mes_printf("character %c not allowed in argument\n", c);
            }
        } else if (name_expected) {
            arguments.model_name = a;
            if (a.size() > 5 && a.compare(a.size() - 4, 4, ".top") == 0)
                arguments.model_name.resize(a.size() - 4);
            name_expected = false;
        } else if (i <= static_cast<std::size_t>(v3_dialog_max_positional)) {
            arguments.option[i] = 1;
        } else {
            mes_printf("more than %d arguments not allowed\n", v3_dialog_max_positional);
        }
    }
    if (name_expected)
        arguments.model_name = "std";
}

V3_start_options dialog_read_options(V3_dialog_arguments& arguments, bool forced_batch)
{
    V3_start_options o;
    const auto& entries = arguments.entries;
    for (int c = 33; c < 256; ++c) {
        const int at = arguments.option[c];
        if (at == 0)
            continue;
        const std::string& argument = at > 0 && at < static_cast<int>(entries.size()) ? entries[at] : entries[0];
        switch (c) {
        case 'a': o.file_events = true; break;
        case 'b': o.batch = true; break;
        case 'c': o.cleanup = true; break;
        case 'd': o.synchronous = true; break;
        case 'f': o.startup_program = option_value(argument); break;
        case 'g': o.filename_parameter = true; break;
        case 'h': o.crosshair = true; break;
        case 'i': o.iconic = true; break;
        case 'j': o.linked_manager = true; break;
        case 'k': o.cyrillic = true; break;
        case 'l': o.no_log = true; break;
        case 'm': o.multicolor = true; break;
        case 'n': o.monochrome = true; break;
        case 'o': o.linked_cad = true; break;
        case 'p': o.journal_no_wait = true; break;
        case 'r': o.read_only = true; break;
        case 's': {
            const std::string value = option_value(argument);
            char* end = nullptr;
            const long w = std::strtol(value.c_str(), &end, 10);
            long h = 0;
            if (end && *end)
                h = std::strtol(end + 1, nullptr, 10);
            o.width = static_cast<int>(w > 0 && w < 100000 ? w : 0);
            o.height = static_cast<int>(h > 0 && h < 100000 ? h : 0);
            break;
        }
        case 't': o.journal = true; break;
        case 'v': o.print_version = true; break;
        case 'w': o.no_interaction = true; break;
        case 'z': o.chinese = true; break;
        default:
            mes_printf("Unknown option '-%c'  -- ignored.\n", c);
            arguments.option[c] = 0;
            break;
        }
    }
    if (o.journal_no_wait)
        o.journal = true;
    if (o.print_version || forced_batch)
        o.batch = true;
    if (o.width < 1 || o.height < 1)
        o.width = o.height = 0;
    for (int i = 1; i <= v3_dialog_max_positional && i < static_cast<int>(entries.size()); ++i)
        if (arguments.option[i] == 1)
            o.programs.push_back(entries[i]);
    return o;
}

V3_start_options dialog_options_from(const std::vector<std::string>& args, bool forced_batch,
                                     V3_dialog_arguments* parsed)
{
    V3_dialog_arguments local;
    V3_dialog_arguments& a = parsed ? *parsed : local;
    a.entries = args;
    if (a.entries.empty())
        a.entries.emplace_back();
    dialog_parse_arguments(a);
    return dialog_read_options(a, forced_batch);
}

void dialog_set_startup_flags(const V3_start_options& o)
{
    V3_startup_flags& f = v3_flags();
    f.batch = o.batch;
    f.cleanup = o.cleanup;
    f.journal = o.journal;
    f.no_wait = o.journal_no_wait;
    f.log = !o.no_log && !o.read_only;
    f.read_only = o.read_only;
    f.no_dialog_loop = o.no_interaction;
    f.file_events = o.file_events;
    f.debug = o.synchronous;
    f.hardware_cursor = o.crosshair;
    f.multicolor = o.multicolor;
}
