/*
 * Reads and writes GIF images in memory, with thin methods around them that move the bytes from
 * and to files. Reading walks the blocks of the file, gathers the code bytes of the first image,
 * and decodes them through a placer that puts each pixel in its row; later images are skipped.
 * Writing merges equal colours, emits header, colour map and comment, then feeds the renumbered
 * pixels through the compressor into length-prefixed packets. Decoder and compressor must start
 * from the same code size and widen their codes at the same point in the stream, or the codes no
 * longer line up.
 */
#include "raster/zor_bitmap.h"

#include "files/zbm_bytes.h"

#include "runtime/mes_print.h"

#include <array>
#include <cstdio>
#include <cstring>

namespace {

// Stands in for a missing screen colour map, repeated every 16 entries to fill all 256.
constexpr uint8_t default_colours[16][3] = {
    {0, 0, 0},       {0, 0, 128},     {0, 128, 0},     {0, 128, 128},   {128, 0, 0},     {128, 0, 128},
    {128, 128, 0},   {200, 200, 200}, {100, 100, 100}, {100, 100, 255}, {100, 255, 100}, {100, 255, 255},
    {255, 100, 100}, {255, 100, 255}, {255, 255, 100}, {255, 255, 255}};

// GIF codes are at most 12 bits wide, which gives 4096 of them.
constexpr int max_codes = 4096;

// Gathers the data sub-blocks that start at the cursor; false when the
// data ran past the end of the file.
bool gather_sub_blocks(Zbm_cursor& in, std::vector<uint8_t>* out)
{
    for (;;) {
        if (in.at_end())
            return false;
        const uint8_t length = in.u8();
        // A sub-block of length zero ends the chain.
        if (length == 0)
            return true;
        for (int i = 0; i < length; ++i) {
            // Bytes gathered before the data ran out stay in the output, so the caller can still
            // decode them. A null output merely moves the cursor past the chain.
            const uint8_t c = in.u8();
            if (in.overrun)
                return false;
            if (out)
                out->push_back(c);
        }
    }
}

// Places pixels row by row, in the four passes of an interlaced image.
class Gif_placer {
public:
    Gif_placer(std::vector<uint8_t>& pixels, int w, int h, bool interlaced)
        : pixels_(pixels), w_(w), h_(h), interlaced_(interlaced) {}
    void put(uint8_t value)
    {
        // Pixels beyond the last row are dropped. The product is formed in size_t because width
        // times height can exceed an int.
        if (row_ < h_)
            pixels_[static_cast<std::size_t>(row_) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(col_)] = value;
        if (++col_ < w_)
            return;
        col_ = 0;
        if (!interlaced_) {
            ++row_;
            return;
        }
        static constexpr int start[4] = {0, 4, 2, 1};
        static constexpr int step[4] = {8, 8, 4, 2};
        // With a height of 10, pass 0 fills rows 0 and 8; row 16 is too far, so pass 1 takes row
        // 4, pass 2 rows 2 and 6, and pass 3 the odd rows. The loop passes over whole passes that
        // a low image lacks: with a height of 2, the row after 0 is 1.
        row_ += step[pass_];
        while (row_ >= h_ && pass_ < 3) {
            ++pass_;
            row_ = start[pass_];
        }
    }

private:
    std::vector<uint8_t>& pixels_;
    int w_, h_;
    bool interlaced_;
    int row_ = 0, col_ = 0, pass_ = 0;
};

// Standard GIF LZW. A full table without a clear code is accepted: codes go
// on at 12 bits without new entries until the encoder sends the clear code.
int64_t decode_lzw(const std::vector<uint8_t>& data, int min_size, int64_t wanted, int pixel_mask, Gif_placer& placer)
{
    // Codes below clear are single pixels, and strings are numbered from clear + 2. A min_size of
    // 8 gives clear 256, end 257, first string 258 and codes of 9 bits. The caller keeps min_size
    // at 11 or less, so the width starts at 12 at most.
    const int clear = 1 << min_size, end = clear + 1;
    int width = min_size + 1, next_free = clear + 2;
    std::array<uint16_t, max_codes> prefix{};
    std::array<uint8_t, max_codes> suffix{};
    // One place more than there are codes: the walk below may push 4096 pixels before the first
    // pixel of the string goes on top.
    std::array<uint8_t, max_codes + 1> stack{};
    const uint64_t total_bits = uint64_t{data.size()} * 8;
    uint64_t bit = 0;
    // Codes are stored least significant bit first and may cross byte borders. It answers false
    // when fewer bits are left than a whole code needs.
    auto next_code = [&](int* code) {
        if (bit + static_cast<uint64_t>(width) > total_bits)
            return false;
        int value = 0;
        for (int i = 0; i < width; ++i, ++bit)
            value |= ((data[static_cast<std::size_t>(bit / 8)] >> (bit % 8)) & 1) << i;
        *code = value;
        return true;
    };
    for (int i = 0; i < clear; ++i)
        suffix[static_cast<std::size_t>(i)] = static_cast<uint8_t>(i & pixel_mask);
    int64_t out = 0;
    int old_code = -1, first_pixel = 0, code = 0;
    while (out < wanted && next_code(&code)) {
        if (code == end)
            break;
        if (code == clear) {
            width = min_size + 1;
            next_free = clear + 2;
            old_code = -1;
            continue;
        }
        // The first code after a clear has no string before it, so it is a plain pixel and adds no
        // table entry.
        if (old_code < 0) {
            if (code >= clear)
                break;  // a string code before any string: the data is damaged
            first_pixel = code & pixel_mask;
            placer.put(static_cast<uint8_t>(first_pixel));
            ++out;
            old_code = code;
            continue;
        }
        int depth_used = 0;
        int walk = code;
        // A code equal to next_free names the entry that is only about to be made: the previous
        // string followed by its own first pixel. With min_size 2, the pixels 1 1 1 arrive as
        // codes 1 and 6; code 6 is not in the table yet and yields 1 1. A higher code cannot occur
        // in sound data and ends the decoding.
        if (code >= next_free) {
            if (code > next_free)
                break;
            stack[static_cast<std::size_t>(depth_used++)] = static_cast<uint8_t>(first_pixel);
            walk = old_code;
        }
        // A string is stored as its last pixel and the code of the rest, so the walk meets the
        // pixels back to front and the stack turns them round.
        while (walk >= clear) {
            if (depth_used >= max_codes)
                return out;
            stack[static_cast<std::size_t>(depth_used++)] = suffix[static_cast<std::size_t>(walk)];
            walk = prefix[static_cast<std::size_t>(walk)];
        }
        first_pixel = walk & pixel_mask;
        stack[static_cast<std::size_t>(depth_used++)] = static_cast<uint8_t>(first_pixel);
        // A last string that reaches past the wanted number of pixels is cut there.
        while (depth_used > 0 && out < wanted) {
            placer.put(stack[static_cast<std::size_t>(--depth_used)]);
            ++out;
        }
        // The new entry is the previous string plus the first pixel of this one. The width grows
        // as soon as the next number no longer fits: with min_size 2 codes have 3 bits until
        // next_free reaches 8, then 4.
        if (next_free < max_codes) {
            prefix[static_cast<std::size_t>(next_free)] = static_cast<uint16_t>(old_code);
            suffix[static_cast<std::size_t>(next_free)] = static_cast<uint8_t>(first_pixel);
            ++next_free;
            if (next_free >= (1 << width) && width < 12)
                ++width;
        }
        old_code = code;
    }
    return out;
}

}  // namespace

// On failure pic is left empty, but the colour map may already hold values from the file, so
// callers must not rely on it.
zor_boolean Zor_bitmap::read_gif_memory(const uint8_t* data, std::size_t size, const char* name)
{
    pic.clear();
    comment.clear();
    set_description("");
    if (size < 10)
        return false;
    Zbm_cursor in(data, size);
    const bool v89 = std::memcmp(data, "GIF89a", 6) == 0;
    in.skip(6);
    in.le16();
    in.le16();
    const uint8_t flags = in.u8();
    in.u8();
    const uint8_t aspect = in.u8();
    if (aspect != 0 && !v89)
        return false;
    const bool global_map = flags & 0x80;
    // The low three bits give a map of 2 to 256 entries, so the index stays within a byte.
    const int screen_bits = (flags & 7) + 1;
    if (global_map) {
        for (int i = 0; i < (1 << screen_bits); ++i) {
            r[i] = in.u8();
            g[i] = in.u8();
            b[i] = in.u8();
        }
        if (in.overrun)
            return false;
    } else {
        for (int i = 0; i < 256; ++i) {
            r[i] = default_colours[i % 16][0];
            g[i] = default_colours[i % 16][1];
            b[i] = default_colours[i % 16][2];
        }
    }
    const char* shown = name ? name : "";
    bool decoded = false;
    bool interlaced = false;
    for (;;) {
        // A single byte left over cannot hold a block, so a file without an end mark stops here
        // too.
        if (in.left() <= 1)
            break;
        const uint8_t block = in.u8();
        if (block == 0x3B)
            break;
        if (block == 0x21) {
            const uint8_t label = in.u8();
            if (label == 0xFE) {
                std::vector<uint8_t> text;
                gather_sub_blocks(in, &text);
                if (!text.empty()) {
                    // Several comment blocks are joined, one to a line.
                    if (!comment.empty())
                        comment += "\n";
                    comment.append(text.begin(), text.end());
                }
            } else {
                gather_sub_blocks(in, nullptr);
            }
            continue;
        }
        if (block != 0x2C) {
            // An unknown block is an error before the first image; after it, the image already
            // decoded is kept.
            if (!decoded) {
                pic.clear();
                comment.clear();
                return false;
            }
            break;
        }
        in.le16();
        in.le16();
        const int image_w = in.le16(), image_h = in.le16();
        const uint8_t image_flags = in.u8();
        // Later images are stepped over: their colour map of three bytes per entry (768 bytes for
        // 256 entries), the code size byte and the data.
        if (decoded) {
            if (image_flags & 0x80)
                in.skip(std::size_t{3} << ((image_flags & 7) + 1));
            in.u8();
            gather_sub_blocks(in, nullptr);
            continue;
        }
        interlaced = image_flags & 0x40;
        // Pixel values index the table in force: the image's own, else the screen's.
        const int table_bits = image_flags & 0x80 ? (image_flags & 7) + 1 : screen_bits;
        // The image's own map overwrites the screen's from entry 0 on; entries beyond its size
        // keep their former colours.
        if (image_flags & 0x80) {
            for (int i = 0; i < (1 << ((image_flags & 7) + 1)); ++i) {
                r[i] = in.u8();
                g[i] = in.u8();
                b[i] = in.u8();
            }
        } else if (!global_map) {
            mes_printf("%s:  %s", shown, "No colormap in this GIF file.  Assuming EGA colors.");
        }
        const int min_size = in.u8();
        std::size_t bytes = 0;
        // The limit of 11 keeps the first code width, min_size + 1, within 12 bits. The size check
        // also delivers the number of bytes for the pixels.
        if (in.overrun || min_size < 1 || min_size > 11 || !zbm_checked_data_size(image_w, image_h, 8, &bytes)) {
            pic.clear();
            comment.clear();
            return false;
        }
        std::vector<uint8_t> codes;
        // Cut-off data is not a failure: what was gathered is decoded.
        if (!gather_sub_blocks(in, &codes))
            mes_printf("%s:  %s", shown, "This GIF file seems to be truncated.  Winging it.");
        // No code yields more than 4096 pixels: a size that the data cannot
        // fill is refused before its buffer is made.
        const uint64_t most = (uint64_t{codes.size()} * 8 / static_cast<uint64_t>(min_size + 1) + 1) * max_codes;
        if (bytes > most) {
            pic.clear();
            comment.clear();
            return false;
        }
        // Pixels that the data does not reach keep index 0.
        std::vector<uint8_t> pixels(bytes, 0);
        Gif_placer placer(pixels, image_w, image_h, interlaced);
        // The mask keeps pixel values inside the colour table: with 4 bits it is 15, and a value
        // of 18 becomes 2.
        const int64_t got = decode_lzw(codes, min_size, static_cast<int64_t>(bytes), (1 << table_bits) - 1, placer);
        if (got < static_cast<int64_t>(bytes))
            mes_printf("%s:  %s", shown, "This GIF file seems to be truncated.  Winging it.");
        pic = std::move(pixels);
        w = image_w;
        h = image_h;
        decoded = true;
    }
    if (!decoded) {
        pic.clear();
        comment.clear();
        return false;
    }
    depth = 8;
    set_type("gif");
    char text[256];
    std::snprintf(text, sizeof text, "GIF%s, %d bit%s per pixel, %sinterlaced.  (%d bytes)", v89 ? "89" : "87",
                  screen_bits, screen_bits == 1 ? "" : "s", interlaced ? "" : "non-", static_cast<int>(size));
    set_description(text);
    return true;
}

zor_boolean Zor_bitmap::read_gif_bitmap(const char* filename)
{
    std::vector<uint8_t> data;
    if (!filename || !*filename || !zbm_read_whole_file(zbm_expand(filename).c_str(), &data))
        return false;
    return read_gif_memory(data.data(), data.size(), filename);
}

namespace {

// Packs codes least significant bit first into packets of 254 bytes.
class Gif_code_writer {
public:
    explicit Gif_code_writer(std::vector<uint8_t>& out) : out_(out) {}
    // Fewer than 8 bits remain between calls and a code adds at most 12, so the 32-bit store
    // cannot overflow. Code 4 and then code 1, each 3 bits wide, make the bits 001100.
    void put(int code, int width)
    {
        acc_ |= static_cast<uint32_t>(code) << bits_;
        bits_ += width;
        while (bits_ >= 8) {
            byte(static_cast<uint8_t>(acc_));
            acc_ >>= 8;
            bits_ -= 8;
        }
    }
    // Must follow the last code, or up to seven bits and a partly filled packet would be lost. The
    // unused high bits of the last byte are zero.
    void finish()
    {
        if (bits_ > 0)
            byte(static_cast<uint8_t>(acc_));
        acc_ = 0;
        bits_ = 0;
        flush();
    }

private:
    void byte(uint8_t c)
    {
        packet_[count_++] = c;
        if (count_ == 254)
            flush();
    }
    void flush()
    {
        // An empty packet would write a length of zero, which readers take for the end of the
        // data.
        if (count_ == 0)
            return;
        out_.push_back(static_cast<uint8_t>(count_));
        out_.insert(out_.end(), packet_.begin(), packet_.begin() + count_);
        count_ = 0;
    }
    std::vector<uint8_t>& out_;
    std::array<uint8_t, 254> packet_{};
    int count_ = 0;
    uint32_t acc_ = 0;
    int bits_ = 0;
};

// Needs at least one pixel, as the first is read before the loop. prefix is the code of the
// longest known string that ends at the current pixel; a pair of prefix and next pixel that is not
// in the table sends the prefix and becomes a new entry.
void compress_gif_data(std::vector<uint8_t>& out, const uint8_t* pixels, std::size_t count, const uint8_t* compact,
                       int init_size)
{
    // A prime larger than the number of codes: there is always a free slot, and stepping by any
    // distance reaches it.
    constexpr int hash_size = 5003;
    std::vector<int32_t> keys(hash_size, -1);
    std::vector<uint16_t> codes(hash_size, 0);
    const int clear = 1 << init_size, end = clear + 1;
    int width = init_size + 1, next_free = clear + 2;
    Gif_code_writer writer(out);
    // The width grows one code after the entry that calls for it, because a decoder makes each
    // entry one code later. With init_size 2, next_free is 8 when the third code is put: that code
    // still has 3 bits and the fourth has 4.
    auto put = [&](int code) {
        writer.put(code, width);
        if (next_free > (1 << width) - 1 && width < 12)
            ++width;
    };
    writer.put(clear, width);
    int prefix = compact[pixels[0]];
    for (std::size_t i = 1; i < count; ++i) {
        const int pixel = compact[pixels[i]];
        // A prefix is below 4096, so the two parts do not overlap and each pair has its own key.
        // Keys are not negative, which leaves -1 to mark a free slot.
        const int32_t key = (pixel << 12) + prefix;
        int slot = (pixel << 4) ^ prefix;
        const int step = slot == 0 ? 1 : hash_size - slot;
        while (keys[static_cast<std::size_t>(slot)] >= 0 && keys[static_cast<std::size_t>(slot)] != key) {
            slot -= step;
            if (slot < 0)
                slot += hash_size;
        }
        if (keys[static_cast<std::size_t>(slot)] == key) {
            prefix = codes[static_cast<std::size_t>(slot)];
            continue;
        }
        put(prefix);
        if (next_free < max_codes) {
            keys[static_cast<std::size_t>(slot)] = key;
            codes[static_cast<std::size_t>(slot)] = static_cast<uint16_t>(next_free++);
        } else {
            // With the table full, the clear code goes out at the old width, since a decoder
            // returns to the short width only after reading it. The pair at hand is not entered.
            std::fill(keys.begin(), keys.end(), -1);
            writer.put(clear, width);
            next_free = clear + 2;
            width = init_size + 1;
        }
        prefix = pixel;
    }
    put(prefix);
    put(end);
    writer.finish();
}

}  // namespace

zor_boolean Zor_bitmap::encode_gif(std::vector<uint8_t>* out) const
{
    if (!valid())
        return false;
    // A 24-bit image is reduced in a copy, so this bitmap stays as it is.
    const Zor_bitmap* source = this;
    Zor_bitmap eight;
    if (depth == 24) {
        eight = *this;
        if (!eight.change_depth(8)) {
            mes_print("ERROR: Zor_bitmap::write_gif_bitmap - convert_24_to_8_bit has failed.\n");
            return false;
        }
        source = &eight;
    } else if (depth != 8) {
        mes_printf("ERROR: Zor_bitmap::write_gif_bitmap - unexpected bitmap depth %d, must be 8 or 24.\n", depth);
        return false;
    }
    // Width and height are 16-bit fields in the file.
    if (w > 65535 || h > 65535)
        return false;
    uint8_t compact[256] = {};
    uint8_t cr[256] = {}, cg[256] = {}, cb[256] = {};
    const int nc = zbm_compact_colormap(source->r, source->g, source->b, compact, cr, cg, cb);
    // Finds the smallest map that holds the colours: 5 colours take 3 bits, so 8 entries, of which
    // the last three are black.
    int bits = 1;
    while (bits < 8 && (1 << bits) < nc)
        ++bits;
    // GIF asks for a code size of at least 2, so even a two-colour image, whose map needs 1 bit,
    // starts at 2.
    const int init_size = bits < 2 ? 2 : bits;
    out->clear();
    // Comment blocks belong to the 89a form of the format.
    const char* signature = comment.empty() ? "GIF87a" : "GIF89a";
    for (int i = 0; i < 6; ++i)
        out->push_back(static_cast<uint8_t>(signature[i]));
    zbm_put_le16(*out, static_cast<uint32_t>(w));
    zbm_put_le16(*out, static_cast<uint32_t>(h));
    // The high bits announce a screen colour map and 8 bits per primary colour; the low three hold
    // the map size less one, so 3 bits give 0xF2.
    out->push_back(static_cast<uint8_t>(0xF0 | (bits - 1)));
    out->push_back(0);
    out->push_back(0);
    for (int i = 0; i < (1 << bits); ++i) {
        out->push_back(cr[i]);
        out->push_back(cg[i]);
        out->push_back(cb[i]);
    }
    if (!comment.empty()) {
        out->push_back(0x21);
        out->push_back(0xFE);
        // A sub-block holds at most 255 bytes: a comment of 600 goes out as 255, 255 and 90.
        for (std::size_t at = 0; at < comment.size(); at += 255) {
            const std::size_t n = std::min<std::size_t>(255, comment.size() - at);
            out->push_back(static_cast<uint8_t>(n));
            out->insert(out->end(), comment.begin() + static_cast<std::ptrdiff_t>(at),
                        comment.begin() + static_cast<std::ptrdiff_t>(at + n));
        }
        out->push_back(0);
    }
    out->push_back(0x2C);
    zbm_put_le16(*out, 0);
    zbm_put_le16(*out, 0);
    zbm_put_le16(*out, static_cast<uint32_t>(w));
    zbm_put_le16(*out, static_cast<uint32_t>(h));
    out->push_back(0);
    out->push_back(static_cast<uint8_t>(init_size));
    compress_gif_data(*out, source->pic.data(), source->pic.size(), compact, init_size);
    // Ends the chain of packets, which the code writer leaves open; the end mark of the file
    // follows.
    out->push_back(0);
    out->push_back(0x3B);
    return true;
}

zor_boolean Zor_bitmap::write_gif_bitmap(const char* filename)
{
    if (!filename || !*filename) {
        mes_print("ERROR: Zor_bitmap::write_gif_bitmap - specified filename is empty or null.\n");
        return false;
    }
    // The image is encoded completely before the file is touched, so a failed encoding leaves an
    // existing file alone.
    std::vector<uint8_t> bytes;
    if (!encode_gif(&bytes))
        return false;
    if (!zbm_write_whole_file(filename, bytes.data(), bytes.size())) {
        mes_printf("ERROR: Zor_bitmap::write_gif_bitmap - failed to open file '%s'.\n", filename);
        return false;
    }
    return true;
}
