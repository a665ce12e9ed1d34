// A partner program for the tests of the pipe link: it opens the pipes its
// environment names (with the module's own pipe functions, as a partner
// built from this code does), follows a script and records what it got.
//
//   partner_standin SCRIPT RECORD
//
// The script has one section a start ("== start N" begins the section of
// the Nth start of the program; lines before the first such line serve
// every start). Its lines:
//   await           receive a message and record "got: TEXT"
//   call TEXT       send TEXT (with its zero byte), receive the answer and
//                   record "answer: TEXT"
//   send TEXT       send TEXT (with its zero byte)
//   raw HEX...      write the bytes on the partner's pipe as they are,
//                   without a length in front (hostile framing)
//   sleep MS        wait
//   exit N          end at once with the status
//   kill            end by SIGKILL
// At the end of its section it waits for the end of its input, then
// ends with 0. Every start appends "start PID" to the record; a receive
// that fails records "receive failed CODE" and ends with 3. Texts are
// recorded with "\n", "\0" and "\xHH" for the bytes that are not printable.

#include "d23bs_core/s_pipe_link.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string record_path;

std::string shown(const char* data, std::size_t size)
{
    std::string text;
    for (std::size_t i = 0; i < size; ++i) {
        const unsigned char c = static_cast<unsigned char>(data[i]);
        if (c == '\n')
            text += "\\n";
        else if (c == 0)
            text += "\\0";
        else if (c < 0x20 || c >= 0x7f || c == '\\') {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            text += hex;
        } else
            text += static_cast<char>(c);
    }
    return text;
}

void record(const std::string& line)
{
    std::ofstream out(record_path, std::ios::app);
    out << line << "\n";
}

int starts_so_far()
{
    std::ifstream in(record_path);
    int count = 0;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("start ", 0) == 0)
            ++count;
    return count;
}

// The lines of the script for this start.
std::vector<std::string> section(const char* script, int start)
{
    std::ifstream in(script);
    std::vector<std::string> lines;
    int current = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("== start ", 0) == 0) {
            current = std::atoi(line.c_str() + 9);
            continue;
        }
        if (current == 0 || current == start)
            lines.push_back(line);
    }
    return lines;
}

bool receive_and_record(const char* prefix)
{
    std::vector<char> message;
    const int code = d23bs_pipe_receive(nullptr, message);
    if (code != d23bs_pipe_ok) {
        record("receive failed " + std::to_string(code));
        return false;
    }
    record(prefix + shown(message.data(), message.size()));
    return true;
}

void send_text(const std::string& text)
{
    const int code = d23bs_pipe_send(nullptr, text.c_str(), static_cast<int32_t>(text.size() + 1));
    if (code != d23bs_pipe_ok)
        record("send failed " + std::to_string(code));
}

void write_raw(const std::string& hex)
{
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size();) {
        if (hex[i] == ' ') {
            ++i;
            continue;
        }
        bytes.push_back(static_cast<char>(std::strtol(hex.substr(i, 2).c_str(), nullptr, 16)));
        i += 2;
    }
    // A second writer on the partner's pipe: what it writes goes into the
    // same stream.
    const int fd = ::open(std::getenv("TKVPIPENAME2"), O_WRONLY);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        record("raw failed");
    if (fd >= 0)
        ::close(fd);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: partner_standin SCRIPT RECORD\n");
        return 2;
    }
    record_path = argv[2];
    const int start = starts_so_far() + 1;
    record("start " + std::to_string(::getpid()));
    const int opened = d23bs_pipe_open_from_environment();
    if (opened != d23bs_pipe_ok) {
        record("open failed " + std::to_string(opened));
        return 4;
    }
    for (const std::string& line : section(argv[1], start)) {
        const std::size_t blank = line.find(' ');
        const std::string word = line.substr(0, blank);
        const std::string rest = blank == std::string::npos ? std::string() : line.substr(blank + 1);
        if (word == "await") {
            if (!receive_and_record("got: "))
                return 3;
        } else if (word == "call") {
            send_text(rest);
            if (!receive_and_record("answer: "))
                return 3;
        } else if (word == "send") {
            send_text(rest);
        } else if (word == "raw") {
            write_raw(rest);
        } else if (word == "sleep") {
            const long ms = std::atol(rest.c_str());
            const timespec wait{ms / 1000, (ms % 1000) * 1000000};
            ::nanosleep(&wait, nullptr);
        } else if (word == "exit") {
            record("exit");
            std::_Exit(std::atoi(rest.c_str()));
        } else if (word == "kill") {
            record("killed");
            ::raise(SIGKILL);
        }
    }
    // What comes after the script is recorded until the input ends.
    while (receive_and_record("got: ")) {
    }
    d23bs_pipe_close_child(nullptr);
    record("end");
    return 0;
}
