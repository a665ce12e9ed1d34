/*
 * Helpers that set up the module, write and read one value's record in memory, run the runner
 * program and answer for the value display. The record functions work through the global read and
 * write contexts: they save the fields they change, point them at local objects for one call and
 * put them back before returning. Capture and display install themselves on construction and
 * restore their predecessor on destruction, so nested ones have to end in reverse order. Several
 * helpers use paths relative to the working directory, which should therefore be a scratch
 * directory.
 */
#include "rec_fixture.h"

#include "record_bytes.h"
#include "rec_userdefs.h"

#include "basic_core/basic_register.h"
#include "basic_records/v_sys_globals.h"

#include "model_file/fil_buffer.h"
#include "file_io/fil_output.h"
#include "model_file/fil_state.h"
#include "file_io/fil_translators.h"

#include "dbm/dbm_models.h"
#include "dbm/zor_application.h"
#include "dbm/zor_value.h"
#include "file_io/fil_userdefs.h"
#include "kex/kex_symbol.h"
#include "kex/kex_types.h"
#include "runtime/fut.h"
#include "runtime/id_manager.h"
#include "runtime/mem.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "zor_test_paths.h"

// May be called from any number of tests: the static flag lets only the first call in the process
// do the registering.
void rec_register()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    fut_batch = true;
    basic_module_register();
    dbm_init_applications();
    fil_connect_object_system();
    rec_connect_userdefs();
    // What a program run does first: the declarations join their types.
    link_all();
}

void rec_scratch_configuration()
{
    rec_register();
    // A scratch directory outlives the run that made it.
    for (const char* d : {"system", "user"}) {
        // Deletes "system" and "user" below the working directory with everything in them, so
        // files left by an earlier run cannot influence this one.
        std::filesystem::remove_all(d);
        std::filesystem::create_directories(d);
    }
    fut_config_dir = (std::filesystem::current_path() / "system").c_str();
    fut_config_dir_user = (std::filesystem::current_path() / "user").c_str();
    glob_system_globals().set_config_dir_name("zor_config");
    glob_system_globals().set_config_file_name("engine");
}

Rec_capture::Rec_capture() : previous_(&mes_set_print_sink(*this)) {}

Rec_capture::~Rec_capture()
{
    mes_set_print_sink(*previous_);
}

// Returns the bytes of the value's record in the asked byte order. Bytes are returned even if the
// write fails; only the optional written flag tells.
std::string rec_record(Zor_value* value, bool lsb_first, bool* written)
{
    Fil_write_context& wc = fil_wc();
    fil_buffer_class* saved = wc.buffer;
    fil_buffer_class buffer(1 << 16, fil_buffer_class::mode_memory);
    buffer.set_byte_order_flag(lsb_first);
    wc.buffer = &buffer;
    // Each record is written as the only one of a file: the session
    // records a file writes once come with every record.
    const int64_t asked = wc.asked_session;
    // The numbering is global, so it is noted session by session and put back after the write;
    // otherwise this record would change what a later file contains.
    const int sessions = glob_id_manager.session_count();
    std::vector<int32_t> file_sessions;
    for (int i = 0; i < sessions; ++i)
        file_sessions.push_back(glob_id_manager.get_file_session_number(i));
    const int32_t counter = glob_id_manager.get_file_session_counter();
    glob_id_manager.reset_file_session_numbers();
    wc.asked_session = -1;
    Zor_fil_model_output_class writer(&buffer);
    const bool done = value->WRITE_TO_FILE(&writer);
    if (written != nullptr)
        *written = done;
    wc.buffer = saved;
    wc.asked_session = asked;
    // Only sessions counted before the write get their number back; one added during it stays
    // reset.
    glob_id_manager.reset_file_session_numbers();
    for (int i = 0; i < sessions; ++i)
        glob_id_manager.set_file_session_number(i, file_sessions[static_cast<std::size_t>(i)]);
    glob_id_manager.set_file_session_counter(counter);
    int32_t n = 0;
    // take_block hands the memory over, so it is freed here once copied. The copy goes by length
    // because a record may contain zero bytes.
    char* bytes = buffer.take_block(&n);
    std::string result(bytes, static_cast<std::size_t>(n));
    mem_free(bytes);
    return result;
}

// True only if the value accepts the record and uses it up: a reader that stops at byte 10 of 12
// fails although it reported success. The version is cut to 8 bits, and a null basket keeps the
// current one.
bool rec_read(Zor_value* value, const std::string& bytes, int version, bool lsb_first, Zor_basket_rec* reading)
{
    Fil_read_state& rs = fil_rs();
    fil_buffer_class* saved = rs.buffer;
    Zor_fil_model_input_class* saved_reader = rs.reader;
    Zor_basket_rec* saved_basket = rs.basket;
    if (reading != nullptr)
        rs.basket = reading;
    const uint8_t saved_version = rs.value_version;
    session_translator* saved_sessions = rs.sessions;
    fil_buffer_class buffer(bytes.data(), static_cast<int32_t>(bytes.size()));
    buffer.set_byte_order_flag(lsb_first);
    // Read as the only record of a file, as rec_record writes it: the
    // session records in front of the numbers they name are the file's.
    session_translator sessions;
    Zor_fil_model_input_class values(&buffer, static_cast<uint8_t>(version));
    rs.buffer = &buffer;
    rs.reader = &values;
    rs.value_version = static_cast<uint8_t>(version);
    rs.sessions = &sessions;
    const bool read = value->READ_FROM_FILE(&values);
    const bool all = buffer.get_position() == static_cast<int32_t>(bytes.size());
    // The buffer, reader and session translator are locals, so the global state must let go of
    // them before the function returns.
    rs.buffer = saved;
    rs.reader = saved_reader;
    rs.basket = saved_basket;
    rs.value_version = saved_version;
    rs.sessions = saved_sessions;
    return read && all;
}

std::string rec_hex(const std::string& bytes)
{
    return zor_hex(bytes);
}

std::string rec_bytes(const std::string& hex)
{
    return zor_bytes_of_hex(hex);
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string rec_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

// The stream is a temporary that closes at the end of its statement, so the file is complete when
// its name is returned. Existing content is replaced.
std::string rec_write(const std::string& name, const std::string& text)
{
    std::ofstream(name, std::ios::binary) << text;
    return name;
}

#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves the declaration of this variable to the program.
extern char** environ;

// Runs the runner, waits for it and returns its exit code with standard output and error in one
// text.
Rec_run rec_run_program(const std::vector<std::string>& arguments)
{
    static int counter = 0;
    const std::string output = "runner_output_" + std::to_string(++counter) + ".txt";
    // posix_spawn wants pointers to writable characters, so the arguments are copied. The copies
    // must not change once argv points into them.
    std::vector<std::string> copies = arguments;
    std::string runner = REC_RUNNER;
    std::vector<char*> argv{runner.data()};
    for (std::string& a : copies)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    // The runner's home is the working directory: "~/" never reaches the
    // user's own files.
    std::vector<std::string> variables;
    // The inherited HOME is left out, since with two entries a lookup might find the old one.
    for (char** v = environ; *v != nullptr; ++v)
        if (std::strncmp(*v, "HOME=", 5) != 0)
            variables.emplace_back(*v);
    variables.push_back("HOME=" + std::filesystem::current_path().string());
    // The pointers are taken after the list of strings is complete; a growing vector would move
    // the strings and leave them dangling.
    std::vector<char*> envp;
    for (std::string& v : variables)
        envp.push_back(v.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Has to follow the open: descriptor 2 becomes a copy of the redirected 1, and both then share
    // one file position, so neither overwrites the other.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    Rec_run run;
    if (posix_spawn(&pid, runner.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        // A runner ended by a signal has no exit code and counts as -1. If it could not be started
        // at all, exit_code keeps its initial value.
        run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    run.output = rec_file(output);
    std::remove(output.c_str());
    return run;
}

Rec_display::Rec_display() : previous_(basic_install_value_display(this, "tests")) {}

Rec_display::~Rec_display()
{
    basic_install_value_display(previous_, "tests");
}

// Searches the map by value, the reverse of window_of_view; if several views share the window, the
// first in map order is returned.
Zor_object* Rec_display::view_of_window(Zor_viewport_window* window)
{
    for (const auto& [view, w] : views)
        if (w == window)
            return view;
    return nullptr;
}

Zor_viewport_window* Rec_display::window_of_view(Zor_object* view)
{
    auto it = views.find(view);
    return it != views.end() ? it->second : nullptr;
}

// Sixteen greys with the number in each of the three bytes: 5 gives 0x050505. Any other number is
// refused and leaves word as it was.
zor_boolean Rec_display::color_by_number(int number, uint32_t* word)
{
    if (number < 0 || number >= 16)
        return false;
    *word = static_cast<uint32_t>(number) * 0x010101u;
    return true;
}

// Answers from the table the test has filled and keeps the text of each question in order; a
// number without an answer gives -1.
int Rec_display::choice(Zor_application*, int number, int, const char* text, const char*)
{
    asked.push_back(text);
    auto it = answers.find(number);
    return it != answers.end() ? it->second : -1;
}

// Stores the icon as plain text, so indices 3 and 7 become "icon 3 7", the form read_icon takes
// apart again.
zor_boolean Rec_display::write_icon(Kex_symbol_rec* group, int16_t applic_index, int16_t bitmap_index)
{
    const std::string text = "icon " + std::to_string(applic_index) + " " + std::to_string(bitmap_index);
    Kex_symbol_rec cell;
    cell.set_string(text.c_str());
    kex_store_group_symbol(group, &cell);
    return true;
}

// Both numbers must be found, or the outputs stay untouched. They are read as int, which %d
// requires, and narrowed afterwards.
zor_boolean Rec_display::read_icon(const Kex_symbol_rec* cell, int16_t* applic_index, int16_t* bitmap_index)
{
    Zor_dynstring text;
    int applic = 0, bitmap = 0;
    if (!kex_read_string(cell, &text) || std::sscanf(text, "icon %d %d", &applic, &bitmap) != 2)
        return false;
    *applic_index = static_cast<int16_t>(applic);
    *bitmap_index = static_cast<int16_t>(bitmap);
    return true;
}
