/*
 * Reads and writes BMP images in memory, with thin file methods around that. Reading goes through
 * the headers, the checks of format and size, the colour map and then the rows, plain or
 * run-length coded, into a buffer of one byte a pixel, or three for 24 bits; the image changes
 * only after the rows have been read. Writing picks the smallest of 1, 4 or 8 bits that holds the
 * compacted colour map, or keeps 24 bits, and stores the rows uncompressed from the bottom.
 * row_bytes() gives both directions the same row length.
 */
#include "raster/zor_bitmap.h"

#include "files/zbm_bytes.h"

#include "runtime/mes_print.h"

#include <cstdio>
#include <cstring>

namespace {

struct Bmp_header {
    uint32_t offset = 0;
    uint32_t info_size = 0;
    int64_t width = 0;
    // 64 bits wide, so that negating the smallest 32-bit height does not overflow.
    int64_t height = 0;
    uint32_t planes = 0;
    uint32_t bits = 0;
    uint32_t compression = 0;
    uint32_t x_ppm = 0;
    uint32_t y_ppm = 0;
    uint32_t colours_used = 0;
    bool top_down = false;  // a negative height: the rows run from the top
};

std::size_t row_bytes(int64_t w, uint32_t bits)
{
    // Rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 * 4 = 16
    // bytes.
    return static_cast<std::size_t>((w * bits + 31) / 32 * 4);
}

// Uncompressed rows, bottom row first.
bool read_plain_rows(Zbm_cursor& in, const Bmp_header& hd, std::vector<uint8_t>& pixels)
{
    const std::size_t w = static_cast<std::size_t>(hd.width), h = static_cast<std::size_t>(hd.height);
    const std::size_t length = row_bytes(hd.width, hd.bits);
    for (std::size_t n = 0; n < h; ++n) {
        uint8_t* row = pixels.data() + (hd.top_down ? n : h - 1 - n) * w * (hd.bits == 24 ? 3 : 1);
        const std::size_t start = in.pos();
        // x moves in the body, because one byte gives eight, two or one pixels, or is the first of
        // three for a 24-bit pixel.
        for (std::size_t x = 0; x < w;) {
            const uint8_t c = in.u8();
            switch (hd.bits) {
            case 1:
                // The highest bit is the leftmost pixel; the test of x drops the unused bits of a
                // row's last byte.
                for (int k = 7; k >= 0 && x < w; --k)
                    row[x++] = (c >> k) & 1;
                break;
            case 4:
                row[x++] = c >> 4;
                if (x < w)
                    row[x++] = c & 15;
                break;
            case 8: row[x++] = c; break;
            default: {
                // The file has blue, green, red and c already holds the blue; the image wants red
                // first.
                const uint8_t green = in.u8(), red = in.u8();
                row[x * 3] = red;
                row[x * 3 + 1] = green;
                row[x * 3 + 2] = c;
                ++x;
            }
            }
        }
        // Skips the padding: the 5 pixels of 24 bits used 15 of 16 bytes, so 1 is left.
        in.skip(length - (in.pos() - start));
        if (in.overrun)
            return false;
    }
    return true;
}

// RLE8 and RLE4. Runs and deltas that reach past a row or out of the image
// are clipped: no pixel is written outside the buffer.
bool read_rle_rows(Zbm_cursor& in, const Bmp_header& hd, std::vector<uint8_t>& pixels)
{
    const int64_t w = hd.width, h = hd.height;
    const bool four = hd.bits == 4;
    int64_t x = 0, y = 0;
    // y counts from the bottom row. A clipped pixel still moves x, so a run that is too long uses
    // up its data and later codes stay in step.
    auto put = [&](uint8_t value) {
        if (x < w && y < h)
            pixels[static_cast<std::size_t>((h - 1 - y) * w + x)] = value;
        ++x;
    };
    while (y < h) {
        const uint8_t first = in.u8(), second = in.u8();
        if (in.overrun)
            return false;
        // A run: in the 4-bit form the two halves of the byte take turns, so count 5 with 0x12
        // gives 1, 2, 1, 2, 1.
        if (first > 0) {
            for (int i = 0; i < first; ++i)
                put(four ? ((i % 2 == 0) ? second >> 4 : second & 15) : second);
        } else if (second == 0) {
            x = 0;
            ++y;
        } else if (second == 1) {
            // The end code may come early; pixels not reached keep the index 0 they were filled
            // with.
            return true;
        } else if (second == 2) {
            // A move to the right and up, without writing the pixels passed over.
            x += in.u8();
            y += in.u8();
        } else {
            // Here second is 3 or more and counts the pixels that follow uncoded.
            const int m = second;
            if (four) {
                const int data_bytes = (m + 1) / 2;
                uint8_t c = 0;
                for (int i = 0; i < m; ++i) {
                    if (i % 2 == 0)
                        c = in.u8();
                    put(i % 2 == 0 ? c >> 4 : c & 15);
                }
                (void)data_bytes;
                // Uncoded data fills 16-bit units: 5 or 6 pixels take 3 bytes and one of padding,
                // while 7 or 8 take 4 and none.
                if (m % 4 == 1 || m % 4 == 2)
                    in.u8();
            } else {
                for (int i = 0; i < m; ++i)
                    put(in.u8());
                if (m % 2 == 1)
                    in.u8();
            }
        }
        if (in.overrun)
            return false;
    }
    return true;
}

}  // namespace

// Refusals before the rows are read leave the image as it was. If the rows end too soon, the image
// still takes what was read, and the answer is false.
zor_boolean Zor_bitmap::read_bmp_memory(const uint8_t* data, std::size_t size, const char* name)
{
    Zbm_cursor in(data, size);
    if (size < 2 || data[0] != 'B' || data[1] != 'M')
        return false;
    in.skip(2);
    Bmp_header hd;
    in.le32();  // file size
    in.le16();
    in.le16();
    hd.offset = in.le32();
    hd.info_size = in.le32();
    // The 12-byte header has unsigned 16-bit sizes, no compression field and map entries of 3
    // bytes instead of 4.
    if (hd.info_size == 12) {
        hd.width = in.le16();
        hd.height = in.le16();
        hd.planes = in.le16();
        hd.bits = in.le16();
    } else if (hd.info_size == 40 || hd.info_size == 64 || hd.info_size == 108 || hd.info_size == 124) {
        // The later revisions add colour masks and spaces after the same 40 bytes.
        hd.width = static_cast<int32_t>(in.le32());
        hd.height = static_cast<int32_t>(in.le32());
        hd.planes = in.le16();
        hd.bits = in.le16();
        hd.compression = in.le32();
        in.le32();
        hd.x_ppm = in.le32();
        hd.y_ppm = in.le32();
        hd.colours_used = in.le32();
        in.le32();
    } else {
        return false;
    }
    if (in.overrun)
        return false;
    if (hd.height < 0) {
        hd.top_down = true;
        hd.height = -hd.height;
    }
    // Code 1 is run-length data for 8 bits and code 2 for 4 bits; each is accepted with that depth
    // alone.
    const bool combination_ok = hd.planes == 1 &&
                                ((hd.bits == 1 && hd.compression == 0) || (hd.bits == 4 && (hd.compression == 0 || hd.compression == 2)) ||
                                 (hd.bits == 8 && (hd.compression == 0 || hd.compression == 1)) ||
                                 (hd.bits == 24 && hd.compression == 0));
    // Run-length data is always stored from the bottom.
    if (!combination_ok || (hd.top_down && hd.compression != 0))
        return false;
    std::size_t bytes = 0;
    // Pixels of 1 and 4 bits are unpacked to a byte each, so their size is that of depth 8.
    if (!zbm_checked_data_size(hd.width, hd.height, hd.bits == 24 ? 24 : 8, &bytes))
        return false;
    int64_t gap = 0;
    if (hd.info_size != 12) {
        in.skip(hd.info_size - 40);
        // Bytes between the headers and the pixels; each map entry takes 4 off. With offset 1078,
        // a 40-byte header and 256 entries, 1078 - 40 - 14 - 1024 leaves 0.
        gap = int64_t{hd.offset} - hd.info_size - 14;
    }
    uint8_t map_r[256] = {}, map_g[256] = {}, map_b[256] = {};
    if (hd.bits != 24) {
        // Zero colours used means a full map, such as 16 entries for 4 bits.
        const uint32_t entries = hd.colours_used == 0 || hd.info_size == 12 ? (1u << hd.bits) : hd.colours_used;
        if (entries > 256)
            return false;
        for (uint32_t i = 0; i < entries; ++i) {
            map_b[i] = in.u8();
            map_g[i] = in.u8();
            map_r[i] = in.u8();
            if (hd.info_size != 12) {
                in.u8();
                gap -= 4;
            }
        }
        if (in.overrun)
            return false;
    }
    // A negative gap, from an offset that lies inside the map, is ignored: the pixels are then
    // read right after the map.
    if (hd.info_size != 12 && gap > 0)
        in.skip(static_cast<std::size_t>(gap));
    // Uncompressed pixels must be in the file; refuse before allocating.
    if (hd.compression == 0 && row_bytes(hd.width, hd.bits) * static_cast<std::size_t>(hd.height) > in.left()) {
        mes_printf("WARNING: BMP-File %s appears to be truncated.\n", name ? name : "");
        return false;
    }
    // The length of run-length data cannot be worked out beforehand, so just an empty rest is
    // refused here.
    if (hd.compression != 0 && in.at_end())
        return false;
    std::vector<uint8_t> pixels(bytes, 0);
    const bool complete = hd.compression == 0 ? read_plain_rows(in, hd, pixels) : read_rle_rows(in, hd, pixels);
    if (!complete)
        mes_printf("WARNING: BMP-File %s appears to be truncated.\n", name ? name : "");
    pic = std::move(pixels);
    depth = hd.bits == 24 ? 24 : 8;
    w = static_cast<int>(hd.width);
    h = static_cast<int>(hd.height);
    copy_colormap(map_r, map_g, map_b);
    set_type("bmp");
    if (hd.x_ppm != 0 && hd.y_ppm != 0) {
        // The header counts pixels a metre, so the size comes out in millimetres: 2925 pixels at
        // 2925 a metre give 1000.
        xsize = w / (hd.x_ppm / 1000.0);
        ysize = h / (hd.y_ppm / 1000.0);
    }
    comment.clear();
    char text[256];
    std::snprintf(text, sizeof text, "%sBMP, %d bit%s per pixel%s.  (%ld bytes)",
                  hd.info_size == 12 ? "Old OS/2 " : hd.info_size == 40 ? "Windows " : "", static_cast<int>(hd.bits),
                  hd.bits == 1 ? "" : "s", hd.compression == 1 ? ", RLE8 compressed" : hd.compression == 2 ? ", RLE4 compressed" : "",
                  static_cast<long>(size));
    set_description(text);
    if (!complete)
        return false;
    return change_depth(8);
}

zor_boolean Zor_bitmap::read_bmp_bitmap(const char* filename)
{
    std::vector<uint8_t> data;
    if (!filename || !*filename || !zbm_read_whole_file(zbm_expand(filename).c_str(), &data))
        return false;
    return read_bmp_memory(data.data(), data.size(), filename);
}

// Not const for a reason: a 1-bit image is itself changed to 8 bits before it is written.
zor_boolean Zor_bitmap::encode_bmp(std::vector<uint8_t>* out)
{
    if (!valid())
        return false;
    if (depth != 8 && depth != 24 && !change_depth(8))
        return false;
    out->clear();
    uint32_t bits = 24, nc = 0;
    uint8_t compact[256] = {};
    uint8_t cr[256] = {}, cg[256] = {}, cb[256] = {};
    if (depth == 8) {
        nc = static_cast<uint32_t>(zbm_compact_colormap(r, g, b, compact, cr, cg, cb));
        // Two colours fit in 1 bit, 3 to 16 in 4 bits, more need 8.
        bits = nc <= 2 ? 1 : nc <= 16 ? 4 : 8;
    }
    const std::size_t length = row_bytes(w, bits);
    // 54 is the 14-byte file header and the 40-byte info header. The sum is made in 64 bits
    // because the file's size field has 32, and a larger file is refused.
    const uint64_t file_size = 54 + 4 * nc + uint64_t{length} * static_cast<uint64_t>(h);
    if (file_size > UINT32_MAX)
        return false;
    out->reserve(static_cast<std::size_t>(file_size));
    out->push_back('B');
    out->push_back('M');
    zbm_put_le32(*out, static_cast<uint32_t>(file_size));
    zbm_put_le32(*out, 0);
    zbm_put_le32(*out, 54 + 4 * nc);
    zbm_put_le32(*out, 40);
    zbm_put_le32(*out, static_cast<uint32_t>(w));
    // A positive height says that the bottom row comes first, as the loop below writes them.
    zbm_put_le32(*out, static_cast<uint32_t>(h));
    zbm_put_le16(*out, 1);
    zbm_put_le16(*out, bits);
    zbm_put_le32(*out, 0);
    zbm_put_le32(*out, static_cast<uint32_t>(length * static_cast<std::size_t>(h)));
    zbm_put_le32(*out, 2925);
    zbm_put_le32(*out, 2925);
    zbm_put_le32(*out, nc);
    zbm_put_le32(*out, nc);
    for (uint32_t i = 0; i < nc; ++i) {
        out->push_back(cb[i]);
        out->push_back(cg[i]);
        out->push_back(cr[i]);
        out->push_back(0);
    }
    const std::size_t width = static_cast<std::size_t>(w);
    // n is unsigned, so it is tested before it is lowered; the body sees h - 1 down to 0.
    for (std::size_t n = static_cast<std::size_t>(h); n-- > 0;) {
        const std::size_t start = out->size();
        if (depth == 24) {
            const uint8_t* row = pic.data() + n * width * 3;
            for (std::size_t x = 0; x < width; ++x) {
                out->push_back(row[x * 3 + 2]);
                out->push_back(row[x * 3 + 1]);
                out->push_back(row[x * 3]);
            }
        } else {
            const uint8_t* row = pic.data() + n * width;
            if (bits == 8) {
                for (std::size_t x = 0; x < width; ++x)
                    out->push_back(compact[row[x]]);
            } else {
                const std::size_t per_byte = 8 / bits;
                for (std::size_t x = 0; x < width; x += per_byte) {
                    uint8_t c = 0;
                    for (std::size_t k = 0; k < per_byte; ++k) {
                        const uint8_t v = x + k < width ? static_cast<uint8_t>(compact[row[x + k]] & ((1u << bits) - 1)) : 0;
                        // The first pixel goes to the highest bits: at 4 bits the shifts are 4 and
                        // 0, at 1 bit they run from 7 to 0. Places past the row's end are 0.
                        c = static_cast<uint8_t>(c | v << (8 - bits * (k + 1)));
                    }
                    out->push_back(c);
                }
            }
        }
        // Fills the row with zeros up to its padded length.
        out->resize(start + length, 0);
    }
    return true;
}

zor_boolean Zor_bitmap::write_bmp_bitmap(const char* filename)
{
    if (!filename || !*filename) {
        mes_print("ERROR: Zor_bitmap::write_bmp_bitmap - specified filename is empty or NULL.\n");
        return false;
    }
    std::vector<uint8_t> bytes;
    if (!encode_bmp(&bytes))
        return false;
    return zbm_write_whole_file(filename, bytes.data(), bytes.size());
}
