#include "raster/zor_bitmap.h"

#include "files/zbm_bytes.h"

#include "runtime/mes_print.h"

#include <tiffio.h>

#include <cstdio>
#include <cstring>

// TIFF through libtiff, over bytes in memory in both directions: the reader
// is the same for files and the fuzz target, and a written file reaches the
// disk whole or not at all.

namespace {

struct Tif_memory {
    std::vector<uint8_t>* bytes = nullptr;  // writing
    const uint8_t* data = nullptr;          // reading
    std::size_t size = 0;
    std::size_t pos = 0;
};

tmsize_t mem_read(thandle_t handle, void* buffer, tmsize_t n)
{
    auto* m = static_cast<Tif_memory*>(handle);
    const std::size_t size = m->bytes ? m->bytes->size() : m->size;
    const uint8_t* data = m->bytes ? m->bytes->data() : m->data;
    if (n < 0 || m->pos >= size)
        return 0;
    const std::size_t take = std::min(static_cast<std::size_t>(n), size - m->pos);
    std::memcpy(buffer, data + m->pos, take);
    m->pos += take;
    return static_cast<tmsize_t>(take);
}

tmsize_t mem_write(thandle_t handle, void* buffer, tmsize_t n)
{
    auto* m = static_cast<Tif_memory*>(handle);
    if (!m->bytes || n < 0)
        return -1;
    const std::size_t end = m->pos + static_cast<std::size_t>(n);
    if (end > m->bytes->size())
        m->bytes->resize(end);
    std::memcpy(m->bytes->data() + m->pos, buffer, static_cast<std::size_t>(n));
    m->pos = end;
    return n;
}

toff_t mem_seek(thandle_t handle, toff_t offset, int whence)
{
    auto* m = static_cast<Tif_memory*>(handle);
    const std::size_t size = m->bytes ? m->bytes->size() : m->size;
    uint64_t base = whence == SEEK_CUR ? m->pos : whence == SEEK_END ? size : 0;
    const uint64_t target = base + offset;
    if (target > (uint64_t{1} << 40))
        return static_cast<toff_t>(-1);
    m->pos = static_cast<std::size_t>(target);
    return target;
}

int mem_close(thandle_t) { return 0; }
toff_t mem_size(thandle_t handle)
{
    auto* m = static_cast<Tif_memory*>(handle);
    return m->bytes ? m->bytes->size() : m->size;
}
int mem_map(thandle_t, void**, toff_t*) { return 0; }
void mem_unmap(thandle_t, void*, toff_t) {}

void quiet_handler(const char*, const char*, va_list) {}

// libtiff's warnings and errors are not the user's business here: a read
// that fails says so by its result.
struct Quiet_tiff {
    Quiet_tiff() : error(TIFFSetErrorHandler(quiet_handler)), warning(TIFFSetWarningHandler(quiet_handler)) {}
    ~Quiet_tiff()
    {
        TIFFSetErrorHandler(error);
        TIFFSetWarningHandler(warning);
    }
    TIFFErrorHandler error;
    TIFFErrorHandler warning;
};

struct Tif_closer {
    void operator()(TIFF* tif) const { TIFFClose(tif); }
};
using Tif_ptr = std::unique_ptr<TIFF, Tif_closer>;

double millimetres(TIFF* tif, uint32_t pixels, ttag_t tag)
{
    float resolution = 0;
    uint16_t unit = RESUNIT_INCH;
    if (!TIFFGetField(tif, tag, &resolution) || resolution <= 0)
        return 0;
    TIFFGetFieldDefaulted(tif, TIFFTAG_RESOLUTIONUNIT, &unit);
    if (unit == RESUNIT_INCH)
        return pixels / resolution * 25.4;
    if (unit == RESUNIT_CENTIMETER)
        return pixels / resolution * 10.0;
    return 0;
}

}  // namespace

zor_boolean Zor_bitmap::read_tif_memory(const uint8_t* data, std::size_t size)
{
    Quiet_tiff quiet;
    Tif_memory memory;
    memory.data = data;
    memory.size = size;
    Tif_ptr tif(TIFFClientOpen("memory", "rm", &memory, mem_read, mem_write, mem_seek, mem_close, mem_size, mem_map, mem_unmap));
    if (!tif)
        return false;
    uint32_t width = 0, height = 0;
    uint16_t bits = 1, samples = 1, photometric = PHOTOMETRIC_MINISWHITE, planar = PLANARCONFIG_CONTIG;
    if (!TIFFGetField(tif.get(), TIFFTAG_IMAGEWIDTH, &width) || !TIFFGetField(tif.get(), TIFFTAG_IMAGELENGTH, &height))
        return false;
    TIFFGetFieldDefaulted(tif.get(), TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tif.get(), TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tif.get(), TIFFTAG_PLANARCONFIG, &planar);
    TIFFGetField(tif.get(), TIFFTAG_PHOTOMETRIC, &photometric);
    std::size_t bytes = 0;
    if (!zbm_checked_data_size(width, height, 24, &bytes))
        return false;
    const std::size_t count = static_cast<std::size_t>(width) * height;
    uint8_t map_r[256] = {}, map_g[256] = {}, map_b[256] = {};
    std::vector<uint8_t> pixels;
    int new_depth = 8;
    const bool indexed = photometric == PHOTOMETRIC_PALETTE && samples == 1 && planar == PLANARCONFIG_CONTIG &&
                         (bits == 1 || bits == 2 || bits == 4 || bits == 8);
    if (indexed) {
        uint16_t *pr = nullptr, *pg = nullptr, *pb = nullptr;
        if (!TIFFGetField(tif.get(), TIFFTAG_COLORMAP, &pr, &pg, &pb))
            return false;
        const int entries = 1 << bits;
        for (int i = 0; i < entries; ++i) {
            map_r[i] = static_cast<uint8_t>(pr[i] >> 8);
            map_g[i] = static_cast<uint8_t>(pg[i] >> 8);
            map_b[i] = static_cast<uint8_t>(pb[i] >> 8);
        }
        const tmsize_t line = TIFFScanlineSize(tif.get());
        if (line <= 0 || static_cast<uint64_t>(line) * 8 < uint64_t{width} * bits)
            return false;
        std::vector<uint8_t> row(static_cast<std::size_t>(line));
        pixels.assign(count, 0);
        for (uint32_t y = 0; y < height; ++y) {
            if (TIFFReadScanline(tif.get(), row.data(), y, 0) < 0)
                return false;
            for (uint32_t x = 0; x < width; ++x) {
                const uint64_t bit = uint64_t{x} * bits;
                const unsigned value = (row[static_cast<std::size_t>(bit / 8)] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
                pixels[static_cast<std::size_t>(y) * width + x] = static_cast<uint8_t>(value);
            }
        }
    } else {
        char message[1024] = {};
        if (!TIFFRGBAImageOK(tif.get(), message))
            return false;
        std::vector<uint32_t> raster(count);
        if (!TIFFReadRGBAImageOriented(tif.get(), width, height, raster.data(), ORIENTATION_TOPLEFT, 0))
            return false;
        pixels.resize(bytes);
        for (std::size_t i = 0; i < count; ++i) {
            pixels[i * 3] = static_cast<uint8_t>(TIFFGetR(raster[i]));
            pixels[i * 3 + 1] = static_cast<uint8_t>(TIFFGetG(raster[i]));
            pixels[i * 3 + 2] = static_cast<uint8_t>(TIFFGetB(raster[i]));
        }
        new_depth = 24;
    }
    pic = std::move(pixels);
    w = static_cast<int>(width);
    h = static_cast<int>(height);
    depth = new_depth;
    copy_colormap(map_r, map_g, map_b);
    xsize = millimetres(tif.get(), width, TIFFTAG_XRESOLUTION);
    ysize = millimetres(tif.get(), height, TIFFTAG_YRESOLUTION);
    set_type("tif");
    char text[256];
    std::snprintf(text, sizeof text, "TIFF, %d bit%s per sample, %d sample%s per pixel.", bits, bits == 1 ? "" : "s",
                  samples, samples == 1 ? "" : "s");
    set_description(text);
    return change_depth(8);
}

zor_boolean Zor_bitmap::read_tif_bitmap(const char* filename)
{
    std::vector<uint8_t> data;
    if (!filename || !*filename || !zbm_read_whole_file(zbm_expand(filename).c_str(), &data))
        return false;
    return read_tif_memory(data.data(), data.size());
}

zor_boolean Zor_bitmap::encode_tif(int compression, std::vector<uint8_t>* out) const
{
    if (!valid())
        return false;
    Zor_bitmap eight(*this);
    if (eight.depth != 8 && !eight.change_depth(8))
        return false;
    Quiet_tiff quiet;
    out->clear();
    Tif_memory memory;
    memory.bytes = out;
    Tif_ptr tif(TIFFClientOpen("memory", "w", &memory, mem_read, mem_write, mem_seek, mem_close, mem_size, mem_map, mem_unmap));
    if (!tif)
        return false;
    std::vector<uint16_t> cr(256), cg(256), cb(256);
    for (int i = 0; i < 256; ++i) {
        cr[static_cast<std::size_t>(i)] = static_cast<uint16_t>(eight.r[i] * 257);
        cg[static_cast<std::size_t>(i)] = static_cast<uint16_t>(eight.g[i] * 257);
        cb[static_cast<std::size_t>(i)] = static_cast<uint16_t>(eight.b[i] * 257);
    }
    bool ok = TIFFSetField(tif.get(), TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(eight.w)) &&
              TIFFSetField(tif.get(), TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(eight.h)) &&
              TIFFSetField(tif.get(), TIFFTAG_BITSPERSAMPLE, 8) && TIFFSetField(tif.get(), TIFFTAG_SAMPLESPERPIXEL, 1) &&
              TIFFSetField(tif.get(), TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG) &&
              TIFFSetField(tif.get(), TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_PALETTE) &&
              TIFFSetField(tif.get(), TIFFTAG_COLORMAP, cr.data(), cg.data(), cb.data()) &&
              TIFFSetField(tif.get(), TIFFTAG_COMPRESSION, compression) &&
              TIFFSetField(tif.get(), TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tif.get(), 0));
    const std::size_t width = static_cast<std::size_t>(eight.w);
    std::vector<uint8_t> row(width);
    for (int y = 0; ok && y < eight.h; ++y) {
        std::memcpy(row.data(), eight.pic.data() + static_cast<std::size_t>(y) * width, width);
        ok = TIFFWriteScanline(tif.get(), row.data(), static_cast<uint32_t>(y), 0) >= 0;
    }
    if (ok)
        ok = TIFFWriteDirectory(tif.get());
    tif.reset();
    return ok;
}

zor_boolean Zor_bitmap::write_tif_bitmap(const char* filename, int compression)
{
    if (!filename || !*filename) {
        mes_print("ERROR: Zor_bitmap::write_tif_bitmap - specified filename is empty or null.\n");
        return false;
    }
    std::vector<uint8_t> bytes;
    if (!encode_tif(compression, &bytes)) {
        // A TIFF that could not be made is a failed write, not a silent one.
        mes_printf("ERROR: Zor_bitmap::write_tif_bitmap - failed to write TIFF file '%s'.\n", filename);
        return false;
    }
    return zbm_write_whole_file(filename, bytes.data(), bytes.size());
}
