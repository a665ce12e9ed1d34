#pragma once

// A bounds-checked reader of the bytes of an image file.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A cursor over bytes held in memory. A read past the end gives zeros and
// sets `overrun`, so that a reader can go on and test the flag where the
// format says a short file ends.
class Zbm_cursor {
public:
    Zbm_cursor(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    uint8_t u8()
    {
        if (pos_ >= size_) {
            overrun = true;
            return 0;
        }
        return data_[pos_++];
    }
    uint16_t le16()
    {
        const uint16_t lo = u8();
        return static_cast<uint16_t>(lo | u8() << 8);
    }
    uint32_t le32()
    {
        const uint32_t lo = le16();
        return lo | uint32_t{le16()} << 16;
    }
    void skip(std::size_t n)
    {
        if (n > size_ - pos_) {
            pos_ = size_;
            overrun = true;
        } else {
            pos_ += n;
        }
    }
    std::size_t pos() const { return pos_; }
    std::size_t left() const { return size_ - pos_; }
    bool at_end() const { return pos_ >= size_; }
    bool overrun = false;

private:
    const uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

inline void zbm_put_le16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
inline void zbm_put_le32(std::vector<uint8_t>& out, uint32_t v)
{
    zbm_put_le16(out, v & 0xffff);
    zbm_put_le16(out, v >> 16);
}

// Numbers the distinct colours of a 256-entry map in order of first
// appearance (also of entries no pixel uses): compact[i] is entry i's
// number, (cr, cg, cb)[n] colour n. Answers their count.
int zbm_compact_colormap(const uint8_t* r, const uint8_t* g, const uint8_t* b, uint8_t* compact, uint8_t* cr, uint8_t* cg,
                         uint8_t* cb);

// Reads a whole file; false when it cannot be read.
bool zbm_read_whole_file(const char* path, std::vector<uint8_t>* out);
// Writes a whole file atomically with the data-file mode.
bool zbm_write_whole_file(const char* path, const void* data, std::size_t size);
// The expanded name of a file.
std::string zbm_expand(const char* name);
