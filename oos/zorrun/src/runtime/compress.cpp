/*
 * Packs a byte buffer into a raw deflate stream behind a small header, and unpacks it again after
 * checking that header. The header holds four magic bytes and the original length, which the
 * unpacking side uses as a bound and a final check. Both directions write into one shared buffer
 * and hand out a pointer into it, so a result is valid only until the next call, the caller must
 * not free it, and it must be copied before it is passed back in as input. Nothing here locks that
 * buffer.
 */
#include "runtime/compress.h"
#include "runtime/mes_print.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>
#include <zlib.h>

namespace {

const unsigned char magic[4] = {'Z', 'C', 'P', '1'};
std::vector<char>* output = nullptr; // the tool's one output buffer
// Zero means that no limit is set.
int32_t uncompress_limit = 0;

std::vector<char>& buffer_of_at_least(std::size_t bytes)
{
    if (!output)
        output = new std::vector<char>(Zor_compress_tool::initial_buffer_size);
    // The buffer grows but never shrinks. Growing may move it, which invalidates pointers handed
    // out before.
    if (output->size() < bytes)
        output->resize(bytes);
    return *output;
}

// Clears whichever outputs exist, so that no caller keeps a stale pointer, and returns false for
// direct use in a return statement. A null reason fails silently, as compress_buffer does.
zor_boolean fail(char** result, int32_t* result_length, const char* why)
{
    if (why) {
        mes_printf("ERROR: Zor_compress_tool::uncompress_buffer - %s\n", why);
        mes_flush();
    }
    if (result)
        *result = nullptr;
    if (result_length)
        *result_length = 0;
    return false;
}

} // namespace

zor_boolean Zor_compress_tool::compress_buffer(const char* data, int32_t length, char** result, int32_t* result_length)
{
    // Null data is accepted when the length is zero.
    if (!result || !result_length || length < 0 || (length > 0 && !data))
        return fail(result, result_length, nullptr);
    z_stream z = {};
    // Negative window bits select a raw stream without zlib header or checksum; inflateInit2 below
    // must use the same -15.
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return fail(result, result_length, nullptr);
    const uLong bound = deflateBound(&z, static_cast<uLong>(length));
    // Keeps header plus stream within the int32_t result length.
    if (bound > static_cast<uLong>(INT32_MAX - header_size)) {
        deflateEnd(&z);
        return fail(result, result_length, nullptr);
    }
    std::vector<char>& out = buffer_of_at_least(header_size + bound);
    std::memcpy(out.data(), magic, 4);
    const auto n = static_cast<uint32_t>(length);
    // The length is stored high byte first, whatever the machine's byte order: 1000 becomes 0, 0,
    // 3, 232.
    out[4] = static_cast<char>(n >> 24);
    out[5] = static_cast<char>(n >> 16);
    out[6] = static_cast<char>(n >> 8);
    out[7] = static_cast<char>(n);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data ? data : ""));
    z.avail_in = static_cast<uInt>(length);
    z.next_out = reinterpret_cast<Bytef*>(out.data() + header_size);
    z.avail_out = static_cast<uInt>(bound);
    // One call is enough because the output space is the size deflateBound promised.
    const int status = deflate(&z, Z_FINISH);
    const uLong produced = z.total_out;
    deflateEnd(&z);
    if (status != Z_STREAM_END)
        return fail(result, result_length, nullptr);
    *result = out.data();
    *result_length = header_size + static_cast<int32_t>(produced);
    return true;
}

zor_boolean Zor_compress_tool::uncompress_buffer(const char* data, int32_t length, char** result, int32_t* result_length)
{
    if (!result || !result_length || !data || length < header_size)
        return fail(result, result_length, "input too short");
    if (std::memcmp(data, magic, 4) != 0)
        return fail(result, result_length, "not a compressed buffer");
    const auto* h = reinterpret_cast<const unsigned char*>(data);
    const uint32_t declared = static_cast<uint32_t>(h[4]) << 24 | static_cast<uint32_t>(h[5]) << 16 |
                              static_cast<uint32_t>(h[6]) << 8 | h[7];
    // The largest accepted length is INT32_MAX - 1, so the extra byte in cap still fits. The
    // configured limit is inclusive.
    if (declared > static_cast<uint32_t>(INT32_MAX - 1) ||
        (uncompress_limit > 0 && declared > static_cast<uint32_t>(uncompress_limit)))
        return fail(result, result_length, "inflated size beyond the limit");
    // The declared length is only a bound: a tiny damaged or hostile form
    // may claim gigabytes. The output grows as data really inflates, up to
    // one byte more than declared (inflating into it shows a longer stream).
    const std::size_t cap = static_cast<std::size_t>(declared) + 1;
    std::vector<char>& out = buffer_of_at_least(0);
    z_stream z = {};
    if (inflateInit2(&z, -15) != Z_OK)
        return fail(result, result_length, "inflate cannot start");
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data + header_size));
    z.avail_in = static_cast<uInt>(length - header_size);
    std::size_t produced = 0;
    int status = Z_OK;
    while (status == Z_OK && produced < cap) {
        // Doubles up to cap: with 1000 bytes and a cap of 3001, the sizes are 2000, then 3001.
        if (produced == out.size())
            out.resize(std::min(cap, out.size() * 2));
        // The shared buffer may already be larger than cap from earlier use, so the room is cut to
        // cap.
        const std::size_t room = std::min(out.size(), cap) - produced;
        z.next_out = reinterpret_cast<Bytef*>(out.data() + produced);
        z.avail_out = static_cast<uInt>(room);
        status = inflate(&z, Z_NO_FLUSH);
        produced += room - z.avail_out;
        // No progress with input left over or none left: a truncated stream.
        if (status == Z_BUF_ERROR)
            break;
    }
    inflateEnd(&z);
    // With 10 bytes declared, cap is 11: a longer stream fills the eleventh byte and fails here,
    // and a shorter one ends with a count below 10.
    if (status != Z_STREAM_END || produced != declared)
        return fail(result, result_length, "damaged data");
    *result = out.data();
    *result_length = static_cast<int32_t>(produced);
    return true;
}

// Negative values also remove the limit.
void Zor_compress_tool::set_uncompress_limit(int32_t bytes) { uncompress_limit = bytes > 0 ? bytes : 0; }
int32_t Zor_compress_tool::get_uncompress_limit() { return uncompress_limit; }
