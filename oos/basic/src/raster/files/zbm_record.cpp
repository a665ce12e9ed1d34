/*
 * Writes a bitmap as an 8-bit record to a file descriptor or a Zor_mif_buffer_class, and reads one
 * back from either of them or from memory. write_record() and read_record() hold the format, so a
 * change to one needs the same change in the other; the sink and source classes only hide where
 * the bytes go or come from. A read first resets the image, then takes the fields in stored order,
 * and adapts the colour map only after success. Raw and compressed pixels are told apart by trying
 * the marker and stepping back when it is absent.
 */
#include "raster/zor_bitmap.h"

#include "runtime/compress.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"
#include "runtime/mif_buffer.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <unistd.h>

// The pixel record: type length and characters, width, height, depth, the
// colour entries of the used indices and the pixels, raw or behind
// "COMPRESSED". Every count read is checked against what the source holds
// before anything is allocated for it.

namespace {

constexpr char compressed_marker[] = "COMPRESSED";
// The characters without the terminating null, which is not part of the record.
constexpr int32_t marker_size = 10;

// Where a record is read from.
class Record_source {
public:
    virtual ~Record_source() = default;
    // Most significant byte first, unless the source has an order of its own.
    virtual bool get_int(int32_t* value)
    {
        // The casts to uint32_t keep a set top bit from being shifted into the sign of an int.
        // Bytes 00 00 01 2C give 300.
        uint8_t bytes[4];
        if (!get_bytes(bytes, 4))
            return false;
        *value = static_cast<int32_t>(uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | bytes[3]);
        return true;
    }
    // True only if all n bytes arrived. After a failure the position depends on the source: a
    // descriptor may have moved on, memory has not.
    virtual bool get_bytes(void* target, std::size_t n) = 0;
    // Reads n bytes into a vector without trusting n: the vector grows
    // only as the bytes arrive.
    bool get_vector(std::vector<uint8_t>* out, std::size_t n)
    {
        out->clear();
        // One mebibyte per step: a request for 2.5 MiB is read as 1, 1 and 0.5. If the source ends
        // early, the vector is at most one step longer than what arrived, and its contents must
        // not be used.
        constexpr std::size_t chunk = std::size_t{1} << 20;
        while (out->size() < n) {
            const std::size_t part = std::min(chunk, n - out->size());
            const std::size_t at = out->size();
            out->resize(at + part);
            if (!get_bytes(out->data() + at, part))
                return false;
        }
        return true;
    }
    // One position is remembered at a time; a second mark() replaces the first. Both calls can
    // fail, so callers must check them.
    virtual bool mark() = 0;
    virtual bool back_to_mark() = 0;
};

class Memory_source final : public Record_source {
public:
    Memory_source(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool get_bytes(void* target, std::size_t n) override
    {
        // Written as a subtraction because pos_ + n could wrap around for a huge n; pos_ never
        // passes size_, so the difference cannot.
        if (n > size_ - pos_)
            return false;
        std::memcpy(target, data_ + pos_, n);
        pos_ += n;
        return true;
    }
    bool mark() override
    {
        mark_ = pos_;
        return true;
    }
    bool back_to_mark() override
    {
        pos_ = mark_;
        return true;
    }

private:
    // Borrowed, so the bytes must outlive the source.
    const uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
    std::size_t mark_ = 0;
};

class Fd_source final : public Record_source {
public:
    explicit Fd_source(int fd) : fd_(fd) {}
    bool get_bytes(void* target, std::size_t n) override
    {
        // A short read counts as failure, even though its bytes are already taken from the
        // descriptor.
        return fut_read_fully(fd_, target, n) == static_cast<int64_t>(n);
    }
    bool mark() override
    {
        // Fails on a descriptor that cannot seek, such as a pipe, and then read_record() refuses a
        // record that has pixels.
        mark_ = ::lseek(fd_, 0, SEEK_CUR);
        return mark_ >= 0;
    }
    bool back_to_mark() override { return mark_ >= 0 && ::lseek(fd_, mark_, SEEK_SET) == mark_; }

private:
    int fd_;
    off_t mark_ = -1;
};

class Buffer_source final : public Record_source {
public:
    explicit Buffer_source(Zor_mif_buffer_class* buffer) : buffer_(buffer) {}
    bool get_int(int32_t* value) override
    {
        if (buffer_->would_pass_end(4))
            return false;
        *value = buffer_->get_int();
        return !buffer_->read_error();
    }
    bool get_bytes(void* target, std::size_t n) override
    {
        // The buffer counts in int32_t, so a larger n is refused before the cast could change its
        // value.
        if (n > static_cast<std::size_t>(INT32_MAX) || buffer_->would_pass_end(static_cast<int32_t>(n)))
            return false;
        return buffer_->get_bytes(target, static_cast<int32_t>(n)) && !buffer_->read_error();
    }
    bool mark() override
    {
        mark_ = buffer_->get_position();
        return true;
    }
    bool back_to_mark() override
    {
        buffer_->set_position(mark_);
        return true;
    }

private:
    Zor_mif_buffer_class* buffer_;
    int32_t mark_ = 0;
};

// Where a record is written to.
class Record_sink {
public:
    virtual ~Record_sink() = default;
    virtual bool put_int(int32_t value) = 0;
    virtual bool put_bytes(const void* data, std::size_t n) = 0;
};

class Fd_sink final : public Record_sink {
public:
    explicit Fd_sink(int fd) : fd_(fd) {}
    bool put_int(int32_t value) override
    {
        // Most significant byte first, matching Record_source::get_int(): 300 goes out as 00 00 01
        // 2C.
        const auto u = static_cast<uint32_t>(value);
        const uint8_t bytes[4] = {static_cast<uint8_t>(u >> 24), static_cast<uint8_t>(u >> 16), static_cast<uint8_t>(u >> 8),
                                  static_cast<uint8_t>(u)};
        return put_bytes(bytes, 4);
    }
    bool put_bytes(const void* data, std::size_t n) override
    {
        const auto* in = static_cast<const uint8_t*>(data);
        // write() may take only part of the data, so the loop continues with the rest. An
        // interrupted call is repeated; a result of 0 counts as failure, since retrying it might
        // never end. With n of 0 nothing is written and the result is true.
        while (n > 0) {
            const ssize_t done = ::write(fd_, in, n);
            if (done < 0 && errno == EINTR)
                continue;
            if (done <= 0)
                return false;
            in += done;
            n -= static_cast<std::size_t>(done);
        }
        return true;
    }

private:
    int fd_;
};

class Buffer_sink final : public Record_sink {
public:
    explicit Buffer_sink(Zor_mif_buffer_class* buffer) : buffer_(buffer) {}
    bool put_int(int32_t value) override { return buffer_->put_int(value); }
    bool put_bytes(const void* data, std::size_t n) override
    {
        return n <= static_cast<std::size_t>(INT32_MAX) && buffer_->put_bytes(data, static_cast<int32_t>(n));
    }

private:
    Zor_mif_buffer_class* buffer_;
};

bool write_record(const Zor_bitmap& source, Record_sink& sink, bool compress, bool always_write_length)
{
    // Works on a copy, so the change to 8 bits does not touch the caller's bitmap.
    Zor_bitmap eight(source);
    if (eight.depth != 8 && !eight.change_depth(8))
        return false;
    const int32_t type_length = static_cast<int32_t>(std::strlen(eight.type));
    // Stays all zero for a bitmap without valid pixels, which is then written with width, height
    // and entries of 0.
    std::array<int, 256> counts{};
    const bool has_pixels = eight.valid();
    if (has_pixels)
        eight.color_statistics(counts.data());
    // Counts the distinct indices in use, not the pixels: pixels 0, 0, 7 give 2 entries, and the
    // loop below then writes the colours of 0 and 7 only. This number must match what that loop
    // writes, or the reader loses its place.
    int32_t entries = 0;
    for (int c : counts)
        entries += c > 0;
    bool ok = sink.put_int(type_length) && sink.put_bytes(eight.type, static_cast<std::size_t>(type_length)) &&
              sink.put_int(has_pixels ? eight.w : 0) && sink.put_int(has_pixels ? eight.h : 0) && sink.put_int(8) &&
              sink.put_int(entries);
    for (int i = 0; ok && i < 256; ++i)
        if (counts[static_cast<std::size_t>(i)] > 0)
            ok = sink.put_int(i) && sink.put_int(eight.r[i]) && sink.put_int(eight.g[i]) && sink.put_int(eight.b[i]);
    if (!ok || !has_pixels)
        return ok;
    if (!compress)
        return sink.put_bytes(eight.pic.data(), eight.pic.size());
    char* packed = nullptr;
    int32_t packed_length = 0;
    // The compressor takes an int32_t length, so a larger picture is treated like a failed
    // compression.
    const bool packed_ok = eight.pic.size() <= static_cast<std::size_t>(INT32_MAX) &&
                           Zor_compress_tool::compress_buffer(reinterpret_cast<const char*>(eight.pic.data()),
                                                              static_cast<int32_t>(eight.pic.size()), &packed, &packed_length);
    if (!packed_ok && !always_write_length)
        return false;
    // With always_write_length a failed compression still leaves the marker and a length of 0 in
    // the sink, though the function returns false. Without it the record ends after the colour
    // entries.
    ok = sink.put_bytes(compressed_marker, marker_size) && sink.put_int(packed_ok ? packed_length : 0);
    if (packed_ok && ok)
        ok = sink.put_bytes(packed, static_cast<std::size_t>(packed_length));
    return ok && packed_ok;
}

bool read_record(Zor_bitmap& image, Record_source& source)
{
    int32_t type_length = 0;
    if (!source.get_int(&type_length) || type_length < 0 || type_length > 256)
        return false;
    // One byte more than the longest accepted type, and zeroed, so the text is terminated even at
    // length 256.
    char type_text[257] = {};
    if (!source.get_bytes(type_text, static_cast<std::size_t>(type_length)))
        return false;
    // The field keeps room for its terminator: a 256-byte type is cut by one.
    image.set_type(type_text);
    int32_t width = 0, height = 0, depth = 0, entries = 0;
    if (!source.get_int(&width) || !source.get_int(&height) || !source.get_int(&depth) || !source.get_int(&entries))
        return false;
    // The writer stores only depth 8, and an 8-bit map has at most 256 entries; anything else is
    // refused.
    if (width < 0 || height < 0 || entries < 0 || entries > 256 || depth != 8)
        return false;
    for (int32_t i = 0; i < entries; ++i) {
        int32_t index = 0, red = 0, green = 0, blue = 0;
        if (!source.get_int(&index) || !source.get_int(&red) || !source.get_int(&green) || !source.get_int(&blue))
            return false;
        // Checked before the index is used to address the colour arrays. If an index occurs twice,
        // its later entry wins.
        for (int32_t v : {index, red, green, blue})
            if (v < 0 || v > 255)
                return false;
        image.r[index] = static_cast<uint8_t>(red);
        image.g[index] = static_cast<uint8_t>(green);
        image.b[index] = static_cast<uint8_t>(blue);
    }
    // Multiplied in 64 bits: 65536 x 65536 would overflow int32_t. An empty picture ends here,
    // since the writer puts neither marker nor pixels after it.
    if (int64_t{width} * height == 0) {
        image.w = width;
        image.h = height;
        return true;
    }
    std::size_t bytes = 0;
    if (!zbm_checked_data_size(width, height, 8, &bytes))
        return false;
    if (!source.mark())
        return false;
    char marker[marker_size] = {};
    std::vector<uint8_t> pixels;
    // A raw picture may be shorter than the marker: 3 x 3 pixels are only 9 bytes. A failed read
    // here is therefore no error yet; the branch below goes back and reads the pixels as raw data.
    if (source.get_bytes(marker, marker_size) && std::memcmp(marker, compressed_marker, marker_size) == 0) {
        int32_t packed_length = 0;
        if (!source.get_int(&packed_length) || packed_length < Zor_compress_tool::header_size)
            return false;
        std::vector<uint8_t> packed;
        if (!source.get_vector(&packed, static_cast<std::size_t>(packed_length)))
            return false;
        // The form states its inflated length: refuse a wrong one before inflating.
        const uint32_t stated = uint32_t{packed[4]} << 24 | uint32_t{packed[5]} << 16 | uint32_t{packed[6]} << 8 | packed[7];
        // Bytes 4 to 7 hold the length, most significant first: 00 00 4B 00 is 19200 and passes
        // only if the picture needs exactly 19200 bytes.
        if (stated != bytes)
            return false;
        char* inflated = nullptr;
        int32_t inflated_length = 0;
        if (!Zor_compress_tool::uncompress_buffer(reinterpret_cast<const char*>(packed.data()), packed_length, &inflated,
                                                  &inflated_length) ||
            static_cast<std::size_t>(inflated_length) != bytes)
            return false;
        pixels.assign(inflated, inflated + inflated_length);
    } else {
        if (!source.back_to_mark() || !source.get_vector(&pixels, bytes))
            return false;
    }
    // Size and pixels are set together at the end, so a refusal above does not leave a new width
    // or height with no pixels behind it.
    image.depth = 8;
    image.w = width;
    image.h = height;
    image.pic = std::move(pixels);
    return true;
}

bool read_and_finish(Zor_bitmap& image, Record_source& source)
{
    image.steps.clear();
    image.max_steps = image.number_steps = 0;
    image.reset();
    if (!read_record(image, source)) {
        // The type and the colour entries read before the failure may remain in the image; only
        // the pixels are dropped here.
        image.pic.clear();
        return false;
    }
    image.adapt_to_real_colormap();
    image.clean_colormap();
    return true;
}

}  // namespace

zor_boolean Zor_bitmap::write_to_file(int fd, zor_boolean compress)
{
    if (fd == -1) {
        mes_print("ERROR: Zor_bitmap::write_to_file - specified file descriptor is invalid.\n");
        return false;
    }
    Fd_sink sink(fd);
    return write_record(*this, sink, compress, false);
}

zor_boolean Zor_bitmap::write_to_file(Zor_mif_buffer_class* buffer, zor_boolean compress)
{
    if (!buffer)
        return false;
    Buffer_sink sink(buffer);
    return write_record(*this, sink, compress, true);
}

zor_boolean Zor_bitmap::read_from_file(int fd)
{
    if (fd == -1) {
        mes_print("ERROR: Zor_bitmap::read_zor_bitmap - invalid file descriptor.\n");
        // A bad descriptor empties the image like a failed read, whereas a null buffer in the
        // overload below leaves it untouched.
        steps.clear();
        max_steps = number_steps = 0;
        reset();
        return false;
    }
    Fd_source source(fd);
    return read_and_finish(*this, source);
}

zor_boolean Zor_bitmap::read_from_file(Zor_mif_buffer_class* buffer)
{
    if (!buffer)
        return false;
    Buffer_source source(buffer);
    return read_and_finish(*this, source);
}

zor_boolean Zor_bitmap::read_record_memory(const uint8_t* data, std::size_t size)
{
    // The pixels are copied into the image, so data is needed only during this call.
    Memory_source source(data, size);
    return read_and_finish(*this, source);
}
