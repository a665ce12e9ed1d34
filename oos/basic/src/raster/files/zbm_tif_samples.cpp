#include "files/zbm_tif_samples.h"

#include "files/zbm_libtiff.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// The sample conversion reads strips or tiles through libtiff and places
// their rows itself, so that every depth, photometric interpretation and
// plane layout the system knows ends in indices or RGB bytes. Buffers are
// sized for what the placement reads, whatever libtiff delivers, so a short
// or broken strip can only leave zeros.

namespace {

enum class Placement { palette, grey, rgb, rgb_separate, ycbcr };

struct Conversion {
    TIFF* tif = nullptr;
    const char* module = "";
    uint32_t width = 0, height = 0;
    uint16_t bits = 1, samples = 1, photometric = 0;
    // Where decoded row r, column c lands in the picture, in pixels:
    // origin + r * row_step + c * column_step (the orientation's turn).
    int64_t origin = 0, row_step = 0, column_step = 1;
    int out_bytes = 1;
    Placement placement = Placement::grey;
    // Sample value -> level; indexed by the sample less `min_value`.
    std::vector<uint8_t> table;
    uint32_t min_value = 0;
    // YCbCr
    float luma_red = 0.299f, luma_green = 0.587f, luma_blue = 0.114f;
    uint16_t sub_h = 2, sub_v = 2;
    float rbw[6] = {0, 255, 128, 255, 128, 255};
    float d1 = 0, d3 = 0;
    std::vector<uint8_t>* out = nullptr;
};

unsigned sample_at(const uint8_t* row, uint64_t index, int bits)
{
    if (bits == 16) {
        uint16_t v = 0;
        std::memcpy(&v, row + index * 2, 2);
        return v;
    }
    const uint64_t bit = index * static_cast<uint64_t>(bits);
    return (row[bit / 8] >> (8 - bits - static_cast<int>(bit % 8))) & ((1u << bits) - 1);
}

uint8_t level(const Conversion& c, unsigned sample)
{
    if (c.table.empty())
        return static_cast<uint8_t>(sample);  // no table: 8 bits, or the low byte of 16
    const uint64_t top = c.min_value + c.table.size() - 1;
    const uint64_t clamped = std::clamp<uint64_t>(sample, c.min_value, top);
    return c.table[static_cast<std::size_t>(clamped - c.min_value)];
}

uint8_t* out_pixel(Conversion& c, uint32_t decoded_row, uint32_t column)
{
    const int64_t at = c.origin + int64_t{decoded_row} * c.row_step + int64_t{column} * c.column_step;
    return c.out->data() + static_cast<std::size_t>(at) * static_cast<std::size_t>(c.out_bytes);
}

uint16_t orientation_of(TIFF* tif)
{
    uint16_t orientation = ORIENTATION_TOPLEFT;
    zbm_tiff().GetFieldDefaulted(tif, TIFFTAG_ORIENTATION, &orientation);
    return orientation >= ORIENTATION_TOPLEFT && orientation <= ORIENTATION_LEFTBOT ? orientation : ORIENTATION_TOPLEFT;
}

// The placement of decoded rows for each of the eight orientations: the
// first decoded row is the picture's top (1, 2), bottom (3, 4), left
// column (5, 8) or right column (6, 7).
void set_orientation(Conversion& c, uint16_t orientation)
{
    const int64_t w = c.width, h = c.height;
    const int64_t across = orientation >= ORIENTATION_LEFTTOP ? h : w;  // the picture's width
    switch (orientation) {
    case ORIENTATION_TOPRIGHT: c.origin = w - 1, c.row_step = across, c.column_step = -1; break;
    case ORIENTATION_BOTRIGHT: c.origin = (h - 1) * across + w - 1, c.row_step = -across, c.column_step = -1; break;
    case ORIENTATION_BOTLEFT: c.origin = (h - 1) * across, c.row_step = -across, c.column_step = 1; break;
    case ORIENTATION_LEFTTOP: c.origin = 0, c.row_step = 1, c.column_step = across; break;
    case ORIENTATION_RIGHTTOP: c.origin = h - 1, c.row_step = -1, c.column_step = across; break;
    case ORIENTATION_RIGHTBOT: c.origin = (w - 1) * across + h - 1, c.row_step = -1, c.column_step = -across; break;
    case ORIENTATION_LEFTBOT: c.origin = (w - 1) * across, c.row_step = 1, c.column_step = -across; break;
    default: c.origin = 0, c.row_step = across, c.column_step = 1; break;
    }
}

// One index byte for grey samples: the sample itself up to 8 bits; for 16
// bits its place on a ramp of at most 256 steps, whose colours the map holds.
uint8_t grey_index(const Conversion& c, unsigned sample)
{
    if (c.bits <= 8)
        return static_cast<uint8_t>(sample);
    const uint64_t range = c.table.size() - 1;
    const uint64_t v = std::clamp<uint64_t>(sample, c.min_value, c.min_value + range) - c.min_value;
    return static_cast<uint8_t>(range <= 255 ? v : v * 255 / range);
}

uint8_t clamp_byte(float v)
{
    v += 0.5f;
    if (!(v > 0))  // also NaN
        return 0;
    return v >= 255 ? 255 : static_cast<uint8_t>(v);
}

// Places `rows` rows of `cols` pixels of contiguous or separate samples.
// planes[p] points at the first decoded row of plane p, `stride` bytes apart.
void place_rows(Conversion& c, const uint8_t* const planes[3], std::size_t stride, uint32_t row0, uint32_t col0,
                uint32_t rows, uint32_t cols)
{
    for (uint32_t y = 0; y < rows; ++y) {
        for (uint32_t x = 0; x < cols; ++x) {
            uint8_t* o = out_pixel(c, row0 + y, col0 + x);
            switch (c.placement) {
            case Placement::palette:
                *o = static_cast<uint8_t>(sample_at(planes[0] + y * stride, x, c.bits));
                break;
            case Placement::grey:
                *o = grey_index(c, sample_at(planes[0] + y * stride, x, c.bits));
                break;
            case Placement::rgb:
                for (int k = 0; k < 3; ++k)
                    o[k] = level(c, sample_at(planes[0] + y * stride, uint64_t{x} * c.samples + static_cast<unsigned>(k), c.bits));
                break;
            case Placement::rgb_separate:
                for (int k = 0; k < 3; ++k)
                    o[k] = level(c, sample_at(planes[k] + y * stride, x, c.bits));
                break;
            case Placement::ycbcr:
                break;
            }
        }
    }
}

// YCbCr units of sub_h x sub_v luma samples and one Cb and Cr each.
void place_ycbcr(Conversion& c, const uint8_t* data, uint32_t row0, uint32_t col0, uint32_t rows, uint32_t cols,
                 uint32_t data_cols)
{
    const uint32_t hs = c.sub_h, vs = c.sub_v;
    const uint32_t blocks_across = (data_cols + hs - 1) / hs;
    const std::size_t unit = static_cast<std::size_t>(hs) * vs + 2;
    for (uint32_t by = 0; by * vs < rows; ++by) {
        for (uint32_t bx = 0; bx < blocks_across; ++bx) {
            const uint8_t* u = data + (static_cast<std::size_t>(by) * blocks_across + bx) * unit;
            if (bx * hs >= cols)
                continue;
            const float cb = (u[hs * vs] - std::trunc(c.rbw[2])) * 127 / (c.rbw[3] - c.rbw[2]);
            const float cr = (u[hs * vs + 1] - std::trunc(c.rbw[4])) * 127 / (c.rbw[5] - c.rbw[4]);
            for (uint32_t j = 0; j < vs && by * vs + j < rows; ++j) {
                for (uint32_t i = 0; i < hs && bx * hs + i < cols; ++i) {
                    const float y = (u[j * hs + i] - std::trunc(c.rbw[0])) * 255 / (c.rbw[1] - c.rbw[0]);
                    const float red = y + c.d1 * cr;
                    const float blue = y + c.d3 * cb;
                    const float green = (y - c.luma_blue * blue - c.luma_red * red) / c.luma_green;
                    uint8_t* o = out_pixel(c, row0 + by * vs + j, col0 + bx * hs + i);
                    o[0] = clamp_byte(red);
                    o[1] = clamp_byte(green);
                    o[2] = clamp_byte(blue);
                }
            }
        }
    }
}

// Bytes that `rows` decoded rows of `cols` pixels occupy in one plane.
uint64_t plane_bytes(const Conversion& c, uint32_t rows, uint32_t cols, std::size_t* stride)
{
    if (c.placement == Placement::ycbcr) {
        *stride = 0;
        const uint64_t blocks = (uint64_t{cols} + c.sub_h - 1) / c.sub_h * ((uint64_t{rows} + c.sub_v - 1) / c.sub_v);
        return blocks * (uint64_t{c.sub_h} * c.sub_v + 2);
    }
    const uint64_t per_pixel = c.placement == Placement::rgb ? c.samples : 1;
    *stride = static_cast<std::size_t>((uint64_t{cols} * per_pixel * c.bits + 7) / 8);
    return uint64_t{*stride} * rows;
}

// A strip or tile buffer beyond this is a hostile header, not a picture.
uint64_t buffer_limit(const Conversion& c) { return (uint64_t{1} << 24) + 8 * uint64_t{c.width} * c.height; }

int plane_count(const Conversion& c) { return c.placement == Placement::rgb_separate ? 3 : 1; }

// Reads the image in blocks of block_w x block_h pixels (strips are blocks
// of the whole width), each plane into a buffer of what libtiff writes and
// the placement reads, whichever is more.
template <typename Read>
bool read_blocks(Conversion& c, uint32_t block_w, uint32_t block_h, tmsize_t libtiff_size, Read read)
{
    std::size_t stride = 0;
    const uint64_t needed = plane_bytes(c, block_h, block_w, &stride);
    if (libtiff_size <= 0 || needed > buffer_limit(c) || static_cast<uint64_t>(libtiff_size) > buffer_limit(c)) {
        zbm_tiff().Error(c.module, "out of memory");
        return false;
    }
    const std::size_t size = std::max<std::size_t>(static_cast<std::size_t>(libtiff_size), static_cast<std::size_t>(needed));
    const int planes = plane_count(c);
    std::vector<uint8_t> buffer(size * static_cast<std::size_t>(planes));
    for (uint32_t row = 0; row < c.height; row += std::min(block_h, c.height - row)) {
        const uint32_t n = std::min(block_h, c.height - row);
        for (uint32_t col = 0; col < c.width; col += std::min(block_w, c.width - col)) {
            const uint32_t m = std::min(block_w, c.width - col);
            const uint8_t* starts[3] = {};
            for (int p = 0; p < planes; ++p) {
                uint8_t* at = buffer.data() + size * static_cast<std::size_t>(p);
                // A block libtiff cannot read is reported by it and placed
                // as zeros; the rest of the image is still converted.
                std::fill(at, at + size, uint8_t{0});
                read(at, libtiff_size, row, col, static_cast<uint16_t>(p));
                starts[p] = at;
            }
            if (c.placement == Placement::ycbcr)
                place_ycbcr(c, starts[0], row, col, n, m, block_w);
            else
                place_rows(c, starts, stride, row, col, n, m);
        }
    }
    return true;
}

bool read_strips(Conversion& c)
{
    uint32_t rows_per_strip = 0;
    zbm_tiff().GetFieldDefaulted(c.tif, TIFFTAG_ROWSPERSTRIP, &rows_per_strip);
    rows_per_strip = std::clamp<uint32_t>(rows_per_strip, 1, c.height);
    return read_blocks(c, c.width, rows_per_strip, zbm_tiff().StripSize(c.tif),
                       [&c](uint8_t* at, tmsize_t size, uint32_t row, uint32_t, uint16_t plane) {
                           zbm_tiff().ReadEncodedStrip(c.tif, zbm_tiff().ComputeStrip(c.tif, row, plane), at, size);
                       });
}

bool read_tiles(Conversion& c)
{
    uint32_t tile_w = 0, tile_h = 0;
    if (!zbm_tiff().GetField(c.tif, TIFFTAG_TILEWIDTH, &tile_w) || !zbm_tiff().GetField(c.tif, TIFFTAG_TILELENGTH, &tile_h) ||
        tile_w == 0 || tile_h == 0) {
        zbm_tiff().Error(c.module, "unexpected format");
        return false;
    }
    return read_blocks(c, tile_w, tile_h, zbm_tiff().TileSize(c.tif),
                       [&c](uint8_t* at, tmsize_t, uint32_t row, uint32_t col, uint16_t plane) {
                           zbm_tiff().ReadTile(c.tif, at, col, row, 0, plane);
                       });
}

// A ramp over the sample range into `table`; the map gets the level of
// every index the pixels can hold.
bool build_ramp(Conversion& c, bool invert, uint8_t* r, uint8_t* g, uint8_t* b, bool fill_map)
{
    uint16_t min_value = 0, max_value = 0;
    zbm_tiff().GetFieldDefaulted(c.tif, TIFFTAG_MINSAMPLEVALUE, &min_value);
    zbm_tiff().GetFieldDefaulted(c.tif, TIFFTAG_MAXSAMPLEVALUE, &max_value);
    if (max_value <= min_value) {
        zbm_tiff().Error(c.module, "MaxSampleValue %u not above MinSampleValue %u", max_value, min_value);
        return false;
    }
    const uint32_t range = max_value - min_value;
    c.min_value = min_value;
    c.table.resize(range + 1u);
    for (uint32_t i = 0; i <= range; ++i)
        c.table[i] = static_cast<uint8_t>((invert ? range - i : i) * 255 / range);
    if (!fill_map)
        return true;
    for (int p = 0; p < 256; ++p) {
        uint8_t v = 0;
        if (c.bits <= 8)
            v = level(c, static_cast<unsigned>(p));  // index p is the sample value p
        else if (range <= 255)
            v = c.table[std::min<uint32_t>(static_cast<uint32_t>(p), range)];
        else
            v = c.table[range * static_cast<uint32_t>(p) / 255];
        r[p] = g[p] = b[p] = v;
    }
    return true;
}

bool setup_palette(Conversion& c, uint8_t* r, uint8_t* g, uint8_t* b)
{
    if (c.bits > 8) {
        zbm_tiff().Error(c.module, "%d-bit palette images not supported", c.bits);
        return false;
    }
    uint16_t *pr = nullptr, *pg = nullptr, *pb = nullptr;
    if (!zbm_tiff().GetField(c.tif, TIFFTAG_COLORMAP, &pr, &pg, &pb) || !pr || !pg || !pb) {
        zbm_tiff().Error(c.module, "colormap tag missing");
        return false;
    }
    const int n = 1 << c.bits;
    bool sixteen = false;
    for (int i = 0; i < n; ++i)
        if (pr[i] >= 256 || pg[i] >= 256 || pb[i] >= 256)
            sixteen = true;
    if (!sixteen)
        zbm_tiff().Warning(c.module, "assumed 8-bit colormap");
    for (int i = 0; i < n; ++i) {
        r[i] = static_cast<uint8_t>(sixteen ? pr[i] * 255 / 65535 : pr[i]);
        g[i] = static_cast<uint8_t>(sixteen ? pg[i] * 255 / 65535 : pg[i]);
        b[i] = static_cast<uint8_t>(sixteen ? pb[i] * 255 / 65535 : pb[i]);
    }
    return true;
}

bool setup_ycbcr(Conversion& c)
{
    float* coefficients = nullptr;
    float* reference = nullptr;
    if (zbm_tiff().GetFieldDefaulted(c.tif, TIFFTAG_YCBCRCOEFFICIENTS, &coefficients) && coefficients) {
        c.luma_red = coefficients[0];
        c.luma_green = coefficients[1];
        c.luma_blue = coefficients[2];
    }
    zbm_tiff().GetFieldDefaulted(c.tif, TIFFTAG_YCBCRSUBSAMPLING, &c.sub_h, &c.sub_v);
    if (zbm_tiff().GetFieldDefaulted(c.tif, TIFFTAG_REFERENCEBLACKWHITE, &reference) && reference)
        std::copy(reference, reference + 6, c.rbw);
    const bool sub_ok = (c.sub_h == 1 || c.sub_h == 2 || c.sub_h == 4) && (c.sub_v == 1 || c.sub_v == 2 || c.sub_v == 4);
    bool finite = std::isfinite(c.luma_red) && std::isfinite(c.luma_green) && std::isfinite(c.luma_blue);
    for (const float v : c.rbw)
        finite = finite && std::isfinite(v);
    if (!sub_ok || !finite || c.luma_green == 0 || c.rbw[1] == c.rbw[0] || c.rbw[3] == c.rbw[2] || c.rbw[5] == c.rbw[4]) {
        zbm_tiff().Error(c.module, "unexpected format");
        return false;
    }
    c.d1 = 2 - 2 * c.luma_red;
    c.d3 = 2 - 2 * c.luma_blue;
    return true;
}

}  // namespace

bool read_tif_samples(TIFF* tif, uint32_t width, uint32_t height, std::vector<uint8_t>* out, int bytes_per_pixel,
                      uint8_t* r, uint8_t* g, uint8_t* b)
{
    Conversion c;
    c.tif = tif;
    c.module = zbm_tiff().FileName(tif);
    c.width = width;
    c.height = height;
    c.out = out;
    c.out_bytes = bytes_per_pixel;
    zbm_tiff().GetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &c.bits);
    zbm_tiff().GetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &c.samples);
    if (c.bits != 1 && c.bits != 2 && c.bits != 4 && c.bits != 8 && c.bits != 16) {
        zbm_tiff().Error(c.module, "%d-bit bitmaps not yet implemented.", c.bits);
        return false;
    }
    if (c.samples != 1 && c.samples != 3 && c.samples != 4) {
        zbm_tiff().Error(c.module, "%d-channel bitmaps not yet implemented.", c.samples);
        return false;
    }
    if (!zbm_tiff().GetField(tif, TIFFTAG_PHOTOMETRIC, &c.photometric)) {
        c.photometric = c.samples == 1 ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB;
        zbm_tiff().Warning(c.module, "Tag \"PhotometricInterpretation\" not found, assuming %s.\n",
                    c.samples == 1 ? "min-is-black" : "RGB");
    }
    set_orientation(c, orientation_of(tif));
    uint16_t compression = COMPRESSION_NONE;
    zbm_tiff().GetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &compression);
    if (compression == COMPRESSION_JPEG && c.photometric == PHOTOMETRIC_YCBCR && c.bits == 8) {
        // The JPEG decoder turns its YCbCr into RGB itself; the raw samples
        // are its own subsampled units, not the file's.
        zbm_tiff().SetField(tif, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
        c.photometric = PHOTOMETRIC_RGB;
    }
    uint16_t planar = PLANARCONFIG_CONTIG;
    zbm_tiff().GetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &planar);
    const bool separate = planar == PLANARCONFIG_SEPARATE && c.samples > 1;
    const bool colour = c.photometric == PHOTOMETRIC_RGB || c.photometric == PHOTOMETRIC_YCBCR;

    bool ok = true;
    switch (c.photometric) {
    case PHOTOMETRIC_PALETTE:
        c.placement = Placement::palette;
        ok = setup_palette(c, r, g, b);
        break;
    case PHOTOMETRIC_MINISWHITE:
    case PHOTOMETRIC_MINISBLACK:
        c.placement = Placement::grey;
        ok = build_ramp(c, c.photometric == PHOTOMETRIC_MINISWHITE, r, g, b, true);
        break;
    case PHOTOMETRIC_YCBCR:
        ok = setup_ycbcr(c);
        [[fallthrough]];
    case PHOTOMETRIC_RGB: {
        c.placement = c.photometric == PHOTOMETRIC_YCBCR ? Placement::ycbcr
                      : separate                         ? Placement::rgb_separate
                                                         : Placement::rgb;
        uint16_t min_value = 0, max_value = 0;
        zbm_tiff().GetFieldDefaulted(tif, TIFFTAG_MINSAMPLEVALUE, &min_value);
        zbm_tiff().GetFieldDefaulted(tif, TIFFTAG_MAXSAMPLEVALUE, &max_value);
        if (ok && !(min_value == 0 && max_value == 255))
            ok = build_ramp(c, false, r, g, b, false);
        break;
    }
    default:
        zbm_tiff().Error(c.module, "unexpected photometric tag %u", c.photometric);
        return false;
    }
    if (!ok)
        return false;
    // Layouts without a placement, and buffers of the other pixel size, are
    // refused rather than read into a blank or overrun image.
    const bool fits = colour ? (c.samples >= 3 && bytes_per_pixel == 3) : (c.samples == 1 && bytes_per_pixel == 1);
    const bool placeable = (c.placement == Placement::rgb || c.placement == Placement::rgb_separate) ? c.bits >= 8
                           : c.placement == Placement::ycbcr                                          ? c.bits == 8 && !separate
                                                                                                       : !separate;
    if (!fits || !placeable || out->size() < uint64_t{width} * height * static_cast<unsigned>(bytes_per_pixel)) {
        zbm_tiff().Error(c.module, "unexpected format");
        return false;
    }
    return zbm_tiff().IsTiled(tif) ? read_tiles(c) : read_strips(c);
}

bool tif_turned(TIFF* tif) { return orientation_of(tif) >= ORIENTATION_LEFTTOP; }
