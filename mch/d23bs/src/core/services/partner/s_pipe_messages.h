#pragma once

// Messages on an open channel: a 4-byte length in the host's byte order,
// then that many bytes. The codes are those of d23bs_core/s_pipe_link.h.

#include <cstdint>
#include <functional>
#include <vector>

// Writes the length, then the data, whole. A reader that has gone gives
// -11 or -12; SIGPIPE is held back for the write and never reaches the
// program.
int d23bs_write_message(int fd, const char* data, int32_t length);

// Reads one message into data. The length must be at least 1 and at most
// d23bs_pipe_max_message (else -13); the data are taken as they arrive, so
// a length that promises more than comes allocates only what came (-15 at
// the end of the data, -16 on a read error). The channel may be
// non-blocking: the read waits on it. `partner_gone`, when given, is asked
// whenever nothing has arrived for a while: once it says the writer has
// ended, what is already in the channel is still read, and then the read
// ends as at the end of the data. Once a message has begun, a silence of
// more than `silence_seconds` (none when 0) ends the read as if the writer
// had ended there (-13 within the length, -15 within the data); before it
// begins, the read waits as long as the writer lives.
int d23bs_read_message(int fd, std::vector<char>& data, const std::function<bool()>& partner_gone = {},
                       double silence_seconds = 0);
