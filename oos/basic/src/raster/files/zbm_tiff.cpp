/*
 * Decodes TIFF bytes into the bitmap's pixels, colour map, comment and size in millimetres, and
 * encodes a bitmap as a one-strip TIFF. Both directions hand libtiff a set of callbacks that work
 * on one Tif_memory, which therefore has to outlive the open TIFF. Message handlers are swapped in
 * for the length of one call: reading prints what libtiff reports and notes errors in a flag,
 * while writing is silent and goes by return values. The file methods only wrap the memory ones
 * with loading and saving.
 */
#include "raster/zor_bitmap.h"

#include "files/zbm_bytes.h"
#include "files/zbm_libtiff.h"
#include "files/zbm_tif_samples.h"

#include "runtime/mes_print.h"

#include <tiffio.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

// TIFF through libtiff, over bytes in memory in both directions: the reader
// is the same for files and the fuzz target, and a written file reaches the
// disk whole or not at all.

namespace {

// The stream position and storage behind the callbacks. A non-null `bytes` selects the growing
// vector; otherwise `data` and `size` describe a read-only block owned by the caller. `pos` may
// lie past the end after a seek: a read there yields nothing, a write fills the gap with zeros.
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
    // A short read is not an error here: with 100 bytes, position 90 and a request for 20, 10
    // bytes are copied and the position becomes 100. libtiff judges the short count itself.
    const std::size_t take = std::min(static_cast<std::size_t>(n), size - m->pos);
    std::memcpy(buffer, data + m->pos, take);
    m->pos += take;
    return static_cast<tmsize_t>(take);
}

tmsize_t mem_write(thandle_t handle, void* buffer, tmsize_t n)
{
    auto* m = static_cast<Tif_memory*>(handle);
    // Without a vector the stream is read-only, and -1 tells libtiff that the write failed.
    if (!m->bytes || n < 0)
        return -1;
    const std::size_t end = m->pos + static_cast<std::size_t>(n);
    // The vector only grows. Writing 4 bytes at position 4 of a 100-byte vector ends at 8 and
    // overwrites in place, which libtiff needs when it goes back to patch offsets it wrote
    // earlier.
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
    // toff_t is unsigned, so a negative offset arrives wrapped and the addition wraps it back:
    // base 100 with -20 gives 80. A target before the start becomes a huge number and is caught by
    // the limit below, which also keeps a later write from growing the vector without bound.
    const uint64_t target = base + offset;
    if (target > (uint64_t{1} << 40))
        return static_cast<toff_t>(-1);
    m->pos = static_cast<std::size_t>(target);
    return target;
}

// Nothing to release: the bytes belong to whoever set up the Tif_memory.
int mem_close(thandle_t) { return 0; }
toff_t mem_size(thandle_t handle)
{
    auto* m = static_cast<Tif_memory*>(handle);
    return m->bytes ? m->bytes->size() : m->size;
}
// Returning 0 says that mapping is not available, so libtiff fetches the data through mem_read.
int mem_map(thandle_t, void**, toff_t*) { return 0; }
void mem_unmap(thandle_t, void*, toff_t) {}

// Set by tiff_error_handler and cleared at the start of each read, so that read_tif_memory can
// tell a decode that succeeded with complaints from one without. Warnings leave it alone.
bool tif_errors_seen = false;

// libtiff's messages as single lines: "module: TIFF-ERROR  : text."
void print_tiff_message(const char* kind, const char* module, const char* format, va_list args)
{
    char text[5000];
    std::vsnprintf(text, sizeof text, format, args);
    std::string line;
    if (module)
        line = std::string(module) + ": ";
    line += kind;
    line += text;
    // Cut to 4998 characters so that the full stop and line feed still fit within 5000.
    if (line.size() > 4998)
        line.resize(4998);
    line += ".\n";
    mes_print(line.c_str());
}

void tiff_error_handler(const char* module, const char* format, va_list args)
{
    tif_errors_seen = true;
    print_tiff_message("TIFF-ERROR  : ", module, format, args);
}

void tiff_warning_handler(const char* module, const char* format, va_list args)
{
    print_tiff_message("TIFF-WARNING: ", module, format, args);
}

void quiet_handler(const char*, const char*, va_list) {}

// Installs handlers for one read or write and puts the previous ones back.
struct Tiff_handlers {
    // Setting a handler returns the previous one, which is kept for the destructor. libtiff's
    // handlers are global to the process, so overlapping objects must end in the reverse order of
    // their creation.
    Tiff_handlers(TIFFErrorHandler on_error, TIFFErrorHandler on_warning)
        : error(zbm_tiff().SetErrorHandler(on_error)), warning(zbm_tiff().SetWarningHandler(on_warning))
    {
    }
    ~Tiff_handlers()
    {
        zbm_tiff().SetErrorHandler(error);
        zbm_tiff().SetWarningHandler(warning);
    }
    TIFFErrorHandler error;
    TIFFErrorHandler warning;
};

// Writing goes to memory and reports its failure by its result.
struct Quiet_tiff : Tiff_handlers {
    Quiet_tiff() : Tiff_handlers(quiet_handler, quiet_handler) {}
};

// Closes the TIFF on every way out of a function. A Tif_ptr has to be declared after its
// Tif_memory and its handlers: locals are destroyed in reverse order, and closing may still call
// back into both.
struct Tif_closer {
    void operator()(TIFF* tif) const { zbm_tiff().Close(tif); }
};
using Tif_ptr = std::unique_ptr<TIFF, Tif_closer>;

// The length of `pixels` at the resolution stored under `tag`, or 0 when the file gives no usable
// resolution or a unit other than inch or centimetre. For example, 600 pixels at 300 an inch are
// 600 / 300 * 25.4 = 50.8 mm.
double millimetres(TIFF* tif, uint32_t pixels, ttag_t tag)
{
    float resolution = 0;
    uint16_t unit = RESUNIT_INCH;
    if (!zbm_tiff().GetField(tif, tag, &resolution) || resolution <= 0)
        return 0;
    // The defaulted lookup supplies libtiff's standard unit, the inch, when the file names none.
    zbm_tiff().GetFieldDefaulted(tif, TIFFTAG_RESOLUTIONUNIT, &unit);
    if (unit == RESUNIT_INCH)
        return pixels / resolution * 25.4;
    if (unit == RESUNIT_CENTIMETER)
        return pixels / resolution * 10.0;
    return 0;
}

}  // namespace

namespace {

// The description of a file by its sample layout; empty for an unknown
// one-sample layout.
std::string describe(uint16_t samples, uint16_t bits, uint16_t photometric, std::size_t size)
{
    char text[256] = {};
    const long bytes = static_cast<long>(size);
    if (samples > 1) {
        const char* kind = photometric == PHOTOMETRIC_RGB ? "RGB" : photometric == PHOTOMETRIC_YCBCR ? "YCbCr" : "???";
        std::snprintf(text, sizeof text, "TIFF, %u-bit, %s format. (%ld bytes)", 24u, kind, bytes);
    } else if (photometric == PHOTOMETRIC_MINISWHITE || photometric == PHOTOMETRIC_MINISBLACK) {
        std::snprintf(text, sizeof text, "TIFF, %u-bit, %s format.  (%ld bytes)", unsigned{bits},
                      photometric == PHOTOMETRIC_MINISWHITE ? "min-is-white" : "min-is-black", bytes);
    } else if (photometric == PHOTOMETRIC_PALETTE) {
        std::snprintf(text, sizeof text, "TIFF, %u-bit, palette format.  (%ld bytes)", unsigned{bits}, bytes);
    }
    return text;
}

}  // namespace

// Replaces this image by the decoded one, reduced to 8 bits a pixel. `name` serves only as the
// file name in libtiff's messages and may be null or empty.
zor_boolean Zor_bitmap::read_tif_memory(const uint8_t* data, std::size_t size, const char* name)
{
    if (!data || size == 0)
        return false;
    // Has to come before the handlers, whose constructor already calls through zbm_tiff().
    if (std::string why; zbm_libtiff(&why) == nullptr) {
        mes_print(("Zor_bitmap::read_tif_bitmap(): TIFF-ERROR  : " + why + ".\n").c_str());
        return false;
    }
    Tiff_handlers handlers(tiff_error_handler, tiff_warning_handler);
    tif_errors_seen = false;
    Tif_memory memory;
    memory.data = data;
    memory.size = size;
    Tif_ptr tif(zbm_tiff().ClientOpen(name && *name ? name : "memory", "rm", &memory, mem_read, mem_write, mem_seek, mem_close, mem_size,
                               mem_map, mem_unmap));
    if (!tif)
        return false;
    const char* module = "Zor_bitmap::read_tif_bitmap()";
    uint32_t width = 0, height = 0;
    uint16_t bits = 1, samples = 1, photometric = 0;
    // GetField leaves its variable alone when the tag is missing, so an absent width or height
    // stays 0 and is refused below. The defaulted calls fill in the standard's value instead.
    zbm_tiff().GetField(tif.get(), TIFFTAG_IMAGEWIDTH, &width);
    zbm_tiff().GetField(tif.get(), TIFFTAG_IMAGELENGTH, &height);
    zbm_tiff().GetFieldDefaulted(tif.get(), TIFFTAG_BITSPERSAMPLE, &bits);
    zbm_tiff().GetFieldDefaulted(tif.get(), TIFFTAG_SAMPLESPERPIXEL, &samples);
    zbm_tiff().GetField(tif.get(), TIFFTAG_PHOTOMETRIC, &photometric);
    const int bytes_per_pixel = samples == 1 ? 1 : 3;
    std::size_t bytes = 0;
    uint8_t map_r[256] = {}, map_g[256] = {}, map_b[256] = {};
    std::vector<uint8_t> pixels;
    // The size is checked before anything is allocated, since both numbers come straight from the
    // file.
    bool ok = width > 0 && height > 0 && zbm_checked_data_size(width, height, bytes_per_pixel * 8, &bytes);
    if (ok) {
        pixels.assign(bytes, 0);
        ok = read_tif_samples(tif.get(), width, height, &pixels, bytes_per_pixel, map_r, map_g, map_b);
    }
    if (!ok) {
        zbm_tiff().Error(module, "TIFFGetBitmap failed.");
        return false;
    }
    // The samples were delivered although libtiff reported errors on the way, so the image is kept
    // and only a message is added.
    if (tif_errors_seen)
        zbm_tiff().Error(module, "tiff_error_handler found errors, try to go on.");
    const bool turned = tif_turned(tif.get());
    // The members change from here on; a failure above leaves the previous image as it was.
    pic = std::move(pixels);
    // For a turned file the rows are the picture's columns: 600 x 400 in the file becomes w = 400
    // and h = 600.
    w = static_cast<int>(turned ? height : width);
    h = static_cast<int>(turned ? width : height);
    depth = bytes_per_pixel * 8;
    copy_colormap(map_r, map_g, map_b);
    const char* text = nullptr;
    // The text belongs to libtiff and lasts only until the TIFF is closed, so it is copied into
    // the member now.
    comment = zbm_tiff().GetField(tif.get(), TIFFTAG_IMAGEDESCRIPTION, &text) && text ? text : "";
    // Each resolution is paired with the file's own width or height. Only then are the results
    // swapped for a turned file, to match w and h.
    xsize = millimetres(tif.get(), width, TIFFTAG_XRESOLUTION);
    ysize = millimetres(tif.get(), height, TIFFTAG_YRESOLUTION);
    if (turned)
        std::swap(xsize, ysize);
    set_type("tif");
    const std::string described = describe(samples, bits, photometric, size);
    if (!described.empty())
        set_description(described.c_str());
    // Colour images are reduced to indices with a colour map. The description was made beforehand
    // and still names the file's own format.
    if (depth == 24 && !change_depth(8)) {
        zbm_tiff().Error(module, "convert_24_to_8_bit failed.");
        return false;
    }
    return true;
}

zor_boolean Zor_bitmap::read_tif_bitmap(const char* filename)
{
    std::vector<uint8_t> data;
    if (!filename || !*filename || !zbm_read_whole_file(zbm_expand(filename).c_str(), &data))
        return false;
    return read_tif_memory(data.data(), data.size(), filename);
}

// Encodes the image into `out`, whose former contents are dropped. The bitmap itself stays
// unchanged; after a failure `out` may hold part of a file, so only the result says whether it can
// be used.
zor_boolean Zor_bitmap::encode_tif(int compression, std::vector<uint8_t>* out) const
{
    if (!valid())
        return false;
    // Depth 1 keeps its rows packed: it is written from an 8-bit copy.
    Zor_bitmap eight;
    const Zor_bitmap* source = this;
    if (depth != 8 && depth != 24) {
        eight.set(*this, false);
        if (!eight.change_depth(8))
            return false;
        source = &eight;
    }
    const bool rgb = source->depth == 24;
    if (std::string why; zbm_libtiff(&why) == nullptr)
        return false;
    Quiet_tiff quiet;
    out->clear();
    Tif_memory memory;
    memory.bytes = out;
    Tif_ptr tif(zbm_tiff().ClientOpen("memory", "w", &memory, mem_read, mem_write, mem_seek, mem_close, mem_size, mem_map, mem_unmap));
    if (!tif)
        return false;
    TIFF* t = tif.get();
    const uint32_t width = static_cast<uint32_t>(source->w), length = static_cast<uint32_t>(source->h);
    // The whole image is one strip at 1200 pixels an inch, first row at the top.
    bool ok = zbm_tiff().SetField(t, TIFFTAG_IMAGEWIDTH, width) && zbm_tiff().SetField(t, TIFFTAG_IMAGELENGTH, length) &&
              zbm_tiff().SetField(t, TIFFTAG_COMPRESSION, compression);
    // Taken from this image rather than from `source`, which may be the converted copy.
    if (ok && !comment.empty())
        ok = zbm_tiff().SetField(t, TIFFTAG_IMAGEDESCRIPTION, comment.c_str());
    // This tag belongs to the fax codec, and libtiff knows it only after the compression has been
    // set, hence the order.
    if (ok && compression == COMPRESSION_CCITTFAX3)
        ok = zbm_tiff().SetField(t, TIFFTAG_GROUP3OPTIONS, 5);
    ok = ok && zbm_tiff().SetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG) && zbm_tiff().SetField(t, TIFFTAG_SAMPLESPERPIXEL, 1) &&
         zbm_tiff().SetField(t, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT) && zbm_tiff().SetField(t, TIFFTAG_ROWSPERSTRIP, length) &&
         zbm_tiff().SetField(t, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH) && zbm_tiff().SetField(t, TIFFTAG_XRESOLUTION, 1200.0) &&
         zbm_tiff().SetField(t, TIFFTAG_YRESOLUTION, 1200.0);
    // Overrides the single sample set above, before the strip is written: libtiff works out the
    // strip's layout from these tags.
    if (ok && rgb)
        ok = zbm_tiff().SetField(t, TIFFTAG_SAMPLESPERPIXEL, 3);
    ok = ok && zbm_tiff().SetField(t, TIFFTAG_BITSPERSAMPLE, 8) &&
         zbm_tiff().SetField(t, TIFFTAG_PHOTOMETRIC, rgb ? PHOTOMETRIC_RGB : PHOTOMETRIC_PALETTE);
    std::vector<uint16_t> cr(256), cg(256), cb(256);
    if (ok && !rgb) {
        for (std::size_t i = 0; i < 256; ++i) {
            // TIFF colour maps hold 16-bit components. The factor 257 spreads 0..255 over the full
            // range: 255 becomes 65535 and 128 becomes 32896.
            cr[i] = static_cast<uint16_t>(source->r[i] * 257);
            cg[i] = static_cast<uint16_t>(source->g[i] * 257);
            cb[i] = static_cast<uint16_t>(source->b[i] * 257);
        }
        ok = zbm_tiff().SetField(t, TIFFTAG_COLORMAP, cr.data(), cg.data(), cb.data());
    }
    // Without a predictor or byte swapping libtiff leaves 8-bit samples as
    // they are: the pixels are handed over without a copy.
    uint8_t* samples = const_cast<uint8_t*>(source->pic.data());
    // A negative count is a failure. The directory, which holds the tags, is written only after
    // the pixels have gone out.
    if (ok)
        ok = zbm_tiff().WriteEncodedStrip(t, 0, samples, static_cast<tmsize_t>(source->pic.size())) >= 0 && zbm_tiff().WriteDirectory(t);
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
