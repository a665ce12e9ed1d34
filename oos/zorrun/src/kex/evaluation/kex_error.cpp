/*
 * Records an error in the current run as its last one and decides what follows: inside a try block
 * it only marks an unwind, otherwise it lowers the run's status and sends a line to the redirected
 * error file or the host. With no run active, errors go to a short queue and to the host.
 * Kex_source supplies the line numbers, even after its text has been dropped from memory. The
 * console host at the end is the default behaviour, and Kex_error_capture puts itself in the
 * host's place for as long as it exists.
 */
#include "kex/kex_error.h"
#include "kex/kex_host.h"
#include "kex/kex_program.h"
#include "evaluation/kex_run.h"
#include "kex/kex_cipher.h"
#include "parsing/kex_parser.h"

#include "runtime/mes.h"
#include "runtime/mes_print.h"
#include "runtime/zor_interfaces.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string_view>
#include <utility>
#include <string>
#include <vector>

namespace {

// Set only while the host is being told of an error inside an evaluated text, and then points into
// that text.
const char* error_position = nullptr;
// Once the queue is full, further errors are still shown by the host but no longer kept.
constexpr std::size_t max_queue = 100;

struct Queued_error {
    std::string text;
    int code;
};

std::vector<Queued_error>& error_queue()
{
    static auto* queue = new std::vector<Queued_error>;
    return *queue;
}

void write_error_line(Kex_run* run, const char* file, int line, const char* message, const char* detail)
{
    // Without a run there is no error file to write to, so the line goes to the general message
    // output.
    if (!run) {
        mes_printf("*** %s --- line %d : %s %s\n", file, line, message, detail);
        return;
    }
    run->err_file.printf("*** %s --- line %d : %s %s\n", file, line, message, detail);
    run->err_file.flush();
}

// Null counts as empty. The space is added in any case, so a message without detail ends in one.
std::string joined(const char* message, const char* detail)
{
    std::string text = message ? message : "";
    text += ' ';
    text += detail ? detail : "";
    return text;
}

} // namespace

std::size_t Kex_source::count_newlines(std::string_view text)
{
    std::size_t count = 0;
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        const void* nl = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
        if (!nl)
            break;
        ++count;
        p = static_cast<const char*>(nl) + 1;
    }
    return count;
}

void Kex_source::set_aside()
{
    if (aside)
        return;
    // The line ends found by memchr: a journal's text is megabytes.
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    // The line starts must be complete before the text goes, because line_of can build them only
    // from the text. For "ab\ncd" they are 0 and 3.
    line_starts.clear();
    line_starts.reserve(count_newlines(text) + 1);
    line_starts.push_back(0);
    for (const char* p = begin; p < end;) {
        const void* nl = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
        if (!nl)
            break;
        p = static_cast<const char*>(nl) + 1;
        line_starts.push_back(static_cast<uint32_t>(p - begin));
    }
    length = text.size();
    // Length and digest are all that is kept of the text; full_text uses them to tell whether the
    // file is still the same.
    digest = std::hash<std::string_view>{}(text);
    // The swap gives the memory back, which clear() need not do.
    std::string().swap(text);
    aside = true;
}

const std::string& Kex_source::full_text() const
{
    // Nothing to read if the text was never set aside, has been read again, was empty from the
    // start, or is known to have changed. In the last case the caller gets an empty string and
    // must check positions against its size.
    if (!aside || !text.empty() || length == 0 || replaced)
        return text;
    std::string again;
    // A file out of reach now may be back unchanged at the next question:
    // only a text read and found different replaces it.
    if (!kex_read_source(name, again))
        return text;
    // The digest was taken of the text as held in memory, so an enciphered file is deciphered
    // before it is compared. The length is tested first, which spares hashing a text that cannot
    // match.
    if ((!kex_is_enciphered(again) || kex_decipher(again)) && again.size() == length
        && std::hash<std::string_view>{}(again) == digest)
        text = std::move(again);
    else
        replaced = true;
    return text;
}

uint32_t Kex_source::line_of(uint32_t pos) const
{
    if (line_starts.empty()) {
        line_starts.push_back(0);
        for (std::size_t i = 0; i < text.size(); ++i)
            if (text[i] == '\n')
                line_starts.push_back(static_cast<uint32_t>(i + 1));
    }
    const auto after = std::upper_bound(line_starts.begin(), line_starts.end(), pos);
    return static_cast<uint32_t>(after - line_starts.begin());
}

std::pair<std::string, int> kex_where(const Kex_position& where)
{
    if (!where.source)
        return {"_memory_", 0};
    return {where.source->name, static_cast<int>(where.line)};
}

Kex_position kex_statement_position(const Kex_run* run)
{
    Kex_position where;
    if (!run || !run->stmt || !run->frame || !run->frame->function || !run->frame->function->unit)
        return where;
    // A block statement takes its place from packed_pos in the run, other statements from their
    // own node.
    const Kex_unit* unit = run->frame->function->unit;
    if (run->stmt->src >= unit->sources.size())
        return where;
    where.unit = unit;
    where.source = &unit->sources[run->stmt->src];
    where.pos = run->stmt->op == Op::block ? run->packed_pos : run->stmt->pos;
    where.line = where.source->line_of(where.pos);
    return where;
}

const char* kex_kind_name(const Kex_symbol_rec& value)
{
    switch (value.type()) {
    case symbol_real: return "real";
    case symbol_integer: return "integer";
    case symbol_string: return "string";
    case symbol_object: return "object";
    case symbol_group: return "group";
    case symbol_date: return "date";
    case symbol_boolean: return "boolean";
    case symbol_procvar: return "procedure";
    case symbol_ref: return "reference";
    case symbol_method: return "method";
    default: return "invalid";
    }
}

// The status only gets worse, in the order 0, 1, -1, -2, -3. A run at -2 ignores a later -1, and
// other values change nothing.
void kex_set_status(Kex_run* run, int status)
{
    if (!run)
        return;
    switch (status) {
    case 1:
        if (run->status == 0)
            run->status = 1;
        break;
    case -1:
        if (run->status >= 0)
            run->status = -1;
        break;
    case -2:
        if (run->status >= -1)
            run->status = -2;
        break;
    case -3:
        if (run->status >= -2)
            run->status = -3;
        break;
    default:
        break;
    }
}

void kex_report(Kex_error_kind kind, const char* message, const char* detail, int number, int mes_class,
                const Kex_position* where)
{
    Kex_run* run = kex_current_run;
    if (!message)
        message = "";
    if (!detail)
        detail = "";
    if (!run) {
        // Nothing runs: keep the error for whoever clears the queue, and show it.
        auto& queue = error_queue();
        if (queue.size() < max_queue)
            queue.push_back(Queued_error{joined(message, detail), number});
        kex_host().error_output("_memory_", 0, message, detail, true, mes_class);
        return;
    }
    Kex_position pos = where ? *where : kex_statement_position(run);
    // Recorded before the try test below, so the details of a caught error can be read as well.
    run->last_text = joined(message, detail);
    run->last_number = number;
    run->last_position = pos;
    run->last_new = true;
    auto located = kex_where(pos);
    run->last_file = located.first;
    run->last_line = located.second;
    run->last_line_asked = 0;

    // Nothing is thrown here: the flag is turned into an exception by kex_take_pending, after the
    // reporting code has returned. Syntax errors and unreadable sources pass by the try block and
    // are reported as usual.
    if (run->try_depth > 0 && kind != Kex_error_kind::syntax && kind != Kex_error_kind::unreadable) {
        run->unwind_pending = true;
        return;
    }
    // The values of Kex_error_kind are used directly as statuses. Status and stop request are set
    // even when the run does not print its errors.
    kex_set_status(run, static_cast<int>(kind));
    if (run->stop_on_error)
        run->stop_pending = true;
    if (!run->report_errors)
        return;
    // Each place is printed once per run, so a statement failing again and again in a loop gives a
    // single line. Without a source the run's own address stands in as the key.
    const void* key = pos.source ? static_cast<const void*>(pos.source) : static_cast<const void*>(run);
    if (!run->reported.insert({key, pos.pos}).second)
        return;
    // A program that redirected its error output keeps its lines from the host.
    if (run->err_file.redirected()) {
        write_error_line(run, located.first.c_str(), located.second, message, detail);
        return;
    }
    // The host may cause another report while it handles this one, so the outer position is kept
    // and put back.
    const char* saved = error_position;
    error_position = nullptr;
    // A position equal to the length is allowed: it points at the closing null, for an error found
    // at the end of the text.
    if (run->eval_text && pos.source && pos.source->name == "_memory_" && pos.pos <= std::strlen(run->eval_text))
        error_position = run->eval_text + pos.pos;
    kex_host().error_output(located.first.c_str(), located.second, message, detail, true, mes_class);
    error_position = saved;
}

void kex_report_runtime_error(const char* message, const char* detail)
{
    kex_report(Kex_error_kind::runtime, message, detail);
}

void kex_report_script_error(const char* message) { kex_report(Kex_error_kind::script, message, ""); }

void kex_report_type_error(const char* message, const Kex_symbol_rec* first, const Kex_symbol_rec* second)
{
    // Gives for example "message:  integer and string "; an operand passed as null is left out.
    // The message itself must not be null.
    std::string text = message;
    text += ":  ";
    if (first)
        text += kex_kind_name(*first);
    if (second) {
        text += " and ";
        text += kex_kind_name(*second);
        text += ' ';
    }
    kex_report(Kex_error_kind::runtime, text.c_str(), "");
}

void kex_abort_run()
{
    if (Kex_run* run = kex_current_run) {
        int depth = run->try_depth;
        run->try_depth = 0; // the end of the run is no error a try block catches
        kex_report(Kex_error_kind::runtime, "kex quit or fault", "");
        run->try_depth = depth;
    }
    throw Kex_abort();
}

void kex_take_pending()
{
    Kex_run* run = kex_current_run;
    if (run && run->unwind_pending) {
        // Cleared before the throw, so that one error unwinds only once.
        run->unwind_pending = false;
        throw Kex_unwind();
    }
}

// ---- The public error functions -----------------------------------------------------------

void kex_command_error(const char* text, int code)
{
    if (!mes_has_visualiser())
        return;
    kex_report(Kex_error_kind::script, text, "", code);
}

void kex_command_error(Zor_application* application, int number, int mes_class, const char* text,
                       const char* argument)
{
    if (!mes_has_visualiser())
        return;
    kex_runtime_error_2(application, number, mes_class, text, argument);
}

void kex_runtime_error(Zor_application* application, int number, int mes_class, const char* text)
{
    kex_runtime_error_2(application, number, mes_class, text, nullptr);
}

void kex_runtime_error_2(Zor_application* application, int number, int mes_class, const char* text,
                         const char* argument)
{
    const char* translated = mes_translate_message(application, number, mes_class, text, argument);
    // Falls back to the untranslated text, then to an empty one.
    std::string message = translated ? translated : (text ? text : "");
    // The class is packed above the lower 14 bits: number 5 with class 2 gives 5 + 32768 = 32773.
    // A number of 16384 or more would run into the class bits.
    kex_report(Kex_error_kind::runtime, message.c_str(), "", number | (mes_class << 14), mes_class);
}

void kex_builtin_runtime_error(Zor_application* application, int number, int mes_class, const char* text)
{
    if (!mes_has_visualiser())
        return;
    kex_runtime_error(application, number, mes_class, text);
}

void kex_clear_error_queue() { error_queue().clear(); }
int kex_error_queue_length() { return static_cast<int>(error_queue().size()); }

const char* kex_error_queue_text(int index)
{
    auto& queue = error_queue();
    if (index < 0 || static_cast<std::size_t>(index) >= queue.size())
        return nullptr;
    // The pointer belongs to the queue and may go stale when the queue is cleared or another error
    // is added.
    return queue[static_cast<std::size_t>(index)].text.c_str();
}

const char* kex_get_error_position() { return error_position; }

void kex_set_kex_error_stop(zor_boolean stop)
{
    if (kex_current_run)
        kex_current_run->stop_pending = stop;
}

// The host gets a prompt it may change and an emptied answer.
void kex_prompt(const char* prompt, char* answer)
{
    std::string text = prompt ? prompt : "";
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    if (answer)
        answer[0] = '\0';
    // A null answer is passed on, meaning that the text is only shown; the console host then
    // returns without reading.
    kex_host().read(buffer.data(), answer);
}

// ---- The console host -----------------------------------------------------------------------

int Kex_host_interface::error_output(const char* file, int line, const char* message, const char* detail,
                                     zor_boolean, int)
{
    write_error_line(kex_current_run, file, line, message, detail);
    return 0;
}

void Kex_host_interface::read(char* prompt, char* answer)
{
    mes_print(prompt ? prompt : "");
    mes_flush();
    if (!answer)
        return;
    answer[0] = '\0';
    int n = 0;
    int c = 0;
    // Stores at most 1000 characters and a closing null, so the answer needs room for 1001. The
    // rest of a longer line stays in the input for the next read.
    while (n < 1000 && (c = std::getchar()) != EOF) {
        answer[n++] = static_cast<char>(c);
        if (c == '\n')
            break;
    }
    // The last character read (the newline) ends the text.
    if (n > 0 && answer[n - 1] == '\n')
        answer[n - 1] = '\0';
    else
        answer[n] = '\0';
}

namespace {
Kex_file_runner file_runner = kex_run_program_file;
} // namespace

Kex_file_runner kex_set_kex_kex_function(Kex_file_runner runner)
{
    const Kex_file_runner previous = file_runner;
    // Null brings back the default runner, so file_runner can be called without a test. The
    // previous runner is returned for the caller to restore.
    file_runner = runner != nullptr ? runner : kex_run_program_file;
    return previous;
}

int Kex_host_interface::run_program_file(const char* path, int argc, const char* const* argv)
{
    return file_runner(path, argc, argv);
}

Kex_host_interface& kex_host() { return zor_interface_slot<Kex_host_interface>().get(); }

Kex_host_interface* kex_install_host(Kex_host_interface* host, const char* owner)
{
    return zor_interface_slot<Kex_host_interface>().install(host, owner);
}

// The previous host is noted before this one is installed; afterwards kex_host() would return the
// capture itself.
Kex_error_capture::Kex_error_capture(Handler handler, const char* owner)
    : handler_(std::move(handler)), owner_(owner), previous_(&kex_host())
{
    kex_install_host(this, owner_);
}

// Puts back the host found at construction, so nested captures must end in the reverse order of
// their creation, and that host must still exist.
Kex_error_capture::~Kex_error_capture() { kex_install_host(previous_, owner_); }

// Only errors that reach the host arrive here, not those caught by a try block or written to a
// redirected error file. File, line and class are dropped.
int Kex_error_capture::error_output(const char*, int, const char* message, const char* detail, zor_boolean, int)
{
    if (handler_)
        handler_(message != nullptr ? message : "", detail != nullptr ? detail : "");
    return 0;
}

// Prompts and program runs are not captured; they go on to the host that was there before.
void Kex_error_capture::read(char* prompt, char* answer) { previous_->read(prompt, answer); }

int Kex_error_capture::run_program_file(const char* path, int argc, const char* const* argv)
{
    return previous_->run_program_file(path, argc, argv);
}
