#pragma once

// The pipe link to a partner program: a child process started here with
// two named pipes (FIFOs) whose paths it finds in its environment,
// "TKVPIPENAME1" (the system writes, the partner reads) and "TKVPIPENAME2"
// (the partner writes, the system reads). A message is a 4-byte length in
// the host's byte order followed by that many bytes.
//
// The same functions serve the partner's side: a program built from this
// code opens the pipes from its environment (child mode) and then sends
// and receives with the roles of the pipes swapped; the names are not
// looked at in that mode.
//
// Invariants of the parent side: every registered child has its own
// private folder (made by mkdtemp, mode 0700) holding its two FIFOs (mode
// 0600), its process id, a write channel on the first FIFO and a read
// channel on the second; both channels are closed on exec. A child is
// never left to a signal handler: SIGCHLD keeps its disposition, and the
// child is reaped with waitpid when it is closed (or found ended).
// Closing removes the FIFOs and the folder. A message longer than
// d23bs_pipe_max_message, or of zero or negative length, is refused
// before anything is allocated for it; a write to a partner that has gone
// answers a code and never ends this program with SIGPIPE.
//
// Single-threaded: a receive blocks until the partner has written the
// whole message, the partner has closed its end, the partner process has
// ended, or a message that has begun stops for longer than the read wait
// (a partner that sent part of a message and stays silent). Before a
// message begins the receive waits as long as the partner lives: between
// its calls the partner may work, or ask its own user, for as long as it
// likes.

#include <cstdint>
#include <string>
#include <vector>

enum : int {
    d23bs_pipe_ok = 0,
    d23bs_pipe_no_start = -1,        // empty child name, no program, or the start failed
    d23bs_pipe_no_temporary = -2,    // no private folder could be made
    d23bs_pipe_no_fifo = -3,         // a FIFO could not be made
    d23bs_pipe_no_environment = -4,  // the child's environment could not be made
    d23bs_pipe_not_opened = -5,      // a FIFO could not be opened (the partner never opened it)
    d23bs_pipe_not_registered = -6,  // the child could not be registered
    d23bs_pipe_no_variable = -7,     // child side: a variable of the environment is missing
    d23bs_pipe_bad_arguments = -8,   // empty name in parent mode, no data, length of zero or less
    d23bs_pipe_unknown_child = -9,   // no child of that name
    d23bs_pipe_closed = -10,         // the channel is closed
    d23bs_pipe_length_unwritten = -11,
    d23bs_pipe_data_unwritten = -12,
    d23bs_pipe_bad_length = -13,     // no valid length arrived
    d23bs_pipe_no_memory = -14,
    d23bs_pipe_end_of_data = -15,    // end of file while reading the data
    d23bs_pipe_read_error = -16,
    d23bs_pipe_needs_parent = -17,
    d23bs_pipe_too_long = -18,       // longer than d23bs_pipe_max_message: nothing is written
};

// The largest message either side takes.
constexpr int32_t d23bs_pipe_max_message = 1 << 20;
// Child names are compared over this many characters.
constexpr std::size_t d23bs_pipe_name_length = 64;

// Starts the program (a path, never searched for) with the argument list
// (argument zero first; empty: the path) as the child of the name. A name
// that is registered has its old child closed first. Answers 0 or -1..-6;
// the program must open both pipes within the start wait.
int d23bs_pipe_start_child(const char* name, const char* program, const std::vector<std::string>& arguments);
// Child side: opens the pipes the environment names; 0, -7 or -5.
int d23bs_pipe_open_from_environment();
// Writes one message; 0, -8..-12 or -18 (a message the other side would
// refuse goes not at all, so that the next one still starts in step).
int d23bs_pipe_send(const char* name, const char* data, int32_t length);
// Reads one message into data (replaced); 0 or -8..-10, -13..-16.
int d23bs_pipe_receive(const char* name, std::vector<char>& data);
// Closes both channels, removes the FIFOs and reaps the child (a child
// that has not ended a short while after its pipes closed is stopped).
// An empty or unknown name does nothing.
void d23bs_pipe_close_child(const char* name);
// Closes every child (the end of the program).
void d23bs_pipe_close_all();

// What is known of a registered child, for the tests and the reports: its
// process id (-1 for an unknown name) and its FIFOs.
struct D23bs_pipe_child_info {
    int pid = -1;
    std::string folder, first_fifo, second_fifo;
};
D23bs_pipe_child_info d23bs_pipe_child(const char* name);

// How long a start waits for the program to open its pipes; the previous
// value is answered. 30 seconds unless set.
double d23bs_pipe_set_start_wait(double seconds);
// How long a message that has begun may stop before the receive gives up
// on it (-13 within the length, -15 within the data, as if the partner had
// ended there); the previous value is answered. 30 seconds unless set; 0
// waits without end.
double d23bs_pipe_set_read_wait(double seconds);
