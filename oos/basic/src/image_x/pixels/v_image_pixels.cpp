// The image value's pixels: taken from raster images and image files,
// copied, mirrored, compressed and inflated, and exchanged with X images.

#include "basic_image/v_image.h"

#include "colours/bim_image_cells.h"
#include "basic_image_x/bim_ximage.h"
#include "pixels/bim_pixels_internal.h"

#include "frame/win_startup.h"
#include "frame/zor_color.h"
#include "raster/zor_bitmap.h"
#include "raster_x/zbx_error_trap.h"

#include "runtime/compress.h"
#include "runtime/mes_print.h"

#include <X11/Intrinsic.h>
#include <X11/Shell.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

// Returns an array from new[] that the caller owns. Null bytes, a size of zero or less and a size
// above INT_MAX give null; the upper bound is there because the image value keeps its sizes as
// int.
char* new_copy(const char* bytes, int64_t size)
{
    if (bytes == nullptr || size <= 0 || size > INT_MAX)
        return nullptr;
    auto* result = new char[static_cast<std::size_t>(size)];
    std::memcpy(result, bytes, static_cast<std::size_t>(size));
    return result;
}

// The bytes an X image's data holds, as compute_data_size counts them.
int64_t ximage_bytes(const XImage* image)
{
    // Widened before multiplying, so large images do not overflow int. In the formats other than
    // ZPixmap there is one bit plane per depth step: 100 rows of 13 bytes at depth 8 make 10400
    // bytes.
    const int64_t rows = int64_t{image->height} * image->bytes_per_line;
    return image->format == ZPixmap ? rows : rows * image->depth;
}

} // namespace

namespace bim {

// Hands out a reference to one flag for the whole program. show_bitmap raises it around its
// reading and puts the old state back; read_bitmap_file looks at it to decide on mirroring.
bool& showing_switch()
{
    static bool on = false;
    return on;
}

// Builds a second image at the screen's depth, pixel by pixel. The source stays with the caller,
// who must also release the result with XDestroyImage. Missing input or a failed allocation gives
// null.
XImage* display_form(Display* d, const XImage* eight)
{
    if (d == nullptr || eight == nullptr || eight->data == nullptr)
        return nullptr;
    const int depth = DefaultDepth(d, DefaultScreen(d));
    // With a bytes_per_line of 0 Xlib works out the row length from width, depth and the 32-bit
    // pad. The pixel buffer can be sized only after this call.
    XImage* out = XCreateImage(d, DefaultVisual(d, DefaultScreen(d)), static_cast<unsigned>(depth), ZPixmap, 0,
                               nullptr, static_cast<unsigned>(eight->width), static_cast<unsigned>(eight->height),
                               32, 0);
    if (out == nullptr)
        return nullptr;
    // It has to come from the malloc family, because XDestroyImage releases the data with free.
    // The extra byte keeps the request above zero.
    out->data = static_cast<char*>(
        std::calloc(static_cast<std::size_t>(out->bytes_per_line) * static_cast<std::size_t>(eight->height) + 1, 1));
    if (out->data == nullptr) {
        XDestroyImage(out);
        return nullptr;
    }
    // XGetPixel takes a pointer to non-const although it merely reads; the source is not changed.
    XImage* source = const_cast<XImage*>(eight);
    for (int y = 0; y < eight->height; ++y)
        for (int x = 0; x < eight->width; ++x) {
            const unsigned long v = XGetPixel(source, x, y);
            // On an 8-bit screen the values are used as they are; at other depths
            // col_translate_pixel supplies the value to be drawn.
            XPutPixel(out, x, y, depth == 8 ? v : col_translate_pixel(v));
        }
    return out;
}

} // namespace bim

void Basic_image::clear()
{
    release_owned_pixels();
    reset();
}

// A constructor has no result to return: when set_image refuses the bitmap, the value stays as
// reset() left it, and the caller has to check it.
Basic_image::Basic_image(Zor_bitmap* bitmap)
{
    reset();
    set_image(bitmap, true);
}

// Accepts 8-bit bitmaps only. The checks and the copying come before the first field is changed,
// so a refused bitmap leaves the value as it was. Colormap slots are filled just for pixel values
// that occur in the image.
zor_boolean Basic_image::set_image(Zor_bitmap* bitmap, zor_boolean copy)
{
    if (bitmap == nullptr || !bitmap->valid() || bitmap->w == 0 || bitmap->h == 0 || bitmap->depth != 8) {
        mes_print("ERROR: Basic_image::set_image - invalid Zor_bitmap specified.\n");
        return false;
    }
    int counts[256];
    // The counts must be taken before the pixels are given up further down, since with copy false
    // the bitmap is empty by then.
    bitmap->color_statistics(counts);
    const int64_t size = int64_t{bitmap->w} * bitmap->h;
    // The pixels are copied in either case; the parameter copy decides merely whether the bitmap
    // keeps its own.
    char* pixels = new_copy(reinterpret_cast<const char*>(bitmap->pic.data()), size);
    if (pixels == nullptr) {
        mes_print("ERROR: Basic_image::set_image - invalid Zor_bitmap specified.\n");
        return false;
    }
    width = bitmap->w;
    height = bitmap->h;
    set_owned_data(pixels, static_cast<int>(size));
    if (!copy) {
        // The value has taken the pixels over: the raster image is left
        // without them.
        bitmap->pic.clear();
        // clear() alone would leave the vector's memory reserved; this asks for it to be given
        // back.
        bitmap->pic.shrink_to_fit();
        bitmap->w = 0;
        bitmap->h = 0;
    }
    // Without this, colours of an earlier image would remain in slots that the new one does not
    // use.
    empty_colormap();
    for (int i = 0; i < 256; ++i)
        if (counts[i] > 0) {
            colormap[i].pixel = i;
            // Eight-bit colours go into the high byte of the 16-bit fields: 255 becomes 65280.
            // Readers of the colormap undo this with >> 8.
            colormap[i].red = static_cast<uint16_t>(bitmap->r[i] << 8);
            colormap[i].green = static_cast<uint16_t>(bitmap->g[i] << 8);
            colormap[i].blue = static_cast<uint16_t>(bitmap->b[i] << 8);
        }
    xsize = bitmap->xsize;
    ysize = bitmap->ysize;
    return true;
}

// Takes over size and pixel bytes; colormap, type and the remaining header fields are not copied.
// Copying from itself is refused.
void Basic_image::Basic_image_copy_data(const Basic_image* src)
{
    if (src == nullptr || src == this) {
        mes_printf("ERROR: Basic_image_copy_data - wrong usage: src:%lx this:%lx\n",
                   reinterpret_cast<unsigned long>(src), reinterpret_cast<unsigned long>(this));
        return;
    }
    width = src->width;
    height = src->height;
    const int64_t size = int64_t{width} * height;
    // The limit includes the 10000 spare bytes that are allocated, zeroed, behind the copied
    // pixels.
    if (src->data != nullptr && src->data_size > 0 && size > 0 && size + 10000 <= INT_MAX) {
        auto* bytes = new char[static_cast<std::size_t>(src->data_size) + 10000]();
        std::memcpy(bytes, src->data, static_cast<std::size_t>(src->data_size));
        set_owned_data(bytes, src->data_size);
    }
    // The size follows from width and height and is then cut to the source's: a 10 x 10 image with
    // 104 source bytes gets 100, one with 80 source bytes gets 80.
    data_size = size > 0 && size <= INT_MAX ? static_cast<int>(size) : 0;
    if (data != nullptr && data_size > src->data_size)
        // Never more than what was copied.
        data_size = src->data_size;
}

namespace {

// Runs a raster image operation on the value's pixel rows; the value takes
// the result as pixels of its own.
template <class Op>
void through_raster_image(Basic_image& image, Op op)
{
    // Values that are invalid or not 8 bits deep pass through unchanged and without a message, as
    // do those whose data is too short for their rows.
    if (!image.valid() || image.depth != 8)
        return;
    // Rows may be padded: with width 101 and bytes_per_line 104 they start 104 bytes apart here,
    // but 101 apart in the raster image. The two copy loops convert between these layouts.
    const int64_t stride = image.bytes_per_line >= image.width ? image.bytes_per_line : image.width;
    if (stride * image.height > image.data_size)
        return;
    Zor_bitmap raster(image.width, image.height, 8, 0, nullptr);
    if (!raster.valid())
        return;
    for (int y = 0; y < image.height; ++y)
        std::memcpy(raster.pic.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width),
                    image.data + y * stride, static_cast<std::size_t>(image.width));
    op(raster);
    // Zero-filled, so the padding between the rows has a defined content after the operation.
    auto* bytes = new char[static_cast<std::size_t>(image.data_size)]();
    for (int y = 0; y < image.height; ++y)
        std::memcpy(bytes + y * stride,
                    raster.pic.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width),
                    static_cast<std::size_t>(image.width));
    // The value takes the new array over, so it must not be deleted here.
    image.set_owned_data(bytes, image.data_size);
}

} // namespace

void Basic_image::mirror_at_x_axis()
{
    through_raster_image(*this, [](Zor_bitmap& raster) { raster.mirror_at_x_axis(); });
}

void Basic_image::mirror_at_y_axis()
{
    through_raster_image(*this, [](Zor_bitmap& raster) { raster.mirror_at_y_axis(); });
}

// Renews cdata from data and leaves data in place. On failure cdata is emptied, so it cannot go on
// describing older pixels.
zor_boolean Basic_image::compress_data()
{
    char* out = nullptr;
    int32_t length = 0;
    if (data != nullptr && data_size > 0 && Zor_compress_tool::compress_buffer(data, data_size, &out, &length) &&
        length > 0) {
        // The output buffer belongs to the compress tool and changes with its next use, hence the
        // copy.
        set_owned_cdata(new_copy(out, length), length);
        return true;
    }
    set_owned_cdata(nullptr, 0);
    cdata = nullptr;
    cdata_size = 0;
    return false;
}

// Fills data from cdata, which is kept. Without compressed bytes data stays untouched; when
// inflating fails data is emptied. Both cases return false.
zor_boolean Basic_image::uncompress_data(zor_boolean /*copy*/)
{
    if (cdata == nullptr || cdata_size <= 0)
        return false;
    char* out = nullptr;
    int32_t length = 0;
    if (!Zor_compress_tool::uncompress_buffer(cdata, cdata_size, &out, &length) || out == nullptr) {
        set_owned_data(nullptr, 0);
        data = nullptr;
        data_size = 0;
        return false;
    }
    // Always a copy of our own: the tool's buffer changes with its next use.
    set_owned_data(new_copy(out, length), length);
    // The call is made for its effect on the value; the array it returns is not needed and is
    // freed at once.
    delete[] realloc_colors();
    return true;
}

// Works from the header alone and stores the result in data_size, so height, bytes_per_line,
// format and depth must be set first. 300 rows of 400 bytes in ZPixmap give 120000; a size that
// does not fit an int gives 0.
int Basic_image::compute_data_size()
{
    const int64_t rows = int64_t{height} * bytes_per_line;
    const int64_t size = format == ZPixmap ? rows : rows * depth;
    data_size = size > 0 && size <= INT_MAX ? static_cast<int>(size) : 0;
    return data_size;
}

// Replaces header, pixels, compressed bytes and colormap by those of the X image. During a model
// conversion the value is just reset, and a null image clears the pixels.
void Basic_image::set_from_ximage(XImage* image, Widget from)
{
    if (bim_model_conversion()) {
        reset();
        return;
    }
    if (image == nullptr) {
        pixel_reset();
        return;
    }
    take_header(*image);
    // The value keeps a copy: the X image stays its owner's to destroy.
    const int size = image->data != nullptr ? compute_data_size() : 0;
    // The size comes from the header taken over just before; it is compared with the X image's own
    // byte count so that the copy does not read past its end.
    set_owned_data(size > 0 && ximage_bytes(image) >= size ? new_copy(image->data, size) : nullptr, size);
    if (data == nullptr)
        data_size = 0;
    // The old compressed bytes belong to the previous pixels and go before compress_data makes new
    // ones.
    set_owned_cdata(nullptr, 0);
    cdata = nullptr;
    cdata_size = 0;
    ximage = nullptr;
    widget = from;
    compress_data();
    query_colormap();
    clear_after_read = false;
}

// The result is set to null first and filled on success alone. The caller owns the X image and
// releases it with XDestroyImage; it shares no memory with the value.
zor_boolean Basic_image::create_ximage(XImage** image)
{
    if (image == nullptr)
        return false;
    *image = nullptr;
    // A value holding just compressed bytes is inflated here and keeps the pixels, so the next
    // call finds them ready.
    if (data == nullptr || data_size <= 0) {
        char* out = nullptr;
        int32_t length = 0;
        if (cdata == nullptr || cdata_size <= 0 ||
            !Zor_compress_tool::uncompress_buffer(cdata, cdata_size, &out, &length) || out == nullptr)
            return false;
        set_owned_data(new_copy(out, length), length);
    }
    if (depth != 8 || data == nullptr)
        return false;
    Display* d = col_get_default_display();
    if (d == nullptr) {
        mes_print("ERROR: Basic_image::create_ximage - no Display found.\n");
        return false;
    }
    Visual* visual = nullptr;
    if (glob_app_shell != nullptr)
        XtVaGetValues(glob_app_shell, XtNvisual, &visual, nullptr);
    if (visual == nullptr)
        visual = DefaultVisual(d, DefaultScreen(d));
    // Rows as the value holds them: `bytes_per_line` apart, or `width` for
    // a value taken from a raster image; the pad must allow that length.
    const int line = bytes_per_line > 0 ? bytes_per_line : width;
    // The pad is halved until the row length is a multiple of it, as XCreateImage demands. With
    // 101 bytes per row 32 fails (101 % 4), 16 fails (101 % 2) and 8 remains; with 104 bytes 32 is
    // kept.
    int pad = bitmap_pad == 8 || bitmap_pad == 16 || bitmap_pad == 32 ? bitmap_pad : 8;
    while (pad > 8 && line % (pad / 8) != 0)
        pad /= 2;
    zbx::X_error_trap trap(d);
    XImage* made = XCreateImage(d, visual, static_cast<unsigned>(depth), format, 0, nullptr,
                                static_cast<unsigned>(width), static_cast<unsigned>(height), pad, line);
    if (made == nullptr)
        return false;
    // The X image gets pixels of its own (XDestroyImage frees them), and
    // only when the value holds all the bytes it describes.
    const int64_t needed = ximage_bytes(made);
    // No pixels are attached yet, so XDestroyImage releases nothing but the structure.
    if (needed <= 0 || needed > data_size) {
        XDestroyImage(made);
        return false;
    }
    made->data = static_cast<char*>(std::malloc(static_cast<std::size_t>(needed)));
    if (made->data == nullptr) {
        XDestroyImage(made);
        return false;
    }
    std::memcpy(made->data, data, static_cast<std::size_t>(needed));
    *image = made;
    return true;
}

// Loads a file into this value, replacing what it held; a null name means the stored filename. The
// steps build on one another: read, bring to 8 bits, take the pixels over, map them to display
// pixels, then mirror.
zor_boolean Basic_image::read_bitmap_file(const char* name, int max_size)
{
    // A copy, because clear() runs before the name is used; the stored filename is set again
    // afterwards.
    const Zor_dynstring wanted = name != nullptr ? Zor_dynstring(name) : filename;
    if (wanted.is_empty()) {
        mes_print("ERROR: Basic_image::read_bitmap_file - no filename specified.\n");
        return false;
    }
    clear();
    // The value owns what it reads.
    no_static_data = true;
    filename = wanted;
    Zor_bitmap raster;
    // Has to be set before the file is read to have an effect on the reading.
    raster.max_size = max_size;
    bool done = raster.set(filename.content()) && raster.valid();
    // set_image refuses other depths, so the conversion must come first.
    if (done && raster.depth != 8)
        done = raster.change_depth(8);
    done = done && set_image(&raster, false);
    if (done)
        bim::map_to_display_pixels(*this);
    type = raster.type;
    description = raster.description;
    // The pixels from a raster image are packed, with no padding between the rows, so the row
    // length equals the width.
    bytes_per_line = width;
    data_size = data != nullptr ? width * height : 0;
    // Skipped while show_bitmap has the switch raised: that path uses the rows in the order in
    // which they were read.
    if (done && !bim::showing_switch())
        mirror_at_x_axis();
    return done;
}

// Expects the filename to be set already and reads with no size given (-1). The verbose flag
// governs the messages here; the two functions called still print their own. The caller owns the
// returned image.
XImage* Basic_image::ximage_from_bitmap(zor_boolean verbose)
{
    if (!read_bitmap_file(nullptr, -1)) {
        if (verbose)
            mes_printf("ERROR: Basic_image::ximage_from_bitmap - read_bitmap_file has failed (filename:'%s')\n",
                       filename.content());
        return nullptr;
    }
    XImage* image = nullptr;
    if (!create_ximage(&image)) {
        if (verbose)
            mes_printf("ERROR: Basic_image::ximage_from_bitmap - create_ximage has failed (filename:'%s')\n",
                       filename.content());
        return nullptr;
    }
    return image;
}

Zor_bitmap::Zor_bitmap(Basic_image& image) : Zor_bitmap() { set(image); }

// Copies the pixel rows out of the image value, which is not altered. Type, description and the
// default colormap are set even when no pixels could be taken, so the returned validity must be
// checked.
zor_boolean Zor_bitmap::set(Basic_image& image)
{
    reset();
    if (image.width > 0 && image.height > 0 && image.data != nullptr) {
        const int64_t stride = image.bytes_per_line >= image.width ? image.bytes_per_line : image.width;
        // Only whole rows the value holds are taken.
        if (stride * image.height <= image.data_size && set(image.width, image.height, 8, 0, nullptr)) {
            for (int y = 0; y < image.height; ++y)
                std::memcpy(pic.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width),
                            image.data + y * stride, static_cast<std::size_t>(image.width));
            // The value's colours stand where no display answers for a pixel.
            for (int i = 0; i < 256; ++i)
                if (image.colormap[i].pixel != -1) {
                    r[i] = static_cast<uint8_t>(image.colormap[i].red >> 8);
                    g[i] = static_cast<uint8_t>(image.colormap[i].green >> 8);
                    b[i] = static_cast<uint8_t>(image.colormap[i].blue >> 8);
                }
        }
    }
    create_default_colormap();
    set_type(image.type.content());
    set_description(image.description.content());
    depth = 8;
    return valid();
}
