// A batch run on a display opens it at its start, even for a program that
// never shows anything: a socket of the test named as the display sees the
// client's connection setup. A display that refuses the connection, or
// that is not there at all, leaves the run as it was, without a word about
// the display.

#include "engine_process.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <string>

namespace {

// A listening socket in the abstract namespace where the protocol library
// looks for display :number first; closed with the object.
class Display_socket {
public:
    Display_socket()
    {
        for (int tries = 0; tries < 200 && fd_ < 0; ++tries) {
            const int number = 20000 + (static_cast<int>(getpid()) + tries * 7919) % 30000;
            const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            if (fd < 0)
                return;
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
            std::memcpy(address.sun_path + 1, path.data(), path.size());
            const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + path.size());
            if (bind(fd, reinterpret_cast<sockaddr*>(&address), length) == 0 && listen(fd, 4) == 0) {
                fd_ = fd;
                name_ = ":" + std::to_string(number);
            } else {
                close(fd);
            }
        }
    }
    ~Display_socket()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    Display_socket(const Display_socket&) = delete;
    Display_socket& operator=(const Display_socket&) = delete;

    bool open() const { return fd_ >= 0; }
    const std::string& name() const { return name_; }

    // The first bytes of the setup of a client that connects within the
    // deadline; empty when none came. The connection is closed then: the
    // client meets a server that went away.
    std::string setup_of_next_client(int deadline_ms)
    {
        pollfd wait{fd_, POLLIN, 0};
        if (poll(&wait, 1, deadline_ms) != 1)
            return {};
        const int client = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            return {};
        std::string setup;
        char bytes[12];
        pollfd readable{client, POLLIN, 0};
        while (setup.size() < sizeof bytes && poll(&readable, 1, deadline_ms) == 1) {
            const ssize_t n = read(client, bytes, sizeof bytes - setup.size());
            if (n <= 0)
                break;
            setup.append(bytes, static_cast<std::size_t>(n));
        }
        close(client);
        return setup;
    }

private:
    int fd_ = -1;
    std::string name_;
};

TEST(BatchDisplayConnection, AnEmptyProgramOnADisplayConnectsToItAndGoesOnWhenRefused)
{
    clear_scratch();
    write_text("empty.kex", "\n");
    Display_socket server;
    ASSERT_TRUE(server.open());
    const Engine_process run = start_engine({"-batch", "-start", "empty.kex"}, {"DISPLAY=" + server.name()});
    const std::string setup = server.setup_of_next_client(20000);
    const Engine_result r = finish_program(run);
    // The setup's byte order ("l" or "B"), then the protocol's version 11.
    ASSERT_EQ(setup.size(), 12u) << "no connection to " << server.name() << "\n" << r.out << r.err;
    EXPECT_TRUE(setup[0] == 'l' || setup[0] == 'B') << static_cast<int>(setup[0]);
    EXPECT_EQ(setup[0] == 'l' ? setup[2] : setup[3], 11);
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("Processing KEX file"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("XServer"), std::string::npos) << r.out;
    EXPECT_EQ(r.err.find("XServer"), std::string::npos) << r.err;

    // A display nobody serves: the run is the same.
    const std::string gone = server.name() + "1";
    const Engine_result none = run_engine({"-batch", "-start", "empty.kex"}, {"DISPLAY=" + gone});
    EXPECT_EQ(none.status, 0) << none.out << none.err;
    EXPECT_NE(none.out.find("Processing KEX file"), std::string::npos) << none.out;
    EXPECT_EQ(none.out.find("XServer"), std::string::npos) << none.out;
}

} // namespace
