#include "evaluation/kex_run.h"
#include "kex/kex_cipher.h"
#include "evaluation/kex_eval.h"
#include "parsing/kex_parser.h"
#include "lexing/kex_lexer.h"
#include "evaluation/kex_registry.h"
#include "evaluation/kex_value_internal.h"

#include "runtime/fut.h"
#include "runtime/id_own_sessions.h"
#include "runtime/mes_print.h"
#include "runtime/zor_out_of_memory.h"
#include "runtime/zor_stop.h"

#include <malloc.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>
#include <strings.h>

Kex_run* kex_current_run = nullptr;
zor_boolean kex_verbose_bool = false;

namespace {

zor_boolean system_kex_active = false;
zor_boolean disable_messages_called = false;
Kex_program_area* temporary_area = nullptr;

// Memory of kex_mynew while no program runs; kept for the process.
std::vector<std::unique_ptr<char[]>>& process_memory()
{
    static auto* memory = new std::vector<std::unique_ptr<char[]>>;
    return *memory;
}

} // namespace

// ---- Program data ---------------------------------------------------------------

Kex_program_data::~Kex_program_data()
{
    // Files left open by a program that ended normally are complete.
    for (int fd : descriptors)
        kex_close_descriptor(replacing, fd, true);
}

Kex_symbol_rec* Kex_program_data::find_global(std::string_view name)
{
    return globals.find(name);
}

Kex_symbol_rec* Kex_program_data::make_global(std::string_view name)
{
    return globals.make(name);
}

void Kex_program_data::size_root_frame()
{
    Kex_function* root = unit->root;
    if (static_cast<int>(root_cells.size()) < root->frame_size)
        root_cells.resize(static_cast<std::size_t>(root->frame_size));
    root_frame.base = root_cells.data();
    root_frame.function = root;
    root_frame.link = nullptr;
    root_frame.caller = nullptr;
    if (!root_frame.serial)
        root_frame.serial = kex_next_frame_serial();
}

namespace {

std::shared_ptr<Kex_unit> new_unit(Kex_program_data& program, Kex_function* parent)
{
    auto unit = std::make_shared<Kex_unit>();
    unit->program = &program;
    Kex_function& root = unit->functions.emplace_back();
    root.is_root = true;
    root.unit = unit.get();
    root.parent = parent;
    root.depth = parent ? parent->depth + 1 : 0;
    unit->root = &root;
    return unit;
}

} // namespace

std::shared_ptr<Kex_program_data> kex_new_program_data()
{
    auto program = std::make_shared<Kex_program_data>();
    program->unit = new_unit(*program, nullptr);
    program->size_root_frame();
    return program;
}

// ---- Runs -----------------------------------------------------------------------------

Kex_run_scope::Kex_run_scope(std::shared_ptr<Kex_program_data> program, Kex_program_area* area)
{
    link_all();
    run_.outer = kex_current_run;
    run_.program = std::move(program);
    run_.area = area;
    run_.restricted = run_.program && run_.program->restricted;
    run_.step_limit = run_.program ? run_.program->step_limit : 0;
    run_.set_debug_break(false);
    run_.stack_floor = kex_machine_stack_floor();
    run_.frame = run_.program ? &run_.program->root_frame : nullptr;
    run_.stack_mark = kex_stack_top();
    kex_current_run = &run_;
}

Kex_run_scope::~Kex_run_scope()
{
    if (run_.stop_begun)
        zor_stop().end(kex_stop_reason);
    kex_stack_release_to(run_.stack_mark);
    kex_finish_output(run_);
    mes_flush();
    kex_current_run = run_.outer;
}

int kex_load_program(Kex_program_data& program, const char* path, const char* text)
{
    program.unit = new_unit(program, nullptr);
    program.loaded = false;
    std::string source;
    std::string name = path ? path : "_memory_";
    if (path) {
        program.file_name = path;
        if (!kex_read_source(path, source)) {
            program.load_status = -3;
            kex_set_status(kex_current_run, -3);
            program.size_root_frame();
            return -3;
        }
        if (kex_is_enciphered(source) && !kex_decipher(source)) {
            mes_printf("cannot decrypt this KEX program; invalid format\n");
            program.load_status = -3;
            kex_set_status(kex_current_run, -3);
            program.size_root_frame();
            return -3;
        }
        if (kex_verbose_bool)
            mes_printf("---- reading from %s\n", path);
    } else {
        program.file_name = "_memory_";
        source = text ? text : "";
    }
    program.unit->sources.push_back(Kex_source{name, std::move(source)});
    Kex_parse_options options;
    int status = kex_parse(*program.unit, program, 0, program.unit->root, options);
    // Files can be read again for the few questions that need their text.
    // A long one (a journal) and what the parse no longer needs go back to
    // the system before the program runs, rather than stay free in the heap.
    std::size_t aside = 0;
    for (Kex_source& s : program.unit->sources)
        if (s.name != "_memory_") {
            s.set_aside();
            aside += s.length;
        }
    if (aside >= (std::size_t(1) << 20))
        malloc_trim(0);
    program.size_root_frame();
    program.load_status = status;
    program.loaded = status == 0;
    program.error_flag = status != 0;
    return status;
}

void kex_finish_output(Kex_run& run)
{
    if (run.aborted && run.program)
        kex_drop_replacements(*run.program);
    for (Kex_text_output* file : {&run.out_file, &run.err_file}) {
        if (!file->redirected())
            continue;
        const std::string path = file->path();
        // The error file of an aborted run is kept: it tells why the run ended.
        const bool ok = file->close(!run.aborted || file == &run.err_file);
        if (!ok)
            kex_report_runtime_error("cannot write on specified file ", path.c_str());
    }
    run.out_file.flush();
}

void kex_drop_replacements(Kex_program_data& program)
{
    auto& open = program.descriptors;
    for (auto it = open.begin(); it != open.end();) {
        if (program.replacing.count(*it)) {
            kex_close_descriptor(program.replacing, *it, false);
            it = open.erase(it);
        } else {
            ++it;
        }
    }
}

int kex_run_main(Kex_program_data& program)
{
    Kex_run* run = kex_current_run;
    if (program.load_status != 0) {
        kex_set_status(run, program.load_status);
        return program.load_status;
    }
    run->frame = &program.root_frame;
    Kex_flow flow = Kex_flow::normal;
    try {
        Kex_frame_scope scope(&program.root_frame);
        flow = kex_exec_list(program.unit->body);
    } catch (Kex_abort&) {
        run->aborted = true;
    } catch (Kex_unwind&) {
        // Not inside a try block: cannot happen, the run ends all the same.
    }
    kex_finish_output(*run);
    if (flow == Kex_flow::returned) {
        // return (n) at the top level: the program's result.
        Kex_symbol_rec& result = program.root_cells[0];
        if (result.type() == symbol_integer)
            run->status = result.get_integer_value();
        result.set_invalid();
    }
    program.error_flag = run->status < 0;
    return run->status;
}

int kex_call_procedure(Kex_program_data& program, const Kex_symbol_rec* procedure, const char* name,
                       Kex_symbol_rec* result, int argc, Kex_symbol_rec** args)
{
    Kex_run* run = kex_current_run;
    Kex_symbol_rec answer;
    try {
        if (procedure) {
            std::vector<Kex_symbol_rec> cells(static_cast<std::size_t>(argc));
            for (int i = 0; i < argc; ++i)
                cells[static_cast<std::size_t>(i)] = *args[i]->deref();
            if (!kex_call_value_cells(*procedure, cells.data(), argc, answer))
                return 1;
            auto* proc = procedure->proc_rep();
            for (int i = 0; proc && i < argc && i < proc->function->param_count; ++i)
                if (proc->function->var_params[static_cast<std::size_t>(i)])
                    *args[i]->deref() = cells[static_cast<std::size_t>(i)];
        } else {
            if (!name || !program.unit)
                return 1;
            auto it = program.unit->root->decls.find(name);
            if (it == program.unit->root->decls.end() || it->second.kind != Decl_kind::function)
                return 1;
            Kex_frame_scope scope(&program.root_frame);
            kex_invoke_cells(it->second.function, &program.root_frame, args, argc, answer);
        }
    } catch (Kex_abort&) {
        run->aborted = true;
    } catch (Kex_unwind&) {
    }
    kex_finish_output(*run);
    if (result)
        *result = std::move(answer);
    return 0;
}

int kex_evaluate_unit(Kex_program_data& program, const std::shared_ptr<Kex_unit>& unit, Kex_symbol_rec* result)
{
    Kex_run* run = kex_current_run;
    Kex_function* root = unit->root;
    Kex_symbol_rec answer;
    try {
        Kex_symbol_rec* base = kex_stack_alloc(root->frame_size);
        Kex_stack_scope cells(base, root->frame_size);
        Kex_frame frame{base, &program.root_frame, run->frame, root, kex_next_frame_serial()};
        Kex_frame_scope scope(&frame);
        if (unit->is_expression) {
            run->stmt = unit->body;
            kex_eval(unit->body, answer);
        } else {
            if (kex_exec_list(unit->body) == Kex_flow::returned)
                answer = std::move(base[0]);
        }
    } catch (Kex_abort&) {
        run->aborted = true;
    } catch (Kex_unwind&) {
    }
    kex_finish_output(*run);
    if (result)
        *result = std::move(answer);
    return run->status;
}

// ---- Program areas -----------------------------------------------------------------------

namespace {

// Runs `body` as the outermost code of a call from C++: nothing of the
// interpreter's own unwinding, and nothing a callback throws, gets out.
template <class F>
int guarded(F&& body)
{
    try {
        return body();
    } catch (std::bad_alloc&) {
        zor_out_of_memory("kex");
    } catch (...) {
        if (kex_current_run)
            kex_report(Kex_error_kind::runtime, "internal error in a called function", "");
        return -1;
    }
}

} // namespace

Kex_program_area::Kex_program_area(const char* file, Kex_user_data_function user_data_function)
    : data_(kex_new_program_data()), user_data_function_(user_data_function)
{
    data_->area = this;
    if (file) {
        guarded([&] {
            Kex_run_scope scope(data_, this);
            return kex_load_program(*data_, file, nullptr);
        });
    }
    if (user_data_function_)
        user_data_function_(this, "new");
}

Kex_program_area::~Kex_program_area()
{
    if (user_data_function_)
        user_data_function_(this, "delete");
    if (temporary_area == this)
        temporary_area = nullptr;
    data_->area = nullptr;
}

int Kex_program_area::load_text(const char* text)
{
    return guarded([&] {
        Kex_run_scope scope(data_, this);
        return kex_load_program(*data_, nullptr, text);
    });
}

int Kex_program_area::execute(int argc, const char* const* argv)
{
    if (argc > 0 && argv)
        set_arguments(argc, argv);
    return guarded([&] {
        Kex_run_scope scope(data_, this);
        return kex_run_main(*data_);
    });
}

int Kex_program_area::execute(const Kex_symbol_rec* argument)
{
    data_->args.clear();
    data_->arg_objects.clear();
    data_->args.push_back(data_->file_name);
    if (argument) {
        if (argument->type() == symbol_string)
            data_->args.emplace_back(argument->get_string_value());
        else if (auto* rep = argument->group_rep()) {
            // An object stays itself: its text would name nothing.
            data_->arg_objects.resize(rep->size() + 1);
            for (std::size_t i = 0; i < rep->size(); ++i) {
                const Kex_symbol_rec* element = rep->at(i).deref();
                if (element->type() == symbol_object)
                    data_->arg_objects[i + 1].set_object(element->get_object_type(), element->get_object_value());
                Zor_dynstring t;
                rep->at(i).convert_to_string(t);
                data_->args.emplace_back(t.content());
            }
        }
    }
    return guarded([&] {
        Kex_run_scope scope(data_, this);
        return kex_run_main(*data_);
    });
}

namespace {

// The argument cells up to the null pointer; -1 (reported) when there are
// more than the limit, so that no call runs with arguments dropped.
int collect_arguments(va_list list, Kex_symbol_rec** args)
{
    int argc = 0;
    for (;;) {
        Kex_symbol_rec* cell = va_arg(list, Kex_symbol_rec*);
        if (!cell)
            return argc;
        if (argc == kex_max_call_arguments) {
            kex_report(Kex_error_kind::script, "too many arguments to function", "", 0);
            return -1;
        }
        args[argc++] = cell;
    }
}

} // namespace

int Kex_program_area::call(const char* name, Kex_symbol_rec* result, ...)
{
    Kex_symbol_rec* args[kex_max_call_arguments];
    va_list list;
    va_start(list, result);
    int argc = collect_arguments(list, args);
    va_end(list);
    if (argc < 0)
        return 1;
    return call_with(name, result, argc, args);
}

int Kex_program_area::call(const Kex_symbol_rec* procedure, Kex_symbol_rec* result, ...)
{
    Kex_symbol_rec* args[kex_max_call_arguments];
    va_list list;
    va_start(list, result);
    int argc = collect_arguments(list, args);
    va_end(list);
    if (argc < 0)
        return 1;
    return call_with(procedure, result, argc, args);
}

int Kex_program_area::call_with(const char* name, Kex_symbol_rec* result, int argc, Kex_symbol_rec** args)
{
    if (!name || argc < 0 || argc > kex_max_call_arguments)
        return 1;
    return guarded([&] {
        Kex_run_scope scope(data_, this);
        return kex_call_procedure(*data_, nullptr, name, result, argc, args);
    });
}

int Kex_program_area::call_with(const Kex_symbol_rec* procedure, Kex_symbol_rec* result, int argc,
                                Kex_symbol_rec** args)
{
    if (!procedure || argc < 0 || argc > kex_max_call_arguments)
        return 1;
    return guarded([&] {
        Kex_run_scope scope(data_, this);
        return kex_call_procedure(*data_, procedure, nullptr, result, argc, args);
    });
}

void Kex_program_area::set_arguments(int argc, const char* const* argv)
{
    data_->args.clear();
    data_->arg_objects.clear();
    for (int i = 0; argv && i < argc; ++i)
        data_->args.emplace_back(argv[i] ? argv[i] : "");
}

Kex_program_area* Kex_program_area::set_temporary_memory()
{
    Kex_program_area* previous = kex_get_active_program_area();
    temporary_area = this;
    return previous;
}

void Kex_program_area::reset_temporary_memory(Kex_program_area* previous) { temporary_area = previous; }

namespace {

std::shared_ptr<Kex_unit> compile(Kex_program_data& program, const char* text, bool statements, int lex_flags,
                                  bool restricted, Kex_identifier_function collect, bool report, int& status)
{
    auto unit = new_unit(program, program.unit->root);
    unit->sources.push_back(Kex_source{"_memory_", text ? text : ""});
    Kex_parse_options options;
    options.expression = true;
    options.statements = statements && !restricted;
    options.restricted = restricted;
    options.lex_flags = lex_flags;
    options.collect = collect;
    options.context_lines = false;
    kex_current_run->report_errors = report;
    status = kex_parse(*unit, program, 0, unit->root, options);
    return unit;
}

} // namespace

int Kex_program_area::kex_evaluate_expression(const char* text, Kex_symbol_rec* result, int decimal_comma,
                                              int report_errors, int restricted)
{
    if (result)
        result->set_invalid();
    return guarded([&] {
        Kex_run_scope scope(data_, this);
        Kex_run& run = scope.run();
        run.eval_text = text;
        run.restricted = run.restricted || restricted != 0;
        int status = 0;
        auto unit = compile(*data_, text, true, decimal_comma ? kex_lex_decimal_comma : 0, run.restricted, nullptr,
                            report_errors != 0, status);
        data_->error_flag = status != 0;
        if (status != 0)
            return status;
        int answer = kex_evaluate_unit(*data_, unit, result);
        data_->error_flag = answer < 0;
        return answer;
    });
}

Kex_expression* Kex_program_area::kex_precompile_expression(const char* text, int mode, Kex_identifier_function unknown,
                                                             int report_errors)
{
    Kex_expression* answer = nullptr;
    guarded([&] {
        Kex_run_scope scope(data_, this);
        Kex_run& run = scope.run();
        run.eval_text = text;
        int status = 0;
        auto unit = compile(*data_, text, false, (mode & kex_precompile_decimal_comma) ? kex_lex_decimal_comma : 0,
                            run.restricted, (mode & kex_precompile_collect) ? unknown : nullptr,
                            report_errors != 0, status);
        data_->error_flag = status != 0;
        if (status == 0) {
            data_->expressions.push_back(unit);
            answer = unit.get();
        }
        return status;
    });
    return answer;
}

int Kex_program_area::kex_evaluate_expression(Kex_expression* expression, Kex_symbol_rec* result, int)
{
    if (result)
        result->set_invalid();
    std::shared_ptr<Kex_unit> unit;
    for (auto& u : data_->expressions)
        if (u.get() == expression)
            unit = u;
    if (!unit) {
        data_->error_flag = true;
        return -1;
    }
    return guarded([&] {
        Kex_run_scope scope(data_, this);
        int answer = kex_evaluate_unit(*data_, unit, result);
        data_->error_flag = answer < 0;
        return answer;
    });
}

double Kex_program_area::set_precision(double precision)
{
    double previous = data_->precision;
    data_->precision = precision > 0 ? precision : 0;
    return previous;
}

double Kex_program_area::get_precision() const { return data_->precision; }
zor_boolean Kex_program_area::error_flag() const { return data_->error_flag; }
void Kex_program_area::set_restricted(zor_boolean restricted) { data_->restricted = restricted; }
zor_boolean Kex_program_area::is_restricted() const { return data_->restricted; }

void Kex_program_area::allow_symbol_source(const Kex_symbol_source* source)
{
    if (source)
        data_->allowed_sources.push_back(source);
}

void Kex_program_area::define_name(const char* name, const Kex_symbol_rec& value)
{
    if (name)
        data_->defined_names[name] = value;
}

void Kex_program_area::allow_function(const char* name)
{
    if (name)
        data_->allowed_functions.insert(name);
}

zor_boolean Kex_program_area::is_loaded() const { return data_->loaded; }
int Kex_program_area::load_status() const { return data_->load_status; }
const char* Kex_program_area::file_name() const { return data_->file_name.c_str(); }

// ---- Free functions ---------------------------------------------------------------------

int kex_call_function(Kex_program_area* area, const char* name, Kex_symbol_rec* result, ...)
{
    if (!area)
        return 1;
    Kex_symbol_rec* args[kex_max_call_arguments];
    va_list list;
    va_start(list, result);
    int argc = collect_arguments(list, args);
    va_end(list);
    return area->call_with(name, result, argc, args);
}

int kex_evaluate_expression(const char* text, Kex_symbol_rec* result, int decimal_comma, int report_errors,
                            int restricted)
{
    Kex_program_area area;
    return area.kex_evaluate_expression(text, result, decimal_comma, report_errors, restricted);
}

namespace {

void verbose_exit(const char* path, int status)
{
    if (!kex_verbose_bool)
        return;
    Zor_dynstring name(path);
    fut_extend_filename(name);
    mes_printf("---- kex exit %s - return code = %d\n", name.content(), status);
}

} // namespace

int kex_run_program_file(const char* path, int argc, const char* const* argv)
{
    return kex_execute_file(path, argc, argv, nullptr);
}

int kex_run_program_text(const char* text, int argc, const char* const* argv)
{
    auto area = std::make_unique<Kex_program_area>();
    int status = area->load_text(text);
    if (status == 0)
        status = area->execute(argc, argv);
    kex_end_program_area(std::move(area));
    if (kex_verbose_bool)
        mes_printf("---- kex exit - return code = %d\n", status);
    return status;
}

int kex_execute_file(const char* path, int argc, const char* const* argv, Kex_user_data_function callback)
{
    if (!path)
        return -3;
    const Id_own_program_scope running;
    // A modeless form of the program answers after the run: what it holds
    // keeps the area.
    auto area = std::make_unique<Kex_program_area>(path, callback);
    int status = area->load_status();
    if (status == 0)
        status = area->execute(argc, argv);
    kex_end_program_area(std::move(area));
    verbose_exit(path, status);
    return status;
}

int kex_kex(const char* path, int argc, const char* const* argv)
{
    return kex_host().run_program_file(path, argc, argv);
}

int kex_kex(const char* path, const Kex_symbol_rec* arguments)
{
    std::vector<std::string> texts;
    texts.emplace_back(path ? path : "");
    if (auto* rep = arguments ? arguments->group_rep() : nullptr) {
        for (std::size_t i = 0; i < rep->size(); ++i) {
            Zor_dynstring text;
            rep->at(i).convert_to_string(text);
            texts.emplace_back(text.content());
        }
    }
    std::vector<const char*> argv;
    for (auto& t : texts)
        argv.push_back(t.c_str());
    return kex_kex(path, static_cast<int>(argv.size()), argv.data());
}

Kex_program_area* kex_get_active_program_area()
{
    if (temporary_area)
        return temporary_area;
    for (Kex_run* run = kex_current_run; run; run = run->outer)
        if (run->area)
            return run->area;
    return nullptr;
}

zor_boolean kex_active() { return kex_current_run != nullptr; }
zor_boolean kex_user_kex_active() { return kex_current_run != nullptr && !system_kex_active; }
zor_boolean kex_system_kex_active() { return system_kex_active; }
void kex_set_system_kex_active(zor_boolean active) { system_kex_active = active; }
zor_boolean kex_disable_messages_called() { return disable_messages_called; }
void kex_set_disable_messages_called(zor_boolean called) { disable_messages_called = called; }

void* kex_mynew(std::size_t size)
{
    char* block = new (std::nothrow) char[size ? size : 1]();
    if (!block)
        zor_out_of_memory("kex_mynew");
    Kex_program_area* area = kex_get_active_program_area();
    if (area && area->data())
        area->data()->memory.emplace_back(block);
    else if (kex_current_run && kex_current_run->program)
        kex_current_run->program->memory.emplace_back(block);
    else
        process_memory().emplace_back(block);
    return block;
}

bool kex_rule_constant(const char* name, Kex_symbol_rec* result)
{
    if (name == nullptr)
        return false;
    if (strcasecmp(name, "pi") == 0)
        result->set_real(3.141592653589793);
    else if (strcasecmp(name, "e") == 0)
        result->set_real(2.718281828459045);
    else
        return false;
    return true;
}
