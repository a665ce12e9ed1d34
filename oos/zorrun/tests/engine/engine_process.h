#pragma once

// Runs a program (the engine by default) to its end in the test's scratch
// directory, with HOME there too (the user configuration the program
// writes stays in the scratch directory), and collects what it printed.

#include <functional>
#include <string>
#include <vector>

// The engine of this build (defined in the library's generated paths).
extern const char ENGINE_PATH[];

struct Engine_result {
    int status = -1; // the exit status; 128 + the signal when one ended it
    std::string out;
    std::string err;
};

// Runs argv (argv[0] the program) with the environment changes
// ("NAME=value" sets, "NAME" unsets; DISPLAY is unset unless given), for at
// most timeout_s seconds (then killed).
// `in_child` runs in the child just before the program starts (limits,
// signal dispositions, another user).
Engine_result run_program(const std::vector<std::string>& argv, const std::vector<std::string>& env = {},
                          double timeout_s = 60, const std::function<void()>& in_child = {});
// A program started and left running, and its end (killed after
// timeout_s seconds).
struct Engine_process {
    int pid = -1;
    std::string out_path, err_path;
};
Engine_process start_program(const std::vector<std::string>& argv, const std::vector<std::string>& env = {},
                             const std::function<void()>& in_child = {});
Engine_result finish_program(const Engine_process& process, double timeout_s = 60);
// The engine with these arguments, its system configuration in the case's
// directory ("-config_dir site" before them, unless they name one): the
// reservations a run makes go there, never into the build's installation
// that every case shares.
Engine_result run_engine(const std::vector<std::string>& arguments, const std::vector<std::string>& env = {},
                         const std::function<void()>& in_child = {});
// The engine's argument vector of run_engine, and the engine started with it.
std::vector<std::string> engine_arguments(const std::vector<std::string>& arguments);
Engine_process start_engine(const std::vector<std::string>& arguments, const std::vector<std::string>& env = {});
// The case's system configuration directory (made when missing), for
// "-config_dir" of an engine started some other way.
std::string scratch_site();
// The engine with exactly these arguments.
Engine_result run_engine_as_given(const std::vector<std::string>& arguments, const std::vector<std::string>& env = {});

// For a case that needs a folder the program cannot write: root writes
// into any folder, so as root the scratch directory (and what is in it) is
// given to the unprivileged user and the answer, run in the child, makes the
// program that user. Otherwise nothing changes and the answer does nothing.
std::function<void()> engine_without_root();

// Small disks for a program that needs a full one: run in the child (as
// `in_child`), it gives the child a mount namespace of its own (with a user
// namespace when it is no root) in which each folder, made in the working
// folder, is a file system of `bytes` holding `filled` bytes already; what
// the program writes there is gone with it. Where that cannot be done the
// child ends with small_disks_refused instead of running the program.
struct Small_disk {
    std::string folder;
    long bytes = 0;
    long filled = 0;
};
std::function<void()> on_small_disks(const std::vector<Small_disk>& disks);
inline constexpr int small_disks_refused = 77;

// The engine with these arguments interrupted in the middle of a write of
// `target` (a file in the working folder): once the temporary file of the
// write (".<target>.part-XXXXXX") is there and `after_s` seconds more have
// passed, the engine is stopped, the signal sent and the engine let go on
// to its end (at most timeout_s seconds in all). `caught` tells whether the
// temporary file was still there when the engine stood still (false: the
// write ended first, or never began); `signalled` whether the engine was
// still running then, so that the signal reached it.
struct Interrupted_write {
    bool caught = false;
    bool signalled = false;
    Engine_result result;
};
Interrupted_write interrupt_engine_write(const std::vector<std::string>& arguments, const std::vector<std::string>& env,
                                        const std::string& target, int signal_number, double timeout_s = 60,
                                        double after_s = 0);
// A program that makes `lines` lines in its model (20,000: some megabytes
// to save; each takes seven objects) and then runs `save`, printing
// "saved" afterwards.
std::string big_save_program(const std::string& save, int lines = 20000);
// The temporary files of writes of `target` in the working folder.
std::vector<std::string> temporaries_of(const std::string& target);

// The lines of a run's output that say what its saves of model files wrote
// ("Writing ... on file ..."), in order.
std::string writes_of(const std::string& out);

// Empties the test's scratch directory (it stays from an earlier run).
void clear_scratch();
// Files of the test.
void write_text(const std::string& path, const std::string& text);
std::string read_text(const std::string& path);
// A saved model's bytes without what names the run that wrote it: the
// words of its sessions after the host word (start and process) and the
// time of the save in its history, so that the models a run and its
// journal's replay save compare byte for byte.
std::string saved_model_without_run(std::string bytes);
