/*
 * Makes, empties, copies and compares images, checks their size and reaches single pixels. set()
 * and copy_data() pass a new size through zbm_checked_data_size(), which applies the pixel bound
 * and then the byte limit, and keeps the reason for a refusal until it is taken. The rule behind
 * the methods is that pic holds exactly the bytes that w, h and depth ask for; valid() tests it,
 * and the pixel methods rely on it before they index. init() empties the image with its undo
 * history, while reset() carries the history over, so code that wants it gone clears it first.
 */
#include "raster/zor_bitmap.h"

#include "colour/zbm_colour_services.h"
#include "core/zbm_pages.h"

#include "runtime/mes_print.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

uint64_t set_limit = 0;
// Why the last image was refused for its size, for the file dispatcher,
// which silences the readers.
std::string size_refusal;

// The byte count at a depth within the largest image; false otherwise.
bool data_size(int64_t w, int64_t h, int depth, std::size_t* bytes)
{
    *bytes = 0;
    // Each side is bounded before the product is formed, so w * h is not computed from unbounded
    // values.
    if (w <= 0 || h <= 0 || w > Zor_bitmap::max_pixels || h > Zor_bitmap::max_pixels || w * h > Zor_bitmap::max_pixels)
        return false;
    switch (depth) {
    // One-bit rows start on a byte: 10 x 3 pixels take 2 bytes a row, 6 in all.
    case 1: *bytes = static_cast<std::size_t>((w + 7) / 8 * h); return true;
    case 8: *bytes = static_cast<std::size_t>(w * h); return true;
    case 24: *bytes = static_cast<std::size_t>(w * h * 3); return true;
    default: return false;
    }
}

void refuse(const char* format, ...) __attribute__((format(printf, 1, 2)));
void refuse(const char* format, ...)
{
    char text[512];
    std::va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    size_refusal = text;
    mes_print(text);
}

}  // namespace

uint64_t zbm_image_memory_limit()
{
    // A limit set by the program goes before the environment; zero means that none is set.
    if (set_limit)
        return set_limit;
    // Read at every call: a user raises it for the next image without a restart.
    if (const char* text = std::getenv("ZOR_IMAGE_MEMORY"); text && *text) {
        char* end = nullptr;
        const unsigned long long megabytes = std::strtoull(text, &end, 10);
        // The whole text must be a number: "512" gives 512 << 20 = 536870912 bytes, while "512MB"
        // stops at the M and falls to the default of 1 GiB. The upper bound keeps the shift by 20
        // within 64 bits.
        if (*end == '\0' && megabytes > 0 && megabytes < (uint64_t{1} << 40))
            return megabytes << 20;
    }
    return uint64_t{1} << 30;
}

void zbm_set_image_memory_limit(uint64_t bytes) { set_limit = bytes; }

// Reading the reason also clears it, so an old refusal is not reported for a later image.
std::string zbm_take_size_refusal() { return std::exchange(size_refusal, std::string()); }

// Answers the byte count for a new image, or false with *bytes at 0. A size that is not positive
// and an unknown depth fail without a message; the two size limits leave one through refuse().
bool zbm_checked_data_size(int64_t w, int64_t h, int depth, std::size_t* bytes)
{
    if (!data_size(w, h, depth, bytes)) {
        if (w > 0 && h > 0 && (w > Zor_bitmap::max_pixels || h > Zor_bitmap::max_pixels || w * h > Zor_bitmap::max_pixels))
            refuse("ERROR: an image of %lld x %lld pixels is larger than the largest image of %lld pixels.\n",
                   static_cast<long long>(w), static_cast<long long>(h), static_cast<long long>(Zor_bitmap::max_pixels));
        return false;
    }
    const uint64_t limit = zbm_image_memory_limit();
    if (*bytes > limit) {
        refuse("ERROR: an image of %lld x %lld pixels needs %llu bytes, more than the limit of %llu bytes (the "
               "environment variable ZOR_IMAGE_MEMORY sets it in megabytes).\n",
               static_cast<long long>(w), static_cast<long long>(h), static_cast<unsigned long long>(*bytes),
               static_cast<unsigned long long>(limit));
        *bytes = 0;
        return false;
    }
    return true;
}

Zor_bitmap::Zor_bitmap() { init(); }

Zor_bitmap::Zor_bitmap(const Zor_bitmap& other)
{
    // set() and the reset() below it read the history counters and max_size, so these need values
    // first.
    init();
    set(other, false);
}

Zor_bitmap::Zor_bitmap(int new_w, int new_h, int new_depth, int colour, const uint8_t* data)
{
    // The answer of set() is dropped here: after a refused size the image is empty and valid()
    // tells so.
    init();
    set(new_w, new_h, new_depth, colour, data);
}

Zor_bitmap::Zor_bitmap(const char* filename)
{
    init();
    set(filename);
}

Zor_bitmap::~Zor_bitmap() = default;

Zor_bitmap& Zor_bitmap::operator=(const Zor_bitmap& other)
{
    copy(other);
    return *this;
}

zor_boolean Zor_bitmap::init()
{
    pic.clear();
    // clear() alone would keep the storage of a large image allocated.
    pic.shrink_to_fit();
    w = h = 0;
    std::memset(type, 0, sizeof type);
    std::memset(description, 0, sizeof description);
    comment.clear();
    init_colormap();
    depth = 8;
    background = no_background;
    is_background.clear();
    steps.clear();
    max_steps = number_steps = 0;
    max_size = -1;
    xsize = ysize = 0;
    return true;
}

zor_boolean Zor_bitmap::reset()
{
    // The undo history is only forgotten here: callers keep or release it.
    const int keep_max_size = max_size;
    // init() clears the history, so it is moved out together with its cursor and slot count and
    // put back afterwards; the three belong together.
    auto history = std::move(steps);
    const int cursor = number_steps;
    const int slots = max_steps;
    init();
    max_size = keep_max_size;
    steps = std::move(history);
    number_steps = cursor;
    max_steps = slots;
    return true;
}

zor_boolean Zor_bitmap::set(const Zor_bitmap& other, zor_boolean keep_undo)
{
    // This must come before the history is moved out: copy() does nothing for the image itself,
    // and the steps would be lost when keep_undo is false.
    if (&other == this)
        return valid();
    // copy() replaces the history by that of the other image, so this image's own waits here and
    // returns if keep_undo asks for it.
    auto history = std::move(steps);
    const int cursor = number_steps;
    const int slots = max_steps;
    copy(other);
    if (keep_undo) {
        steps = std::move(history);
        number_steps = cursor;
        max_steps = slots;
    }
    return valid();
}

zor_boolean Zor_bitmap::set(int new_w, int new_h, int new_depth, int colour, const uint8_t* data)
{
    steps.clear();
    max_steps = number_steps = 0;
    reset();
    // Asking for an empty image is no error; reset() has already made one.
    if (new_w <= 0 || new_h <= 0)
        return true;
    std::size_t bytes = 0;
    if (!zbm_checked_data_size(new_w, new_h, new_depth, &bytes)) {
        mes_printf("ERROR: Zor_bitmap::set - size %d x %d at depth %d is not possible.\n", new_w, new_h, new_depth);
        return false;
    }
    w = new_w;
    h = new_h;
    depth = new_depth;
    // data must hold the full byte count in the layout of new_depth, and must not point into this
    // image's pic, which reset() has emptied.
    if (data) {
        pic.assign(data, data + bytes);
        create_default_colormap();
        return true;
    }
    // The fill is a byte, not a pixel: at depth 1, 255 sets all eight pixels of a byte and 1 just
    // the first of them; at depth 24 the three components get the same value.
    const auto fill = static_cast<uint8_t>(colour == -1 ? zbm_col::white_pixel() : colour);
    zbm_reserve_pages(pic, bytes);
    pic.assign(bytes, fill);
    if (depth != 8) {
        create_default_colormap();
        return true;
    }
    // One colour everywhere: the default map without counting the pixels
    // (an icon cache's image is megabytes).
    for (int i = 0; i < 256; ++i)
        if (i != fill)
            r[i] = g[i] = b[i] = 0;
    add_color(static_cast<int>(fill));
    return true;
}

void Zor_bitmap::copy(const Zor_bitmap& other)
{
    if (&other == this)
        return;
    // Cleared before reset(), which would otherwise carry the old steps over. max_size is not
    // copied: reset() keeps this image's own.
    steps.clear();
    max_steps = number_steps = 0;
    reset();
    w = other.w;
    h = other.h;
    pic = other.pic;
    copy_colormap(other.r, other.g, other.b);
    copy_strings(other);
    depth = other.depth;
    background = other.background;
    // A background is taken over only together with its mask, so the two do not disagree.
    if (w * int64_t{h} > 0 && other.background != no_background && !other.is_background.empty())
        is_background = other.is_background;
    else
        background = no_background;
    if (!other.steps.empty() && other.max_steps > 0) {
        // steps has max_steps slots, as store_undo() leaves it; the loop reads the other history
        // on that ground. Each step is copied in full, so the images share none.
        steps.resize(static_cast<std::size_t>(other.max_steps));
        for (std::size_t i = 0; i < steps.size(); ++i)
            if (other.steps[i])
                steps[i] = std::make_unique<Zor_bitmap>(*other.steps[i]);
        max_steps = other.max_steps;
        number_steps = other.number_steps;
    }
    xsize = other.xsize;
    ysize = other.ysize;
}

void Zor_bitmap::copy_data(const uint8_t* data, int new_w, int new_h)
{
    pic.clear();
    // The size is taken over even if data is null or the size is refused; pic is then empty and
    // valid() answers false.
    w = new_w;
    h = new_h;
    std::size_t bytes = 0;
    if (data && zbm_checked_data_size(new_w, new_h, 8, &bytes))
        pic.assign(data, data + bytes);
}

void Zor_bitmap::copy_colormap(const uint8_t* red, const uint8_t* green, const uint8_t* blue)
{
    std::memmove(r, red, 256);
    std::memmove(g, green, 256);
    std::memmove(b, blue, 256);
}

void Zor_bitmap::copy_strings(const Zor_bitmap& other)
{
    std::memmove(type, other.type, sizeof type);
    std::memmove(description, other.description, sizeof description);
    comment = other.comment;
}

void Zor_bitmap::init_colormap()
{
    std::memset(r, 0, 256);
    std::memset(g, 0, 256);
    std::memset(b, 0, 256);
}

// Colour maps, texts and background take no part: two 8-bit images with the same indices are equal
// even if their maps differ.
bool Zor_bitmap::operator==(const Zor_bitmap& other) const
{
    if (&other == this)
        return true;
    // Size and depth first: equal bytes of different layouts are different images.
    if (w != other.w || h != other.h || depth != other.depth || valid() != other.valid())
        return false;
    return !valid() || pic == other.pic;
}

bool Zor_bitmap::valid() const
{
    // Uses data_size() and not the checked form, so an image already held stays valid when the
    // memory limit is lowered, and no message is printed.
    if (w <= 0 || h <= 0 || pic.empty())
        return false;
    std::size_t bytes = 0;
    return data_size(w, h, depth, &bytes) && bytes == pic.size();
}

int64_t Zor_bitmap::get_data_size() const
{
    std::size_t bytes = 0;
    return data_size(w, h, depth, &bytes) ? static_cast<int64_t>(bytes) : 0;
}

int Zor_bitmap::get_pixel(int x, int y, int* red, int* green, int* blue) const
{
    // Set first, so that a failure leaves -1 in each colour asked for. For a 24-bit pixel the
    // answer is -1 too, but the colours are set.
    for (int* out : {red, green, blue})
        if (out)
            *out = -1;
    if (!valid() || x < 0 || y < 0 || x >= w || y >= h)
        return -1;
    int index = 0;
    const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
    if (depth == 8) {
        index = pic[at];
    } else if (depth == 1) {
        const std::size_t row = static_cast<std::size_t>((w + 7) / 8);
        // The lowest bit is the leftmost pixel: x = 10 is bit 2 of the row's second byte.
        index = (pic[static_cast<std::size_t>(y) * row + static_cast<std::size_t>(x / 8)] >> (x % 8)) & 1;
    } else {
        // A true-colour pixel has no index; its colour is all there is.
        if (red) *red = pic[at * 3];
        if (green) *green = pic[at * 3 + 1];
        if (blue) *blue = pic[at * 3 + 2];
        return -1;
    }
    if (red) *red = r[index];
    if (green) *green = g[index];
    if (blue) *blue = b[index];
    return index;
}

zor_boolean Zor_bitmap::draw_point(int x, int y, int colour)
{
    if (!valid() || x < 0 || y < 0 || x >= w || y >= h || depth != 8)
        return false;
    pic[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] =
        static_cast<uint8_t>(colour);
    return true;
}

void Zor_bitmap::set_type(const char* text)
{
    // The zeroed last byte ends the text even when strncpy cuts it; null just clears.
    std::memset(type, 0, sizeof type);
    if (text)
        std::strncpy(type, text, sizeof type - 1);
}

void Zor_bitmap::set_description(const char* text)
{
    std::memset(description, 0, sizeof description);
    if (text)
        std::strncpy(description, text, sizeof description - 1);
}

// Takes the buffer without copying. depth stays as it is, so the pixels must fit the present depth
// or the image is no longer valid.
void Zor_bitmap::take_pixels(std::vector<uint8_t>&& pixels, int new_w, int new_h)
{
    pic = std::move(pixels);
    w = new_w;
    h = new_h;
}

void Zor_bitmap::print_for_debug(const char* title) const
{
    const std::string dashes(68, '-');
    mes_printf("\n%s\n", dashes.c_str());
    mes_printf("%s this:%lx w:%d h:%d type:%s depth:%d\n", title ? title : "Zor_bitmap",
               reinterpret_cast<unsigned long>(this), w, h, type, depth);
    mes_printf("UNDO: step:%lx number_steps:%d max_steps:%d\n", reinterpret_cast<unsigned long>(steps.data()),
               number_steps, max_steps);
    for (std::size_t i = 0; i < steps.size(); ++i)
        mes_printf("STEP %3d: %lx\n", static_cast<int>(i), reinterpret_cast<unsigned long>(steps[i].get()));
    mes_printf("%s\n\n", dashes.c_str());
}

void Zor_bitmap::print_pixels(const char* title) const
{
    mes_printf("\n%s: valid:%d w:%d h;%d.\n", title ? title : "Zor_bitmap::print_pixels", valid() ? 1 : 0, w, h);
    if (!valid() || depth != 8)
        return;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            mes_printf("%3d ", pic[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)]);
        mes_print("\n");
    }
}
