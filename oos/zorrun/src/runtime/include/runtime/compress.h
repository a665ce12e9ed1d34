#pragma once

// Compression of buffers, with a limit on what uncompressing may produce.

#include "runtime/zor_types.h"

#include <cstdint>

// Deflate (RFC 1951, raw) behind a small header of our own: the four bytes
// "ZCP1" and the inflated length as a 32-bit word, most significant byte
// first. The tool is process-wide: results lie in its one output buffer
// (100000 bytes on first use, grown as needed) and stay valid until its next
// operation, so callers that keep them copy them. On failure the result is
// null and its length 0.
class Zor_compress_tool {
public:
    static zor_boolean compress_buffer(const char* data, int32_t length, char** result, int32_t* result_length);
    static zor_boolean uncompress_buffer(const char* data, int32_t length, char** result, int32_t* result_length);

    // The most bytes an inflate may produce (0: no limit beyond the 32-bit
    // length). A form whose inflated length is larger is refused.
    static void set_uncompress_limit(int32_t bytes);
    static int32_t get_uncompress_limit();

    static constexpr int32_t header_size = 8;
    static constexpr int32_t initial_buffer_size = 100000;
};
